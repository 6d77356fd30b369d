// QvSection's connector chains: linking the items along active connectors, collecting the chains,
// and handing each connected target the degree its chain gives it; re-aiming a copy's connectors.
#include "music/GMUSIC_SECTION.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

#include <algorithm>

namespace {

void ClearLinks(QvItem& item) {
  item.m_bConnectorSource = false;
  item.m_bChainVisited = false;
  if (!item.m_pLinks) return;
  item.m_pLinks->m_spConnector.reset();
  item.m_pLinks->m_spNextConnected.reset();
  item.m_pLinks->m_spPrevConnected.reset();
}

// The connector that leads into an item, as the connector class.
boost::shared_ptr<QvConnector> Incoming(const boost::shared_ptr<QvItem>& spItem) {
  return spItem ? boost::static_pointer_cast<QvConnector>(spItem->Links().m_spConnector) : boost::shared_ptr<QvConnector>();
}

// The connector's cached degree becomes the degree and its target follows.
void Drive(const boost::shared_ptr<QvItem>& spTarget, qvDegree eDegree) {
  const boost::shared_ptr<QvConnector> spConnector = Incoming(spTarget);
  if (!spConnector) return;
  spConnector->Set_eCachedDegree(eDegree);
  spTarget->Apply_eChangeHandling();
}
}  // namespace

void QvSection::Get_vspConnectables(QvItemVector& vspItems, bool bMadeOnly) {
  if (m_spProgression) vspItems.push_back(m_spProgression);
  for (const boost::shared_ptr<QvItem>& spItem : m_vspVoxLines) {
    const boost::shared_ptr<QvVoxLine> spVoxLine = boost::dynamic_pointer_cast<QvVoxLine>(spItem);
    if (!spVoxLine) continue;
    for (unsigned ziTrack = QV_SECTIONTRACK_VOX_MELODY; ziTrack < QV_SECTIONTRACK_COUNT; ++ziTrack)
      for (const boost::shared_ptr<QvItem>& spTrackItem :
           bMadeOnly ? *spVoxLine->Get_pvspTrack_Made(ziTrack) : *spVoxLine->Get_pvspTrack(ziTrack))
        if (spTrackItem) vspItems.push_back(spTrackItem);
  }
  for (const boost::shared_ptr<QvItem>& spChange : m_vspChanges) {
    if (!spChange) continue;
    vspItems.push_back(spChange);
    for (unsigned zi : {QV_CHANGEITEM_VOX, QV_CHANGEITEM_LEAD, QV_CHANGEITEM_BASS})
      if (const boost::shared_ptr<QvItem> spMelody = spChange->Get_spItem(0, zi)) vspItems.push_back(spMelody);
  }
}

bool QvSection::UpdateConnectors() {
  QvItemVector vspConnectables;
  // Without connectors only the links of made items are cleared: owed notes stay owed.
  Get_vspConnectables(vspConnectables, m_vspConnectors.empty());
  for (const boost::shared_ptr<QvItem>& spItem : vspConnectables) ClearLinks(*spItem);
  if (m_vspConnectors.empty()) return true;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspConnectors) {
    const boost::shared_ptr<QvConnector> spConnector = boost::dynamic_pointer_cast<QvConnector>(spItem);
    if (!spConnector) continue;
    spConnector->Set_eCachedDegree(QV_DEGREE_UNASSIGNED);
    const boost::shared_ptr<QvItem> spSource = spConnector->Get_spSource(), spTarget = spConnector->Get_spTarget();
    if (!spConnector->Get_bActive() || !spSource || !spTarget) continue;
    spSource->m_bConnectorSource = true;
    spTarget->Edit_Links().m_spConnector = spConnector;
    spSource->Edit_Links().m_spNextConnected = spTarget;
    spTarget->Edit_Links().m_spPrevConnected = spSource;
  }
  for (const boost::shared_ptr<QvItem>& spItem : vspConnectables) {
    if (spItem->m_bChainVisited) continue;
    boost::shared_ptr<QvItem> spHead = spItem;
    for (unsigned zi = 0; zi < kMaxChainSteps; ++zi) {
      const boost::shared_ptr<QvItem> spPrev = spHead->Links().m_spPrevConnected.lock();
      if (!spPrev) break;
      spHead = spPrev;
    }
    QvItemVector vspChain{spHead};
    spHead->m_bChainVisited = true;
    for (boost::shared_ptr<QvItem> spNext = spHead->Links().m_spNextConnected; spNext && vspChain.size() <= kMaxChainSteps;
         spNext = spNext->Links().m_spNextConnected) {
      vspChain.push_back(spNext);
      spNext->m_bChainVisited = true;
    }
    if (vspChain.size() >= 2 && !Apply_vspConnectorChain(vspChain)) return false;
  }
  return true;
}

qvConnectCase QvSection::Get_eConnectCase(const QvItemVector& vspChain) {
  if (vspChain.empty() || !vspChain.front() || !vspChain.back()) return CONNECT_NONE;
  const qvItemType f = vspChain.front()->Get_eItemType(), l = vspChain.back()->Get_eItemType();
  if (vspChain.size() == 2) {
    if (f == QV_ITEMTYPE_NOTE && l == QV_ITEMTYPE_MELODY) return CONNECT_NOTE_MELODY;
    if (f == QV_ITEMTYPE_PROGRESSION && l == QV_ITEMTYPE_CHANGE) return CONNECT_PROGRESSION_CHANGES;
    return CONNECT_PAIR;
  }
  if (f == QV_ITEMTYPE_NOTE && l == QV_ITEMTYPE_CHANGE) return CONNECT_NOTES_CHANGE;
  if (f == QV_ITEMTYPE_CHANGE && l == QV_ITEMTYPE_NOTE) return CONNECT_CHANGE_NOTES;
  if (f == QV_ITEMTYPE_NOTE && l == QV_ITEMTYPE_MELODY) return CONNECT_NOTES_MELODY;
  if (f == QV_ITEMTYPE_PROGRESSION && l == QV_ITEMTYPE_CHANGE) return CONNECT_PROGRESSION_CHANGES;
  return CONNECT_NONE;
}

namespace {

// One function per kind of chain, each given the section's key and mode; false for a chain that is
// not of its kind after all.

// Notes into a change: the change takes the one degree the notes share, or the degree of the chord
// their distinct roots make.
bool ApplyChain_NotesChange(const QvItemVector& vspChain, qvTonic eKey, qvMode eMode) {
  if (vspChain.back()->Get_eItemType() != QV_ITEMTYPE_CHANGE) return false;
  std::vector<qvDegree> veDegrees;
  std::vector<qvNote> veRoots;
  for (std::size_t zi = 0; zi + 1 < vspChain.size(); ++zi) {
    const qvDegree eDegree = vspChain[zi]->Get_eDegree();
    if (eDegree == QV_DEGREE_UNASSIGNED || std::find(veDegrees.begin(), veDegrees.end(), eDegree) != veDegrees.end())
      continue;
    veDegrees.push_back(eDegree);
    qvNote eRoot = QV_NOTE_PITCHCLASS_C;
    QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(eKey, eMode, eDegree, &eRoot, nullptr, nullptr);
    veRoots.push_back(eRoot);
  }
  qvDegree eTarget = QV_DEGREE_UNASSIGNED;
  if (veDegrees.size() == 1) {
    eTarget = veDegrees[0];
  } else if (veDegrees.size() >= 2) {
    qvNote eRoot;
    qvChord eChord;
    qvInversion eInversion;
    const int nNotes = static_cast<int>(std::min<std::size_t>(veRoots.size(), 6));
    if (QvMusicUtils::Find_eChordFromNotes_Single(veRoots.data(), nNotes, &eRoot, &eChord, &eInversion) &&
        !QvMusicUtils::Circle_RootNote_Key_to_eDegree(eRoot, eKey, eMode, &eTarget))
      return false;
  }
  Drive(vspChain.back(), eTarget);
  return true;
}

// A change into notes: each note takes, in turn, the degree of a note of the change's chord.
bool ApplyChain_ChangeNotes(const QvItemVector& vspChain, qvTonic eKey, qvMode eMode) {
  if (vspChain.front()->Get_eItemType() != QV_ITEMTYPE_CHANGE) return false;
  const qvDegree eDegree = vspChain.front()->Get_eDegree();
  if (eDegree == QV_DEGREE_UNASSIGNED) return true;
  qvNote eRoot = QV_NOTE_PITCHCLASS_C;
  std::vector<qvChord> veChords;
  QvMusicUtils::Circle_eKey_eDegree_to_eRootNote_eChord(eKey, eMode, eDegree, &eRoot, &veChords, nullptr);
  if (veChords.empty()) return true;
  qvNote aeNotes[6];
  const int m = QvMusicUtils::Get_eChordNotes(eRoot, veChords[0], QV_INVERSION_ROOT, aeNotes);
  if (m < 1) return true;
  for (std::size_t k = 1; k < vspChain.size(); ++k) {
    if (vspChain[k]->Get_eItemType() != QV_ITEMTYPE_NOTE) continue;
    qvDegree eNoteDegree;
    if (QvMusicUtils::Circle_RootNote_Key_to_eDegree(aeNotes[(k - 1) % m], eKey, eMode, &eNoteDegree))
      Drive(vspChain[k], eNoteDegree);
  }
  return true;
}

// A progression into changes: the changes take its steps, backwards for a minus step sign.
bool ApplyChain_ProgressionChanges(const QvItemVector& vspChain) {
  const boost::shared_ptr<QvProgression> spProgression = boost::dynamic_pointer_cast<QvProgression>(vspChain.front());
  if (!spProgression) return false;
  const std::size_t n = vspChain.size();
  qvDegree aeDegrees[QvProgression::kMaxSteps];
  // The steps the progression plays, so that a user progression's edits reach the changes.
  const unsigned m = spProgression->Get_ziSteps(aeDegrees, nullptr);
  if (m == 0) return true;
  const bool bForward = spProgression->Get_eStepSign() == QV_STEPSIGN_PLUS;
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t ziPosition = bForward ? k : n - k;
    if (vspChain[k]->Get_eItemType() == QV_ITEMTYPE_CHANGE) Drive(vspChain[k], aeDegrees[(ziPosition - 1) % m]);
  }
  return true;
}

}  // namespace

// A chain whose source yields no chord notes or no degrees has nothing to hand on: its connectors
// keep the unassigned degree the update gave them, and the chain counts as applied.
bool QvSection::Apply_vspConnectorChain(const QvItemVector& vspChain) {
  if (vspChain.size() < 2) return false;
  for (const boost::shared_ptr<QvItem>& sp : vspChain)
    if (!sp) return false;
  switch (Get_eConnectCase(vspChain)) {
    case CONNECT_NONE: return true;
    case CONNECT_PAIR:
      if (!Incoming(vspChain[1])) return false;
      Drive(vspChain[1], vspChain[0]->Get_eDegree());
      return true;
    case CONNECT_NOTE_MELODY:
    case CONNECT_NOTES_MELODY: return vspChain.back()->Get_eItemType() == QV_ITEMTYPE_MELODY;
    case CONNECT_NOTES_CHANGE: return ApplyChain_NotesChange(vspChain, m_eKey, m_eMode);
    case CONNECT_CHANGE_NOTES: return ApplyChain_ChangeNotes(vspChain, m_eKey, m_eMode);
    case CONNECT_PROGRESSION_CHANGES: return ApplyChain_ProgressionChanges(vspChain);
  }
  return true;
}

bool QvSection::FixConnetorsAfterCopy() {
  const boost::shared_ptr<QvSection> spThis = Get_spThis();
  for (const boost::shared_ptr<QvItem>& spItem : m_vspConnectors) {
    const boost::shared_ptr<QvConnector> spConnector = boost::dynamic_pointer_cast<QvConnector>(spItem);
    if (!spConnector) continue;
    for (int ziEnd = 0; ziEnd < 2; ++ziEnd) {
      const boost::shared_ptr<QvItem> spEnd = ziEnd == 0 ? spConnector->Get_spSource() : spConnector->Get_spTarget();
      if (!spEnd) continue;
      const boost::shared_ptr<QvSection> spOther = spEnd->Get_spParentSection();
      if (!spOther || spOther == spThis) continue;
      std::wstring wszPath;
      if (spOther->Get_spIdOwner(spEnd->Get_id(), &wszPath) != spEnd) continue;
      const boost::shared_ptr<QvItem> spOwn = Get_spEncodedId(wszPath);
      if (!spOwn) continue;
      if (ziEnd == 0) spConnector->Set_spSource(spOwn);
      else spConnector->Set_spTarget(spOwn);
      spConnector->Set_bModified(true);
    }
  }
  m_bCopied = false;
  return true;
}

void QvSection::ClearConnectorLinks() {
  QvItemVector vspConnectables;
  Get_vspConnectables(vspConnectables, true);
  for (const boost::shared_ptr<QvItem>& spItem : vspConnectables) ClearLinks(*spItem);
}
