// The one vector type: positions, directions and velocities, in single
// precision. y is up; the level grid's columns run toward +x, rows toward -z.
#pragma once

struct mathVector {
    float x = 0, y = 0, z = 0;

    mathVector() = default;
    mathVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    mathVector Set(float x_, float y_, float z_);
    mathVector Set(const mathVector& v);

    mathVector operator+(const mathVector& b) const { return {x + b.x, y + b.y, z + b.z}; }
    mathVector operator-(const mathVector& b) const { return {x - b.x, y - b.y, z - b.z}; }
    mathVector operator*(float s) const { return {x * s, y * s, z * s}; }
    mathVector operator/(float s) const { return {x / s, y / s, z / s}; }
    mathVector operator-() const { return {-x, -y, -z}; }
    mathVector operator+=(const mathVector& b);
    mathVector operator*=(float s);

    float Dot(const mathVector& b) const;
    float LengthSq() const;
    float Length() const;
    // Divides by the length with no zero check: a zero vector becomes NaN.
    mathVector Normalize();
    // The grid cell (column, 0, row) that holds this position.
    mathVector GridCell() const;
};

// Brings an angle in degrees back by at most one turn: a < 0 gains 360,
// a > 360 loses 360; 0 and 360 stay.
float WrapAngle(float a);
float Distance(const mathVector& a, const mathVector& b);
float DistanceSq(const mathVector& a, const mathVector& b);
mathVector ClosestPointOnSegment(const mathVector& a, const mathVector& b, const mathVector& p);
// Heading in degrees, 0 along +z, 90 along +x; 0 when undefined.
float HeadingTo(const mathVector& from, const mathVector& to);
