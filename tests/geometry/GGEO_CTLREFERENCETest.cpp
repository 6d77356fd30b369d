// Control references read and write the vertices of points, curves, meshes and items without
// vertices, in their own and in world coordinates through the item's context; groups share or copy
// them, name them and show their index ranges. And the extrusion record's 255 curves.
#include "geometry/GGEO_CTLREFERENCE.h"

#include "basics/QvScopedValue.h"
#include "geometry/GCONTRUCTION_HISTORY.h"
#include "geometry/GGEO_CSCURVE.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// An item's context: x doubled, then moved by (10, 0, 0).
void SetContext(QvItem& item) {
  // Row and column count from 1, and the move sits in column 4, so a point's x becomes 2x + 10.
  QvMatrix4f m;
  m.Set(2.0, 1, 1);
  m.Set(10.0, 1, 4);
  item.SaveCurrentContext(&m);
}

}  // namespace

TEST(QvCtlReference, WorldPositionsGoThroughTheContextBothWaysInEitherControlMode) {
  // The curve control mode is a global setting, so the scoped value puts it back after each pass
  // and other tests do not inherit it.
  for (const int eCtlMode : {0, 1}) {
    QvScopedValue<int> mode(QvItem::m_systemInfo.m_eCurveCtlMode, eCtlMode);
    const auto spPoint = Make<QvPoint>(1.0, 2.0, 3.0, QV_POINTSTYLE_DEFAULT);
    SetContext(*spPoint);
    QvCtlReference ref;
    ASSERT_TRUE(ref.Set(spPoint, nullptr, 1, 1, 1));
    QvVector4f v;
    ASSERT_TRUE(ref.GetReferencePos(&v, false));
    // With false the position is in world coordinates: 2 * 1 + 10 = 12. With true the item's own x
    // = 1 comes back untouched.
    EXPECT_EQ(v.m_fX, 12.0) << eCtlMode;
    ASSERT_TRUE(ref.GetReferencePos(&v, true));
    EXPECT_EQ(v.m_fX, 1.0) << eCtlMode;
    // A world position written back comes back to the item's own coordinates.
    QvVector4f vWorld(14.0, 2.0, 3.0);
    ASSERT_TRUE(ref.SetReferencePos(&vWorld, false));
    // The inverse of the context is applied on writing: (14 - 10) / 2 = 2.
    EXPECT_EQ(spPoint->Get_vVertex().m_fX, 2.0) << "control mode " << eCtlMode;
    QvMatrix4f mIdentity;
    // An identity transform still takes the vertex through the context and back, so this shows
    // that the round trip does not shift it.
    ASSERT_TRUE(ref.TransformReferencePos(&mIdentity));
    EXPECT_EQ(spPoint->Get_vVertex().m_fX, 2.0) << eCtlMode;
  }
}

TEST(QvCtlReference, EachKindOfItemAnswersForItsOwnVertex) {
  // A mesh vertex, 1-based; beyond the vertices nothing is read or written.
  const auto spMesh = Make<QvPolyMesh>();
  ASSERT_TRUE(spMesh->Gen_Cube(1.0, false));
  QvCtlReference ref;
  ref.Set(spMesh, nullptr, 7, 1, 1);
  QvVector4f v;
  ASSERT_TRUE(ref.GetReferencePos(&v, true));
  EXPECT_EQ(v.m_fX, 1.0);
  EXPECT_EQ(v.m_fY, 1.0);
  QvVector4f vNew(3.0, 3.0, 3.0);
  ASSERT_TRUE(ref.SetReferencePos(&vNew, true));
  double x = 0.0, y = 0.0, z = 0.0;
  // Reads the mesh itself rather than the reference, so the write is known to have reached the
  // item.
  spMesh->Get_vVertex(&x, &y, &z, 7);
  EXPECT_EQ(x, 3.0);
  // The cube has 8 vertices, which makes 9 the first index beyond them.
  ref.Set(spMesh, nullptr, 9, 1, 1);
  // The marker value shows that a failed read leaves the caller's vector as it was.
  QvVector4f vUntouched(-7.0, 0.0, 0.0);
  EXPECT_FALSE(ref.GetReferencePos(&vUntouched, true));
  EXPECT_EQ(vUntouched.m_fX, -7.0);

  // A curve's control point; an index beyond them answers false rather than stopping the program.
  const auto spCurve = Make<QvNuCurve>(4);
  QvVector4f vCtl(5.0, 6.0, 7.0);
  spCurve->Set_vVertex(&vCtl, 2);
  ref.Set(spCurve, nullptr, 2, 1, 1);
  ASSERT_TRUE(ref.GetReferencePos(&v, true));
  EXPECT_EQ(v.m_fY, 6.0);
  // The curve was made with four control points, so 5 is just past the end; both reading and
  // writing must refuse it.
  ref.Set(spCurve, nullptr, 5, 1, 1);
  EXPECT_FALSE(ref.GetReferencePos(&v, true));
  EXPECT_FALSE(ref.SetReferencePos(&vCtl, true));

  // A cubic spline curve has no vertex here: the origin through the context, nothing written.
  const auto spSpline = Make<QvCsCurve>();
  SetContext(*spSpline);
  ref.Set(spSpline, nullptr, 1, 1, 1);
  // The origin goes through the context as a point with w = 1, so the move applies: 2 * 0 + 10 =
  // 10.
  ASSERT_TRUE(ref.GetReferencePos(&v, false));
  EXPECT_EQ(v.m_fX, 10.0);
  EXPECT_EQ(v.m_fW, 1.0);
  // Writing reports success although the spline stores nothing, so true does not prove that a
  // vertex changed.
  EXPECT_TRUE(ref.SetReferencePos(&vNew, false));

  // Items without normals: the context's x axis, unit length.
  const auto spPoint = Make<QvPoint>();
  SetContext(*spPoint);
  ref.Set(spPoint, nullptr, 1, 1, 1);
  ASSERT_TRUE(ref.GetReferencePosNormal(&v, false, false));
  // A direction is not moved by the context, and its doubled length is scaled back to 1: (2, 0, 0)
  // becomes (1, 0, 0).
  EXPECT_EQ(v.m_fX, 1.0);
  EXPECT_EQ(v.m_fY, 0.0);

  // Reset lets go of the item, after which all three calls fail, and sets the index back to 1.
  ref.Reset();
  EXPECT_FALSE(ref.GetReferencePos(&v, true));
  EXPECT_FALSE(ref.SetReferencePos(&v, true));
  EXPECT_FALSE(ref.GetReferencePosNormal(&v, false, false));
  EXPECT_EQ(ref.m_i, 1);
}

TEST(QvCtlReferenceGroup, CopiesShareTheReferencesAndAssignmentCopiesThem) {
  // Design mode would change the number of inspector pages checked below; the old setting returns
  // when the test ends.
  QvScopedValue<bool> design(QvItem::m_systemInfo.m_bDesignMode, false);
  const auto spGroup = Make<QvCtlReferenceGroup>();
  // Numbered by the kind's counter, which the new group has just counted up.
  wchar_t wsz[32];
  // The expected name must be formed before another group is made, since that would move the
  // counter on.
  std::swprintf(wsz, 32, L"CtlRef%02i", QvItem::m_nNameCount[QV_ITEMTYPE_CTLREFGROUP]);
  EXPECT_EQ(spGroup->Get_wszName(), wsz);
  EXPECT_EQ(spGroup->Get_eItemType(), 7);
  EXPECT_EQ(spGroup->Get_szMinMax_ijk(), "[0,0],[0,0]");
  const auto spPoint = Make<QvPoint>();
  // The indexes are out of order so that the range has to come from a real minimum and maximum: i
  // runs over 3, 1, 2 and j over 1, 2, 1.
  for (const auto& [i, j] : {std::pair<int, int>{3, 1}, {1, 2}, {2, 1}}) {
    const auto spRef = boost::make_shared<QvCtlReference>();
    spRef->Set(spPoint, nullptr, i, j, 1);
    spGroup->Add(spRef);
  }
  EXPECT_EQ(spGroup->Get_szMinMax_ijk(), "[1,3],[1,2]");
  EXPECT_EQ(spGroup->Get_nTotal(), 3);

  const auto spShared = boost::dynamic_pointer_cast<QvCtlReferenceGroup>(spGroup->Get_spNewCopy());
  ASSERT_TRUE(spShared);
  // Changes the first reference through the copy. The group sees 9 because both lists point at the
  // same object.
  spShared->Get_lspReferences().front()->m_i = 9;
  EXPECT_EQ(spGroup->Get_lspReferences().front()->m_i, 9) << "the copy shares the reference objects";
  const auto spAssigned = Make<QvCtlReferenceGroup>(L"Mine");
  EXPECT_EQ(spAssigned->Get_wszName(), L"Mine");
  ASSERT_TRUE(spAssigned->Assign(spGroup));
  // The same edit on the assigned group must not reach the source, whose first index stays 9.
  spAssigned->Get_lspReferences().front()->m_i = 4;
  EXPECT_EQ(spGroup->Get_lspReferences().front()->m_i, 9) << "assignment gives independent copies";
  EXPECT_EQ(spAssigned->Get_nTotal(), 3);
  // An item of another kind is reported as success; null is what gives false.
  EXPECT_TRUE(spAssigned->Assign(spPoint));
  EXPECT_FALSE(spAssigned->Assign(nullptr));
  spAssigned->RemoveAllItems();
  EXPECT_EQ(spAssigned->Get_nTotal(), 0);

  for (const bool bMultiple : {false, true}) {
    const auto spSheet = boost::make_shared<QvInspectorSheet>();
    ASSERT_TRUE(spGroup->UpdateInspectorSheet(spSheet, bMultiple));
    EXPECT_EQ(spSheet->m_wszTitle, bMultiple ? L"Multi Ctl Ref Groups" : L"Ctl Ref Group");
    EXPECT_EQ(spSheet->m_nPages, 1) << "no Design page outside design mode";
    const auto spPage = spSheet->Get_spPage(0);
    EXPECT_EQ(spPage->Get_spEntry(2)->m_wszLabel, L"nselect:");
    EXPECT_EQ(spPage->Get_spEntry(3)->m_i, 0);
    EXPECT_EQ(spPage->Get_spEntry(5)->m_i, 3);
    // The first reference went from 3 to 9 through the shared copy, so i now covers 9, 1 and 2.
    EXPECT_EQ(spPage->Get_spEntry(7)->m_wsz, L"[1,9],[1,2]");
  }
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  spGroup->UpdateInspectorSheet(spSheet, false);
  const auto spEntry = boost::make_shared<QvInspectorEntry>();
  // Entry 1 is the name field; the edit has to change the group and also refill the sheet, which
  // the last check reads again.
  spEntry->m_ziEntry = 1;
  spEntry->m_wsz = L"Frets";
  ASSERT_TRUE(spGroup->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                               QvItem::kReplayedEdit));
  EXPECT_EQ(spGroup->Get_wszName(), L"Frets");
  EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(1)->m_wsz, L"Frets");
}

TEST(QvExtrudeHistory, TheRecordHoldsAtMost255CurvesAndComparesIdentitiesWithoutPickColours) {
  QvExtrudeHistory history;
  QvId zero;
  EXPECT_FALSE(history.IsCurveUsed(zero));
  EXPECT_TRUE(history.IsSurfaceUsed(zero)) << "a fresh record's surface is the empty identity";
  QvId surface;
  surface.m_eType = QV_ITEMTYPE_SURFACE;
  surface.m_ziIndex = 4;
  surface.m_ziParentIndex = 2;
  history.Reset(surface, QvExtrudeHistory::kCommandExtrude, true, false, false);
  QvId samePicked = surface;
  // The pick colour is left out of the comparison, so an identity still matches after picking has
  // changed it, while a different parent index below does not.
  samePicked.m_fPickR = 0.5f;
  EXPECT_TRUE(history.IsSurfaceUsed(samePicked));
  QvId otherParent = surface;
  otherParent.m_ziParentIndex = 3;
  EXPECT_FALSE(history.IsSurfaceUsed(otherParent));
  // Fills the record to its limit with indexes 0 to 254.
  for (int k = 0; k < 255; ++k) {
    QvId curve;
    curve.m_eType = QV_ITEMTYPE_CURVE;
    curve.m_ziIndex = static_cast<std::uint32_t>(k);
    ASSERT_TRUE(history.AddEntry(curve)) << k;
  }
  QvId extra;
  extra.m_eType = QV_ITEMTYPE_CURVE;
  // An index not used in the loop, so the refusal comes from the full record and not from a
  // repeated curve.
  extra.m_ziIndex = 1000;
  EXPECT_FALSE(history.AddEntry(extra));
  EXPECT_EQ(history.Get_nCurves(), 255);
  EXPECT_FALSE(history.IsCurveUsed(extra));
  QvId curve7;
  curve7.m_eType = QV_ITEMTYPE_CURVE;
  curve7.m_ziIndex = 7;
  EXPECT_TRUE(history.IsCurveUsed(curve7));
  // The surface is the same as before, so the curves are forgotten because of the reset itself and
  // not because of a new surface.
  history.Reset(surface, QvExtrudeHistory::kCommandExtrude, false, true, false);
  EXPECT_FALSE(history.IsCurveUsed(curve7)) << "a new record forgets the curves";
  EXPECT_EQ(history.Get_nCurves(), 0);
}
