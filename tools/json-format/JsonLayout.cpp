/*
 * Turns a parsed document into its canonical text by recursion over values, each paired with a
 * role derived from its parent's role and its own place there. CanonicalLayout starts the writer
 * at the root; Write tries a single line first and otherwise hands over to WriteObject or
 * WriteArray, which call Write again for their children one step deeper. The pieces are appended
 * to one string in output order. Member order comes from OrderedMembers in both the inline and the
 * expanded form, so the two agree.
 */
#include "tools/json-format/JsonLayout.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace jsonformat {
namespace {

constexpr std::size_t kIndentStep = 2;

// Columns a line takes: UTF-8 continuation bytes do not start a character of their own.
std::size_t Columns(std::string_view text) {
    // Counts the bytes that do not have the form 10xxxxxx: é is 0xC3 0xA9, of which only the first
    // counts, giving 1.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The strict handler throws on invalid UTF-8, and the false argument leaves non-ASCII characters
// as they are instead of writing them as escapes.
std::string Scalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::strict); }

std::string Key(const std::string& key) { return Scalar(Json(key)) + ": "; }

// True when the value or anything inside it must be expanded, so it cannot be one line.
bool ContainsExpanded(const Json& value, Role role) {
    if (AlwaysExpanded(role, value)) return true;
    if (value.is_object()) {
        for (const auto& [key, member] : OrderedMembers(value, role))
            if (ContainsExpanded(*member, MemberRole(role, *key, *member))) return true;
    } else if (value.is_array()) {
        for (const Json& element : value)
            if (ContainsExpanded(element, ElementRole(role, element))) return true;
    }
    return false;
}

// The value on one line, members in canonical order.
std::string Inline(const Json& value, Role role) {
    if (value.is_object()) {
        std::string text = "{";
        for (const auto& [key, member] : OrderedMembers(value, role)) {
            // Past the first member the text holds more than its opening brace.
            if (text.size() > 1) text += ", ";
            text += Key(*key) + Inline(*member, MemberRole(role, *key, *member));
        }
        return text + "}";
    }
    if (value.is_array()) {
        std::string text = "[";
        for (const Json& element : value) {
            if (text.size() > 1) text += ", ";
            text += Inline(element, ElementRole(role, element));
        }
        return text + "]";
    }
    return Scalar(value);
}

class LayoutWriter {
public:
    std::string Take() { return std::move(text_); }

    // Writes `value`, which starts `column` characters into its line and is followed there by
    // `trailing` more (the comma after a member or an element).
    void Write(const Json& value, Role role, std::size_t indent, std::size_t column, std::size_t trailing) {
        // Nothing in these can be broken over lines, so they are written as they are even past the
        // limit, and an empty list stays [] whatever its role.
        if (!value.is_structured() || value.empty()) {
            text_ += Inline(value, role);
            return;
        }
        if (!ContainsExpanded(value, role)) {
            std::string line = Inline(value, role);
            // With a 9-column prefix and 111 columns of value, a last member reaches 120 and fits;
            // a comma makes it 121 and it is expanded.
            if (column + Columns(line) + trailing <= kLineLimit) {
                text_ += line;
                return;
            }
        }
        if (value.is_object())
            WriteObject(value, role, indent);
        else
            WriteArray(value, role, indent);
    }

private:
    void WriteObject(const Json& object, Role role, std::size_t indent) {
        const auto members = OrderedMembers(object, role);
        const std::size_t inner = indent + kIndentStep;
        text_ += "{\n";
        for (std::size_t i = 0; i < members.size(); ++i) {
            const auto& [key, member] = members[i];
            const std::string prefix = std::string(inner, ' ') + Key(*key);
            text_ += prefix;
            // The bool becomes 1 or 0, the width of the comma written below.
            Write(*member, MemberRole(role, *key, *member), inner, Columns(prefix), i + 1 < members.size());
            text_ += i + 1 < members.size() ? ",\n" : "\n";
        }
        text_ += std::string(indent, ' ') + "}";
    }

    void WriteArray(const Json& array, Role role, std::size_t indent) {
        const std::size_t inner = indent + kIndentStep;
        text_ += "[\n";
        for (std::size_t i = 0; i < array.size(); ++i) {
            text_ += std::string(inner, ' ');
            Write(array[i], ElementRole(role, array[i]), inner, inner, i + 1 < array.size());
            text_ += i + 1 < array.size() ? ",\n" : "\n";
        }
        text_ += std::string(indent, ' ') + "]";
    }

    std::string text_;
};

}  // namespace

std::string CanonicalLayout(const Json& document) {
    LayoutWriter writer;
    writer.Write(document, RootRole(document), 0, 0, 0);
    return writer.Take() + "\n";
}

}  // namespace jsonformat
