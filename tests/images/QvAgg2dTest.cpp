// The 2D raster canvas, checked against truths outside it: conversions worked by hand, the
// gradient tables from their formulas, compositing from the compositing equations, text widths
// from FreeType's own advances, and an SVG arc against the area of its half disc.
#include "images/QvAgg2d.h"

#include "support/QvTestLog.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Color = QvAgg2d::Color;

// A canvas attached to a buffer of its own, cleared to transparent.
struct Canvas {
  unsigned w, h;
  // The canvas draws straight into this buffer, so it must not be resized after attach(). It is
  // declared before agg and therefore outlives it.
  std::vector<std::uint8_t> v;
  QvAgg2d agg;
  Canvas(unsigned width, unsigned height) : w(width), h(height), v(std::size_t(width) * height * 4, 0) {
    // The last argument is the row stride in bytes, four for each pixel.
    agg.attach(v.data(), w, h, int(w * 4));
  }
  const std::uint8_t* At(unsigned x, unsigned y) const { return &v[(std::size_t(y) * w + x) * 4]; }
  Color Pixel(unsigned x, unsigned y) const {
    const std::uint8_t* p = At(x, y);
    return Color(p[0], p[1], p[2], p[3]);
  }
  // Counts pixels covered by at least about half, so that along a smooth edge the partly covered
  // pixels roughly even out and the count approximates the shape's area.
  int Covered() const {
    int n = 0;
    for (std::size_t i = 3; i < v.size(); i += 4) n += v[i] > 127 ? 1 : 0;
    return n;
  }
  // The first and last column of a lit pixel anywhere; -1 when none.
  std::pair<int, int> LitColumns() const {
    // Unlike Covered(), this takes any alpha above 0, so the faint edge of a glyph counts. Columns
    // are scanned from left to right, which leaves the rightmost lit one in last.
    int first = -1, last = -1;
    for (unsigned x = 0; x < w; ++x)
      for (unsigned y = 0; y < h; ++y)
        if (At(x, y)[3] > 0) {
          if (first < 0) first = int(x);
          last = int(x);
        }
    return {first, last};
  }
};

std::string FontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

::testing::AssertionResult SameColor(const Color& a, const Color& b, int tol = 0) {
  // The tolerance holds for each channel by itself, alpha included, not for the sum of the
  // differences.
  if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
      std::abs(a.a - b.a) <= tol)
    return ::testing::AssertionSuccess();
  // The channels are cast to int because a stream would print bytes as characters.
  return ::testing::AssertionFailure() << "(" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ", " << int(a.a)
                                       << ") vs (" << int(b.r) << ", " << int(b.g) << ", " << int(b.b) << ", "
                                       << int(b.a) << ")";
}

}  // namespace

// ---- State, clipping and conversions ----

TEST(QvAgg2dTest, ConversionsUnderTheIdentity) {
  QvAgg2d agg;
  // A negative value tells truncation from rounding down: -2.7 is cut to -2 and becomes -1.5,
  // where rounding down would give -2.5.
  double x = -2.7, y = 3.2;
  agg.alignPoint(x, y);
  EXPECT_DOUBLE_EQ(x, -1.5) << "truncation toward zero, then a half";
  EXPECT_DOUBLE_EQ(y, 3.5);
  // The scalar factor is the single-precision value of 1/sqrt(2).
  EXPECT_DOUBLE_EQ(agg.worldToScreen(1.0), std::sqrt(2.0) * double(0.7071068f));
  // Even the identity does not return exactly 1, because the single-precision factor lies slightly
  // above 1/sqrt(2). Lengths that pass through a scalar conversion are off by about 7 parts in 100
  // million, so tests on them need a tolerance.
  EXPECT_NEAR(agg.worldToScreen(1.0), 1.0000000672, 1e-10);
}

TEST(QvAgg2dTest, TransformationsApplyInTheOrderGiven) {
  struct Case {
    bool bScaleFirst;
    double x, y;
  } const aCases[] = {{true, 20, 0}, {false, 10, 0}};
  for (const Case& c : aCases) {
    QvAgg2d agg;
    if (c.bScaleFirst) {
      agg.scale(2);
      agg.translate(10, 0);
    } else {
      agg.translate(10, 0);
      agg.scale(2);
    }
    double x = 0, y = 0;
    agg.worldToScreen(x, y);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_DOUBLE_EQ(y, c.y);
  }
}

TEST(QvAgg2dTest, ViewportMeetsOrSlices) {
  // A 100 x 50 window goes onto a 200 x 200 screen. Meet takes the smaller scale, 200 / 100 = 2,
  // so the window is 100 high, centred, and y = -25 lands on the screen's top edge. Slice takes
  // the larger, 200 / 50 = 4, so the window is 400 wide and x = 25 lands on the left edge.
  struct Case {
    QvAgg2d::WindowFitLogic eFit;
    double wx, wy, sx, sy;
  } const aCases[] = {
      {QvAgg2d::FitMeet, 0, -25, 0, 0},
      {QvAgg2d::FitMeet, 50, 25, 100, 100},
      {QvAgg2d::FitSlice, 25, 0, 0, 0},
      {QvAgg2d::FitSlice, 50, 25, 100, 100},
  };
  for (const Case& c : aCases) {
    QvAgg2d agg;
    agg.viewport(0, 0, 100, 50, 0, 0, 200, 200, QvAgg2d::XMidYMid, c.eFit);
    double x = c.wx, y = c.wy;
    agg.worldToScreen(x, y);
    EXPECT_NEAR(x, c.sx, 1e-9) << c.eFit;
    EXPECT_NEAR(y, c.sy, 1e-9) << c.eFit;
  }
}

TEST(QvAgg2dTest, ASingularMatrixLeavesScreenPointsAsTheyAre) {
  QvAgg2d agg;
  // A scale of 0 has no inverse. Both the point and the scalar form then hand back their input, so
  // callers do not receive an infinity or a NaN.
  agg.scale(0);
  double x = 7, y = -3;
  agg.screenToWorld(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, -3);
  EXPECT_EQ(agg.screenToWorld(5.0), 5.0);
  EXPECT_TRUE(std::isfinite(agg.screenToWorld(5.0)));
}

TEST(QvAgg2dTest, ClipBoxesAreInclusiveOrderedAndHeldToTheBuffer) {
  Canvas c(100, 50);
  c.agg.clipBox(0, 0, 100, 50);
  // The box asked for ends at 100 and 50, but the buffer's last pixel is (99, 49), and the clip
  // box is cut back to it.
  EXPECT_TRUE(c.agg.inBox(99, 49));
  EXPECT_FALSE(c.agg.inBox(100, 0));
  // The corners come in the wrong order and are sorted, giving 5 to 10 in both directions with
  // both ends inside.
  c.agg.clipBox(10, 10, 5, 5);
  EXPECT_TRUE(c.agg.inBox(5, 5));
  EXPECT_TRUE(c.agg.inBox(10, 10));
  EXPECT_FALSE(c.agg.inBox(11, 7));
  // Wholly outside the buffer: nothing is inside, nothing is drawn.
  c.agg.clipBox(200, 200, 300, 300);
  EXPECT_FALSE(c.agg.inBox(250, 250));
  EXPECT_FALSE(c.agg.inBox(0, 0));
  c.agg.fillColor(255, 0, 0);
  c.agg.noLine();
  // The rectangle covers the whole buffer, so any pixel drawn despite the empty clip box would be
  // counted.
  c.agg.rectangle(-10, -10, 400, 400);
  EXPECT_EQ(c.Covered(), 0);
}

TEST(QvAgg2dTest, AttachKeepsTheUserMatrixButDrawsUntransformed) {
  std::vector<std::uint8_t> v(40 * 40 * 4, 0);
  QvAgg2d agg;
  // The scaling is set before attach() on purpose: attach() drops it from the effective matrix but
  // not from the user's own.
  agg.scale(2);
  agg.attach(v.data(), 40, 40, 160);
  double x = 5, y = 5;
  agg.worldToScreen(x, y);
  EXPECT_EQ(x, 5) << "attach resets the effective matrix";
  // A translation by nothing has no effect of its own. It only makes the canvas rebuild the
  // effective matrix from the user's matrix, which still holds the scaling.
  agg.translate(0, 0);
  x = 5;
  agg.worldToScreen(x, y);
  EXPECT_EQ(x, 10) << "the next transformation brings the scaling back";
}

// ---- Paths and shapes ----

TEST(QvAgg2dTest, PathCommandsFollowTheirRules) {
  QvAgg2d agg;
  double x = 0, y = 0;
  agg.closePolygon();
  EXPECT_EQ(agg.pathVertexCount(), 0u) << "closing an empty path adds nothing";
  // With no vertex to start from, the relative line counts from (0, 0). It is stored as a line
  // command, 2, with no move put in front of it.
  agg.lineRel(3, 4);
  EXPECT_EQ(agg.pathVertex(0, &x, &y), 2u);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
  agg.resetPath();
  // On an empty path the missing y is taken as 0.
  agg.horLineTo(7);
  agg.pathVertex(0, &x, &y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 0);
  agg.resetPath();
  agg.moveTo(10, 10);
  agg.lineTo(20, 10);
  agg.closePolygon();
  agg.closePolygon();
  // Two points and one close: the close is stored as a vertex and counts towards the total.
  EXPECT_EQ(agg.pathVertexCount(), 3u) << "two closes in a row add one";
  // The last drawn point was (20, 10), but closing returns the current point to the start, (10,
  // 10), so the move ends at x = 15. Command 1 is a move.
  agg.moveRel(5, 0);
  EXPECT_EQ(agg.pathVertex(3, &x, &y), 1u);
  EXPECT_EQ(x, 15) << "relative to the start of the closed sub-path";
  EXPECT_EQ(y, 10);
}

TEST(QvAgg2dTest, StarsHaveTwoPointsPerRay) {
  Canvas c(60, 60);
  // With no rays the path stays empty and nothing is drawn.
  c.agg.star(30, 30, 10, 20, 0, 0);
  EXPECT_EQ(c.agg.pathVertexCount(), 0u);
  EXPECT_EQ(c.Covered(), 0);
  c.agg.star(30, 30, 10, 20, 0, 5);
  // Each ray gives one point on either radius, so five rays give 2 * 5 = 10 points, and the
  // closing command makes 11. The path stays readable after the star is drawn.
  EXPECT_EQ(c.agg.pathVertexCount(), 11u) << "ten points and a close";
  double x = 0, y = 0;
  c.agg.pathVertex(0, &x, &y);
  EXPECT_DOUBLE_EQ(x, 50) << "the first point at the start angle on the second radius";
  EXPECT_DOUBLE_EQ(y, 30);
  EXPECT_GT(c.At(30, 30)[3], 0);
}

TEST(QvAgg2dTest, PolylineStrokesBackToItsFirstPoint) {
  Canvas c(40, 40);
  c.agg.lineColor(0, 0, 0);
  c.agg.lineWidth(2);
  const double xy[] = {5, 5, 30, 5, 30, 30};
  c.agg.polyline(xy, 3);
  // Only three points are given, and the side from (30, 30) back to (5, 5) is not among the
  // segments listed. A lit pixel on that diagonal shows that the line was closed.
  EXPECT_GT(c.At(17, 17)[3], 100) << "the closing diagonal";
  EXPECT_EQ(c.At(10, 25)[3], 0);
}

TEST(QvAgg2dTest, DrawPathSkipsInvisiblePaint) {
  // Paint counts as invisible when its colour is switched off or, for a stroke, when the width is
  // 0. FillWithLineColor looks at the line colour alone: it draws after noFill() and draws nothing
  // after noLine(). A flag outside the enumeration draws nothing.
  struct Case {
    const char* szWhat;
    QvAgg2d::DrawPathFlag eFlag;
    bool bNoFill, bNoLine;
    double fWidth;
    bool bDrawn;
  } const aCases[] = {
      {"fill after noFill", QvAgg2d::FillOnly, true, false, 1, false},
      {"fill", QvAgg2d::FillOnly, false, false, 1, true},
      {"stroke of width 0", QvAgg2d::StrokeOnly, false, false, 0, false},
      {"stroke after noLine", QvAgg2d::StrokeOnly, false, true, 1, false},
      {"fill with a transparent line colour", QvAgg2d::FillWithLineColor, false, true, 1, false},
      {"fill with the line colour", QvAgg2d::FillWithLineColor, true, false, 1, true},
      {"unknown flag", QvAgg2d::DrawPathFlag(9), false, false, 1, false},
  };
  for (const Case& k : aCases) {
    Canvas c(20, 20);
    // Both colours are set first because noFill() and noLine() have to undo them; setting a colour
    // afterwards would make the paint visible again.
    c.agg.fillColor(255, 0, 0);
    c.agg.lineColor(0, 0, 255);
    if (k.bNoFill) c.agg.noFill();
    if (k.bNoLine) c.agg.noLine();
    c.agg.lineWidth(k.fWidth);
    c.agg.resetPath();
    c.agg.moveTo(2, 2);
    c.agg.lineTo(18, 2);
    c.agg.lineTo(18, 18);
    c.agg.lineTo(2, 18);
    c.agg.closePolygon();
    c.agg.drawPath(k.eFlag);
    EXPECT_EQ(c.Covered() > 0, k.bDrawn) << k.szWhat;
  }
}

TEST(QvAgg2dTest, AnSvgArcCoversItsHalfDisc) {
  // "M10 50 A40 40 0 0 1 90 50 Z": the upper half of the disc of radius 40 about (50, 50).
  Canvas c(100, 100);
  c.agg.fillColor(0, 0, 0);
  c.agg.noLine();
  c.agg.resetPath();
  c.agg.moveTo(10, 50);
  // The radii equal half the chord of 80, so both arcs between the points are half circles and the
  // sweep flag alone picks the side. With y growing downwards it gives the half above the chord,
  // which the two pixel checks at y = 30 and y = 70 confirm.
  c.agg.arcTo(40, 40, 0, false, true, 90, 50);
  c.agg.closePolygon();
  c.agg.drawPath(QvAgg2d::FillOnly);
  const double fHalfDisc = M_PI * 40 * 40 / 2;
  // The half disc holds about 2513 pixels, so the one per cent allowed is some 25 pixels for the
  // rounding along the edge.
  EXPECT_NEAR(c.Covered(), fHalfDisc, fHalfDisc * 0.01);
  EXPECT_EQ(c.At(50, 30)[3], 255);
  EXPECT_EQ(c.At(50, 70)[3], 0);
}

// ---- Gradients ----

TEST(QvAgg2dTest, ColourPairTablesFollowTheProfile) {
  const Color black(0, 0, 0), white(255, 255, 255);
  QvAgg2d agg;
  agg.fillLinearGradient(0, 0, 100, 0, black, white, 1.0);
  agg.lineLinearGradient(0, 0, 100, 0, black, white, 1.0);
  EXPECT_TRUE(SameColor(agg.fillGradientTable()[0], black));
  EXPECT_TRUE(SameColor(agg.fillGradientTable()[255], white));
  EXPECT_TRUE(SameColor(agg.lineGradientTable()[255], Color(254, 254, 254)))
      << "the stroke table stops one step short";
  // Profile 0 leaves no graded entries: the table jumps from the first colour to the second
  // between entries 128 and 129.
  agg.fillLinearGradient(0, 0, 100, 0, black, white, 0.0);
  for (int i : {0, 128}) EXPECT_TRUE(SameColor(agg.fillGradientTable()[i], black)) << i;
  for (int i : {129, 255}) EXPECT_TRUE(SameColor(agg.fillGradientTable()[i], white)) << i;
  // Profile 0.5 grades entries 65 to 190: entry 128 is (128 - 65) / (191 - 65) of the way.
  agg.fillLinearGradient(0, 0, 100, 0, black, white, 0.5);
  // Worked through: 63 / 126 is 0.5, times 256 and rounded gives 128, and 255 * 128 / 256 is cut
  // to 127. The test repeats this integer arithmetic so that it can ask for exact equality.
  const int ik = int(63.0 / 126.0 * 256 + 0.5);
  EXPECT_EQ(agg.fillGradientTable()[128].r, (255 * ik) / 256);
  EXPECT_TRUE(SameColor(agg.fillGradientTable()[64], black));
  EXPECT_TRUE(SameColor(agg.fillGradientTable()[191], white));
}

TEST(QvAgg2dTest, ProfilesOutsideZeroToOneAreHeldToTheTable) {
  const Color black(0, 0, 0), white(255, 255, 255);
  // The graded range reaches 127 * profile entries to either side of 128. Unheld, a profile of 2
  // would run from -126 to 382, past both ends of the 256 entries, so values outside 0 to 1 must
  // give the same table as the nearer end.
  struct Case {
    double fProfile, fSameAs;
  } const aCases[] = {{2.0, 1.0}, {-1.0, 0.0}, {1e9, 1.0}};
  for (const Case& c : aCases) {
    QvAgg2d outside, inside;
    outside.fillRadialGradient(0, 0, 10, black, white, c.fProfile);
    inside.fillRadialGradient(0, 0, 10, black, white, c.fSameAs);
    for (int i = 0; i < 256; ++i)
      ASSERT_TRUE(SameColor(outside.fillGradientTable()[i], inside.fillGradientTable()[i])) << c.fProfile << " @ " << i;
  }
}

TEST(QvAgg2dTest, ThreeColourTablesMeetInTheMiddle) {
  QvAgg2d agg;
  const Color c1(255, 0, 0), c2(0, 255, 0), c3(0, 0, 255);
  // Each half of the table grades between two colours. The middle colour fills both 127, the last
  // entry of the first half, and 128, the first of the second.
  agg.fillRadialGradient(0, 0, 10, c1, c2, c3);
  EXPECT_TRUE(SameColor(agg.fillGradientTable()[0], c1));
  EXPECT_TRUE(SameColor(agg.fillGradientTable()[127], c2));
  EXPECT_TRUE(SameColor(agg.fillGradientTable()[128], c2));
  EXPECT_TRUE(SameColor(agg.fillGradientTable()[255], c3));
}

namespace {
// A grey ramp 0..255 by entry, so a pixel's red is its table index.
std::vector<Color> Ramp() {
  std::vector<Color> v(256);
  for (int i = 0; i < 256; ++i) v[std::size_t(i)] = Color(unsigned(i), 0, 0);
  return v;
}
// The table index at distance d along a linear colour-table gradient of length 100 (gradient
// space 0..100 in 1/16 units), as the span computes it, with the spread applied.
int IndexAt(double d, QvAgg2d::spreadMethod_e eSpread) {
  int g = int(d * 16);
  const int d2 = 100 * 16;
  // The remainder of a negative number is negative in C++, so one period is added and the
  // remainder taken again. This keeps the index right for points before the gradient's start.
  if (eSpread == QvAgg2d::spreadRepeat) g = ((g % d2) + d2) % d2;
  if (eSpread == QvAgg2d::spreadReflect) {
    // Reflect repeats every two lengths, and the second length runs backwards. For d = 125.5, g is
    // 2008, which folds to 3200 - 2008 = 1192 and gives index 190; repeat would give 408 and index
    // 65.
    g = ((g % (2 * d2)) + 2 * d2) % (2 * d2);
    if (g >= d2) g = 2 * d2 - g;
  }
  // For pad this clamp is the whole rule: beyond the end, the last entry goes on. For the other
  // two it only guards the last index.
  return std::max(0, std::min(255, g * 256 / d2));
}
}  // namespace

TEST(QvAgg2dTest, LinearTableGradientsSpreadByRepeatAndReflect) {
  const std::vector<Color> vRamp = Ramp();
  for (const QvAgg2d::spreadMethod_e eSpread : {QvAgg2d::spreadPad, QvAgg2d::spreadReflect, QvAgg2d::spreadRepeat}) {
    Canvas c(400, 4);
    c.agg.noLine();
    c.agg.fillLinearGradient(vRamp.data(), 0, 0, 100, 0, QvAgg2d::Transformations(), eSpread,
                             QvAgg2d::userSpaceOnUse, 1.0);
    c.agg.rectangle(0, 0, 400, 4);
    // The distances fall inside the gradient, in its first repetition and in its second, so both
    // the forward and the backward run of reflect are met. Half a pixel is added because a span is
    // computed at pixel centres.
    for (const double d : {25.0, 50.0, 75.0, 125.0, 150.0, 250.0})
      EXPECT_NEAR(c.At(unsigned(d), 1)[0], IndexAt(d + 0.5, eSpread), 1) << eSpread << " at " << d;
    if (eSpread == QvAgg2d::spreadRepeat) {
      EXPECT_EQ(c.At(150, 1)[0], c.At(50, 1)[0]);
    }
    // Pixel centres: 124.5 folds back onto 75.5, 149.5 onto 50.5.
    if (eSpread == QvAgg2d::spreadReflect) {
      EXPECT_NEAR(c.At(124, 1)[0], c.At(75, 1)[0], 1);
      EXPECT_NEAR(c.At(149, 1)[0], c.At(50, 1)[0], 1);
    }
    if (eSpread == QvAgg2d::spreadPad) {
      EXPECT_EQ(c.At(250, 1)[0], 255);
    }
  }
}

TEST(QvAgg2dTest, RadialPairGradientsAreCircularOnTheScreen) {
  // Under scale (2, 1) the radius 10 becomes 10 * sqrt(5) * 0.7071068 pixels about the centre.
  Canvas c(120, 60);
  c.agg.scale(2, 1);
  c.agg.noLine();
  // The gradient takes up the scaling in force at this call. Resetting the transformations
  // afterwards leaves it alone, and the rectangle below can be given in pixels.
  c.agg.fillRadialGradient(20, 30, 10, Color(0, 0, 0), Color(255, 255, 255), 1.0);
  c.agg.resetTransformations();
  c.agg.rectangle(0, 0, 120, 60);
  // Here r is about 15.8. An ellipse that followed the scaling would reach 20 across and 10 down,
  // so testing just inside and just outside r along both axes shows a circle.
  const double r = 10 * std::sqrt(5.0) * double(0.7071068f);
  // The centre's screen position is (40, 30); the table ends at r along both axes.
  EXPECT_LT(c.At(40, 30)[0], 20);
  EXPECT_EQ(c.At(unsigned(40 + r + 1), 30)[0], 255);
  EXPECT_EQ(c.At(40, unsigned(30 + r + 1))[0], 255);
  EXPECT_LT(c.At(unsigned(40 + r - 2), 30)[0], 255);
  EXPECT_LT(c.At(40, unsigned(30 + r - 2))[0], 255);
}

// ---- Compositing ----

TEST(QvAgg2dTest, BlendModesAreNamedInOurNumbering) {
  // The numbers are part of the interface: shifting the enumeration would change how a stored mode
  // is drawn. A number outside 0 to 27, negative ones included, is named as plain alpha.
  struct Case {
    int eMode;
    const char* szName;
  } const aCases[] = {
      {0, "comp_op_clear"},     {3, "comp_op_src_over"}, {12, "comp_op_plus"},      {13, "comp_op_minus"},
      {14, "comp_op_multiply"}, {24, "comp_op_exclusion"}, {25, "comp_op_contrast"}, {26, "comp_op_invert"},
      {27, "comp_op_invert_rgb"}, {28, "alpha"},           {-1, "alpha"},             {40, "alpha"},
  };
  for (const Case& c : aCases) EXPECT_STREQ(QvAgg2d::blendModeName(c.eMode), c.szName) << c.eMode;
}

TEST(QvAgg2dTest, BlendModesCompositeByTheirEquations) {
  // Opaque sources over an opaque destination, each by its compositing equation on 0..1 values.
  struct Case {
    // With opaque colours the equations reduce to simple sums: Sub gives 200 - 50 = 150, Add stops
    // at 255 where 100 + 200 would pass it, and Invert gives 255 - 200 = 55 whatever the source.
    // InvertRgb multiplies that inverse by the source, so a source channel of 0 gives 0. Mode 40
    // is unknown and falls back to alpha.
    int eMode;
    Color dst, src, expected;
  } const aCases[] = {
      {QvAgg2d::BlendMultiply, Color(128, 128, 128), Color(255, 0, 0), Color(128, 0, 0)},
      {QvAgg2d::BlendSub, Color(200, 200, 200), Color(50, 100, 150), Color(150, 100, 50)},
      {QvAgg2d::BlendAdd, Color(100, 100, 100), Color(50, 100, 200), Color(150, 200, 255)},
      {QvAgg2d::BlendScreen, Color(0, 255, 128), Color(128, 128, 128), Color(128, 255, 192)},
      {QvAgg2d::BlendInvert, Color(200, 100, 0), Color(10, 20, 30), Color(55, 155, 255)},
      {QvAgg2d::BlendInvertRgb, Color(200, 100, 0), Color(255, 0, 255), Color(55, 0, 255)},
      {QvAgg2d::BlendDst, Color(1, 2, 3), Color(200, 200, 200), Color(1, 2, 3)},
      {QvAgg2d::BlendAlpha, Color(1, 2, 3), Color(200, 100, 50), Color(200, 100, 50)},
      {40, Color(1, 2, 3), Color(200, 100, 50), Color(200, 100, 50)},
  };
  for (const Case& k : aCases) {
    Canvas c(8, 8);
    c.agg.clearAll(k.dst);
    c.agg.blendMode(QvAgg2d::BlendMode(k.eMode));
    c.agg.fillColor(k.src);
    c.agg.noLine();
    c.agg.rectangle(0, 0, 8, 8);
    // One step of difference is allowed for integer rounding: Screen of 128 on 128 is about 191.7,
    // for example.
    EXPECT_TRUE(SameColor(c.Pixel(4, 4), k.expected, 1)) << "mode " << k.eMode;
  }
}

TEST(QvAgg2dTest, ContrastStretchesTheDestinationAboutItsMiddle) {
  // A white source doubles the destination's distance from half its alpha.
  Canvas c(4, 4);
  c.agg.clearAll(Color(160, 96, 128));
  c.agg.blendMode(QvAgg2d::BlendContrast);
  c.agg.fillColor(Color(255, 255, 255));
  c.agg.noLine();
  c.agg.rectangle(0, 0, 4, 4);
  // Half the alpha is 127.5, so 160 lies 32.5 above it and moves to 192.5, 96 moves to 64.5, and
  // 128 hardly changes. The tolerance of 2 takes up the rounding.
  EXPECT_TRUE(SameColor(c.Pixel(2, 2), Color(192, 64, 128), 2));
}

// ---- Images and blur ----

TEST(QvAgg2dTest, BlendImageCompositesPremultipliedPixelsOnce) {
  // Three source pixels: transparent, opaque green, half-transparent red (premultiplied).
  std::vector<std::uint8_t> vImage = {0, 0, 0, 0, 0, 255, 0, 255, 128, 0, 0, 128};
  // The width and height are in pixels, the stride in bytes: three pixels of four bytes make 12.
  const QvAgg2d::Image img(vImage.data(), 3, 1, 12);
  Canvas c(5, 1);
  c.agg.clearAll(Color(0, 0, 255));
  // The image starts at x = 1, so its pixel i lands in column i + 1, and column 0 must stay blue.
  c.agg.blendImage(img, 1, 0, 255);
  EXPECT_TRUE(SameColor(c.Pixel(0, 0), Color(0, 0, 255))) << "outside the image";
  EXPECT_TRUE(SameColor(c.Pixel(1, 0), Color(0, 0, 255))) << "alpha 0 leaves the destination";
  EXPECT_TRUE(SameColor(c.Pixel(2, 0), Color(0, 255, 0))) << "alpha 255 replaces it";
  // The red is already multiplied by its alpha and is added as it stands, while the blue keeps 127
  // of 255. A second pass would leave about 192 red and 63 blue.
  EXPECT_TRUE(SameColor(c.Pixel(3, 0), Color(128, 0, 127, 255), 1)) << "composited once";
  // copyImage replaces the destination, alpha included.
  c.agg.copyImage(img, 0, 0, 0, 0, 4, 0);
  EXPECT_TRUE(SameColor(c.Pixel(4, 0), Color(0, 0, 0, 0)));
}

TEST(QvAgg2dTest, PremultiplyAndDemultiplyByTheirFormulas) {
  struct Case {
    // The round trip loses a little: 200 at alpha 128 becomes 25855 >> 8 = 100, and 100 * 255 /
    // 128 comes back as 199. At alpha 0 the colour is gone for good, and demultiplying must not
    // divide by that alpha.
    Color in, pre, back;
  } const aCases[] = {
      {Color(200, 100, 50, 255), Color(200, 100, 50, 255), Color(200, 100, 50, 255)},
      {Color(200, 100, 50, 0), Color(0, 0, 0, 0), Color(0, 0, 0, 0)},
      {Color(200, 100, 50, 128), Color((200 * 128 + 255) >> 8, (100 * 128 + 255) >> 8, (50 * 128 + 255) >> 8, 128),
       Color(((200 * 128 + 255) >> 8) * 255 / 128, ((100 * 128 + 255) >> 8) * 255 / 128,
             ((50 * 128 + 255) >> 8) * 255 / 128, 128)},
  };
  for (const Case& c : aCases) {
    std::uint8_t p[4] = {c.in.r, c.in.g, c.in.b, c.in.a};
    QvAgg2d::Image img(p, 1, 1, 4);
    img.premultiply();
    EXPECT_TRUE(SameColor(Color(p[0], p[1], p[2], p[3]), c.pre));
    img.demultiply();
    EXPECT_TRUE(SameColor(Color(p[0], p[1], p[2], p[3]), c.back));
  }
}

TEST(QvAgg2dTest, TransformImageScalesTheImageOntoTheRectangle) {
  // A 2 x 1 image, red then blue, drawn onto a 40 x 10 rectangle with the nearest pixel.
  std::vector<std::uint8_t> vImage = {255, 0, 0, 255, 0, 0, 255, 255};
  const QvAgg2d::Image img(vImage.data(), 2, 1, 8);
  Canvas c(60, 20);
  // Without a filter the two source pixels do not mix, so each half of the rectangle has one exact
  // colour. The border between them falls at x = 30, halfway from 10 to 50.
  c.agg.imageFilter(QvAgg2d::NoFilter);
  c.agg.imageResample(QvAgg2d::ResampleAlways);
  c.agg.transformImage(img, 10.0, 5.0, 50.0, 15.0);
  EXPECT_TRUE(SameColor(c.Pixel(15, 10), Color(255, 0, 0)));
  EXPECT_TRUE(SameColor(c.Pixel(45, 10), Color(0, 0, 255)));
  EXPECT_EQ(c.At(5, 10)[3], 0);
  EXPECT_EQ(c.At(55, 10)[3], 0);
}

TEST(QvAgg2dTest, BlurSpreadsOverTheWholeBufferAndZeroChangesNothing) {
  Canvas c(21, 21);
  c.agg.clearAll(Color(0, 0, 0, 0));
  // The pixel is written straight into the buffer, the opaque red centre at (10, 10), so no
  // drawing rule or edge smoothing affects the starting picture.
  c.v[(10 * 21 + 10) * 4 + 0] = 255;
  c.v[(10 * 21 + 10) * 4 + 3] = 255;
  const std::vector<std::uint8_t> vBefore = c.v;
  c.agg.blur(0, 0);
  EXPECT_EQ(c.v, vBefore);
  // The box covers only the centre and its neighbours, while the blur is expected to reach row 7,
  // outside it.
  c.agg.clipBox(9, 9, 11, 11);
  c.agg.blur(3, 3);
  EXPECT_GT(c.At(10, 7)[3], 0) << "beyond the clip box";
  EXPECT_EQ(c.At(10, 5)[3], 0) << "no further than the radius";
  EXPECT_LT(c.At(10, 10)[3], 255);
}

// ---- Text ----

TEST(QvAgg2dTest, TextWidthIsTheSumOfTheFacesAdvances) {
  // The font is looked up on the machine that runs the tests, so where it is missing the test is
  // skipped, not failed.
  if (!std::filesystem::exists(FontFile())) GTEST_SKIP() << "no DejaVu Sans";
  const std::wstring wszText = L"Quirabelle 42";
  QvAgg2d agg;
  agg.font(FontFile().c_str(), 20, false, false, QvAgg2d::RasterFontCache);
  const double fWidth = agg.textWidth(wszText.c_str(), unsigned(wszText.size()));

  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, FontFile().c_str(), 0, &face), 0);
  // FreeType takes sizes in 64ths of a point, and a resolution of 0 means 72 dpi, where a point is
  // one pixel. That matches the canvas font's height of 20.
  ASSERT_EQ(FT_Set_Char_Size(face, 0, 20 * 64, 0, 0), 0);
  double fSum = 0;
  for (const wchar_t wc : wszText) {
    ASSERT_EQ(FT_Load_Char(face, FT_ULong(wc), FT_LOAD_DEFAULT), 0);
    // Advances are also in 64ths of a pixel. They are summed without kerning, so this equality
    // holds only while textWidth() adds none.
    fSum += face->glyph->advance.x / 64.0;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  // The raster width comes back through screenToWorld, with its single-precision factor.
  EXPECT_NEAR(fWidth, fSum, fSum * 1e-6);
  EXPECT_GT(fWidth, 100.0);
  EXPECT_EQ(agg.fontAscent(), 0.0);
  // The length of 5 covers the zero and the letters behind it, so this shows that the zero counts
  // as an end even when the length goes on.
  EXPECT_EQ(agg.textWidth(L"ab\0cd", 5), agg.textWidth(L"ab", 2)) << "a character 0 ends the text";
}

TEST(QvAgg2dTest, TextAlignsOnItsAnchorAndRoundsOff) {
  if (!std::filesystem::exists(FontFile())) GTEST_SKIP() << "no DejaVu Sans";
  const std::wstring wsz = L"Hello";
  const auto Lit = [&](QvAgg2d::TextAlignment eAlign, bool bRound, double x) {
    // A new canvas for each call, so that the lit columns belong to one text only.
    Canvas c(200, 40);
    c.agg.font(FontFile().c_str(), 16);
    c.agg.fillColor(0, 0, 0);
    c.agg.textAlignment(eAlign, QvAgg2d::AlignLeft);
    c.agg.text(x, 30, wsz.c_str(), unsigned(wsz.size()), bRound);
    return c.LitColumns();
  };
  Canvas probe(1, 1);
  probe.agg.font(FontFile().c_str(), 16);
  // Measuring needs the font but no room to draw, so a canvas of one pixel is enough.
  const double tw = probe.agg.textWidth(wsz.c_str(), unsigned(wsz.size()));
  const std::pair<int, int> left = Lit(QvAgg2d::AlignLeft, false, 100);
  const std::pair<int, int> right = Lit(QvAgg2d::AlignRight, false, 100);
  const std::pair<int, int> centre = Lit(QvAgg2d::AlignCenter, false, 100);
  // Without this, a text that drew nothing would give -1 in each range, and the failures below
  // would look like wrong alignment.
  ASSERT_GE(left.first, 0);
  // A right-aligned text ends at the anchor and so starts a full width further left than a
  // left-aligned one; a centred text starts half a width further left. The 1.5 pixels allow for
  // edge smoothing and the fractional start.
  EXPECT_NEAR(left.first - right.first, tw, 1.5);
  EXPECT_NEAR(left.first - centre.first, tw / 2, 1.5);
  // Rounding off truncates the start point to whole pixels: 100.9 draws as 100.
  EXPECT_EQ(Lit(QvAgg2d::AlignLeft, true, 100.9), left);
  // A text of no length draws nothing.
  Canvas empty(50, 50);
  empty.agg.font(FontFile().c_str(), 16);
  empty.agg.text(10, 30, L"", 0);
  EXPECT_EQ(empty.Covered(), 0);
}

TEST(QvAgg2dTest, WithoutAFaceTextMeasuresZeroAndDrawsNothing) {
  Canvas c(50, 50);
  // A font that cannot be opened is not fatal: the canvas stays usable, and the text calls after
  // it turn into a width of 0 and an empty drawing.
  c.agg.font("/nonexistent/font.ttf", 16);
  EXPECT_EQ(c.agg.textWidth(L"abc", 3), 0.0);
  c.agg.text(10, 30, L"abc", 3);
  EXPECT_EQ(c.Covered(), 0);
}

// Squares laid on one another: every row through them is crossed twice a square. Up to 8,000
// crossings the rasteriser's sums hold and the squares are filled (or stroked) red; past them
// (33,000 squares overflowed the sums) the shape is left out with one warning, and the canvas
// draws on.
TEST(QvAgg2dTest, ShapesCrossingOneRowPastTheBoundAreLeftOut) {
  // 4000 squares make exactly 8000 crossings and are still drawn; 4001 make 8002 and are not, so
  // the bound itself is allowed. The two cases of 33000 squares with the other flags show that
  // stroking and filling with the line colour are held to it too.
  const struct {
    int nSquares;
    QvAgg2d::DrawPathFlag eFlag;
    bool bDrawn;
  } kCases[] = {
      {1, QvAgg2d::FillOnly, true},        {4000, QvAgg2d::FillOnly, true},
      {4001, QvAgg2d::FillOnly, false},    {33000, QvAgg2d::FillOnly, false},
      {33000, QvAgg2d::StrokeOnly, false}, {33000, QvAgg2d::FillWithLineColor, false},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.nSquares);
    // The log is made anew for each case, so its lines can be counted from zero.
    const QvTestLog log;
    Canvas c(20, 20);
    c.agg.fillColor(255, 0, 0);
    c.agg.lineColor(255, 0, 0);
    c.agg.lineWidth(2);
    c.agg.resetPath();
    for (int i = 0; i < k.nSquares; ++i) {
      c.agg.moveTo(4, 4);
      c.agg.lineTo(16, 4);
      c.agg.lineTo(16, 16);
      c.agg.lineTo(4, 16);
      c.agg.closePolygon();
    }
    c.agg.drawPath(k.eFlag);
    // A stroke leaves the middle empty, so its pixel is taken on the left side, where a line of
    // width 2 about x = 4 covers columns 3 and 4.
    const Color centre = c.Pixel(k.eFlag == QvAgg2d::StrokeOnly ? 4 : 10, 10);
    EXPECT_TRUE(SameColor(centre, k.bDrawn ? Color(255, 0, 0, 255) : Color(0, 0, 0, 0)));
    EXPECT_EQ(log.Lines().size(), k.bDrawn ? 0u : 1u);
    // The stroke's message is not compared, because the outline of a line has its own number of
    // crossings, not two for each square.
    if (!k.bDrawn && k.eFlag != QvAgg2d::StrokeOnly && !log.Lines().empty()) {
      EXPECT_EQ(log.Lines()[0], L"A shape crosses one row of pixels " + std::to_wstring(2 * k.nSquares) +
                                    L" times, more than the 8000 that can be drawn: it is left out.");
    }
    // The canvas goes on drawing what it can.
    c.agg.resetPath();
    // This square lies clear of the large ones and of their strokes, so a red pixel at (1, 1) can
    // only come from drawing after the shape that was left out.
    c.agg.moveTo(0, 0);
    c.agg.lineTo(3, 0);
    c.agg.lineTo(3, 3);
    c.agg.lineTo(0, 3);
    c.agg.closePolygon();
    c.agg.drawPath(QvAgg2d::FillOnly);
    EXPECT_TRUE(SameColor(c.Pixel(1, 1), Color(255, 0, 0, 255)));
  }
}
