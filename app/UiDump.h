#pragma once
// The UI members of the `dump` line: the buttons and text labels on show.

#include "app/StateDump.h"

namespace app {

// Adds "buttons" (every active button of the loaded scenes in drawing order: its object's
// `name`, `interactable` and the `text` of its label, or of the first active TextLabel on its
// object or below when the button's own label is empty) and "labels" (every active TextLabel,
// world or screen: `name` and `text` with its tags).
void AddUiDump(StateDump& dump);

}  // namespace app
