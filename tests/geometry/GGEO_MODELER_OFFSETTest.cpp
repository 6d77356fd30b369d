// The modeller's offset surfaces: a flat net moves by the distance along the plane's normal (the
// cross product of its edges) to one side or the other, and the closed shells lay out the source
// reversed, the joins and the offset in the columns the construction names.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// Each vertex read or written in these tests uses this one domain, so source, offset and shell
// nets are compared in the same terms.
constexpr qvPtDomain kOffsetDomain = static_cast<qvPtDomain>(0);

// Indices start at 1: i runs along u up to m_npts, j along w up to m_mpts. The vertex comes back
// by value, so callers can subtract vertices of different nets directly.
QvVector4f OffsetNet(QvNuSurf& surf, int i, int j) {
  QvVector4f v;
  surf.Get_vVertex(&v, i, j, kOffsetDomain);
  return v;
}

class GeoModelerOffset : public ::testing::Test {
protected:
  // A 4 × 4 net in the tilted plane z = x + y, u along x and w along y, spacing 1.
  void SetUp() override {
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        // Neighbours differ by (1, 0, 1) along u and (0, 1, 1) along w. The normal therefore has a
        // part along all three axes, and an offset along a single axis would fail.
        QvVector4f v(i, j, i + j);
        m_spSource->Set_vVertex(&v, i, j, kOffsetDomain);
      }
  }
  static void ExpectEqual(const QvVector4f& a, const QvVector4f& b, const char* szWhat) {
    EXPECT_NEAR(a.m_fX, b.m_fX, 1e-12) << szWhat;
    EXPECT_NEAR(a.m_fY, b.m_fY, 1e-12) << szWhat;
    EXPECT_NEAR(a.m_fZ, b.m_fZ, 1e-12) << szWhat;
  }

  // Members are built in declaration order, so the preferences are in place before the modeller is
  // fetched and outlive the fixture's pointer to it.
  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
  // GoogleTest builds a new fixture for each test, so a change to this net cannot reach another
  // test.
  boost::shared_ptr<QvNuSurf> m_spSource = Make<QvNuSurf>(4, 4);
};

}  // namespace

TEST_F(GeoModelerOffset, TheCopyMovesAlongThePlanesNormalToTheSideAsked) {
  // The plane's unit normal from two of its edges.
  const QvVector4f e1 = OffsetNet(*m_spSource, 2, 1) - OffsetNet(*m_spSource, 1, 1), e2 = OffsetNet(*m_spSource, 1, 2) - OffsetNet(*m_spSource, 1, 1);
  // (1, 0, 1) × (0, 1, 1) = (-1, -1, 1), which the next line divides by its length √3.
  QvVector4f n = e1.CrossProd(e2);
  n = n * (1.0 / n.Get_fLength());
  QvVector4f aSide[2];
  for (const bool bFlip : {false, true}) {
    const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
    // After the distance come the flags: flip, close both sides, close the first side, swap
    // directions, pinch. With the last four false the result is the plain offset net, the same
    // size as the source.
    const boost::shared_ptr<QvNuSurf> spOffset =
        boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenOffsetSurf(m_spSource, 0.5, bFlip, false, false, false, false, spScene));
    ASSERT_TRUE(spOffset);
    EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 1u);
    ASSERT_EQ(spOffset->m_npts, 4);
    ASSERT_EQ(spOffset->m_mpts, 4);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) {
        const QvVector4f d = OffsetNet(*spOffset, i, j) - OffsetNet(*m_spSource, i, j);
        EXPECT_NEAR(d.Get_fLength(), 0.5, 1e-12);
        // A move of length 0.5 whose part along the unit normal is also 0.5 has no sideways part.
        // The absolute value leaves the sign open, since each flip goes its own way; the
        // comparison after the loop settles that the two are opposite.
        EXPECT_NEAR(std::fabs(d.DotProd(n)), 0.5, 1e-12);
        if (i == 2 && j == 3) aSide[bFlip ? 1 : 0] = d;
      }
  }
  ExpectEqual(aSide[0], -aSide[1], "the flip offsets to the other side");
  // Zero and negative distances give nothing, so the side is chosen by the flip and not by the
  // sign of the distance.
  for (const double d : {0.0, -1.0}) EXPECT_FALSE(m_spModeler->GenOffsetSurf(m_spSource, d, false, false, false, false, false, {})) << d;
  EXPECT_FALSE(m_spModeler->GenOffsetSurf({}, 1.0, false, false, false, false, false, {}));
}

TEST_F(GeoModelerOffset, TheShellJoinsTheSourceReversedAndTheOffset) {
  struct Case {
    bool bCloseBoth, bCloseFirst;
    int U;
  };
  // One join gives 4 + 1 + 4 = 9 columns; a join at each end of the shell as well gives 11. The
  // last case shows that closing both sides prevails when both flags are set.
  for (const Case c : {Case{false, true, 9}, Case{true, false, 11}, Case{true, true, 11}}) {
    SCOPED_TRACE(c.U);
    // The plain offset with the same distance and side is the reference for the shell's offset
    // half.
    const boost::shared_ptr<QvNuSurf> spOffset =
        boost::dynamic_pointer_cast<QvNuSurf>(m_spModeler->GenOffsetSurf(m_spSource, 1.0, false, false, false, false, false, {}));
    const boost::shared_ptr<QvNuSurf> spShell = boost::dynamic_pointer_cast<QvNuSurf>(
        m_spModeler->GenOffsetSurf(m_spSource, 1.0, false, c.bCloseBoth, c.bCloseFirst, false, false, {}));
    ASSERT_TRUE(spShell);
    ASSERT_EQ(spShell->m_npts, c.U);
    ASSERT_EQ(spShell->m_mpts, 4);
    EXPECT_EQ(spShell->m_eShape, QV_SURFACESHAPE_GENERIC);
    // Closing both sides puts a join in column 1, which shifts the rest by one.
    const int b = c.bCloseBoth ? 1 : 0;
    for (int j = 1; j <= 4; ++j) {
      for (int i = 1; i <= 4; ++i) {
        // With b = 0, columns 1 to 4 hold source columns 4 to 1, column 5 the join and columns 6
        // to 9 the offset. With b = 1 the source lies in 2 to 5, the join in 6 and the offset in 7
        // to 10.
        ExpectEqual(OffsetNet(*spShell, b + i, j), OffsetNet(*m_spSource, 5 - i, j), "source reversed");
        ExpectEqual(OffsetNet(*spShell, b + 5 + i, j), OffsetNet(*spOffset, i, j), "offset in order");
      }
      ExpectEqual(OffsetNet(*spShell, b + 5, j), (OffsetNet(*m_spSource, 1, j) + OffsetNet(*spOffset, 1, j)) * 0.5, "the first side's join");
      // The same midpoints stand in the first and last columns, so the net meets itself and closes
      // around u.
      if (b) {
        const QvVector4f vLast = (OffsetNet(*m_spSource, 4, j) + OffsetNet(*spOffset, 4, j)) * 0.5;
        ExpectEqual(OffsetNet(*spShell, 1, j), vLast, "the last side's join");
        ExpectEqual(OffsetNet(*spShell, c.U, j), vLast, "the last side's join again");
      }
    }
  }
}

TEST_F(GeoModelerOffset, SwappingBuildsTheShellAcrossAndGivesTheSourceBack) {
  // Make the source lopsided so that a swap shows: 4 × 5.
  const boost::shared_ptr<QvNuSurf> spSource = Make<QvNuSurf>(4, 5);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 5; ++j) {
      // The uneven spacing tells the directions apart: vertex (2, 3) is (2, 6, 0.6) but (3, 2) is
      // (3, 4, 0.6), so a source left transposed would fail below.
      QvVector4f v(i, 2 * j, 0.1 * i * j);
      spSource->Set_vVertex(&v, i, j, kOffsetDomain);
    }
  const boost::shared_ptr<QvNuSurf> spShell = boost::dynamic_pointer_cast<QvNuSurf>(
      m_spModeler->GenOffsetSurf(spSource, 1.0, false, false, true, true, false, {}));
  ASSERT_TRUE(spShell);
  // The shell runs along the five-point direction, giving 5 + 1 + 5 columns by 4 rows.
  EXPECT_EQ(spShell->m_npts, 2 * 5 + 1);
  EXPECT_EQ(spShell->m_mpts, 4);
  // The sizes are asserted first because the loop below indexes the source as 4 × 5 again.
  ASSERT_EQ(spSource->m_npts, 4);
  ASSERT_EQ(spSource->m_mpts, 5);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 5; ++j) ExpectEqual(OffsetNet(*spSource, i, j), QvVector4f(i, 2 * j, 0.1 * i * j), "source back");
}

TEST_F(GeoModelerOffset, PinchingClosesTheShellsEndsIntoSeams) {
  const boost::shared_ptr<QvNuSurf> spShell = boost::dynamic_pointer_cast<QvNuSurf>(
      m_spModeler->GenOffsetSurf(m_spSource, 1.0, false, false, true, false, true, {}));
  ASSERT_TRUE(spShell);
  const int U = spShell->m_npts;
  // Only the outer rows, 1 and 4, are pinched. With U = 9 the pairs are 1 and 9, 2 and 8, 3 and 7,
  // 4 and 6, each a source vertex with its offset; column 5, the join, is its own partner.
  for (const int j : {1, 4})
    for (int i = 1; i <= U / 2; ++i) ExpectEqual(OffsetNet(*spShell, i, j), OffsetNet(*spShell, U + 1 - i, j), "seam");
  // The inner rows stay open.
  EXPECT_GT((OffsetNet(*spShell, 1, 2) - OffsetNet(*spShell, U, 2)).Get_fLength(), 0.5);
}
