#pragma once
// A last-in-first-out stack of item objects laid out on a grid: the player's carried stack,
// pallets, shelves, grippers, drone loads, truck beds. Capacity is fixed or a stat's value.
// Items announced as flying here (RegisterIncoming) already count towards IsFull and have a slot.
// An item destroyed while stored or in flight here holds no slot: counts and fullness see only
// live items, and the dead entries are dropped on the next change or physics step.
// Add and Take lay out only the slot that changes, so they cost the same at any stack size; a
// stored item's destruction, a retired item or a change of the grid, layout or movement root lays
// the stack out again.

#include <string>
#include <vector>

#include "engine/assets/FieldChecks.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Transform.h"
#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

class StatManager;

class TransportableStorage : public engine::Component {
public:
    engine::Event<bool> OnCapacityMax;
    engine::Event<int> OnCountChanged;
    engine::Event<int> OnIncomingAdded;
    engine::Event<int, int> OnCountChangedIncoming;  // never raised by the storage itself
    engine::Event<Transportable*> OnItemAdded;
    engine::Event<Transportable*> OnItemTaken;
    // While true the storage never reports itself full.
    bool Disabled = false;

    // The live stored items (in-flight ones not counted).
    int Count() const { return _storedItemGone ? LiveCount(_items) : static_cast<int>(_items.size()); }
    // Count plus the live items announced as flying here.
    int IncomingCount() const { return Count() + LiveCount(_incoming); }
    int MaxCapacity() const;
    bool IsFull() const;
    // The stored items, top of the stack first.
    std::vector<Transportable*> Items() const;
    engine::Transform& MovementRoot() const;

    // Stores an item (landing flights included); false when full or the item is gone.
    bool Add(Transportable* item);
    void Receive(Transportable* item) { Add(item); }
    // Announces an item flying here.
    void RegisterIncoming(Transportable* item);
    // True while the item is announced and has not landed.
    bool IsIncoming(const Transportable* item) const;
    // Forgets an announcement without storing the item (a flight that will not land here).
    void UnregisterIncoming(const Transportable* item);
    // Removes and returns the top item; nullptr when empty.
    Transportable* Take();
    // The top item; the storage must not be empty.
    Transportable* PeekNext() const;
    bool NextItemCanBeSold() const;
    // The local slot position the item will take when it lands.
    engine::Vector3 GetLocation(const Transportable* item) const;
    // Deactivates every stored item and destroys it a second later; no events.
    void Clear();
    // Takes a stored item out for good (a sold one): it leaves the stack, is deactivated and is
    // destroyed at the end of the frame; the items above it move down a slot and OnCountChanged
    // is raised. False when the item is not stored here.
    bool Retire(Transportable* item);
    // The local position of a slot.
    engine::Vector3 GetPosition(int index) const;

    void Start() override;
    void FixedUpdate() override;

    static void Describe(auto& type) {
        type.Construct(&TransportableStorage::Construct);
        type.Field("Disabled", &TransportableStorage::Disabled);
        type.Field("_maxCapacity", &TransportableStorage::_maxCapacity,
                   engine::check::CountOrUnlimited(kMaxCapacity, "items"));
        type.Field("_capacityStatKey", &TransportableStorage::_capacityStatKey);
        type.Field("_overrideParent", &TransportableStorage::_overrideParent);
        type.Field("_grid", &TransportableStorage::_grid);
        type.Field("_gridSizeItem", &TransportableStorage::_gridSizeItem);
        type.Field("_layout", &TransportableStorage::_layout);
        type.Field("_delay", &TransportableStorage::_delay);
    }

    // The most a file may set (a scene's capacity, or the capacity stat in the catalogue): every
    // slot is a scene object, and the largest storage of the level holds 40.
    static constexpr int kMaxCapacity = 10000;

    // -1: no limit.
    int _maxCapacity = 4;
    std::string _capacityStatKey;

private:
    friend class Transportable;

    // What a slot's position and parent are made of; a stack laid out under other values is laid
    // out again.
    struct LayoutKey {
        const engine::Transform* root = nullptr;
        const engine::Grid* grid = nullptr;
        engine::Vector3 cellSize, cellGap;
        engine::Grid::CellSwizzle cellSwizzle = engine::Grid::CellSwizzle::XYZ;
        engine::Vector2Int layout;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };

    void Construct(StatManager* statManager) { _statManager = statManager; }
    // Lays out every stored item.
    void UpdateStorage();
    // Lays out the stored entries from `first` up (their slots counted from the bottom).
    void LayOutFrom(std::size_t first);
    // Puts one item in its slot under the movement root.
    void LayOut(Transportable& item, int slot, engine::Transform& root) const;
    static void Reparent(engine::Transform& t, engine::Transform& root);
    // True when the slots were laid out under other values than now (and records the current ones).
    bool LayoutChanged();
    // Called by a stored item as it is destroyed.
    void StoredItemDestroyed() { _storedItemGone = true; }
    void Hold(Transportable& item);
    void Unhold(Transportable* item) const;
    void SetGridSize();
    void CapacityStatusChanged() { OnCapacityMax.Raise(IsFull()); }
    void Release(Transportable* item);
    int CalculateCapacity() const;
    // The stat's value as a capacity held to -1..kMaxCapacity (a NaN gives the scene's own); a
    // value outside is logged with the stat's key.
    int BoundedCapacity(float value) const;
    // Erases the entries of destroyed announced items, and of destroyed stored ones when one is
    // known to be gone; true when a stored one was among them.
    bool DropDeadEntries();
    void DropDeadIncoming();
    static int LiveCount(const std::vector<engine::Handle<Transportable>>& list);

    engine::Handle<engine::Transform> _overrideParent;
    engine::Handle<engine::Grid> _grid;
    engine::Handle<Transportable> _gridSizeItem;
    engine::Vector2Int _layout{1, 1};
    std::vector<engine::Handle<engine::Transform>> _gridPositions;
    std::vector<engine::Handle<Transportable>> _items;  // the top is the back
    std::vector<engine::Handle<Transportable>> _incoming;
    // A stored item has been destroyed since the entries were last cleaned: counts skip the dead
    // entries until they are dropped. Without it every stored entry is live.
    bool _storedItemGone = false;
    LayoutKey _laidOutWith;
    StatManager* _statManager = nullptr;
    float _timer = 0.0f;
    float _delay = 2.0f;
    // The last out-of-bounds capacity logged, so it is logged once while it lasts.
    mutable std::string _reportedCapacity;
};

}  // namespace Corvanith::GameName
