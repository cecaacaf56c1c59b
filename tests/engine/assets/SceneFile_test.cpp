// Scene files: every supported field kind read into a component, and broken files refused with
// a SceneError that says where (file, object, field or key) and leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/SceneError.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/support/Recorder.h"
#include "tests/engine/support/Station.h"

namespace {

using engine::Vector3;
using enginetest::Recorder;

// Loads fixture scenes through a real Engine and checks either the component values that result or
// the text of the SceneError thrown. The Describe functions tie the names used in files to
// members, and the fixture's constructor registers the types globally, which has to happen before
// a scene that uses them is loaded. Each test then points its own engine at an asset root, sets or
// loads a build list and loads a scene by index. One test reads a complete file into FieldBag; two
// parameterised ones go through tables of broken files and folders.
enum class Mode { Idle = 0, Run = 1, Stop = 2 };
// The unnamed parameter only selects the overload for this enum; its value is not used. The table
// pairs each name with its value, so a new enumerator needs an entry here to have a name.
constexpr auto EnumNames(Mode) {
    return std::array{engine::EnumName{"Idle", Mode::Idle}, engine::EnumName{"Run", Mode::Run},
                      engine::EnumName{"Stop", Mode::Stop}};
}

// The defaults are chosen to be recognisable: a record whose b is left out must still say "unset"
// after loading.
struct Inner {
    int a = 0;
    std::string b = "unset";
    // Taking auto& makes this a template, so it works with whatever descriptor object is passed
    // in, as long as that offers Field(name, member pointer). The string is the name used in files
    // and need not equal the member's.
    static void Describe(auto& type) {
        type.Field("a", &Inner::a);
        type.Field("b", &Inner::b);
    }
};

// Puts a described struct inside another, so that values and error paths are tested several levels
// down, as in "nested.inner.a".
struct Outer {
    float weight = 0.0f;
    Inner inner;
    std::vector<int> tags;
    static void Describe(auto& type) {
        type.Field("weight", &Outer::weight);
        type.Field("inner", &Outer::inner);
        type.Field("tags", &Outer::tags);
    }
};

// An asset kept in a file of its own. The scene's field ends up as a shared pointer to it, and
// AssetPath() gives the path it was loaded from, without extension: "data/Settings".
class TestSettings : public engine::DataAsset {
public:
    int level = 0;
    std::string title;
    static void Describe(auto& type) {
        type.Field("level", &TestSettings::level);
        type.Field("title", &TestSettings::title);
    }
};

// One field of every kind the scene format knows.
class FieldBag : public engine::Component {
public:
    // The starting values differ from those the test expects from the file (-1 against 7 for
    // count), so a field that was never read cannot pass for one that was. The "Defaults" object
    // checks the reverse, that count stays -1.
    int count = -1;
    float speed = -1.0f;
    bool flag = false;
    std::string title = "unset";
    Mode mode = Mode::Idle;
    Vector3 offset;
    std::vector<int> numbers;
    std::vector<std::string> words;
    Outer nested;
    std::vector<Inner> records;
    // Three kinds of target: an object, its transform and one of its components. A file that asks
    // for a component the named object lacks is refused, as the MissingComponent case shows.
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::Transform> anchor;
    engine::Handle<Recorder> peer;
    std::vector<engine::Handle<engine::GameObject>> targets;
    std::shared_ptr<TestSettings> settings;
    engine::TemplateRef box;
    engine::Color tint;
    engine::Quaternion turn = engine::Quaternion::identity();
    engine::Vector2Int cell;

    // Only members listed here can be set from a file; any other name is refused as an unknown
    // field. Keep speed and flag next to each other in this order, because the UnknownField case
    // looks for "speed, flag" in the message.
    static void Describe(auto& type) {
        type.Field("count", &FieldBag::count).Field("speed", &FieldBag::speed).Field("flag", &FieldBag::flag);
        type.Field("title", &FieldBag::title).Field("mode", &FieldBag::mode).Field("offset", &FieldBag::offset);
        type.Field("numbers", &FieldBag::numbers).Field("words", &FieldBag::words);
        type.Field("nested", &FieldBag::nested).Field("records", &FieldBag::records);
        type.Field("target", &FieldBag::target).Field("anchor", &FieldBag::anchor).Field("peer", &FieldBag::peer);
        type.Field("targets", &FieldBag::targets).Field("settings", &FieldBag::settings);
        type.Field("box", &FieldBag::box).Field("tint", &FieldBag::tint).Field("turn", &FieldBag::turn);
        type.Field("cell", &FieldBag::cell);
    }
};

// Stand-in for the bootstrap loader, with the fields the game's broken fixtures use.
class LoadGameSceneStandIn : public engine::Component {
public:
    // The dangling-reference folder expects its error on this field.
    engine::Handle<engine::VideoPlayer> _videoPlayer;
    int _loadSceneMode = 0;
    int _sceneToLoad = 1;
    float _waitTimeAfterVideoHasEnded = 0.1f;
    float _forceLoadTime = 5.0f;
    // The names must match those in the fixture files. If one were missing, the load would stop at
    // an unknown field instead of the fault the folder is meant to show.
    static void Describe(auto& type) {
        type.Field("_videoPlayer", &LoadGameSceneStandIn::_videoPlayer);
        type.Field("_loadSceneMode", &LoadGameSceneStandIn::_loadSceneMode);
        type.Field("_sceneToLoad", &LoadGameSceneStandIn::_sceneToLoad);
        type.Field("_waitTimeAfterVideoHasEnded", &LoadGameSceneStandIn::_waitTimeAfterVideoHasEnded);
        type.Field("_forceLoadTime", &LoadGameSceneStandIn::_forceLoadTime);
    }
};

class AssetsSceneFile : public enginetest::RecorderTest {
protected:
    // Also runs for the two parameterised fixtures derived from this class. Station is needed
    // besides FieldBag because the table of broken files expects errors about its fields, such as
    // a kind that is none of "Pickup, Drop, Sell".
    AssetsSceneFile() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().RegisterComponent<FieldBag>("FieldBag");
        engine::TypeRegistry::Global().RegisterComponent<enginetest::Station>("Station");
        engine::TypeRegistry::Global().RegisterAsset<TestSettings>("TestSettings");
    }
};

TEST_F(AssetsSceneFile, EveryFieldKindIsRead) {
    engine::Engine engine;
    engine.assets().SetRoot(enginetest::EngineFixtures());
    ASSERT_EQ(engine.scenes().LoadBuildList(), "");
    // The index depends on the order of the fixtures' build list. The name check after it stops
    // the test if another scene has moved into that place, before the wrong objects are compared.
    engine::Scene& scene = engine.scenes().LoadScene(3);
    ASSERT_EQ(scene.name(), "AllFields");
    engine::GameObject* bagObject = scene.Find("Bag");
    ASSERT_NE(bagObject, nullptr);
    const FieldBag& bag = *bagObject->GetComponent<FieldBag>();
    engine::GameObject* other = scene.Find("Other");
    engine::GameObject* anchor = scene.Find("Anchor");

    EXPECT_EQ(bag.count, 7);
    EXPECT_FLOAT_EQ(bag.speed, 2.5f);
    EXPECT_TRUE(bag.flag);
    EXPECT_EQ(bag.title, "Stack");
    EXPECT_EQ(bag.mode, Mode::Stop);
    EXPECT_EQ(bag.offset, Vector3(1, -2, 0.5f));
    EXPECT_EQ(bag.numbers, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(bag.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(bag.nested.weight, 1.5f);
    EXPECT_EQ(bag.nested.inner.a, 9);
    EXPECT_EQ(bag.nested.inner.b, "deep");
    EXPECT_EQ(bag.nested.tags, std::vector<int>{5});
    // Must hold before the records are indexed.
    ASSERT_EQ(bag.records.size(), 2u);
    EXPECT_EQ(bag.records[0].b, "one");
    EXPECT_EQ(bag.records[1].a, 2);
    EXPECT_EQ(bag.records[1].b, "unset") << "a field the file leaves out keeps its default";
    EXPECT_EQ(bag.target.Get(), other);
    // The handle leads to the transform, not to the object that owns it, so it is compared with
    // the address of the object's transform.
    EXPECT_EQ(bag.anchor.Get(), &anchor->transform());
    EXPECT_EQ(bag.peer.Get(), other->GetComponent<Recorder>());
    ASSERT_EQ(bag.targets.size(), 3u);
    EXPECT_EQ(bag.targets[0].Get(), other);
    EXPECT_EQ(bag.targets[1].Get(), anchor);
    EXPECT_TRUE(bag.targets[2].IsUnset()) << "null leaves the reference empty";
    ASSERT_NE(bag.settings, nullptr);
    EXPECT_EQ(bag.settings->level, 3);
    EXPECT_EQ(bag.settings->title, "Night shift");
    EXPECT_EQ(bag.settings->AssetPath(), "data/Settings");
    ASSERT_TRUE(bag.box);
    EXPECT_EQ(bag.box.asset->path, "templates/Crate");
    EXPECT_EQ(bag.tint, (engine::Color{1, 0, 0, 1}));
    // Compared with a tolerance, as the quaternion is computed from angles and may differ in
    // rounding.
    EXPECT_TRUE(engine::Approximately(bag.turn, engine::Quaternion::Euler(0, 0, 90)));
    EXPECT_EQ(bag.cell, (engine::Vector2Int{3, -4}));

    // The object's own keys.
    EXPECT_EQ(bagObject->tag(), "Player");
    EXPECT_EQ(bagObject->transform().localPosition(), Vector3(1, 2, 3));
    // Checks the rotation by its effect: the object's forward direction has to come out along +X,
    // within 1e-5.
    EXPECT_TRUE(engine::Approximately(bagObject->transform().forward(), Vector3(1, 0, 0), 1e-5f));
    EXPECT_EQ(bagObject->transform().localScale(), Vector3(2, 2, 2));
    // Anchor is a child of Bag, yet scene.Find returned it above, so the search by name is not
    // limited to root objects.
    EXPECT_EQ(&anchor->transform().parent()->gameObject(), bagObject);
    EXPECT_FALSE(other->activeSelf());

    // Defaults: nothing in the file, so nothing changes; "enabled": false is kept.
    const FieldBag& defaults = *scene.Find("Defaults")->GetComponent<FieldBag>();
    EXPECT_EQ(defaults.count, -1);
    EXPECT_TRUE(defaults.target.IsUnset());
    EXPECT_FALSE(defaults.enabled());
    EXPECT_EQ(defaults.TypeName(), "FieldBag");
    EXPECT_EQ(scene.Find("Anchor")->tag(), "Untagged");
}

// The file is named without folder or extension and also serves as the test's name. Every fragment
// in mentions must occur in the message; their order is not checked.
struct BrokenCase {
    const char* file;
    std::vector<std::string> mentions;
};

// Takes the type registration from the scene file fixture and adds only the parameter.
class AssetsBrokenSceneFile : public AssetsSceneFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(AssetsBrokenSceneFile, RefusedWithAMessageThatSaysWhereAndNothingLeftBehind) {
    const BrokenCase& c = GetParam();
    engine::Engine engine;
    engine.assets().SetRoot(enginetest::EngineFixtures());
    engine.scenes().SetBuildList({std::string("broken/") + c.file});
    // Counted after the engine is set up and just before the load, so any difference afterwards
    // comes from the load itself.
    const std::size_t live = engine::ObjectRegistry::LiveCount();
    std::string message;
    try {
        engine.scenes().LoadScene(0);
        // Reached only if the load did not throw. ADD_FAILURE lets the checks below run as well,
        // whereas FAIL would return. Only SceneError is caught, so an exception of another type
        // also fails the test.
        ADD_FAILURE() << c.file << " was accepted";
    } catch (const engine::SceneError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find(std::string(c.file) + ".json"), std::string::npos) << message;
    for (const std::string& m : c.mentions)
        EXPECT_NE(message.find(m), std::string::npos) << "no " << m << " in: " << message;
    EXPECT_EQ(engine::ObjectRegistry::LiveCount(), live) << "a refused file leaves no object behind";
    // The scene being built must not stay listed or become the active one, and nothing may have
    // been written to the recorder trace by then.
    EXPECT_EQ(engine.scenes().sceneCount(), 0u);
    EXPECT_EQ(engine.scenes().GetActiveScene(), nullptr);
    EXPECT_TRUE(enginetest::Trace().empty());
}

// The fragments pin down the place as well as the reason. List positions count from zero, so
// "numbers[1]" is the second element; nested fields are joined by dots; BrokenChild has to name
// the child "Kid". A template cycle is spelled out until it returns to its start, as A -> B -> A.
// InnerIdHidden expects the id "marker" to be reported as a dangling reference.
INSTANTIATE_TEST_SUITE_P(
    AssetsFiles, AssetsBrokenSceneFile,
    ::testing::Values(
        BrokenCase{"UnknownComponentType", {"object \"Thing\"", "component \"NoSuchType\"", "unknown component type"}},
        BrokenCase{"UnknownField",
                   {"object \"Thing\"", "component \"FieldBag\"", "field \"sped\"", "unknown field", "speed, flag"}},
        BrokenCase{"WrongValueType", {"object \"Thing\"", "field \"speed\"", "expected a number", "\"fast\""}},
        BrokenCase{"WrongListElement", {"object \"Thing\"", "field \"numbers[1]\"", "expected an integer"}},
        BrokenCase{"WrongNestedField", {"object \"Thing\"", "field \"nested.inner.a\"", "expected an integer"}},
        BrokenCase{"DanglingReference", {"object \"Thing\"", "field \"target\"", "\"ghost\""}},
        BrokenCase{"ReferenceNotAnId", {"object \"Thing\"", "field \"target\"", "the integer 5"}},
        BrokenCase{"MissingComponent", {"object \"Thing\"", "field \"peer\"", "\"Plain\" has no Recorder component"}},
        BrokenCase{"DuplicateId", {"object \"Second\"", "duplicate object id \"twin\""}},
        BrokenCase{"InvalidJson", {"not valid JSON"}}, BrokenCase{"UnknownTopLevelKey", {"unknown key \"lights\""}},
        BrokenCase{"UnknownObjectKey", {"object \"Thing\"", "unknown key \"colour\""}},
        BrokenCase{"UnknownComponentKey", {"object \"Thing\"", "unknown key \"enabld\""}},
        BrokenCase{"WrongObjectValue", {"object \"Thing\"", "field \"position\"", "array of 3 numbers"}},
        BrokenCase{"MissingTemplate", {"object \"Thing\"", "field \"box\"", "templates/Nope"}},
        BrokenCase{"BrokenChild", {"object \"Kid\"", "field \"flag\"", "expected true or false"}},
        BrokenCase{"UnknownEnumName",
                   {"object \"Thing\"", "field \"kind\"", "unknown name \"Sideways\"", "Pickup, Drop, Sell"}},
        BrokenCase{
            "UnknownResource",
            {"object \"Thing\"", "field \"material\"", "\"brick_wall\"", "names no resource", "resources here: wall"}},
        BrokenCase{"ResourceNamingResource", {"field \"material\"", "resource \"alias\" holds only the string"}},
        BrokenCase{"TemplateCycle", {"template cycle", "templates/CycleA -> templates/CycleB -> templates/CycleA"}},
        BrokenCase{"NestedTemplateCycle", {"object \"Inner Nest\"", "template cycle", "templates/Nest"}},
        BrokenCase{"MissingBase", {"object \"Thing\"", "no template at \"templates/Nope\""}},
        BrokenCase{"InnerIdHidden", {"object \"Thing\"", "field \"marker\"", "dangling reference", "\"marker\""}}),
    [](const auto& info) { return std::string(info.param.file); });

// Here a case is a whole asset folder with its own build list, not a single scene file.
struct GameFixtureCase {
    const char* folder;
    std::vector<std::string> mentions;
};

class AssetsBrokenGameFixture : public AssetsSceneFile, public ::testing::WithParamInterface<GameFixtureCase> {};

// The folders the game binary is run against: each must fail for its one reason.
TEST_P(AssetsBrokenGameFixture, BootstrapSceneIsRefusedForItsOneFault) {
    const GameFixtureCase& c = GetParam();
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global().RegisterComponent<LoadGameSceneStandIn>("LoadGameScene");
    engine::Engine engine;
    engine.assets().SetRoot(std::string(STACKWORKS_TEST_FIXTURES "/broken/") + c.folder);
    ASSERT_EQ(engine.scenes().LoadBuildList(), "");
    ASSERT_EQ(engine.scenes().sceneCountInBuildSettings(), 1);
    try {
        engine.scenes().LoadScene(0);
        // FAIL may return at once here, since no check follows the try block.
        FAIL() << c.folder << " was accepted";
    } catch (const engine::SceneError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Bootstrap.json"), std::string::npos) << message;
        for (const std::string& m : c.mentions)
            EXPECT_NE(message.find(m), std::string::npos) << "no " << m << " in: " << message;
    }
}

// Each entry names the object at fault as well as the reason, so a folder that is refused for some
// other fault fails its case.
INSTANTIATE_TEST_SUITE_P(
    AssetsFolders, AssetsBrokenGameFixture,
    ::testing::Values(
        GameFixtureCase{"unknown-component-type",
                        {"object \"Splash Video\"", "component \"VideoPlayr\"", "unknown component type"}},
        GameFixtureCase{"wrong-field-type",
                        {"object \"Splash Video\"", "field \"prepareSeconds\"", "expected a number"}},
        GameFixtureCase{"dangling-reference", {"object \"Loader\"", "field \"_videoPlayer\"", "\"splash-video\""}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the hyphens go:
        // "wrong-field-type" becomes "wrongfieldtype". Folder names must still differ once their
        // hyphens are removed.
        std::string name = info.param.folder;
        std::erase(name, '-');
        return name;
    });

}  // namespace
