/*
 * Makes the save store and binds it under its interface, then binds the default message broker.
 * The member shares the store with the container, so SaveSystem() returns the bound object.
 */
#include "game/composition/GameInstaller.h"

#include "engine/reactive/MessageBroker.h"
#include "framework/save/SaveSystemJson.h"

namespace Corvanith::GameName {

void GameInstaller::InstallBindings(engine::Injector& container) {
    _saveSystem = std::make_shared<Lite::Utils::SaveSystemJson>("SaveData", true, 1.0f, true, [](bool) {});
    container.BindInstance<Lite::Utils::ISaveSystem>(_saveSystem);
    container.BindInstance<engine::IMessageBroker>(
        std::static_pointer_cast<engine::IMessageBroker>(engine::MessageBroker::Default()));
}

}  // namespace Corvanith::GameName
