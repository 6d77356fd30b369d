// The value record of the value-setting commands.
//
// Sections:
// ---- Items kept whole ----
// ---- What a preset sets ----
// ---- A slide's layout in beats ----
// ---- Both sides ----
#include "generic/commands/GGENERIC_COMMAND_VALUES.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>

#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_PROGRAM.h"

namespace {

using qvBeats = std::array<double, QV_ITEMBEAT_COUNT>;

qvBeats ReadBeats(const QvItem& item) {
  qvBeats a{};
  std::copy(std::begin(item.m_fBeat), std::end(item.m_fBeat), a.begin());
  return a;
}

void WriteBeats(QvItem& item, const qvBeats& a) { std::copy(a.begin(), a.end(), std::begin(item.m_fBeat)); }

}  // namespace

// ---- Items kept whole ----

void QvValueRecord::Add_Items(const std::vector<boost::shared_ptr<QvItem>>& vspItems,
                              std::function<bool(QvItem& before, QvItem& now)> fnChanged) {
  const std::size_t ziFirst = m_vItems.size();
  for (const boost::shared_ptr<QvItem>& spItem : vspItems)
    if (const boost::shared_ptr<QvItem> spCopy = spItem ? spItem->Get_spNewCopy() : nullptr)
      m_vItems.push_back({spItem, {spCopy, nullptr}});
  m_vItemGroups.emplace_back(ziFirst, m_vItems.size());
  m_vfnChanged.push_back(std::move(fnChanged));
}

// ---- What a preset sets ----

namespace {

// One way an item of a preset's reach can be set: a program's sound, gain and pan, or a pattern
// pair with, for a drum or a melody, a copy of its own pattern.
struct PresetState {
  qvItemType eType = QV_ITEMTYPE_NONE;
  unsigned anPair[2] = {0, 0};
  int iProgram = 0;
  float fGain = 0.0f, fPan = 0.0f;
  boost::shared_ptr<const QvPattern> spPattern;
};

const boost::shared_ptr<QvPattern>* Get_pOwnPattern(QvItem& item) {
  if (item.Get_eItemType() == QV_ITEMTYPE_DRUMS) return &static_cast<QvDrums&>(item).Get_spOwnPattern();
  if (item.Get_eItemType() == QV_ITEMTYPE_MELODY) return &static_cast<QvMelody&>(item).Get_spOwnPattern();
  return nullptr;
}

// Whether the item stands as the state says, read in place: most items of a song are set alike,
// and a copy made to compare them cost the step more than the preset itself.
bool Get_bStandsAs(QvItem& item, const PresetState& state) {
  if (item.Get_eItemType() != state.eType) return false;
  if (state.eType == QV_ITEMTYPE_PROGRAM) {
    const QvProgram& program = static_cast<const QvProgram&>(item);
    return program.Get_iProgram() == state.iProgram && program.Get_fGain() == state.fGain && program.Get_fPan() == state.fPan;
  }
  unsigned anPair[2] = {0, 0};
  item.Get_ziPattern(&anPair[0], &anPair[1]);
  if (anPair[0] != state.anPair[0] || anPair[1] != state.anPair[1]) return false;
  const boost::shared_ptr<QvPattern>* pspOwn = Get_pOwnPattern(item);
  if (!pspOwn || !*pspOwn || !state.spPattern) return !pspOwn || (!*pspOwn && !state.spPattern);
  return (*pspOwn)->Get_bSameValues(*state.spPattern);
}

PresetState Read_PresetState(QvItem& item) {
  PresetState state;
  state.eType = item.Get_eItemType();
  if (state.eType == QV_ITEMTYPE_PROGRAM) {
    const QvProgram& program = static_cast<const QvProgram&>(item);
    state.iProgram = program.Get_iProgram();
    state.fGain = program.Get_fGain();
    state.fPan = program.Get_fPan();
    return state;
  }
  item.Get_ziPattern(&state.anPair[0], &state.anPair[1]);
  if (const boost::shared_ptr<QvPattern>* pspOwn = Get_pOwnPattern(item))
    if (*pspOwn) state.spPattern = boost::make_shared<const QvPattern>(**pspOwn);
  return state;
}

// Sets the values without a rebuild: the own pattern is given back as it was stored, not worked out
// again from the pair (a rhythm synchronised to the drums, a pattern a file brought).
void Write_PresetState(QvItem& item, const PresetState& state) {
  if (Get_bStandsAs(item, state)) return;
  if (state.eType == QV_ITEMTYPE_PROGRAM) {
    QvProgram& program = static_cast<QvProgram&>(item);
    program.Set_iProgram(state.iProgram);
    program.Set_fGain(state.fGain);
    program.Set_fPan(state.fPan);
    return;
  }
  if (state.eType == QV_ITEMTYPE_DRUMS) {
    static_cast<QvDrums&>(item).Set_eDrumsPattern(static_cast<qvDrumsPattern>(state.anPair[0]), false);
  } else if (state.eType == QV_ITEMTYPE_MELODY) {
    QvMelody& melody = static_cast<QvMelody&>(item);
    melody.Set_eMelodyRhythm(static_cast<qvMelodyRhythm>(state.anPair[0]), false);
    melody.Set_eMelodyPitch(static_cast<qvMelodyPitch>(state.anPair[1]));
  } else {
    item.Set_ziPattern(state.anPair[0], state.anPair[1]);
    return;
  }
  if (const boost::shared_ptr<QvPattern>* pspOwn = Get_pOwnPattern(item))
    if (*pspOwn && state.spPattern) **pspOwn = *state.spPattern;
  item.Set_bModified(true);
}

}  // namespace

// The states both sides name, each kept once, and each side as runs of items set alike. A lane
// is the items of one kind on one section track, in the reach's order: the reach goes bar by bar
// through every kind, so its neighbours differ where a lane's stand alike from bar to bar. A run is
// a count and the state's place, kUntouched for items of a pattern of their own before the command.
struct QvValueRecord::PresetSettings : QvValueRecord::Value {
  static constexpr std::int32_t kUntouched = -1;
  // A lane's key: the kinds a preset sets, each on the section tracks, one slot for anything else.
  static constexpr std::size_t kKinds = 5, kTracks = QV_SECTIONTRACK_COUNT + 1;
  using qvRuns = std::vector<std::pair<std::uint32_t, std::int32_t>>;
  struct Lane {
    qvRuns avRuns[2];
    std::int32_t aziLast[2];  // the state each side's last item stood in, asked first of the next
  };

  PresetSettings(const boost::shared_ptr<QvSlide>& spSlide, bool bWatched) : m_spSlide(spSlide), m_bWatched(bWatched) {
    if (!m_bWatched) Take(kBefore);
  }
  static std::array<std::int16_t, kKinds * kTracks> Get_aNoLanes() {
    std::array<std::int16_t, kKinds * kTracks> a;
    a.fill(-1);
    return a;
  }

  void Take(qvSide eSide) override {
    if (m_bWatched) return;  // both sides were taken as the preset set each item
    std::vector<RunCursor> vBefore;
    for (Lane& lane : m_vLanes) {
      lane.avRuns[eSide].clear();
      vBefore.emplace_back(lane.avRuns[kBefore]);
    }
    m_spSlide->ForEach_PresetReach([&](QvItem& item) {
      const std::size_t ziLane = Get_ziLane(item);
      if (vBefore.size() < m_vLanes.size()) vBefore.emplace_back(m_vLanes[ziLane].avRuns[kBefore]);
      Lane& lane = m_vLanes[ziLane];
      const bool bTouched = eSide == kBefore ? !item.Get_bUserPattern() : vBefore[ziLane].Next() != kUntouched;
      Append(lane, eSide, bTouched ? Find_ziState(item, lane.aziLast[eSide]) : kUntouched);
    });
  }
  // One item of the preset's walk, before it is set and after: an item playing a pattern of its
  // own before is untouched on both sides, as the walk after the preset finds it.
  void Watch(QvItem& item, bool bSet) {
    Lane& lane = m_vLanes[Get_ziLane(item)];
    if (!bSet) m_bWatchedTouched = !item.Get_bUserPattern();
    const qvSide eSide = bSet ? kAfter : kBefore;
    Append(lane, eSide, m_bWatchedTouched ? Find_ziState(item, lane.aziLast[eSide]) : kUntouched);
  }
  void Put(qvSide eSide) const override {
    std::vector<RunCursor> vRuns;
    for (const Lane& lane : m_vLanes) vRuns.emplace_back(lane.avRuns[eSide]);
    m_spSlide->ForEach_PresetReach([&](QvItem& item) {
      const std::size_t ziLane = Find_ziLane(item);
      const std::int32_t zi = ziLane < vRuns.size() ? vRuns[ziLane].Next() : kUntouched;
      if (zi >= 0 && static_cast<std::size_t>(zi) < m_vStates.size()) Write_PresetState(item, m_vStates[zi]);
    });
  }
  bool Get_bDiffers() const override {
    return std::any_of(m_vLanes.begin(), m_vLanes.end(), [](const Lane& lane) { return lane.avRuns[kBefore] != lane.avRuns[kAfter]; });
  }

private:
  static void Append(Lane& lane, qvSide eSide, std::int32_t zi) {
    if (zi != kUntouched) lane.aziLast[eSide] = zi;
    qvRuns& vRuns = lane.avRuns[eSide];
    if (!vRuns.empty() && vRuns.back().second == zi) ++vRuns.back().first;
    else vRuns.emplace_back(1u, zi);
  }

  // Walks a side's runs item by item; past their end, every item is untouched.
  struct RunCursor {
    explicit RunCursor(const qvRuns& vRuns) : m_pvRuns(&vRuns) {}
    std::int32_t Next() {
      while (m_ziRun < m_pvRuns->size() && m_nTaken == (*m_pvRuns)[m_ziRun].first) {
        ++m_ziRun;
        m_nTaken = 0;
      }
      if (m_ziRun >= m_pvRuns->size()) return kUntouched;
      ++m_nTaken;
      return (*m_pvRuns)[m_ziRun].second;
    }
    const qvRuns* m_pvRuns;
    std::size_t m_ziRun = 0;
    std::uint32_t m_nTaken = 0;
  };

  static std::size_t Get_ziKey(QvItem& item) {
    std::size_t ziKind = 4;
    switch (item.Get_eItemType()) {
      case QV_ITEMTYPE_PROGRAM: ziKind = 0; break;
      case QV_ITEMTYPE_CHORD: ziKind = 1; break;
      case QV_ITEMTYPE_DRUMS: ziKind = 2; break;
      case QV_ITEMTYPE_MELODY: ziKind = 3; break;
      default: break;
    }
    const int eTrack = static_cast<int>(item.m_eSectionTrack);
    const std::size_t ziTrack = eTrack >= 0 && eTrack < QV_SECTIONTRACK_COUNT ? static_cast<std::size_t>(eTrack) : kTracks - 1;
    return ziKind * kTracks + ziTrack;
  }
  std::size_t Find_ziLane(QvItem& item) const {
    const std::int16_t zi = m_aziLanes[Get_ziKey(item)];
    return zi < 0 ? m_vLanes.size() : static_cast<std::size_t>(zi);
  }
  std::size_t Get_ziLane(QvItem& item) {
    std::int16_t& zi = m_aziLanes[Get_ziKey(item)];
    if (zi < 0) {
      zi = static_cast<std::int16_t>(m_vLanes.size());
      m_vLanes.push_back({{}, {kUntouched, kUntouched}});
    }
    return static_cast<std::size_t>(zi);
  }

  // The place of the state the item stands in, the last one found asked first; a new one is kept.
  std::int32_t Find_ziState(QvItem& item, std::int32_t ziLast) {
    if (ziLast >= 0 && Get_bStandsAs(item, m_vStates[ziLast])) return ziLast;
    for (std::size_t zi = 0; zi < m_vStates.size(); ++zi)
      if (Get_bStandsAs(item, m_vStates[zi])) return static_cast<std::int32_t>(zi);
    m_vStates.push_back(Read_PresetState(item));
    return static_cast<std::int32_t>(m_vStates.size() - 1);
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  bool m_bWatched;               // taken by Watch in the preset's own walk, not by Take
  bool m_bWatchedTouched = false;  // whether the item Watch saw before its setting plays the preset's pattern
  std::vector<PresetState> m_vStates;
  std::deque<Lane> m_vLanes;  // a deque: the cursors of a walk hold its lanes' runs while lanes are added
  std::array<std::int16_t, kKinds * kTracks> m_aziLanes = Get_aNoLanes();  // each key's lane, -1 for none yet
};

void QvValueRecord::Add_PresetSettings(const boost::shared_ptr<QvSlide>& spSlide) {
  if (spSlide) m_vpValues.push_back(std::make_unique<PresetSettings>(spSlide, false));
}

std::function<void(QvItem&, bool)> QvValueRecord::Add_PresetSettings_Watched(const boost::shared_ptr<QvSlide>& spSlide) {
  if (!spSlide) return {};
  auto pSettings = std::make_unique<PresetSettings>(spSlide, true);
  PresetSettings* p = pSettings.get();  // the record owns it as long as the step, which calls the watch
  m_vpValues.push_back(std::move(pSettings));
  return [p](QvItem& item, bool bSet) { p->Watch(item, bSet); };
}

// ---- A slide's layout in beats ----

void QvValueRecord::Add_Layout(const boost::shared_ptr<QvSlide>& spSlide) {
  if (!spSlide) return;
  const auto beatsOf = [this](const boost::shared_ptr<QvItem>& spItem) {
    Add<qvBeats>([spItem] { return ReadBeats(*spItem); }, [spItem](const qvBeats& a) { WriteBeats(*spItem, a); });
  };
  beatsOf(spSlide);
  QvSlide* pSlide = spSlide.get();
  Add<double>([pSlide] { return pSlide->m_fSectionsEndBeat; }, [pSlide](const double& f) { pSlide->m_fSectionsEndBeat = f; });
  for (const boost::shared_ptr<QvItem>& spItem : spSlide->m_avspRoots[QV_SLIDEROOT_TRACK]) {
    const boost::shared_ptr<QvTrack> spTrack = boost::dynamic_pointer_cast<QvTrack>(spItem);
    if (!spTrack) continue;
    beatsOf(spTrack);
    // The regions the song's length made (the auto-audio's ten seconds each) come and go with it.
    Add<QvItemVector>([spTrack] { return spTrack->m_vspRegions; },
                      [spTrack](const QvItemVector& v) { spTrack->m_vspRegions = v; });
    for (const boost::shared_ptr<QvItem>& spRegion : spTrack->m_vspRegions) {
      if (!spRegion) continue;
      beatsOf(spRegion);
      Add<std::pair<double, double>>([spRegion] { return std::make_pair(spRegion->Get_ftmin(), spRegion->Get_ftmax()); },
                                     [spRegion](const std::pair<double, double>& t) {
                                       spRegion->Set_ftmin(t.first);
                                       spRegion->Set_ftmax(t.second);
                                     });
    }
    const boost::shared_ptr<QvMediaEntry> spEntry = spTrack->Get_spImageMediaEntry();
    if (const boost::shared_ptr<QvItem> spPlayed = spEntry ? spEntry->Get_spItem() : nullptr) beatsOf(spPlayed);
  }
}

// ---- Both sides ----

void QvValueRecord::Take_After() {
  for (const std::unique_ptr<Value>& pValue : m_vpValues) pValue->Take(kAfter);
  std::vector<KeptItem> vKept;
  for (std::size_t ziGroup = 0; ziGroup < m_vItemGroups.size(); ++ziGroup) {
    const std::size_t ziFirst = vKept.size();
    for (std::size_t zi = m_vItemGroups[ziGroup].first; zi < m_vItemGroups[ziGroup].second; ++zi) {
      KeptItem& kept = m_vItems[zi];
      const std::function<bool(QvItem&, QvItem&)>& fnChanged = m_vfnChanged[ziGroup];
      if (fnChanged && !fnChanged(*kept.aspCopy[kBefore], *kept.spItem)) continue;
      kept.aspCopy[kAfter] = kept.spItem->Get_spNewCopy();
      vKept.push_back(std::move(kept));
    }
    m_vItemGroups[ziGroup] = {ziFirst, vKept.size()};
  }
  m_vItems = std::move(vKept);
}

bool QvValueRecord::Get_bChanged() const {
  return std::any_of(m_vpValues.begin(), m_vpValues.end(), [](const std::unique_ptr<Value>& p) { return p->Get_bDiffers(); });
}

void QvValueRecord::Put(qvSide eSide) const {
  for (const KeptItem& kept : m_vItems)
    if (kept.aspCopy[eSide]) kept.spItem->Assign(kept.aspCopy[eSide]);
  for (const std::unique_ptr<Value>& pValue : m_vpValues) pValue->Put(eSide);
}
