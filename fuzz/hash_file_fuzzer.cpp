// Arbitrary bytes as the hash file next to a good save file: the check only ever answers
// True or False, and the next write repairs the hash file.

#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "framework/save/SaveSystemJson.h"

using namespace Corvanith::Lite::Utils;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Clear();
    static const std::string save = R"({"Money":"120","_timestamp":"01/01/2025 00:00:00","_v":"3"})";
    fuzzing::Put("SaveData", reinterpret_cast<const std::uint8_t*>(save.data()), save.size());
    fuzzing::Put("SaveData_hash", data, size);
    int checks = 0;
    {
        SaveSystemJson store(
            "SaveData", true, 1.0f, true, [&](bool) { ++checks; }, fuzzing::Environment());
        fuzzing::Require(checks == 1, "the check reports once");
        fuzzing::Require(store.GetValue("Money", 0) == 120, "the save file loads whatever the hash file holds");
        store.SaveData(SaveMode::Force);
    }
    bool valid = false;
    SaveSystemJson reopened(
        "SaveData", true, 1.0f, true, [&](bool v) { valid = v; }, fuzzing::Environment());
    fuzzing::Require(valid, "a write repairs the hash file");
    return 0;
}
