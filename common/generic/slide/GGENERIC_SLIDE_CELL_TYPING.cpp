/*
 * Keeps one record, shared by all callers, of the cell being typed into, its edit and the time of
 * the last key, and works out where carets stand in typed text. Lay_OutLines splits the text and
 * places its lines; Get_fCaretX turns a character index into an x on one of them. Get_ziNearest
 * goes the other way, laying the text out afresh and trying the caret places of one line.
 */
#include "generic/slide/GGENERIC_SLIDE_CELL_TYPING.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "music/GMUSIC_UTILS_NOTATION.h"

namespace {
const QvSlideCell* s_pTypedCell = nullptr;
const QvTextEditModel* s_pTypedModel = nullptr;
std::chrono::steady_clock::time_point s_tLastKey;
}  // namespace

void QvSlideCellTyping::Set(const QvSlideCell* pCell, const QvTextEditModel* pModel) {
  // If either pointer is null both are cleared, so the pair is never half set.
  s_pTypedCell = pModel ? pCell : nullptr;
  s_pTypedModel = pCell ? pModel : nullptr;
  Touch();
}

const QvTextEditModel* QvSlideCellTyping::Get_pModel(const QvSlideCell* pCell) {
  return pCell && pCell == s_pTypedCell ? s_pTypedModel : nullptr;
}

void QvSlideCellTyping::Touch() { s_tLastKey = std::chrono::steady_clock::now(); }

bool QvSlideCellTyping::Get_bCaretShown() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - s_tLastKey);
  // 0 to 529 ms divides to 0, shown; 530 to 1059 ms to 1, hidden.
  return (ms.count() / kiBlinkMilliseconds) % 2 == 0;
}

float QvSlideCellTyping::Get_fLineX(const qvTypedBox& box, float w) {
  switch (box.eAlign) {
    case QV_TEXTALIGN_RIGHT: return box.x1 - box.fFactor - w;
    case QV_TEXTALIGN_CENTERED: return 0.5f * (box.x0 + box.x1) - 0.5f * w;
    default: return box.x0 + 3.0f * box.fFactor;
  }
}

std::vector<qvTypedLine> QvSlideCellTyping::Lay_OutLines(const std::wstring& wszText, const qvTypedBox& box) {
  QvStandardFontHost& font = QvStandardFontHost::Get();
  std::vector<qvTypedLine> vLines(1);
  for (std::size_t zi = 0; zi < wszText.size(); ++zi)
    if (wszText[zi] == L'\n') {
      // The end must be written before emplace_back makes back() the next line.
      vLines.back().ziEnd = zi;
      vLines.emplace_back().ziStart = zi + 1;
    }
  vLines.back().ziEnd = wszText.size();
  // y grows upwards: for a box from 0 to 10 and s 10, two lines give yTop 15 and stand on 5 and
  // -5.
  const float yTop = 0.5f * (box.y0 + box.y1) + 0.5f * static_cast<float>(vLines.size()) * box.s;
  for (std::size_t zl = 0; zl < vLines.size(); ++zl) {
    qvTypedLine& line = vLines[zl];
    const std::wstring wszLine = wszText.substr(line.ziStart, line.ziEnd - line.ziStart);
    line.x = Get_fLineX(box, font.Get_fStringWidth(wszLine, box.s));
    line.y = yTop - static_cast<float>(zl + 1) * box.s;
    // Get_fCaretX indexes spans by character offset, so any other count falls back to measured
    // widths.
    line.bShaped = font.Get_bCharSpans(wszLine, box.s, line.vSpans) && line.vSpans.size() == wszLine.size();
  }
  return vLines;
}

float QvSlideCellTyping::Get_fCaretX(const std::wstring& wszText, const qvTypedLine& line, float s, std::size_t zi) {
  if (!line.bShaped)
    return line.x + QvStandardFontHost::Get().Get_fStringWidth(wszText.substr(line.ziStart, zi - line.ziStart), s);
  // Unsigned, so zi must not lie before ziStart.
  const std::size_t k = zi - line.ziStart;
  if (k < line.vSpans.size()) return line.x + (line.vSpans[k].bRtl ? line.vSpans[k].fRight : line.vSpans[k].fLeft);
  if (line.vSpans.empty()) return line.x;
  const qvCharSpan& last = line.vSpans.back();
  return line.x + (last.bRtl ? last.fLeft : last.fRight);
}

std::size_t QvSlideCellTyping::Get_ziNearest(const std::wstring& wszText, const qvTypedBox& box, float x, float y) {
  const std::vector<qvTypedLine> vLines = Lay_OutLines(wszText, box);
  // The negated test also turns away a NaN size.
  if (vLines.empty() || !(box.s > 0.0f)) return 0;
  // A line's glyphs stand on its y and reach one size up: the line whose band holds the point.
  const float fFromTop = (vLines.front().y + box.s - y) / box.s;
  // Points above the text are caught before the cast, since a negative float has no defined
  // unsigned value.
  const std::size_t zl =
      fFromTop <= 0.0f ? 0 : std::min(vLines.size() - 1, static_cast<std::size_t>(std::floor(fFromTop)));
  const qvTypedLine& line = vLines[zl];
  std::size_t ziBest = line.ziStart;
  float fBest = std::fabs(Get_fCaretX(wszText, line, box.s, line.ziStart) - x);
  for (std::size_t zi = line.ziStart + 1; zi <= line.ziEnd; ++zi) {
    const float f = std::fabs(Get_fCaretX(wszText, line, box.s, zi) - x);
    // On a tie the earlier place stays.
    if (f < fBest) fBest = f, ziBest = zi;
  }
  return ziBest;
}
