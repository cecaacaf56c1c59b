#pragma once
// What a field reader needs: where it is (for error messages), how to find objects by id,
// the named resources in reach, and a list of reference fix-ups that run once every object of
// the file exists.

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class AssetDatabase;

using Json = nlohmann::json;

// A "resources" block (name -> value) and the block around it. An object built from a template
// sees the template's resources first, then its file's.
struct ResourceScope {
    const Json* table = nullptr;
    const ResourceScope* outer = nullptr;
};

// An enumerator a file named (its type and integer) and where, for checks that run once the
// whole file is read.
struct EnumUse {
    std::type_index type;
    long long value = 0;
    std::string where;
};

struct ReadContext {
    std::string file;
    std::string object;
    std::string component;
    std::string field;
    AssetDatabase* assets = nullptr;
    std::function<GameObject*(const std::string& id)> findObject;
    std::vector<std::function<void()>> fixups;
    const ResourceScope* resources = nullptr;
    // Where enumerators read are noted; nullptr when nobody asks.
    std::vector<EnumUse>* enumUses = nullptr;

    // Throws SceneError naming the file, object, component and field.
    [[noreturn]] void Fail(const std::string& what) const;
    // The location as text: file: object "x", component "Y", field "z".
    std::string Where() const;
    // The value of the resource of that name, innermost block first; nullptr when none.
    const Json* FindResource(const std::string& name) const;
    // The resource names in reach, for messages ("none" when there are none).
    std::string ResourceNames() const;
};

// A short description of a JSON value's kind for messages ("a string", "a number", ...).
std::string DescribeJson(const Json& value);

}  // namespace engine
