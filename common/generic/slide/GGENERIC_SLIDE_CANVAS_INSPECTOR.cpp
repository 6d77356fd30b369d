// The page's inspector sheet: the vignette ("Main"), the background gradient ("Gradient") and the
// background picture with its effects ("Image"), every value a popup of choices. Fractions are
// edited in steps of 5%.
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

namespace {

// Page numbers tie three places together: BuildPages adds the pages in this order,
// UpdateInspectorSheet fills each popup by page and entry number, and ApplyInspectorPageEntry
// picks the field to store by the same pair. A page inserted or moved in one place must be
// renumbered in all of them, or a choice lands in another field.
enum : int { kPageMain = 0, kPageGradient = 1, kPageImage = 2 };
// The value of row r is entry 2r + 1.
enum : int { kMainVignette = 1, kMainRadius = 3 };
// Same 2r + 1 numbering as the main page: Rad Radius is row 3, so its popup is entry 7 and its
// label entry 6.
enum : int { kGradAngle = 1, kGradCenterX = 3, kGradCenterY = 5, kGradRadius = 7 };
enum : int {
  kImageSource = 1,
  kImageBlur = 3,
  kImageVignette = 5,
  kImageRadius = 7,
  kImageShadow = 9,
  kImageShadowSize = 11
};

// The label takes the first of three columns and the popup the remaining two. Labels ask for no
// refresh, since nothing can be chosen in them.
constexpr qvInspectorRow Label(const wchar_t* wszLabel, int ziRow) {
  return {wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3};
}
constexpr qvInspectorRow Popup(int ziRow) {
  return {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, ziRow, 1, 3, 3};
}

// Each row must list its label first and its popup second, because the entry numbers count both.
// The last argument of each Add_spPage_FromRows is the array's length, two entries a row: six
// image rows make 12.
void BuildPages(QvInspectorSheet& sheet) {
  static const qvInspectorRow kMain[] = {Label(L"Vignette:", 0), Popup(0), Label(L"Vign. Radius:", 1), Popup(1)};
  static const qvInspectorRow kGradient[] = {
      Label(L"Lin Angle:", 0),    Popup(0), Label(L"Rad Center X:", 1), Popup(1),
      Label(L"Rad Center Y:", 2), Popup(2), Label(L"Rad Radius:", 3),   Popup(3)};
  static const qvInspectorRow kImage[] = {Label(L"Source:", 0),   Popup(0), Label(L"Blur:", 1),         Popup(1),
                                          Label(L"Vignette:", 2), Popup(2), Label(L"Vign. Radius:", 3), Popup(3),
                                          Label(L"Shadow:", 4),   Popup(4), Label(L"Shadow Size:", 5),  Popup(5)};
  sheet.Add_spPage_FromRows(L"Main", kMain, 4);
  sheet.Add_spPage_FromRows(L"Gradient", kGradient, 8);
  sheet.Add_spPage_FromRows(L"Image", kImage, 12);
}

// The selection is set last, when the choices it indexes have been added.
void FillPopup(QvInspectorSheet& sheet, int ziPage, int ziEntry, const std::vector<std::wstring>& vwszChoices,
               int ziSelected) {
  sheet.SetInspectorPageEntry_BeginPopupEntry(ziPage, ziEntry);
  for (const std::wstring& wsz : vwszChoices) sheet.SetInspectorPageEntry_AddPopupEntry(ziPage, ziEntry, wsz.c_str());
  sheet.SetInspectorPageEntry_i(ziPage, ziEntry, ziSelected);
}

void FillNoYes(QvInspectorSheet& sheet, int ziPage, int ziEntry, bool b) {
  FillPopup(sheet, ziPage, ziEntry, {L"No", L"Yes"}, b ? 1 : 0);
}

// The choices are added in the order of qvPercentBy5, so a popup's index is the step itself and
// Fraction turns it back into the stored value. The texts use the percent scale while the selected
// step is looked up on the fraction scale, as the fields hold fractions.
void FillPercent(QvInspectorSheet& sheet, int ziPage, int ziEntry, float f) {
  std::vector<std::wstring> vwsz;
  for (int zi = 0; zi < QV_PERCENTBY5_COUNT; ++zi)
    vwsz.push_back(QvGenericUtils::Get_wszPercentBy5(static_cast<qvPercentBy5>(zi), QV_PERCENTMAX_PERCENT));
  FillPopup(sheet, ziPage, ziEntry, vwsz, QvGenericUtils::Get_ePercentBy5(f, QV_PERCENTMAX_FRACTION));
}

// The cast checks nothing, so callers first make sure that the step lies in 0 to
// QV_PERCENTBY5_COUNT - 1.
float Fraction(int iStep) {
  return QvGenericUtils::Get_fPercentBy5(static_cast<qvPercentBy5>(iStep), QV_PERCENTMAX_FRACTION);
}

}  // namespace

// The picture kind the background shows: an image for an image fill, else a movie.
qvMedia QvSlideCanvas::Get_eImageSourceMedia() {
  return Get_eFill(QV_PATHPART_FILL) == QV_DRAWINGFILL_IMAGE ? QV_MEDIA_IMAGE : QV_MEDIA_MOVIE;
}

// Pages are built only while the sheet has none; later calls just refill the popups, so the same
// sheet can be passed again and again. The values shown are this canvas's own even when bMultiple
// changes the title.
bool QvSlideCanvas::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) BuildPages(sheet);
  sheet.m_wszTitle = bMultiple ? L"Multiple Canvases" : L"Canvas";
  FillNoYes(sheet, kPageMain, kMainVignette, m_bImageVignette);
  FillPercent(sheet, kPageMain, kMainRadius, m_fVignetteRadius_t);
  FillPercent(sheet, kPageGradient, kGradAngle, m_fGradientAngle);
  FillPercent(sheet, kPageGradient, kGradCenterX, static_cast<float>(m_vGradientCenter_t.m_fX));
  FillPercent(sheet, kPageGradient, kGradCenterY, static_cast<float>(m_vGradientCenter_t.m_fY));
  FillPercent(sheet, kPageGradient, kGradRadius, m_fGradientRadius_t);
  std::vector<std::wstring> vwszSources;
  // The call fills the list of names and returns the index to select. The list depends on the
  // media kind, and applying a choice looks the index up with the same kind.
  const unsigned ziSource =
      QvLibrary::Get_vwszMediaEntries(Get_eImageSourceMedia(), Get_spImageMediaEntry(), vwszSources);
  // Without a project there is still the choice of none.
  if (vwszSources.empty()) vwszSources.push_back(L"None");
  FillPopup(sheet, kPageImage, kImageSource, vwszSources, static_cast<int>(ziSource));
  FillNoYes(sheet, kPageImage, kImageBlur, m_bImageBlur);
  // Vignette and its radius appear on both the main and the image page, read from the same two
  // fields.
  FillNoYes(sheet, kPageImage, kImageVignette, m_bImageVignette);
  FillPercent(sheet, kPageImage, kImageRadius, m_fVignetteRadius_t);
  // The index is the qvDrawingShadow value itself, so the texts must stay in that enum's order.
  FillPopup(sheet, kPageImage, kImageShadow, {L"None", L"Drop Shadow", L"Radiate Shadow"}, m_eDrawingShadow);
  FillPercent(sheet, kPageImage, kImageShadowSize, m_fShadowSize_t);
  return true;
}

// Stores one chosen popup entry in the field it stands for. It returns true in every case, also
// for a null entry or an entry number it doesn't know.
bool QvSlideCanvas::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                            boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool /*bSpare*/,
                                            bool /*bFromPanel*/) {
  if (!spEntry) return true;
  const int zi = spEntry->m_ziEntry, v = spEntry->m_i;
  // A popup index outside the percent steps leaves the value as it was; without this test Fraction
  // would cast it to a step that doesn't exist.
  const bool bStep = v >= 0 && v < QV_PERCENTBY5_COUNT;
  bool bMeshes = false;
  if (ziPage == kPageMain) {
    if (zi == kMainVignette) Store(m_bImageVignette, v != 0);
    if (zi == kMainRadius && bStep) Set_fVignetteRadius_t(Fraction(v));
    bMeshes = zi == kMainRadius;
  } else if (ziPage == kPageGradient) {
    // The centre is set as a whole, so one axis is changed in a copy and the other keeps its
    // present value.
    QvVector4f vCenter = m_vGradientCenter_t;
    if (zi == kGradAngle && bStep) Set_fGradientAngle(Fraction(v));
    if (zi == kGradCenterX && bStep) vCenter.m_fX = Fraction(v);
    if (zi == kGradCenterY && bStep) vCenter.m_fY = Fraction(v);
    if (zi == kGradRadius && bStep) Set_fGradientRadius_t(Fraction(v));
    if (zi == kGradCenterX || zi == kGradCenterY) Set_vGradientCenter_t(vCenter);
    bMeshes = zi == kGradAngle || zi == kGradCenterX || zi == kGradCenterY || zi == kGradRadius;
  } else if (ziPage == kPageImage) {
    switch (zi) {
      case kImageSource:
        // A negative index means no choice and clears the source.
        Set_ImageSource(v >= 0 ? QvLibrary::Get_spSelectedMediaEntry(Get_eImageSourceMedia(), v) : nullptr);
        break;
      case kImageBlur:
        Store(m_bImageBlur, v != 0);
        break;
      case kImageVignette:
        Store(m_bImageVignette, v != 0);
        break;
      case kImageRadius:
        if (bStep) Set_fVignetteRadius_t(Fraction(v));
        break;
      case kImageShadow:
        if (v >= 0 && v < QV_DRAWINGSHADOW_COUNT) Store(m_eDrawingShadow, static_cast<qvDrawingShadow>(v));
        break;
      case kImageShadowSize:
        if (bStep) Store(m_fShadowSize_t, Fraction(v));
        break;
      default:
        break;
    }
    bMeshes = zi == kImageRadius;
  }
  // Refilling the sheet brings the second popup of a vignette value in line with the one just
  // changed. It also sets the title back to the single-canvas form.
  if (bRefresh && spSheet && spSheet->m_nPages > 0) UpdateInspectorSheet(spSheet, false);
  if (bMeshes) UpdateFrameMeshes();
  return true;
}

// The background shows the entry through the page's image track; a page without one gets a track
// of the slide that plays the entry.
void QvSlideCanvas::Set_ImageSource(const boost::shared_ptr<QvMediaEntry>& spEntry) {
  // Choosing the entry already shown ends here, so it neither marks the page modified nor rebuilds
  // its meshes.
  if (spEntry == Get_spImageMediaEntry()) return;
  if (const boost::shared_ptr<QvTrack> spTrack = Get_spImageTrack()) {
    spTrack->Set_spImageMediaEntry(spEntry, false);
  } else {
    const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
    // With no track there is nothing to clear, and without a parent slide there is nowhere to put
    // a new track.
    if (!spEntry || !spSlide) return;
    const boost::shared_ptr<QvTrack> spNew = Make<QvTrack>();
    // The slide takes the track before the page refers to it.
    spSlide->Add_spTrack(spNew);
    spNew->Set_spImageMediaEntry(spEntry, true);
    Set_spImageTrack(spNew, false);
  }
  Set_bModified(true);
  UpdateFrameMeshes();
}
