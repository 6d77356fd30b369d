// The one OpenGL view of the main window. It asks for a 2.1 compatibility profile (fixed function,
// immediate mode) with a 16-bit depth buffer and 8-bit alpha, as all drawing code expects. Every
// key and mouse event tells the OS adaptor which modifier keys are held.
#pragma once

#include <QOpenGLWidget>

class QvMainGLView final : public QOpenGLWidget {
  Q_OBJECT
public:
  explicit QvMainGLView(QWidget* pParent = nullptr);
  static QSurfaceFormat DefaultFormat();
  // Shift, Control, Alt and Meta as the adaptor's four GUI keys.
  static void RecordModifiers(Qt::KeyboardModifiers modifiers);

protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void keyReleaseEvent(QKeyEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
};
