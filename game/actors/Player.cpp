#include "game/actors/Player.h"

#include "engine/core/CachedCast.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/economy/GameplayEvents.h"
#include "game/economy/StatManager.h"
#include "game/zones/IItemExtractor.h"
#include "game/zones/IItemReceiver.h"

namespace Corvanith::GameName {

using DataObjects::ItemType;
using DataObjects::PlayerActionType;
using DataObjects::ZoneType;

namespace {
PlayerActionType ActionFor(ZoneType zone) {
    switch (zone) {
        case ZoneType::Pickup: return PlayerActionType::Pickup;
        case ZoneType::Drop: return PlayerActionType::Drop;
        case ZoneType::Auto: return PlayerActionType::Auto;
        case ZoneType::Upgrade: return PlayerActionType::None;
    }
    return PlayerActionType::None;
}
}  // namespace

void Player::Construct(GameManager* gameManager, LevelManager* levelManager, ItemDatabase* itemDatabase,
                       StatManager* statManager) {
    _gameManager = gameManager;
    _levelManager = levelManager;
    _itemDatabase = itemDatabase;
    _statManager = statManager;
    // A connection, not a bare listener: the player may go before the stat manager does.
    _statsConnection = _statManager->OnStatsChanged.Connect([this] { UpdateStats(); });
    _stock = {CalculateCapacity(), 0, defaultItemType};
}

void Player::OnCreate() {
    if (!_storage) _storage = engine::Handle<TransportableStorage>(GetComponent<TransportableStorage>());
    if (!_storage) engine::Log::Error("Player needs a TransportableStorage on its object", Name());
    if (!_gestures) _gestures = engine::Handle<engine::GestureInput>(GetComponent<engine::GestureInput>());
    WireMoveInput();
}

void Player::WireMoveInput() {
    if (!_moveReceiver) return;
    _onMoveInput.Add([receiver = _moveReceiver](engine::Vector2 dir) {
        if (receiver) receiver->Move(dir);
    });
}

void Player::OnEnable() {
    if (_storage) {
        _addedConnection = _storage->OnItemAdded.Connect([this](Transportable* item) { OnItemPickedUp(item); });
        _takenConnection = _storage->OnItemTaken.Connect([this](Transportable* item) { OnItemTaken(item); });
    }
    if (_gestures)
        _gestureConnection = _gestures->OnMove.Connect([this](engine::Vector2 dir) { FingersMoveInput(dir); });
}

void Player::OnDisable() {
    _addedConnection.Disconnect();
    _takenConnection.Disconnect();
    _gestureConnection.Disconnect();
}

void Player::FingersMoveInput(engine::Vector2 dir) { _onMoveInput.Raise(dir); }

void Player::OnItemPickedUp(Transportable* /*item*/) { GameplayEvents::SendItemCollectedEvent(); }

void Player::OnItemTaken(Transportable* /*item*/) { GameplayEvents::SendItemDroppedEvent(); }

void Player::NotifyCountChanged(StorageChangeType change) {
    _onStorageChanged.Raise(change);
    OnCurrentValueChanged.Raise(_stock.count);
}

bool Player::AddItem() {
    if (!_stock.TryAdd()) return false;
    NotifyCountChanged(StorageChangeType::ItemAdded);
    GameplayEvents::SendItemCollectedEvent();
    return true;
}

bool Player::RemoveItem() {
    const int before = _stock.count;
    if (!_stock.TryRemove()) return false;
    if (before <= _stock.max) ShowMaxText(false);
    NotifyCountChanged(StorageChangeType::ItemRemoved);
    GameplayEvents::SendItemDroppedEvent();
    return true;
}

void Player::ChangeItemType(ItemType type) {
    _stock.Reset(type);
    _onStorageChanged.Raise(StorageChangeType::ItemType);
}

int Player::CalculateCapacity() const {
    if (!_statManager) return 0;
    const DataObjects::SimpleStat stat = _statManager->GetSimpleStat(PLAYER_CAPACITY);
    const float sum = stat.BaseValue() + stat.BonusValue();
    return engine::Mathf::RoundToInt(sum);
}

void Player::UpdateStats() { _stock.max = CalculateCapacity(); }

void Player::ShowMaxText(bool shown) {
    if (_maxText) _maxText->SetActive(shown);
}

void Player::Update() {
    if (_inZone) StepActionTimer(engine::Time().deltaTime);
}

void Player::StepActionTimer(float dt) {
    if (actionType == PlayerActionType::None) {
        if (_actionTimer != actionSpeed) _actionTimer = actionSpeed;
        engine::Log::Info("No action", Name());
        return;
    }
    _actionTimer -= dt;
    if (_actionTimer > 0.0f) return;
    PerformAction();
    // The overshoot is dropped on purpose: a long frame never performs two actions.
    _actionTimer = actionSpeed;
}

void Player::PerformAction() {
    switch (actionType) {
        case PlayerActionType::Pickup: PickUp(); break;
        case PlayerActionType::Drop: Drop(); break;
        case PlayerActionType::Auto: AutoDrop(); break;
        case PlayerActionType::None: break;
    }
}

void Player::PickUp() {
    if (_stock.IsFull()) {
        ShowMaxText(true);
        return;
    }
    ShowMaxText(false);
    auto* extractor = engine::CachedCast<IItemExtractor>(_activeZone.Get());
    if (!extractor) return;
    const ItemType offered = extractor->AcceptedItemType();
    // The count takes the zone's type only while empty.
    if (_stock.count == 0 && offered != _stock.type) ChangeItemType(offered);
    if (offered != _stock.type) return;
    extractor->ExtractItem([this](bool success) {
        if (!success) return;
        AddItem();
        engine::Log::Info("Pickup item", Name());
    });
}

void Player::Drop() {
    if (_stock.count == 0) return;
    auto* receiver = engine::CachedCast<IItemReceiver>(_activeZone.Get());
    if (!receiver) return;
    receiver->ReceiveItem(_stock.type, [this](bool success) {
        if (!success) return;
        RemoveItem();
        engine::Log::Info("Drop item", Name());
    });
}

void Player::AutoDrop() {
    auto* receiver = engine::CachedCast<IItemReceiver>(_activeZone.Get());
    if (!receiver) return;
    receiver->ReceiveItem(_stock.type, [this](bool success) {
        if (!success) return;
        if (_stock.count > 0) RemoveItem();
        engine::Log::Info("Drop item", Name());
    });
}

void Player::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Zone")) return;
    auto* zone = other.gameObject().GetComponentInParent<ZoneBase>();
    if (!zone) return;
    _activeZone = engine::Handle<ZoneBase>(zone);
    actionType = ActionFor(zone->zoneType);
    _inZone = true;
}

void Player::OnTriggerExit(engine::Collider& /*other*/) {
    _activeZone = engine::Handle<ZoneBase>();
    _inZone = false;
    actionType = PlayerActionType::None;
}

}  // namespace Corvanith::GameName
