// Syllable counts: construction, copying, the reported count and the recount.
#include "music/GMUSIC_SYLLABLES.h"

#include <boost/make_shared.hpp>

#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"

QvSyllables::QvSyllables() : QvItem(QV_ITEMTYPE_SYLLABLES) { Reset(); }

QvSyllables::QvSyllables(const QvSyllables& source) : QvItem(QV_ITEMTYPE_SYLLABLES) { *this = source; }

// Copies just the count and its two flags. The section track, the boxes and both parent links stay
// as they are, so an assigned item remains on its own line.
QvSyllables& QvSyllables::operator=(const QvSyllables& source) {
  if (this == &source) return *this;
  m_nSyllables = source.m_nSyllables;
  m_bAutoCount = source.m_bAutoCount;
  m_bRecountPending = source.m_bRecountPending;
  return *this;
}

void QvSyllables::Reset() {
  m_eSectionTrack = static_cast<qvSectionTrack>(0);
  m_nSyllables = 0;
  m_bAutoCount = true;
  m_bRecountPending = true;
  Init_fBeats();
}

boost::shared_ptr<QvItem> QvSyllables::Get_spNewCopy() { return boost::make_shared<QvSyllables>(*this); }

// False means a null item only. An item of another type changes nothing and still gives true.
bool QvSyllables::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvSyllables> sp = boost::dynamic_pointer_cast<QvSyllables>(spItem)) *this = *sp;
  return true;
}

// Instrumental lines are judged at each call and the stored count is left alone, so it shows again
// as soon as the line gets a rhyme or a real text. Without a parent line the stored count is
// reported as it is.
unsigned QvSyllables::Get_nSyllables() const {
  const boost::shared_ptr<QvTextLine> spLine = Get_spParentTextLine();
  if (!spLine) return m_nSyllables;
  if (spLine->Get_spRhymes()->Get_eRhyme() == QV_RHYME_UNASSIGNED) return 0;
  if (spLine->Get_wszText() == L"...") return 0;
  return m_nSyllables;
}

std::wstring QvSyllables::Get_wszName() {
  const unsigned n = Get_nSyllables();
  return n == 0 ? std::wstring(L"--") : std::to_wstring(n);
}

// Compares with the stored count, not the reported one: on an instrumental line reporting 0,
// storing 0 over 7 is still a change.
void QvSyllables::Set_nSyllables(unsigned nSyllables) {
  if (m_nSyllables == nSyllables) return;
  m_nSyllables = nSyllables;
  Set_bModified(true);
}

void QvSyllables::Set_bAutoCount(bool bAutoCount) {
  if (m_bAutoCount == bAutoCount) return;
  m_bAutoCount = bAutoCount;
  Set_bModified(true);
}

// The pending mark is cleared even when nothing was counted, with Auto-Count off or no parent
// line. Turning Auto-Count on later therefore recounts only after Set_bRecountPending is called
// again. The mark is cleared last, so it still reads as pending while the line counts.
void QvSyllables::Update_nSyllables() {
  const boost::shared_ptr<QvTextLine> spLine = Get_spParentTextLine();
  if (m_bRecountPending && m_bAutoCount && spLine) spLine->Update_nSyllables();
  m_bRecountPending = false;
}

bool QvSyllables::Get_bParentSelected() {
  const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine();
  return spVoxLine && (spVoxLine->m_bSelected || spVoxLine->Get_bParentSelected());
}

bool QvSyllables::Get_bParentRepeated() {
  const boost::shared_ptr<QvVoxLine> spVoxLine = Get_spParentVoxLine();
  return spVoxLine && (spVoxLine->Get_bRepeat(m_eSectionTrack) || spVoxLine->Get_bParentRepeated());
}

QvBBox* QvSyllables::Get_pbbox(qvItemBBox eKind) {
  // As unsigned, a negative kind becomes a huge number, so the one comparison below rejects both
  // ends of the range.
  const unsigned zi = static_cast<unsigned>(eKind);
  if (zi >= QV_ITEMBBOX_COUNT) return nullptr;
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return &(*m_upBoxes)[zi];
}

void QvSyllables::Draw_Screen_HitBBox() {
  if (m_upBoxes) (*m_upBoxes)[0].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}
