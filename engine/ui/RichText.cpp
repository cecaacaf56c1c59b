/*
 * Turns a label into runs of text and sprites. The parser scans once from left to right and offers
 * each bracketed piece to Tag, which changes the colour stack or appends a sprite run; what Tag
 * refuses goes to AddText as literal characters. The top of the stack colours each new run, so a
 * colour tag affects just what follows it. Bad input raises no error: the helpers report failure
 * and the text stays visible.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are matched exactly, so case matters. Both spellings of gray give the same colour.
constexpr std::array<NamedColor, 10> kNamed{{{"white", Color::white()},
                                             {"black", Color::black()},
                                             {"red", Color::red()},
                                             {"green", Color::green()},
                                             {"blue", Color::blue()},
                                             {"yellow", Color::yellow()},
                                             {"gray", Color::gray()},
                                             {"grey", Color::gray()},
                                             {"orange", Color::FromBytes(255, 165, 0)},
                                             {"clear", Color::clear()}}};

// Returns 0 to 15, or -1 for a character that is no hex digit; both letter cases count, so 'b' and
// 'B' give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseHex(std::string_view hex, Color& out) {
    // The length check also guarantees pairs, so reading hex[i + 1] below stays in range.
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 255 and is overwritten by a fourth pair if there is one. "FF8000" becomes
    // 255, 128, 0, 255.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    // Written only after all the digits have parsed, so a failure leaves the caller's colour
    // untouched.
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    // The size check keeps a lone quote character from counting as both opening and closing quote.
    // Mismatched quotes are left in place.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// `"sheet" index=N` (the part after `sprite=`); the index defaults to 0 when left out.
std::optional<RichRun> ParseSprite(std::string_view args) {
    args = Trim(args);
    std::string_view sheet = args, rest;
    if (!args.empty() && (args.front() == '"' || args.front() == '\'')) {
        // The search starts at 1 to skip the opening quote. A quoted sheet name may therefore
        // contain spaces, while an unquoted one ends at the first space.
        const std::size_t close = args.find(args.front(), 1);
        if (close == std::string_view::npos) return std::nullopt;
        sheet = args.substr(1, close - 1);
        rest = Trim(args.substr(close + 1));
    } else {
        const std::size_t space = args.find(' ');
        // Without a space the count is npos, and substr then takes the whole string. For coins
        // index=3 the sheet is "coins" and the rest "index=3".
        sheet = args.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : Trim(args.substr(space));
    }
    if (sheet.empty()) return std::nullopt;
    RichRun run{RichRun::Kind::Sprite, {}, Color::white(), std::string(sheet), 0};
    if (rest.empty()) return run;
    constexpr std::string_view kIndex = "index=";
    if (!rest.starts_with(kIndex)) return std::nullopt;
    const std::string_view number = Unquote(Trim(rest.substr(kIndex.size())));
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), run.index);
    // The whole text must be consumed, so "3x" fails, as do an empty number, a negative one and
    // one too large for int.
    if (error != std::errc{} || end != number.data() + number.size() || run.index < 0) return std::nullopt;
    return run;
}

// Holds the state of one parse and is meant for a single Run, which moves the runs out at the end.
// The colour stack is never empty: it starts with the base colour, and Tag keeps that last entry,
// so back() is valid throughout.
class Parser {
public:
    explicit Parser(Color base) : colors_{base} {}

    std::vector<RichRun> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
            // Searching from i + 1 puts the next bracket beyond i, so the text branch consumes at
            // least one character and the loop ends.
            const std::size_t nextOpen = text.find('<', i + 1);
            // Another opening bracket before the closing one means this one starts no tag. In "a <
            // b" followed by a colour tag, the stray bracket becomes text and the real tag is
            // still recognised on the next round.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
                Tag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            const std::size_t end = nextOpen == std::string_view::npos ? text.size() : nextOpen;
            AddText(text.substr(i, end - i));
            i = end;
        }
        return std::move(runs_);
    }

private:
    // Applies a tag's inner text; false when it is not a tag this parser knows.
    bool Tag(std::string_view inner) {
        if (inner == "/color") {
            // An unmatched closing tag is swallowed without removing the base colour.
            if (colors_.size() > 1) colors_.pop_back();
            return true;
        }
        constexpr std::string_view kColor = "color=", kSprite = "sprite=";
        if (inner.starts_with(kColor)) {
            Color c;
            // A bad colour is refused before the push, so the stack is unchanged and the tag shows
            // as text.
            if (!ParseTagColor(Unquote(Trim(inner.substr(kColor.size()))), c)) return false;
            colors_.push_back(c);
            return true;
        }
        if (inner.starts_with(kSprite)) {
            std::optional<RichRun> sprite = ParseSprite(inner.substr(kSprite.size()));
            if (!sprite) return false;
            // ParseSprite fills in white as a placeholder, since the colour in force is known only
            // here.
            sprite->color = colors_.back();
            runs_.push_back(std::move(*sprite));
            return true;
        }
        return false;
    }

    void AddText(std::string_view s) {
        if (s.empty()) return;
        // Joins text split by refused tags or by tags that left the colour the same: "a", an
        // unmatched closing tag and "b" give one run "ab". A sprite in between prevents the merge.
        if (!runs_.empty() && runs_.back().kind == RichRun::Kind::Text && runs_.back().color == colors_.back()) {
            runs_.back().text += s;
            return;
        }
        runs_.push_back({RichRun::Kind::Text, std::string(s), colors_.back(), {}, 0});
    }

    std::vector<Color> colors_;
    std::vector<RichRun> runs_;
};

}  // namespace

bool ParseTagColor(std::string_view value, Color& out) {
    // A leading # commits to hex, so a malformed code fails without trying the names.
    if (value.starts_with('#')) return ParseHex(value.substr(1), out);
    for (const NamedColor& named : kNamed) {
        if (named.name == value) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::vector<RichRun> ParseRichText(std::string_view text, Color base) { return Parser(base).Run(text); }

}  // namespace engine
