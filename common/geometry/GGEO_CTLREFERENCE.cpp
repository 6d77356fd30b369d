// Control references and their groups: reading and writing the referenced vertex by the item's
// kind, the markers, and the group's inspector pages.
#include "geometry/GGEO_CTLREFERENCE.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace {

// Whether (i, j) names a control point of the item; kinds with no vertex of their own answer true
// (they read the origin and write nothing).
bool Get_bIndexInItem(QvItem& item, int i, int j) {
  // The surface is checked in both directions, the curve and the mesh by i alone. The curve's
  // limit comes from its current control mode, so the same index can be valid in one mode and
  // refused in another.
  switch (item.Get_eItemType()) {
    case QV_ITEMTYPE_CURVE: {
      const QvNuCurve* p = dynamic_cast<QvNuCurve*>(&item);
      return p && i >= 1 && i <= p->GetCtlMode_npts();
    }
    case QV_ITEMTYPE_SURFACE: return i >= 1 && j >= 1 && i <= item.Get_xpts() && j <= item.Get_ypts();
    case QV_ITEMTYPE_POLYMESH: return i >= 1 && i <= item.Get_xpts();
    default: return true;
  }
}

}  // namespace

// ---- References ----

boost::shared_ptr<QvCtlReference> QvCtlReference::Get_spNewCopy() { return boost::make_shared<QvCtlReference>(*this); }

void QvCtlReference::Reset() {
  m_spItem.reset();
  m_pMatrix = nullptr;
  m_i = m_j = m_k = 1;
  m_bSelected = false;
}

bool QvCtlReference::Set(const boost::shared_ptr<QvItem>& spItem, QvMatrix4f* pMatrix, int i, int j, int k) {
  assert(spItem && "spItem");
  if (!spItem) return false;
  // The identity is copied beside the pointer, which is why it can outlast a Reset.
  m_id = spItem->Get_id();
  m_spItem = spItem;
  // Kept as a plain pointer that this class does not delete, so its owner must outlive its use.
  // Positions are converted with the item's context matrix, not with this one.
  m_pMatrix = pMatrix;
  // The indices are stored unchecked. Each read or write of the position checks them against the
  // item as it is then, so a reference starts to fail if its item later loses the point.
  m_i = i;
  m_j = j;
  m_k = k;
  m_bSelected = false;
  return true;
}

bool QvCtlReference::GetReferencePos(QvVector4f* pv, bool bOwnCoordinates) {
  if (!m_spItem || !pv || !Get_bIndexInItem(*m_spItem, m_i, m_j)) return false;
  // The origin is the answer for kinds without a case below, and also when a cast fails.
  QvVector4f v(0.0, 0.0, 0.0, 1.0);
  QvItem& item = *m_spItem;
  switch (item.Get_eItemType()) {
    case QV_ITEMTYPE_POINT:
      if (QvPoint* p = dynamic_cast<QvPoint*>(&item)) v = p->Get_vVertex();
      break;
    case QV_ITEMTYPE_CURVE:
      if (QvNuCurve* p = dynamic_cast<QvNuCurve*>(&item)) p->GetCtlModeVertex(&v, m_i);
      break;
    case QV_ITEMTYPE_SURFACE:
    case QV_ITEMTYPE_POLYMESH: item.Get_vVertex(&v, m_i, m_j, static_cast<qvPtDomain>(0)); break;
    default: break;
  }
  // W is set to 1 before the context is applied, so that the matrix's translation takes full
  // effect; a weight read from the item does not reach the caller.
  v.m_fW = 1.0;
  if (!bOwnCoordinates) v = item.Get_mContext().MultVecProjected(v);
  *pv = v;
  return true;
}

bool QvCtlReference::SetReferencePos(QvVector4f* pv, bool bOwnCoordinates) {
  if (!m_spItem || !pv || !Get_bIndexInItem(*m_spItem, m_i, m_j)) return false;
  QvItem& item = *m_spItem;
  // Both control modes: a world position is the context's image of the item's own, as read.
  QvVector4f p = bOwnCoordinates ? *pv : item.Get_mContext().GetInverse().MultVecProjected(*pv);
  // From here p is in the item's own coordinates, whichever kind the caller passed, and *pv itself
  // stays unchanged.
  switch (item.Get_eItemType()) {
    case QV_ITEMTYPE_POINT:
      if (QvPoint* pPoint = dynamic_cast<QvPoint*>(&item)) pPoint->Set_vVertex(&p);
      break;
    case QV_ITEMTYPE_CURVE:
      if (QvNuCurve* pCurve = dynamic_cast<QvNuCurve*>(&item)) pCurve->SetCtlModeVertex(&p, m_i, true);
      break;
    case QV_ITEMTYPE_SURFACE:
      item.Set_vVertex(&p, m_i, m_j, static_cast<qvPtDomain>(0));
      // The flag is raised after the new point is stored, and for surfaces only; the other kinds
      // are written through calls of their own classes.
      item.Set_bApproxUpdateFlag(true);
      break;
    case QV_ITEMTYPE_POLYMESH:
      if (QvPolyMesh* pMesh = dynamic_cast<QvPolyMesh*>(&item)) pMesh->Restore(m_i, m_j, &p, nullptr);
      break;
    // Nothing is written for other kinds, yet the result is true, so true alone does not prove
    // that a vertex moved.
    default: break;
  }
  return true;
}

bool QvCtlReference::GetReferencePosNormal(QvVector4f* pv, bool, bool) {
  if (!m_spItem || !pv) return false;
  // The default is the x axis in the item's own coordinates. It goes through the context like a
  // mesh normal, so a rotated item returns a rotated axis.
  QvVector4f n(1.0, 0.0, 0.0, 0.0);
  if (m_spItem->Get_eItemType() == QV_ITEMTYPE_POLYMESH)
    if (QvPolyMesh* pMesh = dynamic_cast<QvPolyMesh*>(m_spItem.get())) pMesh->Get_vNormal(m_i, &n);
  // With W at 0 the context's translation has no effect on the direction.
  n.m_fW = 0.0;
  n = m_spItem->Get_mContext().MultVec(&n);
  const double fLen = std::sqrt(n.m_fX * n.m_fX + n.m_fY * n.m_fY + n.m_fZ * n.m_fZ);
  // The context may scale, so the length is brought back to 1: (2, 0, 0) becomes (1, 0, 0). A zero
  // vector is passed on as it is, which avoids dividing by zero.
  if (fLen != 0.0) n.Set(n.m_fX / fLen, n.m_fY / fLen, n.m_fZ / fLen, n.m_fW);
  *pv = n;
  return true;
}

bool QvCtlReference::TransformReferencePos(QvMatrix4f* pm) {
  QvVector4f v;
  // The whole move is done in world coordinates, with the context applied on reading and undone on
  // writing. If the context shifts x by 10 and the item stores -8, the world x is 2; a matrix
  // adding 5 makes it 7, and -3 is stored.
  if (!pm || !GetReferencePos(&v, false)) return false;
  v = pm->MultVecProjected(v);
  return SetReferencePos(&v, false);
}

bool QvCtlReference::Draw_GL(qvGeoDrawMode eMode, bool, QvPARENT_DRAW_STRUCT*, int) {
  QvVector4f p;
  // A reference without an item, or with an index its item no longer has, draws nothing and still
  // returns true. The position asked for is the world one, so the item's context is already in it.
  if (!GetReferencePos(&p, false)) return true;
  const QvSystemInfo& info = QvItem::m_systemInfo;
  if (eMode == QV_GEODRAWMODE_SHADED) {
    QvPipelineGL::DrawPolySpheres_GL(p.m_fX, p.m_fY, p.m_fZ, 0, info.m_fRefMarkerSize,
                                     m_bSelected ? QV_COLORINDEX_GREEN : QV_COLORINDEX_DARK_BLUE, eMode);
  } else {
    // The colour works out to green (0, 1, 0) when selected and to a pale blue (0.5, 0.5, 1)
    // otherwise.
    QvGeoGL::Point_GL_3D(m_bSelected ? 0.0f : 0.5f, m_bSelected ? 1.0f : 0.5f, 1.0f - (m_bSelected ? 1.0f : 0.0f), 1.0f,
                         static_cast<float>(p.m_fX), static_cast<float>(p.m_fY), static_cast<float>(p.m_fZ), 3.0f);
  }
  // The three lines start at the vertex and follow the world axes, not the item's: x red, y green,
  // z blue.
  if (m_bSelected) {
    const float x = static_cast<float>(p.m_fX), y = static_cast<float>(p.m_fY), z = static_cast<float>(p.m_fZ);
    const float l = info.m_fRefAxisLength;
    QvGeoGL::Line_GL_3D(1.0f, 0.0f, 0.0f, 1.0f, x, y, z, x + l, y, z, 1.0f);
    QvGeoGL::Line_GL_3D(0.0f, 1.0f, 0.0f, 1.0f, x, y, z, x, y + l, z, 1.0f);
    QvGeoGL::Line_GL_3D(0.0f, 0.0f, 1.0f, 1.0f, x, y, z, x, y, z + l, 1.0f);
  }
  return true;
}

void QvCtlReference::DeleteAll(QvCtlReferenceList* plsp, bool bRelease) {
  if (!plsp) return;
  if (bRelease)
    for (boost::shared_ptr<QvCtlReference>& sp : *plsp) sp.reset();
  // Clearing the list gives up its shares with or without bRelease. A reference also held
  // elsewhere lives on until its last holder lets go.
  plsp->clear();
}

void QvCtlReference::CopyItem(const QvCtlReferenceList* plspSource, QvCtlReferenceList* plspTarget, bool bClear) {
  if (!plspSource || !plspTarget) return;
  if (bClear && !plspTarget->empty()) DeleteAll(plspTarget, true);
  // Copy first: the source may be the target.
  QvCtlReferenceList lspCopies;
  // Collecting the copies in a separate list keeps the loop finite when a list is appended to
  // itself: A, B becomes A, B and a copy of each. Empty entries are dropped on the way.
  for (const boost::shared_ptr<QvCtlReference>& sp : *plspSource)
    if (sp) lspCopies.push_back(sp->Get_spNewCopy());
  // splice moves the list nodes themselves, so no reference is copied a second time.
  plspTarget->splice(plspTarget->end(), lspCopies);
}

// ---- Groups ----

QvCtlReferenceGroup::QvCtlReferenceGroup(const wchar_t* wszName) : QvItem(QV_ITEMTYPE_CTLREFGROUP) {
  // Only a null name asks for a generated one; an empty string is kept as the name. The counter is
  // read here, not advanced: a count of 7 gives "CtlRef07".
  m_wszName = wszName ? std::wstring(wszName)
                      : (boost::wformat(L"CtlRef%02i") % QvItem::m_nNameCount[QV_ITEMTYPE_CTLREFGROUP]).str();
}

// Because the reference objects are shared, a change to one's index or selection shows in both
// groups. The item base is built anew as a group rather than copied from the source.
QvCtlReferenceGroup::QvCtlReferenceGroup(const QvCtlReferenceGroup& source)
    : QvItem(QV_ITEMTYPE_CTLREFGROUP), m_wszName(source.m_wszName), m_lspReferences(source.m_lspReferences) {
  m_bSelected = source.m_bSelected;
}

QvCtlReferenceGroup& QvCtlReferenceGroup::operator=(const QvCtlReferenceGroup& source) {
  // Without this check, assigning a group to itself would empty the list before anything was
  // copied from it.
  if (this == &source) return *this;
  m_wszName = source.m_wszName;
  m_bSelected = source.m_bSelected;
  // The copies are new reference objects but still hold the same items, so moving a vertex through
  // either group changes the same geometry.
  QvCtlReference::CopyItem(&source.m_lspReferences, &m_lspReferences, true);
  return *this;
}

QvCtlReferenceGroup::~QvCtlReferenceGroup() { QvCtlReference::DeleteAll(&m_lspReferences, true); }

boost::shared_ptr<QvItem> QvCtlReferenceGroup::Get_spNewCopy() { return NewCopy_As<QvCtlReferenceGroup>(); }

bool QvCtlReferenceGroup::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // An item of another class leaves the group as it was and still gives true; only a null item
  // gives false.
  if (const boost::shared_ptr<QvCtlReferenceGroup> sp = boost::dynamic_pointer_cast<QvCtlReferenceGroup>(spItem))
    *this = *sp;
  return true;
}

void QvCtlReferenceGroup::RemoveAllItems() {
  if (!m_lspReferences.empty()) QvCtlReference::DeleteAll(&m_lspReferences, true);
}

bool QvCtlReferenceGroup::Get_MinMax_ijk(int* piMin, int* piMax, int* pjMin, int* pjMax) const {
  int aMinMax[4] = {0, 0, 0, 0};
  bool bFirst = true;
  for (const boost::shared_ptr<QvCtlReference>& sp : m_lspReferences) {
    if (!sp) continue;
    // The first reference supplies the starting values. Starting from the zeros would hold the
    // minimum at 0: references (3, 1) and (5, 2) must give [3,5],[1,2], not [0,5],[0,2].
    if (bFirst) {
      aMinMax[0] = aMinMax[1] = sp->m_i;
      aMinMax[2] = aMinMax[3] = sp->m_j;
      bFirst = false;
      continue;
    }
    aMinMax[0] = std::min(aMinMax[0], sp->m_i);
    aMinMax[1] = std::max(aMinMax[1], sp->m_i);
    aMinMax[2] = std::min(aMinMax[2], sp->m_j);
    aMinMax[3] = std::max(aMinMax[3], sp->m_j);
  }
  // Each output may be null when the caller does not need it. Despite the name, the k index takes
  // no part.
  if (piMin) *piMin = aMinMax[0];
  if (piMax) *piMax = aMinMax[1];
  if (pjMin) *pjMin = aMinMax[2];
  if (pjMax) *pjMax = aMinMax[3];
  return true;
}

std::string QvCtlReferenceGroup::Get_szMinMax_ijk() const {
  int a[4];
  Get_MinMax_ijk(&a[0], &a[1], &a[2], &a[3]);
  return (boost::format("[%i,%i],[%i,%i]") % a[0] % a[1] % a[2] % a[3]).str();
}

bool QvCtlReferenceGroup::Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) {
  // The result of each reference is ignored, so one that cannot be drawn does not stop the rest.
  for (const boost::shared_ptr<QvCtlReference>& sp : m_lspReferences)
    if (sp) sp->Draw_GL(eMode, bFlag, pParent, iFlag);
  return true;
}

namespace {

constexpr int kGroupPageMain = 0;  // "Main", the group's first page, before "Design"
// The value entries of the main page, each after its label.
enum : int {
  // These numbers are row positions in s_aReferenceMainRows, counted from 0 with the labels
  // included. Adding or moving a row there means renumbering here, or values will land in the
  // wrong entries.
  kGroupName = 1,      // the group's name
  kGroupSelected = 3,  // how many of its references are selected, shown only
  kGroupTotal = 5,     // how many it holds, shown only
  kGroupContent = 7    // its content as text, shown only
};

const qvInspectorRow s_aReferenceMainRows[] = {
    {L"Name:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 0, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 0, 1, 3, 3},
    {L"nselect:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 2, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 2, 1, 3, 3},
    {L"ntotal:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 3, 0, 1, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 3, 1, 3, 3},
    {L"Content:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 4, 0, 3, 3},
    {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, 5, 0, 4, 4},
    {L"Restore", QV_UICONTROL_BUTTON, QV_UIREFRESH_VIEW_BOXES, 8, 1, 3, 4},
};
const qvInspectorRow s_aReferenceDesignRows[] = {
    {L"Show SymbName", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 0, 0, 4, 4},
    {L"Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 2, 4},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_SELECTION, 1, 1, 4, 4},
};

}  // namespace

bool QvCtlReferenceGroup::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  assert(spSheet && "UpdateInspectorSheet: no sheet");
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  // The pages are built once for each sheet, while the values below are refilled on every call.
  // "Main" must be added first because kGroupPageMain is 0. "Design" depends on the mode at the
  // time the sheet is built; switching the mode later does not change a sheet that has its pages.
  if (sheet.m_nPages == 0) {
    sheet.Add_spPage_FromRows(L"Main", s_aReferenceMainRows, static_cast<int>(sizeof(s_aReferenceMainRows) / sizeof(s_aReferenceMainRows[0])));
    if (m_systemInfo.m_bDesignMode)
      sheet.Add_spPage_FromRows(L"Design", s_aReferenceDesignRows,
                                static_cast<int>(sizeof(s_aReferenceDesignRows) / sizeof(s_aReferenceDesignRows[0])));
  }
  sheet.m_wszTitle = bMultiple ? L"Multi Ctl Ref Groups" : L"Ctl Ref Group";
  sheet.SetInspectorPageEntry_wsz(kGroupPageMain, kGroupName, m_wszName.c_str());
  sheet.SetInspectorPageEntry_i(kGroupPageMain, kGroupSelected, Get_nSelected());
  sheet.SetInspectorPageEntry_b(kGroupPageMain, kGroupSelected, true);
  sheet.SetInspectorPageEntry_i(kGroupPageMain, kGroupTotal, Get_nTotal());
  sheet.SetInspectorPageEntry_b(kGroupPageMain, kGroupTotal, true);
  // The text needs a name of its own, since both iterators below must come from the same string.
  // Widening it character by character is enough for digits, signs, brackets and commas.
  const std::string sz = Get_szMinMax_ijk();
  sheet.SetInspectorPageEntry_wsz(kGroupPageMain, kGroupContent, std::wstring(sz.begin(), sz.end()).c_str());
  sheet.SetInspectorPageEntry_b(kGroupPageMain, kGroupContent, true);
  return true;
}

bool QvCtlReferenceGroup::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                                  boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool,
                                                  bool) {
  // The other entries are display values, so an edit to them is accepted without effect and the
  // result is still true.
  if (spEntry && ziPage == kGroupPageMain && spEntry->m_ziEntry == kGroupName) Set_wszName(spEntry->m_wsz.c_str());
  // Refreshing comes after the name is stored, so the sheet shows the new one.
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
