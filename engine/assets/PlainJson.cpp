/*
 * Parses a subset of JSON in one forward pass by recursive descent, building nlohmann values
 * directly. Text it does not handle gives nullopt, which covers malformed JSON but also valid JSON
 * such as a string with an escape, so an empty result alone does not prove the text broken. Each
 * reader starts at p_ and moves it past what it accepted. The first refusal returns false through
 * every caller, after which p_ and the partly filled output mean nothing.
 */
#include "engine/assets/PlainJson.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "engine/core/StdCompat.h"

namespace engine {

namespace {

using Json = nlohmann::json;

class PlainReader {
public:
    explicit PlainReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // The whole text as one value; false when declined.
    bool ReadDocument(Json& out) {
        // Leftover text declines the whole: "1 2" reads the 1, then stops at the 2, short of end_.
        if (!ReadValue(out)) return false;
        SkipLayout();
        return p_ == end_;
    }

private:
    void SkipLayout() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Take(char c) {
        SkipLayout();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool ReadValue(Json& out) {
        SkipLayout();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return ReadObject(out);
            case '[': return ReadArray(out);
            case '"': {
                std::string s;
                if (!ReadString(s)) return false;
                out = std::move(s);
                return true;
            }
            // The comma expression assigns out and yields true, and runs only if the word matched.
            // The character after the word is not checked here: "trues" gives true and leaves the
            // s, which no caller accepts.
            case 't': return Word("true") && (out = true, true);
            case 'f': return Word("false") && (out = false, true);
            case 'n': return Word("null") && (out = nullptr, true);
            default: return ReadNumber(out);
        }
    }

    bool ReadString(std::string& out) {
        ++p_;  // the opening quote
        const char* start = p_;
        while (p_ != end_ && *p_ != '"') {
            const auto c = static_cast<unsigned char>(*p_);
            if (c < 0x20 || c >= 0x7f || c == '\\') return false;  // escapes, control bytes, UTF-8
            ++p_;
        }
        if (p_ == end_) return false;
        out.assign(start, p_);
        ++p_;
        return true;
    }

    bool ReadArray(Json& out) {
        ++p_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (Take(']')) return true;
        // A comma demands another item: in "[1,]" the second ReadValue meets the bracket, falls
        // through to ReadNumber and fails.
        do {
            Json item;
            if (!ReadValue(item)) return false;
            items.push_back(std::move(item));
        } while (Take(','));
        return Take(']');
    }

    bool ReadObject(Json& out) {
        ++p_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        if (Take('}')) return true;
        do {
            SkipLayout();
            std::string key;
            if (p_ == end_ || *p_ != '"' || !ReadString(key) || !Take(':')) return false;
            Json value;
            if (!ReadValue(value)) return false;
            // A repeated key keeps its last value: {"a":1,"a":2} gives 2.
            members.insert_or_assign(std::move(key), std::move(value));
        } while (Take(','));
        return Take('}');
    }

    // The JSON number grammar exactly; integers that do not fit, and doubles that overflow or
    // underflow, are declined (the general parser has its own rules for them).
    bool ReadNumber(Json& out) {
        const char* start = p_;
        const char* q = p_;
        if (q != end_ && *q == '-') ++q;
        if (q == end_ || !IsDigit(*q)) return false;
        // A leading 0 stands alone: in "01" the number ends after the 0, and the leftover 1 makes
        // the caller fail.
        if (*q == '0')
            ++q;
        else
            while (q != end_ && IsDigit(*q)) ++q;
        bool integer = true;
        if (q != end_ && *q == '.') {
            integer = false;
            ++q;
            if (q == end_ || !IsDigit(*q)) return false;
            while (q != end_ && IsDigit(*q)) ++q;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            integer = false;
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !IsDigit(*q)) return false;
            while (q != end_ && IsDigit(*q)) ++q;
        }
        p_ = q;
        // The stored kind follows the spelling: -5 is signed, 5 is unsigned, and 5.0 or 5e0 is a
        // double, which a field wanting an integer refuses.
        if (integer && *start == '-') return Parsed<std::int64_t>(start, q, out);
        if (integer) return Parsed<std::uint64_t>(start, q, out);
        return Parsed<double>(start, q, out);
    }
    template <class T>
    static bool Parsed(const char* from, const char* to, Json& out) {
        T value{};
        const auto [end, error] = FromChars(from, to, value);
        if (error != std::errc() || end != to) return false;
        out = value;
        return true;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Both point into the caller's text, which must outlive the reader.
    const char* p_;
    const char* end_;
};

}  // namespace

std::optional<Json> ParsePlainJson(std::string_view text) {
    Json value;
    if (!PlainReader(text).ReadDocument(value)) return std::nullopt;
    return value;
}

}  // namespace engine
