#pragma once
// Creates the save store over "SaveData" (cooldown 1 s, integrity hash on) and binds it, with
// the shared message broker.

#include <memory>

#include "engine/inject/Installer.h"
#include "framework/save/ISaveSystem.h"

namespace Corvanith::GameName {

class GameInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Injector& container) override;
    // The store this installer made (empty before the scene is composed).
    const std::shared_ptr<Lite::Utils::ISaveSystem>& SaveSystem() const { return _saveSystem; }

private:
    std::shared_ptr<Lite::Utils::ISaveSystem> _saveSystem;
};

}  // namespace Corvanith::GameName
