#pragma once
// The station-icons sheet: the badge shown beside the word on every pad and station of the level.

#include "tools/sprite-sheets/Icons.h"

namespace sprites {

// Cells in order: 0 pick up, 1 sell, 2 drop, 3 deliver, 4 cash, 5 load (a generator's pad),
// 6 shop, 7 lock (an area still for sale).
Sheet StationIcons();

}  // namespace sprites
