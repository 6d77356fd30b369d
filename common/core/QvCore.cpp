// The view base, the core view's frame and box layout, and the core with its selection.
//
// Sections:
// ---- View base ----
// ---- Core view ----
// ---- Core ----
#include "core/QvCore.h"

#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEMCOLLECT.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIDRAGDROP.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UISTATE.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/QvKeptPicture.h"
#include "images/QvGLScissor.h"
#include "music/GMUSIC_BARENTRY.h"
#include "sound/GSOUND_IO.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>

// ---- View base ----

QvCore* QvKView::m_pCore = nullptr;

QvKView::QvKView(int eKind, bool bVisible) : QvItem(QV_ITEMTYPE_KVIEW), m_bViewVisible(bVisible), m_eKind(eKind) {
  m_akOrtho[0].Set_eViewpoint(QV_VIEWPOINT_ORTHO_FRONT, true);
  m_akOrtho[0].size = 125.0f;
}

QvKView::QvKView(QvKView& source) : QvItem(QV_ITEMTYPE_KVIEW) { *this = source; }

QvKView& QvKView::operator=(QvKView& source) {
  if (this == &source) return *this;
  m_bViewVisible = source.m_bViewVisible;
  m_eKind = source.m_eKind;
  m_eStatus = source.m_eStatus;
  m_akOrtho[0] = source.m_akOrtho[0];
  m_akOrtho[1] = source.m_akOrtho[1];
  return *this;
}

bool QvKView::Copy(QvKView* pSource, QvKView* pDestination) {
  assert((pSource != nullptr) && (pDestination != nullptr));
  assert(pSource->Get_eKind() == pDestination->Get_eKind());
  if (!pSource || !pDestination || pSource->Get_eKind() != pDestination->Get_eKind()) return true;
  if (pSource->Get_eKind() == 0)
    if (auto* pCoreSource = dynamic_cast<QvCoreView*>(pSource))
      if (auto* pCoreDestination = dynamic_cast<QvCoreView*>(pDestination)) *pCoreDestination = *pCoreSource;
  return true;
}

std::unique_ptr<QvKView> QvKView::Copy(QvKView* pSource) {
  auto* pCore = pSource && pSource->Get_eKind() == 0 ? dynamic_cast<QvCoreView*>(pSource) : nullptr;
  if (!pCore) return {};
  return std::make_unique<QvCoreView>(*pCore);
}

void QvKView::ExtractView(QvView* pView) {
  if (!pView) return;
  pView->m_bOrthoSet = true;
  Get_pViewOrtho(0)->ExtractView(pView);
}

void QvKView::ApplyView(QvView* pView) {
  if (pView && pView->m_bOrthoSet) Get_pViewOrtho(0)->ApplyView(pView);
}

void QvKView::Apply_DrawMode_GL(qvGeoDrawMode eMode, bool bTimeLight) {
  glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const QvSystemInfo& kInfo = QvItem::m_systemInfo;
  if (eMode == QV_GEODRAWMODE_SHADED || (eMode == QV_GEODRAWMODE_BBOX && kInfo.m_bShadedBBox)) {
    glShadeModel(GL_SMOOTH);
    glFrontFace(GL_CCW);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    const GLfloat afAmbient[4] = {0.7f, 0.7f, 0.7f, 1.0f};
    const GLfloat afDiffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    const GLfloat afSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, afAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, afDiffuse);
    if (kInfo.m_nGLQuality > 1) glLightfv(GL_LIGHT0, GL_SPECULAR, afSpecular);
    GLfloat afPosition[4] = {500.0f, 500.0f, 100.0f, 1.0f};
    const QvOrtho* pOrtho = Get_pViewOrtho(0);
    if (bTimeLight) {
      const float t = QvItem::m_animInfo.m_tCurrent.m_fMillisecs;
      afPosition[0] = t * 0.5f;
      afPosition[1] = t * 0.5f;
      afPosition[2] = t * 0.25f;
    } else if (pOrtho) {
      afPosition[0] = static_cast<GLfloat>(pOrtho->pos.m_fX);
      afPosition[1] = static_cast<GLfloat>(pOrtho->pos.m_fY + pOrtho->size);
      afPosition[2] = static_cast<GLfloat>(2.0 * pOrtho->size);
    }
    glLightfv(GL_LIGHT0, GL_POSITION, afPosition);
    glEnable(GL_LIGHT0);
    for (GLenum eLight = GL_LIGHT1; eLight <= GL_LIGHT7; ++eLight) glDisable(eLight);
    glDepthFunc(GL_LESS);
  } else {
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
  }
  glEnable(GL_DEPTH_TEST);
  QvWindowDepth::Touch();
}

// ---- Core view ----

QvViewpoint QvCoreView::s_kViewpoint[4];
bool QvCoreView::s_bSceneDrag = false;
bool QvCoreView::s_bInstrumentPress = false;

QvCoreView::QvCoreView()
    : m_kOrthoType(QV_VIEWPOINT_ORTHO_FRONT, false),
      m_kSecondOrtho(QV_VIEWPOINT_ORTHO_FRONT, false),
      m_kMainOrtho(QV_VIEWPOINT_ORTHO_FRONT, false) {
  ApplyInitialOrthos();
}

void QvCoreView::ApplyInitialOrthos() {
  QvOrtho kFront(QV_VIEWPOINT_ORTHO_FRONT, false);
  m_kOrthoType = kFront;
  m_kSecondOrtho = kFront;
  for (int i = 0; i < 3; ++i) m_kSecondOrtho.ZoomOut(false);
  m_kSecondOrtho.adjustclipping = false;
  m_kMainOrtho = kFront;
  m_kMainOrtho.size = 2160.0f;
  m_kMainOrtho.adjustclipping = false;
  m_kOrthoType.ZoomAll(0, 0, nullptr, false);
  m_kOrthoType.UpdateTransform();
}

void QvCoreView::InitToDefault() {
  ApplyInitialOrthos();
  m_bInputEnabled = true;
  m_iViewMode = 1;
}

QvCoreView::QvCoreView(QvCoreView& source) : QvKView(source) {
  m_kOrthoType = source.m_kOrthoType;
  m_kSecondOrtho = source.m_kSecondOrtho;
  m_kMainOrtho = source.m_kMainOrtho;
  m_bInputEnabled = source.m_bInputEnabled;
  m_iViewMode = source.m_iViewMode;
  m_nNx = source.m_nNx;
  m_nNy = source.m_nNy;
}

QvCoreView& QvCoreView::operator=(QvCoreView& source) {
  if (this == &source) return *this;
  QvKView::operator=(source);
  m_kOrthoType = source.m_kOrthoType;
  m_kSecondOrtho = source.m_kSecondOrtho;
  m_kMainOrtho = source.m_kMainOrtho;
  m_bInputEnabled = source.m_bInputEnabled;
  m_iViewMode = source.m_iViewMode;
  m_nNx = source.m_nNx;
  m_nNy = source.m_nNy;
  return *this;
}

boost::shared_ptr<QvItem> QvCoreView::Get_spNewCopy() { return boost::make_shared<QvCoreView>(*this); }

bool QvCoreView::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  auto* pSource = dynamic_cast<QvCoreView*>(spItem.get());
  if (!pSource) return true;
  *this = *pSource;
  return true;
}

QvViewpoint* QvCoreView::GetAssociatedCustomViewpoint() { return &s_kViewpoint[m_kOrthoType.icustom % 4]; }

QvClockChrono QvCoreView::s_kFrameStopwatch;

namespace {
// A frame's state, restored on every exit: the items know a frame is being drawn, the settings that
// one is in progress (the UI timers skip their work meanwhile).
class QvScopeFrame {
public:
  QvScopeFrame() : m_eSystemState(QvItem::m_eSystemState) {
    QvItem::m_eSystemState = 2;
    QvItem::m_nMutexCount = 0;
    QvItem::m_systemInfo.m_bDrawing = true;
  }
  ~QvScopeFrame() {
    QvItem::m_systemInfo.m_bDrawing = false;
    QvItem::m_eSystemState = m_eSystemState;
  }
  QvScopeFrame(const QvScopeFrame&) = delete;
  QvScopeFrame& operator=(const QvScopeFrame&) = delete;

private:
  const int m_eSystemState;
};
}  // namespace

void QvCoreView::Draw_GL(int nNx, int nNy, int) {
  Set_nSize(nNx, nNy);
  QvGeoUtils::Reset_PolyCountsAll();
  const QvScopeFrame frame;
  s_kFrameStopwatch.Start();
  // The software pipeline's transforms are the main ortho's for the frame; the boxes push their own.
  QvPipelineQV& kPipeline = QvItem::m_pipelineQV;
  kPipeline.PushT1AndT2();
  if (!kPipeline.InitTransfos()) {
    kPipeline.PopT2AndT1();
    return;
  }
  glViewport(0, 0, nNx, nNy);
  glDisable(GL_SCISSOR_TEST);
  double adGrey[3] = {0.2, 0.2, 0.2};
  QvUILayout::Get_cGuideColor(adGrey);
  const float afGuide[3] = {static_cast<float>(adGrey[0]), static_cast<float>(adGrey[1]),
                            static_cast<float>(adGrey[2])};
  // The window is cleared in the panels' colour when the frame before could leave their fills to
  // the clear (the boxes are placed only after the clear, which the renderer meanwhile makes); the
  // guide colour then goes where no box paints (LayGuideColour). The colour the clear leaves set
  // stays the guides'.
  const bool bPanelsCleared = m_bPanelsOnClear && QvClearedFills::m_bEnabled && QvItem::m_ePipeMode == 0;
  const float* pfClear = bPanelsCleared ? kafPanelsColour : afGuide;
  glClearColor(pfClear[0], pfClear[1], pfClear[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (bPanelsCleared) glClearColor(afGuide[0], afGuide[1], afGuide[2], 1.0f);
  // The renderer clears the window while the boxes are placed and the first of them queued: the
  // frame's first hand-over came only after the widget layer's first boxes or the Timeline's
  // backdrop, the renderer idle until then.
  QvGeoGL::HandOverQueued();
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  // Nothing draws into the window before the widget layer, which turns depth testing off: the
  // depth stays this clear's until a widget or a panel turns it on again.
  QvWindowDepth::Cleared();
  glColorMaterial(GL_FRONT, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // The widget layer starts with the first frame, the GL context current and the fonts loaded;
  // the floating boxes draw the frame, the timeline and the panels inside its pass.
  QvUIObject::Init_GLUI();
  PositionFloatingBoxes();
  FollowShownSlide();
  LayGuideColour(bPanelsCleared, afGuide);
  Draw_GL_GLUI();
  QvClearedFills::End();
  DrawPendingSlidePicture();
  kPipeline.PopT2AndT1();
  s_kFrameStopwatch.End();
}

const float QvCoreView::kafPanelsColour[3] = {0.13f, 0.13f, 0.13f};

void QvCoreView::LayGuideColour(bool bPanelsCleared, const float afGuide[3]) {
  QvClearedFills::End();
  std::vector<std::array<int, 4>> vGuide;
  // Without the clear in the panels' colour nothing is granted; the plan says only whether the next
  // frame may have it.
  if (bPanelsCleared) QvClearedFills::Begin(kafPanelsColour, m_nNx, m_nNy);
  const bool bPlanned = QvFloatingBox::PlanPanelsOnClear(m_nNx, m_nNy, kafPanelsColour, &vGuide);
  if (QvItem::m_ePipeMode == 0) m_bPanelsOnClear = bPlanned;
  if (!bPanelsCleared) return;
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_SCISSOR_BIT | GL_TRANSFORM_BIT);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (!bPlanned) {
    // Not known to hold for this layout: the window in the guide colour, as it is cleared otherwise.
    QvClearedFills::End();
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
    return;
  }
  if (!vGuide.empty()) {
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_COLOR_LOGIC_OP);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, m_nNx, 0.0, m_nNy, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    std::vector<float> vfCorners;
    for (const std::array<int, 4>& r : vGuide)
      for (const int i : {0, 1, 2, 3}) {
        vfCorners.push_back(static_cast<float>(r[i == 0 || i == 3 ? 0 : 2]));
        vfCorners.push_back(static_cast<float>(r[i < 2 ? 1 : 3]));
      }
    glColor4f(afGuide[0], afGuide[1], afGuide[2], 1.0f);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vfCorners.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vfCorners.size() / 2));
    glPopClientAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
  glPopAttrib();
}

bool QvCoreView::Get_bPictureInTheMaking() {
  // A frame painted while another picture is drawn off screen (a progress sheet of the operation
  // lets the view paint) would draw the page with that picture's settings: a scene's preview
  // leaves the page out over its own backdrop, and the Timeline's page came out a washed-out grey
  // with the floor's grid until the page was drawn again.
  return QvItem::m_bUpdatingPreview || QvGeometry::m_bDrawingGeoPreview || QvGeometry::m_ePreviewBackground != 0;
}

void QvCoreView::DrawPendingSlidePicture() {
  // The shown slide's picture left to its first showing (a new slide, a save, a set-up) is drawn
  // once a frame has shown the slide, whether or not the Slides column shows its card: the page
  // and scene drawing draws the shown slide alone, so once another slide is shown this one's
  // picture could not be drawn until it is shown again. Into the card's textures alone: the
  // picture's file is written when the card is first shown, as before. A picture a save drew
  // before the page was laid out as it saved it (within a command) is drawn and written again, the
  // page now laid out as the frame showed it. Not while playing.
  if (QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning() || Get_bPictureInTheMaking()) return;
  if (const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetSlideMediaEntry()) {
    // A frame a command's progress sheet paints may show the page before the rest of the command.
    const boost::shared_ptr<QvStlCommandManager> spCommands = QvStlCommandManager::Get_spStlCommandManager();
    if (spCommands->Get_nCommandsRunning() == 0) spEntry->Mark_ShownByFrame(spCommands->Get_nCommandsBegun());
    spEntry->Draw_PendingPreviewInMemory();
    spEntry->Renew_PreviewAfterFrame();
  }
  // Then one slide not shown whose card waits for a picture of its state (set up, changed or saved
  // while another was shown), a card a frame: its card showed a grey blank until it was shown. The
  // Slides column shows it with the next frame, which draws the next.
  if (QvMediaEntry::Draw_NextPendingPreviewOffstage(QvLibrary::Get_spTargetProject())) {
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SLIDES);
    QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  }
}

void QvCoreView::FollowShownSlide() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  if (spController->Set_spLitOwner(spSlide)) {
    spController->Update_GeoInstrument();
    for (const int eBox : {QV_FLOATINGBOX_INSTRUMENT, QV_FLOATINGBOX_3D_FRAME, QV_FLOATINGBOX_TIMELINE})
      QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, eBox);
  }
  // While a movie plays the strip's picture is the played frame's, renewed by the animation tick.
  if (!spSlide || QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning() || Get_bPictureInTheMaking()) return;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas) return;
  QvItem& page = *spCanvas;
  // A page that could not be drawn is tried again once another page was shown, not at every frame.
  // While the view moves (the camera's way to the slide's own after a switch, unseen behind the
  // Timeline) the picture is drawn at every frame, and once more when it stops: drawn once at the
  // switch it kept the camera of the slide before.
  static boost::weak_ptr<QvItem> s_wpShown, s_wpFailed;
  static bool s_bMoved = false;
  const bool bMoving =
      QvAnimator::Get_spAnimator()->Get_bRunning() || QvMultiAnimator::Get_spMultiAnimator()->Get_bRunning();
  const bool bMoved = s_bMoved;
  s_bMoved = bMoving;
  const boost::shared_ptr<QvItem> spPage = spCanvas;
  if (s_wpShown.lock() != spPage) {
    s_wpShown = spPage;
    s_wpFailed.reset();
  }
  if (s_wpFailed.lock() == spPage) return;
  if (page.Get_bGLTexturePreviewDrawn() && !bMoving && !bMoved) return;
  // Drawing the picture is no edit: the editable target and the slide's and its page's modified
  // flags, which the save and the switch to another slide write by, stay as they were (an open
  // whose slides were only shown rewrote every slide, as changed, at the switch from it).
  const QvScopeEditableTarget editable;
  const QvScopeModified slideModified(spSlide);
  const QvScopeModified pageModified(spPage);
  s_wpFailed.reset();
  if (!page.UpdateFBOPreview(false)) s_wpFailed = spPage;
}

void QvCoreView::ZoomIn(bool bAnimate) {
  if (m_bInputEnabled) Get_pViewOrtho(0)->ZoomIn(bAnimate);
}

void QvCoreView::ZoomOut(bool bAnimate) {
  if (m_bInputEnabled) Get_pViewOrtho(0)->ZoomOut(bAnimate);
}

void QvCoreView::ZoomIn(int nNx, int nNy, int x, int y, bool bAnimate) {
  if (m_bInputEnabled) Get_pViewOrtho(0)->ZoomIn(nNx, nNy, x, y, bAnimate);
}

void QvCoreView::PanArrow(qvDirection eDirection) { Get_pViewOrtho(0)->PanArrow(eDirection); }

void QvCoreView::PositionFloatingBoxes() {
  if (QvItem::m_ePipeMode == 1 || m_nNx <= 0 || m_nNy <= 0) return;
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  if (spLayout->m_fWidth != static_cast<float>(m_nNx) || spLayout->m_fHeight != static_cast<float>(m_nNy)) {
    spLayout->Update(static_cast<float>(m_nNx), static_cast<float>(m_nNy));
    QvFloatingBox::ResizeFloatingBoxes(m_nNx, m_nNy);
    QvFloatingBox::Update(QV_UIUPDATE_NEED_REPOSITION_ALL, 0);
  }
  QvFloatingBox::Apply_ViewsVisibility();
  bool bLaidOut = false;
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(e);
    const boost::shared_ptr<QvFloatingBox> spBox = pInfo ? pInfo->m_spFloatingBox : nullptr;
    if (!spBox) continue;
    // A box gets its widgets with the first frame that finds the layer running.
    spBox->MakeWidgets();
    if (!spBox->m_bNeedLayout) continue;
    boost::shared_ptr<QvItem> spItem;
    if (e == QV_FLOATINGBOX_INSPECTOR && m_pCore) spItem = m_pCore->Get_spSelectedItem(true);
    spBox->m_bNeedLayout = false;
    spBox->OnAssignItem(spItem);
    // Shown boxes lie above the other widgets.
    if (spBox->Get_bShown()) spBox->KeepChildrenOnTop();
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, e);
    bLaidOut = true;
  }
  // A docked box laid out again must not rise over the popup shown on it (the Instrument box over
  // the timeline): the popup's widgets go back on top.
  if (bLaidOut)
    if (const boost::shared_ptr<QvFloatingBox> spPopup = QvFloatingBox::Get_spPopupFloatingBox())
      spPopup->KeepChildrenOnTop();
  spLayout->UpdateFloatingBoxCells();
}

bool QvCoreView::Draw_GL_GLUI() {
  if (QvItem::m_ePipeMode == 1) return false;
  if (!QvUIObject::m_bUIInitialized) return true;
  // The widgets are drawn with their alpha; the layer keeps the rest of the state.
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  QvUIObject::m_fAlpha = 1.0f;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.1f);
  glViewport(0, 0, m_nNx, m_nNy);
  QvItem::ColorMap_Set_spDrawerItem(boost::shared_ptr<QvItem>());
  qvuiDisplay();
  // The panels over the view, in their ranks: the splash of the session's start over everything.
  // They draw with depth testing on, as the frame left it.
  QvWindowDepth::Touch();
  QvFloatingBox::Draw_GL_Panels(m_nNx, m_nNy);
  glPopAttrib();
  return true;
}

namespace {

// The view's pixels as drawing units (origin bottom left) with the depth cleared, for the drawings
// made at once over the frame; the caller's matrices come back at the end of the scope.
class QvScopePixelProjection {
public:
  QvScopePixelProjection(int nW, int nH) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, nW, 0.0, nH, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  ~QvScopePixelProjection() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
  QvScopePixelProjection(const QvScopePixelProjection&) = delete;
  QvScopePixelProjection& operator=(const QvScopePixelProjection&) = delete;
};

// The widgets' alpha blending, as the widget layer draws them.
void WidgetBlending() {
  QvUIObject::m_fAlpha = 1.0f;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, 0.1f);
}

}  // namespace

void QvCoreView::DrawBillboards(int nW, int nH) {
  const QvScopePixelProjection projection(nW, nH);
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
  WidgetBlending();
  glDisable(GL_DEPTH_TEST);
  // The computer-keyboard picture, 560 x 240, centred above the layout's second horizontal guide.
  const float x = static_cast<float>(nW) / 2.0f, L = QvUILayout::Get_spUILayout()->m_fY[2];
  QvBillboardAlphaKB::Get_spBillboardAlphaKB()->Draw_GL(0, x - 280.0f, L, x + 280.0f, L + 240.0f);
  glPopAttrib();
}

void QvCoreView::DrawGUI_GL_direct() {
  const QvScopePixelProjection projection(m_nNx, m_nNy);
  if (!QvUIObject::m_bUIInitialized) return;
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  WidgetBlending();
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSTRUMENT);
  const boost::shared_ptr<QvFloatingBox> spBox = pInfo ? pInfo->m_spFloatingBox : nullptr;
  if (spBox && spBox->Get_bShown()) {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    spBox->Get_fPosSize(&x1, &y1, &x2, &y2);
    const QvGLScissor scissor(x1, y1, x2, y2);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (int i = 0; i < QvFloatingBox::kViewControls; ++i)
      if (QvUIObject* pWidget = spBox->Get_pViewControl(i)) pWidget->draw(0, 0);
  }
  glPopAttrib();
}

void QvCoreView::DrawHitBBox(int nW, int nH) {
  const QvScopePixelProjection projection(nW, nH);
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->Draw_Screen_HitBBox();
}

// ---- Core ----

namespace {

boost::shared_ptr<QvCore>& TheCore() {
  static boost::shared_ptr<QvCore> s_spCore;
  return s_spCore;
}

// The library's selection is the core's; everything else the boxes answer.
class QvCoreLibraryHost final : public QvFloatingBoxLibraryHost {
public:
  QvItemVector* Get_pvpSelectedItems() override {
    const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
    return spCore ? spCore->Get_pvpSelectedItems() : &m_vspSelected;
  }
  void UnselectAll(bool bRefreshView, bool bRefreshSelection) override {
    if (const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore()) spCore->UnselectAll(bRefreshView, bRefreshSelection);
  }
  void SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bUnselectOthers, bool bMoveNeedle) override {
    if (const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore())
      spCore->SelectAfterCreation(spItem, bUnselectOthers, bMoveNeedle);
  }
  bool ScrollWheel(float dx, float dy, float dz) override {
    const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
    return spCore && spCore->ScrollWheel(dx, dy, dz);
  }
};

}  // namespace

QvCore::QvCore() : m_spItemCollection(boost::make_shared<QvItemCollection>()) {
  // The boxes' table is made first, so that it is destroyed after the core.
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SWITCH_BAR);
  QvKView::m_pCore = this;
}

QvCore::~QvCore() {
  if (QvKView::m_pCore == this) QvKView::m_pCore = nullptr;
  m_pProgressOwner = nullptr;
  // The collection must not point at the vector that goes with the core.
  m_spItemCollection->m_pvspItems = nullptr;
}

void QvCore::InitCore() {
  boost::shared_ptr<QvCore>& spCore = TheCore();
  if (!spCore) spCore = boost::make_shared<QvCore>();
  QvPipelineGL::s_pfnGlobalView = [](int* pnNx, int* pnNy) -> QvOrtho* {
    const boost::shared_ptr<QvCore> spTheCore = Get_spCore();
    if (!spTheCore) return nullptr;
    QvCoreView& view = spTheCore->Get_kCoreView();
    *pnNx = static_cast<int>(view.Get_nNx());
    *pnNy = static_cast<int>(view.Get_nNy());
    return view.Get_pViewOrtho(0);
  };
  const boost::shared_ptr<QvLibraryHost> spOld = QvLibraryHost::Get_spLibraryHost();
  if (dynamic_cast<QvCoreLibraryHost*>(spOld.get())) return;
  // What was selected before the core took the selection stays selected.
  for (const boost::shared_ptr<QvItem>& spItem : *spOld->Get_pvpSelectedItems())
    if (spItem && !QvItem::Find_spItem(spItem, &spCore->m_vpSelectedItems)) spCore->m_vpSelectedItems.push_back(spItem);
  QvLibraryHost::Set_spLibraryHost(boost::make_shared<QvCoreLibraryHost>());
}

boost::shared_ptr<QvCore> QvCore::Get_spCore() { return TheCore(); }

void QvCore::ReleaseGL() {
  QvItem::Cleanup();
  QvPipelineGL::DeleteGLFonts();
  QvKeptMasks::Release_GL();
  QvKeptPicture::Release_GL();
  QvPolyMesh::ReleasePictures_GL();
  if (const boost::shared_ptr<QvCore> spCore = Get_spCore()) spCore->m_pProgressOwner = nullptr;
  QvUIObject::Cleanup_GLUI();
}

boost::shared_ptr<QvItem> QvCore::Get_spSelectedItem(int zi) {
  if (zi < 0 || zi >= static_cast<int>(m_vpSelectedItems.size())) return {};
  return m_vpSelectedItems[static_cast<size_t>(zi)];
}

boost::shared_ptr<QvItem> QvCore::Get_pFrontSelectedItem() const {
  return m_vpSelectedItems.empty() ? boost::shared_ptr<QvItem>() : m_vpSelectedItems.front();
}

boost::shared_ptr<QvItem> QvCore::Get_spSelectedItem(bool bAsCollection, qvItemType) {
  boost::shared_ptr<QvItem> spResult;
  if (!m_vpSelectedItems.empty()) {
    if (m_vpSelectedItems.size() == 1 || !bAsCollection) {
      spResult = m_vpSelectedItems.front();
    } else {
      // The collection sees the live selection, not a copy of it.
      m_spItemCollection->m_pvspItems = &m_vpSelectedItems;
      spResult = m_spItemCollection;
    }
  }
  // The Inspector showing the command parameters inspects no item.
  if (bAsCollection && QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSPECTOR)->m_spFloatingBox &&
      QvFloatingBox::Get_eInspectorMode() == 1)
    spResult.reset();
  if (!spResult) spResult = QvLibrary::Get_spLibrary();
  return spResult;
}

bool QvCore::UnselectAll(bool bRedraw, bool bSelectionChanged) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vpSelectedItems)
    if (spItem) spItem->Set_bSelected(false);
  m_vpSelectedItems.clear();
  if (bRedraw) QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  if (bSelectionChanged) QvFloatingBox::Update(QV_UIUPDATE_INSPECTOR, 0);
  return true;
}

bool QvCore::RestoreAllSelect(bool bRedraw) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vpSelectedItems)
    if (spItem) spItem->Set_bSelected(true);
  if (bRedraw) QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  return true;
}

namespace {

// A chord chosen with the needle flag moves the played position to the chord's start over eight
// animator ticks, while nothing plays; the needle, the bar entries and the instrument follow it.
// The position counts the count-off, as the needle's does.
void AnimateToChord(const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (spItem->Get_eItemType() != QV_ITEMTYPE_CHORD || QvBarEntry::Get_nBarEntries() == 0 || !spSlide ||
      QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning())
    return;
  const double fCountoff = spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  const double fTotal = std::max(1.0, fCountoff + spSlide->Get_fBeat(QV_ITEMBEAT_DURATION));
  const float t = static_cast<float>((spItem->Get_fBeat(QV_ITEMBEAT_TIME) + fCountoff) / fTotal);
  std::atomic<double>& fPlayed = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  if (static_cast<float>(fPlayed.load()) == t) return;
  QvAnimator::Get_spAnimator()->Animate(QvFloatingBox::Get_eFloatingBoxWork(), &fPlayed, t, 8, nullptr, false,
                                        boost::shared_ptr<QvItem>());
}

}  // namespace

bool QvCore::SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bUnselectOthers, bool bAnimateToChord) {
  assert(spItem && "SelectAfterCreation of an empty item");
  if (!spItem) return true;
  // During a drag a view's pick names the drop's target; the selection stays.
  const boost::shared_ptr<QvUIDragDrop> spDrag = QvUIDragDrop::Get_spUIDragDrop();
  if (spDrag->Get_bDragging()) {
    if (spDrag->Get_bValidTarget(spItem->m_id)) spItem->Set_bDragDropTarget(true);
    return true;
  }
  if (bAnimateToChord) AnimateToChord(spItem);
  const std::lock_guard<std::mutex> lock(m_kCoreView.m_mutex);
  ++QvItem::m_nMutexCount;
  if (bUnselectOthers) UnselectAll(false, true);
  if (!spItem->m_bSelected) {
    spItem->Set_bSelected(true);
    if (!QvItem::Find_spItem(spItem, &m_vpSelectedItems)) m_vpSelectedItems.push_back(spItem);
    QvFloatingBox::Update(QV_UIUPDATE_INSPECTOR, 0);
    QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSTRUMENT);
  }
  return true;
}

void QvCore::ShowProgress(void* pOwner) {
  if (!m_pProgressOwner && pOwner) m_pProgressOwner = pOwner;
}

void QvCore::HideProgress(void* pOwner) {
  if (pOwner && pOwner == m_pProgressOwner) m_pProgressOwner = nullptr;
}
