#pragma once
// MoreGamesListner: the more-games panel ("Menus/MoreGamesPanel"): links to the store pages
// of the maker's two other games (the build settings quendaleGameId and brannochGameId).
// Opening one plays "buttonclick" and leaves the panel open. Talks to Application.
#include "engine/core/Component.h"

namespace game {

class MoreGamesListner : public engine::Component {
public:
    void OpenQuendaleGame();
    void OpenBrannochGame();
    void CloseMoreGames();
};

}  // namespace game
