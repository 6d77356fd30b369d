#include "QvMainGLView.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <QSurfaceFormat>
#include <GL/gl.h>

QvMainGLView::QvMainGLView(QWidget* pParent) : QOpenGLWidget(pParent) {
  setFormat(DefaultFormat());
  setMinimumSize(320, 240);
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
}

void QvMainGLView::resizeGL(int w, int h) { glViewport(0, 0, w, h); }

void QvMainGLView::paintGL() {
  glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}
