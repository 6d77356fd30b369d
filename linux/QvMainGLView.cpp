#include "QvMainGLView.h"

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "core/QvCore.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/QvGLEW.h"
#include "geometry/QvGLProgramManager.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QOpenGLContext>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <GL/gl.h>

QvMainGLView::QvMainGLView(QWidget* pParent) : QOpenGLWidget(pParent) {
  setFormat(DefaultFormat());
  setMinimumSize(320, 240);
  setFocusPolicy(Qt::StrongFocus);  // the view takes the keys
  // Moves without a button: the tooltips of the widgets drawn in the view, and the boxes the
  // core tracks (QvOSDependent::OSView_TrackMouseMove_Start), need them.
  setMouseTracking(true);
  // The core exists from the view's creation; it touches no GL until the first frame.
  QvCore::InitCore();
}

void QvMainGLView::RecordModifiers(Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifier aeKeys[4] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier};
  for (unsigned zi = 0; zi < 4; ++zi) QvOSDependent::OSView_Set_bGUIKeyDown(zi, modifiers.testFlag(aeKeys[zi]));
}

namespace {
// The core's index of a navigation or function key; -1 for a key that types a character.
int FunctionKey(int nKey) {
  switch (nKey) {
    case Qt::Key_Up: return qvFKeyIndex_Up;
    case Qt::Key_Down: return qvFKeyIndex_Down;
    case Qt::Key_Left: return qvFKeyIndex_Left;
    case Qt::Key_Right: return qvFKeyIndex_Right;
    case Qt::Key_PageUp: return qvFKeyIndex_PageUp;
    case Qt::Key_PageDown: return qvFKeyIndex_PageDown;
    case Qt::Key_Home: return qvFKeyIndex_Home;
    case Qt::Key_End: return qvFKeyIndex_End;
    case Qt::Key_Tab: return qvFKeyIndex_Tab;
    case Qt::Key_Delete: return qvFKeyIndex_Delete;
    default: break;
  }
  if (nKey >= Qt::Key_F1 && nKey <= Qt::Key_F12) return qvFKeyIndex_F1 + (nKey - Qt::Key_F1);
  return -1;
}

// The character the core reads for a key: Backspace is the delete code (127) unless a text input
// takes it as a backspace (8); keypad Enter is 3; 0 for a key that types nothing.
unsigned CharKey(const QKeyEvent& k) {
  switch (k.key()) {
    case Qt::Key_Backspace: return QvUIObject::m_bUIInitialized && QvUIObject::Get_bInputActive() ? 8u : 127u;
    case Qt::Key_Return: return 13u;
    case Qt::Key_Enter: return 3u;
    case Qt::Key_Escape: return 27u;
    default: break;
  }
  const QString text = k.text();
  if (text.size() == 1 && text.at(0).unicode() >= 32) return text.at(0).unicode();
  return 0u;
}
}  // namespace

void QvMainGLView::keyPressEvent(QKeyEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  if (!QvCore::Get_spCore()) return QOpenGLWidget::keyPressEvent(pEvent);
  const int eFKey = FunctionKey(pEvent->key());
  const unsigned uiChar = eFKey < 0 ? CharKey(*pEvent) : 0u;
  if (eFKey < 0 && uiChar == 0u) return QOpenGLWidget::keyPressEvent(pEvent);
  // A key may draw (a text input's caret, a colour pick of what it changed).
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const std::wstring wszBefore = spManager->Get_wszFeedback();
  makeCurrent();
  if (eFKey >= 0)
    QvCore::OnKey_Function(static_cast<qvFKeyIndex>(eFKey));
  else
    QvCore::OnKey_Char(uiChar, static_cast<unsigned>(pEvent->modifiers()));
  doneCurrent();
  const std::wstring wszFeedback = spManager->Get_wszFeedback();
  if (m_fnTrace && wszFeedback != wszBefore) m_fnTrace(wszFeedback);
  pEvent->accept();
}

bool QvMainGLView::focusNextPrevChild(bool) { return false; }

void QvMainGLView::keyReleaseEvent(QKeyEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  QOpenGLWidget::keyReleaseEvent(pEvent);
}

void QvMainGLView::ToCore(qvMouseAction eAction, QMouseEvent* pEvent) {
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  if (!spCore->Get_kCoreView().m_bInputEnabled) return;
  const qreal fScale = devicePixelRatioF();
  // A click on a button drawn in the view (a box's draw-mode button) issues its command as a menu
  // would: the trace shows it the same way.
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const std::wstring wszBefore = spManager->Get_wszFeedback();
  makeCurrent();
  spCore->Mouse(eAction, static_cast<int>(pEvent->position().x() * fScale),
                static_cast<int>(pEvent->position().y() * fScale), 0);
  doneCurrent();
  const std::wstring wszFeedback = spManager->Get_wszFeedback();
  if (m_fnTrace && wszFeedback != wszBefore) m_fnTrace(wszFeedback);
}

void QvMainGLView::mousePressEvent(QMouseEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  // The right button belongs to the context menu.
  if (pEvent->button() == Qt::LeftButton) ToCore(qvMouseAction_LeftDown, pEvent);
  QOpenGLWidget::mousePressEvent(pEvent);
}

void QvMainGLView::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  if (pEvent->button() == Qt::LeftButton) ToCore(qvMouseAction_DoubleClick, pEvent);
  QOpenGLWidget::mouseDoubleClickEvent(pEvent);
}

void QvMainGLView::mouseMoveEvent(QMouseEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  ToCore(qvMouseAction_Move, pEvent);
  QOpenGLWidget::mouseMoveEvent(pEvent);
}

void QvMainGLView::mouseReleaseEvent(QMouseEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  if (pEvent->button() == Qt::LeftButton) ToCore(qvMouseAction_LeftUp, pEvent);
  QOpenGLWidget::mouseReleaseEvent(pEvent);
}

void QvMainGLView::wheelEvent(QWheelEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  if (!spCore->Get_kCoreView().m_bInputEnabled) return;
  // A touchpad gives pixels; a wheel gives eighths of a degree, a notch (15 degrees) panning ten pixels.
  const QPoint pixels = pEvent->pixelDelta();
  const QPointF delta = !pixels.isNull() ? QPointF(pixels) : QPointF(pEvent->angleDelta()) / 12.0;
  // The box under the pointer is the one the wheel scrolls.
  QvFloatingBox::SetScrollWheelLocation(static_cast<float>(pEvent->position().x()),
                                        static_cast<float>(height() - pEvent->position().y()));
  makeCurrent();
  const bool bMoved = spCore->ScrollWheel(static_cast<float>(delta.x()), static_cast<float>(delta.y()), 0.0f);
  doneCurrent();
  if (bMoved) pEvent->accept();
}

void QvMainGLView::contextMenuEvent(QContextMenuEvent* pEvent) {
  RecordModifiers(pEvent->modifiers());
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const std::wstring wszBefore = spManager->Get_wszFeedback();
  // The widgets drawn in the view lay themselves out with y growing upwards.
  if (!QvPopupMenus::OnRightClick(static_cast<float>(pEvent->pos().x()), static_cast<float>(height() - pEvent->pos().y())))
    return;
  pEvent->accept();
  const std::wstring wszFeedback = spManager->Get_wszFeedback();
  if (m_fnTrace && wszFeedback != wszBefore) m_fnTrace(wszFeedback);
}

QSurfaceFormat QvMainGLView::DefaultFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(16);
  format.setAlphaBufferSize(8);
  format.setSamples(0);
  return format;
}

void QvMainGLView::initializeGL() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  QvSystemLog::Info(L"OpenGL " + QvUtf8::Decode(version ? version : "?") + L" on " +
                    QvUtf8::Decode(renderer ? renderer : "?"));
  // GLEW's entry points, then the predefined programs from the resource folder. A program that
  // cannot be built has been named in the log; the view draws on without it.
  if (QvGLEW::GlewInit()) {
    QvGLProgramManager::Get_spGLProgramManager()->LoadAllPredefiedPrograms();
    QvControllerPreferences::Get_spControllerPreferences()->Update_GLStats();
  }
  // The GL fonts need this context; they go with it when the view is destroyed.
  QvPipelineGL::LoadGLFonts();
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this]() {
    makeCurrent();
    // The fonts and the boxes' GL go while their context is still current, not at the exit.
    QvCore::ReleaseGL();
    QvGLProgramManager::Get_spGLProgramManager()->Reset();
    doneCurrent();
  });
}

void QvMainGLView::resizeGL(int w, int h) {
  // The guides follow the view in its own units, as the mouse events are given.
  QvUILayout::Get_spUILayout()->Update(static_cast<float>(width()), static_cast<float>(height()));
  // The boxes are placed and hit-tested in the same units.
  QvFloatingBox::ResizeFloatingBoxes(width(), height());
  const qreal fScale = devicePixelRatioF();
  QvCore::Get_spCore()->Get_kCoreView().Set_nSize(static_cast<int>(w * fScale), static_cast<int>(h * fScale));
}

void QvMainGLView::paintGL() {
  const qreal fScale = devicePixelRatioF();
  QvCore::Get_spCore()->Get_kCoreView().Draw_GL(static_cast<int>(width() * fScale), static_cast<int>(height() * fScale), 0);
}
