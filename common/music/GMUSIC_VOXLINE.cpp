// QvVoxLine: track lists, repeat flags, new and default items, links, ids, layout, selection and
// the song sheet's lyric cells.
//
// Sections:
// ---- Construction and copying ----
// ---- Adding and listing ----
// ---- Links, ids and layout ----
// ---- The lyric line and the song sheet's cells ----
// ---- Modified flag, selection and boxes ----
#include "music/GMUSIC_VOXLINE.h"

#include <algorithm>
#include <boost/make_shared.hpp>

#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CELLS.h"

namespace {
// Ids inside a row are only those of the kinds its tracks hold (a melody row may hold a melody
// item as well as notes).
bool Get_bRowItemIdType(qvItemType eType) {
  return eType == QV_ITEMTYPE_TEXT_LINE || eType == QV_ITEMTYPE_NOTE || eType == QV_ITEMTYPE_CHORD ||
         eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY;
}

// A row is one bar of four beats starting at the time.
void Set_fRowBeats(double* pfBeat, double fTime, double fPadEnd) {
  pfBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  pfBeat[QV_ITEMBEAT_TIME] = fTime;
  pfBeat[QV_ITEMBEAT_DURATION] = 4.0;
  pfBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  pfBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  pfBeat[QV_ITEMBEAT_PAD_END] = fPadEnd;
}
}  // namespace

// ---- Construction and copying ----

QvVoxLine::QvVoxLine()
    : QvItem(QV_ITEMTYPE_VOXLINE), m_eChangeHandling(QV_CHANGEHANDLING_DIRECT), m_spTemp(boost::make_shared<QvTemp>()) {
  m_abRepeat.fill(false);
  Init_fBeats();
  Set_fRowBeats(&m_fBeat[0], 0.0, 0.125);
}

QvVoxLine::QvVoxLine(const QvVoxLine& source)
    : QvItem(QV_ITEMTYPE_VOXLINE), m_eChangeHandling(QV_CHANGEHANDLING_DIRECT), m_spTemp(boost::make_shared<QvTemp>()) {
  m_abRepeat.fill(false);
  *this = source;
  m_bMuted = source.m_bMuted;
}

QvVoxLine& QvVoxLine::operator=(const QvVoxLine& source) {
  if (this == &source) return *this;
  for (unsigned zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi) {
    QvItemVector vspSource(source.m_avspTracks[zi]);
    CopyItem(&vspSource, &m_avspTracks[zi], true, false);
  }
  m_abRepeat = source.m_abRepeat;
  m_eChangeHandling = source.m_eChangeHandling;
  m_wpParentSection = source.m_wpParentSection;
  m_wpParentSlide = source.m_wpParentSlide;
  if (source.m_spTemp) m_spTemp = source.m_spTemp->Get_spNewCopy();
  m_bMuted = source.m_bMuted;
  for (unsigned zi = QV_ITEMBEAT_RELATIVE_TIME; zi <= QV_ITEMBEAT_PAD_END; ++zi) m_fBeat[zi] = source.m_fBeat[zi];
  return *this;
}

void QvVoxLine::Set_eChangeHandling(qvChangeHandling eHandling) {
  if (m_eChangeHandling == eHandling) return;
  m_eChangeHandling = eHandling;
  Set_bModified(true);
}

QvVoxLine::~QvVoxLine() {
  for (QvItemVector& v : m_avspTracks) DeleteAll(&v, true);
}

boost::shared_ptr<QvItem> QvVoxLine::Get_spNewCopy() { return NewCopy_As<QvVoxLine>(); }

bool QvVoxLine::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvVoxLine>(spItem); }

QvItemVector* QvVoxLine::Get_pvspTrack(unsigned ziTrack) {
  return ziTrack < QV_SECTIONTRACK_COUNT ? &m_avspTracks[ziTrack] : nullptr;
}

// ---- Adding and listing ----

bool QvVoxLine::Add(qvSectionTrack eTrack, boost::shared_ptr<QvItem> spItem) {
  QvItemVector* pv = Get_pvspTrack(static_cast<unsigned>(eTrack));
  if (!pv || !spItem) return false;
  pv->push_back(spItem);
  UpdateChildrenIds();
  if (m_bUseModifiedFlag) m_bModified = true;
  return true;
}

namespace {
// A chord of the held notes when two or more are held, else rooted at the first.
boost::shared_ptr<QvItem> Make_HeldChord(const qvNote* peNotes, unsigned nHeld, qvChordInstrument eInstrument) {
  if (nHeld >= 2) return Make<QvChord>(peNotes, nHeld, eInstrument);
  return Make<QvChord>(peNotes[0], static_cast<qvChord>(0), eInstrument, true);
}

boost::shared_ptr<QvItem> Make_TrackItem(qvSectionTrack eTrack, const qvNote* peNotes, unsigned nHeld) {
  switch (eTrack) {
    case QV_SECTIONTRACK_LYRICS: return Make<QvTextLine>();
    case QV_SECTIONTRACK_KB_CHORDS: return Make_HeldChord(peNotes, 0, QV_CHORDINSTRUMENT_KEYBOARD);
    case QV_SECTIONTRACK_GTR_CHORDS: return Make_HeldChord(peNotes, nHeld, QV_CHORDINSTRUMENT_GUITAR);
    case QV_SECTIONTRACK_BASS_CHORDS: return Make_HeldChord(peNotes, nHeld, QV_CHORDINSTRUMENT_BASS);
    case QV_SECTIONTRACK_DRUMS: return Make<QvDrums>();
    default: return Make<QvNote>(peNotes[0]);
  }
}
}  // namespace

boost::shared_ptr<QvItem> QvVoxLine::GenNewVoxLineItem(qvSectionTrack eTrack) {
  if (static_cast<unsigned>(eTrack) >= QV_SECTIONTRACK_COUNT) return {};
  qvNote aeNotes[10] = {};
  aeNotes[0] = static_cast<qvNote>(60);
  unsigned nHeld = 0;
  if (const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument()) {
    qvNote aeHeld[10] = {};
    nHeld = spController->Get_eNotes(QvMusicUtils::Get_eSectionTrack_To_eInstrument(eTrack), aeHeld, 10);
    for (unsigned zi = 0; zi < nHeld && zi < 10; ++zi) aeNotes[zi] = aeHeld[zi];
  }
  const boost::shared_ptr<QvItem> spItem = Make_TrackItem(eTrack, aeNotes, std::min(nHeld, 10u));
  spItem->m_eSectionTrack = eTrack;
  Add(eTrack, spItem);
  return spItem;
}

void QvVoxLine::AddDefault(const std::wstring& wszText, const std::vector<qvNote>& veNotes, unsigned nCount,
                           bool bUseNotes) {
  for (unsigned ziTrack = 0; ziTrack < QV_SECTIONTRACK_COUNT; ++ziTrack) {
    const qvSectionTrack eTrack = static_cast<qvSectionTrack>(ziTrack);
    if (QvMusicUtils::Get_bTextColumnType(eTrack)) {
      const boost::shared_ptr<QvTextLine> spLine = Make<QvTextLine>(wszText.c_str());
      spLine->m_eSectionTrack = eTrack;
      m_avspTracks[ziTrack].push_back(spLine);
    } else if (QvMusicUtils::Get_bNoteSectionTrackType(eTrack)) {
      // The bass line plays the same notes two octaves down.
      const int iShift = eTrack == QV_SECTIONTRACK_BASS_LINE ? -24 : 0;
      for (unsigned zi = 0; zi < nCount; ++zi) {
        boost::shared_ptr<QvNote> spNote;
        if (bUseNotes && zi < veNotes.size()) {
          spNote = Make<QvNote>(static_cast<qvNote>(static_cast<int>(veNotes[zi]) + iShift));
        } else {
          spNote = Make<QvNote>();
          spNote->Set_eDegree(static_cast<qvDegree>(0));
        }
        spNote->m_eSectionTrack = eTrack;
        m_avspTracks[ziTrack].push_back(spNote);
      }
    }
  }
}

void QvVoxLine::Clear() {
  for (QvItemVector& v : m_avspTracks) v.clear();
  if (m_bUseModifiedFlag) m_bModified = true;
}

bool QvVoxLine::Get_bEmpty(qvSectionTrack eTrack) const {
  const unsigned zi = static_cast<unsigned>(eTrack);
  return zi >= QV_SECTIONTRACK_COUNT || m_avspTracks[zi].empty();
}

boost::shared_ptr<QvItem> QvVoxLine::Get_spItemByIndex(qvSectionTrack eTrack, unsigned n) const {
  const unsigned zi = static_cast<unsigned>(eTrack);
  if (zi >= QV_SECTIONTRACK_COUNT || n == 0 || n > m_avspTracks[zi].size()) return {};
  return m_avspTracks[zi][n - 1];
}

std::wstring QvVoxLine::Get_wszGeneratorSum(qvSectionTrack eTrack) const {
  const unsigned ziTrack = static_cast<unsigned>(eTrack);
  if (ziTrack >= QV_SECTIONTRACK_COUNT) return {};
  std::wstring wsz;
  bool bFirst = true;
  for (const boost::shared_ptr<QvItem>& spItem : m_avspTracks[ziTrack]) {
    if (!spItem) continue;
    if (!bFirst) wsz += L", ";
    wsz += spItem->Get_wszName();
    bFirst = false;
  }
  return wsz;
}

bool QvVoxLine::CopyContent(const QvVoxLine& other) {
  // The copies are taken first: the other row may be this one.
  std::array<QvItemVector, QV_SECTIONTRACK_COUNT> avspCopies;
  for (unsigned zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi)
    for (const boost::shared_ptr<QvItem>& spItem : other.m_avspTracks[zi])
      if (spItem) avspCopies[zi].push_back(spItem->Get_spNewCopy());
  Clear();
  for (unsigned zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi)
    for (const boost::shared_ptr<QvItem>& spCopy : avspCopies[zi]) Add(static_cast<qvSectionTrack>(zi), spCopy);
  return true;
}

void QvVoxLine::CycleVoicing(qvSectionTrack eTrack, qvStepSign eSign) {
  if (static_cast<unsigned>(eTrack) >= QV_SECTIONTRACK_COUNT || !QvMusicUtils::Get_bChordColumnType(eTrack)) return;
  for (const boost::shared_ptr<QvItem>& spItem : m_avspTracks[eTrack])
    if (spItem) spItem->CycleVoicing(eSign);
}

bool QvVoxLine::Get_bRepeat(qvSectionTrack eTrack) const {
  const unsigned zi = static_cast<unsigned>(eTrack);
  return zi < QV_SECTIONTRACK_COUNT && m_abRepeat[zi];
}

void QvVoxLine::Set_bRepeat(qvSectionTrack eTrack, bool bRepeat) {
  const unsigned zi = static_cast<unsigned>(eTrack);
  if (zi < QV_SECTIONTRACK_COUNT) m_abRepeat[zi] = bRepeat;
}

bool QvVoxLine::Get_bParentRepeated() {
  const boost::shared_ptr<QvSection> spSection = Get_spParentSection();
  return spSection && spSection->Get_bRepeated();
}

// ---- Links, ids and layout ----

void QvVoxLine::UpdateChildrenIds() {
  const boost::shared_ptr<QvVoxLine> spThis = boost::static_pointer_cast<QvVoxLine>(weak_from_this().lock());
  for (unsigned ziTrack = 0; ziTrack < QV_SECTIONTRACK_COUNT; ++ziTrack) {
    for (const boost::shared_ptr<QvItem>& spItem : m_avspTracks[ziTrack]) {
      if (!spItem) continue;
      spItem->m_ziSubIndex = m_ziSubIndex;
      spItem->m_id.m_eParentType = m_id.m_eType;
      spItem->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spItem->Set_pvpParentContainer(&m_avspTracks[ziTrack]);
      spItem->Set_spParentVoxLine(spThis);
      spItem->Set_spParentSection(Get_spParentSection());
      spItem->m_eSectionTrack = static_cast<qvSectionTrack>(ziTrack);
      if (const boost::shared_ptr<QvTextLine> spLine = boost::dynamic_pointer_cast<QvTextLine>(spItem))
        spLine->UpdateTextLinePtr();
    }
  }
}

void QvVoxLine::Apply_eChangeHandling() {
  // A row outside a section has no key for its items to follow.
  if (!Get_spParentSection()) return;
  for (QvItemVector& v : m_avspTracks)
    for (const boost::shared_ptr<QvItem>& spItem : v)
      if (spItem) spItem->Apply_eChangeHandling();
}

void QvVoxLine::Update_fBeatBox(double* pfCursor) {
  if (!pfCursor) return;
  const double fStart = *pfCursor;
  for (QvItemVector& v : m_avspTracks) {
    double fCursor = fStart;
    for (const boost::shared_ptr<QvItem>& spItem : v)
      if (spItem) spItem->Update_fBeatBox(&fCursor);
  }
  // A lyric row is one bar of four beats on the timeline, whatever its tracks' items span.
  Set_fRowBeats(&m_fBeat[0], fStart, 0.0);
  *pfCursor = fStart + 4.0;
}

boost::shared_ptr<QvItem> QvVoxLine::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
  if (!Get_bRowItemIdType(id.m_eType)) return {};
  for (unsigned ziTrack = 0; ziTrack < QV_SECTIONTRACK_COUNT; ++ziTrack) {
    const QvItemVector& v = m_avspTracks[ziTrack];
    for (std::size_t zi = 0; zi < v.size(); ++zi) {
      if (!v[zi] || v[zi]->Get_id() != id) continue;
      if (pwszPath) *pwszPath += L",generator=" + std::to_wstring(ziTrack) + L",zindex=" + std::to_wstring(zi);
      return v[zi];
    }
  }
  return {};
}

boost::shared_ptr<QvItem> QvVoxLine::Get_spIdOwnerParent(const QvId& id) {
  if (!Get_bRowItemIdType(id.m_eParentType)) return {};
  for (const QvItemVector& v : m_avspTracks)
    for (const boost::shared_ptr<QvItem>& spItem : v)
      if (spItem && spItem->Get_eItemType() == id.m_eParentType && spItem->Get_id().m_ziIndex == id.m_ziParentIndex)
        return spItem;
  return {};
}

// ---- The lyric line and the song sheet's cells ----

boost::shared_ptr<QvTextLine> QvVoxLine::Get_spTextLine() const {
  const QvItemVector& v = m_avspTracks[QV_SECTIONTRACK_LYRICS];
  return v.empty() ? boost::shared_ptr<QvTextLine>() : boost::dynamic_pointer_cast<QvTextLine>(v.front());
}

std::wstring QvVoxLine::Get_wszTextLine() const {
  const boost::shared_ptr<QvTextLine> spLine = Get_spTextLine();
  return spLine ? spLine->Get_wszText() : std::wstring();
}

bool QvVoxLine::Get_bInstrumentalLine() const {
  const boost::shared_ptr<QvTextLine> spLine = Get_spTextLine();
  if (!spLine) return false;
  return spLine->Get_spRhymes()->Get_eRhyme() == QV_RHYME_UNASSIGNED || spLine->Get_wszText() == L"...";
}

std::wstring QvVoxLine::Get_wszTextMulti() {
  const boost::shared_ptr<QvTextLine> spLine = Get_spTextLine();
  return spLine ? spLine->Get_wszTextMulti() : Get_wszName();
}

std::wstring QvVoxLine::Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation) {
  const boost::shared_ptr<QvTemp> spTemp = boost::dynamic_pointer_cast<QvTemp>(m_spTemp);
  if (spTemp && spTemp->Get_bEditing(eElement, zi)) return spTemp->Get_wszPending();
  const boost::shared_ptr<QvTextLine> spLine = Get_spTextLine();
  if (eElement != QV_TEXTELEMENT_LYRICS || !spLine) return {};
  if (zi == 0) return spLine->Get_wszText();
  if (zi == 1) return std::to_wstring(spLine->Get_spSyllables()->Get_nSyllables());
  return {};
}

bool QvVoxLine::Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation, const wchar_t* wszText) {
  const boost::shared_ptr<QvTextLine> spLine = Get_spTextLine();
  if (!spLine) return false;
  if (eElement == QV_TEXTELEMENT_LYRICS && zi == 0) spLine->Set_wszText(wszText);
  return true;
}

// ---- Modified flag, selection and boxes ----

void QvVoxLine::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  if (bModified) {
    if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
    if (const boost::shared_ptr<QvItem> spSlide = QvItemHost::Get_spItemHost()->Get_spSlideItem(Get_spParentSlide()))
      spSlide->Set_bModified(true);
  }
  m_bModified = bModified;
}

void QvVoxLine::Set_bSelected(bool bSelected) {
  Set_bTarget(true);
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) {
    spSection->Set_bTarget(true);
    QvChordCellsHost::Get_spHost()->Set_eActiveKeyMode(spSection);
  }
  m_bSelected = bSelected;
}

QvBBox* QvVoxLine::Get_pbbox(qvItemBBox eKind) {
  const unsigned zi = static_cast<unsigned>(eKind);
  if (zi >= QV_ITEMBBOX_COUNT) return nullptr;
  if (!m_upBoxes) m_upBoxes = std::make_unique<std::array<QvBBox, QV_ITEMBBOX_COUNT>>();
  return &(*m_upBoxes)[zi];
}
