// QvChord's pictures of its selected voicing: the diagram of the inspector preview (a horizontal
// fretboard of four fret columns for guitar and bass, with open and muted markers, fret numbers
// and root dots, or two piano octaves with the sounding keys dotted for keyboard), the small icon
// (a vertical chord box or two keyboard octaves) and the same icon as vector paths of a drawing.
//
// Sections:
// ---- The inspector diagram ----
// ---- Hit boxes ----
// ---- The micro icon and the vector rendition ----
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CHORD_CELLS.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvKeptPicture.h"
#include "images/QvDrawing.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

#include <GL/gl.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cstdio>

// ---- The inspector diagram ----

namespace {
// The diagram grey.
constexpr float kDiagramGrey[4] = {0.9f, 0.9f, 0.9f, 1.0f};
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
  QvGeoGL::Lines_GL(kDiagramGrey[0], kDiagramGrey[1], kDiagramGrey[2], kDiagramGrey[3], QV_LINE_SEGMENTS, QV_DIMENSION_2D, 2, af, nullptr, fWidth);
}

void Text(const std::wstring& wsz, float x, float y) { QvStandardFontHost::Get_spHost()->DrawText_GL(wsz, x, y, kDiagramGrey, kTextSize); }

// Depth testing off for the diagram, the attribute state restored on every way out. Not set where
// the diagram's pieces only wait for the layers of the cells drawn together (bSet false): they are
// drawn later, in the state of the layers' end, and the whole state was pushed and put back about
// nothing, a chord cell at a time.
struct DiagramState {
  explicit DiagramState(bool bSet = true) : m_bSet(bSet) {
    if (!m_bSet) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
  }
  ~DiagramState() {
    if (m_bSet) glPopAttrib();
  }
  const bool m_bSet;
  DiagramState(const DiagramState&) = delete;
  DiagramState& operator=(const DiagramState&) = delete;
};
}  // namespace

void QvChordCellsHost::DrawDot_GL(int iKind, float x, float y, float fRadius, bool bOn, float fShadowOffset) {
  QvUniDrawer::DrawDot_GL(x, y, iKind, fRadius, bOn, fShadowOffset);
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
  const bool bVoicing = Get_bChordChosen() && m_ziVoicing < m_nVoicings;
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
    QvGeoGL::Lines_GL(kDiagramGrey[0], kDiagramGrey[1], kDiagramGrey[2], kDiagramGrey[3], QV_LINE_LOOP, QV_DIMENSION_2D, 4, af, nullptr, 1.0f);
  }
  for (int p : kBlackKeys) {
    const float xa = x0 + p * chromatic;
    const float xb = xa + chromatic;
    QvGeoGL::SolidQuad(xa, blackTop, xb, bottom, kDiagramGrey[0], kDiagramGrey[1], kDiagramGrey[2], kDiagramGrey[3]);
    const float af[8] = {xa, blackTop, xb, blackTop, xb, bottom, xa, bottom};
    QvGeoGL::Lines_GL(kDiagramGrey[0], kDiagramGrey[1], kDiagramGrey[2], kDiagramGrey[3], QV_LINE_LOOP, QV_DIMENSION_2D, 4, af, nullptr, 1.0f);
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

// ---- Hit boxes ----

bool QvChord::OnHitBBox(float x, float y, qvMouseAction eAction) {
  if (!m_upBoxes) return false;  // never drawn, nowhere to hit
  QvBBox& box = (*m_upBoxes)[1];
  if (!box.Get_b2DPointInside(x, y)) return false;
  if (eAction == qvMouseAction_LeftDown) {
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
  if (!m_upBoxes) return;
  for (const QvBBox& box : *m_upBoxes)
    box.Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

// ---- The micro icon and the vector rendition ------------------------------------------------------

namespace {
// Across a chord box: six strings at fifths of the width, four at thirds.
constexpr float kSixStrings[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
constexpr float kFourStrings[4] = {0.0f, 0.33f, 0.66f, 1.0f};
constexpr float kFretPositions[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

const float* StringPositions(int nStrings) { return nStrings == 4 ? kFourStrings : kSixStrings; }

std::wstring FretNumber(int iBase) {
  wchar_t wsz[16];
  std::swprintf(wsz, 16, L"%i", iBase);
  return wsz;
}

// The keys of a two-octave keyboard icon: a voicing entry below 12 marks the lower octave, any
// other the upper one; the root's keys are marked as roots, the others as pressed when asked.
void MarkKeyboardIcon(const QvCHORD_VOICING& voicing, qvNote eRoot, bool bPressed, bool aabPressed[2][12],
                      bool aabRoot[2][12]) {
  const int nNotes = std::min<int>(voicing.m_iEntry[6], 6);
  for (int zi = 0; zi < nNotes; ++zi) {
    const int v = voicing.m_iEntry[zi];
    if (v == -1) continue;
    const int iOctave = v < 12 ? 0 : 1;
    const int p = ((v % 12) + 12) % 12;
    if (bPressed) aabPressed[iOctave][p] = true;
    if (QvMusicUtils::Get_bSameNotes(static_cast<qvNote>(v), eRoot)) aabRoot[iOctave][p] = true;
  }
}
}  // namespace

namespace {

// The fingered squares of a micro icon, n of them (four corners each, in drawing order) in the
// colour, blended, as QvUniDrawer::SmoothQuad_GL_2D draws one: in one call, or one a square when
// the batches are off. One call draws them in the same order with the same state, so where two
// squares meet the second blends over the first as it would drawn by itself.
void ChordMicro_Squares(const float afColor[4], int n, const float* pfCorners) {
  if (n <= 0) return;
  if (!QvGeoGL::m_bBatchDraws) {
    const float aafColors[4][4] = {{afColor[0], afColor[1], afColor[2], afColor[3]},
                                   {afColor[0], afColor[1], afColor[2], afColor[3]},
                                   {afColor[0], afColor[1], afColor[2], afColor[3]},
                                   {afColor[0], afColor[1], afColor[2], afColor[3]}};
    for (int zi = 0; zi < n; ++zi) QvUniDrawer::SmoothQuad_GL_2D(pfCorners + 8 * zi, aafColors);
    return;
  }
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glShadeModel(GL_SMOOTH);
  glColor4f(afColor[0], afColor[1], afColor[2], afColor[3]);
  glBegin(GL_QUADS);
  for (int zi = 0; zi < 4 * n; ++zi) glVertex2f(pfCorners[2 * zi], pfCorners[2 * zi + 1]);
  glEnd();
  glPopAttrib();
}

// The fret box of n strings for a chord's micro icon in (x0, y0, x1, y1): open and muted strings
// above it, the strings and frets (the nut heavier), the fingered squares, the fret number when
// the voicing starts above the nut; the voicing's marks only when the chord has one (bVoicing).
void ChordMicro_Stringed(const boost::shared_ptr<QvChordCellsHost>& spHost,
                         const boost::shared_ptr<QvStandardFontHost>& spFont, const QvCHORD_VOICING& voicing,
                         bool bVoicing, int n, float x0, float y0, float x1, float y1, const float afColor[4],
                         bool bMuted) {
  const float r = afColor[0], g = afColor[1], b = afColor[2], fAlpha = afColor[3];
  // Everything below goes through QvDrawInLayer.
  const DiagramState state(!QvScopeDrawLayers::Get_bWaiting());
  const float* pfStrings = StringPositions(n);
  const int iBase = voicing.m_iEntry[6];
  const float m = 0.15f * std::min(x1 - x0, y1 - y0);
  const float left = x0 + m + 2.0f;
  const float w = x1 - left;
  const float yMarker = y1 - m / 2.0f;
  const float bottom = y1 - m - 2.0f;
  const float h = bottom - y0;
  // The pieces go in the layers of the cells drawn together (their dots, lines and squares each
  // one after another); drawn by itself the icon draws them at once, in this same order.
  if (bVoicing) {
    std::array<int, 6> aiKinds{};
    std::array<float, 6> afX{};
    int nDots = 0;
    for (int i = 0; i < n; ++i) {
      const int k = voicing.m_iEntry[i];
      if (k != 0 && k != -1) continue;
      aiKinds[static_cast<std::size_t>(nDots)] = k == 0 ? (r > 0.5f ? 7 : 5) : (r > 0.5f ? 6 : 4);
      afX[static_cast<std::size_t>(nDots++)] = left + pfStrings[i] * w;
    }
    if (nDots > 0)
      QvDrawInLayer(QV_DRAWLAYER_DOTS, [spHost, aiKinds, afX, nDots, yMarker, m, bMuted]() {
        for (int i = 0; i < nDots; ++i)
          spHost->DrawDot_GL(aiKinds[static_cast<std::size_t>(i)], afX[static_cast<std::size_t>(i)], yMarker, 0.7f * m,
                             !bMuted, kDotShadow);
      });
  }
  // The strings and the frets in one run, the nut (the last fret, heavier) after them in a layer
  // of its own: the squares below cover them, so they are drawn before them.
  const bool bNut = iBase == 1;
  QvDrawInLayer(QV_DRAWLAYER_LINES, [=]() {
    QvGeoLineBatch lines;
    for (int i = 0; i < n; ++i)
      lines.Add(r, g, b, fAlpha, left + pfStrings[i] * w, y0, left + pfStrings[i] * w, bottom, 1.0f);
    for (int j = 0; j < (bNut ? 4 : 5); ++j) {
      const float y = y0 + kFretPositions[j] * h;
      lines.Add(r, g, b, fAlpha, left, y, x1, y, 1.0f);
    }
  });
  if (bNut)
    QvDrawInLayer(QV_DRAWLAYER_NUT, [=]() {
      const float y = y0 + kFretPositions[4] * h;
      QvGeoGL::Line_GL_2D(r, g, b, fAlpha, left, y, x1, y, 3.0f);
    });
  if (bVoicing) {
    std::array<float, 6 * 8> afSquares{};
    int nSquares = 0;
    for (int i = 0; i < n; ++i) {
      const int k = voicing.m_iEntry[i];
      if (k < 1) continue;
      const float cx = left + pfStrings[i] * w;
      const float cy = bottom - (k - 1) * 0.25f * h - 0.125f * h;
      const float d = 0.09f * h;
      const float afCorners[8] = {cx - d, cy - d, cx + d, cy - d, cx + d, cy + d, cx - d, cy + d};
      std::copy(afCorners, afCorners + 8, afSquares.begin() + 8 * nSquares++);
    }
    const std::array<float, 4> afInk = {afColor[0], afColor[1], afColor[2], afColor[3]};
    if (nSquares > 0)
      QvDrawInLayer(QV_DRAWLAYER_SQUARES,
                    [afInk, nSquares, afSquares]() { ChordMicro_Squares(afInk.data(), nSquares, afSquares.data()); });
  }
  if (iBase != 1)
    QvDrawInLayer(QV_DRAWLAYER_NUMBER, [spFont, iBase, x0, y1, m, r, g, b]() {
      const float afNumber[4] = {r, g, b, 1.0f};
      spFont->DrawText_GL(FretNumber(iBase), x0 - m, y1 - 3.0f * m, afNumber, 2.0f * m);
    });
}

}  // namespace

namespace {

// The chord's name, centred over the micro icon in 8-point text.
void DrawMicroName(QvStandardFontHost& font, const std::wstring& wszName, float x0, float x1, float y0,
                   const float* afText) {
  const float fWidth = font.Get_fStringWidth(wszName, 8.0f);
  font.DrawText_GL(wszName, x0 + (x1 - x0) / 2.0f - fWidth / 2.0f, y0 + 2.0f, afText, 8.0f);
}

// The marks' and the keys' colours of the micro keyboard: the plain style's in the chord's own colour
// (the marks at a quarter of its alpha), the skinned style's the selection blue (lighter in the work
// box) and black.
void MicroKeyColours(bool bPlain, bool bWork, float r, float g, float b, float fAlpha, float* afMarker, float* afKey) {
  const float afPlainM[4] = {r, g, b, 0.25f * fAlpha}, afPlainK[4] = {r, g, b, fAlpha};
  const float afSkinM[4] = {0.37f, 0.61f, 0.99f, bWork ? 0.7f : 1.0f}, afSkinK[4] = {0.0f, 0.0f, 0.0f, fAlpha};
  std::copy(bPlain ? afPlainM : afSkinM, (bPlain ? afPlainM : afSkinM) + 4, afMarker);
  std::copy(bPlain ? afPlainK : afSkinK, (bPlain ? afPlainK : afSkinK) + 4, afKey);
}

// The kept picture of the micro icon at the size nSize, made on first use (the oldest of four
// dropped first).
QvKeptPicture& MicroPicture(std::vector<std::pair<std::uint64_t, boost::shared_ptr<QvKeptPicture>>>& v,
                            std::uint64_t nSize) {
  auto it = std::find_if(v.begin(), v.end(), [&](const auto& e) { return e.first == nSize; });
  if (it == v.end()) {
    if (v.size() >= 4) v.erase(v.begin());
    v.emplace_back(nSize, boost::make_shared<QvKeptPicture>());
    it = v.end() - 1;
  }
  return *it->second;
}

}  // namespace

void QvChord::DrawMicroIcon_GL(bool bName, qvFloatingBox eBox, qvInstrStyle eStyle, float x0, float y0, float x1,
                               float y1, float r, float g, float b, float a, float rText, float gText, float bText) {
  const float fAlpha = m_bMuted ? 0.3f * a : a;
  float ax0 = x0, ay0 = y0, ax1 = x1, ay1 = y1;  // the keyboard's area
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  // A bar whose chord nobody set shows the instrument bare and unnamed, not its stand-in's voicing.
  const bool bChosen = Get_bChordChosen();
  if (bName) {
    QvDrawInLayer(QV_DRAWLAYER_PICTURE, [spFont, wszName = bChosen ? Get_wszName() : std::wstring(), x0, x1, y0, rText,
                                         gText, bText, fAlpha]() {
      const float afText[4] = {rText, gText, bText, fAlpha};
      DrawMicroName(*spFont, wszName, x0, x1, y0, afText);
    });
    ax0 = x0 + 7.0f, ay0 = y0 + 12.0f, ax1 = x1 - 7.0f, ay1 = y1 - 3.0f;
  }
  glColor4f(r, g, b, fAlpha);
  const bool bVoicing = bChosen && m_ziVoicing < m_nVoicings;
  const QvCHORD_VOICING& voicing = Get_Voicing(m_ziVoicing);
  const boost::shared_ptr<QvChordCellsHost> spHost = QvChordCellsHost::Get_spHost();

  if (m_eChordInstrument != QV_CHORDINSTRUMENT_KEYBOARD) {
    const float afColor[4] = {r, g, b, fAlpha};
    ChordMicro_Stringed(spHost, spFont, voicing, bVoicing, m_eChordInstrument == QV_CHORDINSTRUMENT_BASS ? 4 : 6, x0,
                        y0, x1, y1, afColor, m_bMuted);
    return;
  }

  // The keyboard is one piece, in the layer of the cells' pictures (the chord is its section's
  // while the section's layers are drawn).
  QvDrawInLayer(QV_DRAWLAYER_PICTURE, [this, spHost, bVoicing, eBox, eStyle, ax0, ay0, ax1, ay1, r, g, b, fAlpha]() {
    glColor4f(r, g, b, fAlpha);
    DrawMicroKeyboard(*spHost, bVoicing, eBox, eStyle, ax0, ay0, ax1, ay1, r, g, b, fAlpha);
  });
}

void QvChord::DrawMicroKeyboard(QvChordCellsHost& host, bool bVoicing, qvFloatingBox eBox, qvInstrStyle eStyle,
                                float ax0, float ay0, float ax1, float ay1, float r, float g, float b, float fAlpha) {
  const QvCHORD_VOICING& voicing = Get_Voicing(m_ziVoicing);
  bool aabPressed[2][12] = {};
  bool aabRoot[2][12] = {};
  if (bVoicing) MarkKeyboardIcon(voicing, m_eNote, true, aabPressed, aabRoot);
  float afMarker[4], afKey[4];
  const bool bPlain = static_cast<int>(eStyle) == 0;
  if (bPlain && !m_bSelected && !Get_bParentSelected())
    QvUniDrawer::SolidQuad(ax0, ay0, ax1, ay1, 0.9f, 0.9f, 0.9f, fAlpha);
  const bool bWork = !bPlain && static_cast<int>(eBox) == host.Get_eFloatingBoxWork();
  MicroKeyColours(bPlain, bWork, r, g, b, fAlpha, afMarker, afKey);
  const float xMid = ax0 + (ax1 - ax0) / 2.0f;
  const auto Octaves = [&]() {
    for (int o = 0; o < 2; ++o)
      QvUniDrawer::Draw_KeyboardOctave_GL(false, o == 0 ? ax0 : xMid, ay0, o == 0 ? xMid : ax1, ay1, aabPressed[o],
                                          aabRoot[o], static_cast<int>(eStyle), afMarker[0], afMarker[1],
                                          afMarker[2], afMarker[3], afKey[0], afKey[1], afKey[2], afKey[3]);
  };
  // The skinned octaves, some hundred and fifty small primitives, are the same frame after frame: a
  // kept picture of them, one a size, is laid over in one quad. The plain style's stipple is laid
  // by window pixels, which a picture moved by whole pixels would not keep: it draws directly.
  if (static_cast<int>(eStyle) != 0 && !QvItem::m_ePipeMode) {
    QvKeptPictureKey size;
    for (const float f : {ax1 - ax0, ay1 - ay0, xMid - ax0}) size.Mix(f);
    QvKeptPictureKey look;
    look.Add(aabPressed, sizeof(aabPressed));
    look.Add(aabRoot, sizeof(aabRoot));
    look.Add(afMarker, sizeof(afMarker));
    look.Add(afKey, sizeof(afKey));
    look.Mix(static_cast<std::uint32_t>(eStyle));
    // Two pixels around: the outlines' lines fall on the rectangle's edges.
    if (MicroPicture(m_vMicroPictures, size.Get()).Draw_GL(look.Get() ^ size.Get(), ax0, ay0, ax1, ay1, 2.0f, Octaves))
      return;
  }
  Octaves();
}

namespace {

// What the two diagrams share: the drawing, the chord's colours (A its marks, dimmed when muted;
// B the strokes; W the white of the glow and the keys' ground; the text's), the line width and
// whether the chord has a degree and a voicing to mark.
struct qvChordAggPen {
  QvDrawing& drawing;
  boost::shared_ptr<QvItem> spThis;
  double afA[4], afB[4], afW[4], afText[4];
  float lw;
  bool bDegree, bVoicing;
};

boost::shared_ptr<QvDrawingPath> ChordAgg_Rect(QvDrawing& drawing, qvDrawingFill eFill, qvDrawingFill eStroke, float fWidth,
                                               const double* pfFill, const double* pfStroke, float xa, float ya, float xb,
                                               float yb) {
  return drawing.GenShape(QV_DRAWINGSHAPE_RECTANGLE, eFill, eStroke, fWidth, pfFill, pfStroke, xa, ya, xb, yb, 10.0f, 10,
                          0.0f, 0.0f, nullptr, nullptr);
}

// A blurred white rectangle behind the diagram.
void ChordAgg_Glow(const qvChordAggPen& pen, float xa, float ya, float xb, float yb, float fRadius) {
  const boost::shared_ptr<QvDrawingPath> spGlow =
      ChordAgg_Rect(pen.drawing, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1.0f, pen.afW, pen.afW, xa, ya, xb, yb);
  spGlow->m_bBlur = true;
  spGlow->m_fBlurX = spGlow->m_fBlurY = fRadius;
  spGlow->m_fBlurAlpha = 0.9f;
}

// The fret box of n strings under yTop: open and muted strings above it, the nut or the fret
// number, the fingered dots. The diagram is one layer; its fret number a text layer of its own.
void ChordAgg_Stringed(const qvChordAggPen& pen, const QvCHORD_VOICING& voicing, int n, float x0, float y0, float x1,
                       float y1, float yTop, bool bBackground) {
  QvDrawing& drawing = pen.drawing;
  const qvDrawingFill eNone = QV_DRAWINGFILL_NONE, eSolid = QV_DRAWINGFILL_SOLID;
  const float lw = pen.lw;
  const bool bMarks = pen.bDegree && pen.bVoicing;
  const float* pfStrings = StringPositions(n);
  const int iBase = voicing.m_iEntry[6];
  const float m = 0.15f * std::min(x1 - x0, y1 - y0);
  const float left = x0 + m + 2.0f, right = x1 - m - 2.0f, bottom = y1 - m - 2.0f;
  const float h = bottom - yTop;
  drawing.dwBeginLayer();
  if (bBackground) ChordAgg_Glow(pen, left, yTop, right, bottom, 0.3f * (right - left));
  drawing.dwLineWidth(lw);
  if (bMarks)
    for (int i = 0; i < n; ++i) {
      const int k = voicing.m_iEntry[i];
      if (k != 0 && k != -1) continue;
      drawing.dwDrawingPoint(k == 0 ? DW_POINT_RING : DW_POINT_CROSS);
      drawing.dwPointSize(0.7f * m);
      drawing.dwBegin(DW_MODE_POINTS);
      drawing.dwVertex2f(left + pfStrings[i] * (right - left), y1 - m / 2.0f);
      drawing.dwEnd();
    }
  ChordAgg_Rect(drawing, eNone, eSolid, lw, pen.afA, pen.afB, left, yTop, right, bottom);
  drawing.dwFill(QV_PATHPART_FILL, eNone);
  drawing.dwFill(QV_PATHPART_STROKE, eSolid);
  drawing.dwBegin(DW_MODE_LINES);
  for (int i = 1; i + 1 < n; ++i) {
    drawing.dwVertex2f(left + pfStrings[i] * (right - left), yTop);
    drawing.dwVertex2f(left + pfStrings[i] * (right - left), bottom);
  }
  for (int j = 0; j < 5; ++j) {
    if (j == 4 && iBase == 1) continue;
    drawing.dwVertex2f(left, yTop + kFretPositions[j] * h);
    drawing.dwVertex2f(right, yTop + kFretPositions[j] * h);
  }
  drawing.dwEnd();
  if (iBase == 1) ChordAgg_Rect(drawing, eSolid, eSolid, lw, pen.afA, pen.afB, left, bottom, right, bottom + lw);
  if (bMarks) {
    drawing.dwDrawingPoint(DW_POINT_DOT);
    drawing.dwPointSize(0.18f * h);
    drawing.dwBegin(DW_MODE_POINTS);
    for (int i = 0; i < n; ++i) {
      const int k = voicing.m_iEntry[i];
      if (k < 1) continue;
      drawing.dwVertex2f(left + pfStrings[i] * (right - left), bottom - (k - 1) * 0.25f * h - 0.125f * h);
    }
    drawing.dwEnd();
  }
  drawing.dwEndLayer();
  if (iBase != 1)
    drawing.GenLayer_Text(FretNumber(iBase), L"Helvetica", 10.0f, QV_TEXTALIGN_CENTERED, false, false, false, pen.afText,
                          0, x0, y1 - 3.0f * m, x0 + m, y1 - m, pen.spThis);
}

// Two octaves of keys on a white ground under yTop, the voicing's keys pressed, its root marked.
void ChordAgg_Keyboard(const qvChordAggPen& pen, const QvCHORD_VOICING& voicing, qvNote eRoot, float x0, float x1,
                       float y1, float yTop, bool bBackground, const boost::shared_ptr<QvDrawing>& spDrawing) {
  const float ax0 = x0 + 5.0f, ax1 = x1 - 5.0f, ay1 = y1 - 5.0f;
  bool aabPressed[2][12] = {};
  bool aabRoot[2][12] = {};
  if (pen.bVoicing) MarkKeyboardIcon(voicing, eRoot, pen.bDegree, aabPressed, aabRoot);
  if (bBackground) ChordAgg_Glow(pen, ax0, yTop, ax1, ay1, 0.4f * (ay1 - yTop));
  ChordAgg_Rect(pen.drawing, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, pen.lw, pen.afW, pen.afW, ax0, yTop, ax1, ay1);
  const double afClear[4] = {pen.afA[0], pen.afA[1], pen.afA[2], 0.0};
  const float xMid = ax0 + (ax1 - ax0) / 2.0f;
  QvUniDrawer::Draw_KeyboardOctave_AGG(pen.bDegree, false, ax0, yTop, xMid, ay1, aabPressed[0], aabRoot[0], pen.afA,
                                       afClear, false, spDrawing);
  QvUniDrawer::Draw_KeyboardOctave_AGG(pen.bDegree, false, xMid, yTop, ax1, ay1, aabPressed[1], aabRoot[1], pen.afA,
                                       afClear, false, spDrawing);
}

}  // namespace

bool QvChord::Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing, qvInstrument,
                       bool bName, unsigned eCell, bool bBackground) {
  if (!spDrawing) {
    if (!m_spDrawing) m_spDrawing = boost::make_shared<QvDrawing>();
    spDrawing = m_spDrawing;
  }
  QvDrawing& drawing = *spDrawing;
  const boost::shared_ptr<QvItem> spThis = shared_from_this();
  drawing.dwDrawingSrc(spThis);
  if (spDrawing == m_spDrawing) {
    drawing.Set_nNx(static_cast<unsigned>(std::max(0.0f, x1 - x0)));
    drawing.Set_nNy(static_cast<unsigned>(std::max(0.0f, y1 - y0)));
  }
  if (drawing.m_eFill != QV_DRAWINGFILL_NONE) {
    drawing.m_eFill = QV_DRAWINGFILL_NONE;
    drawing.Set_bModified(true);
  }
  // Only the 2D Keyboard, Guitar and Bass cells show a chord.
  if (eCell < 7 || eCell > 9) return true;

  const bool bDegree = m_eDegree != QV_DEGREE_UNASSIGNED;
  // A cell over a bar whose chord nobody set shows no name and no voicing: no made-up chord.
  const bool bChosen = Get_bChordChosen();
  const double g = bDegree ? 0.0 : 0.5;
  const qvChordAggPen pen{drawing,
                          spThis,
                          {g, g, g, m_bMuted ? 0.3 : 1.0},
                          {g, g, g, 1.0},
                          {1.0, 1.0, 1.0, 1.0},
                          {g, g, g, 1.0},
                          std::max(0.02f * (x1 - x0), 2.0f),
                          bDegree,
                          bChosen && m_ziVoicing < m_nVoicings};
  if (bName && bChosen)
    drawing.GenLayer_Text(Get_wszName(), L"Helvetica", 9.0f, QV_TEXTALIGN_CENTERED, false, false, false, pen.afText, 0,
                          x0, y0, x1, y0 + 16.0f, spThis);
  const float yTop = y0 + 16.0f;
  drawing.dwColor4f(QV_PATHPART_FILL, float(pen.afA[0]), float(pen.afA[1]), float(pen.afA[2]), float(pen.afA[3]));
  drawing.dwColor4f(QV_PATHPART_STROKE, float(pen.afB[0]), float(pen.afB[1]), float(pen.afB[2]), float(pen.afB[3]));
  const QvCHORD_VOICING& voicing = Get_Voicing(m_ziVoicing);
  if (m_eChordInstrument != QV_CHORDINSTRUMENT_KEYBOARD)
    ChordAgg_Stringed(pen, voicing, m_eChordInstrument == QV_CHORDINSTRUMENT_BASS ? 4 : 6, x0, y0, x1, y1, yTop, bBackground);
  else
    ChordAgg_Keyboard(pen, voicing, m_eNote, x0, x1, y1, yTop, bBackground, spDrawing);
  return true;
}
