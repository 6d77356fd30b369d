// The command manager's toggle and inspect shortcuts: each reads an option and issues the command
// that sets the other state.
#include "generic/GGENERIC_COMMAND.h"

#include <cwctype>

#include "basics/QvOSDisplayLink.h"
#include "generic/GGENERIC_BILLBOARDS.h"
#include "generic/GGENERIC_COMMAND_BATCH.h"
#include "generic/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/GGENERIC_LIBRARY.h"
#include "generic/GGENERIC_MEDIAENTRY.h"
#include "generic/GGENERIC_PROJECT.h"
#include "generic/GGENERIC_SLIDE.h"
#include "generic/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace {

// Turns a bare shortcut into an explicit command. The toggles change no option themselves: the
// text they pass to Execute names the state to reach, and they return its result, or a code of
// their own when the slide, project or item they need is missing. The last four methods work in
// steps on the work view, the inspector and the selection; inspecting a global item stores the
// former selection in m_spLastSelected, so that a second call can go back to it.
constexpr int kBox3DFrame = 3, kBoxTimeline = 2;

// Takes the present state and gives the word for the opposite one: with m_bSkipSlide true,
// Execute_ToggleSkipSlide sends "skipslide,off". Callers must pass the state as it is, not the one
// they want.
std::wstring OnOff(bool bCurrent) { return bCurrent ? L"off" : L"on"; }

// The parameter is a copy, so the caller's string keeps its case. towlower works one character at
// a time and follows the C locale in force.
std::wstring Lowered(std::wstring wsz) {
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(c));
  return wsz;
}

}  // namespace

void QvStlCommandManager::AssertDisplayLinkIsStopped() {
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  // Nothing is asserted, despite the name: a running link is stopped and one already stopped is
  // left alone.
  if (spLink->Get_bRunning()) spLink->Stop();
}

// ---- Two-state toggles ------------------------------------------------------------------------------

int QvStlCommandManager::Execute_ToggleSlideOpen() {
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetSlideMediaEntry();
  if (!spEntry) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"slideopen," + OnOff(spEntry->m_bSlideOpen));
}

int QvStlCommandManager::Execute_ToggleSkipSlide() {
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetSlideMediaEntry();
  if (!spEntry) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"skipslide," + OnOff(spEntry->m_bSkipSlide));
}

int QvStlCommandManager::Execute_ToggleSlideNumbersColor() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  // Color 0 goes to 1 and every other value goes to 0, so the toggle moves between these two
  // whatever it finds.
  return Execute(L"drawmode", spSlide->Get_eSlideNumberColor() == 0 ? L"slidenumbers_color,1" : L"slidenumbers_color,0");
}

int QvStlCommandManager::Execute_ToggleSlideNumbers() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"slidenumbers," + OnOff(spProject->m_bShowSlideNumbers));
}

int QvStlCommandManager::Execute_ToggleTimelineSnap() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"timeline_snap," + OnOff(spSlide->Get_bSnap()));
}

int QvStlCommandManager::Execute_ToggleTimelineGrid() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"timeline_grid," + OnOff(spSlide->Get_bGrid()));
}

int QvStlCommandManager::Execute_ToggleTrackableItem() {
  // The flag read below is static, one for all slides; the target slide only decides whether the
  // command applies.
  if (!QvLibrary::Get_spTargetSlide()) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"audiovox," + OnOff(QvSlide::m_bTrackableItem));
}

int QvStlCommandManager::Execute_ToggleSlidesInspectorView() {
  if (!QvLibrary::Get_spTargetSlide()) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"sideview," + OnOff(QvSlide::m_bInspectorMediaView));
}

int QvStlCommandManager::Execute_ToggleDrawMode_SIDE() {
  return Execute(L"drawmode", QvLibrary::m_eInspectorDrawMode == 1 ? L"side_drawmode,inspector" : L"side_drawmode,slides");
}

int QvStlCommandManager::Execute_ToggleDrawMode_WORK() {
  return Execute(L"drawmode", QvLibrary::Get_eGeoDrawMode() == QV_GEODRAWMODE_SHADED ? L"geo_drawmode,nodes"
                                                                                      : L"geo_drawmode,objects");
}

int QvStlCommandManager::Execute_TogglePresentation() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", spProject->m_ePresentation == QV_PRESENTATION_NORMAL ? L"presentation,selfplaying"
                                                                                   : L"presentation,normal");
}

int QvStlCommandManager::Execute_ToggleTabFlipped() {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spTabFlipableItem();
  if (!spItem) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"tabflipped," + OnOff(spItem->Get_bTabFlipped()));
}

int QvStlCommandManager::Execute_ToggleTextFilter() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // The filter belongs to the slide's text script, so a missing slide and a slide without a script
  // end the same way, in the check below.
  const boost::shared_ptr<QvTextScript> spScript = spSlide ? spSlide->Get_spTextScript() : nullptr;
  if (!spScript) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", spScript->Get_eTextFilter() == 0 ? L"textfilter,simple" : L"textfilter,detailed");
}

int QvStlCommandManager::Execute_ToggleChordNotation() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", spSlide->Get_iChangeName() == 0 ? L"changename,chordname" : L"changename,roman");
}

int QvStlCommandManager::Execute_ToggleCountOff() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"countoff," + OnOff(spSlide->m_bCountOff));
}

int QvStlCommandManager::Execute_ToggleMetronome() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", L"metronome," + OnOff(spSlide->Get_bMetronome()));
}

int QvStlCommandManager::Execute_ToggleTheme() {
  return Execute(L"drawmode", QvFloatingBoxStatics::m_eTheme == QV_THEME_WHITE_ON_BLACK ? L"theme,blackonwhite"
                                                                                        : L"theme,whiteonblack");
}

int QvStlCommandManager::Execute_ToggleSwitchbarActionOpen() {
  return Execute(L"drawmode", L"actionopen," + OnOff(QvControllerSwitchbar::m_bOpen));
}

int QvStlCommandManager::Execute_ToggleInstrumentVisibility() {
  return Execute(L"drawmode", L"instrvisible," + OnOff(QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible()));
}

int QvStlCommandManager::Execute_ToggleInspector() {
  // Without an inspector box its mode reads as the item mode.
  return Execute(L"drawmode", L"inspector,command");
}

int QvStlCommandManager::Execute_TogglePatternTrack(int ePatternTrack) {
  // The drums come from the instrument controller and not from the target slide. Without them the
  // result is WRONGPARAMS, where the toggles above answer NONAPPLICABLE.
  const boost::shared_ptr<QvDrums> spDrums = QvControllerInstrument::Get_spControllerInstrument()->Get_spCaptionDrums();
  if (!spDrums) return QV_CMDRESULT_WRONGPARAMS;
  const qvPatternTrack eTrack = static_cast<qvPatternTrack>(ePatternTrack);
  // The command gets the track by its lower-cased name, so the name and the presence must both be
  // read for the same eTrack.
  return Execute(L"patterntrack", Lowered(QvMusicUtils::Get_wszPatternTrack(eTrack, false)) + L"," +
                                      OnOff(spDrums->Get_bTrackPresence(eTrack)));
}

int QvStlCommandManager::Execute_ToggleTextElement(int eTextElement) {
  const qvTextElement eElement = static_cast<qvTextElement>(eTextElement);
  return Execute(L"textelement",
                 Lowered(QvGenericUtils::Get_wszTextElement(eElement)) + L"," + OnOff(QvSlide::Get_bTextElement(eElement)));
}

int QvStlCommandManager::Execute_ToggleSectionTrack(int eSectionTrack) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_WRONGPARAMS;
  const qvSectionTrack eTrack = static_cast<qvSectionTrack>(eSectionTrack);
  return Execute(L"generatortrack",
                 Lowered(QvMusicUtils::Get_wszSectionTrack(eTrack, false)) + L"," + OnOff(spSlide->Get_bRowOn(eTrack)));
}

// ---- Shortcuts with steps ---------------------------------------------------------------------------

int QvStlCommandManager::Execute_ToggleWorkView() {
  AssertDisplayLinkIsStopped();
  const int eWork = QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork();
  // Box 3 leads to the target slide and box 2 to the top geometry. Any other box, say 1, passes
  // both tests and changes no view, still with OK.
  if (eWork == kBox3DFrame) {
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
      QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spSlide);
    return QV_CMDRESULT_OK;
  }
  if (eWork != kBoxTimeline) return QV_CMDRESULT_OK;
  if (const boost::shared_ptr<QvGeometry> spGeometry = QvLibrary::Get_spTarget_Top_Geometry()) {
    QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spGeometry);
    return QV_CMDRESULT_OK;
  }
  // With no geometry to switch to, one is created, and the result is then the create command's own
  // instead of a fixed OK.
  return Execute(L"create", L"geometry,0");
}

int QvStlCommandManager::Execute_ToggleInspectorVisibility() {
  bool bShown = false;
  // Turning the media view on settles the side mode too: bShown sends it to the inspector whatever
  // it was. With the media view off and mode 0 the commands are "sideview,on" and
  // "side_drawmode,inspector"; with it already on, mode 0 gives the slides and mode 1 the
  // inspector.
  if (QvLibrary::Get_spTargetSlide() && !QvSlide::m_bInspectorMediaView) {
    Execute(L"drawmode", L"sideview,on");
    bShown = true;
  }
  return Execute(L"drawmode", bShown || QvLibrary::m_eInspectorDrawMode != 0 ? L"side_drawmode,inspector"
                                                                            : L"side_drawmode,slides");
}

int QvStlCommandManager::Execute_InspectTargetItem(int eItemType) {
  // When no item of the type is found, the selection and the side view stay as they are and the
  // result is still OK.
  if (const boost::shared_ptr<QvItem> spItem =
          QvLibrary::Get_spLibrary()->Get_spTargetItem(static_cast<qvItemType>(eItemType), true)) {
    QvLibrary::SelectAfterCreation(spItem, true, false);
    Execute(L"drawmode", L"side_drawmode,inspector");
  }
  return QV_CMDRESULT_OK;
}

int QvStlCommandManager::Execute_InspectGlobal(int eItemType) {
  // Only the library is fetched directly; every other type passed in, not just the media entry's,
  // ends up with the target media entry.
  const boost::shared_ptr<QvItem> spGlobal =
      eItemType == QV_ITEMTYPE_LIBRARY ? boost::static_pointer_cast<QvItem>(QvLibrary::Get_spLibrary())
                                       : QvLibrary::Get_spLibrary()->Get_spTargetItem(QV_ITEMTYPE_MEDIA_ENTRY, false);
  if (!spGlobal) return QV_CMDRESULT_FAILED;
  // An item not yet selected starts the inspection, a selected one ends it. With a slide selected,
  // the first call for the library stores the slide and selects the library; the second finds the
  // library selected and selects the slide again.
  if (!spGlobal->m_bSelected) {
    // Must be read before the select command below, whose exclusive selection replaces the current
    // one.
    m_spLastSelected = QvLibrary::Get_spSelectedItem();
    QvStlCommandBatch::Set_spVariableItem(L"toinspect", spGlobal);
    Execute(L"select", L"toinspect,exclusive");
    return QV_CMDRESULT_OK;
  }
  // With nothing to go back to, or only an item of the global one's own type, the selection is
  // emptied instead. A different media entry selected before is therefore not selected again.
  if (!m_spLastSelected || m_spLastSelected->Get_eItemType() == spGlobal->Get_eItemType()) {
    QvLibrary::UnselectAll(false, true);
  } else {
    QvStlCommandBatch::Set_spVariableItem(L"last", m_spLastSelected);
    Execute(L"select", L"last,exclusive");
  }
  return QV_CMDRESULT_OK;
}
