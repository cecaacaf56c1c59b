// The key operations: misuse errors, removal, and how values convert to and from their text.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <unordered_map>

#include "framework/save/SaveStoreFixture.h"

namespace savetest {
namespace {

using Corvanith::Lite::Utils::SaveConversionError;
using Corvanith::Lite::Utils::SaveMode;

using Store = Corvanith::Lite::Utils::SaveSystemJson;

// The numbers are part of the stored form: a Tier is saved as its integer, so Third appears in the
// text as 2.
enum class Tier : int { First = 0, Second = 1, Third = 2 };

using SaveStoreKeysTest = SaveStoreFixture;

// One wrong call and its expected outcome. The call gets the callback to hand on to the store; the
// two read operations take none and ignore it. The message is compared whole.
struct MisuseCase {
    const char* name;
    std::function<void(Store&, const std::function<void(bool)>&)> call;
    const char* message;
    int falseCallbacks;  // calls of the callback with false before the error
};

TEST_F(SaveStoreKeysTest, MisuseRaisesInvalidArgumentAfterRefusingTheCallback) {
    // The bad key sits in the middle, behind a key that is stored, so the error comes when part of
    // the list has already been handled.
    const std::vector<std::string> withReserved{"Money", "_v", "MaxCarry"};
    const std::vector<std::string> withEmpty{"Money", "", "MaxCarry"};
    // The count differs by operation: RemoveKeys reports false once for a reserved key but not at
    // all for an empty one, while RemoveKey reports false for both.
    const MisuseCase cases[] = {
        {"set _v", [](Store& s, auto cb) { s.SetValue("_v", 1, SaveMode::Force, cb); },
         "_v is reserved for SaveSystem and cannot be set by user", 1},
        {"set _timestamp", [](Store& s, auto cb) { s.SetValue("_timestamp", "x", SaveMode::Force, cb); },
         "_timestamp is reserved for SaveSystem and cannot be set by user", 1},
        {"remove _v", [](Store& s, auto cb) { s.RemoveKey("_v", SaveMode::Force, cb); },
         "_v is reserved for SaveSystem and cannot be removed by user", 1},
        {"remove _timestamp", [](Store& s, auto cb) { s.RemoveKey("_timestamp", SaveMode::Force, cb); },
         "_timestamp is reserved for SaveSystem and cannot be removed by user", 1},
        {"remove keys with _v", [&](Store& s, auto cb) { s.RemoveKeys(withReserved, SaveMode::Force, cb); },
         "_v is reserved for SaveSystem and cannot be removed by user", 1},
        {"set empty", [](Store& s, auto cb) { s.SetValue("", 1, SaveMode::Force, cb); }, "Key must have a value", 1},
        {"remove empty", [](Store& s, auto cb) { s.RemoveKey("", SaveMode::Force, cb); }, "Key must have a value", 1},
        {"remove keys with empty", [&](Store& s, auto cb) { s.RemoveKeys(withEmpty, SaveMode::Force, cb); },
         "Key must have a value", 0},
        {"get empty", [](Store& s, auto) { (void)s.GetValue("", 0); }, "Key must have a value", 0},
        {"has empty", [](Store& s, auto) { (void)s.HasKey(""); }, "Key must have a value", 0},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = OpenGame();
        store->SetValue("Money", 5, SaveMode::Force);
        // The whole text is kept, _v included, so even a write that left Money as it was would
        // show as a difference.
        const std::string before = ReadFile(SaveFile());
        std::vector<bool> calls;
        try {
            c.call(*store, [&](bool ok) { calls.push_back(ok); });
            ADD_FAILURE() << "no error raised";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // Builds the expected list from the count, {false} for 1 and {} for 0, so a stray true
        // fails as well.
        EXPECT_EQ(calls, std::vector<bool>(static_cast<std::size_t>(c.falseCallbacks), false));
        EXPECT_EQ(ReadFile(SaveFile()), before) << "nothing is written";
    }
}

// RemoveKeys works through the list in order and does not roll back: Money is gone from memory by
// the time _v raises the error, and the error comes before the write.
TEST_F(SaveStoreKeysTest, KeysRemovedBeforeAnErrorStayRemovedInMemory) {
    auto store = OpenGame();
    store->SetValue("Money", 5, SaveMode::Force);
    const std::vector<std::string> keys{"Money", "_v"};
    EXPECT_THROW(store->RemoveKeys(keys, SaveMode::Force), std::invalid_argument);
    EXPECT_FALSE(store->HasKey("Money"));
    // Values sit in the file as strings holding their JSON text, hence "5" and not the number 5.
    EXPECT_EQ(FileJson(SaveFile())["Money"], "5") << "the removal reaches the file with the next write";
}

// The callbacks field lists the results expected from one RemoveKeys call, in order; the writes
// field says whether the save file's _v must change.
struct RemoveCase {
    const char* name;
    std::vector<std::string> keys;
    std::vector<bool> callbacks;
    bool writes;
};

// There is one report for each call, not for each key. When no key was stored there is no report
// at all, unlike RemoveKey, which answers false for an absent key.
TEST_F(SaveStoreKeysTest, RemoveKeysWritesOnceWhenAnyKeyWasStored) {
    const RemoveCase cases[] = {
        {"one stored, one absent", {"Money", "Nope"}, {true}, true},
        {"two stored", {"Money", "MaxCarry"}, {true}, true},
        {"none stored", {"Nope", "Other"}, {}, false},
        {"empty list", {}, {}, false},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = OpenGame();
        // The folder is not cleared between rows, so both keys are set again to undo what the row
        // before removed.
        store->SetValue("Money", 5, SaveMode::Force);
        store->SetValue("MaxCarry", 2, SaveMode::Force);
        // Read after both sets, so only the removal can move it on.
        const std::string version = FileJson(SaveFile())["_v"];
        std::vector<bool> calls;
        store->RemoveKeys(c.keys, SaveMode::Force, [&](bool ok) { calls.push_back(ok); });
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_EQ(FileJson(SaveFile())["_v"] != version, c.writes);
    }
}

TEST_F(SaveStoreKeysTest, RemoveKeyOfAnAbsentKeyRefusesWithoutWriting) {
    auto store = OpenGame();
    store->SetValue("Money", 5, SaveMode::Force);
    std::vector<bool> calls;
    store->RemoveKey("Nope", SaveMode::Force, [&](bool ok) { calls.push_back(ok); });
    EXPECT_EQ(calls, std::vector<bool>{false});
    // The first write of a fresh save carries version "0"; still finding it here shows that the
    // refused removal wrote nothing.
    EXPECT_EQ(FileJson(SaveFile())["_v"], "0");
    store->RemoveKey("Money", SaveMode::Force, [&](bool ok) { calls.push_back(ok); });
    // The list was not cleared, so it holds the earlier refusal followed by the success.
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(FileJson(SaveFile()).contains("Money"));
}

// Checks both directions: the exact text each type turns into, then the value read back from that
// text.
TEST_F(SaveStoreKeysTest, ValuesAreStoredAsTheirJsonText) {
    auto store = OpenGame();
    store->SetValue("int", -42, SaveMode::Skip);
    store->SetValue("bool", false, SaveMode::Skip);
    store->SetValue<std::string>("string", "say \"hi\"\n", SaveMode::Skip);
    store->SetValue("bytes", std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}, SaveMode::Skip);
    store->SetValue("tiers", std::map<std::string, int>{{"b", 2}, {"a", -1}}, SaveMode::Skip);
    store->SetValue("states", std::map<std::string, Tier>{{"door", Tier::Third}}, SaveMode::Skip);
    EXPECT_EQ(store->GetText("int"), "-42");
    EXPECT_EQ(store->GetText("bool"), "false");
    EXPECT_EQ(store->GetText("string"), R"("say \"hi\"\n")");
    // Bytes become a Base64 string: "foo" gives Zm9v, and the single byte left over gives Yg==,
    // padded to four characters.
    EXPECT_EQ(store->GetText("bytes"), R"("Zm9vYg==")");
    // The members come out in the map's key order, so "a" precedes "b" although it was listed
    // second.
    EXPECT_EQ(store->GetText("tiers"), R"({"a":-1,"b":2})");
    EXPECT_EQ(store->GetText("states"), R"({"door":2})");

    // The defaults here differ from the stored values, so a read that fell back to its default
    // would fail the check.
    EXPECT_EQ(store->GetValue("int", 0), -42);
    EXPECT_EQ(store->GetValue("bool", true), false);
    EXPECT_EQ(store->GetValue<std::string>("string", ""), "say \"hi\"\n");
    EXPECT_EQ(store->GetValue("bytes", std::vector<std::uint8_t>{}), (std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}));
    EXPECT_EQ(store->GetValue("tiers", std::map<std::string, int>{}),
              (std::map<std::string, int>{{"a", -1}, {"b", 2}}));
    // Written from a std::map and read into an unordered_map: the text does not depend on the
    // container. The extra parentheses keep the comma between the template arguments from
    // splitting the macro's arguments.
    EXPECT_EQ((store->GetValue("states", std::unordered_map<std::string, Tier>{})),
              (std::unordered_map<std::string, Tier>{{"door", Tier::Third}}));
}

// Each row stores a text and reads it as a type it is not: the default comes back.
TEST_F(SaveStoreKeysTest, ATextOfTheWrongTypeYieldsTheDefault) {
    auto store = OpenGame();
    // Puts the raw text under one key, replacing the row before, and reads it as the type of the
    // default: 7 asks for an int, false for a bool. SetText accepts text that is not JSON, so the
    // mismatch only shows on reading.
    auto read = [&](const std::string& text, auto defaultValue) {
        store->SetText("k", text, SaveMode::Skip, nullptr);
        return store->GetValue("k", defaultValue);
    };
    using Tiers = std::map<std::string, int>;
    EXPECT_EQ(read(R"({"a":1})", 7), 7);
    EXPECT_EQ(read("not json", 7), 7);
    // A fraction is not cut down to 1.
    EXPECT_EQ(read("1.5", 7), 7);
    // The largest 32-bit int is 2147483647.
    EXPECT_EQ(read("3000000000", 7), 7) << "out of range for int";
    EXPECT_EQ(read("true", 7), 7);
    EXPECT_EQ(read(R"("5")", 7), 7);
    EXPECT_EQ(read("null", 7), 7);
    // Numbers do not count as booleans; a conversion would have given true.
    EXPECT_EQ(read("1", false), false);
    EXPECT_EQ(read("5", std::string("d")), "d");
    // A proper JSON string, but the asterisk is not in the Base64 alphabet, so decoding fails.
    EXPECT_EQ(read(R"("***")", std::vector<std::uint8_t>{9}), std::vector<std::uint8_t>{9});
    // One member of the wrong type rejects the whole map, and the default comes back complete
    // rather than merged.
    EXPECT_EQ(read(R"({"a":"x"})", Tiers{{"d", 1}}), (Tiers{{"d", 1}}));
    EXPECT_EQ(read("[1,2]", Tiers{{"d", 1}}), (Tiers{{"d", 1}}));
    // Out of range is refused, not wrapped: 300 modulo 256 would have given 44.
    EXPECT_EQ(read("300", std::uint8_t{4}), std::uint8_t{4});
    // Likewise a negative number for an unsigned type, which would otherwise wrap to a huge value.
    EXPECT_EQ(read("-1", 4u), 4u);
}

// Passing an optional as the default selects a read that can return nothing. A usable default
// covers both a stored null and a text of the wrong type; without one, each of the two raises its
// own error.
TEST_F(SaveStoreKeysTest, NullableReadsRaiseOnlyWhenThereIsNoDefault) {
    auto store = OpenGame();
    store->SetText("null", "null", SaveMode::Skip, nullptr);
    store->SetText("number", "5", SaveMode::Skip, nullptr);
    store->SetValue<std::string>("text", "hi", SaveMode::Skip);
    EXPECT_EQ(store->GetValue<std::string>("text", std::nullopt), "hi");
    // An absent key is no error even without a default: the result is simply empty.
    EXPECT_EQ(store->GetValue<std::string>("absent", std::nullopt), std::nullopt);
    EXPECT_EQ(store->GetValue<std::string>("null", std::string("d")), "d");
    EXPECT_EQ(store->GetValue<std::string>("number", std::string("d")), "d");
    try {
        (void)store->GetValue<std::string>("null", std::nullopt);
        ADD_FAILURE() << "no error raised";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "Trying to get value of type std::string from save system. The saved value and default value was null");
    }
    // The text 5 is valid JSON but not a string, so this is a failed conversion and not the null
    // case above.
    EXPECT_THROW((void)store->GetValue<std::string>("number", std::nullopt), SaveConversionError);
}

}  // namespace
}  // namespace savetest
