// The canonical layout: key order by role, one scene object a line at least (expanded when it has
// components or children), everything else inline when its line fits in 120 columns, numbers
// unchanged, and a second pass changing nothing.
#include <gtest/gtest.h>

#include <string>

#include "tools/json-format/JsonLayout.h"

namespace {

using jsonformat::CanonicalLayout;
using jsonformat::Json;

// Parsing drops the input's whitespace, so the result depends on the data and its key order alone.
std::string Layout(const std::string& text) { return CanonicalLayout(Json::parse(text)); }

struct LayoutCase {
    const char* name;
    const char* input;
    const char* expected;
};

class JsonLayoutCase : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(JsonLayoutCase, WritesTheCanonicalTextAndKeepsIt) {
    EXPECT_EQ(Layout(GetParam().input), GetParam().expected);
    // The expected text goes back in as input: a layout that moved a key or a break on its own
    // output would make files change at each run.
    EXPECT_EQ(Layout(GetParam().expected), GetParam().expected) << "a second pass changed the text";
}

// What a key means depends on where it stands: children of a scene object are opened one per line,
// while children inside fields are plain data and stay inline. In
// TooLongValuesExpandOnlyAsFarAsNeeded the first Stats entry would take 6 columns of indentation,
// 116 of text and 1 for the comma, 123 in all, so it opens, yet its UpgradeTiers list fits and
// stays on one line, as does the second entry. An empty children list is written as [] even in an
// expanded object.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLayoutCase,
    ::testing::Values(
        LayoutCase{"DataFileFitsOnOneLine",
                   "{\n\"type\":\"VideoClip\",\n  \"fields\":{\"duration\":3.0,\"sizes\":[1,2,3]}}",
                   "{\"type\": \"VideoClip\", \"fields\": {\"duration\": 3.0, \"sizes\": [1, 2, 3]}}\n"},
        LayoutCase{
            "FileRootKnownKeysFirstThenTheRestInTheirOrder",
            R"({"zeta": 1, "fields": {}, "type": "T", "alpha": 2, "resources": {}, "name": "N"})",
            "{\"name\": \"N\", \"type\": \"T\", \"resources\": {}, \"fields\": {}, \"zeta\": 1, \"alpha\": 2}\n"},
        LayoutCase{"OtherObjectsKeepTheirKeyOrder", R"({"fields": {"z": 1, "type": 2, "id": 3}})",
                   "{\"fields\": {\"z\": 1, \"type\": 2, \"id\": 3}}\n"},
        LayoutCase{"SceneObjectsAreExpandedWithTheirKeysInOrder",
                   R"({"objects": [{"children": [], "extra": 1, "scale": [1, 1, 1], "tag": "t", "name": "A",
                       "id": "a", "components": [{"fields": {"x": 1}, "enabled": false, "type": "Renderer"}]},
                      {"name": "B"}], "name": "S"})",
                   "{\n"
                   "  \"name\": \"S\",\n"
                   "  \"objects\": [\n"
                   "    {\n"
                   "      \"id\": \"a\",\n"
                   "      \"name\": \"A\",\n"
                   "      \"tag\": \"t\",\n"
                   "      \"scale\": [1, 1, 1],\n"
                   "      \"components\": [{\"type\": \"Renderer\", \"enabled\": false, \"fields\": {\"x\": 1}}],\n"
                   "      \"children\": [],\n"
                   "      \"extra\": 1\n"
                   "    },\n"
                   "    {\"name\": \"B\"}\n"
                   "  ]\n"
                   "}\n"},
        LayoutCase{"ABareSceneObjectTooLongForALineIsExpanded",
                   R"({"objects": [{"id": "a_waypoint_with_a_long_id", "name": "A waypoint whose name is long enough",
                       "position": [10.25, 0.6, -3.5], "tag": "Waypoint"}]})",
                   "{\n"
                   "  \"objects\": [\n"
                   "    {\n"
                   "      \"id\": \"a_waypoint_with_a_long_id\",\n"
                   "      \"name\": \"A waypoint whose name is long enough\",\n"
                   "      \"tag\": \"Waypoint\",\n"
                   "      \"position\": [10.25, 0.6, -3.5]\n"
                   "    }\n"
                   "  ]\n"
                   "}\n"},
        LayoutCase{"ChildrenAtAnyDepthAreExpanded",
                   R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]}]}]})",
                   "{\n"
                   "  \"objects\": [\n"
                   "    {\n"
                   "      \"name\": \"A\",\n"
                   "      \"children\": [\n"
                   "        {\n"
                   "          \"name\": \"B\",\n"
                   "          \"children\": [\n"
                   "            {\"name\": \"C\"}\n"
                   "          ]\n"
                   "        }\n"
                   "      ]\n"
                   "    }\n"
                   "  ]\n"
                   "}\n"},
        LayoutCase{"TemplateRootIsExpandedWithItsResourcesAfterItsBase",
                   R"({"children": [{"base": "templates/Nest", "name": "Inner"}], "base": "templates/Box",
                       "resources": {}, "name": "Nest"})",
                   "{\n"
                   "  \"name\": \"Nest\",\n"
                   "  \"base\": \"templates/Box\",\n"
                   "  \"resources\": {},\n"
                   "  \"children\": [\n"
                   "    {\"name\": \"Inner\", \"base\": \"templates/Nest\"}\n"
                   "  ]\n"
                   "}\n"},
        LayoutCase{"ChildrenOutsideASceneObjectArePlainData",
                   R"({"type": "T", "fields": {"children": [{"name": "x", "id": 1}]}})",
                   "{\"type\": \"T\", \"fields\": {\"children\": [{\"name\": \"x\", \"id\": 1}]}}\n"},
        LayoutCase{"ComponentsWithoutATypeKeepTheirOrder",
                   R"({"objects": [{"components": [{"fields": {}, "enabled": true}]}]})",
                   "{\n"
                   "  \"objects\": [\n"
                   "    {\n"
                   "      \"components\": [{\"fields\": {}, \"enabled\": true}]\n"
                   "    }\n"
                   "  ]\n"
                   "}\n"},
        LayoutCase{"TooLongValuesExpandOnlyAsFarAsNeeded",
                   R"({"type": "StatDatabase", "fields": {"Stats": [{"StatId": "player_capacity", "BaseValue": 5,
                       "UpgradeTiers": [{"cost": 50, "value": 2}, {"cost": 150, "value": 3}]},
                       {"StatId": "belt_speed", "BaseValue": 1.0, "UpgradeTiers": []}]}})",
                   "{\n"
                   "  \"type\": \"StatDatabase\",\n"
                   "  \"fields\": {\n"
                   "    \"Stats\": [\n"
                   "      {\n"
                   "        \"StatId\": \"player_capacity\",\n"
                   "        \"BaseValue\": 5,\n"
                   "        \"UpgradeTiers\": [{\"cost\": 50, \"value\": 2}, {\"cost\": 150, \"value\": 3}]\n"
                   "      },\n"
                   "      {\"StatId\": \"belt_speed\", \"BaseValue\": 1.0, \"UpgradeTiers\": []}\n"
                   "    ]\n"
                   "  }\n"
                   "}\n"},
        LayoutCase{"StringsKeepTheirCharactersAndEscapes", R"({"name": "Caf\u00e9 \"Nord\"\n", "tab": "a\tb"})",
                   "{\"name\": \"Café \\\"Nord\\\"\\n\", \"tab\": \"a\\tb\"}\n"},
        LayoutCase{"ScalarRoot", " 42 ", "42\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// An expanded root whose member `"key": ["..."]` takes `lineColumns` columns, its comma included
// when another member follows.
std::string EdgeDocument(std::size_t lineColumns, bool trailingComma, const std::string& filler) {
    // The fixed part of the line is 13 columns: two of indentation, seven for the key, colon and
    // space, four for brackets and quotes. A comma makes it 14. For a line of 120 that leaves 107
    // fillers, or 106 with the comma.
    const std::size_t around = std::string(R"(  "key": [""])").size() + (trailingComma ? 1 : 0);
    std::string text;
    // Counts columns and not bytes: a two-byte filler still adds one to the line, so 107 of them
    // take 214 bytes. A lineColumns below the fixed part gives an empty string.
    for (std::size_t i = around; i < lineColumns; ++i) text += filler;
    Json root = Json::object();
    // A non-empty list of scene objects forces the root open, so the key member stands on a line
    // of its own with two spaces before it and its width can be set exactly.
    root["objects"] = Json::array({Json::object({{"name", "keeps the root expanded"}})});
    root["key"] = Json::array({text});
    // Added after key, so key is no longer the last member and its line ends in a comma.
    if (trailingComma) root["after"] = 1;
    return CanonicalLayout(root);
}

struct EdgeCase {
    const char* name;
    std::size_t lineColumns;
    bool trailingComma;
    const char* filler;
    bool inlineExpected;
};

class JsonLayoutEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(JsonLayoutEdge, InlineExactlyWhenTheWholeLineFitsIn120Columns) {
    const EdgeCase& c = GetParam();
    const std::string text = EdgeDocument(c.lineColumns, c.trailingComma, c.filler);
    // An expanded array breaks the line right after its bracket, so a quote directly behind the
    // bracket is found only in the inline form.
    const bool isInline = text.find("\"key\": [\"") != std::string::npos;
    EXPECT_EQ(isInline, c.inlineExpected) << text;
    // Reparsing the output and laying it out again must give the same choice on both sides of the
    // limit.
    EXPECT_EQ(CanonicalLayout(Json::parse(text)), text);
}

// The limit is inclusive: 120 fits and 121 does not. The comma pair shows that the comma counts,
// and the last two use é, two bytes in UTF-8, which must count as one column: 107 of them fit, 108
// do not.
INSTANTIATE_TEST_SUITE_P(Cases, JsonLayoutEdge,
                         ::testing::Values(EdgeCase{"Line119", 119, false, "x", true},
                                           EdgeCase{"Line120", 120, false, "x", true},
                                           EdgeCase{"Line121", 121, false, "x", false},
                                           EdgeCase{"Line120WithItsComma", 120, true, "x", true},
                                           EdgeCase{"Line121WithItsComma", 121, true, "x", false},
                                           EdgeCase{"MultiByteCharactersCountOnce", 120, false, "\xc3\xa9", true},
                                           EdgeCase{"MultiByteCharactersPastTheEdge", 121, false, "\xc3\xa9", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// input is the literal as read and written the literal expected back; the two differ where only
// the digits change, as with 1e-3 and 0.001.
struct NumberCase {
    const char* name;
    const char* input;
    const char* written;
};

class JsonLayoutNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonLayoutNumber, KeepsTheValueAndItsKind) {
    // A one-element array puts the number inside a structure, and the short line keeps it inline,
    // so the expected text is just the brackets, the number and a newline.
    const Json original = Json::parse(std::string("[") + GetParam().input + "]");
    const std::string text = CanonicalLayout(original);
    EXPECT_EQ(text, std::string("[") + GetParam().written + "]\n");
    const Json reread = Json::parse(text);
    // nlohmann compares an integer and a float by value, so 1 equals 1.0 and the comparison below
    // would miss a float that lost its point.
    EXPECT_EQ(reread[0].type(), original[0].type());
    EXPECT_EQ(reread, original);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLayoutNumber,
    ::testing::Values(NumberCase{"Tenth", "0.1", "0.1"}, NumberCase{"WholeFloatStaysFloat", "1.0", "1.0"},
                      NumberCase{"WallLength", "18.8", "18.8"}, NumberCase{"NegativeOffset", "-0.05", "-0.05"},
                      NumberCase{"Exponent", "1e-3", "0.001"}, NumberCase{"Zero", "0", "0"},
                      NumberCase{"NegativeZero", "-0.0", "-0.0"},
                      NumberCase{"LargestUnsigned", "18446744073709551615", "18446744073709551615"},
                      NumberCase{"SmallestSigned", "-9223372036854775808", "-9223372036854775808"},
                      NumberCase{"PastEveryIntegerType", "18446744073709551616", "1.8446744073709552e+19"},
                      NumberCase{"LargestDouble", "1.7976931348623157e308", "1.7976931348623157e+308"},
                      NumberCase{"ShortestDigitsThatReadBack", "0.30000000000000004", "0.30000000000000004"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
