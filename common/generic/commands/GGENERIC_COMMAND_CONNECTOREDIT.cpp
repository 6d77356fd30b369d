// The connector edit commands: chains of connectors through a section's song, with the degree
// changes they bring kept for undo.
//
// Sections:
// ---- Records and chains ----
// ---- Edits ----
// ---- Undoable command ----
// ---- Command without undo ----
#include "generic/commands/GGENERIC_COMMAND_CONNECTOREDIT.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_VOXLINE.h"

// ---- Records and chains -------------------------------------------------------------------------

QvChangeUndo::QvChangeUndo(boost::shared_ptr<QvItem> spItem, qvDegree eDegree)
    : m_spItem(std::move(spItem)), m_eDegree_BEFORE(m_spItem ? m_spItem->Get_eDegree() : qvDegree(0)), m_eDegree_AFTER(eDegree) {
  // The initializer list has already read the old degree into m_eDegree_BEFORE, so this write
  // cannot lose it. That read relies on m_spItem being declared ahead of the degrees in the class.
  // An empty item gives a record that changes nothing.
  if (m_spItem) m_spItem->Set_eDegree(eDegree);
}

// N items give N - 1 connectors: for A, B, C it adds A to B, then B to C, and answers the second.
// A heads the chain and gets no record here, so it keeps its degree as the source of the others.
boost::shared_ptr<QvItem> QvPimplConnector::GenChainedConnectors(const QvItemVector& vspItems, int eData) {
  if (vspItems.size() < 2 || !m_spSection) return {};
  boost::shared_ptr<QvItem> spLast;
  for (std::size_t zi = 1; zi < vspItems.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spPrevious = vspItems[zi - 1];
    const boost::shared_ptr<QvItem>& spCurrent = vspItems[zi];
    if (!spPrevious || !spCurrent) return {};
    // Callers may have recorded the same item already, and this second record then reads the
    // cleared degree as its BEFORE. A change of degree 5 gets the records 5 to 0 and 0 to 0, which
    // is why undoing has to walk the records backwards.
    m_vChangeUndo.emplace_back(spCurrent, qvDegree(0));
    const boost::shared_ptr<QvConnector> spConnector =
        boost::make_shared<QvConnector>(spPrevious, spCurrent, static_cast<qvConnectData>(eData));
    m_spSection->Add(spConnector);
    spLast = spConnector;
  }
  return spLast;
}

// Needs m_vspConnectors_BEFORE filled before the edit starts, since the section's list is
// overwritten with it whatever it holds.
void QvPimplConnector::RollBack() {
  if (!m_spSection) return;
  *m_spSection->Get_pvspConnectors() = m_vspConnectors_BEFORE;
  // Newest record first: with 5 to 0 followed by 0 to 0 for one item, the last write is the 5.
  // Walking forwards would leave it at 0.
  for (auto it = m_vChangeUndo.rbegin(); it != m_vChangeUndo.rend(); ++it)
    if (it->m_spItem) it->m_spItem->Set_eDegree(it->m_eDegree_BEFORE);
  m_vChangeUndo.clear();
  // The connector list was assigned as a whole, past the section's own Add and Clear_Connectors,
  // so the children's ids are brought up to date here.
  m_spSection->UpdateChildrenIds();
}

// ---- Edits --------------------------------------------------------------------------------------

namespace {

// Copies of the items of every change and sub-change of the section.
QvStepEdit::Kept TakeSlots(QvSection& section) {
  // Each kept entry pairs the live item with a copy of its state, so Undo can reach the same
  // objects. This must run before the first QvChangeUndo is made, as making one already alters an
  // item.
  QvStepEdit::Kept kept;
  const unsigned nPerBar = section.Get_nChangesPerBar();
  for (unsigned zi = 0; zi < section.Get_nChanges(); ++zi) {
    const boost::shared_ptr<QvChange> spChange = section.Get_spChange(static_cast<int>(zi));
    if (!spChange) continue;
    // The change itself comes first, and its sub-changes join only when a bar holds more than one.
    // A sub-change that is the change itself is passed over, or its items would be copied twice.
    std::vector<boost::shared_ptr<QvChange>> vspParts{spChange};
    if (nPerBar > 1)
      for (unsigned f = 0; f < nPerBar; ++f)
        if (const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(nPerBar, f))
          if (spPart != spChange) vspParts.push_back(spPart);
    for (const boost::shared_ptr<QvChange>& spPart : vspParts)
      for (const boost::shared_ptr<QvItem>& spSlot : *spPart->Get_pvspItems(0))
        if (spSlot && spSlot->Get_eItemType() != QV_ITEMTYPE_CHANGE)
          if (const boost::shared_ptr<QvItem> spCopy = spSlot->Get_spNewCopy()) kept.vItems.emplace_back(spSlot, spCopy);
  }
  return kept;
}

// The vox line and change an edit works with: the targeted ones, else the section's first.
bool FindVoxLineAndChange(QvSection& section, boost::shared_ptr<QvItem>& spVoxLine, boost::shared_ptr<QvChange>& spChange) {
  // The two fall back independently: a targeted vox line can be paired with the section's first
  // change, and the other way round. Nothing is modified here, so callers can still leave with
  // nothing to roll back.
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  spVoxLine = spLibrary->Get_spTargetItem(QV_ITEMTYPE_VOXLINE, false);
  if (!spVoxLine) spVoxLine = section.Get_spVoxLine(0);
  spChange = boost::dynamic_pointer_cast<QvChange>(spLibrary->Get_spTargetItem(QV_ITEMTYPE_CHANGE, false));
  if (!spChange) spChange = section.Get_spChange(0);
  return spVoxLine && spChange;
}

// The progression, then every change (or its sub-changes at two a bar), each made unassigned.
boost::shared_ptr<QvItem> ChainProgression(QvPimplConnector& pimpl) {
  // The progression is the head of the chain and the parts follow in song order. Three changes at
  // two a bar, with all parts present, give 7 items and 6 connectors.
  QvSection& section = *pimpl.m_spSection;
  QvItemVector vspChain{boost::static_pointer_cast<QvItem>(section.Get_spProgression())};
  const unsigned nPerBar = section.Get_nChangesPerBar();
  for (unsigned zi = 0; zi < section.Get_nChanges(); ++zi) {
    const boost::shared_ptr<QvChange> spChange = section.Get_spChange(static_cast<int>(zi));
    if (!spChange) continue;
    for (unsigned f = 0; f < nPerBar; ++f) {
      const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(nPerBar, f);
      if (!spPart) continue;
      // This clears the part before any connector exists. GenChainedConnectors records the part
      // again as a target, which is harmless as long as the records are undone in reverse.
      pimpl.m_vChangeUndo.emplace_back(spPart, qvDegree(0));
      vspChain.push_back(spPart);
    }
  }
  // With no part found the chain holds just the progression, too short to link, and the empty
  // answer tells the caller that the edit failed.
  return pimpl.GenChainedConnectors(vspChain, QV_CONNECTDATA_PITCH);
}

// "arpegiate" and "fit" over their pairs. False when a chain could not be made.
bool ChainPairs(QvPimplConnector& pimpl, qvConnectorEdit eEdit, bool bSinglePair, const boost::shared_ptr<QvItem>& spVoxLine0,
                const boost::shared_ptr<QvChange>& spChange0, boost::shared_ptr<QvItem>& spSelect) {
  // A pair that has nothing to chain is skipped and is no failure. A false answer can come after
  // earlier pairs were already linked, so the caller must roll back the whole edit.
  QvSection& section = *pimpl.m_spSection;
  std::vector<std::pair<boost::shared_ptr<QvItem>, boost::shared_ptr<QvChange>>> vPairs;
  if (bSinglePair) {
    vPairs.emplace_back(spVoxLine0, spChange0);
  } else {
    // Vox lines and changes are matched by index and the surplus is ignored: 3 vox lines and 2
    // changes give the pairs 0-0 and 1-1.
    const unsigned m = std::min(section.Get_nVoxLines(), section.Get_nChanges());
    for (unsigned w = 0; w < m; ++w)
      vPairs.emplace_back(section.Get_spVoxLine(static_cast<int>(w)), section.Get_spChange(static_cast<int>(w)));
  }
  // The lane comes from a static shared by all items, not from the command's text, so the same
  // text can act on another track once that value changes.
  const unsigned ziLane = static_cast<unsigned>(QvItem::m_eTargetSectionTrack);
  for (const auto& pair : vPairs) {
    const boost::shared_ptr<QvVoxLine> spVoxLine = boost::dynamic_pointer_cast<QvVoxLine>(pair.first);
    const boost::shared_ptr<QvChange>& spChange = pair.second;
    if (!spVoxLine || !spChange) continue;
    const QvItemVector* pvspLane = spVoxLine->Get_pvspTrack(ziLane);
    if (!pvspLane) continue;
    QvItemVector vspChain;
    if (eEdit == QV_CONNECTOREDIT_ARPEGIATE) {
      // The change is the source of this chain, so an unassigned one has no degree to pass on to
      // the notes.
      if (spChange->Get_eDegree() == 0) continue;
      vspChain.push_back(spChange);
      // The notes follow the change in lane order. An empty lane leaves the change alone in the
      // chain, which GenChainedConnectors refuses, and the edit fails as a whole.
      for (const boost::shared_ptr<QvItem>& spItem : *pvspLane) {
        if (!spItem) return false;
        pimpl.m_vChangeUndo.emplace_back(spItem, qvDegree(0));
        vspChain.push_back(spItem);
      }
    } else {
      // Notes that name a degree of their own bring it to the change; unassigned ones have none.
      for (auto it = pvspLane->rbegin(); it != pvspLane->rend(); ++it)
        if (*it && (*it)->Get_eDegree() != 0) vspChain.push_back(*it);
      // No note with a degree means nothing to fit, and the pair is passed over before its change
      // is touched. Otherwise the lane was walked from its end: degrees 1, 0, 5, 3 chain as 3, 5,
      // 1, then the change. The 3 heads the chain and stays, while the 5, the 1 and the change
      // become unassigned.
      if (vspChain.empty()) continue;
      pimpl.m_vChangeUndo.emplace_back(spChange, qvDegree(0));
      vspChain.push_back(spChange);
    }
    const boost::shared_ptr<QvItem> spLast = pimpl.GenChainedConnectors(vspChain, QV_CONNECTDATA_PITCH);
    if (!spLast) return false;
    // Each pair overwrites the last, so the final connector of the last chained pair gets
    // selected. It stays empty when no pair qualified.
    spSelect = spLast;
  }
  return true;
}

// The closing steps of every successful edit.
void CloseEdit(QvPimplConnector& pimpl, const boost::shared_ptr<QvItem>& spSelect) {
  // Redo puts this list back instead of running the edit again, so it has to be taken once all
  // connectors are made or cleared.
  pimpl.m_vspConnectors_AFTER = *pimpl.m_spSection->Get_pvspConnectors();
  QvEditFrame::UpdateLibrary();
  QvEditFrame::Refresh(QV_UIUPDATE_CONNECTOR_CACHE);
  QvEditFrame::Refresh(QV_UIUPDATE_INSPECTOR);
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
  // Empty after "arpegiate" or "fit" without a qualifying pair: the refreshes still run, but the
  // selection is left as it is.
  if (spSelect) {
    QvLibrary::SelectAfterCreation(spSelect, !QvEditFrame::Get_bShiftHeld(), false);
    spSelect->Set_bModified(true);
  }
}

// Steps 1 and 2 of both commands: the verb and the target section.
int ReadVerbAndSection(const wchar_t* wszParams, QvPimplConnector& pimpl, qvConnectorEdit& eEdit) {
  std::wstring wszVerb, wszArgument;
  if (!QvStlCommand::Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  if (!QvGenericUtils::Get_eConnectorEdit(wszVerb.c_str(), &eEdit)) return QV_CMDRESULT_WRONGPARAMS;
  // Kept in the pimpl so that undo and redo act on this section, whichever one is the target by
  // then.
  pimpl.m_spSection = QvLibrary::Get_spTargetSection();
  if (!pimpl.m_spSection) return QV_CMDRESULT_WRONGPARAMS;
  return QV_CMDRESULT_OK;
}

}  // namespace

// ---- Undoable command ---------------------------------------------------------------------------

QvStlCommandConnectorEdit::QvStlCommandConnectorEdit(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplConnector>()) {}

int QvStlCommandConnectorEdit::Execute(const wchar_t* wszParams) {
  QvPimplConnector& pimpl = *m_spPimpl;
  qvConnectorEdit eEdit = QV_CONNECTOREDIT_PROGRESSION;
  const int eRead = ReadVerbAndSection(wszParams, pimpl, eEdit);
  if (eRead != QV_CMDRESULT_OK) return eRead;
  QvSection& section = *pimpl.m_spSection;
  // The connectors, records and slot copies are all settled before the verb runs, because both
  // RollBack and Undo depend on them. The returns up to the switch leave the section unchanged.
  pimpl.m_vspConnectors_BEFORE = *section.Get_pvspConnectors();
  pimpl.m_vChangeUndo.clear();
  pimpl.m_Slots_BEFORE = TakeSlots(section);
  // Shift limits "arpegiate" and "fit" to the one pair found below. It matters only now: undo and
  // redo replay stored results, not the key.
  const bool bSinglePair = QvEditFrame::Get_bShiftHeld();
  boost::shared_ptr<QvItem> spVoxLine;
  boost::shared_ptr<QvChange> spChange;
  if (!FindVoxLineAndChange(section, spVoxLine, spChange)) return QV_CMDRESULT_WRONGPARAMS;

  boost::shared_ptr<QvItem> spSelect;
  switch (eEdit) {
    case QV_CONNECTOREDIT_PROGRESSION:
      spSelect = ChainProgression(pimpl);
      if (!spSelect) {
        pimpl.RollBack();
        return QV_CMDRESULT_FAILED;
      }
      break;
    case QV_CONNECTOREDIT_ARPEGIATE:
    case QV_CONNECTOREDIT_FIT:
      // A chain that breaks half-way leaves nothing of the edit: no step would undo it.
      if (!ChainPairs(pimpl, eEdit, bSinglePair, spVoxLine, spChange, spSelect)) {
        pimpl.RollBack();
        return QV_CMDRESULT_FAILED;
      }
      break;
    case QV_CONNECTOREDIT_FLATTEN:
      // Each target takes the degree its connector had cached, which must be read while the
      // connectors are still there. Where two connectors share a target, the later one's degree
      // stands, and the reversed undo still ends at the original.
      for (unsigned zi = 0; zi < section.Get_nConnectors(); ++zi) {
        const boost::shared_ptr<QvConnector> spConnector =
            boost::dynamic_pointer_cast<QvConnector>(section.Get_spConnector(static_cast<int>(zi)));
        if (!spConnector) continue;
        if (const boost::shared_ptr<QvItem> spTarget = spConnector->Get_spTarget())
          pimpl.m_vChangeUndo.emplace_back(spTarget, spConnector->Get_eCachedDegree());
      }
      section.Clear_Connectors();
      spSelect = pimpl.m_spSection;
      break;
    case QV_CONNECTOREDIT_CLEAR:
    default:
      // No degree is recorded for this verb, so its undo rests on the connector list and the slot
      // copies.
      section.Clear_Connectors();
      spSelect = pimpl.m_spSection;
      break;
  }
  CloseEdit(pimpl, spSelect);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandConnectorEdit::Undo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplConnector& pimpl = *m_spPimpl;
  if (!pimpl.m_spSection) return false;
  *pimpl.m_spSection->Get_pvspConnectors() = pimpl.m_vspConnectors_BEFORE;
  // Backwards, as in RollBack, but the records are kept because Redo needs them.
  for (auto it = pimpl.m_vChangeUndo.rbegin(); it != pimpl.m_vChangeUndo.rend(); ++it)
    if (it->m_spItem) it->m_spItem->Set_eDegree(it->m_eDegree_BEFORE);
  // The slot copies go back after the connectors and degrees, and before the library update and
  // refreshes that work from the restored state.
  QvStepEdit::Put(pimpl.m_Slots_BEFORE);
  QvEditFrame::UpdateLibrary();
  QvEditFrame::Refresh(QV_UIUPDATE_CONNECTOR_CACHE);
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
  return true;
}

bool QvStlCommandConnectorEdit::Redo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplConnector& pimpl = *m_spPimpl;
  if (!pimpl.m_spSection) return false;
  *pimpl.m_spSection->Get_pvspConnectors() = pimpl.m_vspConnectors_AFTER;
  // Forwards, in the order Execute made them, so that an item recorded twice ends on its last
  // degree.
  for (const QvChangeUndo& record : pimpl.m_vChangeUndo)
    if (record.m_spItem) record.m_spItem->Set_eDegree(record.m_eDegree_AFTER);
  QvEditFrame::UpdateLibrary();
  QvEditFrame::Refresh(QV_UIUPDATE_CONNECTOR_CACHE);
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
  return true;
}

// ---- Command without undo -----------------------------------------------------------------------

QvStlCommandConnectorEdit_NoUndo::QvStlCommandConnectorEdit_NoUndo(const wchar_t* wszName, const wchar_t* wszParams)
    : QvStlCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplConnector>()) {}

int QvStlCommandConnectorEdit_NoUndo::Execute(const wchar_t* wszParams) {
  QvPimplConnector& pimpl = *m_spPimpl;
  // This object serves many calls, so records from an earlier section must not mix with this
  // one's.
  pimpl.m_vChangeUndo.clear();
  qvConnectorEdit eEdit = QV_CONNECTOREDIT_PROGRESSION;
  // The verb only has to be a known one: eEdit is not looked at again, and the progression is
  // chained whichever it names.
  const int eRead = ReadVerbAndSection(wszParams, pimpl, eEdit);
  if (eRead != QV_CMDRESULT_OK) return eRead;
  QvSection& section = *pimpl.m_spSection;
  if (section.Get_nChanges() < 2) return QV_CMDRESULT_WRONGPARAMS;
  boost::shared_ptr<QvItem> spVoxLine;
  boost::shared_ptr<QvChange> spChange;
  if (!FindVoxLineAndChange(section, spVoxLine, spChange)) return QV_CMDRESULT_WRONGPARAMS;
  pimpl.m_vspConnectors_BEFORE = *section.Get_pvspConnectors();
  const boost::shared_ptr<QvItem> spSelect = ChainProgression(pimpl);
  // Nothing is kept for undo: the records only applied their degrees.
  pimpl.m_vChangeUndo.clear();
  if (!spSelect) return QV_CMDRESULT_FAILED;
  CloseEdit(pimpl, spSelect);
  return QV_CMDRESULT_OK;
}

bool QvStlCommandConnectorEdit_NoUndo::ChainProgression_Quiet(const boost::shared_ptr<QvSection>& spSection) {
  if (!spSection || spSection->Get_nChanges() < 2) return false;
  // A local pimpl is enough: the new connectors are held by the section, and the degrees were
  // applied when the records were made, so dropping the records on return loses nothing.
  QvPimplConnector pimpl;
  pimpl.m_spSection = spSection;
  boost::shared_ptr<QvItem> spVoxLine;
  boost::shared_ptr<QvChange> spChange;
  // The pair found is not used for chaining. The call serves as the same precondition Execute has,
  // a vox line and a change to work with.
  if (!FindVoxLineAndChange(*spSection, spVoxLine, spChange)) return false;
  pimpl.m_vspConnectors_BEFORE = *spSection->Get_pvspConnectors();
  return static_cast<bool>(ChainProgression(pimpl));
}
