// QvControllerExportMovie: the panel of floating box 8, "Export Movie", shown while a slide is
// exported as a movie. It has no parameters and no state of its own: at every drawing it shows the
// movie controller's progress (title, output file, percentage, progress bar, frame counter,
// elapsed and projected time, and the two fixed export settings), and its "Done" button cancels
// the export. The movie controller shows the box as an export starts and closes it as it ends.
// Implemented in GGENERIC_CONTROLLER_EXPORTMOVIE.cpp. Main thread only.
#pragma once

#include "generic/parameters/GGENERIC_PARAMETER.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>

class QvControllerExportMovie : public QvParameterBox {
public:
  // The panel's nine rows, from the bottom.
  static constexpr int kRows = 9;
  enum qvRow : int {
    kRowWhenDone = 0,
    kRowCompletion,
    kRowProjected,
    kRowElapsed,
    kRowFrame,
    kRowProgressBar,
    kRowPercent,
    kRowPath,
    kRowTitle
  };
  // The "Done" button of the parameter box.
  static constexpr unsigned kButtonDone = 6;

  QvControllerExportMovie();
  // A copy is a fresh panel: there is nothing to copy.
  QvControllerExportMovie(const QvControllerExportMovie& source);
  QvControllerExportMovie& operator=(const QvControllerExportMovie& source);
  ~QvControllerExportMovie() override;

  static boost::shared_ptr<QvControllerExportMovie> Get_spControllerExportMovie();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // 0 for an empty item, 1 otherwise; nothing is copied.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L"Rendering Movie"; }

  void Init_Parameters() override {}
  // The "Done" button (6) cancels the export; other buttons do nothing.
  void OnBtn(unsigned ziButton) override;
  qvFloatingBox Get_eFloatingBox() override { return QV_FLOATINGBOX_EXPORT_MOVIE; }
  int Get_eTabStyle() override { return 0; }
  bool Get_bDrawTitle() override { return false; }
  bool Get_bDrawTabs() override { return false; }
  bool Get_bDrawOwnPanel() override { return true; }
  // The texts and the progress bar in their rows, each clipped to its row, over the panel's area
  // (x0, y0)-(x1, y1), y up. The slider data are not used.
  void Draw_GL_PANEL(float x0, float y0, float x1, float y1, QvSliderData*, QvSliderData*) override;
  void OnKeyEnter() override {}

  // The texts of the rows as drawn now (the progress bar's row is empty).
  static std::array<std::wstring, kRows> Get_vwszRowTexts();
  // Row j's rectangle inside the panel's area: from y0 + 10 + t[j] to y0 + 10 + t[j + 1], from
  // x0 + 10 to x1 - 10.
  static void Get_fRowRect(int ziRow, float x0, float y0, float x1, float y1, float* px0, float* py0, float* px1,
                           float* py1);

  // The whole box's content (x0, y0)-(x1, y1) as the parameter box lays it: the panel 10 inside
  // it and the "Done" button in its bottom right corner, whose rectangle the drawing records.
  void Draw_GL_BOX(float x0, float y0, float x1, float y1);
  // A press inside the recorded "Done" button cancels the export; true when it was taken.
  bool OnHitBBox_BOX(float x, float y);
};
