#pragma once
// SaveNotice: tells the player, in the game's message style (a short text in its message
// panel for a few seconds), when progress cannot be saved (a full disk, another copy of
// the game holding the file, a read-only file) and again once it is saved. It says each
// once per spell: nothing more while saving keeps failing. It lives for the whole run on
// its own canvas above every screen: the first one made registers as Instance and
// survives scene loads; a copy made when the menu scene loads again removes its object.
//
// Hooks: OnCreate (registers), Update (reads the settings store's SaveState). Routine:
// the message, in real time so it shows over a stopped game too.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game {

class SaveNotice : public engine::Component {
public:
    static inline engine::Handle<SaveNotice> Instance;
    engine::Handle<engine::SceneObject> messagePanel;  // editor: its first text shows the message

    static constexpr std::string_view kCannotSave = "Progress Cannot be Saved";
    static constexpr std::string_view kSaved = "Progress Saved";
    static constexpr double kMessageSeconds = 3.0;

    void OnCreate() override;
    void Update() override;

private:
    void Show(std::string_view message);
    engine::Routine Message(std::string message);

    bool toldUnsaved_ = false;  // the player was told and it is not saved yet
};

}  // namespace game
