// Regions: construction and copying; name, span and parents; span, seconds and beats; the layout
// of the beat box; trims, split, middle cut and merge; selection and the inspector page.
//
// Sections:
// ---- Construction and copying ----
// ---- Name, span and parents ----
// ---- Time and layout ----
// ---- Edits ----
// ---- Display and inspector ----
#include "generic/document/GGENERIC_TRACK_REGION.h"

#include <algorithm>
#include <boost/make_shared.hpp>

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_UTILS.h"

namespace {

double Clamp01(double f) { return f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f); }

// Only these kinds carry a length of their own. For other media Get_fMediaBeats answers 0, so a
// region's duration and the beats between two of its fractions are 0 as well.
bool MediaHasLength(qvMedia eMedia) {
  return eMedia == QV_MEDIA_AUDIO || eMedia == QV_MEDIA_MIDI || eMedia == QV_MEDIA_MOVIE;
}

// The edits work strictly inside the span: its ends would leave an empty part.
bool InsideSpan(double fFraction) { return fFraction != 0.0 && fFraction != 1.0; }

}  // namespace

// ---- Construction and copying -------------------------------------------------------------------

QvRegion::QvRegion() : QvItem(QV_ITEMTYPE_REGION), m_bTitleVisible(true), m_ftmin(0.0), m_ftmax(1.0) {
  // Reset supplies what the initializer list leaves out: the name, the beat values and the drag
  // handles.
  Reset();
  Set_bTarget(true);
}

// A null name keeps the "Untitled" set by the delegated constructor, while an empty string is
// taken as given.
QvRegion::QvRegion(const wchar_t* wszName) : QvRegion() {
  if (wszName) m_wszName = wszName;
}

// The base is built afresh instead of being copied from the source, and Reset gives the copy drag
// handles of its own. Since the parent stays empty, anything that needs the track's media or tempo
// falls back to 0 beats and QV_BPM_DEFAULT until a parent is set.
QvRegion::QvRegion(const QvRegion& source) : QvItem(QV_ITEMTYPE_REGION), m_bTitleVisible(true) {
  Reset();
  m_wszName = source.m_wszName;
  m_ftmin = source.m_ftmin;
  m_ftmax = source.m_ftmax;
  Copy_fBeats(source);
  Set_bTarget(true);
}

// Name and span go straight into the fields, past the setters and their modified flag. Parent,
// drag handles, boxes and title visibility stay those of the region assigned to.
QvRegion& QvRegion::operator=(const QvRegion& source) {
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_ftmin = source.m_ftmin;
  m_ftmax = source.m_ftmax;
  Copy_fBeats(source);
  return *this;
}

void QvRegion::Reset() {
  m_wszName = L"Untitled";
  m_ftmin = 0.0;
  m_ftmax = 1.0;
  // Only missing handles are made, so a later Reset keeps the existing objects and pointers to
  // them held elsewhere still refer to this region's handles.
  for (int k = 0; k < QV_REGION_DRAGHANDLES; ++k)
    if (!m_aspDragHandles[k])
      m_aspDragHandles[k] = QvItemHost::Get_spItemHost()->New_spDragHandle(static_cast<qvDragHandle>(k));
  m_bTitleVisible = true;
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 0.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

boost::shared_ptr<QvItem> QvRegion::Get_spNewCopy() { return NewCopy_As<QvRegion>(); }

bool QvRegion::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another type is ignored but still reported as success; only a null item gives
  // false.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_REGION) return true;
  if (const boost::shared_ptr<QvRegion> spRegion = boost::dynamic_pointer_cast<QvRegion>(spItem)) *this = *spRegion;
  return true;
}

// ---- Name, span and parents ---------------------------------------------------------------------

void QvRegion::Set_wszName(const wchar_t* wszName) {
  const std::wstring wszNew = wszName ? wszName : L"";
  if (wszNew == m_wszName) return;
  m_wszName = wszNew;
  Set_bModified(true);
}

void QvRegion::Set_ftmin(double f) {
  const double fClamped = Clamp01(f);
  // The comparison uses the clamped value, so asking for -0.5 when the start is already 0 does not
  // mark the region modified.
  if (fClamped == m_ftmin) return;
  m_ftmin = fClamped;
  Set_bModified(true);
}

void QvRegion::Set_ftmax(double f) {
  const double fClamped = Clamp01(f);
  if (fClamped == m_ftmax) return;
  m_ftmax = fClamped;
  Set_bModified(true);
}

boost::shared_ptr<QvTrack> QvRegion::Get_spParentTrack() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (!spParent || spParent->Get_eItemType() != QV_ITEMTYPE_TRACK) return {};
  return boost::dynamic_pointer_cast<QvTrack>(spParent);
}

boost::shared_ptr<QvMediaEntry> QvRegion::Get_spMediaEntry() {
  const boost::shared_ptr<QvTrack> spTrack = Get_spParentTrack();
  return spTrack ? spTrack->Get_spImageMediaEntry() : boost::shared_ptr<QvMediaEntry>();
}

unsigned QvRegion::Get_nBpm() {
  const boost::shared_ptr<QvTrack> spTrack = Get_spParentTrack();
  const boost::shared_ptr<QvSlide> spSlide = spTrack ? spTrack->Get_spParentSlide() : boost::shared_ptr<QvSlide>();
  return spSlide ? spSlide->Get_nBpm() : QV_BPM_DEFAULT;
}

void QvRegion::Set_bModified(bool bModified) {
  // With the flag switched off globally, calls that clear it are ignored too, and nothing reaches
  // the parent.
  if (!QvItem::m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Setting the flag climbs to the parent, but clearing stays here: the parent keeps its mark
  // until it is cleared itself.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

void QvRegion::Set_bChanged(qvItemChange eChange, bool bChanged) {
  // A region outside a track has nowhere to keep the flag, and the call does nothing.
  if (const boost::shared_ptr<QvTrack> spTrack = Get_spParentTrack()) spTrack->Set_bChanged(eChange, bChanged);
}

void QvRegion::Set_bSelected(bool bSelected) {
  // Selecting also makes the region and its parent the targets. Deselecting leaves the targets
  // where they are.
  if (bSelected) {
    Set_bTarget(true);
    if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bTarget(true);
  }
  m_bSelected = bSelected;
  const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

// ---- Time and layout ----------------------------------------------------------------------------

double QvRegion::Get_fMediaBeats(unsigned nTempo) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spMediaEntry();
  if (!spEntry || !MediaHasLength(spEntry->Get_eMedia())) return 0.0;
  // A loaded item is asked for its length directly; otherwise the entry's stored milliseconds are
  // converted, e.g. 3000 ms at 120 beats a minute is 6 beats.
  if (const boost::shared_ptr<QvItem> spItem = spEntry->Get_spItem())
    return spItem->Get_fDuration(QV_RULERUNIT_BEATS, nTempo);
  return QvMusicUtils::Get_fBeats_From_fMSecs(spEntry->m_fDuration, nTempo);
}

double QvRegion::Get_fDurationSeconds() {
  const unsigned nTempo = Get_nBpm();
  // Both factors must use the same tempo, so that it cancels out. A span of 0.25 to 0.75 over 8
  // beats of media at 120 beats a minute gives 0.5 * 0.5 * 8 = 2 seconds.
  return (m_ftmax - m_ftmin) * QvSecondsPerBeat(nTempo) * Get_fMediaBeats(nTempo);
}

double QvRegion::Get_fDuration(qvRulerUnit eUnit, double fTempo) {
  switch (eUnit) {
    case QV_RULERUNIT_MSECS:
      return Get_fDurationSeconds() * 1000.0;
    case QV_RULERUNIT_BEATS:
      // The time itself comes from the slide's tempo through Get_fDurationSeconds; fTempo only
      // decides how many beats that time is worth.
      return QvMusicUtils::Get_fBeats_From_fMSecs(Get_fDuration(QV_RULERUNIT_MSECS, fTempo), fTempo);
    default:
      return 0.0;
  }
}

// The result is signed, and it is 0 while the region has no track, because the media is found
// through the parent.
double QvRegion::Get_fRangeDurationBeats(double fFrom, double fTo) { return (fTo - fFrom) * Get_fMediaBeats(Get_nBpm()); }

void QvRegion::Update_fBeatBox(double* pfCursor) {
  if (!pfCursor) return;
  // Only a positive gap moves the cursor. With the cursor at 8, a gap of 2 and a length of 4
  // beats, the region starts at 10 and the cursor ends at 14.
  if (m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] > 0.0) *pfCursor += m_fBeat[QV_ITEMBEAT_RELATIVE_TIME];
  m_fBeat[QV_ITEMBEAT_TIME] = *pfCursor;
  // The same narrowed length goes to the cursor and to the stored duration, so the two do not
  // drift apart by rounding.
  const float fLength = static_cast<float>(Get_fDuration(QV_RULERUNIT_BEATS, Get_nBpm()));
  *pfCursor += fLength;
  m_fBeat[QV_ITEMBEAT_DURATION] = fLength;
  // Each layout pass overwrites velocity and padding, including the end padding of 0.125 that
  // Reset gives.
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.0;
}

void QvRegion::Set_fGeometryRegionDuration(double fLength) {
  // The place is counted from the gap alone, not from a cursor. With a gap of 1, a span of 0.25 to
  // 0.75 and a length of 8, the region starts at 3 and lasts 4 beats.
  m_fBeat[QV_ITEMBEAT_TIME] = m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] + m_ftmin * fLength;
  m_fBeat[QV_ITEMBEAT_DURATION] = (m_ftmax - m_ftmin) * fLength;
}

float QvRegion::Get_fPlayedLocal(double fPlayed, boost::shared_ptr<QvSlide> spSlide) {
  if (!spSlide) return 0.0f;
  const double fCountoff = spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  // The lower bound of 1 keeps the divisions below defined for a slide without length.
  const double fRange = std::max(1.0, spSlide->Get_fBeat(QV_ITEMBEAT_DURATION) + fCountoff);
  const double fTime = m_fBeat[QV_ITEMBEAT_TIME];
  // Region beats are shifted by the count-off because the played fraction covers it too. For a
  // 16-beat slide with 4 beats of count-off, a region at beat 4 lasting 8 spans 8/20 = 0.4 to
  // 16/20 = 0.8, so a played 0.6 gives 0.5.
  const double fMin = (fTime + fCountoff) / fRange;
  const double fMax = (fTime + m_fBeat[QV_ITEMBEAT_DURATION] + fCountoff) / fRange;
  m_fBeat[QV_ITEMBEAT_PLAYED_MIN] = fMin;
  m_fBeat[QV_ITEMBEAT_PLAYED_MAX] = fMax;
  // A region without length has no inside to place the position in.
  if (!(fMax > fMin)) return 0.0f;
  // The result is not clamped: it is negative before the region starts and above 1 after it ends.
  return static_cast<float>((fPlayed - fMin) / (fMax - fMin));
}

// ---- Edits --------------------------------------------------------------------------------------

bool QvRegion::Trim_Start(double fFraction) {
  if (!InsideSpan(fFraction)) return false;
  const double fOld = m_ftmin;
  // The fraction is one of the current span, not of the media: 0.5 on a span of 0.2 to 0.6 moves
  // the start to 0.4.
  const double fNew = m_ftmin + (m_ftmax - m_ftmin) * fFraction;
  Set_ftmin(fNew);
  // The gap grows by the length cut off, which holds the remaining part in place. Cutting from 0.2
  // to 0.4 of 20 beats of media adds 4 beats.
  Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] + Get_fRangeDurationBeats(fOld, fNew), true);
  return true;
}

bool QvRegion::Trim_End(double fFraction) {
  if (!InsideSpan(fFraction)) return false;
  // Start and gap stay, so the region does not move, but the next Update_fBeatBox leaves the
  // cursor earlier by the length cut off.
  Set_ftmax(m_ftmin + (m_ftmax - m_ftmin) * fFraction);
  return true;
}

bool QvRegion::Split(double fFraction, boost::shared_ptr<QvRegion>& spNewRegion) {
  if (!InsideSpan(fFraction)) return false;
  // The copy is taken before anything changes: it keeps the original end for the tail, and a
  // failed copy leaves this region whole.
  const boost::shared_ptr<QvRegion> spCopy = boost::dynamic_pointer_cast<QvRegion>(Get_spNewCopy());
  if (!spCopy) return false;
  const double fCut = m_ftmin + (m_ftmax - m_ftmin) * fFraction;
  // A span of 0.2 to 0.8 split at 0.5 leaves 0.2 to 0.5 here and 0.5 to 0.8 in the copy.
  Set_ftmax(fCut);
  spCopy->Set_ftmin(fCut);
  // The tail starts where the head ends: a gap of its own would move it along the time line.
  spCopy->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 0.0, false);
  spNewRegion = spCopy;
  return true;
}

bool QvRegion::Trim_Middle(double fFromFraction, double fToFraction, boost::shared_ptr<QvRegion>& spNewRegion) {
  if (!InsideSpan(fFromFraction) || !InsideSpan(fToFraction)) return false;
  const boost::shared_ptr<QvRegion> spCopy = boost::dynamic_pointer_cast<QvRegion>(Get_spNewCopy());
  if (!spCopy) return false;
  const double fCut = m_ftmin + (m_ftmax - m_ftmin) * fFromFraction;
  // Both points must be worked out before Set_ftmax shortens the span they are fractions of.
  // Cutting 0.25 to 0.75 out of a full span over 16 beats leaves 0 to 0.25 here, and the copy gets
  // 0.75 to 1 with a gap of 8 beats.
  const double fResume = m_ftmin + (m_ftmax - m_ftmin) * fToFraction;
  Set_ftmax(fCut);
  spCopy->Set_ftmin(fResume);
  // The copy carries this region's parent-less state; the cut length needs the media of the track.
  spCopy->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, Get_fRangeDurationBeats(fCut, fResume), true);
  spNewRegion = spCopy;
  return true;
}

bool QvRegion::Merge(boost::shared_ptr<QvRegion> spOther) {
  if (!spOther) return false;
  // The result covers both spans and whatever lies between them: 0.1 to 0.3 merged with 0.6 to 0.8
  // becomes 0.1 to 0.8. This region's gap is kept, and the other region is not changed.
  const double fMin = std::min(m_ftmin, spOther->m_ftmin);
  const double fMax = std::max(m_ftmax, spOther->m_ftmax);
  Set_ftmin(fMin);
  Set_ftmax(fMax);
  return true;
}

// ---- Display and inspector ----------------------------------------------------------------------

boost::shared_ptr<QvDragHandle> QvRegion::Get_spDragHandle(qvDragHandle eHandle) {
  const int zi = static_cast<int>(eHandle);
  return zi >= 0 && zi < QV_REGION_DRAGHANDLES ? m_aspDragHandles[zi] : boost::shared_ptr<QvDragHandle>();
}

QvBBox* QvRegion::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  // The pointer refers to the region's own array and must not outlive the region; a kind out of
  // range gives null.
  return zi >= 0 && zi < static_cast<int>(m_bbox.size()) ? &m_bbox[zi] : nullptr;
}

// The value entries of the region's page, each beside its label.
enum : int {
  // Each row adds a label and then its input, so row r has its value at entry 2 * r + 1. These
  // numbers depend on the order of the labels in UpdateInspectorSheet.
  kRegionName = 1,      // the region's name
  kRegionTMin = 3,      // where it starts
  kRegionTMax = 5,      // where it ends
  kRegionRelative = 7,  // its time relative to the track
  kRegionGlobal = 9,    // its global time
  kRegionDuration = 11  // its duration
};

namespace {

constexpr int kRegionPage = 0;  // "Main", the region's (an edit's) one page

}  // namespace

bool QvRegion::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return false;
  // The page is built only for a sheet that has none; later calls just refill the values.
  if (spSheet->m_nPages == 0) {
    static const wchar_t* const s_wszLabels[] = {L"Name:",     L"T. Min:", L"T. Max:",
                                                 L"Relative:", L"Global:", L"Duration:"};
    const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
    spPage->Reset();
    spPage->m_wszTitle = L"Main";
    int ziRow = 0;
    for (const wchar_t* wszLabel : s_wszLabels) {
      spPage->Add_spEntry(wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ziRow, 0, 1, 3);
      spPage->Add_spEntry(L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, ziRow, 1, 3, 3);
      ++ziRow;
    }
    spSheet->Add_spPage(spPage);
    spPage->Reset();
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Edits" : L"Edit";
  spSheet->SetInspectorPageEntry_wsz(kRegionPage, kRegionName, m_wszName.c_str());
  spSheet->SetInspectorPageEntry_f(kRegionPage, kRegionTMin, m_ftmin);
  spSheet->SetInspectorPageEntry_f(kRegionPage, kRegionTMax, m_ftmax);
  const qvItemBeat aeBeats[] = {QV_ITEMBEAT_RELATIVE_TIME, QV_ITEMBEAT_TIME, QV_ITEMBEAT_DURATION};
  for (int k = 0; k < 3; ++k) {
    // Stepping by 2 skips the labels, giving entries 7, 9 and 11; aeBeats must keep the order of
    // those rows.
    spSheet->SetInspectorPageEntry_f(kRegionPage, kRegionRelative + 2 * k, m_fBeat[aeBeats[k]]);
    spSheet->SetInspectorPageEntry_b(kRegionPage, kRegionRelative + 2 * k, true);
  }
  return true;
}

bool QvRegion::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                       bool /*bFromPanel*/) {
  // Only the name and the two ends are taken back from the page; edits to other entries change
  // nothing, yet the call still returns true.
  if (ziPage == kRegionPage && spEntry) {
    if (spEntry->m_ziEntry == kRegionTMax) Set_ftmax(spEntry->m_f);
    if (spEntry->m_ziEntry == kRegionTMin) Set_ftmin(spEntry->m_f);
    if (spEntry->m_ziEntry == kRegionName) Set_wszName(spEntry->m_wsz.c_str());
  }
  // Refilling shows what the setters really stored: 1.5 entered as T. Max. comes back as 1.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
