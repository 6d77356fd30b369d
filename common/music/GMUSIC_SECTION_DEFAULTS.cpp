// The starting content of a new section: vox lines, empty chord changes and, on request,
// connectors from each vox line's melody row to its change and from the change's drums to the
// vox line's bass line.
#include <boost/make_shared.hpp>

#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// The first item of a vox line's section track, or empty.
boost::shared_ptr<QvItem> Get_spRowItem(const boost::shared_ptr<QvItem>& spVoxLine, qvSectionTrack eTrack) {
  const boost::shared_ptr<QvVoxLine> spLine = boost::dynamic_pointer_cast<QvVoxLine>(spVoxLine);
  QvItemVector* pvspTrack = spLine ? spLine->Get_pvspTrack(eTrack) : nullptr;
  return pvspTrack && !pvspTrack->empty() ? pvspTrack->front() : boost::shared_ptr<QvItem>();
}

boost::shared_ptr<QvItem> Make_Connector(const boost::shared_ptr<QvItem>& spSource,
                                         const boost::shared_ptr<QvItem>& spTarget, qvConnectData eData) {
  const boost::shared_ptr<QvConnector> spConnector = boost::make_shared<QvConnector>(spSource, spTarget, true);
  spConnector->Set_eConnectData(eData);
  return spConnector;
}

}  // namespace

void QvSection::AddDefault(int nVoxLines, int nChanges, int nConnectors, bool bMelody) {
  if (m_vspVoxLines.empty())
    for (int i = 0; i < nVoxLines; ++i) {
      const boost::shared_ptr<QvVoxLine> spVoxLine = boost::make_shared<QvVoxLine>();
      // The default melody: six default notes in every note row; the pitches are not used.
      if (bMelody) spVoxLine->AddDefault(L"Lyric line", std::vector<qvNote>(6, QV_NOTE_MIDDLE_C), 6, false);
      Add(spVoxLine);
    }

  if (m_vspChanges.empty())
    for (int i = 0; i < nChanges; ++i) {
      const boost::shared_ptr<QvChange> spChange = Make<QvChange>();
      Add(spChange);
    }

  if (!m_vspConnectors.empty()) return;
  for (int j = 0; j < nConnectors; ++j) {
    const boost::shared_ptr<QvItem> spVoxLine = Get_spVoxLine(j);
    const boost::shared_ptr<QvChange> spChange = Get_spChange(j);
    if (!spVoxLine || !spChange) continue;
    if (const boost::shared_ptr<QvItem> spRow = Get_spRowItem(spVoxLine, QV_SECTIONTRACK_VOX_MELODY))
      Add(Make_Connector(spRow, spChange, QV_CONNECTDATA_PITCH));
    if (spChange->Get_nItems(0) <= static_cast<unsigned>(QV_CHANGEITEM_DRUMS)) continue;
    const boost::shared_ptr<QvItem> spDrums = spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS);
    const boost::shared_ptr<QvItem> spRow = Get_spRowItem(spVoxLine, QV_SECTIONTRACK_BASS_LINE);
    if (spDrums && spRow) Add(Make_Connector(spDrums, spRow, QV_CONNECTDATA_RHYTMS));
  }
}
