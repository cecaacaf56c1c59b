#pragma once
// Keeps one scene object per name for the whole process: a later object of a claimed name is
// destroyed at its creation. Names stay claimed after their object is gone.

#include <map>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace Corvanith::Lite::AntiPattern {

class OnlyOneInstanceOfThisObject : public engine::Component {
public:
    void OnCreate() override;
    // Forgets every claimed name (tests).
    static void ResetClaims() { SavedInstances().clear(); }

private:
    static std::map<std::string, engine::Handle<engine::GameObject>>& SavedInstances();
};

}  // namespace Corvanith::Lite::AntiPattern
