#include "app/render/LastView.h"

namespace app {
namespace {

// One scene renderer per process draws the window, so a single slot is enough.
std::optional<ViewCamera>& Slot() {
    static std::optional<ViewCamera> view;
    return view;
}

}  // namespace

void RememberSceneView(const ViewCamera& view) { Slot() = view; }

std::optional<ViewCamera> LastSceneView() { return Slot(); }

}  // namespace app
