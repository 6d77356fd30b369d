// The bar entries and the slide table: the rebuild from a slide's sections and the active notation,
// and the lookups of what plays at a played fraction.
//
// Sections:
// ---- The entry ----
// ---- Rebuilding the table ----
// ---- Lookups ----
// ---- The dump ----
#include "music/GMUSIC_BARENTRY.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvOSDisplayLink.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"

std::vector<QvBarEntry::qvBarSlot> QvBarEntry::s_vBars;
double QvBarEntry::s_fBarBeats = 4.0;
std::vector<boost::shared_ptr<QvChange>> QvBarEntry::s_vspBarChanges;
std::vector<boost::shared_ptr<QvItem>> QvBarEntry::s_vspBarVoxLines;
std::vector<boost::shared_ptr<QvNote>> QvBarEntry::s_vspBarNotes;
std::map<unsigned, boost::shared_ptr<QvBarEntry>> QvBarEntry::s_mAskedEntries;
std::map<unsigned, boost::shared_ptr<QvBarEntry>> QvBarEntry::s_mStoredEntries;
boost::shared_ptr<QvItem> QvBarEntry::s_spSlide;
boost::shared_ptr<QvNotation> QvBarEntry::s_spNotation;
boost::shared_ptr<QvItem> QvBarEntry::s_spSelectedItem;

// ---- The entry ---------------------------------------------------------------------------------------

QvBarEntry::QvBarEntry(qvBarEntry eKind) : QvItem(QV_ITEMTYPE_BARENTRY), m_eBarEntry(eKind), m_ziBar(0) {}

QvBarEntry::QvBarEntry(const QvBarEntry& source) : QvItem(QV_ITEMTYPE_BARENTRY) { *this = source; }

QvBarEntry& QvBarEntry::operator=(const QvBarEntry& source) {
  if (this == &source) return *this;
  m_eBarEntry = source.m_eBarEntry;
  m_ziBar = source.m_ziBar;
  m_spChange = source.m_spChange;
  m_spVoxLine = source.m_spVoxLine;
  m_vspNotationNotes = source.m_vspNotationNotes;
  m_vspNotationNoteGroups = source.m_vspNotationNoteGroups;
  return *this;
}

boost::shared_ptr<QvItem> QvBarEntry::Get_spNewCopy() { return NewCopy_As<QvBarEntry>(); }

bool QvBarEntry::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvBarEntry>(spItem); }

void QvBarEntry::Reset() {
  m_ziBar = 0;
  m_spChange.reset();
  m_spVoxLine.reset();
  m_vspNotationNotes.clear();
  m_vspNotationNoteGroups.clear();
}

void QvBarEntry::Add_spNotationNote(const boost::shared_ptr<QvNote>& spNote) {
  if (spNote) m_vspNotationNotes.push_back(spNote);
}

void QvBarEntry::Add_spNotationNoteGroup(const boost::shared_ptr<QvNoteGroup>& spGroup) {
  if (spGroup) m_vspNotationNoteGroups.push_back(spGroup);
}

// ---- Rebuilding the table ----------------------------------------------------------------------------

namespace {

// Played Min and Max of an item from its beats, over the count-off c and the total T.
void UpdatePlayed(const boost::shared_ptr<QvItem>& spItem, double c, double T) {
  if (spItem) spItem->Update_fBeat_PlayedMinMax(c, T, 3.0 / T);
}

// The place of an item a few places ahead in its list, asked for while this one is worked on: the
// items of a long song lie far apart in memory, and the first touch of each would otherwise wait
// for it. Its head (type) and its beats are what the rebuild reads. (The prefetches are written
// in the loops themselves: in a function of their own the compiler takes them for a call without
// effect and drops it.)
constexpr std::size_t kAhead = 8;
const char* Ahead(const QvItemVector& vspItems, std::size_t zi) {
  return zi + kAhead < vspItems.size() ? reinterpret_cast<const char*>(vspItems[zi + kAhead].get()) : nullptr;
}

// The notes the bars hold: those of the staves the cell shows (every group's), else every staff of
// the notation.
std::vector<boost::shared_ptr<QvNote>> NotationNotes(const boost::shared_ptr<QvNotation>& spNotation) {
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  if (!spNotation) return vspNotes;
  auto AddStaff = [&](const boost::shared_ptr<QvStaff>& spStaff) {
    if (!spStaff) return;
    for (unsigned zi = 0; const boost::shared_ptr<QvNote> spNote = spStaff->Get_spNote(zi); ++zi) vspNotes.push_back(spNote);
  };
  if (spNotation->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) {
    for (const boost::shared_ptr<QvStaff>& spStaff : spNotation->Get_vspShownStaves()) AddStaff(spStaff);
  } else {
    for (unsigned zi = 0; const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(zi); ++zi) AddStaff(spStaff);
  }
  return vspNotes;
}

// The lyric lines by their start, for the changes to find theirs by halving rather than walking
// every line for every change (an imported song has a line and a change a bar, thousands of each).
// A line's list position settles which of two lines in one change it keeps: the later one, as the
// lines are read in order. A line without a start (NaN) lies in every change's span. Changes come
// mostly in time order, so each search gallops on from where the last one ended.
class VoxLinesByTime {
public:
  // The lines and their starts, read as they were gathered.
  VoxLinesByTime(const std::vector<boost::shared_ptr<QvItem>>& vspVoxLines, const std::vector<double>& vfTimes)
      : m_vspVoxLines(vspVoxLines) {
    m_vTimed.reserve(vfTimes.size());
    for (std::size_t zi = 0; zi < vfTimes.size(); ++zi) {
      if (std::isnan(vfTimes[zi])) m_viUntimed.push_back(zi);
      else m_vTimed.push_back({vfTimes[zi], zi});
    }
    if (!m_viUntimed.empty()) m_iLastUntimed = static_cast<long>(m_viUntimed.back());
    // A song's lines come in the order they play: then the sort and the table of the latest line of
    // each run are not needed, the latest line of a run being its last (both grew as n log n).
    const auto Earlier = [](const Line& a, const Line& b) { return a.fTime < b.fTime; };
    m_bInOrder = std::is_sorted(m_vTimed.begin(), m_vTimed.end(), Earlier);
    if (!m_bInOrder) {
      std::sort(m_vTimed.begin(), m_vTimed.end(), Earlier);
      BuildLatest();
    }
    m_vnCover.assign(m_vTimed.size() + 1, 0);
  }
  // The list position of the last line starting in [fTime, fEnd] (a NaN end is open), or -1; the
  // lines found are marked for Update.
  long Find(double fTime, double fEnd) {
    const std::size_t ziFrom = m_ziHint > 0 && !(m_vTimed[m_ziHint - 1].fTime < fTime) ? 0 : m_ziHint;
    const std::size_t lo = Gallop(ziFrom, [fTime](const Line& a) { return a.fTime < fTime; });
    const std::size_t hi = std::isnan(fEnd) ? m_vTimed.size()
                                             : Gallop(fEnd >= fTime ? lo : 0, [fEnd](const Line& a) { return !(fEnd < a.fTime); });
    m_ziHint = lo;
    m_bAnyFind = true;
    if (lo >= hi) return m_iLastUntimed;
    ++m_vnCover[lo];
    --m_vnCover[hi];
    return std::max(m_iLastUntimed, Latest(lo, hi));
  }
  // Each line some change found gets its played range, once.
  void Update(double c, double T) {
    if (m_bAnyFind)
      for (const std::size_t zi : m_viUntimed) UpdatePlayed(m_vspVoxLines[zi], c, T);
    long nCover = 0;
    for (std::size_t zi = 0; zi < m_vTimed.size(); ++zi)
      if ((nCover += m_vnCover[zi]) > 0) UpdatePlayed(m_vspVoxLines[m_vTimed[zi].zi], c, T);
  }

private:
  struct Line {
    double fTime;
    std::size_t zi;
  };
  // The first sorted place from ziFrom on where the test fails; it holds for every place before.
  template <class Test>
  std::size_t Gallop(std::size_t ziFrom, Test bTest) const {
    const std::size_t n = m_vTimed.size();
    std::size_t lo = ziFrom, step = 1;
    while (lo + step - 1 < n && bTest(m_vTimed[lo + step - 1])) lo += step, step *= 2;
    const std::size_t hi = std::min(n, lo + step - 1);
    return static_cast<std::size_t>(std::partition_point(m_vTimed.begin() + static_cast<long>(lo),
                                                         m_vTimed.begin() + static_cast<long>(hi), bTest) -
                                    m_vTimed.begin());
  }
  // m_vvLatest[k][i]: the latest list position among the 2^k lines from sorted place i.
  void BuildLatest() {
    m_vvLatest.assign(1, std::vector<long>(m_vTimed.size()));
    for (std::size_t zi = 0; zi < m_vTimed.size(); ++zi) m_vvLatest[0][zi] = static_cast<long>(m_vTimed[zi].zi);
    for (std::size_t k = 1; (std::size_t{1} << k) <= m_vTimed.size(); ++k) {
      const std::vector<long>& vPrev = m_vvLatest[k - 1];
      std::vector<long> v(m_vTimed.size() - (std::size_t{1} << k) + 1);
      for (std::size_t zi = 0; zi < v.size(); ++zi) v[zi] = std::max(vPrev[zi], vPrev[zi + (std::size_t{1} << (k - 1))]);
      m_vvLatest.push_back(std::move(v));
    }
  }
  long Latest(std::size_t lo, std::size_t hi) const {
    if (m_bInOrder) return static_cast<long>(m_vTimed[hi - 1].zi);
    std::size_t k = 0;
    while ((std::size_t{2} << k) <= hi - lo) ++k;
    return std::max(m_vvLatest[k][lo], m_vvLatest[k][hi - (std::size_t{1} << k)]);
  }

  const std::vector<boost::shared_ptr<QvItem>>& m_vspVoxLines;
  std::vector<Line> m_vTimed;
  std::vector<std::size_t> m_viUntimed;
  std::vector<std::vector<long>> m_vvLatest;
  std::vector<long> m_vnCover;
  std::size_t m_ziHint = 0;
  long m_iLastUntimed = -1;
  bool m_bAnyFind = false;
  bool m_bInOrder = false;
};

// The lyric lines of every section, in order, then one walk over the sections' changes: each
// change (with two a bar, each half) has its played range updated over the count-off c and the
// total T and goes to the bar it starts in, b beats a bar, while it is at hand; the last one falling
// in a bar is its change, with the lyric line that starts within it. A change without a start has
// no bar. The changes the bars hold and the lines are kept in the table's lists.
void BarEntries_Gather(const QvBarSlide& slide, double b, double c, double T, std::ptrdiff_t nBeatsAt,
                       std::vector<QvBarEntry::qvBarSlot>& vBars, std::vector<boost::shared_ptr<QvChange>>& vspChanges,
                       std::vector<boost::shared_ptr<QvItem>>& vspVoxLines) {
  std::vector<double> vfLineTimes;
  // The lists of the last rebuild are written over in place: emptied first, they were one more
  // walk over every change and line, to count their references down.
  std::size_t nLines = 0, nChanges = 0;
  for (const boost::shared_ptr<QvSection>& spSection : slide.vspSections) {
    if (!spSection) continue;
    const QvItemVector& vspSectionLines = *spSection->Get_pvspVoxLines();
    for (std::size_t zi = 0; zi < vspSectionLines.size(); ++zi) {
      if (const char* const pAhead = Ahead(vspSectionLines, zi)) __builtin_prefetch(pAhead), __builtin_prefetch(pAhead + nBeatsAt);
      const boost::shared_ptr<QvItem>& spVox = vspSectionLines[zi];
      if (!spVox || spVox->Get_eItemType() != QV_ITEMTYPE_VOXLINE) continue;
      if (nLines < vspVoxLines.size()) vspVoxLines[nLines] = spVox;
      else vspVoxLines.push_back(spVox);
      ++nLines;
      vfLineTimes.push_back(spVox->Get_fBeat(QV_ITEMBEAT_TIME));
    }
  }
  vspVoxLines.resize(nLines);
  VoxLinesByTime lines(vspVoxLines, vfLineTimes);
  const double n = static_cast<double>(vBars.size());
  const auto Place = [&](QvChange* pChange, const boost::shared_ptr<QvItem>& spOwner) {
    pChange->Update_fBeat_PlayedMinMax(c, T, 3.0 / T);
    const double fTime = pChange->Get_fBeat(QV_ITEMBEAT_TIME), fEnd = fTime + pChange->Get_fBeat(QV_ITEMBEAT_DURATION);
    const double fBar = std::floor((fTime + c) / b);
    if (!(fBar >= 0.0 && fBar < n)) return;
    QvBarEntry::qvBarSlot& bar = vBars[static_cast<std::size_t>(fBar)];
    // A bar's earlier change is replaced in the list, which then holds one change a bar at most;
    // the list shares the owner's hold on the change.
    boost::shared_ptr<QvChange> spKept(spOwner, pChange);
    if (bar.iChange < 0) bar.iChange = static_cast<int>(nChanges++);
    if (static_cast<std::size_t>(bar.iChange) < vspChanges.size()) vspChanges[static_cast<std::size_t>(bar.iChange)] = std::move(spKept);
    else vspChanges.push_back(std::move(spKept));
    bar.iVoxLine = static_cast<int>(lines.Find(fTime, fEnd));
  };
  for (const boost::shared_ptr<QvSection>& spSection : slide.vspSections) {
    if (!spSection) continue;
    UpdatePlayed(spSection, c, T);
    const unsigned k = std::max(1u, spSection->Get_nChangesPerBar());
    // The section's own list, not copies of its pointers: a copy counts a reference in each
    // change, one more place of it to fetch.
    const QvItemVector& vspSectionChanges = *spSection->Get_pvspChanges();
    for (std::size_t zi = 0; zi < vspSectionChanges.size(); ++zi) {
      if (const char* const pAhead = Ahead(vspSectionChanges, zi)) __builtin_prefetch(pAhead), __builtin_prefetch(pAhead + nBeatsAt, 1);
      const boost::shared_ptr<QvItem>& spItem = vspSectionChanges[zi];
      QvChange* const pChange = dynamic_cast<QvChange*>(spItem.get());
      if (!pChange) continue;
      // One change a bar is its own only part.
      if (k == 1) {
        Place(pChange, spItem);
        continue;
      }
      pChange->Update_fBeat_PlayedMinMax(c, T, 3.0 / T);
      for (unsigned zj = 0; zj < k; ++zj)
        if (const boost::shared_ptr<QvChange> spPart = pChange->Get_spChangeChange(k, zj)) Place(spPart.get(), spPart);
    }
  }
  vspChanges.resize(nChanges);
  lines.Update(c, T);
}

// Places the notation notes by their start, each in the bar its time falls in and, on a bar line,
// in the bar before too (both ends of a bar are its own); a note is looked for only there and in
// the bar after, not in every bar. The notes of a bar are one run of the table's note list, in the
// notation's order: placed as (bar, note) pairs first, then sorted by bar in one counting pass.
void BarEntries_PlaceNotes(std::vector<QvBarEntry::qvBarSlot>& vBars, std::vector<boost::shared_ptr<QvNote>>& vspOut,
                           const boost::shared_ptr<QvNotation>& spNotation, double b, double c, double T) {
  const long n = static_cast<long>(vBars.size());
  const std::vector<boost::shared_ptr<QvNote>> vspNotes = NotationNotes(spNotation);
  std::vector<std::pair<unsigned, unsigned>> vPlaced;
  vPlaced.reserve(vspNotes.size());
  for (std::size_t zi = 0; zi < vspNotes.size(); ++zi) {
    QvNote& note = *vspNotes[zi];
    const double fTime = note.Get_fBeat(QV_ITEMBEAT_TIME);
    const double fBar = std::floor((fTime + c) / b);
    if (!(fBar >= -1.0 && fBar <= static_cast<double>(n))) continue;
    const long iBar = static_cast<long>(fBar);
    bool bPlaced = false;
    for (long i = std::max(0L, iBar - 1); i <= iBar + 1 && i < n; ++i) {
      const double fLo = vBars[static_cast<std::size_t>(i)].fTime, fHi = fLo + b;
      if (fTime < fLo || fTime > fHi) continue;
      vPlaced.emplace_back(static_cast<unsigned>(i), static_cast<unsigned>(zi));
      ++vBars[static_cast<std::size_t>(i)].nNotes;
      bPlaced = true;
    }
    if (bPlaced) UpdatePlayed(vspNotes[zi], c, T);
  }
  unsigned nRun = 0;
  for (QvBarEntry::qvBarSlot& bar : vBars) bar.ziFirstNote = nRun, nRun += bar.nNotes;
  vspOut.resize(vPlaced.size());  // every place is written below
  std::vector<unsigned> vnFilled(vBars.size(), 0);
  for (const auto& [ziBar, ziNote] : vPlaced) vspOut[vBars[ziBar].ziFirstNote + vnFilled[ziBar]++] = vspNotes[ziNote];
}

}  // namespace

void QvBarEntry::Update_vBarEntries(const boost::shared_ptr<QvSlide>& spSlide,
                                    const boost::shared_ptr<QvNotation>& spNotation) {
  if (!s_bNeedsUpdate || QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) return;
  QvBarSlide slide;
  const bool bSlide = spSlide && QvItemHost::Get_spItemHost()->Get_bBarSlide(spSlide, &slide);
  Update_vBarEntries(bSlide ? &slide : nullptr, spNotation);
}

void QvBarEntry::Update_vBarEntries(const QvBarSlide* pSlide, const boost::shared_ptr<QvNotation>& spNotation) {
  // A rebuild while the link plays would change the table its frames read: it waits for the stop.
  if (!s_bNeedsUpdate || QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) return;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  s_spSlide = pSlide ? pSlide->spSlide : boost::shared_ptr<QvItem>();
  const boost::shared_ptr<QvNotation> spTarget = spHost->Get_spTargetNotation();
  s_spNotation = spTarget ? spTarget : spNotation;
  s_spSelectedItem = spHost->Get_spSelectedItem();
  if (!pSlide || !s_spSlide) {
    ClearTable();
    return;
  }
  const double c = pSlide->fCountoff, T = std::max(1.0, pSlide->fDuration + c);
  const unsigned n = pSlide->nBars;
  // Lay out the bars. The first bars are the count-off's: a bar's Time is in the slide's beats
  // (negative in the count-off), so that the bar a played fraction finds holds what plays then.
  const double b = pSlide->fBeatsPerBar > 0.0 ? pSlide->fBeatsPerBar : 4.0, s = b / T;
  s_fBarBeats = b;
  s_vBars.resize(n);
  // 0 - c, not -c: without a count-off the first bar starts at 0, where -c is minus zero.
  double t = 0.0 - c, lo = 0.0, hi = s;
  for (unsigned zi = 0; zi < n; ++zi, t += b, lo += s, hi += s) s_vBars[zi] = {t, lo, hi, -1, -1, 0, 0};
  BarEntries_Gather(*pSlide, b, c, T, BeatsOffset(), s_vBars, s_vspBarChanges, s_vspBarVoxLines);
  BarEntries_PlaceNotes(s_vBars, s_vspBarNotes, s_spNotation, b, c, T);
  // A stored entry of a bar becomes that bar's again (refilled below, keeping its identity); keys
  // stored past the bars go with them.
  for (const auto& [zi, spEntry] : s_mStoredEntries)
    if (zi < n && spEntry) s_mAskedEntries[zi] = spEntry;
  s_mStoredEntries.clear();
  // A slide that lost bars keeps no entries of the old ones: they would hold changes no longer there.
  s_mAskedEntries.erase(s_mAskedEntries.lower_bound(n), s_mAskedEntries.end());
  for (const auto& [zi, spEntry] : s_mAskedEntries) FillEntry(zi, *spEntry);
  if (s_spNotation) s_spNotation->Update_StaffBarEntries();
  s_bNeedsUpdate = false;
}

std::ptrdiff_t QvBarEntry::BeatsOffset() {
  static const std::ptrdiff_t nAt = [] {
    const QvBarEntry probe;
    return reinterpret_cast<const char*>(probe.m_fBeat) - reinterpret_cast<const char*>(static_cast<const QvItem*>(&probe));
  }();
  return nAt;
}

void QvBarEntry::ClearTable() {
  s_vBars.clear();
  s_vspBarChanges.clear();
  s_vspBarVoxLines.clear();
  s_vspBarNotes.clear();
  s_mAskedEntries.clear();
  s_mStoredEntries.clear();
}

void QvBarEntry::Clear_vBarEntries() {
  ClearTable();
  s_spSlide.reset();
  s_spNotation.reset();
  s_spSelectedItem.reset();
}

// ---- Lookups -----------------------------------------------------------------------------------------

long QvBarEntry::FindBar(double fPlayed) {
  // The spans follow one another, so the first bar holding the fraction is the first not ending
  // before it, if it has begun.
  const auto it = std::partition_point(s_vBars.begin(), s_vBars.end(), [fPlayed](const qvBarSlot& bar) { return bar.fPlayedMax < fPlayed; });
  return it != s_vBars.end() && it->fPlayedMin <= fPlayed ? static_cast<long>(it - s_vBars.begin()) : -1;
}

void QvBarEntry::FillEntry(unsigned zi, QvBarEntry& entry) {
  const qvBarSlot& bar = s_vBars[zi];
  entry.Reset();
  entry.m_ziBar = zi;
  entry.Set_fBeat(QV_ITEMBEAT_TIME, bar.fTime, true);
  entry.Set_fBeat(QV_ITEMBEAT_DURATION, s_fBarBeats, true);
  entry.Set_fBeat(QV_ITEMBEAT_PLAYED_MIN, bar.fPlayedMin, true);
  entry.Set_fBeat(QV_ITEMBEAT_PLAYED_MAX, bar.fPlayedMax, true);
  if (bar.iChange >= 0) entry.Set_spChange(s_vspBarChanges[static_cast<std::size_t>(bar.iChange)]);
  if (bar.iVoxLine >= 0) entry.Set_spVoxLine(s_vspBarVoxLines[static_cast<std::size_t>(bar.iVoxLine)]);
  for (unsigned k = 0; k < bar.nNotes; ++k) entry.Add_spNotationNote(s_vspBarNotes[bar.ziFirstNote + k]);
}

const boost::shared_ptr<QvBarEntry>* QvBarEntry::StoredEntry(unsigned zi) {
  if (s_mStoredEntries.empty()) return nullptr;
  const auto it = s_mStoredEntries.find(zi);
  return it == s_mStoredEntries.end() ? nullptr : &it->second;
}

long QvBarEntry::FindKey(double fPlayed) {
  if (s_mStoredEntries.empty()) return FindBar(fPlayed);
  // Stored entries have spans of their own: every key is looked at in order, the bars' and the
  // stored ones past them.
  const auto Holds = [fPlayed](double fMin, double fMax) { return fMin <= fPlayed && fPlayed <= fMax; };
  for (unsigned zi = 0; zi < s_vBars.size(); ++zi) {
    if (const boost::shared_ptr<QvBarEntry>* pspStored = StoredEntry(zi)) {
      const QvBarEntry* pEntry = pspStored->get();
      if (pEntry && Holds(pEntry->m_fBeat[QV_ITEMBEAT_PLAYED_MIN], pEntry->m_fBeat[QV_ITEMBEAT_PLAYED_MAX])) return zi;
    } else if (Holds(s_vBars[zi].fPlayedMin, s_vBars[zi].fPlayedMax)) {
      return zi;
    }
  }
  for (auto it = s_mStoredEntries.lower_bound(static_cast<unsigned>(s_vBars.size())); it != s_mStoredEntries.end(); ++it) {
    const QvBarEntry* pEntry = it->second.get();
    if (pEntry && Holds(pEntry->m_fBeat[QV_ITEMBEAT_PLAYED_MIN], pEntry->m_fBeat[QV_ITEMBEAT_PLAYED_MAX])) return it->first;
  }
  return -1;
}

unsigned QvBarEntry::Get_nBarEntries() {
  const unsigned n = static_cast<unsigned>(s_vBars.size());
  return n + static_cast<unsigned>(std::distance(s_mStoredEntries.lower_bound(n), s_mStoredEntries.end()));
}

void QvBarEntry::Set_spBarEntry(unsigned zi, const boost::shared_ptr<QvBarEntry>& spEntry) { s_mStoredEntries[zi] = spEntry; }

boost::shared_ptr<QvBarEntry> QvBarEntry::Get_spBarEntry(unsigned zi) {
  if (const boost::shared_ptr<QvBarEntry>* pspStored = StoredEntry(zi)) return *pspStored;
  if (zi >= s_vBars.size()) return {};
  boost::shared_ptr<QvBarEntry>& spEntry = s_mAskedEntries[zi];
  if (!spEntry) {
    spEntry = Make<QvBarEntry>(QV_BARENTRY_SLIDE);
    FillEntry(zi, *spEntry);
  }
  return spEntry;
}

boost::shared_ptr<QvBarEntry> QvBarEntry::Get_spBarEntry(double fPlayed) {
  const long zi = FindKey(fPlayed);
  return zi < 0 ? boost::shared_ptr<QvBarEntry>() : Get_spBarEntry(static_cast<unsigned>(zi));
}

namespace {
double Played() { return QvInstrumentSound::Get_spInstrumentSound()->Get_fPlayed(); }
}  // namespace

boost::shared_ptr<QvChange> QvBarEntry::Get_spPlayingChange() {
  if (!s_spSlide) return {};
  const long zi = FindKey(Played());
  if (const boost::shared_ptr<QvBarEntry>* pspStored = zi < 0 ? nullptr : StoredEntry(static_cast<unsigned>(zi)))
    return (*pspStored)->Get_spChange();
  const int iChange = zi < 0 ? -1 : s_vBars[static_cast<std::size_t>(zi)].iChange;
  return iChange < 0 ? boost::shared_ptr<QvChange>() : s_vspBarChanges[static_cast<std::size_t>(iChange)];
}

boost::shared_ptr<QvSection> QvBarEntry::Get_spPlayingSection() {
  const boost::shared_ptr<QvChange> spChange = Get_spPlayingChange();
  return spChange ? spChange->Get_spParentSection() : boost::shared_ptr<QvSection>();
}

boost::shared_ptr<QvItem> QvBarEntry::Get_spPlayingVoxLine() {
  if (!s_spSlide) return {};
  const long zi = FindKey(Played());
  if (const boost::shared_ptr<QvBarEntry>* pspStored = zi < 0 ? nullptr : StoredEntry(static_cast<unsigned>(zi)))
    return (*pspStored)->Get_spVoxLine();
  const int iVox = zi < 0 ? -1 : s_vBars[static_cast<std::size_t>(zi)].iVoxLine;
  return iVox < 0 ? boost::shared_ptr<QvItem>() : s_vspBarVoxLines[static_cast<std::size_t>(iVox)];
}

bool QvBarEntry::Get_spPlayingNotationNotes(std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  if (!s_spSlide) return false;
  const double x = Played();
  const long zi = FindKey(x);
  if (zi < 0) return false;
  const auto Keep = [&vspNotes, x](const boost::shared_ptr<QvNote>& spNote) {
    if (spNote && spNote->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN) <= x && x < spNote->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX))
      vspNotes.push_back(spNote);
  };
  if (const boost::shared_ptr<QvBarEntry>* pspStored = StoredEntry(static_cast<unsigned>(zi))) {
    for (const boost::shared_ptr<QvNote>& spNote : (*pspStored)->m_vspNotationNotes) Keep(spNote);
    return !vspNotes.empty();
  }
  const qvBarSlot& bar = s_vBars[static_cast<std::size_t>(zi)];
  for (unsigned k = 0; k < bar.nNotes; ++k) Keep(s_vspBarNotes[bar.ziFirstNote + k]);
  return !vspNotes.empty();
}

bool QvBarEntry::Get_bSameContent(const std::vector<boost::shared_ptr<QvNote>>& vspA,
                                  const std::vector<boost::shared_ptr<QvNote>>& vspB) {
  return vspA == vspB;
}

// ---- The dump ----------------------------------------------------------------------------------------

namespace {
std::wstring IdText(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem) return L"-";
  return QvGenericUtilsParser::Get_wszNumberedName(L"", spItem->Get_id().m_ziIndex, true);
}
// A beat value with one decimal, right-aligned in three places at the least ("%3.1f").
std::wstring OneDecimal(double f) {
  std::wostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(1) << std::setw(3) << f;
  return out.str();
}
std::wstring NameOr(const boost::shared_ptr<QvItem>& spItem) { return spItem ? spItem->Get_wszName() : L"Nil"; }
}  // namespace

namespace {
std::wstring SingleLine(unsigned zi, const boost::shared_ptr<QvItem>& spChange, const boost::shared_ptr<QvItem>& spVox,
                        std::size_t nNotes, double fTime, double fDuration, double fMin, double fMax) {
  return L"BE[" + std::to_wstring(zi) + L"] = Ch=" + IdText(spChange) + L", VxLn=" + IdText(spVox) +
         L", notes=" + std::to_wstring(nNotes) + L", pos=" + OneDecimal(fTime) + L", dur=" + OneDecimal(fDuration) +
         L", tmin=" + OneDecimal(fMin) + L", tmax=" + OneDecimal(fMax) + L"\n";
}
}  // namespace

std::wstring QvBarEntry::Get_wszSingleLine(unsigned zi) const {
  return SingleLine(zi, m_spChange, m_spVoxLine, m_vspNotationNotes.size(), m_fBeat[QV_ITEMBEAT_TIME],
                    m_fBeat[QV_ITEMBEAT_DURATION], m_fBeat[QV_ITEMBEAT_PLAYED_MIN], m_fBeat[QV_ITEMBEAT_PLAYED_MAX]);
}

std::wstring QvBarEntry::Get_wszBarLine(unsigned zi) {
  const qvBarSlot& bar = s_vBars[zi];
  const boost::shared_ptr<QvItem> spChange = bar.iChange < 0 ? nullptr : s_vspBarChanges[static_cast<std::size_t>(bar.iChange)];
  const boost::shared_ptr<QvItem> spVox = bar.iVoxLine < 0 ? nullptr : s_vspBarVoxLines[static_cast<std::size_t>(bar.iVoxLine)];
  return SingleLine(zi, spChange, spVox, bar.nNotes, bar.fTime, s_fBarBeats, bar.fPlayedMin, bar.fPlayedMax);
}

std::wstring QvBarEntry::Get_wszBarEntries() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  std::wstring wsz = L"Target Slide \t= " + NameOr(spHost->Get_spSlideItem(spHost->Get_spTargetSlide())) + L"\n";
  wsz += L"BarEntry Slide \t= " + NameOr(s_spSlide) + L"\n";
  wsz += L"Num Bar Entries \t= " + std::to_wstring(Get_nBarEntries()) + L"\n";
  for (unsigned zi = 0; zi < s_vBars.size(); ++zi) {
    const boost::shared_ptr<QvBarEntry>* pspStored = StoredEntry(zi);
    if (!pspStored) wsz += Get_wszBarLine(zi);
    else if (*pspStored) wsz += (*pspStored)->Get_wszSingleLine(zi);
  }
  for (auto it = s_mStoredEntries.lower_bound(static_cast<unsigned>(s_vBars.size())); it != s_mStoredEntries.end(); ++it)
    if (it->second) wsz += it->second->Get_wszSingleLine(it->first);
  return wsz;
}
