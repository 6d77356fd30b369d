// Connectors on screen: whether the target slide shows both ends, the cable's named colour from
// the kinds of its ends, the cable itself, and the inspector page.
#include "music/GMUSIC_CONNECTOR.h"

#include <algorithm>
#include <map>

#include "basics/QvSYSCOLOR8.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

namespace {

constexpr int kConnectorPage = 0;  // "Main", the connector's one page
// Each number is the entry's position in the kMain table of UpdateInspectorSheet, where a label at
// an even index is followed by its control at the odd one. Inserting a row there shifts these
// numbers, and ApplyInspectorPageEntry relies on them too.
enum : int { kEntrySource = 1, kEntryTarget = 3, kEntryActive = 5, kEntryConnect = 7, kEntryDrums = 9 };

// The colour tables, made once on their first use (a static local: its making is guarded, so a
// drawing thread that asks first cannot meet a table half filled). The chord row is decided per
// request from the target chord's instrument.
const std::map<qvSectionTrack, qvSysColor8>& ColorMap_eGenerator() {
  // Only these two tracks colour a cable by themselves. A track without a row here lets the item
  // types decide.
  static const std::map<qvSectionTrack, qvSysColor8> s_mColorMap_eGenerator = {
      {QV_SECTIONTRACK_VOX_MELODY, QV_SYSCOLOR8_BLUE}, {QV_SECTIONTRACK_LEAD_MELODY, QV_SYSCOLOR8_BLUE_VIOLET}};
  return s_mColorMap_eGenerator;
}

const std::map<qvItemType, qvSysColor8>& ColorMap_eItemType() {
  // Chords have no row because Get_eSysColorFromTarget settles them before it looks here; a type
  // that is missing for another reason ends up dark gray.
  static const std::map<qvItemType, qvSysColor8> s_mColorMap_eItemType = {
      {QV_ITEMTYPE_NONE, QV_SYSCOLOR8_DARK_GRAY},      {QV_ITEMTYPE_TEXT_LINE, QV_SYSCOLOR8_GREEN},
      {QV_ITEMTYPE_NOTE, QV_SYSCOLOR8_RED},            {QV_ITEMTYPE_DRUMS, QV_SYSCOLOR8_DARK_RED},
      {QV_ITEMTYPE_VOXLINE, QV_SYSCOLOR8_ORANGE},      {QV_ITEMTYPE_SECTION, QV_SYSCOLOR8_BLACK},
      {QV_ITEMTYPE_SYLLABLES, QV_SYSCOLOR8_HONEYDEW},  {QV_ITEMTYPE_RHYMES, QV_SYSCOLOR8_GREEN_YELLOW},
      {QV_ITEMTYPE_CHANGE, QV_SYSCOLOR8_BLUE},         {QV_ITEMTYPE_PROGRESSION, QV_SYSCOLOR8_GREEN},
      {QV_ITEMTYPE_MELODY, QV_SYSCOLOR8_RED}};
  return s_mColorMap_eItemType;
}

// Accepts an empty end, so the inspector can list a connector whose source or target is gone or
// was never set.
std::wstring EndText(const boost::shared_ptr<QvItem>& spEnd) {
  if (!spEnd) return L"Undefined";
  return QvItem::Get_wszItemType(spEnd->Get_eItemType()) + L" = " + spEnd->Get_wszName();
}

}  // namespace

bool QvConnector::Get_bVisibleConnection() {
  const boost::shared_ptr<QvItem> spSource = Get_spSource();
  const boost::shared_ptr<QvItem> spTarget = Get_spTarget();
  if (!spSource || !spTarget) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<const QvSlide> spSlide = spHost->Get_spShownSlide();
  if (!spSlide) return false;
  // A change passes whatever its track. One other end whose row is off on the shown slide is
  // enough to hide the whole cable.
  for (const boost::shared_ptr<QvItem>& spEnd : {spSource, spTarget})
    if (spEnd->Get_eItemType() != QV_ITEMTYPE_CHANGE && !spHost->Get_bSlideRowOn(spSlide, spEnd->m_eSectionTrack))
      return false;
  return true;
}

qvSysColor8 QvConnector::Get_eSysColorFromTarget() {
  // The tests run from strongest to weakest and the first match returns. Selection comes before
  // the check for missing ends, so a selected connector is white even without them.
  if (m_bSelected) return QV_SYSCOLOR8_WHITE;
  const boost::shared_ptr<QvItem> spSource = Get_spSource();
  const boost::shared_ptr<QvItem> spTarget = Get_spTarget();
  if (!spSource || !spTarget) return QV_SYSCOLOR8_DARK_GRAY;
  const qvItemType eSource = spSource->Get_eItemType();
  const qvItemType eTarget = spTarget->Get_eItemType();
  if ((eSource == QV_ITEMTYPE_PROGRESSION || eSource == QV_ITEMTYPE_CHANGE) && eTarget == QV_ITEMTYPE_CHANGE)
    return QV_SYSCOLOR8_GREEN;
  // The enum order carries meaning here. DRUMS in the list is an upper limit: when both ends sit
  // on tracks that sort after it, the result is DRUMS. Reordering qvSectionTrack or qvItemType
  // would change cable colours.
  const qvSectionTrack eLowestTrack = std::min({QV_SECTIONTRACK_DRUMS, spSource->m_eSectionTrack, spTarget->m_eSectionTrack});
  const qvItemType eHighestType = std::max({QV_ITEMTYPE_NONE, eSource, eTarget});
  // The track is looked up before the type, so a cable whose lowest track is the lead melody is
  // blue violet even when one of its ends is a chord.
  const auto itTrack = ColorMap_eGenerator().find(eLowestTrack);
  if (itTrack != ColorMap_eGenerator().end()) return itTrack->second;
  // The chord colour depends on the instrument, so it is worked out at each call instead of
  // standing in the static table.
  if (eHighestType == QV_ITEMTYPE_CHORD)
    return spTarget->Get_eChordInstrument() != QV_CHORDINSTRUMENT_GUITAR ? QV_SYSCOLOR8_BLUE_VIOLET : QV_SYSCOLOR8_BLUE;
  const auto itType = ColorMap_eItemType().find(eHighestType);
  return itType != ColorMap_eItemType().end() ? itType->second : QV_SYSCOLOR8_DARK_GRAY;
}

bool QvConnector::Draw_GL(float fScale, bool bShadow) {
  const boost::shared_ptr<QvItem> spSource = Get_spSource();
  const boost::shared_ptr<QvItem> spTarget = Get_spTarget();
  // The box pointers belong to the end items. The two shared pointers above keep those items alive
  // until the cable is drawn, so they must not be replaced by temporaries.
  const QvBBox* pFrom = spSource ? spSource->Get_pbbox(QV_ITEMBBOX_PLUG) : nullptr;
  const QvBBox* pTo = spTarget ? spTarget->Get_pbbox(QV_ITEMBBOX_PLUG) : nullptr;
  if (!pFrom || !pTo || !Get_bVisibleConnection()) return false;
  // The cable runs between the centres of the two boxes. The last argument is true for every kind
  // of data except pitch alone, so a connection that carries rhythm is told apart from a pure
  // pitch one.
  QvUniDrawer::DrawConnectorCable(pFrom->Get_vCenterPt(), pTo->Get_vCenterPt(), Get_eSysColorFromTarget(), m_bSelected,
                                  m_bActive, fScale, bShadow, m_eConnectData != QV_CONNECTDATA_PITCH);
  return true;
}

QvBBox* QvConnector::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  // A kind outside the array gives null instead of a pointer past its end. The pointer refers into
  // this connector, so it must not be kept longer than the connector itself.
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_bbox[k] : nullptr;
}

void QvConnector::Draw_Screen_HitBBox() {
  m_bbox[QV_ITEMBBOX_HIT].Draw_GL(QV_GEODRAWMODE_WIREFRAME, false, false, QV_COLORINDEX_BLACK, false, false);
}

bool QvConnector::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The page is laid out only while the sheet has none. Later calls, such as the refill from
  // ApplyInspectorPageEntry, skip this and just write the current values into the existing
  // entries.
  if (sheet.m_nPages == 0) {
    // Row 3 stays empty; the drum row's label is cut into four columns, its popup into three.
    static const qvInspectorRow kMain[] = {{L"Source:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
                                           {L"Target:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
                                           {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 1, 1, 3, 3},
                                           {L"Active:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
                                           {L"Connect:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 1, 3},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 4, 1, 3, 3},
                                           {L"Drum Tk:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 5, 0, 1, 4},
                                           {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_VIEW_BOXES, 5, 1, 3, 3}};
    // The count takes a prefix of the table: 8 entries stop after Connect, 10 include the drum
    // label and its popup. The drum pair must therefore stay last in kMain.
    sheet.Add_spPage_FromRows(L"Main", kMain, m_eConnectData == QV_CONNECTDATA_RHYTMS ? 10 : 8);
  }
  sheet.m_wszTitle = bMultiple ? L"Multiple Connectors" : L"Connector";
  sheet.SetInspectorPageEntry_wsz(kConnectorPage, kEntrySource, EndText(Get_spSource()).c_str());
  sheet.SetInspectorPageEntry_b(kConnectorPage, kEntrySource, true);
  sheet.SetInspectorPageEntry_wsz(kConnectorPage, kEntryTarget, EndText(Get_spTarget()).c_str());
  sheet.SetInspectorPageEntry_b(kConnectorPage, kEntryTarget, true);
  sheet.SetInspectorPageEntry_NoYes(kConnectorPage, kEntryActive, m_bActive);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kConnectorPage, kEntryConnect);
  // Entries are added in enum order from 0, so a popup index is the enum value itself.
  // ApplyInspectorPageEntry casts the index straight back, which breaks if an entry is skipped or
  // sorted.
  for (int e = 0; e < QV_CONNECTDATA_COUNT; ++e)
    sheet.SetInspectorPageEntry_AddPopupEntry(kConnectorPage, kEntryConnect,
                                              QvMusicUtils::Get_wszConnectData(qvConnectData(e)).c_str());
  sheet.SetInspectorPageEntry_i(kConnectorPage, kEntryConnect, m_eConnectData);
  if (m_eConnectData == QV_CONNECTDATA_RHYTMS) {
    sheet.SetInspectorPageEntry_BeginPopupEntry(kConnectorPage, kEntryDrums);
    // The same index rule holds for the drum tracks: the default m_nDrumsTrack of 10 selects the
    // eleventh entry added here.
    for (int e = 0; e < QV_PATTERNTRACK_COUNT; ++e)
      sheet.SetInspectorPageEntry_AddPopupEntry(kConnectorPage, kEntryDrums,
                                                QvMusicUtils::Get_wszPatternTrack(qvPatternTrack(e), false).c_str());
    sheet.SetInspectorPageEntry_i(kConnectorPage, kEntryDrums, m_nDrumsTrack);
  }
  return true;
}

// Stores one edited entry, marks the connector, refills the sheet if asked and then refreshes the
// timeline. The result is true even when nothing was stored. The source and target entries match
// no branch, so editing their text does not relink an end.
bool QvConnector::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                          boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                          bool /*bFromPanel*/) {
  bool bSet = false;
  if (ziPage == kConnectorPage && spEntry) {
    const int i = spEntry->m_i;
    // A value outside its popup (a stale or forged edit) would be stored and written to the file.
    if (spEntry->m_ziEntry == kEntryDrums && i >= 0 && i < QV_PATTERNTRACK_COUNT) {
      m_nDrumsTrack = i;
      bSet = true;
    } else if (spEntry->m_ziEntry == kEntryConnect && i >= 0 && i < QV_CONNECTDATA_COUNT) {
      m_eConnectData = qvConnectData(i);
      bSet = true;
    } else if (spEntry->m_ziEntry == kEntryActive) {
      // Any nonzero index counts as Yes, so this entry needs no range check.
      m_bActive = i != 0;
      bSet = true;
    }
    if (bSet) Set_bModified(true);
  }
  // The refill does not depend on bSet: after a rejected value the sheet is written again from the
  // fields, which still hold the old one.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  if (bSet) {
    const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
    // The cached cables are refreshed only after a stored change and only while the timeline is
    // the floating box at work.
    if (spHost->Get_eFloatingBoxWork() == QV_FLOATINGBOX_TIMELINE)
      spHost->UpdateFloatingBoxes(QV_UIUPDATE_CONNECTOR_CACHE, 0);
  }
  return true;
}
