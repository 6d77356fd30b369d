// The MIDI program item: values, copying, the setters that mark it and its owner modified, bank
// letters, General MIDI categories, cycling, the inspector page, the button's hit test, and the
// gain dial.
//
// Sections:
// ---- Program ----
// ---- Bank, category and cycling ----
// ---- Inspector and button ----
// ---- Dial ----
#include "music/GMUSIC_PROGRAM.h"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>

#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// The common path of the value setters: an equal value does nothing, a new one is stored and then
// marks the program and, through Set_bModified, its owner. Both arguments must have exactly the
// type T, which is why Set_wszDevice builds a std::wstring first.
template <class T>
void SetMarking(QvProgram& program, T& field, const T& value) {
  if (field == value) return;
  field = value;
  program.Set_bModified(true);
}

// Sixteen marks at 24 degrees close the ring, since mark 15 comes back to 360 degrees.
constexpr unsigned kDialMarks = 16;
constexpr int kPrograms = 128;

}  // namespace

// ---- Program ------------------------------------------------------------------------------------

QvProgram::QvProgram() : QvItem(QV_ITEMTYPE_PROGRAM) { Reset(); }

// The default constructor runs first, so gain, pan and dials already have their start values here.
// Bank and program are stored unchecked; Get_eGMSound deals with a number out of range.
QvProgram::QvProgram(qvSectionTrack eSectionTrack, const wchar_t* wszDevice, int iBank, int iProgram,
                     bool bPercussion, bool bCombi)
    : QvProgram() {
  m_eSectionTrack = eSectionTrack;
  m_wszDevice = wszDevice ? wszDevice : L"";
  m_iBank = iBank;
  m_iProgram = iProgram;
  m_bPercussion = bPercussion;
  m_bCombi = bCombi;
}

// A copy has no dials until it is reset.
QvProgram::QvProgram(const QvProgram& source) : QvItem(QV_ITEMTYPE_PROGRAM) {
  // Gives a value to what CopyValues leaves out, such as the beats.
  Reset();
  // Drops the dials Reset has just made. Calling Reset later brings dials back but also returns
  // the copied values to their defaults.
  m_aspDials = {};
  CopyValues(source);
}

// The target keeps its own dials, beats and item base.
QvProgram& QvProgram::operator=(const QvProgram& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

// Writes the fields directly, so neither a copy nor an assignment marks anything modified. A new
// value field belongs here and in Reset.
void QvProgram::CopyValues(const QvProgram& source) {
  m_eSectionTrack = source.m_eSectionTrack;
  m_wszDevice = source.m_wszDevice;
  m_iBank = source.m_iBank;
  m_iProgram = source.m_iProgram;
  m_bPercussion = source.m_bPercussion;
  m_bCombi = source.m_bCombi;
  m_fGain = source.m_fGain;
  m_fPan = source.m_fPan;
  m_bRecording = source.m_bRecording;
  m_bSolo = source.m_bSolo;
  m_bProgramMuted = source.m_bProgramMuted;
}

void QvProgram::Reset() {
  m_eSectionTrack = QV_SECTIONTRACK_LYRICS;
  m_wszDevice = QvMusicUtils::Get_wszMidiNameDoc(QV_MIDINAMEDOC_GM);
  m_iBank = 0;
  m_iProgram = 0;
  m_bPercussion = false;
  m_bCombi = false;
  // Half is the middle of the 0 to 1 range to which the gain and pan setters clamp.
  m_fGain = 0.5f;
  m_fPan = 0.5f;
  m_bRecording = false;
  m_bSolo = false;
  m_bProgramMuted = false;
  Init_fBeats();
  // Only empty slots are filled, so a program that is reset again keeps its dial objects and their
  // state.
  for (boost::shared_ptr<QvProgramDial>& spDial : m_aspDials)
    if (!spDial) spDial = boost::make_shared<QvProgramDial>(kDialMarks);
}

// Because of the Reset, gain, pan, solo, mute and recording fall back to their defaults as well.
// Nothing is marked modified.
void QvProgram::Set(qvSectionTrack eSectionTrack, const wchar_t* wszDevice, int iBank, int iProgram, bool bPercussion,
                    bool bCombi) {
  Reset();
  m_eSectionTrack = eSectionTrack;
  m_wszDevice = wszDevice ? wszDevice : L"";
  m_iBank = iBank;
  m_iProgram = iProgram;
  m_bPercussion = bPercussion;
  m_bCombi = bCombi;
}

boost::shared_ptr<QvItem> QvProgram::Get_spNewCopy() { return NewCopy_As<QvProgram>(); }

// As with the presets, an item of another type is passed over and still gives true.
bool QvProgram::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  if (const boost::shared_ptr<QvProgram> spProgram = boost::dynamic_pointer_cast<QvProgram>(spItem))
    *this = *spProgram;
  return true;
}

// Setting the flag travels up to the owner, while clearing it stays with this program, as the
// owner may have other changes. With the flag out of use neither of them is touched.
void QvProgram::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  // The owner is held weakly; if it is gone, the mark ends here.
  if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

// The name follows the program number and ignores the percussion flag, whereas Get_wszProgram
// answers "Percussions" when that is set.
std::wstring QvProgram::Get_wszName() { return QvMusicUtils::Get_wszGMSound(Get_eGMSound()); }

void QvProgram::Set_wszDevice(const wchar_t* wszDevice) {
  SetMarking(*this, m_wszDevice, std::wstring(wszDevice ? wszDevice : L""));
}

// Entry 0 of the device names stands for General MIDI. The answer decides whether the inspector
// offers categories and sounds or bank letters and numbers.
bool QvProgram::Get_bGM() const { return QvMusicUtils::Get_ziMidiNameDoc(m_wszDevice) == 0; }

void QvProgram::Set_iBank(int iBank) { SetMarking(*this, m_iBank, iBank); }

void QvProgram::Set_iProgram(int iProgram) { SetMarking(*this, m_iProgram, iProgram); }

// A number outside the sounds reads as the acoustic piano, so the result is a valid sound; the
// stored number is left as it is.
qvGMSound QvProgram::Get_eGMSound() const {
  if (m_iProgram < 0 || m_iProgram >= QV_GMSOUND_COUNT) return QV_GMSOUND_ACOUSTIC_PIANO;
  return static_cast<qvGMSound>(m_iProgram);
}

// Here a sound out of range is ignored, not replaced by the piano.
void QvProgram::Set_eGMSound(qvGMSound eSound) {
  const int iSound = static_cast<int>(eSound);
  if (iSound < 0 || iSound >= QV_GMSOUND_COUNT) return;
  Set_iProgram(iSound);
}

void QvProgram::Set_bPercussion(bool bPercussion) { SetMarking(*this, m_bPercussion, bPercussion); }

void QvProgram::Set_bCombi(bool bCombi) { SetMarking(*this, m_bCombi, bCombi); }

// NaN has to be stopped first: it would pass through the clamp and, never being equal to itself,
// would mark the program on each call. A gain of 1.5 is stored as 1.
void QvProgram::Set_fGain(float fGain) {
  if (!std::isnan(fGain)) SetMarking(*this, m_fGain, std::clamp(fGain, 0.0f, 1.0f));
}

void QvProgram::Set_fPan(float fPan) {
  if (!std::isnan(fPan)) SetMarking(*this, m_fPan, std::clamp(fPan, 0.0f, 1.0f));
}

// ---- Bank, category and cycling -----------------------------------------------------------------

std::wstring QvProgram::Get_wszBank() const { return std::wstring(1, static_cast<wchar_t>(L'A' + m_iBank)); }

// The letter's code as a signed byte less "A", held to 0..26: "[" and every later code up to 127
// give 26, a code whose low byte is above 127 gives 0.
void QvProgram::Set_wszBank(const std::wstring& wszBank) {
  // An empty text leaves the bank unchanged.
  if (wszBank.empty()) return;
  wchar_t c = wszBank[0];
  // Folds the plain letters only, so "c" and "C" both give bank 2.
  if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  // Only the low byte counts. The digit "7" has code 55, and 55 - 65 = -10, which the clamp below
  // raises to bank 0.
  const int iBank = static_cast<int>(static_cast<signed char>(static_cast<unsigned char>(c & 0xFF))) - 'A';
  // "Z" is 25, so 26 is one past the alphabet; Get_wszBank writes it back as "[".
  SetMarking(*this, m_iBank, std::clamp(iBank, 0, 26));
}

qvGMCategory QvProgram::Get_eGMCategory() const {
  return QvMusicUtils::Get_eGMCategory_From_GMSound(static_cast<qvGMSound>(m_iProgram), nullptr);
}

// The place inside the category is kept, so the offset must be read before the program changes. In
// General MIDI's families of eight, program 26 is at offset 2 of the guitars, and choosing the
// basses gives 34.
void QvProgram::Set_eGMCategory(qvGMCategory eCategory) {
  int iOffset = 0;
  QvMusicUtils::Get_eGMCategory_From_GMSound(static_cast<qvGMSound>(m_iProgram), &iOffset);
  Set_iProgram(QvMusicUtils::Get_eGMSound_In_GMCategory(eCategory, iOffset));
}

std::wstring QvProgram::Get_wszProgram() const {
  if (m_bPercussion) return L"Percussions";
  return QvMusicUtils::Get_wszGMSound(Get_eGMSound());
}

// Bank 2 with program 5 reads "C05"; two digits are a minimum, so program 127 reads "C127".
std::wstring QvProgram::Get_wszBankProgram() const {
  wchar_t wszNumber[16];
  std::swprintf(wszNumber, 16, L"%02i", m_iProgram);
  return Get_wszBank() + wszNumber;
}

void QvProgram::CycleVoicing(qvStepSign eSign) {
  // qvStepSign Plus is 0.
  const int iStep = static_cast<int>(eSign) == 0 ? 1 : -1;
  // The remainder of a negative number is negative in C++, hence the added 128. Stepping down from
  // 0 gives -1, then 127; stepping up from 127 gives 128, then 0.
  Set_iProgram(((m_iProgram + iStep) % kPrograms + kPrograms) % kPrograms);
}

// Pages count from 1: program 0 is "page 1/ 128".
std::wstring QvProgram::Get_wszCyclePage() {
  wchar_t wszPage[32];
  std::swprintf(wszPage, 32, L"page %i/ %i", m_iProgram + 1, kPrograms);
  return wszPage;
}

// ---- Inspector and button -----------------------------------------------------------------------

namespace {

// The entry numbers are positions in kRows of UpdateInspectorSheet: labels sit at the even places
// and their controls at the odd ones. A row inserted there shifts the numbers after it.
constexpr int kEntryDevice = 1;
constexpr int kEntryCategory = 3;
constexpr int kEntryProgram = 5;
constexpr int kEntryPercussion = 7;
constexpr int kEntryCombi = 9;
// Used for the bank letters A to P and also for the length of the program list when the device is
// not General MIDI.
constexpr int kBanks = 16;
constexpr int kSoundsPerCategory = 8;
constexpr int kProgramPage = 0;  // "Main", the program's one page
// The button's own screen box.
constexpr int kButtonBox = 1;


}  // namespace

// Serves both to build the page and to refresh it. A missing sheet is not an error and gives true.
bool QvProgram::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  const bool bGM = Get_bGM();
  // The rows are added only while the sheet has no page; later calls refill the lists and values
  // of the rows already there.
  if (spSheet->m_nPages == 0) {
    const qvInspectorRow kRows[] = {
        {L"Device:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
        {bGM ? L"Category:" : L"Bank:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
        {L"Program:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
        {L"Percussion:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
        {L"Combi:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
        {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3},
    };
    // The count must match the rows listed above.
    spSheet->Add_spPage_FromRows(L"Main", kRows, 10);
  }
  spSheet->m_wszTitle = bMultiple ? L"Multiple Programs" : L"Program";
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kProgramPage, kEntryDevice);
  for (int zi = 0; zi < QV_MIDINAMEDOC_COUNT; ++zi)
    spSheet->SetInspectorPageEntry_AddPopupEntry(
        kProgramPage, kEntryDevice, QvMusicUtils::Get_wszMidiNameDoc(static_cast<qvMidiNameDoc>(zi)).c_str());
  // The list was filled in the order of the device enum, so the name's index there is also its
  // place in the popup.
  spSheet->SetInspectorPageEntry_i(kProgramPage, kEntryDevice, QvMusicUtils::Get_ziMidiNameDoc(m_wszDevice));
  int iOffset = 0;
  const qvGMCategory eCategory = QvMusicUtils::Get_eGMCategory_From_GMSound(static_cast<qvGMSound>(m_iProgram), &iOffset);
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kProgramPage, kEntryCategory);
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kProgramPage, kEntryProgram);
  // The same two popups serve both kinds of device: category and sound for General MIDI, bank
  // letter and number otherwise.
  if (bGM) {
    for (int zi = 0; zi < QV_GMCATEGORY_COUNT; ++zi)
      spSheet->SetInspectorPageEntry_AddPopupEntry(
          kProgramPage, kEntryCategory, QvMusicUtils::Get_wszGMCategory(static_cast<qvGMCategory>(zi)).c_str());
    spSheet->SetInspectorPageEntry_i(kProgramPage, kEntryCategory, eCategory);
    for (int zi = 0; zi < kSoundsPerCategory; ++zi)
      spSheet->SetInspectorPageEntry_AddPopupEntry(
          kProgramPage, kEntryProgram,
          QvMusicUtils::Get_wszGMSound(QvMusicUtils::Get_eGMSound_In_GMCategory(eCategory, zi)).c_str());
    // The list holds the sounds of the current category alone, so the choice is the offset inside
    // it and not the program number.
    spSheet->SetInspectorPageEntry_i(kProgramPage, kEntryProgram, iOffset);
  } else {
    for (int zi = 0; zi < kBanks; ++zi)
      spSheet->SetInspectorPageEntry_AddPopupEntry(kProgramPage, kEntryCategory,
                                                   std::wstring(1, static_cast<wchar_t>(L'A' + zi)).c_str());
    spSheet->SetInspectorPageEntry_i(kProgramPage, kEntryCategory, m_iBank);
    // The labels run from 1 to 16 while the stored program counts from 0, so program 0 is chosen
    // under the label "1".
    for (int zi = 0; zi < kBanks; ++zi)
      spSheet->SetInspectorPageEntry_AddPopupEntry(kProgramPage, kEntryProgram, std::to_wstring(zi + 1).c_str());
    spSheet->SetInspectorPageEntry_i(kProgramPage, kEntryProgram, m_iProgram);
  }
  spSheet->SetInspectorPageEntry_NoYes(kProgramPage, kEntryPercussion, m_bPercussion);
  spSheet->SetInspectorPageEntry_NoYes(kProgramPage, kEntryCombi, m_bCombi);
  return true;
}

// Reads the changed entry by the same numbers and the same General MIDI test that filled the page,
// so the two methods must be changed together. The setters compare first, so picking the current
// value marks nothing.
bool QvProgram::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                        bool /*bFromPanel*/) {
  // Without an entry there is no refill either, even when bRefill is set.
  if (!spEntry) return true;
  if (ziPage == kProgramPage) {
    const bool bGM = Get_bGM();
    const int v = spEntry->m_i;
    int iOffset = 0;
    // Taken from the program before the edit: a new category keeps the offset, and a new sound
    // keeps the category.
    const qvGMCategory eCategory = QvMusicUtils::Get_eGMCategory_From_GMSound(static_cast<qvGMSound>(m_iProgram), &iOffset);
    switch (spEntry->m_ziEntry) {
      case kEntryDevice:
        // The index is checked before it becomes a device; one outside the list changes nothing.
        if (v >= 0 && v < QV_MIDINAMEDOC_COUNT) Set_wszDevice(QvMusicUtils::Get_wszMidiNameDoc(static_cast<qvMidiNameDoc>(v)).c_str());
        break;
      case kEntryCategory:
        if (bGM) Set_iProgram(QvMusicUtils::Get_eGMSound_In_GMCategory(static_cast<qvGMCategory>(v), iOffset));
        else Set_iBank(v);
        break;
      case kEntryProgram:
        // From program 26, offset 5 in the popup gives 29, still a guitar.
        if (bGM) Set_iProgram(QvMusicUtils::Get_eGMSound_In_GMCategory(eCategory, v));
        else Set_iProgram(v);
        break;
      case kEntryPercussion: Set_bPercussion(v != 0); break;
      case kEntryCombi: Set_bCombi(v != 0); break;
      default: break;
    }
  }
  // Runs after the edit, because a new device or category changes what the other popups have to
  // list.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// Gives a pointer into the program itself, valid as long as the program lives, and null for a kind
// without a box.
QvBBox* QvProgram::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bboxItem.size()) ? &m_bboxItem[zi] : nullptr;
}

// Tests against the box saved by the latest Draw_GL, so a click is judged by where the button was
// last drawn.
bool QvProgram::OnHitBBox(float x, float y, qvMouseAction) {
  if (!m_bboxItem[kButtonBox].Get_b2DPointInside(x, y)) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // shared_from_this needs a program already owned by a shared pointer; one on the stack cannot be
  // selected this way.
  spHost->SelectAfterCreation(shared_from_this(), !spHost->Get_bGUIKeyDown(0), false);
  return true;
}

void QvProgram::Draw_Screen_HitBBox() {
  m_bboxItem[kButtonBox].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

bool QvProgram::Draw_GL(float x0, float y0, float x1, float y1, bool bHighlight) {
  const std::wstring wszCaption = Get_wszProgram();
  QvUniDrawer::Draw_ShadedButton(wszCaption.c_str(), QV_TEXTALIGN_CENTERED, m_bSelected, m_bSelected, false, x0, y0,
                                 x1, y1, nullptr, 11.0f, bHighlight || m_bSelected);
  // Must be given the same rectangle as the button above, or clicks and picture part.
  QvUniDrawer::SaveScreenBBox(x0, y0, x1, y1, &m_bboxItem[kButtonBox], this);
  return true;
}

// ---- Dial ---------------------------------------------------------------------------------------

QvProgramDial::QvProgramDial(unsigned nPoints)
    : m_bHideText(false), m_fCenterX(0.0f), m_fCenterY(0.0f), m_fRadius(0.0f), m_fValue(0.0f), m_vbboxMarks(nPoints) {}

// Mark k sits at (cx - r sin 24k, cy - r cos 24k): the ring's points step by 360 / 15 degrees, so
// the sixteenth falls on the first.
void QvProgramDial::Init(float x0, float y0, float x1, float y1) {
  m_fCenterX = 0.5f * (x0 + x1);
  m_fCenterY = 0.5f * (y0 + y1);
  // Half the shorter side keeps the ring's centre line inside the rectangle, and the absolute
  // values allow corners given in reverse order.
  m_fRadius = 0.5f * std::min(std::fabs(x1 - x0), std::fabs(y1 - y0));
  // The box takes both x values first and then both y values, unlike the parameters of Init.
  m_bbox.Set(x0, x1, y0, y1, 0.0, 1.0);
  const double kDegree = 3.14159265358979323846 / 180.0;
  // The chord between two marks 24 degrees apart, so each square is as wide as the distance to its
  // neighbour: about 20.8 for a radius of 50.
  const double fSide = 2.0 * m_fRadius * std::sin(12.0 * kDegree);
  for (std::size_t k = 0; k < m_vbboxMarks.size(); ++k) {
    const double a = static_cast<double>(24 * k) * kDegree;
    const double x = m_fCenterX - m_fRadius * std::sin(a);
    const double y = m_fCenterY - m_fRadius * std::cos(a);
    m_vbboxMarks[k].Set(x - 0.5 * fSide, x + 0.5 * fSide, y - 0.5 * fSide, y + 0.5 * fSide, 0.0, 1.0);
  }
}

// The marks are drawn where Init last placed them; the rectangle given here positions the text
// alone. Init must therefore run first and again whenever the dial moves.
void QvProgramDial::Draw_GL(float fValue, float x0, float y0, float x1, float y1) const {
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  const int n = static_cast<int>(m_vbboxMarks.size());
  // Cut down to a whole number: with 16 marks a value of 0.5 gives 8, so marks 2 to 7 are lit and
  // 8 to 13 stay dark.
  const int nLit = static_cast<int>(static_cast<float>(n) * fValue);
  // With fewer than five marks, none is left between the ones skipped at the ends.
  if (n >= 5) {
    // Leaves out the first two and last three marks, which opens a gap around the ring's start. Of
    // 16 marks, 2 to 13 are drawn, so the first lights at 3/16 and the last at 14/16.
    for (int k = 2; k <= n - 3; ++k) {
      const QvVector4f vCenter = m_vbboxMarks[k].Get_vCenterPt();
      // Half of the 9 unit icon, to centre it on its mark.
      const float x = static_cast<float>(vCenter.m_fX) - 4.5f;
      const float y = static_cast<float>(vCenter.m_fY) - 4.5f;
      const bool bLit = k < nLit;
      spDraw->Draw_GLTextureUI(bLit ? QV_SUBTEX_ROUND_ICONS : QV_SUBTEX_MISC_ICONS, bLit ? 79 : 15, x, y, x + 9.0f,
                               y + 9.0f, 1.0f, bLit ? 1 : 0);
    }
  }
  if (m_bHideText) return;
  wchar_t wszText[16];
  // The percentage is cut, not rounded: 0.999 shows as 99%.
  std::swprintf(wszText, 16, L"%i%%", static_cast<int>(fValue * 100.0f));
  const float yc = 0.5f * (y0 + y1);
  spDraw->Draw_TextRect(wszText, 1, x0, yc - 10.0f, x1, yc + 10.0f, 1.0f, 1.0f, 1.0f, 1.0f, 11.0f);
}

// True means the point is in the dial's rectangle, not that a mark was hit. Between the marks
// *pfValue stays as it was, so the caller should give it a value beforehand.
bool QvProgramDial::HitTest(float x, float y, float* pfValue) {
  if (!m_bbox.Get_b2DPointInside(x, y)) return false;
  for (std::size_t k = 0; k < m_vbboxMarks.size(); ++k) {
    // Neighbouring squares can overlap, and the scan stops at the first that holds the point, so
    // the lower mark wins.
    if (!m_vbboxMarks[k].Get_b2DPointInside(x, y)) continue;
    // The value is the mark's share of the ring: mark 8 of 16 gives 0.5.
    m_fValue = static_cast<float>(k) / static_cast<float>(m_vbboxMarks.size());
    if (pfValue) *pfValue = m_fValue;
    break;
  }
  return true;
}
