#include "app/GameSession.h"

#include <cstdlib>

#include "app/CameraDump.h"
#include "app/GameDump.h"
#include "app/MachineDump.h"
#include "app/TutorialDump.h"
#include "app/UiDump.h"
#include "app/settings/SettingsDump.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/inject/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/platform/ConfigFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/save/SaveErrors.h"
#include "framework/save/SaveKeySetting.h"
#include "framework/utils/FrameworkLiteOptions.h"
#include "game/GameTypes.h"
#include "game/composition/GameInstaller.h"

namespace app {

GameSession::GameSession(const Options& options) : options_(options) {
    engine::Engine::Config config;
    config.seed = options.seed;
    config.frameDerivedRealtime = options.Scripted();
    engine_ = std::make_unique<engine::Engine>(config);
    if (options.assetsDir) engine_->assets().SetRoot(*options.assetsDir);
    const char* devSetting = std::getenv("STACKWORKS_DEV");
    engine_->SetDeveloperMode(options.dev || (devSetting && std::string(devSetting) == "1"));
    AddGameDump(dump_);
    AddUiDump(dump_);
    AddCameraDump(dump_);
    AddTutorialDump(dump_);
    AddMachineDump(dump_);
    AddSettingsDump(dump_);
}

GameSession::~GameSession() {
    engine_.reset();
    if (logFile_) engine::Log::RemoveSink(logFile_);
}

std::string GameSession::OpenDataFolder() {
    const auto folder = engine::ResolveDataFolder(options_.dataDir);
    engine_->SetDataFolder(folder);
    if (auto error = engine::EnsureFolder(folder)) {
        // The game still runs; progress then lives in memory only.
        engine::Log::Error(*error + "; progress will not be saved");
        return "";
    }
    // Two games on one folder would write over each other's saves, so the second one stops
    // here, before it opens the log or reads a save.
    engine::DataFolderClaim claim = engine::ClaimDataFolder(folder);
    if (!claim.lock)
        return claim.busy ? claim.error + "; close that game or choose another --data-dir" : "error: " + claim.error;
    folderLock_ = std::move(claim.lock);
    auto opened = engine::FileLogSink::Open(folder / "stackworks.log");
    if (opened.sink) {
        logFile_ = opened.sink;
        engine::Log::AddSink(logFile_);
        // Which assets the run reads is told to the log file only; the console stays as it was.
        logFile_->Write({engine::LogLevel::Info, "assets from " + engine_->assets().Root().string(), ""});
    }
    return "";
}

std::string GameSession::Start() {
    if (std::string refused = OpenDataFolder(); !refused.empty()) return refused;
    // After the log is open, so a broken settings file is reported in it too.
    settings_.emplace(engine::ResolveConfigFolder());
    // A save key that cannot be had stops the start before any save is touched. The key read
    // here is the one every store of this run uses: the file is not read again at scene load.
    try {
        saveKey_.emplace(Corvanith::Lite::Utils::ResolveSaveKey());
    } catch (const Corvanith::Lite::Utils::SaveKeyError& e) {
        return std::string("error: ") + e.what();
    }
    Corvanith::GameName::RegisterAllTypes(engine::TypeRegistry::Global());
    engine_->scenes().composer = &GameSession::Compose;
    if (std::string error = engine_->scenes().LoadBuildList(); !error.empty()) return "error: " + error;
    try {
        engine_->scenes().LoadScene(0);
    } catch (const engine::SceneError& e) {
        return std::string("error: ") + e.what();
    }
    Corvanith::Lite::Utils::FrameworkLiteOptions::AddTo(debugOptions_);
    return "";
}

// The store lives in the scene's installer; the console's data-removal option is given the
// one of the scene composed last, so it wipes the save the running game reads and writes.
void GameSession::Compose(engine::Scene& scene) {
    engine::SceneContext::ComposeScene(scene);
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        auto* installer = root->GetComponentInChildren<Corvanith::GameName::GameInstaller>(true);
        if (installer && installer->SaveSystem()) {
            Corvanith::Lite::Utils::FrameworkLiteOptions::AddFrameworkLiteDependencies(installer->SaveSystem());
            return;
        }
    }
}

}  // namespace app
