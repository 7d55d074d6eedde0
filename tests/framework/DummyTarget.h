#pragma once
// DummyTarget: a damage receiver that records every hit, for the weapon tests.
#include <vector>

#include "engine/core/Component.h"
#include "framework/damage/DamageReceiver.h"

namespace framework_test {

class DummyTarget : public engine::Component, public framework::DamageReceiver {
public:
    std::vector<framework::DamageInfo> hits;
    void TakeDamage(const framework::DamageInfo& info) override { hits.push_back(info); }
    float Total() const {
        float sum = 0.0f;
        for (const auto& h : hits) sum += h.amount;
        return sum;
    }
};

}  // namespace framework_test
