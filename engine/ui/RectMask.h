#pragma once
// RectMask: clips everything below its object to the object's rectangle, for drawing and
// for pointers alike (a scroll view's viewport). The object itself is not clipped.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
