// The text-edit command and its hand-over.
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"

#include <boost/make_shared.hpp>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GSITEM.h"

namespace {
boost::shared_ptr<QvItem> s_spItemToChangeName;
std::wstring s_wszChangedName;
boost::shared_ptr<QvItem> s_spItemToChangeText;
std::wstring s_wszChangedText;
boost::shared_ptr<QvItem> s_spItemToChangeMeta;
std::vector<std::wstring> s_vwszChangedMeta;

const wchar_t* const kChangeName = L"change_name";
const wchar_t* const kChangeText = L"change_text";
const wchar_t* const kChangeMeta = L"change_meta";

std::vector<std::wstring> Metadata(QvItem& item) {
  std::vector<std::wstring> vwszFields(QV_METADATA_COUNT);
  for (int e = 0; e < QV_METADATA_COUNT; ++e)
    if (!item.Get_wszMetadata_Enum(static_cast<qvMetaData>(e), vwszFields[static_cast<std::size_t>(e)]))
      vwszFields[static_cast<std::size_t>(e)].clear();
  return vwszFields;
}

void Set_Metadata(QvItem& item, const std::vector<std::wstring>& vwszFields) {
  for (int e = 0; e < QV_METADATA_COUNT; ++e) {
    const std::size_t zi = static_cast<std::size_t>(e);
    item.Set_wszMetadata_Enum(static_cast<qvMetaData>(e), zi < vwszFields.size() ? vwszFields[zi].c_str() : L"");
  }
}

QvLibraryHost& Boxes() { return *QvLibraryHost::Get_spLibraryHost(); }

void RefreshWorkBox() {
  Boxes().UpdateFloatingBox(Boxes().Get_eFloatingBoxWork(), QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  Boxes().UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
}

boost::shared_ptr<QvMediaEntry> AsMediaEntry(const boost::shared_ptr<QvItem>& spItem) {
  if (!spItem || spItem->Get_eItemType() != QV_ITEMTYPE_MEDIA_ENTRY) return {};
  return boost::dynamic_pointer_cast<QvMediaEntry>(spItem);
}

// A media entry's name is its file's: the file and its companions move, the project is modified.
void RenameItem(QvItem& item, const std::wstring& wszName, QvMediaEntry* pEntry) {
  if (!pEntry) {
    item.Set_wszName(wszName.c_str());
    return;
  }
  if (pEntry->ChangeSourcePathName(wszName.c_str())) {
    const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
    if (spProject) spProject->Set_bModified(true);
  }
  Boxes().UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
}

// A cell's box; empty for another item.
std::vector<double> BoxOfCell(const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvSlideCell> spCell =
      spItem && spItem->Get_eItemType() == QV_ITEMTYPE_CELL ? boost::dynamic_pointer_cast<QvSlideCell>(spItem) : nullptr;
  if (!spCell) return {};
  return {spCell->tx0, spCell->ty0, spCell->tx1, spCell->ty1};
}

// A cell's text sizes its box to the lines: a box the text gave back is the one it had with that
// text, not one sized anew (the box a template laid out for its placeholder is no text's size).
void Put_BoxOfCell(const boost::shared_ptr<QvItem>& spItem, const std::vector<double>& vfBox) {
  const boost::shared_ptr<QvSlideCell> spCell =
      spItem && spItem->Get_eItemType() == QV_ITEMTYPE_CELL ? boost::dynamic_pointer_cast<QvSlideCell>(spItem) : nullptr;
  if (!spCell || vfBox.size() != 4) return;
  if (spCell->tx0 == vfBox[0] && spCell->ty0 == vfBox[1] && spCell->tx1 == vfBox[2] && spCell->ty1 == vfBox[3]) return;
  spCell->tx0 = vfBox[0];
  spCell->ty0 = vfBox[1];
  spCell->tx1 = vfBox[2];
  spCell->ty1 = vfBox[3];
  spCell->Set_bModified(true);
}

// The name a rename replaces: for a media entry the file's stem, which is what a rename takes, so
// that undoing it gives the file its old name and not the old name with a second extension.
std::wstring CurrentName(QvItem& item, QvMediaEntry* pEntry) {
  return pEntry ? pEntry->Get_wszNameStem() : item.Get_wszName();
}
}  // namespace

QvStlCommandTextEdit::QvStlCommandTextEdit(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(boost::make_shared<QvPimplTextEdit>()) {}

int QvStlCommandTextEdit::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  QvPimplTextEdit& pimpl = *m_spPimpl;
  if (wszVerb == kChangeName && s_spItemToChangeName) {
    pimpl.m_spItem = s_spItemToChangeName;
    const boost::shared_ptr<QvMediaEntry> spEntry = AsMediaEntry(pimpl.m_spItem);
    pimpl.m_wszText_BEFORE = CurrentName(*pimpl.m_spItem, spEntry.get());
    RenameItem(*pimpl.m_spItem, s_wszChangedName, spEntry.get());
    pimpl.m_wszText_AFTER = s_wszChangedName;
    s_spItemToChangeName.reset();
    s_wszChangedName.clear();
  } else if (wszVerb == kChangeText && s_spItemToChangeText) {
    pimpl.m_spItem = s_spItemToChangeText;
    pimpl.m_wszText_BEFORE = pimpl.m_spItem->Get_wszText();
    pimpl.m_vfBox_BEFORE = BoxOfCell(pimpl.m_spItem);
    pimpl.m_spItem->Set_wszText(s_wszChangedText.c_str());
    // A cell showing an automatic text (the title, the tempo...) would hide what was typed.
    if (pimpl.m_spItem->Get_eItemType() == QV_ITEMTYPE_CELL && pimpl.m_spItem->Get_wszText() != pimpl.m_wszText_BEFORE) {
      const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(pimpl.m_spItem);
      if (spCell && spCell->m_eTextAuto != QV_TEXTAUTO_CUSTOM) {
        spCell->m_eTextAuto = QV_TEXTAUTO_CUSTOM;
        spCell->Set_bModified(true);
      }
    }
    pimpl.m_wszText_AFTER = s_wszChangedText;
    pimpl.m_vfBox_AFTER = BoxOfCell(pimpl.m_spItem);
    s_spItemToChangeText.reset();
    s_wszChangedText.clear();
  } else if (wszVerb == kChangeMeta && s_spItemToChangeMeta) {
    pimpl.m_spItem = s_spItemToChangeMeta;
    pimpl.m_vwszMeta_BEFORE = Metadata(*pimpl.m_spItem);
    Set_Metadata(*pimpl.m_spItem, s_vwszChangedMeta);
    pimpl.m_vwszMeta_AFTER = Metadata(*pimpl.m_spItem);
    s_spItemToChangeMeta.reset();
    s_vwszChangedMeta.clear();
  } else {
    return QV_CMDRESULT_WRONGPARAMS;
  }
  RefreshWorkBox();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandTextEdit::Apply(const std::wstring& wszText, const std::vector<std::wstring>& vwszMeta,
                                 const std::vector<double>& vfBox) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  QvPimplTextEdit& pimpl = *m_spPimpl;
  if (!pimpl.m_spItem) return true;
  if (wszVerb == kChangeName) {
    RenameItem(*pimpl.m_spItem, wszText, AsMediaEntry(pimpl.m_spItem).get());
  } else if (wszVerb == kChangeText) {
    // The cell's automatic text source stays Custom: the text put back is a typed one too.
    pimpl.m_spItem->Set_wszText(wszText.c_str());
    Put_BoxOfCell(pimpl.m_spItem, vfBox);
  } else if (wszVerb == kChangeMeta) {
    Set_Metadata(*pimpl.m_spItem, vwszMeta);
  } else {
    return true;
  }
  RefreshWorkBox();
  return true;
}

bool QvStlCommandTextEdit::Undo() {
  return Apply(m_spPimpl->m_wszText_BEFORE, m_spPimpl->m_vwszMeta_BEFORE, m_spPimpl->m_vfBox_BEFORE);
}

bool QvStlCommandTextEdit::Redo() {
  return Apply(m_spPimpl->m_wszText_AFTER, m_spPimpl->m_vwszMeta_AFTER, m_spPimpl->m_vfBox_AFTER);
}

// ---- The hand-over ----

void QvStlCommandTextEdit::Set_spItemToChangeName(const boost::shared_ptr<QvItem>& spItem) { s_spItemToChangeName = spItem; }

void QvStlCommandTextEdit::Set_wszChangedName(const std::wstring& wszName) { s_wszChangedName = wszName; }

void QvStlCommandTextEdit::Set_spItemToChangeText(const boost::shared_ptr<QvItem>& spItem) { s_spItemToChangeText = spItem; }

void QvStlCommandTextEdit::Set_wszChangedText(const std::wstring& wszText) { s_wszChangedText = wszText; }

void QvStlCommandTextEdit::Set_ChangedMeta(const boost::shared_ptr<QvItem>& spItem, const std::vector<std::wstring>& vwszFields) {
  s_spItemToChangeMeta = spItem;
  s_vwszChangedMeta = vwszFields;
}

boost::shared_ptr<QvItem> QvStlCommandTextEdit::Get_spItemToChangeName() { return s_spItemToChangeName; }

std::wstring QvStlCommandTextEdit::Get_wszChangedName() { return s_wszChangedName; }

boost::shared_ptr<QvItem> QvStlCommandTextEdit::Get_spItemToChangeText() { return s_spItemToChangeText; }

std::wstring QvStlCommandTextEdit::Get_wszChangedText() { return s_wszChangedText; }
