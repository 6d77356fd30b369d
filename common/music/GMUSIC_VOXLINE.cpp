// QvVoxLine: track lists, repeat flags, new and default items (the default notes owed until first
// used), links, ids, layout, selection and the song sheet's lyric cells.
//
// Sections:
// ---- Construction and copying ----
// ---- Owed default notes ----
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
// A default note of a melody row: middle C, no degree.
boost::shared_ptr<QvNote> Make_UnassignedNote(qvSectionTrack eTrack) {
  const boost::shared_ptr<QvNote> spNote = Make<QvNote>();
  spNote->Set_eDegree(static_cast<qvDegree>(0));
  spNote->m_eSectionTrack = eTrack;
  return spNote;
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
    QvItemVector vspSource(source.Track(zi));
    CopyItem(&vspSource, &Track(zi), true, false);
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
  return ziTrack < QV_SECTIONTRACK_COUNT ? &Track(ziTrack) : nullptr;
}

// ---- Owed default notes ----

std::array<QvItemVector, QV_SECTIONTRACK_COUNT>& QvVoxLine::Tracks() const {
  QvVoxLine& self = const_cast<QvVoxLine&>(*this);
  if (m_nOwedNotes) self.MakeOwedNotes();
  return self.m_avspTracks;
}

QvItemVector& QvVoxLine::Track(unsigned ziTrack) const {
  if (QvMusicUtils::Get_bNoteSectionTrackType(static_cast<qvSectionTrack>(ziTrack))) return Tracks()[ziTrack];
  return const_cast<QvVoxLine&>(*this).m_avspTracks[ziTrack];
}

// The notes as AddDefault made them, then linked and laid out as the row's own calls did while
// they were owed (with the row as it stands now). The layout marked the section then, not here.
void QvVoxLine::MakeOwedNotes() {
  const unsigned nCount = m_nOwedNotes;
  m_nOwedNotes = 0;
  for (unsigned ziTrack = 0; ziTrack < QV_SECTIONTRACK_COUNT; ++ziTrack) {
    if (!QvMusicUtils::Get_bNoteSectionTrackType(static_cast<qvSectionTrack>(ziTrack))) continue;
    double fCursor = m_fOwedCursor;
    for (unsigned zi = 0; zi < nCount; ++zi) {
      const boost::shared_ptr<QvNote> spNote = Make_UnassignedNote(static_cast<qvSectionTrack>(ziTrack));
      m_avspTracks[ziTrack].push_back(spNote);
      if (m_bOwedLinked) LinkItem(*spNote, ziTrack);
      const QvScopeNoModifiedFlag noMark;
      if (m_bOwedPlaced) spNote->Update_fBeatBox(&fCursor);
    }
  }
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
      if (!bUseNotes) continue;
      for (unsigned zi = 0; zi < nCount; ++zi) {
        if (zi >= veNotes.size()) {
          Track(ziTrack).push_back(Make_UnassignedNote(eTrack));
          continue;
        }
        const boost::shared_ptr<QvNote> spNote =
            Make<QvNote>(static_cast<qvNote>(static_cast<int>(veNotes[zi]) + iShift));
        spNote->m_eSectionTrack = eTrack;
        Track(ziTrack).push_back(spNote);
      }
    }
  }
  if (bUseNotes || !nCount) return;
  // Owed after whatever the rows hold, as they would have been appended; notes owed before are
  // made first, so that each set keeps its place.
  if (m_nOwedNotes) MakeOwedNotes();
  m_nOwedNotes = nCount;
  m_bOwedLinked = m_bOwedPlaced = false;
  m_fOwedCursor = 0.0;
}

void QvVoxLine::Clear() {
  for (QvItemVector& v : m_avspTracks) v.clear();
  m_nOwedNotes = 0;
  if (m_bUseModifiedFlag) m_bModified = true;
}

bool QvVoxLine::Get_bEmpty(qvSectionTrack eTrack) const {
  const unsigned zi = static_cast<unsigned>(eTrack);
  if (zi >= QV_SECTIONTRACK_COUNT) return true;
  return m_avspTracks[zi].empty() && !(m_nOwedNotes && QvMusicUtils::Get_bNoteSectionTrackType(eTrack));
}

boost::shared_ptr<QvItem> QvVoxLine::Get_spItemByIndex(qvSectionTrack eTrack, unsigned n) const {
  const unsigned zi = static_cast<unsigned>(eTrack);
  if (zi >= QV_SECTIONTRACK_COUNT || n == 0 || n > Track(zi).size()) return {};
  return Track(zi)[n - 1];
}

std::wstring QvVoxLine::Get_wszGeneratorSum(qvSectionTrack eTrack) const {
  const unsigned ziTrack = static_cast<unsigned>(eTrack);
  if (ziTrack >= QV_SECTIONTRACK_COUNT) return {};
  std::wstring wsz;
  bool bFirst = true;
  for (const boost::shared_ptr<QvItem>& spItem : Track(ziTrack)) {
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
    for (const boost::shared_ptr<QvItem>& spItem : other.Track(zi))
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
  for (unsigned ziTrack = 0; ziTrack < QV_SECTIONTRACK_COUNT; ++ziTrack)
    for (const boost::shared_ptr<QvItem>& spItem : m_avspTracks[ziTrack])
      if (spItem) LinkItem(*spItem, ziTrack);
  if (m_nOwedNotes) m_bOwedLinked = true;
}

void QvVoxLine::LinkItem(QvItem& item, unsigned ziTrack) {
  item.m_ziSubIndex = m_ziSubIndex;
  item.m_id.m_eParentType = m_id.m_eType;
  item.m_id.m_ziParentIndex = m_id.m_ziIndex;
  item.Set_pvpParentContainer(&m_avspTracks[ziTrack]);
  item.Set_spParentVoxLine(boost::static_pointer_cast<QvVoxLine>(weak_from_this().lock()));
  item.Set_spParentSection(Get_spParentSection());
  item.m_eSectionTrack = static_cast<qvSectionTrack>(ziTrack);
  if (QvTextLine* pLine = dynamic_cast<QvTextLine*>(&item)) pLine->UpdateTextLinePtr();
}

void QvVoxLine::Apply_eChangeHandling() {
  // A row outside a section has no key for its items to follow. Owed notes have no degree, which
  // leaves a note where it is.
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
  if (m_nOwedNotes) PlaceOwedNotes(fStart);
  // A lyric row is one bar of four beats on the timeline, whatever its tracks' items span.
  Set_fRowBeats(&m_fBeat[0], fStart, 0.0);
  *pfCursor = fStart + 4.0;
}

// The owed notes' layout from the cursor, kept for when they are made. Each note lies a beat after
// the one before; one whose start moves marks its section, as a made note's layout does.
void QvVoxLine::PlaceOwedNotes(double fStart) {
  const bool bMoves = m_bOwedPlaced ? fStart != m_fOwedCursor : (m_nOwedNotes > 1 || fStart != 0.0);
  m_bOwedPlaced = true;
  m_fOwedCursor = fStart;
  if (!bMoves || !m_bUseModifiedFlag || !m_bOwedLinked) return;
  if (const boost::shared_ptr<QvSection> spSection = Get_spParentSection()) spSection->Set_bModified(true);
}

// Owed notes are not searched: no id can name an item not yet made.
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
