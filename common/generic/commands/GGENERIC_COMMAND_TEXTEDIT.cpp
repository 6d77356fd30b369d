// The text-edit command and its hand-over.
#include "generic/commands/GGENERIC_COMMAND_TEXTEDIT.h"

#include <boost/make_shared.hpp>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/commands/GGENERIC_COMMAND_VALUES.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_POLE.h"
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

// The cell's start key of each edge of its box (tx0, ty0, tx1, ty1), which a typed text that sizes
// the box moves with it; empty for an item that is no cell.
const wchar_t* const kEdges[4] = {L"tx0", L"ty0", L"tx1", L"ty1"};
boost::shared_ptr<QvGeoPole> StartKeyOfEdge(QvSlideCell& cell, unsigned ziEdge) {
  const boost::shared_ptr<QvGeoChannel> spEdge = cell.Get_spGeoChannel_ByName(kEdges[ziEdge]);
  return spEdge ? spEdge->Get_spGeoPole_ByKey(0.0) : nullptr;
}
std::vector<double> StartKeysOfCell(const boost::shared_ptr<QvItem>& spItem) {
  const boost::shared_ptr<QvSlideCell> spCell =
      spItem && spItem->Get_eItemType() == QV_ITEMTYPE_CELL ? boost::dynamic_pointer_cast<QvSlideCell>(spItem) : nullptr;
  if (!spCell) return {};
  std::vector<double> vf(4, 0.0);
  for (unsigned zi = 0; zi < 4; ++zi)
    if (const boost::shared_ptr<QvGeoPole> spStart = StartKeyOfEdge(*spCell, zi)) vf[zi] = spStart->m_fValue;
  return vf;
}
void Put_StartKeysOfCell(const boost::shared_ptr<QvItem>& spItem, const std::vector<double>& vf) {
  const boost::shared_ptr<QvSlideCell> spCell =
      spItem && spItem->Get_eItemType() == QV_ITEMTYPE_CELL ? boost::dynamic_pointer_cast<QvSlideCell>(spItem) : nullptr;
  if (!spCell || vf.size() != 4) return;
  for (unsigned zi = 0; zi < 4; ++zi) {
    const boost::shared_ptr<QvGeoPole> spStart = StartKeyOfEdge(*spCell, zi);
    if (!spStart || spStart->m_fValue == vf[zi]) continue;
    spStart->m_fValue = vf[zi];
    spStart->Set_bModified(true);
  }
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
  const boost::shared_ptr<QvValueRecord> spRecord = boost::make_shared<QvValueRecord>();
  if (wszVerb == kChangeName && s_spItemToChangeName) {
    const boost::shared_ptr<QvItem> spItem = s_spItemToChangeName;
    const boost::shared_ptr<QvMediaEntry> spEntry = AsMediaEntry(spItem);
    spRecord->Add<std::wstring>([spItem, spEntry] { return CurrentName(*spItem, spEntry.get()); },
                                [spItem, spEntry](const std::wstring& wsz) { RenameItem(*spItem, wsz, spEntry.get()); });
    RenameItem(*spItem, s_wszChangedName, spEntry.get());
    pimpl.m_spItem = spItem;
    s_spItemToChangeName.reset();
    s_wszChangedName.clear();
  } else if (wszVerb == kChangeText && s_spItemToChangeText) {
    const boost::shared_ptr<QvItem> spItem = s_spItemToChangeText;
    // The text first: it sizes a cell's box, which is then given back as it stood with that text.
    spRecord->Add<std::wstring>([spItem] { return spItem->Get_wszText(); },
                                [spItem](const std::wstring& wsz) { spItem->Set_wszText(wsz.c_str()); });
    spRecord->Add<std::vector<double>>([spItem] { return BoxOfCell(spItem); },
                                       [spItem](const std::vector<double>& vf) { Put_BoxOfCell(spItem, vf); });
    spRecord->Add<std::vector<double>>([spItem] { return StartKeysOfCell(spItem); },
                                       [spItem](const std::vector<double>& vf) { Put_StartKeysOfCell(spItem, vf); });
    const std::wstring wszBefore = spItem->Get_wszText();
    const std::vector<double> vfBoxBefore = BoxOfCell(spItem);
    spItem->Set_wszText(s_wszChangedText.c_str());
    // The slide's first frame shows the box the page shows: the start key moves with the box the
    // text sized, as a set-up's title does.
    if (vfBoxBefore.size() == 4)
      if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
        spCell->Move_StartKeyWithBox({vfBoxBefore[0], vfBoxBefore[1], vfBoxBefore[2], vfBoxBefore[3]});
    // A cell showing an automatic text (the title, the tempo...) would hide what was typed; the
    // source stays Custom through the undo, the text put back being a typed one too.
    if (spItem->Get_eItemType() == QV_ITEMTYPE_CELL && spItem->Get_wszText() != wszBefore) {
      const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
      if (spCell && spCell->m_eTextAuto != QV_TEXTAUTO_CUSTOM) {
        spCell->m_eTextAuto = QV_TEXTAUTO_CUSTOM;
        spCell->Set_bModified(true);
      }
    }
    pimpl.m_spItem = spItem;
    s_spItemToChangeText.reset();
    s_wszChangedText.clear();
  } else if (wszVerb == kChangeMeta && s_spItemToChangeMeta) {
    const boost::shared_ptr<QvItem> spItem = s_spItemToChangeMeta;
    spRecord->Add<std::vector<std::wstring>>([spItem] { return Metadata(*spItem); },
                                             [spItem](const std::vector<std::wstring>& v) { Set_Metadata(*spItem, v); });
    Set_Metadata(*spItem, s_vwszChangedMeta);
    pimpl.m_spItem = spItem;
    s_spItemToChangeMeta.reset();
    s_vwszChangedMeta.clear();
  } else {
    return QV_CMDRESULT_WRONGPARAMS;
  }
  spRecord->Take_After();
  pimpl.m_spRecord = spRecord;
  RefreshWorkBox();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandTextEdit::Apply(int eSide) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(Get_wszParams().c_str(), &wszVerb, &wszArgument)) return false;
  const QvPimplTextEdit& pimpl = *m_spPimpl;
  if (!pimpl.m_spItem || !pimpl.m_spRecord) return true;
  pimpl.m_spRecord->Put(static_cast<QvValueRecord::qvSide>(eSide));
  RefreshWorkBox();
  return true;
}

bool QvStlCommandTextEdit::Undo() { return Apply(QvValueRecord::kBefore); }

bool QvStlCommandTextEdit::Redo() { return Apply(QvValueRecord::kAfter); }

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
