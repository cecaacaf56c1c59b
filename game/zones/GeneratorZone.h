#pragma once
// Marks where a generator's zone stands in the level; it has no behaviour of its own.

#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class GeneratorZone : public engine::Component {};

}  // namespace Corvanith::GameName
