// The quick reader of level files must build exactly what the general parser builds, down to
// the kind of each number (a field reading an unsigned count and one reading a signed offset
// tell them apart), and must decline whatever it does not take exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/PlainJson.h"

namespace {

using Json = nlohmann::json;

// Equal values of equal kinds all the way down (Json's == takes 1u and 1 for the same).
::testing::AssertionResult SameTree(const Json& a, const Json& b) {
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << a.type_name() << " " << a.dump() << " vs " << b.type_name() << " " << b.dump();
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "array sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = SameTree(a[i], b[i]); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "object sizes differ";
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << "missing key " << it.key();
            if (auto r = SameTree(it.value(), b[it.key()]); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return ::testing::AssertionFailure() << "signs differ";
    if (a != b) return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

TEST(PlainJson, BuildsWhatTheGeneralParserBuilds) {
    const char* cases[] = {
        "{\"name\": \"Main\", \"objects\": [{\"id\": \"a\", \"position\": [1, -2.5, 3e2, 0.1, -0.0, 1E-3]}]}",
        "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 9223372036854775808]",
        "[true, false, null, \"\", {}, [], [[]], {\"a\": {\"b\": []}}]",
        "{\"k\": 1, \"k\": [2], \"j\": 3}",  // a repeated key keeps its last value
        "  \"text with spaces and / slashes\"  ",
        "[1.5e+2, 2.25E-1, 123456789.125, 0.30000000000000004]",
        "\n\t{ \"a\" : 1 ,\r\n \"b\" : [ 2 , 3 ] }\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto plain = engine::ParsePlainJson(text);
        ASSERT_TRUE(plain.has_value());
        EXPECT_TRUE(SameTree(*plain, Json::parse(text)));
    }
}

TEST(PlainJson, DeclinesWhatItDoesNotTakeExactly) {
    const char* cases[] = {
        // Left to the general parser although they are JSON: escapes, bytes outside ASCII,
        // integers too long for 64 bits, doubles out of range.
        "[\"a\\\"b\"]",
        "[\"\\u0041\"]",
        "[\"caf\xc3\xa9\"]",
        "[18446744073709551616]",
        "[-9223372036854775809]",
        "[1e400]",
        // Not JSON at all.
        "",
        "[1 2]",
        "[01]",
        "[1.]",
        "[.5]",
        "[-]",
        "[1e]",
        "[+1]",
        "[tru]",
        "[nul]",
        "{\"a\" 1}",
        "{a: 1}",
        "[1,]",
        "{\"a\":1,}",
        "[\"open",
        "[1] [2]",
        "{\"a\":1",
        "[\"tab\there\"]",
        "[NaN]",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::ParsePlainJson(text).has_value());
    }
}

// Every file the game ships is read by the quick reader, to the same tree.
TEST(PlainJson, ReadsEveryShippedFileAsTheGeneralParserDoes) {
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STACKWORKS_DEFAULT_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        const auto plain = engine::ParsePlainJson(text.str());
        ASSERT_TRUE(plain.has_value());
        EXPECT_TRUE(SameTree(*plain, Json::parse(text.str())));
        ++files;
    }
    EXPECT_GT(files, 0u);
}

}  // namespace
