/*
 * Keeps a stack of items, its top at the back of `_items`, and a list of announced items still on
 * their way. A caller announces an item with RegisterIncoming, asks GetLocation for its slot and
 * calls Add on arrival, which replaces the announcement with a stored entry; Take hands out the
 * top item. Handles read as null once their item is destroyed, so Add, Take and FixedUpdate drop
 * such entries and close the gaps. `_laidOutWith` records the settings of the last layout, so an
 * ordinary Add places one item instead of the whole stack.
 */
#include "game/logistics/TransportableStorage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <fmt/format.h>

#include "engine/core/CachedCast.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/economy/StatManager.h"
#include "game/tools/ScaleStepAnim.h"

namespace Corvanith::GameName {

namespace {
template <class List>
auto FindItem(List& list, const Transportable* item) {
    // A null `item` would match the first dead handle, so callers must test the item as well as
    // the iterator.
    return std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == item; });
}

// GetComponentInChildren<ScaleStepAnim>, in the same order, without casting the transforms
// (a final type, never an animation).
ScaleStepAnim* FindPulse(const engine::GameObject& go) {
    // An inactive object ends the search for its whole subtree.
    if (!go.activeInHierarchy()) return nullptr;
    for (const auto& c : go.Components())
        if (c.get() != &go.transform())
            if (auto* pulse = engine::CachedCast<ScaleStepAnim>(c.get())) return pulse;
    for (std::size_t i = 0; i < go.transform().childCount(); ++i)
        if (ScaleStepAnim* pulse = FindPulse(go.transform().GetChild(i).gameObject())) return pulse;
    return nullptr;
}

// A parent flattened to scale 0 gives its child 0 on that axis instead of an infinite or NaN
// scale.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
}  // namespace

int TransportableStorage::MaxCapacity() const { return _capacityStatKey.empty() ? _maxCapacity : CalculateCapacity(); }

int TransportableStorage::CalculateCapacity() const {
    // Without a stat manager the scene's own capacity still applies, although a stat key is set.
    if (!_statManager) return _maxCapacity;
    const DataObjects::SimpleStat stat = _statManager->GetSimpleStat(_capacityStatKey);
    return BoundedCapacity(stat.BaseValue() + stat.BonusValue());
}

// The catalogue's stats are generic, so a capacity stat out of bounds is only known here: it is
// held to the bounds a scene's own capacity has, as every slot becomes a scene object.
int TransportableStorage::BoundedCapacity(float value) const {
    const int rounded = engine::Mathf::RoundToInt(value);  // saturates
    if (!std::isnan(value) && rounded >= -1 && rounded <= kMaxCapacity) {
        // Forgetting the last report lets the same error be logged again if the stat leaves the
        // bounds a second time.
        _reportedCapacity.clear();
        return rounded;
    }
    // Clamping turns -3 into -1, which means no limit rather than no slots; NaN cannot be clamped
    // and falls back to the scene's capacity.
    const int capacity = std::isnan(value) ? _maxCapacity : std::clamp(rounded, -1, kMaxCapacity);
    std::string report =
        fmt::format("Stat {} gives a capacity of {:.10g}, outside -1 (no limit) to {} items; {} is used",
                    _capacityStatKey, value, kMaxCapacity, capacity);
    if (report != _reportedCapacity) engine::Log::Error(report, Name());  // once, not on every check
    _reportedCapacity = std::move(report);
    return capacity;
}

bool TransportableStorage::IsFull() const {
    const int max = MaxCapacity();
    if (Disabled || max < 0) return false;
    // Announced flights occupy slots too: 8 stored and 2 announced items fill a capacity of 10.
    return IncomingCount() >= max;
}

int TransportableStorage::LiveCount(const std::vector<engine::Handle<Transportable>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& h) { return h.Get() != nullptr; }));
}

std::vector<Transportable*> TransportableStorage::Items() const {
    std::vector<Transportable*> out;
    // Walks from the top down, the order in which Take() would hand the items out.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (Transportable* item = it->Get()) out.push_back(item);
    return out;
}

namespace {
bool IsDead(const engine::Handle<Transportable>& h) { return !h.Get(); }
}  // namespace

void TransportableStorage::DropDeadIncoming() { std::erase_if(_incoming, IsDead); }

// Only a destroyed stored item leaves a dead entry (it says so as it goes), so the stored entries
// are searched only then. A dead top entry is checked too, in case the item was not told.
bool TransportableStorage::DropDeadEntries() {
    DropDeadIncoming();
    if (!_items.empty() && IsDead(_items.back())) _storedItemGone = true;
    if (!_storedItemGone) return false;
    _storedItemGone = false;
    // True tells the caller that entries were removed, so items above them need new slots.
    return std::erase_if(_items, IsDead) > 0;
}

engine::Transform& TransportableStorage::MovementRoot() const {
    return _overrideParent ? *_overrideParent : transform();
}

bool TransportableStorage::Add(Transportable* item) {
    DropDeadIncoming();
    // The item's own announcement goes first, or a flight bound for the last slot would count
    // against itself in IsFull() and be refused. It stays removed when Add refuses, so a caller
    // that means to retry must announce the item again.
    if (auto it = FindItem(_incoming, item); item && it != _incoming.end()) _incoming.erase(it);
    if (IsFull() || !item) return false;
    const bool closeUp = DropDeadEntries();
    _items.emplace_back(item);
    Hold(*item);
    CapacityStatusChanged();
    SetGridSize();
    // A new top item normally needs only its own slot, Count() - 1. The whole stack is placed
    // again when the root, grid or layout differs from the last time, or when dropped entries left
    // gaps.
    if (LayoutChanged() || closeUp)
        UpdateStorage();
    else
        LayOut(*item, Count() - 1, MovementRoot());
    // Raised after the layout, so listeners find the item parented and in its slot.
    OnItemAdded.Raise(item);
    OnCountChanged.Raise(Count());
    if (ScaleStepAnim* pulse = FindPulse(item->gameObject())) pulse->Pulse();
    return true;
}

void TransportableStorage::RegisterIncoming(Transportable* item) {
    if (!item) return;
    DropDeadIncoming();
    if (IsIncoming(item)) {
        engine::Log::Error("Trying to insert item " + item->Name() + " twice!", Name());
        return;
    }
    // The order of this list matters: GetLocation gives an earlier announcement the lower slot.
    _incoming.emplace_back(item);
    OnIncomingAdded.Raise(static_cast<int>(_incoming.size()));
}

bool TransportableStorage::IsIncoming(const Transportable* item) const {
    return item && FindItem(_incoming, item) != _incoming.end();
}

void TransportableStorage::UnregisterIncoming(const Transportable* item) {
    if (auto it = FindItem(_incoming, item); item && it != _incoming.end()) _incoming.erase(it);
}

Transportable* TransportableStorage::Take() {
    const bool closeUp = DropDeadEntries();
    // Dropping dead entries can empty the stack; the return below would skip the usual count
    // event, so 0 is reported here.
    if (closeUp && _items.empty()) OnCountChanged.Raise(0);
    if (_items.empty()) return nullptr;
    Transportable* item = _items.back().Get();
    _items.pop_back();
    Unhold(item);
    // Read after the pop: with a capacity of 10, leaving 9 items gives 1, so the stack was full
    // until now. IsFull() can still be true if a flight is announced for the freed slot. An
    // unlimited storage never gets here, as -1 minus a count is negative.
    if (MaxCapacity() - Count() == 1) OnCapacityMax.Raise(IsFull());
    // The items below keep their slots unless dead ones between them were dropped.
    SetGridSize();
    if (LayoutChanged() || closeUp) UpdateStorage();
    Release(item);
    OnItemTaken.Raise(item);
    OnCountChanged.Raise(Count());
    return item;
}

Transportable* TransportableStorage::PeekNext() const {
    // Being const, this steps over dead entries instead of dropping them.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (Transportable* item = it->Get()) return item;
    return nullptr;
}

bool TransportableStorage::NextItemCanBeSold() const {
    const Transportable* top = PeekNext();
    return top && top->CanBeSold();
}

engine::Vector3 TransportableStorage::GetLocation(const Transportable* item) const {
    // The live announcements ahead of the item's own (all of them for an unannounced item).
    int offset = 0;
    for (const auto& h : _incoming) {
        const Transportable* announced = h.Get();
        // Stops at the item's own entry: with 5 stored and three announced, the second announced
        // item gets slot 5 + 1 = 6.
        if (item && announced == item) break;
        if (announced) ++offset;
    }
    return GetPosition(Count() + offset);
}

engine::Vector3 TransportableStorage::GetPosition(int index) const {
    // Without a grid the items form a single column, one unit apart.
    if (!_grid) return engine::Vector3{0, static_cast<float>(index), 0};
    // At least 1 each, as both are divisors below.
    const int lx = std::max(1, _layout.x), ly = std::max(1, _layout.y);
    const int x = index % lx;
    // x runs fastest, then z, and y counts the full floors, so `_layout.y` is a depth. In a 2 by 3
    // layout index 8 gives x = 0, y = 8 / 6 = 1 and z = 4 % 3 = 1.
    const int y = static_cast<int>(std::floor(static_cast<double>(index) / (lx * ly)));
    const int z = static_cast<int>(std::floor(static_cast<double>(index) / lx)) % ly;
    return _grid->GetCellCenterLocal(engine::Vector3Int{x, y, z});
}

void TransportableStorage::UpdateStorage() {
    SetGridSize();
    // Called for its side effect: it records the settings used now, so the next Add does not lay
    // out everything again.
    LayoutChanged();
    LayOutFrom(0);
}

void TransportableStorage::LayOutFrom(std::size_t first) {
    engine::Transform& root = MovementRoot();
    // Without a dead entry every entry below holds its own slot.
    int slot = static_cast<int>(std::min(first, _items.size()));
    // Dead entries take no slot: for live, dead, live, live and first = 3, the count starts at
    // slot 2.
    if (_storedItemGone)
        slot = static_cast<int>(
            std::count_if(_items.begin(), _items.begin() + slot, [](const auto& h) { return !IsDead(h); }));
    for (std::size_t i = first; i < _items.size(); ++i)
        if (Transportable* item = _items[i].Get()) LayOut(*item, slot++, root);
}

void TransportableStorage::LayOut(Transportable& item, int slot, engine::Transform& root) const {
    engine::Transform& t = item.transform();
    // The parent must be set first, since the position and rotation below are relative to it.
    if (t.parent() != &root) Reparent(t, root);
    t.SetLocalPosition(GetPosition(slot));
    t.SetLocalRotation(engine::Quaternion::identity());
}

// A re-parent keeping the world pose, of which only the scale lasts: position and rotation are
// set right after. When the move changes no object's activity, no hook can see the pose in
// between, so the scale alone is carried over (as SetParent would compute it); otherwise the
// hooks see what a full SetParent gives.
void TransportableStorage::Reparent(engine::Transform& t, engine::Transform& root) {
    const engine::GameObject& go = t.gameObject();
    // Compares the item's present activity with what it would be under the new root; an active
    // item moving under an inactive root takes the full path.
    if (go.activeInHierarchy() != (go.activeSelf() && root.gameObject().activeInHierarchy())) {
        t.SetParent(&root);
        return;
    }
    // Read before the move, which changes it. A world scale of 2 under a root of scale 4 becomes a
    // local scale of 2 * 0.25 = 0.5.
    const engine::Vector3 scale = t.lossyScale();
    if (!t.SetParent(&root, false)) return;
    const engine::Vector3 parent = root.lossyScale();
    t.SetLocalScale(engine::Vector3{scale.x * SafeInverse(parent.x), scale.y * SafeInverse(parent.y),
                                    scale.z * SafeInverse(parent.z)});
}

bool TransportableStorage::LayoutChanged() {
    LayoutKey now{&MovementRoot(), _grid.Get(), {}, {}, {}, _layout};
    if (now.grid) {
        now.cellSize = now.grid->cellSize;
        now.cellGap = now.grid->cellGap;
        now.cellSwizzle = now.grid->cellSwizzle;
    }
    // Compares and records in one call, so a change is reported once; the caller that gets true
    // must lay out the whole stack.
    if (now == _laidOutWith) return false;
    _laidOutWith = now;
    return true;
}

void TransportableStorage::Hold(Transportable& item) { item._storedIn = this; }

void TransportableStorage::Unhold(Transportable* item) const {
    // Cleared only while it still names this storage, so a link to a later holder survives.
    if (item && item->_storedIn.Get() == this) item->_storedIn = nullptr;
}

void TransportableStorage::SetGridSize() {
    const int n = MaxCapacity();
    // Returns early for an unlimited storage, which keeps the markers it has, and for an unchanged
    // capacity, the usual case on each Add and Take.
    if (n < 0 || n == static_cast<int>(_gridPositions.size())) return;
    // Surplus markers are destroyed before the resize drops their handles: going from 6 to 4
    // removes markers 4 and 5.
    for (std::size_t i = static_cast<std::size_t>(n); i < _gridPositions.size(); ++i)
        if (engine::Transform* marker = _gridPositions[i].Get()) engine::Destroy(&marker->gameObject());
    _gridPositions.resize(static_cast<std::size_t>(n));
    engine::Transform& parent = _grid ? _grid->transform() : transform();
    for (int i = 0; i < n; ++i) {
        // Markers that still exist are kept; new slots and those whose marker was destroyed get
        // one.
        if (_gridPositions[static_cast<std::size_t>(i)]) continue;
        engine::GameObject* marker = gameObject().scene()->CreateObject(fmt::format("Grid {}", i));
        marker->transform().SetParent(&parent, false);
        marker->transform().SetLocalPosition(GetPosition(i));
        marker->transform().SetRotation(engine::Quaternion::identity());
        _gridPositions[static_cast<std::size_t>(i)] = &marker->transform();
    }
}

void TransportableStorage::Release(Transportable* item) {
    // Keeps the world pose, so a flight can start from where the item lay in the stack.
    if (item) item->transform().SetParent(nullptr, true);
}

void TransportableStorage::Clear() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (Transportable* item = it->Get()) {
            // Unlinked first, or the item's destructor would later report to a stack that no
            // longer holds it. The item is hidden at once and destroyed after a delay. Unlike
            // Retire, Clear raises no count event.
            Unhold(item);
            item->gameObject().SetActive(false);
            engine::Destroy(&item->gameObject(), 1.0f);
        }
    _items.clear();
    _storedItemGone = false;
}

// Searched from the top, where a sold item usually is; only the items above it move.
bool TransportableStorage::Retire(Transportable* item) {
    std::size_t index = _items.size();
    while (item && index > 0 && _items[index - 1].Get() != item) --index;
    // The index is one past the match, so 0 means the item is not stored here; an item in entry 3
    // stops the search at 4.
    if (!item || index == 0) return false;
    --index;
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    // As in Clear, unlinking comes before the destruction, so this removal is not also reported as
    // a stored item lost.
    Unhold(item);
    item->gameObject().SetActive(false);
    engine::Destroy(&item->gameObject());
    SetGridSize();
    if (LayoutChanged())
        LayOutFrom(0);
    else
        LayOutFrom(index);
    OnCountChanged.Raise(Count());
    return true;
}

void TransportableStorage::Start() {
    // Uses the sample item's stored size without measuring it. A changed cell size counts as a
    // layout change, so the next Add places the whole stack anew.
    if (_gridSizeItem && _grid) _grid->cellSize = _gridSizeItem->Size();
}

void TransportableStorage::FixedUpdate() {
    // Closes gaps left by items destroyed in the stack even when no Add or Take follows.
    if (DropDeadEntries()) {
        UpdateStorage();
        OnCountChanged.Raise(Count());
    }
    _timer += engine::Time().deltaTime;
    if (_timer > _delay) {
        _timer = 0.0f;
        // A capacity taken from a stat can change while no item comes or goes; this timed call
        // runs even then. The timer restarts from 0, so calls are always more than `_delay` apart
        // in accumulated time.
        CapacityStatusChanged();
    }
}

}  // namespace Corvanith::GameName
