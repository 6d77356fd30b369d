// The export panel's texts, rows, progress bar and "Done" button.
#include "generic/controllers/GGENERIC_CONTROLLER_EXPORTMOVIE.h"

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"

namespace {

// The rows' tops above the panel's bottom + 10, from the bottom.
constexpr float kRowTops[QvControllerExportMovie::kRows + 1] = {0, 16, 34, 52, 70, 88, 116, 144, 168, 196};
// Indexed by row like kRowTops, bottom row first. The 0 belongs to the progress bar's row, which
// takes no text, so that size is never used.
constexpr float kRowSizes[QvControllerExportMovie::kRows] = {11, 11, 11, 11, 11, 0, 20, 14, 20};
// The skin elements of the progress bar: its trough and its fill.
constexpr int kSkinBar = QV_SUBTEX_PROGRESS_BAR, kSkinBarFill = QV_SUBTEX_PROGRESS_FILL;

// Draws the trough only; the fill is drawn separately, over it.
void DrawBar(float x0, float y0, float x1, float y1) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(kSkinBar, 0, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr, false);
}

}  // namespace

QvControllerExportMovie::QvControllerExportMovie() : QvParameterBox(QV_ITEMTYPE_EXPORTMOVIE) {}

QvControllerExportMovie::QvControllerExportMovie(const QvControllerExportMovie& source) : QvParameterBox(source) {}

QvControllerExportMovie& QvControllerExportMovie::operator=(const QvControllerExportMovie& source) {
  QvParameterBox::operator=(source);
  return *this;
}

QvControllerExportMovie::~QvControllerExportMovie() = default;

boost::shared_ptr<QvControllerExportMovie> QvControllerExportMovie::Get_spControllerExportMovie() {
  // The local static runs the lambda once, on the first call, and later calls share the same
  // panel.
  static const boost::shared_ptr<QvControllerExportMovie> s_spControllerExportMovie = [] {
    const boost::shared_ptr<QvControllerExportMovie> sp(new QvControllerExportMovie());
    sp->Init_Parameters();
    return sp;
  }();
  return s_spControllerExportMovie;
}

boost::shared_ptr<QvItem> QvControllerExportMovie::Get_spNewCopy() { return NewCopy_As<QvControllerExportMovie>(); }

// The result tells only whether the pointer is set; the item's type is not checked.
bool QvControllerExportMovie::Assign(boost::shared_ptr<QvItem> spItem) { return static_cast<bool>(spItem); }

// Also reached from OnHitBBox_BOX, so a press on the drawn button and a button event end the
// export the same way.
void QvControllerExportMovie::OnBtn(unsigned ziButton) {
  if (ziButton == kButtonDone) QvControllerMovie::Get_spControllerMovie()->MovieCreation_End(true);
}

std::array<std::wstring, QvControllerExportMovie::kRows> QvControllerExportMovie::Get_vwszRowTexts() {
  const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
  std::array<std::wstring, kRows> a;
  // One call fills three rows; the arguments go frame, elapsed, projected, the reverse of their
  // order in the enum.
  spMovie->Time_Get_wszTimeText(true, a[kRowFrame], a[kRowElapsed], a[kRowProjected]);
  a[kRowCompletion] = L"Completion: " + QvGenericUtils::Get_wszMovieCompletion(static_cast<qvMovieCompletion>(0));
  a[kRowWhenDone] = L"When Done: " + QvGenericUtils::Get_wszMoviePostRender(static_cast<qvMoviePostRender>(3));
  // The cast truncates, so 0.476 shows as 47% and 100% appears only once the fraction reaches 1.
  // Without an active export the row reads 0%.
  const int iPercent = spMovie->Get_bActive() ? static_cast<int>(spMovie->Get_fPlayedRendered() * 100.0) : 0;
  a[kRowPercent] = std::to_wstring(iPercent) + L"%";
  a[kRowPath] = spMovie->Get_wszPath();
  a[kRowTitle] = L"Exporting...";
  return a;
}

void QvControllerExportMovie::Get_fRowRect(int ziRow, float x0, float y0, float x1, float, float* px0, float* py0,
                                           float* px1, float* py1) {
  // A row out of range falls back to the bottom row, which keeps both table reads in bounds;
  // kRowTops has one entry more than there are rows, so ziRow + 1 is valid for the top row too.
  // The progress bar's row 5, for example, runs from y0 + 98 to y0 + 126.
  if (ziRow < 0 || ziRow >= kRows) ziRow = 0;
  *px0 = x0 + 10.0f;
  *px1 = x1 - 10.0f;
  *py0 = y0 + 10.0f + kRowTops[ziRow];
  *py1 = y0 + 10.0f + kRowTops[ziRow + 1];
}

void QvControllerExportMovie::Draw_GL_PANEL(float x0, float y0, float x1, float y1, QvSliderData*, QvSliderData*) {
  const std::array<std::wstring, kRows> awszTexts = Get_vwszRowTexts();
  for (int zi = 0; zi < kRows; ++zi) {
    float rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0;
    Get_fRowRect(zi, x0, y0, x1, y1, &rx0, &ry0, &rx1, &ry1);
    // Lives until the end of this pass of the loop, so a long path is cut at its row's edges.
    const QvGLScissor scissor(rx0, ry0, rx1, ry1);
    if (zi != kRowProgressBar) {
      QvUniDrawer::Draw_TextRect(awszTexts[static_cast<std::size_t>(zi)].c_str(), QV_TEXTALIGN_CENTERED, rx0, ry0, rx1,
                                 ry1, 0.9f, 0.9f, 0.9f, 1.0f, nullptr, kRowSizes[zi]);
      continue;
    }
    // The trough over the whole bar, then the fill clipped to the fraction already rendered.
    const float m = (ry0 + ry1) * 0.5f;
    // The row is 28 high, so 14 either side of its middle fills it exactly; a taller bar would be
    // cut by the row's scissor.
    const float bx0 = x0 + 14.0f, bx1 = x1 - 14.0f, by0 = m - 14.0f, by1 = m + 14.0f;
    DrawBar(bx0, by0, bx1, by1);
    const float f = static_cast<float>(QvControllerMovie::Get_spControllerMovie()->Get_fPlayedRendered());
    // The fill is drawn at full width and only clipped, so its picture is not squeezed at low
    // fractions. With bx0 = 14, bx1 = 414 and f = 0.25 it shows up to x = 114.
    const QvGLScissor fill(bx0, by0, bx0 + f * (bx1 - bx0), by1);
    QvUISkinHost::Get_spHost()->Draw_GLTextureUI(kSkinBarFill, 0, bx0, by0, bx1, by1, false, 1.0f, 1, 1.0f, nullptr,
                                                 false);
  }
}

void QvControllerExportMovie::Draw_GL_BOX(float x0, float y0, float x1, float y1) {
  // The panel goes first because the button overlaps the right end of its bottom row and must lie
  // on top.
  Draw_GL_PANEL(x0 + 10.0f, y0 + 10.0f, x1 - 10.0f, y1 - 10.0f, nullptr, nullptr);
  const float bx0 = x1 - 100.0f, by0 = y0 + 10.0f, bx1 = x1 - 20.0f, by1 = y0 + 34.0f;
  // The recorded rectangle, the quad and the label share these four coordinates; keep them
  // together, or presses will miss the visible button.
  QvUniDrawer::SaveScreenBBox(bx0, by0, bx1, by1, &m_bboxDone, this);
  QvUniDrawer::SolidQuad(bx0, by0, bx1, by1, 0.3f, 0.3f, 0.3f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.2f, 0.2f,
                         0.2f);
  QvUniDrawer::Draw_TextRect(L"Done", QV_TEXTALIGN_CENTERED, bx0, by0, bx1, by1, 0.9f, 0.9f, 0.9f, 1.0f, nullptr,
                             13.0f);
}

bool QvControllerExportMovie::OnHitBBox_BOX(float x, float y) {
  // Tests the rectangle recorded by Draw_GL_BOX, so the box has to be drawn before a press can
  // match the button.
  if (!m_bboxDone.Get_b2DPointInside(x, y)) return false;
  OnBtn(kButtonDone);
  return true;
}
