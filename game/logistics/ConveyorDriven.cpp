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
#include <limits>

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
    if (_passLags) {
        _passes[_current].time = _time;
        _passLags = false;
    }
    if (!driven)
        for (QueueItem& entry : _itemsOnBelt) Release(entry);
    _drivenPoses = driven;
    _restage = true;
    _quiet = _setupValid = false;
    CountUndriven();
}

void ConveyorSystem::Release(QueueItem& entry) {
    if (!entry.Driven) return;
    entry.Driven = false;
    if (entry.ItemTransform->poseDriver() == &_driver) entry.ItemTransform->ReleasePoseDriver();
}

void ConveyorSystem::CountUndriven() {
    _undriven = static_cast<std::size_t>(
        std::count_if(_itemsOnBelt.begin(), _itemsOnBelt.end(), [](const QueueItem& q) { return !q.Driven; }));
    _watched = static_cast<std::size_t>(
        std::count_if(_itemsOnBelt.begin(), _itemsOnBelt.end(), [](const QueueItem& q) { return q.Watch; }));
}

// The object leaves as it stood: its pose is brought up to date before the driving ends.
void ConveyorSystem::ItemDestroyed(Transportable& item) {
    for (QueueItem& entry : _itemsOnBelt)
        if (entry.Object == &item && entry.Driven) Release(entry);
    _itemVanished = true;
    _quiet = false;
    CountUndriven();
}

// A still frame leaves the current pass's time behind (see LayOutDriven); outside a pass the
// belt time is the time of the last one.
void ConveyorSystem::DrivePose(engine::Transform& driven) {
    ConveyorPass& pass = _passes[_current];
    if (_passLags) {
        pass.time = _time;
        _passLags = false;
    }
    pass.Apply(driven.poseDriverKey(), driven);
}

ConveyorSystem* ConveyorSystem::DrivingBelt(const engine::Transform& transform) {
    const auto* driver = dynamic_cast<const ItemDriver*>(transform.poseDriver());
    return driver ? &driver->belt() : nullptr;
}

// A re-parented item stays on the belt and is laid out at every pass from now on, as a belt
// lays out an item that is not under it. A destroyed one has told the belt already (its
// Transportable goes first), so this is only a safety net.
void ConveyorSystem::PoseDriverDropped(engine::Transform& driven, bool destroyed) {
    if (destroyed) _itemVanished = true;
    _quiet = false;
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
    const bool wereInline = _pathInputs.size() <= InlineInputs;
    const engine::Transform* oldSpace = _space;
    const std::uint32_t oldSpaceVersion = _spaceVersion;
    _pathInputs.clear();
    _space = &transform();
    (void)_space->position();
    _spaceVersion = _space->poseVersion();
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
        path->AppendInputs(_pathInputs);
        if (stage.pathOwner != path || stage.pathStamp != stamp) {
            stage.path = captured;
            stage.pathOwner = path;
            stage.pathStamp = stamp;
        }
        stage.flip = path->Flip();
        if (stage.scales) stage.reverseScale = static_cast<const SpawningMoverBlock*>(block)->ReverseScale();
    }
    // The stamp stands for the inputs it was taken on: read again the same, they are still counted.
    if (!wereInline || _space != oldSpace || _spaceVersion != oldSpaceVersion || !SameInputs()) _stillStamp = NoStamp;
    _inlineCount = std::min(_pathInputs.size(), InlineInputs);
    std::copy_n(_pathInputs.begin(), _inlineCount, _inlineInputs.begin());
}

// The inputs just read against those kept inline from the pass before.
bool ConveyorSystem::SameInputs() const {
    if (_pathInputs.size() != _inlineCount) return false;
    for (std::size_t i = 0; i < _inlineCount; ++i)
        if (_pathInputs[i].handle != _inlineInputs[i].handle || _pathInputs[i].version != _inlineInputs[i].version)
            return false;
    return true;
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
void ConveyorSystem::FindStageBounds(float time, float duration, std::size_t count) {
    const std::size_t size = _itemsOnBelt.size();
    auto stageOf = [&](std::size_t n) {
        return ConveyorPass::PlaceAt(time, duration, count, _itemsOnBelt[n].InsertTime).stage;
    };
    _stageBounds.resize(count + 2, 0);
    _stageBounds[0] = size;
    _stageBounds[count + 1] = 0;
    for (std::size_t b = 1; b <= count; ++b) {
        std::size_t n = std::min(_stageBounds[b], size);
        while (n < size && stageOf(n) >= b) ++n;
        while (n > 0 && stageOf(n - 1) < b) --n;
        _stageBounds[b] = n;
    }
}

// Brings up to date, with the pass still current, the entries this pass moves into another
// block (all of them when the blocks changed). In a block's range those that stay are a run
// (the last pass's blocks fall along the queue too), so the walk from each end stops there;
// where the walks stopped is kept as the block's arrivals.
void ConveyorSystem::CatchUpMovers(bool all) {
    const std::size_t count = _stageBounds.size() - 2;
    _arrivals.resize(count + 1);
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
        std::size_t j = to;
        while (j > i && catchUp(_itemsOnBelt[j - 1])) --j;
        _arrivals[stage] = {i, j};
    }
}

// Three ways through a pass, all leaving the items as a whole pass would. While the blocks and
// their paths stand as the last whole pass saw them, the pass need not build a new view of them:
// it moves the time of the current one, after bringing up to date the items it moves into
// another block. While, besides, no item changes block, there is nothing else to do.
//
// The still frame comes in two forms. The checked one looks at the setup's inputs (the belt's
// transform, the waypoints) and, when they all stand and none is under a driver, counts them
// (see engine::Transform::CountPoseChanges) and keeps the world stamp. The plain one then needs
// only the fields kept at the start of the belt and three engine-wide counters: it does not even
// write the current pass's time, which DrivePose and the next pass bring up to date. True for a
// still frame.
bool ConveyorSystem::LayOutDriven(float before) {
    if (StillFrame()) {
        _passLags = true;
        if (++_passVersion == 0) _passVersion = 1;
        if (_time + 3.0f * (_time - before) > _quietUntil) FetchForChange(_time - before);
        return true;
    }
    if (_passLags) {
        _passes[_current].time = before;
        _passLags = false;
    }
    const bool setup = SetupHolds();
    if (setup && StillQuiet()) {
        _passes[_current].time = _time;
        if (++_passVersion == 0) _passVersion = 1;
        NoteStill();
        return true;
    }
    _quiet = false;
    ++_passDepth;
    if (setup)
        LayOutOnSetup();
    else
        LayOutWhole();
    --_passDepth;
    NoteQuiet();
    return false;
}

// A still run ends with the pass in which an item changes block, which reads far more than a
// still frame: the belt's other fields, what they point at, and the items at the blocks' bounds.
// When frames keep the step of this one, the three frames before that pass start fetching these,
// one level a frame, so that each level is in by the time the next one is read.
void ConveyorSystem::FetchForChange(float step) const {
    const auto fetch = [](const void* p) { __builtin_prefetch(p); };
    const auto* self = reinterpret_cast<const char*>(this);
    if (_time + 2.0f * step <= _quietUntil) {
        for (std::size_t offset = 128; offset < sizeof(ConveyorSystem); offset += 64) fetch(self + offset);
        return;
    }
    const std::size_t size = _itemsOnBelt.size();
    const bool items = _time + step > _quietUntil;  // the belt's fields are in: the items now
    const ConveyorPass& pass = _passes[_current];
    if (!items) {
        fetch(_stageBounds.data());
        fetch(_arrivals.data());
        const auto* stages = reinterpret_cast<const char*>(pass.stages.data());
        for (std::size_t offset = 0; offset < pass.stages.size() * sizeof(ConveyorStage); offset += 64)
            fetch(stages + offset);
    }
    for (std::size_t b = 1; b < _stageBounds.size() && size > 0; ++b) {
        const std::size_t n = std::min(_stageBounds[b], size);
        for (std::size_t i = n > 0 ? n - 1 : 0; i <= n && i < size; ++i) {
            const QueueItem& entry = _itemsOnBelt[i];
            if (!items) {
                fetch(&entry);
                continue;
            }
            const auto* t = reinterpret_cast<const char*>(entry.ItemTransform);
            fetch(t + 64);
            fetch(t + 128);
            fetch(t + sizeof(engine::Transform) - 40);
            fetch(entry.Object);
        }
    }
    if (items)
        for (const ConveyorStage& stage : pass.stages) fetch(stage.block);
}

// A set `_quiet` stands for the belt's own conditions of StillQuiet and SetupHolds (see its
// declaration); the stamp stands for the rest of SetupHolds while it reads the same.
bool ConveyorSystem::StillFrame() const { return _quiet && _time <= _quietUntil && _stillStamp == WorldStamp(); }

// The counters only ever grow, so their sum reads the same only while each one does.
std::uint64_t ConveyorSystem::WorldStamp() {
    return BaseConveyorBlock::GoneCount() + WaypointBlock::EditCount() + engine::Transform::CountedPoseChanges();
}

// After a checked still frame, which brought every input up to date: counting them takes an
// up-to-date pose, and the stamp is taken after that.
void ConveyorSystem::NoteStill() {
    _stillStamp = NoStamp;
    if (_space->underPoseDriver()) return;
    const std::span<const WaypointBlock::PathInput> inputs = PathInputs();
    for (const WaypointBlock::PathInput& input : inputs) {
        const engine::Transform* t = input.handle.Get();
        if (!t || t->underPoseDriver()) return;
    }
    _space->CountPoseChanges();
    for (const WaypointBlock::PathInput& input : inputs) input.handle.Get()->CountPoseChanges();
    _stillStamp = WorldStamp();
}

void ConveyorSystem::LayOutWhole() {
    // Taken first: a block may go or a path change while the items are looked at.
    const std::uint64_t gone = BaseConveyorBlock::GoneCount();
    const std::uint64_t edits = WaypointBlock::EditCount();
    BeginLayout(_undriven > 0);
    ConveyorPass& next = _passes[1 - _current];
    BuildPass(next);
    FindStageBounds(next.time, next.duration, next.stages.size());
    CatchUpMovers(_restage || !SameStages(_passes[_current], next));
    _restage = false;
    _current = 1 - _current;
    if (++_passVersion == 0) _passVersion = 1;
    const bool rewait = _rewait;
    _rewait = false;
    RunStages(rewait);
    if (_undriven > 0) LayOutUndriven();
    EndLayout();
    NoteSetup(gone, edits);
}

// The blocks the last whole pass resolved are all there, none is a custom one, and the holding,
// waiting and moving ones keep nothing for a pass: no block needs its begin or end.
void ConveyorSystem::LayOutOnSetup() {
    ConveyorPass& pass = _passes[_current];
    FindStageBounds(_time, pass.duration, pass.stages.size());
    CatchUpMovers(false);  // with the pass still current
    pass.time = _time;
    if (++_passVersion == 0) _passVersion = 1;
    const bool rewait = _rewait;
    _rewait = false;
    RunStages(rewait);
}

void ConveyorSystem::NoteSetup(std::uint64_t gone, std::uint64_t edits) {
    _setupValid = false;
    if (_undriven > 0 || _restage) return;
    const ConveyorPass& pass = _passes[_current];
    if (pass.stages.empty()) return;
    for (const ConveyorStage& stage : pass.stages)
        if (stage.kind == StageKind::Custom) return;
    _setupValid = true;
    _setupGone = gone;
    _setupEdits = edits;
}

// Cheapest tests first: the belt's own state, then the two counts, then the paths' inputs.
bool ConveyorSystem::SetupHolds() {
    if (!_setupValid || _passDepth > 0 || _exiting || _restage || _undriven > 0) return false;
    if (_passes[_current].duration != _duration) return false;
    // While the stamp reads as when it was taken on a setup that held, the rest holds too.
    if (_stillStamp == WorldStamp()) return true;
    if (BaseConveyorBlock::GoneCount() != _setupGone || WaypointBlock::EditCount() != _setupEdits) return false;
    (void)_space->position();
    return _space->poseVersion() == _spaceVersion && WaypointBlock::InputsHold(PathInputs());
}

bool ConveyorSystem::StillQuiet() const {
    return _quiet && !_rewait && !_itemVanished && _exitQueue.empty() && _time <= _quietUntil &&
           _itemsOnBelt.size() == _quietSize;
}

// After a pass: whether the next ones may be quiet, and until when.
void ConveyorSystem::NoteQuiet() {
    _quiet = false;
    if (!_setupValid || _passDepth > 0 || _exiting || _undriven > 0 || _itemVanished || _rewait || !_exitQueue.empty())
        return;
    const ConveyorPass& pass = _passes[_current];
    const std::size_t count = pass.stages.size();
    const std::size_t size = _itemsOnBelt.size();
    if (_stageBounds.size() != count + 2 || _stageBounds[count] != 0) return;
    for (std::size_t stage = 0; stage < count && _watched > 0; ++stage) {
        if (pass.stages[stage].kind != StageKind::Waiter) continue;
        for (std::size_t i = _stageBounds[stage + 1]; i < std::min(_stageBounds[stage], size); ++i)
            if (_itemsOnBelt[i].Watch) return;
    }
    float until = std::numeric_limits<float>::infinity();
    for (std::size_t b = 1; b <= count; ++b)
        if (const std::size_t next = _stageBounds[b]; next < size)
            until =
                std::min(until, ConveyorPass::LastTimeBefore(pass.duration, count, _itemsOnBelt[next].InsertTime, b));
    _quiet = true;
    _quietUntil = until;
    _quietSize = size;
}

// What the blocks do to items besides moving them, in queue order as a plain pass does it;
// the entries due to exit (the first range) are queued for the exit.
void ConveyorSystem::RunStages(bool rewait) {
    const std::size_t count = _stageBounds.size() - 2;
    for (std::size_t stage = count + 1; stage-- > 0;)
        RunStage(stage, _stageBounds[stage + 1], std::min(_stageBounds[stage], _itemsOnBelt.size()), rewait);
}

void ConveyorSystem::RunStage(std::size_t stage, std::size_t from, std::size_t to, bool rewait) {
    const ConveyorPass& pass = _passes[_current];
    const std::size_t count = pass.stages.size();
    const bool atEnd = stage == count;
    const ConveyorStage* s = count == 0 ? nullptr : &pass.stages[atEnd ? count - 1 : stage];
    const bool asks = s && (s->kind == StageKind::Waiter || s->kind == StageKind::Custom);
    if (!asks && (!atEnd || _exiting)) return;
    if (asks && s->kind == StageKind::Waiter && !atEnd) {
        RunWaiter(stage, from, to, rewait);
        return;
    }
    for (std::size_t i = from; i < to && i < _itemsOnBelt.size(); ++i) {
        const QueueItem entry = _itemsOnBelt[i];  // a block may insert items meanwhile
        Transportable* item = ItemOf(entry);
        if (!item) {
            _itemVanished = true;
            continue;
        }
        if (asks && s->kind == StageKind::Waiter) {
            VisitWaiting(*static_cast<WaiterBlock*>(s->block), i, atEnd);
        } else if (asks) {
            const float progress = atEnd ? 1.0f : pass.PlaceOf(entry.InsertTime).progress;
            s->block->Place(progress, *item, *entry.ItemTransform);
        }
        if (atEnd && !_exiting) _exitQueue.push_back(entry);
    }
}

// A waiting block looks at the items that came into it, those whose sticker anybody may hide,
// those the belt does not drive, and all of them when an item's looks changed since (also while
// it runs: a stamp's listeners may change them); in queue order, as a plain pass does.
void ConveyorSystem::RunWaiter(std::size_t stage, std::size_t from, std::size_t to, bool rewait) {
    const auto [first, second] = _arrivals[stage];
    const bool scan = _watched > 0 || _undriven > 0;
    for (std::size_t i = from; i < to && i < _itemsOnBelt.size(); ++i) {
        if (!rewait && !_rewait && i >= first && i < second) {
            if (!scan) {
                i = second - 1;  // the rest of the run stays as it was
                continue;
            }
            const QueueItem& entry = _itemsOnBelt[i];
            if (entry.Driven && !entry.Watch) continue;
        }
        VisitWaiting(*static_cast<WaiterBlock*>(_passes[_current].stages[stage].block), i, false);
    }
}

void ConveyorSystem::VisitWaiting(WaiterBlock& block, std::size_t index, bool atEnd) {
    const QueueItem entry = _itemsOnBelt[index];  // a block may insert items meanwhile
    Transportable* item = ItemOf(entry);
    if (!item) {
        _itemVanished = true;
        return;
    }
    // The exact class is known, and it does not look at the progress.
    _stamping = item;
    block.WaiterBlock::Process(1.0f, *item);
    _stamping = nullptr;
    if (atEnd) return;
    if (engine::GameObject* sticker = item->Sticker.Get(); sticker && !sticker->activeSelf()) sticker->SetActive(true);
    const bool watch = !item->Sticker.IsUnset();
    if (index < _itemsOnBelt.size() && _itemsOnBelt[index].Item == entry.Item && _itemsOnBelt[index].Watch != watch) {
        _itemsOnBelt[index].Watch = watch;
        if (watch) ++_watched;
    }
}

void ConveyorSystem::ItemLooksChanged(const Transportable& item) {
    if (&item == _stamping) return;
    _rewait = true;
    _quiet = false;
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
