#pragma once
// A loaded scene: a name, a build index and the root objects it owns.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene's name ("Bootstrap", "Main", ...).
    const std::string& name() const { return name_; }
    // The file the scene came from (empty for scenes made in code).
    const std::string& path() const { return path_; }
    // Index in the build list, -1 for scenes not in it.
    int buildIndex() const { return buildIndex_; }
    // True once the scene's objects are woken (loaded and activated).
    bool isLoaded() const { return loaded_; }

    // Makes a new root object in this scene (active, woken at once when the scene is loaded).
    GameObject* CreateObject(std::string name);
    // The root objects in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }
    // The root object at `index` (< rootCount()), for walks that must not build a list.
    GameObject& GetRootAt(std::size_t index) const { return *roots_[index]; }
    // Every object of the scene, depth first in hierarchy order.
    std::vector<GameObject*> AllObjects() const;
    // The first object (depth first) with that name, or nullptr.
    GameObject* Find(std::string_view name) const;

private:
    friend class Transform;
    friend class SceneManager;
    friend class SceneBuilder;
    friend class Engine;

    std::string name_;
    std::string path_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
