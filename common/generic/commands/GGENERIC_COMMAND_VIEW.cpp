// The slide view option commands and the edit view switch.
#include "generic/commands/GGENERIC_COMMAND_VIEW.h"

#include <boost/make_shared.hpp>

#include "generic/items/GGENERIC_CAPTIONTAB.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace {

// Shorthand for a broadcast through the library host, with 0 as the second argument in all cases.
// The commands below change their state first and call this last, so whatever answers the update
// reads the new values.
void Refresh(qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0); }

// The on-screen instrument follows the section tracks the slide now shows.
void MatchVisibleSectionTracks() { QvControllerInstrument::Get_spControllerInstrument()->MatchVisibleSectionTracks(); }

// The common end of the four undoable commands.
int CommonEnd() {
  // The display list reset is sent before the redraw. Undo and redo come through here too and drop
  // the result, which is QV_CMDRESULT_OK in every case; it runs even when the requested state was
  // already set.
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  Refresh(QV_UIUPDATE_REDRAW);
  return QV_CMDRESULT_OK;
}

// Name and "on" or "off": false for anything else.
bool SplitOnOff(const wchar_t* wszParams, std::wstring* pwszName, bool* pbOn) {
  std::wstring wszArgument;
  if (!QvStlCommand::Get_Params2wsz(wszParams, pwszName, &wszArgument)) return false;
  // The match is exact and case-sensitive: "On" or "1" is refused. By then the name has already
  // been written to the caller's string, while pbOn is written only on success, so callers use
  // neither after a false.
  if (wszArgument != L"on" && wszArgument != L"off") return false;
  *pbOn = wszArgument == L"on";
  return true;
}

// The kept state holds the track as a plain int; this turns it back into the enum that the slide's
// row calls take.
qvSectionTrack SectionTrack(int e) { return static_cast<qvSectionTrack>(e); }

}  // namespace

// ---- Edit view ------------------------------------------------------------------------------------

int QvEditView::s_eEditView = 0;

int QvEditView::Switch(int eEditView) {
  // Asking for the state already set does nothing and succeeds, so a second "edit" in a row does
  // not call the entry's entering hook again.
  if (eEditView == s_eEditView) return QV_CMDRESULT_OK;
  // A missing target, or one that is not a media entry, gives null here: no hook runs, and the
  // state below still changes.
  if (const boost::shared_ptr<QvMediaEntry> spEntry =
          boost::dynamic_pointer_cast<QvMediaEntry>(QvLibrary::Get_spLibrary()->Get_spTargetItem(QV_ITEMTYPE_MEDIA_ENTRY, false))) {
    if (eEditView == 1) {
      // The kind is tested before the entering hook and before the state is written, so a refusal
      // leaves both the entry and the view as they were.
      const qvMedia eMedia = spEntry->Get_eMedia();
      if (eMedia != QV_MEDIA_SLIDE && eMedia != QV_MEDIA_NOTATION && eMedia != QV_MEDIA_GEOMETRY)
        return QV_CMDRESULT_NONAPPLICABLE;
      spEntry->OnEnteringEdit();
    } else {
      spEntry->OnExitingEdit();
    }
  }
  // Written only after the hook has returned, so code run by the hook still reads the former
  // state; the reposition request follows and finds the new one.
  s_eEditView = eEditView;
  Refresh(QV_UIUPDATE_NEED_REPOSITION_ALL);
  return QV_CMDRESULT_OK;
}

int QvStlCommandEditView_NoUndo::Execute(const wchar_t* wszParams) {
  const std::wstring wszText = wszParams ? wszParams : L"";
  // Null parameters become an empty text, which is not "organize" and so asks for edit (1).
  const int eResult = QvEditView::Switch(wszText == L"organize" ? 0 : 1);
  // A refused switch returns before the two refreshes. A switch to the current state returns OK
  // and still sends them.
  if (eResult != QV_CMDRESULT_OK) return eResult;
  Refresh(QV_UIUPDATE_SWITCH_SPACE);
  Refresh(QV_UIUPDATE_REDRAW);
  return QV_CMDRESULT_OK;
}

// ---- Section tracks -------------------------------------------------------------------------------

QvStlCommandSectionTrack::QvStlCommandSectionTrack(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplSectionTrack>()) {}

int QvStlCommandSectionTrack::Execute(const wchar_t* wszParams) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return QV_CMDRESULT_WRONGPARAMS;
  std::wstring wszName;
  bool bOn = false;
  if (!SplitOnOff(wszParams, &wszName, &bOn)) return QV_CMDRESULT_WRONGPARAMS;
  // The kept state is filled only once the slide and the arguments have passed, so a failed first
  // run leaves no slide in it and Undo then returns false.
  m_spPimpl->m_spSlide = spSlide;
  m_spPimpl->m_eSectionTrack = QvMusicUtils::Get_eSectionTrack(wszName, false);
  const qvSectionTrack eTrack = SectionTrack(m_spPimpl->m_eSectionTrack);
  // Read before the row is set, since this is what Undo goes back to. If the row is on and "on" is
  // asked, true is kept, nothing is marked modified, and Undo finds the row already at true.
  m_spPimpl->m_bOldValue = spSlide->Get_bRowOn(eTrack);
  if (bOn != m_spPimpl->m_bOldValue) {
    spSlide->Set_bRowOn(eTrack, bOn);
    spSlide->Set_bModified(true);
    spSlide->m_bNeedsUpdateMidiPreview = true;
    // Called after Set_bRowOn, because the instrument is matched to the rows as they now stand.
    MatchVisibleSectionTracks();
  }
  return CommonEnd();
}

bool QvStlCommandSectionTrack::Undo() {
  const boost::shared_ptr<QvSlide>& spSlide = m_spPimpl->m_spSlide;
  if (!spSlide) return false;
  const qvSectionTrack eTrack = SectionTrack(m_spPimpl->m_eSectionTrack);
  if (spSlide->Get_bRowOn(eTrack) != m_spPimpl->m_bOldValue) {
    spSlide->Set_bRowOn(eTrack, m_spPimpl->m_bOldValue);
    spSlide->Set_bModified(true);
    MatchVisibleSectionTracks();
  }
  CommonEnd();
  return true;
}

bool QvStlCommandSectionTrack::Redo() {
  // Again on the slide first changed, not on whichever is current now.
  const boost::shared_ptr<QvSlide>& spSlide = m_spPimpl->m_spSlide;
  std::wstring wszName;
  bool bOn = false;
  // Only the on or off is taken from the parameters again; the track is the one Execute resolved.
  // The old value is not read anew, so a later Undo still returns to the state before the first
  // run.
  if (spSlide && SplitOnOff(Get_wszParams().c_str(), &wszName, &bOn)) {
    const qvSectionTrack eTrack = SectionTrack(m_spPimpl->m_eSectionTrack);
    if (spSlide->Get_bRowOn(eTrack) != bOn) {
      spSlide->Set_bRowOn(eTrack, bOn);
      spSlide->Set_bModified(true);
      spSlide->m_bNeedsUpdateMidiPreview = true;
      MatchVisibleSectionTracks();
    }
  }
  CommonEnd();
  return true;
}

// ---- Text elements --------------------------------------------------------------------------------

QvStlCommandTextElement::QvStlCommandTextElement(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplTextElement>()) {}

int QvStlCommandTextElement::Execute(const wchar_t* wszParams) {
  std::wstring wszName;
  bool bOn = false;
  if (!SplitOnOff(wszParams, &wszName, &bOn)) return QV_CMDRESULT_WRONGPARAMS;
  // Starts from the element kept so far because the lookup's result is not checked: a name it does
  // not know leaves this value in place.
  qvTextElement eElement = static_cast<qvTextElement>(m_spPimpl->m_eTextElement);
  QvGenericUtils::Get_eTextElement(wszName.c_str(), &eElement);
  m_spPimpl->m_eTextElement = eElement;
  // Text elements are static state of QvSlide, shared by all slides, so no slide is kept or marked
  // modified.
  m_spPimpl->m_bOldValue = QvSlide::Get_bTextElement(eElement);
  if (bOn != m_spPimpl->m_bOldValue) QvSlide::Set_bTextElement(eElement, bOn);
  return CommonEnd();
}

bool QvStlCommandTextElement::Undo() {
  const qvTextElement eElement = static_cast<qvTextElement>(m_spPimpl->m_eTextElement);
  if (QvSlide::Get_bTextElement(eElement) != m_spPimpl->m_bOldValue) QvSlide::Set_bTextElement(eElement, m_spPimpl->m_bOldValue);
  CommonEnd();
  return true;
}

bool QvStlCommandTextElement::Redo() {
  // Running Execute again is enough: Undo has put the old value back, so the same old value is
  // read and kept once more.
  Execute(Get_wszParams().c_str());
  return true;
}

// ---- Pattern tracks -------------------------------------------------------------------------------

QvStlCommandPatternTrack::QvStlCommandPatternTrack(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplPatternTrack>()) {}

int QvStlCommandPatternTrack::Execute(const wchar_t* wszParams) {
  // The drums item the on-screen instrument shows.
  m_spPimpl->m_spDrums = QvControllerInstrument::Get_spControllerInstrument()->Get_spCaptionDrums();
  if (!m_spPimpl->m_spDrums) return QV_CMDRESULT_WRONGPARAMS;
  std::wstring wszName;
  bool bOn = false;
  if (!SplitOnOff(wszParams, &wszName, &bOn)) return QV_CMDRESULT_WRONGPARAMS;
  const qvPatternTrack eTrack = QvMusicUtils::Get_ePatternTrack(wszName.c_str(), false);
  m_spPimpl->m_ePatternTrack = eTrack;
  m_spPimpl->m_bOldValue = m_spPimpl->m_spDrums->Get_bTrackPresence(eTrack);
  // Must come before Set_bTrackPresence, which can replace the pattern; taken later, it would hold
  // the changed drums. It is taken even when the track already stands as asked.
  m_spPimpl->m_Kept_BEFORE = QvStepEdit::Take(m_spPimpl->m_spDrums);
  if (bOn != m_spPimpl->m_bOldValue) {
    m_spPimpl->m_spDrums->Set_bTrackPresence(eTrack, bOn);
    if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->m_bNeedsUpdateMidiPreview = true;
    MatchVisibleSectionTracks();
  }
  return CommonEnd();
}

bool QvStlCommandPatternTrack::Undo() {
  if (!m_spPimpl->m_spDrums) return false;
  const qvPatternTrack eTrack = static_cast<qvPatternTrack>(m_spPimpl->m_ePatternTrack);
  // The track's presence decides whether anything is restored, but what goes back is the whole
  // kept pattern, not just this track. After a command that changed nothing the two agree and the
  // drums are left alone.
  if (m_spPimpl->m_spDrums->Get_bTrackPresence(eTrack) != m_spPimpl->m_bOldValue) {
    QvStepEdit::Put(m_spPimpl->m_Kept_BEFORE);
    MatchVisibleSectionTracks();
  }
  CommonEnd();
  return true;
}

bool QvStlCommandPatternTrack::Redo() {
  Execute(Get_wszParams().c_str());
  return true;
}

// ---- Organizer columns ----------------------------------------------------------------------------

QvStlCommandColumnList::QvStlCommandColumnList(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplSectionTrackList>()) {}

int QvStlCommandColumnList::Execute(const wchar_t* wszParams) {
  std::wstring wszName;
  bool bOn = false;
  if (!SplitOnOff(wszParams, &wszName, &bOn)) return QV_CMDRESULT_WRONGPARAMS;
  const qvOrganizeColumn eColumn = QvGenericUtils::Get_eOrganizeColumn(wszName.c_str(), false);
  m_spPimpl->m_eOrganizeColumn = eColumn;
  QvCaptionTab* pTab = QvCaptionTab::Get_pCaptionTab(0, eColumn);
  if (!pTab) return QV_CMDRESULT_WRONGPARAMS;
  // The flag is read and then set without a comparison, as nothing but the tab depends on it here.
  m_spPimpl->m_bOldValue = pTab->m_bShown;
  pTab->m_bShown = bOn;
  return CommonEnd();
}

bool QvStlCommandColumnList::Undo() {
  // The tab is looked up again by its column instead of being held by pointer; if there is none,
  // only the refresh is done and Undo still reports success.
  if (QvCaptionTab* pTab = QvCaptionTab::Get_pCaptionTab(0, static_cast<qvOrganizeColumn>(m_spPimpl->m_eOrganizeColumn)))
    pTab->m_bShown = m_spPimpl->m_bOldValue;
  CommonEnd();
  return true;
}

bool QvStlCommandColumnList::Redo() {
  Execute(Get_wszParams().c_str());
  return true;
}
