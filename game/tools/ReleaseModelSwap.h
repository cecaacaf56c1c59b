#pragma once
// Swaps placeholder models for the ones meant for release when the object is created: every
// model in `_illegalModels` is deactivated, then every one in `_modelsForBuild` activated, each
// list in order, so a model named in both ends active.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Corvanith::GameName {

class ReleaseModelSwap : public engine::Component {
public:
    void OnCreate() override { Swap(); }
    // Hides the placeholders, then shows the release models.
    void Swap();

    static void Describe(auto& type) {
        type.Field("_illegalModels", &ReleaseModelSwap::_illegalModels);
        type.Field("_modelsForBuild", &ReleaseModelSwap::_modelsForBuild);
        type.Field("_flipInDebug", &ReleaseModelSwap::_flipInDebug);
    }

private:
    std::vector<engine::Handle<engine::Transform>> _illegalModels;
    std::vector<engine::Handle<engine::Transform>> _modelsForBuild;
    // Kept for the level data; nothing reads it.
    bool _flipInDebug = false;
};

}  // namespace Corvanith::GameName
