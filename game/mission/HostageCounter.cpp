/*
 * Shows the hostage count, touching the panel and the text only when something changed.
 */
#include "game/mission/HostageCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/mission/GameManager.h"

namespace game {

void HostageCounter::Update() {
    const GameManager* manager = GameManager::Instance.Get();
    const bool rescue = Constants::sceneToLoad == 1 && manager && !manager->hostages.empty();
    if (engine::SceneObject* p = panel.Get(); p && p->ActiveSelf() != rescue) p->SetActive(rescue);
    if (!rescue) return;
    // A count below zero shows as 0. No clamped count equals the initial -1, so the first one is
    // written even when it is 0.
    const int left = std::max(0, Constants::hostagesLeft);
    if (left == shownCount_) return;
    shownCount_ = left;
    if (engine::Text* text = countText.Get()) text->SetText(std::to_string(left));
}

}  // namespace game
