// The camera in the scene: its wireframe icon, the line of sight and frustum of a selected camera,
// and the safe-frame ring of the camera the scene is seen through. Everything is immediate GL on
// the drawing thread; each operation pops exactly what it pushed and restores the switches it set.
#include "geometry/GGEO_CAMERA.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_TRANSFORM.h"

#include <GL/gl.h>

#include <cmath>

namespace {

struct qvPoint3f {
  float x, y, z;
};

// Points in pairs (segments) or as one strip.
void Lines_GL(const qvPoint3f* p, int n, GLenum eKind, float s) {
  // The points are taken in the current local frame, in whatever colour and line width the caller
  // has set. As GL_LINES, n has to be even, since GL drops an unpaired last point.
  glBegin(eKind);
  for (int i = 0; i < n; ++i) glVertex3f(p[i].x * s, p[i].y * s, p[i].z * s);
  glEnd();
}

// The drawing colour: the pick colour while pick colours are drawn.
void Color_GL(bool bPick, const double* rgb) {
  // Alpha is forced to 1 in both cases, so a blend that is still switched on can't mix the pick
  // colour with what lies behind it.
  if (bPick) {
    double rgba[4] = {0.0, 0.0, 0.0, 1.0};
    QvItem::ColorMap_Get_cDrawerItem(rgba);
    glColor4d(rgba[0], rgba[1], rgba[2], 1.0);
  } else {
    glColor4d(rgb[0], rgb[1], rgb[2], 1.0);
  }
}

// Both pipelines turned into the camera's local frame, +z towards the target.
void PushLocalFrame(QvTransform& transform, double fRoll) {
  // The software stack and the GL stack must receive the same steps in the same order, or what is
  // drawn and what the software pipeline computes would part. Each call needs one PopLocalFrame.
  QvItem::m_pipelineQV.PushT1();
  QvPipelineGL::ext_glPushMatrix(false);
  transform.GenLocalTransform(false);
  transform.GenLocalTransform_GL(false);
  if (fRoll != 0.0) {
    const QvMatrix4f mRoll(-fRoll, QV_AXIS_Z);
    QvItem::m_pipelineQV.PreMultiply(&mRoll);
    glRotated(-fRoll, 0.0, 0.0, 1.0);
  }
  // Added last, so it acts on a vertex first: a point drawn at (0, 0, 5) becomes (0, 0, -5) in
  // camera space, five units in front of an eye that looks along −z.
  const QvMatrix4f mFlip(1.0, 1.0, -1.0, QV_TRANSFORM_SCALE);
  QvItem::m_pipelineQV.PreMultiply(&mFlip);
  glScaled(1.0, 1.0, -1.0);
}

void PopLocalFrame() {
  QvPipelineGL::ext_glPopMatrix(true);
  QvItem::m_pipelineQV.PopT1();
}

}  // namespace

// ---- Safe frame ---------------------------------------------------------------------------------

void QvSafeFrame::Draw_GL(double f, double zn, double zf, int w, int h) const {
  // Both heights are divisors below. Leaving here, before any switch is touched, means there is
  // nothing to restore.
  if (w <= 0 || h <= 0 || m_nRenderNy <= 0) return;
  const GLboolean bDepth = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean bLighting = glIsEnabled(GL_LIGHTING);
  const GLboolean bBlend = glIsEnabled(GL_BLEND);
  GLint iSrc = GL_ONE, iDst = GL_ZERO;
  glGetIntegerv(GL_BLEND_SRC, &iSrc);
  glGetIntegerv(GL_BLEND_DST, &iDst);
  // Without the depth test the ring covers the scene whatever its depth, and GL writes no depth
  // for it either.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const QvSystemInfo& k = QvItem::m_systemInfo;
  glColor4d(k.Get_fGLUIColor_R(QV_GLUISHADE_2) * m_fIntensity, k.Get_fGLUIColor_G(QV_GLUISHADE_2) * m_fIntensity,
            k.Get_fGLUIColor_B(QV_GLUISHADE_2) * m_fIntensity, m_fOpacity);
  // The ring's sizes grow with d, so its outline on screen doesn't depend on the depth chosen;
  // halfway keeps it clear of both clipping planes. Distances 1 and 99 give 50.
  const double d = (zn + zf) * 0.5;
  const double fOuter = GetOuterFov(f, w, h);
  // Half the height seen at depth d is tan(angle / 2) · d. With an outer angle of 90 degrees and d
  // = 50, Ho is 50, and a 1600 × 800 window gives Wo = 100. The inner half sizes use the camera's
  // own angle and the render aspect instead: 60 degrees and 1920 × 1080 give about 28.9 and 51.3.
  const float Ho = static_cast<float>(std::tan(fOuter * 0.5 * 0.017453292) * d);
  const float Wo = static_cast<float>(w) * Ho / static_cast<float>(h);
  const float Hi = static_cast<float>(std::tan(f * 0.5 * 0.017453292) * d);
  const float Wi = static_cast<float>(m_nRenderNx) * Hi / static_cast<float>(m_nRenderNy);
  const float z = static_cast<float>(d);
  // Outer and inner corners alternate, from bottom left through top left, top right and bottom
  // right. Repeating the first pair closes the ring: ten vertices make four quads, and the middle
  // stays open.
  const float af[10][2] = {{-Wo, -Ho}, {-Wi, -Hi}, {-Wo, Ho}, {-Wi, Hi}, {Wo, Ho},
                           {Wi, Hi},   {Wo, -Ho},  {Wi, -Hi}, {-Wo, -Ho}, {-Wi, -Hi}};
  glShadeModel(GL_FLAT);
  glBegin(GL_QUAD_STRIP);
  for (const auto& p : af) glVertex3f(p[0], p[1], z);
  glEnd();
  glShadeModel(GL_SMOOTH);

  glBlendFunc(static_cast<GLenum>(iSrc), static_cast<GLenum>(iDst));
  if (!bBlend) glDisable(GL_BLEND);
  if (bLighting) glEnable(GL_LIGHTING);
  if (bDepth) {
    glEnable(GL_DEPTH_TEST);
    QvWindowDepth::Touch();
  }
}

void QvCamera::DrawSafeFrame_GL(int w, int h) {
  if (!m_spTransform) return;
  PushLocalFrame(*m_spTransform, m_fRoll);
  m_SafeFrame.Draw_GL(m_fFov, m_fZn, m_fZf, w, h);
  PopLocalFrame();
}

// ---- Camera -------------------------------------------------------------------------------------

bool QvCamera::Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) {
  // Set before the early returns and before any colour is chosen, because Color_GL asks the colour
  // map for the drawer's pick colour. Locking the weak pointer yields an empty pointer, not an
  // exception, for a camera no shared pointer holds.
  QvItem::ColorMap_Set_spDrawerItem(weak_from_this().lock());
  if (m_id == QvItem::m_systemInfo.m_idTargets[QV_TARGETID_CAMERA]) return true;
  if (!m_spTransform) return true;
  PushLocalFrame(*m_spTransform, 0.0);
  const bool bPick = QvItem::m_ePipeMode == 1;
  if (m_bSelected) {
    double rgb[3];
    QvColorRgba::Index_To_NormalizedRgb(QvItem::m_systemInfo.m_eSelectedColor, rgb);
    Color_GL(bPick, rgb);
    // Wider lines while picking give the pointer more to hit.
    glLineWidth(bPick ? 4.0f : 1.0f);
    // In the local frame the target lies on +z at exactly this distance, so the line of sight
    // needs no other coordinates.
    const float L = static_cast<float>((m_vPos - m_vTarget).Get_fLength());
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, L);
    glEnd();
    glPointSize(5.0f);
    glBegin(GL_POINTS);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, 0.0f, L);
    glEnd();
    // The frustum takes the aspect of the render size, not the window's. At 90 degrees t is 1, so
    // with 1920 × 1080 and a far distance of 100 the far rectangle reaches 100 up and about 177.8
    // sideways.
    const double t = std::tan(m_fFov * 0.5 * 0.017453);
    const double a = QvSafeFrame::m_nRenderNy > 0
                         ? static_cast<double>(QvSafeFrame::m_nRenderNx) / QvSafeFrame::m_nRenderNy
                         : 1.0;
    const float h = static_cast<float>(t * m_fZf), w = static_cast<float>(a * t * m_fZf), zf = static_cast<float>(m_fZf);
    const qvPoint3f aFar[4] = {{-w, -h, zf}, {-w, h, zf}, {w, h, zf}, {w, -h, zf}};
    glBegin(GL_LINES);
    for (const qvPoint3f& p : aFar) {
      glVertex3f(0.0f, 0.0f, 0.0f);
      glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
    Lines_GL(aFar, 4, GL_LINE_LOOP, 1.0f);
    // The same t and a as for the far rectangle put the near corners exactly on the four edges
    // drawn from the eye.
    const float hn = static_cast<float>(t * m_fZn), wn = static_cast<float>(a * t * m_fZn), zn = static_cast<float>(m_fZn);
    const qvPoint3f aNear[4] = {{-wn, -hn, zn}, {-wn, hn, zn}, {wn, hn, zn}, {wn, -hn, zn}};
    Lines_GL(aNear, 4, GL_LINE_LOOP, 1.0f);
  }
  Draw3dIcon_GL();
  PopLocalFrame();
  return true;
}

// Expects the local frame to be pushed already, as Draw_GL does; the lens then points along +z at
// the target.
void QvCamera::Draw3dIcon_GL() {
  // A world size of 16.6 with an icon scale of 1 draws the points below as written; 33.2 doubles
  // them, so the body, 0.5 long, becomes 1 long.
  const float s = static_cast<float>(QvItem::m_systemInfo.m_fWorldSize / 16.600000381469727) *
                  static_cast<float>(QvItem::m_systemInfo.m_fIconScale);
  const bool bPick = QvItem::m_ePipeMode == 1;
  double rgb[3];
  QvColorRgba::Index_To_NormalizedRgb(m_bSelected ? QV_COLORINDEX_WHITE : QV_COLORINDEX_BLACK, rgb);
  Color_GL(bPick, rgb);
  glLineWidth(bPick ? 4.0f : 1.0f);
  // One strip goes round the left side, crosses over and goes round the right side, which covers
  // nine of the box's twelve edges. The three pairs in aBodyEdges add the other crossings.
  static const qvPoint3f aBodySides[10] = {
      {-0.1f, -0.15f, -0.25f}, {-0.1f, -0.15f, 0.25f}, {-0.1f, 0.15f, 0.25f}, {-0.1f, 0.15f, -0.25f},
      {-0.1f, -0.15f, -0.25f}, {0.1f, -0.15f, -0.25f}, {0.1f, -0.15f, 0.25f}, {0.1f, 0.15f, 0.25f},
      {0.1f, 0.15f, -0.25f},   {0.1f, -0.15f, -0.25f}};
  static const qvPoint3f aBodyEdges[6] = {{-0.1f, -0.15f, 0.25f}, {0.1f, -0.15f, 0.25f}, {-0.1f, 0.15f, 0.25f},
                                          {0.1f, 0.15f, 0.25f},   {-0.1f, 0.15f, -0.25f}, {0.1f, 0.15f, -0.25f}};
  static const qvPoint3f aLensLeft[5] = {{-0.05f, -0.05f, 0.25f}, {-0.05f, -0.05f, 0.5f}, {-0.05f, 0.05f, 0.5f},
                                         {-0.05f, 0.05f, 0.25f},  {-0.05f, -0.05f, 0.25f}};
  static const qvPoint3f aLensRight[5] = {{0.05f, -0.05f, 0.25f}, {0.05f, -0.05f, 0.5f}, {0.05f, 0.05f, 0.5f},
                                          {0.05f, 0.05f, 0.25f},  {0.05f, -0.05f, 0.25f}};
  static const qvPoint3f aLensEdges[6] = {{-0.05f, 0.05f, 0.25f}, {0.05f, 0.05f, 0.25f},  {-0.05f, 0.05f, 0.5f},
                                          {0.05f, 0.05f, 0.5f},   {-0.05f, -0.05f, 0.5f}, {0.05f, -0.05f, 0.5f}};
  // A single closed outline in the plane x = 0, above the body's top at y = 0.15. It narrows to y
  // 0.3 to 0.4 at z = 0, where aReelDivider cuts it into two reels.
  static const qvPoint3f aReels[15] = {{0, 0.3f, 0.3f},  {0, 0.4f, 0.3f},   {0, 0.5f, 0.2f},  {0, 0.5f, 0.1f},
                                       {0, 0.4f, 0.0f},  {0, 0.5f, -0.1f},  {0, 0.5f, -0.2f}, {0, 0.4f, -0.3f},
                                       {0, 0.3f, -0.3f}, {0, 0.2f, -0.2f},  {0, 0.2f, -0.1f}, {0, 0.3f, 0.0f},
                                       {0, 0.2f, 0.1f},  {0, 0.2f, 0.2f},   {0, 0.3f, 0.3f}};
  static const qvPoint3f aReelDivider[2] = {{0, 0.4f, 0.0f}, {0, 0.3f, 0.0f}};
  Lines_GL(aBodySides, 10, GL_LINE_STRIP, s);
  Lines_GL(aBodyEdges, 6, GL_LINES, s);
  Lines_GL(aLensLeft, 5, GL_LINE_STRIP, s);
  Lines_GL(aLensRight, 5, GL_LINE_STRIP, s);
  Lines_GL(aLensEdges, 6, GL_LINES, s);
  Lines_GL(aReels, 15, GL_LINE_STRIP, s);
  Lines_GL(aReelDivider, 2, GL_LINES, s);
}

// The grid draws itself mapped once it can; until then there is nothing to draw.
bool QvCamera::DrawGrid_GL(bool bCull) {
  // The grid is static, so every camera draws the same one. The result is true with or without it.
  if (m_spGrid) m_spGrid->DrawMapped_GL(1, bCull);
  return true;
}
