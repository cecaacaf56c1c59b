#pragma once
// The belt benchmarks' floor: N belts of a growing-in, a moving, a waiting and a moving block,
// each carrying M items spread along it, every exited item put straight back on its belt, so
// the count stays steady and a frame includes the exits of a running line (one a second per belt
// at 100 items). Built with driven poses or, for the plain form, with every pose written a frame.
#include <functional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/data/ItemType.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/WaiterBlock.h"
#include "game/zones/IItemReceiver.h"

namespace benchsupport {

// Takes everything and counts it.
class CountingReceiver : public Corvanith::GameName::IItemReceiver {
public:
    long count = 0;
    engine::Event<>& OnItemReceive() override { return onReceive_; }
    Corvanith::GameName::IItemStorage* Storage() const override { return nullptr; }
    void SetStorage(Corvanith::GameName::IItemStorage*) override {}
    void InitializeReceiver(Corvanith::GameName::IItemStorage*) override {}
    bool CanReceiveItem(DataObjects::ItemType) override { return true; }
    bool ReceiveItem(DataObjects::ItemType, std::function<void(bool)>) override {
        ++count;
        return true;
    }

private:
    engine::Event<> onReceive_;
};

class BeltFloor {
public:
    engine::Engine engine;
    CountingReceiver receiver;
    std::vector<Corvanith::GameName::ConveyorSystem*> belts;
    std::vector<engine::Transform*> items;

    // `duration`: each belt's time from end to end (at 100 items a second apart by default).
    BeltFloor(int beltCount, int itemsPerBelt, bool drivenPoses = true, float duration = 100.0f)
        : driven_(drivenPoses), duration_(duration) {
        engine::Log::SetConsoleEnabled(false);
        scene_ = &engine.scenes().CreateScene("Belts");
        for (int b = 0; b < beltCount; ++b) belts.push_back(MakeBelt(b, itemsPerBelt));
        engine.Frame(1.0 / 60);  // starts the belts
    }

private:
    engine::GameObject& Make(const char* name, engine::Transform* parent, engine::Vector3 local = {}) {
        engine::GameObject& object = *scene_->CreateObject(name);
        if (parent) object.transform().SetParent(parent, false);
        object.transform().SetLocalPosition(local);
        return object;
    }

    template <class Block>
    Block* Path(engine::Transform& belt, float from, float to) {
        engine::GameObject& object = Make("Path", &belt);
        auto& a = Make("a", &object.transform(), {from, 0, 0});
        auto& b = Make("b", &object.transform(), {to, 0, 0.5f});
        auto* block = object.AddComponent<Block>();
        block->SetWaypoints({&a.transform(), &b.transform()});
        block->Recalculate();
        return block;
    }

    Corvanith::GameName::ConveyorSystem* MakeBelt(int index, int count) {
        using namespace Corvanith::GameName;
        engine::GameObject& object = Make("Belt", nullptr, {0, 0, 2.0f * static_cast<float>(index)});
        auto* belt = object.AddComponent<ConveyorSystem>();
        belt->SetDrivenPoses(driven_);
        auto* waiter = Make("Wait", &object.transform()).AddComponent<WaiterBlock>();
        waiter->SetDuration(2.0f);
        belt->SetBlocks({Path<SpawningMoverBlock>(object.transform(), 0, 1), Path<MoverBlock>(object.transform(), 1, 6),
                         waiter, Path<MoverBlock>(object.transform(), 6, 8)});
        belt->SetTargetReceiver(&receiver);
        const float duration = duration_;
        belt->SetDuration(duration);
        loops_.push_back(belt->OnItemExited().Connect([belt](Transportable& t) { belt->Insert(&t); }));
        for (int i = 0; i < count; ++i) {
            auto* item = Make("Item", &object.transform()).AddComponent<Transportable>();
            items.push_back(&item->transform());
            belt->Insert(item);
            belt->Process(duration / static_cast<float>(count));
        }
        return belt;
    }

    bool driven_;
    float duration_;
    engine::Scene* scene_ = nullptr;
    std::vector<engine::EventConnection> loops_;
};

}  // namespace benchsupport
