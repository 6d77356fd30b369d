// The Help menu's interface-state panels: a diagnostic text of one subject, lines of a label, an
// equals sign and a value aligned with tabs, shown in a question titled with the subject's name.
// It changes no document content; asking for the work box shows the Timeline when neither work
// box is shown, as every other caller of that query does.
//
// Sections:
// ---- Values every subject gathers ----
// ---- Subjects ----
// ---- Entry point ----
#include <cmath>
#include <cwchar>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GROOT_UTILS.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"

namespace {

const wchar_t* const s_awszTitles[] = {L"Targets",          L"Project",         L"Instrument Look",
                                       L"Media Entries",    L"Slide Cells",     L"Slide Root",
                                       L"Texture Material", L"Shared GL Units", L"Bar Entries"};
constexpr int kPanels = static_cast<int>(sizeof(s_awszTitles) / sizeof(s_awszTitles[0]));

// The labels of the slide's root lists and media slots, in list and slot order.
const wchar_t* const s_awszSlideRoot[QV_SLIDEROOT_COUNT] = {
    L"SlideCanvas \t", L"Track \t\t",    L"Section \t\t", L"Comment \t\t", L"Clip \t\t\t",
    L"Exercise \t\t",  L"Transition \t", L"Program \t\t", L"Region \t\t",  L"Note \t\t",
    L"Change \t\t",    L"Chord \t\t",    L"Melody \t\t",  L"Drums \t\t"};
const wchar_t* const s_awszSlideMedia[QV_SLIDEMEDIA_COUNT] = {L"Auto Audio \t", L"Geometry \t\t", L"Ref Media \t\t",
                                                              L"Notation \t\t", L"Image 01 \t\t", L"Image 02 \t\t",
                                                              L"Image 03 \t\t", L"Image 04 \t\t", L"Midi \t\t\t"};
// The Targets subject's labels of the same slots.
const wchar_t* const s_awszTargetMedia[QV_SLIDEMEDIA_COUNT] = {
    L"Slide AUTOAUDIO \t", L"Slide GEOMETRY  \t", L"Slide REFMEDIA  \t", L"Slide NOTATION  \t", L"Slide IMAGE_01  \t",
    L"Slide IMAGE_02  \t", L"Slide IMAGE_03  \t", L"Slide IMAGE_04  \t", L"Slide MIDI    \t\t"};
const wchar_t* const kSeparator = L"-----------------------------\n";

// ---- Values every subject gathers ----

template <class T>
std::wstring NameOf(const boost::shared_ptr<T>& spItem) {
  return spItem ? spItem->Get_wszName() : std::wstring(L"Nil");
}
std::wstring YesNo(bool b) { return b ? L"Yes" : L"No"; }
std::wstring TrueFalse(bool b) { return b ? L"true" : L"false"; }
std::wstring Line(const wchar_t* wszLabel, const std::wstring& wszValue) {
  return std::wstring(wszLabel) + L"= " + wszValue + L"\n";
}
std::wstring TwoDigits(unsigned n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); }

// The name of the item a slide's media slot holds; "Nil" for an empty slot or no slide.
std::wstring SlotItemName(const boost::shared_ptr<QvSlide>& spSlide, int eSlot) {
  if (!spSlide) return L"Nil";
  const boost::shared_ptr<QvMediaEntry> spEntry = spSlide->Get_spSlideMediaEntry(eSlot);
  return spEntry && spEntry->Get_spItem() ? spEntry->Get_spItem()->Get_wszName() : std::wstring(L"Nil");
}

// A box of a kind by its title; "Nil" when the kind's row holds no box.
std::wstring BoxTitle(int eFloatingBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eFloatingBox);
  return pInfo && pInfo->m_spFloatingBox ? pInfo->Get_wszTitle() : std::wstring(L"Nil");
}
std::wstring BoxShown(int eFloatingBox) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(eFloatingBox);
  if (!pInfo || !pInfo->m_spFloatingBox) return L"Nil";
  return BoxTitle(eFloatingBox) + L", \tbShow = " + YesNo(pInfo->m_bShow);
}

// The 3D frame's viewpoint button as a script presses it: "x y width height" from the frame box's
// top left, in the view's pixels (the place "sync" reports for the box is the origin), then its
// label; "Nil" while the frame or its button does not show.
std::wstring ViewpointButton() {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME);
  if (!pInfo || !pInfo->m_bShow || !pInfo->m_spFloatingBox) return L"Nil";
  const QvUIObject* pButton = pInfo->m_spFloatingBox->Get_pViewControl(QV_VIEWCONTROL_VIEWPOINT);
  if (!pButton || !pButton->m_bVisible || pButton->m_bbox.Get_bEmpty()) return L"Nil";
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  pInfo->m_spFloatingBox->Get_fPosSize(&x0, &y0, &x1, &y1);
  // The widgets count from the view's bottom, the report from the box's top.
  const QvUIBox& b = pButton->m_bbox;
  const long nX = std::lround(static_cast<float>(b.x1) - x0), nY = std::lround(y1 - static_cast<float>(b.y2));
  return std::to_wstring(nX) + L" " + std::to_wstring(nY) + L" " + std::to_wstring(b.x2 - b.x1) + L" " +
         std::to_wstring(b.y2 - b.y1) + L", " + QvControlView::Get_wszViewpointLabel();
}

// The presets the viewpoint button's popup offers, in its order: the shown instrument's camera focuses.
std::wstring ViewpointPresets() {
  const qvActionPopup eKind = static_cast<qvActionPopup>(QvControlView::Get_eFocusPopupKind());
  const unsigned n = eKind == QV_ACTIONPOPUP_KEYBOARD_FOCUS ? QV_NUM_KEYBOARD_FOCUSES : QV_NUM_STRINGED_FOCUSES;
  std::wstring wsz;
  for (unsigned zi = 0; zi < n; ++zi) wsz += (zi ? L", " : L"") + QvPopupEntry::Get_wszTitle(eKind, zi, {});
  return wsz;
}

std::wstring Vector(const QvVector4f& v) { return QvGenericUtils::Get_wszVector4f_XYZ(v); }

// What the instrument controller lights on a stringed instrument, as a chord chart writes it: each
// string from the lowest, "x" where nothing is lit, else its lit fret ("0" the open string).
std::wstring LitStrings(qvInstrument eInstrument) {
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  std::wstring wsz;
  for (int ziString = 0; ziString < QvControllerInstrument::Get_nStrings_stringed(eInstrument); ++ziString) {
    std::wstring wszString = L"x";
    for (int ziFret = QvControllerInstrument::kFrets - 1; ziFret >= 0; --ziFret)
      if (spController->Get_bOn_stringed(eInstrument, ziFret, ziString)) wszString = std::to_wstring(ziFret);
    wsz += (wsz.empty() ? L"" : L" ") + wszString;
  }
  return wsz;
}

// ---- Subjects ----

// The Targets subject in its parts, asked in the order the panel prints them: the queries have
// their own effects (asking for the work box shows the Timeline).
std::wstring TargetsEditable() {
  const boost::shared_ptr<QvItem> spEditable = QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  return Line(
      L"Target Editable \t",
      spEditable ? QvItem::Get_wszItemType(spEditable->Get_eItemType()) + L" | " + spEditable->Get_wszName() : L"Nil");
}

std::wstring TargetsSlide(const boost::shared_ptr<QvSlide>& spSlide, const std::wstring& wszDrawMode) {
  std::wstring wsz;
  wsz += Line(L"Target Slide \t\t", NameOf(spSlide));
  wsz += Line(L"Slide Select \t\t", spSlide ? TrueFalse(spSlide->m_bSelected) : L"Nil");
  // The slide's tempo and the title its page shows (its first text cell, which a read score names).
  wsz += Line(L"Slide Tempo \t\t", spSlide ? std::to_wstring(spSlide->Get_nBpm()) : L"Nil");
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide ? spSlide->Get_spSlideCanvas() : nullptr;
  const boost::shared_ptr<QvSlideCell> spTitle = spCanvas ? spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
  wsz += Line(L"Slide Title \t\t", spTitle ? spTitle->Get_wszText() : L"Nil");
  wsz += Line(L"GeoDrawMode \t\t", wszDrawMode);
  for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot)
    wsz += Line(s_awszTargetMedia[eSlot], SlotItemName(spSlide, eSlot));
  return wsz;
}

std::wstring TargetsGeometry(const std::wstring& wszDrawMode) {
  std::wstring wsz;
  const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTargetGeometry();
  wsz += Line(L"Target Geometry \t", NameOf(spGeometry));
  wsz += Line(L"Geometry Select \t", spGeometry ? TrueFalse(spGeometry->m_bSelected) : L"Nil");
  wsz += Line(L"GeoDrawMode \t\t", wszDrawMode);
  std::wstring wszGeometries = L"Nil", wszCameras = L"Nil", wszCamera = L"Nil", wszPos = L"Nil", wszTarget = L"Nil",
               wszPolePos = L"Nil", wszPoleTarget = L"Nil";
  if (spGeometry) {
    wszGeometries = std::to_wstring(spGeometry->Get_nItems(QV_GEOROOT_GEOMETRY));
    wszCameras = std::to_wstring(spGeometry->Get_nItems(QV_GEOROOT_CAMERA));
    const boost::shared_ptr<QvCamera> spCamera = spGeometry->Get_spCamera();
    if (spCamera) {
      wszCamera = spCamera->Get_wszName_wszItemType_wszShortID(true, false, true);
      wszPos = Vector(spCamera->Get_vPos());
      wszTarget = Vector(spCamera->Get_vTarget());
    }
    // A group the geometry lacks reads as the origin.
    QvVector4f v2, v3;
    spGeometry->Get_vChannelGroupVectorValue(2, 0, v2);
    spGeometry->Get_vChannelGroupVectorValue(3, 0, v3);
    wszPolePos = Vector(v2);
    wszPoleTarget = Vector(v3);
  }
  wsz += Line(L"Num Geometries \t", wszGeometries);
  wsz += Line(L"Num Cameras \t\t", wszCameras);
  wsz += Line(L"GeoCamera \t\t", wszCamera);
  wsz += Line(L"GeoCamera Pos\t\t", wszPos);
  wsz += Line(L"GeoCamera Target\t", wszTarget);
  wsz += Line(L"GeoPole Pos\t\t", wszPolePos);
  wsz += Line(L"GeoPole Target\t\t", wszPoleTarget);
  return wsz;
}

std::wstring TargetsNotation() {
  std::wstring wsz;
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  wsz += Line(L"Target Notation \t", NameOf(spNotation));
  wsz += Line(L"Notation Select \t", spNotation ? TrueFalse(spNotation->m_bSelected) : L"Nil");
  // What a notation cell of it draws at each staff's start: the staves' kinds, its meter and key.
  std::wstring wszStaves = L"Nil";
  if (spNotation && spNotation->Get_nItems(QV_NOTAROOT_STAFF) > 0) {
    wszStaves.clear();
    for (unsigned zi = 0; zi < spNotation->Get_nItems(QV_NOTAROOT_STAFF); ++zi)
      if (const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(zi))
        wszStaves += (wszStaves.empty() ? L"" : L", ") + QvMusicUtils::Get_wszStaff(spStaff->Get_eStaff());
  }
  wsz += Line(L"Notation Staves \t", wszStaves);
  wsz += Line(L"Notation Meter \t", spNotation ? QvMusicUtils::Get_wszTimeSignature(spNotation->Get_eTimeSignature()) : L"Nil");
  wsz += Line(L"Notation Key \t\t", spNotation ? QvMusicUtils::Get_wszKeySignature(spNotation->Get_eKeySignature(), false) : L"Nil");
  // What the notation cell lays out: the staves it shows, top to bottom, each with its clef, and
  // each staff's bars with their notes, rests and beams.
  // The cell drawn last tells which staves it showed and how high (a song of many tracks shows
  // those that keep their height); before any is drawn, every staff of the groups.
  if (spNotation && spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) {
    std::vector<boost::shared_ptr<QvStaff>> vspShown;
    std::vector<float> vfHeights;
    QvSlide::qvNotationCellLayout layout;
    if (const boost::shared_ptr<QvSlideCanvas> spPage = QvLibrary::Get_spTargetSlideCanvas())
      spPage->Lay_OutLastNotationCell(&layout);
    for (const QvSlide::qvNotationCellStaff& staff : layout.vStaves)
      if (staff.spStaff && staff.spStaff->Get_spParentNotation() == spNotation)
        vspShown.push_back(staff.spStaff), vfHeights.push_back(staff.fHeight);
    if (vspShown.empty()) vspShown = spNotation->Get_vspShownStaves();
    for (std::size_t zi = 0; zi < vspShown.size(); ++zi) {
      const std::wstring wszStaff = std::to_wstring(zi + 1);
      wsz += Line((L"Shown Staff " + wszStaff + L" \t").c_str(), QvMusicUtils::Get_wszStaff(vspShown[zi]->Get_eStaff()));
      if (zi < vfHeights.size()) {
        wchar_t wszHeight[32];
        std::swprintf(wszHeight, 32, L"%.1f", vfHeights[zi]);
        wsz += Line((L"Shown Staff " + wszStaff + L" Height \t").c_str(), wszHeight);
      }
      for (unsigned ziBar = 0; ziBar < vspShown[zi]->Get_nTotalBarEntries(); ++ziBar)
        wsz += Line((L"Staff " + wszStaff + L" Bar " + std::to_wstring(ziBar + 1) + L" \t").c_str(), vspShown[zi]->Get_wszBarLayout(ziBar));
    }
  }
  return wsz;
}

std::wstring TargetsViews() {
  std::wstring wsz;
  const int eWork = QvFloatingBox::Get_eFloatingBoxWork();
  const boost::shared_ptr<QvFloatingBox> spPopup = QvFloatingBox::Get_spPopupFloatingBox();
  wsz += Line(L"Active View \t\t", BoxShown(QvFloatingBox::m_eActiveFloatingBox));
  wsz += Line(L"Work View \t\t", BoxShown(eWork));
  wsz += Line(L"Popup View \t\t", spPopup ? BoxTitle(spPopup->Get_eFloatingBox()) : L"Nil");
  wsz += Line(L"View Layout \t\t", QvFloatingBox::Get_wszViewLayout());
  wsz += Line(L"Viewpoint Button \t", ViewpointButton());
  wsz += Line(L"Viewpoint Presets \t", ViewpointPresets());
  wsz += L"\n";
  const QvFloatingBoxInfo* pTimeline = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE);
  const QvFloatingBoxInfo* pFrame3D = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME);
  wsz += Line(L"Show Slide View\t", TrueFalse(pTimeline && pTimeline->m_bShow));
  wsz += Line(L"Show Geom View \t", TrueFalse(pFrame3D && pFrame3D->m_bShow));
  return wsz;
}

std::wstring TargetsBars(const boost::shared_ptr<QvSlide>& spSlide) {
  std::wstring wsz;
  wsz += Line(L"BarEntry Slide\t\t", NameOf(QvBarEntry::s_spSlide));
  wsz += Line(L"Num Bars All \t\t", spSlide ? std::to_wstring(spSlide->Get_nBars(false)) : L"NA");
  wsz += Line(L"Num Bars Sections \t", spSlide ? std::to_wstring(spSlide->Get_nBars(true)) : L"NA");
  // The counter under the frame, as it reads at the played position.
  wsz += Line(L"Bar Counter \t\t", spSlide ? QvGeometry::Get_wszFrameText_BAR_NUMBER(spSlide) : L"NA");
  wsz += Line(L"Num BarEntries \t", std::to_wstring(QvBarEntry::Get_nBarEntries()));
  wsz += Line(L"BarEntry NeedUpdate", YesNo(QvBarEntry::s_bNeedsUpdate));
  wsz += L"BarEntry Notation \t= " + NameOf(QvBarEntry::s_spNotation);
  return wsz;
}

std::wstring Targets() {
  std::wstring wsz = TargetsEditable() + L"\n";
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const std::wstring wszDrawMode = static_cast<int>(QvLibrary::Get_eGeoDrawMode()) == 0 ? L"Objects" : L"Nodes";
  wsz += TargetsSlide(spSlide, wszDrawMode) + L"\n";
  wsz += TargetsGeometry(wszDrawMode) + L"\n";
  wsz += TargetsNotation() + L"\n";
  // The lit places of every neck ("Lit Guitar", "Lit Bass").
  for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e) {
    const QvInstrumentKind& kind = QvInstrumentKind::Of(static_cast<qvInstrument>(e));
    if (kind.bStringed) wsz += L"Lit " + std::wstring(kind.wszName) + L" \t\t= " + LitStrings(kind.eInstrument) + L"\n";
  }
  // What the Instrument box shows: its title and, for a stringed instrument, its rows of strings.
  const qvInstrument eShown = QvControllerInstrument::Get_spControllerInstrument()->Get_eInstrument();
  std::wstring wszBox = QvMusicUtils::Get_wszInstrument(eShown);
  if (QvInstrumentKind::Get_bStringed(eShown))
    wszBox += L", " + std::to_wstring(QvControllerInstrument::Get_nStrings_stringed(eShown)) + L" strings";
  wsz += Line(L"Instrument Box \t", wszBox);
  wsz += L"\n";
  wsz += TargetsViews() + L"\n";
  return wsz + TargetsBars(spSlide);
}

std::wstring Project() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  // Without a project there is no state to print; the subject says so rather than stay blank.
  if (!spProject) return Line(L"Target Project \t", L"Nil");
  return spProject->Get_wszProjectState() + L"\n";
}

// The look lines of a slide or an instrument geometry, from "Instrument" on.
template <class T>
std::wstring LookLines(T& item, bool bPickguard, const wchar_t* wszLastEnd) {
  std::wstring wsz;
  wsz += Line(L"Instrument\t\t", QvMusicUtils::Get_wszInstrument(item.Get_eInstrument()));
  wsz += Line(L"Instr Model\t\t", QvGeoUtils::Get_wszGeoModel(item.Get_eInstrument(), item.Get_ziInstrModel(), false));
  wsz += Line(L"Dexterity\t\t\t", QvGenericUtils::Get_wszDexterity(static_cast<qvDexterity>(item.Get_eDexterity())));
  wsz += Line(L"Stringed Scheme\t", QvGeoUtils::Get_wszStringedScheme(item.Get_eStringedScheme()));
  wsz += Line(L"Stringed Finish\t\t", QvGeoUtils::Get_wszStringedFinish(item.Get_eStringedFinish()));
  wsz += Line(L"Stringed Hardware\t", QvGeoUtils::Get_wszStringedHardware(item.Get_eStringedHardware()));
  const QvColorRgba& kColor = item.Get_kColor(QV_PATHPART_FILL);
  wsz += Line(L"Color Rgba\t\t",
              QvGenericUtils::Get_wszColor(kColor) + L" - " + QvGeoUtils::Get_wszClosestColorIndex(kColor));
  wsz += Line(L"Match Headstock\t", YesNo(item.Get_bMatchHeadstock()));
  wsz += Line(L"Match Neck\t\t", YesNo(item.Get_bMatchNeck()));
  if (bPickguard) wsz += Line(L"Pickguard\t\t", YesNo(item.Get_bPickguard()));
  wsz += L"SlideUserTex\t\t= " + QvSlideMedia::Get_wszSlideUserTex(item.Get_eSlideUserTex()) + wszLastEnd;
  return wsz;
}

std::wstring InstrumentLook() {
  const boost::shared_ptr<QvGeometry> spInstrument = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
  if (!spInstrument) return L"";
  std::wstring wsz;
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  wsz += Line(L"Target Slide \t\t", NameOf(spSlide));
  // Without a slide its look has no lines to print; the instrument's half still does.
  if (spSlide) wsz += LookLines(*spSlide, true, L"\n");
  wsz += L"\n";
  wsz += Line(L"Geometry Top\t\t", NameOf(QvLibrary::Get_spTargetGeometry()));
  wsz += Line(L"Geometry Instr\t\t", spInstrument->Get_wszName());
  wsz += Line(L"Geo Type\t\t\t", QvGeoUtils::Get_wszGeometry(spInstrument->Get_eGeometry()));
  wsz += LookLines(*spInstrument, false, L"");
  return wsz;
}

// A slide's picture as the card takes it: "stale" for a file of an older state of the slide, not
// read back and drawn again when the slide is shown; "pending" for one read or drawn at its first
// showing; "held" once in memory; "none" otherwise. Asked of the flags only: a report reads nothing.
std::wstring PictureOf(QvMediaEntry& entry) {
  if (entry.Get_eMedia() != QV_MEDIA_SLIDE) return L"";
  const wchar_t* wszState = entry.Get_bPreviewFileStale() ? L"stale"
                            : entry.Get_bPreviewPending() ? L"pending"
                            : entry.m_spPreviewTexture    ? L"held"
                                                          : L"none";
  return std::wstring(L", picture=") + wszState;
}

std::wstring MediaEntries() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return L"";
  std::wstring wsz;
  for (unsigned zi = 0; zi < spProject->m_vspMediaEntries.size(); ++zi) {
    const boost::shared_ptr<QvMediaEntry> spEntry = spProject->Get_spMediaEntry(static_cast<int>(zi));
    if (!spEntry) continue;
    const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem();
    wsz += std::to_wstring(zi) + L": " + QvGenericUtils::Get_wszMedia(spEntry->Get_eMedia(), static_cast<qvImage>(0)) +
           L"=" + (spItem ? spItem->Get_wszName() : L"NIL") + L", id=" +
           (spItem ? std::to_wstring(spItem->Get_id().m_ziIndex) : L"NIL") + L", show=" +
           YesNo(spEntry->m_bShowInMediaBay) + L", auto=" + YesNo(spEntry->m_bAutoAudio) + PictureOf(*spEntry) + L"\n";
  }
  return wsz;
}

std::wstring SlideCells() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide ? spSlide->Get_spSlideCanvas() : nullptr;
  if (!spCanvas) return L"";
  std::wstring wsz;
  unsigned n = 0;
  for (const boost::shared_ptr<QvItem>& spChild : spCanvas->m_vspSlideCells) {
    ++n;  // a child that is no cell still takes its number
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spChild);
    if (!spCell) continue;
    wsz += TwoDigits(n) + L" = " + QvGenericUtils::Get_wszSlideCell(spCell->Get_eSlideCell(), false) + L", id=" +
           std::to_wstring(spCell->Get_id().m_ziIndex) + L", txt=" + spCell->Get_wszText() + L", tx0=" +
           QvGenericUtilsParser::Get_wszFixed(spCell->Get_tx0(), 2) + L", ty0=" +
           QvGenericUtilsParser::Get_wszFixed(spCell->Get_ty0(), 2) + L", tx1=" +
           QvGenericUtilsParser::Get_wszFixed(spCell->Get_tx1(), 2) + L", ty1=" +
           QvGenericUtilsParser::Get_wszFixed(spCell->Get_ty1(), 2) + L"\n";
  }
  return wsz;
}

std::wstring SlideRoot() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return L"";
  std::wstring wsz = L"Slide \t\t= " + spSlide->Get_wszName() + L"\n";
  wsz += kSeparator + std::wstring(L"Root Objects\n") + kSeparator;
  for (unsigned ziRoot = 0; ziRoot < QV_SLIDEROOT_COUNT; ++ziRoot)
    wsz += std::wstring(s_awszSlideRoot[ziRoot]) + L"= " + std::to_wstring(spSlide->Get_nItems(ziRoot)) + L"\n";
  const unsigned nTracks = spSlide->Get_nItems(QV_SLIDEROOT_TRACK);
  wsz += kSeparator + std::wstring(L"Tracks \t\t= ") + std::to_wstring(nTracks) + L"\n" + kSeparator;
  for (unsigned zi = 0; zi < nTracks; ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(static_cast<int>(zi));
    if (spTrack) wsz += L"Track[" + std::to_wstring(zi) + L"] | " + spTrack->Get_wszName() + L"\n";
  }
  // What the Timeline writes on each track's lane (its first region's caption; "Nil" where a track
  // of no entry takes no lane) and what the Inspector's observers row of the track's entry reads.
  for (unsigned zi = 0; zi < nTracks; ++zi) {
    const boost::shared_ptr<QvTrack> spTrack = spSlide->Get_spTrack(static_cast<int>(zi));
    if (!spTrack) continue;
    const boost::shared_ptr<QvRegion> spRegion =
        spTrack->Get_spImageMediaEntry() ? spTrack->Get_spRegion(0) : boost::shared_ptr<QvRegion>();
    wsz += L"Lane[" + std::to_wstring(zi) + L"] \t= " + (spRegion ? spTrack->Get_wszRegionCaption(spRegion) : L"Nil") +
           L"\n";
    wsz += L"Observers[" + std::to_wstring(zi) + L"] \t= " + QvClip::Get_wszObservers(spTrack->Get_spImageMediaEntry()) +
           L"\n";
  }
  wsz += kSeparator + std::wstring(L"Slide Media\n") + kSeparator;
  for (int eSlot = 0; eSlot < QV_SLIDEMEDIA_COUNT; ++eSlot)
    wsz += std::wstring(s_awszSlideMedia[eSlot]) + L"= " + SlotItemName(spSlide, eSlot) + L"\n";
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  if (spCanvas) {
    wsz += kSeparator;
    wsz += L"Canvas Image = " + NameOf(spCanvas->Get_spImageTrack()) + L", cells=" +
           std::to_wstring(spCanvas->m_vspSlideCells.size()) + L" \n";
    wsz += kSeparator;
    unsigned n = 0;
    for (const boost::shared_ptr<QvItem>& spChild : spCanvas->m_vspSlideCells) {
      ++n;
      const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spChild);
      if (!spCell) continue;
      wsz += L"[" + TwoDigits(n) + L"] " + QvGenericUtils::Get_wszSlideCell(spCell->Get_eSlideCell(), false) + L" = " +
             NameOf(spCell->Get_spImageTrack()) + L"\n";
    }
  }
  wsz += kSeparator;
  wsz += L"Instr Texture \t= " + NameOf(spSlide->Get_spSlideMediaEntry_INSTR_TEX_Active()) + L"\n";
  wsz += kSeparator;
  return wsz;
}

// The stringed materials, while a scene is the target: whether each kind names a texture file and
// whether the material the latest generation made of it holds its image.
std::wstring TextureMaterials() {
  if (!QvLibrary::Get_spTarget_Top_Geometry()) return L"";
  std::wstring wsz;
  for (int k = 0; k < QV_STRINGEDMATERIAL_COUNT; ++k) {
    const QvStringedMaterial* pRec = QvGeoModeler::Get_pStringedMaterial(static_cast<qvStringedMaterial>(k));
    if (!pRec) continue;
    const bool bMedia = pRec->m_spMaterial && pRec->m_spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE);
    wsz += L"[" + std::to_wstring(k) + L"] " + pRec->m_wszName + L", \ttex=" + (pRec->m_wszTexture.empty() ? L"N" : L"Y") +
           L", \ttexmedia=" + (bMedia ? L"Y" : L"N") + L"\n";
  }
  return wsz;
}

}  // namespace

// ---- Entry point ----

std::wstring QvFloatingBox::Get_wszUIStatePanelTitle(int eUIStatePanel) {
  return eUIStatePanel >= 0 && eUIStatePanel < kPanels ? s_awszTitles[eUIStatePanel] : L"";
}

std::wstring QvFloatingBox::Get_wszUIStatePanel(int eUIStatePanel, bool /*bShow*/, int eOutput) {
  if (eUIStatePanel < 0 || eUIStatePanel >= kPanels) return L"";
  // Every subject asks what the Targets print, with the queries' own effects: the editable item
  // falls back to the target slide, and the work box shows the Timeline when none is shown.
  QvLibrary::Get_spLibrary()->Get_spTargetEditableItem();
  QvFloatingBox::Get_eFloatingBoxWork();
  std::wstring wszText;
  switch (eUIStatePanel) {
    case 0:
      wszText = Targets();
      break;
    case 1:
      wszText = Project();
      break;
    case 2:
      wszText = InstrumentLook();
      break;
    case 3:
      wszText = MediaEntries();
      break;
    case 4:
      wszText = SlideCells();
      break;
    case 5:
      wszText = SlideRoot();
      break;
    case 6:
      wszText = TextureMaterials();
      break;
    case 7:
      wszText = QvItem::Get_wszSharedGLUnits();
      break;
    case 8:
      wszText = QvBarEntry::Get_wszBarEntries();
      break;
    default:
      return L"";
  }
  // While the set-up panel is open its state follows whatever subject was asked.
  const QvFloatingBoxInfo* pSetup = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SLIDE_PANEL);
  if (pSetup && pSetup->m_bShow && pSetup->m_bPopup) {
    const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
    if (spPanel) wszText += spPanel->Get_wszPanelState();
  }
  // The console form goes to the system log: core code writes to no stream of its own.
  if (eOutput == 0) QvSystemLog::Info(L"\n\n" + wszText);
  if (eOutput == 1)
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(Get_wszUIStatePanelTitle(eUIStatePanel), wszText, 2, false);
  return wszText;
}
