#pragma once
// QuitMenuListiner: the quit confirmation ("Menus/QuitMenu"): Yes quits the app, No
// closes this one panel (the back key can stack several).
#include "engine/core/Component.h"

namespace game {

class QuitMenuListiner : public engine::Component {
public:
    void Yes();
    void No();
};

}  // namespace game
