/*
 * Accepts or refuses items on the strength of two public fields, which lets a test steer a
 * conveyor drop zone without a real belt. The remaining movement settings answer with constants or
 * null, and their setters ignore what they are given. Nothing travels or leaves with time: the
 * exit event is raised only when ItemExit is called.
 */
#pragma once
// A stand-in belt for the zone tests: takes its input type while not stuck and records every
// insertion it accepted.

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/zones/IItemMover.h"

namespace zonestest {

class TestMover : public engine::Component, public Corvanith::GameName::IItemMover {
public:
    engine::Event<>& OnItemExit() override { return onItemExit_; }
    DataObjects::ItemMoverType GetItemMoverType() const override { return DataObjects::ItemMoverType::TimeBased; }
    void SetItemMoverType(DataObjects::ItemMoverType /*type*/) override {}
    float Duration() const override { return 1.0f; }
    void SetDuration(float /*seconds*/) override {}
    float Speed() const override { return 1.0f; }
    void SetSpeed(float /*speed*/) override {}
    Corvanith::GameName::IItemExtractor* ExtractSource() const override { return nullptr; }
    void SetExtractSource(Corvanith::GameName::IItemExtractor* /*source*/) override {}
    Corvanith::GameName::IItemReceiver* TargetReceiver() const override { return nullptr; }
    void SetTargetReceiver(Corvanith::GameName::IItemReceiver* /*receiver*/) override {}
    // A refused item leaves the record untouched. With the defaults, Box is taken and ProcessedBox
    // refused; setting stuck refuses both.
    bool InsertItem(DataObjects::ItemType type) override {
        if (stuck || type != inputItemType) return false;
        inserted.push_back(type);
        return true;
    }
    void ItemExit() override { onItemExit_.Raise(); }
    bool IsStuck() override { return stuck; }

    // Registers the two steering fields by name; the record of insertions is left out.
    static void Describe(auto& type) {
        type.Field("inputItemType", &TestMover::inputItemType);
        type.Field("stuck", &TestMover::stuck);
    }

    DataObjects::ItemType inputItemType = DataObjects::ItemType::Box;
    bool stuck = false;
    // Holds accepted types in order of insertion and is not cleared here, so it covers the
    // object's whole life.
    std::vector<DataObjects::ItemType> inserted;

private:
    engine::Event<> onItemExit_;
};

}  // namespace zonestest
