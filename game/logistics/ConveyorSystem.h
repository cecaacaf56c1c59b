#pragma once
// A belt: a chain of blocks through which item objects travel on the belt's own clock. An
// item's place on the belt is a pure function of the belt time it has spent there, so items
// move in lockstep and are spaced only by the belt time between their insertions; there are no
// collisions. At the end the belt tells its receiver that one item of its output type arrived
// (a count, not the object), and raises its exit notifications. When the receiver cannot take
// the output, the stacked storage named to take the exited objects is full, or the belt is
// stopped by hand, the whole belt freezes: belt time, texture scroll and every item stand still.
//
// What happens to the item object is up to the listeners of OnItemExited (a scene can name a
// stacked storage to take them, `_exitStorage`); one that no listener took has left as a count
// and is retired at the end of the frame. Items due in one step leave one at a time while the
// next station has room; one the receiver refuses stays at the end and the belt stands still.
// A belt with no registered surface has nothing to scroll: its texture scroll does nothing.
//
// The belt drives the poses of its items (see engine::PoseDriver): a pass keeps what it saw
// (ConveyorPass) and moves one counter, and an item's transform asks the belt for its pose when
// somebody reads it, so a frame costs the blocks and the items that change block, not every
// item. While the blocks and their paths stand as the last whole pass saw them, a pass only
// checks that and moves the time of what it kept; while no item reaches another block either,
// it does nothing else (see LayOutDriven). A waiting block looks at a driven item as it comes
// in, and again at every pass only while the item has a sticker (anybody may hide it) or after
// an item's sellable flag was set; blocks of other kinds are asked about each item at each pass.
// Items the belt cannot drive (not under the belt's transform, already driven elsewhere,
// re-parented while on the belt) are laid out at every pass, as are all items with driven poses
// switched off.

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PoseDriver.h"
#include "game/data/ItemType.h"
#include "game/logistics/BaseConveyorBlock.h"
#include "game/logistics/ConveyorPass.h"
#include "game/logistics/ConveyorStationLink.h"
#include "game/logistics/ConveyorTiming.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/WaypointBlock.h"
#include "game/zones/IItemMover.h"

namespace Corvanith::GameName {

class ItemDatabase;
class StatManager;
class TransportableStorage;
class WaiterBlock;

// Aligned to a cache line, so that the first two lines of the object, which the engine fetches
// ahead of the update call, are whole lines. The mover interface comes first: the fields a still
// frame needs then start in the component's tail padding and end with the second line.
class alignas(64) ConveyorSystem : public IItemMover, public engine::Component {
public:
    // Stops the belt by hand.
    bool Stopped = false;

private:
    // --- What a still frame reads and writes (see StillFrame), in the object's second line ---
    bool _quiet : 1 = false;     // see NoteQuiet
    bool _passLags : 1 = false;  // the current pass keeps an old time: the belt time stands for it (see DrivePose)
    mutable bool _receiverTracked : 1 = false;  // the receiver is a component: `_receiverOwner` tells whether it lives
    bool _checkExitStorage : 1 = true;          // false once the belt knows it names no exit storage
    bool _hasBeltRenderers : 1 = false;
    DataObjects::ItemType outputItemType = DataObjects::ItemType::Box;
    float _time = 0.0f;
    float _quietUntil = 0.0f;
    std::uint32_t _passVersion = 1;  // the items' driver version
    // The still frame's world stamp (see WorldStamp) when the last checked still frame found the
    // setup's inputs all standing and counted; NoStamp while they are not.
    std::uint64_t _stillStamp = NoStamp;
    mutable IItemReceiver* _receiver = nullptr;

public:
    static constexpr const char* SpeedStat = "belt_speed";

    // One item on the belt.
    struct QueueItem {
        // Belt time at insertion.
        float InsertTime = 0.0f;
        engine::Handle<Transportable> Item;
        // The object's transform, valid while Item resolves (it lives as long as the object).
        engine::Transform* ItemTransform = nullptr;
        // The object itself, valid while Item resolves.
        Transportable* Object = nullptr;
        // The block the last pass had it in (the block count: due to exit; none before its
        // first pass).
        std::uint32_t Stage = NoStage;
        // The belt drives its pose; otherwise each pass lays it out.
        bool Driven = false;
        // It had a sticker when a waiting block last looked at it: anybody may hide a sticker,
        // so such an item is looked at again at every pass while it waits.
        bool Watch = false;
    };
    static constexpr std::uint32_t NoStage = 0xffffffffu;

    ~ConveyorSystem() override;

    // --- The mover contract ---
    engine::Event<>& OnItemExit() override { return _onItemExit; }
    DataObjects::ItemMoverType GetItemMoverType() const override;
    void SetItemMoverType(DataObjects::ItemMoverType type) override;
    float Duration() const override { return _duration; }
    void SetDuration(float seconds) override {
        _duration = seconds;
        _quiet = false;
    }
    float Speed() const override { return _conveyorSpeed; }
    void SetSpeed(float speed) override { _conveyorSpeed = speed; }
    IItemExtractor* ExtractSource() const override;
    void SetExtractSource(IItemExtractor* source) override { _extractSource.Set(source); }
    IItemReceiver* TargetReceiver() const override;
    void SetTargetReceiver(IItemReceiver* receiver) override { LinkReceiver(receiver); }
    bool InsertItem(DataObjects::ItemType type) override { return InsertItem(type, false); }
    void ItemExit() override;
    bool IsStuck() override;

    // Makes an item of that type from the catalogue and puts it on the belt. Unless forced,
    // only the input type is taken, and only while the belt runs; a refusal is logged.
    bool InsertItem(DataObjects::ItemType type, bool force);
    // Puts an existing object on the belt (frozen: kinematic, colliders off), even while the
    // belt is stuck; it is laid out at once at the start of the first block.
    void Insert(Transportable* item);
    // Exits the queue entry of that object now; false (logged) when it is not on the belt, and
    // false when the receiver refuses it (it then stays on the belt).
    bool Exit(Transportable* item);
    void SetStopped(bool stopped) { Stopped = stopped; }
    // Driven poses (the default) or every item laid out at every pass; the poses read are the
    // same either way. Switching off hands every driven item its current pose.
    void SetDrivenPoses(bool driven);
    bool DrivenPoses() const { return _drivenPoses; }
    // Told by an item object that is going away while on the belt.
    void ItemDestroyed(Transportable& item);
    // Told by an item object the belt drives whose sellable flag was set: the waiting blocks
    // look at every item in them again at the next pass, as they would at every pass.
    void ItemLooksChanged(const Transportable& item);

    // --- Pose driving ---
    // The belt's side of driving its items' poses (see engine::PoseDriver).
    void DrivePose(engine::Transform& driven);
    void PoseDriverDropped(engine::Transform& driven, bool destroyed);
    // The belt that drives that transform's pose, if a belt does.
    static ConveyorSystem* DrivingBelt(const engine::Transform& transform);
    // Registers belt surfaces; they all share one material, so one offset scrolls them all.
    void AddBeltRenderer(std::span<engine::Renderer* const> renderers);
    // Fills the block list with the active blocks below the belt, in hierarchy order, then
    // brings duration or speed in line with them (per `_durationBased`).
    void GetBlocks();
    // Debug action: a box, honouring the belt's rules.
    void InsertDebugBox() { InsertItem(DataObjects::ItemType::Box, false); }

    // Advances the belt by that much belt time: scroll, lay out every item, exit those due.
    void Process(float timeStep);

    // --- Speed and duration ---
    // The belt-speed stat's base times one plus its bonus.
    float CalculateSpeed() const;
    float GetTotalDuration(float speed) const { return TotalDuration(_blocks, speed); }
    // Speed and duration from the belt-speed stat (whatever the mover type says).
    void UpdateStats();
    void UpdateDurationSpeed();
    // The speed at which the belt takes `duration`; logged and unchanged when the waiting
    // blocks leave no time for movement.
    void UpdateSpeed(float duration);

    // Raised with the item object at every exit, after it has left the belt.
    engine::Event<Transportable&>& OnItemExited() { return _onItemExited; }

    float BeltTime() const { return _time; }
    float BeltSpeed() const { return _conveyorSpeed; }
    const std::vector<QueueItem>& ItemsOnBelt() const { return _itemsOnBelt; }
    const engine::Vector2& BeltTextureOffset() const { return _beltTextureOffset; }
    const engine::Material& BeltMaterial() const { return _beltMaterialInstance; }
    const ConveyorBlockList& Blocks() const { return _blocks; }
    void SetBlocks(ConveyorBlockList blocks) {
        _blocks = std::move(blocks);
        _quiet = _setupValid = false;
    }
    DataObjects::ItemType InputItemType() const { return inputItemType; }
    DataObjects::ItemType OutputItemType() const { return outputItemType; }

    void OnCreate() override;
    void Update() override;

    static void Describe(auto& type) {
        type.Field("_requireReceiver", &ConveyorSystem::_requireReceiver);
        type.Field("Stopped", &ConveyorSystem::Stopped);
        type.Field("targetReceiver", &ConveyorSystem::targetReceiver);
        type.Field("targetExtractor", &ConveyorSystem::targetExtractor);
        type.Field("inputItemType", &ConveyorSystem::inputItemType);
        type.Field("outputItemType", &ConveyorSystem::outputItemType);
        type.Field("BeltOffsetAdjustment", &ConveyorSystem::BeltOffsetAdjustment);
        type.Field("_durationBased", &ConveyorSystem::_durationBased);
        type.Field("_duration", &ConveyorSystem::_duration);
        type.Field("_conveyorSpeed", &ConveyorSystem::_conveyorSpeed);
        type.Field("_blocks", &ConveyorSystem::_blocks);
        type.Field("_exitStorage", &ConveyorSystem::_exitStorage);
        type.Construct(&ConveyorSystem::Construct);
    }

private:
    void Construct(StatManager* statManager, ItemDatabase* itemDatabase);
    void ScrollTexture();
    void BeginLayout(bool allBlocks);
    bool LayOut(float before);
    void EndLayout();
    void LayOutItem(const QueueItem& entry, Transportable& item);
    bool LayOutDriven(float before);
    bool StillFrame() const;
    static std::uint64_t WorldStamp();
    void NoteStill();
    bool SameInputs() const;
    void FetchForChange(float step) const;
    void LayOutWhole();
    void LayOutOnSetup();
    bool SetupHolds();
    bool StillQuiet() const;
    void NoteSetup(std::uint64_t gone, std::uint64_t edits);
    void NoteQuiet();
    void BuildPass(ConveyorPass& pass);
    bool SameStages(const ConveyorPass& a, const ConveyorPass& b) const;
    void FindStageBounds(float time, float duration, std::size_t count);
    void CatchUpMovers(bool all);
    void RunStages(bool rewait);
    void RunStage(std::size_t stage, std::size_t from, std::size_t to, bool rewait);
    void RunWaiter(std::size_t stage, std::size_t from, std::size_t to, bool rewait);
    void VisitWaiting(WaiterBlock& block, std::size_t index, bool atEnd);
    void LayOutUndriven();
    Transportable* ItemOf(const QueueItem& entry) const;
    void Release(QueueItem& entry);
    void CountUndriven();
    void ExitDueItems();
    bool NextStationHasRoom();
    bool HandOn(Transportable& item);
    bool IsOnBelt(Transportable& item) const;
    static void Retire(Transportable& item);
    void DropVanishedItems();
    static void Freeze(Transportable& item);

    // The receiver link (see ConveyorStationLink), its pointer kept with the still frame's fields.
    IItemReceiver* LinkedReceiver() const;
    void LinkReceiver(IItemReceiver* receiver) const;
    mutable engine::Handle<engine::Component> _receiverOwner;
    mutable ConveyorStationLink<IItemExtractor> _extractSource;
    bool _requireReceiver = true;
    engine::Handle<engine::GameObject> targetReceiver;
    engine::Handle<engine::GameObject> targetExtractor;
    DataObjects::ItemType inputItemType = DataObjects::ItemType::Box;
    float BeltOffsetAdjustment = 2.0f;
    bool _durationBased = false;
    float _duration = 2.0f;
    float _conveyorSpeed = 1.0f;
    ConveyorBlockList _blocks;
    engine::Handle<TransportableStorage> _exitStorage;  // optional listener of the exits
    engine::Event<Transportable&> _onItemExited;
    std::vector<QueueItem> _itemsOnBelt;
    std::vector<QueueItem> _exitQueue;
    engine::Material _beltMaterialInstance;
    bool _hasBeltMaterial = false;
    std::vector<engine::Handle<engine::Renderer>> _beltRenderers;
    engine::Vector2 _beltTextureOffset;
    StatManager* _statManager = nullptr;
    ItemDatabase* _itemDatabase = nullptr;
    engine::Event<> _onItemExit;
    engine::EventConnection _statsConnection;
    engine::EventConnection _exitStorageConnection;

    // Per layout pass: the live blocks and their roles, kept between passes so a pass
    // allocates nothing once the belt has run.
    std::vector<BaseConveyorBlock*> _liveBlocks;
    std::vector<ConveyorBlockRole> _roles;
    std::vector<StageKind> _kinds;
    bool _exiting = false;        // inside the exit loop: nested passes only lay out
    bool _itemVanished = false;   // an item object was destroyed while on the belt
    bool _refusalLogged = false;  // the waiting item's refusal has been logged

    // Driven poses: the last pass and the one being built, the counter a pass moves, and per
    // block count b the number of queue entries in block b or beyond at the last pass.
    bool _drivenPoses = true;
    ConveyorPass _passes[2];
    int _current = 0;
    std::vector<std::size_t> _stageBounds;
    std::size_t _undriven = 0;  // entries laid out at every pass
    bool _restage = false;      // the entries' blocks are not known: check every entry

    // Waiting items: a waiting block's work on an item is done once it has looked at it (the item
    // stamped, its sticker shown), so a driven item is looked at as it comes into the block and
    // again only when something may have undone that. Per block count, the entries the last
    // catch-up brought into it: [range start, first) and [second, range end).
    std::vector<std::pair<std::size_t, std::size_t>> _arrivals;
    std::size_t _watched = 0;                  // entries with Watch set (may count some cleared since)
    bool _rewait = false;                      // an item's looks changed: look at every waiting item
    const Transportable* _stamping = nullptr;  // the item a waiting block is stamping now

    // The setup the last whole pass saw (no custom block, every item driven) holds while no block
    // went, no path was edited, the paths' inputs stand and the duration is the same.
    bool _setupValid = false;
    std::uint64_t _setupGone = 0;   // the blocks' GoneCount then
    std::uint64_t _setupEdits = 0;  // the moving blocks' EditCount then
    // A quiet belt (`_quiet`, `_quietUntil`, with the still frame's fields): at the last pass no
    // waiting block had an item to look at again and no item waited at the end, and the next item
    // to change block does so after `_quietUntil`. Until then, on the same setup and queue, a pass
    // would find every item where it was and do nothing to it, so it only moves the belt time and
    // the counter. Whatever changes the queue, the duration, the setup or an item's looks, and a
    // pass or an exit under way, clears `_quiet`, so a set `_quiet` stands for all of that.
    std::size_t _quietSize = 0;
    static constexpr std::uint64_t NoStamp = ~std::uint64_t{0};  // the counters' sum never gets there
    // What the last whole pass's paths were read from: the belt's transform and version, and the
    // waypoints, kept in the belt itself when they are few (they are read at every pass).
    const engine::Transform* _space = nullptr;
    std::uint32_t _spaceVersion = 0;
    static constexpr std::size_t InlineInputs = 8;
    std::array<WaypointBlock::PathInput, InlineInputs> _inlineInputs{};
    std::size_t _inlineCount = 0;
    std::vector<WaypointBlock::PathInput> _pathInputs;
    std::span<const WaypointBlock::PathInput> PathInputs() const {
        if (_pathInputs.size() > InlineInputs) return _pathInputs;
        return std::span<const WaypointBlock::PathInput>(_inlineInputs.data(), _inlineCount);
    }
    int _passDepth = 0;  // layout passes under way

    // Drives the items' poses for the belt: a member rather than a base, whose pointer would
    // otherwise take the place of the still frame's fields.
    class ItemDriver final : public engine::PoseDriver {
    public:
        explicit ItemDriver(ConveyorSystem& belt) : belt_(belt) {}
        void DrivePose(engine::Transform& driven) override { belt_.DrivePose(driven); }
        void PoseDriverDropped(engine::Transform& driven, bool destroyed) override {
            belt_.PoseDriverDropped(driven, destroyed);
        }
        ConveyorSystem& belt() const { return belt_; }

    private:
        ConveyorSystem& belt_;
    };
    ItemDriver _driver{*this};
};

}  // namespace Corvanith::GameName
