#include "game/logistics/ConveyorSystem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/ItemDatabase.h"
#include "game/economy/StatManager.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/WaypointBlock.h"

namespace Corvanith::GameName {

using DataObjects::ItemMoverType;
using DataObjects::ItemType;

void ConveyorSystem::Construct(StatManager* statManager, ItemDatabase* itemDatabase) {
    _statManager = statManager;
    _itemDatabase = itemDatabase;
    // Stands in for the authoring step that lists the blocks, for scenes that leave it out.
    if (_blocks.empty()) GetBlocks();
    if (_statManager) _statsConnection = _statManager->OnStatsChanged.Connect([this] { UpdateStats(); });
    UpdateStats();
}

void ConveyorSystem::OnCreate() {
    if (_exitStorage.IsUnset()) {
        _checkExitStorage = false;  // the field is only set as the belt is made
        return;
    }
    const engine::Handle<TransportableStorage> storage = _exitStorage;
    _exitStorageConnection = _onItemExited.Connect([storage](Transportable& item) {
        if (TransportableStorage* s = storage.Get()) s->Receive(&item);
    });
}

// --- Contract properties ---

ItemMoverType ConveyorSystem::GetItemMoverType() const {
    return _durationBased ? ItemMoverType::DurationBased : ItemMoverType::TimeBased;
}

void ConveyorSystem::SetItemMoverType(ItemMoverType type) { _durationBased = type == ItemMoverType::DurationBased; }

IItemReceiver* ConveyorSystem::LinkedReceiver() const {
    if (_receiverTracked && !_receiverOwner) LinkReceiver(nullptr);
    return _receiver;
}

void ConveyorSystem::LinkReceiver(IItemReceiver* receiver) const {
    _receiver = receiver;
    auto* component = dynamic_cast<engine::Component*>(receiver);
    _receiverOwner = component;
    _receiverTracked = component != nullptr;
}

IItemReceiver* ConveyorSystem::TargetReceiver() const {
    if (IItemReceiver* cached = LinkedReceiver()) return cached;
    if (const engine::GameObject* object = targetReceiver.Get())
        LinkReceiver(ConveyorStationLink<IItemReceiver>::FindOn(*object));
    return LinkedReceiver();
}

IItemExtractor* ConveyorSystem::ExtractSource() const {
    if (targetExtractor.IsUnset()) return nullptr;
    if (IItemExtractor* cached = _extractSource.Get()) return cached;
    if (const engine::GameObject* object = targetExtractor.Get())
        _extractSource.Set(ConveyorStationLink<IItemExtractor>::FindOn(*object));
    return _extractSource.Get();
}

// --- Running ---

bool ConveyorSystem::IsStuck() { return !NextStationHasRoom() || Stopped; }

// A receiver that refuses the output stops the belt whether or not one is required; a missing
// one only when it is. The exit storage has to have room for the next object.
bool ConveyorSystem::NextStationHasRoom() {
    if (IItemReceiver* receiver = TargetReceiver()) {
        if (!receiver->CanReceiveItem(outputItemType)) return false;
    } else if (_requireReceiver) {
        return false;
    }
    if (!_checkExitStorage) return true;
    const TransportableStorage* s = _exitStorage.Get();
    return !s || !s->IsFull();
}

void ConveyorSystem::Update() {
    if (!IsStuck()) Process(engine::Time().deltaTime);
}

void ConveyorSystem::Process(float timeStep) {
    const float before = _time;
    _time += timeStep;
    ScrollTexture();
    if (LayOut(before)) return;  // a still frame: nothing is due to exit, nothing vanished
    if (_exiting) return;        // a pass started by an exit listener; the outer pass exits
    ExitDueItems();
    if (_itemVanished) DropVanishedItems();
}

void ConveyorSystem::ScrollTexture() {
    if (!_hasBeltRenderers) return;
    _beltTextureOffset.x = std::fmod(_time * _conveyorSpeed * BeltOffsetAdjustment, 1.0f);
    _beltMaterialInstance.textureOffset = engine::Vector2{-_beltTextureOffset.x, -_beltTextureOffset.y};
    for (const auto& handle : _beltRenderers)
        if (engine::Renderer* r = handle.Get()) r->material.textureOffset = _beltMaterialInstance.textureOffset;
}

// With driven poses the blocks the belt knows are not asked to place items, so they need no
// pass of their own; other blocks always get one.
void ConveyorSystem::BeginLayout(bool allBlocks) {
    _liveBlocks.resize(_blocks.size(), nullptr);
    _roles.resize(_blocks.size(), ConveyorBlockRole::Other);
    _kinds.resize(_blocks.size(), StageKind::Hold);
    for (std::size_t i = 0; i < _blocks.size(); ++i) {
        BaseConveyorBlock* block = _blocks[i].Get();
        if (block != _liveBlocks[i]) {
            _roles[i] = block ? RoleOf(*block) : ConveyorBlockRole::Other;
            _kinds[i] = KindOf(block);
        }
        _liveBlocks[i] = block;
        if (block && _kinds[i] == StageKind::Path) static_cast<const WaypointBlock*>(block)->FetchBlock();
        if (block && (allBlocks || _kinds[i] == StageKind::Custom)) block->BeginStep(transform());
    }
}

// Every block ends the pass, as each may hold what an enclosing pass began. The exact classes
// are known for all but the custom blocks: holding and waiting blocks keep nothing for a pass,
// and a moving block's end is a plain write, so only custom blocks need the virtual call.
void ConveyorSystem::EndLayout() {
    for (std::size_t i = 0; i < _liveBlocks.size(); ++i) {
        BaseConveyorBlock* block = _liveBlocks[i];
        if (!block) continue;
        switch (_kinds[i]) {
            case StageKind::Path: static_cast<WaypointBlock*>(block)->WaypointBlock::EndStep(); break;
            case StageKind::Custom: block->EndStep(); break;
            default: break;
        }
    }
}

// Each block gets an equal share of the item's time on the belt, whatever its own unit
// duration; within the share the block's progress runs from 0 to just below 1.
void ConveyorSystem::LayOutItem(const QueueItem& entry, Transportable& item) {
    const std::size_t count = _liveBlocks.size();
    float p = (_time - entry.InsertTime) / _duration;
    if (p < 0.0f) p = 0.0f;
    if (p < 1.0f) {
        const float k = p * static_cast<float>(count);
        const std::size_t i = std::min(static_cast<std::size_t>(k), count - 1);
        BaseConveyorBlock* block = _liveBlocks[i];
        if (!block) return;
        block->Place(k - static_cast<float>(i), item, *entry.ItemTransform);
        if (_roles[i] == ConveyorBlockRole::Waiter)
            if (engine::GameObject* sticker = item.Sticker.Get(); sticker && !sticker->activeSelf())
                sticker->SetActive(true);
        return;
    }
    if (BaseConveyorBlock* last = _liveBlocks.back()) last->Place(1.0f, item, *entry.ItemTransform);
    if (!_exiting) _exitQueue.push_back(entry);
}

// True for a still frame (see LayOutDriven); `before` is the belt time of the last pass.
bool ConveyorSystem::LayOut(float before) {
    if (_drivenPoses) return LayOutDriven(before);
    BeginLayout(true);
    const std::size_t count = _itemsOnBelt.size();
    for (std::size_t i = 0; i < count; ++i) {
        const QueueItem& entry = _itemsOnBelt[i];
        Transportable* item = entry.Item.Get();
        if (!item) {
            _itemVanished = true;
            continue;
        }
        if (_liveBlocks.empty()) {
            if (!_exiting) _exitQueue.push_back(entry);
            continue;
        }
        LayOutItem(entry, *item);
    }
    EndLayout();
    return false;
}

// Items due in one step leave one by one while the next station has room; the rest stay at
// the end of the belt, which then stands still until there is room again.
void ConveyorSystem::ExitDueItems() {
    if (_exitQueue.empty()) return;
    _exiting = true;
    _quiet = false;
    for (std::size_t i = 0; i < _exitQueue.size(); ++i) {
        Transportable* item = _exitQueue[i].Item.Get();
        if (!item) continue;
        if (!NextStationHasRoom() || !HandOn(*item)) break;
    }
    _exitQueue.clear();
    _exiting = false;
}

// An object destroyed while on the belt never reaches the end: nothing is handed on for it.
void ConveyorSystem::DropVanishedItems() {
    const auto dropped = std::erase_if(_itemsOnBelt, [](const QueueItem& q) { return !q.Item; });
    _quiet = false;
    CountUndriven();
    if (dropped > 0) engine::Log::Warning(fmt::format("{} item(s) vanished from the belt", dropped), Name());
    _itemVanished = false;
}

bool ConveyorSystem::Exit(Transportable* item) {
    const engine::Handle<Transportable> handle(item);
    const bool onBelt =
        std::any_of(_itemsOnBelt.begin(), _itemsOnBelt.end(), [&](const QueueItem& q) { return q.Item == handle; });
    if (!item || !onBelt) {
        engine::Log::Warning("Exit of an item that is not on the belt", Name());
        return false;
    }
    return HandOn(*item);
}

// The receiver is told first: an item it refuses stays on the belt, at the end, rather than
// leaving with nowhere to go. Only then does the object leave the belt and its listeners hear
// of it. An object no listener took (still where the belt left it) has been handed on as a
// count and is retired at the end of the frame.
bool ConveyorSystem::HandOn(Transportable& item) {
    if (IItemReceiver* receiver = TargetReceiver(); receiver && !receiver->ReceiveItem(outputItemType, {})) {
        if (!_refusalLogged && engine::Log::Heard())  // once per refusal, not once a step while it waits
            engine::Log::Warning("The next station refused " + item.Name() + "; it waits at the end of the belt",
                                 Name());
        _refusalLogged = true;
        return false;
    }
    _refusalLogged = false;
    // Built only for somebody to read: a running line exits items every frame.
    if (engine::Log::Heard()) engine::Log::Info("Item exited: " + item.Name(), Name());
    const engine::Handle<Transportable> handle(&item);
    for (QueueItem& q : _itemsOnBelt)
        if (q.Item == handle) Release(q);
    std::erase_if(_itemsOnBelt, [&](const QueueItem& q) { return q.Item == handle; });
    _quiet = false;
    const engine::Transform* parent = item.transform().parent();
    _onItemExited.Raise(item);
    _onItemExit.Raise();
    if (handle && item.transform().parent() == parent && !IsOnBelt(item) && !item.gameObject().IsDestroyQueued())
        Retire(item);
    return true;
}

bool ConveyorSystem::IsOnBelt(Transportable& item) const {
    const engine::Handle<Transportable> handle(&item);
    return std::any_of(_itemsOnBelt.begin(), _itemsOnBelt.end(), [&](const QueueItem& q) { return q.Item == handle; });
}

void ConveyorSystem::Retire(Transportable& item) {
    item.gameObject().SetActive(false);
    engine::Destroy(&item.gameObject());
}

void ConveyorSystem::ItemExit() {
    if (IItemReceiver* receiver = TargetReceiver()) receiver->ReceiveItem(outputItemType, {});
    _onItemExit.Raise();
}

// --- Insertion ---

void ConveyorSystem::Freeze(Transportable& item) {
    for (engine::Rigidbody* body : item.gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->isKinematic = true;
        for (engine::Collider* collider : body->gameObject().GetComponents<engine::Collider>())
            collider->SetEnabled(false);
    }
}

void ConveyorSystem::Insert(Transportable* item) {
    if (!item) return;
    engine::Transform& t = item->transform();
    QueueItem entry{_time, engine::Handle<Transportable>(item), &t, item};
    // Driving needs the queue oldest first and the item under the belt, driven by nobody else.
    if (_drivenPoses && !_itemsOnBelt.empty() && _itemsOnBelt.back().InsertTime > _time) SetDrivenPoses(false);
    entry.Driven = _drivenPoses && t.parent() == &transform() && !t.poseDriver();
    if (entry.Driven)
        t.SetPoseDriver(&_driver, &_passVersion, _time);
    else
        ++_undriven;
    _itemsOnBelt.push_back(entry);
    _quiet = false;
    Freeze(*item);
    Process(0.0f);
}

bool ConveyorSystem::InsertItem(ItemType type, bool force) {
    if (force || (!IsStuck() && type == inputItemType)) {
        if (!_itemDatabase) {
            engine::Log::Error("The belt has no item catalogue", Name());
            return false;
        }
        const DataObjects::Item& record = _itemDatabase->GetItem(type);
        engine::GameObject* copy =
            record.staticTemplate ? engine::Instantiate(*record.staticTemplate.asset, &transform()) : nullptr;
        Transportable* item = copy ? copy->GetComponent<Transportable>() : nullptr;
        if (!item) {
            engine::Log::Error(fmt::format("No item object can be made for {}", DataObjects::Name(type)), Name());
            return false;
        }
        item->SetItem(record);
        Insert(item);
        return true;
    }
    engine::Log::Info(fmt::format("{} - {} - {}", IsStuck() ? "True" : "False", DataObjects::Name(type),
                                  DataObjects::Name(inputItemType)),
                      Name());
    return false;
}

// --- Surfaces ---

void ConveyorSystem::AddBeltRenderer(std::span<engine::Renderer* const> renderers) {
    if (renderers.empty()) return;
    if (!_hasBeltMaterial && renderers.front()) {
        _beltMaterialInstance = renderers.front()->material;
        _hasBeltMaterial = true;
    }
    for (engine::Renderer* renderer : renderers) {
        if (!renderer) continue;
        const engine::Handle<engine::Renderer> handle(renderer);
        if (std::find(_beltRenderers.begin(), _beltRenderers.end(), handle) != _beltRenderers.end()) continue;
        _beltRenderers.push_back(handle);
        _hasBeltRenderers = true;
        renderer->material = _beltMaterialInstance;
    }
}

// --- Speed and duration ---

float ConveyorSystem::CalculateSpeed() const {
    if (!_statManager) return _conveyorSpeed;
    const DataObjects::SimpleStat stat = _statManager->GetSimpleStat(SpeedStat);
    return stat.BaseValue() * (1.0f + stat.BonusValue());
}

void ConveyorSystem::UpdateStats() {
    _conveyorSpeed = CalculateSpeed();
    _duration = GetTotalDuration(_conveyorSpeed);
    _quiet = false;
}

void ConveyorSystem::UpdateDurationSpeed() {
    _quiet = false;
    if (_durationBased)
        UpdateSpeed(_duration);
    else
        _duration = GetTotalDuration(_conveyorSpeed);
}

void ConveyorSystem::UpdateSpeed(float duration) {
    if (const auto speed = SpeedForDuration(_blocks, duration)) {
        _conveyorSpeed = *speed;
        return;
    }
    engine::Log::Warning(
        fmt::format("Not enough duration for the conveyor system! Missing {} seconds.", MoveTime(_blocks, duration)),
        Name());
}

void ConveyorSystem::GetBlocks() {
    _blocks.clear();
    _quiet = _setupValid = false;
    for (BaseConveyorBlock* block : gameObject().GetComponentsInChildren<BaseConveyorBlock>(false))
        if (&block->gameObject() != &gameObject() && block->enabled()) _blocks.emplace_back(block);
    UpdateDurationSpeed();
}

}  // namespace Corvanith::GameName
