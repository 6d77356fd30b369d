// The command manager's toggles: the main menu's on/off items. Each reads the state it flips from
// the document and issues the one command that flips it, so undo, batch recording and feedback
// treat a menu toggle like any other command.
#include "generic/commands/GGENERIC_COMMAND.h"

#include <cwctype>

#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_UTILS.h"

namespace {

std::wstring Lower(std::wstring wsz) {
  for (wchar_t& c : wsz) c = static_cast<wchar_t>(std::towlower(c));
  return wsz;
}

const wchar_t* OnOff(bool bTurnOn) { return bTurnOn ? L"on" : L"off"; }

}  // namespace

int QvStlCommandManager::Execute_ToggleSectionTrack(int eSectionTrack) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide || eSectionTrack < 0 || eSectionTrack >= QV_SECTIONTRACK_COUNT) return QV_CMDRESULT_NONAPPLICABLE;
  const qvSectionTrack eTrack = static_cast<qvSectionTrack>(eSectionTrack);
  const std::wstring wszName = Lower(QvMusicUtils::Get_wszSectionTrack(eTrack, false));
  return Execute(L"generatortrack", wszName + L"," + OnOff(!spSlide->Get_bRowOn(eTrack)));
}

int QvStlCommandManager::Execute_TogglePatternTrack(int ePatternTrack) {
  const boost::shared_ptr<QvDrums> spDrums =
      boost::dynamic_pointer_cast<QvDrums>(QvControllerInstrument::Get_spControllerInstrument()->Get_spCaptionItem());
  if (!spDrums || ePatternTrack < 0) return QV_CMDRESULT_NONAPPLICABLE;
  const qvPatternTrack eTrack = static_cast<qvPatternTrack>(ePatternTrack);
  const std::wstring wszName = Lower(QvMusicUtils::Get_wszPatternTrack(eTrack, false));
  return Execute(L"patterntrack", wszName + L"," + OnOff(!spDrums->Get_bTrackPresence(eTrack)));
}

int QvStlCommandManager::Execute_TogglePresentation() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", static_cast<int>(spProject->m_ePresentation) == 0 ? L"presentation,selfplaying"
                                                                                : L"presentation,normal");
}

int QvStlCommandManager::Execute_ToggleSlideNumbers() {
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  if (!spProject) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", std::wstring(L"slidenumbers,") + OnOff(!spProject->m_bShowSlideNumbers));
}

int QvStlCommandManager::Execute_ToggleSlideNumbersColor() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", static_cast<int>(spSlide->Get_eSlideNumberColor()) == 0 ? L"slidenumbers_color,1"
                                                                                      : L"slidenumbers_color,0");
}

int QvStlCommandManager::Execute_ToggleSkipSlide() {
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetSlideMediaEntry();
  if (!spEntry) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", std::wstring(L"skipslide,") + OnOff(!spEntry->m_bSkipSlide));
}

int QvStlCommandManager::Execute_ToggleSlideOpen() {
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetSlideMediaEntry();
  if (!spEntry) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", std::wstring(L"slideopen,") + OnOff(!spEntry->m_bSlideOpen));
}

int QvStlCommandManager::Execute_ToggleWorkView() {
  QvOSDisplayLink::Get_spOSDisplayLink()->Stop();
  // The work box follows what is edited: the slide shows its timeline, a geometry its 3D frame.
  if (QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() == QV_FLOATINGBOX_3D_FRAME) {
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
      QvStlCommandSwitchSlide::SwitchTo_SLIDE_or_GEOMETY_or_CLIP(spSlide);
    return QV_CMDRESULT_OK;
  }
  // With no scene to switch to, the toggle makes one.
  if (!QvStlCommandSwitchSlide::SwitchTo_SlideScene()) return Execute(L"create", L"geometry,0");
  return QV_CMDRESULT_OK;
}

int QvStlCommandManager::Execute_ToggleDrawMode_WORK() {
  return Execute(L"drawmode", static_cast<int>(QvLibrary::Get_eGeoDrawMode()) == 0 ? L"geo_drawmode,nodes"
                                                                                   : L"geo_drawmode,objects");
}

int QvStlCommandManager::Execute_ToggleDrawMode_SIDE() {
  return Execute(L"drawmode", QvLibrary::m_eInspectorDrawMode == 1 ? L"side_drawmode,inspector"
                                                                   : L"side_drawmode,slides");
}

int QvStlCommandManager::Execute_ToggleSlidesInspectorView() {
  if (!QvLibrary::Get_spTargetSlide()) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", std::wstring(L"sideview,") + OnOff(!QvSlide::m_bInspectorMediaView));
}

int QvStlCommandManager::Execute_ToggleInstrumentVisibility() {
  // What shows now, not what was asked last: a popup box may have been closed meanwhile.
  const bool bVisible = QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible();
  return Execute(L"drawmode", std::wstring(L"instrvisible,") + OnOff(!bVisible));
}

int QvStlCommandManager::Execute_ToggleTimelineGrid() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", std::wstring(L"timeline_grid,") + OnOff(!spSlide->Get_bGrid()));
}

int QvStlCommandManager::Execute_ToggleTimelineSnap() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_NONAPPLICABLE;
  return Execute(L"drawmode", std::wstring(L"timeline_snap,") + OnOff(!spSlide->Get_bSnap()));
}

int QvStlCommandManager::Execute_InspectTargetItem(qvItemType eType) {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spLibrary()->Get_spTargetItem(eType, false);
  if (!spItem) return QV_CMDRESULT_NONAPPLICABLE;
  QvLibrary::SelectAfterCreation(spItem, true, false);
  Execute(L"drawmode", L"side_drawmode,inspector");
  return QV_CMDRESULT_OK;
}

int QvStlCommandManager::Execute_InspectGlobal(qvItemType eType) {
  boost::shared_ptr<QvItem> spItem;
  if (eType == QV_ITEMTYPE_LIBRARY)
    spItem = QvLibrary::Get_spLibrary();
  else
    spItem = QvLibrary::Get_spTargetMediaEntry();
  if (!spItem) return QV_CMDRESULT_FAILED;
  if (QvLibrary::Get_nSelectedItems() > 0 && QvLibrary::Get_spSelectedItem() == spItem) {
    // Back to what was selected before the inspection, or to nothing.
    if (QvStlCommandBatch::Get_spVariableItem(L"last")) return Execute(L"select", L"last,exclusive");
    QvLibrary::UnselectAll(true, true);
    return QV_CMDRESULT_OK;
  }
  QvStlCommandBatch::Set_spVariableItem(L"last", QvLibrary::Get_spSelectedItem());
  QvStlCommandBatch::Set_spVariableItem(L"toinspect", spItem);
  return Execute(L"select", L"toinspect,exclusive");
}
