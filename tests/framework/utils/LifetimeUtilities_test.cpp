// The framework's lookup and lifetime helpers: the service registry, one object per name,
// singleton components, the build number asset and clearing a transform's children.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/FrameworkTypes.h"
#include "framework/antipattern/OnlyOneInstanceOfThisObject.h"
#include "framework/antipattern/ServiceLocator.h"
#include "framework/antipattern/SingletonComponent.h"
#include "framework/utils/BuildNumberContainer.h"
#include "framework/utils/TKExtension.h"

namespace {

using namespace Corvanith::Lite;

// Checks helpers that decide which object is found by type or name and how long objects live.
// Registered services, claimed names, singletons and the build number container are held
// statically and can outlast one engine, so tests reset them or use types of their own. Objects
// marked for destruction stay until the frame ends; tests therefore run one Frame and look at
// Handles, which turn false when their object is gone.
struct Service {
    int id = 0;
};

TEST(FrameworkServiceLocatorTest, TheFirstServiceOfATypeWinsAndMissingOnesWarn) {
    engine::ScopedLogCapture log;
    auto& locator = AntiPattern::ServiceLocator::Instance();
    locator.Clear();
    locator.RegisterService(std::make_shared<Service>(Service{1}));
    locator.RegisterService(std::make_shared<Service>(Service{2}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Service of type (anonymous namespace)::Service already registered!"));
    std::shared_ptr<Service> got;
    ASSERT_TRUE(locator.TryGetService(got));
    EXPECT_EQ(got->id, 1);
    // Starts out non-null so that the check below proves a failed lookup clears the caller's
    // pointer instead of leaving it.
    std::shared_ptr<int> missing = std::make_shared<int>(3);
    EXPECT_FALSE(locator.TryGetService(missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.Contains("Service of type int not found!"));
    int object = 0;
    locator.AddToIndestructible(&object);
    // Adding the same address twice keeps one entry, and removing it a second time does nothing.
    locator.AddToIndestructible(&object);
    EXPECT_EQ(locator.IndestructibleInstances().size(), 1u);
    locator.RemoveFromNonDestroyable(&object);
    locator.RemoveFromNonDestroyable(&object);
    EXPECT_TRUE(locator.IndestructibleInstances().empty());
    locator.Clear();
}

TEST(FrameworkOnlyOneInstanceTest, TheSecondObjectOfANameIsDestroyedAndTheNameStaysClaimed) {
    // Claims outlive the engine, so an "Audio" claimed by an earlier test would cost the first
    // object here its place.
    AntiPattern::OnlyOneInstanceOfThisObject::ResetClaims();
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    engine::GameObject* first = scene.CreateObject("Audio");
    first->AddComponent<AntiPattern::OnlyOneInstanceOfThisObject>();
    engine::Handle<engine::GameObject> second(scene.CreateObject("Audio"));
    second->AddComponent<AntiPattern::OnlyOneInstanceOfThisObject>();
    engine.Frame(0.01);
    EXPECT_FALSE(second) << "the later object of the name goes at the end of the frame";
    // Removes the claim's holder at once, so the third object is refused because of the name and
    // not because another "Audio" still exists.
    engine::DestroyImmediate(first);
    engine::Handle<engine::GameObject> third(scene.CreateObject("Audio"));
    third->AddComponent<AntiPattern::OnlyOneInstanceOfThisObject>();
    engine.Frame(0.01);
    EXPECT_FALSE(third) << "the name stays claimed after its object is gone";
}

class Music : public AntiPattern::SingletonComponent<Music> {};
// Overrides both defaults that Music keeps: it stays in the scene rather than moving to the
// persistent one, and a duplicate takes its whole object with it.
class Sfx : public AntiPattern::SingletonComponent<Sfx> {
public:
    bool IsPersistent() const override { return false; }
    DestroyStrategy MultipleInstanceDestroyStrategy() const override { return DestroyStrategy::WholeObject; }
};

TEST(FrameworkSingletonTest, InstanceIsMadeOnceAndDuplicatesGoByTheirStrategy) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    Music* music = Music::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(Music::Instance(), music);
    EXPECT_EQ(music->gameObject().scene(), &engine.scenes().PersistentScene()) << "persistent by default";
    EXPECT_EQ(music->Name(), "<(anonymous namespace)::Music>");

    engine::GameObject* host = scene.CreateObject("Host");
    // Instance already made a Music, so this one is the duplicate, though it sits on a scene
    // object and the first was made on demand.
    engine::Handle<Music> duplicate(host->AddComponent<Music>());
    engine::Handle<engine::GameObject> hostHandle(host);
    Sfx* sfx = Sfx::Instance();
    EXPECT_EQ(sfx->gameObject().scene(), &scene) << "not persistent";
    engine::Handle<engine::GameObject> sfxHost(scene.CreateObject("SfxHost"));
    sfxHost->AddComponent<Sfx>();
    engine.Frame(0.01);
    EXPECT_FALSE(duplicate) << "component strategy: only the duplicate component goes";
    EXPECT_TRUE(hostHandle);
    EXPECT_FALSE(sfxHost) << "whole-object strategy";
    EXPECT_EQ(Music::Instance(), music);
}

// Needs a type of its own: once its instance has quit, a type gives none even under a new engine.
// With Music here, the test above would depend on run order.
class Quitter : public AntiPattern::SingletonComponent<Quitter> {};

TEST(FrameworkSingletonTest, AfterQuittingTheInstanceIsNoneAndNothingIsMade) {
    {
        engine::Engine engine;
        engine.scenes().CreateScene("Test");
        ASSERT_NE(Quitter::Instance(), nullptr);
    }  // quits: the instance goes with its scene
    engine::Engine next;
    next.scenes().CreateScene("Test");
    EXPECT_EQ(Quitter::Instance(), nullptr);
    EXPECT_EQ(next.scenes().GetActiveScene()->rootCount(), 0u);
}

TEST(FrameworkBuildNumberTest, ReadsTheAssetOrMakesAnEmptyOneWithALogLine) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    RegisterFrameworkTypes(engine::TypeRegistry::Global());
    engine.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/framework");
    Utils::BuildNumberContainer::ResetInstance();
    EXPECT_EQ(Utils::BuildNumberContainer::Instance()->BuildNumber(), 417);
    engine.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/nothing-here");
    // Needed after the root changes, or the container with 417 would be returned again and the new
    // root never looked at.
    Utils::BuildNumberContainer::ResetInstance();
    auto made = Utils::BuildNumberContainer::Instance();
    EXPECT_EQ(made->BuildNumber(), 0);
    EXPECT_EQ(Utils::BuildNumberContainer::Instance(), made) << "cached";
    // Covers all three calls: reading the asset and returning the cached container log nothing,
    // only making one does.
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("CORVANITH LITE: There's no build number container. Creating a new one."));
    Utils::BuildNumberContainer::ResetInstance();
}

TEST(FrameworkTKExtensionTest, ClearChildrenDestroysEveryChildAtTheEndOfTheFrame) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Test");
    engine::GameObject* pile = scene.CreateObject("Pile");
    TKExtension::ClearChildren(pile->transform());  // no children: nothing happens
    for (int i = 0; i < 3; ++i) scene.CreateObject("Bill")->transform().SetParent(&pile->transform());
    TKExtension::ClearChildren(pile->transform());
    // Destruction is only marked here, so code that clears and refills a transform in one frame
    // sees old and new children together.
    EXPECT_EQ(pile->transform().childCount(), 3u) << "still there during the frame";
    engine.Frame(0.01);
    EXPECT_EQ(pile->transform().childCount(), 0u);
}

}  // namespace
