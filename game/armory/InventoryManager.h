#pragma once
// InventoryManager: the armory ("Menus/Inventory", root tagged "InventoryMenu"). It shows
// one gun at a time with its name, its price and lock while it is not owned, and four stat
// bars that grow from empty to the gun's values over a second after every refresh
// (LateUpdate). Guns are bought with the stored cash; owned guns are set as the primary
// and the secondary gun, which the mission manager equips. Before its first frame it
// seeds a first visit (the pistol owned, one free grenade) and clears the secondary index.
// Messages show in the dialogue panel for 3 seconds, a newer one replacing an older one.
// Talks to the progress store, the audio manager and the templates it opens.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/armory/_StoreElementProperties.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class InventoryManager : public engine::Component {
public:
    static inline engine::Handle<InventoryManager> Instance;
    float _TotalCash = 0.0f;
    bool isPrimary = false, isSecondary = false;  // nothing reads them
    int Index = 0;
    int OldIndex = 0;
    bool isBuy = false;  // the shown gun is locked
    engine::Handle<engine::Text> TotalCash;
    engine::Handle<engine::Text> _NameText;
    engine::Handle<engine::Text> _PriceText;
    engine::Handle<engine::Button> btnBuy;
    engine::Handle<engine::SceneObject> priceBG;
    engine::Handle<engine::UiImage> LockImage;
    engine::Sprite BuyImage, NextImage;  // nothing reads them
    engine::Handle<engine::SceneObject> _DialoguePanel;
    engine::Handle<engine::Text> totalGranadesText;
    engine::Handle<engine::Text> totalMedikitsText;
    engine::Handle<engine::Button> PrimaryButton;
    engine::Handle<engine::Button> SecondaryButton;
    engine::Sprite primarySprite, secondarySprite;
    engine::Sprite primaryDefaultSprite, secondaryDefaultSprite;
    engine::Handle<engine::UiImage> damageBar, fireRateBar, clipSizeBar, reloadTimeBar;
    float fillRatio = 0.0f;                       // seconds since the last refresh
    int isWeaponPriority = 0;                     // nothing reads it
    engine::Handle<engine::UiImage> Highlighter;  // nothing reads it
    std::vector<_StoreElementProperties> StoreElements;

    static constexpr int kFirstVisitCash = 4000;  // only if the main menu never ran
    static constexpr double kMessageSeconds = 3.0;
    static constexpr double kBackDelay = 0.3;

    void Start() override;
    void LateUpdate() override;

    void Next();
    void Previous();
    void ShowGun(int gunNumber);
    void Buy();
    void SetPrimaryWeapon();
    void SetSecondaryWeapon();
    void ShowGrandesPanel();
    void HideGrandesPanel();
    void ShowMedikitPanel();
    void HideMedikitPanel();
    void PrivacyPolicy();
    void AddCashWatchVideo();
    void RewardForWatchVideo();
    void UpdateCashStatus();
    void BackToMenu();
    void Play();

private:
    void ShowStoreElement();
    void CheckBuyStatus();
    void ShowMessage(std::string message);
    engine::Routine ShowDialogue(std::string message);
    void ReturnToMainMenu();
    void ShowCash();
    int Count() const { return static_cast<int>(StoreElements.size()); }
    _StoreElementProperties* Shown();
};

}  // namespace game
