/*
 * Turns the strings a field may hold into what they stand for: a resource's value, an asset path,
 * a scene object or a template. Resources and templates are looked up at once, while object ids
 * are queued in ctx.fixups and resolved when those run. The field an id is meant for must
 * therefore stay at its address until then.
 */
#include "engine/assets/FieldCodec.h"

namespace engine {

const Json& codec::Value(const Json& v, ReadContext& ctx, std::string_view expected) {
    if (!v.is_string()) return v;
    const std::string name = v.get<std::string>();
    const Json* found = ctx.FindResource(name);
    // Fail must not return: found is dereferenced right after this.
    if (!found)
        ctx.Fail(fmt::format("expected {}, got the string \"{}\", which names no resource (resources here: {})",
                             expected, name, ctx.ResourceNames()));
    // Names are followed one step only, so a resource holding another resource's name is refused
    // and two names cannot lead to each other in a loop.
    if (found->is_string())
        ctx.Fail(
            fmt::format("resource \"{}\" holds only the string {}; a resource holds a value", name, found->dump()));
    return *found;
}

std::string codec::AssetPath(const Json& v, ReadContext& ctx, std::string_view extension) {
    const std::string path = v.get<std::string>();
    if (std::string problem = ctx.assets->NameProblem(path, extension); !problem.empty()) ctx.Fail(problem);
    return path;
}

void codec::Deferred(const Json& v, ReadContext& ctx, std::function<void(GameObject&, ReadContext&)> assign) {
    if (v.is_null()) return;
    if (!v.is_string()) ctx.Fail("expected the id of an object, got " + DescribeJson(v));
    // Keep the location for the message: the fix-up runs after the whole file is read.
    ReadContext where;
    where.file = ctx.file;
    where.object = ctx.object;
    where.component = ctx.component;
    where.field = ctx.field;
    const std::string id = v.get<std::string>();
    // The lambda owns copies of all it needs, because ctx moves on to other fields before it runs.
    // Without a finder the id is reported as dangling.
    ctx.fixups.push_back([id, where, assign = std::move(assign), find = ctx.findObject]() mutable {
        GameObject* go = find ? find(id) : nullptr;
        if (!go) where.Fail("dangling reference: no object with id \"" + id + "\"");
        assign(*go, where);
    });
}

void FieldCodec<TemplateRef>::Read(const Json& v, TemplateRef& out, ReadContext& ctx) {
    if (v.is_null()) return out.asset.reset();
    if (!v.is_string()) ctx.Fail("expected a template path, got " + DescribeJson(v));
    const std::string path = codec::AssetPath(v, ctx);
    // Many fields name the same few templates: once one is loaded, the file system is not asked
    // again whether it is there.
    if (!ctx.assets->HasTemplate(path) && !ctx.assets->Exists(path)) ctx.Fail("no template at " + AssetName(path));
    out.asset = ctx.assets->LoadTemplate(path);
}

}  // namespace engine
