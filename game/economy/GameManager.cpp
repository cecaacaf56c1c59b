/*
 * Keeps the balance in the save store instead of a member, so reads go to the store and changes
 * are written through SaveNow. AddMoney and RemoveMoney both end in ChangeMoney, which clamps,
 * writes and then raises OnMoneyChanged, while SetMoney on its own writes without raising.
 * Injection must come before OnCreate, whose call to Store() throws when there is no store.
 * Upgrades are delegated to the StatManager, and the unlock queries search the serialised
 * unlockables by id.
 */
#include "game/economy/GameManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/inject/Injector.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/GameplayEvents.h"
#include "game/economy/SaveNow.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"

namespace Corvanith::GameName {

void GameManager::Construct(Lite::Utils::ISaveSystem* saveSystem, StatManager* statManager) {
    _saveSystem = saveSystem;
    _statManager = statManager;
}

Lite::Utils::ISaveSystem& GameManager::Store() const {
    if (_saveSystem) return *_saveSystem;
    const engine::Scene* scene = gameObject().scene();
    std::string file = scene ? scene->path() : "";
    if (scene && !scene->path().empty()) {
        // If the path can't be resolved to a file, the exception is swallowed and the scene path
        // stays in the message, so the missing store is still what gets reported.
        try {
            file = engine::Engine::Current().assets().FileOf(scene->path()).string();
        } catch (const engine::SceneError&) {
        }
    }
    throw engine::CompositionError(fmt::format(
        "{}: object \"{}\", component \"GameManager\": no save store was injected, so there is no money to read; "
        "the scene needs a SceneContext with the game's installers",
        file, Name()));
}

// Called only for its throw: a missing store stops the scene here, not at the first read of money.
void GameManager::OnCreate() { Store(); }

int GameManager::Money() const { return Store().GetValue<int>("Money", 0); }
void GameManager::SetMoney(int value) { SaveNow(Store(), "Money", value); }
// Reads as 1, not 0, while nothing has been saved.
int GameManager::MaxCarry() const { return Store().GetValue<int>("MaxCarry", 1); }
void GameManager::SetMaxCarry(int value) { SaveNow(Store(), "MaxCarry", value); }

void GameManager::ChangeMoney(long long delta) {
    // Summed in long long because two ints can overflow: 2147483600 plus 100 gives 2147483700,
    // which is then kept at 2147483647.
    const long long sum = static_cast<long long>(Money()) + delta;
    const long long clamped =
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (clamped != sum)
        engine::Log::Warning(fmt::format("Money would leave the int range ({}); kept at {}", sum, clamped), Name());
    SetMoney(static_cast<int>(clamped));
    // Raised after the write and with the balance read back, so listeners that call Money() see
    // the new amount.
    OnMoneyChanged.Raise(Money());
}

void GameManager::AddMoney(int amount) { ChangeMoney(amount); }

bool GameManager::RemoveMoney(int amount) {
    // A balance equal to the price is enough: 50 pays 50 and leaves 0.
    if (Money() < amount) {
        engine::Log::Info("<color=green>Money not Deducted </color>", Name());
        return false;
    }
    engine::Log::Info("<color=green>Money Deducted </color>", Name());
    // Widened before negating, since the lowest int has no positive counterpart in int.
    ChangeMoney(-static_cast<long long>(amount));  // a negative price adds: saturated the same way
    return true;
}

void GameManager::AddGenerator(engine::Component* generator) {
    const engine::Handle<engine::Component> h(generator);
    // Null is ignored, and comparing handles keeps a repeated registration from adding a second
    // entry.
    if (generator && std::find(_generators.begin(), _generators.end(), h) == _generators.end())
        _generators.push_back(h);
}

void GameManager::AddShippingBelt(engine::Component* shippingBelt) {
    const engine::Handle<engine::Component> h(shippingBelt);
    if (shippingBelt && std::find(_shippingBelts.begin(), _shippingBelts.end(), h) == _shippingBelts.end())
        _shippingBelts.push_back(h);
}

engine::Component* GameManager::GetClosestShippingBelt(const engine::Transform& target) const {
    engine::Component* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& h : _shippingBelts) {
        engine::Component* belt = h.Get();
        // Handles whose belt is gone give null and are skipped, as are disabled belts; with none
        // left the result is nullptr.
        if (!belt || !belt->isActiveAndEnabled()) continue;
        const float d = engine::Vector3::Distance(belt->transform().position(), target.position());
        // The null test admits the first usable belt at any distance, so the initial 0 is never
        // compared.
        if (!best || d < bestDistance) {
            best = belt;
            bestDistance = d;
        }
    }
    return best;
}

bool GameManager::TryUpgrade(const std::string& id) {
    if (!_statManager->CanUpgradeStat(id)) return false;
    if (Money() < _statManager->GetUpgradeCost(id)) return false;
    // The event is sent only when the StatManager reports that the tier was really added.
    if (_statManager->UpgradeStat(id)) GameplayEvents::SendPurchasedEvent();
    return true;
}

UnlockableBase* GameManager::FirstUnlockable(const std::string& id) const {
    for (const auto& h : _unlockableItems)
        if (UnlockableBase* u = h.Get(); u && u->unlockableId == id) return u;
    return nullptr;
}

int GameManager::GetUnlockCost(const std::string& id) const {
    const UnlockableBase* u = FirstUnlockable(id);
    // An unknown id gives -1, which stays distinct from 0, the price of a free unlockable.
    return u ? u->unlockRequirements.money : -1;
}

// Unlocks every entry with this id, whereas the queries look at the first one only. No price is
// checked here.
void GameManager::CheckUnlock(const std::string& id) {
    for (const auto& h : _unlockableItems)
        if (UnlockableBase* u = h.Get(); u && u->unlockableId == id) u->Unlock();
}

bool GameManager::IsUnlocked(const std::string& id) const {
    const UnlockableBase* u = FirstUnlockable(id);
    return u && u->GetState() == DataObjects::UnlockableState::Unlocked;
}

bool GameManager::IsAvailable(const std::string& id) const {
    const UnlockableBase* u = FirstUnlockable(id);
    return u && u->ShouldBeVisible();
}

void GameManager::Start() { engine::Engine::Current().time().targetFrameRate = 60; }

void GameManager::Update() {
    engine::Engine& e = engine::Engine::Current();
    if (!e.developerMode()) return;  // the shortcuts would let a player wipe their progress
    const engine::Keyboard& keys = e.keyboard();
    if (keys.GetKeyDown(engine::Key::M)) AddMoney(100);
    // Goes straight to the StatManager, skipping the checks and the purchase event of TryUpgrade.
    if (keys.GetKeyDown(engine::Key::U)) _statManager->UpgradeStat("player_loading_speed");
    if (keys.GetKeyDown(engine::Key::K)) {
        try {
            _saveSystem->RemoveAllData();
        } catch (const Lite::Utils::SaveWriteError&) {  // logged by the store
        }
    }
}

}  // namespace Corvanith::GameName
