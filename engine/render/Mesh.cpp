/*
 * Builds the primitive meshes and derives bounds and smooth normals from vertex data. The shape
 * builders append vertices and triangles through the helpers at the top and end in Finish, so a
 * mesh is handed out with its bounds set. Round shapes are a profile swept by Lathe, and both it
 * and the plane get their triangles from AddGridTriangles. Nothing watches the public arrays, so
 * code that edits vertices afterwards has to call the recalculation methods itself.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

// Pushing to all three arrays together keeps their lengths equal, as IsValid demands.
void AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 t) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(t);
}

// A grid of rows x cols vertices, two triangles per cell facing (row step) x (column step).
void AddGridTriangles(Mesh& m, int first, int rows, int cols) {
    // With 3 rows of 4 vertices and first = 0, the cell at row 1, column 2 has a = 6, b = 7, d =
    // 10 and e = 11. Callers must lay out vertices row by row; exchanging rows and columns would
    // turn the faces inside out.
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            int a = first + r * cols + c, b = a + 1, d = a + cols, e = d + 1;
            m.triangles.insert(m.triangles.end(), {a, d, b, b, d, e});
        }
}

// A ring-swept surface: profile points (radius, y, normal radial part, normal y) around the y axis.
struct ProfilePoint {
    float radius, y, nr, ny, v;
};

// The profile must run from low to high y, so that the row step crossed with the growing angle
// points away from the axis. The loop includes s == segments: the first and last columns share
// positions but carry u = 0 and u = 1, otherwise the texture would run backwards across the last
// strip.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    int first = m.vertexCount();
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * s / segments;
            float ca = std::cos(a), sa = std::sin(a);
            Vector3 n(p.nr * ca, p.ny, p.nr * sa);
            float nl = glm::length(n);
            // A profile normal of zero length can't be divided, so it becomes straight up or down.
            AddVertex(m, {p.radius * ca, p.y, p.radius * sa}, nl > 0 ? n / nl : Vector3(0, p.ny >= 0 ? 1 : -1, 0),
                      {static_cast<float>(s) / segments, p.v});
        }
    AddGridTriangles(m, first, static_cast<int>(profile.size()), segments + 1);
}

// A cap has its own rim vertices, because a vertex holds one normal and those of the side point
// outward. The angle runs from x towards z, which is clockwise seen from above, hence the reversed
// order for the upper cap.
void Cap(Mesh& m, float radius, float y, bool up, int segments) {
    int centre = m.vertexCount();
    Vector3 n(0, up ? 1.0f : -1.0f, 0);
    AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * s / segments;
        AddVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        int a = centre + 1 + s, b = a + 1;
        if (up)
            m.triangles.insert(m.triangles.end(), {centre, b, a});
        else
            m.triangles.insert(m.triangles.end(), {centre, a, b});
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->RecalculateBounds();
    return m;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the box tight away from the origin: x
    // values 3 and 5 give 3 to 5.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount() || b >= vertexCount() || c >= vertexCount()) continue;
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // larger triangles weigh more. Smoothing happens only across shared indices, so the faces
        // of a Box, which have their own corners, stay flat.
        Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Vertices that no valid triangle uses, or whose contributions cancel out, point up instead of
    // being divided by zero.
    for (Vector3& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0);
}

// The name and blendShapeCount stay as they were.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    triangles.clear();
    bounds = Bounds();
}

// Empty normals or uv count as left out, and a mesh with no data at all is valid.
bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    for (int t : triangles)
        if (t < 0 || t >= vertexCount()) return false;
    return true;
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>("Box");
    Vector3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    const std::array<std::array<Vector3, 3>, 6> faces{{
        {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {Vector3(-1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
        {Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)},
        {Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(1, 0, 0)},
        {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
    }};
    // The corners come in the order (-u,-v), (+u,-v), (-u,+v), (+u,+v). The table lists the axes
    // so that v x u equals the face normal, which winds both triangles outward; exchanging two
    // axes would flip that face. Four vertices for each face give 24 in all.
    for (const auto& f : faces) {
        int first = m->vertexCount();
        const Vector3 n = f[0], u = f[1], v = f[2];
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                Vector3 p = (n + u * (i ? 1.0f : -1.0f) + v * (j ? 1.0f : -1.0f)) * h;
                AddVertex(*m, p, n, {static_cast<float>(i), static_cast<float>(j)});
            }
        m->triangles.insert(m->triangles.end(), {first, first + 3, first + 1, first, first + 2, first + 3});
    }
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>("Sphere");
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the lower pole at -90 degrees to the upper one at +90. With 24 segments and 16
        // rings that makes 17 rows of 25 vertices, 425 in all; a pole row collapses to a point but
        // keeps its separate u values.
        float phi = -Mathf::PI / 2 + Mathf::PI * r / rings;
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi), std::cos(phi), std::sin(phi), static_cast<float>(r) / rings});
    }
    Lathe(*m, profile, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>("Cylinder");
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    Lathe(*m, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
    Cap(*m, radius, h, true, segments);
    Cap(*m, radius, -h, false, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    auto m = std::make_shared<Mesh>("Capsule");
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
    // the radius gives 0, which leaves a sphere of that radius.
    float body = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= capRings; ++r) {
        float phi = -Mathf::PI / 2 + (Mathf::PI / 2) * r / capRings;
        profile.push_back({radius * std::cos(phi), -body + radius * std::sin(phi), std::cos(phi), std::sin(phi), 0});
    }
    // The equator row is made a second time here, and the cells between the two copies form the
    // straight side.
    for (int r = 0; r <= capRings; ++r) {
        float phi = (Mathf::PI / 2) * r / capRings;
        profile.push_back({radius * std::cos(phi), body + radius * std::sin(phi), std::cos(phi), std::sin(phi), 0});
    }
    float total = body + radius;
    // v follows height, not row number, so the texture isn't squeezed on the side. For height 2
    // and radius 0.5 the lower equator, y = -0.5, gets 0.25.
    for (auto& p : profile) p.v = total > 0 ? (p.y + total) / (2 * total) : 0;
    Lathe(*m, profile, segments);
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>("Plane");
    // Vertices per side, one more than the cells: 10 subdivisions make 11 x 11 = 121 vertices. It
    // is at least 2, so dividing by n - 1 works.
    int n = std::max(subdivisions, 1) + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float u = static_cast<float>(i) / (n - 1), v = static_cast<float>(j) / (n - 1);
            AddVertex(*m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    AddGridTriangles(*m, 0, n, n);
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>("Quad");
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            AddVertex(*m, {(i - 0.5f) * width, (j - 0.5f) * height, 0}, {0, 0, -1}, {static_cast<float>(i), static_cast<float>(j)});
    m->triangles = {0, 2, 1, 1, 2, 3};
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, float thickness, int segments) {
    // A cylinder along y turned onto z: build it, then swap axes.
    auto m = Cylinder(radius, thickness, segments);
    m->SetName("Disc");
    auto swap = [](Vector3 v) { return Vector3(v.x, -v.z, v.y); };  // a proper rotation keeps the winding
    for (auto& v : m->vertices) v = swap(v);
    for (auto& n : m->normals) n = swap(n);
    return Finish(m);
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // Slots are filled on first use and kept. Callers share the one mesh, so editing it changes
    // that primitive for everybody; call a builder such as Box for a mesh of your own.
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    auto& slot = cache[static_cast<std::size_t>(type)];
    if (slot) return slot;
    switch (type) {
        case PrimitiveType::Cube: slot = Box({1, 1, 1}); slot->SetName("Cube"); break;
        case PrimitiveType::Sphere: slot = Sphere(0.5f); break;
        case PrimitiveType::Cylinder: slot = Cylinder(0.5f, 2.0f); break;
        case PrimitiveType::Capsule: slot = Capsule(0.5f, 2.0f); break;
        case PrimitiveType::Plane: slot = Plane(10, 10); break;
        case PrimitiveType::Quad: slot = Quad(1, 1); break;
    }
    return slot;
}

}  // namespace engine
