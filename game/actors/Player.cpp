/*
 * Entering a collider tagged "Zone" stores its zone and picks an action; Update then counts a
 * timer down and, when it runs out, performs one pickup, drop or auto step against that zone. The
 * zone answers through a callback, and on success AddItem or RemoveItem changes the count, tells
 * the listeners and sends the gameplay event. The carried stack reports through its own
 * connections, made in OnEnable and cut in OnDisable. The two mechanisms meet in the MAX sign,
 * which either of them can switch on.
 */
#include "game/actors/Player.h"

#include <algorithm>

#include "engine/core/CachedCast.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/GameplayEvents.h"
#include "game/economy/StatManager.h"
#include "game/zones/IItemExtractor.h"
#include "game/zones/IItemReceiver.h"

namespace Corvanith::GameName {

using DataObjects::ItemType;
using DataObjects::PlayerActionType;
using DataObjects::ZoneType;

namespace {
// Upgrade zones map to None, so the player counts as inside a zone but performs no action there.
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
    // Needs _statManager to be set already: CalculateCapacity returns 0 without it.
    _stock = {CalculateCapacity(), 0, defaultItemType};
}

// References set in the scene win; the lookups on this object only fill handles that are still
// unset.
void Player::OnCreate() {
    if (!_storage) _storage = engine::Handle<TransportableStorage>(GetComponent<TransportableStorage>());
    if (!_storage) engine::Log::Error("Player needs a TransportableStorage on its object", Name());
    if (!_gestures) _gestures = engine::Handle<engine::GestureInput>(GetComponent<engine::GestureInput>());
    // PlaceMaxText and PopMaxText work from these level values, not from the sign's current ones,
    // so repeated moves and pops do not drift.
    if (_maxText) {
        _maxTextPlace = _maxText->transform().localPosition();
        if (const auto* label = _maxText->GetComponent<engine::TextLabel>()) _maxTextSize = label->fontSize;
    }
    WireMoveInput();
}

void Player::WireMoveInput() {
    if (!_moveReceiver) return;
    // The lambda keeps its own copy of the handle and tests it on each input, so a controller that
    // is gone receives no Move.
    _onMoveInput.Add([receiver = _moveReceiver](engine::Vector2 dir) {
        if (receiver) receiver->Move(dir);
    });
}

void Player::OnEnable() {
    if (_storage) {
        _addedConnection = _storage->OnItemAdded.Connect([this](Transportable* item) { OnItemPickedUp(item); });
        _takenConnection = _storage->OnItemTaken.Connect([this](Transportable* item) { OnItemTaken(item); });
        _stackCountConnection = _storage->OnCountChanged.Connect([this](int) { RefreshMaxText(); });
    }
    if (_gestures)
        _gestureConnection = _gestures->OnMove.Connect([this](engine::Vector2 dir) { FingersMoveInput(dir); });
}

void Player::OnDisable() {
    _addedConnection.Disconnect();
    _takenConnection.Disconnect();
    _stackCountConnection.Disconnect();
    _gestureConnection.Disconnect();
}

void Player::FingersMoveInput(engine::Vector2 dir) { _onMoveInput.Raise(dir); }

void Player::OnItemPickedUp(Transportable* /*item*/) { GameplayEvents::SendItemCollectedEvent(); }

void Player::OnItemTaken(Transportable* /*item*/) { GameplayEvents::SendItemDroppedEvent(); }

// Runs after _stock has changed, so listeners that read the count back see the new value. The sign
// is updated before either event is raised.
void Player::NotifyCountChanged(StorageChangeType change) {
    RefreshMaxText();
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
    if (!_stock.TryRemove()) return false;
    NotifyCountChanged(StorageChangeType::ItemRemoved);
    GameplayEvents::SendItemDroppedEvent();
    return true;
}

// OnCurrentValueChanged stays silent here. PickUp switches the type only while the count is 0.
void Player::ChangeItemType(ItemType type) {
    _stock.Reset(type);
    _onStorageChanged.Raise(StorageChangeType::ItemType);
}

// A base of 4 and a bonus of 2.5 sum to 6.5 and give 6, while a sum of 7.5 gives 8.
int Player::CalculateCapacity() const {
    if (!_statManager) return 0;
    const DataObjects::SimpleStat stat = _statManager->GetSimpleStat(PLAYER_CAPACITY);
    const float sum = stat.BaseValue() + stat.BonusValue();
    return engine::Mathf::RoundToInt(sum);
}

void Player::UpdateStats() { _stock.max = CalculateCapacity(); }

// A stack with a capacity of 0 or less never counts as full here, whatever IsFull returns.
bool Player::StackFull() const {
    const TransportableStorage* stack = _storage.Get();
    return stack && stack->MaxCapacity() > 0 && stack->IsFull();
}

void Player::RefreshMaxText() { ShowMaxText((_stock.max > 0 && _stock.IsFull()) || StackFull()); }

void Player::ShowMaxText(bool shown) {
    engine::GameObject* sign = _maxText.Get();
    if (!sign) return;
    // Must be read before SetActive, which would make the sign look already visible and suppress
    // the pop. Placement runs on every call that shows the sign, so it follows a growing stack;
    // the pop plays only when the sign goes from hidden to shown.
    const bool appears = shown && !sign->activeSelf();
    sign->SetActive(shown);
    if (!shown) return;
    PlaceMaxText();
    if (appears) PopMaxText();
}

void Player::PlaceMaxText() {
    engine::Transform& sign = _maxText->transform();
    engine::Vector3 place = _maxTextPlace;
    const TransportableStorage* stack = _storage.Get();
    if (const Transportable* top = stack ? stack->PeekNext() : nullptr) {
        constexpr float Clearance = 0.6f;
        // The item's world position is brought into the player's space, because the result is used
        // as the sign's local position. With the top item at 1.8 and a height of 0.4, the sign
        // goes to 2.8 if its level place is at 2.5, but stays at 3.0 if that is its level place.
        const float topY = transform().InverseTransformPoint(top->transform().position()).y + top->Height();
        place.y = std::max(place.y, topY + Clearance);
    }
    sign.SetLocalPosition(place);
}

// World labels are sized by their font, not their transform: the pop grows the font.
void Player::PopMaxText() {
    auto* label = _maxText->GetComponent<engine::TextLabel>();
    if (!label) return;
    // A pop still running would write the same font size as the new one, so it is stopped first.
    _maxTextPop.Kill();
    const float size = _maxTextSize;
    engine::Handle<engine::TextLabel> handle(label);
    // Starts from the remembered size, so a pop cut short cannot leave the sign small: a size of 5
    // drops to 2 and grows back to 5 in 0.3 seconds.
    label->fontSize = size * 0.4f;
    _maxTextPop = engine::DoFloat(
                      label, [handle] { return handle ? handle->fontSize : 0.0f; },
                      [handle](float v) {
                          if (handle) handle->fontSize = v;
                      },
                      size, 0.3f)
                      .SetEase(engine::Ease::OutBack);
}

// Leaving a zone freezes the timer instead of resetting it: with 0.3 seconds left, the next pickup
// or drop zone gets its first action after 0.3 seconds.
void Player::Update() {
    if (_inZone) StepActionTimer(engine::Time().deltaTime);
}

void Player::StepActionTimer(float dt) {
    if (actionType == PlayerActionType::None) {
        // Holds the timer at a full period while there is no action, so the next real action waits
        // the whole actionSpeed.
        if (_actionTimer != actionSpeed) _actionTimer = actionSpeed;
        engine::Log::Info("No action", Name());
        return;
    }
    // With 0.2 seconds left and a frame of 2.5 seconds the timer falls to -2.3, one action runs,
    // and the next is a full period away.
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
    // A full count shows the sign at once and the zone is not asked for anything.
    if (_stock.IsFull()) {
        ShowMaxText(true);
        return;
    }
    RefreshMaxText();
    auto* extractor = engine::CachedCast<IItemExtractor>(_activeZone.Get());
    if (!extractor) return;
    const ItemType offered = extractor->AcceptedItemType();
    // The count takes the zone's type only while empty.
    if (_stock.count == 0 && offered != _stock.type) ChangeItemType(offered);
    // A player still holding another type takes nothing from this zone until the count is back to
    // 0.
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

// Unlike Drop, this asks the zone even when the count is 0. On success a count of 3 becomes 2,
// while a count of 0 stays as it is and sends no dropped event.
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
    // Searched upwards from the collider's object, so the collider may sit on a child of the zone.
    // The zone's type is read once, on entry.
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
