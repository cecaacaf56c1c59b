#pragma once
// Binds the scene's managers and catalogues (set in the scene file) as single shared instances.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/inject/Installer.h"
#include "game/data/ItemDatabase.h"
#include "game/data/StatDatabase.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/tutorial/FTUEController.h"

class FactoryInstaller : public engine::Installer {
public:
    // Binds, in order: ItemDatabase, GameManager, LevelManager, StatManager, StatDatabase, and
    // the level's FTUEController when it has one. A field left empty is a composition error
    // naming it, except the controller: a level may have no tutorial.
    void InstallBindings(engine::Injector& container) override;
    // Refuses a scene file that names an item type its installer's catalogue has no record of
    // (the scene check registered with the game's types), naming the field and the catalogue.
    static void CheckCatalogue(engine::Scene& scene, const std::vector<engine::EnumUse>& uses);

    static void Describe(auto& type) {
        type.Field("gameManager", &FactoryInstaller::gameManager);
        type.Field("levelManager", &FactoryInstaller::levelManager);
        type.Field("itemDatabase", &FactoryInstaller::itemDatabase);
        type.Field("statManager", &FactoryInstaller::statManager);
        type.Field("statDatabase", &FactoryInstaller::statDatabase);
        type.Field("ftueController", &FactoryInstaller::ftueController);
    }

    engine::Handle<Corvanith::GameName::GameManager> gameManager;
    engine::Handle<Corvanith::GameName::LevelManager> levelManager;
    std::shared_ptr<Corvanith::GameName::ItemDatabase> itemDatabase;
    engine::Handle<Corvanith::GameName::StatManager> statManager;
    std::shared_ptr<Corvanith::GameName::StatDatabase> statDatabase;
    engine::Handle<Corvanith::GameName::FTUEController> ftueController;
};
