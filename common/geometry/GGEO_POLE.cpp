// Channel poles: construction and copying, the links to channel and keyframe, modified state and
// the pole's inspector page.
#include "geometry/GGEO_POLE.h"

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

#include <cmath>

// ---- Construction and copying -------------------------------------------------------------------

QvGeoPole::QvGeoPole() : QvItem(QV_ITEMTYPE_POLE) { Reset(); }

// The pole has no parent yet, so value and key are stored directly. Set_fKey would mark the new
// pole modified.
QvGeoPole::QvGeoPole(double fValue, double fKey) : QvItem(QV_ITEMTYPE_POLE) {
  // Reset has to run before the assignments, because it sets the value and the key back to 0.
  Reset();
  m_fValue = fValue;
  m_fKey = fKey;
}

// The bar and fraction are stored as given and no key is worked out from them. A caller that needs
// the pole placed in time sets the key as well.
QvGeoPole::QvGeoPole(double fValue, unsigned ziBar, double fFraction) : QvItem(QV_ITEMTYPE_POLE) {
  Reset();
  m_fValue = fValue;
  m_ziBar = ziBar;
  m_fFraction = fFraction;
}

// The base item's own state is not taken: a copy is a new pole.
QvGeoPole::QvGeoPole(const QvGeoPole& source) : QvItem(QV_ITEMTYPE_POLE) {
  // CopyValues leaves the drag handles alone, so Reset is what fills the copy's handle slots.
  Reset();
  CopyValues(source);
}

QvGeoPole& QvGeoPole::operator=(const QvGeoPole& source) {
  // The target keeps its own links, drag handles and modified flag. The source's key arrives
  // without Set_fKey, so the channel is not re-sorted here.
  if (this != &source) CopyValues(source);
  return *this;
}

QvGeoPole::~QvGeoPole() = default;

// Shared by the copy constructor and the assignment: a new field that copies should carry has to
// be added here. The links, boxes, drag handles and m_wszKeyframeRef_IO are left out.
void QvGeoPole::CopyValues(const QvGeoPole& source) {
  m_fValue = source.m_fValue;
  m_ziBar = source.m_ziBar;
  m_fFraction = source.m_fFraction;
  m_fKey = source.m_fKey;
  m_fAngleL = source.m_fAngleL;
  m_fAngleR = source.m_fAngleR;
  m_fLengthL = source.m_fLengthL;
  m_fLengthR = source.m_fLengthR;
  // A beat kind that is not in this list keeps the target's own value.
  for (qvItemBeat e : {QV_ITEMBEAT_RELATIVE_TIME, QV_ITEMBEAT_DURATION, QV_ITEMBEAT_VELOCITY, QV_ITEMBEAT_PAD_START,
                       QV_ITEMBEAT_PAD_END})
    m_fBeat[e] = source.m_fBeat[e];
}

// Runs in each constructor and can be called again later. The links, the boxes and the modified
// flag stay as they are, and the channel is not told of the key going back to 0.
void QvGeoPole::Reset() {
  m_fValue = 0.0;
  m_ziBar = 0;
  m_fFraction = 0.0;
  m_fKey = 0.0;
  m_fAngleL = 0.0;
  m_fAngleR = 0.0;
  m_fLengthL = 1.0;
  m_fLengthR = 1.0;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // Filling just the empty slots lets a repeated Reset keep the handles others may already hold. A
  // slot that stayed null is tried again.
  for (unsigned k = 0; k < m_nDragHandles; ++k)
    if (!m_spDragHandle[k]) m_spDragHandle[k] = spHost->New_spDragHandle(static_cast<qvDragHandle>(k));
  m_fBeat[QV_ITEMBEAT_RELATIVE_TIME] = 0.0;
  m_fBeat[QV_ITEMBEAT_DURATION] = 0.0;
  m_fBeat[QV_ITEMBEAT_VELOCITY] = QV_ITEMBEAT_VELOCITY_DEFAULT;
  m_fBeat[QV_ITEMBEAT_PAD_START] = 0.0;
  m_fBeat[QV_ITEMBEAT_PAD_END] = 0.125;
}

boost::shared_ptr<QvGeoPole> QvGeoPole::NewCopy() {
  return Make<QvGeoPole>(*this);
}

// Goes through the virtual NewCopy, so a derived pole that overrides NewCopy is copied as its own
// type here too.
boost::shared_ptr<QvItem> QvGeoPole::Get_spNewCopy() { return NewCopy(); }

bool QvGeoPole::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvGeoPole> spPole = boost::dynamic_pointer_cast<QvGeoPole>(spItem)) *this = *spPole;
  return true;
}

// ---- Links --------------------------------------------------------------------------------------

boost::shared_ptr<QvGeoKeyframe> QvGeoPole::Get_spGeoKeyframe() { return m_wpGeoKeyframe.lock(); }
void QvGeoPole::Set_spGeoKeyframe(boost::shared_ptr<QvGeoKeyframe> spKeyframe) { m_wpGeoKeyframe = spKeyframe; }
boost::shared_ptr<QvItem> QvGeoPole::Get_spParentItem() { return m_wpParentItem.lock(); }
// Sets the pole's side of the link alone; the channel's own list of poles is not touched.
void QvGeoPole::Set_spParentItem(boost::shared_ptr<QvItem> spParent) { m_wpParentItem = spParent; }

boost::shared_ptr<QvDragHandle> QvGeoPole::Get_spDragHandle(qvDragHandle eHandle) {
  const int k = static_cast<int>(eHandle);
  if (k < 0 || k >= static_cast<int>(m_nDragHandles)) return {};
  return m_spDragHandle[k];
}

// The pointer leads into the pole itself and is valid no longer than the pole lives.
QvBBox* QvGeoPole::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  if (k < 0 || k >= QV_ITEMBBOX_COUNT) return nullptr;
  return &m_bbox[k];
}

void QvGeoPole::Set_fKey(double fKey) {
  // NaN needs its own test: it is unequal to every number, so it would pass as a change and then
  // break the ordering by key.
  if (std::isnan(fKey) || fKey == m_fKey) return;
  m_fKey = fKey;
  Set_bModified(true);
  // The new key must be stored before this call, since the channel sorts by it. A pole without a
  // channel just keeps its key.
  if (const boost::shared_ptr<QvGeoChannel> spChannel = boost::dynamic_pointer_cast<QvGeoChannel>(Get_spParentItem()))
    spChannel->Sync_mapGeoPoles();
}

// ---- Naming and state ---------------------------------------------------------------------------

std::wstring QvGeoPole::Get_wszName() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  return spParent ? spParent->Get_wszName() : std::wstring(L"Unnamed");
}

void QvGeoPole::Set_bSelected(bool bSelected) { m_bSelected = bSelected; }

void QvGeoPole::Set_bModified(bool bModified) {
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Clearing the flag stays with this pole, because other poles of the channel may still be
  // modified.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

// ---- Inspector ----------------------------------------------------------------------------------

namespace {

// The row order is tied to s_poleFields and s_ziTimeRow; moving a row means changing all three
// together.
const qvAnimInspectorRow s_poleRows[] = {
    {L"Value:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Time:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Angle L:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Angle R:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Length L:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
    {L"Length R:", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES},
};
// This count also sizes s_poleFields, so a row added without its field would leave a null member
// pointer there.
constexpr unsigned s_nPoleRows = sizeof(s_poleRows) / sizeof(s_poleRows[0]);

// The field shown in row r, whose value is entry 2r+1.
double QvGeoPole::*const s_poleFields[s_nPoleRows] = {&QvGeoPole::m_fValue,   &QvGeoPole::m_fKey,
                                                      &QvGeoPole::m_fAngleL,  &QvGeoPole::m_fAngleR,
                                                      &QvGeoPole::m_fLengthL, &QvGeoPole::m_fLengthR};
constexpr int kPolePage = 0;  // "Main", the pole's one page
constexpr unsigned s_ziTimeRow = 1;

}  // namespace

bool QvGeoPole::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvGeoChannel::Build_InspectorPage(spSheet, s_poleRows, s_nPoleRows);
  spSheet->m_wszTitle = bMultiple ? L"Multiple Poles" : L"Pole";
  // Value is written to entry 1, Time to entry 3, and so on up to Length R in row 5, entry 11.
  // With several poles selected these are still this pole's values; the flag changes just the
  // title.
  for (unsigned r = 0; r < s_nPoleRows; ++r)
    spSheet->SetInspectorPageEntry_f(kPolePage, static_cast<int>(2 * r + 1), this->*s_poleFields[r]);
  return true;
}

// A number that is not finite is refused: it has no place among the keys or on a tangent.
bool QvGeoPole::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                        bool /*bFromPanel*/) {
  if (!spEntry) return false;
  const int ziEntry = spEntry->m_ziEntry;
  const double f = spEntry->m_f;
  // Odd entries hold the values. Entry 3 gives row 3 / 2 = 1, the time; entry 7 gives row 3, Angle
  // R; entry 13 gives row 6, which is past the table and ignored.
  if (ziPage == kPolePage && ziEntry > 0 && ziEntry % 2 == 1 && std::isfinite(f)) {
    const unsigned r = static_cast<unsigned>(ziEntry / 2);
    // The key takes the route through Set_fKey so that the channel is re-sorted; the other fields
    // have no bearing on the order.
    if (r == s_ziTimeRow) {
      Set_fKey(f);
    } else if (r < s_nPoleRows && this->*s_poleFields[r] != f) {
      this->*s_poleFields[r] = f;
      Set_bModified(true);
    }
  }
  // Refilling after a refused entry puts the value the pole really holds back on the sheet.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
