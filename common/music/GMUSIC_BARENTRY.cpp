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

std::map<unsigned, boost::shared_ptr<QvBarEntry>> QvBarEntry::s_mBarEntries;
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

// The lyric lines and the changes of every section of the slide, in order, each with its played
// range updated over the count-off c and the total T.
void BarEntries_Gather(const QvBarSlide& slide, double c, double T, std::vector<boost::shared_ptr<QvItem>>& vspVoxLines,
                       std::vector<boost::shared_ptr<QvChange>>& vspChanges) {
  for (const boost::shared_ptr<QvSection>& spSection : slide.vspSections) {
    if (!spSection) continue;
    UpdatePlayed(spSection, c, T);
    const unsigned k = std::max(1u, spSection->Get_nChangesPerBar());
    for (int zi = 0; zi < static_cast<int>(spSection->Get_nVoxLines()); ++zi)
      if (const boost::shared_ptr<QvItem> spVox = spSection->Get_spVoxLine(zi)) vspVoxLines.push_back(spVox);
    for (int zi = 0; zi < static_cast<int>(spSection->Get_nChanges()); ++zi) {
      const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(zi);
      if (!spChange) continue;
      UpdatePlayed(spChange, c, T);
      for (unsigned zj = 0; zj < k; ++zj)
        if (const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(k, zj)) {
          vspChanges.push_back(spPart);
          UpdatePlayed(spPart, c, T);
        }
    }
  }
}

// The lyric lines by their start, for the changes to find theirs by halving rather than walking
// every line for every change (an imported song has a line and a change a bar, thousands of each).
// A line's list position settles which of two lines in one change it keeps: the later one, as the
// lines are read in order. A line without a start (NaN) lies in every change's span.
class VoxLinesByTime {
public:
  explicit VoxLinesByTime(const std::vector<boost::shared_ptr<QvItem>>& vspVoxLines) : m_vspVoxLines(vspVoxLines) {
    for (std::size_t zi = 0; zi < vspVoxLines.size(); ++zi) {
      const double fTime = vspVoxLines[zi]->Get_fBeat(QV_ITEMBEAT_TIME);
      if (std::isnan(fTime)) m_iLastUntimed = static_cast<long>(zi);
      else m_vTimed.push_back({fTime, zi});
    }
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
    const auto Less = [](const Line& a, double f) { return a.fTime < f; };
    const std::size_t lo = std::lower_bound(m_vTimed.begin(), m_vTimed.end(), fTime, Less) - m_vTimed.begin();
    const std::size_t hi = std::isnan(fEnd) ? m_vTimed.size()
                                             : std::upper_bound(m_vTimed.begin(), m_vTimed.end(), fEnd,
                                                                [](double f, const Line& a) { return f < a.fTime; }) -
                                                   m_vTimed.begin();
    m_bAnyFind = true;
    if (lo >= hi) return m_iLastUntimed;
    ++m_vnCover[lo];
    --m_vnCover[hi];
    return std::max(m_iLastUntimed, Latest(lo, hi));
  }
  // Each line some change found gets its played range, once.
  void Update(double c, double T) {
    if (m_bAnyFind)
      for (const boost::shared_ptr<QvItem>& spVox : m_vspVoxLines)
        if (std::isnan(spVox->Get_fBeat(QV_ITEMBEAT_TIME))) UpdatePlayed(spVox, c, T);
    long nCover = 0;
    for (std::size_t zi = 0; zi < m_vTimed.size(); ++zi)
      if ((nCover += m_vnCover[zi]) > 0) UpdatePlayed(m_vspVoxLines[m_vTimed[zi].zi], c, T);
  }

private:
  struct Line {
    double fTime;
    std::size_t zi;
  };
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
  std::vector<std::vector<long>> m_vvLatest;
  std::vector<long> m_vnCover;
  long m_iLastUntimed = -1;
  bool m_bAnyFind = false;
  bool m_bInOrder = false;
};

// What each bar keeps of the changes, worked out before the entries are laid: the change and
// the lyric line by their place in the gathered lists (-1 for none). Each change goes to the bar it
// starts in, the last one falling in a bar being its change, with the lyric line that starts within
// it; a change without a start has no bar. The entries are then written once each, in bar order:
// going back to them change by change touched every entry twice, and at thousands of bars the
// second pass found none of them in the cache.
struct qvBarPlaces {
  std::vector<long> viChange, viVoxLine;
};

qvBarPlaces BarEntries_PlaceChanges(std::size_t n, const std::vector<boost::shared_ptr<QvChange>>& vspChanges,
                                    const std::vector<boost::shared_ptr<QvItem>>& vspVoxLines, double b, double c, double T) {
  qvBarPlaces places{std::vector<long>(n, -1), std::vector<long>(n, -1)};
  VoxLinesByTime lines(vspVoxLines);
  for (std::size_t zi = 0; zi < vspChanges.size(); ++zi) {
    const QvChange& change = *vspChanges[zi];
    const double fTime = change.Get_fBeat(QV_ITEMBEAT_TIME), fEnd = fTime + change.Get_fBeat(QV_ITEMBEAT_DURATION);
    const double fBar = std::floor((fTime + c) / b);
    if (!(fBar >= 0.0 && fBar < static_cast<double>(n))) continue;
    const std::size_t ziBar = static_cast<std::size_t>(fBar);
    places.viChange[ziBar] = static_cast<long>(zi);
    places.viVoxLine[ziBar] = lines.Find(fTime, fEnd);
  }
  lines.Update(c, T);
  return places;
}

// Place the notation notes by their start; one on a bar line lies in both bars.
// The bars are laid end to end, b beats each: a note is looked for only in the bar its time
// falls in and the two beside it, not in every bar (a long score has thousands of each).
void BarEntries_PlaceNotes(const std::vector<QvBarEntry*>& vpEntries, const boost::shared_ptr<QvNotation>& spNotation,
                           double b, double c, double T) {
  const long n = static_cast<long>(vpEntries.size());
  const std::vector<boost::shared_ptr<QvNote>> vspNotes = NotationNotes(spNotation);
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    const double fTime = spNote->Get_fBeat(QV_ITEMBEAT_TIME);
    const double fBar = std::floor((fTime + c) / b);
    if (!(fBar >= -1.0 && fBar <= static_cast<double>(n))) continue;
    const long iBar = static_cast<long>(fBar);
    for (long i = std::max(0L, iBar - 1); i <= iBar + 1 && i < n; ++i) {
      QvBarEntry* const pEntry = vpEntries[static_cast<std::size_t>(i)];
      const double fLo = pEntry->Get_fBeat(QV_ITEMBEAT_TIME), fHi = fLo + pEntry->Get_fBeat(QV_ITEMBEAT_DURATION);
      if (fTime < fLo || fTime > fHi) continue;
      pEntry->Add_spNotationNote(spNote);
      UpdatePlayed(spNote, c, T);
    }
  }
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
    s_mBarEntries.clear();
    return;
  }
  const double c = pSlide->fCountoff, T = std::max(1.0, pSlide->fDuration + c);
  const unsigned n = pSlide->nBars;
  std::vector<boost::shared_ptr<QvItem>> vspVoxLines;
  std::vector<boost::shared_ptr<QvChange>> vspChanges;
  BarEntries_Gather(*pSlide, c, T, vspVoxLines, vspChanges);
  // Lay out the bars. The first bars are the count-off's: a bar's Time is in the slide's beats
  // (negative in the count-off), so that the bar a played fraction finds holds what plays then.
  const double b = pSlide->fBeatsPerBar > 0.0 ? pSlide->fBeatsPerBar : 4.0, s = b / T;
  double t = -c, lo = 0.0, hi = s;
  // The entries are kept by key from one rebuild to the next and walked in key order, each found
  // at the place the last one left (a lookup by key per bar and per change would cost a log each).
  const qvBarPlaces places = BarEntries_PlaceChanges(n, vspChanges, vspVoxLines, b, c, T);
  std::vector<QvBarEntry*> vpEntries(n);
  auto itAt = s_mBarEntries.begin();
  for (unsigned zi = 0; zi < n; ++zi, t += b, lo += s, hi += s) {
    itAt = s_mBarEntries.try_emplace(itAt, zi);
    boost::shared_ptr<QvBarEntry>& spEntry = itAt->second;
    ++itAt;
    if (!spEntry) {
      spEntry = Make<QvBarEntry>(QV_BARENTRY_SLIDE);
    }
    vpEntries[zi] = spEntry.get();
    spEntry->Reset();
    spEntry->m_ziBar = zi;
    spEntry->Set_fBeat(QV_ITEMBEAT_TIME, t, true);
    spEntry->Set_fBeat(QV_ITEMBEAT_DURATION, b, true);
    spEntry->Set_fBeat(QV_ITEMBEAT_PLAYED_MIN, lo, true);
    spEntry->Set_fBeat(QV_ITEMBEAT_PLAYED_MAX, hi, true);
    if (const long iChange = places.viChange[zi]; iChange >= 0) {
      spEntry->Set_spChange(vspChanges[static_cast<std::size_t>(iChange)]);
      if (const long iVox = places.viVoxLine[zi]; iVox >= 0) spEntry->Set_spVoxLine(vspVoxLines[static_cast<std::size_t>(iVox)]);
    }
  }
  // A slide that lost bars keeps no entries of the old ones: they would hold changes no longer there.
  s_mBarEntries.erase(s_mBarEntries.lower_bound(n), s_mBarEntries.end());
  BarEntries_PlaceNotes(vpEntries, s_spNotation, b, c, T);
  if (s_spNotation) s_spNotation->Update_StaffBarEntries();
  s_bNeedsUpdate = false;
}

void QvBarEntry::Clear_vBarEntries() {
  s_mBarEntries.clear();
  s_spSlide.reset();
  s_spNotation.reset();
  s_spSelectedItem.reset();
}

// ---- Lookups -----------------------------------------------------------------------------------------

boost::shared_ptr<QvBarEntry> QvBarEntry::Get_spBarEntry(unsigned zi) {
  const auto it = s_mBarEntries.find(zi);
  return it == s_mBarEntries.end() ? boost::shared_ptr<QvBarEntry>() : it->second;
}

void QvBarEntry::Set_spBarEntry(unsigned zi, const boost::shared_ptr<QvBarEntry>& spEntry) { s_mBarEntries[zi] = spEntry; }

boost::shared_ptr<QvBarEntry> QvBarEntry::Get_spBarEntry(double fPlayed) {
  for (const auto& [zi, spEntry] : s_mBarEntries)
    if (spEntry && spEntry->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN) <= fPlayed && fPlayed <= spEntry->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX))
      return spEntry;
  return {};
}

namespace {
double Played() { return QvInstrumentSound::Get_spInstrumentSound()->Get_fPlayed(); }
}  // namespace

boost::shared_ptr<QvChange> QvBarEntry::Get_spPlayingChange() {
  if (!s_spSlide) return {};
  const boost::shared_ptr<QvBarEntry> spEntry = Get_spBarEntry(Played());
  return spEntry ? spEntry->m_spChange : boost::shared_ptr<QvChange>();
}

boost::shared_ptr<QvSection> QvBarEntry::Get_spPlayingSection() {
  const boost::shared_ptr<QvChange> spChange = Get_spPlayingChange();
  return spChange ? spChange->Get_spParentSection() : boost::shared_ptr<QvSection>();
}

boost::shared_ptr<QvItem> QvBarEntry::Get_spPlayingVoxLine() {
  if (!s_spSlide) return {};
  const boost::shared_ptr<QvBarEntry> spEntry = Get_spBarEntry(Played());
  return spEntry ? spEntry->m_spVoxLine : boost::shared_ptr<QvItem>();
}

bool QvBarEntry::Get_spPlayingNotationNotes(std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  if (!s_spSlide) return false;
  const double x = Played();
  const boost::shared_ptr<QvBarEntry> spEntry = Get_spBarEntry(x);
  if (!spEntry) return false;
  for (const boost::shared_ptr<QvNote>& spNote : spEntry->m_vspNotationNotes)
    if (spNote && spNote->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN) <= x && x < spNote->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX))
      vspNotes.push_back(spNote);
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

std::wstring QvBarEntry::Get_wszSingleLine(unsigned zi) const {
  return L"BE[" + std::to_wstring(zi) + L"] = Ch=" + IdText(m_spChange) + L", VxLn=" + IdText(m_spVoxLine) +
         L", notes=" + std::to_wstring(m_vspNotationNotes.size()) + L", pos=" + OneDecimal(m_fBeat[QV_ITEMBEAT_TIME]) +
         L", dur=" + OneDecimal(m_fBeat[QV_ITEMBEAT_DURATION]) + L", tmin=" +
         OneDecimal(m_fBeat[QV_ITEMBEAT_PLAYED_MIN]) + L", tmax=" + OneDecimal(m_fBeat[QV_ITEMBEAT_PLAYED_MAX]) + L"\n";
}

std::wstring QvBarEntry::Get_wszBarEntries() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  std::wstring wsz = L"Target Slide \t= " + NameOr(spHost->Get_spSlideItem(spHost->Get_spTargetSlide())) + L"\n";
  wsz += L"BarEntry Slide \t= " + NameOr(s_spSlide) + L"\n";
  wsz += L"Num Bar Entries \t= " + std::to_wstring(Get_nBarEntries()) + L"\n";
  for (const auto& [zi, spEntry] : s_mBarEntries)
    if (spEntry) wsz += spEntry->Get_wszSingleLine(zi);
  return wsz;
}
