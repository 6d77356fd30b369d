// The ring patches of a circle-of-fifths table or a circling pointer gathered into one draw of
// triangles and one of lines. Drawn patch by patch through the GL evaluators, with the whole GL
// state pushed for each, the 48 patches of a circle cost the software renderer about 3 ms a
// frame; the same surfaces and edges sampled here (a 10 x 10 grid, as the evaluators are asked
// for) and drawn in two arrays cost a tenth of that. 2D only: the patches lie in z = 0.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/GGEO_BEZPATCH.h"
#include "images/QvUniDrawer.h"

class qvPatchBatch {
public:
  // The patch's surface in the colour, as triangles of its 10 x 10 grid. A ring's patch is ruled
  // across the ring: each of its grid's columns is a straight line from the inner arc to the outer
  // one, so the column's inner points add no area and one step across covers the same polygon with a
  // tenth of the triangles (the page's circle of fifths sent 28,800 corners a frame).
  void Add_Surface(const QvBezPatch& patch, const float* pfColor) {
    constexpr int n = kSteps + 1;
    float afGrid[n][n][2];
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) Point(patch, static_cast<float>(i) / kSteps, static_cast<float>(j) / kSteps, afGrid[i][j]);
    const int nAcross = Get_bRuledAcross(afGrid) ? 1 : kSteps;
    const int di = kSteps / nAcross;
    // The arrays grow once a patch and are written in place: an insert a corner was a good part of
    // a page of diagrams' frame.
    const std::size_t nCorners = static_cast<std::size_t>(nAcross) * kSteps * 6;
    float* pfTri = GrowBy(m_vfTriangles, 2 * nCorners);
    float* pfCol = GrowBy(m_vfColors, 4 * nCorners);
    for (int i = 0; i < kSteps; i += di)
      for (int j = 0; j < kSteps; ++j) {
        const float* q[6] = {afGrid[i][j], afGrid[i + di][j], afGrid[i + di][j + 1],
                             afGrid[i][j], afGrid[i + di][j + 1], afGrid[i][j + 1]};
        for (const float* p : q) {
          *pfTri++ = p[0];
          *pfTri++ = p[1];
          for (int k = 0; k < 4; ++k) *pfCol++ = pfColor[k];
        }
      }
  }
  // The boundary curves the edge case names, as Draw_EdgePts draws them.
  void Add_Edges(const QvBezPatch& patch, qvGeoEdgeCase eCase) {
    if (eCase < 0 || eCase > 3) return;
    for (int e = 0; e < 4; ++e) {
      if (!QvBezPatch::s_bGeoEdgeCase[eCase][e]) continue;
      const std::vector<float>& v = patch.m_vfEdgePts[e];
      const std::size_t nPts = std::min<std::size_t>(patch.m_nPtsU > 0 ? patch.m_nPtsU : 0, v.size() / 3);
      for (std::size_t k = 0; k + 1 < nPts; ++k)
        m_vfLines.insert(m_vfLines.end(), {v[3 * k], v[3 * k + 1], v[3 * k + 3], v[3 * k + 4]});
    }
  }
  // The surfaces, then the edges in one colour and width.
  void Draw(const float* pfLine, float fWidth) {
    if (!m_vfTriangles.empty())
      QvUniDrawer::Faces_GL(1.0f, 1.0f, 1.0f, 1.0f, QV_FACE_TRIANGLES, QV_DIMENSION_2D, QV_FACERENDER_FLAT,
                            static_cast<int>(m_vfTriangles.size() / 2), m_vfTriangles.data(), m_vfColors.data(), nullptr,
                            nullptr);
    if (!m_vfLines.empty() && pfLine)
      QvUniDrawer::Lines_GL(pfLine[0], pfLine[1], pfLine[2], pfLine[3], QV_LINE_SEGMENTS, QV_DIMENSION_2D,
                            static_cast<int>(m_vfLines.size() / 2), m_vfLines.data(), nullptr, fWidth);
    m_vfTriangles.clear();
    m_vfColors.clear();
    m_vfLines.clear();
  }

private:
  // The array n floats longer, and where the new ones start.
  static float* GrowBy(std::vector<float>& v, std::size_t n) {
    const std::size_t nOld = v.size();
    v.resize(nOld + n);
    return v.data() + nOld;
  }

  static constexpr int kSteps = 10;
  // Whether every column of the grid runs straight and in order from its first point to its last:
  // each inner point within a thousandth of a unit of the chord, and no further along it than the
  // next one. Then the column's inner points lie on the edge two triangles already share.
  static bool Get_bRuledAcross(const float (&afGrid)[kSteps + 1][kSteps + 1][2]) {
    for (int j = 0; j <= kSteps; ++j) {
      const float* a = afGrid[0][j];
      const float* b = afGrid[kSteps][j];
      const float dx = b[0] - a[0], dy = b[1] - a[1], fLength2 = dx * dx + dy * dy;
      if (!(fLength2 > 0.0f)) return false;
      float fLast = 0.0f;
      for (int i = 1; i < kSteps; ++i) {
        const float px = afGrid[i][j][0] - a[0], py = afGrid[i][j][1] - a[1];
        const float fAlong = (px * dx + py * dy) / fLength2, fCross = (px * dy - py * dx);
        if (fCross * fCross > 1e-6f * fLength2 || fAlong < fLast || fAlong > 1.0f) return false;
        fLast = fAlong;
      }
    }
    return true;
  }
  // The bicubic at (u, w) from its control points.
  static void Point(const QvBezPatch& patch, float u, float w, float* pf) {
    const float su = 1.0f - u, sw = 1.0f - w;
    const float bu[4] = {su * su * su, 3.0f * u * su * su, 3.0f * u * u * su, u * u * u};
    const float bw[4] = {sw * sw * sw, 3.0f * w * sw * sw, 3.0f * w * w * sw, w * w * w};
    pf[0] = pf[1] = 0.0f;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        pf[0] += bu[i] * bw[j] * patch.m_fCtlPts[i][j][0];
        pf[1] += bu[i] * bw[j] * patch.m_fCtlPts[i][j][1];
      }
  }
  std::vector<float> m_vfTriangles, m_vfColors, m_vfLines;
};
