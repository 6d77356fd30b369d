// Wire shapes in 3D (axes; the box, plane outline, sphere, cylinder and circle are the scene's own,
// QvGeoGL's, for the scene items draw them too) and the strokes of the short vector words that
// label patch cells.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <cmath>

#include "geometry/GGEO_GL.h"

// Red runs along x, green along y and blue along z, starting at (x, y, z) in the current model
// space. With depth testing off, the axes show through what was drawn before them.
void QvUniDrawer::Line_XYZAxis_GL(qvGeoDrawMode eMode, double x, double y, double z, double fLength, double fWidth) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  const bool bShaded = eMode == QV_GEODRAWMODE_SHADED;
  if (bShaded) {
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
  }
  double m[16];
  // glPushAttrib saves no matrices, so the modelview is kept by hand. It must be loaded back
  // before glPopAttrib, which may return to another matrix mode.
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  glMatrixMode(GL_MODELVIEW);
  glTranslated(x, y, z);
  const float l = static_cast<float>(fLength), w = static_cast<float>(fWidth);
  QvGeoGL::Line_GL_3D(1, 0, 0, 1, 0, 0, 0, l, 0, 0, w);
  QvGeoGL::Line_GL_3D(0, 1, 0, 1, 0, 0, 0, 0, l, 0, w);
  QvGeoGL::Line_GL_3D(0, 0, 1, 1, 0, 0, 0, 0, 0, l, w);
  glLoadMatrixd(m);
  if (bShaded) {
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
  }
  glPopAttrib();
}

void QvUniDrawer::Line_Box_GL(float r, float g, float b, float a, double fSizeX, double fSizeY, double fSizeZ) {
  QvGeoGL::Line_Box_GL(r, g, b, a, fSizeX, fSizeY, fSizeZ);
}

void QvUniDrawer::Line_Plane_GL(float r, float g, float b, float a, double fWidth, double fDepth, int ePlane) {
  QvGeoGL::Line_Plane_GL(r, g, b, a, fWidth, fDepth, ePlane);
}

void QvUniDrawer::Line_Circle_GL(float r, float g, float b, float a, double fRadius, int ePlane, int nResolution) {
  QvGeoGL::Line_Circle_GL(r, g, b, a, fRadius, ePlane, nResolution);
}

void QvUniDrawer::Line_Cylinder_GL(float r, float g, float b, float a, double fRadius, double fHeight, bool bCapped,
                                   int nResolution) {
  QvGeoGL::Line_Cylinder_GL(r, g, b, a, fRadius, fHeight, bCapped, nResolution);
}

void QvUniDrawer::Line_Sphere_GL(float r, float g, float b, float a, double fRadius, int nResolution) {
  QvGeoGL::Line_Sphere_GL(r, g, b, a, fRadius, nResolution);
}

// Appends x, y pairs to vfPts and a point count per stroke to vnStrokes, clearing neither, and
// returns the number of letters. For e = 1 it adds (0,0), (1,1), (1,0), (0,1) and the counts 2 and
// 2. Outside 1 to 6 it appends nothing.
int QvUniDrawer::Get_fVectorTextPts(int e, std::vector<float>& vfPts, std::vector<unsigned>& vnStrokes) {
  if (e < 1 || e > 6) return 0;
  const bool bLetter = e <= 3;
  const float P = bLetter ? 0.0f : 0.35f, O = bLetter ? 1.0f : 0.65f;
  const float L = bLetter ? 0.0f : 0.25f, H = bLetter ? 1.0f : 0.75f;
  // S is half the width of an outer letter and R the gap between letters. A word has w = 0.3, so R
  // = 0.03 and S = 0.0396, and its letters start at 0.35, 0.4592 and 0.5708.
  const float w = O - P, R = 0.1f * w, S = (w - 2 * R) * 0.33f * 0.5f;
  float x[9] = {P, P + S, P + 2 * S, P + 2 * S + R, P + w / 2, O - 2 * S - R, O - 2 * S, O - S, O};
  float y[5] = {L, L + 0.25f * (H - L), L + 0.5f * (H - L), L + 0.75f * (H - L), H};
  // Flipping both axes about the middle of the box makes a half-turn, not a mirror image.
  if (e == 6) {
    for (float& f : x) f = P + O - f;
    for (float& f : y) f = L + H - f;
  }
  // Strokes as (x stop, y stop) pairs, -1 ending a stroke.
  static const std::vector<int> s_avStrokes[7] = {
      {},
      {0, 0, 8, 4, -1, 8, 0, 0, 4, -1},
      {4, 0, 4, 2, -1, 0, 4, 4, 2, 8, 4, -1},
      {0, 4, 8, 4, 0, 0, 8, 0, -1},
      {0, 0, 0, 4, 1, 2, 2, 4, 2, 0, -1, 3, 0, 3, 2, 4, 4, 5, 2, 5, 0, -1, 3, 2, 5, 2, -1, 6, 2, 6, 1, 7, 0, 8, 1, 8, 4,
       -1},
      {0, 0, 0, 4, 1, 2, 2, 4, 2, 0, -1, 4, 0, 4, 4, -1, 6, 0, 6, 4, 8, 0, 8, 4, -1},
      {0, 0, 0, 4, 1, 4, 2, 3, 2, 1, 1, 0, 0, 0, -1, 4, 0, 4, 4, -1, 6, 0, 6, 4, 7, 2, 8, 4, 8, 0, -1}};
  unsigned n = 0;
  const std::vector<int>& v = s_avStrokes[e];
  for (std::size_t i = 0; i < v.size();) {
    if (v[i] < 0) {
      // A count is stored only on reaching -1, so a stroke in the table needs its closing -1.
      vnStrokes.push_back(n);
      n = 0;
      ++i;
      continue;
    }
    vfPts.push_back(x[v[i]]);
    vfPts.push_back(y[v[i + 1]]);
    ++n;
    i += 2;
  }
  return bLetter ? 1 : 3;
}
