#pragma once
// SoundNames: the names the game plays through the audio manager, written once here. The
// menu scene's audio manager must hold a sound under each of them.
#include <string_view>

namespace game {

class SoundNames {
public:
    static constexpr std::string_view ButtonClick = "buttonclick";
    static constexpr std::string_view Back = "back";
    static constexpr std::string_view ExtraButton = "extrabutton";
    static constexpr std::string_view HealthUp = "healthup";
    static constexpr std::string_view MainMenu = "mainmenu";  // the menu music
    static constexpr std::string_view WaveStarted = "wavestarted";
    static constexpr std::string_view WaveEnded = "waveended";
};

}  // namespace game
