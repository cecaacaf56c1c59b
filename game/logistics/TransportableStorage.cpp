#include "game/logistics/TransportableStorage.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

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
    return std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == item; });
}
}  // namespace

int TransportableStorage::MaxCapacity() const { return _capacityStatKey.empty() ? _maxCapacity : CalculateCapacity(); }

int TransportableStorage::CalculateCapacity() const {
    if (!_statManager) return _maxCapacity;
    const DataObjects::SimpleStat stat = _statManager->GetSimpleStat(_capacityStatKey);
    return BoundedCapacity(stat.BaseValue() + stat.BonusValue());
}

// The catalogue's stats are generic, so a capacity stat out of bounds is only known here: it is
// held to the bounds a scene's own capacity has, as every slot becomes a scene object.
int TransportableStorage::BoundedCapacity(float value) const {
    const int rounded = engine::Mathf::RoundToInt(value);  // saturates
    if (!std::isnan(value) && rounded >= -1 && rounded <= kMaxCapacity) {
        _reportedCapacity.clear();
        return rounded;
    }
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
    return IncomingCount() >= max;
}

int TransportableStorage::LiveCount(const std::vector<engine::Handle<Transportable>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& h) { return h.Get() != nullptr; }));
}

std::vector<Transportable*> TransportableStorage::Items() const {
    std::vector<Transportable*> out;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (Transportable* item = it->Get()) out.push_back(item);
    return out;
}

bool TransportableStorage::DropDeadEntries() {
    const auto dead = [](const engine::Handle<Transportable>& h) { return !h.Get(); };
    std::erase_if(_incoming, dead);
    return std::erase_if(_items, dead) > 0;
}

engine::Transform& TransportableStorage::MovementRoot() const {
    return _overrideParent ? *_overrideParent : transform();
}

bool TransportableStorage::Add(Transportable* item) {
    DropDeadEntries();
    if (auto it = FindItem(_incoming, item); item && it != _incoming.end()) _incoming.erase(it);
    if (IsFull() || !item) return false;
    _items.emplace_back(item);
    CapacityStatusChanged();
    UpdateStorage();
    OnItemAdded.Raise(item);
    OnCountChanged.Raise(Count());
    if (ScaleStepAnim* pulse = item->gameObject().GetComponentInChildren<ScaleStepAnim>()) pulse->Pulse();
    return true;
}

void TransportableStorage::RegisterIncoming(Transportable* item) {
    if (!item) return;
    DropDeadEntries();
    if (IsIncoming(item)) {
        engine::Log::Error("Trying to insert item " + item->Name() + " twice!", Name());
        return;
    }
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
    if (DropDeadEntries() && _items.empty()) OnCountChanged.Raise(0);
    if (_items.empty()) return nullptr;
    Transportable* item = _items.back().Get();
    _items.pop_back();
    if (MaxCapacity() - Count() == 1) OnCapacityMax.Raise(IsFull());
    UpdateStorage();
    Release(item);
    OnItemTaken.Raise(item);
    OnCountChanged.Raise(Count());
    return item;
}

Transportable* TransportableStorage::PeekNext() const {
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
        if (item && announced == item) break;
        if (announced) ++offset;
    }
    return GetPosition(Count() + offset);
}

engine::Vector3 TransportableStorage::GetPosition(int index) const {
    if (!_grid) return engine::Vector3{0, static_cast<float>(index), 0};
    const int lx = std::max(1, _layout.x), ly = std::max(1, _layout.y);
    const int x = index % lx;
    const int y = static_cast<int>(std::floor(static_cast<double>(index) / (lx * ly)));
    const int z = static_cast<int>(std::floor(static_cast<double>(index) / lx)) % ly;
    return _grid->GetCellCenterLocal(engine::Vector3Int{x, y, z});
}

void TransportableStorage::UpdateStorage() {
    SetGridSize();
    int slot = Count();
    engine::Transform& root = MovementRoot();
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        Transportable* item = it->Get();
        if (!item) continue;
        --slot;
        engine::Transform& t = item->transform();
        if (t.parent() != &root) t.SetParent(&root);
        t.SetLocalPosition(GetPosition(slot));
        t.SetLocalRotation(engine::Quaternion::identity());
    }
}

void TransportableStorage::SetGridSize() {
    const int n = MaxCapacity();
    if (n < 0 || n == static_cast<int>(_gridPositions.size())) return;
    for (std::size_t i = static_cast<std::size_t>(n); i < _gridPositions.size(); ++i)
        if (engine::Transform* marker = _gridPositions[i].Get()) engine::Destroy(&marker->gameObject());
    _gridPositions.resize(static_cast<std::size_t>(n));
    engine::Transform& parent = _grid ? _grid->transform() : transform();
    for (int i = 0; i < n; ++i) {
        if (_gridPositions[static_cast<std::size_t>(i)]) continue;
        engine::GameObject* marker = gameObject().scene()->CreateObject(fmt::format("Grid {}", i));
        marker->transform().SetParent(&parent, false);
        marker->transform().SetLocalPosition(GetPosition(i));
        marker->transform().SetRotation(engine::Quaternion::identity());
        _gridPositions[static_cast<std::size_t>(i)] = &marker->transform();
    }
}

void TransportableStorage::Release(Transportable* item) {
    if (item) item->transform().SetParent(nullptr, true);
}

void TransportableStorage::Clear() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (Transportable* item = it->Get()) {
            item->gameObject().SetActive(false);
            engine::Destroy(&item->gameObject(), 1.0f);
        }
    _items.clear();
}

bool TransportableStorage::Retire(Transportable* item) {
    auto it = FindItem(_items, item);
    if (!item || it == _items.end()) return false;
    _items.erase(it);
    item->gameObject().SetActive(false);
    engine::Destroy(&item->gameObject());
    UpdateStorage();
    OnCountChanged.Raise(Count());
    return true;
}

void TransportableStorage::Start() {
    if (_gridSizeItem && _grid) _grid->cellSize = _gridSizeItem->Size();
}

void TransportableStorage::FixedUpdate() {
    if (DropDeadEntries()) {
        UpdateStorage();
        OnCountChanged.Raise(Count());
    }
    _timer += engine::Time().deltaTime;
    if (_timer > _delay) {
        _timer = 0.0f;
        CapacityStatusChanged();
    }
}

}  // namespace Corvanith::GameName
