// The one OpenGL view of the main window. It asks for a 2.1 compatibility profile (fixed function,
// immediate mode) with a 16-bit depth buffer and 8-bit alpha, as all drawing code expects, and a
// swap interval of 1. Its creation makes the core, the menus and the tooltips; the first GL
// context loads the programs, fonts and widgets. Every key and mouse event tells the OS adaptor
// which modifier keys are held; clicks, moves, keys and the wheel go to the core as
// QvMainViewInput says (typed letters play the instrument first), and a right click shows the
// menu of the place the core recorded. Files and text dragged from other programs are dropped on
// it (QvMainViewDrops). One unit throughout: device pixels, for the guides, the
// boxes, the core's size and clicks, the tooltips and the frame.
#pragma once

#include "QvMainViewInput.h"

#include <QOpenGLWidget>
#include <QTimer>

#include <functional>
#include <string>

class QvMainGLView final : public QOpenGLWidget {
  Q_OBJECT
public:
  explicit QvMainGLView(QWidget* pParent = nullptr);
  static QSurfaceFormat DefaultFormat();
  // The core (its view maximised), the context menus and the platform tooltips; no GL.
  static void AllocCore();
  // The files the first frame draws from (three atlases and the faces of its text) read on
  // threads of their own; the view starts them when it is made, should nothing have sooner. Main
  // thread; no application object needed, no GL.
  static void ReadFirstFrameAhead();
  // The live synthesizer (FluidSynth with the General MIDI bank, its filter at 12000 Hz) for the OS
  // adaptor's synth operations, the live notes and the MIDI input, made on a thread of its own;
  // said once and left off when FluidSynth or the bank fails. The view starts it after its first
  // frame.
  static void StartSynthesizer();
  // Installs the synthesizer StartSynthesizer is making, waiting for it if need be; nothing when
  // none is being made. Main thread.
  static void AwaitSynthesizer();
  // What the first frame does not need, made once it is on the screen or, should the session start
  // sooner (a key at once), before the session: the live synthesizer, whose sound bank is read on
  // a thread of its own, the rhyme words (read on another), the texture fonts and the predefined
  // GL programs (each program is also built when first used). Once; the GL part waits for the
  // context's first preparation.
  void FinishPreparing();
  // Shift, Control, Alt and Meta as the adaptor's four GUI keys.
  static void RecordModifiers(Qt::KeyboardModifiers modifiers);
  // Where the view writes what a command it ran answered (the window's trace).
  void Set_fnTrace(std::function<void(const std::wstring&)> fnTrace) { m_fnTrace = std::move(fnTrace); }
  // A scripted run's trace also says each frame asked for while a command's own event loop runs
  // (held, or drawn: the slide whose page it showed, the slide whose scene and camera it drew and
  // the camera's pose) and, after such a loop, each frame up to the first that draws the 3D frame.
  void Set_bTraceFrames(bool bTrace) { m_bTraceFrames = bTrace; }
  // The frames the view has drawn (a frame held within a command's loop is none).
  unsigned long Get_nFramesDrawn() const { return m_nFramesDrawn; }

protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  // While a page cell is typed into, the keys it edits with (Control+A, C, X, V, the arrows ...)
  // are its, not the menus' shortcuts.
  bool event(QEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void keyReleaseEvent(QKeyEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  // Tab is the view's key (it cycles the root notes), not the focus chain's.
  bool focusNextPrevChild(bool bNext) override;
  // The view draws nothing by the keyboard focus (the window's active look is the core's): QWidget's
  // own handlers drew a frame at each change, two for every menu opened and closed.
  void focusInEvent(QFocusEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;
  // Nor by the window's palette, which changes with its active look.
  void changeEvent(QEvent* pEvent) override;
  // A right click shows the context menu of what lies under the pointer and runs the choice.
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dragMoveEvent(QDragMoveEvent* pEvent) override;
  void dragLeaveEvent(QDragLeaveEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;

private:
  // The event in the core's pixels (device pixels, origin top left), the GL context current for
  // the colour-pick pass a click may draw.
  // An action below 0 sends nothing.
  void ToCore(int eAction, QMouseEvent* pEvent);
  // Runs a core call with the context current and traces what a command it issued answered.
  void Traced(const std::function<void()>& fnCall);

  QvMainViewFrame m_kFrame;
  // The caret's blink in a page cell being typed into.
  QTimer m_kBlink;
  // The one call of FinishPreparing after the first frame; a view never drawn (tests) just drops it.
  QMetaObject::Connection m_kFirstFrame;
  // Watches for the first frame after the session's start, which starts the rhyme dictionary's read.
  QMetaObject::Connection m_kSessionFrame;

  std::function<void(const std::wstring&)> m_fnTrace;
  bool m_bTraceFrames = false;
  unsigned long m_nFramesDrawn = 0;
  // The count of the command loops ended when the 3D frame was last drawn.
  unsigned m_nLoopsEndedAtFrame = 0;
  // The count when a frame without the 3D frame after a loop was last said.
  unsigned m_nLoopsEndedSaid = 0;
  // The texture fonts and programs are the process's, made once for every view.
  static bool s_bGLFinished;
};
