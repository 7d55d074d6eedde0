/*
 * Drives the armory from Index, the gun on show, and from the progress store, which holds the
 * cash, the locks and the loadout flags. Navigation records OldIndex, changes Index and calls
 * ShowStoreElement, which swaps the visible element and hands over to CheckBuyStatus, where the
 * price, the lock and the loadout buttons are set. Buying or choosing a weapon writes the store
 * first and then runs the same refresh, so the screen follows the stored values. Each such refresh
 * also resets fillRatio, from which LateUpdate draws the bars.
 */
#include "game/armory/InventoryManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressStore.h"
#include "game/core/SoundNames.h"

namespace game {

namespace {

// This helper and the ones below skip empty handles, so a layout may leave a widget unbound.
void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetButtonShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (button) button->Object().SetActive(shown);
}

void SetPicture(const engine::Handle<engine::Button>& button, const engine::Sprite& sprite) {
    if (button) button->SetOverrideSprite(sprite);
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

void SetText(const engine::Handle<engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void InventoryManager::Start() {
    Instance = this;
    GetWorld().clock.SetTimeScale(1.0f);
    engine::SettingsStore& store = ProgressStore::Of(*this);

    if (!store.HasKey(ProgressKeys::TotalCash))
        store.SetInt(ProgressKeys::TotalCash, kFirstVisitCash);
    // The first gun's key doubles as the mark of an earlier visit. With five guns, keys 0 to 3 are
    // written as 0, then key 0 becomes 1, which makes that gun owned.
    if (!store.HasKey(ProgressKeys::PlayerLock(0))) {
        // The last gun's key stays missing, which reads as locked all the same.
        for (int i = 0; i <= Count() - 2; ++i) store.SetInt(ProgressKeys::PlayerLock(i), 0);
        store.SetInt(ProgressKeys::PlayerLock(0), 1);
    }
    if (!store.HasKey(ProgressKeys::SelectedPlayer)) store.SetInt(ProgressKeys::SelectedPlayer, 0);
    // Set again only when the gun flagged as secondary is shown.
    store.SetInt(ProgressKeys::SecondaryWeaponIndex, -1);
    // The flag, not the count, records that the free grenade was given, so using it up does not
    // bring another on the next visit.
    if (store.GetInt(ProgressKeys::FirstGranade, 0) == 0) {
        store.SetInt(ProgressKeys::TotalGranades, 1);
        store.SetInt(ProgressKeys::FirstGranade, 1);
    }

    _TotalCash = static_cast<float>(store.GetInt(ProgressKeys::TotalCash, 0));
    SetText(totalGranadesText, std::to_string(store.GetInt(ProgressKeys::TotalGranades, 0)));
    SetText(totalMedikitsText, std::to_string(store.GetInt(ProgressKeys::TotalMedikits, 0)));
    ShowCash();
    ShowStoreElement();
}

void InventoryManager::LateUpdate() {
    fillRatio += Time().DeltaTime();
    const _StoreElementProperties* gun = Shown();
    if (!gun) return;
    // fillRatio keeps growing past 1, so the clamp holds the bars at their full values. A stat of
    // 0.8 draws as 0.4 half a second after a refresh and stays at 0.8 from one second on.
    const float t = std::clamp(fillRatio, 0.0f, 1.0f);
    auto grow = [t](const engine::Handle<engine::UiImage>& bar, float stat) {
        if (bar) bar->SetFillAmount(stat * t);
    };
    grow(damageBar, gun->Damage);
    grow(fireRateBar, gun->FireRate);
    grow(clipSizeBar, gun->ClipSize);
    grow(reloadTimeBar, gun->ReloadTime);
}

void InventoryManager::Next() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    OldIndex = Index;
    // Wraps from the last gun to the first: with five guns, 4 goes to 0. An empty list gives 0,
    // which Shown rejects.
    Index = Index >= Count() - 1 ? 0 : Index + 1;
    ShowStoreElement();
}

void InventoryManager::Previous() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    OldIndex = Index;
    // Wraps the other way, 0 to 4 with five guns. An empty list gives -1, which Shown also
    // rejects.
    Index = Index <= 0 ? Count() - 1 : Index - 1;
    ShowStoreElement();
}

void InventoryManager::ShowGun(int gunNumber) {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    if (gunNumber < 0 || gunNumber >= Count()) {
        // A thumbnail bound to a gun the list lacks: keep the shown gun, so the loadout
        // buttons never flag a gun that does not exist.
        engine::Log::Warn("armory {}: no gun at index {} (it lists {}); still showing {}",
                          Object().Path(), gunNumber, Count(), Index);
        return;
    }
    OldIndex = Index;
    Index = gunNumber;
    ShowStoreElement();
}

void InventoryManager::ShowStoreElement() {
    // Only the element at OldIndex is hidden, so callers must record it before changing Index.
    // Hiding comes before showing because both indices can be the same, as when a thumbnail picks
    // the gun already on show; the reverse order would leave that gun invisible.
    if (OldIndex >= 0 && OldIndex < Count())
        SetShown(StoreElements[static_cast<std::size_t>(OldIndex)]._Element, false);
    _StoreElementProperties* gun = Shown();
    if (!gun) {
        engine::Log::Warn("armory {}: no gun at index {} (it lists {})", Object().Path(), Index,
                          Count());
        return;
    }
    SetText(_NameText, gun->_Name);
    SetShown(gun->_Element, true);
    CheckBuyStatus();
}

void InventoryManager::CheckBuyStatus() {
    // Restarts the growth of the bars, so they also replay after a purchase or a loadout choice.
    fillRatio = 0.0f;
    engine::SettingsStore& store = ProgressStore::Of(*this);
    const _StoreElementProperties* gun = Shown();
    if (!gun) return;
    // Despite the key's name, 1 means owned; 0 or a missing key means locked.
    if (store.GetInt(ProgressKeys::PlayerLock(Index), 0) == 1) {
        SetText(_PriceText, "");
        SetShown(priceBG, false);
        SetButtonShown(btnBuy, false);
        if (LockImage) LockImage->Object().SetActive(false);
        isBuy = false;
        SetInteractable(PrimaryButton, true);
        SetInteractable(SecondaryButton, true);
        if (store.GetInt(ProgressKeys::FirsrtTimePistolPrimary, 0) == 0) {
            // The first owned gun shown on a first visit becomes the primary gun; the inner
            // refresh finds the key set and does not come back here.
            store.SetInt(ProgressKeys::FirsrtTimePistolPrimary, 1);
            SetPrimaryWeapon();
        }
        // The primary flag is tested first, so a gun carrying both flags is drawn as primary. The
        // stored index is one-based: showing the gun at Index 2 writes 3.
        if (store.GetInt(ProgressKeys::PrimaryWeapon(Index), 0) == 1) {
            store.SetInt(ProgressKeys::PrimaryWeaponIndex, Index + 1);
            SetPicture(PrimaryButton, primarySprite);
            SetPicture(SecondaryButton, secondaryDefaultSprite);
        } else if (store.GetInt(ProgressKeys::SecondaryWeapon(Index), 0) == 1) {
            store.SetInt(ProgressKeys::SecondaryWeaponIndex, Index + 1);
            SetPicture(PrimaryButton, primaryDefaultSprite);
            SetPicture(SecondaryButton, secondarySprite);
        } else {
            isPrimary = isSecondary = false;
            SetPicture(PrimaryButton, primaryDefaultSprite);
            SetPicture(SecondaryButton, secondaryDefaultSprite);
        }
    } else {
        SetText(_PriceText, fmt::format("{}", gun->_Price));
        SetShown(priceBG, true);
        SetButtonShown(btnBuy, true);
        if (LockImage) LockImage->Object().SetActive(true);
        // Buy relies on this flag to tell a purchase from a selection, so it has to match the gun
        // on show.
        isBuy = true;
        SetPicture(PrimaryButton, primaryDefaultSprite);
        SetPicture(SecondaryButton, secondaryDefaultSprite);
        // SetPrimaryWeapon and SetSecondaryWeapon do not check ownership themselves; disabling
        // their buttons keeps a locked gun out of the loadout.
        SetInteractable(PrimaryButton, false);
        SetInteractable(SecondaryButton, false);
    }
}

void InventoryManager::Buy() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    // For an owned gun nothing is charged; its index is only stored as the selection.
    if (!isBuy) {
        store.SetInt(ProgressKeys::SelectedPlayer, Index);
        return;
    }
    const _StoreElementProperties* gun = Shown();
    if (!gun) return;
    // The panels and the rewarded video write the stored cash while the armory is open.
    _TotalCash = static_cast<float>(store.GetInt(ProgressKeys::TotalCash, 0));
    // Exact cash is enough: 500 buys a gun priced at 500 and leaves 0.
    if (_TotalCash < gun->_Price) {
        ShowMessage("Not Enough Money!");
        return;
    }
    _TotalCash -= gun->_Price;
    ShowCash();
    store.SetInt(ProgressKeys::TotalCash, static_cast<int>(std::lrint(_TotalCash)));
    // Must be stored before ShowStoreElement, whose refresh reads this key to remove the price and
    // the lock and to enable the loadout buttons.
    store.SetInt(ProgressKeys::PlayerLock(Index), 1);
    ShowStoreElement();
    ShowMessage("Purchased!");
}

// Clears the flag on every listed gun before setting it on the shown one, so only one of them is
// primary. PrimaryWeaponIndex is not written here but in CheckBuyStatus, once it finds the new
// flag.
void InventoryManager::SetPrimaryWeapon() {
    AudioManager::PlaySound(SoundNames::ExtraButton);
    engine::SettingsStore& store = ProgressStore::Of(*this);
    for (int i = 0; i < Count(); ++i) store.SetInt(ProgressKeys::PrimaryWeapon(i), 0);
    store.SetInt(ProgressKeys::PrimaryWeapon(Index), 1);
    CheckBuyStatus();
}

// Works like SetPrimaryWeapon on the secondary flags and leaves the primary ones alone.
void InventoryManager::SetSecondaryWeapon() {
    AudioManager::PlaySound(SoundNames::ExtraButton);
    engine::SettingsStore& store = ProgressStore::Of(*this);
    for (int i = 0; i < Count(); ++i) store.SetInt(ProgressKeys::SecondaryWeapon(i), 0);
    store.SetInt(ProgressKeys::SecondaryWeapon(Index), 1);
    CheckBuyStatus();
}

// No handle to the new panel is kept; HideGrandesPanel finds it by the "GranadeMenu" tag. The
// medikit panel is paired with "MedikitMenu" in the same way.
void InventoryManager::ShowGrandesPanel() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/GranadePanel");
}

void InventoryManager::HideGrandesPanel() {
    GetWorld().Destroy(GetWorld().FindWithTag("GranadeMenu"));
}

void InventoryManager::ShowMedikitPanel() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/MedikitPanel");
}

void InventoryManager::HideMedikitPanel() {
    GetWorld().Destroy(GetWorld().FindWithTag("MedikitMenu"));
}

void InventoryManager::PrivacyPolicy() {
    AudioManager::PlaySound(SoundNames::ButtonClick);
    GetWorld().Instantiate("Menus/PrivacyPolicy");
}

void InventoryManager::AddCashWatchVideo() {
    ShowMessage("Watch to Get Cash");
}

void InventoryManager::RewardForWatchVideo() {
    engine::SettingsStore& store = ProgressStore::Of(*this);
    // Starts from the stored balance, not from _TotalCash, which may be out of date: 750 in the
    // store becomes 850.
    _TotalCash = static_cast<float>(store.GetInt(ProgressKeys::TotalCash, 0) + 100);
    store.SetInt(ProgressKeys::TotalCash, static_cast<int>(_TotalCash));
    ShowCash();
}

// Refreshes only the label; _TotalCash keeps its old value until a purchase or RewardForWatchVideo
// reads the store again.
void InventoryManager::UpdateCashStatus() {
    SetText(TotalCash, std::to_string(ProgressStore::Of(*this).GetInt(ProgressKeys::TotalCash, 0)));
}

void InventoryManager::BackToMenu() {
    AudioManager::PlaySound(SoundNames::Back);
    // The armory stays open for another 0.3 seconds before the main menu replaces it.
    Invoke(&InventoryManager::ReturnToMainMenu, kBackDelay);
}

void InventoryManager::ReturnToMainMenu() {
    GetWorld().Destroy(GetWorld().FindWithTag("InventoryMenu"));
    GetWorld().Instantiate("Menus/MainMenu");
}

void InventoryManager::Play() {
    GetWorld().Destroy(GetWorld().FindWithTag("InventoryMenu"));
    GetWorld().Instantiate("Menus/ModeSelectionMenu");
}

void InventoryManager::ShowMessage(std::string message) {
    // A newer message replaces an older one, and cancels its hiding.
    StopAllRoutines();
    // The stop above covers all of this component's routines, so any other routine added here
    // would also be cut short by a message.
    StartRoutine(ShowDialogue(std::move(message)));
}

engine::Routine InventoryManager::ShowDialogue(std::string message) {
    engine::SceneObject* panel = _DialoguePanel.Get();
    if (!panel) co_return;
    panel->SetActive(true);
    if (auto* text = panel->GetComponentInChildren<engine::Text>()) text->SetText(message);
    co_await engine::Wait::Seconds(kMessageSeconds);
    // Goes through the handle again instead of the pointer taken before the wait, since the panel
    // may be gone by then.
    SetShown(_DialoguePanel, false);
}

// Prints the cached _TotalCash, so callers update that field first.
void InventoryManager::ShowCash() {
    SetText(TotalCash, fmt::format("{}", _TotalCash));
}

// Returns null for an index outside the list, which callers must check. The pointer refers into
// StoreElements and does not survive a reallocation of that vector.
_StoreElementProperties* InventoryManager::Shown() {
    if (Index < 0 || Index >= Count()) return nullptr;
    return &StoreElements[static_cast<std::size_t>(Index)];
}

}  // namespace game
