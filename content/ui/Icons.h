#pragma once
// Icons: the game's icons (grenade, medikit, pause, play, arrows, lock, star, check, close),
// drawn in code with the engine's drawing kit (DistanceShapes, SpriteFactory::FromDistance)
// since the game ships no art. White with soft edges, for an image's colour to tint; each
// call draws a new image, so menus keep the ones they use (MenuArt::Icon).
#include "engine/ui/Sprite.h"

namespace content {

enum class Icon {
    Grenade,
    Medikit,
    Pause,
    Play,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Lock,
    Star,
    Check,
    Close,
};

class Icons {
public:
    static constexpr Icon kLast = Icon::Close;

    // The icon drawn `size` pixels square, named after it.
    static engine::Sprite Draw(Icon icon, int size = 64);
    static const char* Name(Icon icon);
};

}  // namespace content
