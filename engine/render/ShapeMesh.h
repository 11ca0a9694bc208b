#pragma once
// Triangles for shapes SDL cannot fill itself (rounded rectangles, partly filled bars), with a one-pixel
// fading rim so their curved edges don't look jagged. Kept free of SDL so the geometry can be checked alone.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ShapeMesh {
  public:
    struct Vertex {
        Vec2 position;
        float alpha = 1;  // multiplies the shape colour's alpha: 1 inside, 0 on the outer rim
    };

    // A rectangle with corners rounded by `radius` (clamped to half the shorter side), cut at `fill`
    // (0..1) of its width from the left.
    static ShapeMesh RoundedRect(Rect rect, float radius, float fill = 1.0f);

    // A convex outline filled as a fan, with the fading rim around it.
    static ShapeMesh ConvexFill(std::vector<Vec2> outline);

    // Turns the shape counter-clockwise on screen (y down) about `centre`.
    void Rotate(Vec2 centre, float degrees);

    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle
};

}  // namespace engine
