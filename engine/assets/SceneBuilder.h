#pragma once
// Builds scene objects from their JSON description. Objects are made dormant (no lifecycle
// calls) with their fields set and references resolved; Wake then runs OnCreate/OnEnable in
// hierarchy order. A broken description throws SceneError and leaves nothing behind.
//
// Object format: {"id", "name", "tag", "active", "position", "rotation" (Euler degrees),
// "scale", "components": [{"type", "enabled", "fields": {...}}], "children": [...]}.
// Scene format: {"name", "objects": [...]}. Template format: one object.

#include <map>
#include <string>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/assets/Template.h"
#include "engine/scene/Scene.h"

namespace engine {

class AssetDatabase;
class TypeRegistry;

class SceneBuilder {
public:
    SceneBuilder(AssetDatabase& assets, const TypeRegistry& types) : assets_(assets), types_(types) {}

    // Builds every object of a scene file's JSON into `scene` (dormant).
    void BuildScene(const Json& sceneJson, const std::string& file, Scene& scene);
    // Builds one object tree (a template's root) as a dormant root of `scene`.
    GameObject& BuildObject(const Json& objectJson, const std::string& file, Scene& scene);
    // Wakes a dormant tree: OnCreate and OnEnable in hierarchy order.
    static void Wake(GameObject& root);
    // Builds a template and moves it under `parent` (or to the root of `scene`), still dormant.
    static GameObject* Place(const Template& asset, Scene& scene, Transform* parent);

private:
    // A context for one file whose references resolve among the ids built so far.
    ReadContext MakeContext(const std::string& file);
    GameObject& MakeObject(const Json& o, Scene& scene, Transform* parent, ReadContext& ctx);
    void AddComponents(const Json& list, GameObject& go, ReadContext& ctx);
    void Resolve(ReadContext& ctx);

    AssetDatabase& assets_;
    const TypeRegistry& types_;
    std::map<std::string, GameObject*> ids_;
};

// Copies a template into the active scene (or under `parent`) and wakes it: OnCreate and
// OnEnable run inside this call. Returns nullptr (logged) if it cannot be built.
GameObject* Instantiate(const Template& asset, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const Template& asset, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
