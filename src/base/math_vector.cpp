#include "base/math_vector.h"

#include <climits>
#include <cmath>

namespace {

// pi/180 as the float the game has always divided by; kept as a float so the
// conversions round exactly as they always have.
constexpr float kRadiansPerDegree = 0.01745329238474369f;

// Truncation toward zero. Values an int cannot hold (and NaN) would be
// undefined in C++, so they saturate, and NaN becomes 0.
int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

mathVector mathVector::Set(float x_, float y_, float z_) {
    x = x_;
    y = y_;
    z = z_;
    return *this;
}

mathVector mathVector::Set(const mathVector& v) { return Set(v.x, v.y, v.z); }

mathVector mathVector::operator+=(const mathVector& b) { return Set(x + b.x, y + b.y, z + b.z); }

mathVector mathVector::operator*=(float s) { return Set(x * s, y * s, z * s); }

float mathVector::Dot(const mathVector& b) const { return x * b.x + y * b.y + z * b.z; }

float mathVector::LengthSq() const { return x * x + y * y + z * z; }

float mathVector::Length() const { return std::sqrt(LengthSq()); }

mathVector mathVector::Normalize() {
    const float len = Length();
    return Set(x / len, y / len, z / len);
}

mathVector mathVector::GridCell() const {
    const int ix = TruncateToInt(x);
    const int iz = TruncateToInt(z);
    // INT_MIN / -10 fits; only INT_MIN / -1 would overflow.
    return {static_cast<float>(ix / 10), 0.0f, static_cast<float>(iz / -10)};
}

float WrapAngle(float a) {
    if (a < 0) return a + 360.0f;
    if (a > 360) return a - 360.0f;
    return a;
}

float Distance(const mathVector& a, const mathVector& b) { return (b - a).Length(); }

float DistanceSq(const mathVector& a, const mathVector& b) { return (b - a).LengthSq(); }

mathVector ClosestPointOnSegment(const mathVector& a, const mathVector& b, const mathVector& p) {
    mathVector d = b - a;
    d.Normalize();
    const float t = d.Dot(p - a);
    const float len = Distance(a, b);
    if (t <= 0) return a;
    if (t >= len) return b;
    return a + d * t;
}

float HeadingTo(const mathVector& from, const mathVector& to) {
    const float dist = Distance(from, to);
    const float s = std::asin((to.x - from.x) / dist) / kRadiansPerDegree;
    const float c = std::acos((to.z - from.z) / dist) / kRadiansPerDegree;
    if (s >= 0 && c >= 0) return c;
    if (s < 0 && c > 0) return 360.0f - c;
    return 0.0f;
}
