// Animation channels: construction and copying, the pole list and its key map, applying at a
// time, naming, modified state and the channel's inspector page; and the one-thread rule that
// stands in for locks between editing and applying.
//
// Sections:
// ---- The owning thread ----
// ---- Construction and copying ----
// ---- Poles ----
// ---- Applying ----
// ---- Naming, kinds, colour, boxes, tree ----
// ---- Inspector ----
#include "geometry/GGEO_CHANNEL.h"

#include "basics/QvSystemLog.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

#include <cassert>
#include <cmath>

// ---- The owning thread --------------------------------------------------------------------------

bool QvAnimationThread::Get_bCallerOwns() {
  // The expected value starts as the id of no thread, so the exchange succeeds just once, for the
  // first caller. On failure it overwrites idOwner with the id already stored, which the last line
  // compares with the caller's. Two threads racing for first use cannot both win.
  const std::thread::id idSelf = std::this_thread::get_id();
  std::thread::id idOwner;
  if (m_idOwner.compare_exchange_strong(idOwner, idSelf)) return true;
  return idOwner == idSelf;
}

// Check returns nothing, so in a build without asserts the caller carries on after the log entry.
// It also claims an unowned object, so even a look-up by key fixes the owning thread.
void QvAnimationThread::Check(const wchar_t* wszWhat) {
  if (Get_bCallerOwns()) return;
  // exchange hands back the previous flag, so only the first offending call sees false and writes
  // to the log.
  if (!m_bReported.exchange(true))
    QvSystemLog::Error(std::wstring(L"Animation object used off the thread that owns it: ") + wszWhat);
  assert(false && "channels, poles and keyframes are edited and applied on one thread only");
}

// ---- Construction and copying -------------------------------------------------------------------

QvGeoChannel::QvGeoChannel() : QvItem(QV_ITEMTYPE_CHANNEL) { Reset(); }

QvGeoChannel::QvGeoChannel(qvGeoChannel eChannel, boost::shared_ptr<QvItem> spSrcItem, QvGetValueFn fnGet,
                           QvSetValueFn fnSet)
    : QvItem(QV_ITEMTYPE_CHANNEL) {
  // Reset comes first because it gives the enum members their first values and clears the
  // accessors; run later, it would wipe the bindings set below.
  Reset();
  m_wszChannelName = QvGeoUtils::Get_wszGeoChannel(eChannel);
  m_eGeoChannel = eChannel;
  m_wpSrcItem = spSrcItem;
  m_fnGetValue = fnGet;
  m_fnSetValue = fnSet;
}

QvGeoChannel::QvGeoChannel(const wchar_t* wszName, boost::shared_ptr<QvItem> spSrcItem, QvGetValueFn fnGet,
                           QvSetValueFn fnSet)
    : QvItem(QV_ITEMTYPE_CHANNEL) {
  // The kind stays at the QV_GEOCHANNEL_ANYTHING that Reset sets, which is what makes Get_wszName
  // return the name stored here.
  Reset();
  m_wszChannelName = wszName ? wszName : QvGeoUtils::Get_wszGeoChannel(QV_GEOCHANNEL_ANYTHING);
  m_wpSrcItem = spSrcItem;
  m_fnGetValue = fnGet;
  m_fnSetValue = fnSet;
}

// The base item's own state is not taken: a copy is a new channel.
QvGeoChannel::QvGeoChannel(const QvGeoChannel& source) : QvItem(QV_ITEMTYPE_CHANNEL) {
  Reset();
  CopyValues(source);
}

// Only what CopyValues lists is replaced. The target keeps its parent link, boxes and owning
// thread, and its modified flag is not raised here.
QvGeoChannel& QvGeoChannel::operator=(const QvGeoChannel& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

QvGeoChannel::~QvGeoChannel() = default;

// The interpolation kind travels with the poles: a copy animates exactly as its source.
void QvGeoChannel::CopyValues(const QvGeoChannel& source) {
  m_wszChannelName = source.m_wszChannelName;
  m_eGeoChannel = source.m_eGeoChannel;
  m_eGeoLerp = source.m_eGeoLerp;
  m_wpSrcItem = source.m_wpSrcItem;
  QvItem::CopyItem(const_cast<QvItemVector*>(&source.m_vspGeoPoles), &m_vspGeoPoles, true, false);
  m_fnGetValue = source.m_fnGetValue;
  m_fnSetValue = source.m_fnSetValue;
  // The source's map points at the source's own poles, so the map is built from the new list
  // instead of being copied. Calling RebuildKeyMap rather than Sync_mapGeoPoles skips the thread
  // check, so the copy constructor does not claim an owner.
  RebuildKeyMap();
  // A channel already owned links its new poles now; a new copy does so in NewCopy.
  if (!weak_from_this().expired()) UpdateChildrenIds();
}

// Clears the description, accessors and poles, but leaves the parent link, boxes, item reference
// text and owning thread as they are. Pole list and key map are emptied together, since the map
// holds shared pointers of its own.
void QvGeoChannel::Reset() {
  m_wszChannelName = QvGeoUtils::Get_wszGeoChannel(QV_GEOCHANNEL_ANYTHING);
  m_eGeoChannel = QV_GEOCHANNEL_ANYTHING;
  m_eGeoLerp = QV_GEOLERP_LINEAR;
  m_wpSrcItem.reset();
  m_vspGeoPoles.clear();
  m_mapGeoPoles.clear();
  m_fnGetValue.clear();
  m_fnSetValue.clear();
}

boost::shared_ptr<QvGeoChannel> QvGeoChannel::NewCopy() {
  // Linking waits until a shared pointer holds the copy: inside the constructor weak_from_this is
  // still expired, and the poles would be given an empty parent.
  return NewCopy_As<QvGeoChannel>([](const auto& spCopy) { spCopy->UpdateChildrenIds(); });
}

boost::shared_ptr<QvItem> QvGeoChannel::Get_spNewCopy() { return NewCopy(); }

// Only a null item gives false. An item that is not a channel leaves this one unchanged and still
// returns true, so the result does not tell whether anything was copied.
bool QvGeoChannel::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvGeoChannel> spChannel = boost::dynamic_pointer_cast<QvGeoChannel>(spItem))
    *this = *spChannel;
  return true;
}

// ---- Poles --------------------------------------------------------------------------------------

unsigned QvGeoChannel::Get_nGeoPoles() { return static_cast<unsigned>(m_vspGeoPoles.size()); }
QvItemVector* QvGeoChannel::Get_pvspGeoPoles() { return &m_vspGeoPoles; }

boost::shared_ptr<QvGeoPole> QvGeoChannel::Get_spGeoPole(int zi) {
  if (zi < 0 || static_cast<std::size_t>(zi) >= m_vspGeoPoles.size()) return {};
  // The list holds plain items, so an entry that is null or not a pole also comes back as an empty
  // pointer.
  return boost::dynamic_pointer_cast<QvGeoPole>(m_vspGeoPoles[zi]);
}

boost::shared_ptr<QvGeoPole> QvGeoChannel::Get_spGeoPole_ByKey(double fKey) {
  m_thread.Check(L"pole look-up by key");
  // NaN is neither less nor greater than any key, so the map would take it as equal to a key it
  // holds and return an unrelated pole.
  if (std::isnan(fKey)) return {};
  const auto it = m_mapGeoPoles.find(fKey);
  return it == m_mapGeoPoles.end() ? boost::shared_ptr<QvGeoPole>() : it->second;
}

// Positions here count distinct keys, not list entries. With poles added at keys 20, 10 and 10,
// the list has three entries but the map two: position 0 is the second pole at 10, position 1 the
// pole at 20, and position 2 is empty. Each call steps through the map from its start.
boost::shared_ptr<QvGeoPole> QvGeoChannel::Get_spGeoPole_ByZindex(unsigned zi) {
  m_thread.Check(L"pole look-up by key position");
  if (zi >= m_mapGeoPoles.size()) return {};
  auto it = m_mapGeoPoles.begin();
  std::advance(it, zi);
  return it->second;
}

bool QvGeoChannel::Add_spGeoPole(boost::shared_ptr<QvGeoPole> spPole) {
  m_thread.Check(L"adding a pole");
  // The list is extended first because both the key map and the links are derived from it.
  m_vspGeoPoles.push_back(spPole);
  Sync_mapGeoPoles();
  UpdateChildrenIds();
  return true;
}

bool QvGeoChannel::Delete_spGeoPole(boost::shared_ptr<QvGeoPole> spPole) {
  m_thread.Check(L"deleting a pole");
  QvItem::Remove_spItem(spPole, &m_vspGeoPoles);
  // The map shares ownership of its poles, so without the rebuild a removed pole would stay alive
  // and still be applied. If it hid an earlier pole with the same key, that one now takes its
  // place.
  Sync_mapGeoPoles();
  return true;
}

// Map keys are copies of m_fKey taken at the last rebuild. Code that changes a pole's key in place
// must call this, or look-ups and applying go on using the old order.
void QvGeoChannel::Sync_mapGeoPoles() {
  m_thread.Check(L"re-sorting poles");
  RebuildKeyMap();
}

// Walking the list in order and assigning through the index operator lets a later pole replace an
// earlier one with the same key: poles A then B, both at 5, leave only B in the map.
void QvGeoChannel::RebuildKeyMap() {
  m_mapGeoPoles.clear();
  for (const boost::shared_ptr<QvItem>& spEntry : m_vspGeoPoles) {
    const boost::shared_ptr<QvGeoPole> spPole = boost::dynamic_pointer_cast<QvGeoPole>(spEntry);
    // A key that is not a number has no place in the order; such a pole is never applied.
    if (spPole && !std::isnan(spPole->m_fKey)) m_mapGeoPoles[spPole->m_fKey] = spPole;
  }
}

// ---- Applying -----------------------------------------------------------------------------------

// Between two poles the ends are taken in single precision, as stored in files; at or beyond the
// ends the nearest pole's value is exact.
bool QvGeoChannel::Get_fValueAt(double t, double& fValue) {
  m_thread.Check(L"applying");
  if (std::isnan(t) || m_vspGeoPoles.empty() || m_mapGeoPoles.empty()) return false;
  // upper_bound finds the first key strictly greater than t, so a pole exactly at t counts as the
  // previous one. With keys 0, 10 and 20, t = 10 gives previous 10 and next 20, while t = 20 has
  // no next pole.
  const auto itNext = m_mapGeoPoles.upper_bound(t);
  const boost::shared_ptr<QvGeoPole> spNext =
      itNext == m_mapGeoPoles.end() ? boost::shared_ptr<QvGeoPole>() : itNext->second;
  const boost::shared_ptr<QvGeoPole> spPrevious =
      itNext == m_mapGeoPoles.begin() ? boost::shared_ptr<QvGeoPole>() : std::prev(itNext)->second;
  if (spPrevious && spNext) {
    const double d = spNext->m_fKey - spPrevious->m_fKey;
    // Distances come from the poles' current keys, not the map's. Keys edited since the last
    // rebuild can be equal, reversed or NaN; the negated test turns all of these away before the
    // division.
    if (!(d > 0.0)) return false;
    const double a = static_cast<float>(spPrevious->m_fValue);
    const double b = static_cast<float>(spNext->m_fValue);
    // The third argument is the fraction of the way between the poles: with keys 10 and 20, t =
    // 12.5 gives 0.25. m_eGeoLerp belongs to the channel, so all its segments share one kind.
    fValue = QvGeoUtils::Lerp(a, b, (t - spPrevious->m_fKey) / d, m_eGeoLerp);
    return true;
  }
  if (spPrevious) {
    fValue = spPrevious->m_fValue;
    return true;
  }
  if (spNext) {
    fValue = spNext->m_fValue;
    return true;
  }
  return false;
}

bool QvGeoChannel::UpdateState_FromGeoPoles(double t) {
  double fValue = 0.0;
  // The look-up runs first, so the thread check happens even with no setter bound. The initial 0.0
  // never reaches the setter, because a failed look-up skips the call.
  if (Get_fValueAt(t, fValue) && m_fnSetValue) m_fnSetValue(fValue);
  return true;
}

double QvGeoChannel::Get_fSourceValue() { return m_fnGetValue ? m_fnGetValue() : 0.0; }

qvGeoSource QvGeoChannel::Get_eGeoSource() {
  return (m_fnGetValue && m_fnSetValue) ? QV_GEOSOURCE_DOUBLE : QV_GEOSOURCE_NIL;
}

// ---- Naming, kinds, colour, boxes, tree ---------------------------------------------------------

std::wstring QvGeoChannel::Get_wszName() {
  // A named kind takes precedence over the stored name. QvChannelTable::Bind matches rows against
  // this result, so changing the kind can change which row a channel binds to.
  if (m_eGeoChannel != QV_GEOCHANNEL_ANYTHING) return QvGeoUtils::Get_wszGeoChannel(m_eGeoChannel);
  return m_wszChannelName;
}

// On a channel with a named kind the text is stored and the channel marked modified, but
// Get_wszName goes on returning the kind's name.
void QvGeoChannel::Set_wszName(const wchar_t* wszName) {
  // The null test must come first, since comparing a wide string with a null pointer is undefined.
  if (!wszName || m_wszChannelName == wszName) return;
  m_wszChannelName = wszName;
  Set_bModified(true);
}

void QvGeoChannel::Set_eGeoChannel(qvGeoChannel eChannel) {
  // Choosing the current kind again must not mark the channel, and through it the parent, as
  // modified.
  if (eChannel == m_eGeoChannel) return;
  m_eGeoChannel = eChannel;
  Set_bModified(true);
}

void QvGeoChannel::Set_eGeoLerp(qvGeoLerp eLerp) {
  if (eLerp == m_eGeoLerp) return;
  m_eGeoLerp = eLerp;
  Set_bModified(true);
}

qvColorIndex QvGeoChannel::Get_eColorIndex() {
  if (m_eGeoChannel != QV_GEOCHANNEL_ANYTHING) return QvGeoUtils::Get_eGeoChannel_To_eColorIndex(m_eGeoChannel);
  return QvItem::Get_eColorIndex();
}

QvBBox* QvGeoChannel::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  // The kind indexes m_bbox directly, so a value outside the array gives null instead of an
  // address beyond it.
  if (k < 0 || k >= QV_ITEMBBOX_COUNT) return nullptr;
  return &m_bbox[k];
}

boost::shared_ptr<QvItem> QvGeoChannel::Get_spParentItem() { return m_wpParentItem.lock(); }
void QvGeoChannel::Set_spParentItem(boost::shared_ptr<QvItem> spParent) { m_wpParentItem = spParent; }

void QvGeoChannel::Set_bSelected(bool bSelected) { m_bSelected = bSelected; }

void QvGeoChannel::Set_bModified(bool bModified) {
  // With m_bUseModifiedFlag off, the call neither changes this channel's flag nor reaches the
  // parent.
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

// Poles receive copies of the channel's type and index, so this has to run again whenever the
// channel's own id changes. If no shared pointer holds the channel, spSelf is empty and the poles
// end up without a parent.
void QvGeoChannel::UpdateChildrenIds() {
  m_thread.Check(L"re-indexing poles");
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spPole : m_vspGeoPoles) {
    if (!spPole) continue;
    spPole->m_id.m_eParentType = m_id.m_eType;
    spPole->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spPole->Set_pvpParentContainer(&m_vspGeoPoles);
    spPole->Set_spParentItem(spSelf);
  }
  Sync_mapGeoPoles();
}

// ---- Inspector ----------------------------------------------------------------------------------

void QvGeoChannel::Build_InspectorPage(const boost::shared_ptr<QvInspectorSheet>& spSheet,
                                       const qvAnimInspectorRow* pRows, unsigned nRows) {
  // Rows are laid out only on a sheet without pages. Later updates find the page in place and just
  // refresh its values.
  if (!spSheet || spSheet->m_nPages != 0) return;
  const boost::shared_ptr<QvInspectorPage> spPage = QvInspectorPage::Get_spTempPage();
  // A page left half-built elsewhere must not shift the entry numbers.
  spPage->Reset();
  spPage->m_wszTitle = L"Main";
  for (unsigned r = 0; r < nRows; ++r) {
    // The label must be added before its control, since entries are addressed by position: row 2
    // gets label entry 4 and value entry 5.
    spPage->Add_spEntry(pRows[r].wszLabel, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, static_cast<int>(r), 0, 1, 3);
    spPage->Add_spEntry(L"", pRows[r].eControl, pRows[r].eRefresh, static_cast<int>(r), 1, 3, 3);
  }
  spSheet->Add_spPage(spPage);
  spPage->Reset();
}

namespace {

// Each number is 2r + 1 for row r of s_channelRows, so the two must change together. Inserting a
// row moves every entry after it up by two.
enum : int {
  QV_CHANNELPAGE_NAME = 1,
  QV_CHANNELPAGE_CHANNEL = 3,
  QV_CHANNELPAGE_LERP = 5,
  QV_CHANNELPAGE_POLES = 7,
  QV_CHANNELPAGE_SRC_OBJECT = 9,
  QV_CHANNELPAGE_SRC_TYPE = 11
};

const qvAnimInspectorRow s_channelRows[] = {
    {L"Name:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Channel:", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE},
    {L"Lerp:", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE},
    {L"Poles:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Src Object:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Src Type:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
};

constexpr int kChannelPage = 0;  // "Main", the channel's one page
// Bounds both the popup's list and the accepted choices, so the two agree. Positions are cast
// straight to qvGeoLerp, which needs the kinds to run from 0 without gaps.
constexpr unsigned s_nGeoLerps = 3;

}  // namespace

bool QvGeoChannel::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  Build_InspectorPage(spSheet, s_channelRows, sizeof(s_channelRows) / sizeof(s_channelRows[0]));
  // bMultiple changes only the title; the values shown are still those of this one channel.
  spSheet->m_wszTitle = bMultiple ? L"Multiple Channels" : L"Channel";
  spSheet->SetInspectorPageEntry_wsz(kChannelPage, QV_CHANNELPAGE_NAME, Get_wszName().c_str());
  spSheet->SetInspectorPageEntry_b(kChannelPage, QV_CHANNELPAGE_NAME, true);
  // The enum value doubles as the popup position, because the loop below adds the names in enum
  // order from 0.
  spSheet->SetInspectorPageEntry_i(kChannelPage, QV_CHANNELPAGE_CHANNEL, static_cast<int>(m_eGeoChannel));
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kChannelPage, QV_CHANNELPAGE_CHANNEL);
  for (unsigned k = 0; k < QV_NUM_GEO_CHANNELS; ++k)
    spSheet->SetInspectorPageEntry_AddPopupEntry(kChannelPage, QV_CHANNELPAGE_CHANNEL,
                                                 QvGeoUtils::Get_wszGeoChannel(static_cast<qvGeoChannel>(k)).c_str());
  spSheet->SetInspectorPageEntry_i(kChannelPage, QV_CHANNELPAGE_LERP, static_cast<int>(m_eGeoLerp));
  spSheet->SetInspectorPageEntry_BeginPopupEntry(kChannelPage, QV_CHANNELPAGE_LERP);
  for (unsigned k = 0; k < s_nGeoLerps; ++k)
    spSheet->SetInspectorPageEntry_AddPopupEntry(kChannelPage, QV_CHANNELPAGE_LERP,
                                                 QvGeoUtils::Get_wszGeoLerp(static_cast<qvGeoLerp>(k)).c_str());
  spSheet->SetInspectorPageEntry_i(kChannelPage, QV_CHANNELPAGE_POLES, static_cast<int>(Get_nGeoPoles()));
  spSheet->SetInspectorPageEntry_b(kChannelPage, QV_CHANNELPAGE_POLES, true);
  // The link is weak, so a source item that has since been destroyed shows as "Nil", like one
  // never set.
  const boost::shared_ptr<QvItem> spSrcItem = Get_spSrcItem();
  spSheet->SetInspectorPageEntry_wsz(kChannelPage, QV_CHANNELPAGE_SRC_OBJECT,
                                     spSrcItem ? spSrcItem->Get_wszName().c_str() : L"Nil");
  spSheet->SetInspectorPageEntry_b(kChannelPage, QV_CHANNELPAGE_SRC_OBJECT, true);
  spSheet->SetInspectorPageEntry_wsz(kChannelPage, QV_CHANNELPAGE_SRC_TYPE,
                                     QvGeoUtils::Get_wszGeoSource(Get_eGeoSource()).c_str());
  spSheet->SetInspectorPageEntry_b(kChannelPage, QV_CHANNELPAGE_SRC_TYPE, true);
  return true;
}

// A choice outside the popup's list is refused, as a popup never offers one.
bool QvGeoChannel::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                           boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                           bool /*bFromPanel*/) {
  if (!spEntry) return false;
  if (ziPage == kChannelPage) {
    const int i = spEntry->m_i;
    // Only the two popups can be edited here; the name, pole count and source entries fall through
    // to the default and change nothing.
    switch (spEntry->m_ziEntry) {
      case QV_CHANNELPAGE_CHANNEL:
        if (i >= 0 && static_cast<unsigned>(i) < QV_NUM_GEO_CHANNELS) Set_eGeoChannel(static_cast<qvGeoChannel>(i));
        break;
      case QV_CHANNELPAGE_LERP:
        if (i >= 0 && static_cast<unsigned>(i) < s_nGeoLerps) Set_eGeoLerp(static_cast<qvGeoLerp>(i));
        break;
      default:
        break;
    }
  }
  // The refill runs even when a choice was refused, which puts the channel's actual values back on
  // the sheet.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
