/*
 * Turns asset names into files under root_, reads them as JSON and builds shared data assets and
 * templates from them. A name is checked before its file is opened; ReadJson then feeds LoadAsset
 * directly, and feeds LoadTemplate through TemplateJson, which folds in the chain of bases.
 * Results and name checks are cached, even by const calls, so a change on disk to something
 * already cached goes unseen until ClearCache.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include <fmt/format.h>

#include "engine/assets/PlainJson.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/TemplateMerge.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/platform/ShippedFolder.h"

namespace engine {

// A folder that cannot be found does not throw here; the reason is kept in rootProblem_.
AssetDatabase::AssetDatabase() {
    ShippedFolder found = FindShippedFolder("assets", "STACKWORKS_ASSETS_DIR", STACKWORKS_DEFAULT_ASSETS_DIR);
    root_ = std::move(found.path);
    if (!found.error.empty()) rootProblem_ = found.error + "; name the folder with --assets or STACKWORKS_ASSETS_DIR";
}

// The caches hold answers worked out from the old root_, so they have to be emptied with it.
void AssetDatabase::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    rootProblem_.clear();
    ClearCache();
}

namespace {
// The name's own faults, before it meets the file system.
std::string SpellingProblem(std::string_view path) {
    // Comes before front(), which is undefined on an empty view.
    if (path.empty()) return "an empty asset name";
    if (path.front() == '/') return "an absolute path";
    for (const char c : path) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
        // non-ASCII UTF-8 name would be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "a control character";
        if (c == '\\') return "a backslash";
    }
    // Compares whole parts: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return "a \"..\" part";
    return "";
}

// True when `file` lies inside `root` (both canonical).
bool Inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    // Works on path parts, not on a text prefix: for root /a, the file /a/b/c gives "b/c" and is
    // inside, /ax/c gives "../ax/c" and is not. The root itself gives "." and is not inside
    // either.
    const std::filesystem::path rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// The whole file in one string, sized once from its length (a scene file is tens of kilobytes,
// read while the game runs); nullopt when it cannot be opened or read. Plain reads: a file
// stream's set-up costs more than reading such a file.
std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string text;
    // The size is only a hint for reserve; the loop reads until the end of the file, whatever
    // fstat said.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[16384];
    bool failed = false;
    for (;;) {
        // A read interrupted by a signal is tried again. Any other error discards what was read so
        // far, so a caller never gets half a file.
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return text;
}

// "line 3, column 7" for a byte offset the parser reports (counted from 1).
std::string JsonPosition(const std::string& text, std::size_t byte) {
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// How deep arrays and objects nest, outside strings; stops counting past `limit`.
std::size_t NestingDepth(const std::string& text, std::size_t limit) {
    // Brackets inside strings do not count, so [{"a":"]"}] has depth 2. Whether brackets match is
    // left to the parser.
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stops at limit + 1, which is all a caller needs to see that the limit is passed.
            if (deepest > limit) break;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test on depth above keeps a stray closing bracket from wrapping the unsigned
            // count below 0.
            --depth;
        }
    }
    return deepest;
}
}  // namespace

// Gives the name quoted and escaped as a JSON string. Invalid UTF-8 is replaced, because dump
// would otherwise throw while an error message is being put together.
std::string AssetName(std::string_view path) {
    return Json(std::string(path)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Returns "" for a good name, and caches good and bad answers alike. As an example of the key,
// "ab" with ".json" gives "2:ab.json", while "a" with "b.json" gives "1:ab.json".
std::string AssetDatabase::NameProblem(std::string_view path, std::string_view extension) const {
    // The name's length first keeps the key unambiguous whatever the two hold.
    std::string key = std::to_string(path.size());
    key.push_back(':');
    key.append(path).append(extension);
    if (auto it = nameProblems_.find(key); it != nameProblems_.end()) return it->second;
    return nameProblems_.emplace(std::move(key), CheckName(path, extension)).first->second;
}

// Spelling goes first because the folder checks need a non-empty relative name. A file that does
// not exist can still pass: this judges where the name leads, not whether anything is there.
std::string AssetDatabase::CheckName(std::string_view path, std::string_view extension) const {
    std::string fault = SpellingProblem(path);
    if (fault.empty()) {
        // A folder at the top of the root may be a link to a shared folder (a test's assets
        // borrowing the shipped catalogues); below that, nothing may lead out.
        std::error_code ec;
        const std::filesystem::path& within = WithinFolder(path);
        const auto file = CanonicalFile(root_ / (std::string(path) + std::string(extension)), ec);
        if (ec || !Inside(file, within)) fault = "a path that leads out of the assets folder";
    }
    if (fault.empty()) return "";
    return "asset name " + AssetName(path) + " refused: " + fault +
           "; names are relative paths inside the assets folder";
}

// For "levels/a" the bound is the target of root_/levels if that is a link, and otherwise the
// canonical root_. The answer is stored under the first part alone, so all names below one top
// folder share it.
const std::filesystem::path& AssetDatabase::WithinFolder(std::string_view path) const {
    const std::filesystem::path topName = *std::filesystem::path(path).begin();
    auto it = withinFolders_.find(topName.native());
    if (it == withinFolders_.end()) {
        std::error_code ec;
        const std::filesystem::path top = root_ / topName;
        it = withinFolders_
                 .emplace(topName.native(),
                          std::filesystem::weakly_canonical(std::filesystem::is_symlink(top, ec) ? top : root_, ec))
                 .first;
    }
    return it->second;
}

std::filesystem::path AssetDatabase::CanonicalFile(const std::filesystem::path& file, std::error_code& ec) const {
    // A file that is a link is resolved on its own; any other file is its folder's canonical
    // path and its name, the very answer weakly_canonical gives for the whole path, and the
    // folders are few.
    std::error_code linkError;
    if (std::filesystem::is_symlink(file, linkError)) return std::filesystem::weakly_canonical(file, ec);
    const std::filesystem::path folder = file.parent_path();
    auto it = canonicalFolders_.find(folder.native());
    if (it == canonicalFolders_.end()) {
        std::error_code folderError;
        std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, folderError);
        // A failure is stored with its error, so later files in that folder get the same refusal
        // without another look at the disk.
        it = canonicalFolders_.emplace(folder.native(), CanonicalFolder{std::move(canonical), folderError}).first;
    }
    ec = it->second.error;
    return (it->second.path / file.filename()).lexically_normal();
}

// Throws for a refused name but does not check that the file exists.
std::filesystem::path AssetDatabase::FileOf(std::string_view path, std::string_view extension) const {
    if (std::string problem = NameProblem(path, extension); !problem.empty()) throw SceneError(problem);
    return root_ / (std::string(path) + std::string(extension));
}

// Asks NameProblem first, so a refused name answers false where FileOf would throw.
bool AssetDatabase::Exists(std::string_view path) const {
    if (!NameProblem(path).empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FileOf(path), ec);
}

Json AssetDatabase::ReadJson(std::string_view path) const {
    const std::filesystem::path file = FileOf(path);
    std::optional<std::string> read = ReadAll(file);
    if (!read) throw SceneError(file.string() + ": cannot be read (missing or not readable)");
    const std::string& text = *read;
    // Runs before either parser is given the text, so nesting beyond the limit is reported here.
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
        throw SceneError(file.string() + fmt::format(": arrays and objects nest deeper than {} levels", kMaxJsonDepth));
    // Every shipped file is plain; the general parser takes the rest and words the errors.
    if (std::optional<Json> plain = ParsePlainJson(text)) return std::move(*plain);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser's own message quotes the text it last read; the position is enough.
        throw SceneError(file.string() + ": not valid JSON (" + JsonPosition(text, e.byte) + ")");
    } catch (const Json::out_of_range&) {
        throw SceneError(file.string() + ": not valid JSON (a number too large for a double)");
    }
}

// Hands out one shared instance per path until the cache is cleared. An absent file gives nullptr
// and is not remembered, so a file added later is found.
std::shared_ptr<DataAsset> AssetDatabase::LoadAsset(std::string_view path) {
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    FileOf(path);  // a refused name is an error, not an absent asset
    if (!Exists(path)) return nullptr;
    const Json json = ReadJson(path);
    ReadContext ctx;
    ctx.file = FileOf(path).string();
    ctx.assets = this;
    // The order matters: operator[] on a const Json is undefined for a missing key, so contains
    // has to come before it.
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        ctx.Fail("a data asset needs a \"type\" name");
    // A misspelt key such as "feilds" is reported instead of leaving the fields silently unread.
    for (const auto& [key, value] : json.items())
        if (key != "type" && key != "resources" && key != "fields") ctx.Fail("unknown key \"" + key + "\"");
    ResourceScope resources;
    if (auto it = json.find("resources"); it != json.end()) {
        if (!it->is_object()) ctx.Fail("\"resources\" should be an object of named values, got " + DescribeJson(*it));
        // Points into the local `json`, so both have to outlive the reading of the fields and the
        // fixups.
        resources.table = &*it;
        ctx.resources = &resources;
    }
    ctx.object = json["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Global().Find(ctx.object);
    if (!info || !info->makeAsset) ctx.Fail("unknown data asset type");
    std::shared_ptr<DataAsset> asset(info->makeAsset().release());
    if (auto fields = json.find("fields"); fields != json.end())
        info->ReadFields(info->assetInstance(asset.get()), *fields, ctx);
    // Runs once all the fields are read, and before this function returns, while `json` and
    // `resources` still exist.
    for (auto& fix : ctx.fixups) fix();
    // The path and file are set before OnLoaded so that it can use them. The asset is cached only
    // after OnLoaded, so a load that throws leaves no entry behind.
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
        // Builds the template once in a throwaway scene, so a faulty one fails when it is loaded
        // and not when it is first used.
        Scene staging("staging", "", -1);
        SceneBuilder(*this, TypeRegistry::Global()).BuildObject(made->root, FileOf(path).string(), staging);
    } catch (...) {
        // Without this, the next request would be given the template that has just failed.
        templates_.erase(templates_.find(path));
        throw;
    }
    return made;
}

// Returns a reference into the cache, which ClearCache ends. expanding_ lists the templates whose
// bases are being resolved, outermost first: if a is based on b and b on a, the third call finds a
// in the list and reports "a -> b -> a".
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
        if (std::string problem = NameProblem(basePath); !problem.empty())
            throw SceneError(file + ": field \"base\": " + problem);
        if (!Exists(basePath)) throw SceneError(file + ": no template at " + AssetName(basePath) + " (the \"base\")");
        // Tested before the push, so expanding_ never grows past kMaxTemplateChain names.
        if (expanding_.size() >= kMaxTemplateChain)
            throw SceneError(
                file + fmt::format(": templates built on templates deeper than {} levels", kMaxTemplateChain));
        expanding_.emplace_back(path);
        try {
            // The recursive call returns the base with its own bases already folded in, so each
            // level merges just two objects.
            json = MergeObject(TemplateJson(basePath), json);
        } catch (...) {
            // The name has to come off on failure too, or a later load of this template would be
            // reported as a cycle.
            expanding_.pop_back();
            throw;
        }
        expanding_.pop_back();
    }
    return templateJson_.emplace(std::string(path), std::move(json)).first->second;
}

// Assets and templates already handed out live on through their shared pointers; a later load
// makes new ones.
void AssetDatabase::ClearCache() {
    assets_.clear();
    templates_.clear();
    templateJson_.clear();
    nameProblems_.clear();
    withinFolders_.clear();
    canonicalFolders_.clear();
}

}  // namespace engine
