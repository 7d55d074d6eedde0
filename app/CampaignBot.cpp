#include "app/CampaignBot.h"

#include <algorithm>
#include <string>

#include "app/AutoplayBot.h"
#include "content/guns/GunTable.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/Campaign.h"
#include "game/core/ProgressKeys.h"
#include "game/mission/MedikitMenuListener.h"

namespace app {

namespace {

using game::ProgressKeys;

int Cash(const engine::World& world) {
    const auto* store = world.System<engine::SettingsStore>();
    return store ? store->GetInt(ProgressKeys::TotalCash) : 0;
}

// In the open armory, as a player spends: the dearest rifle-like gun it can afford that
// beats its primary, set as the primary; one medikit when it holds none and wants one.
void Shop(engine::World& world, const AutoplayBot::Options& options, bool wantMedikit,
          std::ostream& out) {
    auto* store = world.System<engine::SettingsStore>();
    if (!store) return;
    const int primary = std::max(1, store->GetInt(ProgressKeys::PrimaryWeaponIndex));
    const auto& guns = content::GunTable::Guns();
    for (int number = static_cast<int>(guns.size()); number > primary; --number) {
        const content::GunSpec& gun = guns[static_cast<std::size_t>(number - 1)];
        // A player fighting across yards wants a rifle, not a shotgun or a sniper's gun.
        using Kind = content::GunSpec::Kind;
        if (gun.kind == Kind::Shotgun || gun.kind == Kind::Sniper) continue;
        const int price = gun.price;
        if (price > Cash(world)) continue;
        const int before = Cash(world);
        if (!AutoplayBot::PressWhenReady(world, "ArmoryGun" + std::to_string(number) + "Button",
                                         options, out))
            return;
        AutoplayBot::PressWhenReady(world, "ArmoryBuyButton", options, out, 0.5);
        if (Cash(world) < before) {
            out << "campaign: bought " << gun.name << ", cash " << before << " -> " << Cash(world)
                << std::endl;
            AutoplayBot::PressWhenReady(world, "ArmoryPrimaryButton", options, out);
        }
        break;
    }
    const int medikit = game::MedikitMenuListener::kPrices[0].price;
    if (wantMedikit && store->GetInt(ProgressKeys::TotalMedikits) <= 0 && Cash(world) >= medikit) {
        const int before = Cash(world);
        if (AutoplayBot::PressWhenReady(world, "MedikitShopButton", options, out) &&
            AutoplayBot::PressWhenReady(world, "MedikitBuy1Button", options, out)) {
            out << "campaign: bought a medikit, cash " << before << " -> " << Cash(world)
                << std::endl;
        }
        AutoplayBot::PressWhenReady(world, "MedikitCloseButton", options, out);
    }
}

}  // namespace

CampaignBot::Result CampaignBot::Run(engine::World& world, const Options& options,
                                     std::ostream& out) {
    int totalAttempts = 0;
    double totalTime = 0.0;
    for (int mission = 1; mission <= game::Campaign::kMissionCount; ++mission) {
        double missionTime = 0.0;
        for (int attempt = 1;; ++attempt) {
            if (attempt > options.maxAttempts) {
                out << "campaign: gave up on mission " << mission << " after "
                    << options.maxAttempts << " attempts" << std::endl;
                return kGaveUp;
            }
            ++totalAttempts;
            AutoplayBot::Options bot;
            bot.mission = mission;
            bot.frameTime = options.frameTime;
            bot.timeoutSeconds = options.timeoutSeconds;
            // Mission 1 is played with the pistol every player starts with.
            // From the third chapter on, or after a fail, a medikit is worth carrying.
            const bool wantMedikit = attempt > 1 || game::Campaign::ChapterOf(mission) >= 3;
            if (mission > 1 || attempt > 1) {
                bot.inArmory = [&world, &bot, &out, wantMedikit] {
                    Shop(world, bot, wantMedikit, out);
                };
            }
            const double start = world.clock.GameTime();
            const AutoplayBot::Result result = AutoplayBot::Run(world, bot, out);
            // Each try starts with fresh hands: a pilot kept from the last one carries its
            // errands, paths and sightings into a level where they mean nothing.
            AutoplayBot::StopPilot(world);
            missionTime += world.clock.GameTime() - start;
            if (result == AutoplayBot::kLocked || world.QuitRequested()) return kGaveUp;
            // Back to the main menu for the next try or the next mission.
            const std::string menu = result == AutoplayBot::kCleared  ? "ClearMenuButton"
                                     : result == AutoplayBot::kFailed ? "FailMenuButton"
                                                                      : "";
            if (result == AutoplayBot::kTimedOut) {
                world.LoadScene(0);
            } else if (!AutoplayBot::PressWhenReady(world, menu, bot, out)) {
                return kGaveUp;
            }
            if (result == AutoplayBot::kCleared) {
                totalTime += missionTime;
                out << "campaign: mission " << mission << " attempts " << attempt << " time "
                    << static_cast<int>(missionTime) << " s cash " << Cash(world) << std::endl;
                break;
            }
        }
    }
    out << "campaign: cleared, " << totalAttempts << " attempts, " << static_cast<int>(totalTime)
        << " s, cash " << Cash(world) << std::endl;
    return kCleared;
}

}  // namespace app
