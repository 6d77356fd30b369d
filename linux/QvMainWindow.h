// The application's one window: the main menu bar and the GL view filling the rest.
#pragma once

#include <QMainWindow>

class QvMainGLView;

class QvMainWindow final : public QMainWindow {
  Q_OBJECT
public:
  explicit QvMainWindow(QWidget* pParent = nullptr);
  QvMainGLView* Get_pView() const { return m_pView; }

private:
  QvMainGLView* m_pView = nullptr;
};
