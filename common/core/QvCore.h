// QvCore and QvCoreView in their first form: the one application core with its main view, through
// which the platform view's drawing and input reach the document. The whole view is the 3D frame
// of the target slide: the view draws the top scene's frame over all of it and hands the scene the
// mouse and the scroll wheel; the widget layer is drawn over the frame and takes the mouse and keys
// first. The floating boxes' panels, and the selection the core will hold, arrive with the widget
// layout.
#pragma once

#include <boost/shared_ptr.hpp>

#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM_ENUMS.h"

class QvView;

// The view base: the orthographic view a view record keeps.
class QvKView {
public:
  virtual ~QvKView() = default;
  // The view's own orthographic view (the main one).
  virtual QvOrtho* Get_pViewOrtho(int iUnused) = 0;
  // The record keeps the view's orthographic view and says so.
  void ExtractView(QvView* pView);
  // The orthographic view comes back from the record only when the record kept one.
  void ApplyView(QvView* pView);
};

class QvCoreView : public QvKView {
public:
  QvCoreView();

  // One frame of a view of nNx × nNy pixels: cleared, then the target slide's 3D frame over the
  // whole view when there is a top scene, then the widget layer over it (started by the first
  // frame, with the GL context current) with the boxes positioned. The third argument is not used.
  void Draw_GL(int nNx, int nNy, int iUnused);
  // The boxes placed for the view's size (again when it changed) and laid out where they asked for
  // it. The 3D frame fills the view in this form: of the docked boxes only the side box (the
  // Inspector or the Slides) is laid out and drawn, while the rules show it.
  void PositionFloatingBoxes();
  // The widget layer's frame: nothing in the export pipe mode or before the layer started.
  void Draw_GL_GLUI();
  // A mouse action at view pixel (x, y), origin top left: the widget layer first (moves, presses
  // and releases of the first button), then the top scene's hit test, in GL window coordinates
  // (y up). True when a widget or the scene took it.
  bool OnUserData_Mouse(qvMouseAction eAction, int x, int y);
  // A key press (the widget layer's codes: characters as themselves, special keys 256 + n) goes to
  // the widgets while a text input is the active widget. True when one took it.
  bool OnUserData_Key(int nKey);

  QvOrtho* Get_pViewOrtho(int /*iUnused*/) override { return &m_kMainOrtho; }
  // The custom viewpoint the ortho-type view's custom index selects (0 to 3).
  QvViewpoint* GetAssociatedCustomViewpoint();

  void Set_nSize(int nNx, int nNy) {
    m_nNx = nNx;
    m_nNy = nNy;
  }
  int Get_nNx() const { return m_nNx; }
  int Get_nNy() const { return m_nNy; }
  bool m_bInputEnabled = true;

  static QvViewpoint s_kViewpoint[4];

private:
  void Draw_GL_Frame(int nNx, int nNy);

  QvOrtho m_kOrthoType;
  QvOrtho m_kMainOrtho;
  int m_nNx = 0;
  int m_nNy = 0;
};

class QvCore {
public:
  QvCore();
  // The floating boxes go with the core (the widget layer's end).
  ~QvCore();
  QvCore(const QvCore&) = delete;
  QvCore& operator=(const QvCore&) = delete;
  static boost::shared_ptr<QvCore> Get_spCore();

  // A key press for the widgets; the view is redrawn when one took it.
  bool Key(int nKey);
  // A mouse action at view pixel (x, y), origin top left; the view is redrawn when it was taken.
  void Mouse(qvMouseAction eAction, int x, int y, unsigned uiModifiers);
  // The platform's scroll deltas: they pan the top scene's camera (or its orthographic view), a
  // pixel a unit; deltas below one pixel move nothing. True when the view moved.
  bool ScrollWheel(float dx, float dy, float dz);

  QvCoreView& Get_kCoreView() { return m_kCoreView; }

private:
  QvCoreView m_kCoreView;
};
