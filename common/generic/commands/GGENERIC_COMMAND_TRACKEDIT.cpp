// The track edit command's needle and range verbs.
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "sound/GSOUND_IO.h"

bool QvStlCommandTrackEdit::m_bSelectPlayingChord = false;

namespace {

constexpr int kBoxSwitchBar = 0, kBoxTransport = 1;

const wchar_t* const kMoveNeedle = L"trackedit_move_needle";
const wchar_t* const kMoveNeedleToBar = L"trackedit_move_needle_to_zibar";
const wchar_t* const kSelectRange = L"trackedit_select_range";

// The switch bar and the transport show the needle.
void RefreshNeedle() {
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(kBoxSwitchBar, 7);
  spHost->UpdateFloatingBox(kBoxTransport, 7);
}

// The played position everywhere it is kept: the sound I/O's fraction, the display link (which
// stops a playing movie) and the slide's needle in beats.
void PutNeedle(QvSlide& slide, double fPlayed) {
  QvSoundIO::Get_spSoundIO()->m_fPlayed = fPlayed;
  QvOSDisplayLink::Get_spOSDisplayLink()->GotoPosition(fPlayed);
  slide.Set_fPlayed_In_Beats(fPlayed * slide.Get_fPlayedBeatsLength());
}

}  // namespace

QvStlCommandTrackEdit::QvStlCommandTrackEdit(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplTrackEdit>()) {}

int QvStlCommandTrackEdit::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplTrackEdit& pimpl = *m_spPimpl;
  pimpl.m_spSlide = QvLibrary::Get_spTargetSlide();
  if (!pimpl.m_spSlide) return QV_CMDRESULT_WRONGPARAMS;
  QvSlide& slide = *pimpl.m_spSlide;

  if (wszVerb == kMoveNeedle || wszVerb == kMoveNeedleToBar) {
    if (wszVerb == kMoveNeedle) {
      // Read as given: the playback verbs and the timeline send fractions of the played range.
      pimpl.m_fPlayed_AFTER = QvStringConvert::StringToDouble(wszArgument);
    } else {
      std::vector<std::wstring> vwszPieces;
      QvGenericUtilsParser::Get_vwszTokenizedString(wszArgument, L"|", vwszPieces);
      if (vwszPieces.size() != 2) return QV_CMDRESULT_WRONGPARAMS;
      const int ziBar = QvStringConvert::StringToInt(vwszPieces[0]);
      const double fFraction = QvStringConvert::StringToDouble(vwszPieces[1]);
      pimpl.m_fPlayed_AFTER = slide.Set_fBeat_ziBar_fFraction(ziBar, fFraction) / slide.Get_fPlayedBeatsLength();
    }
    pimpl.m_fPlayed_BEFORE = QvSoundIO::Get_spSoundIO()->m_fPlayed;
    PutNeedle(slide, pimpl.m_fPlayed_AFTER);
    RefreshNeedle();
  } else if (wszVerb == kSelectRange) {
    const boost::shared_ptr<QvDragRange> spRange = slide.Get_spDragRange();
    if (!spRange) return QV_CMDRESULT_WRONGPARAMS;
    std::vector<float> vfEnds;
    if (!QvGenericUtilsParser::Get_vwszTokenizedFloat(wszArgument, L"|", vfEnds) || vfEnds.size() != 2)
      return QV_CMDRESULT_WRONGPARAMS;
    pimpl.m_fRangeStart_AFTER = vfEnds[0];
    pimpl.m_fRangeEnd_AFTER = vfEnds[1];
    pimpl.m_fRangeStart_BEFORE = spRange->m_fStart;
    pimpl.m_fRangeEnd_BEFORE = spRange->m_fEnd;
    spRange->Set(pimpl.m_fRangeStart_AFTER != pimpl.m_fRangeEnd_AFTER, pimpl.m_fRangeStart_AFTER, pimpl.m_fRangeEnd_AFTER);
    RefreshNeedle();
  } else {
    // The track, region and keyframe edits of the timeline are not built: say so rather than
    // record a step that changed nothing.
    return QV_CMDRESULT_FAILED;
  }
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(1, 0);
  spHost->UpdateFloatingBoxes(5, 0);
  spHost->UpdateFloatingBoxes(0, 0);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandTrackEdit::Apply(bool bAfter) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  const QvPimplTrackEdit& pimpl = *m_spPimpl;
  if (!pimpl.m_spSlide) return false;
  if (wszVerb == kMoveNeedle || wszVerb == kMoveNeedleToBar) {
    PutNeedle(*pimpl.m_spSlide, bAfter ? pimpl.m_fPlayed_AFTER : pimpl.m_fPlayed_BEFORE);
  } else if (wszVerb == kSelectRange) {
    const boost::shared_ptr<QvDragRange> spRange = pimpl.m_spSlide->Get_spDragRange();
    if (!spRange) return false;
    const double fStart = bAfter ? pimpl.m_fRangeStart_AFTER : pimpl.m_fRangeStart_BEFORE;
    const double fEnd = bAfter ? pimpl.m_fRangeEnd_AFTER : pimpl.m_fRangeEnd_BEFORE;
    spRange->Set(fStart != fEnd, fStart, fEnd);
  } else {
    return false;
  }
  RefreshNeedle();
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBoxes(5, 0);
  spHost->UpdateFloatingBoxes(0, 0);
  return true;
}

bool QvStlCommandTrackEdit::Undo() { return Apply(false); }

bool QvStlCommandTrackEdit::Redo() { return Apply(true); }
