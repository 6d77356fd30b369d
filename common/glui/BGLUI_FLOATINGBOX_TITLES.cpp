// The titles the boxes show: the kind's name, and for the Inspector the name of what it inspects;
// with the names of a slide instrument's user-texture slots.
#include <array>

#include "generic/base/GGENERIC_UTILS.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_UTILS.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_UTILS.h"

namespace {

std::wstring CellTitle(QvSlideCell& cell, const std::wstring& wszRowTitle) {
  const qvSlideCell eCell = cell.Get_eSlideCell();
  switch (eCell) {
    case QV_SLIDECELL_MOVIE_IMAGE: {
      const boost::shared_ptr<QvMediaEntry> spEntry = cell.Get_spImageMediaEntry();
      return spEntry ? QvGenericUtils::Get_wszMedia(spEntry->Get_eMedia(), static_cast<qvImage>(0)) : L"Image";
    }
    case QV_SLIDECELL_TABLE:
      return L"Table - " + QvMusicUtils::Get_wszSlideTable(cell.m_eSlideTable);
    default:
      // Shapes and groups keep the box's own name.
      return QvSlideCellKind::Of(eCell).bTitledByKind ? QvGenericUtils::Get_wszSlideCell(eCell, true) : wszRowTitle;
  }
}

// The selected item names the Inspector, refined by its own kind; the model keeps each item type
// on its class, so a mismatch only falls back to the type's name.
std::wstring InspectorTitle(const boost::shared_ptr<QvItem>& spItem, const std::wstring& wszRowTitle) {
  QvItem* pItem = spItem.get();
  const qvItemType eType = pItem->Get_eItemType();
  switch (eType) {
    case QV_ITEMTYPE_GEOMETRY:
      if (auto* pGeometry = dynamic_cast<QvGeometry*>(pItem); pGeometry && pItem->Get_bInstrument())
        return QvMusicUtils::Get_wszInstrument(pGeometry->Get_eInstrument());
      break;
    case QV_ITEMTYPE_LIGHT:
      if (auto* pLight = dynamic_cast<QvLight*>(pItem)) return QvGeoUtils::Get_wszLight(pLight->Get_eLight());
      break;
    case QV_ITEMTYPE_LIBRARY:
      return L"Project";
    case QV_ITEMTYPE_MEDIA_ENTRY:
      return QvGenericUtils::Get_wszMedia(pItem->Get_eMedia(), static_cast<qvImage>(0));
    case QV_ITEMTYPE_NOTE:
      if (auto* pNote = dynamic_cast<QvNote*>(pItem)) return QvMusicUtils::Get_wszSymbolType(pNote->Get_eSymbolType());
      break;
    case QV_ITEMTYPE_NOTE_GROUP:
      if (auto* pGroup = dynamic_cast<QvNoteGroup*>(pItem))
        return QvMusicUtils::Get_wszNoteGroup(pGroup->Get_eNoteGroup()) + L" Group";
      break;
    case QV_ITEMTYPE_CELL:
      if (auto* pCell = dynamic_cast<QvSlideCell*>(pItem)) return CellTitle(*pCell, wszRowTitle);
      break;
    default:
      break;
  }
  return QvItem::Get_wszItemType(eType);
}

}  // namespace

std::wstring QvFloatingBoxInfo::Get_wszTitle() const {
  if (m_eFloatingBox != QV_FLOATINGBOX_INSPECTOR) return m_wszTitle;
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  return spItem ? InspectorTitle(spItem, m_wszTitle) : m_wszTitle;
}

std::wstring QvSlideMedia::Get_wszSlideUserTex(qvSlideUserTex eSlot) {
  // Built once, kept to the process's end.
  static const std::array<std::wstring, QV_SLIDEUSERTEX_COUNT> s_awszNames = {L"None", L"Image 01", L"Image 02",
                                                                               L"Image 03", L"Image 04"};
  if (eSlot < 0 || eSlot >= QV_SLIDEUSERTEX_COUNT) return {};
  return s_awszNames[static_cast<size_t>(eSlot)];
}
