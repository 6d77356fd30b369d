// The on-screen instrument laid out before it draws (GMUSIC_CONTROLLER_INSTRUMENT_DRAW.cpp): the
// billboard's buttons, the strip along the top with the melody's steps, the keys' octaves, the
// neck's frets and strings and the drum grid's rows, as one record the drawing reads; and the boxes
// the clicks test written from that record, the keys' by the octaves' own hit quads.
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"

#include "images/QvUniDrawer.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_UTILS.h"

#include <algorithm>
#include <vector>

namespace {

using qvRect = QvControllerInstrument::qvRect;
using qvStepRow = QvControllerInstrument::qvStepRow;

// A count of octaves below 1 is laid out as one octave, which keeps the width division below from
// dividing by zero and gives RecordKeyBoxes at least twelve keys to size its arrays by.
QvControllerInstrument::qvKeysLayout Lay_OutKeys(const qvRect& r, float g, qvOctave eFirstOctave, int nOctaves) {
  QvControllerInstrument::qvKeysLayout k;
  k.r = r;
  k.eFirstOctave = eFirstOctave;
  k.n = nOctaves > 0 ? nOctaves : 1;
  // The octaves share the whole width evenly: a rectangle from x 10 to 710 with 7 octaves gives
  // 100 each.
  k.w = (r.x1 - r.x0) / static_cast<float>(k.n);
  k.yk = r.y1 - 0.0753f * g;
  k.fText = 0.023f * g;
  // In exact arithmetic this is r.x1; the minimum only stops float rounding in n * w from carrying
  // the end past the rectangle.
  k.xEnd = std::min(r.x1, r.x0 + static_cast<float>(k.n) * k.w);
  return k;
}

QvControllerInstrument::qvNeckLayout Lay_OutNeck(qvInstrument eInstrument, const qvRect& r, float g, bool bSlideCell,
                                                 int ziFirstFret) {
  QvControllerInstrument::qvNeckLayout n;
  n.x0 = r.x0;
  n.y0 = r.y0;
  n.x1 = r.x1;
  n.y1 = r.y1;
  n.g = g;
  n.ziFirstFret = ziFirstFret;
  n.xn = r.x0 + 0.0209f * g;
  // The nut takes width only when the neck starts at fret 0; a neck that starts higher up has
  // none.
  n.fNut = ziFirstFret == 0 ? 0.0334f * g : 0.0f;
  // The positions run from 0; the neck is shifted so that the first fret sits at the nut line.
  n.vfPos = QvControllerInstrument::Get_vfNeckPositions(r.x1 - n.xn, bSlideCell);
  const int N = n.N();
  // X is the offset that brings the first fret's position to xn: with xn at 20 and that position
  // at 90, X is -70. A first fret outside the positions would index past vfPos, so it falls back
  // to the unshifted neck.
  n.X = ziFirstFret >= 0 && ziFirstFret < N ? n.xn - n.vfPos[static_cast<size_t>(ziFirstFret)] : n.xn;
  n.nStrings = QvControllerInstrument::Get_nStrings_stringed(eInstrument);
  // The strings have one gap fewer than their count: a height of 125 with 6 strings gives 120 / 5
  // = 24. A single string has no gap, and the test avoids a division by zero.
  n.fSpacing = n.nStrings > 1 ? (n.H() - 5) / static_cast<float>(n.nStrings - 1) : 0.0f;
  return n;
}

// Get_vePresentPatternTracks returns false not just without a pattern but also when the active
// track is not among the present rows. Either way the track list is emptied, and an empty list is
// how RecordDrumsBoxes knows that no row figures were worked out.
QvControllerInstrument::qvDrumsLayout Lay_OutDrums(const boost::shared_ptr<QvDrums>& spDrums, const qvRect& r) {
  QvControllerInstrument::qvDrumsLayout d;
  d.r = r;
  unsigned ziActive = 0;
  if (!spDrums || !spDrums->Get_vePresentPatternTracks(d.veTracks, ziActive) || d.veTracks.empty()) {
    d.veTracks.clear();
    return d;
  }
  const float n = static_cast<float>(d.veTracks.size());
  // Rows shrink to fit but never grow past 20: in a height of 111, eleven tracks get 110 / 11 = 10
  // each, while three would get 36.7 and are held to 20.
  d.h = std::min((r.y1 - r.y0 - 1) / n, 20.0f);
  // B is the grid's edge on the y1 side, with the grid centred in the rectangle: from 0 to 111,
  // three rows of 20 end at 55.5 + 30 = 85.5 and so begin at 25.5.
  d.B = (r.y0 + r.y1) / 2 + n * d.h / 2;
  d.fText = std::min(0.9f * d.h, 12.0f);
  return d;
}

// Takes corners, while QvBBox::Set wants the x pair before the y pair; passing them straight
// through would swap x1 with y0.
void SetBox(QvBBox& box, float x0, float y0, float x1, float y1) { box.Set(x0, x1, y0, y1, 0, 0.1).m_bEmpty = false; }

// Steps are counted from 1 here, as in the callers' loops, and the box spans the full height of
// the row.
void SetStepBox(QvBBox& box, const qvStepRow& row, int j) {
  const float sx0 = row.Get_fStepX0(j);
  SetBox(box, sx0, row.y0, sx0 + row.W(), row.y1);
}

// The key cells the octaves hold, each the upper and lower box of its key's hit quads.
void RecordKeyBoxes(QvControllerInstrument& c, const QvControllerInstrument::qvKeysLayout& k) {
  // Twelve entries per octave; a key without a cell keeps its null pointer, so the positions of
  // the other keys do not move.
  std::vector<QvBBox*> vpUpper(12 * static_cast<std::size_t>(k.n), nullptr), vpLower(vpUpper.size(), nullptr);
  for (int i = 0; i < k.n; ++i)
    for (int j = 0; j < 12; ++j) {
      const int nNote = k.Get_nNote(i, j);
      // The last octave laid out can reach past the notes that have cells, so both ends are tested
      // before the cell is asked for.
      if (nNote < 0 || nNote >= QvControllerInstrument::kKeyCells) continue;
      const boost::shared_ptr<QvInstrCell> spCell = c.Get_spInstrCell_kb(nNote);
      if (!spCell) continue;
      const std::size_t z = 12 * static_cast<std::size_t>(i) + static_cast<std::size_t>(j);
      // These raw pointers outlast the local spCell, so the cell has to have another owner until
      // Lay_OutKeyboardOctaves below has written the boxes.
      vpUpper[z] = &spCell->m_bboxCell;
      vpLower[z] = &spCell->m_bboxKeyLower;
    }
  QvUniDrawer::Lay_OutKeyboardOctaves(k.n, k.r.x0, k.r.y0, k.w, k.yk, vpUpper.data(), vpLower.data());
}

// Each string's cells from the nut's to the last fret's, half a spacing either side of the string.
void RecordNeckBoxes(QvControllerInstrument& c, qvInstrument eInstrument,
                     const QvControllerInstrument::qvNeckLayout& n) {
  for (int k = 0; k < n.nStrings; ++k) {
    const float y = n.StringY(k);
    // Each cell runs from position f to f + 1, so the last fret is N - 2: 26 positions give frets
    // 0 to 24.
    for (int f = 0; f <= n.N() - 2; ++f) {
      const boost::shared_ptr<QvInstrCell> spCell = c.Get_spInstrCell_stringed(eInstrument, f, k);
      if (spCell)
        spCell->m_bboxCell.Set(n.P(f), n.P(f + 1), y - n.fSpacing / 2, y + n.fSpacing / 2, 0, 3).m_bEmpty = false;
    }
  }
}

// Each track's label and steps, and the numbers over them.
void RecordDrumsBoxes(QvControllerInstrument& c, const QvControllerInstrument::qvDrumsLayout& d) {
  for (size_t i = 0; i < d.veTracks.size(); ++i) {
    const int t = static_cast<int>(d.veTracks[i]);
    const qvRect label = d.Get_Label(i);
    // The track number comes from the pattern and is used as an array index here, hence the range
    // test; the steps below are looked up by the same number.
    if (t >= 0 && t < QvControllerInstrument::kDrumTracks)
      SetBox(c.m_bboxPatternTrack[static_cast<size_t>(t)], label.x0, label.y0, label.x1, label.y1);
    for (int j = 1; j <= 16; ++j)
      if (const boost::shared_ptr<QvInstrCell> spCell = c.Get_spInstrCell_drums(t, j))
        SetStepBox(spCell->m_bboxCell, d.Get_Steps(i), j);
  }
  // Without tracks there is no row to set the numbers over, and d's row figures were never
  // computed.
  if (d.veTracks.empty()) return;
  for (int j = 1; j <= 16; ++j) SetStepBox(c.m_bboxStep[static_cast<size_t>(j)], d.Get_Numbers(), j);
}

// The melody's steps, their numbers under them and the strip a press on the steps is looked for in.
void RecordMelodyBoxes(QvControllerInstrument& c, const qvStepRow& row) {
  // Entry 0 of the cells is not used, and the vector may hold fewer than sixteen steps, so its
  // size ends the loop too.
  for (int j = 1; j <= 16 && j < static_cast<int>(c.m_vspSequenceCells.size()); ++j)
    if (const boost::shared_ptr<QvInstrCell>& spCell = c.m_vspSequenceCells[static_cast<size_t>(j)])
      SetStepBox(spCell->m_bboxCell, row, j);
  // m_bboxStep is the same array that RecordDrumsBoxes fills, so only one of the two may run for
  // an instrument.
  for (int j = 1; j <= 16; ++j) SetStepBox(c.m_bboxStep[static_cast<size_t>(j)], row.Get_Under(), j);
  SetBox(c.m_bboxCaption, row.x0, row.y0, row.x1, row.y1);
}

}  // namespace

QvControllerInstrument::qvBillboardLayout QvControllerInstrument::Lay_OutBillboard(float x0, float y0, float x1,
                                                                                   float y1) {
  qvBillboardLayout board;
  // Both buttons share this column, 32 wide and 20 high with a gap of 2: from x0 = 100 and y0 = 50
  // they span x 104 to 136, the input at y 54 to 74 and the callout at 76 to 96.
  const float bx0 = x0 + 4, bx1 = bx0 + 32;
  board.callout = {bx0, y0 + 26, bx1, y0 + 46};
  board.input = {bx0, y0 + 4, bx1, y0 + 24};
  board.instrument = {x0 - 1 + (Get_fFloating_x(3, x0, x1) - Get_fFloating_x(2, x0, x1)), y0, x1, y1};
  return board;
}

void QvControllerInstrument::Record_BillboardBoxes(const qvBillboardLayout& board) {
  const qvRect &c = board.callout, &k = board.input, &r = board.instrument;
  QvUniDrawer::SaveScreenBBox(c.x0, c.y0, c.x1, c.y1, &m_bboxCalloutBtn, nullptr);
  QvUniDrawer::SaveScreenBBox(k.x0, k.y0, k.x1, k.y1, &m_bboxAlphaKeysBtn, nullptr);
  QvUniDrawer::SaveScreenBBox(r.x0, r.y0, r.x1, r.y1, &m_bboxInstrument, nullptr);
}

// Fills just one of keys, neck and drums, by the instrument; the other parts keep their initial
// state, so a reader has to branch on eInstrument as Record_InstrumentBoxes does.
QvControllerInstrument::qvInstrumentLayout QvControllerInstrument::Lay_OutInstrument(qvInstrument eInstrument, float x0,
                                                                                     float y0, float x1, float y1,
                                                                                     float g, bool bSlideCell,
                                                                                     qvOctave eFirstOctave,
                                                                                     int nOctaves, int ziFirstFret) {
  qvInstrumentLayout layout;
  layout.eInstrument = eInstrument;
  layout.r = {x0, y0, x1, y1};
  layout.g = g;
  layout.bSlideCell = bSlideCell;
  // Both measures scale with g: at g = 400 the strip is about 15 high and the border about 4.2.
  // The instrument rectangles below end at y1 - s or short of it, which keeps them clear of the
  // strip.
  const float s = 0.0376f * g, b = 0.0104f * g;
  const bool bKeyboard = eInstrument == QV_INSTRUMENT_KEYBOARD;
  const bool bStringed = QvInstrumentKind::Get_bStringed(eInstrument);
  layout.strip = {x0 - 1, y1 - s, x1, y1};
  layout.bMelody = static_cast<bool>(Get_spCaptionMelody());
  // A melody alone is not enough for the row: slide cells and drums go without it. The rectangle
  // in melody is set regardless, so test this flag before using it.
  layout.bMelodyRow = layout.bMelody && !bSlideCell && (bKeyboard || bStringed);
  layout.melody = {layout.strip.x0 + 120, layout.strip.y0, layout.strip.x1 - 120, layout.strip.y1};
  if (bKeyboard)
    layout.keys = Lay_OutKeys({x0 + b, y0 + 12, x1 - b, y1 - s}, g, eFirstOctave, nOctaves);
  else if (bStringed)
    layout.neck =
        Lay_OutNeck(eInstrument, {x0 + 2 * b, y0 + b, x1 - b, y1 - s - b - 0.0251f * g}, g, bSlideCell, ziFirstFret);
  else if (eInstrument == QV_INSTRUMENT_DRUMS)
    layout.drums = Lay_OutDrums(Get_spCaptionDrums(), {x0 + 2 * b, y0 + b, x1 - b, y1 - s - b});
  return layout;
}

void QvControllerInstrument::Record_InstrumentBoxes(const qvInstrumentLayout& layout) {
  if (layout.eInstrument == QV_INSTRUMENT_KEYBOARD)
    RecordKeyBoxes(*this, layout.keys);
  else if (QvInstrumentKind::Get_bStringed(layout.eInstrument))
    RecordNeckBoxes(*this, layout.eInstrument, layout.neck);
  else if (layout.eInstrument == QV_INSTRUMENT_DRUMS)
    RecordDrumsBoxes(*this, layout.drums);
  // Lay_OutInstrument sets bMelodyRow for keyboard and stringed instruments only, so this never
  // overwrites the step numbers that the drums have just recorded.
  if (layout.bMelodyRow) RecordMelodyBoxes(*this, layout.melody);
}

// The positions start at 0 and are relative to the neck; Lay_OutNeck adds its own offset. vfWork
// is only an output the helper demands and is dropped.
std::vector<float> QvControllerInstrument::Get_vfNeckPositions(float fLength, bool bSlideCell) {
  std::vector<float> vfWork, vfPositions;
  QvMusicUtils::Get_vfFretPositions(static_cast<unsigned>(kFrets), 0.0f, fLength, 0, vfWork, vfPositions);
  // 26 positions: the on-screen neck gives fret 24 its cells; a slide cell keeps 25, as stored.
  if (bSlideCell && vfPositions.size() > static_cast<size_t>(kFrets)) vfPositions.resize(kFrets);
  return vfPositions;
}
