#include "QvMainGLView.h"
#include "QvOSPlatformQt.h"
#include "QvSaveReport.h"
#include "QvViewFrames.h"

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "core/QvCore.h"
#include "core/QvPageTextEdit.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_TYPING.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/QvGLEW.h"
#include "geometry/QvGLProgramManager.h"
#include "geometry/QvGLTextureManager.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"

#include "music/GMUSIC_SECTION.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "glui/BGLUI_UIDRAGDROP.h"
#include "glui/BGLUI_UIFONTMANAGER.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_RHYMES.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>

#include "QvMainViewDrops.h"
#include "QvSoundDevicesRt.h"
#include "QvSynthEngineFluid.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_SYNTH.h"

namespace {
// The live synthesizer's filter when the view makes it, in Hz.
constexpr float kStartCutoff = 12000.0f;
}  // namespace

QvMainGLView::QvMainGLView(QWidget* pParent) : QOpenGLWidget(pParent) {
  setFormat(DefaultFormat());
  setMinimumSize(320, 240);
  setFocusPolicy(Qt::StrongFocus);  // the view takes the keys
  // Moves without a button: the tooltips of the widgets drawn in the view, and the boxes the
  // core tracks (QvOSDependent::OSView_TrackMouseMove_Start), need them.
  setMouseTracking(true);
  setAcceptDrops(true);
  // The core, the menus and the tooltips exist from the view's creation; they touch no GL until
  // the first frame.
  AllocCore();
  ReadFirstFrameAhead();
  QvUIObject::s_bRhymeWordsAtInit = false;
  // What the first frame does not need is made once it is on the screen, while the splash shows:
  // from the event loop, after whatever else waits on that frame's swap (the start's moments).
  m_kFirstFrame = connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
    QObject::disconnect(m_kFirstFrame);
    QTimer::singleShot(0, this, [this] { FinishPreparing(); });
  });
  // The rhyme dictionary (some 120 ms of a core) is read on a thread of its own once the first
  // frame after the session's start is on the screen (the set-up panel's, or the lesson's named at
  // launch): before it, that thread took a core from the session's making and the synthesizer's
  // sound bank on a machine of two. A rhyme asked for sooner reads it then.
  m_kSessionFrame = connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
    if (!QvControllerSplash::m_bAllreadyStarted) return;
    QObject::disconnect(m_kSessionFrame);
    QTimer::singleShot(0, this, [] { QvRhymes::LoadRhymeWordDatabase_InBackground(); });
  });
  m_kBlink.setInterval(QvSlideCellTyping::kiBlinkMilliseconds);
  connect(&m_kBlink, &QTimer::timeout, this, [this] {
    if (QvPageTextEdit::Blink()) QvViewFrames::Ask(this);
  });
  m_kBlink.start();
}

void QvMainGLView::ReadFirstFrameAhead() {
  static bool s_bStarted = false;
  if (s_bStarted) return;
  s_bStarted = true;
  // The first frame draws from three atlases, the splash's, the boxes' frames' and the white
  // heads-up one: their files are read on threads of their own, and the frame only hands their
  // pixels to GL.
  QvGLTextureManager::Get_spGLTextureManager()->UITex_ReadAhead(
      {QV_GLTEXTUREUI_SPLASH, QV_GLTEXTUREUI_MAIN, QV_GLTEXTUREUI_HUD_WHITE});
  // So are the faces its widgets and splash measure and draw text in, at 11, 13 and 20 points.
  QvUIFontManager::OpenFacesAhead(QV_STANDARDFONT_SANS_UNICODE, {11, 13, 20});
}

bool QvMainGLView::s_bGLFinished = false;

void QvMainGLView::FinishPreparing() {
  StartSynthesizer();
  // Before the context's first preparation there is nothing to add to: the first frame comes after.
  if (s_bGLFinished || !context() || !QvMainViewFrame::s_bFirstTime) return;
  s_bGLFinished = true;
  // The session's start may come here with the context current, and goes on drawing with it.
  const bool bWasCurrent = QOpenGLContext::currentContext() == context();
  if (!bWasCurrent) makeCurrent();
  QvPipelineGL::LoadGLTextureFonts();
  // GLEW's some two thousand look-ups took 8 ms before the first frame, which needs none of them.
  if (QvGLEW::GlewInit()) {
    QvControllerPreferences::Get_spControllerPreferences()->Update_GLStats();
    QvGLProgramManager::Get_spGLProgramManager()->LoadAllPredefiedPrograms();
  }
  if (!bWasCurrent) doneCurrent();
  // The skin atlases the first lesson's start draws from (its previews' frames, the Timeline, the
  // set-up panel's galleries) are read while the splash waits on its timer, not in that start, once
  // the first frame's own handling is over; the others are read when first drawn. A session that
  // starts sooner reads them as it draws them (a second read finds them).
  QTimer::singleShot(0, this, [this] {
    makeCurrent();
    for (const qvGLTextureUI e :
         {QV_GLTEXTUREUI_MEDIA_SLIDE, QV_GLTEXTUREUI_MEDIA_NOTATION, QV_GLTEXTUREUI_MEDIA_GEOMETRY, QV_GLTEXTUREUI_MEDIA,
          QV_GLTEXTUREUI_CIRCLE, QV_GLTEXTUREUI_MISC, QV_GLTEXTUREUI_CELLS, QV_GLTEXTUREUI_PLATE, QV_GLTEXTUREUI_HUD,
          QV_GLTEXTUREUI_GALLERY_TEMPL, QV_GLTEXTUREUI_GALLERY_INSTR})
      QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(e);
    // So are the faces it measures and draws text in (the new page's title and subtitle, the
    // panel's captions, the Timeline's tempo and bar): a face is opened once a font, size and way.
    const struct {
      qvStandardFont eFont;
      std::initializer_list<float> fSizes;
    } aFaces[] = {{QV_STANDARDFONT_SANS_UNICODE, {100, 60, 33, 18, 16, 14, 10, 5}}, {QV_STANDARDFONT_MUSIC, {38, 30}}};
    for (const auto& faces : aFaces) {
      QvUIFontManager font;
      font.m_eStandardFont = faces.eFont;
      for (const float fSize : faces.fSizes) {
        font.Get_pPixmapFont(fSize);
        font.Get_pTextureFont(fSize);
      }
    }
    doneCurrent();
  });
}

namespace {
// The engine being made off the main thread, with what it said when it could not start.
struct qvMadeEngine {
  boost::shared_ptr<QvSynthEngine> spEngine;
  std::string szWhy;
};
std::future<qvMadeEngine>& PendingEngine() {
  static std::future<qvMadeEngine> s_kPending;
  return s_kPending;
}

// Installs the synthesizer once it is made, looking every 20 ms from the event loop: nothing off
// the main thread reaches the application (which may be gone by then in a test).
void InstallSynthesizerWhenMade() {
  if (!PendingEngine().valid()) return;
  if (PendingEngine().wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    return QvMainGLView::AwaitSynthesizer();
  QTimer::singleShot(20, qApp, [] { InstallSynthesizerWhenMade(); });
}
}  // namespace

void QvMainGLView::StartSynthesizer() {
  // One per program, kept for its life: a second view plays on the same one.
  if (AudioSystem::Get_spAudioSystem() || PendingEngine().valid()) return;
  // The sound bank takes as long to read as the window and its first frame to make: it is read
  // on a thread of its own, and the engine installed from the event loop once it is. The sound
  // devices' module is opened there too, after it (FluidSynth brought most of what it needs), so
  // that the session's sound, which waits for the engine, finds it open.
  const double fRate = QvSoundIO::Get_spSoundIO()->m_nSampleRate;
  PendingEngine() = std::async(std::launch::async, [fRate] {
    qvMadeEngine made;
    made.spEngine = QvSynthEngineFluid::New_spEngine(fRate, &made.szWhy);
    QvSoundDevicesRt::OpenModule();
    return made;
  });
  InstallSynthesizerWhenMade();
}

void QvMainGLView::AwaitSynthesizer() {
  if (!PendingEngine().valid()) return;
  const qvMadeEngine made = PendingEngine().get();
  if (!made.spEngine) {
    // The notes still reach the MIDI outputs.
    QvOSDependent::Get_spOSDependent()->OSView_ShowStatus(L"The live synthesizer is off: " + QvUtf8::Decode(made.szWhy));
    return;
  }
  const boost::shared_ptr<AudioSystem> spSynth = boost::make_shared<AudioSystem>(made.spEngine);
  spSynth->setFilterCutoff(kStartCutoff);
  AudioSystem::Set_spAudioSystem(spSynth);
  QvSoundIO::Get_spSoundIO()->Set_spLiveSynth(spSynth);
  QvSystemLog::Info(L"live synthesizer: " + std::to_wstring(spSynth->instrumentCount()) + L" instruments at " +
                    std::to_wstring(static_cast<int>(spSynth->Get_fSampleRate())) + L" Hz, cut-off " +
                    std::to_wstring(static_cast<int>(spSynth->getFilterCutoff())) + L" Hz");
}

void QvMainGLView::RecordModifiers(Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifier aeKeys[4] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier};
  for (unsigned zi = 0; zi < 4; ++zi) QvOSDependent::OSView_Set_bGUIKeyDown(zi, modifiers.testFlag(aeKeys[zi]));
}

namespace {
// The program's side of the view's input: the core, the instrument, the boxes and the splash.
class QvCoreReceiver final : public QvMainViewReceiver {
public:
  bool Get_bCoreExists() override { return static_cast<bool>(QvCore::Get_spCore()); }
  bool Get_bCoreReady() override {
    const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
    return spCore && spCore->Get_kCoreView().m_bInputEnabled;
  }
  void Mouse(qvMouseAction eAction, int x, int y) override { QvCore::Get_spCore()->Mouse(eAction, x, y, 0); }
  void OnKey_Function(qvFKeyIndex eKey) override { QvCore::OnKey_Function(eKey); }
  void OnKey_Char(unsigned uiChar) override { QvCore::OnKey_Char(uiChar, 0); }
  bool OnUserData_Key(int nKey) override {
    const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
    return spCore && spCore->Get_kCoreView().OnUserData_Key(nKey, 0);
  }
  bool Get_bInputActive() override { return QvUIObject::m_bUIInitialized && QvUIObject::Get_bInputActive(); }
  bool Get_bPageTextEditing() override { return QvPageTextEdit::Get_bEditing(); }
  void PageTextStroke(int eStroke, bool bShift) override {
    if (eStroke == qvPageStroke_Copy) QvPageTextEdit::Copy();
    else if (eStroke == qvPageStroke_Cut) QvPageTextEdit::Cut();
    else if (eStroke == qvPageStroke_Paste) QvPageTextEdit::Paste();
    else QvPageTextEdit::Key(static_cast<qvTextEditKey>(eStroke), bShift);
  }
  bool Set_nAlphanumericNote(unsigned uiChar, bool bNoteOn) override {
    const bool bTaken = QvControllerInstrument::Get_spControllerInstrument()->Set_nAlphanumericNote(
        uiChar, bNoteOn ? QV_MIDICOMMAND_NOTE_ON : QV_MIDICOMMAND_NOTE_OFF);
    if (bTaken) QvControllerInstrument::m_bKeyWasPressed = true;
    return bTaken;
  }
  bool Get_bSplashShown() override { return QvFloatingBox::Get_bSplashShown(); }
  void TakeSplashAway() override { QvControllerSplash::OnTakeSplashAway(); }
  void SetScrollWheelLocation(float x, float y) override { QvFloatingBox::SetScrollWheelLocation(x, y); }
  void ScrollWheel(float dx, float dy, float dz) override { QvCore::Get_spCore()->ScrollWheel(dx, dy, dz); }
  void UpdateBoxes(qvUIUpdate eCode) override { QvFloatingBox::Update(eCode, 0); }
  void Redraw() override { QvOSDependent::Get_spOSDependent()->OSView_Redraw(); }
  void Set_nCoreSize(int nNx, int nNy) override {
    if (const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore()) spCore->Get_kCoreView().Set_nSize(nNx, nNy);
  }
  void ResizeBoxes(int nNx, int nNy) override {
    // The guides, the boxes, the core's size and its clicks share one unit: device pixels.
    QvUILayout::Get_spUILayout()->Update(static_cast<float>(nNx), static_cast<float>(nNy));
    QvFloatingBox::ResizeFloatingBoxes(nNx, nNy);
  }
  void DrawCore(int nNx, int nNy) override { QvCore::Get_spCore()->Get_kCoreView().Draw_GL(nNx, nNy, 0); }
  void PrepareOnce() override {
    // The font renderer and the bitmap fonts, the widgets. GLEW's entry points (which the first
    // frame's drawing never calls: it draws with GL's own), the preferences' GL statistics, the
    // texture fonts and the predefined programs from the resource folder follow the first frame
    // (the view's constructor); a program that cannot be built is named in the log, and the view
    // draws on without it.
    QvPipelineGL::LoadGLBitmapFonts();
    QvUIObject::Init_GLUI();
  }
};

QvCoreReceiver& TheReceiver() {
  static QvCoreReceiver s_receiver;
  return s_receiver;
}

std::u16string Units(const QString& text) {
  std::u16string units;
  for (const QChar c : text) units.push_back(static_cast<char16_t>(c.unicode()));
  return units;
}
}  // namespace

void QvMainGLView::AllocCore() {
  QvCore::InitCore();
  // A file dropped on a slide not set up yet waits in the set-up panel, which opens holding it.
  QvControllerSPanel::Get_spControllerSPanel()->Set_bTakesRedirects(true);
  if (const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore()) {
    spCore->Get_kCoreView().m_iViewMode = 0;
    spCore->Get_kCoreView().SetMaximize(true);
  }
  QvPopupMenus::CreatePopupMenus();
  QvToolTip::CreateToolTips();
}

void QvMainGLView::Traced(const std::function<void()>& fnCall) {
  // A key or click may issue a command: the trace shows what it answered, as for a menu. It may
  // also draw (a colour pick, a text input's caret), so the context is current.
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const unsigned long nBefore = spManager->Get_nFeedback();
  const std::uint64_t nPlacedBefore = QvSafeWriter::Get_nPlaced();
  makeCurrent();
  fnCall();
  doneCurrent();
  if (!m_fnTrace || spManager->Get_nFeedback() == nBefore) return;
  m_fnTrace(spManager->Get_wszFeedback());
  QvReportSaveWritten(this, spManager->Get_wszFeedback(), nPlacedBefore, m_fnTrace);
}

bool QvMainGLView::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::ShortcutOverride && QvPageTextEdit::Get_bEditing()) {
    const QKeyEvent* pKey = static_cast<const QKeyEvent*>(pEvent);
    const Qt::KeyboardModifiers modifiers = pKey->modifiers();
    const bool bPlain = !modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) &&
                        !modifiers.testFlag(Qt::MetaModifier);
    if (QvMainViewInput::PageTextStroke(pKey->key(), modifiers) >= 0 || (bPlain && !pKey->text().isEmpty())) {
      pEvent->accept();
      return true;
    }
  }
  return QOpenGLWidget::event(pEvent);
}

void QvMainGLView::keyPressEvent(QKeyEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  // Control characters other than the ones the core reads are shortcuts the menus did not take.
  std::u16string units;
  for (const char16_t unit : Units(pEvent->text()))
    if (unit >= 32 || unit == 8 || unit == 9 || unit == 13 || unit == 27) units.push_back(unit);
  bool bUsed = false;
  Traced([&] { bUsed = QvMainViewInput::KeyDown(TheReceiver(), pEvent->key(), units, pEvent->modifiers()); });
  if (!bUsed) return QOpenGLWidget::keyPressEvent(pEvent);
  pEvent->accept();
}

bool QvMainGLView::focusNextPrevChild(bool) { return false; }

void QvMainGLView::focusInEvent(QFocusEvent* pEvent) { pEvent->accept(); }

void QvMainGLView::focusOutEvent(QFocusEvent* pEvent) { pEvent->accept(); }

void QvMainGLView::changeEvent(QEvent* pEvent) {
  if (pEvent->type() == QEvent::PaletteChange) return;
  QOpenGLWidget::changeEvent(pEvent);
}

void QvMainGLView::keyReleaseEvent(QKeyEvent* pEvent) {
  if (!pEvent->isAutoRepeat()) QvMainViewInput::KeyUp(TheReceiver(), Units(pEvent->text()));
  QOpenGLWidget::keyReleaseEvent(pEvent);
}

void QvMainGLView::ToCore(int eAction, QMouseEvent* pEvent) {
  if (eAction < 0 || !TheReceiver().Get_bCoreReady()) return;
  const qreal fScale = devicePixelRatioF();
  int x = 0, y = 0;
  QvMainViewInput::CorePoint(pEvent->position().x() * fScale, (height() - pEvent->position().y()) * fScale, m_kFrame.m_fcy,
                             &x, &y);
  Traced([&] { TheReceiver().Mouse(static_cast<qvMouseAction>(eAction), x, y); });
}

void QvMainGLView::mousePressEvent(QMouseEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  // The first click takes the splash away and does nothing else.
  if (pEvent->button() == Qt::LeftButton && TheReceiver().Get_bSplashShown()) return TheReceiver().TakeSplashAway();
  // The right press reaches the core first, which records the place's menu kind; the context
  // menu event that follows shows it.
  ToCore(QvMainViewInput::PressAction(pEvent->button(), 1), pEvent);
  QOpenGLWidget::mousePressEvent(pEvent);
}

void QvMainGLView::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  // Qt reports the second press of a double click here; a third press is a press again.
  ToCore(QvMainViewInput::PressAction(pEvent->button(), 2), pEvent);
  // Not the base's handler: it calls mousePressEvent, which would send the core a second, plain
  // press after the double click's (ending what the double click began, a cell's typing).
  pEvent->accept();
}

void QvMainGLView::mouseMoveEvent(QMouseEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  ToCore(qvMouseAction_Move, pEvent);
  QOpenGLWidget::mouseMoveEvent(pEvent);
  const boost::shared_ptr<QvUIDragDrop> spDrag = QvUIDragDrop::Get_spUIDragDrop();
  if (pEvent->buttons() != Qt::NoButton && spDrag->Get_bDragging())
    setCursor(QvMainViewInput::Cursor(QvSection::m_bTabFlipped ? 10 : 1));
}

void QvMainGLView::mouseReleaseEvent(QMouseEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  if (!TheReceiver().Get_bCoreExists()) return QOpenGLWidget::mouseReleaseEvent(pEvent);
  ToCore(QvMainViewInput::ReleaseAction(pEvent->button()), pEvent);
  if (!QvUIDragDrop::Get_spUIDragDrop()->Get_bDragging()) setCursor(QvMainViewInput::Cursor(0));
  QOpenGLWidget::mouseReleaseEvent(pEvent);
}

void QvMainGLView::wheelEvent(QWheelEvent* pEvent) {
  float dx = 0.0f, dy = 0.0f;
  QvMainViewInput::WheelDeltas(pEvent->angleDelta().x(), pEvent->angleDelta().y(), pEvent->pixelDelta().x(),
                               pEvent->pixelDelta().y(), &dx, &dy);
  // The box under the pointer is the one the wheel scrolls, in the boxes' own unit.
  const qreal fScale = devicePixelRatioF();
  const float x = static_cast<float>(pEvent->position().x() * fScale);
  const float y = static_cast<float>((height() - pEvent->position().y()) * fScale);
  bool bOffered = false;
  Traced([&] { bOffered = QvMainViewInput::Wheel(TheReceiver(), x, y, dx, dy, 0.0f); });
  if (bOffered) pEvent->accept();
}

void QvMainGLView::contextMenuEvent(QContextMenuEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  // The widgets drawn in the view lay themselves out with y growing upwards, in device pixels.
  const qreal fScale = devicePixelRatioF();
  const float x = static_cast<float>(pEvent->pos().x() * fScale);
  const float y = static_cast<float>((height() - pEvent->pos().y()) * fScale);
  bool bShown = false;
  Traced([&] { bShown = QvPopupMenus::OnRightClick(x, y); });
  if (bShown) pEvent->accept();
}

QSurfaceFormat QvMainGLView::DefaultFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(16);
  format.setAlphaBufferSize(8);
  format.setSamples(0);
  // Swaps wait for the vertical retrace.
  format.setSwapInterval(1);
  return format;
}

void QvMainGLView::initializeGL() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  QvSystemLog::Info(L"OpenGL " + QvUtf8::Decode(version ? version : "?") + L" on " +
                    QvUtf8::Decode(renderer ? renderer : "?"));
  m_kFrame.PrepareOpenGL(TheReceiver());
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this]() {
    makeCurrent();
    // The fonts and the boxes' GL go while their context is still current, not at the exit.
    QvCore::ReleaseGL();
    QvGLProgramManager::Get_spGLProgramManager()->Reset();
    doneCurrent();
  });
}

void QvMainGLView::resizeGL(int w, int h) {
  // Qt gives the size in its own units; the view works in device pixels.
  const qreal fScale = devicePixelRatioF();
  m_kFrame.ResizeGL(TheReceiver(), static_cast<float>(w * fScale), static_cast<float>(h * fScale));
}

namespace {
// A slide by its file's path: two lessons' slides share their file names.
std::wstring SlidePath(const boost::weak_ptr<const QvSlide>& wpSlide) {
  // The record holds the slide read-only, as the drawing saw it; its path's getter is not const.
  const boost::shared_ptr<QvSlide> spSlide = boost::const_pointer_cast<QvSlide>(wpSlide.lock());
  return spSlide ? L"\"" + QvUtf8::Decode(spSlide->Get_wfsPath().native()) + L"\"" : std::wstring(L"none");
}
std::wstring Point(const QvVector4f& v) {
  char sz[96];
  std::snprintf(sz, sizeof sz, "(%.3f, %.3f, %.3f)", v.m_fX, v.m_fY, v.m_fZ);
  return QvUtf8::Decode(sz);
}
}  // namespace

void QvMainGLView::paintGL() {
  // Drawn from within a command's own event loop, the frame would show the document half-changed
  // and take the command's GL state: the frame shown last stays (its frame buffer is kept).
  const bool bWithinLoop = QvOSPlatformQt::Get_bHoldingFrames();
  // A frame held answers the asks as a drawn one: the end of the loop asks again.
  QvViewFrames::Drawing();
  const QvGeometry::qvDrawnFrame& drawn = QvGeometry::Get_kDrawnFrame();
  const unsigned nFramesBefore = drawn.nFrames;
  if (!bWithinLoop) {
    ++m_nFramesDrawn;
    const qreal fScale = devicePixelRatioF();
    m_kFrame.DrawRect(TheReceiver(), static_cast<float>(width() * fScale), static_cast<float>(height() * fScale));
  }
  const unsigned nLoopsEnded = QvOSPlatformQt::Get_nLoopsEnded();
  const bool bFirstAfterLoop = !bWithinLoop && nLoopsEnded != m_nLoopsEndedAtFrame;
  if (!bWithinLoop && drawn.nFrames != nFramesBefore) m_nLoopsEndedAtFrame = nLoopsEnded;
  if (!m_bTraceFrames || !m_fnTrace || (!bWithinLoop && !bFirstAfterLoop)) return;
  const std::wstring wszWhen = bWithinLoop ? L"frame within a loop: " : L"frame after a loop: ";
  if (drawn.nFrames == nFramesBefore) {
    // Past a loop, the frames without the 3D frame (the Timeline shown) are said once.
    if (!bWithinLoop && m_nLoopsEndedSaid == nLoopsEnded) return;
    if (!bWithinLoop) m_nLoopsEndedSaid = nLoopsEnded;
    m_fnTrace(wszWhen + (bWithinLoop ? L"held" : L"no 3D frame"));
    return;
  }
  m_fnTrace(wszWhen + L"page " + SlidePath(drawn.wpPageSlide) + L", scene " + SlidePath(drawn.wpSceneSlide) +
            L", camera " + Point(drawn.vPos) + L" -> " + Point(drawn.vTarget));
}

// ---- Drops from other programs ----

void QvMainGLView::dragEnterEvent(QDragEnterEvent* pEvent) {
  // The view starts no drag of its own: a drag whose source is this program is not a drop of files.
  const bool bFromTheView = pEvent->source() != nullptr;
  if (QvMainViewDrops::DraggingEntered(QvMainViewDrops::TheProgram(), pEvent->mimeData(), bFromTheView)) {
    pEvent->setDropAction(Qt::CopyAction);
    pEvent->accept();
  } else {
    pEvent->ignore();
  }
}

void QvMainGLView::dragMoveEvent(QDragMoveEvent* pEvent) {
  pEvent->setDropAction(Qt::CopyAction);
  pEvent->accept();
}

void QvMainGLView::dragLeaveEvent(QDragLeaveEvent* pEvent) {
  QvMainViewDrops::DraggingExited(QvMainViewDrops::TheProgram());
  pEvent->accept();
}

namespace {
// The program's drops, each command's answer traced as a menu's is: a drop of several files gives
// a line for each.
class QvTracedDrops final : public QvDropReceiver {
public:
  QvTracedDrops(QvDropReceiver& program, const std::function<void(const std::wstring&)>& fnTrace, QObject* pContext)
      : m_program(program), m_fnTrace(fnTrace), m_pContext(pContext) {}
  void Set_bDropCue(bool bOn) override { m_program.Set_bDropCue(bOn); }
  void RefreshBoxes() override { m_program.RefreshBoxes(); }
  void Execute(const std::wstring& wszName, const std::wstring& wszParams) override {
    const std::uint64_t nPlacedBefore = QvSafeWriter::Get_nPlaced();
    m_program.Execute(wszName, wszParams);
    if (!m_fnTrace) return;
    const std::wstring wszAnswer = QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback();
    m_fnTrace(wszAnswer);
    QvReportSaveWritten(m_pContext, wszAnswer, nPlacedBefore, m_fnTrace);
  }
  std::wstring Get_wszClipboardText() override { return m_program.Get_wszClipboardText(); }
  void Set_wszClipboardText(const std::wstring& wszText) override { m_program.Set_wszClipboardText(wszText); }
  void ShowStatus(const std::wstring& wszText) override { m_program.ShowStatus(wszText); }

private:
  QvDropReceiver& m_program;
  const std::function<void(const std::wstring&)>& m_fnTrace;
  QObject* m_pContext;
};
}  // namespace

void QvMainGLView::dropEvent(QDropEvent* pEvent) {
  QvTracedDrops receiver(QvMainViewDrops::TheProgram(), m_fnTrace, this);
  // A dropped file may draw as it loads (its preview): the context is current.
  makeCurrent();
  const bool bTaken = QvMainViewDrops::PerformDragOperation(receiver, pEvent->mimeData());
  doneCurrent();
  QvMainViewDrops::ConcludeDragOperation(receiver);
  if (bTaken) {
    pEvent->setDropAction(Qt::CopyAction);
    pEvent->accept();
  } else {
    pEvent->ignore();
  }
}
