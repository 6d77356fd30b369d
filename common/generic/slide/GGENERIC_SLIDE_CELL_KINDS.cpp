// What text, pointer and 2D instrument cells keep of their own: a text's lines and the box fitted
// around them, the saved pointer look, and a 2D instrument's ranges, size and saved look.
//
// Sections:
// ---- Text ----
// ---- Pointer look ----
// ---- 2D instrument ranges and size ----
// ---- 2D instrument look ----
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <algorithm>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

namespace {

// The page the boxes are fitted on, and the margin of 32 units round the content.
constexpr double kPageWidth = 848.0, kPageHeight = 478.0, kMargin = 32.0;
constexpr unsigned kOctaves = 8, kLastOctaveStart = 7;
constexpr unsigned kFrets = 24, kLastFretStart = 20;

boost::shared_ptr<QvControllerPreferences> Preferences() { return QvControllerPreferences::Get_spControllerPreferences(); }

// A clamped length: 0 becomes 1, and the range ends at the instrument's last octave or fret.
unsigned ClampedLength(unsigned nLength, unsigned ziStart, unsigned nAll) {
  const unsigned nRoom = ziStart < nAll ? nAll - ziStart : 1u;
  return nLength == 0 ? 1u : std::min(nLength, nRoom);
}

}  // namespace

// ---- Text ----

void QvSlideCell::Set_wszText(const wchar_t* wszText) {
  const std::wstring wszNew = wszText ? wszText : L"";
  if (wszNew == m_wszText) return;
  // Every character stays as typed or read: the slide writer escapes quotes and angle brackets.
  m_wszText = wszNew;
  Update_vwszTextLines();
  Set_bModified(true);
}

void QvSlideCell::Update_vwszTextLines() {
  m_vwszTextLines = Get_vwszTextLines(m_wszText);
  Update_TEXT_BBOX_t();
}

std::vector<std::wstring> QvSlideCell::Get_vwszTextLines(const std::wstring& wszText) {
  std::vector<std::wstring> vwszLines;
  const wchar_t* const wszSeparator = wszText.find(L'\n') != std::wstring::npos   ? L"\n"
                                      : wszText.find(L'\r') != std::wstring::npos ? L"\r"
                                                                                    : nullptr;
  if (wszSeparator) QvGenericUtilsParser::Get_vwszTokenizedString(wszText, wszSeparator, vwszLines);
  if (!wszSeparator) vwszLines.push_back(wszText);
  // A text of nothing but line ends still shows as one (empty) line.
  if (vwszLines.empty()) vwszLines.emplace_back();
  return vwszLines;
}

float QvSlideCell::Get_fFittedText(float fScale, std::vector<std::wstring>& vwszLines) {
  // Split from the text itself: copies and assignments keep the lines the cell had.
  vwszLines = Get_vwszTextLines(m_wszText);
  if (vwszLines.size() < 2) vwszLines = {Get_wszText_FromAuto()};
  const float s = Get_fTextSize_ForScreen(fScale);
  const float fRoom = fScale * static_cast<float>((kPageWidth - kMargin) / kPageHeight);
  QvStandardFontHost& font = QvStandardFontHost::Get();
  const auto Widest = [&font](const std::vector<std::wstring>& vwsz, float fSize) {
    float w = 0.0f;
    for (const std::wstring& wsz : vwsz) w = std::max(w, font.Get_fStringWidth(wsz, fSize));
    return w;
  };
  const float fWidest = Widest(vwszLines, s);
  if (!(s > 0.0f) || !(fRoom > 0.0f) || fWidest <= fRoom) return s;
  const float fFloor = 0.6f * s;
  const float fShrunk = s * fRoom / fWidest;
  if (fShrunk >= fFloor) return fShrunk;
  // At the floor, each line broken at the last space that keeps it inside the room.
  std::vector<std::wstring> vwszWrapped;
  for (const std::wstring& wszLine : vwszLines) {
    std::wstring wszCurrent;
    std::size_t zi = 0;
    while (zi <= wszLine.size()) {
      const std::size_t ziSpace = std::min(wszLine.find(L' ', zi), wszLine.size());
      const std::wstring wszWord = wszLine.substr(zi, ziSpace - zi);
      const std::wstring wszJoined = wszCurrent.empty() ? wszWord : wszCurrent + L" " + wszWord;
      if (!wszCurrent.empty() && font.Get_fStringWidth(wszJoined, fFloor) > fRoom) {
        vwszWrapped.push_back(wszCurrent);
        wszCurrent = wszWord;
      } else {
        wszCurrent = wszJoined;
      }
      zi = ziSpace + 1;
    }
    vwszWrapped.push_back(wszCurrent);
  }
  vwszLines = vwszWrapped;
  const float fWrapped = Widest(vwszLines, fFloor);
  return fWrapped > fRoom ? fFloor * fRoom / fWrapped : fFloor;
}

float QvSlideCell::Get_fSize_TEXT(qvAxis eAxis, float fScale) {
  std::vector<std::wstring> vwszLines;
  const float s = Get_fFittedText(fScale, vwszLines);
  const std::size_t n = vwszLines.size();
  if (eAxis != QV_AXIS_X) return static_cast<float>(n) * s;
  QvStandardFontHost& font = QvStandardFontHost::Get();
  if (n < 2) return font.Get_fStringWidth(vwszLines.front(), s);
  float fWidest = 4.0f * s;
  for (const std::wstring& wszLine : vwszLines) fWidest = std::max(fWidest, font.Get_fStringWidth(wszLine, s));
  return fWidest;
}

void QvSlideCell::Update_TEXT_BBOX_t() {
  const QvScopeNoModifiedFlag noMarks;
  const double fWidth = Get_fSize_TEXT(QV_AXIS_X, static_cast<float>(kPageHeight)) / kPageWidth + kMargin / kPageWidth;
  const double fHeight = Get_fSize_TEXT(QV_AXIS_Y, static_cast<float>(kPageHeight)) / kPageHeight + kMargin / kPageHeight;
  const double cx = 0.5 * (tx0 + tx1), cy = 0.5 * (ty0 + ty1);
  Store(tx0, cx - fWidth / 2.0);
  Store(ty0, cy - fHeight / 2.0);
  Store(tx1, cx + fWidth / 2.0);
  Store(ty1, cy + fHeight / 2.0);
}

// ---- Pointer look ----

void QvSlideCell::Save_PointerPreferences() {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = Preferences();
  spPreferences->Set_Parameter(L"UIStates.eSlidePointer", static_cast<int>(m_eSlidePointer));
  spPreferences->Set_Parameter(L"UIStates.ePointerArrowDir", m_iArrowDir);
  spPreferences->Set_Parameter(L"UIStates.ePointerArrowShape", m_iArrowShape);
  spPreferences->Set_Parameter(L"UIStates.ePointerCirclingShape", m_iCirclingShape);
  spPreferences->Set_Parameter(L"UIStates.ePointerLineWidth", m_iPointerLineWidth);
  const QvColorRgba& kFill = Get_kColor(QV_PATHPART_FILL);
  spPreferences->Set_Parameter(L"UIStates.fPointerFill_R", static_cast<float>(kFill.m_fR));
  spPreferences->Set_Parameter(L"UIStates.fPointerFill_G", static_cast<float>(kFill.m_fG));
  spPreferences->Set_Parameter(L"UIStates.fPointerFill_B", static_cast<float>(kFill.m_fB));
  spPreferences->Set_Parameter(L"UIStates.fPointerFill_A", static_cast<float>(kFill.m_fA));
}

// ---- 2D instrument ranges and size ----

void QvSlideCell::Set_eOctaveStart(qvOctave eStart, bool bClamp) {
  unsigned ziStart = static_cast<unsigned>(eStart);
  if (bClamp) ziStart = std::min(ziStart, kLastOctaveStart);
  if (ziStart == static_cast<unsigned>(m_eOctaveStart)) return;
  m_eOctaveStart = static_cast<qvOctave>(ziStart);
  if (bClamp) m_nOctaveLength = static_cast<int>(ClampedLength(static_cast<unsigned>(m_nOctaveLength), ziStart, kOctaves));
  Set_bModified(true);
}

void QvSlideCell::Set_nOctaveLength(unsigned nLength, bool bClamp) {
  if (bClamp) nLength = ClampedLength(nLength, static_cast<unsigned>(m_eOctaveStart), kOctaves);
  Store(m_nOctaveLength, static_cast<int>(nLength));
}

void QvSlideCell::Set_ziStringedFretStart(unsigned ziStart, bool bClamp) {
  if (bClamp) ziStart = std::min(ziStart, kLastFretStart);
  if (ziStart == static_cast<unsigned>(m_iFretStart)) return;
  m_iFretStart = static_cast<int>(ziStart);
  if (bClamp) m_nFretLength = static_cast<int>(ClampedLength(static_cast<unsigned>(m_nFretLength), ziStart, kFrets));
  Set_bModified(true);
}

void QvSlideCell::Set_nStringedFretLength(unsigned nLength, bool bClamp) {
  if (bClamp) nLength = ClampedLength(nLength, static_cast<unsigned>(m_iFretStart), kFrets);
  Store(m_nFretLength, static_cast<int>(nLength));
}

float QvSlideCell::Get_fSize_2DINSTR(qvAxis eAxis, float fScale) {
  if (eAxis != QV_AXIS_X) return 0.33f * fScale;
  if (m_eSlideCell == QV_SLIDECELL_2D_KEYBOARD)
    return 0.199f * fScale * static_cast<float>(m_nOctaveLength > 0 ? m_nOctaveLength : 1);
  if (!QvSlideCellKind::Get_b2DNeck(m_eSlideCell)) return 1.59f * fScale;
  const float fNut = 0.0104f * 2.0f * fScale + 0.0209f * fScale;
  std::vector<float> vfWork;
  QvMusicUtils::Get_vfFretPositions(m_nFretPositions, fNut, 1.598f * fScale, 0, vfWork, m_vfFretPositions);
  if (m_vfFretPositions.size() < m_nFretPositions) return 1.59f * fScale;
  const unsigned ziLast = m_nFretPositions - 1;
  // Unsigned, as the stored range is: a damaged negative start reads as past the last fret.
  const unsigned ziStart = std::min(static_cast<unsigned>(m_iFretStart), ziLast);
  const unsigned ziEnd = std::min(static_cast<unsigned>(m_iFretStart) + static_cast<unsigned>(m_nFretLength) + 1u, ziLast);
  return m_vfFretPositions[ziEnd] - m_vfFretPositions[ziStart] + fNut;
}

// ---- 2D instrument look ----

void QvSlideCell::Save_2dInstrPreferences() {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = Preferences();
  spPreferences->Set_Parameter(L"UIStates.e2dInstrDesign", m_iInstrDesign);
  spPreferences->Set_Parameter(L"UIStates.e2dInstrSource", m_iInstrSource);
  spPreferences->Set_Parameter(L"UIStates.e2dInstrOctaveStart", static_cast<int>(m_eOctaveStart));
  spPreferences->Set_Parameter(L"UIStates.n2dInstrOctaveLength", m_nOctaveLength);
  spPreferences->Set_Parameter(L"UIStates.zi2dInstrStringedFretStart", m_iFretStart);
  spPreferences->Set_Parameter(L"UIStates.n2dInstrStringedFretLength", m_nFretLength);
  const QvColorRgba& kFill = Get_kColor(QV_PATHPART_FILL);
  spPreferences->Set_Parameter(L"UIStates.f2dInstrFill_R", static_cast<float>(kFill.m_fR));
  spPreferences->Set_Parameter(L"UIStates.f2dInstrFill_G", static_cast<float>(kFill.m_fG));
  spPreferences->Set_Parameter(L"UIStates.f2dInstrFill_B", static_cast<float>(kFill.m_fB));
  spPreferences->Set_Parameter(L"UIStates.f2dInstrFill_A", static_cast<float>(kFill.m_fA));
}

void QvSlideCell::Apply_2dInstrPreferences() {
  const QvScopeNoModifiedFlag noMarks;
  const boost::shared_ptr<QvControllerPreferences> spPreferences = Preferences();
  Store(m_iInstrDesign, spPreferences->Get_iParameter(L"UIStates.e2dInstrDesign"));
  Store(m_iInstrSource, spPreferences->Get_iParameter(L"UIStates.e2dInstrSource"));
  // The preferences keep their ranges; a negative number never becomes a huge unsigned range.
  const auto Range = [&](const wchar_t* wszKey) { return static_cast<unsigned>(std::max(0, spPreferences->Get_iParameter(wszKey))); };
  // A length of 0 is none: the registered default, before any look was saved. The cell then keeps
  // its own length (clamped to its start), not a keyboard of one octave or a neck of one fret.
  const unsigned nOctaves = Range(L"UIStates.n2dInstrOctaveLength"), nFrets = Range(L"UIStates.n2dInstrStringedFretLength");
  Set_eOctaveStart(static_cast<qvOctave>(Range(L"UIStates.e2dInstrOctaveStart")), true);
  Set_nOctaveLength(nOctaves != 0 ? nOctaves : static_cast<unsigned>(std::max(0, m_nOctaveLength)), true);
  Set_ziStringedFretStart(Range(L"UIStates.zi2dInstrStringedFretStart"), true);
  Set_nStringedFretLength(nFrets != 0 ? nFrets : static_cast<unsigned>(std::max(0, m_nFretLength)), true);
  double acFill[4] = {spPreferences->Get_fParameter(L"UIStates.f2dInstrFill_R"),
                      spPreferences->Get_fParameter(L"UIStates.f2dInstrFill_G"),
                      spPreferences->Get_fParameter(L"UIStates.f2dInstrFill_B"),
                      spPreferences->Get_fParameter(L"UIStates.f2dInstrFill_A")};
  Set_cColor(QV_PATHPART_FILL, acFill);
}
