// A long belt's layout pass held to what each block gives for one item alone: hundreds of
// items spread over every block, items that vanish in the middle of the belt, items that are
// not on the belt's transform, and many items due in the same step.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/WaiterBlock.h"
#include "game/zones/IItemReceiver.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::BaseConveyorBlock;
using Corvanith::GameName::ConveyorSystem;
using Corvanith::GameName::MoverBlock;
using Corvanith::GameName::PathPose;
using Corvanith::GameName::SpawningMoverBlock;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::WaiterBlock;
using engine::Quaternion;
using engine::Vector3;

// Takes what it is offered until its room runs out.
class RoomReceiver : public Corvanith::GameName::IItemReceiver {
public:
    int room = 1 << 30;
    engine::Event<>& OnItemReceive() override { return onReceive_; }
    Corvanith::GameName::IItemStorage* Storage() const override { return nullptr; }
    void SetStorage(Corvanith::GameName::IItemStorage*) override {}
    void InitializeReceiver(Corvanith::GameName::IItemStorage*) override {}
    bool CanReceiveItem(DataObjects::ItemType) override { return room > 0; }
    bool ReceiveItem(DataObjects::ItemType, std::function<void(bool)>) override {
        if (room <= 0) return false;
        --room;
        return true;
    }

private:
    engine::Event<> onReceive_;
};

// A belt turned and moved away from the origin, so that local and world poses differ: it grows
// items in, carries them round a corner, holds them at a stamper and carries them off.
class BeltLongLayout : public ::testing::Test {
protected:
    static constexpr float kDuration = 40.0f;

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    RoomReceiver receiver;
    ConveyorSystem* belt = nullptr;
    std::vector<BaseConveyorBlock*> blocks;
    WaiterBlock* waiter = nullptr;

    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        scene = &engine.scenes().CreateScene("Belts");
        engine::GameObject& object = Make("Belt", nullptr, {3, 1, -2});
        object.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
        belt = object.AddComponent<ConveyorSystem>();
        waiter = Make("Wait", &object.transform()).AddComponent<WaiterBlock>();
        blocks = {Path<SpawningMoverBlock>(object.transform(), {0, 0, 0}, {1, 0, 0}, 0),
                  Path<MoverBlock>(object.transform(), {1, 0, 0}, {4, 0, 3}, 90), waiter,
                  Path<MoverBlock>(object.transform(), {4, 0, 3}, {4, 0, 8}, 0)};
        ConveyorBlockListFrom(blocks);
        belt->SetTargetReceiver(&receiver);
        belt->SetDuration(kDuration);
    }

    engine::GameObject& Make(const std::string& name, engine::Transform* parent, Vector3 local = {}) {
        engine::GameObject& object = *scene->CreateObject(name);
        if (parent) object.transform().SetParent(parent, false);
        object.transform().SetLocalPosition(local);
        return object;
    }

    // A block whose path runs from `from` to `to`, turning by `turn` degrees about y on the way.
    template <class Block>
    Block* Path(engine::Transform& parent, Vector3 from, Vector3 to, float turn) {
        engine::GameObject& object = Make("Path", &parent);
        auto& a = Make("a", &object.transform(), from);
        auto& b = Make("b", &object.transform(), to);
        b.transform().SetLocalRotation(Quaternion::Euler(0, turn, 0));
        auto* block = object.AddComponent<Block>();
        block->SetWaypoints({&a.transform(), &b.transform()});
        block->Recalculate();
        return block;
    }

    void ConveyorBlockListFrom(const std::vector<BaseConveyorBlock*>& list) {
        Corvanith::GameName::ConveyorBlockList handles;
        for (BaseConveyorBlock* b : list) handles.emplace_back(b);
        belt->SetBlocks(std::move(handles));
    }

    // An item with a hidden sticker; on the belt's transform unless `parent` says otherwise.
    Transportable& MakeItem(int index, engine::Transform* parent) {
        engine::GameObject& object = Make("Item " + std::to_string(index), parent);
        auto* item = object.AddComponent<Transportable>();
        engine::GameObject& sticker = Make("Sticker", &object.transform());
        sticker.SetActive(false);
        item->Sticker = engine::Handle<engine::GameObject>(&sticker);
        return *item;
    }

    // Puts `count` items on the belt, one every `spacing` seconds of belt time.
    std::vector<Transportable*> Load(int count, float spacing, engine::Transform* parent = nullptr) {
        std::vector<Transportable*> items;
        for (int i = 0; i < count; ++i) {
            Transportable& item = MakeItem(i, parent ? parent : &belt->transform());
            belt->Insert(&item);
            items.push_back(&item);
            belt->Process(spacing);
        }
        return items;
    }

    // Where the block that holds the item would put it, asked for that item alone.
    struct Expected {
        std::size_t block;
        float progress;
    };
    Expected Where(const ConveyorSystem::QueueItem& entry) const {
        const float p = (belt->BeltTime() - entry.InsertTime) / kDuration;
        const float k = std::min(p, 1.0f) * static_cast<float>(blocks.size());
        const std::size_t i = std::min(static_cast<std::size_t>(k), blocks.size() - 1);
        return p >= 1.0f ? Expected{blocks.size() - 1, 1.0f} : Expected{i, k - static_cast<float>(i)};
    }

    // Every item on the belt stands where its block puts it; items in the waiting block stand
    // where the block before it left them, and were stamped and show their stickers.
    void ExpectEveryItemPlaced() {
        int checked = 0;
        for (const ConveyorSystem::QueueItem& entry : belt->ItemsOnBelt()) {
            const Transportable* item = entry.Item.Get();
            ASSERT_NE(item, nullptr);
            Expected where = Where(entry);
            const bool waiting = blocks[where.block] == waiter;
            if (waiting) where = Expected{where.block - 1, 1.0f};
            const auto* path = dynamic_cast<const Corvanith::GameName::WaypointBlock*>(blocks[where.block]);
            ASSERT_NE(path, nullptr);
            const PathPose pose = path->GetPathPose(where.progress);
            const Vector3 at = entry.ItemTransform->position();
            const std::string what = item->Name() + " in block " + std::to_string(where.block);
            // A waiting item stays where the moving block before left it, short of its end by
            // at most one step's movement.
            const float near = waiting ? 0.25f : 1e-3f;
            EXPECT_NEAR(at.x, pose.position.x, near) << what;
            EXPECT_NEAR(at.y, pose.position.y, near) << what;
            EXPECT_NEAR(at.z, pose.position.z, near) << what;
            const Quaternion q = entry.ItemTransform->rotation();
            const float dot =
                q.x * pose.rotation.x + q.y * pose.rotation.y + q.z * pose.rotation.z + q.w * pose.rotation.w;
            if (!waiting) {
                EXPECT_NEAR(std::abs(dot), 1.0f, 1e-4f) << what;
            }
            if (where.block == 0) {
                EXPECT_NEAR(entry.ItemTransform->localScale().x, where.progress, 1e-4f) << what;
            }
            EXPECT_EQ(item->CanBeSold(), where.block >= 1 && (waiting || where.block > 1)) << what;
            EXPECT_EQ(item->Sticker->activeSelf(), item->CanBeSold()) << what;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
};

// 300 items spaced a little over a belt's length, every block holding a long run of them.
TEST_F(BeltLongLayout, EveryItemOfALongBeltStandsWhereItsBlockAloneWouldPutIt) {
    Load(300, kDuration / 310.0f);
    ASSERT_EQ(belt->ItemsOnBelt().size(), 300u);
    ExpectEveryItemPlaced();
    for (int step = 0; step < 7; ++step) {
        belt->Process(0.37f);
        ExpectEveryItemPlaced();
    }
}

// Items on another transform than the belt's (here scene roots) take the world pose; mixed
// with items on the belt in the same block, each gets its own kind of write.
TEST_F(BeltLongLayout, ItemsOffTheBeltTransformAreMixedInTheSameRuns) {
    for (int i = 0; i < 200; ++i) {
        Transportable& item = MakeItem(i, i % 3 == 0 ? nullptr : &belt->transform());
        belt->Insert(&item);
        belt->Process(kDuration / 220.0f);
    }
    ASSERT_EQ(belt->ItemsOnBelt().size(), 200u);
    ExpectEveryItemPlaced();
    EXPECT_EQ(belt->ItemsOnBelt()[0].ItemTransform->parent(), nullptr) << "the case this test is about";
}

// Items destroyed in the middle of the belt drop out; the items after them are still laid out
// at their own places, and nothing is handed on for the lost ones.
TEST_F(BeltLongLayout, ItemsDestroyedMidBeltDropOutAndTheRestStayInPlace) {
    std::vector<Transportable*> items = Load(260, kDuration / 270.0f);
    for (int i : {5, 6, 127, 128, 200}) engine::DestroyImmediate(&items[static_cast<std::size_t>(i)]->gameObject());
    belt->Process(0.25f);
    ASSERT_EQ(belt->ItemsOnBelt().size(), 255u);
    ExpectEveryItemPlaced();
    EXPECT_EQ(receiver.room, 1 << 30) << "nothing reached the end";
}

// 200 items due in one step leave in the order they came on, one by one while there is room;
// those refused stay on the belt in the same order.
TEST_F(BeltLongLayout, ManyItemsDueTogetherLeaveInOrderWhileThereIsRoom) {
    std::vector<std::string> exited;
    auto connection = belt->OnItemExited().Connect([&](Transportable& t) { exited.push_back(t.Name()); });
    std::vector<Transportable*> items;
    for (int i = 0; i < 200; ++i) {
        items.push_back(&MakeItem(i, &belt->transform()));
        belt->Insert(items.back());
    }
    receiver.room = 150;
    belt->Process(kDuration + 0.1f);
    ASSERT_EQ(exited.size(), 150u);
    for (std::size_t i = 0; i < exited.size(); ++i) EXPECT_EQ(exited[i], "Item " + std::to_string(i));
    ASSERT_EQ(belt->ItemsOnBelt().size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(belt->ItemsOnBelt()[i].Item.Get(), items[150 + i]);
    receiver.room = 1 << 30;
    belt->Process(0.0f);
    EXPECT_EQ(exited.size(), 200u);
    EXPECT_EQ(exited.back(), "Item 199");
}

}  // namespace
}  // namespace logisticstest
