// Composition of a scene from JSON: services are constructed before their clients, a base
// class's Construct before its subclass's, all of them before any OnCreate or Start; a cycle
// of two services works; a missing binding names the client and the type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/FieldCodec.h"
#include "engine/inject/Installer.h"
#include "engine/inject/SceneContext.h"
#include "engine/log/ScopedLogCapture.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"

namespace {

// Shared by the components, which come from scene data and so cannot be handed a local trace. It
// lasts for the whole process, so the fixture clears it before each test.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// ServiceA needs only a pointer to ServiceB, so a forward declaration is enough to break the cycle
// between the two classes.
class ServiceB;

// Two services that name each other, as the game's money and stat managers do.
class ServiceA : public engine::Component {
public:
    void OnCreate() override { Trace().push_back("ServiceA:OnCreate"); }
    void Start() override { Trace().push_back("ServiceA:Start"); }
    static void Describe(auto& type) { type.Construct(&ServiceA::Construct); }
    ServiceB* b = nullptr;
    bool constructed = false;

private:
    void Construct(ServiceB* other) {
        b = other;
        constructed = true;
        Trace().push_back("ServiceA:Construct");
    }
};

class ServiceB : public engine::Component {
public:
    static void Describe(auto& type) { type.Construct(&ServiceB::Construct); }
    ServiceA* a = nullptr;

private:
    // Takes a reference where ServiceA::Construct takes a pointer, so both parameter forms are
    // exercised. Only the address is kept, because in the cycle other may not have finished its
    // own Construct yet.
    void Construct(ServiceA& other) {
        a = &other;
        Trace().push_back("ServiceB:Construct");
    }
};

class BaseClient : public engine::Component {
public:
    static void Describe(auto& type) { type.Construct(&BaseClient::ConstructBase); }
    bool sawServiceConstructed = false;

protected:
    void ConstructBase(ServiceA* a) {
        sawServiceConstructed = a->constructed;
        Trace().push_back("BaseClient:Construct");
    }
};

class DerivedClient : public BaseClient {
public:
    static void Describe(auto& type) {
        // This Describe hides the one in the base class, so the base has to be called explicitly
        // or ConstructBase would not be registered. Calling it first lists the base's Construct
        // before the subclass's.
        BaseClient::Describe(type);
        type.Construct(&DerivedClient::Construct);
        type.Inject(&DerivedClient::injectedB);
    }
    void OnCreate() override { Trace().push_back("DerivedClient:OnCreate"); }
    ServiceB* injectedB = nullptr;

private:
    void Construct(ServiceB* b) {
        // b->a is set only by ServiceB::Construct, so a null here means the service came too
        // early, and the other text makes the trace comparison fail.
        Trace().push_back(b->a ? "DerivedClient:Construct" : "DerivedClient:Construct before B");
    }
};

class TestInstaller : public engine::Installer {
public:
    void InstallBindings(engine::Injector& container) override {
        container.BindInstance<ServiceA>(service.Get());
        container.BindInstance<ServiceB>(other.Get());
        Trace().push_back("TestInstaller:InstallBindings");
    }
    static void Describe(auto& type) {
        // Scene data refers to the handles by these names; InstallBindings then gets from them the
        // instances to bind.
        type.Field("service", &TestInstaller::service);
        type.Field("other", &TestInstaller::other);
    }
    engine::Handle<ServiceA> service;
    engine::Handle<ServiceB> other;
};

class InjectorTest : public ::testing::Test {
protected:
    InjectorTest() {
        auto& r = engine::TypeRegistry::Global();
        r.RegisterComponent<engine::SceneContext>("SceneContext");
        r.RegisterComponent<ServiceA>("ServiceA");
        r.RegisterComponent<ServiceB>("ServiceB");
        r.RegisterComponent<DerivedClient>("DerivedClient");
        r.RegisterComponent<TestInstaller>("TestInstaller");
        engine_.assets().SetRoot(STACKWORKS_TEST_FIXTURES "/inject");
        // LoadScene takes an index into this list: 0 is the scene that composes, 1 the one with a
        // missing binding.
        engine_.scenes().SetBuildList({"scenes/Composition", "scenes/Unbound"});
        // Has to be set before a scene is loaded, since the tests expect composition to happen, or
        // fail, inside LoadScene.
        engine_.scenes().composer = engine::SceneContext::ComposeScene;
        Trace().clear();
    }
    engine::Engine engine_;
};

TEST_F(InjectorTest, ServicesBeforeClientsBaseBeforeSubclassAllBeforeStartUp) {
    engine::Scene& scene = engine_.scenes().LoadScene(0);
    engine_.Frame(1.0 / 60.0);
    const std::vector<std::string> expected{
        "TestInstaller:InstallBindings",
        // The client comes first in the file, so its services are constructed on its demand;
        // A and B name each other: B receives A while A's Construct is still running.
        "ServiceB:Construct", "ServiceA:Construct", "BaseClient:Construct", "DerivedClient:Construct",
        "DerivedClient:OnCreate", "ServiceA:OnCreate", "ServiceA:Start"};
    // ServiceB overrides neither OnCreate nor Start and DerivedClient only OnCreate, so the
    // start-up part has just three entries.
    EXPECT_EQ(Trace(), expected);
    auto* client = scene.Find("Client")->GetComponent<DerivedClient>();
    EXPECT_TRUE(client->sawServiceConstructed);
    EXPECT_NE(client->injectedB, nullptr) << "the injected field is filled";
    auto* context = scene.Find("Context")->GetComponent<engine::SceneContext>();
    EXPECT_TRUE(context->container()->IsInjected(*client));
}

TEST_F(InjectorTest, EveryComponentIsConstructedOnce) {
    engine_.scenes().LoadScene(0);
    // ServiceA is asked for by ServiceB and by the client's base class, and ServiceB by ServiceA
    // and twice by the client, yet each is constructed once.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "ServiceA:Construct"), 1);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "ServiceB:Construct"), 1);
}

TEST_F(InjectorTest, AMissingBindingNamesTheClientAndTheType) {
    try {
        engine_.scenes().LoadScene(1);
        FAIL() << "composition should fail";
    } catch (const engine::CompositionError& e) {
        // The request comes from BaseClient::ConstructBase, but the message names the component's
        // actual class, DerivedClient.
        EXPECT_STREQ(e.what(),
                     "composition error: DerivedClient on \"Client\" asks for (anonymous namespace)::ServiceA, which "
                     "nobody bound");
    }
}

TEST_F(InjectorTest, BindingATypeTwiceIsRefused) {
    engine::Injector container;
    // A binding is registered by type, so even a null instance counts and the second call is
    // refused.
    ServiceA* none = nullptr;
    container.BindInstance<ServiceA>(none);
    EXPECT_THROW(container.BindInstance<ServiceA>(none), engine::CompositionError);
}

}  // namespace
