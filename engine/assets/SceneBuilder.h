#pragma once
// Builds scene objects from their JSON description. Objects are made dormant (no lifecycle
// calls) with their fields set and references resolved; Wake then runs OnCreate/OnEnable in
// hierarchy order. A broken description throws SceneError and leaves nothing behind.
//
// Object format: {"id", "name", "base", "tag", "active", "position", "rotation" (Euler
// degrees), "scale", "resources", "components": [{"type", "enabled", "fields": {...}}],
// "children": [...]}. Scene format: {"name", "resources", "objects": [...]}. Template format:
// one object.
//
// "base" names a template the object starts from (TemplateMerge.h says how the two combine).
// The ids inside such an object are its own: its references look among them first, then
// among the file's; the file sees only the object's own "id". "resources" is a block of named
// values (materials, sizes, colours) that fields of the object and its children, or of the
// whole scene, refer to by name.

#include <deque>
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
    // Deepest nesting of objects ("children", templates' children included): far beyond any
    // level, and bounded so that a hostile file cannot exhaust the stack.
    static constexpr int kMaxObjectDepth = 64;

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
    // The ids of a file, or of one object built on a template, and the scope around them.
    struct IdScope {
        std::map<std::string, GameObject*> ids;
        const IdScope* outer = nullptr;
    };

    // A context for one file whose references resolve among the ids built so far.
    ReadContext MakeContext(const std::string& file);
    // Makes references read from now on resolve in `scope` first.
    void EnterScope(const IdScope& scope, ReadContext& ctx);
    GameObject& MakeObject(const Json& o, Scene& scene, Transform* parent, ReadContext& ctx);
    // An object that starts from a template: the two merged, with an id scope of its own.
    GameObject& MakeInstance(const Json& o, Scene& scene, Transform* parent, ReadContext& ctx);
    GameObject& MakeOwnObject(const Json& o, Scene& scene, Transform* parent, IdScope& idScope, ReadContext& ctx);
    void Register(const std::string& id, GameObject& go, IdScope& scope, ReadContext& ctx);
    void AddComponents(const Json& list, GameObject& go, ReadContext& ctx);
    void Resolve(ReadContext& ctx);

    AssetDatabase& assets_;
    const TypeRegistry& types_;
    std::deque<IdScope> scopes_{1};
    IdScope* current_ = &scopes_.front();
    // Templates being laid out, outermost first: one naming itself is a cycle.
    std::vector<std::string> instancing_;
    // Objects being built, outermost first.
    int depth_ = 0;
};

// Copies a template into the active scene (or under `parent`) and wakes it: OnCreate and
// OnEnable run inside this call. Returns nullptr (logged) if it cannot be built.
GameObject* Instantiate(const Template& asset, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
GameObject* Instantiate(const Template& asset, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
