// Copy, cut and paste through the item clipboard and the system clipboard's text.
//
// Sections:
// ---- Copy ----
// ---- Cut ----
// ---- Paste: placement ----
// ---- Paste ----
// ---- Paste: undo and redo ----
#include "generic/commands/GGENERIC_COMMAND_CUTCOPYPASTE.h"

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_DELETE.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

namespace {

void CloseRefresh(bool bSelectionChanged) {
  QvEditFrame::RefreshConnectorsOnTimeline();
  if (bSelectionChanged) QvEditFrame::Refresh(QV_UIUPDATE_INSPECTOR);
  QvEditFrame::Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

}  // namespace

// ---- Copy ---------------------------------------------------------------------------------------

QvStlCommandCopy::QvStlCommandCopy(const wchar_t* wszName, const wchar_t* wszParams) : QvStlCommand(wszName, wszParams) {}

int QvStlCommandCopy::Execute(const wchar_t*) {
  QvOSDependent::OSClipBoard_Reset();
  std::vector<boost::shared_ptr<QvItem>>* pvspClipboard = QvOSDependent::OSClipBoard_Get_pvspItems();
  if (const QvItemVector* pvspSelected = QvLibrary::Get_pvpSelectedItems()) *pvspClipboard = *pvspSelected;
  // The text of the copied text lines, one a line, so that other programs can paste them.
  std::wstring wszText;
  for (std::size_t zi = 0; zi < pvspClipboard->size(); ++zi) {
    const boost::shared_ptr<QvItem>& spItem = (*pvspClipboard)[zi];
    if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_TEXT_LINE) continue;
    if (zi > 0) wszText += L'\n';
    wszText += spItem->Get_wszText();
  }
  if (!wszText.empty()) QvOSDependent::OSClipBoard_Set_pText(wszText.c_str());
  CloseRefresh(true);
  return QV_CMDRESULT_OK;
}

// ---- Cut ----------------------------------------------------------------------------------------

struct QvPimplCut {
  boost::shared_ptr<QvStlCommandCopy> m_spCommandCopy;
  boost::shared_ptr<QvStlCommandDelete> m_spCommandDelete;
};

QvStlCommandCut::QvStlCommandCut(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplCut>()) {
  m_spPimpl->m_spCommandCopy = boost::make_shared<QvStlCommandCopy>(L"copy", L"");
  m_spPimpl->m_spCommandDelete = boost::make_shared<QvStlCommandDelete>(L"delete", L"0");
}

QvStlCommandCut::~QvStlCommandCut() = default;

int QvStlCommandCut::Execute(const wchar_t*) {
  // What Delete refuses, Cut refuses too, before the clipboard changes.
  if (!QvStlCommandDelete::Get_bEnableDelete(true)) return QV_CMDRESULT_NONAPPLICABLE;
  m_spPimpl->m_spCommandCopy->Execute(L"");
  return m_spPimpl->m_spCommandDelete->Execute(m_spPimpl->m_spCommandDelete->Get_wszParams().c_str());
}

bool QvStlCommandCut::Undo() { return m_spPimpl->m_spCommandDelete ? m_spPimpl->m_spCommandDelete->Undo() : true; }

bool QvStlCommandCut::Redo() { return m_spPimpl->m_spCommandDelete ? m_spPimpl->m_spCommandDelete->Redo() : true; }

// ---- Paste: placement ---------------------------------------------------------------------------

namespace {

enum qvPastePlace : int { QV_PASTEPLACE_NONE = 0, QV_PASTEPLACE_INSERT, QV_PASTEPLACE_REPLACE, QV_PASTEPLACE_APPEND };

qvPastePlace Get_ePastePlace(qvItemType eType) {
  switch (eType) {
    case QV_ITEMTYPE_PROJECT:
    case QV_ITEMTYPE_MEDIA_ENTRY:
    case QV_ITEMTYPE_REGION:
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_VOXLINE:
    case QV_ITEMTYPE_SECTION:
    case QV_ITEMTYPE_CHANGE:
      return QV_PASTEPLACE_INSERT;
    case QV_ITEMTYPE_CHORD:
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_MELODY:
      return QV_PASTEPLACE_REPLACE;
    case QV_ITEMTYPE_CELL:
      return QV_PASTEPLACE_APPEND;
    default:
      return QV_PASTEPLACE_NONE;
  }
}

// A pasted cell moves by a twentieth towards the middle of the page on each axis, so that it
// does not hide the one it was copied from.
double Get_fStepToMiddle(double f0, double f1) {
  const float fCentre = static_cast<float>((f1 - f0) * 0.5 + f0);
  const double fStep = static_cast<double>(0.05f);
  return fCentre < 0.5f ? fStep : -fStep;
}

// A cell whose source is gone from the page (cut) comes back in its place.
void Prepare_CellCopy(const boost::shared_ptr<QvItem>& spCopy, bool bSourceOnThePage) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spCopy);
  if (!spCell || !bSourceOnThePage) return;
  const double dx = Get_fStepToMiddle(spCell->tx0, spCell->tx1);
  const double dy = Get_fStepToMiddle(spCell->ty0, spCell->ty1);
  spCell->tx0 += dx;
  spCell->tx1 += dx;
  spCell->ty0 += dy;
  spCell->ty1 += dy;
  spCell->Set_bModified(true);
  spCell->Rebuild_Variant(true);
}

// Puts the copy against the selected item at index p of its list; false when the neighbour
// was not met.
bool Place_Insert(QvItemVector* pvspList, const boost::shared_ptr<QvItem>& spSelected, int p,
                  const boost::shared_ptr<QvItem>& spCopy, bool bForDuplicate) {
  if (static_cast<std::size_t>(p) >= pvspList->size()) {
    pvspList->push_back(spCopy);
    return true;
  }
  if (bForDuplicate) return QvItem::Insert(pvspList, spSelected, spCopy, p > 0);
  if (p > 0) return QvItem::Insert(pvspList, (*pvspList)[p - 1], spCopy, true);
  return QvItem::Insert(pvspList, (*pvspList)[0], spCopy, false);
}

// The cells of the page shown, where cells go when the selection is no cell (nothing left
// selected after a Cut, the page itself); null without a page.
QvItemVector* Get_pvspShownPage() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  return spCanvas ? spCanvas->Get_pvspItems(0) : nullptr;
}

void CloseLibrary() {
  QvEditFrame::UpdateLibrary();
}

}  // namespace

// What a paste placed, and the text it replaced when it pasted text instead of items.
struct QvPimplPaste {
  boost::shared_ptr<QvItem> m_spSelected;
  std::vector<boost::shared_ptr<QvUndoEntry>> m_vspUndoEntries;
  // A text paste: the item whose text it set, that text before and after.
  boost::shared_ptr<QvItem> m_spTextItem;
  std::wstring m_wszText_BEFORE;
  std::wstring m_wszText_AFTER;
};

QvStlCommandPaste::QvStlCommandPaste(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplPaste>()) {}

QvStlCommandPaste::~QvStlCommandPaste() = default;

// ---- Paste --------------------------------------------------------------------------------------

namespace {

// The clipboard's text into the selected text line or cell, or into a new text cell on the page;
// false when there is no text or the selection takes none. The text it replaces is kept, so that
// undo puts it back.
bool Paste_ClipboardText(QvPimplPaste& pimpl, const boost::shared_ptr<QvItem>& spSelected) {
  const qvItemType eKind = spSelected->Get_eItemType();
  const bool bTextKind = eKind == QV_ITEMTYPE_TEXT_LINE || eKind == QV_ITEMTYPE_CELL || eKind == QV_ITEMTYPE_CANVAS;
  if (!QvOSDependent::OSClipBoard_Get_bAvailable_Text() || !bTextKind) return false;
  std::wstring wszText;
  if (!QvOSDependent::OSClipBoard_Get_pText(&wszText)) return true;
  boost::shared_ptr<QvItem> spTextItem = spSelected;
  if (eKind == QV_ITEMTYPE_CANVAS) {
    QvStlCommandManager::Get_spStlCommandManager()->Execute(L"create", L"moviecell,text");
    spTextItem = QvLibrary::Get_spSelected_SLIDECELL();
  }
  if (spTextItem) {
    pimpl.m_spTextItem = spTextItem;
    pimpl.m_wszText_BEFORE = spTextItem->Get_wszText();
    spTextItem->Set_wszText(wszText.c_str());
    pimpl.m_wszText_AFTER = spTextItem->Get_wszText();
    spTextItem->Set_bModified(true);
  }
  return true;
}

// The copy goes in beside, in place of or after the selected item, as its kind is pasted; false
// when an insertion did not meet its neighbour.
bool Place_Copy(qvPastePlace ePlace, QvItemVector* pvspList, const boost::shared_ptr<QvItem>& spSelected, int p,
                const boost::shared_ptr<QvItem>& spCopy, bool bForDuplicate) {
  switch (ePlace) {
    case QV_PASTEPLACE_INSERT:
      return Place_Insert(pvspList, spSelected, p, spCopy, bForDuplicate);
    case QV_PASTEPLACE_REPLACE:
      (*pvspList)[p] = spCopy;
      return true;
    case QV_PASTEPLACE_APPEND:
      pvspList->push_back(spCopy);
      return true;
    default:
      return true;
  }
}

}  // namespace

int QvStlCommandPaste::Execute(const wchar_t* wszParams) {
  if (!QvLibrary::Get_spTargetSlide()) return QV_CMDRESULT_FAILED;
  Set_wszParams(wszParams);
  const bool bForDuplicate = Get_wszParams() == L"forduplicate";
  QvPimplPaste& pimpl = *m_spPimpl;
  boost::shared_ptr<QvItem> spSelected = QvLibrary::Get_spSelectedItem();
  if (!spSelected) spSelected = QvLibrary::Get_spLibrary();
  const qvItemType eKind = spSelected->Get_eItemType();
  pimpl.m_spSelected = spSelected;

  if (QvOSDependent::OSClipBoard_Get_bEmpty() && !Paste_ClipboardText(pimpl, spSelected)) return QV_CMDRESULT_FAILED;

  boost::shared_ptr<QvItem> spLastCopy;
  for (unsigned zi = 0; zi < QvOSDependent::OSClipBoard_Get_nItems(); ++zi) {
    const boost::shared_ptr<QvItem> spItem = QvOSDependent::OSClipBoard_Get_spItem(static_cast<int>(zi));
    if (!spItem || eKind == QV_ITEMTYPE_PROGRAM) continue;
    QvItemVector* pvspList = nullptr;
    int p = 0;
    qvPastePlace ePlace = Get_ePastePlace(eKind);
    if (spItem->Get_eItemType() == eKind) {
      pvspList = spSelected->Get_pvpParentContainer();
      if (!QvItem::Get_ziIndexInContainer(spSelected, pvspList, &p)) continue;
    } else if (spItem->Get_eItemType() == QV_ITEMTYPE_CELL) {
      pvspList = Get_pvspShownPage();
      ePlace = QV_PASTEPLACE_APPEND;
    }
    if (!pvspList) continue;
    const boost::shared_ptr<QvItem> spCopy = spItem->Get_spNewCopy();
    if (!spCopy) continue;
    if (spCopy->Get_eItemType() == QV_ITEMTYPE_CELL) Prepare_CellCopy(spCopy, QvItem::Find_spItem(spItem, pvspList));
    if (!Place_Copy(ePlace, pvspList, spSelected, p, spCopy, bForDuplicate)) {
      // Nothing of a failed paste stays in the document.
      Undo();
      return QV_CMDRESULT_FAILED;
    }
    int q = 0;
    if (!QvItem::Get_ziIndexInContainer(spCopy, pvspList, &q)) continue;
    pimpl.m_vspUndoEntries.push_back(boost::make_shared<QvUndoEntry>(
        spCopy, ePlace == QV_PASTEPLACE_REPLACE ? spSelected : boost::shared_ptr<QvItem>(), pvspList,
        static_cast<unsigned>(q), nullptr));
    spLastCopy = spCopy;
  }

  // A paste that placed nothing is no step: the Edit menu would name an Undo Paste that undoes
  // nothing.
  if (!spLastCopy && !pimpl.m_spTextItem) return QV_CMDRESULT_NONAPPLICABLE;
  CloseLibrary();
  CloseRefresh(true);
  if (spLastCopy) {
    QvLibrary::SelectAfterCreation(spLastCopy, !QvEditFrame::Get_bShiftHeld(), false);
    spLastCopy->Set_bModified(true);
  }
  return QV_CMDRESULT_OK;
}

// ---- Paste: undo and redo -----------------------------------------------------------------------

// A pasted project is a copy in memory: the paste makes no folder, so its undo sends none to the
// Trash (neither the original's folder nor whatever a relative name of the copy would resolve to).
bool QvStlCommandPaste::Undo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplPaste& pimpl = *m_spPimpl;
  for (const boost::shared_ptr<QvUndoEntry>& spEntry : pimpl.m_vspUndoEntries) {
    const QvUndoEntry& entry = *spEntry;
    if (!entry.m_spItem || !entry.m_pvspContainer) continue;
    if (Get_ePastePlace(entry.m_spItem->Get_eItemType()) == QV_PASTEPLACE_REPLACE)
      QvUndoPlace::Swap(entry, entry.m_spReplacement);
    else
      QvUndoPlace::TakeOut(entry);
  }
  if (pimpl.m_spTextItem) pimpl.m_spTextItem->Set_wszText(pimpl.m_wszText_BEFORE.c_str());
  CloseLibrary();
  CloseRefresh(false);
  return true;
}

bool QvStlCommandPaste::Redo() {
  QvLibrary::UnselectAll(false, true);
  QvPimplPaste& pimpl = *m_spPimpl;
  for (const boost::shared_ptr<QvUndoEntry>& spEntry : pimpl.m_vspUndoEntries) {
    const QvUndoEntry& entry = *spEntry;
    if (!entry.m_spItem || !entry.m_pvspContainer) continue;
    if (Get_ePastePlace(entry.m_spItem->Get_eItemType()) == QV_PASTEPLACE_REPLACE)
      QvUndoPlace::Swap(entry, entry.m_spItem);
    else if (!QvUndoPlace::Restore(entry))
      return false;
  }
  if (pimpl.m_spTextItem) pimpl.m_spTextItem->Set_wszText(pimpl.m_wszText_AFTER.c_str());
  CloseLibrary();
  CloseRefresh(false);
  return true;
}
