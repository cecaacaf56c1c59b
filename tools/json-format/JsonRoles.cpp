/*
 * Classifies the values of a level or data file and lists an object's members in their writing
 * order. RootRole gives the starting role, which then goes as the parent into MemberRole for an
 * object's members and ElementRole for an array's elements, so a wrong role near the root spreads
 * downwards. The key tables matter to OrderedMembers alone.
 */
#include "tools/json-format/JsonRoles.h"

#include <algorithm>
#include <initializer_list>

namespace jsonformat {
namespace {

const std::vector<std::string_view> kFileRootKeys = {"name", "type", "resources", "objects", "fields"};
const std::vector<std::string_view> kSceneObjectKeys = {"id",       "name",     "base",  "tag",        "active",
                                                        "position", "rotation", "scale", "components", "children"};
const std::vector<std::string_view> kComponentKeys = {"type", "enabled", "fields"};

// A template root is a scene object whose file-wide resources follow what it is built on.
std::vector<std::string_view> TemplateRootKeys() {
    std::vector<std::string_view> keys = kSceneObjectKeys;
    // Gives id, name, base, resources, tag and so on. "base" must stay in the scene object keys,
    // because find would otherwise return end() and the + 1 would step past it.
    keys.insert(std::find(keys.begin(), keys.end(), "base") + 1, "resources");
    return keys;
}

const std::vector<std::string_view>& KnownKeys(Role role) {
    static const std::vector<std::string_view> none;
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string_view> templateRoot = TemplateRootKeys();
    switch (role) {
        case Role::FileRoot: return kFileRootKeys;
        case Role::TemplateRoot: return templateRoot;
        case Role::SceneObject: return kSceneObjectKeys;
        case Role::Component: return kComponentKeys;
        default: return none;
    }
}

bool HasAny(const Json& object, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* key) { return object.contains(key); });
}

}  // namespace

Role RootRole(const Json& root) {
    if (!root.is_object()) return Role::Plain;
    // "objects" or "type" wins over scene object parts: a root with both "type" and "children" is
    // a file root, and so is an empty object.
    if (!HasAny(root, {"objects", "type"}) && HasAny(root, {"components", "children", "base"}))
        return Role::TemplateRoot;
    return Role::FileRoot;
}

Role MemberRole(Role parent, std::string_view key, const Json& child) {
    if (!child.is_array()) return Role::Plain;
    const bool sceneObject = parent == Role::SceneObject || parent == Role::TemplateRoot;
    if (parent == Role::FileRoot && key == "objects") return Role::ObjectList;
    if (sceneObject && key == "children") return Role::ObjectList;
    if (sceneObject && key == "components") return Role::ComponentList;
    return Role::Plain;
}

Role ElementRole(Role parent, const Json& element) {
    if (!element.is_object()) return Role::Plain;
    if (parent == Role::ObjectList) return Role::SceneObject;
    // A component without "type" becomes Plain, so its keys keep their original order.
    if (parent == Role::ComponentList && element.contains("type")) return Role::Component;
    return Role::Plain;
}

bool AlwaysExpanded(Role role, const Json& value) {
    switch (role) {
        case Role::TemplateRoot: return true;
        case Role::ObjectList: return !value.empty();
        // Presence is what counts: an empty "children" array still expands its object.
        case Role::SceneObject: return HasAny(value, {"components", "children"});
        default: return false;
    }
}

std::vector<std::pair<const std::string*, const Json*>> OrderedMembers(const Json& object, Role role) {
    const std::vector<std::string_view>& known = KnownKeys(role);
    // The pointers lead into `object`, so it must outlive the result and stay unmodified
    // meanwhile.
    std::vector<std::pair<const std::string*, const Json*>> members;
    members.reserve(object.size());
    for (std::string_view key : known) {
        // For a scene object with the keys zeta, name, id, this pass adds id and name, and the
        // next one adds zeta.
        const auto found = object.find(std::string(key));
        if (found != object.end()) members.emplace_back(&found.key(), &found.value());
    }
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            members.emplace_back(&it.key(), &it.value());
    return members;
}

}  // namespace jsonformat
