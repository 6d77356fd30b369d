#include "QvMainWindow.h"

#include "QvMainGLView.h"

#include <QMenuBar>

QvMainWindow::QvMainWindow(QWidget* pParent) : QMainWindow(pParent) {
  setWindowTitle(QStringLiteral("Quirabelle"));
  menuBar();  // the main menu; its commands arrive with the application shell
  m_pView = new QvMainGLView(this);
  setCentralWidget(m_pView);
  resize(1024, 700);
}
