/*
 * Turns the stored gun numbers into pictures and names on a panel. SettleStoredGuns works on the
 * progress store alone, while Show reads the store again and looks each number up in the live mode
 * menu's tables. A panel that wants the settled guns shown therefore has to settle first and show
 * second.
 */
#include "game/frontend/LoadoutDisplay.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/frontend/LevelSelectionListener.h"

namespace game {

namespace {

constexpr int kNoGunStandIn = 11;  // the gun shown, and stored, where none is chosen

// Gun numbers count from 1, so number 3 reads index 2, while 0, -1 and anything past the end give
// null. The result points into the menu's own vector and holds only while that table is unchanged.
template <class T>
const T* Entry(const std::vector<T>& table, int gunNumber) {
    if (gunNumber < 1 || gunNumber > static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(gunNumber - 1)];
}

// A null sprite sets an empty one, so the picture of an earlier gun does not linger.
void ShowPicture(const engine::Handle<engine::UiImage>& image, const engine::Sprite* sprite) {
    if (engine::UiImage* i = image.Get()) i->SetSprite(sprite ? *sprite : engine::Sprite{});
}

void ShowName(const engine::Handle<engine::Text>& text, const std::string* name) {
    if (engine::Text* t = text.Get()) t->SetText(name ? *name : "None");
}

}  // namespace

void LoadoutDisplay::SettleStoredGuns(const engine::Component& panel, int& primary,
                                      int& secondary) {
    engine::SettingsStore& store = ProgressStore::Of(panel);
    primary = store.GetInt(ProgressKeys::PrimaryWeaponIndex, 0);
    secondary = store.GetInt(ProgressKeys::SecondaryWeaponIndex, 0);
    // The out values were read before this, so a stored -1 reaches the caller as -1 while the
    // store now holds 11.
    if (primary == -1) store.SetInt(ProgressKeys::PrimaryWeaponIndex, kNoGunStandIn);
    if (secondary == -1) store.SetInt(ProgressKeys::SecondaryWeaponIndex, kNoGunStandIn);
}

void LoadoutDisplay::Show(const engine::Component& panel,
                          const engine::Handle<engine::UiImage>& primaryImage,
                          const engine::Handle<engine::UiImage>& secondaryImage,
                          const engine::Handle<engine::Text>& primaryWeaponText,
                          const engine::Handle<engine::Text>& secondaryWeaponText) {
    const LevelSelectionListener* menu = LevelSelectionListener::Instance.Get();
    // With no live menu the images and texts keep what they showed before.
    if (!menu) {
        engine::Log::Warn("{}: no mode menu to take the gun pictures from", panel.Object().Path());
        return;
    }
    const engine::SettingsStore& store = ProgressStore::Of(panel);
    ShowPicture(primaryImage,
                Entry(menu->realWeaponsImges, store.GetInt(ProgressKeys::PrimaryWeaponIndex, 0)));
    ShowPicture(secondaryImage,
                Entry(menu->realWeaponsImges, store.GetInt(ProgressKeys::SecondaryWeaponIndex, 0)));
    // Pictures and names are separate tables, each checked against its own size.
    ShowName(primaryWeaponText,
             Entry(menu->realWeaponsNames, store.GetInt(ProgressKeys::PrimaryWeaponIndex, 0)));
    ShowName(secondaryWeaponText,
             Entry(menu->realWeaponsNames, store.GetInt(ProgressKeys::SecondaryWeaponIndex, 0)));
}

}  // namespace game
