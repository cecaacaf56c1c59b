#pragma once
// A marker left in levels where boxes used to be generated; it does nothing of its own.

#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class TransportableGenerator : public engine::Component {
public:
    static void Describe(auto& /*type*/) {}
};

}  // namespace Corvanith::GameName
