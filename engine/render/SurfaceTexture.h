#pragma once
// SurfaceTexture: a colour map and a normal map made by a recipe the first time something
// asks for them (the renderer, when it first draws a surface with it), then kept. Headless
// runs never ask, so levels full of textured materials cost nothing to build in tests.
// Shared like a Material: many materials (tinted differently) can use one.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class SurfaceTexture {
public:
    struct Maps {
        Image color;
        Image normal;  // empty: the surface is flat
    };
    using Recipe = std::function<Maps()>;

    SurfaceTexture(std::string name, Recipe recipe)
        : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& Name() const { return name_; }
    const ImagePtr& Color() const {
        Make();
        return color_;
    }
    // Empty when the recipe gave no normal map.
    const ImagePtr& Normal() const {
        Make();
        return normal_;
    }
    bool Made() const { return made_; }

private:
    void Make() const;

    std::string name_;
    Recipe recipe_;
    mutable bool made_ = false;
    mutable ImagePtr color_, normal_;
};

using SurfaceTexturePtr = std::shared_ptr<const SurfaceTexture>;

}  // namespace engine
