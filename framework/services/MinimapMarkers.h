#pragma once
// MinimapMarkers: the world's live minimap markers (a WorldList). A MinimapMarker joins in
// OnEnable and leaves in OnDisable, so the minimap and anyone else who walks the markers
// every frame reads this list instead of searching the world. All() is every enabled marker
// on an active object (removed or hidden ones too: see Shown()).
#include "framework/services/MinimapMarker.h"
#include "framework/services/WorldList.h"

namespace framework {

using MinimapMarkers = WorldList<MinimapMarker>;

}  // namespace framework
