// QvChord's diagram of its selected voicing in the inspector preview: a horizontal fretboard of
// four fret columns for guitar and bass, with open and muted markers, fret numbers and root dots,
// or two piano octaves with the sounding keys dotted for keyboard.
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CHORD_CELLS.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

#include <GL/gl.h>


namespace {
// The diagram grey.
constexpr float kGrey[4] = {0.9f, 0.9f, 0.9f, 1.0f};
constexpr float kTextSize = 11.0f;
constexpr float kDotRadius = 5.0f;
constexpr float kDotShadow = 4.0f;
constexpr int kFretColumns = 4;
constexpr int kBlackKeys[5] = {1, 3, 6, 8, 10};
// The white-key index of each pitch class; -1 for black keys.
constexpr int kWhiteIndex[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
const wchar_t* const kWhiteLetters[7] = {L"C", L"D", L"E", L"F", L"G", L"A", L"B"};

void Line(float x0, float y0, float x1, float y1, float fWidth) {
  const float af[4] = {x0, y0, x1, y1};
  QvGeoGL::Lines_GL(kGrey[0], kGrey[1], kGrey[2], kGrey[3], 0, false, 2, af, fWidth);
}

void Text(const std::wstring& wsz, float x, float y) { QvStandardFontHost::Get_spHost()->DrawText_GL(wsz, x, y, kGrey, kTextSize); }

// Depth testing off for the diagram, the attribute state restored on every way out.
struct DiagramState {
  DiagramState() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
  }
  ~DiagramState() { glPopAttrib(); }
  DiagramState(const DiagramState&) = delete;
  DiagramState& operator=(const DiagramState&) = delete;
};
}  // namespace

void QvChordCellsHost::DrawDot_GL(int, float x, float y, float fRadius, bool, float) {
  QvGeoGL::SolidQuad(x - fRadius, y - fRadius, x + fRadius, y + fRadius, kGrey[0], kGrey[1], kGrey[2], kGrey[3]);
}

bool QvChord::Draw_GL(float x0, float y0, float x1, float y1, bool bShow, float fValue, QvSliderData*) {
  const float c = y0 + (y1 - y0) / 2.0f;
  return DrawChord_GL(x0, c - 27.0f + 10.0f, x1, c + 27.0f + 10.0f, bShow, fValue, false);
}

bool QvChord::DrawChord_GL(float x0, float y0, float x1, float y1, bool bShow, float, bool) {
  const DiagramState state;
  if (!bShow) return true;
  if (m_eChordInstrument == QV_CHORDINSTRUMENT_KEYBOARD) {
    const float xMid = x0 + (x1 - x0) / 2.0f;
    DrawPianoOctave_GL(x0, y0, xMid, y1, 1, false);
    DrawPianoOctave_GL(xMid, y0, x1, y1, 2, false);
    return true;
  }
  const QvCHORD_VOICING& voicing = Get_Voicing(m_ziVoicing);
  const bool bVoicing = m_ziVoicing < m_nVoicings;
  const int n = m_eChordInstrument == QV_CHORDINSTRUMENT_BASS ? 4 : 6;
  const int iBase = voicing.m_iEntry[6];
  const float top = y0 + 10.0f;
  const float bottom = y1 - 4.0f;
  const float spacing = (bottom - top) / static_cast<float>(n - 1);
  const float left = x0 + 8.0f;
  const float fretWidth = (x1 - left) / kFretColumns;
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  const boost::shared_ptr<QvChordCellsHost> spHost = QvChordCellsHost::Get_spHost();

  for (int j = 0; j <= kFretColumns; ++j) Line(left + j * fretWidth, top, left + j * fretWidth, bottom, 1.0f);
  if (iBase == 1) Line(left, top, left, bottom + 1.0f, 3.0f);
  for (int i = 0; i < n; ++i) Line(left, top + i * spacing, x1, top + i * spacing, 1.0f);
  if (bVoicing)
    for (int i = 0; i < n; ++i) {
      const int k = voicing.m_iEntry[i];
      if (k == 0 || k == -1) Text(k == 0 ? L"o" : L"x", x0, top + i * spacing - 2.0f);
    }
  for (int j = 0; j < kFretColumns; ++j) {
    const std::wstring wszFret = std::to_wstring(iBase + j);
    Text(wszFret, left + j * fretWidth + fretWidth / 2.0f - spFont->Get_fStringWidth(wszFret, kTextSize) / 2.0f, y0);
  }
  if (!bVoicing) return true;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      const int k = voicing.m_iEntry[i];
      if (k < 1) continue;
      if (pass == 1 && !QvMusicUtils::Get_bTonicFretNote(i + 1, iBase + k - 1, m_eNote)) continue;
      spHost->DrawDot_GL(pass, left + k * fretWidth - fretWidth / 2.0f, top + i * spacing, kDotRadius, true, kDotShadow);
    }
  return true;
}

bool QvChord::DrawPianoOctave_GL(float x0, float y0, float x1, float y1, int iOctave, bool) {
  const float chromatic = (x1 - x0) / 12.0f;
  const float white = (x1 - x0) / 7.0f;
  const float top = y0 + 10.0f;
  const float bottom = y1 - 4.0f;
  const float blackTop = top + 0.33f * (bottom - top);
  for (int j = 0; j < 7; ++j) {
    const float af[8] = {x0 + j * white, top, x0 + (j + 1) * white, top, x0 + (j + 1) * white, bottom, x0 + j * white, bottom};
    QvGeoGL::Lines_GL(kGrey[0], kGrey[1], kGrey[2], kGrey[3], 2, false, 4, af, 1.0f);
  }
  for (int p : kBlackKeys) {
    const float xa = x0 + p * chromatic;
    const float xb = xa + chromatic;
    QvGeoGL::SolidQuad(xa, blackTop, xb, bottom, kGrey[0], kGrey[1], kGrey[2], kGrey[3]);
    const float af[8] = {xa, blackTop, xb, blackTop, xb, bottom, xa, bottom};
    QvGeoGL::Lines_GL(kGrey[0], kGrey[1], kGrey[2], kGrey[3], 2, false, 4, af, 1.0f);
  }
  if (m_ziVoicing < m_nVoicings) {
    const QvCHORD_VOICING& voicing = Get_Voicing(m_ziVoicing);
    const int nNotes = voicing.m_iEntry[6] < 6 ? voicing.m_iEntry[6] : 6;
    // The two octaves start at the C at or below the voicing's lowest note: a voicing of sounding
    // notes (middle C is 60) shows where a voicing of pitch classes would, and one that reaches
    // into the second octave keeps its shape.
    int iLowest = -1;
    for (int zi = 0; zi < nNotes; ++zi)
      if (voicing.m_iEntry[zi] >= 0 && (iLowest < 0 || voicing.m_iEntry[zi] < iLowest)) iLowest = voicing.m_iEntry[zi];
    const int lo = (iLowest > 0 ? iLowest / 12 * 12 : 0) + (iOctave == 1 ? 0 : 12);
    const boost::shared_ptr<QvChordCellsHost> spHost = QvChordCellsHost::Get_spHost();
    for (int zi = 0; zi < nNotes; ++zi) {
      const int v = voicing.m_iEntry[zi];
      if (v < lo || v > lo + 11) continue;
      const int pc = v - lo;
      const bool bBlack = kWhiteIndex[pc] < 0;
      const float x = bBlack ? x0 + pc * chromatic + chromatic / 2.0f : x0 + kWhiteIndex[pc] * white + white / 2.0f;
      const float y = bBlack ? blackTop + 5.0f : blackTop - 5.0f;
      const int iKind = QvMusicUtils::Get_bTonicKeybedNote(static_cast<qvNote>(v), m_eNote) ? 1 : 0;
      spHost->DrawDot_GL(iKind, x, y, kDotRadius, true, kDotShadow);
    }
  }
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  for (int j = 0; j < 7; ++j)
    Text(kWhiteLetters[j], x0 + j * white + white / 2.0f - spFont->Get_fStringWidth(kWhiteLetters[j], kTextSize) / 2.0f, y0);
  return true;
}

bool QvChord::OnHitBBox(float x, float y, qvMouseAction eAction) {
  QvBBox& box = m_abbox[1];
  if (!box.Get_b2DPointInside(x, y)) return false;
  if (static_cast<int>(eAction) == 1) {
    const boost::shared_ptr<QvItemHost> spItemHost = QvItemHost::Get_spItemHost();
    bool bKey = false;
    for (unsigned zi = 0; zi < 4; ++zi) bKey = bKey || spItemHost->Get_bGUIKeyDown(zi);
    spItemHost->SelectAfterCreation(shared_from_this(), !bKey, false);
    QvChordCellsHost::Get_spHost()->ShowOnInstrument(boost::static_pointer_cast<QvChord>(shared_from_this()), !bKey);
  }
  box.m_bHit = true;
  return true;
}

void QvChord::Draw_Screen_HitBBox() {
  for (const QvBBox& box : m_abbox)
    box.Draw_GL(static_cast<qvGeoDrawMode>(1), false, false, static_cast<qvColorIndex>(16), false, false);
}
