/*
 * Simulates a hanging cloth as particles joined by distance links, and rebuilds its mesh from the
 * links still whole. Each fixed step moves the free particles by gravity and wind, then pulls the
 * links back toward their rest length, tearing overstretched ones as a budget allows. Particles
 * live in the object's local space, so the pinned top row follows the Transform by itself. Tearing
 * marks a link but never removes it, so particle and link indices stay valid until Build runs
 * again.
 */
#include "engine/physics/Cloth.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

void TearableCloth::Awake() {
    Build();
    WriteMesh();
}

void TearableCloth::WriteMesh() {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    // The mesh is created and handed to the filter once; later calls rewrite the same object.
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>("Cloth");
        filter->SetMesh(mesh_);
    }
    mesh_->vertices = positions_;
    mesh_->triangles.clear();
    // Both windings: the cloth is seen from either side.
    const std::vector<int> front = Triangles();
    for (std::size_t i = 0; i + 2 < front.size(); i += 3) {
        mesh_->triangles.insert(mesh_->triangles.end(), {front[i], front[i + 1], front[i + 2]});
        mesh_->triangles.insert(mesh_->triangles.end(), {front[i], front[i + 2], front[i + 1]});
    }
    mesh_->RecalculateBounds();
}

void TearableCloth::Build() {
    positions_.clear();
    links_.clear();
    const float dx = width / static_cast<float>(kColumns - 1);
    const float dy = height / static_cast<float>(kRows - 1);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            positions_.emplace_back(-width / 2 + dx * static_cast<float>(c), -dy * static_cast<float>(r), 0.0f);
    // Equal to the current positions, so the cloth starts at rest: velocity is the difference
    // between the two arrays.
    previous_ = positions_;
    auto link = [this](int a, int b) { links_.push_back({a, b, glm::length(positions_[a] - positions_[b]), false}); };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int i = r * kColumns + c;
            // Linking only right and down gives each neighbouring pair one link.
            if (c + 1 < kColumns) link(i, i + 1);
            if (r + 1 < kRows) link(i, i + kColumns);
        }
}

bool TearableCloth::SolverOn() const {
    const ClothSolver* s = solver.get();
    return s && s->isActiveAndEnabled();
}

void TearableCloth::FixedUpdate() {
    if (!SolverOn()) return;
    Step(Time::fixedDeltaTime());
    WriteMesh();
}

void TearableCloth::Step(float dt) {
    if (positions_.empty()) Build();
    const GameObject* w = windObject.get();
    // World gravity and wind are turned into local space, where the particles are.
    Vector3 accel = transform()->InverseTransformDirection(Physics::gravity);
    if (w && w->activeInHierarchy()) accel += transform()->InverseTransformDirection(wind);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        if (Pinned(static_cast<int>(i))) continue;
        const Vector3 p = positions_[i];
        // Verlet integration: the last displacement, damped by 2 percent, stands in for velocity,
        // so the link corrections below also change the speed.
        positions_[i] = p + (p - previous_[i]) * 0.98f + accel * dt * dt;
        previous_[i] = p;
    }
    // The budget saves up fractions of a tear: tearRate 2 with dt 0.25 adds 0.5 a step, so one
    // link may tear every second step. The cap keeps a quiet cloth from storing up a burst.
    if (tearingEnabled) tearBudget_ = std::min(tearBudget_ + tearRate * dt, std::max(tearRate * dt, 1.0f));
    else tearBudget_ = 0;
    // Fixing one link disturbs its neighbours, so several passes are made to bring them all closer
    // to rest length.
    for (int iteration = 0; iteration < 4; ++iteration) {
        for (Link& l : links_) {
            if (l.torn) continue;
            Vector3 d = positions_[l.b] - positions_[l.a];
            const float len = glm::length(d);
            // Avoids dividing by a length near zero below.
            if (len < 1e-6f) continue;
            // With a multiplier of 0.5, a link of rest length 2 may tear once longer than 3.
            if (tearingEnabled && len > (1 + tearResistanceMultiplier) * l.rest && tearBudget_ >= 1) {
                l.torn = true;
                tearBudget_ -= 1;
                continue;
            }
            // Half the error for each end: length 3 against rest 2 moves both by 0.5. If one end
            // is pinned, the other takes the full 1.
            const Vector3 fix = d * ((len - l.rest) / len * 0.5f);
            const bool pa = Pinned(l.a), pb = Pinned(l.b);
            if (!pa && !pb) {
                positions_[l.a] += fix;
                positions_[l.b] -= fix;
            } else if (!pa) {
                positions_[l.a] += fix * 2.0f;
            } else if (!pb) {
                positions_[l.b] -= fix * 2.0f;
            }
        }
    }
}

int TearableCloth::TornCount() const {
    int n = 0;
    for (const Link& l : links_) n += l.torn ? 1 : 0;
    return n;
}

std::vector<int> TearableCloth::Triangles() const {
    std::vector<int> out;
    auto intact = [this](int a, int b) {
        for (const Link& l : links_)
            if ((l.a == a && l.b == b) || (l.a == b && l.b == a)) return !l.torn;
        return false;
    };
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c) {
            const int i = r * kColumns + c, right = i + 1, down = i + kColumns, diag = down + 1;
            // A cell is dropped whole when one of its four edges is torn, so a torn inner link
            // opens the two cells beside it.
            if (intact(i, right) && intact(i, down) && intact(right, diag) && intact(down, diag)) {
                out.insert(out.end(), {i, down, right, right, down, diag});
            }
        }
    return out;
}

}  // namespace engine
