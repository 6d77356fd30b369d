// The piano-roll lane of a MIDI item: its events and their extents, the mapping of notes and beats
// to pixels, the drawing and the hit test.
//
// Sections:
// ---- Construction and copy ----
// ---- Events and extents ----
// ---- Mapping ----
// ---- Drawing ----
// ---- Hit test ----
#include "sound/QvUIMidiTrack.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvSliderData.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "sound/GSOUND_MIDIEVENT.h"
#include "sound/GSOUND_SOUND.h"
#include "zuza/Midi.h"

// Width of a bar at zoom 1, shared by all lanes. Draw_GL multiplies it by the zoom and counts four
// beats to a bar, so at 100 pixels a beat takes 25.
float QvUIMidiTrack::m_fPixelsInOneBar = 100.0f;

// ---- Construction and copy ----------------------------------------------------------------------

QvUIMidiTrack::QvUIMidiTrack() : QvItem(QV_ITEMTYPE_MIDI_TRACK) { Reset(); }

// The default constructor has already run Reset, so only the name and lane differ from its values.
// A null name becomes an empty one, not "track0".
QvUIMidiTrack::QvUIMidiTrack(const wchar_t* wszName, qvMidiTrack eLane) : QvUIMidiTrack() {
  m_wszName = wszName ? wszName : L"";
  m_eLane = eLane;
}

QvUIMidiTrack::QvUIMidiTrack(const QvUIMidiTrack& source) : QvItem(source) {
  Reset();
  CopyLane(source);
}

QvUIMidiTrack& QvUIMidiTrack::operator=(const QvUIMidiTrack& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  CopyLane(source);
  return *this;
}

QvUIMidiTrack::~QvUIMidiTrack() { DeleteAll(&m_vspEvents, false); }

// The event list is not touched; Clear empties that. The extents set here are placeholders, and
// the stale flag makes the next UpdateEvents_MinMax measure them anew.
void QvUIMidiTrack::Reset() {
  m_wszName = L"track0";
  m_eLane = static_cast<qvMidiTrack>(0);
  m_fTimeOriginOffset = 6.0f;
  m_iFlag1 = m_iFlag2 = m_iFlag3 = 0;
  m_iValue1 = m_iValue2 = 128;
  m_bExtentsStale = true;
  m_fBeatMin = m_fBeatMax = 0.0;
  m_iNoteMin = m_iNoteMax = 60;
}

// The screen boxes are left out, as they describe where the source was drawn. The copy gets its
// own when it is drawn itself.
void QvUIMidiTrack::CopyLane(const QvUIMidiTrack& source) {
  m_wszName = source.m_wszName;
  m_eLane = source.m_eLane;
  m_fTimeOriginOffset = source.m_fTimeOriginOffset;
  m_iFlag1 = source.m_iFlag1;
  m_iFlag2 = source.m_iFlag2;
  m_iFlag3 = source.m_iFlag3;
  m_iValue1 = source.m_iValue1;
  m_iValue2 = source.m_iValue2;
  CopyItem(const_cast<QvItemVector*>(&source.m_vspEvents), &m_vspEvents, true, false);
  // The flag travels with the four extents: they are valid for the copied events exactly when they
  // were valid for the source's.
  m_bExtentsStale = source.m_bExtentsStale;
  m_fBeatMin = source.m_fBeatMin;
  m_fBeatMax = source.m_fBeatMax;
  m_iNoteMin = source.m_iNoteMin;
  m_iNoteMax = source.m_iNoteMax;
}

// Made through Make, so the copy is registered for colour picking.
boost::shared_ptr<QvItem> QvUIMidiTrack::Get_spNewCopy() { return NewCopy_As<QvUIMidiTrack>(); }

// False only for a null item. An item of another type, or the lane itself, is accepted and changes
// nothing; the type test is what makes the static cast valid.
bool QvUIMidiTrack::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() == Get_eItemType() && spItem.get() != this)
    *this = *boost::static_pointer_cast<QvUIMidiTrack>(spItem);
  return true;
}

// ---- Events and extents -------------------------------------------------------------------------

namespace {
// An event's own box, which its drawn bar records for the hit test.

bool IsNoteEvent(const QvMidiEvent& event) {
  const qvMidiCommand eCommand = event.Get_eMidiCommand();
  return eCommand == QV_MIDICOMMAND_NOTE_ON || eCommand == QV_MIDICOMMAND_NOTE_OFF;
}
}  // namespace

void QvUIMidiTrack::Add(const boost::shared_ptr<QvItem>& spEvent) {
  if (!spEvent) return;
  m_vspEvents.push_back(spEvent);
  // Extents measured before would leave the new note outside the rows drawn.
  m_bExtentsStale = true;
}

void QvUIMidiTrack::Clear() {
  DeleteAll(&m_vspEvents, false);
  m_bExtentsStale = true;
}

// Empty for an index past the end and also for a list entry that is not a MIDI event, so each loop
// over the lane tests the pointer before using it.
boost::shared_ptr<QvMidiEvent> QvUIMidiTrack::Get_spMidiEvent(unsigned zi) const {
  if (zi >= m_vspEvents.size()) return {};
  return boost::dynamic_pointer_cast<QvMidiEvent>(m_vspEvents[zi]);
}

// Measures the lowest and highest note and the first and last beat, and keeps them until an edit
// sets the stale flag. The minimums start high and the maximums low so that the first note
// replaces both. Notes 60 (beat 4, lasting 2) and 72 (beat 0, lasting 1) give rows 60 to 72 and
// beats 0 to 6. With no notes the starting values remain, and Get_fTrackHeight falls back to its
// floor of 32.
void QvUIMidiTrack::UpdateEvents_MinMax() {
  if (!m_bExtentsStale) return;
  m_iNoteMin = QV_MIDI_NOTE_MAX;
  m_iNoteMax = QV_MIDI_NOTE_MIN;
  m_fBeatMin = 1000000.0;
  m_fBeatMax = 0.0;
  for (unsigned zi = 0; zi < Get_nMidiEvents(); ++zi) {
    const boost::shared_ptr<QvMidiEvent> spEvent = Get_spMidiEvent(zi);
    if (!spEvent || !IsNoteEvent(*spEvent)) continue;
    const double fStart = spEvent->Get_fBeat(QV_ITEMBEAT_TIME);
    m_iNoteMin = std::min(m_iNoteMin, spEvent->m_iData1);
    m_iNoteMax = std::max(m_iNoteMax, spEvent->m_iData1);
    m_fBeatMin = std::min(m_fBeatMin, fStart);
    m_fBeatMax = std::max(m_fBeatMax, fStart + spEvent->Get_fBeat(QV_ITEMBEAT_DURATION));
  }
  m_bExtentsStale = false;
}

// Works on the stored extents and, being const, cannot refresh them, so UpdateEvents_MinMax has to
// run first after an edit. With rows of 6 pixels, notes 60 to 72 need 12 * 6 + 18 = 90 pixels.
float QvUIMidiTrack::Get_fTrackHeight() const {
  return std::max(32.0f, static_cast<float>(m_iNoteMax - m_iNoteMin) * m_fRowHeight + 18.0f);
}

// Regenerates the events that came from one item: gathers them, has the sound host rewrite their
// song events, then reads the results back into the lane. False, without calling the host, when
// the lane has no such event.
bool QvUIMidiTrack::UpdateItemMidiEvents(const boost::shared_ptr<QvItem>& spItem,
                                         const boost::shared_ptr<QvSlide>& spSlide) {
  if (!spItem) return false;
  std::vector<boost::shared_ptr<QvMidiEvent>> vspMine;
  std::vector<ZUZA::MidiEvent*> vpEvents;
  for (unsigned zi = 0; zi < Get_nMidiEvents(); ++zi) {
    const boost::shared_ptr<QvMidiEvent> spEvent = Get_spMidiEvent(zi);
    // An event without a song event behind it is passed over, as the host would have nothing to
    // write to.
    if (!spEvent || spEvent->Get_spItemOrigin() != spItem || !spEvent->Get_pEvent()) continue;
    vspMine.push_back(spEvent);
    // The event lives in the song the lane's event item shares; the slide writes it in place.
    vpEvents.push_back(const_cast<ZUZA::MidiEvent*>(spEvent->Get_pEvent()));
  }
  if (vspMine.empty()) return false;
  QvSoundHost::Get_spSoundHost()->GenItemMidiEvents(spSlide, spItem, spItem->m_eSectionTrack, &vpEvents);
  // Only after the host has run do the song events hold the new values; the lane's events are
  // refreshed from them here, and the extents are then out of date.
  for (const boost::shared_ptr<QvMidiEvent>& spEvent : vspMine) spEvent->Update_FromEvent();
  m_bExtentsStale = true;
  return true;
}

// ---- Mapping ------------------------------------------------------------------------------------

int QvUIMidiTrack::Get_iTopNote(float y0, float y1) const {
  // Centres the range of notes in the lane's height and returns the note of the top row. For notes
  // 60 to 72 in 90 pixels with rows of 6, there are 15 rows, and the top note is 6 + 60 + 7 = 73;
  // each division drops its remainder.
  const int nRows = static_cast<int>((y1 - y0) / m_fRowHeight);
  return (m_iNoteMax - m_iNoteMin) / 2 + m_iNoteMin + nRows / 2;
}

// Y grows upwards, and the result is the bottom edge of the note's row. With top note 73 and rows
// of 6, note 73 starts at y1 - 6 and note 72 at y1 - 12. DrawLaneKeyRows steps down from y1 in the
// same way, so bars and rows line up.
float QvUIMidiTrack::Get_fNoteY(int iNote, float y0, float y1) const {
  return y1 - (static_cast<float>(Get_iTopNote(y0, y1) - iNote) * m_fRowHeight + m_fRowHeight);
}

// Screen x of the lane's first beat. Scrolling right moves it left: x0 = 100 with an offset of 6
// and a scroll of 40 gives 66. Without a slider the lane is unscrolled.
float QvUIMidiTrack::Get_fBeatOriginX(float x0, const QvSliderData* pSlider) const {
  return x0 + m_fTimeOriginOffset - (pSlider ? pSlider->m_fOffset[0] : 0.0f);
}

// ---- Drawing ------------------------------------------------------------------------------------

namespace {

// The bars' gradients, top then bottom: grey, and the selection's blue.
constexpr float kNoteTop[3] = {0.75f, 0.75f, 0.75f}, kNoteBottom[3] = {0.25f, 0.25f, 0.25f};
constexpr float kSelectedTop[3] = {0.37f, 0.61f, 0.99f}, kSelectedBottom[3] = {0.11f, 0.37f, 0.8f};

// The colour and alpha hold starting values until Draw_GL passes them to the theme lookup; the key
// rows are filled by a lookup of their own.
struct LaneColors {
  double aC[3] = {0.15, 0.15, 0.15};
  float fA = 0.5f;
  QvUniDrawer::QvPianoKey keys;
};

// Quads of four 2D vertices with a colour each, in one call.
void DrawQuads(const std::vector<float>& vfVertices, const std::vector<float>& vfColors, bool bSmooth) {
  if (vfVertices.empty()) return;
  // The gradient of the note bars needs smooth shading; flat shading would paint each quad in the
  // colour of a single vertex.
  glShadeModel(bSmooth ? GL_SMOOTH : GL_FLAT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_FLOAT, 0, vfVertices.data());
  glColorPointer(4, GL_FLOAT, 0, vfColors.data());
  // A vertex is two floats and a quad eight, hence the division by 2 here and by 8 in the polygon
  // count. The colour list must hold four floats for each vertex, or GL reads past its end.
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vfVertices.size() / 2));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glShadeModel(GL_FLAT);
  QvGeoGL::CountPolygons(static_cast<unsigned>(vfVertices.size() / 8), false);
}

// The octaves of the keyboard column, each from a C row's bottom, clipped to the column.
void DrawKeyboardColumn(float x0, float y0, float y1, int iTopNote) {
  QvGLScissor scissor(x0 - 20.0f, y0, x0, y1);
  QvUniDrawer::Line_GL_2D(1.0f, 1.0f, 1.0f, 0.1f, x0 - 20.0f, y1 - 1.0f, x0, y1 - 1.0f, 1.0f);
  QvUniDrawer::Line_GL_2D(1.0f, 1.0f, 1.0f, 0.1f, x0 - 20.0f, y0 + 1.0f, x0, y0 + 1.0f, 1.0f);
  const bool abNone[12] = {};
  // C++ remainders keep the sign, so the second step brings a top note below zero into 0 to 11 as
  // well: -1 gives 11.
  const int iAboveC = ((iTopNote % 12) + 12) % 12;
  // An octave is twelve rows of 6 pixels, 72 in all. With top note 73 the remainder is 1, so the
  // first octave starts at y1 - 12, the bottom of note 72, a C. The loop ends once an octave would
  // lie wholly below y0; the scissor trims the partial ones at both ends.
  for (float y = y1 - (static_cast<float>(iAboveC) * 6.0f + 6.0f); y > y0 - 72.0f; y -= 72.0f) {
    QvUniDrawer::Draw_KeyboardOctave_GL(true, x0 - 20.0f, y, x0 - 2.0f, y + 72.0f, abNone, abNone, 0, 1.0f, 1.0f,
                                        1.0f, 0.1f, 1.0f, 1.0f, 1.0f, 0.1f);
    QvUniDrawer::Line_GL_2D(1.0f, 1.0f, 1.0f, 0.2f, x0 - 20.0f, y, x0 - 2.0f, y, 2.0f);
  }
}

// Key rows, from the top while a row's bottom lies above y0 - one row; filled in one batch, their
// C names after them in the lane's colour.
void DrawLaneKeyRows(const LaneColors& colors, bool bDropCue, int iTop, float fRowHeight, float x0, float y0, float x1,
                     float y1) {
  // While the drop cue is on, the rows' colours are darkened by 0.2 a channel; their alpha is
  // kept.
  const float fShade = bDropCue ? 0.2f : 0.0f;
  std::vector<float> vfRows, vfRowColors;
  std::vector<std::pair<int, float>> vCNames;
  for (int k = 0;; ++k) {
    const float yBottom = y1 - fRowHeight * static_cast<float>(k + 1);
    // A row whose bottom is below y0 but whose top is still above it is partly visible, so it is
    // drawn too.
    if (!(yBottom > y0 - fRowHeight)) break;
    const int iNote = iTop - k;
    const int eKind = static_cast<int>(QvMusicUtils::Get_ePianoKey(static_cast<qvNote>(iNote)));
    // The kind indexes the table of row colours, so a value outside 0 to 2 must not get further.
    // The row is left blank and the next one is still visited.
    if (eKind < 0 || eKind > 2) continue;
    const QvUniDrawer::QvPianoKey::Row& key = colors.keys.m_aRows[eKind];
    if (key.bFlag) {
      vfRows.insert(vfRows.end(), {x0, yBottom, x1, yBottom, x1, yBottom + fRowHeight, x0, yBottom + fRowHeight});
      for (int v = 0; v < 4; ++v)
        vfRowColors.insert(vfRowColors.end(),
                           {static_cast<float>(key.rgb[0]) - fShade, static_cast<float>(key.rgb[1]) - fShade,
                            static_cast<float>(key.rgb[2]) - fShade, static_cast<float>(key.fAlpha)});
    }
    // Names are collected even for rows that are not filled. Notes below 0, which can appear under
    // a low range, get none.
    if (eKind == QV_PIANOKEY_C && iNote >= 0) vCNames.emplace_back(iNote, yBottom);
  }
  DrawQuads(vfRows, vfRowColors, false);
  const float afColor[4] = {static_cast<float>(colors.aC[0]), static_cast<float>(colors.aC[1]),
                            static_cast<float>(colors.aC[2]), 1.0f};
  for (const std::pair<int, float>& name : vCNames)
    QvStandardFontHost::Get().DrawText_GL(QvMusicUtils::Get_wszNote(static_cast<qvNote>(name.first), true, true),
                                          x0 + 6.0f, name.second, afColor, 8.0f);
}

// Grid: bar lines from X0 every fBar pixels, their nDivisions - 1 divisions fainter (none without a
// count). The lines go to GL in one batch: a lane of a long song has thousands.
void DrawLaneGrid(const LaneColors& colors, float X0, float fBar, int nDivisions, float y0, float x1, float y1) {
  const float r = static_cast<float>(colors.aC[0]), g = static_cast<float>(colors.aC[1]),
              b = static_cast<float>(colors.aC[2]);
  std::vector<float> vfLines, vfLineColors;
  // Each line adds two vertices and the same colour twice, which keeps both lists in step for the
  // batch.
  const auto line = [&](float x, float fAlpha) {
    vfLines.insert(vfLines.end(), {x, y0, x, y1});
    for (int k = 0; k < 2; ++k) vfLineColors.insert(vfLineColors.end(), {r, g, b, fAlpha});
  };
  // A zero or negative bar width would never carry X past x1, and the loop would not end.
  if (fBar > 0.0f)
    for (float X = X0; X <= x1; X += fBar) {
      // k starts at 1 because division 0 is the bar line itself. A bar of 100 pixels in 4
      // divisions gets lines at 25, 50 and 75, at a quarter of the bar line's alpha; a count of 0
      // or 1 adds none.
      for (int k = 1; k < nDivisions; ++k)
        line(X + static_cast<float>(k) * fBar / static_cast<float>(nDivisions), colors.fA * 0.25f);
      line(X, colors.fA);
    }
  if (!vfLines.empty())
    QvGeoGL::Lines_GL(r, g, b, colors.fA, QV_LINE_SEGMENTS, QV_DIMENSION_2D, static_cast<int>(vfLines.size() / 2),
                      vfLines.data(), vfLineColors.data(), 1.0f);
}

}  // namespace

bool QvUIMidiTrack::Draw_GL(float x0, float y0, float x1, float y1, bool /*bUnused*/, float fZoom,
                            const QvSliderData* pSlider, double fFrom, double fTo, int eTheme, bool bRecordBoxes) {
  // Comes before any mapping: the top note, and through it each row and bar, depends on the
  // extents.
  UpdateEvents_MinMax();
  const QvDragDropState* pDrag = QvItemHost::Get_spItemHost()->Get_pDragDropState();
  const bool bDropCue = pDrag && pDrag->m_bDropCue;
  LaneColors colors;
  float afAlphas[2] = {colors.fA, colors.fA};
  QvUniDrawer::Get_cThemeColors(eTheme, false, colors.aC, nullptr, nullptr, afAlphas);
  colors.fA = afAlphas[0];
  QvUniDrawer::Get_cThemeColors_PianoKey(0, bDropCue, colors.keys);
  // Saves the GL state that the calls below change. The matching pop is at the end, so a return
  // added in between would leave the attribute stack unbalanced.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  const int iTop = Get_iTopNote(y0, y1);
  // The keyboard lies left of x0, outside the lane's own scissor, so it is drawn before that one
  // is set.
  DrawKeyboardColumn(x0, y0, y1, iTop);
  {
    QvGLScissor scissor(x0, y0, x1, y1);
    if (eTheme == 2) {
      const float k = bDropCue ? 0.85f : 0.95f;
      QvUniDrawer::FlatQuad_GL_2D(k, k, 0.95f, 0.5f, x0, y0, x1, y1);
    }
    // With the depth test off, later drawing covers earlier: key rows first, then the grid, then
    // the notes.
    DrawLaneKeyRows(colors, bDropCue, iTop, m_fRowHeight, x0, y0, x1, y1);
    // Without a target slide there is no division count, and only the bar lines show.
    const float fBar = m_fPixelsInOneBar * fZoom;
    const float X0 = Get_fBeatOriginX(x0, pSlider);
    DrawLaneGrid(colors, X0, fBar, QvSoundHost::Get_spSoundHost()->Get_nTargetTimelineGridDivisions(), y0, x1, y1);
    // Note events: a gradient from the top colour down to the bottom one, blue when selected.
    const bool bAll = fFrom == -1.0;
    // An fFrom of exactly -1 stands for the whole lane, counted from beat 0. Otherwise beat fFrom
    // is placed at X0, and only events that start from fFrom to fTo, both included, are drawn.
    const float fFromBeat = bAll ? 0.0f : static_cast<float>(fFrom);
    std::vector<float> vfQuads, vfQuadColors;
    vfQuads.reserve(8 * Get_nMidiEvents());
    vfQuadColors.reserve(16 * Get_nMidiEvents());
    for (unsigned zi = 0; zi < Get_nMidiEvents(); ++zi) {
      const boost::shared_ptr<QvMidiEvent> spEvent = Get_spMidiEvent(zi);
      if (!spEvent || !IsNoteEvent(*spEvent)) continue;
      const double t = spEvent->Get_fBeat(QV_ITEMBEAT_TIME);
      if (!bAll && (t < fFrom || t > fTo)) continue;
      // Four beats to a bar: with X0 = 6, a bar of 100 pixels and a start at beat 0, a note at
      // beat 6 lasting 2 runs from x = 156 to 206.
      const float xs = X0 + (static_cast<float>(t) - fFromBeat) * fBar / 4.0f;
      const float xe = xs + static_cast<float>(spEvent->Get_fBeat(QV_ITEMBEAT_DURATION)) * fBar / 4.0f;
      const float ys = Get_fNoteY(spEvent->m_iData1, y0, y1), ye = ys + m_fRowHeight;
      const boost::shared_ptr<QvItem> spOrigin = spEvent->Get_spItemOrigin();
      // A note shows as selected through its own flag or that of the item it came from; a click in
      // OnHitBBox selects the item when there is one.
      const bool bSelected = spEvent->m_bSelected || (spOrigin && spOrigin->m_bSelected);
      const float* const pTop = bSelected ? kSelectedTop : kNoteTop;
      const float* const pBottom = bSelected ? kSelectedBottom : kNoteBottom;
      // The corners go top left, bottom left, bottom right, top right. The colours below follow
      // the same order, which is what makes the gradient run vertically.
      vfQuads.insert(vfQuads.end(), {xs, ye, xs, ys, xe, ys, xe, ye});
      for (const float* pColor : {pTop, pBottom, pBottom, pTop})
        vfQuadColors.insert(vfQuadColors.end(), {pColor[0], pColor[1], pColor[2], 1.0f});
      // OnHitBBox tests clicks against these boxes, so a note can be hit where it was last drawn
      // with bRecordBoxes set.
      if (bRecordBoxes) QvUniDrawer::SaveScreenBBox(xs, ys, xe, ye, spEvent->Get_pbbox(QV_ITEMBBOX_SCREEN), nullptr);
    }
    DrawQuads(vfQuads, vfQuadColors, true);
  }
  glPopAttrib();
  return true;
}

// Records one of the lane's own areas for OnHitBBox: 0 encloses the controls, 1 the notes, and the
// boxes from 2 up are the single controls. An index out of range is ignored.
void QvUIMidiTrack::SaveScreenBBox(int ziBox, float x0, float y0, float x1, float y1) {
  if (ziBox < 0 || ziBox >= m_nBBoxes) return;
  QvUniDrawer::SaveScreenBBox(x0, y0, x1, y1, &m_abbox[static_cast<std::size_t>(ziBox)], nullptr);
}

// ---- Hit test -----------------------------------------------------------------------------------

bool QvUIMidiTrack::OnHitBBox(float x, float y, qvMouseAction /*eAction*/) {
  // A missing or empty box is never hit, so areas without a recorded extent take no clicks.
  const auto inside = [&](const QvBBox* pBox) { return pBox && !pBox->m_bEmpty && pBox->Get_b2DPointInside(x, y); };
  if (inside(&m_abbox[0])) {
    // Indexed by box: box 3 toggles m_iFlag3, box 4 m_iFlag1 and box 5 m_iFlag2. The null entries
    // have no flag; a click there only marks the box as hit. The order has to match the indices
    // passed to SaveScreenBBox.
    int* const apiFlag[m_nBBoxes] = {nullptr, nullptr, nullptr, &m_iFlag3, &m_iFlag1, &m_iFlag2, nullptr, nullptr};
    for (int zi = 2; zi < m_nBBoxes; ++zi) {
      if (!inside(&m_abbox[static_cast<std::size_t>(zi)])) continue;
      if (apiFlag[zi]) *apiFlag[zi] = *apiFlag[zi] ? 0 : 1;
      m_abbox[static_cast<std::size_t>(zi)].m_bHit = true;
      return true;
    }
    // A click inside box 0 that meets no control ends here and is not tried against the notes.
    return false;
  }
  // Note boxes are recorded unclipped and can reach beyond the visible lane; this test keeps their
  // hidden parts from taking clicks.
  if (!inside(&m_abbox[1])) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  for (unsigned zi = 0; zi < Get_nMidiEvents(); ++zi) {
    const boost::shared_ptr<QvMidiEvent> spEvent = Get_spMidiEvent(zi);
    if (!spEvent || !inside(spEvent->Get_pbbox(QV_ITEMBBOX_SCREEN))) continue;
    const boost::shared_ptr<QvItem> spOrigin = spEvent->Get_spItemOrigin();
    // The item that produced the note is selected rather than the event, which stands in only when
    // it has no origin. Where bars overlap, the first in list order wins.
    spHost->SelectAfterCreation(spOrigin ? spOrigin : boost::shared_ptr<QvItem>(spEvent), !spHost->Get_bGUIKeyDown(0),
                                false);
    return true;
  }
  return false;
}
