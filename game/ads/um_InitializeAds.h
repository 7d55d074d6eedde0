#pragma once
// um_InitializeAds: makes sure the ads controller exists as soon as its scene loads, so the
// service is initialised before any offer asks for a video. Hook: OnCreate.
#include "engine/core/Component.h"

namespace game {

class um_InitializeAds : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace game
