#pragma once
// The level's analytics component: starts the analytics service when the level starts. It sets
// no user id; the service reads its keys from the analytics settings itself.

#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class AnalyticsManager : public engine::Component {
public:
    // Starts the shared analytics service.
    void Start() override;

    static void Describe(auto& /*type*/) {}
};

}  // namespace Corvanith::GameName
