// A text cell's content: its own line or block of lines, or one automatic value of the slide (the
// tempo with its note sign, the time signature as on a staff, a notation symbol), placed by the
// cell's alignment in the one-line box the page layout hands over.
#include "generic/slide/GGENERIC_SLIDE.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "basics/QvTextEditModel.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_TYPING.h"
#include "geometry/QvKeptPicture.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

namespace {

struct qvTextPlace {
  float x0, y0, x1, y1, s, fFactor;
  qvTextAlign eAlign;
  float afColor[4];
};

// The box the text is laid in, as the typing finds its lines in it too.
qvTypedBox TypedBox(const qvTextPlace& p) { return {p.x0, p.y0, p.x1, p.y1, p.s, p.fFactor, p.eAlign}; }

// Where a line of that width starts.
float LineX(const qvTextPlace& p, float w) { return QvSlideCellTyping::Get_fLineX(TypedBox(p), w); }

// Where a run of that width starts: at the edges themselves, no inset.
float RunX(const qvTextPlace& p, float w) {
  switch (p.eAlign) {
    case QV_TEXTALIGN_RIGHT: return p.x1 - w;
    case QV_TEXTALIGN_CENTERED: return 0.5f * (p.x0 + p.x1) - 0.5f * w;
    default: return p.x0;
  }
}

// A light text lies over the page's grey ramp, where white reads only 3.3:1, and over whatever the
// instrument or a model shows there: a thin near-black halo hugging its glyphs is what the text is
// read against, so that it keeps 4.5:1 or more on any of them while the page and what lies on it stay
// as they are a few pixels away from the glyphs.
bool LightText(const qvTextPlace& p) {
  const double afText[3] = {p.afColor[0], p.afColor[1], p.afColor[2]};
  double afOn[3];
  QvUniDrawer::Get_cTextOnFace(afText, afOn);
  return afOn[0] < 0.5;  // black would read on it: the text is light
}

// The glyphs drawn at a ring of offsets about their place, in the colour: a halo r wide, the inner
// ring closing the gaps between the outer one's copies.
void DrawHaloRings(const std::wstring& wszText, float x, float y, float s, float r, const float afColor[4]) {
  QvStandardFontHost& font = QvStandardFontHost::Get();
  constexpr int kSteps = 16;
  for (const float fRing : {r, 0.5f * r}) {
    for (int i = 0; i < kSteps; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSteps;
      font.DrawText_GL(wszText, x + fRing * std::cos(a), y + fRing * std::sin(a), afColor, s);
    }
  }
}

// The text in its colour at (x, y); a light one over a near-black halo some 7% of the text size wide
// (two pixels at the least). The halo's thirty-two copies of the text and the text over them are the
// same frame after frame: drawn once in white into a kept mask of what each covers, which later
// frames lay in the halo's and the text's colours as one quad, made again when the text, its font
// (or the font's host), size, colour, way of drawing glyphs or place (a fraction of a pixel, its
// scale) changes. Where no mask can stand in, or the font cannot tell the glyphs' box, both are drawn
// here.
void DrawTextAt(const qvTextPlace& p, const std::wstring& wszText, float x, float y) {
  QvStandardFontHost& font = QvStandardFontHost::Get();
  if (p.afColor[3] <= 0.0f || !LightText(p)) {
    font.DrawText_GL(wszText, x, y, p.afColor, p.s);
    return;
  }
  const float afHalo[4] = {0.0f, 0.0f, 0.04f, p.afColor[3]};
  const float r = std::max(2.0f, 0.07f * p.s);
  float afBox[4];
  if (!wszText.empty() && font.Get_fStringBox(wszText, p.s, afBox)) {
    QvKeptPictureKey key;
    key.Add(wszText.data(), wszText.size() * sizeof(wchar_t));
    key.Add(p.afColor, sizeof(p.afColor));
    for (const float f : {p.s, r}) key.Mix(f);
    key.Mix(static_cast<std::uint32_t>(font.Get_eStandardFont()));
    key.Mix(font.Get_nGlyphLook());
    key.Mix(QvStandardFontHost::Get_nInstalled());
    // A glyph's bitmap covers the whole pixels its outline touches: a tenth of the size more around
    // the outlines' box than the rings reach holds them.
    const float m = r + 0.1f * p.s + 1.0f;
    const float afWhite[4] = {1.0f, 1.0f, 1.0f, p.afColor[3]}, afNone[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    const auto Halo = [&] {
      // The font reads its glyphs texel by texel once it has drawn them (it leaves their texture bound
      // for the next text to set so); the mask is often their first drawing at this size. A first
      // drawing of no alpha, which changes no pixel, lets every copy be read as a later frame's are.
      font.DrawText_GL(wszText, x, y, afNone, p.s);
      DrawHaloRings(wszText, x, y, p.s, r, afWhite);
    };
    const auto Text = [&] { font.DrawText_GL(wszText, x, y, afWhite, p.s); };
    if (font.Get_KeptHalos().Draw_GL(key.Get(), x + afBox[0] - m, y + afBox[1] - m, x + afBox[2] + m, y + afBox[3] + m,
                                     1.0f, afHalo, Halo, p.afColor, Text))
      return;
  }
  DrawHaloRings(wszText, x, y, p.s, r, afHalo);
  font.DrawText_GL(wszText, x, y, p.afColor, p.s);
}

void DrawLine(const qvTextPlace& p, const std::wstring& wszText, float y) {
  QvStandardFontHost& font = QvStandardFontHost::Get();
  const float x = LineX(p, font.Get_fStringWidth(wszText, p.s));
  DrawTextAt(p, wszText, x, y);
}

void DrawBlock(const qvTextPlace& p, const std::vector<std::wstring>& vwszLines) {
  const float n = static_cast<float>(vwszLines.size());
  const float yTop = 0.5f * (p.y0 + p.y1) + 0.5f * n * p.s;
  for (std::size_t zi = 0; zi < vwszLines.size(); ++zi)
    DrawLine(p, vwszLines[zi], yTop - static_cast<float>(zi + 1) * p.s);
}

// The cell's lines at the size that keeps them inside the page (wrapped when that size alone
// would go below its floor), centred on the box as one block: as the cell's layout fitted them.
void DrawFitted(qvTextPlace p, const QvSlide::qvPageCellLayout& layout) {
  const std::vector<std::wstring>& vwszLines = layout.vwszFitted;
  if (vwszLines.empty()) return;
  p.s = layout.fFittedSize;
  if (vwszLines.size() >= 2) {
    DrawBlock(p, vwszLines);
    return;
  }
  DrawLine(p, vwszLines.front(), 0.5f * (p.y0 + p.y1) - 0.5f * p.s);
}

// A text being typed into: its lines as typed (an empty line and the spaces at a line's ends still
// take their room, so that the caret has somewhere to stand), the selection lit behind them and the
// caret where the next character goes.
void DrawTyped(const qvTextPlace& p, const QvTextEditModel& model) {
  const std::wstring& wszText = model.Get_wszText();
  const std::size_t ziSelStart = model.Get_ziSelectionStart(), ziSelEnd = model.Get_ziSelectionEnd();
  // The lit selection: the editors' blue, half covering, under light and dark text alike.
  const float afLit[4] = {0.2f, 0.45f, 1.0f, 0.55f};
  for (const qvTypedLine& line : QvSlideCellTyping::Lay_OutLines(wszText, TypedBox(p))) {
    const std::size_t ziStart = line.ziStart, ziEnd = line.ziEnd;
    const float x = line.x, y = line.y;
    // A line drawn character after character has its caret after the width of those before it; a
    // shaped one (a letter with its marks, joined letters, a right-to-left run) where the font laid
    // out its characters' clusters, and a selection lit over the characters' spans wherever they lie.
    const std::vector<qvCharSpan>& vSpans = line.vSpans;
    const auto xAt = [&](std::size_t zi) { return QvSlideCellTyping::Get_fCaretX(wszText, line, p.s, zi); };
    const std::size_t ziLitStart = std::max(ziSelStart, ziStart), ziLitEnd = std::min(ziSelEnd, ziEnd);
    if (line.bShaped && ziLitStart < ziLitEnd) {
      std::vector<std::pair<float, float>> vLit;
      for (std::size_t zi = ziLitStart; zi < ziLitEnd; ++zi)
        vLit.emplace_back(vSpans[zi - ziStart].fLeft, vSpans[zi - ziStart].fRight);
      std::sort(vLit.begin(), vLit.end());
      // Spans that touch are lit as one quad, so that no seam shows between them.
      for (std::size_t zi = 0; zi < vLit.size();) {
        float fRight = vLit[zi].second;
        std::size_t ziNext = zi + 1;
        while (ziNext < vLit.size() && vLit[ziNext].first <= fRight + 0.01f) fRight = std::max(fRight, vLit[ziNext++].second);
        QvUniDrawer::FlatQuad_GL_2D(afLit[0], afLit[1], afLit[2], afLit[3], x + vLit[zi].first, y - 0.2f * p.s,
                                    x + fRight, y + 0.95f * p.s);
        zi = ziNext;
      }
    } else if (ziLitStart < ziLitEnd || (ziSelStart < ziStart && ziSelEnd > ziEnd)) {
      QvUniDrawer::FlatQuad_GL_2D(afLit[0], afLit[1], afLit[2], afLit[3], xAt(ziLitStart), y - 0.2f * p.s,
                                  ziLitEnd > ziLitStart ? xAt(ziLitEnd) : xAt(ziLitStart) + 0.3f * p.s, y + 0.95f * p.s);
    }
    DrawTextAt(p, wszText.substr(ziStart, ziEnd - ziStart), x, y);
    const std::size_t ziCaret = model.Get_ziCaret();
    if (ziCaret >= ziStart && ziCaret <= ziEnd && QvSlideCellTyping::Get_bCaretShown()) {
      // A bar a twelfth of the text size wide, so that it keeps its weight at any size of the page.
      const float xCaret = xAt(ziCaret) + 0.02f * p.s;
      QvUniDrawer::FlatQuad_GL_2D(p.afColor[0], p.afColor[1], p.afColor[2], 1.0f, xCaret, y - 0.2f * p.s,
                                  xCaret + p.s / 12.0f, y + 0.95f * p.s);
    }
  }
}

// The tempo: a quarter note five text sizes high, the number straight after it.
void DrawTempo(const qvTextPlace& p, const std::wstring& wszText) {
  QvStandardFontHost& font = QvStandardFontHost::Get();
  // The design's private-use sign for the tempo is the music font's quarter note.
  const std::wstring wszNote = QvMusicUtils::Get_wszSonaraChar(QV_SONARACHAR_QUARTER_UP, true);
  const float fNote = 5.0f * p.s;
  float g = 0.0f;
  {
    const QvFontSelection music(QV_STANDARDFONT_MUSIC);
    g = font.Get_fStringWidth(wszNote, fNote);
  }
  const float w = font.Get_fStringWidth(wszText, p.s);
  const float x = RunX(p, g + w), y = 0.5f * (p.y0 + p.y1) - 0.5f * p.s;
  {
    const QvFontSelection music(QV_STANDARDFONT_MUSIC);
    font.DrawText_GL(wszNote, x, y, p.afColor, fNote);
  }
  font.DrawText_GL(wszText, x + g, y, p.afColor, p.s);
}

void DrawSymbol(const qvTextPlace& p, qvNotationSymbol eSymbol) {
  const QvFontSelection music(QV_STANDARDFONT_MUSIC);
  const qvSonaraChar eGlyph = QvMusicUtils::Get_eNotationSymbol_To_eSonaraChar(eSymbol, QV_STEMDIRECTION_UP);
  const std::wstring wszGlyph = QvMusicUtils::Get_wszSonaraChar(eGlyph, true);
  QvUniDrawer::Draw_TextRect(wszGlyph.c_str(), p.eAlign, p.x0, p.y0, p.x1, p.y1, p.afColor[0], p.afColor[1],
                             p.afColor[2], p.afColor[3], nullptr, 2.5f * p.s);
}

// The time signature as a treble staff shows it, the staff's five lines spread over the box and
// the signature measured first to be placed by the alignment. Without a notation, 4/4.
void DrawTimeSignature(const qvTextPlace& p, const double* pcFill,
                       const boost::shared_ptr<const QvNotation>& spNotation) {
  const qvTimeSignature eTime = spNotation ? spNotation->Get_eTimeSignature() : QV_TIMESIGNATURE_DEFAULT;
  const unsigned nLines = std::max(2u, QvMusicUtils::Get_nStaffLines(QV_STAFF_TREBLE_CLEF));
  std::vector<float> vfLines;
  for (unsigned zi = 0; zi < nLines; ++zi) vfLines.push_back(p.y0 + (p.y1 - p.y0) * static_cast<float>(zi) / (nLines - 1));
  const float w = QvSlide::Get_fTimeSignatureCx(p.y0, p.y1, vfLines, 5.0f, eTime);
  float x = RunX(p, w);
  QvSlide::Draw_TIME_SIGNATURE(p.y0, p.y1, vfLines, pcFill, 5.0f, eTime, QV_STAFF_TREBLE_CLEF, x);
}

}  // namespace

bool QvSlide::DrawSlideCell_GL_TEXT(float x0, float y0, float x1, float y1,
                                    const boost::shared_ptr<const QvNotation>& spNotation, float fFactor,
                                    const QvSlideCell& cell, const qvPageCellLayout& layout) {
  if (m_ePipeMode != 0) return true;
  const double* pcFill = layout.acFill;
  qvTextPlace p{x0, y0, x1, y1, layout.fTextSize, fFactor, cell.m_eTextAlign,
                {static_cast<float>(pcFill[0]), static_cast<float>(pcFill[1]), static_cast<float>(pcFill[2]),
                 static_cast<float>(pcFill[3])}};
  switch (cell.m_eTextAuto) {
    case QV_TEXTAUTO_CUSTOM: {
      if (const QvTextEditModel* pTyped = QvSlideCellTyping::Get_pModel(&cell)) {
        DrawTyped(p, *pTyped);
        break;
      }
      DrawFitted(p, layout);
      break;
    }
    case QV_TEXTAUTO_BPM:
      DrawTempo(p, layout.wszAuto);
      break;
    case QV_TEXTAUTO_TIME_SIGNATURE:
      DrawTimeSignature(p, pcFill, spNotation);
      break;
    case QV_TEXTAUTO_SYMBOL:
      DrawSymbol(p, cell.m_eTextSymbol);
      break;
    default:
      DrawFitted(p, layout);
      break;
  }
  return true;
}
