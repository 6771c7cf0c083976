#pragma once
// A mesh deformer host and its spherify bulges. Each bulge pushes the host mesh's vertices within
// its radius outward, onto a sphere around the bulge object's position. The deformed mesh is made
// only when a frame is collected for drawing; headless, a bulge is just its position.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Mesh;

class SpherifyDeformer : public Component {
public:
    float radius = 1;
    // 1 puts the vertices inside the radius on the sphere; 0 leaves them.
    float strength = 1;
};

class MeshDeformer : public Component {
public:
    // Adds a bulge once; null and repeats are ignored.
    void AddDeformer(SpherifyDeformer* deformer);
    void RemoveDeformer(SpherifyDeformer* deformer);
    // The live, enabled bulges.
    std::vector<SpherifyDeformer*> Deformers() const;

    // The source mesh bent by every live bulge; the source itself when none touches it.
    std::shared_ptr<Mesh> Deform(const std::shared_ptr<Mesh>& source);
    // How many times a deformed copy was computed (a headless run never computes one).
    std::uint64_t computeCount() const { return computeCount_; }

private:
    std::vector<Ref<SpherifyDeformer>> deformers_;
    std::uint64_t computeCount_ = 0;
};

}  // namespace engine
