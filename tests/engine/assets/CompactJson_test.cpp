// Files are parsed without their layout: the compacted text must parse to the very value the
// file holds, and a file that is not JSON must stay refused (two numbers or words the layout
// kept apart must not run together into one).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/CompactJson.h"

namespace {

using Json = nlohmann::json;

TEST(CompactJson, ParsesToTheSameValue) {
    const char* cases[] = {
        "{\n  \"name\": \"Main\",\n  \"objects\": [\n    {\"id\": \"a\", \"position\": [1, -2.5, 3e2]}\n  ]\n}\n",
        "  [ true ,false,\tnull , \"\" ]  ",
        // Layout inside strings is content, and escaped quotes do not end them.
        "{\"text\": \"two  spaces\\t and \\\"quoted \\\\\\\" , [ ] \\\" \\n\", \"k e y\": 1}",
        "\r\n{ \"a\" : { \"b\" : [ [ ] , { } ] } }\r\n",
        "-0",
        "\"\\u0041 \\\\\"",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const std::string compact = engine::CompactJson(text);
        EXPECT_LE(compact.size(), std::string(text).size());
        EXPECT_EQ(Json::parse(compact), Json::parse(text));
    }
    EXPECT_EQ(engine::CompactJson("{ \"a\" : [ 1 , 2 ] }\n"), "{\"a\":[1,2]}");
}

TEST(CompactJson, WhatIsNotJsonStaysRefused) {
    const char* cases[] = {
        "[1 2]",         "[1\n2]",     "[tru e]", "[true false]",      "[- 1]",   "[1. 5]", "[1 .5]", "{\"a\" 1}",
        "[\"a\" \"b\"]", "{\"a\":1,}", "[\"open", "[\"line\nbreak\"]", "[1] [2]", "nul l",  "",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        ASSERT_FALSE(Json::accept(text));
        EXPECT_FALSE(Json::accept(engine::CompactJson(text)));
    }
}

}  // namespace
