/*
 * Checks the 3D vector type and the free functions built on it: lengths, distances, grid cells,
 * angle wrapping, nearest points on a segment and headings. Many tests walk a table of inputs and
 * expected results. Results that are not a number are tested with isnan, because NaN equals
 * nothing and ExpectVec would fail on it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/math_vector.h"

namespace {

void ExpectVec(const mathVector& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST(MathVector, ArithmeticAndInPlaceOperationsReturnTheNewValue) {
    mathVector a(1, 2, 3), b(4, -5, 6);
    ExpectVec(mathVector(), 0, 0, 0);
    ExpectVec(a + b, 5, -3, 9);
    ExpectVec(a - b, -3, 7, -3);
    ExpectVec(a * 2, 2, 4, 6);
    ExpectVec(a / 2, 0.5f, 1, 1.5f);
    ExpectVec(-a, -1, -2, -3);
    EXPECT_FLOAT_EQ(a.Dot(b), 4 - 10 + 18);
    EXPECT_FLOAT_EQ(a.LengthSq(), 14);
    EXPECT_FLOAT_EQ(mathVector(3, 4, 0).Length(), 5);

    mathVector c;
    ExpectVec(c.Set(7, 8, 9), 7, 8, 9);
    ExpectVec(c.Set(a), 1, 2, 3);
    // The in-place operators are checked twice, once by the value they return and once by what
    // they left in the vector.
    ExpectVec(c += b, 5, -3, 9);
    ExpectVec(c, 5, -3, 9);
    ExpectVec(c *= 2, 10, -6, 18);
    ExpectVec(c, 10, -6, 18);
    mathVector n(0, 3, 4);
    ExpectVec(n.Normalize(), 0, 0.6f, 0.8f);
    ExpectVec(n, 0, 0.6f, 0.8f);
}

TEST(MathVector, NormalizingZeroGivesNotANumber) {
    mathVector z;
    mathVector r = z.Normalize();
    EXPECT_TRUE(std::isnan(r.x) && std::isnan(r.y) && std::isnan(r.z));
    EXPECT_TRUE(std::isnan(z.x));
}

TEST(MathVector, GridCellTruncatesTowardZero) {
    // Cells are 10 units wide; the column follows x and the row follows -z, so z = -25.7 gives row
    // 2. Truncation makes cell 0 reach to both sides of the axis, from -9.99 to 9.99. The row for
    // 1e20 equals 2147483647 / 10 without its fraction, negated.
    struct Case { mathVector p; float col, row; } cases[] = {
        {{9.99f, 123, -9.99f}, 0, 0},
        {{10, 0, -10}, 1, 1},
        {{-19.5f, 0, 19.5f}, -1, -1},
        {{25.9f, 0, -25.7f}, 2, 2},
        {{-5.5f, 0, 15}, 0, -1},
        {{-9.99f, 0, 9.99f}, 0, 0},
        // Out of the int range or not a number: no undefined conversion.
        {{NAN, 0, 1e20f}, 0, -214748364.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.z);
        ExpectVec(c.p.GridCell(), c.col, 0, c.row);
    }
}

TEST(MathVector, WrapAngleCorrectsOneTurnAtMost) {
    // A single turn is added below 0 or taken off above 360, so 725 gives 365, still above a full
    // turn, and 360 itself stays.
    struct Case { float in, out; } cases[] = {
        {-400, -40}, {725, 365}, {0, 0}, {360, 360}, {-0.5f, 359.5f}, {360.5f, 0.5f}, {90, 90},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(WrapAngle(c.in), c.out) << c.in;
}

TEST(MathVector, Distances) {
    mathVector a(1, 1, 1), b(4, 5, 1);
    EXPECT_FLOAT_EQ(Distance(a, b), 5);
    EXPECT_FLOAT_EQ(DistanceSq(a, b), 25);
}

TEST(MathVector, ClosestPointOnSegmentClampsToTheEndsExactly) {
    const mathVector a(0.1f, 0.2f, 0.3f), b(10.7f, -3.3f, 2.9f);
    struct Case { mathVector p; mathVector want; } cases[] = {
        {b + (b - a) * 0.5f, b},   // beyond b
        {a - (b - a), a},          // behind a
        {a, a},                    // level with a
        {b, b},
    };
    for (const Case& c : cases) {
        mathVector r = ClosestPointOnSegment(a, b, c.p);
        // Bitwise equal: the ends are returned, not recomputed.
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.z, c.want.z);
    }
    ExpectVec(ClosestPointOnSegment({0, 0, 0}, {10, 0, 0}, {4, 7, -2}), 4, 0, 0);
}

TEST(MathVector, ClosestPointOnADegenerateSegmentIsNotANumber) {
    mathVector a(2, 2, 2);
    mathVector r = ClosestPointOnSegment(a, a, {5, 5, 5});
    EXPECT_TRUE(std::isnan(r.x) && std::isnan(r.y) && std::isnan(r.z));
    // An ordered comparison with NaN is false, so a range test written this way treats the
    // degenerate segment as out of reach.
    EXPECT_FALSE(Distance(r, a) < 100.0f);
}

TEST(MathVector, HeadingTo) {
    const mathVector o(1, 0, 1);
    struct Case { mathVector to; float heading; } cases[] = {
        {{1, 0, 11}, 0},      // +z
        {{11, 0, 1}, 90},     // +x
        {{1, 0, -9}, 180},    // -z
        {{-9, 0, 1}, 270},    // -x
        {{11, 0, 11}, 45},
        {{-9, 0, 11}, 315},
        {{1, 0, 1}, 0},       // same point: not a number inside, 0 out
    };
    for (const Case& c : cases) EXPECT_NEAR(HeadingTo(o, c.to), c.heading, 1e-3f) << c.to.x << "," << c.to.z;
    // Height counts in the divisor: a raised target at 45 degrees reads nearer 90.
    const float raised = HeadingTo(o, {11, 10, 11});
    // The offset is (10, 10, 10) and its length about 17.32; acos(10 / 17.32) is about 54.7
    // degrees, between the two bounds.
    EXPECT_GT(raised, 45.5f);
    EXPECT_LT(raised, 90.0f);
}

} // namespace
