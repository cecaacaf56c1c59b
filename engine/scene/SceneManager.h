#pragma once
// Loaded scenes, the build list, loading at once or in the background, and the active scene.
//
// A scene load builds the scene's objects dormant, then runs the composer (the game's
// composition root), then wakes the objects in hierarchy order (OnCreate, OnEnable).
// A background load reads the file in one frame and builds it in the next; it activates at the
// start of the first frame at which it is built and allowed to activate. A broken scene file
// throws SceneError (from LoadScene, or out of Engine::Frame for a background load).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class Engine;

// How a loaded scene joins the others.
enum class LoadSceneMode { Single = 0, Additive = 1 };
constexpr auto EnumNames(LoadSceneMode) {
    return std::array{EnumName{"Single", LoadSceneMode::Single}, EnumName{"Additive", LoadSceneMode::Additive}};
}

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // The build list: scene asset paths by build index.
    void SetBuildList(std::vector<std::string> scenePaths);
    // Reads the build list from the asset "build" ({"scenes": [...]}); returns an error text or "".
    std::string LoadBuildList();
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }

    // Loads and wakes a scene at once and returns it. In single mode it becomes the active scene
    // and the other scenes are unlisted at once; their objects are destroyed at the end of the
    // frame, so a caller inside them is not freed under its own feet.
    Scene& LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Starts a background load.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Makes an empty scene (for tests and tools); it is loaded at once and joins additively.
    Scene& CreateScene(std::string name);
    // Unloads a scene: its objects get OnDisable and OnDestroy.
    void UnloadScene(Scene& scene);
    // Unloads every scene, the persistent one too.
    void UnloadAll();

    // The scene new objects go to; nullptr when none is loaded.
    Scene* GetActiveScene() const { return active_; }
    // Makes a loaded scene the active one.
    bool SetActiveScene(Scene& scene);
    std::size_t sceneCount() const { return scenes_.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *scenes_.at(index); }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(std::string_view name) const;

    // The scene of objects that survive single-mode loads.
    Scene& PersistentScene();
    // Moves a root object to the persistent scene.
    void MarkPersistent(GameObject& object);

    // Runs between building a scene's objects and waking them (the composition root).
    std::function<void(Scene&)> composer;
    // Raised after a scene's objects are woken.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    // Least game time a background load takes (0: one frame to read, one to build).
    float minimumLoadSeconds = 0.0f;

    // Background loads not yet activated.
    std::size_t pendingLoadCount() const { return pending_.size(); }
    // Advances background loads; called by the frame loop.
    void Tick();
    // Frees scenes replaced by a single-mode load once their objects are gone (end of frame).
    void ReleaseUnloaded();

private:
    struct Pending;
    void Advance(Pending& p);
    std::unique_ptr<Scene> Build(int buildIndex, const Json& json);
    Scene& Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    const std::string& PathOf(int buildIndex) const;

    Engine& engine_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::vector<std::unique_ptr<Scene>> unloading_;
};

}  // namespace engine
