#pragma once
// Catalogue record of one item kind: whether and for how much it sells, its templates and size.

#include "engine/assets/Template.h"
#include "engine/math/Vector3.h"
#include "game/data/ItemType.h"

namespace DataObjects {

struct Item {
    // The kind this record describes (the member shares the type's name, hence the qualification).
    DataObjects::ItemType ItemType = DataObjects::ItemType::Box;
    // Copied onto each new item object; unsellable items are refused by sales points.
    bool CanBeSold = true;
    // Money paid for one item of this kind.
    int Value = 0;
    // Template of the item objects made on belts and in storage displays.
    engine::TemplateRef staticTemplate;
    // Second template of the kind, kept for authoring.
    engine::TemplateRef dynamicTemplate;
    // World size of one item; cell size of storage grids.
    engine::Vector3 Size{0.0f, 0.0f, 0.0f};

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("ItemType", &Item::ItemType)
            .Field("CanBeSold", &Item::CanBeSold)
            .Field("Value", &Item::Value)
            .Field("staticTemplate", &Item::staticTemplate)
            .Field("dynamicTemplate", &Item::dynamicTemplate)
            .Field("Size", &Item::Size);
    }
};

}  // namespace DataObjects
