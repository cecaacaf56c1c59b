/*
 * Builds the location text and value descriptions that error messages carry, and finds named
 * resources from the innermost block outwards. Fail puts Where() in front of its message, so the
 * location strings must be current whenever a read can fail.
 */
#include "engine/assets/ReadContext.h"

#include <fmt/format.h>

#include "engine/assets/SceneError.h"

namespace engine {

std::string ReadContext::Where() const {
    std::string where = file;
    if (!object.empty()) where += fmt::format(": object \"{}\"", object);
    if (!component.empty()) where += fmt::format(", component \"{}\"", component);
    if (!field.empty()) where += fmt::format(", field \"{}\"", field);
    return where;
}

void ReadContext::Fail(const std::string& what) const { throw SceneError(Where() + ": " + what); }

const Json* ReadContext::FindResource(const std::string& name) const {
    // A name in an inner block hides the same name further out. The result points into the block's
    // JSON and lasts no longer than it.
    for (const ResourceScope* s = resources; s; s = s->outer)
        if (auto it = s->table->find(name); it != s->table->end()) return &*it;
    return nullptr;
}

std::string ReadContext::ResourceNames() const {
    std::string names;
    // A name that both an inner and an outer block define is listed twice.
    for (const ResourceScope* s = resources; s; s = s->outer)
        for (const auto& [key, value] : s->table->items()) names += (names.empty() ? "" : ", ") + key;
    return names.empty() ? "none" : names;
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return fmt::format("the string \"{}\"", value.get<std::string>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return fmt::format("the integer {}", value.dump());
        case Json::value_t::number_float: return fmt::format("the number {}", value.dump());
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

}  // namespace engine
