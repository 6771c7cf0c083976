/*
 * Builds a snapshot of the live scene for a front-end to draw. Collect reads the cameras, sorts
 * renderers by concrete type into mesh, strip and sprite lists, adds particles, texts and lights,
 * and last copies the static RenderSettings. Drawn filters everything gathered from components
 * except cameras. Matrices, colours and points are copied by value, but meshes and materials are
 * shared pointers, so later edits to those objects show through a frame already collected.
 * EnsureRenderHooks separately ties particle updates and the settings reset into the engine.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshDeformer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {
// Null is tested first because the later checks dereference the component. An object waiting to be
// destroyed is left out even while it still counts as active.
bool Drawn(const Component* c) {
    return c && c->gameObject() && !c->gameObject()->IsDestroyPending() && c->isActiveAndEnabled();
}
MeshDraw MeshDrawOf(Renderer* r, std::shared_ptr<Mesh> mesh, int layer) {
    MeshDraw d;
    d.renderer = r;
    d.mesh = std::move(mesh);
    d.world = r->transform()->localToWorldMatrix();
    d.materials = r->sharedMaterials();
    d.layer = layer;
    // Only material 0 decides the queue for the whole mesh, whatever the other slots hold. An
    // empty list or a null first slot counts as Geometry.
    d.renderQueue = !d.materials.empty() && d.materials[0] ? d.materials[0]->renderQueue : RenderQueue::Geometry;
    d.sortingOrder = r->sortingOrder;
    d.bounds = r->bounds();
    return d;
}

// Trails and lines share their width and colour ends.
template <class Strip>
StripDraw StripDrawOf(Renderer* r, const Strip& strip, std::vector<Vector3> points, int layer) {
    // Fills only what both strip kinds share; loop and isTrail stay false until the caller sets
    // the one that applies.
    StripDraw d;
    d.renderer = r;
    d.material = r->sharedMaterial();
    d.layer = layer;
    d.points = std::move(points);
    d.startWidth = strip.startWidth;
    d.endWidth = strip.endWidth;
    d.startColor = strip.startColor;
    d.endColor = strip.endColor;
    return d;
}
}  // namespace

void detail::EnsureRenderHooks() {
    // Every Renderer constructor comes through here, so the flag is what keeps the particle system
    // from being added again and advanced several times per update.
    static bool done = false;
    if (done) return;
    done = true;
    Engine::AddSystem(
        EnginePhase::Update,
        [] { ParticleSystem::AdvanceAll(); },
        100);
    Engine::AddResetHook([] { RenderSettings::Reset(); });
}

RenderFrame RenderWorld::Collect() {
    RenderFrame f;
    // Cameras are not sorted here: the frame's depth order is whatever order allCameras() hands
    // out.
    for (Camera* cam : Camera::allCameras()) {
        CameraView v;
        v.camera = cam;
        v.view = cam->worldToCameraMatrix();
        v.projection = cam->projectionMatrix();
        v.position = cam->transform()->position();
        v.pixelRect = cam->pixelRect();
        v.clearFlags = cam->clearFlags;
        v.backgroundColor = cam->backgroundColor;
        v.cullingMask = cam->cullingMask;
        v.depth = cam->depth;
        v.farClipPlane = cam->farClipPlane;
        f.cameras.push_back(v);
    }

    for (Renderer* r : detail::AllRenderers()) {
        if (!Drawn(r)) continue;
        int layer = r->gameObject()->layer();
        // The first matching cast decides the list. A renderer of a type not named in this chain
        // adds nothing to the frame, so a new renderer class needs its own branch.
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            auto mesh = mr->drawnMesh();
            if (!mesh) continue;
            // The deformed result replaces only this local pointer; the MeshFilter goes on holding
            // the mesh it had. A disabled deformer leaves the plain mesh to be drawn.
            if (auto* deformer = mr->GetComponent<MeshDeformer>(); deformer && deformer->isActiveAndEnabled())
                mesh = deformer->Deform(mesh);
            f.meshes.push_back(MeshDrawOf(r, std::move(mesh), layer));
        } else if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            if (!sk->sharedMesh()) continue;
            MeshDraw d = MeshDrawOf(r, sk->sharedMesh(), layer);
            d.blendShapeWeights = sk->blendShapeWeights();
            f.meshes.push_back(std::move(d));
        } else if (auto* tr = dynamic_cast<TrailRenderer*>(r)) {
            StripDraw d = StripDrawOf(r, *tr, tr->positions(), layer);
            // A strip needs two points to have a segment. A trail whose object has not moved yet
            // has only its head and is dropped here.
            if (d.points.size() < 2) continue;
            d.isTrail = true;
            f.strips.push_back(std::move(d));
        } else if (auto* lr = dynamic_cast<LineRenderer*>(r)) {
            StripDraw d = StripDrawOf(r, *lr, lr->worldPositions(), layer);
            if (d.points.size() < 2) continue;
            d.loop = lr->loop;
            f.strips.push_back(std::move(d));
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(r)) {
            if (sr->sprite.empty()) continue;
            SpriteDraw d;
            d.renderer = sr;
            d.world = r->transform()->localToWorldMatrix();
            d.sprite = sr->sprite;
            d.color = sr->color;
            d.flipX = sr->flipX;
            d.flipY = sr->flipY;
            d.size = sr->size;
            d.layer = layer;
            d.sortingOrder = sr->sortingOrder;
            f.sprites.push_back(std::move(d));
        }
    }
    // Queue is compared first and sorting order only breaks ties: queue 10 with order 5 comes
    // before queue 20 with order 0. The sort is stable, so meshes equal in both keep creation
    // order and do not swap places between frames.
    std::stable_sort(f.meshes.begin(), f.meshes.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.renderQueue != b.renderQueue ? a.renderQueue < b.renderQueue : a.sortingOrder < b.sortingOrder;
    });
    // Sprites ignore the render queue; equal orders again stay in creation order.
    std::stable_sort(f.sprites.begin(), f.sprites.end(),
                     [](const SpriteDraw& a, const SpriteDraw& b) { return a.sortingOrder < b.sortingOrder; });

    // Every system holding particles is among the live ones, in the same order.
    for (ParticleSystem* ps : ParticleSystem::Live()) {
        if (!Drawn(ps) || ps->particleCount() == 0) continue;
        ParticleDraw d;
        d.system = ps;
        d.material = ps->material;
        d.layer = ps->gameObject()->layer();
        // Positions come from one call and colour, size and rotation from another, paired by index
        // below. WorldPositions() must therefore give one entry per particle, in the order of
        // particles().
        auto world = ps->WorldPositions();
        const auto& parts = ps->particles();
        d.points.reserve(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            d.points.push_back({world[i], parts[i].color, parts[i].size, parts[i].rotation});
        f.particles.push_back(std::move(d));
    }

    for (WorldText* t : WorldText::All()) {
        if (!Drawn(t) || t->text.empty()) continue;
        TextDraw d;
        d.text = t;
        d.world = t->transform()->localToWorldMatrix();
        d.content = t->text;
        d.fontSize = t->fontSize;
        d.color = t->color;
        d.alignment = t->alignment;
        d.bold = t->bold;
        d.layer = t->gameObject()->layer();
        d.sortingOrder = t->sortingOrder;
        f.texts.push_back(std::move(d));
    }

    // Lights are neither culled nor limited in number here; a front-end with a fixed light count
    // has to choose among them itself.
    for (Light* l : Light::All()) {
        if (!Drawn(l)) continue;
        LightDraw d;
        d.light = l;
        d.type = l->type;
        d.color = l->color;
        d.intensity = l->intensity;
        d.range = l->range;
        d.spotAngle = l->spotAngle;
        d.position = l->transform()->position();
        d.direction = l->transform()->forward();
        f.lights.push_back(d);
    }

    // Copied into the frame, so changing RenderSettings after Collect has no effect on a frame
    // already handed out.
    auto& e = f.environment;
    e.fog = RenderSettings::fog;
    e.fogMode = RenderSettings::fogMode;
    e.fogColor = RenderSettings::fogColor;
    e.fogStart = RenderSettings::fogStartDistance;
    e.fogEnd = RenderSettings::fogEndDistance;
    e.fogDensity = RenderSettings::fogDensity;
    e.ambientLight = RenderSettings::ambientLight;
    e.ambientIntensity = RenderSettings::ambientIntensity;
    e.skyColor = RenderSettings::skyColor;
    e.skybox = RenderSettings::skybox;
    return f;
}

}  // namespace engine
