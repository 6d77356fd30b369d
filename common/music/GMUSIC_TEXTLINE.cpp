// Lyric lines: construction, copying, the text and the syllable count, selection, drawing and the
// song sheet's cell.
#include "music/GMUSIC_TEXTLINE.h"

#include <boost/make_shared.hpp>
#include <cwchar>

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STEP_ITEM.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS_CELLS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_VOXLINE.h"

// Keeps a lyric line's text and leaves the counting and rhyming to two child items that it owns
// and never shares with another line. A changed text only flags the count as stale and marks the
// line and its section modified; Update_nSyllables later points the children at this line and lets
// the rhymes item count. That step needs the line to be owned by a shared_ptr. Drawing and the
// sheet's cell read the stored text and count directly.
QvTextLine::QvTextLine(const wchar_t* wszText)
    : QvItem(QV_ITEMTYPE_TEXT_LINE),
      m_wszText(wszText ? wszText : L""),
      m_spSyllables(boost::make_shared<QvSyllables>()),
      m_spRhymes(boost::make_shared<QvRhymes>()),
      m_spTemp(boost::make_shared<QvTemp>()) {
  m_eSectionTrack = QV_SECTIONTRACK_LYRICS;
  // A new line's rhyme data is reset once more and takes the next scheme index again, so each new
  // line moves the scheme counter on by two (the first line of a session shows index 2).
  m_spRhymes->Reset();
  // The general set-up of the beats runs first, so that the four values set below are the ones
  // that stay.
  Init_fBeats();
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 8.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
}

// The children are copies of the source's, so a copy takes no scheme index of its own.
QvTextLine::QvTextLine(const QvTextLine& source)
    : QvItem(QV_ITEMTYPE_TEXT_LINE),
      m_spSyllables(boost::make_shared<QvSyllables>(*source.m_spSyllables)),
      m_spRhymes(boost::make_shared<QvRhymes>(*source.m_spRhymes)),
      m_spTemp(boost::make_shared<QvTemp>()) {
  *this = source;
}

// Copies into the existing children instead of taking over their pointers, so the two lines stay
// independent. The text is stored directly, which asks for no recount since the count comes along.
// Parents, selection, hit boxes and the scratch item stay the target's own.
QvTextLine& QvTextLine::operator=(const QvTextLine& source) {
  if (this == &source) return *this;
  m_wszText = source.m_wszText;
  *m_spSyllables = *source.m_spSyllables;
  *m_spRhymes = *source.m_spRhymes;
  m_eSectionTrack = source.m_eSectionTrack;
  m_bMuted = source.m_bMuted;
  for (unsigned zi = 0; zi < QV_ITEMBEAT_COUNT; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
  return *this;
}

boost::shared_ptr<QvItem> QvTextLine::Get_spNewCopy() { return NewCopy_As<QvTextLine>(); }

// False means only that no item was given; an item of another type changes nothing and still gives
// true.
bool QvTextLine::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvTextLine> sp = boost::dynamic_pointer_cast<QvTextLine>(spItem)) *this = *sp;
  return true;
}

void QvTextLine::Set_wszText(const wchar_t* wszText) {
  const std::wstring wsz(wszText ? wszText : L"");
  // Writing the same text back keeps the present count and leaves the section unmarked.
  if (wsz == m_wszText) return;
  m_wszText = wsz;
  m_spSyllables->Set_bRecountPending();
  Set_bModified(true);
}

std::wstring QvTextLine::Get_wszCleanupText() const {
  std::wstring wsz = m_wszText;
  // wcschr also finds the terminating null of its list, hence the extra test for a null character.
  // Each mark becomes a blank and inner blanks are not merged: "(Oh, my-love)" ends as "Oh  my
  // love", with two blanks after "Oh".
  for (wchar_t& c : wsz)
    if (std::wcschr(L".,\"[]();:-_", c) && c != L'\0') c = L' ';
  const std::size_t ziFirst = wsz.find_first_not_of(L" \t\r\n\v\f");
  // A text of marks alone, such as "...", is all blanks by now; substr would throw on npos.
  if (ziFirst == std::wstring::npos) return std::wstring();
  const std::size_t ziLast = wsz.find_last_not_of(L" \t\r\n\v\f");
  return wsz.substr(ziFirst, ziLast - ziFirst + 1);
}

// The lock gives nothing while no shared_ptr owns the line, as during construction, so the
// constructors cannot do this and the children then keep the parent they had.
void QvTextLine::UpdateTextLinePtr() {
  const boost::shared_ptr<QvTextLine> spThis = boost::dynamic_pointer_cast<QvTextLine>(weak_from_this().lock());
  if (!spThis) return;
  m_spSyllables->Set_spParentTextLine(spThis);
  m_spRhymes->Set_spParentTextLine(spThis);
}

bool QvTextLine::Update_nSyllables() {
  UpdateTextLinePtr();
  return m_spRhymes->UpdateParent_nSyllables();
}

void QvTextLine::Set_nSyllables(unsigned nSyllables) {
  if (m_spSyllables->Get_nSyllables() == nSyllables) return;
  m_spSyllables->Set_nSyllables(nSyllables);
  Set_bModified(true);
}

boost::shared_ptr<QvItem> QvTextLine::Get_spTemp() { return m_spTemp; }

// An edit in progress wins over the stored text, so a redraw does not wipe out what is being
// typed.
std::wstring QvTextLine::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (spTemp && spTemp->Get_bEditing(eElement, zi)) return spTemp->Get_wszPending();
  if (eElement == QV_TEXTELEMENT_LYRICS && zi == 0) return m_wszText;
  return std::wstring();
}

bool QvTextLine::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  if (eElement == QV_TEXTELEMENT_LYRICS && zi == 0) Set_wszText(wszText);
  return true;
}

// ---- Name, parents and selection ----

std::wstring QvTextLine::Get_wszName() { return m_eSectionTrack == QV_SECTIONTRACK_LYRICS ? L"Lyric Line" : L"Comment"; }

void QvTextLine::Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) {
  m_wpParentVoxLine = spParent;
  m_spSyllables->Set_spParentVoxLine(spParent);
  m_spRhymes->Set_spParentVoxLine(spParent);
}

// Setting the flag climbs to the section but clearing it does not, as other items there may still
// be modified. With the flag switched off, the section is not told either.
void QvTextLine::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

// The targets move on deselecting too, since bSelected is read only by the last statement.
void QvTextLine::Set_bSelected(bool bSelected) {
  QvItem::m_eTargetSectionTrack = m_eSectionTrack;
  if (const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine()) spVoxLine->Set_bTarget(true);
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) {
    spSection->Set_bTarget(true);
    QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(spSection);
  }
  m_bSelected = bSelected;
}

bool QvTextLine::Get_bParentSelected() {
  const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine();
  return spVoxLine && (spVoxLine->m_bSelected || spVoxLine->Get_bParentSelected());
}

// Asks about the repeat of the line's own track first, then whatever lies above the vox line; a
// line without one is not repeated.
bool QvTextLine::Get_bParentRepeated() {
  const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine();
  return spVoxLine && (spVoxLine->Get_bRepeat(m_eSectionTrack) || spVoxLine->Get_bParentRepeated());
}

// ---- Degree and rhyme pages ----

qvDegree QvTextLine::Get_eDegree() { return m_spRhymes ? m_spRhymes->Get_eDegree() : static_cast<qvDegree>(0); }

void QvTextLine::Set_eDegree(qvDegree eDegree) { m_spRhymes->Set_eDegree(eDegree); }

void QvTextLine::CycleVoicing(qvStepSign eSign) { m_spRhymes->CycleVoicing(eSign); }

std::wstring QvTextLine::Get_wszCyclePage() { return m_spRhymes->Get_wszCyclePage(); }

// ---- Drawing and hits ----

bool QvTextLine::Draw_GL(float x0, float y0, float x1, float y1, bool bDraw, float, QvSliderData*) {
  if (!bDraw) return false;
  const boost::shared_ptr<QvStandardFontHost> spFont = QvStandardFontHost::Get_spHost();
  const float afGrey[4] = {0.9f, 0.9f, 0.9f, 1.0f};
  const float kSize = 11.0f;
  const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
  // Half the width is taken off the centre: in a rectangle from 0 to 100, a text 40 wide starts at
  // 50 - 20 = 30.
  spFont->DrawText_GL(m_wszText, cx - spFont->Get_fStringWidth(m_wszText, kSize) / 2.0f, cy, afGrey, kSize);
  const std::wstring wszCount = L"(" + std::to_wstring(m_spSyllables->Get_nSyllables()) + L") ";
  spFont->DrawText_GL(wszCount, cx - spFont->Get_fStringWidth(wszCount, kSize) / 2.0f, cy - 12.0f - 4.0f, afGrey,
                      kSize);
  return true;
}

QvBBox* QvTextLine::Get_pbbox(qvItemBBox eKind) {
  const unsigned zi = static_cast<unsigned>(eKind);
  // The cast to unsigned turns a negative kind into a large number, so this one test covers both
  // ends.
  if (zi >= QV_ITEMBBOX_COUNT) return nullptr;
  // All boxes are made together on the first request; the pointer handed out leads into the line's
  // own array and must not outlive the line.
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return &(*m_upBoxes)[zi];
}

bool QvTextLine::OnHitBBox(float x, float y, qvMouseAction) {
  // Until a box has been asked for, there is nothing to hit.
  if (!m_upBoxes) return false;
  return QvStepItem::OnHit_Select(weak_from_this().lock(), (*m_upBoxes)[0], x, y);
}

void QvTextLine::Draw_Screen_HitBBox() {
  if (m_upBoxes) (*m_upBoxes)[0].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}
