// A notation cell's content: the target notation's active staff group drawn from the cell's frame,
// which the layout (GGENERIC_SLIDE_NOTATION_LAYOUT.cpp) sets whole first; each staff with its lines,
// header, bar lines, notes and rests with the signs their bars need, the beams, chord stems, ties and
// tuplet brackets between them, and the playhead over them. Drawing reads the frame's record and
// writes nothing back into it.
//
// Sections:
// ---- Staves and notes ----
// ---- Rests and accidentals ----
// ---- Ties, tuplets and beams ----
// ---- The staff's music ----
// ---- Braces and signatures ----
// ---- The cell ----
// ---- Diagnostic overlay ----
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/slide/GGENERIC_SLIDE_NOTATION_LAYOUT.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "basics/QvOSDisplayLink.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvSegment.h"
#include "geometry/QvWindowPixels.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"

// ---- Staves and notes ----

namespace {

// Lines gathered by colour and drawn with one call a colour when flushed: the software renderer
// pays for every draw far more than for its lines, and a staff's lines, bar lines and ledger lines
// are hundreds of one-segment draws otherwise.
class qvLineBatch {
public:
  void Add(float r, float g, float b, float a, float x1, float y1, float x2, float y2) {
    const float c[4] = {r, g, b, a};
    auto it = std::find_if(m_vSlots.begin(), m_vSlots.end(),
                           [&c](const qvSlot& slot) { return std::equal(c, c + 4, slot.afColor); });
    if (it == m_vSlots.end()) {
      m_vSlots.push_back({{r, g, b, a}, {}});
      it = m_vSlots.end() - 1;
    }
    it->vfVertices.insert(it->vfVertices.end(), {x1, y1, x2, y2});
  }
  void Flush() {
    for (qvSlot& slot : m_vSlots) {
      const float* c = slot.afColor;
      QvUniDrawer::Lines_GL(c[0], c[1], c[2], c[3], QV_LINE_SEGMENTS, QV_DIMENSION_2D,
                            static_cast<int>(slot.vfVertices.size() / 2), slot.vfVertices.data(), nullptr, 1.0f);
    }
    m_vSlots.clear();
  }

private:
  struct qvSlot {
    float afColor[4];
    std::vector<float> vfVertices;
  };
  std::vector<qvSlot> m_vSlots;
};

// Where a staff's strokes go. Open, for the draw of one staff's music that owns it, it gathers the
// triangles in the staff's ink into one draw and its ledger lines into another, both drawn when the
// staff's draw ends (the ledgers just before the heads): the software renderer pays for every draw
// far more than for its triangles, and a staff of 16 bars has thousands of strokes. Strokes of any
// other colour, and every stroke of a closed one (the pick pass, the key signature), are drawn
// straight away.
class qvStaffInk {
public:
  qvStaffInk() = default;
  // Room for a staff of 16 bars' strokes at once (some 10,000 coordinates), so that gathering them
  // does not grow the buffer stroke by stroke.
  explicit qvStaffInk(const float* c) : m_bOpen(true) {
    std::copy(c, c + 4, m_afColor);
    m_vfVertices.reserve(1 << 14);
  }
  ~qvStaffInk() {
    if (!m_bOpen) return;
    m_ledgers.Flush();
    const float* c = m_afColor;
    QvUniDrawer::Faces_GL(c[0], c[1], c[2], c[3], QV_FACE_TRIANGLES, QV_DIMENSION_2D, QV_FACERENDER_FLAT,
                          static_cast<int>(m_vfVertices.size() / 2), m_vfVertices.data(), nullptr, nullptr, nullptr);
  }
  qvStaffInk(const qvStaffInk&) = delete;
  qvStaffInk& operator=(const qvStaffInk&) = delete;

  void Triangles(const float* pfVertices, int nVertices, const float* c) {
    if (Get_bGathers(c)) {
      m_vfVertices.insert(m_vfVertices.end(), pfVertices, pfVertices + 2 * nVertices);
      return;
    }
    QvUniDrawer::Faces_GL(c[0], c[1], c[2], c[3], QV_FACE_TRIANGLES, QV_DIMENSION_2D, QV_FACERENDER_FLAT, nVertices,
                          pfVertices, nullptr, nullptr, nullptr);
  }

  // A ledger line at half the ink's alpha.
  void Ledger(float x1, float y, float x2, const float* c) {
    if (Get_bGathers(c)) m_ledgers.Add(c[0], c[1], c[2], c[3] * 0.5f, x1, y, x2, y);
    else QvUniDrawer::Line_GL_2D(c[0], c[1], c[2], c[3] * 0.5f, x1, y, x2, y, 1.0f);
  }

private:
  bool Get_bGathers(const float* c) const { return m_bOpen && std::equal(c, c + 4, m_afColor); }

  bool m_bOpen = false;
  float m_afColor[4] = {0, 0, 0, 0};
  std::vector<float> m_vfVertices;
  qvLineBatch m_ledgers;
};

// A convex outline filled from its centre.
void Fan(qvStaffInk& ink, float x, float y, const float* pfRim, int nRim, const float* c) {
  std::vector<float> vf;
  vf.reserve(6 * nRim);
  for (int zi = 0; zi + 1 < nRim; ++zi)
    vf.insert(vf.end(), {x, y, pfRim[2 * zi], pfRim[2 * zi + 1], pfRim[2 * zi + 2], pfRim[2 * zi + 3]});
  ink.Triangles(vf.data(), static_cast<int>(vf.size() / 2), c);
}

void Quad(qvStaffInk& ink, float x1, float y1, float x2, float y2, const float* c) {
  const float af[12] = {x1, y1, x2, y1, x2, y2, x1, y1, x2, y2, x1, y2};
  ink.Triangles(af, 6, c);
}

// A stroke of thickness t from (x1, y1) to (x2, y2), so that it scales with the staff where GL's
// line widths would not.
void Stroke(qvStaffInk& ink, float x1, float y1, float x2, float y2, float t, const float* c) {
  const float dx = x2 - x1, dy = y2 - y1, fLength = std::sqrt(dx * dx + dy * dy);
  if (fLength <= 0.0f) return;
  const float nx = -dy / fLength * 0.5f * t, ny = dx / fLength * 0.5f * t;
  const float af[12] = {x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny,
                        x1 + nx, y1 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny};
  ink.Triangles(af, 6, c);
}

void Disc(qvStaffInk& ink, float x, float y, float r, const float* c) {
  constexpr int kSteps = 12;
  float afRim[2 * (kSteps + 1)];
  for (int zi = 0; zi <= kSteps; ++zi) {
    const float a = 6.2831853f * static_cast<float>(zi) / kSteps;
    afRim[2 * zi] = x + r * std::cos(a);
    afRim[2 * zi + 1] = y + r * std::sin(a);
  }
  Fan(ink, x, y, afRim, kSteps + 1, c);
}

constexpr const float* kSelected = kSelectedInk;
constexpr float kPlaying[3] = {1.0f, 1.0f, 0.0f};

void PickColor(const QvItem& item, float* c) {
  c[0] = item.m_id.m_fPickR;
  c[1] = item.m_id.m_fPickG;
  c[2] = item.m_id.m_fPickB;
  c[3] = 1.0f;
}

// Orange while the note or its main group is selected, yellow while the played fraction is in
// the note (a slide at rest at its start lights nothing), else the staff's ink; the alpha always
// the staff's.
void NoteColor(QvNote& note, const qvStaffFrame& f, float* c) {
  std::copy(f.afColor, f.afColor + 4, c);
  const boost::shared_ptr<QvNoteGroup> spMain = note.Get_spMainNoteGroup();
  const double fMin = note.Get_fBeat(QV_ITEMBEAT_PLAYED_MIN), fMax = note.Get_fBeat(QV_ITEMBEAT_PLAYED_MAX);
  const float* pf = nullptr;
  if (note.m_bSelected || (spMain && spMain->m_bSelected)) pf = kSelected;
  else if (f.bLight && fMax != 0.0 && fMin <= f.fPlayed && f.fPlayed < fMax) pf = kPlaying;
  if (pf) InkOnPlate(pf, f.afPlate, c);
}

void GroupColor(const QvNoteGroup& group, const qvStaffFrame& f, float* c) {
  std::copy(f.afColor, f.afColor + 4, c);
  if (f.bPick) PickColor(group, c);
  else if (group.m_bSelected) InkOnPlate(kSelected, f.afPlate, c);
}

// A filled (or, for open values, outlined) note head centred at (x, y), a line spacing high.
void DrawNoteHead(qvStaffInk& ink, float x, float y, float s, bool bOpen, const float* c) {
  constexpr int kSteps = 16;
  float afVertices[2 * (kSteps + 1)];
  const float rx = 0.62f * s, ry = 0.45f * s;
  int n = 0;
  for (int zi = 0; zi <= kSteps; ++zi) {
    const float a = 6.2831853f * static_cast<float>(zi) / kSteps;
    // A little tilt, as engraved heads have.
    const float ex = rx * std::cos(a), ey = ry * std::sin(a);
    afVertices[n++] = x + ex * 0.966f - ey * 0.259f;
    afVertices[n++] = y + ex * 0.259f + ey * 0.966f;
  }
  if (!bOpen) return Fan(ink, x, y, afVertices, n / 2, c);
  for (int zi = 0; zi + 3 < n; zi += 2)
    Stroke(ink, afVertices[zi], afVertices[zi + 1], afVertices[zi + 2], afVertices[zi + 3], 2.0f, c);
}

bool IsDottedValue(qvNoteDuration eDuration) {
  return eDuration == QV_NOTEDURATION_DOTTED_HALF || eDuration == QV_NOTEDURATION_DOTTED_QUARTER ||
         eDuration == QV_NOTEDURATION_DOTTED_EIGHTH;
}

// A stem from the head at yNear past the head at yFar (the same head for a lone note), with the
// value's flags unless a beam joins the stem's end.
void DrawStem(qvStaffInk& ink, float xHead, float yNear, float yFar, const qvLaidStem& stem, float s,
              qvNoteDuration eDuration, bool bFlags, const float* c) {
  const float xStem = xHead + stem.dx, yEnd = yFar + stem.dyEnd;
  Stroke(ink, xStem, yNear, xStem, yEnd, 1.5f, c);
  for (int zi = 0; bFlags && zi < FlagCount(eDuration); ++zi) {
    const float yFlag = stem.bUp ? yEnd - 0.8f * s * zi : yEnd + 0.8f * s * zi;
    Stroke(ink, xStem, yFlag, xStem + s, stem.bUp ? yFlag - 1.5f * s : yFlag + 1.5f * s, 1.5f, c);
  }
}

// One note on a five-line staff at the head's place the layout gives: ledger lines, head, dot
// and, for values shorter than a whole note outside a chord and a beam, a drawn stem with its
// flags (the music font carries no stem-down notes).
void DrawStaffNote(qvStaffInk& ink, QvNote& note, float x, float y, const qvHeadMarks& marks,
                   const std::vector<float>& vfLines, const float* c) {
  const float s = vfLines[1] - vfLines[0];
  for (int zi = 1; zi <= std::abs(marks.iLedgers); ++zi) {
    const float yLedger = marks.iLedgers > 0 ? vfLines.back() + s * zi : vfLines.front() - s * zi;
    ink.Ledger(x - s, yLedger, x + s, c);
  }
  const qvNoteDuration eDuration = note.m_eNoteDuration;
  DrawNoteHead(ink, x, y, s, eDuration <= QV_NOTEDURATION_HALF, c);
  if (note.m_engraving.bDotted || IsDottedValue(eDuration)) Disc(ink, x + 1.1f * s, y + marks.dyDot, 0.18f * s, c);
  // A beamed note's stem is its beam's: the beam sets the stems of all its notes at once.
  if (eDuration <= QV_NOTEDURATION_WHOLE || StemmedByChord(note) || note.Get_bBeamGrouped()) return;
  DrawStem(ink, x, y, y, marks.stem, s, eDuration, true, c);
}

void DrawGlyph(qvSonaraChar eChar, float x1, float y1, float x2, float y2, float fSize, float fVertical,
               qvTextAlign eAlign, const float* c) {
  const std::wstring wsz = QvMusicUtils::Get_wszSonaraChar(eChar, true);
  QvUniDrawer::Draw_TextRect_PRECISE(wsz.c_str(), eAlign, x1, y1, x2, y2, c[0], c[1], c[2], c[3], nullptr, fSize,
                                     fVertical);
}

// ---- Rests and accidentals ----

// One flat whose stem stands at xa: the stem rises two spaces above the note, the bowl fills the
// space the note stands in.
void DrawFlat(qvStaffInk& ink, float xa, float y, float V, const float* c) {
  const float t = 0.12f * V;
  Stroke(ink, xa, y - 0.5f * V, xa, y + 2.0f * V, t, c);
  const float afBowl[] = {xa, y + 0.35f * V, xa + 0.35f * V, y + 0.5f * V, xa + 0.6f * V, y + 0.35f * V,
                          xa + 0.5f * V, y + 0.0f * V, xa, y - 0.5f * V};
  for (int zi = 0; zi + 3 < 10; zi += 2)
    Stroke(ink, afBowl[zi], afBowl[zi + 1], afBowl[zi + 2], afBowl[zi + 3], 1.8f * t, c);
}

// The sign before a note, drawn with the staff's own spacing (the shipped font's signs stand on
// its baseline, not on the note): its right edge a line spacing left of the head's centre, its
// middle at the head's height. Sharp and natural cross the note's line or space with their two
// thick bars; a flat's bowl sits on it.
void DrawAccidental(qvStaffInk& ink, qvAccidental eAccidental, float x, float y, float V, const float* c) {
  const float xb = x - V, t = 0.12f * V, T = 0.3f * V;
  switch (eAccidental) {
    case QV_ACCIDENTAL_SHARP: {
      const float xa = xb - 0.8f * V;
      Stroke(ink, xa + 0.25f * V, y - 1.3f * V, xa + 0.25f * V, y + 1.4f * V, t, c);
      Stroke(ink, xa + 0.55f * V, y - 1.4f * V, xa + 0.55f * V, y + 1.3f * V, t, c);
      Stroke(ink, xa, y - 0.5f * V, xb, y - 0.3f * V, T, c);
      Stroke(ink, xa, y + 0.3f * V, xb, y + 0.5f * V, T, c);
      break;
    }
    case QV_ACCIDENTAL_FLAT: DrawFlat(ink, xb - 0.6f * V, y, V, c); break;
    case QV_ACCIDENTAL_DOUBLE_FLAT:
      DrawFlat(ink, xb - 1.3f * V, y, V, c);
      DrawFlat(ink, xb - 0.6f * V, y, V, c);
      break;
    case QV_ACCIDENTAL_DOUBLE_SHARP: {
      const float r = 0.35f * V, xm = xb - r;
      Stroke(ink, xm - r, y - r, xm + r, y + r, 1.5f * t, c);
      Stroke(ink, xm - r, y + r, xm + r, y - r, 1.5f * t, c);
      break;
    }
    default: {  // natural
      const float xa = xb - 0.55f * V;
      Stroke(ink, xa, y - 0.6f * V, xa, y + 1.5f * V, t, c);
      Stroke(ink, xb, y - 1.5f * V, xb, y + 0.6f * V, t, c);
      Stroke(ink, xa, y - 0.6f * V, xb, y - 0.35f * V, T, c);
      Stroke(ink, xa, y + 0.35f * V, xb, y + 0.6f * V, T, c);
      break;
    }
  }
}

// A rest stands by the staff's lines whatever pitch its entry carries (no ledger lines, no sign),
// drawn with the staff's spacing as the heads are: a whole rest hangs from the fourth line, a half
// rest sits on the third, a double whole fills the third space; a quarter rest zigzags across the
// middle; shorter rests slant with one flag per beam their value has. A dotted rest takes its
// dot in the space above the middle line, as a dotted rest of a 6/8 bar must to read as its value.
qvNoteBox DrawStaffRest(qvStaffInk& ink, const QvNote& note, float x, const std::vector<float>& vfLines, float V,
                        const float* c) {
  const qvNotationSymbol eSymbol = note.m_eNotationSymbol;
  const float yMiddle = vfLines[vfLines.size() / 2];
  const float yFourth = vfLines[std::min<std::size_t>(3, vfLines.size() - 1)];
  const float t = 0.3f * V;
  switch (static_cast<int>(eSymbol)) {
    case QV_NOTATIONSYMBOL_DOUBLE_WHOLE_REST: Quad(ink, x - 0.25f * V, yMiddle, x + 0.25f * V, yFourth, c); break;
    case 19: Quad(ink, x - 0.5f * V, yFourth - 0.5f * V, x + 0.5f * V, yFourth, c); break;
    case 20: Quad(ink, x - 0.5f * V, yMiddle, x + 0.5f * V, yMiddle + 0.5f * V, c); break;
    case 21: {
      const float af[] = {x - 0.2f * V, yMiddle + 1.5f * V, x + 0.3f * V, yMiddle + 0.6f * V, x - 0.2f * V,
                          yMiddle - 0.1f * V, x + 0.3f * V, yMiddle - 0.8f * V, x - 0.15f * V, yMiddle - 0.7f * V,
                          x + 0.1f * V, yMiddle - 1.4f * V};
      for (int zi = 0; zi + 3 < 12; zi += 2) Stroke(ink, af[zi], af[zi + 1], af[zi + 2], af[zi + 3], t, c);
      break;
    }
    default: {
      // Eighth (one flag) and shorter: the symbol runs on from the eighth rest's.
      const int nFlags = std::max(1, static_cast<int>(eSymbol) - 21);
      const float yTop = yMiddle + 0.8f * V, yBottom = yMiddle - 0.9f * V - 0.8f * V * (nFlags - 1);
      const float fSlant = 0.25f;
      Stroke(ink, x + 0.45f * V - (yTop - yBottom) * fSlant, yBottom, x + 0.45f * V, yTop, 0.5f * t, c);
      for (int zi = 0; zi < nFlags; ++zi) {
        const float yFlag = yTop - 0.8f * V * zi, xFlag = x + 0.45f * V - 0.8f * V * zi * fSlant;
        Disc(ink, xFlag - 0.65f * V, yFlag - 0.15f * V, 0.2f * V, c);
        Stroke(ink, xFlag - 0.65f * V, yFlag - 0.3f * V, xFlag, yFlag, 0.5f * t, c);
      }
      break;
    }
  }
  if (note.m_engraving.bDotted || IsDottedValue(note.m_eNoteDuration))
    Disc(ink, x + 0.9f * V, yMiddle + 0.5f * V, 0.18f * V, c);
  return {x - 0.5f * V, x + 0.5f * V, yMiddle - 0.5f * V, yMiddle + 0.5f * V, false};
}

// ---- Ties, tuplets and beams ----

// A tie or slur: under the heads for stems up, over them for stems down, between two cubic
// curves whose inner control points differ by a fifth of a head, which gives it its body: thin at
// the ends, thickest in the middle, filled with the staff's other ink.
void DrawTie(qvStaffInk& ink, const qvNoteBox& F, const qvNoteBox& L, bool bUp, const float* c) {
  const float hF = F.y2 - F.y1;
  const double x0 = F.Cx(), x3 = L.Cx();
  const double y0 = bUp ? F.y1 - 2.0f : F.y2 + 2.0f, y3 = bUp ? L.y1 - 2.0f : L.y2 + 2.0f;
  const double yInner = bUp ? std::min(F.y1, L.y1) - hF : std::max(F.y2, L.y2) + hF;
  const double fOut = (bUp ? -0.2 : 0.2) * hF;
  QvSegment aCurves[2];
  for (int ziPass = 0; ziPass < 2; ++ziPass) {
    aCurves[ziPass].Set(0, x0, y0);
    aCurves[ziPass].Set(1, x0 + (x3 - x0) / 3.0, yInner + ziPass * fOut);
    aCurves[ziPass].Set(2, x0 + 2.0 * (x3 - x0) / 3.0, yInner + ziPass * fOut);
    aCurves[ziPass].Set(3, x3, y3);
  }
  constexpr int kSamples = 16;
  std::vector<float> vf;
  vf.reserve(12 * kSamples);
  double ax[2], ay[2], bx[2], by[2];
  for (int zi = 0; zi <= kSamples; ++zi) {
    for (int k = 0; k < 2; ++k) aCurves[k].Get_fPoint(static_cast<double>(zi) / kSamples, &bx[k], &by[k]);
    // The ends meet in a point: keep the body at least a pixel thick there.
    if (std::fabs(by[1] - by[0]) < 1.0) by[1] = by[0] + (bUp ? -1.0 : 1.0);
    if (zi > 0)
      vf.insert(vf.end(), {float(ax[0]), float(ay[0]), float(bx[0]), float(by[0]), float(bx[1]), float(by[1]),
                           float(ax[0]), float(ay[0]), float(bx[1]), float(by[1]), float(ax[1]), float(ay[1])});
    std::copy(bx, bx + 2, ax);
    std::copy(by, by + 2, ay);
  }
  ink.Triangles(vf.data(), static_cast<int>(vf.size() / 2), c);
}

// The number of a tuplet centred in the square of side 2V around (x, y).
void DrawTupletNumber(qvTuplet eTuplet, float x, float y, float V, const float* c) {
  if (QvItem::m_ePipeMode != 0) return;  // text has no pick colour of its own
  const std::wstring wsz = QvMusicUtils::Get_wszTupletNumber(eTuplet);
  QvUniDrawer::Draw_TextRect(wsz.c_str(), QV_TEXTALIGN_CENTERED, x - V, y - V, x + V, y + V, c[0], c[1], c[2], c[3],
                             nullptr, 1.5f * V);
}

// A tuplet's bracket over (stems up) or under its notes, clear of their stems and flags, with a
// gap in its middle for the number and hooks a line spacing long towards the notes.
void DrawTupletBracket(qvStaffInk& ink, const QvNoteGroup& group, const QvNote& first, const QvNote& last,
                       const qvNoteBox& F, const qvNoteBox& L, float V, const float* c) {
  if (group.Get_eTuplet() == QV_TUPLET_NONE) return;
  const bool bUp = group.Get_eStemDirection() != QV_STEMDIRECTION_DOWN;
  float yF = bUp ? F.y2 + 0.5f * V : F.y1 - 0.5f * V, yL = bUp ? L.y2 + 0.5f * V : L.y1 - 0.5f * V;
  const float yMid = 0.5f * (yF + yL);
  yF = yMid + (yF - yMid) * 0.25f;
  yL = yMid + (yL - yMid) * 0.25f;
  const int iLongest = std::max<int>(first.m_eNoteDuration, last.m_eNoteDuration);
  const float fClear = iLongest <= 3 ? 0.0f : iLongest <= 5 ? 3.0f * V : iLongest <= 7 ? 4.0f * V : 5.0f * V;
  yF += bUp ? fClear : -fClear;
  yL += bUp ? fClear : -fClear;
  const float fHook = bUp ? -V : V;
  const float dx = L.x2 - F.x1, dy = yL - yF, fLength = std::sqrt(dx * dx + dy * dy);
  const float g = fLength > 0.0f ? V / fLength : 0.15f;
  const float fA = std::max(0.0f, 0.5f - g), fB = std::min(1.0f, 0.5f + g);
  Stroke(ink, F.x1, yF + fHook, F.x1, yF, 1.0f, c);
  Stroke(ink, F.x1, yF, F.x1 + dx * fA, yF + dy * fA, 1.0f, c);
  Stroke(ink, F.x1 + dx * fB, yF + dy * fB, L.x2, yL, 1.0f, c);
  Stroke(ink, L.x2, yL, L.x2, yL + fHook, 1.0f, c);
  DrawTupletNumber(group.Get_eTuplet(), F.x1 + 0.5f * dx, yF + 0.5f * dy, V, c);
}

// ---- The staff's music ----

// A tablature's texts (its letters, its fret numbers) stand on the page over whatever the slide
// shows there: each on a plate of black or white, in the staff's colour made to read at 7:1 on
// it (the page's own dimming still leaves 4.5:1), as the chords' titles over the cell.
void PlatedTabText(const wchar_t* wsz, float x0, float y0, float x1, float y1, const float* c, float fSize) {
  const double adColor[3] = {c[0], c[1], c[2]};
  double adPlate[3] = {0.0, 0.0, 0.0}, adText[3] = {0.0, 0.0, 0.0};
  QvUniDrawer::Get_cTextOnPlate(adColor, 7.0, adPlate, adText);
  const float w = QvStandardFontHost::Get_spHost()->Get_fStringWidth(wsz, fSize), cx = 0.5f * (x0 + x1);
  const float fHalf = std::min(0.5f * (x1 - x0), 0.5f * w + 0.15f * fSize);
  QvUniDrawer::FlatQuad_GL_2D(static_cast<float>(adPlate[0]), static_cast<float>(adPlate[1]),
                              static_cast<float>(adPlate[2]), c[3], cx - fHalf, y0, cx + fHalf, y1);
  QvUniDrawer::Draw_TextRect(wsz, QV_TEXTALIGN_CENTERED, x0, y0, x1, y1, static_cast<float>(adText[0]),
                             static_cast<float>(adText[1]), static_cast<float>(adText[2]), c[3], nullptr, fSize);
}

// A tablature note is its fret number; the pick pass fills a little more than the number's box.
void Draw_LaidTabNumber(qvStaffInk& ink, QvNote& note, const qvNoteBox& box, float xNote, float y, float s, bool bPick,
                        float* c) {
  if (bPick) {
    PickColor(note, c);
    Quad(ink, box.x1 - 2.0f, box.y1 - 2.0f, box.x2 + 2.0f, box.y2 + 2.0f, c);
    return;
  }
  // A dead or muted string's number stays dark grey, playing or not.
  std::wstring wszValue;
  if (note.Get_wszMetadata(L"DEAD", wszValue) || note.Get_wszMetadata(L"NULL", wszValue))
    c[0] = c[1] = c[2] = 0.25f, c[3] = 1.0f;
  const std::wstring wsz = std::to_wstring(static_cast<int>(note.Get_ziFret()));
  PlatedTabText(wsz.c_str(), xNote - 0.6f * s, y - 0.6f * s, xNote + 0.6f * s, y + 0.6f * s, c, 1.1f * s);
}

// The dynamics mark under the staff, centred under the note.
void Draw_DynamicsMark(int iDynamics, float xNote, float yBottom, float s, const float* c) {
  QvFontSelection font(QV_STANDARDFONT_MUSIC);
  const qvDynamics eDynamics = static_cast<qvDynamics>(iDynamics);
  const qvSonaraChar eChar = QvMusicUtils::Get_eNotationSymbol_To_eSonaraChar(
      QvMusicUtils::Get_eDynamics_To_eNotationSymbol(eDynamics), QV_STEMDIRECTION_NONE);
  DrawGlyph(eChar, xNote - 0.5f * s - 3.0f * s, yBottom - 4.0f * s, xNote - 0.5f * s + 3.0f * s, yBottom - 3.0f * s,
            4.5f * s, QvMusicUtils::Get_NoteDuration_fyOffset_t(iDynamics, QV_SYMBOLTYPE_DYNAMIC),
            QV_TEXTALIGN_CENTERED, c);
}

// The notes and rests of the bars in the cell, at the places the layout set in the frame, each
// note with the sign its bar still needs; the pick pass fills the same boxes.
void DrawNotes(qvStaffInk& ink, const QvSlide::qvStaffMusic& m) {
  if (!m.pLayout) return;
  const qvStaffFrame& f = m.f;
  const std::vector<float>& vfLines = m.vfLines;
  const float s = m.s;
  // A dynamics mark shows where it changes, not again on every note that keeps it.
  int iLastDynamics = QV_DYNAMICS_NONE;
  for (const QvSlide::qvStaffMusic::Note& n : m.vNotes) {
    const qvLaidNote& laid = m.pLayout->vNotes[n.ziNote];
    const boost::shared_ptr<QvNote>& spNote = laid.spNote;
    const float xNote = n.xNote, y = n.y;
    const qvNoteBox& box = n.box;
    float c[4];
    NoteColor(*spNote, f, c);
    if (!m.bClef) {
      Draw_LaidTabNumber(ink, *spNote, box, xNote, y, s, f.bPick, c);
    } else if (f.bPick) {
      // The pick pass fills the head's (or the rest's) box.
      PickColor(*spNote, c);
      Quad(ink, box.x1, box.y1, box.x2, box.y2, c);
    } else if (spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST) {
      DrawStaffRest(ink, *spNote, xNote, vfLines, s, c);
    } else {
      DrawStaffNote(ink, *spNote, xNote, y, laid.marks, vfLines, c);
      if (laid.marks.eSign != QV_ACCIDENTAL_NONE) DrawAccidental(ink, laid.marks.eSign, xNote, y, s, c);
      const int iDynamics = spNote->m_engraving.iDynamics;
      if (iDynamics != QV_DYNAMICS_NONE && iDynamics != iLastDynamics)
        Draw_DynamicsMark(iDynamics, xNote, f.yBottom, s, c);
      iLastDynamics = iDynamics;
    }
  }
}

// A laid-out beam: run by run, the stems, then the beam's bands, then the tuplet's number.
void DrawLaidBeam(qvStaffInk& ink, const qvLaidBeam& beam, qvTuplet eTuplet, const float* c) {
  for (const qvLaidBeamRun& run : beam.vRuns) {
    if (run.bLone) {
      const qvLaidBeamRun::Stem& lone = run.vStems.front();
      DrawStem(ink, lone.x, lone.yFrom, lone.yTo, beam.stem, beam.s, run.eDuration, true, c);
      continue;
    }
    for (const qvLaidBeamRun::Stem& stem : run.vStems) Stroke(ink, stem.x, stem.yFrom, stem.x, stem.yTo, 1.5f, c);
    for (const qvLaidBeamRun::Piece& p : run.vPieces) {
      const float af[12] = {p.x1, p.y1, p.x2, p.y2, p.x2, p.y2b, p.x1, p.y1, p.x2, p.y2b, p.x1, p.y1b};
      ink.Triangles(af, 6, c);
    }
    if (run.bTuplet) DrawTupletNumber(eTuplet, run.xTuplet, run.yTuplet, beam.s, c);
  }
}

// A group the layout set in the frame: a beam's runs, a chord's one stem with the flags of the
// chord's value, a tie or slur, a tuplet's bracket.
void DrawLaidGroup(qvStaffInk& ink, const QvSlide::qvStaffMusic::Group& laid, const QvSlide::qvStaffMusic& m) {
  QvNoteGroup& group = *laid.spGroup;
  float c[4];
  GroupColor(group, m.f, c);
  if (laid.bBeam) DrawLaidBeam(ink, laid.beam, group.Get_eTuplet(), c);
  if (!laid.bEnds) return;
  const qvNoteGroup eKind = group.Get_eNoteGroup();
  if (eKind == QV_NOTEGROUP_CHORD) {
    const qvLaidChordStem& stem = laid.chordStem;
    if (laid.bChordStem && !m.f.bPick)
      DrawStem(ink, stem.xHead, stem.yNear, stem.yFar, stem.stem, m.s, stem.eDuration, true, c);
  } else if (eKind == QV_NOTEGROUP_TIE_SLUR_01 || eKind == QV_NOTEGROUP_TIE_SLUR_02) {
    DrawTie(ink, laid.first, laid.last, group.Get_eStemDirection() != QV_STEMDIRECTION_DOWN, c);
  } else if (eKind == QV_NOTEGROUP_N_TUPLET && m.bClef) {
    DrawTupletBracket(ink, group, *group.Get_spNoteRef(0), *group.Get_spNoteRef(group.Get_nNotes() - 1), laid.first,
                      laid.last, m.s, c);
  }
}

void DrawGroups(qvStaffInk& ink, const QvSlide::qvStaffMusic& m) {
  for (const QvSlide::qvStaffMusic::Group& laid : m.vGroups) DrawLaidGroup(ink, laid, m);
}

}  // namespace

// Each stroke drawn straight away, none gathered: the pick pass's.
void QvSlide::Draw_NOTATION_NOTES(const qvStaffMusic& m) {
  qvStaffInk ink;
  DrawNotes(ink, m);
}

void QvSlide::Draw_NOTATION_NOTEGROUPS(const qvStaffMusic& m) {
  qvStaffInk ink;
  DrawGroups(ink, m);
}

namespace {

// Each string line of a tablature from the staff's left to its right, stopping short of every
// fret number standing on it and starting again after it; the highlight one unit above first.
void DrawBrokenStringLines(const qvStaffFrame& f, const std::vector<float>& vfLines,
                           const std::map<const QvNote*, qvNoteBox>& mBoxes, const float* c) {
  std::vector<std::vector<std::pair<float, float>>> vvGaps(vfLines.size());
  for (const auto& entry : mBoxes)
    if (entry.second.bVisible && entry.second.ziString < vfLines.size())
      vvGaps[entry.second.ziString].push_back({entry.second.x1, entry.second.x2});
  for (std::vector<std::pair<float, float>>& vGaps : vvGaps) std::sort(vGaps.begin(), vGaps.end());
  qvLineBatch lines;
  // The highlight pass only where the ink blends (not in a movie's unblended frame).
  for (int ziPass = glIsEnabled(GL_BLEND) == GL_TRUE ? 0 : 1; ziPass < 2; ++ziPass)
    for (std::size_t zi = 0; zi < vfLines.size(); ++zi) {
      const float y = vfLines[zi] + (ziPass == 0 ? 1.0f : 0.0f);
      const float r = ziPass == 0 ? 1.0f : c[0], g = ziPass == 0 ? 1.0f : c[1], b = ziPass == 0 ? 0.0f : c[2];
      const float a = ziPass == 0 ? 0.1f : c[3];
      float xPen = f.xLeft;
      for (const std::pair<float, float>& gap : vvGaps[zi]) {
        if (gap.first > xPen) lines.Add(r, g, b, a, xPen, y, gap.first, y);
        xPen = std::max(xPen, gap.second);
      }
      if (f.xEnd > xPen) lines.Add(r, g, b, a, xPen, y, f.xEnd, y);
    }
  lines.Flush();
}

// The window column of an x of the drawing, through the GL's current transforms.
float WindowX(float x, float y) { return static_cast<float>(QvWindowTransformNow().WindowX(x, y)); }

// The music of a staff wider than its cell is clipped to the cell: in a movie's frame, whose cell
// is narrower than its music, as in the view.
class qvScopeMusicClip {
public:
  explicit qvScopeMusicClip(const qvStaffFrame& f) {
    if (!f.bClip) return;
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    const float y = 0.5f * (f.yBottom + f.yTop);
    float a = WindowX(f.xMusicFrom, y), b = WindowX(f.xEnd, y);
    if (a > b) std::swap(a, b);
    m_pScissor.reset(new QvGLScissor(a, static_cast<float>(v[1]), b, static_cast<float>(v[1] + v[3])));
  }

private:
  std::unique_ptr<QvGLScissor> m_pScissor;
};

// What the steps of one staff or tablature share: the staff's music as the layout set it, its
// frame, its lines and its ink.
struct qvStaffTabDraw {
  const QvSlide::qvStaffMusic& m;
  const qvStaffFrame& f;
  const boost::shared_ptr<const QvNotation>& spNotation;
  float fScale, fMusicWidth;
  qvStaff eStaff;
  bool bClef;
  float s;
  const std::vector<float>& vfLines;
  const float* c;
  // Lines and bars in the ink's full alpha: at half, they faded into the page behind the cell.
  float aLine;
  qvKeySignature eKey;

  qvStaffTabDraw(const QvSlide::qvStaffMusic& music, const boost::shared_ptr<const QvNotation>& spTheNotation,
                 float fTheScale, float fTheMusicWidth)
      : m(music),
        f(music.f),
        spNotation(spTheNotation),
        fScale(fTheScale),
        fMusicWidth(fTheMusicWidth),
        eStaff(music.eStaff),
        bClef(music.bClef),
        s(music.s),
        vfLines(music.vfLines),
        c(music.f.afColor),
        aLine(music.f.afColor[3]),
        eKey(music.spStaff->Get_eKeySignature()) {}

  // The staff is picked wherever none of its notes or groups covers it.
  void Draw_Pick() {
    float afPick[4];
    PickColor(*m.spStaff, afPick);
    QvUniDrawer::SolidQuad(f.xHeader, f.yBottom, f.xEnd, f.yTop, afPick[0], afPick[1], afPick[2], 1.0f);
    const qvScopeMusicClip clip(f);
    QvSlide::Draw_NOTATION_NOTES(m);
    QvSlide::Draw_NOTATION_NOTEGROUPS(m);
  }

  // A tablature's string lines are drawn after its numbers, broken around them.
  void Draw_LinesAndBars() {
    qvLineBatch lines;
    // The lines' faint highlight only where the ink blends: a movie's frame is drawn unblended, where
    // it came out as bright yellow lines.
    const bool bBlended = glIsEnabled(GL_BLEND) == GL_TRUE;
    for (const float y : vfLines)
      if (bClef && bBlended) lines.Add(1.0f, 1.0f, 0.0f, 0.1f, f.xHeader, y + 1.0f, f.xEnd, y + 1.0f);
    for (const float y : vfLines)
      if (bClef) lines.Add(c[0], c[1], c[2], aLine, f.xHeader, y, f.xEnd, y);
    // The frame's bar lines and the final double bar.
    lines.Add(c[0], c[1], c[2], aLine, f.xHeader, f.yBottom, f.xHeader, f.yTop);
    if (f.xRight <= f.xEnd) {
      lines.Add(c[0], c[1], c[2], aLine, f.xRight - s, f.yBottom, f.xRight - s, f.yTop);
      QvUniDrawer::SolidQuad(f.xRight - 0.5f * s, f.yBottom, f.xRight, f.yTop, c[0], c[1], c[2], aLine);
    }
    // Bar lines at the starts of the whole bars; numbers above the first staff only.
    const unsigned nBars = f.fBarWidth > 0.0 ? static_cast<unsigned>(fMusicWidth / f.fBarWidth) : 0u;
    const float z = 1.15f * s;
    // Only the bar lines and numbers in the cell: a long song's others would be drawn off it.
    unsigned kFirst = 0, kEnd = nBars;
    if (f.fBarWidth > 0.0) {
      kFirst =
          static_cast<unsigned>(std::clamp(std::floor((f.x0 - f.fOrigin) / f.fBarWidth) - 1.0, 0.0, double(nBars)));
      kEnd = static_cast<unsigned>(std::clamp(std::ceil((f.x1 - f.fOrigin) / f.fBarWidth) + 1.0, 0.0, double(nBars)));
    }
    for (unsigned k = kFirst; k < kEnd; ++k) {
      const float x = static_cast<float>(f.fOrigin + k * f.fBarWidth);
      if (f.bClip && (x < f.xMusicFrom || x > f.xEnd)) continue;
      if (spNotation->m_bDrawBarNumbers && f.bFirstStaff) {
        const std::wstring wsz = std::to_wstring(k + 1);
        QvUniDrawer::Draw_TextRect(wsz.c_str(), QV_TEXTALIGN_CENTERED, x - 0.5f * z, f.yTop + 0.5f * z, x + 0.5f * z,
                                   f.yTop + 1.5f * z, c[0], c[1], c[2], c[3], nullptr, z);
      }
      if (k > 0) lines.Add(c[0], c[1], c[2], aLine, x, f.yBottom, x, f.yTop);
    }
    // Under everything the notes draw, some of it in other colours straight away.
    lines.Flush();
  }

  // Header: clef or the tablature's letters, then the key signature.
  void Draw_ClefAndKey() {
    float x = f.xHeader;
    const float H = f.yTop - f.yBottom;
    {
      QvFontSelection font(QV_STANDARDFONT_MUSIC);
      if (bClef) {
        const bool bTreble = eStaff == QV_STAFF_TREBLE_CLEF;
        // The F clef's dots straddle the fourth line, the G clef's curl the second.
        const float t = bTreble ? -0.14f : -0.2f, fGlyph = bTreble ? 1.5f : 1.6f;
        DrawGlyph(bTreble ? QV_SONARACHAR_TREBLE_CLEF : static_cast<qvSonaraChar>(1), x, f.yBottom + t * H, x + H,
                  f.yBottom + H + t * H, H * fGlyph, 0.0f, QV_TEXTALIGN_CENTERED, c);
        x += H;
      }
    }
    if (!bClef) {
      const float T = QvMusicUtils::Get_fStaffCy(QV_STAFF_6_STRING_GUITAR_TAB, fScale);
      const float yL = f.yBottom + 0.5f * H - 0.45f * T, L = 0.8f * T;
      const wchar_t* awszLetters[3] = {L"B", L"A", L"T"};
      for (int zi = 0; zi < 3; ++zi)
        PlatedTabText(awszLetters[zi], x + 0.11f * L, yL + L * 0.33f * zi, x + 0.33f * L, yL + L * 0.33f * (zi + 1), c,
                      0.33f * L);
      x += 0.33f * L;
    }
    x += 0.5f * s;
    const double afColor[4] = {c[0], c[1], c[2], c[3]};
    if (spNotation->m_bShowKeySignature && eKey != 0 && bClef) QvSlide::Draw_KEY_SIGNATURE(vfLines, afColor, 5.0f, eKey, eStaff, x);
  }

  // The time signature, just before the music's first bar (drawn within the music's clip, so that it
  // scrolls away behind the clef).
  void Draw_TimeSignature(float fClefAndKey) {
    if (!spNotation->m_bShowTimeSignature || !bClef) return;
    float x = f.xLeft + fClefAndKey;
    const double afColor[4] = {c[0], c[1], c[2], c[3]};
    QvSlide::Draw_TIME_SIGNATURE(f.yBottom, f.yTop, vfLines, afColor, 5.0f, spNotation->Get_eTimeSignature(), eStaff, x);
  }
};

void DrawSlideCell_GL_STAFF_TAB(const QvSlide::qvStaffMusic& m, const boost::shared_ptr<const QvNotation>& spNotation,
                                float fScale, float fMusicWidth, float fClefAndKey) {
  const qvStaffFrame& f = m.f;
  qvStaffTabDraw staff(m, spNotation, fScale, fMusicWidth);
  if (f.bPick) {
    staff.Draw_Pick();
    return;
  }
  staff.Draw_LinesAndBars();
  staff.Draw_ClefAndKey();
  // A tablature's string lines run on under its held letters (its numbers are all behind them).
  if (!staff.bClef && f.xHeader > f.xLeft) {
    qvStaffFrame header = f;
    header.xLeft = f.xHeader, header.xEnd = std::min(f.xMusicFrom, f.xEnd);
    DrawBrokenStringLines(header, staff.vfLines, {}, staff.c);
  }
  // The music never over the clef: what scrolls past the cell's left goes behind it.
  const qvScopeMusicClip clip(f);
  staff.Draw_TimeSignature(fClefAndKey);
  // The notes first, then the groups that join them, the strokes in the staff's ink gathered till
  // the staff's draw ends.
  qvStaffInk ink(staff.c);
  DrawNotes(ink, m);
  if (!staff.bClef) DrawBrokenStringLines(f, staff.vfLines, m.mBoxes, staff.c);
  DrawGroups(ink, m);
}

}  // namespace

// ---- Braces and signatures ----

void QvSlide::DrawSlideCell_GL_BRACE(int iBrace, bool bSelected, float x, float fBottom, float, float fTop, float,
                                     const float* pfInk) {
  const int iElement = 158 + (iBrace != 0 ? 1 : 0) + (bSelected ? 2 : 0);
  const int iFrame = iBrace != 0 ? 0 : bSelected ? 10 : 6;
  float y1 = fBottom, y2 = fTop;
  if (iBrace != 0) {
    const float fMiddle = 0.5f * (fBottom + fTop), fHalf = 0.6f * (fTop - fBottom);
    y1 = fMiddle - fHalf;
    y2 = fMiddle + fHalf;
  }
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI_Ink(iElement, iFrame, x - 24.0f, y1, x, y2, pfInk);
}

void QvSlide::Draw_KEY_SIGNATURE(const std::vector<float>& vfLines, const double* pfColor, float, qvKeySignature eKey,
                                 qvStaff eStaff, float& x) {
  std::vector<qvNote> veNotes;
  qvAccidental eAccidental = QV_ACCIDENTAL_SHARP;
  QvMusicUtils::Get_KeySignature_eNotes(eKey, eStaff, true, &eAccidental, veNotes);
  if (vfLines.size() < 2) return;
  const float s = vfLines[1] - vfLines[0];
  const bool bDraw = m_ePipeMode == 0 && pfColor;
  float c[4] = {0, 0, 0, 0};
  if (bDraw) std::copy(pfColor, pfColor + 4, c);
  // The signs are drawn on the staff's own spacing (the font's stand on their baseline, not on
  // the line); a sign's right edge stands a spacing left of the x DrawAccidental is given.
  const float fHalf = eAccidental == QV_ACCIDENTAL_FLAT ? 0.3f * s : 0.4f * s;
  qvStaffInk ink;
  for (const qvNote eNote : veNotes) {
    if (bDraw)
      DrawAccidental(ink, eAccidental, x + fHalf + s,
                     QvMusicUtils::Get_fStaffPosY(eNote, 0, eStaff, eAccidental, vfLines, nullptr), s, c);
    x += s;
  }
}

void QvSlide::Draw_TIME_SIGNATURE(float fBottom, float fTop, const std::vector<float>& vfLines, const double* pfColor,
                                  float fSizeFactor, qvTimeSignature eSignature, qvStaff, float& x) {
  const qvTimeSignatureLayout T = Lay_OutTimeSignature(fBottom, fTop, vfLines, fSizeFactor, eSignature);
  if (m_ePipeMode == 0 && pfColor) {
    QvFontSelection font(QV_STANDARDFONT_SANS_REGULAR);
    float c[4];
    std::copy(pfColor, pfColor + 4, c);
    for (int ziNumber = 0; ziNumber < 2; ++ziNumber) {
      const std::wstring& wsz = T.awszNumbers[ziNumber];
      // The narrower number stands centred over or under the wider.
      const float x0 = x + 0.5f * T.fStep * static_cast<float>(T.nWidest - wsz.size());
      const float y1 = ziNumber == 0 ? fBottom + T.k : fBottom, y2 = ziNumber == 0 ? fTop : fBottom + T.k;
      for (std::size_t zi = 0; zi < wsz.size(); ++zi)
        DrawGlyph(QvMusicUtils::Get_eSonaraChar_NUMBER(static_cast<unsigned>(wsz[zi] - L'0')), x0 + T.fStep * zi, y1,
                  x0 + T.fStep * (zi + 1), y2, T.fSize, 0.5f, QV_TEXTALIGN_LEFT, c);
    }
  }
  x += T.fStep * static_cast<float>(T.nWidest);
}

// ---- The cell ----

namespace {

// The notation cell's frame drawn from its layout, step by step: the ground, the selection, the
// titles and diagrams, the staves and the play marker.
struct qvNotationCellDraw {
  const QvSlide& slide;
  const qvNotationCellFrame& F;
  const QvSlideCell& cell;
  const boost::shared_ptr<const QvNotation>& spNotation;
  const QvSoundIO& io;

  // The ground under the whole cell: the page behind (its picture, the 3D floor's grid) never shows
  // between or through the staves. A cell with no fill lays none: its staves lie over the page (the
  // templates' notation cells cross the instrument, which must stay seen). Staves taller than the
  // cell stand centred on it, past its edges: the ground reaches round them too.
  void Draw_Plate(float y0, float y1) const {
    if (slide.m_ePipeMode != 0 || !F.bFilled) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    const float m = kMarginPerScale * F.fScale;
    QvUniDrawer::FlatQuad_GL_2D(F.afPlate[0], F.afPlate[1], F.afPlate[2], F.afFill[3], F.x0,
                                std::min(y0, F.yBottom - m), F.x1, std::max(y1, F.yTop + m));
    glPopAttrib();
  }

  void Draw_Selection() const {
    if (cell.m_bSelected && !io.m_bSlideShow && !QvGeometry::m_bRendering && slide.m_ePipeMode == 0)
      QvUniDrawer::LineLoop_GL(F.x0, F.yBottom, F.x1, F.yTop, 1.0f, 1.0f, 0.0f, 0.3f * F.afFill[3], 1.0f);
  }

  // The chord titles and diagrams over the bars in view, above the staves.
  void Draw_TitlesAndDiagrams() const {
    if (!F.bTitleBlock) return;
    // A movie being drawn frame by frame, or playing, shows no selection.
    const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
    // (Asking for the post-animation redraw would add a frame to an export: only its state is read.)
    const bool bBusy = (spMovie && spMovie->Get_bActive()) || QvItem::m_bUpdatingPreview ||
                       QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning();
    double acFill[4] = {F.afFill[0], F.afFill[1], F.afFill[2], F.afFill[3] * cell.m_fItemAlpha};
    // A guitar or bass diagram is drawn on the cell's ground, as the staves are, and takes their
    // ink: the cell's own black vanished on the dark plate behind the set-up bass slide's staves.
    // A keyboard diagram lies on its own white ground and keeps the cell's colour.
    if (static_cast<qvSlideCell>(F.nKind) != QV_SLIDECELL_KEYBOARD_NOTATION) {
      float afInk[3] = {};
      InkOnPlate(F.afFill, F.afPlate, afInk);
      for (int i = 0; i < 3; ++i) acFill[i] = afInk[i];
    }
    double acStroke[4] = {F.acStroke[0], F.acStroke[1], F.acStroke[2], F.acStroke[3]};
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    if (F.bPick) glDisable(GL_BLEND);
    // The titles scroll with the music behind the clef held at the cell's left (as before, a long
    // bar's title still stands centred over its bar, past the cell's right if the bar runs on).
    qvStaffFrame behind = F.Get_StaffFrame(F.yTop, F.yBottom, true);
    behind.bClip = behind.xHeader > behind.xLeft;
    behind.xEnd = F.x1 + std::max(F.x1 - F.x0, 1.0f) * 4.0f;
    const qvScopeMusicClip clip(behind);
    // Where the staves start under them is the layout's (F.yStaves): the running y is not read.
    float fRunningY = F.yTop;
    slide.DrawSlideCell_GL_TITLE_DIAGRAMS(bBusy, F.fHeader, static_cast<float>(F.fMusicLeft), F.yBottom, F.x1, F.yTop,
                                          F.eInstrument, F.s * F.nLedger1, true, F.nKind, F.fScale, F.fBarWidth,
                                          F.fBeatWidth, F.fMusicWidth, F.fPlayedX, F.fOrigin, 0.0, 1.0, acFill,
                                          acStroke, 1.0f, fRunningY, &cell, spNotation, F.vTitled);
    glPopAttrib();
  }

  void Draw_Staves() const {
    if (F.vStaves.empty()) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    // The ink is untextured whatever the cell's own drawing left bound; pick colours must reach
    // the frame exactly.
    glDisable(GL_TEXTURE_2D);
    if (F.bPick) glDisable(GL_BLEND), glDisable(GL_LINE_SMOOTH), glDisable(GL_POLYGON_SMOOTH);
    // The staves of one group are joined by the brace left of the header, drawn after the group's
    // last staff; a group of one staff has none. It is the staves' ink: in the skin's own light
    // grey it stood white on a light page where it reached past the cell's ground.
    float afInk[4] = {0, 0, 0, F.afFill[3]};
    InkOnPlate(F.bSelected ? kSelectedInk : F.afFill, F.afPlate, afInk);
    auto itBrace = F.vBraces.begin();
    for (std::size_t zi = 0; zi < F.vStaves.size(); ++zi) {
      DrawSlideCell_GL_STAFF_TAB(F.vStaves[zi], spNotation, F.fScale, static_cast<float>(F.fMusicWidth),
                                 F.fClefAndKey);
      for (; itBrace != F.vBraces.end() && itBrace->ziAfter == zi; ++itBrace)
        if (!F.bPick)
          QvSlide::DrawSlideCell_GL_BRACE(0, spNotation->m_bSelected, F.Get_xHeader(), itBrace->yLow, F.x1,
                                          itBrace->yHigh, 1.0f, afInk);
    }
    glPopAttrib();
  }

  // The marker over the played bar, and while a position inside the slide plays, the bar under it.
  void Draw_PlayMarker() const {
    if (slide.m_ePipeMode != 0) return;
    unsigned ziBar = 0;
    double fFraction = 0.0;
    QvSlide::Get_fBeat_ziBar_fFraction(F.fTotalBeats * F.fPlayed, ziBar, fFraction, &slide);
    const double fBarStart = ziBar * F.fBarWidth + F.fOrigin;
    const float x = static_cast<float>(fBarStart + F.s + (F.fBarWidth - 2.5 * F.s) * fFraction);
    const float fSide = 0.028f * F.fScale;
    // The skin drawing leaves its texture state behind: keep it to the marker.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(QV_SUBTEX_ROUND_ICONS, 68, x - 0.5f * fSide, F.yTop - fSide,
                                                         x + 0.5f * fSide, F.yTop, 1.0f, 1);
    glPopAttrib();
    if (F.fPlayed > 0.0 && F.fPlayed < 1.0 && !F.vStaves.empty())
      QvUniDrawer::SolidQuad(x - 2.0f, F.fLowest, x + 2.0f, F.fHighest, 0.2f, 1.0f, 0.2f, 0.35f);
  }
};

}  // namespace

bool QvSlide::DrawSlideCell_GL(float x0, float y0, float x1, float y1, qvInstrument eInstrument, bool, unsigned nKind,
                               float fScale, boost::shared_ptr<QvSlideCell> spCell) {
  // A page cell is laid out from the cell first, with the notation shown if there is one (a slide
  // whose notation has no staff group still shows its text); its drawing only reads.
  if (Get_bPageCellKind(nKind))
    return spCell &&
           DrawSlideCell_GL_PAGE(x0, y0, x1, y1, nKind, *spCell, Lay_OutPageCell(spCell, fScale, QvLibrary::Get_spShownNotation()));
  qvLaidNotationCell laid;
  if (!Lay_OutNotationCellAt(x0, y0, x1, y1, eInstrument, nKind, fScale, spCell, &laid)) return false;
  return DrawNotationCell_GL(*spCell, laid);
}

bool QvSlide::DrawNotationCell_GL(const QvSlideCell& cell, const qvLaidNotationCell& laid) const {
  if (!laid.spFrame || !laid.spNotation) return true;
  const qvNotationCellFrame& frame = *laid.spFrame;
  const float y0 = laid.afBox[1], y1 = laid.afBox[3];
  const qvNotationCellDraw draw{*this, frame, cell, laid.spNotation, *QvSoundIO::Get_spSoundIO()};
  draw.Draw_Plate(y0, y1);
  draw.Draw_Selection();
  draw.Draw_TitlesAndDiagrams();
  draw.Draw_Staves();
  draw.Draw_PlayMarker();
  return true;
}

// ---- Diagnostic overlay ----

void QvSlide::Draw_ziBarMinMax(const std::pair<unsigned, unsigned>* pBars, float x, float fBottom, float xRight,
                               float fTop, float fOrigin, double fWidth) {
  std::vector<boost::shared_ptr<QvChange>> vspChanges;
  CollectChanges(nullptr, &vspChanges, nullptr);
  for (const boost::shared_ptr<QvChange>& spChange : vspChanges) {
    const double fMin = fOrigin + spChange->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN) * fWidth + 2.0;
    const double fMax = fOrigin + spChange->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX) * fWidth - 2.0;
    QvUniDrawer::SolidQuad(static_cast<float>(fMin), fBottom + 2.0f, static_cast<float>(fMax), fTop - 2.0f, 0.0f, 1.0f,
                           0.0f, 0.25f);
  }
  if (!pBars) return;
  const struct {
    float x0;
    const char* szFormat;
    unsigned ziBar;
  } aBoxes[] = {{x, "zbar_min=%i", pBars->first}, {xRight - 100.0f, "zbar_max=%i", pBars->second}};
  for (const auto& box : aBoxes) {
    char sz[40];
    std::snprintf(sz, sizeof sz, box.szFormat, static_cast<int>(box.ziBar));
    const std::wstring wsz(sz, sz + std::strlen(sz));
    QvUniDrawer::SolidQuad(box.x0, fTop - 20.0f, box.x0 + 100.0f, fTop, 0.0f, 0.0f, 0.0f, 1.0f);
    QvUniDrawer::Draw_TextRect(wsz.c_str(), QV_TEXTALIGN_CENTERED, box.x0, fTop - 20.0f, box.x0 + 100.0f, fTop, 1.0f,
                               0.0f, 0.0f, 1.0f, nullptr, 14.0f);
  }
}
