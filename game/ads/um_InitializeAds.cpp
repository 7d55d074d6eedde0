/*
 * Calls Instance for its find-or-create effect and ignores the returned pointer.
 */
#include "game/ads/um_InitializeAds.h"

#include "game/ads/um_AdsController.h"

namespace game {

void um_InitializeAds::OnCreate() {
    um_AdsController::Instance(GetWorld());
}

}  // namespace game
