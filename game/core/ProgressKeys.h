#pragma once
// ProgressKeys: every key of the progress store, written once here so no screen can
// misspell one. The texts are stored data: they stay exactly as they are, odd spellings
// included, or existing installs lose their progress.
#include <string>
#include <string_view>

namespace game {

class ProgressKeys {
public:
    static constexpr std::string_view TotalCash = "TotalCash";
    static constexpr std::string_view TotalGranades = "TotalGranades";
    static constexpr std::string_view TotalMedikits = "TotalMedikits";
    static constexpr std::string_view FirstGranade = "FirstGranade";
    static constexpr std::string_view PrimaryWeaponIndex = "PrimaryWeaponIndex";
    static constexpr std::string_view SecondaryWeaponIndex = "SecondaryWeaponIndex";
    static constexpr std::string_view SelectedPlayer = "SelectedPlayer";
    static constexpr std::string_view FirsrtTimePistolPrimary = "FirsrtTimePistolPrimary";
    static constexpr std::string_view CurrentLevel = "CurrentLevel";
    static constexpr std::string_view UnlockedLevels = "UnlockedLevels";
    static constexpr std::string_view CurrentLevelSky = "CurrentLevelSky";
    static constexpr std::string_view UnlockedLevelsSky = "UnlockedLevelsSky";
    static constexpr std::string_view GameMode = "GameMode";
    static constexpr std::string_view Scene = "scene";
    static constexpr std::string_view UnlockModeTT = "UnlockModeTT";
    static constexpr std::string_view UnlockModeRR = "UnlockModeRR";
    static constexpr std::string_view PrivacyCheck = "PrivacyCheck";  // the one text value
    static constexpr std::string_view Difficulty = "Difficulty";      // -1 easy, 0 normal, 1 hard

    // Indexed keys: the prefix followed by the decimal index, no separator.
    static std::string PrimaryWeapon(int gunIndex) { return Indexed("PrimaryWeapon", gunIndex); }
    static std::string SecondaryWeapon(int gunIndex) {
        return Indexed("SecondaryWeapon", gunIndex);
    }
    static std::string PlayerLock(int gunIndex) { return Indexed("PlayerLock", gunIndex); }
    static std::string UnlockLevel(int level) { return Indexed("UnlockLevel", level); }

private:
    static std::string Indexed(std::string_view prefix, int index) {
        return std::string(prefix) + std::to_string(index);
    }
};

}  // namespace game
