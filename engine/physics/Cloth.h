#pragma once
// A small tearable cloth: a grid of particles pinned along its top edge, pulled by gravity and
// pushed while its wind object shows, stepped in the fixed step only while its solver is on.
// Links stretched past (1 + tearResistanceMultiplier) x their rest length tear while tearing is
// on, at most tearRate links a second. Headless it is data; the window draws its triangles.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Mesh;

// The switch the cloths step under: on only while a cloth moves.
class ClothSolver final : public Component {};

class TearableCloth final : public Component {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 8;

    struct Link {
        int a = 0, b = 0;
        float rest = 0;
        bool torn = false;
    };

    float width = 6;
    float height = 5;
    float tearResistanceMultiplier = 1000;
    // Links a second, at most.
    float tearRate = 0;
    bool tearingEnabled = true;
    Vector3 wind{0, 0, 6};
    Ref<ClothSolver> solver;
    Ref<GameObject> windObject;

    void Awake() override;
    void FixedUpdate() override;

    // One step of dt seconds, whatever the solver's switch.
    void Step(float dt);
    // Particles in the cloth's local space, row by row from the top.
    const std::vector<Vector3>& particles() const { return positions_; }
    const std::vector<Link>& links() const { return links_; }
    int TornCount() const;
    // The triangles of the untorn grid cells, as particle indices (three per triangle).
    std::vector<int> Triangles() const;
    bool SolverOn() const;

    // The drawn mesh on the object's filter (none without a filter): the untorn cells.
    const Mesh* DrawnMesh() const { return mesh_.get(); }

private:
    void Build();
    void WriteMesh();
    bool Pinned(int i) const { return i < kColumns; }
    std::vector<Vector3> positions_, previous_;
    std::vector<Link> links_;
    float tearBudget_ = 0;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
