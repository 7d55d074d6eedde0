#pragma once
// Sprite: a picture for a UiImage: shared pixels plus the border (in image pixels) that
// a sliced image keeps unstretched. One image pixel is one canvas unit. Copies share the
// pixels. The game ships no art: SpriteFactory draws sprites in code.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/render/Image.h"

namespace engine {

struct Sprite {
    ImagePtr image;
    glm::vec4 border{0.0f};  // left, bottom, right, top
    std::string name;        // for log lines and tests

    bool IsSet() const { return image != nullptr; }
    glm::vec2 Size() const {
        return image ? glm::vec2(image->Width(), image->Height()) : glm::vec2(0.0f);
    }
    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.image == b.image && a.border == b.border;
    }
};

}  // namespace engine
