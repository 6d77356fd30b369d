// QvGeometry frame drawing: the letterboxed frame of a slide with its rim, icons and frame texts;
// inside it the view set-up, lights, back layer, grid, the scene tree, front layer and safe frame;
// the draw modes' GL state; the node diagram; the vertex buffers handed to the meshes.
//
// Sections:
// ---- The whole frame ----
// ---- The layers of one frame ----
// ---- Draw-mode state and lights ----
// ---- Back and front layers and the grid ----
// ---- The scene as an item ----
// ---- The node diagram ----
// ---- Vertex buffers ----
// ---- Off-screen drawing ----
#include "geometry/GGEO_GEOMETRY.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "basics/QvOSDisplayLink.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_FBO_PREVIEW.h"
#include "geometry/GSITEM_DRAW_NODES.h"
#include "geometry/GSITEM_FRAMEMESH.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvKeptPicture.h"
#include "geometry/QvWindowPixels.h"

namespace {

constexpr int kUIAtlas = QV_SUBTEX_MEDIA_ICONS;
constexpr int kIconAutoAudio = 14;
// The interaction-mode icons, by qvGeoInteract (Modeling has none).
constexpr int kIconMedia[4] = {15, 16, 17, 18};
constexpr int kBackdropFrames[3] = {0, 19, 20};
bool PickPass() { return QvItem::m_ePipeMode == 1; }

// A 2D projection of the frame with a fresh model view, unlit and without depth, for the layers
// that lie flat on the frame; End2D undoes it and gives back the lighting and depth test the mode
// had, which Begin2D returns (a pick pass stays unlit, or its pick colours would be shaded).
struct qvState2D {
  GLboolean bLit;
  GLboolean bDepth;
};

qvState2D Begin2D(float x0, float y0, float x1, float y1) {
  const qvState2D was{glIsEnabled(GL_LIGHTING), glIsEnabled(GL_DEPTH_TEST)};
  const float afBox[4] = {x0, y0, x1, y1};
  QvGeoGL::PushMatrices_GL(nullptr, afBox);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  return was;
}

void End2D(const qvState2D& was) {
  if (was.bLit) glEnable(GL_LIGHTING);
  if (was.bDepth) {
    glEnable(GL_DEPTH_TEST);
    QvWindowDepth::Touch();
  }
  QvGeoGL::PopMatrices_GL();
}

// GL takes a spot cut-off of 0 to 90 degrees, or 180 for no cone; a wider cone lights as 90 does
// rather than leaving the previous light's cut-off in place.
float SpotCutOff(double fConeAngle) {
  if (fConeAngle >= 180.0) return 180.0f;
  return static_cast<float>(std::clamp(fConeAngle, 0.0, 90.0));
}

void SetLight_GL(GLenum eLight, const float* pfDiffuse, const float* pfPos, float fCutOff, const float* pfDir,
                 const float* pfAmbient) {
  static const float kSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  if (pfAmbient) glLightfv(eLight, GL_AMBIENT, pfAmbient);
  glLightfv(eLight, GL_DIFFUSE, pfDiffuse);
  glLightfv(eLight, GL_SPECULAR, kSpecular);
  glLightfv(eLight, GL_POSITION, pfPos);
  glLightf(eLight, GL_SPOT_CUTOFF, fCutOff);
  glLightfv(eLight, GL_SPOT_DIRECTION, pfDir);
  glEnable(eLight);
}

void Get_cLightDiffuse(QvLight& light, float* rgba) {
  double c[4] = {1.0, 1.0, 1.0, 1.0};
  light.Get_cColor(QV_PATHPART_FILL, c);
  for (int i = 0; i < 3; ++i) rgba[i] = static_cast<float>(c[i]);
  rgba[3] = 1.0f;
}

// The frame's pixels (x, y, width, height) and the strips around them out to an outer rectangle,
// each drawn by the function given (x0, y0, x1, y1): below, above, left, right.
template <class F>
void ForEachStripAround(const GLint* aiFrame, float x0, float y0, float x1, float y1, F fnStrip) {
  const float fx0 = static_cast<float>(aiFrame[0]), fy0 = static_cast<float>(aiFrame[1]);
  const float fx1 = fx0 + static_cast<float>(aiFrame[2]), fy1 = fy0 + static_cast<float>(aiFrame[3]);
  fnStrip(x0, y0, x1, fy0);
  fnStrip(x0, fy1, x1, y1);
  fnStrip(x0, fy0, fx0, fy1);
  fnStrip(fx1, fy0, x1, fy1);
}

// The backdrop, black below to grey 0.15 above over the whole area, drawn only around the frame:
// the frame's pixels are the clear's. Each strip takes the grey of the whole area's ramp at its
// edges, so the ramp runs on unbroken across the strips. Where the rim, opaque, is laid over it
// next (aiRim: the window pixels the rim's outer rectangle surely covers, x1, y1, x2, y2; null for
// none), each strip is drawn once for each piece of its pixels below, above, left and right of
// those, scissored: the same ramp, none of it under the rim.
void DrawBackdrop_GL(float x0, float y0, float x1, float y1, const GLint* aiFrame, const int* aiRim) {
  const auto grey = [y0, y1](float y) { return y1 > y0 ? 0.15f * (y - y0) / (y1 - y0) : 0.0f; };
  GLint aiClip[4] = {0, 0, 0, 0};
  const bool bClip = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  glGetIntegerv(GL_SCISSOR_BOX, aiClip);
  ForEachStripAround(aiFrame, x0, y0, x1, y1, [&](float sx0, float sy0, float sx1, float sy1) {
    const float g0 = grey(sy0), g1 = grey(sy1);
    const auto Strip = [&]() {
      QvGeoGL::SmoothQuad_GL_2D(g0, g0, g0, 1.0f, sx0, sy0, g0, g0, g0, 1.0f, sx1, sy0, g1, g1, g1, 1.0f, sx1, sy1, g1,
                                g1, g1, 1.0f, sx0, sy1);
    };
    QvWindowPixels px;
    if (!aiRim || !QvWindowPixelsOf(sx0, sy0, sx1, sy1, &px)) return Strip();
    const int a[4] = {static_cast<int>(std::floor(px.x1)), static_cast<int>(std::floor(px.y1)),
                      static_cast<int>(std::ceil(px.x2)), static_cast<int>(std::ceil(px.y2))};
    const int* h = aiRim;
    const int aaPieces[4][4] = {{a[0], a[1], a[2], std::min(a[3], h[1])},
                                {a[0], std::max(a[1], h[3]), a[2], a[3]},
                                {a[0], std::max(a[1], h[1]), std::min(a[2], h[0]), std::min(a[3], h[3])},
                                {std::max(a[0], h[2]), std::max(a[1], h[1]), a[2], std::min(a[3], h[3])}};
    for (const auto& p : aaPieces) {
      int b[4] = {p[0], p[1], p[2], p[3]};
      if (bClip) {
        b[0] = std::max(b[0], aiClip[0]), b[1] = std::max(b[1], aiClip[1]);
        b[2] = std::min(b[2], aiClip[0] + aiClip[2]), b[3] = std::min(b[3], aiClip[1] + aiClip[3]);
      }
      if (b[2] <= b[0] || b[3] <= b[1]) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(b[0], b[1], b[2] - b[0], b[3] - b[1]);
      Strip();
    }
  });
  glScissor(aiClip[0], aiClip[1], aiClip[2], aiClip[3]);
  if (!bClip) glDisable(GL_SCISSOR_TEST);
}

// The rim: four strips around the frame's pixels out to its outer edges.
void DrawFrameRim_GL(float r, float g, float b, float x0, float y0, float x1, float y1, const GLint* aiFrame) {
  ForEachStripAround(aiFrame, x0, y0, x1, y1, [r, g, b](float sx0, float sy0, float sx1, float sy1) {
    QvGeoGL::FlatQuad_GL_2D(r, g, b, 1.0f, sx0, sy0, sx1, sy1);
  });
}

// Colour and depth of the area cleared when it is the whole viewport; otherwise of the frame's
// pixels alone (the backdrop strips paint the rest of the area, where nothing tests depth), the
// colour put off until the frame's background draws (QvPendingClear).
void ClearArea_GL(const QvColorRgba& kColor, float x0, float y0, float x1, float y1, const GLint* aiFrame) {
  GLint aiViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  const GLint aiArea[4] = {static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLint>(x1 - x0),
                           static_cast<GLint>(y1 - y0)};
  const bool bWhole = std::equal(aiArea, aiArea + 4, aiViewport);
  const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
  GLint aiScissor[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, aiScissor);
  if (!bWhole) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(aiFrame[0], aiFrame[1], aiFrame[2], aiFrame[3]);
  }
  const float afColor[4] = {static_cast<float>(kColor.m_fR), static_cast<float>(kColor.m_fG),
                            static_cast<float>(kColor.m_fB), static_cast<float>(kColor.m_fA)};
  glClearColor(afColor[0], afColor[1], afColor[2], afColor[3]);
  // The frame's pixels keep the depth of the view's own clear while nothing has written any since.
  if (bWhole || !QvWindowDepth::Get_bUntouched())
    glClear(bWhole ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
  QvWindowDepth::Touch();
  if (bWhole) return;
  QvPendingClear::Put(aiFrame, afColor);
  glScissor(aiScissor[0], aiScissor[1], aiScissor[2], aiScissor[3]);
  if (!bScissor) glDisable(GL_SCISSOR_TEST);
}

// Sets the scene's frame-cleared flag while its whole frame drawing has cleared the area in the
// frame's back colour, so that the frame's layers do not clear their pixels a second time.
class QvScopeFrameCleared {
public:
  explicit QvScopeFrameCleared(bool& bCleared) : m_bCleared(bCleared) { m_bCleared = true; }
  ~QvScopeFrameCleared() { m_bCleared = false; }
  QvScopeFrameCleared(const QvScopeFrameCleared&) = delete;
  QvScopeFrameCleared& operator=(const QvScopeFrameCleared&) = delete;

private:
  bool& m_bCleared;
};

}  // namespace

// ---- The whole frame ------------------------------------------------------------------------------

void QvGeometry::Get_LetterBox(float x0, float y0, float x1, float y1, int nMovieX, int nMovieY, bool bSlideShow,
                               float* pL, float* pB, float* pR, float* pT) {
  float W = (x1 - x0) - 32.0f;
  if (W >= static_cast<float>(nMovieX)) W = static_cast<float>(nMovieX);
  const float fRatio = static_cast<float>(nMovieY) / static_cast<float>(nMovieX);
  float H = W * fRatio;
  if (H > (y1 - y0)) {
    H = (y1 - y0) - (bSlideShow ? 2.0f : 32.0f);
    W = static_cast<float>(H * (1.0 / fRatio));
  }
  const float cx = x0 + (x1 - x0) / 2.0f, cy = y0 + (y1 - y0) / 2.0f;
  *pL = cx - W / 2.0f;
  *pB = cy - H / 2.0f;
  *pR = cx + W / 2.0f;
  *pT = cy + H / 2.0f;
}

namespace {
// The band over the frame that its signs take (DrawFrameSigns_GL): the tempo ends 56 over the
// frame's top. The one under it, for the play boxes and the bar number, is Get_fSignsBelow's.
constexpr float kSignsAbove = 60.0f;

// The frame's rim reaches 2 pixels past its sides and top (Draw_GL); a corner icon keeps 4 more.
constexpr float kRimSide = 2.0f, kRimTop = 2.0f, kIconGap = 4.0f;
// The side of a corner icon's square given the room between the area's corner and the rim, across
// or down: 64 where it has that much; else as much as it has, down to 16; else none (0): a 64 square
// in the corner ran over the frame's corner whenever the frame came within 76 pixels of the
// area's top and side, as at 1280 x 800.
float CornerIconSide(float fRoom) {
  constexpr float kFull = 64.0f, kLeast = 16.0f;
  if (fRoom >= kFull) return kFull;
  return fRoom >= kLeast ? std::floor(fRoom) : 0.0f;
}
}  // namespace

void QvGeometry::Get_FrameBox(float x0, float y0, float x1, float y1, int nMovieX, int nMovieY, bool bSlideShow,
                              float* pL, float* pB, float* pR, float* pT) {
  Get_LetterBox(x0, y0, x1, y1, nMovieX, nMovieY, bSlideShow, pL, pB, pR, pT);
  if (bSlideShow) return;
  // A frame too narrow for the play boxes side by side has them one above the other: its band
  // under it is the deeper one, found again for the frame the first band leaves (narrower still).
  const float L = *pL, B = *pB, R = *pR, T = *pT;
  const auto Fit = [&](float fBelow) {
    *pL = L, *pB = B, *pR = R, *pT = T;
    const float fRoom = (y1 - y0) - kSignsAbove - fBelow;
    if (fRoom < kSignsAbove || (y1 - *pT >= kSignsAbove && *pB - y0 >= fBelow)) return;
    // The frame's width follows its height, about the same centre across; its height is what the
    // bands leave, centred between them.
    const float H = std::min(*pT - *pB, fRoom), W = (*pR - *pL) * H / (*pT - *pB);
    const float cx = (*pL + *pR) / 2.0f, cy = y0 + fBelow + fRoom / 2.0f;
    *pL = cx - W / 2.0f;
    *pR = cx + W / 2.0f;
    *pB = cy - H / 2.0f;
    *pT = cy + H / 2.0f;
  };
  Fit(kfSignsBelowOneLine);
  if (Get_bSlidePlayStacked(*pL, *pR)) Fit(kfSignsBelowStacked);
}

bool QvGeometry::Get_bFillsArea_GL() const {
  return !(m_bRendering || PickPass() || Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES ||
           m_eGeometry == QV_GEOMETRY_CHILD_PREVIEW_MATERIAL);
}

// The signs over the area around the letter box (x0 to x1, below y1) and the frame (L, B)..(R, T): the
// slide's own audio and the interaction mode's icons, the slide's number, tempo, bar and play texts
// and its exercise steps' boxes.
void QvGeometry::DrawFrameSigns_GL(const boost::shared_ptr<const QvSlide>& spSlide, bool bSlideShow, float x0, float x1,
                                   float y1, float L, float B, float R, float T) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  // The corner icons stand 6 pixels in from the area's top corners, clear of the frame's rim.
  const float fDown = CornerIconSide(y1 - 6.0f - (T + kRimTop + kIconGap));
  if (!bSlideShow && spSlide && spHost->Get_bSlideMediaSet(spSlide, 0)) {
    const float s = std::max(CornerIconSide(L - kRimSide - kIconGap - (x0 + 6.0f)), fDown);
    if (s > 0.0f)
      spDraw->Draw_GLTextureUI(kUIAtlas, kIconAutoAudio, x0 + 6.0f, y1 - 6.0f - s, x0 + 6.0f + s, y1 - 6.0f, 1.0f, 0);
  }
  const int eInteract = static_cast<int>(spHost->Get_eGeoInteract());
  if (!bSlideShow && eInteract >= 1 && eInteract <= 3) {
    const float s = std::max(CornerIconSide(x1 - 6.0f - (R + kRimSide + kIconGap)), fDown);
    if (s > 0.0f)
      spDraw->Draw_GLTextureUI(kUIAtlas, kIconMedia[eInteract], x1 - 6.0f - s, y1 - 6.0f - s, x1 - 6.0f, y1 - 6.0f,
                               1.0f, 0);
  }
  if (spSlide) {
    if (spHost->Get_bShowSlideNumbers()) Draw_FrameText_SLIDE_NUMBER(spSlide, L, B, R, T);
    if (!bSlideShow) {
      Draw_FrameText_BPM(QV_FLOATINGBOX_3D_FRAME, spSlide, L, B, R, T);
      Draw_FrameText_BAR_NUMBER(QV_FLOATINGBOX_3D_FRAME, spSlide, L, B, R, T);
      Draw_FrameText_SLIDEPLAY_INLINE(QV_FLOATINGBOX_3D_FRAME, spSlide, L, B, R, T);
    }
    Draw_EXSTEP_NAV_BOXES(QV_FLOATINGBOX_3D_FRAME, spSlide, L, B, R, T);
  }
}

bool QvGeometry::Draw_GL(float x0, float y0, float x1, float y1, bool bFlag, float fZoom, QvSliderData* pSlider) {
  if (!Get_bFillsArea_GL()) return DrawFrameLayers_GL(x0, y0, x1, y1, bFlag, fZoom, pSlider);

  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const bool bSlideShow = spHost->Get_bSlideShow();
  glDisable(GL_DEPTH_TEST);
  const boost::shared_ptr<QvItem> spCanvas = spHost->Get_spTargetSlideCanvasItem();
  unsigned nMovieX = 512, nMovieY = 512, nFps = 30;
  if (spCanvas) Get_nMovieResolutionSize(spCanvas->Get_eMovieResolution(), nMovieX, nMovieY, nFps);

  float L = 0, B = 0, R = 0, T = 0;
  Get_FrameBox(x0, y0, x1, y1, static_cast<int>(nMovieX), static_cast<int>(nMovieY), bSlideShow, &L, &B, &R, &T);
  // The frame's own pixels: the layers are clipped to them.
  const GLint aiFrame[4] = {static_cast<GLint>(L), static_cast<GLint>(B), static_cast<GLsizei>(R - L),
                            static_cast<GLsizei>(T - B)};

  // Each pixel is filled once: the frame is cleared in its back colour (the whole area when it is
  // the whole view: one clear of the whole view is nearly free on a tiled renderer, where a clipped
  // clear costs as much as drawing a quad), then the rim around it and the backdrop around the rim.
  ClearArea_GL(m_kBackColor, x0, y0, x1, y1, aiFrame);
  {
    // The backdrop and the rim are opaque.
    const QvScopeOpaqueFill opaque;
    const float afRim[4] = {L - 2.0f, B - 3.0f, R + 2.0f, T + 2.0f};
    int aiRim[4] = {0, 0, 0, 0};
    const bool bRimCovers = QvGeoGL::m_bCoveredLeftOut && QvGeoGL::Get_bBlendReplacesOpaque() &&
                            !glIsEnabled(GL_STENCIL_TEST) &&
                            QvWindowPixelsCovered(afRim[0], afRim[1], afRim[2], afRim[3], aiRim);
    DrawBackdrop_GL(x0, y0, x1, y1, aiFrame, bRimCovers ? aiRim : nullptr);
    glDisable(GL_DEPTH_TEST);
    if (!bSlideShow && spCanvas && spCanvas->m_bSelected)
      DrawFrameRim_GL(1.0f, 1.0f, 0.0f, afRim[0], afRim[1], afRim[2], afRim[3], aiFrame);
    else
      DrawFrameRim_GL(0.2f, 0.2f, 0.2f, afRim[0], afRim[1], afRim[2], afRim[3], aiFrame);
  }

  {
    GLint aiScissor[4] = {0, 0, 0, 0};
    const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, aiScissor);
    glEnable(GL_SCISSOR_TEST);
    glScissor(aiFrame[0], aiFrame[1], aiFrame[2], aiFrame[3]);
    const QvScopeFrameCleared cleared(m_frameState.Edit().bFrameCleared);
    DrawFrameLayers_GL(L, B, R, T, bFlag, fZoom, pSlider);
    // A frame that drew nothing still shows its back colour.
    QvPendingClear::Make();
    glScissor(aiScissor[0], aiScissor[1], aiScissor[2], aiScissor[3]);
    if (!bScissor) glDisable(GL_SCISSOR_TEST);
  }

  // Around the frame, in window space over the whole area.
  DrawFrameSigns_GL(spCanvas ? spCanvas->Get_spParentSlide() : nullptr, bSlideShow, x0, x1, y1, L, B, R, T);
  Record_DrawnFrame(spCanvas ? spCanvas->Get_spParentSlide() : nullptr);
  return true;
}

void QvGeometry::Record_DrawnFrame(const boost::shared_ptr<const QvSlide>& spPageSlide) {
  if (PickPass()) return;
  qvDrawnFrame kDrawn;
  kDrawn.wpPageSlide = spPageSlide;
  kDrawn.wpSceneSlide = Get_spAssociatedSlide();
  if (const boost::shared_ptr<QvCamera> spCamera = Get_spCamera()) {
    kDrawn.vPos = spCamera->Get_vPos();
    kDrawn.vTarget = spCamera->Get_vTarget();
  }
  Note_DrawnFrame(kDrawn);
}

// ---- The layers of one frame ----------------------------------------------------------------------

namespace {

// The frame draws on fresh projection and model-view matrices, pipeline transforms and
// attributes; the pop gives back what the push saved.
void FrameLayers_PushState() {
  QvItem::m_pipelineQV.PushT1AndT2();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glPushAttrib(0xFFFFF);
}

void FrameLayers_PopState() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  QvItem::m_pipelineQV.PopT2AndT1();
  glPopAttrib();
}

// The frame's state for one draw: pushed when made, given back on every way out.
struct qvFrameLayersState {
  qvFrameLayersState() { FrameLayers_PushState(); }
  ~qvFrameLayersState() { FrameLayers_PopState(); }
  qvFrameLayersState(const qvFrameLayersState&) = delete;
  qvFrameLayersState& operator=(const qvFrameLayersState&) = delete;
};

// The view's transforms for a frame of nNx × nNy at (ix0, iy0): the camera's, or the ortho
// view's; gives the view's default light place and the viewpoint the grid is drawn for.
void FrameLayers_ViewTransform(bool bCameraView, QvCamera& camera, QvOrtho& ortho, int nNx, int nNy, int ix0, int iy0,
                               QvVector4f* pvLightPos, qvViewpoint* peGridViewpoint) {
  if (bCameraView) {
    // The camera fits its distances only when its transform is rebuilt; the frame's box is new.
    if (camera.m_bAutoAdjustZ) camera.UpdateZnAndZf();
    camera.GenCurrentTransform_GDI(1, 1, nNx, nNy, nNx, nNy, 0, 0);
    camera.GenCurrentTransform_GL(nNx, nNy, ix0, iy0);
    camera.Get_vDefaultLightPos(pvLightPos);
    return;
  }
  ortho.GenCurrentTransform_GDI(nNx, nNy, ix0, iy0);
  ortho.GenCurrentTransform_GL(nNx, nNy, ix0, iy0);
  ortho.Get_vDefaultLightPos(pvLightPos);
  *peGridViewpoint = ortho.Get_eViewpoint();
}

// The camera's safe frame, sized for the slide canvas's movie resolution (400 × 400 without one).
void FrameLayers_SafeFrame(QvItemHost& host, QvCamera& camera, int nNx, int nNy) {
  unsigned nRenderX = 400, nRenderY = 400, nFps = 30;
  if (const boost::shared_ptr<QvItem> spCanvas = host.Get_spTargetSlideCanvasItem())
    Get_nMovieResolutionSize(spCanvas->Get_eMovieResolution(), nRenderX, nRenderY, nFps);
  QvSafeFrame::Set_nRenderNx(static_cast<int>(nRenderX));
  QvSafeFrame::Set_nRenderNy(static_cast<int>(nRenderY));
  camera.DrawSafeFrame_GL(nNx, nNy);
}

}  // namespace

void QvGeometry::PlaceAutoLight(const QvVector4f& vLightPos) {
  const boost::shared_ptr<QvLight> spPoint = Get_spLight_ByType(QV_LIGHT_POINT);
  if (!spPoint || !spPoint->m_bAutoPosition) return;
  const QvVector4f& v = spPoint->m_vPos;
  if (v.m_fX == vLightPos.m_fX && v.m_fY == vLightPos.m_fY && v.m_fZ == vLightPos.m_fZ) return;
  spPoint->m_vPos = vLightPos;
  spPoint->UpdateTransform();
}

void QvGeometry::PlaceAutoLight_FromView() {
  // A save places the light the scene has; asking by type would make a light the scene never had.
  if (!m_spLight_ByType[QV_LIGHT_POINT]) return;
  const boost::shared_ptr<QvCamera> spCamera = Get_spCamera();
  const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho();
  QvVector4f vLightPos;
  if (m_eViewpoint == QV_VIEWPOINT_CAMERA && spCamera) {
    spCamera->Get_vDefaultLightPos(&vLightPos);
  } else if (m_eViewpoint != QV_VIEWPOINT_CAMERA && spOrtho) {
    spOrtho->Get_vDefaultLightPos(&vLightPos);
  } else {
    return;
  }
  PlaceAutoLight(vLightPos);
}

bool QvGeometry::DrawFrameLayers_GL(float x0, float y0, float x1, float y1, bool bFlag, float fZoom,
                                    QvSliderData* pSlider) {
  const qvGeoDrawMode eMode = Get_eGeoDrawMode();
  if (!PickPass()) Save_SelectContext(x0, y0, x1, y1, fZoom, pSlider);
  if (eMode == QV_GEODRAWMODE_NODES) {
    QvPendingClear::Make();
    DrawNodes_GL(x0, y0, x1, y1, bFlag, fZoom, pSlider);
    return true;
  }
  m_nNx = static_cast<unsigned>(x1 - x0 + 1.0f);
  m_nNy = static_cast<unsigned>(y1 - y0 + 2.0f);
  const int nNx = static_cast<int>(m_nNx), nNy = static_cast<int>(m_nNy);

  const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho();
  const boost::shared_ptr<QvCamera> spCamera = Get_spCamera();
  const boost::shared_ptr<QvGrid> spGrid = Get_spGrid();
  if (!spOrtho || !spCamera || !spGrid) return false;
  const qvFrameLayersState state;

  // Views with automatic near and far distances fit them to the scene as drawn now.
  PublishSceneBBox_ToViews();
  const bool bCameraView = m_eViewpoint == QV_VIEWPOINT_CAMERA;
  QvVector4f vLightPos;
  qvViewpoint eGridViewpoint = QV_VIEWPOINT_ORTHO_TOP;
  FrameLayers_ViewTransform(bCameraView, *spCamera, *spOrtho, nNx, nNy, static_cast<int>(x0), static_cast<int>(y0),
                            &vLightPos, &eGridViewpoint);
  PlaceAutoLight(vLightPos);

  const boost::shared_ptr<const QvSlide> spSlide = Get_spAssociatedSlide();
  // A material's preview scene belongs to no slide: it is its sphere alone, over its background.
  if (!spSlide && m_eGeometry == QV_GEOMETRY_CHILD_PREVIEW_MATERIAL) return DrawMaterialPreview_GL(eMode);
  if (!spSlide) return true;
  if (!DrawSlideLayers_GL(spSlide, eMode, x0, y0, x1, y1, spGrid, eGridViewpoint)) return false;
  if (!PickPass() && bCameraView && spCamera->m_SafeFrame.Get_bEnabled())
    FrameLayers_SafeFrame(*QvItemHost::Get_spItemHost(), *spCamera, nNx, nNy);
  return true;
}

// The preview's target is its own unit, cleared whatever the frame being drawn meanwhile had done.
bool QvGeometry::DrawMaterialPreview_GL(qvGeoDrawMode eMode) {
  // Only a scene drawn as a whole frame holds the flag to put back.
  const bool bFrameCleared = m_frameState.Get().bFrameCleared;
  if (bFrameCleared) m_frameState.Edit().bFrameCleared = false;
  Apply_DrawMode_GL(eMode);
  m_systemInfo.DefScreenSizes();
  const bool bDrawn = Draw_GL(eMode, false, nullptr, 0);
  if (bFrameCleared) m_frameState.Edit().bFrameCleared = true;
  return bDrawn;
}

// The slide's frame layers the teacher shows: the back, the grid around the page's cells, the 3D
// instrument's items and the front. False when an item failed to draw.
bool QvGeometry::DrawSlideLayers_GL(const boost::shared_ptr<const QvSlide>& spSlide, qvGeoDrawMode eMode, float x0,
                                    float y0, float x1, float y1, const boost::shared_ptr<QvGrid>& spGrid,
                                    qvViewpoint eGridViewpoint) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  Apply_DrawMode_GL(eMode);
  // The background is the first to draw into the frame: its kept picture may take the frame's
  // clear; anything after it finds the clear made.
  // What the page's cells read of the ground behind them is known by the picture copied in for it,
  // from the page's drawing to the cells' reading and no longer; its copy leaves out what the
  // last frame's plate asked.
  const QvCopiedPicture::Watch watch(spHost->Get_rCopiedInWindow(), spHost->Get_kPageLeaveOut());
  if (PickPass() || spHost->Get_bSlideFrameLayer(spSlide, QV_FRAMELAYER_BACK)) DrawFrameBackground_GL(x0, y0, x1, y1);
  QvPendingClear::Make();
  m_systemInfo.DefScreenSizes();
  const bool bInstrumentLayer = spHost->Get_bSlideFrameLayer(spSlide, QV_FRAMELAYER_3D_INSTRUMENT);
  // The grid goes around the page's notation cells, so that it never runs through their staves,
  // and before the instrument, which it never hides; with the cells hidden it crosses the page.
  const auto fnGrid = [&]() {
    if (bInstrumentLayer && spGrid->m_bVisible) Draw_GL_Grid(spGrid, eMode, eGridViewpoint);
  };
  const bool bCells = spHost->Get_bSlideFrameLayer(spSlide, QV_FRAMELAYER_FRONT) && !m_bDrawingGeoPreview;
  if (!PickPass()) {
    if (bCells) {
      spHost->DrawAroundCanvasCells_GL(x0, y0, x1, y1, fnGrid);
    } else {
      QvCopiedPicture::FillLeftOut();
      fnGrid();
    }
  }
  watch.End();
  if (bInstrumentLayer && !Draw_GL(eMode, false, nullptr, 0)) return false;
  if (spHost->Get_bSlideFrameLayer(spSlide, QV_FRAMELAYER_FRONT) && !m_bDrawingGeoPreview)
    DrawFrameForeground_GL(x0, y0, x1, y1);
  return true;
}

// ---- Draw-mode state and lights ---------------------------------------------------------------------

void QvGeometry::Apply_DrawMode_GL(qvGeoDrawMode eMode) {
  if (PickPass())
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  else
    glClearColor(static_cast<float>(m_kBackColor.m_fR), static_cast<float>(m_kBackColor.m_fG),
                 static_cast<float>(m_kBackColor.m_fB), static_cast<float>(m_kBackColor.m_fA));
  const bool bCleared = m_frameState.Get().bFrameCleared;
  if (bCleared) m_frameState.Edit().bFrameCleared = false;
  if (PickPass() || !bCleared) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (PickPass() || eMode != QV_GEODRAWMODE_SHADED) {
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
  } else {
    glShadeModel(GL_SMOOTH);
    glFrontFace(GL_CCW);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    EnableLights_GL();
    glDepthFunc(GL_LESS);
  }
  glEnable(GL_DEPTH_TEST);
  QvWindowDepth::Touch();
  if (eMode != QV_GEODRAWMODE_BBOX) PrepareForShaded();
}

int QvGeometry::EnableLights_GL() {
  // The light model's ambient is the visible Ambient light's colour; grey 0.2 without one.
  float afAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  if (const boost::shared_ptr<QvLight> spAmbient = Get_spLight_ByType(QV_LIGHT_AMBIENT))
    if (spAmbient->m_bVisible) Get_cLightDiffuse(*spAmbient, afAmbient);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, afAmbient);

  int n = 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_LIGHT]) {
    const boost::shared_ptr<QvLight> spLight = boost::dynamic_pointer_cast<QvLight>(spItem);
    if (!spLight || n > 7 || !spLight->m_bVisible) continue;
    const GLenum eLight = static_cast<GLenum>(GL_LIGHT0 + n);
    float afPos[4] = {static_cast<float>(spLight->m_vPos.m_fX), static_cast<float>(spLight->m_vPos.m_fY),
                      static_cast<float>(spLight->m_vPos.m_fZ), 1.0f};
    float afDiffuse[4];
    Get_cLightDiffuse(*spLight, afDiffuse);
    if (spLight->Get_eLight() == QV_LIGHT_POINT) {
      const float afDir[3] = {0.0f, -1.0f, 0.0f};
      SetLight_GL(eLight, afDiffuse, afPos, 180.0f, afDir, nullptr);
      SetGlobalLightPos(afPos, static_cast<unsigned>(n));
    } else if (spLight->Get_eLight() == QV_LIGHT_SPOT) {
      const QvVector4f vDir = spLight->Get_vLightDirection();
      const float afDir[3] = {static_cast<float>(vDir.m_fX), static_cast<float>(vDir.m_fY),
                              static_cast<float>(vDir.m_fZ)};
      SetLight_GL(eLight, afDiffuse, afPos, SpotCutOff(spLight->m_fConeAngle), afDir, nullptr);
      SetGlobalLightPos(afPos, static_cast<unsigned>(n));
    }
    ++n;
  }
  if (n == 0) {
    if (const boost::shared_ptr<QvLight> spPoint = Get_spLight_ByType(QV_LIGHT_POINT)) {
      float afPos[4] = {static_cast<float>(spPoint->m_vPos.m_fX), static_cast<float>(spPoint->m_vPos.m_fY),
                        static_cast<float>(spPoint->m_vPos.m_fZ), 1.0f};
      float afDiffuse[4];
      Get_cLightDiffuse(*spPoint, afDiffuse);
      const float afBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
      const float afDir[3] = {0.0f, 0.0f, -1.0f};
      SetLight_GL(GL_LIGHT0, afDiffuse, afPos, 180.0f, afDir, afBlack);
      SetGlobalLightPos(afPos, 0);
      n = 1;
    }
  }
  m_nglobal_lights = n;
  for (int k = n; k < 8; ++k) glDisable(static_cast<GLenum>(GL_LIGHT0 + k));
  return n;
}

bool QvGeometry::PrepareForShaded() {
  m_pipelineQV.PushT1AndT2();
  if (!m_pipelineQV.InitTransfos()) {
    m_pipelineQV.PopT2AndT1();
    return false;
  }
  const boost::shared_ptr<QvTexShape> spTexShape = Get_spTexShape();
  for (const qvGeoRoot eRoot : {QV_GEOROOT_SURFACE, QV_GEOROOT_POLYMESH})
    for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[eRoot])
      if (spItem) spItem->Set_spTexShape(spTexShape);
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_GEOMETRY]) {
    const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(spItem);
    if (spChild && !spChild->GenerateIntersectionCache()) {
      m_pipelineQV.PopT2AndT1();
      return false;
    }
  }
  m_pipelineQV.PopT2AndT1();
  return true;
}

// ---- Back and front layers and the grid -------------------------------------------------------------

void QvGeometry::DrawFrameBackground_GL(float x0, float y0, float x1, float y1) {
  if (m_eGeometry == QV_GEOMETRY_CHILD_PREVIEW_MATERIAL) return;
  const qvState2D was = Begin2D(x0, y0, x1, y1);
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvItem> spCanvas = spHost->Get_spTargetSlideCanvasItem();
  const float cx = x0 + (x1 - x0) / 2.0f, cy = y0 + (y1 - y0) / 2.0f;
  if (PickPass()) {
    // A click on the background picks the page.
    if (spCanvas)
      QvGeoGL::FlatQuad_GL_2D(spCanvas->m_id.m_fPickR, spCanvas->m_id.m_fPickG, spCanvas->m_id.m_fPickB, 1.0f, x0, y0,
                              x1, y1);
  } else if (m_ePreviewBackground == 1 || m_ePreviewBackground == 2) {
    QvPendingClear::Make();
    glTranslatef(cx, cy, -1.0f);
    glScalef(x1 - x0, y1 - y0, 1.0f);
    QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(kUIAtlas, kBackdropFrames[m_ePreviewBackground], -0.5f, -0.5f, 0.5f,
                                                   0.5f, 1.0f, 0);
  } else if (spCanvas) {
    if (const boost::shared_ptr<QvPolyMesh> spFill = spCanvas->Get_spFrameMesh(QV_FRAMEMESH_0)) {
      const boost::shared_ptr<QvFrameMeshHost> spMeshes = QvFrameMeshHost::Get_spFrameMeshHost();
      glTranslatef(cx, cy, -1.0f);
      glScalef(x1 - x0, y1 - y0, 1.0f);
      const boost::shared_ptr<QvPolyMesh> spSecond =
          spHost->Get_bCanvasSecondFrameMesh(spCanvas) ? spCanvas->Get_spFrameMesh(QV_FRAMEMESH_1) : nullptr;
      spMeshes->DrawSurfaces_GL_ForGradient(spFill, spSecond);
    }
  }
  End2D(was);
}

void QvGeometry::DrawFrameForeground_GL(float x0, float y0, float x1, float y1) {
  if (m_eGeometry == QV_GEOMETRY_CHILD_PREVIEW_MATERIAL) return;
  const qvState2D was = Begin2D(x0, y0, x1, y1);
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (const boost::shared_ptr<QvItem> spCanvas = spHost->Get_spTargetSlideCanvasItem())
    spHost->DrawCanvas_GL(spCanvas, x0, y0, x1, y1);
  End2D(was);
}

void QvGeometry::Draw_GL_Grid(const boost::shared_ptr<QvGrid>& spGrid, qvGeoDrawMode, qvViewpoint eViewpoint) {
  if (!spGrid || !spGrid->m_bVisible) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glDepthFunc(GL_ALWAYS);
  spGrid->Draw_GL(eViewpoint, false);
  glPopAttrib();
}

// ---- The scene as an item -------------------------------------------------------------------------

namespace {

// What the steps of one scene's draw share: the mode, whether the children test their own
// visibility, the filter by root and the record the children inherit.
struct qvGeoDrawPass {
  qvGeoDrawMode eMode;
  bool bNodes;
  bool bTestChildren;
  int iFlag;
  const bool* abDraw;
  QvPARENT_DRAW_STRUCT* pRecord;
};

// The child scenes, then the other roots' items (cameras but the active one, lights, curves...);
// false as soon as a child's draw fails.
bool GeoDraw_Children(QvGeometry& geometry, const qvGeoDrawPass& pass) {
  const auto Shown = [&pass](const QvItem& item, unsigned zi) { return (item.m_bVisible && pass.abDraw[zi]) || pass.bNodes; };
  for (const boost::shared_ptr<QvItem>& spItem : geometry.m_avspRoots[QV_GEOROOT_GEOMETRY]) {
    if (!spItem || !Shown(*spItem, QV_GEOROOT_GEOMETRY)) continue;
    if (!spItem->Draw_GL(pass.eMode, pass.bTestChildren, pass.pRecord, pass.iFlag + 1)) return false;
  }
  if (pass.eMode == QV_GEODRAWMODE_BBOX && !PickPass()) return true;
  for (unsigned zi = 0; zi < QV_GEOROOT_COUNT; ++zi) {
    const qvGeoRoot eRoot = static_cast<qvGeoRoot>(zi);
    // The texture shape's gizmo is drawn below, and only while the shape is selected.
    if (eRoot == QV_GEOROOT_GEOMETRY || eRoot == QV_GEOROOT_TEXSHAPE || pass.eMode == QV_GEODRAWMODE_BBOX) continue;
    // Only the lit draw pass switches lighting off and on around the flat kinds.
    const bool bFlat = pass.eMode == QV_GEODRAWMODE_SHADED && !PickPass() && QvRootUtils::Get_bFlatType(eRoot);
    for (const boost::shared_ptr<QvItem>& spItem : geometry.m_avspRoots[zi]) {
      if (!spItem) continue;
      if (eRoot == QV_GEOROOT_CAMERA && spItem->m_id == pass.pRecord->idViewCamera) continue;
      if (!Shown(*spItem, zi)) continue;
      // Pick colours are never shaded, whatever an item drawn before left switched on.
      if (bFlat || PickPass()) {
        glDisable(GL_LIGHTING);
        glShadeModel(GL_FLAT);
      }
      const bool bDrawn = spItem->Draw_GL(pass.eMode, pass.bTestChildren, pass.pRecord, pass.iFlag + 1);
      if (bFlat) {
        glEnable(GL_LIGHTING);
        glShadeModel(GL_SMOOTH);
      }
      if (!bDrawn) return false;
    }
  }
  return true;
}

// The marks over a scene outside the node diagram: the selection box, the texture shape's gizmo,
// the drop target's controls, the transform gizmo and, during playback, the note source's radar.
// True when the selection box was drawn.
bool GeoDraw_Marks(QvGeometry& geometry, const qvGeoDrawPass& pass, QvBBox& overall, bool bDropTarget) {
  bool bSelectionBox = false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (geometry.m_bSelected && !PickPass() && !QvItem::m_bUpdatingPreview && !spHost->Get_bSlideShow()) {
    if (geometry.Get_bInstrument())
      overall.Draw_GL(pass.eMode, false, false, QV_COLORINDEX_YELLOW, false, false);
    else
      overall.Draw_GL(pass.eMode, false, true, QV_COLORINDEX_BLACK, false, true);
    bSelectionBox = true;
  }
  const QvItemVector& vspShapes = geometry.m_avspRoots[QV_GEOROOT_TEXSHAPE];
  if (!vspShapes.empty() && vspShapes.front() && (vspShapes.front()->m_bSelected || QvItem::m_systemInfo.m_bDesignMode))
    vspShapes.front()->Draw_GL(pass.eMode, false, nullptr, pass.iFlag + 1);
  if (bDropTarget) overall.DrawControls_GL(pass.eMode, false, QvItem::m_systemInfo.m_eDragDropColor);
  const QvItemVector& vspTransforms = geometry.m_avspRoots[QV_GEOROOT_TRANSFORM];
  if (!vspTransforms.empty() && vspTransforms.front() && vspTransforms.front()->m_bVisible)
    vspTransforms.front()->Draw_GL(pass.eMode, pass.bTestChildren, nullptr, pass.iFlag + 1);
  const boost::shared_ptr<QvItem> spSource = geometry.Get_spItem_NOTE_SOURCE();
  if (!spSource || !QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) return bSelectionBox;
  double v = 0.0;
  if (spSource->Get_bRadarInEffect(spHost->Get_fPlayedPosition(), v)) {
    const QvVector4f c = overall.Get_vCenterPt();
    const float s = static_cast<float>(2.5 * overall.Get_fLargestSize());
    const float cx = static_cast<float>(c.m_fX), cy = static_cast<float>(c.m_fY), cz = static_cast<float>(c.m_fZ);
    const float afSquare[15] = {cx - s, cy, cz - s, cx + s, cy, cz - s, cx + s, cy, cz + s,
                                cx - s, cy, cz + s, cx - s, cy, cz - s};
    QvGeoGL::Lines_GL(1.0f, 1.0f, 0.0f, static_cast<float>(std::clamp(v, 0.0, 1.0)), QV_LINE_STRIP,
                      QV_DIMENSION_3D, 5, afSquare, nullptr, 1.0f);
  }
  return bSelectionBox;
}

// The scene's own axes: red x, green y, blue z, two icon units long.
void GeoDraw_Axes() {
  const float fUnit =
      static_cast<float>(QvItem::m_systemInfo.m_fWorldSize / 16.600000381469727 * QvItem::m_systemInfo.m_fIconScale);
  const float l = 2.0f * fUnit;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_LIGHTING);
  QvGeoGL::Line_GL_3D(1, 0, 0, 1, 0, 0, 0, l, 0, 0, 2.0f);
  QvGeoGL::Line_GL_3D(0, 1, 0, 1, 0, 0, 0, 0, l, 0, 2.0f);
  QvGeoGL::Line_GL_3D(0, 0, 1, 1, 0, 0, 0, 0, 0, l, 2.0f);
  glPopAttrib();
}

}  // namespace

bool QvGeometry::Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) {
  const bool bNodes = eMode == QV_GEODRAWMODE_NODES;
  bool bSelected = m_bSelected;
  bool bDropTarget = Get_bDragDropTarget();
  const QvScopeCountedMesh counted(Get_bTopGeometry() ? QvGeoUtils::m_wszCurrentMesh : Get_wszName());
  if (m_bFrozen && PickPass() && !bNodes) return true;
  if (pParent && !bNodes) {
    bSelected = bSelected || pParent->bSelected;
    bDropTarget = bDropTarget || pParent->bDragDropTarget;
  }
  QvPARENT_DRAW_STRUCT record;
  record.bSelected = (bSelected && !Get_bInstrument()) ? 1 : 0;
  record.bDragDropTarget = bDropTarget ? 1 : 0;
  record.idViewCamera = pParent ? pParent->idViewCamera : Get_idViewCamera();

  ColorMap_Set_spDrawerItem(weak_from_this().lock());
  QvPipelineGL::ext_glPushMatrix(true);
  double tx = 0, ty = 0, tz = 0, ax = 0, ay = 0, az = 0, sx = 1, sy = 1, sz = 1;
  Get_vTranslation(&tx, &ty, &tz);
  Get_vRotation(&ax, &ay, &az);
  Get_vScale(&sx, &sy, &sz);
  glTransform(tx, ty, tz, ax, ay, az, sx, sy, sz);
  if (Links().m_spTurntable) QvItemHost::Get_spItemHost()->Apply_TurntableRotation(m_bbox[QV_ITEMBBOX_OVERALL]);
  const auto pop = []() { QvPipelineGL::ext_glPopMatrix(true); };

  bool bTestChildren = false;
  if (bFlag && !bNodes) {
    const int r = m_bbox[QV_ITEMBBOX_OVERALL].TestVisibility();
    if (r == 1) {
      pop();
      return true;
    }
    bTestChildren = r == 2;
  }
  bool abDraw[QV_GEOROOT_COUNT];
  std::fill(std::begin(abDraw), std::end(abDraw), true);
  QvRootUtils::Get_bDrawFilter(eMode, abDraw, false);
  glDisable(GL_COLOR_MATERIAL);
  const qvGeoDrawPass pass{eMode, bNodes, bTestChildren, iFlag, abDraw, &record};
  if (!GeoDraw_Children(*this, pass)) {
    pop();
    return false;
  }
  if (eMode == QV_GEODRAWMODE_BBOX && !PickPass() &&
      (!m_bbox[QV_ITEMBBOX_MODEL].m_bEmpty || !m_bbox[QV_ITEMBBOX_CHILDREN].m_bEmpty)) {
    m_bbox[QV_ITEMBBOX_MODEL].Draw_GL(eMode, bTestChildren, m_bSelected, QV_COLORINDEX_BLACK, false, false);
    m_bbox[QV_ITEMBBOX_CHILDREN].Draw_GL(eMode, bTestChildren, m_bSelected, QV_COLORINDEX_BLACK, false, false);
  }
  const bool bSelectionBox = !bNodes && GeoDraw_Marks(*this, pass, m_bbox[QV_ITEMBBOX_OVERALL], bDropTarget);
  if (((Get_bTopGeometry() || m_bSelected) && m_bTopGeoAxis && !PickPass()) || bSelectionBox) GeoDraw_Axes();
  pop();
  glDisable(GL_COLOR_MATERIAL);
  return true;
}

// ---- The node diagram -----------------------------------------------------------------------------

namespace {

// The scene's nodes in columns of its roots: the shared model items (cameras, lights, meshes and
// their groups) in one column, each other root in a column of its own. place(spItem, x0, y0, x1,
// y1, s, maxX, cursorY, minY) lays out or draws one root's node, the walk being the same for both.
template <class Place>
void WalkNodeColumns(const std::array<QvItemVector, QV_GEOROOT_COUNT>& avspRoots, float x0, float y1, float s,
                     const Place& place) {
  const float m = 16.0f * s;
  float x = x0 + m;
  const float fTop = y1 - m;
  float fMaxX = x + 250.0f * s, fRow = fTop, fMinY = fTop;
  unsigned nModelItems = 0;
  for (unsigned zi = 0; zi < QV_GEOROOT_COUNT; ++zi) {
    const qvGeoRoot eRoot = static_cast<qvGeoRoot>(zi);
    const bool bClass0 = QvRootUtils::Get_eGeoClass(eRoot) == QV_GEOCLASS_SHARED;
    if (!bClass0) fRow = fTop;
    const float fRight = x + (eRoot == QV_GEOROOT_MATERIAL ? 411.803406f : 250.0f) * s;
    for (const boost::shared_ptr<QvItem>& spItem : avspRoots[zi]) {
      if (!spItem || spItem->Get_eItemType() == QV_ITEMTYPE_ORTHO) continue;
      const float h = (eRoot == QV_GEOROOT_MATERIAL ? 100.0f : QvItem::Get_bNodeParentType(spItem->Get_eItemType()) ? 90.0f : 50.0f) * s;
      place(spItem, x, fRow - h, fRight, fRow, s, fMaxX, fRow, fMinY);
      if (bClass0) ++nModelItems;
    }
    if ((eRoot == QV_GEOROOT_CTLREFGROUP && nModelItems > 0) || (!bClass0 && !avspRoots[zi].empty())) x = fMaxX + m;
  }
}

}  // namespace

bool QvGeometry::DrawNodes_GL(float x0, float y0, float x1, float y1, bool, float s, QvSliderData* pSlider) {
  GLint aiScissor[4] = {0, 0, 0, 0};
  const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
  glGetIntegerv(GL_SCISSOR_BOX, aiScissor);
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(x1 - x0),
            static_cast<GLsizei>(y1 - y0));
  {
    const float afBox[4] = {x0, y0, x1, y1};
    QvSceneFrameState& frameState = m_frameState.Edit();
    const QvNodeDiagramScope diagram(PickPass() ? frameState.afNodeProjection.data() : nullptr, afBox);
    // The nodes draw untextured but for their own previews: a texture the frame left bound and
    // enabled would paint the background with it.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    if (!PickPass()) {
      QvGeoGL::SmoothQuad_GL_2D(0.25f, 0.25f, 0.25f, 1.0f, x0, y0, 0.25f, 0.25f, 0.25f, 1.0f, x1, y0, 0.49f, 0.49f,
                                0.49f, 1.0f, x1, y1, 0.49f, 0.49f, 0.49f, 1.0f, x0, y1);
      glGetFloatv(GL_PROJECTION_MATRIX, frameState.afNodeProjection.data());
    } else {
      glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glShadeModel(GL_FLAT);
      glDisable(GL_LIGHTING);
    }
    (void)pSlider;  // the slider's offsets and metrics wait for the widget layer's slider data
    // The nodes' boxes are laid out first, then the nodes draw.
    WalkNodeColumns(m_avspRoots, x0, y1, s, QvItem::LayOutItemNode);
    WalkNodeColumns(m_avspRoots, x0, y1, s,
                    [](const boost::shared_ptr<QvItem>& spItem, float a0, float b0, float a1, float b1, float e,
                       float& fMaxX, float& fRow, float& fMinY) {
                      QvItem::DrawItemNode_GL(spItem, a0, b0, a1, b1, e, false, 0, fMaxX, fRow, fMinY);
                    });
  }
  glScissor(aiScissor[0], aiScissor[1], aiScissor[2], aiScissor[3]);
  if (!bScissor) glDisable(GL_SCISSOR_TEST);
  return true;
}

// ---- Vertex buffers -----------------------------------------------------------------------------------

bool QvGeometry::Init_spGLVBO() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_POLYMESH])
    if (const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spItem)) spMesh->Init_spGLVBO();
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(spItem)) spChild->Init_spGLVBO();
  return true;
}

bool QvGeometry::Update_spGLVBO() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_POLYMESH])
    if (const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spItem)) spMesh->Update_spGLVBO();
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(spItem))
      spChild->Update_spGLVBO();
  return true;
}

void QvGeometry::Clear_spGLVBO() {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_POLYMESH])
    if (const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spItem)) spMesh->Clear_spGLVBO();
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (const boost::shared_ptr<QvGeometry> spChild = boost::dynamic_pointer_cast<QvGeometry>(spItem)) spChild->Clear_spGLVBO();
}

// ---- Off-screen drawing ----

void QvGeoDrawHost::DrawGeometry_GL(const boost::shared_ptr<QvGeometry>& spGeometry,
                                    const boost::shared_ptr<QvChange>& /*spChange*/, unsigned nWidth, unsigned nHeight) {
  if (!spGeometry || nWidth == 0 || nHeight == 0) return;
  glViewport(0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight));
  spGeometry->DrawFrameLayers_GL(0.0f, 0.0f, static_cast<float>(nWidth), static_cast<float>(nHeight), false, 1.0f,
                                 nullptr);
}
