// The scissor guard: nested guards clip to the overlap of their rectangles.
#include "images/QvGLScissor.h"

#include "geometry/QvWindowPixels.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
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

void QvDrawOutsideHoles(const std::vector<QvPixelRect>& vHoles, const std::function<void()>& fnDraw) {
  if (vHoles.empty()) {
    fnDraw();
    return;
  }
  constexpr int kFar = 1 << 20;
  std::vector<int> vEdges{0, kFar};
  for (const QvPixelRect& h : vHoles) vEdges.insert(vEdges.end(), {h.x1, h.x2});
  std::sort(vEdges.begin(), vEdges.end());
  vEdges.erase(std::unique(vEdges.begin(), vEdges.end()), vEdges.end());
  std::vector<std::pair<int, int>> vSpans;
  // A strip wholly outside the clip that holds draws nothing: it is not drawn at all, its
  // vertices not sent (a section scrolled past the box's edge, the thin strips beside a hole).
  GLint aiClip[4] = {0, 0, kFar, kFar};
  if (glIsEnabled(GL_SCISSOR_TEST)) glGetIntegerv(GL_SCISSOR_BOX, aiClip);
  const auto Strip = [&fnDraw, &aiClip](int x1, int y1, int x2, int y2) {
    if (std::min(x2, aiClip[0] + aiClip[2]) <= std::max(x1, aiClip[0]) ||
        std::min(y2, aiClip[1] + aiClip[3]) <= std::max(y1, aiClip[1]))
      return;
    const QvGLScissor scissor(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                              static_cast<float>(y2));
    fnDraw();
  };
  for (std::size_t zi = 0; zi + 1 < vEdges.size(); ++zi) {
    const int c1 = vEdges[zi], c2 = vEdges[zi + 1];
    if (c2 <= 0) continue;
    vSpans.clear();
    for (const QvPixelRect& h : vHoles)
      if (h.x1 <= c1 && h.x2 >= c2) vSpans.emplace_back(h.y1, h.y2);
    std::sort(vSpans.begin(), vSpans.end());
    int y = 0;
    for (const std::pair<int, int>& span : vSpans) {
      if (span.first > y) Strip(c1, y, c2, span.first);
      y = std::max(y, span.second);
    }
    if (y < kFar) Strip(c1, y, c2, kFar);
  }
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
