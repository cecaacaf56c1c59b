#pragma once
// The view the scene was last drawn with, so overlays (world-space labels) can place
// themselves over the very same picture without choosing a camera of their own.

#include <optional>

#include "app/render/ViewCamera.h"

namespace app {

// Records the view of the frame just drawn.
void RememberSceneView(const ViewCamera& view);
// The view of the last drawn frame; empty before the first.
std::optional<ViewCamera> LastSceneView();

}  // namespace app
