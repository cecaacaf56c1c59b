/*
 * Polls the video player every frame and starts one background load when it is first seen playing.
 * The loaded scene is held back by allowSceneActivation until one of two timers lifts the hold:
 * ForceLoadScene, armed in Start, or ActivateScene, armed when the video reaches its end.
 * Whichever of them finds a load to release cancels the other.
 */
#include "framework/bootstrap/LoadGameScene.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace Corvanith::Lite::Bootstrap {

using engine::Engine;

void LoadGameScene::Start() {
    if (engine::VideoPlayer* video = _videoPlayer.Get()) {
        endReached_ = video->loopPointReached.Connect([this](engine::VideoPlayer& source) { EndReached(source); });
        video->Play();
    } else {
        engine::Log::Error("LoadGameScene has no video player", Name());
    }
    Invoke("ForceLoadScene", _forceLoadTime, [this] { ForceLoadScene(); });
}

void LoadGameScene::Update() {
    engine::VideoPlayer* video = _videoPlayer.Get();
    // _sceneLoad doubles as the "already started" flag, so later frames do not begin a second
    // load.
    if (!_sceneLoad && video && video->isPlaying()) LoadScene(true);
}

void LoadGameScene::LoadScene(bool loadAsync) {
    engine::SceneManager& scenes = Engine::Current().scenes();
    if (!loadAsync) {
        scenes.LoadScene(_sceneToLoad, _loadSceneMode);
        return;
    }
    _sceneLoad = scenes.LoadSceneAsync(_sceneToLoad, _loadSceneMode);
    _sceneLoad->allowSceneActivation = false;
    // In Additive mode the new scene is made the active one once its load completes; the other
    // mode skips this step.
    if (_loadSceneMode == engine::LoadSceneMode::Additive) {
        const int index = _sceneToLoad;
        // The operation may outlive this component; the listener only touches the scene manager.
        loadCompleted_ = _sceneLoad->completed.Connect([index](engine::AsyncOperation&) {
            engine::SceneManager& sm = Engine::Current().scenes();
            if (engine::Scene* loaded = sm.GetSceneByBuildIndex(index)) sm.SetActiveScene(*loaded);
        });
    }
}

void LoadGameScene::EndReached(engine::VideoPlayer&) {
    Invoke("ActivateScene", _waitTimeAfterVideoHasEnded, [this] { ActivateScene(); });
}

void LoadGameScene::ActivateScene() {
    // Without a load there is nothing to release, and the forced timer is left armed.
    if (!_sceneLoad) return;
    _sceneLoad->allowSceneActivation = true;
    CancelInvoke("ForceLoadScene");
}

void LoadGameScene::ForceLoadScene() {
    if (!_sceneLoad) return;
    _sceneLoad->allowSceneActivation = true;
    CancelInvoke("ActivateScene");
}

}  // namespace Corvanith::Lite::Bootstrap
