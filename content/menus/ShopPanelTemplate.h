#pragma once
// ShopPanelTemplate: the two consumable shops, in one layout over whatever screen opened
// them (the HUD, the pause menu, the armory):
//   "Menus/GranadePanel"  root tagged "GranadeMenu", GranadeMenuListener
//   "Menus/MedikitPanel"  root tagged "MedikitMenu", MedikitMenuListener
// A title, the close button ("GrenadeCloseButton", "MedikitCloseButton"), the stored cash
// and count ("GrenadeCash" and "GrenadeTotal", "MedikitCash" and "MedikitTotal"), one
// button per price showing the count it buys and the price ("GrenadeBuy1Button" buys 1 ...
// "GrenadeBuy3Button" buys 3), and the message panel ("GrenadeDialog", "MedikitDialog").
namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace content {

class ShopPanelTemplate {
public:
    static engine::SceneObject& BuildGrenades(engine::World& world, engine::SceneObject* parent);
    static engine::SceneObject& BuildMedikits(engine::World& world, engine::SceneObject* parent);
};

}  // namespace content
