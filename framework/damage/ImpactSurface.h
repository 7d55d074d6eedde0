#pragma once
// ImpactSurface: what an object is made of, as far as a round that lands on it shows:
// sparks off metal, dust off stone, brick, sand, earth or snow, splinters off wood, blood
// from a body. Set by the content that builds the object; looked for on the object hit and
// then its parents. Anything unmarked reads as stone. No hooks.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace framework {

class ImpactSurface : public engine::Component {
public:
    enum class Kind { Stone, Brick, Metal, Wood, Sand, Dirt, Snow, Flesh };
    static constexpr int kKinds = static_cast<int>(Kind::Flesh) + 1;

    Kind kind = Kind::Stone;

    static Kind Of(engine::SceneObject& object) {
        const ImpactSurface* s = object.GetComponentInParent<ImpactSurface>();
        return s ? s->kind : Kind::Stone;
    }
    static ImpactSurface& Mark(engine::SceneObject& object, Kind kind) {
        ImpactSurface* s = object.GetComponent<ImpactSurface>();
        if (!s) s = &object.AddComponent<ImpactSurface>();
        s->kind = kind;
        return *s;
    }
};

}  // namespace framework
