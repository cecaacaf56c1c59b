#pragma once
// A test component with the field kinds level files write by name: an enumeration, a list of
// them, a record holding one, a colour, and fields declared with a leading underscore.

#include <array>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace enginetest {

enum class StationKind { Pickup = 0, Drop = 1, Sell = 2 };
constexpr auto EnumNames(StationKind) {
    using engine::EnumName;
    return std::array{EnumName{"Pickup", StationKind::Pickup}, EnumName{"Drop", StationKind::Drop},
                      EnumName{"Sell", StationKind::Sell}};
}

struct StationTuning {
    float speed = 0.0f;
    StationKind kind = StationKind::Pickup;
    static void Describe(auto& type) {
        type.Field("speed", &StationTuning::speed);
        type.Field("kind", &StationTuning::kind);
    }
};

class Station : public engine::Component {
public:
    StationKind kind = StationKind::Pickup;
    std::vector<StationKind> accepts;
    engine::Color tint = engine::Color::white();
    StationTuning tuning;
    float _speed = 0.0f;
    engine::Handle<engine::GameObject> _marker;

    static void Describe(auto& type) {
        type.Field("kind", &Station::kind).Field("accepts", &Station::accepts).Field("tint", &Station::tint);
        type.Field("tuning", &Station::tuning).Field("_speed", &Station::_speed).Field("_marker", &Station::_marker);
    }
};

}  // namespace enginetest
