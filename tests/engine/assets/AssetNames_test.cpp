// Asset names read from level files stay inside the assets folder: names that climb out (".."
// parts, absolute paths, a NUL that cuts the extension off, backslashes, control characters,
// symbolic links) are refused with the file, object and field named, and no message quotes the
// text of a file it read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/Template.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "support/TestFiles.h"

namespace {

using namespace std::string_literals;

constexpr const char* kSecret = "TOPSECRET";

// Holds the kinds of field that name an asset.
class AssetHolder : public engine::Component {
public:
    engine::TemplateRef crate;
    std::shared_ptr<engine::DataAsset> data;
    static void Describe(auto& type) { type.Field("crate", &AssetHolder::crate).Field("data", &AssetHolder::data); }
};

// <tmp>/assets (the root: a template, a broken catalogue, links) and <tmp>/outside
// (a file the root must not reach, whose first line is not JSON).
class AssetsConfinedNames : public ::testing::Test {
protected:
    AssetsConfinedNames() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().RegisterComponent<AssetHolder>("AssetHolder");
        const auto top = testfiles::FreshFolder("engine-assets", "confined");
        root_ = top / "assets";
        testfiles::WriteFile(top / "outside/Secret.json", std::string("\"") + kSecret + " first line\n");
        testfiles::WriteFile(root_ / "templates/Crate.json", R"({"name": "Crate"})");
        testfiles::WriteFile(root_ / "data/Broken.json", std::string("{\"a\": \"") + kSecret + "\n");
        testfiles::WriteFile(root_ / "build.json", R"({"scenes": ["scenes/Main"]})");
        // A link below the top of the root leads out; one at the top shares a folder.
        std::filesystem::create_directory_symlink(top / "outside", root_ / "templates/linked");
        std::filesystem::create_directory_symlink(root_ / "templates", root_ / "shared");
        // So does a file that is a link, though its folder is inside.
        std::filesystem::create_symlink(top / "outside/Secret.json", root_ / "templates/Escape.json");
        engine_.assets().SetRoot(root_);
    }

    // Loads a scene of one object with `object` as its JSON; the error's message, "" when none.
    std::string LoadError(const std::string& object) {
        testfiles::WriteFile(root_ / "scenes/Main.json", R"({"name": "Main", "objects": [)" + object + "]}");
        engine_.assets().ClearCache();
        EXPECT_EQ(engine_.scenes().LoadBuildList(), "");
        try {
            engine_.scenes().LoadScene(0);
        } catch (const engine::SceneError& e) {
            return e.what();
        }
        return "";
    }

    engine::Engine engine_;
    std::filesystem::path root_;
};

TEST_F(AssetsConfinedNames, NamesThatLeaveTheFolderAreRefused) {
    const engine::AssetDatabase& assets = engine_.assets();
    struct Case {
        std::string name;
        const char* because;
    };
    const Case refused[] = {
        {"../outside/Secret", "a \"..\" part"},
        {"templates/../../outside/Secret", "a \"..\" part"},
        {(root_.parent_path() / "outside/Secret").string(), "an absolute path"},
        {"../outside/Secret.json\0"s, "a control character"},
        {"templates/Crate\0"s, "a control character"},
        {"templates\\Crate", "a backslash"},
        {"templates/Cr\x1b"
         "ate",
         "a control character"},
        {"templates/linked/Secret", "leads out of the assets folder"},
        {"templates/Escape", "leads out of the assets folder"},
        {"", "an empty asset name"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(engine::AssetName(c.name));
        const std::string problem = assets.NameProblem(c.name);
        EXPECT_NE(problem.find(c.because), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\0'), std::string::npos) << "control characters are escaped in the message";
        EXPECT_THROW(assets.FileOf(c.name), engine::SceneError);
        EXPECT_FALSE(assets.Exists(c.name));
    }
    EXPECT_TRUE(assets.Exists("shared/Crate")) << "a folder at the top may be a link";
    for (const char* fine : {"templates/Crate", "templates/./Crate", "data/Missing"}) {
        EXPECT_EQ(assets.NameProblem(fine), "") << fine;
        EXPECT_EQ(assets.FileOf(fine), root_ / (std::string(fine) + ".json"));
    }
    EXPECT_TRUE(assets.Exists("templates/Crate"));
}

// Verdicts on names are kept with the loaded assets; clearing the caches looks again, so a
// link made since is seen.
TEST_F(AssetsConfinedNames, ClearingTheCachesChecksNamesAfresh) {
    engine::AssetDatabase& assets = engine_.assets();
    EXPECT_EQ(assets.NameProblem("templates/Later"), "");
    std::filesystem::create_symlink(root_.parent_path() / "outside/Secret.json", root_ / "templates/Later.json");
    assets.ClearCache();
    EXPECT_NE(assets.NameProblem("templates/Later").find("leads out of the assets folder"), std::string::npos);
    EXPECT_FALSE(assets.Exists("templates/Later"));
}

TEST_F(AssetsConfinedNames, SceneFieldsNamingOutsideFilesAreRefusedWithTheField) {
    struct Case {
        std::string object;
        std::string mentions;
    };
    const std::string absolute = (root_.parent_path() / "outside/Secret").string();
    const Case cases[] = {
        {R"({"name": "Pad", "base": "../outside/Secret"})", R"(object "Pad", field "base": asset name)"},
        {R"({"name": "Pad", "base": "templates/linked/Secret"})", R"(object "Pad", field "base": asset name)"},
        {R"({"name": "Holder", "components": [{"type": "AssetHolder", "fields": {"crate": "../outside/Secret"}}]})",
         R"(component "AssetHolder", field "crate": asset name)"},
        {R"({"name": "Holder", "components": [{"type": "AssetHolder", "fields": {"data": ")" + absolute + R"("}}]})",
         R"(component "AssetHolder", field "data": asset name)"},
        {R"({"name": "Holder", "components": [{"type": "AssetHolder", "fields": {"data": "../outside/Secret.json\u0000"}}]})",
         R"(field "data": asset name "../outside/Secret.json\u0000" refused)"},
        {R"({"name": "Box", "components": [{"type": "Renderer", "fields": {"material": {"texture": "../../outside/Secret"}}}]})",
         R"(component "Renderer", field "material.texture": asset name "textures/../../outside/Secret")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        const std::string error = LoadError(c.object);
        EXPECT_NE(error.find("Main.json: object "), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find("refused"), std::string::npos) << error;
        EXPECT_EQ(error.find(kSecret), std::string::npos) << error;
    }
    // A texture inside the assets folder is only a name; it need not exist to load.
    EXPECT_EQ(
        LoadError(
            R"({"name": "Box", "components": [{"type": "Renderer", "fields": {"material": {"texture": "belt"}}}]})"),
        "");
}

TEST_F(AssetsConfinedNames, BrokenJsonIsReportedByPositionWithoutItsText) {
    const std::string error =
        LoadError(R"({"name": "Holder", "components": [{"type": "AssetHolder", "fields": {"data": "data/Broken"}}]})");
    EXPECT_NE(error.find("Broken.json: not valid JSON (line 1, column"), std::string::npos) << error;
    EXPECT_EQ(error.find(kSecret), std::string::npos) << error;

    // The parser's range error quotes the number's text; it is a broken file like any other.
    testfiles::WriteFile(root_ / "data/Huge.json", "{\"a\": 9e99999}");
    const std::string huge =
        LoadError(R"({"name": "Holder", "components": [{"type": "AssetHolder", "fields": {"data": "data/Huge"}}]})");
    EXPECT_NE(huge.find("Huge.json: not valid JSON"), std::string::npos) << huge;
    EXPECT_EQ(huge.find("9e99999"), std::string::npos) << huge;
}

}  // namespace
