// The belt's layout pass with driven poses: what a pass must still do item by item, and how the
// items stay exactly where a pass that wrote every pose would have left them.
//
// A pass that writes every pose leaves each item with what its block last wrote, over what the
// blocks before wrote. A driven item is written only when read, with what the last pass means,
// so what an item's earlier block wrote would be lost when it changes block unread (the scale
// of the growing block, the pose a waiting block holds). So when a pass moves an item into
// another block, the item is first brought up to date with the pass before; within one block
// every pass overwrites the same values, so only the last one matters.
#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/WaiterBlock.h"

namespace Corvanith::GameName {

ConveyorSystem::~ConveyorSystem() {
    for (QueueItem& entry : _itemsOnBelt) Release(entry);
}

void ConveyorSystem::SetDrivenPoses(bool driven) {
    if (driven == _drivenPoses) return;
    if (!driven)
        for (QueueItem& entry : _itemsOnBelt) Release(entry);
    _drivenPoses = driven;
    _restage = true;
    CountUndriven();
}

void ConveyorSystem::Release(QueueItem& entry) {
    if (!entry.Driven) return;
    entry.Driven = false;
    if (entry.ItemTransform->poseDriver() == this) entry.ItemTransform->ReleasePoseDriver();
}

void ConveyorSystem::CountUndriven() {
    _undriven = static_cast<std::size_t>(
        std::count_if(_itemsOnBelt.begin(), _itemsOnBelt.end(), [](const QueueItem& q) { return !q.Driven; }));
}

// The object leaves as it stood: its pose is brought up to date before the driving ends.
void ConveyorSystem::ItemDestroyed(Transportable& item) {
    for (QueueItem& entry : _itemsOnBelt)
        if (entry.Object == &item && entry.Driven) Release(entry);
    _itemVanished = true;
    CountUndriven();
}

void ConveyorSystem::DrivePose(engine::Transform& driven) { _passes[_current].Apply(driven.poseDriverKey(), driven); }

// A re-parented item stays on the belt and is laid out at every pass from now on, as a belt
// lays out an item that is not under it. A destroyed one has told the belt already (its
// Transportable goes first), so this is only a safety net.
void ConveyorSystem::PoseDriverDropped(engine::Transform& driven, bool destroyed) {
    if (destroyed) _itemVanished = true;
    for (QueueItem& entry : _itemsOnBelt)
        if (entry.Driven && entry.ItemTransform == &driven) entry.Driven = false;
    CountUndriven();
}

Transportable* ConveyorSystem::ItemOf(const QueueItem& entry) const {
    return entry.Driven ? entry.Object : entry.Item.Get();
}

void ConveyorSystem::BuildPass(ConveyorPass& pass) {
    pass.time = _time;
    pass.duration = _duration;
    pass.stages.resize(_liveBlocks.size());
    // The blocks and their waypoints lie wherever they were made: all are fetched at once first.
    for (std::size_t i = 0; i < _liveBlocks.size(); ++i)
        if (_kinds[i] == StageKind::Path) static_cast<const WaypointBlock*>(_liveBlocks[i])->FetchInputs();
    for (std::size_t i = 0; i < _liveBlocks.size(); ++i) {
        ConveyorStage& stage = pass.stages[i];
        BaseConveyorBlock* block = _liveBlocks[i];
        if (stage.block != block) stage.scales = dynamic_cast<const SpawningMoverBlock*>(block) != nullptr;
        stage.block = block;
        stage.kind = _kinds[i];
        if (stage.kind != StageKind::Path) continue;
        auto* path = static_cast<WaypointBlock*>(block);
        std::uint32_t stamp = 0;
        const CapturedPath& captured = path->SpacePath(transform(), stamp);
        if (stage.pathOwner != path || stage.pathStamp != stamp) {
            stage.path = captured;
            stage.pathOwner = path;
            stage.pathStamp = stamp;
        }
        stage.flip = path->Flip();
        if (stage.scales) stage.reverseScale = static_cast<const SpawningMoverBlock*>(block)->ReverseScale();
    }
}

bool ConveyorSystem::SameStages(const ConveyorPass& a, const ConveyorPass& b) const {
    if (a.stages.size() != b.stages.size()) return false;
    for (std::size_t i = 0; i < a.stages.size(); ++i)
        if (a.stages[i].block != b.stages[i].block) return false;
    return true;
}

// The entries sit oldest first, so the block index falls along the queue: the entries in block
// b or beyond are a prefix. Each bound is walked from where the last pass left it, which costs
// the items that changed block.
void ConveyorSystem::FindStageBounds(const ConveyorPass& pass) {
    const std::size_t count = pass.stages.size();
    const std::size_t size = _itemsOnBelt.size();
    _stageBounds.resize(count + 2, 0);
    _stageBounds[0] = size;
    _stageBounds[count + 1] = 0;
    for (std::size_t b = 1; b <= count; ++b) {
        std::size_t n = std::min(_stageBounds[b], size);
        while (n < size && pass.PlaceOf(_itemsOnBelt[n].InsertTime).stage >= b) ++n;
        while (n > 0 && pass.PlaceOf(_itemsOnBelt[n - 1].InsertTime).stage < b) --n;
        _stageBounds[b] = n;
    }
}

// Brings up to date, with the pass still current, the entries this pass moves into another
// block (all of them when the blocks changed). In a block's range those that stay are a run
// (the last pass's blocks fall along the queue too), so the walk from each end stops there.
void ConveyorSystem::CatchUpMovers(bool all) {
    const std::size_t count = _stageBounds.size() - 2;
    for (std::size_t stage = 0; stage <= count; ++stage) {
        const std::size_t from = _stageBounds[stage + 1];
        const std::size_t to = _stageBounds[stage];
        auto catchUp = [&](QueueItem& entry) {
            if (entry.Stage == stage && !all) return false;
            if (entry.Driven) entry.ItemTransform->RefreshDrivenPose();
            entry.Stage = static_cast<std::uint32_t>(stage);
            return true;
        };
        std::size_t i = from;
        while (i < to && catchUp(_itemsOnBelt[i])) ++i;
        for (std::size_t j = to; j > i && catchUp(_itemsOnBelt[j - 1]); --j) {
        }
    }
}

void ConveyorSystem::LayOutDriven() {
    BeginLayout(_undriven > 0);
    ConveyorPass& next = _passes[1 - _current];
    BuildPass(next);
    FindStageBounds(next);
    CatchUpMovers(_restage || !SameStages(_passes[_current], next));
    _restage = false;
    _current = 1 - _current;
    if (++_passVersion == 0) _passVersion = 1;
    RunStages();
    if (_undriven > 0) LayOutUndriven();
    EndLayout();
}

// What the blocks do to items besides moving them, in queue order as a plain pass does it;
// the entries due to exit (the first range) are queued for the exit.
void ConveyorSystem::RunStages() {
    const std::size_t count = _stageBounds.size() - 2;
    for (std::size_t stage = count + 1; stage-- > 0;)
        RunStage(stage, _stageBounds[stage + 1], std::min(_stageBounds[stage], _itemsOnBelt.size()));
}

void ConveyorSystem::RunStage(std::size_t stage, std::size_t from, std::size_t to) {
    const ConveyorPass& pass = _passes[_current];
    const std::size_t count = pass.stages.size();
    const bool atEnd = stage == count;
    const ConveyorStage* s = count == 0 ? nullptr : &pass.stages[atEnd ? count - 1 : stage];
    const bool asks = s && (s->kind == StageKind::Waiter || s->kind == StageKind::Custom);
    if (!asks && (!atEnd || _exiting)) return;
    for (std::size_t i = from; i < to && i < _itemsOnBelt.size(); ++i) {
        const QueueItem entry = _itemsOnBelt[i];  // a block may insert items meanwhile
        Transportable* item = ItemOf(entry);
        if (!item) {
            _itemVanished = true;
            continue;
        }
        if (asks && s->kind == StageKind::Waiter) {
            // The exact class is known, and it does not look at the progress.
            static_cast<WaiterBlock*>(s->block)->WaiterBlock::Process(1.0f, *item);
            if (!atEnd)
                if (engine::GameObject* sticker = item->Sticker.Get(); sticker && !sticker->activeSelf())
                    sticker->SetActive(true);
        } else if (asks) {
            const float progress = atEnd ? 1.0f : pass.PlaceOf(entry.InsertTime).progress;
            s->block->Place(progress, *item, *entry.ItemTransform);
        }
        if (atEnd && !_exiting) _exitQueue.push_back(entry);
    }
}

// Items the belt does not drive get their pose written by their block, as in a plain pass.
void ConveyorSystem::LayOutUndriven() {
    const ConveyorPass& pass = _passes[_current];
    const std::size_t count = pass.stages.size();
    if (count == 0) return;
    for (std::size_t i = 0; i < _itemsOnBelt.size(); ++i) {
        const QueueItem& entry = _itemsOnBelt[i];
        if (entry.Driven) continue;
        const BeltPlace place = pass.PlaceOf(entry.InsertTime);
        const ConveyorStage& stage = pass.stages[std::min(place.stage, count - 1)];
        if (stage.kind != StageKind::Path) continue;
        Transportable* item = entry.Item.Get();
        if (!item) {
            _itemVanished = true;
            continue;
        }
        stage.block->Place(place.progress, *item, *entry.ItemTransform);
    }
}

}  // namespace Corvanith::GameName
