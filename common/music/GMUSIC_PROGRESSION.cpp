// QvProgression: construction and copying, its settings, stepping and names, and the degrees of
// the library progressions.
#include "music/GMUSIC_PROGRESSION.h"

#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"

#include <cstdio>

namespace {
constexpr int kLastProgression = QV_CHORDPROGRESSION_COUNT - 1;
// A new user pattern is made as this library progression, with an empty grid.
constexpr qvChordProgression kUserSeed = static_cast<qvChordProgression>(3);
constexpr unsigned kRowDegree = 0;
constexpr unsigned kRowAccidental = 1;
const wchar_t* const kStepSigns[4] = {L"Plus", L"Minus", L"Start", L"End"};
constexpr int kProgressionPage = 0;  // "Main", the progression's one page
constexpr int kMaxCoverage = 8;

// The numeral of a degree as a progression writes it: capitals for major, small letters for minor.
const wchar_t* const kStepNumerals[QV_DEGREE_COUNT] = {L"...", L"I", L"ii", L"iii", L"IV", L"V", L"vi", L"vii"};

template <class T>
void SetMarking(QvItem& item, T& field, T value) {
  if (field == value) return;
  field = value;
  item.Set_bModified(true);
}

boost::shared_ptr<QvPattern> NewUserPattern() {
  boost::shared_ptr<QvPattern> sp(new QvPattern(kUserSeed, L"User"));
  sp->Set_ePatternUse(QV_PATTERNUSE_PROGRESSION);
  return sp;
}
}  // namespace

QvProgression::QvProgression() : QvItem(QV_ITEMTYPE_PROGRESSION) { Reset(); }

QvProgression::QvProgression(qvChordProgression eProgression) : QvItem(QV_ITEMTYPE_PROGRESSION) {
  Reset();
  m_eProgression = eProgression;
}

QvProgression::QvProgression(const QvProgression& source) : QvItem(QV_ITEMTYPE_PROGRESSION) {
  Reset();
  *this = source;
}

QvProgression& QvProgression::operator=(const QvProgression& source) {
  if (this == &source) return *this;
  m_eProgression = source.m_eProgression;
  m_iFirstEntry = source.m_iFirstEntry;
  m_eStepSign = source.m_eStepSign;
  m_nCoverage = source.m_nCoverage;
  m_spUserPattern = source.m_spUserPattern
                        ? boost::static_pointer_cast<QvPattern>(source.m_spUserPattern->Get_spNewCopy())
                        : boost::shared_ptr<QvPattern>();
  return *this;
}

void QvProgression::Reset() {
  m_eProgression = QV_CHORDPROGRESSION_MAJOR_MINOR_1;
  m_iFirstEntry = 0;
  m_eStepSign = QV_STEPSIGN_PLUS;
  m_nCoverage = 1;
  m_spUserPattern = NewUserPattern();
  Init_fBeats();
}

bool QvProgression::UpdateUserPattern() {
  if (!m_spUserPattern) return false;
  if (m_eProgression >= QV_CHORDPROGRESSION_USER) return true;
  const boost::shared_ptr<QvPattern> spLibrary =
      QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_PROGRESSION, static_cast<int>(m_eProgression));
  if (!spLibrary) return false;
  return m_spUserPattern->Assign(spLibrary);
}

boost::shared_ptr<QvPattern> QvProgression::Get_spPattern() {
  if (m_eProgression == QV_CHORDPROGRESSION_USER && m_spUserPattern) return m_spUserPattern;
  return QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_PROGRESSION, static_cast<int>(m_eProgression));
}

qvDegree QvProgression::Get_eStepDegree(unsigned ziStep) const {
  return m_spUserPattern ? static_cast<qvDegree>(m_spUserPattern->Get_iCell(kRowDegree, ziStep)) : QV_DEGREE_UNASSIGNED;
}

qvAccidental QvProgression::Get_eStepAccidental(unsigned ziStep) const {
  return m_spUserPattern ? static_cast<qvAccidental>(m_spUserPattern->Get_iCell(kRowAccidental, ziStep))
                         : QV_ACCIDENTAL_NONE;
}

// A step past the grid is refused before anything is marked.
void QvProgression::Set_iUserCell(unsigned ziRow, unsigned ziStep, int iValue) {
  if (ziStep > kMaxSteps) return;
  Set_bModified(true);
  SetMarking(*this, m_eProgression, QV_CHORDPROGRESSION_USER);
  if (m_spUserPattern) m_spUserPattern->Set_iCell(ziRow, ziStep, static_cast<std::uint8_t>(iValue));
}

void QvProgression::Set_eStepDegree(unsigned ziStep, qvDegree eDegree) { Set_iUserCell(kRowDegree, ziStep, eDegree); }

void QvProgression::Set_eStepAccidental(unsigned ziStep, qvAccidental eAccidental) {
  Set_iUserCell(kRowAccidental, ziStep, eAccidental);
}

unsigned QvProgression::Get_nSteps() const {
  if (!m_spUserPattern) return 0;
  unsigned n = 0;
  while (n < kMaxSteps && m_spUserPattern->Get_iCell(kRowDegree, n + 1) != QV_DEGREE_UNASSIGNED) ++n;
  return n;
}

void QvProgression::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bTarget(true);
  m_bSelected = bSelected;
}

boost::shared_ptr<QvItem> QvProgression::Get_spNewCopy() { return NewCopy_As<QvProgression>(); }

bool QvProgression::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvProgression>(spItem); }

void QvProgression::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

std::array<QvBBox, QV_ITEMBBOX_COUNT>& QvProgression::Boxes() {
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return *m_upBoxes;
}

QvBBox* QvProgression::Get_pbbox(qvItemBBox eKind) {
  const unsigned zi = static_cast<unsigned>(eKind);
  return zi < QV_ITEMBBOX_COUNT ? &Boxes()[zi] : nullptr;
}

void QvProgression::Set_eChordProgression(qvChordProgression eProgression, bool bApply) {
  if (eProgression == m_eProgression) return;
  m_eProgression = eProgression;
  Set_bModified(true);
  if (bApply) UpdateUserPattern();
}

void QvProgression::Set_eStepSign(qvStepSign eSign) { SetMarking(*this, m_eStepSign, eSign); }
void QvProgression::Set_nCoverage(int n) { SetMarking(*this, m_nCoverage, n); }

void QvProgression::CycleVoicing(qvStepSign eSign) {
  int i = static_cast<int>(m_eProgression);
  if (eSign == QV_STEPSIGN_PLUS)
    i = i >= kLastProgression ? 0 : i + 1;
  else i = i <= 1 ? kLastProgression : i - 1;
  Set_eChordProgression(static_cast<qvChordProgression>(i), true);
}

std::string QvProgression::Get_szCyclePage() {
  char sz[32];
  std::snprintf(sz, sizeof sz, "voicing %i/ %i", static_cast<int>(m_eProgression) + 1, QV_CHORDPROGRESSION_COUNT);
  return sz;
}

std::wstring QvProgression::Get_wszName() { return QvMusicUtils::Get_wszChordProgression(m_eProgression, true); }

void QvProgression::Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) {
  for (int zi = 0; zi < QV_CHORDPROGRESSION_COUNT; ++zi)
    vwszEntries.push_back(QvMusicUtils::Get_wszChordProgression(static_cast<qvChordProgression>(zi), false));
  ziSelected = static_cast<unsigned>(m_eProgression);
}

void QvProgression::Set_ziSelContextEntry(unsigned zi) {
  if (zi >= QV_CHORDPROGRESSION_COUNT || zi == static_cast<unsigned>(m_eProgression)) return;
  Set_eChordProgression(static_cast<qvChordProgression>(zi), true);
  if (const boost::shared_ptr<QvItem> spThis = weak_from_this().lock())
    QvItemHost::Get_spItemHost()->SelectAfterCreation(spThis, true, false);
}

// The value entries of the progression's page, each beside its label.
enum : int {
  kProgressionKind = 1,     // the chord progression, from the list of progressions
  kProgressionDegrees = 3,  // its degrees, shown only
  kProgressionSign = 5,     // the step sign: plus, minus, start or end
  kProgressionCoverage = 7  // how many steps a chord covers, 1 to the most
};

bool QvProgression::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  if (spSheet->m_nPages == 0) {
    const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
    spPage->Reset();
    spPage->m_wszTitle = L"Main";
    const struct {
      const wchar_t* wszLabel;
      qvUIControl eControl;
    } aRows[4] = {{L"Progression:", QV_UICONTROL_POPUPBOX},
                  {L"Degrees:", QV_UICONTROL_INPUT},
                  {L"Sign:", QV_UICONTROL_POPUPBOX},
                  {L"Coverage:", QV_UICONTROL_POPUPBOX}};
    for (int zi = 0; zi < 4; ++zi) {
      spPage->Add_spEntry(aRows[zi].wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, zi, 0, 1, 3);
      spPage->Add_spEntry(L"", aRows[zi].eControl, QV_UIREFRESH_VIEW_BOXES, zi, 1, 3, 3);
    }
    spSheet->Add_spPage(spPage);
    spPage->Reset();
    spSheet->SetInspectorPageEntry_AddRefresh(kProgressionPage, kProgressionKind, 3);
    spSheet->SetInspectorPageEntry_b(kProgressionPage, kProgressionDegrees, true);
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Progressions" : L"Progression";
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kProgressionPage, kProgressionKind);
  for (int zi = 0; zi < QV_CHORDPROGRESSION_COUNT; ++zi)
    spSheet->SetInspectorPageEntry_AddPopupEntry(
        kProgressionPage, kProgressionKind,
        QvMusicUtils::Get_wszChordProgression(static_cast<qvChordProgression>(zi), false).c_str());
  spSheet->SetInspectorPageEntry_i(kProgressionPage, kProgressionKind, static_cast<int>(m_eProgression));
  spSheet->SetInspectorPageEntry_wsz(kProgressionPage, kProgressionDegrees,
                                     QvMusicUtils::Get_wszChordProgressionDegrees(m_eProgression).c_str());
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kProgressionPage, kProgressionSign);
  for (const wchar_t* wsz : kStepSigns)
    spSheet->SetInspectorPageEntry_AddPopupEntry(kProgressionPage, kProgressionSign, wsz);
  spSheet->SetInspectorPageEntry_i(kProgressionPage, kProgressionSign, static_cast<int>(m_eStepSign));
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kProgressionPage, kProgressionCoverage);
  for (int zi = 1; zi <= kMaxCoverage; ++zi)
    spSheet->SetInspectorPageEntry_AddPopupEntry(kProgressionPage, kProgressionCoverage, std::to_wstring(zi).c_str());
  spSheet->SetInspectorPageEntry_i(kProgressionPage, kProgressionCoverage, m_nCoverage - 1);
  return true;
}

bool QvProgression::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                            boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                            bool /*bFromPanel*/) {
  if (!spEntry) return true;
  const int i = spEntry->m_i;
  if (ziPage == kProgressionPage) {
    if (spEntry->m_ziEntry == kProgressionKind && i >= 0 && i < QV_CHORDPROGRESSION_COUNT)
      Set_eChordProgression(static_cast<qvChordProgression>(i), true);
    else if (spEntry->m_ziEntry == kProgressionSign && i >= 0 && i < 4)
      Set_eStepSign(static_cast<qvStepSign>(i));
    else if (spEntry->m_ziEntry == kProgressionCoverage && i >= 0 && i < kMaxCoverage)
      Set_nCoverage(i + 1);
  }
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

namespace {
// The steps of a progression pattern: degrees up to the first 0, with their accidentals.
unsigned Get_nPatternSteps(const boost::shared_ptr<QvPattern>& spPattern, qvDegree* peDegrees,
                           qvAccidental* peAccidentals) {
  if (!spPattern || !peDegrees) return 0;
  unsigned n = 0;
  for (; n < QvProgression::kMaxSteps; ++n) {
    const int iDegree = spPattern->Get_iCell(kRowDegree, n + 1);
    if (iDegree == QV_DEGREE_UNASSIGNED) break;
    peDegrees[n] = static_cast<qvDegree>(iDegree);
    if (peAccidentals) peAccidentals[n] = static_cast<qvAccidental>(spPattern->Get_iCell(kRowAccidental, n + 1));
  }
  return n;
}
}  // namespace

unsigned QvProgression::Get_ziSteps(qvDegree* peDegrees, qvAccidental* peAccidentals) {
  return Get_nPatternSteps(Get_spPattern(), peDegrees, peAccidentals);
}

unsigned QvProgression::Get_ziChordProgression(qvChordProgression eProgression, qvDegree* peDegrees,
                                               qvAccidental* peAccidentals, std::wstring* pwszTexts) {
  const boost::shared_ptr<QvPattern> spPattern =
      QvPattern::Get_spLibraryPattern(QV_PATTERNUSE_PROGRESSION, static_cast<int>(eProgression));
  if (!spPattern || !peDegrees) return 0;
  unsigned n = 0;
  for (; n < kMaxSteps; ++n) {
    const int iDegree = spPattern->Get_iCell(kRowDegree, n + 1);
    if (iDegree == QV_DEGREE_UNASSIGNED) break;
    const qvAccidental eAccidental = static_cast<qvAccidental>(spPattern->Get_iCell(kRowAccidental, n + 1));
    peDegrees[n] = static_cast<qvDegree>(iDegree);
    if (peAccidentals) peAccidentals[n] = eAccidental;
    if (!pwszTexts) continue;
    if (eAccidental != QV_ACCIDENTAL_NATURAL) pwszTexts[n] = QvMusicUtils::Get_wszAccidental(eAccidental, true);
    pwszTexts[n] += iDegree < QV_DEGREE_COUNT ? kStepNumerals[iDegree] : L"";
  }
  return n;
}
