#pragma once
// Keeps the shared settings (game/settings) and their file in step for one run: loads the file
// into them at start and writes it after each change, for as long as the store lives.

#include <filesystem>

#include "app/settings/SettingsFile.h"
#include "engine/core/Event.h"

namespace app {

class SettingsStore {
public:
    // Loads `folder`'s file into Settings::Shared() (defaults for whatever it lacks).
    explicit SettingsStore(const std::filesystem::path& folder, Corvanith::Lite::Utils::WriteFaultHook fault = {});

    const SettingsFile& file() const { return file_; }

private:
    SettingsFile file_;
    engine::EventConnection saving_;
};

}  // namespace app
