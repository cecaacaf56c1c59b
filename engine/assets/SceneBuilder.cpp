/*
 * Turns JSON descriptions into trees of dormant GameObjects and wakes them afterwards. MakeObject
 * sends an object with a "base" through MakeInstance, which merges it over its template; both
 * routes end in MakeOwnObject, which attaches the object, reads its members and components and
 * recurses into its children. One ReadContext travels through the build with the error location,
 * id lookup, resource blocks and fix-ups, while current_ is the scope that children's ids go into.
 * Resolve runs the fix-ups once the whole tree exists, and Wake must come after it. Place builds
 * in a staging scene, so the target receives only finished trees.
 */
#include "engine/assets/SceneBuilder.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/TemplateMerge.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// The keys each part of a scene file may have; sets made once, not for every object read.
const std::set<std::string, std::less<>> kSceneKeys{"name", "resources", "objects"};
// "base" is not listed, because the merge in MakeInstance drops the object's own one before
// MakeOwnObject checks the keys.
const std::set<std::string, std::less<>> kObjectKeys{"id",       "name",  "tag",       "active",     "position",
                                                     "rotation", "scale", "resources", "components", "children"};
const std::set<std::string, std::less<>> kComponentKeys{"type", "enabled", "fields"};

void CheckKeys(const Json& o, const std::set<std::string, std::less<>>& allowed, ReadContext& ctx) {
    if (!o.is_object()) ctx.Fail("expected an object, got " + DescribeJson(o));
    // The first key outside `allowed` stops the build, so a misspelt optional member is reported
    // instead of quietly taking its default.
    for (const auto& [key, value] : o.items())
        if (!allowed.count(key)) ctx.Fail("unknown key \"" + key + "\"");
}

// Gives `fallback` only when the key is absent; a key present with null still goes to the codec.
// The key stands in ctx.field during the read so that an error names it, and the outer field is
// put back afterwards.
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
    EnterScope(*current_, ctx);
    return ctx;
}

void SceneBuilder::EnterScope(const IdScope& scope, ReadContext& ctx) {
    // Holds the scope by reference, so ids registered later are found too. The scopes sit in a
    // deque that is only appended to, which keeps their addresses valid for as long as the builder
    // lives, even for a copy of this function kept by a fix-up.
    ctx.findObject = [&scope](const std::string& id) -> GameObject* {
        // Inner ids win: when an instance and its file both have a "door", a reference inside the
        // instance gets the instance's own.
        for (const IdScope* s = &scope; s; s = s->outer)
            if (auto it = s->ids.find(id); it != s->ids.end()) return it->second;
        return nullptr;
    };
}

void SceneBuilder::BuildScene(const Json& sceneJson, const std::string& file, Scene& scene) {
    ReadContext ctx = MakeContext(file);
    std::vector<EnumUse> uses;
    // Enumerators are collected for the scene checks at the end; BuildObject runs no such checks
    // and leaves enumUses null.
    ctx.enumUses = &uses;
    CheckKeys(sceneJson, kSceneKeys, ctx);
    ResourceScope resources;
    if (auto it = sceneJson.find("resources"); it != sceneJson.end()) {
        if (!it->is_object()) ctx.Fail("\"resources\" should be an object of named values, got " + DescribeJson(*it));
        resources.table = &*it;
        ctx.resources = &resources;
    }
    auto objects = sceneJson.find("objects");
    if (objects != sceneJson.end()) {
        if (!objects->is_array()) ctx.Fail("\"objects\" should be an array, got " + DescribeJson(*objects));
        for (const Json& o : *objects) MakeObject(o, scene, nullptr, ctx);
    }
    // Every id is registered by now, so an object may refer to one listed after it. The checks
    // that follow see the references already set.
    Resolve(ctx);
    for (const auto& [name, check] : types_.SceneChecks()) check(scene, uses);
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
    // depth_ counts the objects already open. A root enters at 0, so with a limit of 64 the 64th
    // level passes and the 65th fails. The name is read here because MakeOwnObject, which normally
    // sets it, is not reached.
    if (depth_ >= kMaxObjectDepth) {
        ctx.object = Optional<std::string>(o, "name", Optional<std::string>(o, "id", "Object", ctx), ctx);
        ctx.field = "children";
        ctx.Fail(fmt::format("objects nest deeper than {} levels", kMaxObjectDepth));
    }
    ++depth_;
    GameObject& made =
        o.contains("base") ? MakeInstance(o, scene, parent, ctx) : MakeOwnObject(o, scene, parent, *current_, ctx);
    --depth_;
    return made;
}

GameObject& SceneBuilder::MakeInstance(const Json& o, Scene& scene, Transform* parent, ReadContext& ctx) {
    // "name" wins over "id", and "Object" stands in for both. The id is read first, so an
    // unreadable one fails even when a name is given.
    ctx.object = Optional<std::string>(o, "name", Optional<std::string>(o, "id", "Object", ctx), ctx);
    const std::string path = Optional<std::string>(o, "base", "", ctx);
    if (std::string problem = assets_.NameProblem(path); !problem.empty()) {
        ctx.field = "base";
        ctx.Fail(problem);
    }
    // A scene and the copies made as the game runs build on the same few templates: once one
    // was read, the next copy is built from it without asking the file system.
    if (!assets_.HasTemplateJson(path) && !assets_.Exists(path))
        ctx.Fail("no template at " + AssetName(path) + " (the object's \"base\")");
    // instancing_ holds only the templates still open around this object. Using one twice side by
    // side is fine, while one that appears among its own descendants is refused here.
    if (std::find(instancing_.begin(), instancing_.end(), path) != instancing_.end())
        ctx.Fail("template cycle: \"" + path + "\" is built on itself");
    const Json* baseJson = nullptr;
    try {
        baseJson = &assets_.TemplateJson(path);
    } catch (const SceneError& e) {
        ctx.Fail(std::string("its base cannot be used: ") + e.what());
    }
    const Json& base = *baseJson;
    Json merged = MergeObject(base, o);
    // The file knows the object by its own id only; the base's root id stays inside.
    if (!o.contains("id")) merged.erase("id");
    // The instance's own id goes into `outer`, where the file can refer to it, and its children's
    // ids go into `inner` through current_. Two copies of one template can therefore both hold a
    // child "lid" without a duplicate error.
    IdScope& outer = *current_;
    IdScope& inner = scopes_.emplace_back(IdScope{{}, &outer});
    const std::string file = ctx.file;
    instancing_.push_back(path);
    current_ = &inner;
    EnterScope(inner, ctx);
    ctx.file = file + " (object built on " + path + ")";
    GameObject& go = MakeOwnObject(merged, scene, parent, outer, ctx);
    // An object "crate1" over a base whose id is "root" is "crate1" to the file and "root" to
    // references inside the instance.
    if (auto id = base.find("id"); id != base.end() && id->is_string())
        Register(id->get<std::string>(), go, inner, ctx);
    // Without putting these back, the siblings that follow would register and look up their ids
    // inside this instance, and their errors would name its template.
    ctx.file = file;
    instancing_.pop_back();
    current_ = &outer;
    EnterScope(outer, ctx);
    return go;
}

void SceneBuilder::Register(const std::string& id, GameObject& go, IdScope& scope, ReadContext& ctx) {
    // An empty id means none was given. Repeats are refused within one scope only; an inner scope
    // may reuse an outer id and then hides it.
    if (!id.empty() && !scope.ids.emplace(id, &go).second) ctx.Fail("duplicate object id \"" + id + "\"");
}

GameObject& SceneBuilder::MakeOwnObject(const Json& o, Scene& scene, Transform* parent, IdScope& idScope,
                                        ReadContext& ctx) {
    const std::string id = Optional<std::string>(o, "id", "", ctx);
    ctx.object = Optional<std::string>(o, "name", id.empty() ? "Object" : id, ctx);
    CheckKeys(o, kObjectKeys, ctx);
    auto* go = new GameObject(ctx.object, &scene);
    go->dormant_ = true;
    // The list owns the object before its remaining members are read, so if one of those fails the
    // object is freed along with its parent or scene.
    if (parent) {
        parent->children_.emplace_back(go);
        go->transform().parent_ = parent;
    } else {
        scene.roots_.emplace_back(go);
    }
    Register(id, *go, idScope, ctx);
    const ResourceScope* outerResources = ctx.resources;
    // Lives on this call's stack, so ctx.resources must go back to the outer block before
    // returning. It is linked in only once it has a table, because FindResource uses the table
    // without a null test.
    ResourceScope resources{nullptr, outerResources};
    if (auto it = o.find("resources"); it != o.end()) {
        if (!it->is_object()) ctx.Fail("\"resources\" should be an object of named values, got " + DescribeJson(*it));
        resources.table = &*it;
        ctx.resources = &resources;
    }
    go->tag_ = Optional<std::string>(o, "tag", "Untagged", ctx);
    go->activeSelf_ = Optional<bool>(o, "active", true, ctx);
    // The parent's value is already settled, since children are built last: an active child of an
    // inactive parent gets false.
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    Transform& t = go->transform();
    t.SetLocalPosition(Optional<Vector3>(o, "position", Vector3{0, 0, 0}, ctx));
    t.SetLocalRotation(Optional<Quaternion>(o, "rotation", Quaternion::identity(), ctx));
    t.SetLocalScale(Optional<Vector3>(o, "scale", Vector3{1, 1, 1}, ctx));
    if (auto it = o.find("components"); it != o.end()) AddComponents(*it, *go, ctx);
    if (auto it = o.find("children"); it != o.end()) {
        if (!it->is_array()) ctx.Fail("\"children\" should be an array, got " + DescribeJson(*it));
        for (const Json& child : *it) MakeObject(child, scene, &t, ctx);
    }
    ctx.resources = outerResources;
    return *go;
}

void SceneBuilder::AddComponents(const Json& list, GameObject& go, ReadContext& ctx) {
    if (!list.is_array()) ctx.Fail("\"components\" should be an array, got " + DescribeJson(list));
    struct Read {
        const TypeInfo* info;
        Component* component;
        const Json* fields;
    };
    std::vector<Read> read;
    for (const Json& c : list) {
        ctx.component.clear();
        ctx.field.clear();
        if (!c.is_object()) ctx.Fail("expected a component object, got " + DescribeJson(c));
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) ctx.Fail("a component needs a \"type\" name");
        ctx.component = type->get<std::string>();
        CheckKeys(c, kComponentKeys, ctx);
        const TypeInfo* info = types_.Find(ctx.component);
        if (!info) ctx.Fail("unknown component type");
        if (!info->makeComponent) ctx.Fail("the type is not a component");
        std::unique_ptr<Component> made = info->makeComponent();
        Component* comp = made.get();
        comp->owner_ = &go;
        comp->callbacks_ = info->callbacks;
        comp->typeName_ = &info->name;
        comp->enabled_ = Optional<bool>(c, "enabled", true, ctx);
        // The object owns the component from here on. `comp` stays valid, as moving the unique_ptr
        // does not move the component.
        go.components_.push_back(std::move(made));
        auto fields = c.find("fields");
        if (fields != c.end()) info->ReadFields(info->componentInstance(comp), *fields, ctx);
        read.push_back({info, comp, fields != c.end() ? &*fields : nullptr});
    }
    // After the whole list, so a step may read a component listed after its own.
    static const Json none = Json::object();
    for (const Read& r : read) {
        ctx.component = r.info->name;
        for (const auto& step : r.info->afterRead)
            step(r.info->componentInstance(r.component), r.fields ? *r.fields : none);
    }
    // Otherwise a later error about the object itself, such as "children" not being an array,
    // would name the last component.
    ctx.component.clear();
}

void SceneBuilder::Resolve(ReadContext& ctx) {
    // Moved to a local list, so a fix-up that adds another cannot disturb the loop.
    auto fixups = std::move(ctx.fixups);
    ctx.fixups.clear();
    for (auto& fix : fixups) fix();
}

void SceneBuilder::Wake(GameObject& root) {
    // The calls made while activating may destroy this very object, so the handle is tested before
    // `root` is touched again.
    const Handle<GameObject> self(&root);
    root.dormant_ = false;
    // An inactive object only loses its dormant mark; its children are still visited.
    if (root.activeInHierarchy_) root.ActivateComponents();
    if (!self) return;
    // Held as handles because waking one child may destroy or move others. The list is taken after
    // the root's own calls, so children added by them are in it, and the dormant_ test skips those
    // already awake.
    std::vector<Handle<GameObject>> children;
    for (const auto& child : root.transform().children_) children.emplace_back(child.get());
    for (const auto& h : children)
        if (GameObject* child = h.Get(); child && child->dormant_) Wake(*child);
}

GameObject* SceneBuilder::Place(const Template& asset, Scene& scene, Transform* parent) {
    // If the build throws, the half-made tree is destroyed with this scene and `scene` has not
    // been touched.
    Scene staging("staging", "", -1);
    Engine& engine = Engine::Current();
    SceneBuilder builder(engine.assets(), TypeRegistry::Global());
    builder.BuildObject(asset.root, asset.path, staging);
    std::unique_ptr<GameObject> root = std::move(staging.roots_.front());
    // Drops the null pointer left by the move. The objects keep their addresses, so pointers
    // between them stay good.
    staging.roots_.clear();
    root->SetSceneRecursive(&scene);
    GameObject* go = root.get();
    auto& list = parent ? parent->children_ : scene.roots_;
    go->transform().parent_ = parent;
    // Taken before the append: under a parent with three children the copy gets index 3.
    go->transform().siblingIndex_ = list.size();
    list.push_back(std::move(root));
    go->transform().MarkPoseChanged();  // under a new parent: poses cached while building are stale
    go->RecomputeDormantActivity();     // under the new parent; dormant objects get no calls
    return go;
}

namespace {
// Builds the copy where it belongs, still dormant; nullptr (logged) when it cannot be built.
GameObject* PlaceCopy(const Template& asset, Transform* parent) {
    // A parent decides the scene, which need not be the active one.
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

GameObject* Instantiate(const Template& asset, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    GameObject* go = PlaceCopy(asset, parent);
    if (!go) return nullptr;
    // Set between placing and waking, so OnCreate and OnEnable already see the requested pose.
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    SceneBuilder::Wake(*go);
    return go;
}

}  // namespace engine
