// The slide's MIDI programs, one per section track, and the music presets that set the patterns of
// the song's items and the programs' sounds, gains and pans in one step.
#include <boost/make_shared.hpp>

#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_PRESET.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace {

// The General MIDI program each section track starts with: guitar for the lyrics, violin, guitar
// lead, finger bass, piano, guitar, finger bass and, on the percussion channel, the drums.
constexpr int kDefaultPrograms[QV_SECTIONTRACK_COUNT] = {24, 40, 30, 33, 0, 24, 33, 12};

boost::shared_ptr<QvProgram> New_spDefaultProgram(int eTrack) {
  const boost::shared_ptr<QvProgram> spProgram =
      Make<QvProgram>(static_cast<qvSectionTrack>(eTrack), L"GM", 0, kDefaultPrograms[eTrack],
                                    eTrack == QV_SECTIONTRACK_DRUMS, false);
  return spProgram;
}

// Gives an item the preset's pattern pair of its own section track, unless it plays a pattern of
// its own. Rows outside the table and negative values (a hand-made preset) leave it alone.
void ApplyPatterns(const boost::shared_ptr<QvItem>& spItem, const QvMusicPreset::Values& aValues, int ziA, int ziB) {
  if (!spItem || spItem->Get_bUserPattern()) return;
  const int eTrack = static_cast<int>(spItem->m_eSectionTrack);
  if (eTrack < 0 || eTrack >= QvMusicPreset::kTracks) return;
  const std::int32_t iA = aValues[eTrack][ziA];
  const std::int32_t iB = aValues[eTrack][ziB];
  if (iA < 0 || iB < 0) return;
  spItem->Set_ziPattern(static_cast<unsigned>(iA), static_cast<unsigned>(iB));
}

// The item of a change's slot, read in place.
const boost::shared_ptr<QvItem>& SlotItem(QvChange& change, unsigned ziSlot) {
  static const boost::shared_ptr<QvItem> s_spNone;
  const QvItemVector& vspItems = *change.Get_pvspItems(0);
  return ziSlot < vspItems.size() ? vspItems[ziSlot] : s_spNone;
}

// Every item a preset gives its patterns to, and whether it plays its section's fill (the last
// change of a section of two or more): each change's vox to drums items, and the chords of its
// half-bar sub-changes when the section has two changes per bar (the change itself with one).
// Read in place, without a shared pointer taken of each: a preset and its step's record walk the
// 8,000 items of a long song several times a step.
template <class F>
void ForEachPatterned(QvSlide& slide, F fn) {
  for (const boost::shared_ptr<QvItem>& spSectionItem : slide.m_avspRoots[QV_SLIDEROOT_SECTION]) {
    QvSection* pSection = dynamic_cast<QvSection*>(spSectionItem.get());
    if (!pSection) continue;
    const unsigned nPerBar = pSection->Get_nChangesPerBar();
    const QvItemVector& vspChanges = *pSection->Get_pvspChanges();
    const std::size_t nChanges = vspChanges.size();
    for (std::size_t ziChange = 0; ziChange < nChanges; ++ziChange) {
      QvChange* pChange = dynamic_cast<QvChange*>(vspChanges[ziChange].get());
      if (!pChange) continue;
      const bool bFill = nChanges >= 2 && ziChange == nChanges - 1;
      for (unsigned ziSlot = QV_CHANGEITEM_VOX; ziSlot <= QV_CHANGEITEM_DRUMS; ++ziSlot) fn(SlotItem(*pChange, ziSlot), bFill);
      const unsigned nSubChanges = nPerBar >= 2 ? 2 : 1;
      for (unsigned ziSub = 0; ziSub < nSubChanges; ++ziSub) {
        QvChange* pSub = pChange;
        if (nPerBar >= 2) pSub = dynamic_cast<QvChange*>(SlotItem(*pChange, QV_CHANGEITEM_CHANGE01 + ziSub).get());
        if (!pSub) pSub = pChange;
        for (unsigned ziSlot = QV_CHANGEITEM_KEYBOARD; ziSlot <= QV_CHANGEITEM_BASSCHORD; ++ziSlot) fn(SlotItem(*pSub, ziSlot), bFill);
      }
    }
  }
}

}  // namespace

static_assert(QvMusicPreset::kTracks == QV_SECTIONTRACK_COUNT, "one preset row per section track");

// A slide cannot link its programs while it is being constructed (it has no shared pointer yet), so
// a program that does not know its slide learns it here; its edits then mark the slide.
boost::shared_ptr<QvProgram> QvSlide::Get_spProgram(int eSectionTrack) {
  const QvItemVector& vspPrograms = m_avspRoots[QV_SLIDEROOT_PROGRAM];
  if (eSectionTrack < 0 || static_cast<std::size_t>(eSectionTrack) >= vspPrograms.size()) return {};
  const boost::shared_ptr<QvProgram> spProgram = boost::dynamic_pointer_cast<QvProgram>(vspPrograms[eSectionTrack]);
  if (!spProgram) return {};
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (spThis && spProgram->Get_spParentItem() != spThis) spProgram->Set_spParentItem(spThis);
  return spProgram;
}

void QvSlide::Set_spProgram(int eSectionTrack, boost::shared_ptr<QvItem> spProgram) {
  QvItemVector& vspPrograms = m_avspRoots[QV_SLIDEROOT_PROGRAM];
  if (eSectionTrack < 0 || static_cast<std::size_t>(eSectionTrack) >= vspPrograms.size()) return;
  vspPrograms[eSectionTrack] = spProgram;
  if (spProgram) {
    spProgram->m_id.m_eParentType = m_id.m_eType;
    spProgram->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spProgram->Set_pvpParentContainer(&vspPrograms);
    spProgram->Set_spParentItem(weak_from_this().lock());
  }
  Set_bModified(true);
}

void QvSlide::Gen_DefaultPrograms() {
  for (int eTrack = 0; eTrack < QV_SECTIONTRACK_COUNT; ++eTrack) {
    const boost::shared_ptr<QvProgram> spProgram = New_spDefaultProgram(eTrack);
    if (static_cast<unsigned>(eTrack) < Get_nPrograms()) Set_spProgram(eTrack, spProgram);
  }
}

void QvSlide::Set_eMusicPreset(qvMusicPreset ePreset, bool bApply, const qvPresetWatch& fnWatch) {
  if (ePreset == m_eMusicPreset) return;
  m_eMusicPreset = ePreset;
  Set_bModified(true);
  if (!bApply || ePreset == QV_MUSICPRESET_UNASSIGNED || ePreset == QV_MUSICPRESET_USER) return;
  Set_spMusicPreset(QvMusicPreset::Get_spMusicPreset(ePreset), fnWatch);
}

void QvSlide::Set_spMusicPreset(const boost::shared_ptr<QvMusicPreset>& spPreset, const qvPresetWatch& fnWatch) {
  if (!spPreset) return;
  // A copy, so that a preset edited while it is applied cannot mix two arrangements.
  const QvMusicPreset::Values aValues = spPreset->Get_aValues();

  for (int eTrack = 0; eTrack < QV_SECTIONTRACK_COUNT; ++eTrack) {
    const boost::shared_ptr<QvProgram> spProgram = Get_spProgram(eTrack);
    if (!spProgram) continue;
    const auto& aRow = aValues[eTrack];
    if (fnWatch) fnWatch(*spProgram, false);
    spProgram->Set_iProgram(aRow[QvMusicPreset::kProgram]);
    spProgram->Set_fGain(static_cast<float>(aRow[QvMusicPreset::kGain]) / 255.0f);
    spProgram->Set_fPan(static_cast<float>(aRow[QvMusicPreset::kPan]) / 255.0f);
    if (fnWatch) fnWatch(*spProgram, true);
  }

  std::vector<QvSection*> vpSections;
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_SLIDEROOT_SECTION])
    if (QvSection* pSection = dynamic_cast<QvSection*>(spItem.get())) {
      pSection->Hold_SlideMark();
      vpSections.push_back(pSection);
    }
  ForEachPatterned(*this, [&](const boost::shared_ptr<QvItem>& spItem, bool bFill) {
    const bool bWatched = spItem && fnWatch;
    if (bWatched) fnWatch(*spItem, false);
    ApplyPatterns(spItem, aValues, bFill ? QvMusicPreset::kFillPatternA : QvMusicPreset::kPatternA,
                  bFill ? QvMusicPreset::kFillPatternB : QvMusicPreset::kPatternB);
    if (bWatched) fnWatch(*spItem, true);
  });
  for (QvSection* pSection : vpSections) pSection->Release_SlideMark();
}

QvItemVector QvSlide::Get_vspPresetReach() {
  QvItemVector vspItems;
  for (int eTrack = 0; eTrack < QV_SECTIONTRACK_COUNT; ++eTrack)
    if (const boost::shared_ptr<QvProgram> spProgram = Get_spProgram(eTrack)) vspItems.push_back(spProgram);
  ForEachPatterned(*this, [&](const boost::shared_ptr<QvItem>& spItem, bool) {
    if (spItem) vspItems.push_back(spItem);
  });
  return vspItems;
}

void QvSlide::ForEach_PresetReach(const std::function<void(QvItem&)>& fnEach) {
  for (int eTrack = 0; eTrack < QV_SECTIONTRACK_COUNT; ++eTrack)
    if (const boost::shared_ptr<QvProgram> spProgram = Get_spProgram(eTrack)) fnEach(*spProgram);
  ForEachPatterned(*this, [&](const boost::shared_ptr<QvItem>& spItem, bool) {
    if (spItem) fnEach(*spItem);
  });
}

namespace {

// The pattern pair of an item into the columns of its generator track.
void ReadPatterns(const boost::shared_ptr<QvItem>& spItem, QvMusicPreset::Values& aValues, int ziA, int ziB) {
  if (!spItem) return;
  const int eTrack = static_cast<int>(spItem->m_eSectionTrack);
  if (eTrack < 0 || eTrack >= QvMusicPreset::kTracks) return;
  unsigned nA = 0, nB = 0;
  spItem->Get_ziPattern(&nA, &nB);
  aValues[eTrack][ziA] = static_cast<std::int32_t>(nA);
  aValues[eTrack][ziB] = static_cast<std::int32_t>(nB);
}

}  // namespace

void QvSlide::Get_spMusicPreset(const boost::shared_ptr<QvMusicPreset>& spPreset) {
  if (!spPreset) return;
  const boost::shared_ptr<QvSection> spSection = Get_spSection(0);
  const unsigned nChanges = spSection ? spSection->Get_nChanges() : 0;
  const boost::shared_ptr<QvChange> spFirst = nChanges ? spSection->Get_spChange(0) : nullptr;
  const boost::shared_ptr<QvChange> spLast = nChanges ? spSection->Get_spChange(static_cast<int>(nChanges) - 1) : nullptr;
  // Without a song to read, the preset keeps its arrangement, programs included.
  if (!spFirst || !spLast) return;
  QvMusicPreset::Values aValues{};
  for (int eTrack = 0; eTrack < QV_SECTIONTRACK_COUNT; ++eTrack) {
    const boost::shared_ptr<QvProgram> spProgram = Get_spProgram(eTrack);
    if (!spProgram) continue;
    aValues[eTrack][QvMusicPreset::kUnused] = 0;
    aValues[eTrack][QvMusicPreset::kProgram] = spProgram->Get_iProgram();
    aValues[eTrack][QvMusicPreset::kGain] = static_cast<std::int32_t>(spProgram->Get_fGain() * 255.0f);
    aValues[eTrack][QvMusicPreset::kPan] = static_cast<std::int32_t>(spProgram->Get_fPan() * 255.0f);
  }
  const unsigned nPerBar = spSection->Get_nChangesPerBar() >= 2 ? 2 : 1;
  const std::pair<boost::shared_ptr<QvChange>, bool> aChanges[] = {{spFirst, false}, {spLast, true}};
  for (const auto& kChange : aChanges) {
    const int ziA = kChange.second ? QvMusicPreset::kFillPatternA : QvMusicPreset::kPatternA;
    const int ziB = kChange.second ? QvMusicPreset::kFillPatternB : QvMusicPreset::kPatternB;
    for (unsigned ziSlot = QV_CHANGEITEM_KEYBOARD; ziSlot <= QV_CHANGEITEM_DRUMS; ++ziSlot) {
      if (ziSlot > QV_CHANGEITEM_BASSCHORD) {
        ReadPatterns(kChange.first->Get_spItem(0, ziSlot), aValues, ziA, ziB);
        continue;
      }
      for (unsigned ziSub = 0; ziSub < nPerBar; ++ziSub)
        if (const boost::shared_ptr<QvChange> spSub = kChange.first->Get_spChangeChange(nPerBar, ziSub))
          ReadPatterns(spSub->Get_spItem(0, ziSlot), aValues, ziA, ziB);
    }
  }
  for (int eTrack = 0; eTrack < QvMusicPreset::kTracks; ++eTrack)
    for (int ziValue = 0; ziValue < QvMusicPreset::kValues; ++ziValue)
      spPreset->Set_iValue(eTrack, ziValue, aValues[eTrack][ziValue]);
}
