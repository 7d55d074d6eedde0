#pragma once
// MenuArt: the few pictures every menu screen shares (rounded panels and buttons, the
// backdrop gradient, the coin, the icons), drawn once and shared by every screen. The
// game ships no art files; these are drawn in code. Sprites are immutable once drawn, so
// they are kept class-wide like loaded assets.
#include "content/ui/Icons.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"

namespace content {

class MenuArt {
public:
    static const engine::Sprite& Rounded();       // white, sliced: panels and buttons
    static const engine::Sprite& RoundedSmall();  // white, sliced, tighter corners: bars
    static const engine::Sprite& Circle();
    static const engine::Sprite& Backdrop();  // the full-screen gradient behind menus
    static const engine::Sprite& Vignette();  // dark at the bottom, clear at the top
    static const engine::Sprite& Icon(content::Icon icon);
    // The armory's primary and secondary buttons, in their own colours (the button's image
    // colour stays white): green when the shown gun holds that place, slate otherwise.
    static const engine::Sprite& SelectedButton();
    static const engine::Sprite& DefaultButton();
};

}  // namespace content
