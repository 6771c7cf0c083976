#pragma once
// Mesh data: what a front-end uploads and draws. Primitives are generated once and shared.
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/render/Bounds.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh") : Object(std::move(name)) {}

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;  // three indices per triangle, counter-clockwise seen from outside
    Bounds bounds;
    int blendShapeCount = 0;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    void RecalculateBounds();
    // Smooth normals from the triangles.
    void RecalculateNormals();
    void Clear();
    // False when an index is out of range or the attribute arrays disagree in length.
    bool IsValid() const;

    // Shared primitives with the usual sizes: a unit cube, a sphere of radius 0.5, a cylinder and a
    // capsule 2 high with radius 0.5 (along y), a 10 x 10 plane facing up, a unit quad facing -z.
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    static std::shared_ptr<Mesh> Box(const Vector3& size);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int capRings = 8);
    static std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 10);
    static std::shared_ptr<Mesh> Quad(float width, float height);
    // A flat disc (coins) of some thickness, its faces along z.
    static std::shared_ptr<Mesh> Disc(float radius, float thickness, int segments = 24);
};

}  // namespace engine
