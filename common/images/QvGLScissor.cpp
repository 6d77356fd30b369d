// The scissor guard: nested guards clip to the overlap of their rectangles.
#include "images/QvGLScissor.h"

#include "geometry/QvWindowPixels.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

QvGLScissor::QvGLScissor(float x1, float y1, float x2, float y2) {
  m_bWasOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  glGetIntegerv(GL_SCISSOR_BOX, m_iBox);
  int x = static_cast<int>(x1), y = static_cast<int>(y1);
  int w = static_cast<int>(x2) - x, h = static_cast<int>(y2) - y;
  if (m_bWasOn) {
    x = std::max(m_iBox[0], static_cast<int>(x1));
    y = std::max(m_iBox[1], static_cast<int>(y1));
    w = std::min(m_iBox[0] + m_iBox[2], static_cast<int>(x2)) - x;
    h = std::min(m_iBox[1] + m_iBox[3], static_cast<int>(y2)) - y;
  }
  // Rectangles that do not overlap leave an empty box: GL refuses a negative size, and clipping
  // to nothing is what the caller asked for.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, std::max(w, 0), std::max(h, 0));
}

QvGLScissor::~QvGLScissor() {
  glScissor(m_iBox[0], m_iBox[1], m_iBox[2], m_iBox[3]);
  if (!m_bWasOn) glDisable(GL_SCISSOR_TEST);
}

namespace {
// The window outside the holes cut into rectangles that meet the clip in force (window pixels
// [x1, x2) x [y1, y2), clipped to it). The holes' left and right edges cut the window into columns,
// each column into the spans between the holes that cross it; or the same with rows and columns
// swapped. Rectangles that touch along a whole side are joined, and the cutting of the two that
// gives fewer is taken: each rectangle is a scissor box the software renderer sets up afresh.
std::vector<QvPixelRect> StripsOutsideHoles(const std::vector<QvPixelRect>& vHoles) {
  constexpr int kFar = 1 << 20;
  GLint aiClip[4] = {0, 0, kFar, kFar};
  if (glIsEnabled(GL_SCISSOR_TEST)) glGetIntegerv(GL_SCISSOR_BOX, aiClip);
  const int cx1 = std::max(0, aiClip[0]), cy1 = std::max(0, aiClip[1]);
  const int cx2 = std::min(kFar, aiClip[0] + aiClip[2]), cy2 = std::min(kFar, aiClip[1] + aiClip[3]);
  // bRows: the same cutting with x and y swapped.
  const auto Cut = [&](bool bRows) {
    const auto A1 = [bRows](const QvPixelRect& r) { return bRows ? r.y1 : r.x1; };
    const auto A2 = [bRows](const QvPixelRect& r) { return bRows ? r.y2 : r.x2; };
    const auto B1 = [bRows](const QvPixelRect& r) { return bRows ? r.x1 : r.y1; };
    const auto B2 = [bRows](const QvPixelRect& r) { return bRows ? r.x2 : r.y2; };
    const int a1 = bRows ? cy1 : cx1, a2 = bRows ? cy2 : cx2, b1 = bRows ? cx1 : cy1, b2 = bRows ? cx2 : cy2;
    std::vector<int> vEdges{a1, a2};
    for (const QvPixelRect& h : vHoles)
      for (const int e : {A1(h), A2(h)})
        if (e > a1 && e < a2) vEdges.push_back(e);
    std::sort(vEdges.begin(), vEdges.end());
    vEdges.erase(std::unique(vEdges.begin(), vEdges.end()), vEdges.end());
    std::vector<QvPixelRect> v;
    std::vector<std::pair<int, int>> vSpans;
    for (std::size_t zi = 0; zi + 1 < vEdges.size(); ++zi) {
      const int c1 = vEdges[zi], c2 = vEdges[zi + 1];
      vSpans.clear();
      for (const QvPixelRect& h : vHoles)
        if (A1(h) <= c1 && A2(h) >= c2) vSpans.emplace_back(B1(h), B2(h));
      std::sort(vSpans.begin(), vSpans.end());
      int y = b1;
      const auto Add = [&](int s1, int s2) {
        if (s2 <= s1) return;
        v.push_back(bRows ? QvPixelRect{s1, c1, s2, c2} : QvPixelRect{c1, s1, c2, s2});
      };
      for (const std::pair<int, int>& span : vSpans) {
        Add(y, std::min(span.first, b2));
        y = std::max(y, span.second);
      }
      Add(y, b2);
    }
    // Rectangles of one band (the same extent across the cut) that meet are one.
    std::sort(v.begin(), v.end(), [&](const QvPixelRect& p, const QvPixelRect& q) {
      return std::make_tuple(B1(p), B2(p), A1(p)) < std::make_tuple(B1(q), B2(q), A1(q));
    });
    std::vector<QvPixelRect> vJoined;
    for (const QvPixelRect& r : v) {
      if (!vJoined.empty()) {
        QvPixelRect& l = vJoined.back();
        if (B1(l) == B1(r) && B2(l) == B2(r) && A2(l) == A1(r)) {
          (bRows ? l.y2 : l.x2) = A2(r);
          continue;
        }
      }
      vJoined.push_back(r);
    }
    return vJoined;
  };
  if (cx2 <= cx1 || cy2 <= cy1) return {};
  std::vector<QvPixelRect> vColumns = Cut(false), vRows = Cut(true);
  return vRows.size() < vColumns.size() ? vRows : vColumns;
}

void ForEachStripOutsideHoles(const std::vector<QvPixelRect>& vHoles,
                              const std::function<void(int, int, int, int)>& fnStrip) {
  for (const QvPixelRect& r : StripsOutsideHoles(vHoles)) fnStrip(r.x1, r.y1, r.x2, r.y2);
}
}  // namespace

void QvDrawOutsideHoles(const std::vector<QvPixelRect>& vHoles, const std::function<void()>& fnDraw) {
  if (vHoles.empty()) {
    fnDraw();
    return;
  }
  ForEachStripOutsideHoles(vHoles, [&fnDraw](int x1, int y1, int x2, int y2) {
    const QvGLScissor scissor(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                              static_cast<float>(y2));
    fnDraw();
  });
}

void QvDrawQuadsOutsideHoles(const std::vector<QvPixelRect>& vHoles, const std::vector<float>& vfCorners,
                             const std::vector<float>& vfColors) {
  const std::size_t nQuads = vfCorners.size() / 8;
  if (nQuads == 0 || vfColors.size() < 16 * nQuads) return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  const QvWindowTransform t = QvWindowTransformNow();
  if (vHoles.empty() || !t.Get_bUpright()) {
    glVertexPointer(2, GL_FLOAT, 0, vfCorners.data());
    glColorPointer(4, GL_FLOAT, 0, vfColors.data());
    QvDrawOutsideHoles(vHoles, [nQuads]() { glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(4 * nQuads)); });
    glPopClientAttrib();
    return;
  }
  // Each quad's window box, a pixel wider on each side than its corners.
  std::vector<std::array<double, 4>> vBoxes(nQuads);
  for (std::size_t q = 0; q < nQuads; ++q) {
    const float* p = vfCorners.data() + 8 * q;
    std::array<double, 4> b = {t.WindowX(p[0], p[1]), t.WindowY(p[0], p[1]), 0.0, 0.0};
    b[2] = b[0];
    b[3] = b[1];
    for (int i = 1; i < 4; ++i) {
      const double x = t.WindowX(p[2 * i], p[2 * i + 1]), y = t.WindowY(p[2 * i], p[2 * i + 1]);
      b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
    }
    vBoxes[q] = {b[0] - 1.0, b[1] - 1.0, b[2] + 1.0, b[3] + 1.0};
  }
  // A strip's quads are copied into arrays of their own and drawn in one call from the first
  // vertex, as the whole array is: the renderer then makes each quad's triangles as it does there.
  std::vector<float> vfStripCorners, vfStripColors;
  ForEachStripOutsideHoles(vHoles, [&](int x1, int y1, int x2, int y2) {
    const QvGLScissor scissor(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                              static_cast<float>(y2));
    // The strip as clipped by the clip that holds: the scissor just set.
    GLint ai[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, ai);
    if (ai[2] <= 0 || ai[3] <= 0) return;
    vfStripCorners.clear();
    vfStripColors.clear();
    for (std::size_t q = 0; q < nQuads; ++q) {
      const std::array<double, 4>& b = vBoxes[q];
      if (b[2] <= ai[0] || b[0] >= ai[0] + ai[2] || b[3] <= ai[1] || b[1] >= ai[1] + ai[3]) continue;
      vfStripCorners.insert(vfStripCorners.end(), vfCorners.begin() + static_cast<std::ptrdiff_t>(8 * q),
                            vfCorners.begin() + static_cast<std::ptrdiff_t>(8 * q + 8));
      vfStripColors.insert(vfStripColors.end(), vfColors.begin() + static_cast<std::ptrdiff_t>(16 * q),
                           vfColors.begin() + static_cast<std::ptrdiff_t>(16 * q + 16));
    }
    if (vfStripCorners.empty()) return;
    glVertexPointer(2, GL_FLOAT, 0, vfStripCorners.data());
    glColorPointer(4, GL_FLOAT, 0, vfStripColors.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vfStripCorners.size() / 2));
  });
  glPopClientAttrib();
}

bool QvRectsOutsideHoles(const std::vector<QvPixelRect>& vHoles, float x1, float y1, float x2, float y2,
                         std::vector<std::array<float, 4>>* pvRects) {
  pvRects->clear();
  if (vHoles.empty()) {
    pvRects->push_back({x1, y1, x2, y2});
    return true;
  }
  const QvWindowTransform t = QvWindowTransformNow();
  if (!t.Get_bUpright() || t.c[0] == 0.0 || t.c[5] == 0.0 || t.aiViewport[2] <= 0 || t.aiViewport[3] <= 0) return false;
  // A window column or row back in drawing units: the inverse of QvWindowTransform's mapping.
  const GLdouble* c = t.c;
  const GLint* v = t.aiViewport;
  const auto UnitX = [&](double wx) { return ((2.0 * (wx - v[0]) / v[2] - 1.0) * c[15] - c[12]) / c[0]; };
  const auto UnitY = [&](double wy) { return ((2.0 * (wy - v[1]) / v[3] - 1.0) * c[15] - c[13]) / c[5]; };
  const float xLo = std::min(x1, x2), xHi = std::max(x1, x2), yLo = std::min(y1, y2), yHi = std::max(y1, y2);
  ForEachStripOutsideHoles(vHoles, [&](int sx1, int sy1, int sx2, int sy2) {
    double ax = UnitX(sx1), bx = UnitX(sx2), ay = UnitY(sy1), by = UnitY(sy2);
    if (ax > bx) std::swap(ax, bx);
    if (ay > by) std::swap(ay, by);
    // The rectangle's own edges where they lie inside the strip, as given: those pixels are
    // decided as the rectangle drawn whole decides them.
    const float rx1 = ax > xLo ? static_cast<float>(ax) : xLo, rx2 = bx < xHi ? static_cast<float>(bx) : xHi;
    const float ry1 = ay > yLo ? static_cast<float>(ay) : yLo, ry2 = by < yHi ? static_cast<float>(by) : yHi;
    if (rx2 > rx1 && ry2 > ry1) pvRects->push_back({rx1, ry1, rx2, ry2});
  });
  return true;
}

bool QvPixelsInside(float x1, float y1, float x2, float y2, int nInset, QvPixelRect* pRect) {
  QvWindowPixels px;
  if (!QvWindowPixelsOf(x1, y1, x2, y2, &px)) return false;
  const double ax[2] = {px.x1, px.x2}, ay[2] = {px.y1, px.y2};
  const QvPixelRect r{static_cast<int>(std::ceil(ax[0])) + nInset, static_cast<int>(std::ceil(ay[0])) + nInset,
                      static_cast<int>(std::floor(ax[1])) - nInset, static_cast<int>(std::floor(ay[1])) - nInset};
  if (r.x2 <= r.x1 || r.y2 <= r.y1) return false;
  *pRect = r;
  return true;
}

bool QvPixelsCovered(float x1, float y1, float x2, float y2, QvPixelRect* pRect) {
  int ai[4] = {0, 0, 0, 0};
  if (!QvWindowPixelsCovered(x1, y1, x2, y2, ai)) return false;
  *pRect = QvPixelRect{ai[0], ai[1], ai[2], ai[3]};
  return true;
}
