#include "app/settings/SettingsStore.h"

#include "game/settings/Settings.h"

namespace app {

SettingsStore::SettingsStore(const std::filesystem::path& folder, Corvanith::Lite::Utils::WriteFaultHook fault)
    : file_(folder, std::move(fault)) {
    auto& settings = Corvanith::GameName::Settings::Shared();
    // Connected after the load, so reading the file does not write it again.
    settings.Set(file_.Load());
    saving_ =
        settings.Changed.Connect([this](const Corvanith::GameName::SettingsValues& values) { file_.Save(values); });
}

}  // namespace app
