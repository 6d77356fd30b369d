// Keyframes: construction and copying, recording a driven item's channels, the keyframe's pole
// list, moving its poles with its time, claiming poles after loading or after a copy, selection
// and the inspector.
#include "geometry/GGEO_KEYFRAME.h"

#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cwchar>

// ---- Construction and copying -------------------------------------------------------------------

QvGeoKeyframe::QvGeoKeyframe() : QvItem(QV_ITEMTYPE_KEYFRAME) { Reset(); }

// The base item's own state is not taken: a copy is a new keyframe.
QvGeoKeyframe::QvGeoKeyframe(const QvGeoKeyframe& source) : QvItem(QV_ITEMTYPE_KEYFRAME) {
  Reset();
  CopyValues(source);
}

QvGeoKeyframe& QvGeoKeyframe::operator=(const QvGeoKeyframe& source) {
  // CopyValues leaves the parent link, the boxes and the id path read from a file as they are, so
  // an assigned keyframe keeps its place in the scene.
  if (this != &source) CopyValues(source);
  return *this;
}

QvGeoKeyframe::~QvGeoKeyframe() = default;

void QvGeoKeyframe::CopyValues(const QvGeoKeyframe& source) {
  m_eKeyframeType = source.m_eKeyframeType;
  m_fTime = source.m_fTime;
  m_wpItemToDrive = source.m_wpItemToDrive;
  m_bNodeOpen = source.m_bNodeOpen;
  // The poles are copied as items, not shared, so moving a pole of one keyframe leaves the other
  // alone. Relink_Copy later swaps these copies for poles that sit in a channel. The cast is there
  // because CopyItem takes its source as a non-const pointer.
  QvItem::CopyItem(const_cast<QvItemVector*>(&source.m_vspGeoPoles), &m_vspGeoPoles, true, false);
  m_eMovieResolution = source.m_eMovieResolution;
  m_fGridSize = source.m_fGridSize;
  for (qvItemBeat e : {QV_ITEMBEAT_RELATIVE_TIME, QV_ITEMBEAT_DURATION, QV_ITEMBEAT_VELOCITY, QV_ITEMBEAT_PAD_START,
                       QV_ITEMBEAT_PAD_END})
    m_fBeat[e] = source.m_fBeat[e];
}

// Puts the scalar values and the driven item back to their defaults. The pole list and the parent
// are not touched; Clear_spGeoPoles empties the list.
void QvGeoKeyframe::Reset() {
  m_eKeyframeType = QV_KEYFRAME_CAMERA;
  m_fTime = 0.0;
  m_wpItemToDrive.reset();
  m_bNodeOpen = false;
  m_eMovieResolution = 0;
  m_fGridSize = 100.0;
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 0.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

boost::shared_ptr<QvGeoKeyframe> QvGeoKeyframe::NewCopy() { return boost::make_shared<QvGeoKeyframe>(*this); }

// Goes through the virtual NewCopy, so a derived class that overrides it gets its own type
// registered.
boost::shared_ptr<QvItem> QvGeoKeyframe::Get_spNewCopy() { return Make_Registered(NewCopy()); }

bool QvGeoKeyframe::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another class is ignored, yet the result is still true; only null gives false.
  if (const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem))
    *this = *spKeyframe;
  return true;
}

// ---- Recording ----------------------------------------------------------------------------------

// An item recorded for the first time makes its channels, each starting with a pole at 0; then
// every channel records its value at t. A channel that already has a pole at t updates that pole,
// which stays with the keyframe that listed it first.
void QvGeoKeyframe::Init(qvKeyframe eKind, double t, boost::shared_ptr<QvItem> spItem) {
  m_thread.Check(L"recording a keyframe");
  if (!spItem) return;
  // Target, time and kind are stored first, because the channel calls below hand this keyframe to
  // the item.
  m_wpItemToDrive = spItem;
  m_fTime = t;
  m_eKeyframeType = eKind;
  // The lock gives null while no shared_ptr holds the keyframe, for instance inside a constructor.
  // Init therefore has to run on a keyframe that is already held, or the item receives no keyframe
  // to record for.
  const boost::shared_ptr<QvGeoKeyframe> spSelf = boost::dynamic_pointer_cast<QvGeoKeyframe>(weak_from_this().lock());
  // Channels are made only when the item has none, so a second keyframe on the same item adds to
  // the existing channels instead of replacing them.
  if (spItem->Get_nGeoChannels() == 0) spItem->GeoChannels_Create(true, spSelf);
  spItem->GeoChannels_Update(QV_CHANNELOP_RECORD, t, spSelf);
}

// ---- Poles --------------------------------------------------------------------------------------

void QvGeoKeyframe::Add_spGeoPole(boost::shared_ptr<QvGeoPole> spPole) {
  m_thread.Check(L"adding a pole to a keyframe");
  // A null pole is appended as well, which is why the loops over this list test every entry.
  m_vspGeoPoles.push_back(spPole);
  // The link back needs a keyframe already held by a shared_ptr; otherwise the pole is given an
  // empty link.
  if (spPole) spPole->Set_spGeoKeyframe(boost::dynamic_pointer_cast<QvGeoKeyframe>(weak_from_this().lock()));
}

bool QvGeoKeyframe::Delete_spGeoPole(boost::shared_ptr<QvGeoPole> spPole) {
  m_thread.Check(L"removing a pole from a keyframe");
  if (!spPole) return false;
  const std::size_t nBefore = m_vspGeoPoles.size();
  // All entries equal to the pole go: {A, B, A} without A becomes {B}, and the size dropping from
  // 3 to 1 makes the result true. The parameter is taken by value, so the pole stays alive and
  // comparable while the list entries are shifted.
  m_vspGeoPoles.erase(std::remove(m_vspGeoPoles.begin(), m_vspGeoPoles.end(), spPole), m_vspGeoPoles.end());
  // The link is cleared only when it points here, so a pole that another keyframe has claimed
  // since then keeps its new owner.
  if (spPole->Get_spGeoKeyframe().get() == this) spPole->Set_spGeoKeyframe(boost::shared_ptr<QvGeoKeyframe>());
  return m_vspGeoPoles.size() != nBefore;
}

unsigned QvGeoKeyframe::Get_nGeoPoles() { return static_cast<unsigned>(m_vspGeoPoles.size()); }
// This is the live list, not a copy. Changes made through it skip the thread check and the linking
// that Add_spGeoPole and Delete_spGeoPole do, and the pointer is valid only as long as the
// keyframe.
QvItemVector* QvGeoKeyframe::Get_pvspGeoPoles() { return &m_vspGeoPoles; }

boost::shared_ptr<QvGeoPole> QvGeoKeyframe::Get_spGeoPole(unsigned zi) {
  // An index past the end gives null, as does an entry that is null or not a pole.
  if (zi >= m_vspGeoPoles.size()) return {};
  return boost::dynamic_pointer_cast<QvGeoPole>(m_vspGeoPoles[zi]);
}

void QvGeoKeyframe::Clear_spGeoPoles() {
  m_thread.Check(L"clearing a keyframe");
  // Only the list is emptied here. The poles' own links to a keyframe are not reset, which
  // Delete_spGeoPole does for a single pole.
  m_vspGeoPoles.clear();
}

// Each moved pole re-sorts its channel, so playback and recording see the new time at once.
void QvGeoKeyframe::ApplyToGeoPoles() {
  // Unlike Set_fTime, this moves every listed pole whatever its key, including those created at
  // key 0.
  m_thread.Check(L"moving a keyframe's poles");
  for (const boost::shared_ptr<QvItem>& spEntry : m_vspGeoPoles)
    if (const boost::shared_ptr<QvGeoPole> spPole = boost::dynamic_pointer_cast<QvGeoPole>(spEntry))
      spPole->Set_fKey(m_fTime);
}

// Only the poles recorded at the keyframe's time move with it. A first keyframe also lists the
// poles its channels were created with, at key 0: they hold the item's state before any keyframe
// and stay where they are, or the edit would fold that state into the keyframe's own values.
void QvGeoKeyframe::Set_fTime(double fTime) {
  // A time that is not a number reads as the start.
  const double fClamped = fTime > 1.0 ? 1.0 : (fTime >= 0.0 ? fTime : 0.0);
  // The comparison uses the clamped time, so entering 1.5 on a keyframe already at 1.0 changes
  // nothing and marks nothing.
  if (fClamped == m_fTime) return;
  // The old time has to be saved before it is overwritten, since it selects the poles to move
  // below.
  const double fOld = m_fTime;
  m_fTime = fClamped;
  Set_bModified(true);
  m_thread.Check(L"moving a keyframe's poles");
  for (const boost::shared_ptr<QvItem>& spEntry : m_vspGeoPoles) {
    const boost::shared_ptr<QvGeoPole> spPole = boost::dynamic_pointer_cast<QvGeoPole>(spEntry);
    // Exact comparison is enough because a pole's key and the keyframe's time come from the same
    // double. With poles at 0 and 0.5 in a keyframe at 0.5, a move to 0.75 takes the second pole
    // to 0.75 and leaves the first at 0.
    if (spPole && spPole->m_fKey == fOld) spPole->Set_fKey(m_fTime);
  }
}

// Files keep a keyframe's poles under their channels; each pole names its keyframe by id path.
void QvGeoKeyframe::Resolve_ForIO_By(const boost::function<boost::shared_ptr<QvItem>(const std::wstring&)>& fnResolve) {
  const boost::shared_ptr<QvItem> spItem = Get_spItemToDrive();
  // The driven item must be set before this runs, since its channels are where the poles are
  // looked for. Without it nothing is claimed.
  if (!spItem || !spItem->Get_pvspGeoChannels() || !fnResolve) return;
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  for (unsigned i = 0; i < spItem->Get_nGeoChannels(); ++i) {
    const boost::shared_ptr<QvGeoChannel> spChannel = spItem->Get_spGeoChannel(i);
    if (!spChannel) continue;
    for (unsigned j = 0; j < spChannel->Get_nGeoPoles(); ++j) {
      const boost::shared_ptr<QvGeoPole> spPole = spChannel->Get_spGeoPole(static_cast<int>(j));
      // A pole that already has a keyframe is passed over. This also lets the method run twice
      // without listing a pole twice, as Add_spGeoPole does not check for duplicates.
      if (!spPole || spPole->Get_spGeoKeyframe()) continue;
      const boost::shared_ptr<QvItem> spFound = fnResolve(spPole->m_wszKeyframeRef_IO);
      // The null test matters: if this keyframe were not held by a shared_ptr, spSelf would be
      // empty and would equal every reference that failed to resolve.
      if (spFound && spFound == spSelf) Add_spGeoPole(spPole);
    }
  }
}

namespace {

// The place (channel, pole) of the pole among the item's channels; false when none holds it.
bool Find_PolePlace(QvItem& item, const boost::shared_ptr<QvItem>& spPole, unsigned* pziChannel, std::size_t* pziPole) {
  for (unsigned i = 0; i < item.Get_nGeoChannels(); ++i) {
    const boost::shared_ptr<QvGeoChannel> spChannel = item.Get_spGeoChannel(i);
    const QvItemVector* pvspPoles = spChannel ? spChannel->Get_pvspGeoPoles() : nullptr;
    if (!pvspPoles) continue;
    // Poles are matched by identity, not by time or value. The third pole of the second channel
    // gives channel 1 and pole 2.
    const auto it = std::find(pvspPoles->begin(), pvspPoles->end(), spPole);
    if (it == pvspPoles->end()) continue;
    *pziChannel = i;
    *pziPole = static_cast<std::size_t>(it - pvspPoles->begin());
    return true;
  }
  // The two outputs have not been written on this path, so callers must test the result before
  // using them.
  return false;
}

}  // namespace

void QvGeoKeyframe::Relink_Copy(QvGeoKeyframe& source, const boost::shared_ptr<QvItem>& spCopyDriven) {
  const boost::shared_ptr<QvItem> spSourceDriven = source.Get_spItemToDrive();
  Set_spItemToDrive(spCopyDriven);
  // The list is emptied even when one of the driven items is gone, so the keyframe then ends up
  // with no poles rather than with copies outside any channel.
  Clear_spGeoPoles();
  if (!spSourceDriven || !spCopyDriven) return;
  for (const boost::shared_ptr<QvItem>& spPole : source.m_vspGeoPoles) {
    unsigned ziChannel = 0;
    std::size_t ziPole = 0;
    // A source pole that is no longer in a channel has no counterpart to find and is skipped, so
    // the copy can end up with fewer poles than the source.
    if (!spPole || !Find_PolePlace(*spSourceDriven, spPole, &ziChannel, &ziPole)) continue;
    // The place found in the source is used unchanged in the copy. That holds only while both
    // items have the same channels and poles in the same order, so relinking has to come before
    // either is edited.
    const boost::shared_ptr<QvGeoChannel> spChannel = spCopyDriven->Get_spGeoChannel(ziChannel);
    if (const boost::shared_ptr<QvGeoPole> spCopy = spChannel ? spChannel->Get_spGeoPole(static_cast<int>(ziPole)) : nullptr)
      Add_spGeoPole(spCopy);
  }
}

// ---- Selection, tree and state ------------------------------------------------------------------

void QvGeoKeyframe::Set_bSelected(bool bSelected) {
  // The transition is worked out before the flag is overwritten. Selecting a keyframe that is
  // already selected does not move the needle again.
  const bool bBecomesSelected = bSelected && !m_bSelected;
  m_bSelected = bSelected;
  if (bBecomesSelected) OnSelected();
}

void QvGeoKeyframe::OnSelected() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // When the needle is already at this time, no command is sent and the chord selection setting is
  // left alone.
  if (spHost->Get_fPlayedPosition() == m_fTime) return;
  spHost->Set_bSelectPlayingChord(false);
  wchar_t wszTime[64];
  // The size passed is the number of wide characters, not bytes. The time is written with six
  // decimals, so 0.5 sends the argument "trackedit_move_needle,0.500000".
  std::swprintf(wszTime, sizeof(wszTime) / sizeof(wszTime[0]), L"%3.6f", m_fTime);
  spHost->ExecuteCommand(L"trackedit", std::wstring(L"trackedit_move_needle,") + wszTime);
}

bool QvGeoKeyframe::Get_bNodeOpen() { return m_bNodeOpen; }
void QvGeoKeyframe::Set_bNodeOpen(bool bOpen) { m_bNodeOpen = bOpen; }
unsigned QvGeoKeyframe::Get_nRoots() { return 1; }
// The root index is ignored here and in the three methods below: whichever root is asked for, the
// answer is about the pole list.
unsigned QvGeoKeyframe::Get_nItems(unsigned) { return Get_nGeoPoles(); }
boost::shared_ptr<QvItem> QvGeoKeyframe::Get_spItem(unsigned, unsigned zi) { return Get_spGeoPole(zi); }
QvItemVector* QvGeoKeyframe::Get_pvspItems(unsigned) { return &m_vspGeoPoles; }
bool QvGeoKeyframe::Get_bEmptyItems(unsigned) { return m_vspGeoPoles.empty(); }
qvMovieResolution QvGeoKeyframe::Get_eMovieResolution() { return static_cast<qvMovieResolution>(m_eMovieResolution); }

QvBBox* QvGeoKeyframe::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  if (k < 0 || k >= QV_ITEMBBOX_COUNT) return nullptr;
  return &m_bbox[k];
}

boost::shared_ptr<QvItem> QvGeoKeyframe::Get_spParentItem() { return m_wpParentItem.lock(); }
void QvGeoKeyframe::Set_spParentItem(boost::shared_ptr<QvItem> spParent) { m_wpParentItem = spParent; }

void QvGeoKeyframe::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Clearing the flag stays with this keyframe; only setting it is passed on to the parent.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

// ---- Inspector ----------------------------------------------------------------------------------

namespace {

constexpr int kKeyframePage = 0;  // "Main", the keyframe's one page
// The value of row i in s_keyframeRows is entry 2i + 1, so "Time t:", row 1, is entry 3. Adding or
// reordering rows means changing these numbers too.
enum : int { QV_KEYFRAMEPAGE_TYPE = 1, QV_KEYFRAMEPAGE_TIME = 3, QV_KEYFRAMEPAGE_ITEM = 5, QV_KEYFRAMEPAGE_POLES = 7 };

const qvAnimInspectorRow s_keyframeRows[] = {
    {L"Type:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Time t:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Item:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Poles:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
};

}  // namespace

bool QvGeoKeyframe::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // The page is built before anything is filled in, because the calls below address its entries by
  // number.
  QvGeoChannel::Build_InspectorPage(spSheet, s_keyframeRows, sizeof(s_keyframeRows) / sizeof(s_keyframeRows[0]));
  spSheet->m_wszTitle = bMultiple ? L"Multiple Keyframes" : L"Keyframe";
  spSheet->SetInspectorPageEntry_wsz(kKeyframePage, QV_KEYFRAMEPAGE_TYPE,
                                     QvGeoUtils::Get_wszKeyframe(m_eKeyframeType).c_str());
  // Type, item and poles get this flag and the time does not; the time is also the one entry that
  // ApplyInspectorPageEntry acts on.
  spSheet->SetInspectorPageEntry_b(kKeyframePage, QV_KEYFRAMEPAGE_TYPE, true);
  spSheet->SetInspectorPageEntry_f(kKeyframePage, QV_KEYFRAMEPAGE_TIME, static_cast<float>(m_fTime));
  const boost::shared_ptr<QvItem> spItem = Get_spItemToDrive();
  // The driven item is held weakly, so a deleted item shows as "Nil" instead of being
  // dereferenced.
  const std::wstring wszItem =
      spItem ? spItem->Get_wszName() + L" (" + QvItem::Get_wszItemType(spItem->Get_eItemType()) + L")" : L"Nil";
  spSheet->SetInspectorPageEntry_wsz(kKeyframePage, QV_KEYFRAMEPAGE_ITEM, wszItem.c_str());
  spSheet->SetInspectorPageEntry_b(kKeyframePage, QV_KEYFRAMEPAGE_ITEM, true);
  spSheet->SetInspectorPageEntry_i(kKeyframePage, QV_KEYFRAMEPAGE_POLES, static_cast<int>(Get_nGeoPoles()));
  spSheet->SetInspectorPageEntry_b(kKeyframePage, QV_KEYFRAMEPAGE_POLES, true);
  return true;
}

bool QvGeoKeyframe::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                            boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                            bool /*bFromPanel*/) {
  if (!spEntry) return false;
  // Set_fTime clamps the entry, so typing 2 stores 1. Edits to other entries are accepted without
  // effect and still return true.
  if (ziPage == kKeyframePage && spEntry->m_ziEntry == QV_KEYFRAMEPAGE_TIME) Set_fTime(spEntry->m_f);
  // Refilling comes after the edit, so the sheet shows the time that was stored rather than the
  // one typed.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
