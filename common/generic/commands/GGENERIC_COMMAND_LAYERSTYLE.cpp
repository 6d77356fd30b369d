// The layer-style command and the remembered item of Edit > Copy Layer Style.
#include "generic/commands/GGENERIC_COMMAND_LAYERSTYLE.h"

#include <boost/make_shared.hpp>
#include <string>

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/commands/GGENERIC_COMMAND_UNDOENTRY.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_LAYERSTYLE.h"

// Pastes the look of a remembered item onto the selected one and can take it back. The remembered
// item is one static pointer shared by the copy, the menu tests and Execute, separate from the
// command objects. Execute reads the target's style, then the source's, into two QvLayerStyle
// objects held here and sets the second on the target; Undo and Redo set one of the two again. A
// later copy therefore changes what the next paste gives, not which style an older command puts
// back.
struct QvPimplLayerStyle {
  boost::shared_ptr<QvItem> m_spItem;
  // Made up front because Execute hands both to Get_spLayerStyle to be filled.
  boost::shared_ptr<QvLayerStyle> m_spLayerStyle_BEFORE = boost::make_shared<QvLayerStyle>();
  boost::shared_ptr<QvLayerStyle> m_spLayerStyle_AFTER = boost::make_shared<QvLayerStyle>();
};

namespace {

// The item of the last Copy Layer Style, kept alive until another is copied: it may have left the
// document meanwhile, and a paste still reads its look.
boost::shared_ptr<QvItem>& ItemCopied() {
  static boost::shared_ptr<QvItem> s_spItem_COPIED;
  return s_spItem_COPIED;
}

// The null test comes first, so callers may pass an empty selection.
bool Stylable(const boost::shared_ptr<QvItem>& spItem) {
  return spItem && QvItem::Get_bLayerStylableItemType(spItem->Get_eItemType());
}

void RefreshBoxes() {
  QvEditFrame::Refresh(QV_UIUPDATE_SWITCH_SPACE);
  QvEditFrame::Refresh(QV_UIUPDATE_REDRAW);
}

// The split needs two pieces, so "paste,0" gives paste; the second piece is dropped.
bool Verb(const std::wstring& wszParams, std::wstring* pwszVerb) {
  std::wstring wszArgument;
  return QvStlCommand::Get_Params2wsz(wszParams.c_str(), pwszVerb, &wszArgument);
}

}  // namespace

QvStlCommandLayerStyle::QvStlCommandLayerStyle(const wchar_t* wszName, const wchar_t* wszParams)
    : QvUndoableCommand(wszName, wszParams), m_spPimpl(new QvPimplLayerStyle()) {}

int QvStlCommandLayerStyle::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb;
  const boost::shared_ptr<QvItem> spCopied = ItemCopied();
  if (!Verb(wszParams ? wszParams : L"", &wszVerb) || !spCopied) return QV_CMDRESULT_WRONGPARAMS;
  m_spPimpl->m_spItem = QvLibrary::Get_spSelectedItem();
  const boost::shared_ptr<QvItem>& spItem = m_spPimpl->m_spItem;
  // A cell's look goes to a cell and a geometry's to a geometry, and an item is not pasted onto
  // itself. Get_bMenuEnabled_PASTE makes the same tests, so the two have to be changed together.
  if (!Stylable(spItem) || spItem->Get_eItemType() != spCopied->Get_eItemType() || spItem == spCopied ||
      wszVerb != L"paste")
    return QV_CMDRESULT_WRONGPARAMS;
  // Both styles are read before the target is changed; the other way round the kept former look
  // would already be the pasted one.
  spItem->Get_spLayerStyle(m_spPimpl->m_spLayerStyle_BEFORE);
  spCopied->Get_spLayerStyle(m_spPimpl->m_spLayerStyle_AFTER);
  spItem->Set_spLayerStyle(m_spPimpl->m_spLayerStyle_AFTER);
  RefreshBoxes();
  return QV_CMDRESULT_OK;
}

bool QvStlCommandLayerStyle::Undo() {
  std::wstring wszVerb;
  if (!Verb(Get_wszParams(), &wszVerb)) return false;
  if (wszVerb == L"paste") {
    if (!m_spPimpl->m_spItem || !m_spPimpl->m_spLayerStyle_BEFORE) return false;
    m_spPimpl->m_spItem->Set_spLayerStyle(m_spPimpl->m_spLayerStyle_BEFORE);
  }
  RefreshBoxes();
  return true;
}

bool QvStlCommandLayerStyle::Redo() {
  std::wstring wszVerb;
  if (!Verb(Get_wszParams(), &wszVerb)) return false;
  if (wszVerb == L"paste") {
    if (!m_spPimpl->m_spItem || !m_spPimpl->m_spLayerStyle_AFTER) return false;
    m_spPimpl->m_spItem->Set_spLayerStyle(m_spPimpl->m_spLayerStyle_AFTER);
  }
  RefreshBoxes();
  return true;
}

void QvStlCommandLayerStyle::Set_spItem_COPIED(const boost::shared_ptr<QvItem>& spItem) {
  if (Stylable(spItem)) ItemCopied() = spItem;
}

boost::shared_ptr<QvItem> QvStlCommandLayerStyle::Get_spItem_COPIED() { return ItemCopied(); }

void QvStlCommandLayerStyle::Clear_spItem_COPIED() { ItemCopied().reset(); }

int QvStlCommandLayerStyle::Get_eFrameLayer_COPIED() {
  const boost::shared_ptr<QvItem>& spCopied = ItemCopied();
  return spCopied ? static_cast<int>(QvGenericUtils::Get_eItemType_To_eFrameLayer(spCopied->Get_eItemType())) : 0;
}

bool QvStlCommandLayerStyle::Get_bMenuEnabled_COPY_AND_PASTE() { return Stylable(QvLibrary::Get_spSelectedItem()); }

bool QvStlCommandLayerStyle::Get_bMenuEnabled_PASTE() {
  const boost::shared_ptr<QvItem>& spCopied = ItemCopied();
  const boost::shared_ptr<QvItem> spSelected = QvLibrary::Get_spSelectedItem();
  return spCopied && Stylable(spSelected) && spSelected->Get_eItemType() == spCopied->Get_eItemType() &&
         spSelected != spCopied;
}
