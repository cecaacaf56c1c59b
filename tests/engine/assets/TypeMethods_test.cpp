// Methods called by name through the type registry: declared in Describe (a base's too),
// called on every component of an object that declares them, and calls that remove or destroy
// components while the object's components are being called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// Calls component methods by name and checks which ran, in what order and how many were counted.
// The test components append to this one static log, which outlives a single test, so the fixture
// empties it before each. Describe makes a method known under its name, the fixture registers the
// types in a registry of its own, and CallMethod then takes either one component or a whole
// object.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Lamp : public engine::Component {
public:
    // Goes into every log entry, so tests can tell several lamps on one object apart.
    std::string label = "Lamp";
    void SwitchOn() { Calls().push_back(label + ".SwitchOn"); }
    static void Describe(auto& type) { type.Method("SwitchOn", &Lamp::SwitchOn); }
};

// Declares its own method after its base's, the way a subclass's Describe does.
class BlinkingLamp : public Lamp {
public:
    void Blink() { Calls().push_back(label + ".Blink"); }
    // Without the call to the base's Describe, SwitchOn would not be found on a BlinkingLamp,
    // although the C++ class inherits it.
    static void Describe(auto& type) {
        Lamp::Describe(type);
        type.Method("Blink", &BlinkingLamp::Blink);
    }
};

// Destroys the object's other components when switched on.
class Fuse : public engine::Component {
public:
    void SwitchOn() {
        Calls().push_back("Fuse.SwitchOn");
        // The victims are gathered first because destroying a component changes the list being
        // walked. The fuse skips itself, as its own method is still running, and skips the
        // transform.
        std::vector<engine::Component*> others;
        for (const auto& c : gameObject().Components())
            if (c.get() != this && !dynamic_cast<engine::Transform*>(c.get())) others.push_back(c.get());
        for (engine::Component* c : others) engine::DestroyImmediate(c);
    }
    static void Describe(auto& type) { type.Method("SwitchOn", &Fuse::SwitchOn); }
};

// Uses its own registry instead of the global one, so only the three types registered here are
// known to it.
class AssetsTypeMethods : public ::testing::Test {
protected:
    AssetsTypeMethods() {
        Calls().clear();
        registry_.RegisterComponent<Lamp>("Lamp");
        registry_.RegisterComponent<BlinkingLamp>("BlinkingLamp");
        registry_.RegisterComponent<Fuse>("Fuse");
    }

    engine::GameObject& Object() { return *scene_.CreateObject("Desk"); }

    engine::TypeRegistry registry_;
    engine::Engine engine_;
    // Initialised from engine_, so it must stay declared after it.
    engine::Scene& scene_ = engine_.scenes().CreateScene("Methods");
};

TEST_F(AssetsTypeMethods, AComponentDeclaresMethodsAndASubclassKeepsItsBases) {
    const engine::TypeInfo* blinking = registry_.Find("BlinkingLamp");
    ASSERT_NE(blinking, nullptr);
    EXPECT_NE(blinking->FindMethod("SwitchOn"), nullptr);
    EXPECT_NE(blinking->FindMethod("Blink"), nullptr);
    EXPECT_EQ(blinking->FindMethod("blink"), nullptr) << "names match exactly";
    EXPECT_EQ(registry_.Find("Lamp")->FindMethod("Blink"), nullptr);

    engine::GameObject& desk = Object();
    auto* lamp = desk.AddComponent<BlinkingLamp>();
    lamp->label = "Desk lamp";
    EXPECT_TRUE(registry_.CallMethod(*lamp, "Blink"));
    EXPECT_TRUE(registry_.CallMethod(*lamp, "SwitchOn"));
    // An unknown name yields false and logs nothing, which is why the log below holds just two
    // entries.
    EXPECT_FALSE(registry_.CallMethod(*lamp, "Explode"));
    EXPECT_FALSE(registry_.CallMethod(desk.transform(), "SwitchOn")) << "a type without methods";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Desk lamp.Blink", "Desk lamp.SwitchOn"}));
}

TEST_F(AssetsTypeMethods, CallingAnObjectCallsEveryComponentThatDeclaresTheMethodInOrder) {
    engine::GameObject& desk = Object();
    desk.AddComponent<Lamp>()->label = "First";
    desk.AddComponent<BlinkingLamp>()->label = "Second";
    Lamp* off = desk.AddComponent<Lamp>();
    off->label = "Disabled";
    // Being disabled does not keep a component from being called by name: it is counted among the
    // three and logged in its place.
    off->SetEnabled(false);

    EXPECT_EQ(registry_.CallMethod(desk, "SwitchOn"), 3u);
    EXPECT_EQ(registry_.CallMethod(desk, "Blink"), 1u);
    EXPECT_EQ(registry_.CallMethod(desk, "Explode"), 0u);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"First.SwitchOn", "Second.SwitchOn", "Disabled.SwitchOn", "Second.Blink"}));
}

TEST_F(AssetsTypeMethods, AComponentDestroyedByAnEarlierCallIsNotCalled) {
    engine::GameObject& desk = Object();
    desk.AddComponent<Lamp>()->label = "Before";
    desk.AddComponent<Fuse>();
    desk.AddComponent<Lamp>()->label = "After";
    // Before and Fuse make two. Before is destroyed as well, but only after its call had run and
    // been counted; After is destroyed before its turn and is neither called nor counted.
    EXPECT_EQ(registry_.CallMethod(desk, "SwitchOn"), 2u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Before.SwitchOn", "Fuse.SwitchOn"}));
    EXPECT_EQ(desk.Components().size(), 2u) << "the transform and the fuse are left";
}

}  // namespace
