/*
 * Draws a frame with OpenGL: the 3D scene camera by camera, then the UI canvases and screen masks
 * on top. Render3D culls, sorts and batches meshes into instanced draws and adds rims, transparent
 * meshes and streamed quads for sprites, strips, particles and texts; RenderUI walks the canvas
 * trees and collects quads until the texture or the clip changes. Both work on Impl, which holds
 * the GL objects, the caches of meshes, sprites and shader variants, and scratch vectors reused
 * between frames. Init has to succeed with a current GL context before anything is drawn. Render3D
 * advances the frame counter by which cached meshes age, and Release empties Impl so that Init can
 * run again.
 */
#include "frontend/FrameRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <set>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMask.h"
#include "engine/ui/SpriteBorder.h"
#include "engine/ui/UISystem.h"
#include "frontend/GL.h"
#include "frontend/Png.h"
#include "frontend/UiGeometry.h"

namespace frontend {

using engine::Color;
using engine::Matrix4x4;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Has to match the length of the light arrays declared in kMeshVSHead; DrawCamera ignores lights
// past this number.
constexpr int kMaxLights = 8;
// Coarser stand-ins for round primitives by projected radius in pixels: 12, 8 and 6 segments
// around keep the silhouette within about 1.3 pixels of the true circle at these sizes.
constexpr int kDetailLevels = 3;
// From the finest level to the coarsest. DrawCamera tries the last one first: a radius of 9 pixels
// takes 6 segments, 12 takes 8, 30 takes 12, and 40 or more keeps the full mesh.
constexpr float kDetailPixels[kDetailLevels] = {40.0f, 16.0f, 10.0f};
constexpr float kTau = 6.28318530718f;

// ---- shaders -----------------------------------------------------------------------------------

// Lighting and fog are worked out per vertex: software GL shades every pixel on the CPU, and the
// primitives' faces are flat or gently curved, so interpolating them loses nothing visible.
const char* kFogFn = R"(
uniform int uFogMode;
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uFogColor;
uniform vec3 uCamPos;
float fogFactor(vec3 world) {
    if (uFogMode == 0) return 1.0;
    float d = distance(world, uCamPos);
    if (uFogMode == 1) {
        float span = uFogParams.y - uFogParams.x;
        return span > 0.0 ? clamp((uFogParams.y - d) / span, 0.0, 1.0) : (d < uFogParams.y ? 1.0 : 0.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFogParams.z * d), 0.0, 1.0);
    float k = uFogParams.z * d;
    return clamp(exp(-k * k), 0.0, 1.0);
}
)";

// The opening of the mesh vertex shaders, left inside main: MeshVertexShader appends the lights,
// the fog and the closing brace. Attributes 2 to 6 advance per instance and carry the world matrix
// column by column, then the colour. The locals d, L, att, dist and fog are declared here for the
// appended code.
const char* kMeshVSHead = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec4 uLightPos[8];    // xyz
uniform vec4 uLightDir[8];    // xyz shine direction, w: range
uniform vec4 uLightColor[8];  // rgb x intensity, w: cos of the cone's half angle
uniform vec3 uAmbient;
uniform vec3 uFogParams;  // start, end, density
uniform vec3 uFogColor;
uniform vec3 uCamPos;
out vec4 vColor;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    // mat3(m) keeps axis-aligned normals exact under any scale; the inverse transpose per
    // vertex costs too much on software GL.
    vec3 n = normalize(mat3(m) * aNormal);
    vec3 light = uAmbient;
    vec3 L, d;
    float att, dist;
    float fog = 1.0;
)";

// One program per set of light types and fog mode: software GL runs a loop over uniform arrays
// with per-lane gathers and both sides of every branch, so the lights are written out instead.
std::string MeshVertexShader(const std::string& lights, int fogMode) {
    // The string has one character per light, in the order DrawCamera fills the uniform arrays:
    // 'd' is directional, 's' a spot, anything else a point light. "ds" with fog mode 2 gives a
    // directional term on index 0, a spot term on index 1 and one exponential fog line.
    std::string src = kMeshVSHead;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const std::string k = std::to_string(i);
        // A directional light has no position, so neither range nor cone applies to it.
        if (lights[i] == 'd') {
            src += "    light += uLightColor[" + k + "].rgb * max(dot(n, -uLightDir[" + k + "].xyz), 0.0);\n";
            continue;
        }
        // Point and spot lights fade to nothing at their range: with a range of 10, a vertex 5
        // away gets 0.5 squared, a quarter of the light. The 1e-4 floors keep a light sitting on
        // the vertex, or one with range 0, from dividing by zero.
        src += "    d = uLightPos[" + k + "].xyz - w.xyz;\n"
               "    dist = length(d);\n"
               "    L = d / max(dist, 1e-4);\n"
               "    att = clamp(1.0 - dist / max(uLightDir[" + k + "].w, 1e-4), 0.0, 1.0);\n"
               "    att *= att;\n";
        // The cone has a soft edge, from the cosine of the half angle to a fifth of the way
        // towards 1. For a half angle of 60 degrees the light begins at cosine 0.5 and is full
        // from 0.6.
        if (lights[i] == 's')
            src += "    att *= smoothstep(uLightColor[" + k + "].w, mix(uLightColor[" + k + "].w, 1.0, 0.2), dot(-L, uLightDir[" + k +
                   "].xyz));\n";
        src += "    light += uLightColor[" + k + "].rgb * max(dot(n, L), 0.0) * att;\n";
    }
    // Reuses dist, which the light terms above no longer need.
    if (fogMode != 0) src += "    dist = distance(w.xyz, uCamPos);\n";
    // The modes mean the same as in fogFactor: 1 linear, 2 exponential, 3 exponential squared.
    // With start 10 and end 30, a vertex 15 away keeps 0.75 of its own colour. When the end is not
    // beyond the start, the fog is a hard step at the end distance.
    if (fogMode == 1)
        src += "    float span = uFogParams.y - uFogParams.x;\n"
               "    fog = span > 0.0 ? clamp((uFogParams.y - dist) / span, 0.0, 1.0) : (dist < uFogParams.y ? 1.0 : 0.0);\n";
    else if (fogMode == 2)
        src += "    fog = clamp(exp(-uFogParams.z * dist), 0.0, 1.0);\n";
    else if (fogMode == 3)
        src += "    att = uFogParams.z * dist;\n    fog = clamp(exp(-att * att), 0.0, 1.0);\n";
    // Fog is mixed in after the lighting, so the lights do not brighten the fog colour itself.
    // Alpha is touched by neither.
    src += "    vColor = vec4(mix(uFogColor, iColor.rgb * light, fog), iColor.a);\n"
           "    gl_Position = uViewProj * w;\n"
           "}\n";
    return src;
}

// The mesh variants all link with this one, so whatever MeshVertexShader generates has to keep
// vColor as its output.
const char* kMeshFS = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Needs kFogFn in front of it, as Init arranges, for fogFactor and its uniforms. Positions arrive
// in world space, so there is no model matrix. The attribute locations follow the field order of
// QuadVertex.
const char* kQuadVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out float vFog;
void main() {
    vUV = aUV;
    vColor = aColor;
    vFog = fogFactor(aPos);
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Fog changes only the colour, so a distant sprite turns to the fog colour but keeps its outline.
// uFogColor also appears in the vertex stage through kFogFn; after linking the two are one
// uniform.
const char* kQuadFS = R"(
in vec2 vUV;
in vec4 vColor;
in float vFog;
out vec4 fragColor;
uniform sampler2D uTex;
uniform vec3 uFogColor;
void main() {
    vec4 c = texture(uTex, vUV) * vColor;
    if (c.a <= 0.002) discard;
    fragColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
}
)";

// Positions come in screen pixels with y pointing up: on a screen 800 wide, x = 600 becomes 0.5 in
// clip space. aLocal is the offset from the centre of the full rect, interpolated so that the
// fragment shader can work out corners and radial fills per pixel.
const char* kUiVS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUV = aUV;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Corners use the signed distance to a rounded box, so alpha fades over one pixel and is a half
// right on the edge; a radius of 0 skips this. A radial fill takes the pixel's angle around the
// fill centre, wraps it into 0 to 2 pi and drops it beyond the sweep. A negative sweep mirrors the
// angle, and 0 means no radial fill. Start 0 with sweep pi/2 keeps the quarter to the upper right
// of the centre.
const char* kUiFS = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;  // half size, corner radius (pixels), textured
in vec4 vFill;   // radial fill: centre (pixels from the rect centre), start angle, signed sweep
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    vec4 c = vShape.w > 0.5 ? texture(uTex, vUV) * vColor : vColor;
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (vFill.w != 0.0) {
        vec2 p = vLocal - vFill.xy;
        float a = atan(p.y, p.x) - vFill.z;
        if (vFill.w < 0.0) a = -a;
        a = mod(a, 6.2831853);
        if (a > abs(vFill.w)) discard;
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// The scene drawn at a lower render scale, stretched over the full target.
const char* kBlitVS = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Render3D turns blending off for this pass, so the scene's alpha is copied along with its colour.
const char* kBlitFS = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    fragColor = texture(uTex, vUV);
}
)";

// The rim of an outlined mesh: the mesh grown by the rim width on each side of every axis about
// its centre, drawn with its front faces culled so only the edge around the model shows.
Matrix4x4 RimWorld(const Matrix4x4& world, const engine::Mesh& mesh, float width) {
    // These are in the mesh's own space, while width is in world units, so the growth has to be
    // worked out axis by axis.
    const Vector3 c = mesh.bounds.center, e = mesh.bounds.extents;
    Vector3 k(1.0f);
    for (int a = 0; a < 3; ++a) {
        // The half size in the world along this axis. An extent of 0.5 under an axis scale of 2
        // gives 1, so a width of 0.02 scales the axis by 1.02 and adds 0.02 on each side. An axis
        // without size keeps factor 1, which avoids dividing by zero.
        const float half = e[a] * glm::length(Vector3(world[a]));
        k[a] = half > 1e-6f ? 1.0f + width / half : 1.0f;
    }
    // Applied to a vertex from right to left: centre to the origin, scale, back again, then the
    // world matrix. Scaling about the object's origin instead would shift the rim of a mesh that
    // is not centred there.
    return glm::translate(glm::scale(glm::translate(world, c), k), -c);
}

// An outline shader draws as an Outline component would by default.
const Color kShaderRimColor{1, 1, 1, 0.85f};
// World units, as in RimWorld.
constexpr float kShaderRimWidth = 0.02f;

// The outline asked for a draw: an enabled Outline on its object or a parent, else an outline
// shader on one of its materials (with the component's default look). False for neither.
bool OutlineOf(const engine::MeshDraw& d, Color& color, float& width) {
    // The walk starts at the object itself, so the nearest enabled Outline decides. A draw without
    // a renderer goes straight to its materials.
    if (d.renderer)
        for (const engine::Transform* t = d.renderer->transform(); t; t = t->parent())
            if (const auto* o = t->gameObject()->GetComponent<engine::Outline>(); o && o->enabled()) {
                color = o->outlineColor;
                width = o->outlineWidth;
                // A width of zero or less ends the search without a rim: neither an Outline
                // further up nor an outline shader is looked at any more.
                return width > 0;
            }
    for (const auto& m : d.materials)
        if (m && engine::IsOutlineShader(m->shader)) {
            color = kShaderRimColor;
            width = kShaderRimWidth;
            return true;
        }
    return false;
}

// Asks the current context, so there has to be one. A null version string counts as desktop GL.
bool IsEs() {
    const char* v = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    return v && std::strstr(v, "OpenGL ES") != nullptr;
}

// Returns 0 on failure and puts the driver's log into error if the caller passed one. The failed
// shader object is deleted here, so the caller has nothing to clean up.
GLuint Compile(GLenum type, const std::string& src, std::string* error) {
    GLuint s = gl::CreateShader(type);
    const char* p = src.c_str();
    gl::ShaderSource(s, 1, &p, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so the text is terminated even if the driver writes nothing.
        char log[2048] = {0};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader: ") + log;
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two sources, or returns 0 without leaving shader objects behind. The
// version line has to come first in GLSL and depends on the context, so it is added here and the
// shader strings carry none.
GLuint Program(const std::string& vs, const std::string& fs, std::string* error) {
    const std::string head = IsEs() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, error);
    if (!f) {
        gl::DeleteShader(v);
        return 0;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, v);
    gl::AttachShader(p, f);
    gl::LinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        gl::DeleteProgram(p);
        return 0;
    }
    return p;
}

// Xors in one byte, then multiplies, so the order of the bytes counts. Passing an earlier result
// as h continues that hash over more data, and n = 0 gives h back unchanged.
std::uint64_t HashBytes(const void* data, std::size_t n, std::uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Chains positions, normals and triangle indices, so a mesh edited in place gets a different hash
// and Upload rebuilds its buffers. It reads the arrays in full, which is why Upload asks for it at
// most once per mesh and frame.
std::uint64_t MeshHash(const engine::Mesh& m) {
    std::uint64_t h = HashBytes(m.vertices.data(), m.vertices.size() * sizeof(Vector3));
    h = HashBytes(m.normals.data(), m.normals.size() * sizeof(Vector3), h);
    return HashBytes(m.triangles.data(), m.triangles.size() * sizeof(int), h);
}

Vector4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
// Alpha is multiplied too, so a tint can also fade.
Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Rects that do not meet give a size of 0, not a negative one: 0 to 10 and 20 to 30 give x = 20
// with width 0. VisitUi relies on this to skip graphics under an empty clip.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The range check has to come first, because shifting by a negative count or by 32 and more is
// undefined.
bool LayerVisible(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

// The six clip planes of a view-projection matrix in world space, with their normals pointing
// inwards.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        // glm stores columns, so after transposing, t[i] is row i of the matrix. A visible point
        // has -w <= x <= w, so row 3 plus row 0 is the left plane and row 3 minus row 0 the right
        // one; y and z follow the same pattern.
        const Matrix4x4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals the plane equation yields a true distance, which Sphere can compare
        // with a radius. The floor avoids dividing by zero.
        for (auto& p : planes) p /= std::max(glm::length(Vector3(p)), 1e-12f);
    }
    // Rejects a sphere only if it lies wholly outside one plane: with radius 1, a centre 0.5
    // outside passes and one 1.5 outside fails. Near a corner of the frustum an invisible sphere
    // can pass, which costs a draw but loses nothing visible.
    bool Sphere(const Vector3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r) return false;
        return true;
    }
};

// World position, texture coordinate and colour as nine packed floats. Init describes them to GL
// at byte offsets 0, 12 and 20, so the order must not change on its own.
struct QuadVertex {
    float x, y, z, u, v, r, g, b, a;
};

// Eighteen floats in the groups of Init's sizes table: position 2, texture coordinate 2, colour 4,
// offset from the rect centre 2, shape 4, fill 4. Order, table and kUiVS have to change together.
struct UiVertex {
    float x, y, u, v, r, g, b, a, lx, ly, hx, hy, radius, textured, fx, fy, fs, fw;
};

// A run of neighbouring quads in quadVerts that share a texture.
struct QuadBatch {
    GLuint texture;
    int first, count;  // quads
};

}  // namespace

// ---- state ----------------------------------------------------------------------------------------

struct FrameRenderer::Impl {
    // The GL copy of one mesh. The weak pointer keeps the cache from holding a mesh alive, hash
    // tells whether the data changed since the upload, and lastUsed is the frame in which it was
    // last asked for.
    struct MeshGpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::weak_ptr<engine::Mesh> owner;
        std::uint64_t hash = 0;
        std::uint64_t lastUsed = 0;
    };

    // 0 stands for "not built". Render3D and Release look at meshProgram, RenderUI at uiProgram,
    // and do nothing while it is 0.
    GLuint meshProgram = 0, quadProgram = 0, uiProgram = 0, blitProgram = 0;
    GLint blitTex = -1;
    // Has no attributes, as the triangle is made from gl_VertexID, but a core profile still wants
    // a vertex array bound to draw.
    GLuint blitVao = 0;
    // The lower-scale scene target: colour texture, depth buffer and their framebuffer.
    GLuint scaledFbo = 0, scaledColor = 0, scaledDepth = 0;
    // The size the target was built for; a different request makes EnsureScaledTarget rebuild it.
    int scaledW = 0, scaledH = 0;
    // Init and MeshProgramFor fill this by position, so the field order matters. A uniform that a
    // variant does not use has location -1, and GL ignores values set there.
    struct MeshUniforms {
        GLint viewProj, lightPos, lightDir, lightColor, ambient, fogParams, fogColor, camPos;
    };
    // program stays 0 if the variant could not be built. The entry remains, so the failure is not
    // compiled and logged again for each camera and frame.
    struct MeshVariant {
        GLuint program = 0;
        MeshUniforms mu{};
    };
    std::map<std::string, MeshVariant> meshVariants;  // key: light types, then the fog mode
    struct QuadUniforms {
        GLint viewProj, tex, fogMode, fogParams, fogColor, camPos;
    } qu{};
    GLint uiScreen = -1, uiTex = -1;

    // One buffer for the instances of whatever mesh is drawn; DrawMeshItems refills it on each
    // call.
    GLuint instanceVbo = 0;
    // In bytes, like quadCapacity and uiCapacity.
    std::size_t instanceCapacity = 0;
    GLuint quadVao = 0, quadVbo = 0;
    std::size_t quadCapacity = 0;
    GLuint uiVao = 0, uiVbo = 0;
    std::size_t uiCapacity = 0;
    // Shared by the quad and the UI vertex arrays, since both store four corners per quad in the
    // same order.
    GLuint quadIbo = 0;
    std::size_t quadIndexCapacity = 0;  // quads

    // white is a single texel for quads without a picture, dot a soft disc for particles without a
    // texture.
    GLuint white = 0, dot = 0;
    std::map<std::string, GLuint, std::less<>> sprites;  // 0: looked for and missing
    std::unordered_map<GLuint, Vector2> spriteSizes;      // pixels, for slicing
    // Keyed by address, which a new mesh may take over from one that died; MeshGpu::owner tells
    // the two apart.
    std::unordered_map<const engine::Mesh*, MeshGpu> meshes;
    // Coarser stand-ins for the shared round primitives, drawn when they cover few pixels: software
    // GL spends most of a busy frame on vertices.
    struct LowDetail {
        // Finest first, in step with kDetailPixels. These shared pointers keep the meshes alive,
        // as the mesh cache holds them only weakly.
        std::array<std::shared_ptr<engine::Mesh>, kDetailLevels> levels;
        bool roundAlongY = false;  // a sphere; otherwise a lathe about y of radius 0.5
    };
    std::unordered_map<const engine::Mesh*, LowDetail> lowDetail;
    // Counts the calls of Render3D.
    std::uint64_t frame = 0;

    // Scratch storage from here on, kept between calls so that its memory is reused.
    std::vector<float> instanceData;
    // Rim items point into this vector, so it must not grow while they are in use.
    std::vector<Matrix4x4> rimWorlds;
    std::vector<QuadVertex> quadVerts;
    std::vector<QuadBatch> quadBatches;
    // Quads waiting for FlushUi. They share uiTexture and the clip below, which is why UiState
    // flushes before it changes either.
    std::vector<UiVertex> uiVerts;

    // UI batching state
    GLuint uiTexture = 0;
    Rect uiClip;
    bool uiClipOn = false;
    int screenW = 0, screenH = 0;
    // This and text point into the owning FrameRenderer. Init sets them, and has to do so again
    // after a Release.
    RenderStats* stats = nullptr;
    TextCache* text = nullptr;

    ~Impl() = default;

    // -- helpers -----------------------------------------------------------------------------------

    void EnsureQuadIndices(std::size_t quads) {
        // The contents are the same for any batch, so the buffer only ever grows, at least
        // doubling: asking for 1500 quads after 1024 makes room for 2048.
        if (quads <= quadIndexCapacity) return;
        std::size_t cap = std::max<std::size_t>(quads, quadIndexCapacity * 2);
        cap = std::max<std::size_t>(cap, 1024);
        std::vector<std::uint32_t> idx(cap * 6);
        for (std::size_t q = 0; q < cap; ++q) {
            const auto b = static_cast<std::uint32_t>(q * 4);
            // Two triangles, 0-1-2 and 0-2-3, for corners pushed in order around the quad's edge.
            const std::uint32_t six[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::memcpy(&idx[q * 6], six, sizeof six);
        }
        // The index buffer binding is part of the bound vertex array, so 0 is bound first;
        // otherwise the mesh drawn last could end up with the quad indices. Callers therefore bind
        // their own vertex array after this call.
        gl::BindVertexArray(0);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
        quadIndexCapacity = cap;
    }

    // Replaces the buffer's contents and leaves it bound to target. Both branches ask for new
    // storage before writing, so GL does not have to wait for draws that still read the old data.
    // capacity is in bytes and only grows.
    static void Stream(GLuint buffer, GLenum target, std::size_t& capacity, const void* data, std::size_t bytes) {
        gl::BindBuffer(target, buffer);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        } else {
            gl::BufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);  // orphan
        }
        gl::BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // Expects w * h * 4 bytes without padding between rows, and leaves the texture bound. No
    // mipmaps are made, so the minifying filter has to be one that needs none, or the texture
    // would be incomplete.
    static GLuint MakeTexture(int w, int h, const std::uint8_t* rgba, bool linear) {
        GLuint t = 0;
        gl::GenTextures(1, &t);
        gl::BindTexture(GL_TEXTURE_2D, t);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    }

    // A sprite by name from resources/sprites/ (PNG or BMP); 0 when there is none.
    GLuint Sprite(const std::string& name) {
        if (name.empty()) return 0;
        // A name is looked for once: the result stays here until Release, even a 0, so a missing
        // file is neither searched for nor logged again.
        if (auto it = sprites.find(name); it != sprites.end()) return it->second;
        GLuint tex = 0;
        // The sprites folder wins over a file found by the bare name.
        std::optional<std::string> path = engine::Resources::FindFile("sprites/" + name);
        if (!path) path = engine::Resources::FindFile(name);
        if (path) {
            ImageRGBA img;
            if (ReadPng(*path, img)) {
                tex = MakeTexture(img.width, img.height, img.pixels.data(), true);
                spriteSizes[tex] = Vector2(float(img.width), float(img.height));
            } else if (SDL_Surface* s = SDL_LoadBMP(path->c_str())) {
                // Brings any BMP format to bytes in the order R, G, B, A, which MakeTexture
                // expects.
                if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
                    std::vector<std::uint8_t> px(std::size_t(c->w) * c->h * 4);
                    // Rows of a surface may be padded to pitch bytes, so they are copied one by
                    // one into the packed buffer.
                    for (int y = 0; y < c->h; ++y)
                        std::memcpy(&px[std::size_t(y) * c->w * 4], static_cast<std::uint8_t*>(c->pixels) + y * c->pitch,
                                    std::size_t(c->w) * 4);
                    tex = MakeTexture(c->w, c->h, px.data(), true);
                    spriteSizes[tex] = Vector2(float(c->w), float(c->h));
                    SDL_FreeSurface(c);
                }
                SDL_FreeSurface(s);
            }
        }
        if (!tex) engine::Debug::LogWarning("render: sprite '" + name + "' not found; drawing a plain shape");
        sprites.emplace(name, tex);
        return tex;
    }

    // Returns the GL buffers of a mesh, building or refreshing them if needed, or nullptr for a
    // mesh that is invalid or has no triangles. The pointer survives further uploads, since an
    // unordered_map does not move its elements; it ends when DropUnusedMeshes erases the entry.
    MeshGpu* Upload(const std::shared_ptr<engine::Mesh>& mesh) {
        const engine::Mesh* key = mesh.get();
        auto it = meshes.find(key);
        // The mesh once uploaded from this address is gone and another one lives there now, so
        // even an equal frame number proves nothing.
        const bool stale = it != meshes.end() && it->second.owner.expired();
        // Already checked in this frame: further draws and cameras skip the hashing.
        if (it != meshes.end() && !stale && it->second.lastUsed == frame) return &it->second;
        const std::uint64_t h = MeshHash(*mesh);
        if (it != meshes.end() && !stale && it->second.hash == h) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        if (!mesh->IsValid() || mesh->triangles.empty()) return nullptr;
        MeshGpu& g = meshes[key];
        // A stale or changed entry keeps its GL names and only gets new contents below.
        if (!g.vao) {
            gl::GenVertexArrays(1, &g.vao);
            gl::GenBuffers(1, &g.vbo);
            gl::GenBuffers(1, &g.ibo);
        }
        std::vector<float> v;
        std::vector<int> flatIndices;
        const std::vector<int>* indices = &mesh->triangles;
        // Normals are usable only if there is one per vertex and none is close to zero length,
        // because the shader normalizes them and a zero vector has no direction.
        bool hasNormals = mesh->normals.size() == mesh->vertices.size();
        for (std::size_t i = 0; hasNormals && i < mesh->normals.size(); ++i)
            if (glm::dot(mesh->normals[i], mesh->normals[i]) < 1e-10f) hasNormals = false;
        if (hasNormals) {
            // Meshes draw without texture coordinates, so vertices that differ only there (seams,
            // the rings collapsed at a sphere's poles) merge, and the triangles left without area go.
            std::unordered_map<std::uint64_t, std::vector<int>> seen;
            // From a vertex index of the mesh to its index in v.
            std::vector<int> remap(mesh->vertices.size());
            const float bound = std::max(glm::length(mesh->bounds.extents), 1e-6f);
            // Positions may differ by a hundred-thousandth of the mesh's size, normals by about a
            // quarter of a degree. Comparing the dot product with the product of the lengths also
            // works for normals that are not of unit length.
            auto same = [&](std::size_t a, std::size_t b) {
                return glm::length(mesh->vertices[a] - mesh->vertices[b]) <= bound * 1e-5f &&
                       glm::dot(mesh->normals[a], mesh->normals[b]) >=
                           0.99999f * glm::length(mesh->normals[a]) * glm::length(mesh->normals[b]);
            };
            for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
                // Cells a thousandth of the mesh's size wide sort the vertices into buckets, so a
                // vertex is compared with its few neighbours and not with the whole mesh.
                // Near-equal points on either side of a cell border land in different buckets and
                // stay separate, which only costs a vertex.
                const Vector3 q = glm::round((mesh->vertices[i] - mesh->bounds.center) / (bound * 1e-3f));
                const std::uint64_t key = HashBytes(&q, sizeof q);
                std::vector<int>& bucket = seen[key];
                int found = -1;
                for (int o : bucket)
                    if (same(i, static_cast<std::size_t>(o))) found = remap[static_cast<std::size_t>(o)];
                if (found < 0) {
                    // Six floats per vertex: the position, then the normal.
                    found = static_cast<int>(v.size() / 6);
                    v.insert(v.end(), {mesh->vertices[i].x, mesh->vertices[i].y, mesh->vertices[i].z, mesh->normals[i].x,
                                       mesh->normals[i].y, mesh->normals[i].z});
                    // Only the first vertex of a merged group enters the bucket. Later ones are
                    // measured against it, so merging cannot creep along a chain of close
                    // neighbours.
                    bucket.push_back(static_cast<int>(i));
                }
                remap[i] = found;
            }
            const auto& tri = mesh->triangles;
            flatIndices.reserve(tri.size());
            // Steps by whole triangles; one or two leftover indices at the end are ignored.
            for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
                const int a = remap[static_cast<std::size_t>(tri[t])], b = remap[static_cast<std::size_t>(tri[t + 1])],
                          c = remap[static_cast<std::size_t>(tri[t + 2])];
                if (a == b || b == c || a == c) continue;
                flatIndices.insert(flatIndices.end(), {a, b, c});
            }
            indices = &flatIndices;
        } else {
            // Lighting happens per vertex, so a mesh without usable normals gets one vertex per
            // corner carrying its face's normal: the same faceted look.
            const auto& tri = mesh->triangles;
            // One vertex per index: a cube of 12 triangles becomes 36 vertices, and the indices
            // simply count up.
            v.resize(tri.size() * 6);
            flatIndices.resize(tri.size());
            for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
                const Vector3 a = mesh->vertices[static_cast<std::size_t>(tri[t])];
                const Vector3 b = mesh->vertices[static_cast<std::size_t>(tri[t + 1])];
                const Vector3 c = mesh->vertices[static_cast<std::size_t>(tri[t + 2])];
                // The direction follows the winding of a, b, c. A triangle without area has none
                // and is given straight up, as normalizing a zero vector would yield NaN.
                Vector3 n = glm::cross(b - a, c - a);
                n = glm::dot(n, n) > 1e-20f ? glm::normalize(n) : Vector3(0, 1, 0);
                const Vector3 corner[3] = {a, b, c};
                for (std::size_t k = 0; k < 3; ++k) {
                    std::memcpy(&v[(t + k) * 6], &corner[k], sizeof(Vector3));
                    std::memcpy(&v[(t + k) * 6 + 3], &n, sizeof(Vector3));
                    flatIndices[t + k] = static_cast<int>(t + k);
                }
            }
            indices = &flatIndices;
        }
        // The vertex array records the layout set here: 24 bytes per vertex, with the normal at
        // byte 12.
        gl::BindVertexArray(g.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * 4), v.data(), GL_STATIC_DRAW);
        gl::EnableVertexAttribArray(0);
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * 4), indices->data(), GL_STATIC_DRAW);
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // The instance attributes are only switched on here and told to advance once per instance.
        // DrawMeshItems sets their pointers, because the offset differs from batch to batch.
        for (int a = 2; a <= 6; ++a) {
            gl::EnableVertexAttribArray(static_cast<GLuint>(a));
            gl::VertexAttribDivisor(static_cast<GLuint>(a), 1);
        }
        // Unbound, so that later index buffer bindings do not alter this mesh.
        gl::BindVertexArray(0);
        g.indexCount = static_cast<int>(indices->size());
        g.owner = mesh;
        g.hash = h;
        g.lastUsed = frame;
        return &g;
    }

    // Frees entries whose mesh is gone or has not been asked for in more than 600 frames; a mesh
    // that turns up again is uploaded anew. It ends pointers handed out by Upload, so it must not
    // run while a camera's items are in use.
    void DropUnusedMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired() || frame - it->second.lastUsed > 600) {
                gl::DeleteVertexArrays(1, &it->second.vao);
                gl::DeleteBuffers(1, &it->second.vbo);
                gl::DeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Finds or builds the program for a list of light types and a fog mode; two point lights and
    // linear fog give the key "pp1". The order counts, as a light's place in the string is its
    // array index, so "dp" and "pd" are different programs. A variant that failed returns nullptr,
    // with a warning only on the first try.
    MeshVariant* MeshProgramFor(const std::string& lights, int fogMode) {
        const std::string key = lights + std::to_string(fogMode);
        if (auto it = meshVariants.find(key); it != meshVariants.end()) return it->second.program ? &it->second : nullptr;
        MeshVariant& v = meshVariants[key];
        std::string error;
        v.program = Program(MeshVertexShader(lights, fogMode), kMeshFS, &error);
        if (!v.program) {
            engine::Debug::LogWarning("render: mesh shader failed; meshes are not drawn: " + error);
            return nullptr;
        }
        auto U = [&](const char* n) { return gl::GetUniformLocation(v.program, n); };
        v.mu = {U("uViewProj"), U("uLightPos"), U("uLightDir"), U("uLightColor"), U("uAmbient"), U("uFogParams"), U("uFogColor"),
                U("uCamPos")};
        return &v;
    }

    // The program that owns these locations has to be in use. Mode 0 switches the fog off in
    // fogFactor whatever the other values are.
    void SetFog(GLint mode, GLint params, GLint color, GLint cam, const engine::EnvironmentState& env, const Vector3& camPos) {
        gl::Uniform1i(mode, env.fog ? static_cast<int>(env.fogMode) : 0);
        gl::Uniform3f(params, env.fogStart, env.fogEnd, env.fogDensity);
        gl::Uniform3f(color, env.fogColor.r, env.fogColor.g, env.fogColor.b);
        gl::Uniform3f(cam, camPos.x, camPos.y, camPos.z);
    }

    // -- 3D --------------------------------------------------------------------------------------

    struct Item {
        // Points into the RenderFrame, which has to outlive the item.
        const engine::MeshDraw* draw;
        MeshGpu* gpu;
        Color color;
        // Distance in front of the camera along its view direction; larger is further away.
        float depth;
        Vector4 ndc{-1, -1, 1, 1};  // screen extent (x0, y0, x1, y1), for transparent ones
        const Matrix4x4* world = nullptr;  // the draw's own when unset
    };

    // The rectangle on screen that holds the box's eight corners after the perspective divide. The
    // low three bits of i pick the signs: i = 5 is +x, -y, +z. A corner behind the eye has no
    // useful projection, so the box then counts as covering everything and GroupTransparent will
    // not pass it.
    static Vector4 NdcExtent(const engine::Bounds& b, const Matrix4x4& viewProj) {
        Vector4 r(1e30f, 1e30f, -1e30f, -1e30f);
        for (int i = 0; i < 8; ++i) {
            const Vector3 e((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                            (i & 4) ? b.extents.z : -b.extents.z);
            const Vector4 c = viewProj * Vector4(b.center + e, 1.0f);
            if (c.w <= 1e-5f) return {-1e30f, -1e30f, 1e30f, 1e30f};  // reaches behind the eye
            r = Vector4(std::min(r.x, c.x / c.w), std::min(r.y, c.y / c.w), std::max(r.z, c.x / c.w), std::max(r.w, c.y / c.w));
        }
        return r;
    }

    // Touching edges count as an overlap, so such draws keep their order.
    static bool Overlap(const Vector4& a, const Vector4& b) { return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w; }

    // Blending order only matters where transparent things overlap on screen, so a later draw of
    // the same mesh may move up to join a batch when it covers none of the draws it passes.
    static void GroupTransparent(std::vector<Item>& items) {
        constexpr std::size_t kMaxPassed = 64;  // bounds the search on crowded scenes
        // The items arrive sorted back to front. For A, B, A with the second A clear of B on
        // screen, the result is A, A, B and saves a draw call; if it overlaps B, the order stays.
        std::vector<Item> out;
        out.reserve(items.size());
        std::vector<char> taken(items.size(), 0);
        std::vector<std::size_t> passed;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (taken[i]) continue;
            out.push_back(items[i]);
            taken[i] = 1;
            passed.clear();
            // passed lists the items left behind between i and j. Once it holds more than
            // kMaxPassed, the search for this item ends.
            for (std::size_t j = i + 1; j < items.size() && passed.size() <= kMaxPassed; ++j) {
                if (taken[j]) continue;
                // Only the same mesh can join the instanced draw, and it has to miss the items it
                // jumps over, since those will now be drawn after it.
                bool free = items[j].gpu == items[i].gpu;
                for (std::size_t k = 0; free && k < passed.size(); ++k) free = !Overlap(items[passed[k]].ndc, items[j].ndc);
                if (free) {
                    out.push_back(items[j]);
                    taken[j] = 1;
                } else {
                    // Stays for a later round of the outer loop; from now on a candidate has to
                    // clear this one too.
                    passed.push_back(j);
                }
            }
        }
        items.swap(out);
    }

    // Draws the items in the given order, with one instanced call per run of neighbours that share
    // a mesh. The caller's sorting thus sets both the order and the number of calls. Program,
    // uniforms, blending and depth state have to be set before.
    void DrawMeshItems(std::vector<Item>& items) {
        if (items.empty()) return;
        // 20 floats per instance, 16 for the matrix and 4 for the colour, which makes the stride
        // of 80 bytes used below.
        instanceData.resize(items.size() * 20);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Matrix4x4& world = items[i].world ? *items[i].world : items[i].draw->world;
            std::memcpy(&instanceData[i * 20], glm::value_ptr(world), 64);
            const Vector4 c = ToVec(items[i].color);
            std::memcpy(&instanceData[i * 20 + 16], &c, 16);
        }
        Stream(instanceVbo, GL_ARRAY_BUFFER, instanceCapacity, instanceData.data(), instanceData.size() * 4);
        for (std::size_t i = 0; i < items.size();) {
            std::size_t j = i + 1;
            while (j < items.size() && items[j].gpu == items[i].gpu) ++j;
            MeshGpu* g = items[i].gpu;
            gl::BindVertexArray(g->vao);
            gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // Byte offset of the run's first instance. Moving the attribute pointers there
            // replaces a base instance argument, which GL 3.3 and ES 3.0 do not have.
            const std::size_t base = i * 80;
            for (int a = 0; a < 5; ++a)
                gl::VertexAttribPointer(static_cast<GLuint>(2 + a), 4, GL_FLOAT, GL_FALSE, 80,
                                        reinterpret_cast<const void*>(base + static_cast<std::size_t>(a) * 16));
            gl::DrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(j - i));
            stats->drawCalls++;
            stats->meshInstances += static_cast<int>(j - i);
            i = j;
        }
        gl::BindVertexArray(0);
    }

    // Corners go around the quad's edge. A batch is only extended while the texture stays the
    // same, so quads keep the order they were pushed in: textures A, A, B, A make three batches.
    void PushQuad(GLuint tex, const Vector3 p[4], const Vector2 uv[4], const Color c[4]) {
        if (quadBatches.empty() || quadBatches.back().texture != tex)
            quadBatches.push_back({tex, static_cast<int>(quadVerts.size() / 4), 0});
        for (int i = 0; i < 4; ++i) quadVerts.push_back({p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, c[i].r, c[i].g, c[i].b, c[i].a});
        quadBatches.back().count++;
    }

    void PushQuad(GLuint tex, const Vector3 p[4], const Vector2 uv[4], const Color& c) {
        const Color cs[4] = {c, c, c, c};
        PushQuad(tex, p, uv, cs);
    }

    // Turns sprites, strips, particles and texts into world-space quads for one camera. They are
    // pushed in that order, which is also the order they are blended in.
    void BuildQuads(const engine::RenderFrame& f, const engine::CameraView& cam, const Frustum& fr) {
        quadVerts.clear();
        quadBatches.clear();
        const Matrix4x4& v = cam.view;
        // The rows of the view matrix are the camera's axes in the world. Particles and texts are
        // spread along them, so they face the camera.
        const Vector3 right(v[0][0], v[1][0], v[2][0]);
        const Vector3 up(v[0][1], v[1][1], v[2][1]);
        // Starts at the lower left corner. v is 1 at the bottom because the first row uploaded,
        // the top of the image, lies at v = 0.
        static const Vector2 kUV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

        for (const engine::SpriteDraw& s : f.sprites) {
            if (!LayerVisible(cam.cullingMask, s.layer)) continue;
            GLuint tex = Sprite(s.sprite);
            const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
            Vector3 p[4];
            const Vector2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
            for (int i = 0; i < 4; ++i) p[i] = Vector3(s.world * Vector4(corners[i].x, corners[i].y, 0, 1));
            Vector2 uv[4];
            for (int i = 0; i < 4; ++i) {
                uv[i] = kUV[i];
                if (s.flipX) uv[i].x = 1 - uv[i].x;
                if (s.flipY) uv[i].y = 1 - uv[i].y;
            }
            PushQuad(tex ? tex : white, p, uv, s.color);
        }

        for (const engine::StripDraw& s : f.strips) {
            // One point makes no segment. The check also keeps m at 2 or more, so the divisor m -
            // 1 in param is not 0.
            if (!LayerVisible(cam.cullingMask, s.layer) || s.points.size() < 2) continue;
            const Color tint = s.material ? s.material->color() : Color::White();
            const std::size_t n = s.points.size();
            std::vector<Vector3> pts = s.points;
            // Repeating the first point closes the ring: three points give three segments.
            if (s.loop) pts.push_back(pts.front());
            const std::size_t m = pts.size();
            // Position along the strip from 0 to 1, used for width and colour. With five points,
            // point 1 is at 0.25, or at 0.75 on a trail.
            auto param = [&](std::size_t i) {
                const float t = static_cast<float>(i) / static_cast<float>(m - 1);
                return s.isTrail ? 1.0f - t : t;  // a trail's start is its head, the newest point
            };
            std::vector<Vector3> left(m), rightSide(m);
            std::vector<Color> cols(m);
            for (std::size_t i = 0; i < m; ++i) {
                // An inner point takes its direction from the point before it to the one after it,
                // which evens out the bends; an end point has only one neighbour to use.
                const Vector3 a = pts[i > 0 ? i - 1 : 0], b = pts[i + 1 < m ? i + 1 : m - 1];
                Vector3 tan = b - a;
                if (glm::dot(tan, tan) < 1e-12f) tan = Vector3(1, 0, 0);
                // Crossing the direction with the way to the eye gives the side on which the
                // ribbon turns its flat face to the camera. Where the line points straight at the
                // eye there is no such side, and the camera's right is used.
                Vector3 side = glm::cross(tan, cam.position - pts[i]);
                side = glm::dot(side, side) > 1e-12f ? glm::normalize(side) : right;
                const float t = param(i);
                // Half the width, as the strip reaches out to both sides of the line.
                const float w = (s.startWidth + (s.endWidth - s.startWidth) * t) * 0.5f;
                left[i] = pts[i] - side * w;
                rightSide[i] = pts[i] + side * w;
                cols[i] = Mul(Color::LerpUnclamped(s.startColor, s.endColor, t), tint);
            }
            (void)n;
            for (std::size_t i = 0; i + 1 < m; ++i) {
                const Vector3 p[4] = {left[i], rightSide[i], rightSide[i + 1], left[i + 1]};
                // white is a single texel, so one coordinate serves all corners. Neighbouring
                // segments share their edge points, which leaves no gaps at bends.
                const Vector2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
                const Color c[4] = {cols[i], cols[i], cols[i + 1], cols[i + 1]};
                PushQuad(white, p, uv, c);
            }
        }

        for (const engine::ParticleDraw& pd : f.particles) {
            if (!LayerVisible(cam.cullingMask, pd.layer)) continue;
            const Color tint = pd.material ? pd.material->color() : Color::White();
            // Used when the material names no texture, and also when the named one is missing.
            GLuint tex = dot;
            if (pd.material && !pd.material->mainTexture().empty())
                if (GLuint t = Sprite(pd.material->mainTexture())) tex = t;
            for (const auto& pt : pd.points) {
                const float h = pt.size * 0.5f;
                // The corners of a rotated square lie 1.41 times its half size from the centre, so
                // 1.5 covers any rotation.
                if (h <= 0 || !fr.Sphere(pt.position, h * 1.5f)) continue;
                const float rad = pt.rotation * engine::Mathf::Deg2Rad;
                const float cs = std::cos(rad), sn = std::sin(rad);
                // The camera's axes turned by the particle's rotation and scaled to its half size.
                const Vector3 r = (right * cs + up * sn) * h, u = (up * cs - right * sn) * h;
                const Vector3 p[4] = {pt.position - r - u, pt.position + r - u, pt.position + r + u, pt.position - r + u};
                PushQuad(tex, p, kUV, Mul(pt.color, tint));
            }
        }

        for (const engine::TextDraw& t : f.texts) {
            if (!LayerVisible(cam.cullingMask, t.layer) || t.content.empty()) continue;
            // Only the position and the length of the y axis are taken from the world matrix. The
            // text lies along the camera's axes, so rotating the object does not turn it.
            const Vector3 origin(t.world[3]);
            const float scale = glm::length(Vector3(t.world[1]));
            const float lineH = t.fontSize * scale;
            // A rough bounding sphere: one line height per byte of text, and at least eight.
            if (lineH <= 0 || !fr.Sphere(origin, lineH * std::max<float>(8.0f, static_cast<float>(t.content.size())))) continue;
            // Rasterized at one size whatever the text's size in the world; px below converts its
            // pixels to world units.
            const TextStyle style{64, t.bold, false};
            std::vector<std::string> lines;
            std::size_t start = 0;
            // Runs one past the end so that the last line is added too. A text ending in a line
            // break gets an empty last line.
            for (std::size_t i = 0; i <= t.content.size(); ++i)
                if (i == t.content.size() || t.content[i] == '\n') {
                    lines.push_back(t.content.substr(start, i - start));
                    start = i + 1;
                }
            // World units per pixel. A line height of 0 counts as 1, so that nothing is divided by
            // zero.
            const float px = lineH / static_cast<float>(std::max(text->LineHeight(style), 1));
            const float total = lineH * static_cast<float>(lines.size());
            for (std::size_t li = 0; li < lines.size(); ++li) {
                const TextPiece* piece = text->Get(lines[li], style);
                // The line is skipped but still takes up its height, as yTop is counted from li.
                if (!piece) continue;
                const float w = static_cast<float>(piece->width) * px, h = static_cast<float>(piece->height) * px;
                float x0 = -w * 0.5f;
                if (t.alignment == engine::TextAlignment::Left) x0 = 0;
                if (t.alignment == engine::TextAlignment::Right) x0 = -w;
                // The block is centred on the origin: two lines of height 1 have their tops at 1
                // and 0.
                const float yTop = total * 0.5f - lineH * static_cast<float>(li);
                const Vector3 a = origin + right * x0 + up * (yTop - h), b = origin + right * (x0 + w) + up * (yTop - h);
                const Vector3 p[4] = {a, b, b + up * h, a + up * h};
                const Vector2 uv[4] = {{piece->u0, piece->v1}, {piece->u1, piece->v1}, {piece->u1, piece->v0}, {piece->u0, piece->v0}};
                PushQuad(piece->texture, p, uv, t.color);
            }
        }
    }

    // Draws what BuildQuads collected. The quad program, its uniforms and the blend state have to
    // be set by the caller.
    void DrawQuads() {
        if (quadVerts.empty()) return;
        // Has to come before the vertex array is bound, because growing the index buffer binds
        // vertex array 0.
        EnsureQuadIndices(quadVerts.size() / 4);
        gl::BindVertexArray(quadVao);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        Stream(quadVbo, GL_ARRAY_BUFFER, quadCapacity, quadVerts.data(), quadVerts.size() * sizeof(QuadVertex));
        gl::ActiveTexture(GL_TEXTURE0);
        for (const QuadBatch& b : quadBatches) {
            gl::BindTexture(GL_TEXTURE_2D, b.texture);
            // Six indices of four bytes per quad: a batch that starts at quad 10 begins at byte
            // 240.
            gl::DrawElements(GL_TRIANGLES, b.count * 6, GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(static_cast<std::size_t>(b.first) * 6 * 4));
            stats->drawCalls++;
            stats->quads += b.count;
        }
        gl::BindVertexArray(0);
    }

    // Unlit in the rim colour (fog still applies), blended by its alpha; the lit program is bound again after.
    void DrawRims(std::vector<Item>& rims, const Matrix4x4& viewProj, const engine::EnvironmentState& env, const Vector3& camPos,
                  GLuint litProgram) {
        // No lights makes the unlit variant: with the ambient light at 1 below, the shader passes
        // the rim colour through. Without fog this is the plain program from Init.
        MeshVariant* unlit = MeshProgramFor("", env.fog ? static_cast<int>(env.fogMode) : 0);
        if (!unlit) return;
        const MeshUniforms& u = unlit->mu;
        gl::UseProgram(unlit->program);
        gl::UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        gl::Uniform3f(u.fogParams, env.fogStart, env.fogEnd, env.fogDensity);
        gl::Uniform3f(u.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
        gl::Uniform3f(u.camPos, camPos.x, camPos.y, camPos.z);
        gl::Uniform3f(u.ambient, 1, 1, 1);
        gl::CullFace(GL_FRONT);
        gl::Enable(GL_BLEND);
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth writing is still on from the opaque pass, so transparent things drawn later are
        // hidden behind a rim.
        DrawMeshItems(rims);
        // DrawCamera sets blending again for its transparent pass but not the culled face, so that
        // has to be put back here.
        gl::CullFace(GL_BACK);
        gl::Disable(GL_BLEND);
        gl::UseProgram(litProgram);
    }

    // A colour texture and depth buffer of the given size; false when the driver refuses them.
    bool EnsureScaledTarget(int w, int h) {
        // The target is reused while the size stays the same. This path leaves the framebuffer
        // binding alone while a rebuild changes it, so the caller binds the one it wants
        // afterwards.
        if (scaledFbo && scaledW == w && scaledH == h) return true;
        FreeScaledTarget();
        gl::GenTextures(1, &scaledColor);
        gl::BindTexture(GL_TEXTURE_2D, scaledColor);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl::GenRenderbuffers(1, &scaledDepth);
        gl::BindRenderbuffer(GL_RENDERBUFFER, scaledDepth);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        gl::GenFramebuffers(1, &scaledFbo);
        gl::BindFramebuffer(GL_FRAMEBUFFER, scaledFbo);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColor, 0);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scaledDepth);
        const bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        scaledW = w;
        scaledH = h;
        if (!ok) {
            FreeScaledTarget();
            engine::Debug::LogWarning("render: no lower-scale target; the scene is drawn at full scale");
        }
        return ok;
    }

    // May be called at any time, also twice: names of 0 are skipped, and the rest become 0.
    // scaledW and scaledH can keep their old values, because EnsureScaledTarget checks scaledFbo
    // first.
    void FreeScaledTarget() {
        if (scaledFbo) gl::DeleteFramebuffers(1, &scaledFbo);
        if (scaledColor) gl::DeleteTextures(1, &scaledColor);
        if (scaledDepth) gl::DeleteRenderbuffers(1, &scaledDepth);
        scaledFbo = scaledColor = scaledDepth = 0;
    }

    // Draws one camera into its rectangle of the bound framebuffer: clear, cull and sort, opaque
    // meshes, rims, transparent meshes, quads. Blended things come after the opaque ones, as they
    // need those colours and depths in place. scale converts the camera's pixel rectangle to the
    // smaller target.
    void DrawCamera(const engine::RenderFrame& f, const engine::CameraView& cam, float scale) {
        const Rect r{cam.pixelRect.x * scale, cam.pixelRect.y * scale, cam.pixelRect.width * scale, cam.pixelRect.height * scale};
        const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
        const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
        if (w <= 0 || h <= 0) return;
        gl::Viewport(x, y, w, h);
        // Clearing ignores the viewport, so the scissor has to hold it to this camera's rectangle;
        // otherwise a second camera would wipe the first one's picture.
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(x, y, w, h);
        // Clearing depth only works while depth writing is on.
        gl::DepthMask(GL_TRUE);
        switch (cam.clearFlags) {
            // The sky is one flat colour from the environment.
            case engine::CameraClearFlags::Skybox: {
                const Color& c = f.environment.skyColor;
                gl::ClearColor(c.r, c.g, c.b, 1.0f);
                gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case engine::CameraClearFlags::SolidColor: {
                const Color& c = cam.backgroundColor;
                gl::ClearColor(c.r, c.g, c.b, c.a);
                gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            // Keeps the colours of the cameras before it, so this one draws over their picture.
            case engine::CameraClearFlags::Depth: gl::Clear(GL_DEPTH_BUFFER_BIT); break;
            case engine::CameraClearFlags::Nothing: break;
        }
        gl::Disable(GL_SCISSOR_TEST);

        const Matrix4x4 viewProj = cam.projection * cam.view;
        const Frustum fr(viewProj);
        // The engine's camera space flips z, which flips the winding seen on screen.
        const bool flipped = glm::determinant(Matrix4x4(cam.view)) < 0;
        gl::FrontFace(flipped ? GL_CW : GL_CCW);

        // The camera looks along its negative z axis, and row 2 of the view matrix is that axis in
        // the world.
        const Vector3 forward = -Vector3(cam.view[0][2], cam.view[1][2], cam.view[2][2]);
        // A perspective projection has 0 in this place.
        const bool isOrtho = cam.projection[3][3] == 1.0f;
        std::vector<Item> opaque, transparent, rims;
        rimWorlds.clear();
        // A rim noted in the mesh loop. Its matrix follows once the number of rims is known, since
        // rimWorlds must not grow after items point into it.
        struct RimAsk {
            Item item;
            float width;
        };
        std::vector<RimAsk> rimAsks;
        for (const engine::MeshDraw& d : f.meshes) {
            if (!d.mesh || !LayerVisible(cam.cullingMask, d.layer)) continue;
            if (!fr.Sphere(d.bounds.center, glm::length(d.bounds.extents))) continue;
            MeshGpu* g = nullptr;
            if (auto low = lowDetail.find(d.mesh.get()); low != lowDetail.end()) {
                const float dist = glm::dot(d.bounds.center - cam.position, forward);
                // The round radius in world units, from the scale of the mesh's unit-diameter circle.
                const Matrix4x4& m = d.world;
                float radius = std::max(glm::length(Vector3(m[0])), glm::length(Vector3(m[2])));
                // On a lathe the y scale only changes the length, so it must not count towards the
                // radius.
                if (low->second.roundAlongY) radius = std::max(radius, glm::length(Vector3(m[1])));
                radius *= 0.5f;
                // The radius in pixels. Radius 0.5 at distance 10, a projection factor of 1.73 and
                // a height of 1080 give about 47, so the full mesh is used; at distance 20 it is
                // about 23, which takes the 12-segment one. The floor handles centres at or behind
                // the eye, where the result is large and keeps the full mesh.
                const float px = radius * cam.projection[1][1] * static_cast<float>(h) * 0.5f /
                                 (isOrtho ? 1.0f : std::max(dist, 1e-3f));
                // Coarsest level first. If its upload yields nothing, g stays null and the next
                // finer one is tried.
                for (int level = kDetailLevels - 1; level >= 0 && !g; --level)
                    if (px < kDetailPixels[level]) g = Upload(low->second.levels[static_cast<std::size_t>(level)]);
            }
            if (!g) g = Upload(d.mesh);
            if (!g) continue;
            // The first material colours the whole mesh; without one it is light grey.
            const auto& mat = d.materials.empty() ? nullptr : d.materials[0];
            const Color c = mat ? mat->color() : Color(0.8f, 0.8f, 0.8f, 1.0f);
            const bool clear = (mat && mat->transparent()) || c.a < 0.999f;
            // Comes before the outline is looked up, so an invisible mesh gets no rim either.
            if (c.a <= 0.0f) continue;
            Item it{&d, g, c, 0};
            const Vector4 vc = cam.view * Vector4(d.bounds.center, 1.0f);
            it.depth = -vc.z;
            Color rimColor;
            float rimWidth = 0;
            if (OutlineOf(d, rimColor, rimWidth)) {
                Item rim = it;
                rim.color = rimColor;
                rimAsks.push_back({rim, rimWidth});
            }
            if (clear) {
                // Only the transparent ones need this, for GroupTransparent.
                it.ndc = NdcExtent(d.bounds, viewProj);
                transparent.push_back(it);
            } else {
                opaque.push_back(it);
            }
        }
        std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
            if (a.draw->renderQueue != b.draw->renderQueue) return a.draw->renderQueue < b.draw->renderQueue;
            // The order of the pointers means nothing in itself; it brings equal meshes together,
            // so that DrawMeshItems can draw each group in one call.
            if (a.gpu != b.gpu) return a.gpu < b.gpu;
            return a.depth < b.depth;  // front to back, so hidden fragments fail the depth test early
        });
        // Blending needs the further one first, so the mesh has no say here. GroupTransparent then
        // joins what it can.
        std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
            if (a.draw->renderQueue != b.draw->renderQueue) return a.draw->renderQueue < b.draw->renderQueue;
            return a.depth > b.depth;
        });
        GroupTransparent(transparent);
        // The rims' matrices first, so the items can point at them.
        rimWorlds.reserve(rimAsks.size());
        for (const RimAsk& a : rimAsks) rimWorlds.push_back(RimWorld(a.item.draw->world, *a.item.draw->mesh, a.width));
        for (std::size_t i = 0; i < rimAsks.size(); ++i) {
            rims.push_back(rimAsks[i].item);
            rims.back().world = &rimWorlds[i];
        }
        std::stable_sort(rims.begin(), rims.end(), [](const Item& a, const Item& b) { return a.gpu < b.gpu; });

        // Packed the way kMeshVSHead reads them, with the range in the w of the direction and the
        // cone's cosine in the w of the colour.
        Vector4 lp[kMaxLights], ld[kMaxLights], lc[kMaxLights];
        std::string lightTypes;
        int n = 0;
        for (const engine::LightDraw& l : f.lights) {
            // Later lights are dropped in the order in which the frame lists them.
            if (n >= kMaxLights) break;
            // The character's place in the string is the light's index in the arrays, so both have
            // to grow together.
            lightTypes += l.type == engine::LightType::Directional ? 'd' : (l.type == engine::LightType::Point ? 'p' : 's');
            // A zero direction cannot be normalized and is replaced by +z.
            const Vector3 dir = glm::length(l.direction) > 0 ? glm::normalize(l.direction) : Vector3(0, 0, 1);
            lp[n] = Vector4(l.position, 0.0f);
            ld[n] = Vector4(dir, l.range);
            // spotAngle is the full cone: 60 degrees store the cosine of 30, about 0.87.
            lc[n] = Vector4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity,
                            std::cos(l.spotAngle * 0.5f * engine::Mathf::Deg2Rad));
            ++n;
        }
        const engine::EnvironmentState& env = f.environment;
        MeshVariant* mv = MeshProgramFor(lightTypes, env.fog ? static_cast<int>(env.fogMode) : 0);
        // Without a program for these lights, opaque and transparent meshes are left out, but the
        // camera goes on. The plain variant that Init registered stands in, so the uniforms and
        // the rims below still have a program to work with.
        if (!mv) {
            opaque.clear();
            transparent.clear();
            mv = &meshVariants.at("0");
        }
        const MeshUniforms& mu = mv->mu;
        gl::UseProgram(mv->program);
        // Uniform values belong to a program, so they are set again for the variant chosen here.
        gl::UniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        gl::Uniform3f(mu.fogParams, env.fogStart, env.fogEnd, env.fogDensity);
        gl::Uniform3f(mu.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
        gl::Uniform3f(mu.camPos, cam.position.x, cam.position.y, cam.position.z);
        const Color amb = env.ambientLight;
        const float ai = env.ambientIntensity;
        gl::Uniform3f(mu.ambient, amb.r * ai, amb.g * ai, amb.b * ai);
        if (n > 0) {
            gl::Uniform4fv(mu.lightPos, n, glm::value_ptr(lp[0]));
            gl::Uniform4fv(mu.lightDir, n, glm::value_ptr(ld[0]));
            gl::Uniform4fv(mu.lightColor, n, glm::value_ptr(lc[0]));
        }

        // Set in full for each camera, because the UI, the stretching pass and the previous camera
        // leave parts of this state switched off.
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        gl::Disable(GL_BLEND);
        gl::DepthMask(GL_TRUE);
        DrawMeshItems(opaque);
        if (!rims.empty()) DrawRims(rims, viewProj, env, cam.position, mv->program);

        gl::Enable(GL_BLEND);
        // Alpha has its own factors, so the target's alpha builds up as coverage: 0.5 over 0.5
        // gives 0.75.
        gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are tested against depth but do not write it, or one could hide
        // another transparent thing drawn after it. The quads below keep this setting.
        gl::DepthMask(GL_FALSE);
        DrawMeshItems(transparent);

        // Flipped sprites and strips can show either winding, so both sides have to be drawn.
        gl::Disable(GL_CULL_FACE);
        BuildQuads(f, cam, fr);
        gl::UseProgram(quadProgram);
        gl::UniformMatrix4fv(qu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        gl::Uniform1i(qu.tex, 0);
        SetFog(qu.fogMode, qu.fogParams, qu.fogColor, qu.camPos, f.environment, cam.position);
        DrawQuads();
        gl::DepthMask(GL_TRUE);
        gl::Disable(GL_DEPTH_TEST);
    }

    // -- UI ----------------------------------------------------------------------------------------

    void FlushUi() {
        // Draws the waiting quads with the texture and clip recorded by UiState, in one call, and
        // empties the list.
        if (uiVerts.empty()) return;
        EnsureQuadIndices(uiVerts.size() / 4);
        gl::BindVertexArray(uiVao);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        Stream(uiVbo, GL_ARRAY_BUFFER, uiCapacity, uiVerts.data(), uiVerts.size() * sizeof(UiVertex));
        if (uiClipOn) {
            gl::Enable(GL_SCISSOR_TEST);
            // Rounded outwards, so that pixels partly covered at the edge are kept: 10.4 to 20.2
            // becomes 10 to 21.
            const int x0 = static_cast<int>(std::floor(uiClip.x)), y0 = static_cast<int>(std::floor(uiClip.y));
            const int x1 = static_cast<int>(std::ceil(uiClip.xMax())), y1 = static_cast<int>(std::ceil(uiClip.yMax()));
            // GL rejects a negative size, hence the lower bound of 0.
            gl::Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            gl::Disable(GL_SCISSOR_TEST);
        }
        gl::BindTexture(GL_TEXTURE_2D, uiTexture);
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(uiVerts.size() / 4 * 6), GL_UNSIGNED_INT, nullptr);
        stats->drawCalls++;
        stats->uiQuads += static_cast<int>(uiVerts.size() / 4);
        uiVerts.clear();
        gl::BindVertexArray(0);
    }

    // tex 0: an untextured quad, which fits any batch.
    void UiState(GLuint tex, bool clipOn, const Rect& clip) {
        // Has to be called before quads are pushed, so that they join a batch with the right
        // texture and clip.
        if (tex == 0) tex = uiTexture;
        // The rects only matter while clipping is on.
        const bool sameClip = clipOn == uiClipOn && (!clipOn || clip == uiClip);
        if (tex == uiTexture && sameClip) return;
        // Comes before the assignments, since the waiting quads still belong to the old texture
        // and clip.
        FlushUi();
        uiTexture = tex;
        uiClipOn = clipOn;
        uiClip = clip;
    }

    // A quad before it is expanded to four vertices. The corners may cover just part of a graphic,
    // while centre and shape describe the whole of it, so that a partial fill or a nine-patch
    // piece keeps the geometry of the full rect.
    struct UiQuad {
        float x0, y0, x1, y1;             // screen pixels
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 at the top edge
        Color color;
        Vector2 centre{0, 0};   // of the full rect, for the shape
        Vector3 shape{0, 0, 0};  // half size and radius
        Vector4 fill{0, 0, 0, 0};
        bool textured = true;
        UiQuad(float ax0, float ay0, float ax1, float ay1) : x0(ax0), y0(ay0), x1(ax1), y1(ay1) {}
    };

    // Pushes the corners from the lower left around to the upper left, the order EnsureQuadIndices
    // builds triangles for. The offset from centre goes along for the corner and fill tests in
    // kUiFS.
    void PushUi(const UiQuad& q) {
        const float xs[4] = {q.x0, q.x1, q.x1, q.x0};
        const float ys[4] = {q.y0, q.y0, q.y1, q.y1};
        const float us[4] = {q.u0, q.u1, q.u1, q.u0};
        const float vs[4] = {q.v1, q.v1, q.v0, q.v0};
        for (int i = 0; i < 4; ++i)
            uiVerts.push_back({xs[i], ys[i], us[i], vs[i], q.color.r, q.color.g, q.color.b, q.color.a, xs[i] - q.centre.x,
                               ys[i] - q.centre.y, q.shape.x, q.shape.y, q.shape.z, q.textured ? 1.0f : 0.0f, q.fill.x, q.fill.y, q.fill.z, q.fill.w});
    }

    // Draws an image into its screen rect s, where scale is pixels per UI unit. A sliced image
    // with a border becomes up to nine pieces; a filled one is cut or given a sweep; the rest is
    // one quad. A sliced image without a border or a known texture size falls through to that
    // single quad.
    void DrawImage(const engine::Image& img, const Rect& s, float scale, bool clipOn, const Rect& clip) {
        Color c = img.FinalColor();
        if (c.a <= 0.001f || s.width <= 0 || s.height <= 0) return;
        GLuint tex = img.sprite.empty() ? 0 : Sprite(img.sprite);
        UiState(tex, clipOn, clip);
        UiQuad q(s.x, s.y, s.xMax(), s.yMax());
        q.color = c;
        q.textured = tex != 0;
        q.centre = s.center();
        const float minSide = std::min(s.width, s.height);
        // Only shapes without a texture get round corners: 24 units, but at most a quarter of the
        // shorter side, and none below one pixel. A rect of 200 by 40 at scale 1 gets a radius of
        // 10.
        const float radius = tex ? 0.0f : std::min(24.0f * scale, minSide * 0.25f);
        q.shape = Vector3(s.width * 0.5f, s.height * 0.5f, radius >= 1.0f ? radius : 0.0f);
        using M = engine::Image::FillMethod;
        if (img.type == engine::Image::Type::Sliced && tex) {
            const engine::SpriteBorder border = engine::SpriteBorders::Get(img.sprite);
            auto size = spriteSizes.find(tex);
            if (!border.IsZero() && size != spriteSizes.end()) {
                const std::array<UvQuad, 9> parts = NinePatch(s, border, size->second.x, size->second.y, scale);
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    const UvQuad& p = parts[i];
                    // Index 4 is the middle piece, left out when only the frame is wanted. Pieces
                    // without area, as a border of 0 can give, are skipped.
                    if ((i == 4 && !img.fillCenter) || p.x1 <= p.x0 || p.y1 <= p.y0) continue;
                    UiQuad piece(p.x0, p.y0, p.x1, p.y1);
                    piece.u0 = p.u0;
                    piece.v0 = p.v0;
                    piece.u1 = p.u1;
                    piece.v1 = p.v1;
                    piece.color = c;
                    piece.centre = q.centre;
                    piece.shape = q.shape;
                    PushUi(piece);
                }
                return;
            }
        }
        if (img.type == engine::Image::Type::Filled) {
            const float amount = img.fillAmount();
            if (amount <= 0.0f) return;
            if (img.fillMethod == M::Horizontal) {
                // Rect and texture are cut by the same share, so the picture is uncovered and not
                // squeezed. With 0.25 from the left of a rect 200 wide, x1 is x + 50 and u1 is
                // 0.25; origin 1 fills from the right.
                const float w = s.width * amount;
                if (img.fillOrigin == 1) {
                    q.x0 = s.xMax() - w;
                    q.u0 = 1 - amount;
                } else {
                    q.x1 = s.x + w;
                    q.u1 = amount;
                }
            } else if (img.fillMethod == M::Vertical) {
                // v runs from 0 at the top to 1 at the bottom, so filling a quarter from the
                // bottom shows v from 0.75 to 1. Origin 1 fills from the top.
                const float h = s.height * amount;
                if (img.fillOrigin == 1) {
                    q.y0 = s.yMax() - h;
                    q.v1 = amount;
                } else {
                    q.y1 = s.y + h;
                    q.v0 = 1 - amount;
                }
            } else if (amount < 1.0f) {
                const float pi = engine::Mathf::PI;
                // Brings any origin into 0 to 3, negative ones too: -1 becomes 3.
                const int o = ((img.fillOrigin % 4) + 4) % 4;
                // With y pointing up, angles grow counter-clockwise, so a clockwise sweep is
                // negative.
                const float sign = img.fillClockwise ? -1.0f : 1.0f;
                Vector2 centre{0, 0};  // relative to the rect centre, in half sizes
                float start = 0, total = 0;
                if (img.fillMethod == M::Radial360) {
                    // The sweep starts at the middle of the chosen edge and turns around the
                    // rect's centre.
                    const float edge[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
                    start = edge[o];
                    total = kTau;
                } else if (img.fillMethod == M::Radial180) {
                    const Vector2 at[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                    const float inward[4] = {pi / 2, pi, -pi / 2, 0};
                    centre = at[o];
                    // The fill turns around the middle of an edge, and inward points from there
                    // into the rect. The half turn begins a quarter turn before it: from the
                    // bottom and clockwise, it starts at pi, on the left, and passes over the top
                    // to the right.
                    start = inward[o] - sign * pi / 2;
                    total = pi;
                } else {
                    const Vector2 at[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};  // BL, TL, TR, BR
                    const float inward[4] = {pi / 4, -pi / 4, -3 * pi / 4, 3 * pi / 4};
                    centre = at[o];
                    // The same around a corner, with a quarter turn centred on the diagonal: from
                    // the lower left and counter-clockwise, it runs from 0 to pi/2.
                    start = inward[o] - sign * pi / 4;
                    total = pi / 2;
                }
                // The centre goes from half sizes to pixels. amount lies between 0 and 1 here, so
                // the sweep is not 0, which the shader would take for no radial fill.
                q.fill = Vector4(centre.x * s.width * 0.5f, centre.y * s.height * 0.5f, start, sign * total * amount);
            }
        }
        PushUi(q);
    }

    // Screen masks over the whole UI: dark everywhere but their holes.
    void DrawScreenMasks(int width, int height) {
        // The holes are scaled from the engine's screen size to the size being drawn. A screen
        // size of 0 gives a factor of 1 in place of a division by zero.
        const float sx = engine::Screen::width() > 0 ? float(width) / float(engine::Screen::width()) : 1.0f;
        const float sy = engine::Screen::height() > 0 ? float(height) / float(engine::Screen::height()) : 1.0f;
        for (const engine::ScreenMask* m : engine::FindObjectsOfType<engine::ScreenMask>()) {
            if (m->color.a <= 0.001f) continue;
            std::vector<Rect> holes = m->HoleRects();
            for (Rect& h : holes) h = Rect(h.x * sx, h.y * sy, h.width * sx, h.height * sy);
            // The canvas drawn last may have left a clip behind, which must not cut the mask.
            UiState(0, false, Rect{});
            for (const Rect& d : MaskQuads(Rect(0, 0, float(width), float(height)), holes)) {
                UiQuad q(d.x, d.y, d.xMax(), d.yMax());
                q.color = m->color;
                q.textured = false;
                PushUi(q);
            }
        }
    }

    // Rich text laid out in the rect: words wrap, Han characters break anywhere, runs keep style.
    void DrawText(const engine::Text& t, const Rect& s, float scale, bool clipOn, const Rect& clip) {
        // Works in steps: split the runs into tokens, measure them, break them into lines, then
        // place each line by the alignment and draw it.
        const Color base = t.FinalColor();
        if (base.a <= 0.001f || s.width <= 0) return;
        // Runs bring their own colours, so the graphic's fading is applied as a ratio: a final
        // alpha of 0.4 on a text alpha of 0.8 halves the alpha of each run.
        const float alphaScale = t.color().a > 0 ? base.a / t.color().a : 0.0f;
        // The resolved size can differ from fontSize, and the runs follow in proportion: a run of
        // 20 in a text of 40 resolved to 30 is drawn at 15, before scale.
        const float sizeScale = t.fontSize > 0 ? t.resolvedFontSize() / t.fontSize : 1.0f;
        // The smallest piece a line break will not split: a word, a wide character, a blank, a
        // line break or an inline sprite. Lines keep pointers to the tokens, so the vector must
        // not change once the lines are being built.
        struct Token {
            std::string text;
            TextStyle style;
            Color color;
            int width = 0;
            bool space = false, newline = false;
            std::string sprite;
        };
        std::vector<Token> tokens;
        for (const engine::TextRun& run : t.Runs()) {
            TextStyle st{static_cast<int>(std::lround(run.size * sizeScale * scale)), run.bold, run.italic};
            // So small a run is left out whole, its line breaks included.
            if (st.pixelSize < 3) continue;
            Color c = run.color;
            c.a *= alphaScale;
            c.r *= t.tint().r;
            c.g *= t.tint().g;
            c.b *= t.tint().b;
            if (!run.sprite.empty()) {
                // An inline sprite is a square with the run's pixel size as its side.
                tokens.push_back({"", st, c, st.pixelSize, false, false, run.sprite});
                continue;
            }
            const auto cps = engine::detail::DecodeUtf8(run.text);
            std::string word;
            // Ends the current word, if there is one, and turns it into a token.
            auto flush = [&] {
                if (!word.empty()) tokens.push_back({word, st, c, 0, false, false, {}});
                word.clear();
            };
            for (char32_t cp : cps) {
                if (cp == '\n') {
                    flush();
                    tokens.push_back({"", st, c, 0, false, true, {}});
                } else if (cp == ' ' || cp == '\t') {
                    flush();
                    tokens.push_back({" ", st, c, 0, true, false, {}});
                } else if (engine::Text::GlyphEm(cp) >= 1.0f || (cp >= 0x3000 && cp <= 0x9FFF)) {
                    flush();
                    std::string one;
                    engine::detail::AppendUtf8(one, cp);
                    tokens.push_back({one, st, c, 0, false, false, {}});
                } else {
                    engine::detail::AppendUtf8(word, cp);
                }
            }
            flush();
        }
        // Line breaks keep a width of 0, and sprites keep the one they were given above.
        for (Token& tk : tokens)
            if (!tk.newline && tk.sprite.empty()) tk.width = text->Measure(tk.text, tk.style);

        struct Line {
            std::vector<const Token*> tokens;
            int width = 0, height = 0;
        };
        // Starts with one line, so lines.back() is valid and an empty text still has a height.
        std::vector<Line> lines(1);
        const bool wrap = t.horizontalOverflow == engine::Text::HorizontalOverflow::Wrap;
        // Half a pixel of slack, so that rounding does not wrap a text that just fits.
        const float maxW = s.width + 0.5f;
        for (const Token& tk : tokens) {
            Line* line = &lines.back();
            if (tk.newline) {
                // An empty line takes its height from the style of the line break that ends it.
                if (line->height == 0) line->height = text->LineHeight(tk.style);
                lines.emplace_back();
                continue;
            }
            // The first token of a line does not wrap, so a word wider than the rect stays whole
            // and gets a line to itself. Blanks may hang over the edge.
            if (wrap && !line->tokens.empty() && static_cast<float>(line->width + tk.width) > maxW && !tk.space) {
                // Blanks left at the end would count towards the width and shift centred and
                // right-aligned lines.
                while (!line->tokens.empty() && line->tokens.back()->space) {
                    line->width -= line->tokens.back()->width;
                    line->tokens.pop_back();
                }
                lines.emplace_back();
                // Adding a line may move the vector's contents, so the pointer has to be fetched
                // again.
                line = &lines.back();
            }
            // Drops blanks at the start of a line, except on the first one, where they indent the
            // text.
            if (tk.space && line->tokens.empty() && lines.size() > 1) continue;
            line->tokens.push_back(&tk);
            line->width += tk.width;
            line->height = std::max(line->height, tk.sprite.empty() ? text->LineHeight(tk.style) : tk.width);
        }
        // For lines that got no height, such as the empty one after a closing line break.
        const int fallbackH = text->LineHeight({std::max(3, static_cast<int>(std::lround(t.fontSize * scale))), false, false});
        float total = 0;
        for (Line& l : lines) {
            if (l.height == 0) l.height = fallbackH;
            total += static_cast<float>(l.height) * t.lineSpacing;
        }
        // The value counts through rows of three: 5 is row 1 and column 2, the middle right.
        const int a = static_cast<int>(t.alignment);
        const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
        // y is the top edge of the next line and moves down. In a rect from 0 to 100, a block 40
        // high starts at 100, 70 or 40 for upper, middle or lower.
        float y = s.yMax();
        if (row == 1) y = s.y + (s.height + total) * 0.5f;
        if (row == 2) y = s.y + total;
        const bool truncate = t.verticalOverflow == engine::Text::VerticalOverflow::Truncate;
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const Line& l = lines[li];
            const float lh = static_cast<float>(l.height) * t.lineSpacing;
            // The first line is drawn even if it does not fit.
            if (truncate && li > 0 && y - lh < s.y - 0.5f) break;
            float x = s.x;
            if (col == 1) x = s.x + (s.width - static_cast<float>(l.width)) * 0.5f;
            if (col == 2) x = s.xMax() - static_cast<float>(l.width);
            // Neighbouring tokens of one style draw as one piece, shaped together.
            for (std::size_t i = 0; i < l.tokens.size();) {
                const Token* tk = l.tokens[i];
                if (!tk->sprite.empty()) {
                    GLuint tex = Sprite(tk->sprite);
                    UiState(tex, clipOn, clip);
                    const float sz = static_cast<float>(tk->width);
                    // Centred in the line: a sprite of 20 in a line of 30 has 5 pixels below and
                    // above it.
                    UiQuad q(x, y - lh + (lh - sz) * 0.5f, x + sz, y - lh + (lh + sz) * 0.5f);
                    q.color = tk->color;
                    q.textured = tex != 0;
                    PushUi(q);
                    x += sz;
                    ++i;
                    continue;
                }
                std::string joined = tk->text;
                int width = tk->width;
                std::size_t j = i + 1;
                // Blanks are tokens with a style as well, so a line in one style and colour is
                // requested from the cache as a whole.
                while (j < l.tokens.size() && l.tokens[j]->sprite.empty() && l.tokens[j]->style == tk->style &&
                       l.tokens[j]->color == tk->color) {
                    joined += l.tokens[j]->text;
                    width += l.tokens[j]->width;
                    ++j;
                }
                if (const TextPiece* p = text->Get(joined, tk->style)) {
                    UiState(p->texture, clipOn, clip);
                    const float ph = static_cast<float>(p->height);
                    const float top = y - (lh - ph) * 0.5f;
                    UiQuad q(x, top - ph, x + static_cast<float>(p->width), top);
                    q.u0 = p->u0;
                    q.v0 = p->v0;
                    q.u1 = p->u1;
                    q.v1 = p->v1;
                    q.color = tk->color;
                    PushUi(q);
                }
                // Moves on by the token widths that the wrapping and l.width were based on, not by
                // the width of the joined piece, so that what follows stays in line with the
                // alignment.
                x += static_cast<float>(width);
                i = j;
            }
            y -= lh;
        }
    }

    // Scale first, then rotation, then translation, as seen from a point. A quaternion of unit
    // length with w = 1 is no rotation, and skipping it saves a matrix product for most upright
    // UI.
    static Matrix4x4 LocalMatrix(const engine::Transform* t) {
        Matrix4x4 m = glm::translate(Matrix4x4(1.0f), t->localPosition());
        const engine::Quaternion q = t->localRotation();
        if (q.w != 1.0f) m = m * glm::mat4_cast(q);
        return glm::scale(m, t->localScale());
    }

    void VisitUi(const engine::RectTransform* rt, const engine::Canvas* root, const engine::Camera* cam,
                 const Matrix4x4& parentWorld, const Vector2* parentSize, bool clipOn, Rect clip) {
        // Draws one rect and then its children, which therefore appear on top of it. World matrix
        // and size are handed down the walk. parentSize is null when there is no parent rect; then
        // a screen root takes the screen's size and any other rect its sizeDelta.
        const engine::RectTransform::Cache& c = rt->cache();
        // A disabled nested canvas hides everything below it. One with overrideSorting is a root
        // of its own in RenderUI and would otherwise be drawn twice.
        if (c.canvas && c.canvas != root && (!c.canvas->enabled() || c.canvas->overrideSorting)) return;
        Vector2 size;
        if (parentSize) size = rt->SizeIn(*parentSize);
        else if (rt->IsScreenRoot()) size = rt->ScreenRootSize();
        else size = rt->sizeDelta();
        const Vector2 pv = rt->pivot();
        // The local origin lies at the pivot: a pivot of 0.5 and a width of 100 give -50 to 50.
        const Rect local{-pv.x * size.x, -pv.y * size.y, size.x, size.y};
        const Matrix4x4 world = parentWorld * LocalMatrix(rt->transform());
        auto toScreen = [&](float x, float y) {
            const Vector4 w = world * Vector4(x, y, 0, 1);
            // Without a camera, world units are taken as screen pixels.
            if (!cam) return Vector2(w.x, w.y);
            const Vector3 sp = cam->WorldToScreenPoint(Vector3(w));
            return Vector2(sp.x, sp.y);
        };
        // All four corners are needed, because a rotated rect is drawn as the upright box around
        // them.
        Vector2 pts[4] = {toScreen(local.xMin(), local.yMin()), toScreen(local.xMax(), local.yMax()),
                          toScreen(local.xMin(), local.yMax()), toScreen(local.xMax(), local.yMin())};
        float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
        for (const auto& p : pts) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        const Rect screen{x0, y0, x1 - x0, y1 - y0};
        // Pixels per UI unit: 100 units that cover 150 pixels give 1.5. Font sizes, corner radii
        // and nine-patch borders are multiplied by it.
        const float scale = size.y > 0 ? screen.height / size.y : (size.x > 0 ? screen.width / size.x : 1.0f);

        const bool masks = (c.mask && c.mask->enabled()) || (c.rectMask && c.rectMask->enabled());
        const bool hideOwn = c.mask && c.mask->enabled() && !c.mask->showMaskGraphic;
        if (c.graphic && c.graphic->enabled() && !hideOwn && (!clipOn || (clip.width > 0 && clip.height > 0))) {
            if (const auto* img = dynamic_cast<const engine::Image*>(c.graphic)) DrawImage(*img, screen, scale, clipOn, clip);
            else if (const auto* txt = dynamic_cast<const engine::Text*>(c.graphic)) DrawText(*txt, screen, scale, clipOn, clip);
        }
        // The mask's own graphic is drawn before its rect joins the clip. clip and clipOn are
        // copies, so the change reaches the children but not the siblings.
        if (masks) {
            clip = clipOn ? Intersect(clip, screen) : screen;
            clipOn = true;
        }
        for (const engine::RectTransform* child : rt->cachedChildren())
            if (child && child->gameObject()->activeSelf()) VisitUi(child, root, cam, world, &size, clipOn, clip);
    }
};

// ---- public ---------------------------------------------------------------------------------------

FrameRenderer::FrameRenderer() : impl_(std::make_unique<Impl>()) {}
// Frees no GL objects; Release does that and needs the context to be current.
FrameRenderer::~FrameRenderer() = default;

// Needs a current GL context. Returns false, with the reason in error, if the mesh, quad or UI
// program cannot be built. A missing scaling shader or font only logs a warning and costs that one
// feature.
bool FrameRenderer::Init(std::string* error) {
    Impl& s = *impl_;
    s.stats = &stats_;
    s.text = &text_;
    if (s.meshProgram) return true;
    // Each program is tried only if the one before it was built, so checking uiProgram covers all
    // three, and error holds the first failure.
    s.meshProgram = Program(MeshVertexShader("", 0), kMeshFS, error);
    s.quadProgram = s.meshProgram ? Program(std::string(kFogFn) + kQuadVS, kQuadFS, error) : 0;
    s.uiProgram = s.quadProgram ? Program(kUiVS, kUiFS, error) : 0;
    if (!s.uiProgram) return false;
    std::string blitError;
    s.blitProgram = Program(kBlitVS, kBlitFS, &blitError);
    if (s.blitProgram) {
        s.blitTex = gl::GetUniformLocation(s.blitProgram, "uTex");
        gl::GenVertexArrays(1, &s.blitVao);
    } else {
        engine::Debug::LogWarning("render: no scaling shader; every quality level draws at full scale: " + blitError);
    }
    auto U = [](GLuint p, const char* n) { return gl::GetUniformLocation(p, n); };
    {
        Impl::MeshVariant& v = s.meshVariants["0"];
        v.program = s.meshProgram;
        v.mu = {U(v.program, "uViewProj"), U(v.program, "uLightPos"),  U(v.program, "uLightDir"), U(v.program, "uLightColor"),
                U(v.program, "uAmbient"),  U(v.program, "uFogParams"), U(v.program, "uFogColor"), U(v.program, "uCamPos")};
    }
    s.qu = {U(s.quadProgram, "uViewProj"), U(s.quadProgram, "uTex"),      U(s.quadProgram, "uFogMode"),
            U(s.quadProgram, "uFogParams"), U(s.quadProgram, "uFogColor"), U(s.quadProgram, "uCamPos")};
    s.uiScreen = U(s.uiProgram, "uScreen");
    s.uiTex = U(s.uiProgram, "uTex");

    gl::GenBuffers(1, &s.instanceVbo);
    gl::GenBuffers(1, &s.quadIbo);
    gl::GenVertexArrays(1, &s.quadVao);
    gl::GenBuffers(1, &s.quadVbo);
    // The vertex array remembers layout and buffers. DrawQuads later streams new data into the
    // same buffer, so the pointers need no second setup; the UI array below works alike.
    gl::BindVertexArray(s.quadVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
    const GLsizei qs = sizeof(QuadVertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qs, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<const void*>(12));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, qs, reinterpret_cast<const void*>(20));
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIbo);

    gl::GenVertexArrays(1, &s.uiVao);
    gl::GenBuffers(1, &s.uiVbo);
    gl::BindVertexArray(s.uiVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    const GLsizei us = sizeof(UiVertex);
    // Floats per attribute of kUiVS. The byte offsets come out as 0, 8, 16, 32, 40 and 56, and the
    // total of 72 is the size of a UiVertex.
    const int sizes[6] = {2, 2, 4, 2, 4, 4};
    std::size_t off = 0;
    for (int a = 0; a < 6; ++a) {
        gl::EnableVertexAttribArray(static_cast<GLuint>(a));
        gl::VertexAttribPointer(static_cast<GLuint>(a), sizes[a], GL_FLOAT, GL_FALSE, us, reinterpret_cast<const void*>(off));
        off += static_cast<std::size_t>(sizes[a]) * 4;
    }
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIbo);
    gl::BindVertexArray(0);
    s.EnsureQuadIndices(1024);

    const std::uint8_t w[4] = {255, 255, 255, 255};
    s.white = Impl::MakeTexture(1, 1, w, false);
    constexpr int D = 64;
    // White throughout, with the shape only in alpha, so that a particle's colour tints it
    // directly.
    std::vector<std::uint8_t> dot(D * D * 4, 255);
    for (int y = 0; y < D; ++y)
        for (int x = 0; x < D; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / D * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / D * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opaque out to two thirds of the radius, then fading to nothing at the rim: at r =
            // 0.8 the alpha is 0.6.
            const float a = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
            dot[(y * D + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
        }
    s.dot = Impl::MakeTexture(D, D, dot.data(), true);
    using engine::Mesh;
    using engine::PrimitiveType;
    s.lowDetail[Mesh::Primitive(PrimitiveType::Sphere).get()] = {
        {Mesh::Sphere(0.5f, 12, 8), Mesh::Sphere(0.5f, 8, 5), Mesh::Sphere(0.5f, 6, 4)}, true};
    s.lowDetail[Mesh::Primitive(PrimitiveType::Capsule).get()] = {
        {Mesh::Capsule(0.5f, 2.0f, 12, 3), Mesh::Capsule(0.5f, 2.0f, 8, 2), Mesh::Capsule(0.5f, 2.0f, 6, 2)}, false};
    s.lowDetail[Mesh::Primitive(PrimitiveType::Cylinder).get()] = {
        {Mesh::Cylinder(0.5f, 2.0f, 12), Mesh::Cylinder(0.5f, 2.0f, 8), Mesh::Cylinder(0.5f, 2.0f, 6)}, false};
    if (!text_.Init()) engine::Debug::LogWarning("render: no font; texts are not drawn");
    return true;
}

void FrameRenderer::Render(int width, int height) {
    // Set first, so that whatever reads the screen size while the frame is collected sees the new
    // one.
    engine::Screen::SetSize(width, height);
    const engine::RenderFrame frame = engine::RenderWorld::Collect();
    Render3D(frame, width, height);
    RenderUI(width, height);
}

void FrameRenderer::Render3D(const engine::RenderFrame& frame, int width, int height) {
    Impl& s = *impl_;
    if (!s.meshProgram) return;
    // The counters start over here, and RenderUI adds to them, so they cover 3D and UI together.
    stats_ = {};
    // Has to happen before any Upload, which compares this number with lastUsed to see whether a
    // mesh was already checked in this frame.
    ++s.frame;
    text_.NextFrame();
    // A lower quality level draws the scene into a smaller target and stretches it over this one.
    const float scale = engine::QualitySettings::RenderScale();
    int sw = width, sh = height;
    GLint target = 0;
    bool scaled = false;
    if (scale < 1.0f && s.blitProgram && width > 1 && height > 1) {
        sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
        sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
        // The caller may have bound a framebuffer of its own, so it is remembered and gets the
        // stretched picture at the end.
        gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        scaled = s.EnsureScaledTarget(sw, sh);
        if (scaled) gl::BindFramebuffer(GL_FRAMEBUFFER, s.scaledFbo);
        else gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    // Also the way back to full size when the smaller target could not be made.
    if (!scaled) sw = width, sh = height;
    gl::Viewport(0, 0, sw, sh);
    // Clearing obeys the scissor and the write masks, so settings left from earlier drawing must
    // not limit it. The black stays wherever no camera draws.
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Taken from the rounded width and not from RenderScale: 801 pixels at 0.5 give 401, a factor
    // of about 0.5006, so a camera of full width still fills the target.
    const float camScale = scaled ? static_cast<float>(sw) / static_cast<float>(width) : 1.0f;
    for (const engine::CameraView& cam : frame.cameras) s.DrawCamera(frame, cam, camScale);
    if (scaled) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        gl::Viewport(0, 0, width, height);
        // The stretched picture has to replace what is there, whatever the cameras left switched
        // on.
        gl::Disable(GL_DEPTH_TEST);
        gl::Disable(GL_BLEND);
        gl::Disable(GL_CULL_FACE);
        gl::UseProgram(s.blitProgram);
        gl::Uniform1i(s.blitTex, 0);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, s.scaledColor);
        gl::BindVertexArray(s.blitVao);
        // One oversized triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole
        // screen, without the diagonal seam of two.
        gl::DrawArrays(GL_TRIANGLES, 0, 3);
        gl::BindVertexArray(0);
        stats_.drawCalls++;
    }
    // After the cameras, when no item holds a mesh pointer any more. A mesh last used in frame 300
    // is exactly 600 frames old in frame 900, which is not enough, and goes in frame 1200.
    if (s.frame % 300 == 0) s.DropUnusedMeshes();
}

void FrameRenderer::RenderUI(int width, int height) {
    Impl& s = *impl_;
    if (!s.uiProgram) return;
    // VisitUi reads cached data of the rects, so this call comes before the walk.
    engine::detail::UISystem::EnsureFresh();
    s.screenW = width;
    s.screenH = height;
    gl::Viewport(0, 0, width, height);
    // What lies on top is decided by drawing order alone.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(s.uiProgram);
    gl::Uniform2f(s.uiScreen, static_cast<float>(width), static_cast<float>(height));
    gl::Uniform1i(s.uiTex, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    // A real texture from the start, since quads without one keep whatever is current.
    s.uiTexture = s.white;
    s.uiClipOn = false;

    struct Root {
        engine::Canvas* canvas;
        engine::RectTransform* rect;
        int overlay, order;
    };
    std::vector<Root> roots;
    for (engine::Canvas* c : engine::Canvas::All()) {
        if (!c->gameObject() || !c->isActiveAndEnabled()) continue;
        auto* rt = c->GetComponent<engine::RectTransform>();
        // Roots are the root canvases and nested ones that sort on their own; other nested
        // canvases are drawn in the walk of the canvas around them.
        if (!rt || (!c->overrideSorting && !c->isRootCanvas())) continue;
        const engine::Canvas* top = rt->rootCanvas();
        // A camera canvas that has no camera set counts as an overlay.
        const bool overlay = top && (top->renderMode == engine::RenderMode::ScreenSpaceOverlay ||
                                     (top->renderMode == engine::RenderMode::ScreenSpaceCamera && !top->worldCamera));
        roots.push_back({c, rt, overlay ? 1 : 0, c->sortingOrder});
    }
    // Canvases seen through a camera come first and overlays on top of them, each group by
    // sortingOrder. Equal ones keep the order of Canvas::All.
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        return a.overlay != b.overlay ? a.overlay < b.overlay : a.order < b.order;
    });
    for (const Root& r : roots) {
        engine::Canvas* top = r.rect->rootCanvas();
        const engine::Camera* cam = top ? top->eventCamera() : nullptr;
        engine::Transform* parent = r.rect->transform()->parent();
        if (!parent) {
            s.VisitUi(r.rect, r.canvas, cam, Matrix4x4(1.0f), nullptr, false, Rect{});
            continue;
        }
        // This walk starts in the middle of a tree, so the parent's matrix and size have to be
        // fetched here. It also starts without a clip, so masks further up do not cut it.
        engine::RectTransform* prt = r.rect->parentRect();
        const Vector2 psize = prt ? prt->rect().size() : Vector2(0, 0);
        s.VisitUi(r.rect, r.canvas, cam, parent->localToWorldMatrix(), prt ? &psize : nullptr, false, Rect{});
    }
    s.DrawScreenMasks(width, height);
    // UiState flushes only on a change, so the last batch is still waiting.
    s.FlushUi();
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
}

// Deletes the GL objects, so the context has to be current. A second call does nothing, because
// meshProgram is 0 after the first.
void FrameRenderer::Release() {
    Impl& s = *impl_;
    if (!s.meshProgram) return;
    text_.ReleaseGL();
    for (auto& [k, g] : s.meshes) {
        gl::DeleteVertexArrays(1, &g.vao);
        gl::DeleteBuffers(1, &g.vbo);
        gl::DeleteBuffers(1, &g.ibo);
    }
    s.meshes.clear();
    // Names that were not found are stored as 0 and own no texture.
    for (auto& [k, t] : s.sprites)
        if (t) gl::DeleteTextures(1, &t);
    s.sprites.clear();
    const GLuint bufs[5] = {s.instanceVbo, s.quadVbo, s.uiVbo, s.quadIbo, 0};
    gl::DeleteBuffers(4, bufs);
    const GLuint vaos[2] = {s.quadVao, s.uiVao};
    gl::DeleteVertexArrays(2, vaos);
    const GLuint texs[2] = {s.white, s.dot};
    gl::DeleteTextures(2, texs);
    for (auto& [k, v] : s.meshVariants)
        if (v.program) gl::DeleteProgram(v.program);  // the plain variant is meshProgram
    gl::DeleteProgram(s.quadProgram);
    gl::DeleteProgram(s.uiProgram);
    if (s.blitProgram) gl::DeleteProgram(s.blitProgram);
    if (s.blitVao) gl::DeleteVertexArrays(1, &s.blitVao);
    s.FreeScaledTarget();
    // The assignment that follows sets the names back to 0, so Render3D and RenderUI draw nothing
    // until Init has built everything anew.
    const RenderStats keep = stats_;
    *impl_ = Impl{};
    stats_ = keep;
}

}  // namespace frontend
