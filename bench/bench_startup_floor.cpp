// The floor of the program's first frame: the smallest Qt program with an OpenGL view of the same
// kind (a 2.1 compatibility context in a QOpenGLWidget of a 1024 x 700 main window, contexts shared),
// which clears its view, says "first frame drawn" once the frame is on the screen, and quits.
// bench_startup.py starts it beside the program under the same X server.
#include <QApplication>
#include <QMainWindow>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTimer>

#include <cstdio>

namespace {
class QvClearView final : public QOpenGLWidget, protected QOpenGLFunctions {
protected:
  void initializeGL() override { initializeOpenGLFunctions(); }
  void paintGL() override {
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
};
}  // namespace

int main(int argc, char** argv) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(2, 1);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setDepthBufferSize(16);
  format.setAlphaBufferSize(8);
  format.setSwapInterval(1);
  QSurfaceFormat::setDefaultFormat(format);
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QMainWindow window;
  auto* pView = new QvClearView;
  window.setCentralWidget(pView);
  window.resize(1024, 700);
  QObject::connect(pView, &QOpenGLWidget::frameSwapped, &app, [] {
    std::fprintf(stderr, "first frame drawn\n");
    std::fflush(stderr);
    QTimer::singleShot(0, [] { QApplication::quit(); });
  });
  window.show();
  return app.exec();
}
