// A staff's notes laid into the target slide's bars, the notes its staff positions stand for, and
// the beat a newly entered note goes to.
#include "music/GMUSIC_STAFF.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "basics/QvOSDisplayLink.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_UTILS.h"

// One distinct start time of a bar and the notes that start then: notes struck together share
// one place in the bar.
class QvUniqueTime : public boost::enable_shared_from_this<QvUniqueTime> {
public:
  explicit QvUniqueTime(double fTime) : m_fTime(fTime) {}
  double m_fTime;
  std::vector<boost::shared_ptr<QvNote>> m_vspNotes;
};

namespace {

// The bars the slide's music covers: the smallest whole number of bars of b beats holding d beats.
unsigned BarsCovering(double fBeats, double fPerBar) {
  if (!(fBeats > 0.0)) return 0;
  const unsigned n = static_cast<unsigned>(std::min(fBeats / fPerBar, 1.0e6));
  return n * fPerBar < fBeats ? n + 1 : n;
}

// The played position in the slide's beats, after the count-off (the needle's mapping).
double PlayedSlideBeats(const QvBarSlide& slide) {
  const double fPlayed = QvItemHost::Get_spItemHost()->Get_fPlayedPosition();
  if (fPlayed == 0.0) return 0.0;
  const double fCountoff = static_cast<float>(slide.fCountoff);
  return fPlayed * std::max(1.0, fCountoff + slide.fDuration) - fCountoff;
}

bool DescribeTargetSlide(QvBarSlide& slide) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvSlide> spSlide = spHost->Get_spTargetSlide();
  return spSlide && spHost->Get_bBarSlide(spSlide, &slide);
}

}  // namespace

// ---- Bar entries ----

namespace {

using qvTimedNotes = std::vector<std::pair<double, boost::shared_ptr<QvNote>>>;

// The staff's notes with their start times, sorted by start (notes at one time keep their order).
qvTimedNotes SortedByStart(const std::vector<boost::shared_ptr<QvItem>>& vspItems) {
  qvTimedNotes vNotes;
  vNotes.reserve(vspItems.size());
  for (const boost::shared_ptr<QvItem>& spItem : vspItems)
    if (const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spItem))
      vNotes.emplace_back(spNote->Get_fBeat(QV_ITEMBEAT_TIME), spNote);
  std::stable_sort(vNotes.begin(), vNotes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return vNotes;
}

// The staff's bars, fPerBar beats each and at least one, as the notes and groups are filed in them.
struct qvStaffBars {
  const std::vector<boost::shared_ptr<QvBarEntry>>& vspEntries;
  double fPerBar;

  long nBars() const { return static_cast<long>(vspEntries.size()); }
  double Start(long zi) const { return vspEntries[static_cast<std::size_t>(zi)]->Get_fBeat(QV_ITEMBEAT_TIME); }

  // The bar [start, end) holding fTime, or -1.
  long BarOf(double fTime) const {
    if (!(fTime >= 0.0)) return -1;
    const long n = nBars();
    long zi = static_cast<long>(std::floor(fTime / fPerBar));
    // The running sums and the division may disagree by a rounding at a bar line.
    while (zi > 0 && fTime < Start(std::min<long>(zi, n - 1))) --zi;
    while (zi + 1 < n && fTime >= Start(zi + 1)) ++zi;
    const double fEnd = Start(std::min<long>(zi, n - 1)) + fPerBar;
    return zi < n && fTime < fEnd ? zi : -1;
  }

  // Each bar takes its notes; their distinct times spread evenly across the bar, the first at 0
  // and the last at 1.
  void FileNotes(const qvTimedNotes& vNotes) const {
    std::size_t ziNote = 0;
    for (long zi = 0; zi < nBars(); ++zi) {
      const boost::shared_ptr<QvBarEntry>& spEntry = vspEntries[static_cast<std::size_t>(zi)];
      std::vector<boost::shared_ptr<QvUniqueTime>> vspTimes;
      while (ziNote < vNotes.size() && BarOf(vNotes[ziNote].first) < zi) ++ziNote;
      while (ziNote < vNotes.size() && BarOf(vNotes[ziNote].first) == zi) {
        const auto& [fTime, spNote] = vNotes[ziNote++];
        spEntry->Add_spNotationNote(spNote);
        if (vspTimes.empty() || vspTimes.back()->m_fTime != fTime) vspTimes.push_back(boost::make_shared<QvUniqueTime>(fTime));
        vspTimes.back()->m_vspNotes.push_back(spNote);
      }
      const double fStep = vspTimes.size() <= 1 ? 1.0 : static_cast<double>(1.0f / static_cast<float>(vspTimes.size() - 1));
      for (std::size_t k = 0; k < vspTimes.size(); ++k)
        for (const boost::shared_ptr<QvNote>& spNote : vspTimes[k]->m_vspNotes)
          spNote->Set_fBeat(QV_ITEMBEAT_AESTHETIC_MIN, static_cast<double>(k) * fStep, false);
    }
  }

  // A group is filed in the bar of its first note.
  void FileGroups(const std::vector<boost::shared_ptr<QvItem>>& vspGroups) const {
    for (const boost::shared_ptr<QvItem>& spItem : vspGroups) {
      const boost::shared_ptr<QvNoteGroup> spGroup = boost::dynamic_pointer_cast<QvNoteGroup>(spItem);
      const boost::shared_ptr<QvNote> spFirst = spGroup ? spGroup->Get_spNoteRef(0) : nullptr;
      if (!spFirst) continue;
      const long zi = BarOf(spFirst->Get_fBeat(QV_ITEMBEAT_TIME));
      if (zi >= 0) vspEntries[static_cast<std::size_t>(zi)]->Add_spNotationNoteGroup(spGroup);
    }
  }
};

}  // namespace

void QvStaff::Update_StaffBarEntries() {
  if (!m_bBarEntryUpdateOK || QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) return;
  const boost::shared_ptr<QvNotation> spNotation = Get_spParentNotation();
  if (!spNotation) return;
  QvBarSlide slide;
  if (!DescribeTargetSlide(slide)) return;

  // The bars of the staff's own notation: a score read while another was the target is laid in its
  // own meter's bars, not in the other's.
  const double fPerBar = std::max(1.0e-3, QvMusicUtils::Get_fBarBeats(spNotation->Get_eTimeSignature()));
  const double fCountoff = slide.fCountoff, fTotal = std::max(1.0, fCountoff + slide.fDuration);
  const unsigned nBars = BarsCovering(slide.fDuration, fPerBar);
  const double fPerBarPlayed = fPerBar / fTotal;

  // Bars after the count-off: the notation's beat 0 plays once the count-off has played.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().expired() ? nullptr : shared_from_this();
  if (m_vspBarEntries.size() > nBars) m_vspBarEntries.resize(nBars);
  std::vector<boost::shared_ptr<QvBarEntry>> vspEntries(nBars);
  double fStart = 0.0, fPlayedMin = fCountoff / fTotal, fPlayedMax = fPlayedMin + fPerBarPlayed;
  for (unsigned zi = 0; zi < nBars; ++zi, fStart += fPerBar, fPlayedMin += fPerBarPlayed, fPlayedMax += fPerBarPlayed) {
    boost::shared_ptr<QvBarEntry> spEntry =
        zi < m_vspBarEntries.size() ? boost::dynamic_pointer_cast<QvBarEntry>(m_vspBarEntries[zi]) : nullptr;
    if (!spEntry) {
      spEntry = boost::make_shared<QvBarEntry>(QV_BARENTRY_STAFF);
      QvItem::ColorMap_Register(spEntry);
      spEntry->Set_eStaff(m_eStaff);
      if (spThis) spEntry->Set_spParentItem(spThis);
      if (zi < m_vspBarEntries.size()) m_vspBarEntries[zi] = spEntry;
      else m_vspBarEntries.push_back(spEntry);
    }
    spEntry->Reset();
    spEntry->m_eBarEntry = QV_BARENTRY_STAFF;
    spEntry->m_ziBar = zi;
    spEntry->Set_fBeat(QV_ITEMBEAT_TIME, fStart, true);
    spEntry->Set_fBeat(QV_ITEMBEAT_DURATION, fPerBar, true);
    spEntry->Set_fBeat(QV_ITEMBEAT_PLAYED_MIN, fPlayedMin, true);
    spEntry->Set_fBeat(QV_ITEMBEAT_PLAYED_MAX, fPlayedMax, true);
    vspEntries[zi] = spEntry;
  }
  if (nBars == 0) return;

  // One sort of the notes by start, then one walk across the bars: a bar is [start, end), so a
  // note on a bar line belongs to the later bar only.
  const qvStaffBars bars{vspEntries, fPerBar};
  bars.FileNotes(SortedByStart(m_vspNotes));
  bars.FileGroups(m_vspNoteGroups);
}

std::wstring QvStaff::Get_wszBarLayout(unsigned ziEntry) {
  const boost::shared_ptr<QvBarEntry> spEntry =
      ziEntry < m_vspBarEntries.size() ? boost::dynamic_pointer_cast<QvBarEntry>(m_vspBarEntries[ziEntry]) : nullptr;
  if (!spEntry) return L"";
  std::wstring wsz;
  double fLast = 0.0;
  bool bFirst = true;
  std::vector<const QvNote*> vpInBar;
  for (const boost::shared_ptr<QvNote>& spNote : spEntry->Get_vspNotationNotes()) {
    if (!spNote) continue;
    vpInBar.push_back(spNote.get());
    const double fTime = spNote->Get_fBeat(QV_ITEMBEAT_TIME);
    const std::wstring wszNote =
        spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST ? L"r" : std::to_wstring(static_cast<int>(spNote->Get_eNote(false)));
    wsz += bFirst ? wszNote : (std::fabs(fTime - fLast) < 1e-6 ? L"+" : L" ") + wszNote;
    fLast = fTime, bFirst = false;
  }
  std::wstring wszBeams;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspNoteGroups) {
    const boost::shared_ptr<QvNoteGroup> spGroup = boost::dynamic_pointer_cast<QvNoteGroup>(spItem);
    if (!spGroup || spGroup->Get_eNoteGroup() != QV_NOTEGROUP_BEAM) continue;
    std::vector<double> vfTimes;
    for (unsigned zi = 0; zi < spGroup->Get_nNotes(); ++zi) {
      const boost::shared_ptr<QvNote> spNote = spGroup->Get_spNoteRef(zi);
      if (!spNote || spNote->Get_eSymbolType() == QV_SYMBOLTYPE_REST ||
          std::find(vpInBar.begin(), vpInBar.end(), spNote.get()) == vpInBar.end())
        continue;
      const double fTime = spNote->Get_fBeat(QV_ITEMBEAT_TIME);
      if (std::none_of(vfTimes.begin(), vfTimes.end(), [fTime](double f) { return std::fabs(f - fTime) < 1e-6; }))
        vfTimes.push_back(fTime);
    }
    if (vfTimes.size() >= 2) wszBeams += L" " + std::to_wstring(vfTimes.size());
  }
  return wsz + L" ; beams" + wszBeams;
}

// ---- Staff-line notes and the next note ----

void QvStaff::Update_StaffLineNotes() {
  if (Get_eStaffType() != QV_STAFFTYPE_STAFF) return;
  const qvKeySignature eKey = Get_eKeySignature();
  m_mStaffLineNotes.clear();
  for (int zi = QV_STAFFLINE_LOW_A_0; zi <= QV_STAFFLINE_HIGH_C_8; ++zi) {
    const qvStaffLine eLine = static_cast<qvStaffLine>(zi);
    m_mStaffLineNotes[eLine] = QvMusicUtils::Get_eStaffLine_To_eNote(eLine, eKey);
  }
}

double QvStaff::Get_fBeatsNextNoteOffset() {
  QvBarSlide slide;
  if (!DescribeTargetSlide(slide)) return 0.0;
  const boost::shared_ptr<QvItem> spSelected = QvItemHost::Get_spItemHost()->Get_spSelectedItem();
  if (const boost::shared_ptr<QvNote> spNote = boost::dynamic_pointer_cast<QvNote>(spSelected))
    return spNote->Get_fBeat(QV_ITEMBEAT_TIME) + 0.5;
  if (const boost::shared_ptr<QvNoteGroup> spGroup = boost::dynamic_pointer_cast<QvNoteGroup>(spSelected)) {
    double fMin = 0.0, fMax = 0.0, fDuration = 0.0;
    if (spGroup->Get_nNotes() > 0 && spGroup->Get_fBeatBoxBBox(fMin, fMax, fDuration)) return fMax + 0.5;
  }
  const double fPlayed = PlayedSlideBeats(slide);
  return fPlayed > 0.0 ? fPlayed : Get_fBeatsMaxGlobalOffset();
}
