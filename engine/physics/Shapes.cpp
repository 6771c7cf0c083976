/*
 * Answers overlap, closest-point, ray and sphere-cast questions for two kinds of world shape:
 * oriented boxes, and round shapes, which are a segment with a radius (a sphere when both ends
 * coincide). Overlap picks a pair routine by kind, and the casts reduce to rays against slabs,
 * spheres and capsules. Ray directions must have unit length, because the results are used as
 * distances. Contact normals point from the second shape toward the first, and the shapes keep no
 * state between calls.
 */
#include "engine/physics/Shapes.h"

#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }

// Closest points between segments p1q1 and p2q2 (s, t parameters).
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                           Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    const float eps = 1e-12f;
    // a and e are squared lengths, so these branches catch segments that are really points
    // (spheres) before anything is divided by them.
    if (a <= eps && e <= eps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments have no unique answer, so s starts at 0 and the clamps on t
            // correct it. For (0,0,0)-(2,0,0) against (3,1,0)-(5,1,0), t comes out as -1.5, is set
            // to 0, and s becomes 6/4 clamped to 1, which pairs (2,0,0) with (3,1,0).
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped the earlier s no longer fits, so it is solved again for the fixed
            // end point of the second segment.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Adds up only the part of the offset that sticks out past each face pair, so a point inside gives
// 0. With halves of 1 and a local offset of (4, 5, 0) the result is 9 + 16 = 25.
float BoxDistanceSq(const WorldShape& b, const Vector3& p) {
    Vector3 d = p - b.center;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float l = Dot(d, b.axis[i]);
        float ex = std::fabs(l) - b.half[i];
        if (ex > 0) sum += ex * ex;
    }
    return sum;
}

// Two round shapes overlap when their core segments are closer than the sum of the radii; exact
// touching does not count. Radii 1 and 0.5 with cores 1.2 apart give a depth of 0.3. If the cores
// meet there is no direction to take, so the normal falls back to up.
bool RoundRound(const WorldShape& a, const WorldShape& b, ContactInfo* out) {
    Vector3 ca, cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    Vector3 diff = ca - cb;
    float d2 = Dot(diff, diff);
    float rs = a.radius + b.radius;
    if (d2 >= rs * rs) return false;
    if (out) {
        float d = std::sqrt(d2);
        out->normal = d > 1e-6f ? diff / d : Vector3(0, 1, 0);
        out->depth = rs - d;
        out->point = ((ca - out->normal * a.radius) + (cb + out->normal * b.radius)) * 0.5f;
    }
    return true;
}

// a round, b box; the normal points from the box toward the round shape.
bool RoundBox(const WorldShape& a, const WorldShape& b, ContactInfo* out) {
    float t = 0;
    if (a.p0 != a.p1) {
        // Distance to a convex box is convex along the segment: golden-section search.
        float lo = 0, hi = 1;
        const float g = 0.6180339887f;
        float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        float f1 = BoxDistanceSq(b, glm::mix(a.p0, a.p1, x1)), f2 = BoxDistanceSq(b, glm::mix(a.p0, a.p1, x2));
        // Each turn keeps one of the two inner samples and evaluates one new distance. After 28
        // turns the interval is about 0.618^28, or 1.4e-6, of the segment.
        for (int i = 0; i < 28; ++i) {
            if (f1 <= f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = BoxDistanceSq(b, glm::mix(a.p0, a.p1, x1));
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = BoxDistanceSq(b, glm::mix(a.p0, a.p1, x2));
            }
        }
        t = (lo + hi) * 0.5f;
        // The search only approaches the ends, so both are tried exactly. A tie goes to p0, which
        // keeps the choice steady when the distance is the same all along.
        if (BoxDistanceSq(b, a.p0) <= BoxDistanceSq(b, glm::mix(a.p0, a.p1, t))) t = 0;
        if (BoxDistanceSq(b, a.p1) < BoxDistanceSq(b, glm::mix(a.p0, a.p1, t))) t = 1;
    }
    Vector3 q = glm::mix(a.p0, a.p1, t);
    Vector3 cp = ClosestPoint(b, q);
    Vector3 diff = q - cp;
    float d2 = Dot(diff, diff);
    // A distance of practically zero means the core point is in the box or on its surface, where
    // diff gives no usable normal.
    if (d2 > 1e-12f) {
        if (d2 >= a.radius * a.radius) return false;
        if (out) {
            float d = std::sqrt(d2);
            out->normal = diff / d;
            out->depth = a.radius - d;
            out->point = cp;
        }
        return true;
    }
    if (out) {
        // The segment point is inside the box: leave through the nearest face.
        Vector3 l = q - b.center;
        int best = 0;
        float bestDepth = kInf;
        float sign = 1;
        for (int i = 0; i < 3; ++i) {
            float li = Dot(l, b.axis[i]);
            float depth = b.half[i] - std::fabs(li);
            if (depth < bestDepth) {
                bestDepth = depth;
                best = i;
                sign = li >= 0 ? 1.0f : -1.0f;
            }
        }
        out->normal = b.axis[best] * sign;
        // The whole radius must leave the box too: half 1, local offset 0.7 and radius 0.5 give
        // 0.3 + 0.5 = 0.8.
        out->depth = bestDepth + a.radius;
        out->point = q + out->normal * bestDepth;
    }
    return true;
}

// Separating-axis test over the three face directions of each box and the nine cross products of
// their edges. One axis without overlap proves the boxes apart and ends the test; otherwise the
// axis with the least overlap becomes the normal, turned toward a.
bool BoxBox(const WorldShape& a, const WorldShape& b, ContactInfo* out) {
    Vector3 T = a.center - b.center;
    float minOverlap = kInf;
    Vector3 bestAxis{0, 1, 0};
    auto test = [&](Vector3 L, float bias) {
        float len2 = Dot(L, L);
        // Parallel edges have a cross product near zero, which cannot be normalized. Such an axis
        // is passed as not separating, and the face axes decide.
        if (len2 < 1e-8f) return true;
        L /= std::sqrt(len2);
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += std::fabs(Dot(a.axis[i], L)) * a.half[i];
            rb += std::fabs(Dot(b.axis[i], L)) * b.half[i];
        }
        float dist = Dot(T, L);
        float overlap = ra + rb - std::fabs(dist);
        if (overlap <= 0) return false;
        // The edge axes carry a bias of 1.05, so near ties go to a face: a face overlap of 0.100
        // is kept against an edge overlap of 0.097, which counts as 0.10185.
        if (overlap * bias < minOverlap) {
            minOverlap = overlap * bias;
            bestAxis = dist >= 0 ? L : -L;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axis[i], 1.0f) || !test(b.axis[i], 1.0f)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axis[i], b.axis[j]), 1.05f)) return false;
    if (out) {
        out->normal = bestAxis;
        // Recompute the true overlap on the chosen axis (the bias only steers the choice).
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += std::fabs(Dot(a.axis[i], bestAxis)) * a.half[i];
            rb += std::fabs(Dot(b.axis[i], bestAxis)) * b.half[i];
        }
        out->depth = ra + rb - std::fabs(Dot(T, bestAxis));
        out->point = (ClosestPoint(b, a.center) + ClosestPoint(a, b.center)) * 0.5f;
    }
    return true;
}

// Solves the quadratic with a leading coefficient of 1, hence the unit direction. From (-5,0,0)
// along +x toward a unit sphere at the origin, b = -5, cc = 24 and disc = 1, so t = 5 - 1 = 4. t
// is written only on a hit.
bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float& t) {
    Vector3 oc = o - c;
    float b = Dot(oc, d);
    float cc = Dot(oc, oc) - r * r;
    if (cc < 0) return false;  // starts inside
    float disc = b * b - cc;
    if (disc < 0) return false;
    float tt = -b - std::sqrt(disc);
    if (tt < 0) return false;
    t = tt;
    return true;
}

// Ray against a capsule from outside; the caller has made sure the origin is outside.
bool RayCapsule(const Vector3& pa, const Vector3& pb, float r, const Vector3& o, const Vector3& d, float& t,
                Vector3& n) {
    // The nearest of three candidates wins: the cylinder side and a sphere at each end. Coinciding
    // ends leave just the one sphere.
    float best = kInf;
    Vector3 bestN{0, 0, 0};
    Vector3 ba = pb - pa, oa = o - pa;
    float baba = Dot(ba, ba);
    if (baba > 1e-12f) {
        float bard = Dot(ba, d), baoa = Dot(ba, oa), rdoa = Dot(d, oa), oaoa = Dot(oa, oa);
        float qa = baba - bard * bard;
        float qb = baba * rdoa - baoa * bard;
        float qc = baba * oaoa - baoa * baoa - r * r * baba;
        float h = qb * qb - qa * qc;
        // qa is zero for a ray parallel to the capsule's axis, which can then only hit the end
        // spheres.
        if (qa > 1e-12f && h >= 0) {
            float tt = (-qb - std::sqrt(h)) / qa;
            // y is the position along the axis scaled by baba, so 0 to baba is the stretch between
            // the ends; hits beyond it are left to the spheres.
            float y = baoa + tt * bard;
            if (tt >= 0 && y > 0 && y < baba) {
                best = tt;
                bestN = (oa + d * tt - ba * (y / baba)) / r;
            }
        }
    }
    float ts;
    if (RaySphere(pa, r, o, d, ts) && ts < best) {
        best = ts;
        bestN = (o + d * ts - pa) / r;
    }
    if (baba > 1e-12f && RaySphere(pb, r, o, d, ts) && ts < best) {
        best = ts;
        bestN = (o + d * ts - pb) / r;
    }
    if (best == kInf) return false;
    t = best;
    n = glm::normalize(bestN);
    return true;
}

// Slab test against a box inflated by `grow`. `inside` reports an origin within the slabs.
bool RayBoxSlabs(const WorldShape& b, float grow, const Vector3& o, const Vector3& d, float& tEnter, int& enterAxis,
                 Vector3& n, bool& inside) {
    Vector3 lo = o - b.center;
    float tmin = -kInf, tmax = kInf;
    enterAxis = -1;
    float enterSign = 1;
    for (int i = 0; i < 3; ++i) {
        float h = b.half[i] + grow;
        float oi = Dot(lo, b.axis[i]);
        float di = Dot(d, b.axis[i]);
        // A ray parallel to this slab never crosses its faces: it misses if it starts outside, and
        // otherwise the slab sets no limit.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > h) return false;
            continue;
        }
        float t1 = (-h - oi) / di, t2 = (h - oi) / di;
        float s = -1;  // entering through the -axis face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The ray is in the box once it has entered the last slab, so the latest entry gives the
        // hit time and face. With h = 1, oi = -3 and di = 1 the slab spans t = 2 to 4 and is
        // entered through the negative face.
        if (t1 > tmin) {
            tmin = t1;
            enterAxis = i;
            enterSign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0) return false;
    inside = tmin < 0;
    tEnter = tmin;
    n = enterAxis >= 0 ? b.axis[enterAxis] * enterSign : Vector3(0, 0, 0);
    return true;
}
}  // namespace

Pose Pose::FromMatrix(const Matrix4x4& m) {
    Pose p;
    p.position = Vector3(m[3]);
    Vector3 c[3] = {Vector3(m[0]), Vector3(m[1]), Vector3(m[2])};
    for (int i = 0; i < 3; ++i) {
        float l = glm::length(c[i]);
        p.scale[i] = l;
        // A column scaled to zero has no direction, so the matching world axis stands in for it
        // and nothing is divided by zero.
        p.axis[i] = l > 1e-12f ? c[i] / l : Vector3(i == 0, i == 1, i == 2);
    }
    glm::mat3 r(p.axis[0], p.axis[1], p.axis[2]);
    if (glm::determinant(r) < 0) {  // a mirrored scale: keep a proper rotation
        // Flipping axis and scale together leaves their product unchanged: column (-2,0,0) was
        // split into axis (-1,0,0) and scale 2, and becomes (1,0,0) and -2.
        p.axis[0] = -p.axis[0];
        p.scale.x = -p.scale.x;
        r = glm::mat3(p.axis[0], p.axis[1], p.axis[2]);
    }
    p.rotation = glm::normalize(glm::quat_cast(r));
    return p;
}

Bounds WorldShape::Aabb() const {
    Bounds b;
    if (kind == ShapeKind::Box) {
        Vector3 e{0, 0, 0};
        // Sums how far each box axis reaches along the world axes. A cube with halves of 1 turned
        // 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        for (int i = 0; i < 3; ++i) e += glm::abs(axis[i]) * half[i];
        b.center = center;
        b.extents = e;
    } else {
        Vector3 lo = glm::min(p0, p1) - Vector3(radius), hi = glm::max(p0, p1) + Vector3(radius);
        b.SetMinMax(lo, hi);
    }
    return b;
}

float WorldShape::MinHalf() const {
    if (kind == ShapeKind::Box) return std::min(half.x, std::min(half.y, half.z));
    return radius;
}

// Compares exactly, without a tolerance, so even the smallest drift counts as a move.
bool WorldShape::SamePlace(const WorldShape& o) const {
    return kind == o.kind && center == o.center && p0 == o.p0 && p1 == o.p1 && radius == o.radius && half == o.half &&
           axis[0] == o.axis[0] && axis[1] == o.axis[1] && axis[2] == o.axis[2];
}

WorldShape MakeBox(const Vector3& center, const Vector3* axes, const Vector3& half) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    // A mirrored scale can make a half size negative; the overlap sums and slab limits need it
    // positive.
    s.half = glm::abs(half);
    // Lerp and SamePlace handle p0 and p1 for both kinds, so a box keeps them at its center.
    s.p0 = s.p1 = center;
    return s;
}

WorldShape MakeRound(const Vector3& p0, const Vector3& p1, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Round;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

bool Overlap(const WorldShape& a, const WorldShape& b, ContactInfo* out) {
    if (a.kind == ShapeKind::Round && b.kind == ShapeKind::Round) return RoundRound(a, b, out);
    if (a.kind == ShapeKind::Round) return RoundBox(a, b, out);
    if (b.kind == ShapeKind::Round) {
        if (!RoundBox(b, a, out)) return false;
        // RoundBox always takes the round shape first. Swapping the arguments reverses only the
        // normal; depth and point stay valid.
        if (out) out->normal = -out->normal;
        return true;
    }
    return BoxBox(a, b, out);
}

WorldShape Lerp(const WorldShape& from, const WorldShape& to, float t) {
    // Only the positions are blended. Kind, axes and sizes come from the end shape, so at t = 0
    // the result has the old place but the new orientation.
    WorldShape s = to;
    s.center = glm::mix(from.center, to.center, t);
    s.p0 = glm::mix(from.p0, to.p0, t);
    s.p1 = glm::mix(from.p1, to.p1, t);
    return s;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float l2 = Dot(ab, ab);
    if (l2 < 1e-12f) return a;
    return a + ab * std::clamp(Dot(p - a, ab) / l2, 0.0f, 1.0f);
}

// A point inside either kind comes back unchanged. Outside a round shape, the offset from the core
// is shortened to the radius: radius 1 and distance 4 scale it by 0.25.
Vector3 ClosestPoint(const WorldShape& s, const Vector3& p) {
    if (s.kind == ShapeKind::Box) {
        Vector3 d = p - s.center;
        Vector3 r = s.center;
        for (int i = 0; i < 3; ++i) r += s.axis[i] * std::clamp(Dot(d, s.axis[i]), -s.half[i], s.half[i]);
        return r;
    }
    Vector3 c = ClosestOnSegment(s.p0, s.p1, p);
    Vector3 d = p - c;
    float l = glm::length(d);
    if (l <= s.radius) return p;
    return c + d * (s.radius / l);
}

bool RayShape(const WorldShape& s, const Vector3& o, const Vector3& d, float maxT, float& t, Vector3& n) {
    if (s.kind == ShapeKind::Box) {
        float te;
        int axis;
        bool inside = false;
        // A ray that starts inside does not hit the shape, and the round branch below keeps the
        // same rule. On a miss t is left alone, but n may already have been written.
        if (!RayBoxSlabs(s, 0, o, d, te, axis, n, inside) || inside || axis < 0) return false;
        if (te > maxT) return false;
        t = te;
        return true;
    }
    Vector3 c = ClosestOnSegment(s.p0, s.p1, o);
    if (glm::length(o - c) < s.radius) return false;
    float tt;
    if (!RayCapsule(s.p0, s.p1, s.radius, o, d, tt, n) || tt > maxT) return false;
    t = tt;
    return true;
}

bool SphereCastShape(const WorldShape& s, const Vector3& o, const Vector3& d, float r, float maxT, float& t,
                     Vector3& n, Vector3& point) {
    if (s.kind == ShapeKind::Round) {
        // Casting a sphere against a round shape is a ray against that shape with the radii added.
        // Stepping back from the sphere's center by n * r then gives the contact point.
        if (glm::length(o - ClosestOnSegment(s.p0, s.p1, o)) < s.radius + r) return false;
        float tt;
        if (!RayCapsule(s.p0, s.p1, s.radius + r, o, d, tt, n) || tt > maxT) return false;
        t = tt;
        point = o + d * tt - n * r;
        return true;
    }
    if (BoxDistanceSq(s, o) < r * r) return false;  // overlapping at the start
    float te;
    int axis;
    bool inside = false;
    Vector3 fn;
    if (!RayBoxSlabs(s, r, o, d, te, axis, fn, inside)) return false;
    // An origin can lie within the square corners of the inflated box without touching the real
    // one. With halves of 1 and r = 0.5, (1.4, 1.4, 0) is 0.57 from the box, so it goes on to the
    // edge test.
    if (!inside && axis >= 0) {
        // The inflated box encloses every real contact position, so no contact can come before te.
        if (te > maxT) return false;
        // A hit on the flat part of an inflated face is exact.
        Vector3 hitLocal = o + d * te - s.center;
        bool flat = true;
        for (int i = 0; i < 3; ++i)
            if (i != axis && std::fabs(Dot(hitLocal, s.axis[i])) > s.half[i]) flat = false;
        // With halves of 1, a center arriving at 0.8 along the other axes is over the face itself;
        // at 1.3 it is past the edge, where the true surface is rounded.
        if (flat) {
            t = te;
            n = fn;
            point = o + d * te - fn * r;
            return true;
        }
    }
    // Otherwise the sphere meets an edge or corner first: test the rounded edges.
    float best = kInf;
    Vector3 bestN{0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3, k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2)
            for (int sk = -1; sk <= 1; sk += 2) {
                // For each axis direction the four sign pairs give the parallel edges, twelve in
                // all. Their capsule ends also cover the corners.
                Vector3 base = s.center + s.axis[j] * (s.half[j] * sj) + s.axis[k] * (s.half[k] * sk);
                Vector3 a = base - s.axis[i] * s.half[i], b = base + s.axis[i] * s.half[i];
                float tt;
                Vector3 nn;
                // RayCapsule needs an origin outside the capsule. The distance check at the top
                // ensures that for each edge, since no edge is nearer than the box.
                if (RayCapsule(a, b, r, o, d, tt, nn) && tt < best) {
                    best = tt;
                    bestN = nn;
                }
            }
    }
    if (best > maxT) return false;
    t = best;
    n = bestN;
    point = o + d * best - bestN * r;
    return true;
}

}  // namespace engine::detail
