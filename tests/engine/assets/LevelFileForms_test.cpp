// The short forms of level files (enumerations by name, named resources, objects built on
// templates, a box collider sized by its renderer, field names without their underscore) build
// exactly the objects that the long form spells out.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/TemplateMerge.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/support/Recorder.h"
#include "tests/engine/support/Station.h"

namespace {

using engine::GameObject;
using enginetest::Station;

// The names from the scene root down to `go`: how a reference is compared across two scenes.
std::string PathOf(const GameObject* go) {
    // A null object gets a fixed marker, so two unset references compare equal, and an unset one
    // against a set one shows up as a plain string difference.
    if (!go) return "<none>";
    std::string path = go->Name();
    // Each step puts the parent's name in front: for C under B under A the path grows from "C" to
    // "B/C" to "A/B/C". Siblings that share a name share a path, so a reference to the wrong one
    // of them would not be noticed.
    for (const engine::Transform* p = go->transform().parent(); p; p = p->parent())
        path = p->gameObject().Name() + "/" + path;
    return path;
}

// Pairs components by position, so their order on the object counts as well as their contents. The
// ASSERT checks end only this helper; the calling ExpectSameTree still goes on to the children.
void ExpectSameComponents(const GameObject& a, const GameObject& b) {
    // Must hold before the loop, which indexes b by a's count.
    ASSERT_EQ(a.Components().size(), b.Components().size());
    for (std::size_t i = 0; i < a.Components().size(); ++i) {
        const engine::Component& ca = *a.Components()[i];
        const engine::Component& cb = *b.Components()[i];
        SCOPED_TRACE(ca.TypeName());
        // Has to stop here on a mismatch: the reference casts below would throw std::bad_cast if
        // cb were of another type than ca.
        ASSERT_EQ(ca.TypeName(), cb.TypeName());
        EXPECT_EQ(ca.enabled(), cb.enabled());
        if (auto* ra = dynamic_cast<const engine::Renderer*>(&ca)) {
            auto& rb = dynamic_cast<const engine::Renderer&>(cb);
            EXPECT_EQ(ra->mesh, rb.mesh);
            EXPECT_EQ(ra->material.color, rb.material.color);
            EXPECT_EQ(ra->material.texture, rb.material.texture);
            EXPECT_EQ(ra->meshSize, rb.meshSize);
            EXPECT_EQ(ra->meshCenter, rb.meshCenter);
        } else if (auto* ba = dynamic_cast<const engine::BoxCollider*>(&ca)) {
            auto& bb = dynamic_cast<const engine::BoxCollider&>(cb);
            EXPECT_EQ(ba->isTrigger, bb.isTrigger);
            EXPECT_EQ(ba->size, bb.size);
            EXPECT_EQ(ba->center, bb.center);
        } else if (auto* sa = dynamic_cast<const Station*>(&ca)) {
            auto& sb = dynamic_cast<const Station&>(cb);
            EXPECT_EQ(sa->kind, sb.kind);
            EXPECT_EQ(sa->accepts, sb.accepts);
            EXPECT_EQ(sa->tint, sb.tint);
            EXPECT_EQ(sa->tuning.speed, sb.tuning.speed);
            EXPECT_EQ(sa->tuning.kind, sb.tuning.kind);
            EXPECT_EQ(sa->_speed, sb._speed);
            // The two markers live in different scenes and so are different objects; only their
            // place in the tree can be compared, not their addresses.
            EXPECT_EQ(PathOf(sa->_marker.Get()), PathOf(sb._marker.Get()));
        } else if (!dynamic_cast<const engine::Transform*>(&ca)) {
            // A component type without a branch above fails the test rather than passing
            // uncompared. Transform is let through because ExpectSameTree compares its values
            // itself. A new component in the scene files needs a branch here.
            ADD_FAILURE() << "the comparison does not know " << ca.TypeName();
        }
    }
}

// Compares one object, then recurses into its children in order. The traces stack up with the
// recursion, so a failure deep down prints the path of every object above it.
void ExpectSameTree(const GameObject& a, const GameObject& b) {
    SCOPED_TRACE(PathOf(&a));
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.tag(), b.tag());
    EXPECT_EQ(a.activeSelf(), b.activeSelf());
    EXPECT_EQ(a.transform().localPosition(), b.transform().localPosition());
    // Only the rotation is allowed a tolerance; position and scale must match under their own
    // equality.
    EXPECT_TRUE(engine::Approximately(a.transform().localRotation(), b.transform().localRotation()));
    EXPECT_EQ(a.transform().localScale(), b.transform().localScale());
    ExpectSameComponents(a, b);
    // Guards GetChild on b. A differing count ends the comparison of this subtree only, since
    // ASSERT returns from the current call and the caller moves on to the next sibling.
    ASSERT_EQ(a.transform().childCount(), b.transform().childCount());
    for (std::size_t i = 0; i < a.transform().childCount(); ++i)
        ExpectSameTree(a.transform().GetChild(i).gameObject(), b.transform().GetChild(i).gameObject());
}

class LevelFileForms : public enginetest::RecorderTest {
protected:
    // Runs for each test, after engine_ has been built. The types go into the global registry, so
    // they are registered again for every test in the process, and they have to be there before a
    // scene naming them is loaded.
    LevelFileForms() {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().RegisterComponent<Station>("Station");
        engine_.assets().SetRoot(enginetest::EngineFixtures());
        // The order fixes the indices used below: 0 is the short form, 1 the long form.
        engine_.scenes().SetBuildList({"scenes/Named", "scenes/Numbered"});
    }
    engine::Engine engine_;
};

// Both scenes must be alive at the same time, because a and b point to objects of each while the
// trees are walked; hence the additive mode for both.
TEST_F(LevelFileForms, NamesResourcesAndTemplatesBuildWhatTheLongFormSpellsOut) {
    engine::Scene& named = engine_.scenes().LoadScene(0, engine::LoadSceneMode::Additive);
    engine::Scene& numbered = engine_.scenes().LoadScene(1, engine::LoadSceneMode::Additive);
    const auto a = named.GetRootGameObjects();
    const auto b = numbered.GetRootGameObjects();
    // Roots are paired by index, so the counts must agree before b is indexed.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ExpectSameTree(*a[i], *b[i]);
}

TEST_F(LevelFileForms, EachObjectBuiltOnATemplateReferencesItsOwnInnerObjects) {
    engine::Scene& named = engine_.scenes().LoadScene(0);
    const Station* sell = named.Find("Sell Pad")->GetComponent<Station>();
    const Station* big = named.Find("Big Pad")->GetComponent<Station>();
    // The markers are dereferenced further down, so an unset one has to end the test here.
    ASSERT_NE(sell->_marker.Get(), nullptr);
    ASSERT_NE(big->_marker.Get(), nullptr);
    // Had the inner references been resolved once for the template and shared, both pads would
    // hold the same marker. The next check also ties the marker to its own pad as a direct child.
    EXPECT_NE(sell->_marker.Get(), big->_marker.Get());
    EXPECT_EQ(&sell->_marker->transform().parent()->gameObject(), named.Find("Sell Pad"));
    EXPECT_EQ(named.Find("Watcher")->GetComponent<Station>()->_marker.Get(), named.Find("Sell Pad"))
        << "the file refers to the object by the id it gave it";
}

TEST_F(LevelFileForms, ATemplateOnATemplateInstantiatesWithItsBaseLaidUnder) {
    engine_.scenes().LoadScene(0);
    // The template is loaded by its path and instantiated directly, with no scene object in
    // between, so the value kept from the base must already be there in what LoadTemplate returns
    // or Instantiate builds.
    auto big = engine_.assets().LoadTemplate("templates/BigPad");
    GameObject* copy = engine::Instantiate(*big);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3(2, 1, 2));
    EXPECT_EQ(copy->GetComponent<Station>()->kind, enginetest::StationKind::Drop);
    EXPECT_FLOAT_EQ(copy->GetComponent<Station>()->_speed, 1.5f) << "kept from the base";
    // Must be set before its transform is read. The copy's reference has to lead to an inner
    // object, whose position is then checked.
    ASSERT_NE(copy->GetComponent<Station>()->_marker.Get(), nullptr);
    EXPECT_EQ(copy->GetComponent<Station>()->_marker->transform().localPosition(), engine::Vector3(0, 2, 0));
}

// The three JSON texts are an overlay, the base it is laid on and the expected result. The first
// member becomes the last part of the test's name, so it has to be unique and hold only letters,
// digits or underscores.
struct MergeCase {
    const char* what;
    const char* base;
    const char* overlay;
    const char* merged;
};

class TemplateMergeCases : public ::testing::TestWithParam<MergeCase> {};

// Tests the merge on bare JSON, with no engine, registry or files. Both sides are parsed before
// they are compared, so spacing in the expected text does not matter.
TEST_P(TemplateMergeCases, OverlayLaidOverBase) {
    const MergeCase& c = GetParam();
    const engine::Json merged = engine::MergeObject(engine::Json::parse(c.base), engine::Json::parse(c.overlay));
    EXPECT_EQ(merged, engine::Json::parse(c.merged)) << merged.dump();
}

// Arrays such as "position" are replaced whole, while component fields merge by key. Components
// pair by type and occurrence: the overlay's second C turns a from 2 to 3, its first keeps a = 1
// and gains "enabled", and D, with no partner, is appended. A resource is replaced whole, so {"x":
// 5} loses the base's y. The overlay's top-level "base" is dropped from the result, but a child's
// own "base" stays, and that child inherits nothing from its namesake, not even the tag.
INSTANTIATE_TEST_SUITE_P(
    LevelFileForms, TemplateMergeCases,
    ::testing::Values(
        MergeCase{"OwnKeysReplace", R"({"name": "A", "position": [1, 2, 3], "tag": "T"})",
                  R"({"base": "x", "name": "B", "position": [0, 0, 1]})",
                  R"({"name": "B", "position": [0, 0, 1], "tag": "T"})"},
        MergeCase{
            "FieldsMergeDeepButArraysAndNamesReplace",
            R"({"components": [{"type": "R", "fields": {"material": {"color": [1, 0, 0], "texture": "t"}, "size": [1, 1, 1], "m": "res"}}]})",
            R"({"components": [{"type": "R", "fields": {"material": {"color": [0, 1, 0]}, "size": [2, 2], "m": {"a": 1}}}]})",
            R"({"components": [{"type": "R", "fields": {"material": {"color": [0, 1, 0], "texture": "t"}, "size": [2, 2], "m": {"a": 1}}}]})"},
        MergeCase{
            "SecondComponentOfATypeMatchesTheSecond",
            R"({"components": [{"type": "C", "fields": {"a": 1}}, {"type": "C", "fields": {"a": 2}}]})",
            R"({"components": [{"type": "C", "enabled": false}, {"type": "C", "fields": {"a": 3}}, {"type": "D"}]})",
            R"({"components": [{"type": "C", "enabled": false, "fields": {"a": 1}}, {"type": "C", "fields": {"a": 3}}, {"type": "D"}]})"},
        MergeCase{
            "ChildrenMatchByNameOthersAdded",
            R"({"children": [{"name": "K", "position": [1, 1, 1], "components": [{"type": "C"}]}]})",
            R"({"children": [{"name": "K", "position": [2, 2, 2]}, {"name": "New"}]})",
            R"({"children": [{"name": "K", "position": [2, 2, 2], "components": [{"type": "C"}]}, {"name": "New"}]})"},
        MergeCase{"ChildWithItsOwnBaseReplaces", R"({"children": [{"name": "K", "tag": "T"}]})",
                  R"({"children": [{"name": "K", "base": "y"}]})", R"({"children": [{"name": "K", "base": "y"}]})"},
        MergeCase{"ResourcesMergeByName", R"({"resources": {"a": {"x": 1, "y": 2}, "b": 1}})",
                  R"({"resources": {"a": {"x": 5}, "c": 3}})", R"({"resources": {"a": {"x": 5}, "b": 1, "c": 3}})"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
