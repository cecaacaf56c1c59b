#pragma once
// The player character's component. It passes movement directions from the gesture layer on
// to the movement controller (it never moves the character itself); it is a counted storage
// (a count of one ItemType, its maximum from the "player_capacity" stat) that a repeating
// action timer fills from and empties into the interaction zone the character stands in; and
// it announces what the character's carried stack gains and loses as gameplay events. The
// count and the stack are independent: neither reads or changes the other.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/GestureInput.h"
#include "engine/math/Vector2.h"
#include "engine/movement/CharacterController.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemType.h"
#include "game/data/PlayerActionType.h"
#include "game/data/SimpleStat.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"
#include "game/zones/CountedStorage.h"
#include "game/zones/ZoneBase.h"

namespace engine {
class Collider;
}

namespace Corvanith::GameName {

class GameManager;
class LevelManager;
class ItemDatabase;
class StatManager;

class Player : public engine::Component, public CountedStorage {
public:
    // The stat that sets the count's maximum.
    static constexpr const char* PLAYER_CAPACITY = "player_capacity";

    // Receives the new count after every successful AddItem and RemoveItem.
    engine::Event<int> OnCurrentValueChanged;

    // Period of the action timer, seconds (set in the scene; no stat changes it).
    float actionSpeed = 1.0f;
    // The action of the zone the character is in.
    DataObjects::PlayerActionType actionType = DataObjects::PlayerActionType::None;
    // The type the count starts with.
    DataObjects::ItemType defaultItemType = DataObjects::ItemType::Box;

    // Called by the gesture layer with the movement direction; forwarded to _onMoveInput.
    void FingersMoveInput(engine::Vector2 dir);
    // Listeners of the carried stack.
    void OnItemPickedUp(Transportable* item);
    void OnItemTaken(Transportable* item);
    DataObjects::ItemType AcceptedItemType() const { return _stock.type; }

    // --- IItemStorage (maximum, count and type are the plain values of CountedStorage) ---
    engine::Event<StorageChangeType>& OnStorageChanged() override { return _onStorageChanged; }
    bool AddItem() override;
    bool RemoveItem() override;
    bool IsValidItem(DataObjects::ItemType type) const override { return type == _stock.type; }
    void ChangeItemType(DataObjects::ItemType type) override;

    // The "player_capacity" stat's base plus bonus, rounded half to even.
    int CalculateCapacity() const;
    // Re-reads the maximum from the stat (on every stat change); the count is not clipped.
    void UpdateStats();

    // The movement notification the scene wires to the controller.
    engine::Event<engine::Vector2>& OnMoveInput() { return _onMoveInput; }
    // The carried stack; nullptr when the object has none.
    TransportableStorage* CarriedStack() const { return _storage.Get(); }
    ZoneBase* ActiveZone() const { return _activeZone.Get(); }
    bool InZone() const { return _inZone; }
    float ActionTimer() const { return _actionTimer; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(auto& type) {
        type.Construct(&Player::Construct);
        type.Field("actionSpeed", &Player::actionSpeed);
        type.Field("defaultItemType", &Player::defaultItemType);
        type.Field("_maxText", &Player::_maxText);
        type.Field("_playerCamera", &Player::_playerCamera);
        type.Field("_storage", &Player::_storage);
        type.Field("_onMoveInput", &Player::_moveReceiver);
        type.Field("_gestures", &Player::_gestures);
    }

private:
    void Construct(GameManager* gameManager, LevelManager* levelManager, ItemDatabase* itemDatabase,
                   StatManager* statManager);
    void WireMoveInput();
    void StepActionTimer(float dt);
    void PerformAction();
    void PickUp();
    void Drop();
    void AutoDrop();
    void ShowMaxText(bool shown);
    // Shows the MAX sign while the count or the carried stack is full, hides it otherwise.
    void RefreshMaxText();
    bool StackFull() const;
    // Puts the MAX sign above the carried stack's top, or at its level place when that is higher.
    void PlaceMaxText();
    void PopMaxText();
    void NotifyCountChanged(StorageChangeType change);

    engine::Event<StorageChangeType> _onStorageChanged;
    GameManager* _gameManager = nullptr;
    LevelManager* _levelManager = nullptr;
    ItemDatabase* _itemDatabase = nullptr;
    StatManager* _statManager = nullptr;
    engine::EventConnection _statsConnection;
    engine::Handle<engine::GameObject> _maxText;
    engine::Event<engine::Vector2> _onMoveInput;
    // The controller the scene wires _onMoveInput to (scene field "_onMoveInput").
    engine::Handle<engine::CharacterController> _moveReceiver;
    // The gesture layer whose directions arrive here; the one on this object when unset.
    engine::Handle<engine::GestureInput> _gestures;
    engine::EventConnection _gestureConnection;
    engine::Handle<engine::Transform> _playerCamera;
    engine::Handle<TransportableStorage> _storage;
    engine::EventConnection _addedConnection;
    engine::EventConnection _takenConnection;
    engine::EventConnection _stackCountConnection;
    engine::Vector3 _maxTextPlace;
    float _maxTextSize = 1.0f;
    engine::TweenRef _maxTextPop;
    engine::Handle<ZoneBase> _activeZone;
    float _actionTimer = 1.0f;
    bool _inZone = false;
};

}  // namespace Corvanith::GameName
