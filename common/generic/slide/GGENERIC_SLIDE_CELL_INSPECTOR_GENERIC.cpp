// The inspector pages of group cells: the cell's kind, its paddings and, by the fill it has when
// the pages are built, its gradient or its image with blur, vignette and shadow.
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <cassert>
#include <string>
#include <vector>

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_PAGES.h"

namespace {

using namespace qvCellPages;

// Shows a group cell's settings on three pages and writes edits back. The update builds the pages
// on an empty sheet and fills them from the cell; the apply routine sorts an edit by page and
// entry, stores it and can refill the sheet. The third page is either the image's or the
// gradient's, so the update and the apply routine both go by the cell's fill to know what its
// entries mean. Popups bring their choice in the entry's integer, inputs their number in its
// float.
enum : int { kMain = 0, kPad = 1, kThird = 2 };
// The value entry of the main page: the kind of the cell.
enum : int { kGenericCellKind = 1 };
// The value entries of the third page when the cell is filled with an image.
enum : int {
  kImageSource = 1,         // the image, from the library's images
  kImageBlur = 3,           // whether it is blurred: No or Yes
  kImageVignette = 5,       // whether it has a vignette
  kImageVignetteAlpha = 7,  // the vignette's opacity
  kImageShadow = 9,         // the drawing's shadow
  kImageShadowSize = 11     // the shadow's size
};
// The value entries of the third page otherwise, the gradient's.
enum : int {
  kGradientAngle = 1,    // the gradient's angle
  kGradientCenterX = 3,  // its centre across
  kGradientCenterY = 5,  // its centre up
  kGradientRadius = 7    // its radius
};

// The one test for which third page applies: entry 1 there is the image source or the gradient's
// angle, depending on the answer.
bool Get_bImageFill(QvSlideCell& cell) { return cell.Get_eFill(QV_PATHPART_FILL) == QV_DRAWINGFILL_IMAGE; }

void BuildPages(QvInspectorSheet& sheet, bool bImage) {
  const qvInspectorRow aMain[] = {Label(L"Content:", 0), Control(QV_UICONTROL_POPUPBOX, 0)};
  sheet.Add_spPage_FromRows(L"Main", aMain, 2);
  const qvInspectorRow aPad[] = {Label(L"Pad Up:", 0),   Control(QV_UICONTROL_INPUT, 0), Label(L"Pad Down:", 1),
                                 Control(QV_UICONTROL_INPUT, 1), Label(L"Pad Left:", 2), Control(QV_UICONTROL_INPUT, 2),
                                 Label(L"Pad Right:", 3), Control(QV_UICONTROL_INPUT, 3)};
  sheet.Add_spPage_FromRows(L"Pad", aPad, 8);
  if (bImage) {
    const qvInspectorRow aImage[] = {Label(L"Source:", 0),      Control(QV_UICONTROL_POPUPBOX, 0),
                                     Label(L"Blur:", 1),        Control(QV_UICONTROL_POPUPBOX, 1),
                                     Label(L"Vignette:", 2),    Control(QV_UICONTROL_POPUPBOX, 2),
                                     Label(L"Vign. Alpha:", 3), Control(QV_UICONTROL_INPUT, 3),
                                     Label(L"Shadow:", 4),      Control(QV_UICONTROL_POPUPBOX, 4),
                                     Label(L"Shadow Size:", 5), Control(QV_UICONTROL_INPUT, 5)};
    sheet.Add_spPage_FromRows(L"Image", aImage, 12);
    // Leaving here keeps the gradient page out. Either variant has to be the third page added,
    // index 2, as kThird is used for both.
    return;
  }
  const qvInspectorRow aGradient[] = {Label(L"Lin Angle:", 0),    Control(QV_UICONTROL_INPUT, 0),
                                      Label(L"Rad Center X:", 1), Control(QV_UICONTROL_INPUT, 1),
                                      Label(L"Rad Center Y:", 2), Control(QV_UICONTROL_INPUT, 2),
                                      Label(L"Rad Radius:", 3),   Control(QV_UICONTROL_INPUT, 3)};
  sheet.Add_spPage_FromRows(L"Gradient", aGradient, 8);
}

std::wstring ShadowName(int i) { return QvGenericUtils::Get_wszDrawingShadow(static_cast<qvDrawingShadow>(i)); }

}  // namespace

bool QvSlideCell::UpdateInspectorSheet_GENERIC(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  const bool bImage = Get_bImageFill(*this);
  // A sheet that already has pages keeps them, and only its values are written anew.
  if (sheet.m_nPages == 0) BuildPages(sheet, bImage);
  sheet.m_wszTitle = Title(bMultiple, L"SlideCell", L"Multiple SlideCells");
  Popup(sheet, kMain, kGenericCellKind, m_eSlideCell, QV_SLIDECELL_COUNT,
        [](int i) { return QvGenericUtils::Get_wszSlideCell(static_cast<qvSlideCell>(i), false); });
  // The inputs follow their labels at the odd entries: paddings 0 to 3 (up, down, left, right) go
  // to entries 1, 3, 5 and 7.
  for (int k = 0; k < 4; ++k) sheet.SetInspectorPageEntry_f(kPad, 2 * k + 1, m_fPad_t[k]);
  if (bImage) {
    std::vector<std::wstring> vwszNames;
    // Fills the names and returns the place of the cell's image among them, so it has to run
    // before the popup takes the vector's size.
    const unsigned ziSource = QvLibrary::Get_vwszMediaEntries(QV_MEDIA_IMAGE, Get_spImageMediaEntry(), vwszNames);
    Popup(sheet, kThird, kImageSource, static_cast<int>(ziSource), static_cast<int>(vwszNames.size()),
          [&](int i) { return vwszNames[static_cast<std::size_t>(i)]; });
    sheet.SetInspectorPageEntry_NoYes(kThird, kImageBlur, m_bImageBlur);
    sheet.SetInspectorPageEntry_NoYes(kThird, kImageVignette, m_bImageVignette);
    sheet.SetInspectorPageEntry_f(kThird, kImageVignetteAlpha, m_fImageVignetteAlpha);
    Popup(sheet, kThird, kImageShadow, m_eDrawingShadow, QV_DRAWINGSHADOW_COUNT, ShadowName);
    sheet.SetInspectorPageEntry_f(kThird, kImageShadowSize, m_fShadowSize_t);
  } else {
    sheet.SetInspectorPageEntry_f(kThird, kGradientAngle, m_fGradientAngle);
    sheet.SetInspectorPageEntry_f(kThird, kGradientCenterX, m_vGradientCenter_t.m_fX);
    sheet.SetInspectorPageEntry_f(kThird, kGradientCenterY, m_vGradientCenter_t.m_fY);
    sheet.SetInspectorPageEntry_f(kThird, kGradientRadius, m_fGradientRadius_t);
  }
  return true;
}

bool QvSlideCell::ApplyInspectorPageEntry_GENERIC(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                  boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool,
                                                  bool) {
  assert(spEntry && "an applied edit names its entry");
  if (!spEntry) return true;
  const int ziEntry = spEntry->m_ziEntry, i = spEntry->m_i;
  const float f = static_cast<float>(spEntry->m_f);
  if (ziPage == kMain && ziEntry == kGenericCellKind) {
    // The bounds keep a number outside the enum from becoming the cell's kind; such a choice is
    // dropped.
    if (i >= 0 && i < QV_SLIDECELL_COUNT) Store(m_eSlideCell, static_cast<qvSlideCell>(i));
  } else if (ziPage == kPad && ziEntry % 2 == 1 && ziEntry <= 7) {
    // Undoes 2 * k + 1 by whole division: entry 5 gives 5 / 2 = 2, the left padding. The test
    // above lets only 1, 3, 5 and 7 through, since labels are even and a negative odd number
    // leaves -1, so the index stays within 0 to 3.
    Store(m_fPad_t[static_cast<unsigned>(ziEntry / 2)], f);
  } else if (ziPage == kThird && !Get_bImageFill(*this)) {
    switch (ziEntry) {
      case kGradientAngle: Set_fGradientAngle(static_cast<float>(spEntry->m_f)); break;
      // The centre passes through float before it is widened to double, so an entered 0.1 is
      // stored as about 0.1000000015.
      case kGradientCenterX: Store(m_vGradientCenter_t.m_fX, static_cast<double>(f)); break;
      case kGradientCenterY: Store(m_vGradientCenter_t.m_fY, static_cast<double>(f)); break;
      case kGradientRadius: Set_fGradientRadius_t(static_cast<float>(spEntry->m_f)); break;
      default: break;
    }
  } else if (ziPage == kThird) {
    switch (ziEntry) {
      // The library turns the popup's number back into an image, so its order must match the names
      // listed by the update. A negative number counts as 0, the first image.
      case kImageSource:
        // The image is the cell's image track's: without a track there is no source to change.
        if (const boost::shared_ptr<QvTrack> spTrack = Get_spImageTrack())
          spTrack->Set_spImageMediaEntry(QvLibrary::Get_spSelectedMediaEntry(QV_MEDIA_IMAGE, i > 0 ? static_cast<unsigned>(i) : 0u),
                                         false);
        break;
      // Choice 0 is No; any other number counts as Yes.
      case kImageBlur: Store(m_bImageBlur, i != 0); break;
      case kImageVignette: Store(m_bImageVignette, i != 0); break;
      case kImageVignetteAlpha: Store(m_fImageVignetteAlpha, f); break;
      case kImageShadow:
        if (i >= 0 && i < QV_DRAWINGSHADOW_COUNT) Store(m_eDrawingShadow, static_cast<qvDrawingShadow>(i));
        break;
      case kImageShadowSize: Store(m_fShadowSize_t, f); break;
      default: break;
    }
  }
  // Comes after the stores, so the sheet shows what the cell now holds, which after a dropped
  // choice is the old value.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
