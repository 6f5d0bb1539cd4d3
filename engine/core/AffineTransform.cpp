/*
 * Builds and inverts the matrices that place nodes, and bounds transformed rectangles.
 */
#include "engine/core/AffineTransform.h"

#include <limits>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotationDegrees(float degrees) {
    if (degrees == 0.f) return identity();
    // The minus makes positive angles clockwise: 90 gives cs 0 and sn -1, so (0, 1) maps to (1,
    // 0).
    const double rad = -static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    return {cs, sn, -sn, cs, 0.f, 0.f};
}

Rect AffineTransform::apply(const Rect& r) const {
    // A rotation can bring any corner to an extreme, so all four are mapped before taking bounds.
    const Vec2 p[4] = {apply(Vec2{r.minX(), r.minY()}), apply(Vec2{r.maxX(), r.minY()}),
                       apply(Vec2{r.minX(), r.maxY()}), apply(Vec2{r.maxX(), r.maxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    const float det = determinant();
    if (det == 0.f || !std::isfinite(det)) {
        const float n = std::numeric_limits<float>::quiet_NaN();
        return {n, n, n, n, n, n};
    }
    const float inv = 1.f / det;
    // The last two terms are the offset sent back through the inverted linear part and negated.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
