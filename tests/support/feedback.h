// Where a drawing call's vertices land, read back through GL's feedback
// mode: the model tests measure our models with it against where the game
// draws them.
#pragma once

#include <functional>
#include <vector>

struct FeedbackPoint {
    double x, y, z;
};

// The bounds of a set of points, and how far they reach from the vertical axis.
struct VertexBox {
    FeedbackPoint lo{1e9, 1e9, 1e9}, hi{-1e9, -1e9, -1e9};
    double radiusXZ = 0;
    void Add(FeedbackPoint p);
};

// The position of every vertex `draw` sends, in the space it starts in (the
// model-view matrix at the identity), within a box of +-100 units; the
// viewport is `viewportSize` pixels square. A buffer overflow or an unknown
// token fails the calling test.
std::vector<FeedbackPoint> CaptureVertices(const std::function<void()>& draw, int viewportSize);
VertexBox Bounds(const std::vector<FeedbackPoint>& points);
