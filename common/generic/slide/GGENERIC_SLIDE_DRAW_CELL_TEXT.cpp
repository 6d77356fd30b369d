// A text cell's content: its own line or block of lines, or one automatic value of the slide (the
// tempo with its note sign, the time signature as on a staff, a notation symbol), placed by the
// cell's alignment in the one-line box the page layout hands over.
#include "generic/slide/GGENERIC_SLIDE.h"

#include <algorithm>
#include <string>
#include <vector>

#include "generic/slide/GGENERIC_SLIDE_CELL.h"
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

// Where a line of that width starts.
float LineX(const qvTextPlace& p, float w) {
  switch (p.eAlign) {
    case QV_TEXTALIGN_RIGHT: return p.x1 - p.fFactor - w;
    case QV_TEXTALIGN_CENTERED: return 0.5f * (p.x0 + p.x1) - 0.5f * w;
    default: return p.x0 + 3.0f * p.fFactor;
  }
}

// Where a run of that width starts: at the edges themselves, no inset.
float RunX(const qvTextPlace& p, float w) {
  switch (p.eAlign) {
    case QV_TEXTALIGN_RIGHT: return p.x1 - w;
    case QV_TEXTALIGN_CENTERED: return 0.5f * (p.x0 + p.x1) - 0.5f * w;
    default: return p.x0;
  }
}

void DrawLine(const qvTextPlace& p, const std::wstring& wszText, float y) {
  QvStandardFontHost& font = QvStandardFontHost::Get();
  font.DrawText_GL(wszText, LineX(p, font.Get_fStringWidth(wszText, p.s)), y, p.afColor, p.s);
}

void DrawBlock(const qvTextPlace& p, const std::vector<std::wstring>& vwszLines) {
  const float n = static_cast<float>(vwszLines.size());
  const float yTop = 0.5f * (p.y0 + p.y1) + 0.5f * n * p.s;
  for (std::size_t zi = 0; zi < vwszLines.size(); ++zi)
    DrawLine(p, vwszLines[zi], yTop - static_cast<float>(zi + 1) * p.s);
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
void DrawTimeSignature(const qvTextPlace& p, double* pcFill, const boost::shared_ptr<QvNotation>& spNotation) {
  const qvTimeSignature eTime = spNotation ? spNotation->Get_eTimeSignature() : static_cast<qvTimeSignature>(3);
  const unsigned nLines = std::max(2u, QvMusicUtils::Get_nStaffLines(QV_STAFF_TREBLE_CLEF));
  std::vector<float> vfLines;
  for (unsigned zi = 0; zi < nLines; ++zi) vfLines.push_back(p.y0 + (p.y1 - p.y0) * static_cast<float>(zi) / (nLines - 1));
  float w = 0.0f;
  QvSlide::Draw_TIME_SIGNATURE(true, p.y0, p.y1, vfLines, pcFill, 5.0f, eTime, QV_STAFF_TREBLE_CLEF, w);
  float x = RunX(p, w);
  QvSlide::Draw_TIME_SIGNATURE(false, p.y0, p.y1, vfLines, pcFill, 5.0f, eTime, QV_STAFF_TREBLE_CLEF, x);
}

}  // namespace

bool QvSlide::DrawSlideCell_GL_TEXT(float x0, float y0, float x1, float y1, double* pcFill, double*, float,
                                    boost::shared_ptr<QvNotation> spNotation, float fFactor, float fScale,
                                    boost::shared_ptr<QvSlideCell> spCell) {
  if (m_ePipeMode != 0 || !spCell || !pcFill) return true;
  const float s = spCell->Get_fTextSize_ForScreen(fScale);
  qvTextPlace p{x0, y0, x1, y1, s, fFactor, spCell->m_eTextAlign,
                {static_cast<float>(pcFill[0]), static_cast<float>(pcFill[1]), static_cast<float>(pcFill[2]),
                 static_cast<float>(pcFill[3])}};
  const float yLine = 0.5f * (y0 + y1) - 0.5f * s;
  switch (spCell->m_eTextAuto) {
    case QV_TEXTAUTO_CUSTOM: {
      const std::vector<std::wstring> vwszLines = QvSlideCell::Get_vwszTextLines(spCell->Get_wszText());
      if (vwszLines.size() >= 2)
        DrawBlock(p, vwszLines);
      else
        DrawLine(p, spCell->Get_wszText_FromAuto(), yLine);
      break;
    }
    case QV_TEXTAUTO_BPM:
      DrawTempo(p, spCell->Get_wszText_FromAuto());
      break;
    case QV_TEXTAUTO_TIME_SIGNATURE:
      DrawTimeSignature(p, pcFill, spNotation);
      break;
    case QV_TEXTAUTO_SYMBOL:
      DrawSymbol(p, spCell->m_eTextSymbol);
      break;
    default:
      DrawLine(p, spCell->Get_wszText_FromAuto(), yLine);
      break;
  }
  return true;
}
