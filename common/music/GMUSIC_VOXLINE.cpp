// QvVoxLine, first form: track lists, repeat flags, links, ids and layout.
#include "music/GMUSIC_VOXLINE.h"

#include <algorithm>
#include <boost/make_shared.hpp>

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEXTLINE.h"

QvVoxLine::QvVoxLine() : QvItem(QV_ITEMTYPE_VOXLINE), m_eChangeHandling(QV_CHANGEHANDLING_DIRECT) {
  m_abRepeat.fill(false);
}

QvVoxLine::QvVoxLine(const QvVoxLine& source) : QvItem(QV_ITEMTYPE_VOXLINE), m_eChangeHandling(QV_CHANGEHANDLING_DIRECT) {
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

bool QvVoxLine::Add(qvSectionTrack eTrack, boost::shared_ptr<QvItem> spItem) {
  QvItemVector* pv = Get_pvspTrack(static_cast<unsigned>(eTrack));
  if (!pv || !spItem) return false;
  pv->push_back(spItem);
  return true;
}

void QvVoxLine::AddDefault(const std::wstring& /*wszText*/, const std::vector<qvNote>& veNotes, unsigned nCount,
                           bool bUsePitches) {
  for (const qvSectionTrack eTrack : {QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY})
    for (unsigned zi = 0; zi < nCount; ++zi) {
      const boost::shared_ptr<QvNote> spNote = Make<QvNote>();
      if (bUsePitches && !veNotes.empty()) spNote->Set_eNote(veNotes[zi % veNotes.size()]);
      Add(eTrack, spNote);
    }
  UpdateChildrenIds();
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

void QvVoxLine::UpdateChildrenIds() {
  const boost::shared_ptr<QvVoxLine> spThis = boost::static_pointer_cast<QvVoxLine>(weak_from_this().lock());
  for (unsigned ziTrack = 0; ziTrack < QV_SECTIONTRACK_COUNT; ++ziTrack) {
    for (const boost::shared_ptr<QvItem>& spItem : m_avspTracks[ziTrack]) {
      if (!spItem) continue;
      spItem->m_id.m_eParentType = m_id.m_eType;
      spItem->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spItem->Set_pvpParentContainer(&m_avspTracks[ziTrack]);
      spItem->Set_spParentVoxLine(spThis);
      spItem->Set_spParentSection(Get_spParentSection());
      spItem->m_eSectionTrack = static_cast<qvSectionTrack>(ziTrack);
    }
  }
}

void QvVoxLine::Apply_eChangeHandling() {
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
  m_fBeat[QV_ITEMBEAT_TIME] = fStart;
  m_fBeat[QV_ITEMBEAT_DURATION] = 4.0;
  *pfCursor = fStart + 4.0;
}

boost::shared_ptr<QvItem> QvVoxLine::Get_spIdOwner(const QvId& id, std::wstring* pwszPath) {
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
  for (const QvItemVector& v : m_avspTracks)
    for (const boost::shared_ptr<QvItem>& spItem : v)
      if (spItem && spItem->Get_eItemType() == id.m_eParentType && spItem->Get_id().m_ziIndex == id.m_ziParentIndex)
        return spItem;
  return {};
}

boost::shared_ptr<QvTextLine> QvVoxLine::Get_spTextLine() const {
  for (const boost::shared_ptr<QvItem>& spItem : m_avspTracks[QV_SECTIONTRACK_LYRICS])
    if (const boost::shared_ptr<QvTextLine> spLine = boost::dynamic_pointer_cast<QvTextLine>(spItem)) return spLine;
  return {};
}

bool QvVoxLine::Get_bInstrumentalLine() const {
  const boost::shared_ptr<QvTextLine> spLine = Get_spTextLine();
  if (!spLine) return false;
  return spLine->Get_spRhymes()->Get_eRhyme() == QV_RHYME_UNASSIGNED || spLine->Get_wszText() == L"...";
}
