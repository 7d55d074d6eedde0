#pragma once
// ClipRecipes: where a ClipLibrary's clips come from when nobody added them: a set of named
// recipes that make clips in code. Make may run on the library's worker thread, so a recipe
// keeps no state between calls and gives the same samples on whichever thread it runs.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipRecipes {
public:
    virtual ~ClipRecipes() = default;

    // Whether there is a recipe for `name`.
    virtual bool Has(std::string_view name) const = 0;
    // The clip, made now; nullptr when there is no such recipe.
    virtual AudioClipPtr Make(std::string_view name) const = 0;
    // Everything the samples of `name` depend on (the recipe's code, its seed, the rate),
    // as text: the key it is cached under. Empty: not cached.
    virtual std::string Key(std::string_view /*name*/) const { return {}; }
    // The clips worth making ahead of use, soonest needed first.
    virtual std::vector<std::string> MakeAhead() const { return {}; }
};

}  // namespace engine
