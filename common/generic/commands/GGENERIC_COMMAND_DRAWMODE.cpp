// The draw mode command. Most verbs set one value of one place and are described by a row of the
// verb table; the verbs with steps of their own follow it.
//
// Sections:
// ---- Refreshes ----
// ---- Verb table ----
// ---- Execute ----
// ---- Verbs with steps of their own ----
// ---- Undo and redo ----
#include "generic/commands/GGENERIC_COMMAND_DRAWMODE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cwchar>

#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/commands/GGENERIC_COMMAND_VALUES.h"
#include "generic/commands/GGENERIC_COMMAND_VIEW.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/base/GGENERIC_HOST.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_ORTHO.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "sound/GSOUND_IO.h"

// ---- Refreshes ------------------------------------------------------------------------------------

namespace {

constexpr int kAllBoxes = -1, kWorkBox = -2;

// A refresh code for all boxes, or for the one box given (kWorkBox: the work box shown).
struct qvRefresh {
  qvUIUpdate eCode;
  int eBox = kAllBoxes;
};

void Refresh(qvUIUpdate eCode, int eBox = kAllBoxes) {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  if (eBox == kAllBoxes)
    spHost->UpdateFloatingBoxes(eCode, 0);
  else
    spHost->UpdateFloatingBox(eBox == kWorkBox ? spHost->Get_eFloatingBoxWork() : eBox, eCode);
}

void Refresh(const std::vector<qvRefresh>& vRefreshes) {
  for (const qvRefresh& r : vRefreshes) Refresh(r.eCode, r.eBox);
}

// The inspector box shows the other sheet: the selected item's or the command parameters'.
void SetInspectorMode(int eMode) {
  QvLibraryHost::Get_spLibraryHost()->Set_eInspectorMode(eMode);
  Refresh(QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_INSPECTOR);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
}

// The on-screen instrument shows in the Instrument box: the box pops up with it and closes with it.
void SetInstrumentVisible(bool bOn) {
  QvBillboardInstrument::Get_spBillboardInstrument()->Set_bWindowVisible(bOn);
  if (bOn)
    QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  else
    QvFloatingBoxStatics::CloseFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
}

// The final refresh of every call that got through.
void FinalRefresh() {
  Refresh(QV_UIUPDATE_SWITCH_SPACE);
  Refresh(QV_UIUPDATE_REDRAW);
}

// ---- Verb table -----------------------------------------------------------------------------------

// Where a verb's value lives.
enum qvScope : int {
  QV_SCOPE_GLOBAL = 0,       // a process-wide setting
  QV_SCOPE_SLIDE,            // the target slide; none: nothing happens, result 0
  QV_SCOPE_SLIDE_NEEDED,     // the target slide; none: result 3
  QV_SCOPE_PROJECT_NEEDED,   // the target project; none: result 3
  QV_SCOPE_ENTRY_NEEDED,     // the target slide's media entry; none: result 3
  QV_SCOPE_TOP_GEOMETRY      // the target top scene; none: nothing happens, result 0
};

// What a change of the value also does to its item.
enum qvMark : int { QV_MARK_NOTHING = 0, QV_MARK_ITEM, QV_MARK_ENTRY };

using GetValue = int (*)(QvItem* pItem);
using SetValue = void (*)(QvItem* pItem, int iValue);

struct qvValueVerb {
  const wchar_t* wszVerb;
  // The argument forms in value order ({"off", "on"} for switches); empty: an integer in [iMin, iMax].
  std::vector<std::wstring> vwszArgs;
  int iMin, iMax;
  qvScope eScope;
  GetValue pfnGet;
  SetValue pfnSet;
  qvMark eMark;
  std::vector<qvRefresh> vRefreshes;
};

const std::vector<std::wstring> kOnOff = {L"off", L"on"};

QvSlide& SlideOf(QvItem* p) { return *static_cast<QvSlide*>(p); }
QvProject& ProjectOf(QvItem* p) { return *static_cast<QvProject*>(p); }
QvMediaEntry& EntryOf(QvItem* p) { return *static_cast<QvMediaEntry*>(p); }
QvGeometry& SceneOf(QvItem* p) { return *static_cast<QvGeometry*>(p); }

// The slide's 3D frame shows the instrument played, lit as the controller is: also when the
// controller showed that instrument already, since a new slide's scene holds only an empty
// instrument node until a model is shown in it.
void ShowInstrumentOnSlide(qvInstrument eInstrument) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (spSlide && spSlide->Show_GeoInstrument(eInstrument))
    QvControllerInstrument::Get_spControllerInstrument()->Update_GeoInstrument();
}

// The on-screen instrument plays the instrument, the computer keys' picture with it.
void PlayOnController(qvInstrument eInstrument) {
  QvControllerInstrument::Get_spControllerInstrument()->Set_eInstrument(eInstrument, true);
  const boost::shared_ptr<QvBillboardAlphaKB> spHud = QvBillboardAlphaKB::Get_spBillboardAlphaKB();
  if (spHud->Get_bVisible()) spHud->UpdateInstrumentImage();
}

// The verbs that set a value of the program itself: views, modes, the instrument played.
std::vector<qvValueVerb> Get_vGlobalValueVerbs() {
  return {
    {L"moviepreview", {L"movie", L"3dframe"}, 0, 0, QV_SCOPE_GLOBAL, [](QvItem*) { return QvLibrary::Get_eMoviePreview(); },
     [](QvItem*, int i) { QvLibrary::Set_eMoviePreview(i); }, QV_MARK_NOTHING, {}},
    {L"side_drawmode", {L"inspector", L"slides"}, 0, 0, QV_SCOPE_GLOBAL, [](QvItem*) { return QvLibrary::m_eInspectorDrawMode; },
     [](QvItem*, int i) { QvLibrary::m_eInspectorDrawMode = i; }, QV_MARK_NOTHING, {{QV_UIUPDATE_NEED_REPOSITION_ALL}}},
    {L"geo_interact", {L"modeling", L"pan", L"zoom", L"rotate"}, 0, 0, QV_SCOPE_GLOBAL,
     [](QvItem*) { return static_cast<int>(QvLibrary::Get_eGeoInteract()); },
     [](QvItem*, int i) { QvLibrary::Set_eGeoInteract(static_cast<qvGeoInteract>(i)); }, QV_MARK_NOTHING, {}},
    {L"geo_controls", {L"viewing", L"modeling"}, 0, 0, QV_SCOPE_GLOBAL, [](QvItem*) { return QvLibrary::m_eGeoControls; },
     [](QvItem*, int i) { QvLibrary::m_eGeoControls = i; }, QV_MARK_NOTHING,
     {{QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_3D_FRAME}, {QV_UIUPDATE_REDRAW}}},
    {L"geo_keyframe", {L"camera", L"transform", L"light", L"volume", L"color", L"cell", L"music"}, 0, 0, QV_SCOPE_GLOBAL,
     [](QvItem*) { return QvLibrary::m_eKeyframe; }, [](QvItem*, int i) { QvLibrary::m_eKeyframe = i; }, QV_MARK_NOTHING,
     {{QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox},
      {QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SWITCH_BAR},
      {QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TRANSPORT},
      {QV_UIUPDATE_REDRAW}}},
    {L"instrvisible", kOnOff, 0, 0, QV_SCOPE_GLOBAL,
     [](QvItem*) { return static_cast<int>(QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible()); },
     [](QvItem*, int i) { SetInstrumentVisible(i != 0); }, QV_MARK_NOTHING,
     {{QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSTRUMENT}}},
    {L"actionopen", kOnOff, 0, 0, QV_SCOPE_GLOBAL, [](QvItem*) { return static_cast<int>(QvControllerSwitchbar::m_bOpen); },
     [](QvItem*, int i) { QvControllerSwitchbar::Set_bOpen(i != 0, true); }, QV_MARK_NOTHING,
     {{QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SWITCH_BAR}}},
    {L"theme", {L"whiteonblack", L"blackonwhite"}, 0, 0, QV_SCOPE_GLOBAL,
     [](QvItem*) { return static_cast<int>(QvFloatingBoxStatics::m_eTheme); },
     [](QvItem*, int i) { QvFloatingBoxStatics::m_eTheme = static_cast<qvTheme>(i); }, QV_MARK_NOTHING, {}},
    {L"instrument", {L"keyboard", L"guitar", L"bass", L"drums"}, 0, 0, QV_SCOPE_GLOBAL,
     [](QvItem*) { return static_cast<int>(QvControllerInstrument::Get_spControllerInstrument()->Get_eInstrument()); },
     [](QvItem*, int i) {
       PlayOnController(static_cast<qvInstrument>(i));
       ShowInstrumentOnSlide(static_cast<qvInstrument>(i));
     },
     QV_MARK_NOTHING, {{QV_UIUPDATE_SWITCH_INSTRUMENT}}},
    {L"patternstep", {}, QV_PATTERNSTEP_FIRST, QV_PATTERNSTEP_LAST, QV_SCOPE_GLOBAL,
     [](QvItem*) { return static_cast<int>(QvMelody::m_eActivePatternStep); },
     [](QvItem*, int i) { QvMelody::m_eActivePatternStep = static_cast<qvPatternStep>(i); }, QV_MARK_NOTHING,
     {{QV_UIUPDATE_SWITCH_INSTRUMENT}}},
    // A new range starts playing from its own beginning.
    {L"playbackrange", {L"all", L"section", L"change"}, 0, 0, QV_SCOPE_GLOBAL, [](QvItem*) { return QvSlide::m_ePlaybackRange; },
     [](QvItem*, int i) {
       QvSlide::m_ePlaybackRange = i;
       QvSoundIO::Get_spSoundIO()->Set_fPlayedToRange();
     },
     QV_MARK_NOTHING, {{QV_UIUPDATE_RESET_DISPLISTS_ALL}, {QV_UIUPDATE_RESET_DISPLISTS_ALL, QV_FLOATINGBOX_TRANSPORT}}},
  };
}

// The verbs that set a value of the target slide (or a switch only a slide's presence allows).
std::vector<qvValueVerb> Get_vSlideValueVerbs() {
  return {
    {L"metronome", kOnOff, 0, 0, QV_SCOPE_SLIDE, [](QvItem* p) { return static_cast<int>(SlideOf(p).Get_bMetronome()); },
     [](QvItem* p, int i) { SlideOf(p).Set_bMetronome(i != 0); }, QV_MARK_ITEM, {}},
    {L"countoff", kOnOff, 0, 0, QV_SCOPE_SLIDE, [](QvItem* p) { return static_cast<int>(SlideOf(p).m_bCountOff); },
     [](QvItem* p, int i) { SlideOf(p).m_bCountOff = i != 0; }, QV_MARK_ITEM, {}},
    {L"changename", {L"roman", L"chordname"}, 0, 0, QV_SCOPE_SLIDE, [](QvItem* p) { return SlideOf(p).Get_iChangeName(); },
     [](QvItem* p, int i) { SlideOf(p).Set_iChangeName(i); }, QV_MARK_ITEM, {}},
    {L"timeline_grid_res", {L"0", L"1", L"2", L"3", L"4", L"5", L"6"}, 0, 0, QV_SCOPE_SLIDE,
     [](QvItem* p) { return static_cast<int>(SlideOf(p).Get_eSnapResolution()); },
     [](QvItem* p, int i) { SlideOf(p).Set_eSnapResolution(static_cast<qvTimelineGrid>(i)); }, QV_MARK_ITEM, {}},
    {L"audiovox", kOnOff, 0, 0, QV_SCOPE_SLIDE_NEEDED, [](QvItem*) { return static_cast<int>(QvSlide::m_bTrackableItem); },
     [](QvItem*, int i) { QvSlide::Set_bTrackableItem(i != 0); }, QV_MARK_NOTHING,
     {{QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_SWITCH_BAR},
      {QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_TRANSPORT}}},
    {L"timeline_grid", kOnOff, 0, 0, QV_SCOPE_SLIDE_NEEDED, [](QvItem* p) { return static_cast<int>(SlideOf(p).Get_bGrid()); },
     [](QvItem* p, int i) { SlideOf(p).Set_bGrid(i != 0); }, QV_MARK_ITEM,
     {{QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox}, {QV_UIUPDATE_REDRAW}}},
    {L"timeline_snap", kOnOff, 0, 0, QV_SCOPE_SLIDE_NEEDED, [](QvItem* p) { return static_cast<int>(SlideOf(p).Get_bSnap()); },
     [](QvItem* p, int i) { SlideOf(p).Set_bSnap(i != 0); }, QV_MARK_ITEM,
     {{QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox}, {QV_UIUPDATE_REDRAW}}},
    {L"slidenumbers_color", {L"0", L"1"}, 0, 0, QV_SCOPE_SLIDE_NEEDED,
     [](QvItem* p) { return static_cast<int>(SlideOf(p).Get_eSlideNumberColor()); },
     [](QvItem* p, int i) { SlideOf(p).Set_eSlideNumberColor(static_cast<qvSlideNumberColor>(i)); }, QV_MARK_NOTHING,
     {{QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox}, {QV_UIUPDATE_REDRAW}}},
    {L"movielayout", {}, 0, QV_SLIDETEMPLATE_COUNT - 1, QV_SCOPE_SLIDE,
     [](QvItem* p) { return static_cast<int>(SlideOf(p).Get_eSlideTemplate()); },
     [](QvItem* p, int i) {
       // A new template is a new page: its cells and, for another instrument, its instrument.
       SlideOf(p).Set_eSlideTemplate(static_cast<qvSlideTemplate>(i));
       SlideOf(p).ApplySlideTemplate(true);
       // Its staves are those of the template's instrument, as the set-up panel's Choose makes
       // them: the score kept the staff group of the slide's former template (a treble clef on a
       // bass slide). Undo sets the old template back and so its group.
       if (const boost::shared_ptr<QvNotation> spNotation = SlideOf(p).Get_spSlideMedia_NOTATION())
         spNotation->KeepValidActiveStaffGroup(i);
     },
     QV_MARK_ITEM, {{QV_UIUPDATE_GEOMETRY_PREVIEW}}},
    // The canvas marks itself when the resolution changes; the page is laid out again for it.
    {L"movieres", {}, 0, QV_MOVIERESOLUTION_COUNT - 1, QV_SCOPE_SLIDE,
     [](QvItem* p) { return static_cast<int>(SlideOf(p).Get_eMovieResolution()); },
     [](QvItem* p, int i) {
       SlideOf(p).Set_eMovieResolution(static_cast<qvMovieResolution>(i));
       SlideOf(p).ApplySlideTemplate(false);
     },
     QV_MARK_NOTHING, {{QV_UIUPDATE_GEOMETRY_PREVIEW}}},
  };
}

// The verbs that set a value of the project, a media entry or the top scene.
std::vector<qvValueVerb> Get_vDocumentValueVerbs() {
  return {
    {L"presentation", {L"normal", L"selfplaying"}, 0, 0, QV_SCOPE_PROJECT_NEEDED,
     [](QvItem* p) { return static_cast<int>(ProjectOf(p).m_ePresentation); },
     [](QvItem* p, int i) { ProjectOf(p).m_ePresentation = static_cast<qvPresentation>(i); }, QV_MARK_ITEM,
     {{QV_UIUPDATE_APPTITLE}}},
    {L"slidenumbers", kOnOff, 0, 0, QV_SCOPE_PROJECT_NEEDED,
     [](QvItem* p) { return static_cast<int>(ProjectOf(p).m_bShowSlideNumbers); },
     [](QvItem* p, int i) { ProjectOf(p).m_bShowSlideNumbers = i != 0; }, QV_MARK_ITEM,
     {{QV_UIUPDATE_APPTITLE}, {QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox}, {QV_UIUPDATE_REDRAW}}},
    {L"skipslide", kOnOff, 0, 0, QV_SCOPE_ENTRY_NEEDED, [](QvItem* p) { return static_cast<int>(EntryOf(p).m_bSkipSlide); },
     [](QvItem* p, int i) { EntryOf(p).m_bSkipSlide = i != 0; }, QV_MARK_ENTRY,
     {{QV_UIUPDATE_APPTITLE},
      {QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SLIDES},
      {QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox},
      {QV_UIUPDATE_REDRAW}}},
    // The scene marks itself; its orthographic view takes an orthographic viewpoint.
    {L"viewpoint", {}, QV_VIEWPOINT_CAMERA, QV_VIEWPOINT_ORTHO_CUSTOM, QV_SCOPE_TOP_GEOMETRY,
     [](QvItem* p) { return static_cast<int>(SceneOf(p).Get_eViewpoint()); },
     [](QvItem* p, int i) { SceneOf(p).Set_eViewpoint(static_cast<qvViewpoint>(i), true); }, QV_MARK_NOTHING,
     {{QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_3D_FRAME}, {QV_UIUPDATE_REDRAW}}},
  };
}

// One table of every value verb, looked up by name.
const std::vector<qvValueVerb>& ValueVerbs() {
  static const std::vector<qvValueVerb> s_vVerbs = [] {
    std::vector<qvValueVerb> vVerbs = Get_vGlobalValueVerbs();
    for (std::vector<qvValueVerb> vMore : {Get_vSlideValueVerbs(), Get_vDocumentValueVerbs()})
      vVerbs.insert(vVerbs.end(), vMore.begin(), vMore.end());
    return vVerbs;
  }();
  return s_vVerbs;
}

// The value of the argument for the verb: its place among the forms, or an integer in range;
// false when the argument is none of them (an integer outside the enumeration included).
bool ParseArgument(const qvValueVerb& verb, const std::wstring& wszArgument, int* piValue) {
  if (!verb.vwszArgs.empty()) {
    for (std::size_t zi = 0; zi < verb.vwszArgs.size(); ++zi)
      if (verb.vwszArgs[zi] == wszArgument) {
        *piValue = static_cast<int>(zi);
        return true;
      }
    return false;
  }
  if (wszArgument.empty()) return false;
  wchar_t* pEnd = nullptr;
  const long iValue = std::wcstol(wszArgument.c_str(), &pEnd, 10);
  if (!pEnd || *pEnd != L'\0' || iValue < verb.iMin || iValue > verb.iMax) return false;
  *piValue = static_cast<int>(iValue);
  return true;
}

const qvValueVerb* FindValueVerb(const std::wstring& wszVerb) {
  for (const qvValueVerb& verb : ValueVerbs())
    if (wszVerb == verb.wszVerb) return &verb;
  return nullptr;
}

// The item a scoped verb acts on at this moment.
boost::shared_ptr<QvItem> ScopeItem(qvScope eScope) {
  switch (eScope) {
    case QV_SCOPE_SLIDE:
    case QV_SCOPE_SLIDE_NEEDED: return QvLibrary::Get_spTargetSlide();
    case QV_SCOPE_PROJECT_NEEDED: return QvLibrary::Get_spTargetProject();
    case QV_SCOPE_ENTRY_NEEDED: return QvLibrary::Get_spTargetSlideMediaEntry();
    case QV_SCOPE_TOP_GEOMETRY: return QvLibrary::Get_spTarget_Top_Geometry();
    default: return {};
  }
}

// Stores the value and does what a change does to its item.
void ApplyValue(const qvValueVerb& verb, const boost::shared_ptr<QvItem>& spItem, int iValue) {
  verb.pfnSet(spItem.get(), iValue);
  if (verb.eMark == QV_MARK_ITEM && spItem) spItem->Set_bModified(true);
  if (verb.eMark == QV_MARK_ENTRY && spItem) {
    static_cast<QvMediaEntry*>(spItem.get())->Set_bParentProjectModified(true);
    QvLibrary::Get_spLibrary()->UpdateChildrenIds();
  }
  Refresh(verb.vRefreshes);
}

// The verbs that lay the slide's page out again from its template: their undo and redo put back the
// page's very cells, so that the cells the user made are not lost with the layout.
bool Get_bRebuildsPage(const qvValueVerb& verb) {
  return std::wstring(verb.wszVerb) == L"movielayout" || std::wstring(verb.wszVerb) == L"movieres";
}

QvItemVector* Get_pvspPageCells(const boost::shared_ptr<QvItem>& spItem) {
  QvSlide* pSlide = dynamic_cast<QvSlide*>(spItem.get());
  const boost::shared_ptr<QvSlideCanvas> spPage = pSlide ? pSlide->Get_spSlideCanvas() : nullptr;
  return spPage ? spPage->Get_pvspItems(0) : nullptr;
}

void Restore_PageCells(const boost::shared_ptr<QvItem>& spItem, const QvItemVector& vspCells) {
  QvSlide* pSlide = dynamic_cast<QvSlide*>(spItem.get());
  const boost::shared_ptr<QvSlideCanvas> spPage = pSlide ? pSlide->Get_spSlideCanvas() : nullptr;
  if (!spPage) return;
  pSlide->Retarget_CellKeys(*spPage->Get_pvspItems(0), vspCells);
  *spPage->Get_pvspItems(0) = vspCells;
  spPage->UpdateChildrenIds();
  spPage->UpdateLayoutBBoxes(true);
  pSlide->Set_bModified(true);
}

// The lists of a scene (its children, materials, grid, cameras ...) around an instrument switch.
using qvSceneLists = std::array<QvItemVector, QV_GEOROOT_COUNT>;

void Save_SceneLists(qvSceneLists& avLists, const boost::shared_ptr<QvGeometry>& spScene) {
  for (int eRoot = 0; eRoot < QV_GEOROOT_COUNT; ++eRoot) {
    const QvItemVector* pvList = spScene ? spScene->Get_pvspItems(static_cast<unsigned>(eRoot)) : nullptr;
    avLists[eRoot] = pvList ? *pvList : QvItemVector();
  }
}

// What a switch changed in the scene's lists, from the lists it found to those it left or back:
// the items only in avFrom leave, those only in avTo come back at their place. What the lists
// were given since by no step of the history stays.
void Move_SceneLists(QvGeometry& scene, const qvSceneLists& avFrom, const qvSceneLists& avTo) {
  bool bMoved = false;
  for (int eRoot = 0; eRoot < QV_GEOROOT_COUNT; ++eRoot) {
    QvItemVector* pvList = scene.Get_pvspItems(static_cast<unsigned>(eRoot));
    if (!pvList || avFrom[eRoot] == avTo[eRoot]) continue;
    const auto has = [](const QvItemVector& v, const boost::shared_ptr<QvItem>& sp) {
      return std::find(v.begin(), v.end(), sp) != v.end();
    };
    for (const boost::shared_ptr<QvItem>& spItem : avFrom[eRoot])
      if (!has(avTo[eRoot], spItem) && has(*pvList, spItem)) {
        pvList->erase(std::find(pvList->begin(), pvList->end(), spItem));
        bMoved = true;
      }
    for (std::size_t zi = 0; zi < avTo[eRoot].size(); ++zi) {
      const boost::shared_ptr<QvItem>& spItem = avTo[eRoot][zi];
      if (has(avFrom[eRoot], spItem) || has(*pvList, spItem)) continue;
      pvList->insert(pvList->begin() + static_cast<std::ptrdiff_t>(std::min(zi, pvList->size())), spItem);
      bMoved = true;
    }
  }
  if (!bMoved) return;
  scene.UpdateChildrenIds();
  scene.Set_bModified(true);
}

// The page's cells redrawn where an instrument switch has moved them.
void Refresh_MovedCells(const std::vector<QvSlide::qvCellMove>& vMoves) {
  if (!vMoves.empty()) Refresh({{QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox}, {QV_UIUPDATE_REDRAW}});
}

// Shows the instrument on the target slide (apply), then moves the page's cells the instrument
// now lies under clear of it: the keyboard a guitar slide is switched to lay under the template's
// title or staves. The moves made, on the slide, for the undo.
template <typename Apply>
void SwitchInstrument_PlacingCells(QvPimplDrawMode& pimpl, Apply apply) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  std::array<double, 4> afFormer{};
  const int eFormer =
      spSlide && spSlide->Get_bInstrumentPageBox(afFormer.data()) ? static_cast<int>(spSlide->Get_eInstrument()) : -1;
  apply();
  pimpl.m_spMovedOn = spSlide;
  pimpl.m_vCellMoves.clear();
  if (!spSlide || QvSlide::s_bSetUpLaysPage) return;
  pimpl.m_vCellMoves = spSlide->PlaceCells_ClearOfShownInstrument(eFormer, eFormer >= 0 ? &afFormer : nullptr);
  Refresh_MovedCells(pimpl.m_vCellMoves);
}

// An instrument switch (apply) with what the target slide showed and recorded of its instrument,
// its scene's camera and lists, before it and after it.
template <typename Apply>
void SwitchInstrument_Recorded(QvPimplDrawMode& pimpl, Apply apply) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  const boost::shared_ptr<QvGeometry> spScene = spSlide ? spSlide->Get_spInstrumentScene() : nullptr;
  pimpl.m_spScene = spScene;
  const auto record = [&](int i) {
    Save_SceneLists(pimpl.m_aavSceneLists[i], spScene);
    pimpl.m_project.Keep(QvLibrary::Get_spTargetProject(), i == 1);
  };
  pimpl.m_spInstrument = boost::make_shared<QvValueRecord>();
  QvValueRecord& values = *pimpl.m_spInstrument;
  values.Add<int>([] { return static_cast<int>(QvControllerInstrument::Get_spControllerInstrument()->Get_eInstrument()); },
                  [](const int& e) { PlayOnController(static_cast<qvInstrument>(e)); });
  if (QvSlide* pSlide = spSlide.get()) {
    values.Add_Kept<QvSlide::qvShownInstrument>([pSlide] { return pSlide->Get_ShownInstrument(); },
                                                [pSlide](const QvSlide::qvShownInstrument& shown) { pSlide->Put_ShownInstrument(shown); });
    values.Add_Kept<std::vector<QvSlide::qvCellMove>>(
        [pSlide] { return pSlide->m_vInstrumentCellMoves; },
        [pSlide](const std::vector<QvSlide::qvCellMove>& v) { pSlide->m_vInstrumentCellMoves = v; });
  }
  record(0);
  SwitchInstrument_PlacingCells(pimpl, apply);
  record(1);
  values.Take_After();
}

// The slide of an instrument switch shows what it showed before the switch (i 0) or after it (1):
// its model and look, its scene's lists and camera, its page's cells; the on-screen instrument
// plays what it played then. The pictures of the woods of a model made for the switch leave the
// project (their files to the Trash), and the model the modeller once no scene shows it; the redo
// brings the very model, entries and files back.
void PutBack_Instrument(QvPimplDrawMode& pimpl, int i, const std::vector<qvRefresh>& vRefreshes) {
  if (i == 1) pimpl.m_project.Restore_Files(true);
  // The instrument played, the slide's shown instrument and its record of moves, as stored.
  if (pimpl.m_spInstrument) pimpl.m_spInstrument->Put(i == 0 ? QvValueRecord::kBefore : QvValueRecord::kAfter);
  if (const boost::shared_ptr<QvSlide> spSlide = pimpl.m_spMovedOn) {
    if (pimpl.m_spScene) Move_SceneLists(*pimpl.m_spScene, pimpl.m_aavSceneLists[1 - i], pimpl.m_aavSceneLists[i]);
    spSlide->Put_CellMoves(pimpl.m_vCellMoves, i == 0);
    if (spSlide == QvLibrary::Get_spTargetSlide())
      QvControllerInstrument::Get_spControllerInstrument()->Update_GeoInstrument();
  }
  pimpl.m_project.Apply(i == 1);
  if (i == 0) pimpl.m_project.Trash_Files(true);
  Refresh(vRefreshes);
  Refresh_MovedCells(pimpl.m_vCellMoves);
}

// What a verb laying the slide's page out again (pimpl.m_spItem) leaves beside the page's cells
// before it (i 0) or after it (1): the template's camera focus and instrument, the scene's lists,
// the exercise cells made for the new cells, and the project's entries (a template of another
// instrument brings the pictures of its model's woods).
void Record_Page(QvPimplDrawMode& pimpl, int i) {
  QvSlide* pSlide = dynamic_cast<QvSlide*>(pimpl.m_spItem.get());
  if (!pSlide) return;
  pimpl.m_project.Keep(QvLibrary::Get_spTargetProject(), i == 1);
  const boost::shared_ptr<QvGeometry> spScene = pSlide->Get_spInstrumentScene();
  if (i == 0) pimpl.m_spScene = spScene;
  if (spScene == pimpl.m_spScene) {
    Save_SceneLists(pimpl.m_aavSceneLists[i], spScene);
    pimpl.m_aShown[i] = pSlide->Get_ShownInstrument();
  }
  const boost::shared_ptr<QvNotation> spScore = pSlide->Get_spSlideMedia_NOTATION();
  if (i == 0) pimpl.m_spScore = spScore;
  if (spScore && spScore == pimpl.m_spScore) QvStlCommandSetUp::SaveScore(pimpl.m_aScore[i], spScore);
  const boost::shared_ptr<QvItem> spStep = pSlide->Get_spActiveExStep();
  if (i == 0) pimpl.m_spExStep = spStep;
  const QvItemVector* pvExCells = spStep && spStep == pimpl.m_spExStep ? spStep->Get_pvspItems(0) : nullptr;
  pimpl.m_avExCells[i] = pvExCells ? *pvExCells : QvItemVector();
}

// The page's slide as Record_Page found it (i 0 before the verb, 1 after), once the verb's value
// is set again: the page's very cells, the exercise cells linking them, the instrument, its look
// and the camera the template focused, the scene's lists, what the score showed (its staves,
// group shown, target staff and rows) and the project's entries, the pictures of a model's woods
// going to the Trash with the undo and back with the redo.
void PutBack_Page(QvPimplDrawMode& pimpl, int i) {
  Restore_PageCells(pimpl.m_spItem, i == 0 ? pimpl.m_vspContainerBefore : pimpl.m_vspContainerAfter);
  QvSlide* pSlide = dynamic_cast<QvSlide*>(pimpl.m_spItem.get());
  if (!pSlide) return;
  pimpl.m_project.Apply(i == 1);
  if (i == 0) pimpl.m_project.Trash_Files(true);
  if (pimpl.m_spScene && pimpl.m_spScene == pSlide->Get_spInstrumentScene() && pimpl.m_aShown[i].spModel) {
    pSlide->Put_ShownInstrument(pimpl.m_aShown[i]);
    Move_SceneLists(*pimpl.m_spScene, pimpl.m_aavSceneLists[1 - i], pimpl.m_aavSceneLists[i]);
  }
  if (const boost::shared_ptr<QvNotation>& spScore = pimpl.m_spScore; spScore && spScore == pSlide->Get_spSlideMedia_NOTATION()) {
    QvStlCommandSetUp::qvScoreShows now;
    QvStlCommandSetUp::SaveScore(now, spScore);
    QvStlCommandSetUp::ApplyScore(now, pimpl.m_aScore[i]);
  }
  if (QvItemVector* pvExCells = pimpl.m_spExStep ? pimpl.m_spExStep->Get_pvspItems(0) : nullptr)
    if (*pvExCells != pimpl.m_avExCells[i]) {
      *pvExCells = pimpl.m_avExCells[i];
      for (const boost::shared_ptr<QvItem>& spExCell : *pvExCells) {
        if (!spExCell) continue;
        spExCell->Set_pvpParentContainer(pvExCells);
        spExCell->Set_spParentItem(pimpl.m_spExStep);
      }
      pimpl.m_spExStep->Set_bModified(true);
    }
  if (pSlide == QvLibrary::Get_spTargetSlide().get())
    QvControllerInstrument::Get_spControllerInstrument()->Update_GeoInstrument();
}

// The verb that poses the scene's orthographic view: the value set back alone would leave the view
// where an orthographic viewpoint posed it, since the camera's viewpoint does not touch the view.
bool Get_bPosesViews(const qvValueVerb& verb) { return std::wstring(verb.wszVerb) == L"viewpoint"; }

// The scene's orthographic view, none made where it has none yet.
boost::shared_ptr<QvOrtho> Get_spOrthoOf(QvGeometry& scene) {
  const QvItemVector* pvOrthos = scene.Get_pvspItems(QV_GEOROOT_ORTHO);
  return pvOrthos && !pvOrthos->empty() ? boost::dynamic_pointer_cast<QvOrtho>(pvOrthos->front()) : nullptr;
}

// What a viewpoint (on the scene pimpl.m_spItem) leaves of its scene's views before it (i 0) or
// after it (1): a copy of the orthographic view, and the scene's lists (a first view or camera is
// made by the switch).
void Record_Views(QvPimplDrawMode& pimpl, int i) {
  const boost::shared_ptr<QvGeometry> spScene = boost::dynamic_pointer_cast<QvGeometry>(pimpl.m_spItem);
  pimpl.m_spScene = spScene;
  Save_SceneLists(pimpl.m_aavSceneLists[i], spScene);
  const boost::shared_ptr<QvOrtho> spOrtho = spScene ? Get_spOrthoOf(*spScene) : nullptr;
  pimpl.m_aspOrtho[i] = spOrtho ? boost::make_shared<QvOrtho>(*spOrtho) : nullptr;
  if (spOrtho) pimpl.m_aeLastViewpoint[i] = spOrtho->lastviewpoint;
}

// The scene's views as Record_Views found them, once the viewpoint is set again.
void PutBack_Views(QvPimplDrawMode& pimpl, int i) {
  if (!pimpl.m_spScene) return;
  Move_SceneLists(*pimpl.m_spScene, pimpl.m_aavSceneLists[1 - i], pimpl.m_aavSceneLists[i]);
  const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrthoOf(*pimpl.m_spScene);
  if (spOrtho && pimpl.m_aspOrtho[i]) {
    *spOrtho = *pimpl.m_aspOrtho[i];
    spOrtho->lastviewpoint = pimpl.m_aeLastViewpoint[i];
    pimpl.m_spScene->Set_bModified(true);
  }
}

// Stores the value with the page cells before and after when the verb lays the page out again,
// and with the scene's views when it poses them.
void ApplyValue_Recorded(const qvValueVerb& verb, const boost::shared_ptr<QvItem>& spItem, int iValue,
                         QvPimplDrawMode& pimpl) {
  const QvItemVector* pvspCells = Get_bRebuildsPage(verb) ? Get_pvspPageCells(spItem) : nullptr;
  if (pvspCells) pimpl.m_vspContainerBefore = *pvspCells;
  if (pvspCells) Record_Page(pimpl, 0);
  if (Get_bPosesViews(verb)) Record_Views(pimpl, 0);
  if (std::wstring(verb.wszVerb) == L"instrument")
    SwitchInstrument_Recorded(pimpl, [&] { ApplyValue(verb, spItem, iValue); });
  else
    ApplyValue(verb, spItem, iValue);
  if (pvspCells) pimpl.m_vspContainerAfter = *Get_pvspPageCells(spItem);
  if (pvspCells) Record_Page(pimpl, 1);
  if (Get_bPosesViews(verb)) Record_Views(pimpl, 1);
}

// A value verb with its item: false when a scoped verb has nothing to act on.
bool Get_bActsOnItem(const qvValueVerb& verb, const boost::shared_ptr<QvItem>& spItem) {
  return verb.eScope == QV_SCOPE_GLOBAL || static_cast<bool>(spItem);
}

// The target slide puts a user texture on its cell, canvas or instrument; without a slide the item
// only records it.
void ApplyUserTex(qvSlideUserTex eTex, const boost::shared_ptr<QvItem>& spItem) {
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
    spSlide->Apply_eSlideUserTex_To_spItem(eTex, spItem);
  else
    spItem->Set_eSlideUserTex(eTex);
}

}  // namespace

// ---- Execute --------------------------------------------------------------------------------------

QvStlCommandDrawMode::QvStlCommandDrawMode(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplDrawMode>()) {}

int QvStlCommandDrawMode::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  int eResult = QV_CMDRESULT_WRONGPARAMS;
  if (const qvValueVerb* pVerb = FindValueVerb(wszVerb)) {
    int iValue = 0;
    if (!ParseArgument(*pVerb, wszArgument, &iValue)) return QV_CMDRESULT_WRONGPARAMS;
    const boost::shared_ptr<QvItem> spItem = ScopeItem(pVerb->eScope);
    m_spPimpl->m_spItem = spItem;
    if (!Get_bActsOnItem(*pVerb, spItem)) {
      if (pVerb->eScope != QV_SCOPE_SLIDE && pVerb->eScope != QV_SCOPE_TOP_GEOMETRY) return QV_CMDRESULT_NONAPPLICABLE;
    } else {
      m_spPimpl->m_iOldValue = pVerb->pfnGet(spItem.get());
      m_spPimpl->m_bOldValue = m_spPimpl->m_iOldValue != 0;
      if (iValue != m_spPimpl->m_iOldValue) ApplyValue_Recorded(*pVerb, spItem, iValue, *m_spPimpl);
      else if (wszVerb == L"instrument") {
        // The slide shows the instrument played (a new slide showed its template's): its cells
        // keep clear of it too, and the undo shows the slide's own again.
        const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
        const bool bShownAlready = spSlide && static_cast<int>(spSlide->Get_eInstrument()) == iValue;
        SwitchInstrument_Recorded(*m_spPimpl, [&] { ShowInstrumentOnSlide(static_cast<qvInstrument>(iValue)); });
        if (bShownAlready) m_spPimpl->m_vCellMoves.clear();
      }
    }
    eResult = QV_CMDRESULT_OK;
  } else {
    bool bHandled = false;
    eResult = Execute_Special(wszVerb, wszArgument, &bHandled);
    if (!bHandled) return QV_CMDRESULT_WRONGPARAMS;
  }
  if (eResult != QV_CMDRESULT_OK) return eResult;
  FinalRefresh();
  return QV_CMDRESULT_OK;
}

// ---- Verbs with steps of their own ----------------------------------------------------------------

namespace {

const std::vector<std::wstring> kGeoDrawModes = {L"objects", L"wireframe", L"bbox", L"nodes"};

int IndexOf(const std::vector<std::wstring>& vwszForms, const std::wstring& wszArgument) {
  for (std::size_t zi = 0; zi < vwszForms.size(); ++zi)
    if (vwszForms[zi] == wszArgument) return static_cast<int>(zi);
  return -1;
}

// Nodes can only be edited in modeling.
void SetGeoDrawMode(int eMode) {
  QvLibrary::Set_eGeoDrawMode(static_cast<qvGeoDrawMode>(eMode));
  if (eMode == QV_GEODRAWMODE_NODES && QvLibrary::Get_eGeoInteract() != QV_GEOINTERACT_MODELING)
    QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
  Refresh({{QV_UIUPDATE_NEED_REPOSITION_ALL},
           {QV_UIUPDATE_APPTITLE},
           {QV_UIUPDATE_RESET_DISPLISTS_ALL},
           {QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TIMELINE},
           {QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_3D_FRAME},
           {QV_UIUPDATE_REDRAW}});
  QvGenericUtils::AnimateAfterOpen(0);
}

// The computer keyboard plays the instrument, and its HUD shows while it does.
void SetAlphanumericInput(bool bOn) {
  QvControllerInstrument::Set_bAlphanumericInput(bOn);
  QvBillboardAlphaKB::Get_spBillboardAlphaKB()->Set_bWindowVisible(QvControllerInstrument::Get_bAlphanumericInput());
}

void SetSideView(bool bOn, bool bOld) {
  if (bOn != bOld) {
    QvSlide::m_bInspectorMediaView = bOn;
    Refresh(QV_UIUPDATE_NEED_REPOSITION_ALL);
  }
  Refresh({{QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_SWITCH_BAR},
           {QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_TRANSPORT}});
}

// The slide entry's open switch, changed without marking anything modified.
void SetSlideOpen(const boost::shared_ptr<QvItem>& spItem, bool bOn) {
  QvMediaEntry* pEntry = static_cast<QvMediaEntry*>(spItem.get());
  if (pEntry && pEntry->m_bSlideOpen != bOn) {
    QvItem::m_bUseModifiedFlag = false;
    pEntry->m_bSlideOpen = bOn;
    pEntry->Set_bParentProjectModified(true);
    QvItem::m_bUseModifiedFlag = true;
  }
  Refresh({{QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SLIDES},
           {QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox},
           {QV_UIUPDATE_REDRAW}});
}

bool Get_bCyclable(qvItemType eType) {
  return eType == QV_ITEMTYPE_NOTE || eType == QV_ITEMTYPE_CHORD || eType == QV_ITEMTYPE_DRUMS ||
         eType == QV_ITEMTYPE_SECTION || eType == QV_ITEMTYPE_CHANGE;
}

bool Get_bArrangeable(qvItemType eType) {
  return eType == QV_ITEMTYPE_EXSTEP || eType == QV_ITEMTYPE_EXCELL || eType == QV_ITEMTYPE_STAFF ||
         eType == QV_ITEMTYPE_STAFFGROUP || eType == QV_ITEMTYPE_PATH || eType == QV_ITEMTYPE_LAYER ||
         eType == QV_ITEMTYPE_CELL;
}

void CycleItems(const std::vector<boost::shared_ptr<QvItem>>& vspItems, qvStepSign eSign, bool bVoicings) {
  for (const boost::shared_ptr<QvItem>& spItem : vspItems) spItem->CycleRootNote(eSign, bVoicings);
  Refresh({{QV_UIUPDATE_INSPECTOR},
           {QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_INSPECTOR},
           {QV_UIUPDATE_NEED_REPOSITION, kWorkBox}});
}

std::array<double, 4> Get_afBox(const QvSlideCell& cell) { return {cell.Get_tx0(), cell.Get_tx1(), cell.Get_ty0(), cell.Get_ty1()}; }
void Put_afBox(QvSlideCell& cell, const std::array<double, 4>& afBox) {
  cell.Set_tx0(afBox[0]);
  cell.Set_tx1(afBox[1]);
  cell.Set_ty0(afBox[2]);
  cell.Set_ty1(afBox[3]);
}

// A shift-click's choice in the selected table cell: the cell sets the value its selection follows
// and rebuilds; the value it had is what undo puts back, with the box the cell had (the rebuild
// keeps the box it finds); a redo gives it the box the choice gave.
int TableSelect(QvPimplDrawMode& pimpl, const std::wstring& wszArgument, bool bRedo) {
  wchar_t* pEnd = nullptr;
  const long iSelect = std::wcstol(wszArgument.c_str(), &pEnd, 10);
  if (wszArgument.empty() || !pEnd || *pEnd != L'\0') return QV_CMDRESULT_WRONGPARAMS;
  if (!bRedo) pimpl.m_spItem = QvLibrary::Get_nSelectedItems() ? QvLibrary::Get_spSelected_SLIDECELL() : nullptr;
  QvSlideCell* pCell = static_cast<QvSlideCell*>(pimpl.m_spItem.get());
  if (!pCell || pCell->Get_eSlideCell() != QV_SLIDECELL_TABLE) return QV_CMDRESULT_NONAPPLICABLE;
  if (!bRedo) {
    pimpl.m_iOldValue = pCell->Get_iTableSelectValue();
    pimpl.m_aafTableBox[0] = Get_afBox(*pCell);
  }
  if (!pCell->Apply_TableSelect(static_cast<int>(iSelect))) return QV_CMDRESULT_WRONGPARAMS;
  if (bRedo) Put_afBox(*pCell, pimpl.m_aafTableBox[1]);
  else pimpl.m_aafTableBox[1] = Get_afBox(*pCell);
  Refresh({{QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox}, {QV_UIUPDATE_REDRAW}});
  return QV_CMDRESULT_OK;
}

// What a special verb's step answers when the argument is none of its forms: the verb is then not
// handled, as one the command does not know.
constexpr int kSpecialArgumentRefused = -1;

bool Get_bDigitUpTo(const std::wstring& wszArgument, wchar_t wLast) {
  return wszArgument.size() == 1 && wszArgument[0] >= L'0' && wszArgument[0] <= wLast;
}

// The verbs with steps of their own, one method each; they share the command's record and the
// verb's text.
struct qvSpecialVerbStep {
  QvStlCommandDrawMode& command;
  QvPimplDrawMode& pimpl;
  const std::wstring& wszVerb;
  const std::wstring& wszArgument;
  int iOnOff;

  int EditView() {
    if (wszArgument != L"organize" && wszArgument != L"edit") return kSpecialArgumentRefused;
    pimpl.m_iOldValue = QvEditView::s_eEditView;
    return QvEditView::Switch(wszArgument == L"edit" ? 1 : 0);
  }

  int GeoDrawMode() {
    const int eMode = IndexOf(kGeoDrawModes, wszArgument);
    if (eMode < 0) return kSpecialArgumentRefused;
    pimpl.m_iOldValue = QvLibrary::Get_eGeoDrawMode();
    if (eMode != pimpl.m_iOldValue) SetGeoDrawMode(eMode);
    return QV_CMDRESULT_OK;
  }

  int GeoUserTex() {
    if (!Get_bDigitUpTo(wszArgument, L'4')) return kSpecialArgumentRefused;
    pimpl.m_spSelectedItem = QvLibrary::Get_nSelectedItems() ? QvLibrary::Get_spSelectedItem() : nullptr;
    if (!pimpl.m_spSelectedItem) return QV_CMDRESULT_WRONGPARAMS;
    const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spSelected_GEOMETRY();
    pimpl.m_spSelectedGeometry = spGeometry;
    if (spGeometry && !spGeometry->Get_bInstrument()) return QV_CMDRESULT_WRONGPARAMS;
    pimpl.m_iOldValue = pimpl.m_spSelectedItem->Get_eSlideUserTex();
    const int eTex = wszArgument[0] - L'0';
    if (eTex != pimpl.m_iOldValue) {
      ApplyUserTex(static_cast<qvSlideUserTex>(eTex), pimpl.m_spSelectedItem);
      Refresh({{QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox},
               {QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSPECTOR},
               {QV_UIUPDATE_REDRAW}});
    }
    return QV_CMDRESULT_OK;
  }

  int AlphanumericTarget() {
    if (wszArgument != L"instrument") return kSpecialArgumentRefused;
    pimpl.m_bOldValue = QvControllerInstrument::Get_bAlphanumericInput();
    SetAlphanumericInput(!pimpl.m_bOldValue);
    return QV_CMDRESULT_OK;
  }

  int TextFilter() {
    if (wszArgument != L"detailed" && wszArgument != L"simple") return kSpecialArgumentRefused;
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    pimpl.m_spItem = spSlide;
    const boost::shared_ptr<QvTextScript> spScript = spSlide ? spSlide->Get_spTextScript() : nullptr;
    if (!spScript) return QV_CMDRESULT_OK;
    pimpl.m_iOldValue = spScript->Get_eTextFilter();
    const qvTextFilter eFilter = wszArgument == L"detailed" ? QV_TEXTFILTER_TECHNICAL : QV_TEXTFILTER_NORMAL;
    if (eFilter != pimpl.m_iOldValue) spScript->Set_eTextFilter(eFilter);
    return QV_CMDRESULT_OK;
  }

  // The inspector box belongs to the widget layer; without one the verb does not apply.
  int Inspector() {
    if (wszArgument != L"item" && wszArgument != L"command") return kSpecialArgumentRefused;
    const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
    int eMode = 0;
    if (!spHost->Get_eInspectorMode(&eMode)) return QV_CMDRESULT_NONAPPLICABLE;
    pimpl.m_iOldValue = eMode;
    const int eNew = wszArgument == L"item" ? 0 : 1;
    if (eNew != eMode) SetInspectorMode(eNew);
    return QV_CMDRESULT_OK;
  }

  int CycleRootNotes() {
    if (wszArgument != L"1" && wszArgument != L"-1") return kSpecialArgumentRefused;
    pimpl.m_eStepSign = wszArgument == L"1" ? QV_STEPSIGN_PLUS : QV_STEPSIGN_MINUS;
    pimpl.m_bVoicings = wszVerb == L"cycle_voicings";
    pimpl.m_vspCycledItems.clear();
    for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) {
      const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem(zi);
      if (spItem && Get_bCyclable(spItem->Get_eItemType())) pimpl.m_vspCycledItems.push_back(spItem);
    }
    CycleItems(pimpl.m_vspCycledItems, static_cast<qvStepSign>(pimpl.m_eStepSign), pimpl.m_bVoicings);
    return QV_CMDRESULT_OK;
  }

  int TabFlipped() {
    if (iOnOff < 0) return kSpecialArgumentRefused;
    pimpl.m_spItem = QvLibrary::Get_spTabFlipableItem();
    if (!pimpl.m_spItem) return QV_CMDRESULT_NONAPPLICABLE;
    pimpl.m_eFloatingBox = QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
    pimpl.m_bOldValue = pimpl.m_spItem->Get_bTabFlipped();
    if ((iOnOff == 1) != pimpl.m_bOldValue) command.AnimateTexCamera(pimpl.m_spItem);
    Refresh({{QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_SWITCH_BAR},
             {QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_TRANSPORT}});
    return QV_CMDRESULT_OK;
  }

  int SideView() {
    if (iOnOff < 0) return kSpecialArgumentRefused;
    pimpl.m_bOldValue = QvSlide::m_bInspectorMediaView;
    SetSideView(iOnOff == 1, pimpl.m_bOldValue);
    return QV_CMDRESULT_OK;
  }

  int SlideOpen() {
    if (iOnOff < 0) return kSpecialArgumentRefused;
    pimpl.m_spItem = QvLibrary::Get_spTargetSlideMediaEntry();
    if (!pimpl.m_spItem) return QV_CMDRESULT_NONAPPLICABLE;
    QvMediaEntry* pEntry = static_cast<QvMediaEntry*>(pimpl.m_spItem.get());
    pimpl.m_bOldValue = pEntry->m_bSlideOpen;
    if ((iOnOff == 1) != pimpl.m_bOldValue) {
      // The side panel shows the slides first: a command of its own, below this one on the undo history.
      if (QvLibrary::m_eInspectorDrawMode != 1)
        QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode", L"side_drawmode,slides");
      SetSlideOpen(pimpl.m_spItem, iOnOff == 1);
    }
    return QV_CMDRESULT_OK;
  }

  int FrameLayer() {
    if (!Get_bDigitUpTo(wszArgument, L'2')) return kSpecialArgumentRefused;
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    pimpl.m_spItem = spSlide;
    pimpl.m_iOldValue = wszArgument[0] - L'0';
    if (!spSlide) return QV_CMDRESULT_OK;
    pimpl.m_bOldValue = spSlide->m_abFrameLayers[pimpl.m_iOldValue];
    spSlide->m_abFrameLayers[pimpl.m_iOldValue] = !pimpl.m_bOldValue;
    spSlide->Set_bModified(true);
    return QV_CMDRESULT_OK;
  }

  int Arrange() {
    if (!Get_bDigitUpTo(wszArgument, L'3')) return kSpecialArgumentRefused;
    const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_nSelectedItems() ? QvLibrary::Get_spSelectedItem() : nullptr;
    if (!spItem) return QV_CMDRESULT_WRONGPARAMS;
    if (!Get_bArrangeable(spItem->Get_eItemType())) return QV_CMDRESULT_OK;
    QvItemVector* pvContainer = spItem->Get_pvpParentContainer();
    if (!pvContainer) return QV_CMDRESULT_WRONGPARAMS;
    pimpl.m_spArrangedItem = spItem;
    pimpl.m_vspContainerBefore = *pvContainer;
    if (!QvItem::ArrangeItem(static_cast<qvDrawingArrange>(wszArgument[0] - L'0'), spItem, pvContainer))
      return QV_CMDRESULT_WRONGPARAMS;
    pimpl.m_vspContainerAfter = *pvContainer;
    spItem->Set_bModified(true);
    return QV_CMDRESULT_OK;
  }

  int TableZiSelect() { return TableSelect(pimpl, wszArgument, false); }
};

}  // namespace

int QvStlCommandDrawMode::Execute_Special(const std::wstring& wszVerb, const std::wstring& wszArgument,
                                          bool* pbHandled) {
  using Step = int (qvSpecialVerbStep::*)();
  static const struct {
    const wchar_t* wszVerb;
    Step pfnStep;
  } s_aSpecialVerbs[] = {
      {L"editview_no_undo", &qvSpecialVerbStep::EditView},
      {L"geo_drawmode", &qvSpecialVerbStep::GeoDrawMode},
      {L"geo_user_tex", &qvSpecialVerbStep::GeoUserTex},
      {L"alphanumerictarget", &qvSpecialVerbStep::AlphanumericTarget},
      {L"textfilter", &qvSpecialVerbStep::TextFilter},
      {L"inspector", &qvSpecialVerbStep::Inspector},
      {L"cycle_root_notes", &qvSpecialVerbStep::CycleRootNotes},
      {L"cycle_voicings", &qvSpecialVerbStep::CycleRootNotes},
      {L"tabflipped", &qvSpecialVerbStep::TabFlipped},
      {L"sideview", &qvSpecialVerbStep::SideView},
      {L"slideopen", &qvSpecialVerbStep::SlideOpen},
      {L"framelayer", &qvSpecialVerbStep::FrameLayer},
      {L"arrange", &qvSpecialVerbStep::Arrange},
      {L"table_ziselect", &qvSpecialVerbStep::TableZiSelect},
  };
  qvSpecialVerbStep step{*this, *m_spPimpl, wszVerb, wszArgument, IndexOf(kOnOff, wszArgument)};
  for (const auto& verb : s_aSpecialVerbs) {
    if (wszVerb != verb.wszVerb) continue;
    const int eResult = (step.*verb.pfnStep)();
    *pbHandled = eResult != kSpecialArgumentRefused;
    return *pbHandled ? eResult : QV_CMDRESULT_WRONGPARAMS;
  }
  *pbHandled = false;
  return QV_CMDRESULT_WRONGPARAMS;
}

void QvStlCommandDrawMode::AnimateTexCamera(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return;
  float* pfFlip = spItem->Get_pfAnimatedFlip();
  bool* pbFlipped = spItem->Get_pbTabFlipped();
  const int nSteps = static_cast<int>(spItem->Get_nAnimatedFLipSteps());
  const qvFloatingBox eBox = static_cast<qvFloatingBox>(m_spPimpl->m_eFloatingBox);
  const boost::shared_ptr<QvGenericHost> spAnimator = QvGenericHost::Get_spGenericHost();
  if (spItem->Get_bTabFlipped()) {
    // Stays flipped while it folds back; the animator clears the flag at the end.
    if (pfFlip) *pfFlip = 1.0f;
    if (pfFlip) spAnimator->Animate(eBox, pfFlip, 0.1f, nSteps, pbFlipped, false, boost::shared_ptr<QvItem>());
    return;
  }
  spItem->Toggle_bTabFlipped();
  if (pfFlip) *pfFlip = 0.1f;
  if (pfFlip) spAnimator->Animate(eBox, pfFlip, 1.0f, nSteps, nullptr, false, boost::shared_ptr<QvItem>());
}

void QvStlCommandDrawMode::PutBackTabFlipped(const boost::shared_ptr<QvItem>& spItem, bool bFlipped) {
  if (!spItem) return;
  spItem->Set_bTabFlipped(bFlipped);
  // The turn starts from where a running one had got to; starting replaces it, so a fold-back
  // still under way never writes its flag over the state put back.
  if (float* pfFlip = spItem->Get_pfAnimatedFlip())
    QvGenericHost::Get_spGenericHost()->Animate(static_cast<qvFloatingBox>(m_spPimpl->m_eFloatingBox), pfFlip,
                                                bFlipped ? 1.0f : 0.1f, static_cast<int>(spItem->Get_nAnimatedFLipSteps()),
                                                nullptr, false, boost::shared_ptr<QvItem>());
}

// ---- Undo and redo --------------------------------------------------------------------------------

bool QvStlCommandDrawMode::Undo() {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  const QvPimplDrawMode& pimpl = *m_spPimpl;
  if (const qvValueVerb* pVerb = FindValueVerb(wszVerb)) {
    if (wszVerb == L"instrument") {
      // The slide of the switch shows its very model, look and camera again, never the program's
      // latest model of the kind, on whichever slide is the target.
      PutBack_Instrument(*m_spPimpl, 0, pVerb->vRefreshes);
    } else if (Get_bActsOnItem(*pVerb, pimpl.m_spItem) && pVerb->pfnGet(pimpl.m_spItem.get()) != pimpl.m_iOldValue) {
      // The item recorded at Execute, never the target of this moment.
      ApplyValue(*pVerb, pimpl.m_spItem, pimpl.m_iOldValue);
      if (Get_bRebuildsPage(*pVerb)) PutBack_Page(*m_spPimpl, 0);
      if (Get_bPosesViews(*pVerb)) PutBack_Views(*m_spPimpl, 0);
    }
  } else {
    bool bHandled = false;
    if (!Undo_Special(wszVerb, wszArgument, &bHandled)) return false;
  }
  FinalRefresh();
  return true;
}

bool QvStlCommandDrawMode::Undo_Special(const std::wstring& wszVerb, const std::wstring& wszArgument, bool* pbHandled) {
  QvPimplDrawMode& pimpl = *m_spPimpl;
  *pbHandled = true;
  if (wszVerb == L"editview_no_undo") {
    if (QvEditView::s_eEditView != pimpl.m_iOldValue) {
      QvEditView::s_eEditView = pimpl.m_iOldValue;
      Refresh(QV_UIUPDATE_NEED_REPOSITION_ALL);
    }
  } else if (wszVerb == L"geo_drawmode") {
    if (QvLibrary::Get_eGeoDrawMode() != pimpl.m_iOldValue) SetGeoDrawMode(pimpl.m_iOldValue);
  } else if (wszVerb == L"geo_user_tex") {
    if (pimpl.m_spSelectedItem) {
      ApplyUserTex(static_cast<qvSlideUserTex>(pimpl.m_iOldValue), pimpl.m_spSelectedItem);
      Refresh({{QV_UIUPDATE_RESET_DISPLISTS_VIEW, kWorkBox},
               {QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_INSPECTOR},
               {QV_UIUPDATE_REDRAW}});
    }
  } else if (wszVerb == L"alphanumerictarget") {
    SetAlphanumericInput(pimpl.m_bOldValue);
  } else if (wszVerb == L"textfilter") {
    const QvSlide* pSlide = static_cast<QvSlide*>(pimpl.m_spItem.get());
    if (const boost::shared_ptr<QvTextScript> spScript = pSlide ? pSlide->Get_spTextScript() : nullptr)
      if (spScript->Get_eTextFilter() != pimpl.m_iOldValue) spScript->Set_eTextFilter(static_cast<qvTextFilter>(pimpl.m_iOldValue));
  } else if (wszVerb == L"inspector") {
    int eMode = 0;
    if (!QvLibraryHost::Get_spLibraryHost()->Get_eInspectorMode(&eMode)) return false;
    if (eMode != pimpl.m_iOldValue) SetInspectorMode(pimpl.m_iOldValue);
  } else if (wszVerb == L"cycle_root_notes" || wszVerb == L"cycle_voicings") {
    const qvStepSign eOpposite = pimpl.m_eStepSign == QV_STEPSIGN_PLUS ? QV_STEPSIGN_MINUS : QV_STEPSIGN_PLUS;
    CycleItems(pimpl.m_vspCycledItems, eOpposite, pimpl.m_bVoicings);
  } else if (wszVerb == L"tabflipped") {
    PutBackTabFlipped(pimpl.m_spItem, pimpl.m_bOldValue);
    Refresh({{QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_SWITCH_BAR},
             {QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_TRANSPORT}});
  } else if (wszVerb == L"sideview") {
    SetSideView(pimpl.m_bOldValue, QvSlide::m_bInspectorMediaView);
  } else if (wszVerb == L"slideopen") {
    SetSlideOpen(pimpl.m_spItem, pimpl.m_bOldValue);
  } else if (wszVerb == L"framelayer") {
    if (QvSlide* pSlide = static_cast<QvSlide*>(pimpl.m_spItem.get())) {
      pSlide->m_abFrameLayers[pimpl.m_iOldValue] = pimpl.m_bOldValue;
      pSlide->Set_bModified(true);
    }
  } else if (wszVerb == L"arrange") {
    if (pimpl.m_spArrangedItem)
      if (QvItemVector* pvContainer = pimpl.m_spArrangedItem->Get_pvpParentContainer()) {
        *pvContainer = pimpl.m_vspContainerBefore;
        pimpl.m_spArrangedItem->Set_bModified(true);
      }
  } else if (wszVerb == L"table_ziselect") {
    if (QvSlideCell* pCell = static_cast<QvSlideCell*>(pimpl.m_spItem.get())) {
      pCell->Restore_TableSelectValue(pimpl.m_iOldValue);
      Put_afBox(*pCell, pimpl.m_aafTableBox[0]);
    }
  } else {
    *pbHandled = false;
  }
  (void)wszArgument;
  return true;
}

bool QvStlCommandDrawMode::Redo() {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  if (wszVerb == L"instrument") {
    // The slide of the switch shows what the switch left on it, model, look, camera and cells at
    // their very boxes (the pose a switch computes again can lie a hair apart, and the cells with it).
    if (const qvValueVerb* pVerb = FindValueVerb(wszVerb)) PutBack_Instrument(*m_spPimpl, 1, pVerb->vRefreshes);
    FinalRefresh();
    return true;
  }
  // A process-wide verb runs again.
  if (!Redo_Special(wszVerb, wszArgument)) Execute(Get_wszParams().c_str());
  return true;
}

bool QvStlCommandDrawMode::Redo_Special(const std::wstring& wszVerb, const std::wstring& wszArgument) {
  QvPimplDrawMode& pimpl = *m_spPimpl;
  const int iOnOff = IndexOf(kOnOff, wszArgument);
  if (const qvValueVerb* pVerb = FindValueVerb(wszVerb)) {
    // A verb that acted on an item acts on it again; a process-wide one runs again.
    if (pVerb->eScope == QV_SCOPE_GLOBAL) return false;
    int iValue = 0;
    if (pimpl.m_spItem && ParseArgument(*pVerb, wszArgument, &iValue) && pVerb->pfnGet(pimpl.m_spItem.get()) != iValue) {
      // The pictures of the model's woods are back before the template shows the model: its look
      // once read them again by a drop of their own, a step that emptied the redo history.
      if (Get_bRebuildsPage(*pVerb)) {
        pimpl.m_project.Restore_Files(true);
        pimpl.m_project.Apply(true);
      }
      ApplyValue(*pVerb, pimpl.m_spItem, iValue);
      if (Get_bRebuildsPage(*pVerb)) PutBack_Page(pimpl, 1);
      if (Get_bPosesViews(*pVerb)) PutBack_Views(pimpl, 1);
    }
  } else if (wszVerb == L"cycle_root_notes" || wszVerb == L"cycle_voicings") {
    CycleItems(pimpl.m_vspCycledItems, static_cast<qvStepSign>(pimpl.m_eStepSign), pimpl.m_bVoicings);
  } else if (wszVerb == L"tabflipped") {
    PutBackTabFlipped(pimpl.m_spItem, iOnOff == 1);
    Refresh({{QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_SWITCH_BAR},
             {QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_TRANSPORT}});
  } else if (wszVerb == L"sideview") {
    SetSideView(iOnOff == 1, QvSlide::m_bInspectorMediaView);
  } else if (wszVerb == L"slideopen") {
    // The side panel's own command has its own place on the histories: it is not issued again.
    SetSlideOpen(pimpl.m_spItem, iOnOff == 1);
  } else if (wszVerb == L"framelayer" || wszVerb == L"textfilter") {
    if (!pimpl.m_spItem) return true;
    if (wszVerb == L"framelayer") {
      QvSlide* pSlide = static_cast<QvSlide*>(pimpl.m_spItem.get());
      pSlide->m_abFrameLayers[pimpl.m_iOldValue] = !pimpl.m_bOldValue;
      pSlide->Set_bModified(true);
    } else if (const boost::shared_ptr<QvTextScript> spScript = static_cast<QvSlide*>(pimpl.m_spItem.get())->Get_spTextScript()) {
      spScript->Set_eTextFilter(wszArgument == L"detailed" ? QV_TEXTFILTER_TECHNICAL : QV_TEXTFILTER_NORMAL);
    }
  } else if (wszVerb == L"arrange") {
    if (pimpl.m_spArrangedItem)
      if (QvItemVector* pvContainer = pimpl.m_spArrangedItem->Get_pvpParentContainer()) {
        *pvContainer = pimpl.m_vspContainerAfter;
        pimpl.m_spArrangedItem->Set_bModified(true);
      }
  } else if (wszVerb == L"table_ziselect") {
    TableSelect(pimpl, wszArgument, true);
  } else {
    return false;
  }
  FinalRefresh();
  return true;
}
