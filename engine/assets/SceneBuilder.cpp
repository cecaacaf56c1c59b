#include "engine/assets/SceneBuilder.h"

#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
void CheckKeys(const Json& o, const std::set<std::string>& allowed, ReadContext& ctx) {
    if (!o.is_object()) ctx.Fail("expected an object, got " + DescribeJson(o));
    for (const auto& [key, value] : o.items())
        if (!allowed.count(key)) ctx.Fail("unknown key \"" + key + "\"");
}

template <class T>
T Optional(const Json& o, const char* key, T fallback, ReadContext& ctx) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    const std::string outer = ctx.field;
    ctx.field = key;
    T value{};
    FieldCodec<T>::Read(*it, value, ctx);
    ctx.field = outer;
    return value;
}
}  // namespace

ReadContext SceneBuilder::MakeContext(const std::string& file) {
    ReadContext ctx;
    ctx.file = file;
    ctx.assets = &assets_;
    ctx.findObject = [this](const std::string& id) {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    };
    return ctx;
}

void SceneBuilder::BuildScene(const Json& sceneJson, const std::string& file, Scene& scene) {
    ReadContext ctx = MakeContext(file);
    CheckKeys(sceneJson, {"name", "objects"}, ctx);
    auto objects = sceneJson.find("objects");
    if (objects != sceneJson.end()) {
        if (!objects->is_array()) ctx.Fail("\"objects\" should be an array, got " + DescribeJson(*objects));
        for (const Json& o : *objects) MakeObject(o, scene, nullptr, ctx);
    }
    Resolve(ctx);
}

GameObject& SceneBuilder::BuildObject(const Json& objectJson, const std::string& file, Scene& scene) {
    ReadContext ctx = MakeContext(file);
    GameObject& root = MakeObject(objectJson, scene, nullptr, ctx);
    Resolve(ctx);
    return root;
}

GameObject& SceneBuilder::MakeObject(const Json& o, Scene& scene, Transform* parent, ReadContext& ctx) {
    ctx.object.clear();
    ctx.component.clear();
    ctx.field.clear();
    if (!o.is_object()) ctx.Fail("expected an object, got " + DescribeJson(o));
    const std::string id = Optional<std::string>(o, "id", "", ctx);
    ctx.object = Optional<std::string>(o, "name", id.empty() ? "Object" : id, ctx);
    CheckKeys(o, {"id", "name", "tag", "active", "position", "rotation", "scale", "components", "children"},
              ctx);
    auto* go = new GameObject(ctx.object, &scene);
    go->dormant_ = true;
    if (parent) {
        parent->children_.emplace_back(go);
        go->transform().parent_ = parent;
    } else {
        scene.roots_.emplace_back(go);
    }
    if (!id.empty() && !ids_.emplace(id, go).second) ctx.Fail("duplicate object id \"" + id + "\"");
    go->tag_ = Optional<std::string>(o, "tag", "Untagged", ctx);
    go->activeSelf_ = Optional<bool>(o, "active", true, ctx);
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    Transform& t = go->transform();
    t.localPosition_ = Optional<Vector3>(o, "position", Vector3{0, 0, 0}, ctx);
    t.localRotation_ = Optional<Quaternion>(o, "rotation", Quaternion::identity(), ctx);
    t.localScale_ = Optional<Vector3>(o, "scale", Vector3{1, 1, 1}, ctx);
    if (auto it = o.find("components"); it != o.end()) AddComponents(*it, *go, ctx);
    if (auto it = o.find("children"); it != o.end()) {
        if (!it->is_array()) ctx.Fail("\"children\" should be an array, got " + DescribeJson(*it));
        for (const Json& child : *it) MakeObject(child, scene, &t, ctx);
    }
    return *go;
}

void SceneBuilder::AddComponents(const Json& list, GameObject& go, ReadContext& ctx) {
    if (!list.is_array()) ctx.Fail("\"components\" should be an array, got " + DescribeJson(list));
    for (const Json& c : list) {
        ctx.component.clear();
        ctx.field.clear();
        if (!c.is_object()) ctx.Fail("expected a component object, got " + DescribeJson(c));
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) ctx.Fail("a component needs a \"type\" name");
        ctx.component = type->get<std::string>();
        CheckKeys(c, {"type", "enabled", "fields"}, ctx);
        const TypeInfo* info = types_.Find(ctx.component);
        if (!info) ctx.Fail("unknown component type");
        if (!info->makeComponent) ctx.Fail("the type is not a component");
        std::unique_ptr<Component> made = info->makeComponent();
        Component* comp = made.get();
        comp->owner_ = &go;
        comp->callbacks_ = info->callbacks;
        comp->typeName_ = &info->name;
        comp->enabled_ = Optional<bool>(c, "enabled", true, ctx);
        go.components_.push_back(std::move(made));
        if (auto fields = c.find("fields"); fields != c.end())
            info->ReadFields(info->componentInstance(comp), *fields, ctx);
    }
    ctx.component.clear();
}

void SceneBuilder::Resolve(ReadContext& ctx) {
    auto fixups = std::move(ctx.fixups);
    ctx.fixups.clear();
    for (auto& fix : fixups) fix();
}

void SceneBuilder::Wake(GameObject& root) {
    const Handle<GameObject> self(&root);
    root.dormant_ = false;
    if (root.activeInHierarchy_) root.ActivateComponents();
    if (!self) return;
    std::vector<Handle<GameObject>> children;
    for (const auto& child : root.transform().children_) children.emplace_back(child.get());
    for (const auto& h : children)
        if (GameObject* child = h.Get(); child && child->dormant_) Wake(*child);
}

GameObject* SceneBuilder::Place(const Template& asset, Scene& scene, Transform* parent) {
    Scene staging("staging", "", -1);
    Engine& engine = Engine::Current();
    SceneBuilder builder(engine.assets(), TypeRegistry::Global());
    builder.BuildObject(asset.root, asset.path, staging);
    std::unique_ptr<GameObject> root = std::move(staging.roots_.front());
    staging.roots_.clear();
    root->SetSceneRecursive(&scene);
    GameObject* go = root.get();
    if (parent) {
        go->transform().parent_ = parent;
        parent->children_.push_back(std::move(root));
    } else {
        scene.roots_.push_back(std::move(root));
    }
    go->RecomputeDormantActivity();  // under the new parent; dormant objects get no calls
    return go;
}

namespace {
// Builds the copy where it belongs, still dormant; nullptr (logged) when it cannot be built.
GameObject* PlaceCopy(const Template& asset, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : Engine::Current().scenes().GetActiveScene();
    if (!scene) {
        Log::Error("Instantiate: no active scene for \"" + asset.path + "\"");
        return nullptr;
    }
    try {
        return SceneBuilder::Place(asset, *scene, parent);
    } catch (const std::exception& e) {
        Log::Error(std::string("Instantiate failed: ") + e.what());
        return nullptr;
    }
}
}  // namespace

GameObject* Instantiate(const Template& asset, Transform* parent) {
    GameObject* go = PlaceCopy(asset, parent);
    if (go) SceneBuilder::Wake(*go);
    return go;
}

GameObject* Instantiate(const Template& asset, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* go = PlaceCopy(asset, parent);
    if (!go) return nullptr;
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    SceneBuilder::Wake(*go);
    return go;
}

}  // namespace engine
