#pragma once
// Writes a value to the save store at once. A failed write (full disk, unwritable folder) has
// already been logged by the store and keeps the value in memory for the next write, so the
// game carries on instead of stopping the frame.

#include <string_view>

#include "framework/save/ISaveSystem.h"

namespace Corvanith::GameName {

template <class T>
void SaveNow(Lite::Utils::ISaveSystem& store, std::string_view key, const T& value) {
    try {
        store.SetValue(key, value, Lite::Utils::SaveMode::Force);
    } catch (const Lite::Utils::SaveWriteError&) {
    }
}

}  // namespace Corvanith::GameName
