/*
 * Polls the shared choice and compares it with this card's number.
 */
#include "game/frontend/ChosenCard.h"

#include "engine/core/SceneObject.h"
#include "game/core/Constants.h"

namespace game {

void ChosenCard::Update() {
    engine::SceneObject* shownMark = mark.Get();
    if (!shownMark) return;
    const int chosen =
        choice == Choice::Mode ? Constants::selectedMode : Constants::selectedChapter;
    const engine::SceneObject* briefing = description.Get();
    const bool marked = chosen == number && briefing && briefing->ActiveSelf();
    // The mark is switched only when its state differs, so an unchanged choice causes no SetActive
    // call.
    if (shownMark->ActiveSelf() != marked) shownMark->SetActive(marked);
}

}  // namespace game
