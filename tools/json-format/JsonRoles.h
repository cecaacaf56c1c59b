#pragma once
// What an object or array stands for in a level or data file. The role decides the key order and
// whether a value is always written expanded; it follows from the value's place in the file alone:
// the root, a scene's "objects", a scene object's "children" and "components".

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace jsonformat {

using Json = nlohmann::ordered_json;

enum class Role {
    Plain,          // original key order, inline when it fits
    FileRoot,       // the root of a scene or data file
    TemplateRoot,   // the root of a template file: a file root that is a scene object as well
    ObjectList,     // a scene's "objects" or a scene object's "children"
    SceneObject,    // an element of an object list: always expanded
    ComponentList,  // a scene object's "components"
    Component,      // an element of a component list that has a "type"
};

// The root's role: a template when it has a scene object's parts and none of a scene or data file.
Role RootRole(const Json& root);

// The role of `child`, the member `key` of an object of role `parent`.
Role MemberRole(Role parent, std::string_view key, const Json& child);

// The role of `element`, an element of an array of role `parent`.
Role ElementRole(Role parent, const Json& element);

// Never written on one line: a template root, a list of scene objects (one object a line at
// least) and a scene object with components or children; a bare one (a waypoint, a holder) is
// one line when it fits.
bool AlwaysExpanded(Role role, const Json& value);

// An object's members in the canonical order: the keys its role knows in their fixed order, then
// every other key in its original order.
std::vector<std::pair<const std::string*, const Json*>> OrderedMembers(const Json& object, Role role);

}  // namespace jsonformat
