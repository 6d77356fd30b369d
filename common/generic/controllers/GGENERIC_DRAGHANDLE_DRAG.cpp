// A drag handle's drag: the positions it records between press and release, snapped to the
// timeline's grid for the timeline's items, and the one command a finished drag issues by the kind
// of its owner. Main thread only.
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "sound/GSOUND_IO.h"

namespace {

std::wstring Fixed(double f, int nDecimals) { return QvGenericUtilsParser::Get_wszFixed(f, nDecimals); }

int Issue(const wchar_t* wszGroup, const std::wstring& wszParams) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszGroup, wszParams.c_str());
}

bool IsTimelineEdge(qvItemType e) {
  return e == QV_ITEMTYPE_KEYFRAME || e == QV_ITEMTYPE_REGION || e == QV_ITEMTYPE_SECTION;
}

// The song's start and end where the view shows the timeline, laid out as the frame is; false
// while the song takes no room there.
bool Get_fSongSpan(QvSlide& slide, double* pfStart, double* pfEnd) {
  const QvSlide::qvTimelineSongSpan span = slide.Get_TimelineSongSpan();
  *pfStart = span.x0;
  *pfEnd = span.fEnd;
  return span.fEnd - span.x0 >= 1.0;
}

// The whole playback range on screen, count-off included, in the track's pixels: played fraction 0
// at its left, 1 at its right.
bool Get_fTimelineSpan(QvSlide& slide, double* ptx0, double* ptx1) {
  double s = 0.0, e = 0.0;
  if (!Get_fSongSpan(slide, &s, &e)) return false;
  const double ppb = slide.Get_TimelineSongSpan().fBeat;
  const double fCountoff = slide.Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  *ptx0 = s - fCountoff * ppb;
  *ptx1 = *ptx0 + std::max(1.0, fCountoff + slide.Get_fBeat(QV_ITEMBEAT_DURATION)) * ppb;
  return *ptx1 > *ptx0;
}

// The screen units of one fraction of the page's inner box (where the cells' fractions are
// measured, so that the cell lands where the drag showed it), from the page's recorded screen box
// and its pads; false when the page has no size.
bool Get_fUnitsPerFraction(QvSlideCanvas& canvas, double* pfx, double* pfy) {
  const QvBBox* pBox = canvas.Get_pbbox(QV_ITEMBBOX_SCREEN);
  if (!pBox) return false;
  double x0, x1, y0, y1, z0, z1;
  pBox->Get(&x0, &x1, &y0, &y1, &z0, &z1);
  const double m = std::min(x1 - x0, y1 - y0);
  *pfx = (x1 - x0) - (canvas.m_fPad_t[2] + canvas.m_fPad_t[3]) * m;
  *pfy = (y1 - y0) - (canvas.m_fPad_t[0] + canvas.m_fPad_t[1]) * m;
  // The box layer gives a collapsed box a sliver of thickness: under a pixel is no page.
  return *pfx >= 1.0 && *pfy >= 1.0;
}

}  // namespace

void QvDragHandle::RecordPosition(float x, float y, bool bPress) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (spSlide && Get_bTimelineSnapApplicable() && spSlide->Get_bSnap()) {
    double s = 0.0, e = 0.0;
    if (Get_fSongSpan(*spSlide, &s, &e)) {
      float fSnapped = x - static_cast<float>(s);
      spSlide->Snap_fxPos(fSnapped, fSnapped);
      x = static_cast<float>(s) + fSnapped;
    }
  }
  if (bPress) {
    m_bPressed = true;
    m_fStartX = m_fCurrentX = x;
    m_fStartY = m_fCurrentY = y;
    m_fDragX = m_fDragY = 0.0f;
    m_spActiveDragHandle = boost::static_pointer_cast<QvDragHandle>(shared_from_this());
    const boost::shared_ptr<QvItem> spOwner = Get_spOwner();
    // A press on the range clears the selected range.
    if (spOwner && spOwner->Get_eItemType() == QV_ITEMTYPE_DRAGRANGE)
      Issue(L"trackedit", L"trackedit_select_range," + Fixed(0.0, 6) + L"|" + Fixed(0.0, 6));
    return;
  }
  m_fCurrentX = x;
  m_fCurrentY = y;
  m_fDragX = m_fCurrentX - m_fStartX;
  m_fDragY = m_fCurrentY - m_fStartY;
}

void QvDragHandle::ApplyDrag() {
  const boost::shared_ptr<QvItem> spOwner = Get_spOwner();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spOwner || !spSlide) return;
  const qvItemType eOwner = spOwner->Get_eItemType();
  // A beat's width where the view shows the timeline, the drag's pixels measured by it.
  const double ppb = spSlide->Get_TimelineSongSpan().fBeat;
  if (IsTimelineEdge(eOwner)) {
    if (m_fDragX == 0.0f || ppb == 0.0) return;
    Issue(L"trackedit", L"timeline_relative_nudge," + Fixed(m_fDragX / ppb, 5));
  } else if (eOwner == QV_ITEMTYPE_DRAGNEEDLE) {
    if (m_fDragX == 0.0f || ppb == 0.0) return;
    // From where the needle stood: through the count-off it waits at the song's start.
    const double fBeats = spSlide->Get_fSongBeats_From_fPlayed(QvSoundIO::Get_spSoundIO()->m_fPlayed) + m_fDragX / ppb;
    const double f = spSlide->Get_fPlayed_From_fSongBeats(fBeats);
    QvStlCommandTrackEdit::m_bSelectPlayingChord = true;
    Issue(L"trackedit", L"trackedit_move_needle," + Fixed(f, 6));
  } else if (eOwner == QV_ITEMTYPE_DRAGRANGE) {
    double tx0 = 0.0, tx1 = 0.0;
    if (m_fDragX == 0.0f || ppb == 0.0 || !Get_fTimelineSpan(*spSlide, &tx0, &tx1)) return;
    // Unordered: a drag to the left gives a start after the end.
    const double fStart = (m_fStartX - tx0) / (tx1 - tx0), fEnd = (m_fCurrentX - tx0) / (tx1 - tx0);
    Issue(L"trackedit", L"trackedit_select_range," + Fixed(fStart, 6) + L"|" + Fixed(fEnd, 6));
  } else if (eOwner == QV_ITEMTYPE_CELL) {
    QvSlideCell* pCell = dynamic_cast<QvSlideCell*>(spOwner.get());
    boost::shared_ptr<QvSlideCanvas> spCanvas = pCell ? pCell->Get_spParentSlideCanvas() : nullptr;
    if (!spCanvas) spCanvas = QvLibrary::Get_spTargetSlideCanvas();
    double W = 0.0, H = 0.0;
    if (!pCell || !spCanvas || !Get_fUnitsPerFraction(*spCanvas, &W, &H)) return;
    if (m_fDragX == 0.0f && m_fDragY == 0.0f) return;
    Issue(L"georeshape", L"drag_handle," + std::to_wstring(static_cast<int>(m_eKind)) + L"," +
                             Fixed(m_fDragX / W, 5) + L"|" + Fixed(m_fDragY / H, 5) + L"|" + Fixed(0.0, 5));
  }
}

void QvDragHandle::ResetPosition() {
  m_bPressed = m_bDragging = false;
  m_fStartX = m_fStartY = m_fCurrentX = m_fCurrentY = -1000.0f;
  m_fDragX = m_fDragY = 0.0f;
  m_spActiveDragHandle.reset();
}
