#pragma once
// The player's money (kept in the save store under "Money" and written at every change), stat
// upgrades on behalf of the shop, the registered generators and shipping belts, the unlock
// queries of the shop, the target frame rate and the developer shortcuts (M, U, K, developer
// mode only).

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "framework/save/ISaveSystem.h"

namespace Corvanith::GameName {

class StatManager;
class UnlockableBase;

class GameManager : public engine::Component {
public:
    // Raised after every change of money, with the new amount.
    engine::Event<int> OnMoneyChanged;

    // The balance: read from the store every time (0 when absent), written with Force.
    int Money() const;
    void SetMoney(int value);
    int MaxCarry() const;
    void SetMaxCarry(int value);
    int GeneratorCount() const { return static_cast<int>(_generators.size()); }

    // Adds to the balance, saturating at the int range (with a warning), and notifies.
    void AddMoney(int amount);
    // Pays `amount` if the balance allows it; false (logged) otherwise.
    bool RemoveMoney(int amount);
    bool HasEnoughMoney(int amount) const { return Money() >= amount; }

    // Registers a conveyor generator / shipping belt (no duplicates).
    void AddGenerator(engine::Component* generator);
    void AddShippingBelt(engine::Component* shippingBelt);
    // The active registered belt nearest to the target (earlier registration wins ties).
    engine::Component* GetClosestShippingBelt(const engine::Transform& target) const;

    // Buys the next tier of a stat if it can be bought and paid.
    bool TryUpgrade(const std::string& id);

    // Unlock queries over the unlockables the shop sells.
    int GetUnlockCost(const std::string& id) const;
    void CheckUnlock(const std::string& id);
    bool IsUnlocked(const std::string& id) const;
    bool IsAvailable(const std::string& id) const;

    // Refuses a scene that never gave the manager its services (it has no SceneContext).
    void OnCreate() override;
    void Start() override;
    void Update() override;

    static void Describe(auto& type) {
        type.Construct(&GameManager::Construct);
        type.Field("_unlockableItems", &GameManager::_unlockableItems);
    }

private:
    void Construct(Lite::Utils::ISaveSystem* saveSystem, StatManager* statManager);
    // The injected save store; throws CompositionError naming the scene and object when none was.
    Lite::Utils::ISaveSystem& Store() const;
    UnlockableBase* FirstUnlockable(const std::string& id) const;
    // Adds `delta` to the balance, saturating at the int range (with a warning), and notifies.
    void ChangeMoney(long long delta);

    Lite::Utils::ISaveSystem* _saveSystem = nullptr;
    StatManager* _statManager = nullptr;
    std::vector<engine::Handle<engine::Component>> _generators;
    std::vector<engine::Handle<engine::Component>> _shippingBelts;
    std::vector<engine::Handle<UnlockableBase>> _unlockableItems;
};

}  // namespace Corvanith::GameName
