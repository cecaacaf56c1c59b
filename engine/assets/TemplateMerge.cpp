#include "engine/assets/TemplateMerge.h"

#include <vector>

namespace engine {

namespace {

// Objects merge member by member; anything else is replaced.
void MergeValue(Json& into, const Json& over) {
    if (!into.is_object() || !over.is_object()) {
        into = over;
        return;
    }
    for (const auto& [key, value] : over.items()) {
        if (into.contains(key))
            MergeValue(into[key], value);
        else
            into[key] = value;
    }
}

// The first entry of `list` not yet taken whose `key` equals `value`, or -1.
int FindUnmatched(const Json& list, const std::vector<bool>& taken, const char* key, const Json& value) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!taken[i] && list[i].is_object() && list[i].value(key, Json()) == value) return int(i);
    return -1;
}

Json MergeComponents(const Json& base, const Json& over) {
    if (!base.is_array() || !over.is_array()) return over;
    Json out = base;
    std::vector<bool> taken(out.size(), false);
    for (const Json& c : over) {
        const int i = c.is_object() && c.contains("type") ? FindUnmatched(out, taken, "type", c["type"]) : -1;
        if (i < 0) {
            out.push_back(c);
            continue;
        }
        taken[i] = true;
        if (auto enabled = c.find("enabled"); enabled != c.end()) out[i]["enabled"] = *enabled;
        if (auto fields = c.find("fields"); fields != c.end()) {
            if (!out[i].contains("fields")) out[i]["fields"] = Json::object();
            MergeValue(out[i]["fields"], *fields);
        }
    }
    return out;
}

Json MergeChildren(const Json& base, const Json& over) {
    if (!base.is_array() || !over.is_array()) return over;
    Json out = base;
    std::vector<bool> taken(out.size(), false);
    for (const Json& child : over) {
        const int i =
            child.is_object() && child.contains("name") ? FindUnmatched(out, taken, "name", child["name"]) : -1;
        if (i < 0) {
            out.push_back(child);
            continue;
        }
        taken[i] = true;
        out[i] = child.contains("base") ? child : MergeObject(out[i], child);
    }
    return out;
}

}  // namespace

Json MergeObject(const Json& base, const Json& overlay) {
    if (!base.is_object() || !overlay.is_object()) return overlay;
    // Each member is copied once: the base's members the overlay leaves alone as they are, the
    // others as merged (a copy of the whole base first would copy them twice, the components
    // and children of every copy of a template among them).
    const auto replaced = [&overlay](const std::string& key) { return key != "base" && overlay.contains(key); };
    Json out = Json::object();
    for (const auto& [key, value] : base.items())
        if (!replaced(key)) out[key] = value;
    for (const auto& [key, value] : overlay.items()) {
        if (key == "base") continue;
        const auto kept = base.find(key);
        if (key == "components" && kept != base.end())
            out[key] = MergeComponents(*kept, value);
        else if (key == "children" && kept != base.end())
            out[key] = MergeChildren(*kept, value);
        else if (key == "resources" && kept != base.end() && kept->is_object() && value.is_object())
            (out[key] = *kept).update(value);
        else
            out[key] = value;
    }
    return out;
}

}  // namespace engine
