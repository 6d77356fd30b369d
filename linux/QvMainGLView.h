// The one OpenGL view of the main window. It asks for a 2.1 compatibility profile (fixed function,
// immediate mode) with a 16-bit depth buffer and 8-bit alpha, as all drawing code expects. Every
// key and mouse event tells the OS adaptor which modifier keys are held; a right click shows the
// view's context menu. Frames are drawn by the core view, and the left button, the pointer's moves,
// key presses (navigation and function keys by their index, the others as characters) and the
// scroll wheel go to the core, which routes them to the boxes.
#pragma once

#include "geometry/GSITEM_ENUMS.h"  // qvMouseAction

#include <QOpenGLWidget>

#include <functional>
#include <string>

class QvMainGLView final : public QOpenGLWidget {
  Q_OBJECT
public:
  explicit QvMainGLView(QWidget* pParent = nullptr);
  static QSurfaceFormat DefaultFormat();
  // Shift, Control, Alt and Meta as the adaptor's four GUI keys.
  static void RecordModifiers(Qt::KeyboardModifiers modifiers);
  // Where the view writes what a command it ran answered (the window's trace).
  void Set_fnTrace(std::function<void(const std::wstring&)> fnTrace) { m_fnTrace = std::move(fnTrace); }

protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void keyReleaseEvent(QKeyEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  // Tab is the view's key (it cycles the root notes), not the focus chain's.
  bool focusNextPrevChild(bool bNext) override;
  // A right click shows the context menu of what lies under the pointer and runs the choice.
  void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
  // The event in the core's pixels (device pixels, origin top left), the GL context current for
  // the colour-pick pass a click may draw.
  void ToCore(qvMouseAction eAction, QMouseEvent* pEvent);

  std::function<void(const std::wstring&)> m_fnTrace;
};
