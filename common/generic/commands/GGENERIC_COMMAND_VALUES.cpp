// The value record of the value-setting commands.
#include "generic/commands/GGENERIC_COMMAND_VALUES.h"

#include <array>
#include <algorithm>

#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE.h"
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

void QvValueRecord::Add_Items(const std::vector<boost::shared_ptr<QvItem>>& vspItems,
                              std::function<bool(QvItem& before, QvItem& now)> fnChanged) {
  const std::size_t ziFirst = m_vItems.size();
  for (const boost::shared_ptr<QvItem>& spItem : vspItems)
    if (const boost::shared_ptr<QvItem> spCopy = spItem ? spItem->Get_spNewCopy() : nullptr)
      m_vItems.push_back({spItem, {spCopy, nullptr}});
  m_vItemGroups.emplace_back(ziFirst, m_vItems.size());
  m_vfnChanged.push_back(std::move(fnChanged));
}

void QvValueRecord::Add_PresetSettings(const boost::shared_ptr<QvSlide>& spSlide) {
  if (!spSlide) return;
  // A program's sound, gain and pan; a chord's pattern pair (and 0).
  using qvSetting = std::array<double, 3>;
  QvItemVector vspSettings, vspStepped;
  for (const boost::shared_ptr<QvItem>& spItem : spSlide->Get_vspPresetReach())
    (dynamic_cast<const QvProgram*>(spItem.get()) || spItem->Get_eItemType() == QV_ITEMTYPE_CHORD ? vspSettings : vspStepped)
        .push_back(spItem);
  Add_Items(vspStepped, [](QvItem& before, QvItem& now) {
    unsigned anBefore[2] = {0, 0}, anNow[2] = {0, 0};
    before.Get_ziPattern(&anBefore[0], &anBefore[1]);
    now.Get_ziPattern(&anNow[0], &anNow[1]);
    return anBefore[0] != anNow[0] || anBefore[1] != anNow[1];
  });
  const auto spReach = std::make_shared<const QvItemVector>(std::move(vspSettings));
  const auto read = [](QvItem& item) {
    if (const QvProgram* pProgram = dynamic_cast<const QvProgram*>(&item))
      return qvSetting{static_cast<double>(pProgram->Get_iProgram()), pProgram->Get_fGain(), pProgram->Get_fPan()};
    unsigned nA = 0, nB = 0;
    item.Get_ziPattern(&nA, &nB);
    return qvSetting{static_cast<double>(nA), static_cast<double>(nB), 0.0};
  };
  Add<std::vector<qvSetting>>(
      [spReach, read] {
        std::vector<qvSetting> v;
        v.reserve(spReach->size());
        for (const boost::shared_ptr<QvItem>& spItem : *spReach) v.push_back(read(*spItem));
        return v;
      },
      [spReach, read](const std::vector<qvSetting>& v) {
        for (std::size_t zi = 0; zi < spReach->size() && zi < v.size(); ++zi) {
          QvItem& item = *(*spReach)[zi];
          if (read(item) == v[zi]) continue;
          if (QvProgram* pProgram = dynamic_cast<QvProgram*>(&item)) {
            pProgram->Set_iProgram(static_cast<int>(v[zi][0]));
            pProgram->Set_fGain(static_cast<float>(v[zi][1]));
            pProgram->Set_fPan(static_cast<float>(v[zi][2]));
          } else {
            item.Set_ziPattern(static_cast<unsigned>(v[zi][0]), static_cast<unsigned>(v[zi][1]));
          }
        }
      });
}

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
