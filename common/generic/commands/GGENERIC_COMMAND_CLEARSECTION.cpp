// The clear-section command, with what a clear takes kept for its undo.
#include "generic/commands/GGENERIC_COMMAND_CLEARSECTION.h"

#include <utility>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"

// One cleared section: its connectors, and the degree of every change, sub-change and chord it
// held before the clear, so that undo gives the chords back instead of losing them.
struct QvClearedSection {
  boost::shared_ptr<QvSection> spSection;
  QvItemVector vspConnectors_BEFORE;
  std::vector<std::pair<boost::shared_ptr<QvItem>, qvDegree>> vDegrees_BEFORE;
};

struct QvPimplClearSection {
  std::vector<QvClearedSection> vCleared;
};

namespace {

// The items ClearChanges unassigns, with their degrees now.
void RecordDegrees(QvSection& section, QvClearedSection& cleared) {
  const unsigned nPerBar = section.Get_nChangesPerBar();
  for (const boost::shared_ptr<QvItem>& spItem : *section.Get_pvspChanges()) {
    const boost::shared_ptr<QvChange> spChange = boost::dynamic_pointer_cast<QvChange>(spItem);
    if (!spChange) continue;
    for (unsigned j = 0; j < nPerBar; ++j) {
      const boost::shared_ptr<QvChange> spPart = spChange->Get_spChangeChange(nPerBar, j);
      if (!spPart) continue;
      cleared.vDegrees_BEFORE.emplace_back(spPart, spPart->Get_eDegree());
      for (const boost::shared_ptr<QvItem>& spSlot : *spPart->Get_pvspItems(0))
        if (spSlot && spSlot->Get_eItemType() == QV_ITEMTYPE_CHORD)
          cleared.vDegrees_BEFORE.emplace_back(spSlot, spSlot->Get_eDegree());
    }
  }
}

// Clears the selected sections; true when at least one was.
bool ClearSelected(QvPimplClearSection& pimpl) {
  pimpl.vCleared.clear();
  for (unsigned zi = 0; zi < QvLibrary::Get_nSelectedItems(); ++zi) {
    const boost::shared_ptr<QvSection> spSection = boost::dynamic_pointer_cast<QvSection>(QvLibrary::Get_spSelectedItem(zi));
    if (!spSection || spSection->Get_eItemType() != QV_ITEMTYPE_SECTION) continue;
    QvClearedSection cleared{spSection, *spSection->Get_pvspConnectors(), {}};
    RecordDegrees(*spSection, cleared);
    spSection->ClearChanges();
    pimpl.vCleared.push_back(std::move(cleared));
  }
  return !pimpl.vCleared.empty();
}

void RefreshBoxes() {
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

}  // namespace

QvStlCommandClearSection::QvStlCommandClearSection(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(new QvPimplClearSection()) {}

int QvStlCommandClearSection::Execute(const wchar_t*) {
  if (!QvLibrary::Get_spSelectedItem()) return QV_CMDRESULT_FAILED;
  if (ClearSelected(*m_spPimpl)) RefreshBoxes();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandClearSection::Undo() {
  for (const QvClearedSection& cleared : m_spPimpl->vCleared) {
    *cleared.spSection->Get_pvspConnectors() = cleared.vspConnectors_BEFORE;
    for (const auto& degree : cleared.vDegrees_BEFORE) {
      degree.first->Set_eDegree(degree.second);
      // A change names its chord from its degree again, as the clear did when it unassigned it.
      if (const boost::shared_ptr<QvChange> spPart = boost::dynamic_pointer_cast<QvChange>(degree.first)) {
        spPart->Apply_eChangeHandling();
        spPart->UpdateSynchedSiblings();
      }
    }
  }
  if (!m_spPimpl->vCleared.empty()) RefreshBoxes();
  return true;
}

bool QvStlCommandClearSection::Redo() {
  // The same sections again, whatever is selected now.
  bool bCleared = false;
  for (QvClearedSection& cleared : m_spPimpl->vCleared) {
    cleared.spSection->ClearChanges();
    bCleared = true;
  }
  if (bCleared) RefreshBoxes();
  return true;
}
