// The one OpenGL view of the main window. It asks for a 2.1 compatibility profile (fixed function,
// immediate mode) with a 16-bit depth buffer and 8-bit alpha, as all drawing code expects.
#pragma once

#include <QOpenGLWidget>

class QvMainGLView final : public QOpenGLWidget {
  Q_OBJECT
public:
  explicit QvMainGLView(QWidget* pParent = nullptr);
  static QSurfaceFormat DefaultFormat();

protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
};
