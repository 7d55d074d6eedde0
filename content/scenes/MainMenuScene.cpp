/*
 * Builds the fixed objects of the menu scene in one pass: a camera, the audio manager, the
 * start-up object and the save notice. The sound table is copied entry by entry into the manager's
 * list, with each clip name looked up in the engine's clip library on the way. The save notice is
 * a screen of its own; its component is handed the message panel that was made under it.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/ui/MenuKit.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/SaveNotice.h"
#include "game/core/SoundNames.h"
#include "game/frontend/StartGame.h"

namespace content {

namespace {

// The named sounds and the clips of the engine's clip library that play them.
struct SoundEntry {
    std::string_view name;
    const char* clip;
    float volume;
    bool loop;
};
// Only the menu music loops; the other entries play through once.
constexpr SoundEntry kSounds[] = {
    {game::SoundNames::ButtonClick, "ui_click", 0.8f, false},
    {game::SoundNames::Back, "ui_back", 0.8f, false},
    {game::SoundNames::ExtraButton, "ui_extra", 0.8f, false},
    {game::SoundNames::HealthUp, "heal_chime", 0.9f, false},
    {game::SoundNames::MainMenu, "music_menu", 0.5f, true},
    {game::SoundNames::WaveStarted, "wave_start", 0.9f, false},
    {game::SoundNames::WaveEnded, "wave_end", 0.9f, false},
};

}  // namespace

void MainMenuScene::Build(engine::World& world) {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<engine::Camera>();
    view.SetClearMode(engine::Camera::ClearMode::SolidColor);
    view.SetClearColor({0.04f, 0.05f, 0.05f, 1.0f});

    engine::SceneObject& audio = world.CreateObject("AudioManager");
    auto& manager = audio.AddComponent<game::AudioManager>();
    engine::AudioSystem* system = world.System<engine::AudioSystem>();
    for (const SoundEntry& entry : kSounds) {
        game::Sound sound;
        sound.name = std::string(entry.name);
        // In a world without an audio system the entries are still added under their names, each
        // with a null clip, so the manager's list has the same names either way.
        sound.clip = system ? system->Clips().Find(entry.clip) : nullptr;
        sound.volume = entry.volume;
        sound.loop = entry.loop;
        manager.sounds.push_back(std::move(sound));
    }

    world.CreateObject("StartGame").AddComponent<game::StartGame>();

    // Above every screen, for the whole run: whether progress is being saved.
    engine::SceneObject& notice = MenuKit::Screen(world, nullptr, "SaveNotice", "Untagged", 120);
    engine::SceneObject& panel = MenuKit::MessagePanel(world, notice, "SaveMessage", {});
    // Held to the top edge, whatever shape the screen is.
    if (auto* rect = panel.GetComponent<engine::RectTransform>())
        rect->Place({0.5f, 1.0f}, {0.0f, -16.0f}, rect->SizeDelta());
    // This screen is ordered above the others, so the panel must not take pointer hits; otherwise
    // it would swallow clicks meant for buttons beneath it.
    if (auto* image = panel.GetComponent<engine::UiImage>()) image->SetRaycastTarget(false);
    notice.AddComponent<game::SaveNotice>().messagePanel = &panel;
}

}  // namespace content
