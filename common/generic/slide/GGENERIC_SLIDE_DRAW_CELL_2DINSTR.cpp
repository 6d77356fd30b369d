// A 2D instrument cell's content: the on-screen instrument controller draws a flat keyboard over
// the cell's octaves, or a fretboard over its frets, in the middle of the box. The controller is
// shared with the program's own instrument, so it is switched to the cell's instrument only for
// the drawing and back to the one it showed. What the cell lights is its own slide's: the chord of
// its song (or the notes of its score, when that is the cell's source) where the slide is played,
// never what the on-screen instrument last showed, which may be another slide's. A keyboard draws
// its octaves moved, or more of them, so that every key of that chord is among those drawn.
//
// Sections:
// ---- What the cell shows ----
// ---- The keyboard's octaves ----
// ---- Drawing ----
#include "generic/slide/GGENERIC_SLIDE.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"

namespace {

// ---- What the cell shows ----

// The change of the song at the beats: the latest to start by then (a bar without a change keeps
// the chord before it, as playback does), else the song's first.
boost::shared_ptr<QvChange> Get_spChangeAt(const QvSlide& slide, double fBeats) {
  boost::shared_ptr<QvChange> spFirst, spFound;
  double fFirst = 0.0, fFound = 0.0;
  for (const boost::shared_ptr<QvItem>& spItem : slide.m_avspRoots[QV_SLIDEROOT_SECTION]) {
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(spItem);
    if (!spSection) continue;
    const unsigned k = std::max(1u, spSection->Get_nChangesPerBar());
    for (int zc = 0; zc < static_cast<int>(spSection->Get_nChanges()); ++zc) {
      const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(zc);
      for (unsigned zj = 0; spChange && zj < k; ++zj) {
        const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(k, zj);
        if (!spPart) continue;
        const double fTime = spPart->Get_fBeat(QV_ITEMBEAT_TIME);
        if (!spFirst || fTime < fFirst) spFirst = spPart, fFirst = fTime;
        if (fTime <= fBeats + 1e-6 && (!spFound || fTime >= fFound)) spFound = spPart, fFound = fTime;
      }
    }
  }
  return spFound ? spFound : spFirst;
}

// The notes of the slide's score sounding at the beats, from the staves its cells show.
std::vector<boost::shared_ptr<QvNote>> Get_vspNotesAt(const QvSlide& slide, double fBeats) {
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  const boost::shared_ptr<QvNotation> spScore = slide.Get_spSlideMedia_NOTATION();
  if (!spScore) return vspNotes;
  std::vector<boost::shared_ptr<QvStaff>> vspStaves;
  if (spScore->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0)
    vspStaves = spScore->Get_vspShownStaves();
  else
    for (unsigned zi = 0; const boost::shared_ptr<QvStaff> spStaff = spScore->Get_spStaff(zi); ++zi) vspStaves.push_back(spStaff);
  for (const boost::shared_ptr<QvStaff>& spStaff : vspStaves) {
    if (!spStaff) continue;
    for (unsigned zi = 0; const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi); ++zi) {
      const double fTime = spNote->Get_fBeat(QV_ITEMBEAT_TIME), fEnd = fTime + spNote->Get_fBeat(QV_ITEMBEAT_DURATION);
      if (fTime <= fBeats && fBeats < fEnd) vspNotes.push_back(spNote);
    }
  }
  return vspNotes;
}

// What the cell lights at the beats, in its slide's song: from the slide's sections the
// instrument's chord of the change there, from its notation the notes sounding there.
QvInstrLit Get_Lit(const QvSlideCell& cell, const QvSlide& slide, double fBeats) {
  QvInstrLit lit;
  const qvInstrument eInstrument = cell.Get_eInstrument();
  if (cell.m_iInstrSource == QV_2DINSTRSOURCE_NOTATION) {
    for (const boost::shared_ptr<QvNote>& spNote : Get_vspNotesAt(slide, fBeats))
      QvControllerInstrument::Get_Lit(eInstrument, spNote, lit);
    return lit;
  }
  const boost::shared_ptr<QvChange> spChange = Get_spChangeAt(slide, fBeats);
  const int eSlot = static_cast<int>(QvMusicUtils::Get_eInstrument_To_eChangeItem(eInstrument));
  if (spChange && eSlot >= 0 && static_cast<unsigned>(eSlot) < spChange->Get_nItems(0))
    QvControllerInstrument::Get_Lit(eInstrument, spChange->Get_spItem(0, static_cast<unsigned>(eSlot)), lit);
  return lit;
}

// ---- The keyboard's octaves ----

constexpr int kOctaves = 8;

// The octaves drawn from the cell's: moved by as few octaves as hold every lit key, its length
// kept, or as many as span them when its length is too short; within the keyboard's eight.
void FitOctaves(const QvInstrLit& lit, int& iStart, int& n) {
  int nLow = 0, nHigh = 0;
  if (!lit.Get_bKeyRange(nLow, nHigh)) return;
  n = std::max(1, n);
  const int iLow = std::clamp(nLow / 12, 0, kOctaves - 1), iHigh = std::clamp(nHigh / 12, 0, kOctaves - 1);
  if (iLow >= iStart && iHigh < iStart + n) return;
  if (iHigh - iLow + 1 > n) {
    iStart = iLow;
    n = iHigh - iLow + 1;
    return;
  }
  iStart = iLow < iStart ? iLow : iHigh - n + 1;
  iStart = std::clamp(iStart, 0, kOctaves - n);
}

// Shows another instrument for the scope's life.
class qvScopeInstrument {
public:
  qvScopeInstrument(QvControllerInstrument& controller, qvInstrument eInstrument)
      : m_controller(controller), m_eShown(controller.Get_eInstrument()) {
    m_controller.Set_eInstrument(eInstrument, true);
  }
  ~qvScopeInstrument() { m_controller.Set_eInstrument(m_eShown, true); }
  qvScopeInstrument(const qvScopeInstrument&) = delete;
  qvScopeInstrument& operator=(const qvScopeInstrument&) = delete;

private:
  QvControllerInstrument& m_controller;
  const qvInstrument m_eShown;
};

}  // namespace

// ---- Drawing ----

bool QvSlide::DrawSlideCell_GL_2DINSTR(float x0, float y0, float x1, float y1,
                                       const boost::shared_ptr<const QvNotation>&, float fFactor,
                                       const QvSlideCell& cell, const qvPageCellLayout& layout) {
  const float fScale = layout.fScale;
  const float m = layout.f2DInstrCx, h = layout.f2DInstrCy;
  const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  assert(spController && "the instrument controller is made on first use");
  // The slide whose music the cell lights, as the layout found it.
  const boost::shared_ptr<const QvSlide>& spSlide = layout.spLitSlide;
  // Where the slide is, in its song's beats: where the sound I/O plays, pauses or exports while the
  // slide is the one shown, else the song's start.
  const double fBeats = spSlide && spSlide == layout.spShownSlide
                            ? spSlide->Get_fSongBeats_From_fPlayed(QvSoundIO::Get_spSoundIO()->m_fPlayed)
                            : 0.0;
  const QvInstrLit lit = spSlide ? Get_Lit(cell, *spSlide, fBeats) : QvInstrLit();
  int iOctave = static_cast<int>(cell.m_eOctaveStart), nOctaves = cell.m_nOctaveLength;
  if (cell.Get_eInstrument() == QV_INSTRUMENT_KEYBOARD) FitOctaves(lit, iOctave, nOctaves);
  const qvScopeInstrument shown(*spController, cell.Get_eInstrument());
  spController->Draw_GL_Instrument(cell.Get_eInstrument(), cx - m / 2.0f, cy - h / 2.0f, cx + m / 2.0f, cy + h / 2.0f,
                                   layout.acFill, layout.acStroke, layout.fOpacity, fFactor, fScale, layout.spCaptionCell,
                                   cell.m_iInstrDesign != 0, static_cast<unsigned>(cell.m_iInstrSource),
                                   static_cast<qvOctave>(iOctave), nOctaves, cell.m_iFretStart, cell.m_nFretLength, &lit);
  return true;
}
