#pragma once
// Checks a field's value once read: `type.Field("speed", &T::speed, check::Within(0.0f, 1000.0f))`.
// A value a check refuses fails the file with the file, object, component and field named, so a
// level file cannot hand the game a number or a name it cannot live with.

#include <fmt/format.h>

#include <functional>
#include <string>

#include "engine/assets/ReadContext.h"

namespace engine::check {

// A value between `low` and `high`, both included; `unit` says what the number counts.
template <class T>
auto Within(T low, T high, std::string unit = "") {
    return [low, high, unit](const T& value, ReadContext& ctx) {
        if (value >= low && value <= high) return;
        ctx.Fail(
            fmt::format("{} is out of range: allowed {} to {}{}", value, low, high, unit.empty() ? "" : " " + unit));
    };
}

// -1 (no limit) or a count between 0 and `high`.
inline auto CountOrUnlimited(int high, std::string unit = "") {
    return [high, unit](const int& value, ReadContext& ctx) {
        if (value == -1 || (value >= 0 && value <= high)) return;
        ctx.Fail(fmt::format("{} is out of range: allowed -1 (no limit) or 0 to {}{}", value, high,
                             unit.empty() ? "" : " " + unit));
    };
}

// Empty, or the name of a file `folder`/<name>`extension` inside the assets folder.
std::function<void(const std::string&, ReadContext&)> AssetIn(std::string folder, std::string extension);

}  // namespace engine::check
