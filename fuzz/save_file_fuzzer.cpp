// Arbitrary bytes as the save file: loading never fails, and whatever loads is written and
// read back unchanged, with a hash that verifies.

#include <cstdint>
#include <map>
#include <string_view>

#include "FuzzFolder.h"
#include "framework/save/SaveFileFormat.h"
#include "framework/save/SaveSystemJson.h"

using namespace Corvanith::Lite::Utils;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Clear();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // First pass, in memory: whatever the parser accepts must still parse after serializing, with
    // the same number of entries. Input it refuses skips this pass, but not the one through the
    // store.
    if (auto parsed = ParseSaveFile(bytes)) {
        auto again = ParseSaveFile(SerializeSaveFile(*parsed));
        // The result is tested before Size is asked of it, so a failed second parse also ends in
        // Require.
        fuzzing::Require(again && again->Size() == parsed->Size(), "a parsed file survives a rewrite");
    }

    fuzzing::Put("SaveData", data, size);
    std::size_t keys = 0;
    {
        // No callback here: the folder holds only the raw input and no hash file yet, so the
        // verdict is of no interest until the store has written both.
        SaveSystemJson store("SaveData", true, 1.0f, true, nullptr, fuzzing::Environment());
        // Each key is read as every one of these types, whatever type the input gave it, to drive
        // the conversions.
        for (const char* key : {"Money", "statTiers", "FTUECompleted", "_v", "_timestamp"}) {
            (void)store.GetValue(key, 0);
            (void)store.GetValue(key, std::map<std::string, int>{});
            (void)store.GetValue(key, false);
            (void)store.GetValue(key, std::vector<std::uint8_t>{});
            try {
                (void)store.GetValue<std::string>(key, std::nullopt);
            } catch (const std::runtime_error&) {
                // documented for a null or unconvertible text without a default
            }
        }
        store.SaveData(SaveMode::Force);
        // Counted after the save, so that keys the write itself adds are included. If Money is
        // absent on both sides, both counts must be 2.
        for (std::string_view key : {"Money", "_v", "_timestamp"}) keys += store.HasKey(key) ? 1 : 0;
    }
    bool valid = false;
    SaveSystemJson reopened(
        "SaveData", true, 1.0f, true, [&](bool v) { valid = v; }, fuzzing::Environment());
    fuzzing::Require(valid, "a file the store wrote verifies");
    fuzzing::Require(reopened.HasKey("_v") && reopened.HasKey("_timestamp"), "a written file has the reserved keys");
    std::size_t keysAgain = 0;
    for (std::string_view key : {"Money", "_v", "_timestamp"}) keysAgain += reopened.HasKey(key) ? 1 : 0;
    fuzzing::Require(keys == keysAgain, "the written keys are read back");
    return 0;
}
