/*
 * Checks the data that rendering is built from: materials, primitive meshes, particle and trail
 * simulation, fog settings, and the frame that RenderWorld::Collect gathers. Most tests create
 * objects in the engine fixture, advance time with Frames and then compare counts or positions; a
 * frame is 1/60 s, so lifetimes translate directly into frame counts. Two plain tests run without
 * the fixture, and the fog one therefore resets the static settings itself. The last tests cover
 * the global lists of renderers and live particle systems, where creation order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../EngineFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

TEST_F(EngineTest, MaterialInstanceLeavesSharedAlone) {
    auto shared = std::make_shared<Material>("Gate");
    shared->SetColor("_HColor", Color::Blue());
    auto* a = AddPrimitive(*GameObject::Create("A"), PrimitiveType::Cube, shared);
    auto* b = AddPrimitive(*GameObject::Create("B"), PrimitiveType::Cube, shared);
    // Asking for the material gives this renderer its own copy, which replaces the shared one for
    // it alone; b, which never asks, stays on the shared object.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own);  // copied once
    own->SetColor(Color::Red());
    own->SetColor("_HColor", Color::Green());
    EXPECT_TRUE(own->HasProperty("_HColor"));
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(shared->GetColor("_HColor"), Color::Blue());
    EXPECT_EQ(b->sharedMaterial(), shared);
    // Writing through sharedMaterial changes the shared object itself. The copy was taken earlier,
    // so its offset stays at zero.
    b->sharedMaterial()->SetTextureOffset("_MainTex", {0, 0.5f});
    EXPECT_EQ(b->sharedMaterial()->mainTextureOffset(), Vector2(0, 0.5f));
    EXPECT_EQ(own->mainTextureOffset(), Vector2(0, 0));
    EXPECT_FALSE(shared->HasProperty("_SColor"));
}

TEST(MeshPrimitives, ClosedShapesFaceOutward) {
    for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule}) {
        auto m = Mesh::Primitive(t);
        ASSERT_TRUE(m->IsValid());
        // Asking again for the same primitive returns the same mesh object, so an edit to its
        // vertices would reach every user of it.
        EXPECT_EQ(Mesh::Primitive(t), m);
        for (int i = 0; i < m->triangleCount(); ++i) {
            Vector3 a = m->vertices[m->triangles[i * 3]], b = m->vertices[m->triangles[i * 3 + 1]], c = m->vertices[m->triangles[i * 3 + 2]];
            Vector3 n = glm::cross(b - a, c - a);
            if (glm::length(n) < 1e-8f) continue;  // degenerate at the poles
            // The cross product gives the normal implied by the winding order. In a convex shape
            // it must point the same way as the line from the bounds centre to the triangle's
            // centroid, so a flipped triangle gives a negative dot product.
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - m->bounds.center), 0) << m->name() << " triangle " << i;
        }
    }
    EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Capsule)->bounds.size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Plane)->bounds.size().x, 10.0f, 1e-4f);
}

namespace {
// Builds a one-shot system: no loop, no continuous rate, and a single burst of count particles at
// time 0 of a one-second cycle. The component is added to an active object, so it is already
// playing when these settings are written, and the burst comes with the first frame after that.
ParticleSystem* MakeBurst(int count, float lifetime) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = lifetime;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBursts({{0, count}});
    return ps;
}
}  // namespace

TEST_F(EngineTest, ParticleBurstLivesItsLifetimeThenSystemStops) {
    ParticleSystem* ps = MakeBurst(12, 0.5f);
    EXPECT_TRUE(ps->isPlaying());  // play on awake
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
    Frames(28);  // 29 frames: still under 0.5 s of age
    EXPECT_EQ(ps->particleCount(), 12);
    // 31 frames are about 0.517 s, past the 0.5 s lifetime.
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());  // the one-second cycle is not over
    // 62 frames in total pass the one-second duration. With no loop and no particles left, the
    // system is neither playing nor alive.
    Frames(31);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EngineTest, ParticleBurstsRepeatEachLoopAndStopClear) {
    auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 10;
    ps->emission.rateOverTime = 0;
    ps->emission.SetBursts({{0.0f, 3}, {0.25f, 2}});
    Engine::Step(1.3f / 60 * 60);  // one long frame passes 0, 0.25, 0.5, 0.75, 1.0 and 1.25 (clamped by max delta)
    int afterOne = ps->particleCount();
    EXPECT_GE(afterOne, 5);
    Frames(60);  // two more cycles
    // 60 frames are 1 s, which is two cycles of 0.5 s with 3 + 2 particles each, so 10 more. The
    // 10 s lifetime keeps earlier ones from dying and disturbing the count.
    EXPECT_EQ(ps->particleCount() - afterOne, 10);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    int held = ps->particleCount();
    Frames(30);
    EXPECT_EQ(ps->particleCount(), held);  // old particles live on
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Frames(1);
    // Play after Stop starts the cycle from 0, so one frame brings the burst of 3 but not yet the
    // one at 0.25 s.
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EngineTest, ParticlePlayWithChildrenAndRates) {
    ParticleSystem* parent = MakeBurst(4, 5);
    auto* childGo = GameObject::Create("Child");
    childGo->transform()->SetParent(parent->transform());
    auto* child = childGo->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    child->main.duration = 2;
    child->emission.rateOverTime = 30;
    parent->Stop();
    parent->Clear();
    EXPECT_FALSE(child->isPlaying());
    // Play(true) also starts systems on child transforms, even though the child has playOnAwake
    // off.
    parent->Play(true);
    EXPECT_TRUE(child->isPlaying());
    Frames(60);
    EXPECT_EQ(parent->particleCount(), 4);
    // A rate of 30 per second over 60 frames gives 30; the margin of 1 allows for rounding at the
    // frame boundaries.
    EXPECT_NEAR(child->particleCount(), 30, 1);
    child->Emit(5);
    EXPECT_NEAR(child->particleCount(), 35, 1);
    // Deactivating the object drops its particles at once, without a frame in between.
    childGo->SetActive(false);
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(EngineTest, ParticleGravityColourAndSizeOverLifetime) {
    auto* ps = MakeBurst(1, 1);
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->shape.enabled = false;  // born at the emitter, so the fall is measured from y 10 whatever the seed
    ps->colorOverLifetime.enabled = true;
    // The second list holds alpha keys as value and time: opaque at birth, fully transparent at
    // the end of life. Halfway through, alpha is 0.5 and the size curve below gives 2.
    ps->colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {0, 1}});
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 3);
    ps->transform()->SetPosition({0, 10, 0});
    Frames(31);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // The bound is the fall after about 0.45 s (t squared = 0.2), roughly 0.98 units. After 31
    // frames the particle has fallen longer than that, so the check holds without depending on the
    // exact integration.
    EXPECT_LT(p.position.y, 10 - 0.5f * 9.81f * 0.2f);
    EXPECT_NEAR(p.color.a, 1 - p.age01(), 1e-3f);
    EXPECT_NEAR(p.size, 1 + 2 * p.age01(), 1e-3f);
    RenderFrame f = RenderWorld::Collect();
    ASSERT_EQ(f.particles.size(), 1u);
    // In world simulation space the particle's stored position is already the one to draw, so it
    // must reach the frame unchanged.
    EXPECT_EQ(f.particles[0].points[0].position, p.position);
}

TEST_F(EngineTest, TrailRecordsPointsAndForgetsOldOnes) {
    auto* go = GameObject::Create("Bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        go->transform()->Translate({0, 0, 1});
        Frames(1);
    }
    // Each step of 1 unit exceeds the minimum distance of 0.1, so every frame adds a point. The
    // oldest is under 10 frames old, well within the 30 frames that 0.5 s allows.
    EXPECT_EQ(trail->points().size(), 10u);
    EXPECT_EQ(trail->points().back().position, Vector3(0, 0, 10));
    Frames(5);  // standing still lays nothing new
    EXPECT_EQ(trail->points().size(), 10u);
    Frames(30);
    // By now even the newest of the ten points is 35 frames old and has expired; at most one point
    // may remain.
    EXPECT_LE(trail->points().size(), 1u);
    for (int i = 0; i < 3; ++i) {
        go->transform()->Translate({0, 0, 1});
        Frames(1);
    }
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
    // With emitting off, even a move longer than the minimum distance adds no point.
    trail->emitting = false;
    go->transform()->Translate({0, 0, 1});
    Frames(1);
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(EngineTest, RenderWorldListsWhatIsDrawn) {
    auto* camGo = GameObject::Create("Cam");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>()->depth = 1;
    GameObject::Create("Ui")->AddComponent<Camera>()->depth = -1;
    auto* opaque = AddPrimitive(*GameObject::Create("Stone"), PrimitiveType::Cube, Material::Flat(Color::Gray()));
    opaque->gameObject()->transform()->SetPosition({0, 0, 10});
    auto* glass = AddPrimitive(*GameObject::Create("Gate"), PrimitiveType::Quad, Material::Flat(Color::Blue(), true));
    auto* hidden = AddPrimitive(*GameObject::Create("Hidden"), PrimitiveType::Sphere);
    hidden->SetEnabled(false);
    auto* text = GameObject::Create("Value")->AddComponent<WorldText>();
    text->SetText("+5");
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    GameObject::Create("Sun")->AddComponent<Light>();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;

    RenderFrame f = RenderWorld::Collect();
    ASSERT_EQ(f.cameras.size(), 2u);
    // Cameras are sorted by depth, so the one with -1 comes first although it was created second.
    EXPECT_EQ(f.cameras[0].camera->gameObject()->name(), "Ui");
    // The disabled sphere is left out, which leaves the cube and the quad.
    ASSERT_EQ(f.meshes.size(), 2u);
    EXPECT_EQ(f.meshes[0].renderer, opaque);  // opaque before transparent
    EXPECT_EQ(f.meshes[1].renderer, glass);
    // Column 3 of the matrix holds the translation, so this is the cube's position with w = 1.
    EXPECT_EQ(f.meshes[0].world[3], Vector4(0, 0, 10, 1));
    ASSERT_EQ(f.texts.size(), 1u);
    EXPECT_EQ(f.texts[0].content, "+5");
    EXPECT_EQ(f.strips.size(), 1u);
    EXPECT_EQ(f.lights.size(), 1u);
    EXPECT_TRUE(f.environment.fog);
    EXPECT_TRUE(opaque->isVisible());
    opaque->gameObject()->transform()->SetPosition({0, 0, -10});  // behind every camera
    EXPECT_FALSE(opaque->isVisible());

    // The fog settings are static and would outlive the scene; the engine reset has to restore
    // them too.
    Engine::Reset();
    EXPECT_FALSE(RenderSettings::fog);
}

TEST(RenderSettingsFog, FactorByMode) {
    // There is no fixture here to restore the static settings, so the test resets them before and
    // after; otherwise fog would leak into later tests.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 10;
    RenderSettings::fogEndDistance = 20;
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(5), 1);
    // Linear fog is (end - distance) / (end - start), here (20 - 15) / (20 - 10) = 0.5, and it is
    // clamped to 1 before the start and 0 past the end.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(15), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(25), 0);
    RenderSettings::fogMode = FogMode::Exponential;
    RenderSettings::fogDensity = 0.1f;
    // Exponential fog is exp(-density * distance): 0.1 * 10 = 1. A factor of 1 means no fog.
    EXPECT_NEAR(RenderSettings::FogFactor(10), std::exp(-1.0f), 1e-5f);
    EXPECT_EQ(RenderSettings::FogModeFromInt(1), FogMode::Linear);
    RenderSettings::Reset();
}

// Destroying renderers leaves the others listed in creation order, new ones after them.
TEST_F(EngineTest, RendererListKeepsCreationOrderThroughDestroys) {
    std::vector<MeshRenderer*> made;
    for (int i = 0; i < 5; ++i) made.push_back(GameObject::Create("R" + std::to_string(i))->AddComponent<MeshRenderer>());
    DestroyImmediate(made[1]->gameObject());
    DestroyImmediate(made[3]->gameObject());
    auto* late = GameObject::Create("Late")->AddComponent<MeshRenderer>();
    std::vector<Renderer*> mine;
    // Only the pointers under test are kept, in list order, so the comparison checks relative
    // order and not the length of the whole list.
    for (Renderer* r : detail::AllRenderers())
        if (r == made[0] || r == made[2] || r == made[4] || r == late) mine.push_back(r);
    EXPECT_EQ(mine, (std::vector<Renderer*>{made[0], made[2], made[4], late}));
    for (Renderer* r : detail::AllRenderers()) EXPECT_NE(r, nullptr);
    // A renderer destroyed after the list was closed up is dropped too.
    DestroyImmediate(made[2]->gameObject());
    // The object is gone, so its pointer is only compared here and must not be dereferenced.
    for (Renderer* r : detail::AllRenderers()) EXPECT_NE(r, made[2]);
    EXPECT_EQ(detail::AllRenderers().back(), late);
}

namespace {
// Plays another system when its object is switched off.
struct PlayOnDisable : Component {
    Ref<ParticleSystem> other;
    void OnDisable() override {
        // Does nothing when the reference yields null; otherwise only that system is played, not
        // its children.
        if (ParticleSystem* ps = other.get()) ps->Play(false);
    }
};
}  // namespace

// The frame steps only systems with something to do, yet every one that has: emitted by hand,
// stopped and finishing, woken mid-frame by another system's stop action (stepped that frame when
// it comes later in creation order, as a step over all systems would), or back from inactive.
TEST_F(EngineTest, ParticleFrameStepsEverySystemWithSomethingToDo) {
    // Runs both creation orders, since a system woken during a frame is stepped in that frame only
    // if its turn has not passed.
    for (const bool wokenFirst : {false, true}) {
        SCOPED_TRACE(wokenFirst ? "woken system made first" : "woken system made last");
        // The fixture has already been set up for the first pass, so it is torn down before being
        // set up again; this also keeps systems of one pass out of the next one's live list.
        TearDown();
        SetUp();
        auto makeIdle = [](const char* name) {
            auto* go = GameObject::Create(name);
            // The object is inactive while the component is added, so playOnAwake is cleared
            // before waking could start the system.
            go->SetActive(false);
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->main.playOnAwake = false;
            ps->main.startLifetime = 0.1f;
            ps->emission.rateOverTime = 0;
            go->SetActive(true);
            return ps;
        };
        ParticleSystem* woken = wokenFirst ? makeIdle("Woken") : nullptr;
        ParticleSystem* finisher = MakeBurst(3, 0.05f);
        finisher->main.stopAction = ParticleStopAction::Disable;
        ParticleSystem* manual = makeIdle("Manual");
        // Exactly one of the two places creates the woken system: before the finisher in one pass,
        // after it in the other.
        if (!woken) woken = makeIdle("Woken");
        finisher->gameObject()->AddComponent<PlayOnDisable>()->other = woken;
        Frames(1);
        ASSERT_EQ(finisher->particleCount(), 3);
        // The two idle systems exist and are active but have nothing to do, so the live list holds
        // the finisher alone.
        EXPECT_TRUE(ParticleSystem::Live().size() == 1 && ParticleSystem::Live()[0] == finisher);

        manual->Emit(2);  // never played: the particles still age and die
        Frames(2);
        EXPECT_EQ(manual->particleCount(), 2);
        // The particles live 0.1 s, or 6 frames: they are still there after 2 and gone after 7.
        Frames(5);
        EXPECT_EQ(manual->particleCount(), 0);
        // The burst died, its one-second cycle ends; Stop makes it finish at once.
        finisher->Stop();
        // Stop does not run the stop action itself; the object stays active until the next frame
        // steps the system.
        ASSERT_TRUE(finisher->gameObject()->activeSelf());
        // In this one frame the finisher is stepped and found done, its stop action disables its
        // object, and PlayOnDisable then plays the woken system, all while the systems are being
        // stepped.
        Frames(1);
        EXPECT_FALSE(finisher->gameObject()->activeSelf());  // the stop action ran
        ASSERT_TRUE(woken->isPlaying());
        EXPECT_EQ(woken->time() > 0, !wokenFirst) << "stepped in the frame it was woken only when its turn was still ahead";
        const float t = woken->time();
        Frames(1);
        // Whatever the order was, the woken system must advance from the following frame on.
        EXPECT_GT(woken->time(), t);

        // Switched off it stops and is not stepped; played again after it comes back, it runs.
        woken->gameObject()->SetActive(false);
        Frames(1);
        EXPECT_TRUE(woken->isStopped());
        woken->gameObject()->SetActive(true);
        woken->Play();
        Frames(1);
        EXPECT_GT(woken->time(), 0);
        // The idle ones left the list.
        const auto& live = ParticleSystem::Live();
        // The manual system ran out of particles and the finisher is inactive, so neither may
        // still be stepped.
        EXPECT_EQ(std::count(live.begin(), live.end(), manual), 0);
        EXPECT_EQ(std::count(live.begin(), live.end(), finisher), 0);
    }
}
