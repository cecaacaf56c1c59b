#pragma once
// Scenes, templates and data assets as JSON files under one folder, loaded by path
// ("Corvanith/BuildNumber" is the file <root>/Corvanith/BuildNumber.json). Loaded assets are
// cached; an absent asset reads as nullptr, a broken one is refused with SceneError.
// A data asset file is {"type", "resources" (named values its fields may refer to), "fields"}.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"

namespace engine {

// The name quoted for a message, control characters escaped.
std::string AssetName(std::string_view path);

class AssetDatabase {
public:
    // Deepest nesting of arrays and objects a file may have: far beyond any level file (a scene
    // object costs three levels), well short of what the recursive readers' stack allows.
    static constexpr std::size_t kMaxJsonDepth = 256;
    // Longest chain of templates built on templates ("base").
    static constexpr std::size_t kMaxTemplateChain = 64;

    AssetDatabase();

    // The folder assets are read from: by default the environment variable
    // STACKWORKS_ASSETS_DIR, else the one shipped with the running program (see ShippedFolder.h).
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }
    // Why no default folder was found, naming where it was looked for; "" once a root is known
    // (found or set).
    const std::string& RootProblem() const { return rootProblem_; }
    // The file behind an asset path (with `extension` added); throws SceneError when the name
    // is refused (see NameProblem).
    std::filesystem::path FileOf(std::string_view path, std::string_view extension = ".json") const;
    // Why an asset name cannot be used, or "" when it names a file inside the root: the one
    // check every name read from a file goes through.
    std::string NameProblem(std::string_view path, std::string_view extension = ".json") const;
    // True when the asset's file exists (false for a refused name).
    bool Exists(std::string_view path) const;

    // Reads and parses an asset's JSON; throws SceneError naming the file when broken or absent.
    Json ReadJson(std::string_view path) const;
    // A data asset: nullptr when absent; throws SceneError when broken.
    std::shared_ptr<DataAsset> LoadAsset(std::string_view path);
    // A data asset of type T: nullptr when absent, broken (logged) or of another type (logged).
    template <class T>
    std::shared_ptr<T> Load(std::string_view path);
    // A template, checked once by building it; throws SceneError when absent or broken.
    std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // A template's description with the template it starts from ("base") laid under it, and
    // so on down the chain; throws SceneError when absent, broken or built on itself.
    const Json& TemplateJson(std::string_view path);
    // True when the template's description has been read (and is kept): its file existed then,
    // and the copies built on it are built from what was read, so the file need not be asked
    // about again.
    bool HasTemplateJson(std::string_view path) const { return templateJson_.find(path) != templateJson_.end(); }
    // True once the template at `path` was loaded (and checked) by LoadTemplate.
    bool HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }
    // Forgets every cached asset (tests; re-reading edited files).
    void ClearCache();

private:
    // NameProblem without the cache.
    std::string CheckName(std::string_view path, std::string_view extension) const;
    // The canonical folder a name must stay in: the root, or the link at its top.
    const std::filesystem::path& WithinFolder(std::string_view path) const;
    // weakly_canonical(file), the folders' answers kept.
    std::filesystem::path CanonicalFile(const std::filesystem::path& file, std::error_code& ec) const;

    struct CanonicalFolder {
        std::filesystem::path path;
        std::error_code error;
    };

    std::filesystem::path root_;
    std::string rootProblem_;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> assets_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, Json, std::less<>> templateJson_;
    // NameProblem's verdicts by name and extension: a scene load asks about the same few
    // templates thousands of times, and each answer costs two walks of the path through the
    // file system. Forgotten with the other caches.
    mutable std::map<std::string, std::string, std::less<>> nameProblems_;
    // What CheckName learnt of the folders on the way, by top name and by folder path.
    mutable std::map<std::string, std::filesystem::path, std::less<>> withinFolders_;
    mutable std::map<std::string, CanonicalFolder, std::less<>> canonicalFolders_;
    // Templates whose chain is being laid out, to refuse a cycle.
    std::vector<std::string> expanding_;
};

template <class T>
std::shared_ptr<T> AssetDatabase::Load(std::string_view path) {
    std::shared_ptr<DataAsset> asset;
    try {
        asset = LoadAsset(path);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) Log::Error(std::string("Asset \"") + std::string(path) + "\" is not of the expected type");
    return typed;
}

}  // namespace engine
