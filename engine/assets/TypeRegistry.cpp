/*
 * Looks up registered types by name and, through their TypeInfo, fills instances from JSON and
 * calls methods named by data. ReadFields finds the reader for each key with FindField and extends
 * ctx.field on the way, so errors show the full path. Instances travel as void*, which the stored
 * functions cast back to the concrete type.
 */
#include "engine/assets/TypeRegistry.h"

#include "engine/scene/GameObject.h"

namespace engine {

// Strips one prefix and never the whole name: "m_speed" gives "speed" and "__x" gives "_x", while
// "m_" and "_" stay as they are.
std::string_view FileFieldName(std::string_view declared) {
    if (declared.size() > 2 && declared.starts_with("m_")) return declared.substr(2);
    if (declared.size() > 1 && declared.starts_with('_')) return declared.substr(1);
    return declared;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // One pass: a declared name matching exactly wins over an earlier file name that matches.
    const FieldInfo* byFileName = nullptr;
    for (const FieldInfo& f : fields) {
        if (f.name == field) return &f;
        if (!byFileName && FileFieldName(f.name) == field) byFileName = &f;
    }
    return byFileName;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const MethodInfo& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

std::string TypeInfo::FieldNames() const {
    std::string names;
    for (const FieldInfo& f : fields) names += (names.empty() ? "" : ", ") + std::string(FileFieldName(f.name));
    return names.empty() ? "none" : names;
}

void TypeInfo::ReadFields(void* instance, const Json& object, ReadContext& ctx) const {
    if (!object.is_object()) ctx.Fail("expected an object of fields, got " + DescribeJson(object));
    // Empty for a component's own fields. A nested record continues the path so far: inside
    // "item", the key "price" gives "item.price".
    const std::string outer = ctx.field;
    for (const auto& [key, value] : object.items()) {
        // Assigned in place: the field's text reuses the context's buffer.
        if (outer.empty())
            ctx.field.assign(key);
        else
            ctx.field.assign(outer).append(".").append(key);
        const FieldInfo* f = FindField(key);
        if (!f) ctx.Fail("unknown field of " + name + "; its fields are " + FieldNames());
        f->read(instance, value, ctx);
    }
    ctx.field = outer;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

bool TypeRegistry::CallMethod(Component& component, std::string_view method) const {
    const TypeInfo* info = Find(component.TypeName());
    if (!info || !info->componentInstance) return false;
    const MethodInfo* m = info->FindMethod(method);
    if (!m) return false;
    // The stored call casts its void* straight to the concrete type, so it needs the address from
    // componentInstance; a Component pointer may differ from it.
    m->call(info->componentInstance(&component));
    return true;
}

std::size_t TypeRegistry::CallMethod(GameObject& object, std::string_view method) const {
    // Walks a copy, because a call may change the component list. Components added by a call are
    // not in it and are not called.
    std::vector<Handle<Component>> handles;
    handles.reserve(object.Components().size());
    for (const auto& c : object.Components()) handles.emplace_back(c.get());
    std::size_t called = 0;
    for (const Handle<Component>& h : handles)
        if (Component* c = h.Get(); c && CallMethod(*c, method)) ++called;
    return called;
}

void TypeRegistry::NameComponentType(const std::type_info& type, const std::string& name) {
    SetComponentTypeName(type, name);
}

}  // namespace engine
