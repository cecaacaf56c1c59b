#include "game/composition/FactoryInstaller.h"

#include <string>

namespace {
template <class T>
const T& Required(const T& field, const char* name) {
    if (!field)
        throw engine::CompositionError(std::string("composition error: FactoryInstaller.") + name + " is not set");
    return field;
}
}  // namespace

void FactoryInstaller::InstallBindings(engine::Injector& container) {
    using namespace Corvanith::GameName;
    container.BindInstance<ItemDatabase>(Required(itemDatabase, "itemDatabase"));
    container.BindInstance<GameManager>(Required(gameManager, "gameManager").Get());
    container.BindInstance<LevelManager>(Required(levelManager, "levelManager").Get());
    container.BindInstance<StatManager>(Required(statManager, "statManager").Get());
    container.BindInstance<StatDatabase>(Required(statDatabase, "statDatabase"));
    if (FTUEController* controller = ftueController.Get()) container.BindInstance<FTUEController>(controller);
}
