#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/TemplateMerge.h"
#include "engine/assets/TypeRegistry.h"

namespace engine {

AssetDatabase::AssetDatabase() {
    const char* env = std::getenv("STACKWORKS_ASSETS_DIR");
    root_ = (env && *env) ? std::filesystem::path(env) : std::filesystem::path(STACKWORKS_DEFAULT_ASSETS_DIR);
}

void AssetDatabase::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    ClearCache();
}

std::filesystem::path AssetDatabase::FileOf(std::string_view path) const {
    return root_ / (std::string(path) + ".json");
}

bool AssetDatabase::Exists(std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(path), ec);
}

Json AssetDatabase::ReadJson(std::string_view path) const {
    const std::filesystem::path file = FileOf(path);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": cannot be read (missing or not readable)");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        throw SceneError(file.string() + ": not valid JSON: " + e.what());
    }
}

std::shared_ptr<DataAsset> AssetDatabase::LoadAsset(std::string_view path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    if (!Exists(path)) return nullptr;
    const Json json = ReadJson(path);
    ReadContext ctx;
    ctx.file = FileOf(path).string();
    ctx.assets = this;
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        ctx.Fail("a data asset needs a \"type\" name");
    for (const auto& [key, value] : json.items())
        if (key != "type" && key != "resources" && key != "fields") ctx.Fail("unknown key \"" + key + "\"");
    ResourceScope resources;
    if (auto it = json.find("resources"); it != json.end()) {
        if (!it->is_object()) ctx.Fail("\"resources\" should be an object of named values, got " + DescribeJson(*it));
        resources.table = &*it;
        ctx.resources = &resources;
    }
    ctx.object = json["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Global().Find(ctx.object);
    if (!info || !info->makeAsset) ctx.Fail("unknown data asset type");
    std::shared_ptr<DataAsset> asset(info->makeAsset().release());
    if (auto fields = json.find("fields"); fields != json.end())
        info->ReadFields(info->assetInstance(asset.get()), *fields, ctx);
    for (auto& fix : ctx.fixups) fix();
    asset->path_ = std::string(path);
    asset->file_ = ctx.file;
    asset->OnLoaded();
    assets_.emplace(std::string(path), asset);
    return asset;
}

std::shared_ptr<const Template> AssetDatabase::LoadTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    auto made = std::make_shared<Template>();
    made->path = std::string(path);
    made->root = TemplateJson(path);
    // Cached before the check so that a template naming itself (a child slot) terminates.
    templates_.emplace(std::string(path), made);
    try {
        Scene staging("staging", "", -1);
        SceneBuilder(*this, TypeRegistry::Global()).BuildObject(made->root, FileOf(path).string(), staging);
    } catch (...) {
        templates_.erase(templates_.find(path));
        throw;
    }
    return made;
}

const Json& AssetDatabase::TemplateJson(std::string_view path) {
    if (auto it = templateJson_.find(path); it != templateJson_.end()) return it->second;
    const std::string file = FileOf(path).string();
    if (std::find(expanding_.begin(), expanding_.end(), path) != expanding_.end()) {
        std::string chain;
        for (const std::string& p : expanding_) chain += p + " -> ";
        throw SceneError(file + ": template cycle: " + chain + std::string(path));
    }
    Json json = ReadJson(path);
    if (auto base = json.find("base"); json.is_object() && base != json.end()) {
        if (!base->is_string())
            throw SceneError(file + ": \"base\" should be a template path, got " + DescribeJson(*base));
        const std::string basePath = base->get<std::string>();
        if (!Exists(basePath)) throw SceneError(file + ": no template at \"" + basePath + "\" (the \"base\")");
        expanding_.emplace_back(path);
        try {
            json = MergeObject(TemplateJson(basePath), json);
        } catch (...) {
            expanding_.pop_back();
            throw;
        }
        expanding_.pop_back();
    }
    return templateJson_.emplace(std::string(path), std::move(json)).first->second;
}

void AssetDatabase::ClearCache() {
    assets_.clear();
    templates_.clear();
    templateJson_.clear();
}

}  // namespace engine
