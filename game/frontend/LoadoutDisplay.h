#pragma once
// LoadoutDisplay: the loadout the three description panels of the mode menu show: the
// pictures and then the names of the stored primary and secondary guns, taken from the
// live mode menu's tables (LevelSelectionListener::Instance). A stored gun number outside
// the tables (0: none chosen) shows no picture and "None". The panels' refreshes first settle
// the stored gun numbers: a -1 (no gun chosen) is stored as gun 11.
#include "engine/core/Handle.h"

namespace engine {
class Component;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class LoadoutDisplay {
public:
    static void Show(const engine::Component& panel,
                     const engine::Handle<engine::UiImage>& primaryImage,
                     const engine::Handle<engine::UiImage>& secondaryImage,
                     const engine::Handle<engine::Text>& primaryWeaponText,
                     const engine::Handle<engine::Text>& secondaryWeaponText);
    // Reads the stored primary and secondary gun numbers into the two ints, as stored, then
    // stores gun 11 in place of a -1.
    static void SettleStoredGuns(const engine::Component& panel, int& primary, int& secondary);
};

}  // namespace game
