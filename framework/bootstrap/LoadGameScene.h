#pragma once
// The bootstrap scene's loader: loads the main scene in the background while the splash video
// plays and lets it activate 0.1 s after the video ends or 5 s after start-up, whichever
// comes first (never before it has loaded).

#include <memory>

#include "engine/assets/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/VideoPlayer.h"

namespace Corvanith::Lite::Bootstrap {

class LoadGameScene : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Describe(auto& type) {
        type.Field("_loaderConfigContainer", &LoadGameScene::_loaderConfigContainer);
        type.Field("_videoPlayer", &LoadGameScene::_videoPlayer);
        type.Field("_loadSceneMode", &LoadGameScene::_loadSceneMode);
        type.Field("_sceneToLoad", &LoadGameScene::_sceneToLoad);
        type.Field("_waitTimeAfterVideoHasEnded", &LoadGameScene::_waitTimeAfterVideoHasEnded);
        type.Field("_forceLoadTime", &LoadGameScene::_forceLoadTime);
    }

    // The pending background load (empty until it starts); exposed for the front end's splash.
    const std::shared_ptr<engine::AsyncOperation>& SceneLoad() const { return _sceneLoad; }

private:
    void LoadScene(bool loadAsync);
    void EndReached(engine::VideoPlayer& source);
    void ActivateScene();
    void ForceLoadScene();

    std::shared_ptr<engine::DataAsset> _loaderConfigContainer;  // editor-time only
    engine::Handle<engine::VideoPlayer> _videoPlayer;
    engine::LoadSceneMode _loadSceneMode = engine::LoadSceneMode::Single;
    int _sceneToLoad = 1;
    float _waitTimeAfterVideoHasEnded = 0.1f;
    float _forceLoadTime = 5.0f;
    std::shared_ptr<engine::AsyncOperation> _sceneLoad;

    engine::EventConnection endReached_;
    engine::EventConnection loadCompleted_;
};

}  // namespace Corvanith::Lite::Bootstrap
