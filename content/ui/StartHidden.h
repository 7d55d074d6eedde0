#pragma once
// StartHidden: hides its object before the first frame is drawn. A panel that starts
// hidden this way has its components created and enabled with its screen (so their
// creation defaults apply when the screen opens, not at the panel's first showing), and
// every later showing is a plain enable. Hook: Start.
#include "engine/core/Component.h"

namespace content {

class StartHidden : public engine::Component {
public:
    void Start() override;
};

}  // namespace content
