/*
 * The first object created under a name claims it in a process-wide map, and later ones destroy
 * themselves.
 */
#include "framework/antipattern/OnlyOneInstanceOfThisObject.h"

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"

namespace Corvanith::Lite::AntiPattern {

std::map<std::string, engine::Handle<engine::GameObject>>& OnlyOneInstanceOfThisObject::SavedInstances() {
    static std::map<std::string, engine::Handle<engine::GameObject>> saved;
    return saved;
}

void OnlyOneInstanceOfThisObject::OnCreate() {
    auto& saved = SavedInstances();
    // Tests the name alone, not whether the stored handle still points to an object.
    if (saved.count(Name())) {
        engine::Destroy(&gameObject());
        return;
    }
    saved.emplace(Name(), engine::Handle<engine::GameObject>(&gameObject()));
}

}  // namespace Corvanith::Lite::AntiPattern
