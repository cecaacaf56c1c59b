/*
 * Parses a text with a callback that watches the keys as they arrive, and turns both kinds of
 * refusal into a ParsedJson without a value.
 */
#include "tools/json-format/StrictJsonParse.h"

#include <set>
#include <stdexcept>
#include <vector>

namespace jsonformat {
namespace {

// Not a Json::exception, so it needs its own catch and its message is passed on uncut.
struct DuplicateKey : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// nlohmann's messages start with "[json.exception.parse_error.101] ": the reader wants the rest.
std::string WithoutExceptionId(const std::string& message) {
    const auto end = message.find("] ");
    return message.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? message.substr(end + 2) : message;
}

}  // namespace

ParsedJson ParseStrictJson(std::string_view text) {
    // One key set for each object still open, innermost last. {"a": {"a": 1}} passes because the
    // keys land in different sets, while {"a": 1, "a": 2} is refused.
    std::vector<std::set<std::string>> openObjects;
    const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) openObjects.emplace_back();
        if (event == Json::parse_event_t::object_end) openObjects.pop_back();
        if (event == Json::parse_event_t::key && !openObjects.back().insert(parsed.get<std::string>()).second)
            throw DuplicateKey("duplicate key " + parsed.dump());
        // True tells the parser to keep the value.
        return true;
    };
    try {
        return {Json::parse(text.begin(), text.end(), noteKeys), ""};
    } catch (const DuplicateKey& duplicate) {
        return {std::nullopt, duplicate.what()};
    } catch (const Json::exception& error) {
        return {std::nullopt, WithoutExceptionId(error.what())};
    }
}

}  // namespace jsonformat
