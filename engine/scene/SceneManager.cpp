/*
 * Loads scenes in two steps, building the objects into an unlisted scene and then activating it,
 * so a file that fails to read or build leaves the listed scenes as they were. LoadScene runs both
 * steps in one call, while background loads move through the same steps in Tick. A scene replaced
 * by a single-mode load waits in unloading_ until its roots are gone and ReleaseUnloaded frees it.
 * The persistent scene is held apart from scenes_, which is why single-mode loads pass it by.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/loop/Engine.h"

namespace engine {

// A background load: read in one tick, built in the next, then waiting for activation.
struct SceneManager::Pending {
    std::shared_ptr<AsyncOperation> op;
    LoadSceneMode mode;
    double readyAt = 0.0;
    int stage = 0;  // 0: to read, 1: to build, 2: built
    Json json;
    std::unique_ptr<Scene> scene;
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) { buildList_ = std::move(scenePaths); }

std::string SceneManager::LoadBuildList() {
    try {
        const Json json = engine_.assets().ReadJson("build");
        const auto file = engine_.assets().FileOf("build").string();
        if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array())
            return file + ": expected {\"scenes\": [scene paths]}";
        // Filled on the side and installed only when every entry is a string, so an error leaves
        // the previous build list in use.
        std::vector<std::string> list;
        for (const Json& p : json["scenes"]) {
            if (!p.is_string()) return file + ": scene paths must be strings";
            list.push_back(p.get<std::string>());
        }
        SetBuildList(std::move(list));
        return "";
    } catch (const SceneError& e) {
        return e.what();
    }
}

const std::string& SceneManager::PathOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        throw SceneError("no scene at build index " + std::to_string(buildIndex) + " (the build list has " +
                         std::to_string(buildList_.size()) + ")");
    return buildList_[static_cast<std::size_t>(buildIndex)];
}

std::unique_ptr<Scene> SceneManager::Build(int buildIndex, const Json& json) {
    const std::string& path = PathOf(buildIndex);
    // Used when the JSON has no string "name": the path "levels/Main" gives "Main".
    const std::string fallback = std::filesystem::path(path).filename().string();
    const std::string name =
        json.is_object() && json.value("name", Json()).is_string() ? json["name"].get<std::string>() : fallback;
    auto scene = std::make_unique<Scene>(name, path, buildIndex);
    SceneBuilder(engine_.assets(), TypeRegistry::Global())
        .BuildScene(json, engine_.assets().FileOf(path).string(), *scene);
    return scene;
}

Scene& SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return Activate(Build(buildIndex, engine_.assets().ReadJson(PathOf(buildIndex))), mode);
}

Scene& SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // The old scenes go at the end of this frame, so a caller inside them is not freed
        // under its own feet; they are no longer listed from now on.
        for (auto& old : scenes_) {
            // The scene object must outlive its roots, so it moves to unloading_ instead of being
            // freed here.
            for (GameObject* root : old->GetRootGameObjects()) engine_.Destroy(root);
            unloading_.push_back(std::move(old));
        }
        scenes_.clear();
        active_ = nullptr;
        engine_.time().levelLoadTime = engine_.time().exactTime;
        engine_.time().timeSinceLevelLoad = 0.0f;
    }
    Scene& s = *scene;
    scenes_.push_back(std::move(scene));
    // Set before the composer and the waking, so code run by either already sees the new active
    // scene. An additive load takes over only when no scene is active.
    if (mode == LoadSceneMode::Single || !active_) active_ = &s;
    if (composer) composer(s);
    // Comes after the composer and before the waking: objects the composer creates start dormant
    // and are woken with the rest, while those created during waking are not dormant.
    s.loaded_ = true;
    // Loops over a copy of the root list, since waking an object may add roots to the scene.
    for (GameObject* root : s.GetRootGameObjects()) SceneBuilder::Wake(*root);
    sceneLoaded.Raise(s, mode);
    return s;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    PathOf(buildIndex);  // an index outside the build list fails now, not later
    auto pending = std::make_unique<Pending>();
    pending->op = std::make_shared<AsyncOperation>();
    pending->op->buildIndex_ = buildIndex;
    pending->mode = mode;
    // With a minimum of 2 seconds, a load started at time 10 may not activate before about 12,
    // even if it is built earlier.
    pending->readyAt = engine_.time().exactTime + minimumLoadSeconds;
    auto op = pending->op;
    pending_.push_back(std::move(pending));
    return op;
}

// Does one stage per call, which spreads reading and building over two ticks; a built load is left
// as it is. The path is looked up again in each stage, so it follows the build list of that
// moment.
void SceneManager::Advance(Pending& p) {
    if (p.stage == 0) {
        p.json = engine_.assets().ReadJson(PathOf(p.op->buildIndex_));
        p.stage = 1;
        p.op->progress_ = 0.3f;
    } else if (p.stage == 1) {
        p.scene = Build(p.op->buildIndex_, p.json);
        p.json = Json();
        p.stage = 2;
    }
}

void SceneManager::Tick() {
    for (std::size_t i = 0; i < pending_.size();) {
        Pending& p = *pending_[i];
        try {
            Advance(p);
        } catch (...) {
            // A broken scene fails its load once; it does not stay pending to fail every frame.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            throw;
        }
        // A built load stays at 0.3 until its time has come, then holds at 0.9 until activation is
        // allowed. With no minimum time, the tick that builds it can also activate it.
        if (p.stage == 2 && engine_.time().exactTime + kClockTolerance >= p.readyAt) p.op->progress_ = 0.9f;
        if (p.op->progress_ >= 0.9f && p.op->allowSceneActivation) {
            // Taken out of pending_ before activation, because the composer, woken objects and
            // event handlers may start further loads and so change the vector.
            std::unique_ptr<Pending> done = std::move(pending_[i]);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            Activate(std::move(done->scene), done->mode);
            done->op->progress_ = 1.0f;
            done->op->done_ = true;
            done->op->completed.Raise(*done->op);
            // The erase moved the next load into position i, so the index must not advance.
            continue;
        }
        ++i;
    }
}

Scene& SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name), "", -1);
    scene->loaded_ = true;
    Scene& s = *scene;
    scenes_.push_back(std::move(scene));
    if (!active_) active_ = &s;
    return s;
}

void SceneManager::UnloadScene(Scene& scene) {
    while (!scene.roots_.empty()) engine_.DestroyImmediate(scene.roots_.back().get());
    if (&scene == persistent_.get()) {
        persistent_.reset();
        return;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // A scene that is not listed still loses its objects, but the list and the active scene stay
    // unchanged.
    if (it == scenes_.end()) return;
    const bool wasActive = active_ == &scene;
    scenes_.erase(it);
    // The earliest scene still listed takes over, or none.
    if (wasActive) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::ReleaseUnloaded() {
    // A replaced scene with even one root left is kept for a later call.
    std::erase_if(unloading_, [](const auto& s) { return s->roots_.empty(); });
}

void SceneManager::UnloadAll() {
    // Pending loads go first, so none can activate later; the persistent scene goes last, after
    // the objects of all the others.
    pending_.clear();
    for (auto& s : unloading_)
        while (!s->roots_.empty()) engine_.DestroyImmediate(s->roots_.back().get());
    unloading_.clear();
    while (!scenes_.empty()) UnloadScene(*scenes_.back());
    if (persistent_) UnloadScene(*persistent_);
}

bool SceneManager::SetActiveScene(Scene& scene) {
    // Only listed scenes qualify, so the persistent scene is refused.
    for (const auto& s : scenes_)
        if (s.get() == &scene && s->loaded_) {
            active_ = &scene;
            return true;
        }
    return false;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    // The first match in list order wins, which matters when a scene is loaded twice, or for -1,
    // shared by all scenes made in code.
    for (const auto& s : scenes_)
        if (s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene& SceneManager::PersistentScene() {
    // Made on first use, and again after an unload has reset it.
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("Persistent", "", -1);
        persistent_->loaded_ = true;
    }
    return *persistent_;
}

void SceneManager::MarkPersistent(GameObject& object) {
    // The whole tree moves, even when the object given is a child deep inside it.
    Transform& root = object.transform().root();
    Scene& target = PersistentScene();
    GameObject& go = root.gameObject();
    if (go.scene() == &target) return;
    auto& roots = go.scene()->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &go; });
    if (it == roots.end()) return;
    // Ownership is taken out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> moved = std::move(*it);
    roots.erase(it);
    // The root's sibling index may now be out of date; Transform uses it only as a starting point
    // for its search and corrects it there.
    target.roots_.push_back(std::move(moved));
    go.SetSceneRecursive(&target);
}

}  // namespace engine
