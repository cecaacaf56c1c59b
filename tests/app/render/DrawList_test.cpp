// The draw list: renderers batched by mesh and texture nearest first, transparent ones back to
// front, culling against the view, the shadow casters kept from outside it, the main camera
// found on the walk, world matrices through rotated and scaled parents, and frames that
// allocate nothing once the buffers have grown.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/DrawList.h"
#include "app/render/TextureLookup.h"
#include "app/render/ViewCamera.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Every allocation of the test program is counted, so a test can tell whether a stretch of
// code allocated.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc{};
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::MeshKind;
using engine::Vector3;

constexpr GLuint kWhite = 1, kStripes = 7;

class Textures final : public app::TextureLookup {
public:
    GLuint Get(const std::string& name) override { return name.empty() ? kWhite : kStripes; }
};

// The sun of the scene renderer.
const glm::vec3 kLight = glm::normalize(glm::vec3{-0.321f, -0.766f, 0.557f});

glm::mat4 LightView(const engine::Bounds& scene) {
    const glm::vec3 centre{scene.center.x, scene.center.y, scene.center.z};
    return glm::lookAtLH(centre - 40.0f * kLight, centre, glm::vec3{0, 1, 0});
}

class DrawListTest : public ::testing::Test {
protected:
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("Draw");
    Textures textures_;
    app::DrawList list_;

    // Above and behind the origin, looking at it.
    engine::Camera& MakeCamera(engine::Scene& scene, Vector3 at = {0, 8, -6}) {
        engine::GameObject* object = scene.CreateObject("Camera");
        object->transform().SetPosition(at);
        object->transform().LookAt({0, 0, 0});
        return *object->AddComponent<engine::Camera>();
    }
    engine::Renderer& Make(const char* name, MeshKind mesh, Vector3 at, float red, std::string texture = "",
                           bool transparent = false, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = scene_.CreateObject(name);
        if (parent) object->transform().SetParent(&parent->transform(), false);
        object->transform().SetPosition(at);
        auto* r = object->AddComponent<engine::Renderer>();
        r->mesh = mesh;
        r->material.color = engine::Color{red, 0.5f, 0.5f, 1.0f};
        r->material.texture = std::move(texture);
        r->material.transparent = transparent;
        return *r;
    }
    void Frame() {
        list_.Collect(engine_.scenes(), textures_);
        ASSERT_NE(list_.mainCamera(), nullptr);
        const app::ViewCamera view = app::ViewOf(*list_.mainCamera(), 16.0f / 9.0f);
        list_.Build(view, LightView(list_.bounds()));
    }
    // The red channel of each instance in a batch, which the tests use as the renderer's name.
    std::vector<float> Reds(const app::DrawBatch& batch) const {
        std::vector<float> reds;
        const auto& instances = list_.Instances(batch.mesh);
        for (std::size_t i = batch.first; i < batch.first + batch.count; ++i) reds.push_back(instances.at(i).color[0]);
        return reds;
    }
};

void ExpectBatch(const app::DrawBatch& b, MeshKind mesh, GLuint texture, std::size_t first, std::size_t count) {
    EXPECT_EQ(b.mesh, mesh);
    EXPECT_EQ(b.texture, texture);
    EXPECT_EQ(b.first, first);
    EXPECT_EQ(b.count, count);
}

void ExpectSources(const std::vector<std::uint32_t>& got, std::initializer_list<std::uint32_t> want) {
    EXPECT_TRUE(std::equal(got.begin(), got.end(), want.begin(), want.end())) << testing::PrintToString(got);
}

// Opaque batches and the instances in each come nearest first, a large floor after what
// stands on it; transparent ones farthest first.
TEST_F(DrawListTest, BatchesByMeshAndTextureNearestFirstAndTransparentFarthestFirst) {
    MakeCamera(scene_);
    Make("White0", MeshKind::Box, {-2, 0.5f, 0}, 0.1f);
    Make("Striped0", MeshKind::Box, {2, 0.5f, 0}, 0.2f, "Stripes");
    Make("White1", MeshKind::Box, {0, 0.5f, 0}, 0.3f);
    Make("Ball", MeshKind::Sphere, {0, 0.5f, -2}, 0.4f);
    Make("Striped1", MeshKind::Box, {-1, 0.5f, 0}, 0.5f, "Stripes");
    Make("White2", MeshKind::Box, {3, 0.5f, 0}, 0.6f);
    Make("GlassNear", MeshKind::Box, {0, 1, -3}, 0.7f, "", true);
    Make("GlassFar", MeshKind::Sphere, {0, 1, 3}, 0.8f, "", true);
    Make("Switched off", MeshKind::Box, {0, 0, 1}, 0.9f).SetEnabled(false);
    engine::GameObject* hidden = scene_.CreateObject("Hidden");
    Make("Under hidden", MeshKind::Box, {0, 0, 1}, 0.95f, "", false, hidden);
    hidden->SetActive(false);
    // Its centre is nearer than the far boxes, but it spreads under all of them.
    Make("Floor", MeshKind::Plane, {0, 0, 0}, 0.05f).transform().SetLocalScale({8, 1, 8});
    Frame();

    EXPECT_EQ(list_.gathered(), 9u);
    EXPECT_EQ(list_.drawn(), 9u);
    ASSERT_EQ(list_.opaque().size(), 4u);
    ExpectBatch(list_.opaque()[0], MeshKind::Sphere, kWhite, 0, 1);
    ExpectBatch(list_.opaque()[1], MeshKind::Box, kWhite, 0, 3);
    ExpectBatch(list_.opaque()[2], MeshKind::Box, kStripes, 3, 2);
    ExpectBatch(list_.opaque()[3], MeshKind::Plane, kWhite, 0, 1);
    EXPECT_EQ(Reds(list_.opaque()[1]), (std::vector<float>{0.3f, 0.1f, 0.6f}));
    EXPECT_EQ(Reds(list_.opaque()[2]), (std::vector<float>{0.5f, 0.2f}));
    for (std::size_t i = 1; i < list_.opaque().size(); ++i)
        EXPECT_LE(list_.opaque()[i - 1].nearest, list_.opaque()[i].nearest);
    ASSERT_EQ(list_.transparent().size(), 2u);
    ExpectBatch(list_.transparent()[0], MeshKind::Sphere, kWhite, 1, 1);
    ExpectBatch(list_.transparent()[1], MeshKind::Box, kWhite, 5, 1);
    EXPECT_EQ(Reds(list_.transparent()[0]), (std::vector<float>{0.8f}));
    // One shadow draw per mesh over the opaque renderers only.
    ASSERT_EQ(list_.shadowCasters().size(), 3u);
    ExpectBatch(list_.shadowCasters()[0], MeshKind::Box, 0, 0, 5);
    ExpectBatch(list_.shadowCasters()[1], MeshKind::Sphere, 0, 0, 1);
    ExpectBatch(list_.shadowCasters()[2], MeshKind::Plane, 0, 0, 1);
    // Each instance names its renderer by its place among the gathered ones (scene order), so
    // the shadow pass can tell a renderer that moved from one that was only drawn in another order.
    ExpectSources(list_.Sources(MeshKind::Box), {2, 0, 5, 4, 1, 6});
    ExpectSources(list_.Sources(MeshKind::Sphere), {3, 7});
    ExpectSources(list_.Sources(MeshKind::Plane), {8});
}

TEST_F(DrawListTest, LeavesOutWhatIsNotSeenButKeepsCastersWhoseShadowFallsInView) {
    MakeCamera(scene_);
    engine::Renderer& floor = Make("Floor", MeshKind::Plane, {0, 0, 0}, 0.1f);
    floor.transform().SetLocalScale({6, 1, 6});
    // Up the light from the origin and behind the camera: its shadow lands on the floor in view.
    const glm::vec3 up = -26.0f * kLight;
    Make("Tall", MeshKind::Box, {up.x, up.y, up.z}, 0.2f);
    // As high and as far behind, but its shadow lands 16 units off to the side.
    Make("Aside", MeshKind::Box, {-up.x, up.y, up.z}, 0.3f);
    Make("Behind", MeshKind::Box, {0, 1, -30}, 0.4f);
    Make("Glass behind", MeshKind::Box, {up.x, up.y, up.z}, 0.5f, "", true);
    Frame();

    EXPECT_EQ(list_.gathered(), 5u);
    EXPECT_EQ(list_.drawn(), 1u);
    ASSERT_EQ(list_.opaque().size(), 1u);
    EXPECT_EQ(list_.opaque()[0].mesh, MeshKind::Plane);
    EXPECT_TRUE(list_.transparent().empty());
    EXPECT_EQ(list_.casters(), 2u);
    ASSERT_EQ(list_.shadowCasters().size(), 2u);
    ExpectBatch(list_.shadowCasters()[0], MeshKind::Box, 0, 0, 1);
    EXPECT_EQ(Reds(list_.shadowCasters()[0]), (std::vector<float>{0.2f}));
    ExpectBatch(list_.shadowCasters()[1], MeshKind::Plane, 0, 0, 1);

    // Turned away from the floor, nothing is seen and nothing needs to cast.
    list_.Collect(engine_.scenes(), textures_);
    const app::ViewCamera away = app::ViewOf(*list_.mainCamera(), 16.0f / 9.0f);
    app::ViewCamera sky = away;
    sky.view = glm::lookAtLH(away.eye, away.eye + glm::vec3{0, 1, 0.1f}, glm::vec3{0, 1, 0});
    list_.Build(sky, LightView(list_.bounds()));
    EXPECT_EQ(list_.drawn(), 0u);
    EXPECT_TRUE(list_.shadowCasters().empty());
    // The bounds still cover every renderer, seen or not: the shadow map is fitted to them.
    EXPECT_TRUE(list_.bounds().Contains({-up.x, up.y, up.z}));
}

TEST_F(DrawListTest, MainCameraAndPlayerAsTheSceneSearchFindsThem) {
    engine::Scene& other = engine_.scenes().CreateScene("Other");
    engine::Camera& elsewhere = MakeCamera(other);
    engine::Camera& switchedOff = MakeCamera(scene_);
    switchedOff.SetEnabled(false);
    engine::Camera& inactive = MakeCamera(scene_);
    inactive.gameObject().SetActive(false);
    engine::Camera& main = MakeCamera(scene_);
    engine::GameObject* player = scene_.CreateObject("Player");
    player->SetTag("Player");
    other.CreateObject("Other player")->SetTag("Player");
    ASSERT_TRUE(engine_.scenes().SetActiveScene(scene_));

    list_.Collect(engine_.scenes(), textures_);
    EXPECT_EQ(list_.mainCamera(), &main);
    EXPECT_EQ(list_.mainCamera(), engine::FindMainCamera(engine_.scenes()));
    EXPECT_EQ(list_.player(), player);

    main.SetEnabled(false);
    list_.Collect(engine_.scenes(), textures_);
    EXPECT_EQ(list_.mainCamera(), &elsewhere);
    EXPECT_EQ(list_.mainCamera(), engine::FindMainCamera(engine_.scenes()));
}

TEST_F(DrawListTest, WorldMatrixAndBoundsThroughRotatedScaledParents) {
    MakeCamera(scene_);
    engine::GameObject* parent = scene_.CreateObject("Parent");
    parent->transform().SetLocalPosition({1, 2, 3});
    parent->transform().SetLocalEulerAngles({0, 30, 0});
    parent->transform().SetLocalScale({2, 1, 0.5f});
    engine::Renderer& r = Make("Child", MeshKind::Box, {0, 0, 0}, 0.1f, "", false, parent);
    r.transform().SetLocalPosition({1, 0.5f, -1});
    r.transform().SetLocalEulerAngles({20, 45, 10});
    r.transform().SetLocalScale({1, 3, 1});
    r.meshSize = {0.5f, 1, 2};
    r.meshCenter = {0, 0.5f, 0};

    const glm::mat4 world = app::WorldMatrix(r.transform());
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, -2, 0.5f}, Vector3{3, 1, -1}}) {
        const glm::vec4 got = world * glm::vec4{p.x, p.y, p.z, 1.0f};
        const Vector3 expected = r.transform().TransformPoint(p);
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
    }
    list_.Collect(engine_.scenes(), textures_);
    const engine::Bounds expected = r.bounds();
    EXPECT_TRUE(engine::Approximately(list_.bounds().center, expected.center, 1e-4f));
    EXPECT_TRUE(engine::Approximately(list_.bounds().extents, expected.extents, 1e-4f));
}

TEST_F(DrawListTest, AFrameAllocatesNothingOnceTheBuffersHaveGrown) {
    MakeCamera(scene_, {0, 14, -16});
    std::vector<engine::Renderer*> boxes;
    for (int i = 0; i < 200; ++i)
        boxes.push_back(&Make("Box", i % 3 ? MeshKind::Box : MeshKind::Sphere,
                              {float(i % 20) - 10, 0.5f, float(i / 20) - 5}, 0.5f, i % 7 ? "" : "Stripes",
                              i % 11 == 0));
    Frame();
    ASSERT_EQ(list_.drawn(), 200u);
    // Half the boxes leave the view and come back: the lists shrink and grow within their room.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < boxes.size(); i += 2)
            boxes[i]->transform().SetPosition({float(i % 20) - 10, 0.5f, round == 0 ? -200.0f : float(i / 20) - 5});
        const long before = allocations.load();
        Frame();
        EXPECT_EQ(allocations.load() - before, 0) << "round " << round;
    }
    EXPECT_EQ(list_.drawn(), 200u);
}

}  // namespace
