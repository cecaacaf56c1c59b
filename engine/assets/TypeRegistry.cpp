#include "engine/assets/TypeRegistry.h"

#include "engine/scene/GameObject.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

void TypeInfo::ReadFields(void* instance, const Json& object, ReadContext& ctx) const {
    if (!object.is_object()) ctx.Fail("expected an object of fields, got " + DescribeJson(object));
    const std::string outer = ctx.field;
    for (const auto& [key, value] : object.items()) {
        ctx.field = outer.empty() ? key : outer + "." + key;
        const FieldInfo* f = FindField(key);
        if (!f) ctx.Fail("unknown field of " + name);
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

void TypeRegistry::NameComponentType(const std::type_info& type, const std::string& name) {
    SetComponentTypeName(type, name);
}

}  // namespace engine
