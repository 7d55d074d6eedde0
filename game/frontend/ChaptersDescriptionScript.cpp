/*
 * Creating the panel replaces any earlier chapter choice with chapter 1.
 */
#include "game/frontend/ChaptersDescriptionScript.h"

namespace game {

void ChaptersDescriptionScript::OnCreate() {
    Instance = this;
    Constants::selectedChapter = 1;
}

}  // namespace game
