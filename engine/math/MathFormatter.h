#pragma once

#include <fmt/format.h>

#include <string_view>

namespace engine::detail {

// Base for fmt formatters of math types: formats T::ToString() as a string, so
// width and alignment specs ("{:>24}") work on the whole text.
template <typename T>
struct ToStringFormatter : fmt::formatter<std::string_view> {
    // Writes value.ToString() through the string_view formatter.
    template <typename FormatContext>
    auto format(const T& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        const auto text = value.ToString();
        return fmt::formatter<std::string_view>::format(std::string_view(text), ctx);
    }
};

}  // namespace engine::detail
