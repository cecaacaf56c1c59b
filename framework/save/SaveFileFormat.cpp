/*
 * Turns a save file's bytes into entries and back. Parser events go straight into a SaveEntries; a
 * handler that returns false stops the parse, which the caller sees as nullopt. Writing joins the
 * members by hand, so they keep the entry order.
 */
#include "framework/save/SaveFileFormat.h"

#include <nlohmann/json.hpp>

namespace Corvanith::Lite::Utils {
namespace {

using Json = nlohmann::json;

// Accepts exactly one object of string members; a DOM would cost a tree per file and an
// ordered DOM is quadratic in the number of members.
class StringObjectReader final : public nlohmann::json_sax<Json> {
public:
    explicit StringObjectReader(SaveEntries& out) : out_(out) {}

    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t) override { return false; }
    bool number_unsigned(number_unsigned_t) override { return false; }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    // The assignment marks the object as open. A second object could only be a nested one; it
    // finds opened_ set and is refused, so {"a":{}} fails as a whole.
    bool start_object(std::size_t) override { return !opened_ && (opened_ = true); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool string(string_t& value) override {
        // A bare top-level string such as "x" arrives with no object open and has no key to go
        // under.
        if (!opened_) return false;
        out_.Set(key_, std::move(value));
        return true;
    }
    bool end_object() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    SaveEntries& out_;
    std::string key_;
    bool opened_ = false;
};

}  // namespace

std::optional<SaveEntries> ParseSaveFile(std::string_view bytes) {
    SaveEntries entries;
    // Empty bytes are not valid JSON, so they must be answered before the parser sees them.
    if (bytes.empty()) return entries;
    StringObjectReader reader(entries);
    if (!Json::sax_parse(bytes.begin(), bytes.end(), &reader)) return std::nullopt;
    return entries;
}

std::string JsonStringLiteral(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string SerializeSaveFile(const SaveEntries& entries) {
    std::string bytes = "{";
    bool first = true;
    for (const auto& [key, text] : entries) {
        if (!first) bytes += ',';
        first = false;
        bytes += JsonStringLiteral(key);
        bytes += ':';
        bytes += JsonStringLiteral(text);
    }
    bytes += '}';
    return bytes;
}

}  // namespace Corvanith::Lite::Utils
