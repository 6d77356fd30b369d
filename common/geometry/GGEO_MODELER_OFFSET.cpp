// Surfaces offset along their control-point normals, or closed into shells with the source.
#include "geometry/GGEO_MODELER.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// The reads and writes of control points below all pass this one domain, so a point goes back in
// the form it was read in.
constexpr qvPtDomain kOffsetDomain = static_cast<qvPtDomain>(0);

QvVector4f NetPt(QvNuSurf& surf, int i, int j) {
  QvVector4f v;
  surf.Get_vVertex(&v, i, j, kOffsetDomain);
  return v;
}

// The unit normal of the control net at (i, j): the cross product of the net's steps along u and
// along w there (one-sided at the borders); zero where the net collapses.
QvVector4f NetNormal(QvNuSurf& surf, int i, int j, bool bFlip) {
  const int n = surf.m_npts, m = surf.m_mpts;
  // The clamps keep the indices within 1 to n: at i = 1 the step runs from 1 to 2, inside the net
  // from i - 1 to i + 1. The differing step lengths don't matter, since the normal is scaled to
  // length 1.
  const QvVector4f tu = NetPt(surf, std::min(i + 1, n), j) - NetPt(surf, std::max(i - 1, 1), j);
  const QvVector4f tw = NetPt(surf, i, std::min(j + 1, m)) - NetPt(surf, i, std::max(j - 1, 1));
  QvVector4f N = tu.CrossProd(tw);
  const double L = N.Get_fLength();
  // A zero normal is left alone rather than divided by zero; GenOffsetSurf then leaves that point
  // at its source position.
  if (L > 0.0) N = N * (1.0 / L);
  if (bFlip) N = -N;
  return N;
}

QvVector4f Midway(const QvVector4f& a, const QvVector4f& b) { return (a + b) * 0.5; }

}  // namespace

boost::shared_ptr<QvItem> QvGeoModeler::GenOffsetSurf(boost::shared_ptr<QvNuSurf> spSource, double fDistance, bool bFlip,
                                                      bool bCloseBoth, bool bCloseFirst, bool bSwap, bool bPinch,
                                                      boost::shared_ptr<QvGeometry> spGeometry) {
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
  if (!spSource || !(fDistance > 0.0)) return {};
  const bool bClose = bCloseBoth || bCloseFirst;
  // The switch changes the caller's surface itself, so n and m must be read after it, and it is
  // undone at the end only if it took place.
  const bool bSwapped = bClose && bSwap && spSource->Switch_npts_mpts();
  const int n = spSource->m_npts, m = spSource->m_mpts;
  std::vector<QvVector4f> vOffset(static_cast<std::size_t>(n * m));
  // Maps indices that start at 1 to a flat array: with n = 4, point (2, 3) is entry 2 * 4 + 1 = 9.
  const auto At = [n](int i, int j) { return static_cast<std::size_t>((j - 1) * n + (i - 1)); };
  for (int j = 1; j <= m; ++j)
    for (int i = 1; i <= n; ++i) vOffset[At(i, j)] = NetPt(*spSource, i, j) + NetNormal(*spSource, i, j, bFlip) * fDistance;

  boost::shared_ptr<QvNuSurf> spResult;
  if (!bClose) {
    spResult = Make<QvNuSurf>(*spSource);
    spResult->Set_eColorIndex(QvItem::m_systemInfo.m_eNewItemColor);
    for (int j = 1; j <= m; ++j)
      for (int i = 1; i <= n; ++i) spResult->Set_vVertex(&vOffset[At(i, j)], i, j, kOffsetDomain);
  } else {
    const int b = bCloseBoth ? 1 : 0, c = 1;
    // With n = 4 and both sides closed, U is 11: column 1 is the seam, 2 to 5 the source, 6 the
    // joining column, 7 to 10 the offset and 11 the seam again. With one side closed U is 9 and
    // the seam columns are absent.
    const int U = 2 * n + 2 * b + c;
    spResult = Make<QvNuSurf>(U, m);
    if (spResult->m_npts == U && spResult->m_mpts == m) {
      if (spResult->m_eShape != QV_SURFACESHAPE_GENERIC) {
        spResult->m_eShape = QV_SURFACESHAPE_GENERIC;
        spResult->Set_bModified(true);
      }
      for (int j = 1; j <= m; ++j) {
        for (int i = 1; i <= n; ++i) {
          // The source runs backwards so that its point 1 ends up next to the joining column, with
          // offset point 1 on the other side; the section then goes round without crossing itself.
          QvVector4f vSrc = NetPt(*spSource, n + 1 - i, j);
          spResult->Set_vVertex(&vSrc, b + i, j, kOffsetDomain);
          spResult->Set_vVertex(&vOffset[At(i, j)], b + n + c + i, j, kOffsetDomain);
        }
        const auto Mid = [&](int iCol) {
          QvVector4f vMid = Midway(NetPt(*spResult, iCol - 1, j), NetPt(*spResult, iCol + 1, j));
          spResult->Set_vVertex(&vMid, iCol, j, kOffsetDomain);
        };
        Mid(b + n + 1);
        if (b == 1) {
          // Columns 2 and U - 1 hold point n of the source and of the offset. Putting their
          // midpoint in both the first and the last column makes the section end where it starts.
          QvVector4f vMid = Midway(NetPt(*spResult, 2, j), NetPt(*spResult, U - 1, j));
          spResult->Set_vVertex(&vMid, 1, j, kOffsetDomain);
          spResult->Set_vVertex(&vMid, U, j, kOffsetDomain);
        }
      }
      if (bPinch) {
        // Columns i and U + 1 - i hold matching source and offset points, so moving both to their
        // midpoint flattens the first and last rows shut. U is odd, and the middle column, its own
        // partner, is left out.
        for (int i = 1; i <= U / 2; ++i)
          for (const int j : {1, m}) {
            QvVector4f vMid = Midway(NetPt(*spResult, i, j), NetPt(*spResult, U + 1 - i, j));
            spResult->Set_vVertex(&vMid, i, j, kOffsetDomain);
            spResult->Set_vVertex(&vMid, U + 1 - i, j, kOffsetDomain);
          }
      }
    } else {
      spResult.reset();
    }
  }
  if (spResult && spGeometry) spGeometry->Add(spResult, true);
  // Reached on success and on failure alike, so the source always gets its directions back.
  if (bSwapped) spSource->Switch_npts_mpts();
  return spResult;
}
