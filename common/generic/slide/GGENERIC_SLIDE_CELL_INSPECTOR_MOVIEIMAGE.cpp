// The inspector pages of movie-image cells: the frame's shape, logo, vignette and shadow, and the
// gradient, the fractions shown in steps of 5 percent. A change of the frame rebuilds its meshes.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <cassert>

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_PAGES.h"

namespace {

using namespace qvCellPages;

enum : int { kMain = 0, kGradient = 1 };
// The value entries of the main page, each beside its label.
enum : int {
  kCellShape = 1,           // the picture's shape
  kCellLogo = 3,            // whether the logo shows: No or Yes
  kCellVignette = 5,        // whether the vignette shows
  kCellVignetteRadius = 7,  // the vignette's radius, in percent
  kCellShadow = 9           // the drawing's shadow
};
// The value entries of the gradient page.
enum : int {
  kGradientAngle = 1,    // the gradient's angle, in percent of a turn
  kGradientCenterX = 3,  // its centre across, in percent
  kGradientCenterY = 5,  // its centre up
  kGradientRadius = 7    // its radius
};

void BuildPages(QvInspectorSheet& sheet) {
  const qvInspectorRow aMain[] = {Label(L"Shape:", 0),        Control(QV_UICONTROL_POPUPBOX, 0),
                                  Label(L"Logo:", 1),         Control(QV_UICONTROL_POPUPBOX, 1),
                                  Label(L"Vignette:", 2),     Control(QV_UICONTROL_POPUPBOX, 2),
                                  Label(L"Vign. Radius:", 3), Control(QV_UICONTROL_POPUPBOX, 3),
                                  Label(L"Shadow:", 4),       Control(QV_UICONTROL_POPUPBOX, 4)};
  sheet.Add_spPage_FromRows(L"Main", aMain, 10);
  const qvInspectorRow aGradient[] = {Label(L"Lin Angle:", 0),    Control(QV_UICONTROL_POPUPBOX, 0),
                                      Label(L"Rad Center X:", 1), Control(QV_UICONTROL_POPUPBOX, 1),
                                      Label(L"Rad Center Y:", 2), Control(QV_UICONTROL_POPUPBOX, 2),
                                      Label(L"Rad Radius:", 3),   Control(QV_UICONTROL_POPUPBOX, 3)};
  sheet.Add_spPage_FromRows(L"Gradient", aGradient, 8);
}

// A fraction as its step of 5 percent, with the 21 steps as choices.
void PercentPopup(QvInspectorSheet& sheet, int ziPage, int ziEntry, double fFraction) {
  Popup(sheet, ziPage, ziEntry, QvGenericUtils::Get_ePercentBy5(static_cast<float>(fFraction), QV_PERCENTMAX_FRACTION),
        QV_PERCENTBY5_COUNT,
        [](int i) { return QvGenericUtils::Get_wszPercentBy5(static_cast<qvPercentBy5>(i), QV_PERCENTMAX_PERCENT); });
}

float Fraction(int iStep) {
  const int i = iStep < 0 ? 0 : iStep > QV_PERCENTBY5_100 ? QV_PERCENTBY5_100 : iStep;
  return QvGenericUtils::Get_fPercentBy5(static_cast<qvPercentBy5>(i), QV_PERCENTMAX_FRACTION);
}

}  // namespace

bool QvSlideCell::UpdateInspectorSheet_MOVIEIMAGE(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) BuildPages(sheet);
  sheet.m_wszTitle = Title(bMultiple, L"ImageCell", L"Multiple ImageCells");
  Popup(sheet, kMain, kCellShape, m_eImageShape, QV_IMAGESHAPE_COUNT,
        [](int i) { return QvGenericUtils::Get_wszImageShape(static_cast<qvImageShape>(i)); });
  sheet.SetInspectorPageEntry_NoYes(kMain, kCellLogo, m_bImageLogo);
  sheet.SetInspectorPageEntry_NoYes(kMain, kCellVignette, m_bImageVignette);
  PercentPopup(sheet, kMain, kCellVignetteRadius, m_fVignetteRadius_t);
  Popup(sheet, kMain, kCellShadow, m_eDrawingShadow, QV_DRAWINGSHADOW_COUNT,
        [](int i) { return QvGenericUtils::Get_wszDrawingShadow(static_cast<qvDrawingShadow>(i)); });
  PercentPopup(sheet, kGradient, kGradientAngle, m_fGradientAngle);
  PercentPopup(sheet, kGradient, kGradientCenterX, m_vGradientCenter_t.m_fX);
  PercentPopup(sheet, kGradient, kGradientCenterY, m_vGradientCenter_t.m_fY);
  PercentPopup(sheet, kGradient, kGradientRadius, m_fGradientRadius_t);
  return true;
}

bool QvSlideCell::ApplyInspectorPageEntry_MOVIEIMAGE(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                     boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool,
                                                     bool) {
  assert(spEntry && "an applied edit names its entry");
  if (!spEntry) return true;
  const int ziEntry = spEntry->m_ziEntry, i = spEntry->m_i;
  bool bMeshes = false, bClearMeshes = false;
  if (ziPage == kMain) {
    switch (ziEntry) {
      case kCellShape:
        // The same shape again keeps the meshes it has.
        if (i >= 0 && i < QV_IMAGESHAPE_COUNT && i != m_eImageShape) {
          Store(m_eImageShape, static_cast<qvImageShape>(i));
          bClearMeshes = bMeshes = true;
        }
        break;
      case kCellLogo: Store(m_bImageLogo, i != 0); break;
      case kCellVignette: Store(m_bImageVignette, i != 0); break;
      case kCellVignetteRadius:
        Set_fVignetteRadius_t(Fraction(i));
        bMeshes = true;
        break;
      case kCellShadow:
        if (i >= 0 && i < QV_DRAWINGSHADOW_COUNT) Store(m_eDrawingShadow, static_cast<qvDrawingShadow>(i));
        break;
      default: break;
    }
  } else if (ziPage == kGradient) {
    switch (ziEntry) {
      case kGradientAngle: Set_fGradientAngle(Fraction(i)); break;
      case kGradientCenterX: Store(m_vGradientCenter_t.m_fX, static_cast<double>(Fraction(i))); break;
      case kGradientCenterY: Store(m_vGradientCenter_t.m_fY, static_cast<double>(Fraction(i))); break;
      case kGradientRadius: Set_fGradientRadius_t(Fraction(i)); break;
      default: break;
    }
    bMeshes = ziEntry == kGradientAngle || ziEntry == kGradientCenterX || ziEntry == kGradientCenterY ||
              ziEntry == kGradientRadius;
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  if (bClearMeshes) {
    Set_spFrameMesh(QV_FRAMEMESH_0, boost::shared_ptr<QvPolyMesh>());
    Set_spFrameMesh(QV_FRAMEMESH_1, boost::shared_ptr<QvPolyMesh>());
  }
  if (bMeshes) UpdateFrameMeshes();
  return true;
}
