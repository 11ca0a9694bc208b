/*
 * Turns a rounded rectangle or a convex outline into triangles whose opacity fades across the
 * edge. RoundedRect chains four corner arcs, cuts them for a partial fill and hands the outline to
 * ConvexFill, which drops repeated points, finds each corner's offset and builds an inner and an
 * outer ring. Point order must survive every step, because offsets and rim triangles pair each
 * point with its neighbours.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kRimHalfWidth = 0.5f;  // pixels on each side of the true edge
constexpr float kMaxChordError = 0.25f;
constexpr int kMaxArcSegments = 32;

int ArcSegments(float radius) {
    if (radius <= kMaxChordError) return 1;
    float step = 2.0f * std::acos(1.0f - kMaxChordError / radius);
    int segments = static_cast<int>(std::ceil(std::numbers::pi_v<float> * 0.5f / step));
    return std::clamp(segments, 1, kMaxArcSegments);
}

// Adds segments + 1 points, both ends included; with y down, the growing angle runs clockwise on
// screen.
void AddArc(std::vector<Vec2>& out, Vec2 centre, float radius, float fromDegrees, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a = (fromDegrees + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) *
                  std::numbers::pi_v<float> / 180.0f;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

// Keeps the part of a convex polygon left of x = cut.
std::vector<Vec2> ClipRightOf(const std::vector<Vec2>& poly, float cut) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i];
        Vec2 b = poly[(i + 1) % poly.size()];
        bool aIn = a.x <= cut;
        bool bIn = b.x <= cut;
        if (aIn) out.push_back(a);
        // The ends lie on opposite sides of the cut, so b.x - a.x cannot be zero.
        if (aIn != bIn) {
            float t = (cut - a.x) / (b.x - a.x);
            out.push_back({cut, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

// A zero radius piles each arc's points on one corner, and zero-length edges would have no normal
// for CornerOffsets.
void DropRepeatedPoints(std::vector<Vec2>& poly) {
    std::vector<Vec2> out;
    for (Vec2 p : poly)
        if (out.empty() || (p - out.back()).SqrMagnitude() > 1e-6f) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= 1e-6f) out.pop_back();
    poly.swap(out);
}

// Shoelace sum: positive when the points run clockwise on screen, so its sign tells CornerOffsets
// which side is outside.
float SignedArea(const std::vector<Vec2>& poly) {
    float sum = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i];
        Vec2 b = poly[(i + 1) % poly.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5f;
}

Vec2 Normalised(Vec2 v) {
    float m = v.Magnitude();
    return m > 1e-6f ? v / m : Vec2{};
}

// Offset direction of each corner, scaled so both adjacent edges move by one unit (a miter).
std::vector<Vec2> CornerOffsets(const std::vector<Vec2>& poly) {
    float orientation = SignedArea(poly) > 0 ? 1.0f : -1.0f;
    std::size_t n = poly.size();
    std::vector<Vec2> edgeNormals(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = Normalised(poly[(i + 1) % n] - poly[i]);
        edgeNormals[i] = Vec2{d.y, -d.x} * orientation;
    }
    std::vector<Vec2> offsets(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 before = edgeNormals[(i + n - 1) % n];
        Vec2 after = edgeNormals[i];
        Vec2 dir = Normalised(before + after);
        // A right angle gives 0.707, so the offset is 1.414 long and both edges move by one; the
        // 0.35 floor caps the length near 2.86.
        float cosHalf = dir.x * after.x + dir.y * after.y;
        // Very sharp corners would shoot far out; a short spike is less visible than a long one.
        offsets[i] = dir / std::max(cosHalf, 0.35f);
    }
    return offsets;
}

}  // namespace

ShapeMesh ShapeMesh::RoundedRect(Rect rect, float radius, float fill) {
    fill = Clamp01(fill);
    if (rect.w <= 0 || rect.h <= 0 || fill <= 0) return {};
    float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    int segments = ArcSegments(r);
    float left = rect.x, top = rect.y, right = rect.x + rect.w, bottom = rect.y + rect.h;
    std::vector<Vec2> outline;
    AddArc(outline, {left + r, top + r}, r, 180, segments);
    AddArc(outline, {right - r, top + r}, r, 270, segments);
    AddArc(outline, {right - r, bottom - r}, r, 0, segments);
    AddArc(outline, {left + r, bottom - r}, r, 90, segments);
    // Cut before the rim is built, so the cut edge fades too. Left 10, width 40 and fill 0.25 cut
    // at x = 20.
    if (fill < 1.0f) outline = ClipRightOf(outline, left + rect.w * fill);
    return ConvexFill(std::move(outline));
}

ShapeMesh ShapeMesh::ConvexFill(std::vector<Vec2> outline) {
    DropRepeatedPoints(outline);
    ShapeMesh mesh;
    if (outline.size() < 3 || std::fabs(SignedArea(outline)) < 1e-4f) return mesh;
    std::vector<Vec2> offsets = CornerOffsets(outline);
    int n = static_cast<int>(outline.size());
    // Inner ring (opaque) at 0..n-1, outer ring (transparent) at n..2n-1.
    for (int i = 0; i < n; ++i) mesh.vertices.push_back({outline[i] - offsets[i] * kRimHalfWidth, 1.0f});
    for (int i = 0; i < n; ++i) mesh.vertices.push_back({outline[i] + offsets[i] * kRimHalfWidth, 0.0f});
    for (int i = 1; i + 1 < n; ++i) mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        // Two triangles join each inner edge to the outer ring; a square gets 2 fan and 8 rim
        // triangles, 30 indices.
        mesh.indices.insert(mesh.indices.end(), {i, j, n + j, i, n + j, n + i});
    }
    return mesh;
}

void ShapeMesh::Rotate(Vec2 centre, float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    for (Vertex& v : vertices) {
        Vec2 d = v.position - centre;
        // Screen y points down, so counter-clockwise on screen moves points right of the centre upward.
        v.position = {centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c};
    }
}

}  // namespace engine
