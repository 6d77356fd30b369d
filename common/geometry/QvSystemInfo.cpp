// The shared colour schemes of the GL user interface, copying rules, screen metrics and the
// control-point collection of the system information record.
#include "geometry/QvSystemInfo.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "maths/MVECTOR.h"

namespace {

using qvShadeTable = float[QV_GLUISCHEME_COUNT][QV_GLUISHADE_COUNT][4];

// Schemes 0 grey, 1 blue, 2 sepia (design mode), 3 as grey. Written only by Set_fGLUIColor.
qvShadeTable s_aafGLUIColors = {
    {{1, 1, 1, 1}, {0.92f, 0.92f, 0.92f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.7f, 0.7f, 0.7f, 1},
     {0.5f, 0.5f, 0.5f, 1}, {0.35f, 0.35f, 0.35f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1},
     {0, 0, 0, 1}, {0.1f, 0.1f, 1, 1}, {0.3f, 0.2f, 0.7f, 1}},
    {{1, 1, 1, 1}, {0.92f, 0.92f, 1, 1}, {0.85f, 0.85f, 1, 1}, {0.7f, 0.7f, 1, 1},
     {0.5f, 0.5f, 1, 1}, {0.35f, 0.35f, 1, 1}, {0.2f, 0.2f, 1, 1}, {0.1f, 0.1f, 1, 1},
     {0, 0, 0, 1}, {0.1f, 0.1f, 1, 1}, {0.3f, 0.2f, 0.7f, 1}},
    {{1, 1, 1, 1}, {0.92f, 0.76f, 0.5f, 1}, {0.85f, 0.63f, 0.48f, 1}, {0.7f, 0.5f, 0.3f, 1},
     {0.5f, 0.35f, 0.29f, 1}, {0.35f, 0.28f, 0.12f, 1}, {0.2f, 0.18f, 0.1f, 1}, {0.15f, 0.09f, 0.05f, 1},
     {0, 0, 0, 1}, {0.1f, 0.1f, 1, 1}, {0.3f, 0.2f, 0.7f, 1}},
    {{1, 1, 1, 1}, {0.92f, 0.92f, 0.92f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.7f, 0.7f, 0.7f, 1},
     {0.5f, 0.5f, 0.5f, 1}, {0.35f, 0.35f, 0.35f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1},
     {0, 0, 0, 1}, {0.1f, 0.1f, 1, 1}, {0.3f, 0.2f, 0.7f, 1}}};

// Shades and schemes arrive as plain ints, so both are checked before they index the table. The
// valid ranges are 0 to 10 for the shade and 0 to 3 for the scheme.
bool InTable(int eShade, int iScheme) {
  return eShade >= 0 && eShade < QV_GLUISHADE_COUNT && iScheme >= 0 && iScheme < QV_GLUISCHEME_COUNT;
}

// Indexed like m_aScreenSizes: entry i is the pixel size DefScreenSizes gives metric i, so the
// order here has to match the order in which the metrics are read.
constexpr int kDefaultPixels[QV_SCREENSIZE_COUNT] = {3, 3, 3, 26, 23, 3, 3, 300, 3};

}  // namespace

// ---- Copies and reset ----

QvSystemInfo::QvSystemInfo(const QvSystemInfo& k) {
  *this = k;
  for (qvScreenSize& size : m_aScreenSizes) size = qvScreenSize();
}

// The list is written out by hand: a field added to the class is copied only if it gets a line
// here. Reset assigns through this operator as well, so the same list decides which settings
// return to their defaults.
QvSystemInfo& QvSystemInfo::operator=(const QvSystemInfo& k) {
  if (this == &k) return *this;
  qvScreenSize aKept[QV_SCREENSIZE_COUNT];
  std::copy(std::begin(m_aScreenSizes), std::end(m_aScreenSizes), aKept);
  // Field by field through a plain copy of the whole record, then what a copy does not take.
  m_eViewEditMode = k.m_eViewEditMode;
  m_fWorldSize = k.m_fWorldSize;
  m_fIconScale = k.m_fIconScale;
  m_bTrimSpace = k.m_bTrimSpace;
  m_bItemColors = k.m_bItemColors;
  m_eNewItemColor = k.m_eNewItemColor;
  m_bEvalLineMesh = k.m_bEvalLineMesh;
  m_bLighting = k.m_bLighting;
  m_bDrawing = k.m_bDrawing;
  m_bDrawFaster = k.m_bDrawFaster;
  m_bShadedBBox = k.m_bShadedBBox;
  m_nGLQuality = k.m_nGLQuality;
  m_eCtlBackColor = k.m_eCtlBackColor;
  m_eSelectedColor = k.m_eSelectedColor;
  m_eBaseColor = k.m_eBaseColor;
  m_eMarkedColor = k.m_eMarkedColor;
  m_eDrawFilter = k.m_eDrawFilter;
  m_bShowGeometry = k.m_bShowGeometry;
  m_bShowCameras = k.m_bShowCameras;
  m_bShowLights = k.m_bShowLights;
  m_bShowPoints = k.m_bShowPoints;
  m_bShowCurves = k.m_bShowCurves;
  m_bShowSurfaces = k.m_bShowSurfaces;
  m_bShowTexShapes = k.m_bShowTexShapes;
  m_bShowTransforms = k.m_bShowTransforms;
  // The collection counter travels with the settings. Through Reset it becomes 0, so the next
  // Add_ctl writes to slot 0 again.
  m_nCtlCount = k.m_nCtlCount;
  m_eCurveCtlMode = k.m_eCurveCtlMode;
  m_bTranslucentUI = k.m_bTranslucentUI;
  m_bDesignModeLocked = k.m_bDesignModeLocked;
  m_bDesignMode = k.m_bDesignMode;
  m_fPointExtent = k.m_fPointExtent;
  m_bShowNormals = k.m_bShowNormals;
  m_fNormalSize = k.m_fNormalSize;
  m_nPointScreenSize = k.m_nPointScreenSize;
  m_fRefMarkerSize = k.m_fRefMarkerSize;
  m_fRefAxisLength = k.m_fRefAxisLength;
  // Not taken from the source: a drag belongs to the record it began in, and being assigned to
  // ends one in this record.
  m_bUIDragging = false;
  m_iGLUIScheme = k.m_iGLUIScheme;
  m_iLightLevel = k.m_iLightLevel;
  m_iMaterialLevel = k.m_iMaterialLevel;
  std::copy(std::begin(k.m_idTargets), std::end(k.m_idTargets), m_idTargets);
  m_kBackColor = k.m_kBackColor;
  m_bDisplayLists = k.m_bDisplayLists;
  std::copy(aKept, aKept + QV_SCREENSIZE_COUNT, m_aScreenSizes);
  return *this;
}

void QvSystemInfo::Reset() {
  QvSystemInfo kDefaults;
  // The assignment below would overwrite the kept fields with defaults, so their present values
  // are first moved into the default record and come back with it.
  std::copy(std::begin(m_idTargets), std::end(m_idTargets), kDefaults.m_idTargets);
  kDefaults.m_kBackColor = m_kBackColor;
  kDefaults.m_bDisplayLists = m_bDisplayLists;
  *this = kDefaults;  // assignment keeps this record's screen metrics
}

// ---- GL user-interface colours ----

const float* QvSystemInfo::Shade(int eShade) const {
  // Design mode overrides the chosen scheme without changing m_iGLUIScheme, so leaving design mode
  // brings the earlier colours back.
  const int iScheme = m_bDesignMode ? QV_GLUISCHEME_DESIGN : m_iGLUIScheme;
  // The result is never null, which lets the one-component getters index it directly. It points
  // into the shared table, so a later Set_fGLUIColor shows through it.
  return InTable(eShade, iScheme) ? s_aafGLUIColors[iScheme][eShade] : s_aafGLUIColors[0][0];
}

void QvSystemInfo::Get_fGLUIColor(int eShade, float* pfR, float* pfG, float* pfB, float* pfA) const {
  const float* p = Shade(eShade);
  *pfR = p[0];
  *pfG = p[1];
  *pfB = p[2];
  // Only alpha is optional; the three colour outputs are written unconditionally and must point to
  // real floats.
  if (pfA) *pfA = p[3];
}

// Writes to the scheme in m_iGLUIScheme even in design mode, when the getters read scheme 2. With
// scheme 0 chosen and design mode on, the new colour shows only once design mode is off.
void QvSystemInfo::Set_fGLUIColor(int eShade, float r, float g, float b, float a) {
  if (!InTable(eShade, m_iGLUIScheme)) return;
  float* p = s_aafGLUIColors[m_iGLUIScheme][eShade];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

// ---- Screen metrics and control points ----

bool QvSystemInfo::DefScreenSizes() {
  GLdouble afModel[16], afProjection[16];
  GLint aiViewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, afModel);
  glGetDoublev(GL_PROJECTION_MATRIX, afProjection);
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  GLdouble x0 = 0, y0 = 0, z0 = 0;
  // Window point (0, 0) at depth 0 is the common start of all nine measurements, so it is
  // unprojected once. gluUnProject fails when the combined matrix cannot be inverted.
  const bool bOrigin = gluUnProject(0, 0, 0, afModel, afProjection, aiViewport, &x0, &y0, &z0) == GL_TRUE;
  for (int i = 0; i < QV_SCREENSIZE_COUNT; ++i) {
    qvScreenSize& size = m_aScreenSizes[i];
    // Set before the measurement, so the pixel size returns to its default even when the world
    // size cannot be measured.
    size.m_nPixels = kDefaultPixels[i];
    GLdouble x = 0, y = 0, z = 0;
    // A singular view (no context, a degenerate matrix) keeps the last measured size.
    if (!bOrigin || gluUnProject(size.m_nPixels, size.m_nPixels, 0, afModel, afProjection, aiViewport, &x, &y, &z) != GL_TRUE)
      continue;
    // The length runs along the diagonal of an n by n pixel square, not along its side. In a
    // parallel view with 0.5 units per pixel, n = 3 gives offsets of 1.5 and 1.5 and a size of
    // about 2.12.
    size.m_fWorldSize = static_cast<float>(std::sqrt((x - x0) * (x - x0) + (y - y0) * (y - y0) + (z - z0) * (z - z0)));
  }
  return true;
}

// The counter lives in this record, not in the array, so two arrays cannot be filled in turns. The
// last slot written is 9599; from a count of 9600 on, calls do nothing.
void QvSystemInfo::Add_ctl(const QvVector4f& vSource, QvVector4f* pvDest) {
  if (m_nCtlCount >= QV_MAX_CTL_POINTS) return;
  QvVector4f& vSlot = pvDest[m_nCtlCount];
  // The source may already be the slot it would be copied to. The copy is then skipped, but the
  // point still counts.
  if (&vSlot != &vSource) {
    vSlot.m_fX = vSource.m_fX;
    vSlot.m_fY = vSource.m_fY;
    vSlot.m_fZ = vSource.m_fZ;
    vSlot.m_fW = vSource.m_fW;
  }
  ++m_nCtlCount;
}
