// The transform item: its local matrix against textbook rotations and against GL's own product, the
// clamps of its setters, the cached inverse, channels bound to the right item, a damaged notation,
// the inspector, the widget drag and the print-out.
#include "geometry/GGEO_TRANSFORM.h"

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Channels refer to their source item by shared pointer, so tests of channels, copies and the
// inspector take a shared transform; tests of plain values keep theirs on the stack.
boost::shared_ptr<QvTransform> NewTransform() {
  const boost::shared_ptr<QvTransform> sp = Make<QvTransform>();
  return sp;
}

// Maps a point, so a translation in the matrix takes effect.
QvVector4f Apply(const QvMatrix4f& m, double x, double y, double z) {
  QvVector4f out;
  m.MultVec(x, y, z, &out);
  return out;
}

// Compares the three coordinates within 1e-6 and leaves the fourth component unchecked.
void ExpectNear(const QvVector4f& v, double x, double y, double z) {
  EXPECT_NEAR(v.m_fX, x, 1e-6);
  EXPECT_NEAR(v.m_fY, y, 1e-6);
  EXPECT_NEAR(v.m_fZ, z, 1e-6);
}

// Splits at line feeds. A trailing line feed adds no empty last line, so the size is the number of
// printed lines.
std::vector<std::wstring> Lines(const std::wstring& wszText) {
  std::vector<std::wstring> v;
  std::wstringstream ss(wszText);
  for (std::wstring wsz; std::getline(ss, wsz);) v.push_back(wsz);
  return v;
}

TEST(QvTransform, ScalesThenRotatesThenTranslates) {
  QvTransform t;
  QvMatrix4f m;
  t.GetLocalTransfoMatrix(false, &m);
  // A new transform must give the default matrix exactly, without a tolerance.
  EXPECT_EQ(m, QvMatrix4f());
  t.Set_vTranslation(1.0, 2.0, 3.0, false);
  t.Set_vRotation(0.0, 0.0, 90.0);
  t.Set_vScale(2.0, 2.0, 2.0);
  t.GetLocalTransfoMatrix(false, &m);
  // (1, 0, 0) scaled to (2, 0, 0), turned a quarter about z to (0, 2, 0), moved by (1, 2, 3).
  ExpectNear(Apply(m, 1.0, 0.0, 0.0), 1.0, 4.0, 3.0);
  QvMatrix4f mInverse;
  // The inverse has to undo the three steps in reverse order: it takes the image (1, 4, 3) back to
  // (1, 0, 0).
  t.GetLocalInverse(&mInverse);
  ExpectNear(Apply(mInverse, 1.0, 4.0, 3.0), 1.0, 0.0, 0.0);
  // The base matrix goes in front only when asked for.
  t.m_mBase = QvMatrix4f(10.0, 0.0, 0.0, QV_TRANSFORM_TRANSLATION);
  // Being leftmost, the base acts last on a point, so x goes from 1 to 11. Applied first, it would
  // be scaled and turned as well, and the result would be (1, 24, 3).
  t.GetLocalTransfoMatrix(true, &m);
  ExpectNear(Apply(m, 1.0, 0.0, 0.0), 11.0, 4.0, 3.0);
}

TEST(QvTransform, InTheMatrixNotationTheAnglesAreKeptButUnused) {
  QvTransform t;
  t.Set_vRotation(0.0, 0.0, 90.0);
  // Giving a rotation matrix switches the notation. The 90 degrees set before remain readable but
  // no longer enter the local matrix.
  t.Set_mRotation(QvMatrix4f());
  QvMatrix4f m;
  t.GetLocalTransfoMatrix(false, &m);
  EXPECT_EQ(m, QvMatrix4f());
  EXPECT_EQ(t.Get_vRotation().m_fZ, 90.0);
}

TEST(QvTransform, SettersClampAndTheNineValueFormStoresAsGiven) {
  struct Case {
    const char* szWhat;
    double in[3];
    double out[3];
    bool bScale;
  };
  // Zero and negative scales are both raised to 0.001, so these setters cannot mirror an item.
  // Angles are held at a full turn and not wrapped: 400 becomes 360, not 40.
  const Case aCases[] = {
      {"scale below the floor", {0.0, -1.0, 2.0}, {0.001, 0.001, 2.0}, true},
      {"angles beyond a turn", {400.0, -500.0, 30.0}, {360.0, -360.0, 30.0}, false},
  };
  for (const Case& c : aCases) {
    QvTransform t;
    if (c.bScale)
      t.Set_vScale(c.in[0], c.in[1], c.in[2]);
    else
      t.Set_vRotation(c.in[0], c.in[1], c.in[2]);
    double v[3];
    if (c.bScale)
      t.Get_vScale(&v[0], &v[1], &v[2]);
    else
      t.Get_vRotation(&v[0], &v[1], &v[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], c.out[i]) << c.szWhat << " " << i;
  }
  // The nine values are translation, scale and rotation, in that order. The zero scale is kept as
  // given, so a caller of this form gets no floor.
  QvTransform raw(0, 0, 0, 0.0, 1.0, 1.0, 0, 0, 0);
  EXPECT_EQ(raw.Get_fScale_x(), 0.0);
}

TEST(QvTransform, EveryWayOfChangingAValueDropsTheCachedInverse) {
  QvTransform t;
  t.Set_vTranslation(1.0, 0.0, 0.0, false);
  QvMatrix4f mInverse;
  // Fills the cache; without this call the checks below would have nothing to drop.
  t.GetLocalInverse(&mInverse);
  t.Set_fTrans_x(1.0);
  EXPECT_TRUE(t.Get_bInverseCached()) << "an unchanged value keeps the cache";
  t.Set_fTrans_x(2.0);
  EXPECT_FALSE(t.Get_bInverseCached());
  // A write through the address must not leave a stale inverse behind.
  t.GetLocalInverse(&mInverse);
  *t.Get_pfT(static_cast<qv3DCoord>(0)) = 5.0;
  // An assignment through a pointer runs no code of the transform, so the next inverse has to be
  // computed from the current values: it takes x = 5 back to 0.
  t.GetLocalInverse(&mInverse);
  ExpectNear(Apply(mInverse, 5.0, 0.0, 0.0), 0.0, 0.0, 0.0);
  *t.Get_pfS(static_cast<qv3DCoord>(1)) = 4.0;
  t.GetLocalInverse(&mInverse);
  // With translation 5 in x and scale 4 in y, (5, 4, 0) goes back to (0, 4 / 4, 0).
  ExpectNear(Apply(mInverse, 5.0, 4.0, 0.0), 0.0, 1.0, 0.0);
}

TEST(QvTransform, ANotationFromAFileOtherThanTheTwoKnownReadsAsTheAngles) {
  // Of these numbers 1 alone selects the matrix; the rest, negative ones included, fall back to
  // the angles.
  for (int iNotation : {0, 1, 2, 255, -1}) {
    QvTransform t;
    t.Set_eRotNotation_ForIO(iNotation);
    EXPECT_EQ(t.m_rot_notation, iNotation == 1 ? QV_ROT_NOTATION_MATRIX : QV_ROT_NOTATION_XYZ) << iNotation;
  }
}

TEST(QvTransform, ChannelsRunTranslationScaleRotationAndBindByExactName) {
  const boost::shared_ptr<QvTransform> spT = NewTransform();
  ASSERT_TRUE(spT->GeoChannels_Create(false, nullptr));
  const wchar_t* awszNames[] = {L"Trans X", L"Trans Y", L"Trans Z", L"Scale X", L"Scale Y",
                                L"Scale Z", L"Rot X",   L"Rot Y",   L"Rot Z"};
  ASSERT_EQ(spT->Get_nGeoChannels(), 9u);
  for (unsigned i = 0; i < 9; ++i) EXPECT_EQ(spT->Get_spGeoChannel(i)->Get_wszName(), awszNames[i]);
  // Creating channels again, even with the other flag, must leave nine and not eighteen.
  spT->GeoChannels_Create(true, nullptr);
  EXPECT_EQ(spT->Get_nGeoChannels(), 9u);

  const auto spScaleY = boost::make_shared<QvGeoChannel>(L"Scale Y", spT, QvGeoChannel::QvGetValueFn(),
                                                         QvGeoChannel::QvSetValueFn());
  EXPECT_TRUE(spT->GeoChannels_Bind(spScaleY));
  ASSERT_TRUE(spScaleY->Get_bSetValueBound());
  // The pole's value is -3. Applied through the bound setter it is clamped like a typed scale,
  // which shows that the channel does not write the field directly.
  spScaleY->Add_spGeoPole(boost::make_shared<QvGeoPole>(-3.0, 0.0));
  spScaleY->UpdateState_FromGeoPoles(0.0);
  EXPECT_EQ(spT->Get_fScale_y(), 0.001) << "an applied scale keeps the setter's floor";
  const auto spPosX = boost::make_shared<QvGeoChannel>(L"Pos X", spT, QvGeoChannel::QvGetValueFn(),
                                                       QvGeoChannel::QvSetValueFn());
  // A channel name, but not one of a transform's nine. The call still succeeds, and the missing
  // setter is the sign that nothing was bound.
  EXPECT_TRUE(spT->GeoChannels_Bind(spPosX));
  EXPECT_FALSE(spPosX->Get_bSetValueBound());
  EXPECT_FALSE(spT->GeoChannels_Bind(boost::shared_ptr<QvGeoChannel>()));
}

TEST(QvTransform, ACopyIsVisibleLikeItsSourceAndItsChannelsDriveTheCopy) {
  const boost::shared_ptr<QvTransform> spT = NewTransform();
  EXPECT_FALSE(spT->m_bVisible);
  spT->m_bVisible = true;
  // The name is fixed: setting another one has no effect.
  spT->Set_wszName(L"Renamed");
  EXPECT_EQ(spT->Get_wszName(), L"Transform");
  // Set before the channels are created, so that they record 7.
  spT->Set_vTranslation(7.0, 0.0, 0.0, false);
  spT->GeoChannels_Create(true, nullptr);
  const auto spCopy = boost::dynamic_pointer_cast<QvTransform>(spT->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_TRUE(spCopy->m_bVisible);
  ASSERT_EQ(spCopy->Get_nGeoChannels(), 9u);
  EXPECT_EQ(spCopy->Get_spGeoChannel(0)->Get_spSrcItem(), spCopy);
  // The two items get different values, so that applying shows which one is written. Channels
  // still tied to the source would leave the copy at 1 and turn the source to 7.
  spCopy->Set_fTrans_x(1.0);
  spT->Set_fTrans_x(2.0);
  spCopy->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(spCopy->Get_fTrans_x(), 7.0);
  EXPECT_EQ(spT->Get_fTrans_x(), 2.0) << "applying the copy's channels left the source alone";

  // Assignment between shared transforms rebinds the same way.
  const boost::shared_ptr<QvTransform> spOther = NewTransform();
  // The source's own x is 2 by now, so the 7 that comes back below can only have been carried by
  // the assigned channels.
  EXPECT_TRUE(spOther->Assign(spT));
  ASSERT_EQ(spOther->Get_nGeoChannels(), 9u);
  spOther->Set_fTrans_x(0.0);
  spOther->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(spOther->Get_fTrans_x(), 7.0);
  EXPECT_EQ(spT->Get_fTrans_x(), 2.0);
}

TEST(QvTransform, TheInspectorShowsVisibilityAndValuesAndAppliesEdits) {
  const boost::shared_ptr<QvTransform> spT = NewTransform();
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  spT->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Transforms");
  ASSERT_EQ(spSheet->m_nPages, 2);
  EXPECT_EQ(spSheet->Get_spPage(1)->m_wszTitle, L"Transfo");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 12)->m_wszLabel, L"Scale   X:");
  const auto spScale = spSheet->GetInspectorPageEntry(1, 13);
  EXPECT_TRUE(spScale->m_bClamped);
  EXPECT_EQ(spScale->m_fMin, 0.001f);
  EXPECT_EQ(spScale->m_fMax, 100000.0f);
  // The sheet is reused, and its two pages must not become four.
  spT->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->m_nPages, 2);

  // The checks of m_bModified below rely on this static flag being on.
  const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, true);
  spT->m_bModified = false;
  // The edit is made on a copy of the entry, so the value found in the sheet at the end was put
  // there by the transform and not by the test.
  auto spVisible = boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(0, 1));
  spVisible->m_i = 1;
  spT->ApplyInspectorPageEntry(spSheet, 0, spVisible, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_TRUE(spT->m_bVisible);
  EXPECT_TRUE(spT->m_bModified);
  spT->m_bModified = false;
  spT->ApplyInspectorPageEntry(spSheet, 0, spVisible, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_FALSE(spT->m_bModified);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_i, 1);

  auto spRotY = boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(1, 9));
  // The setter's clamp applies to typed angles too: 720 ends as 360, and the sheet is refreshed
  // with the value kept, not the value typed.
  spRotY->m_f = 720.0;
  spT->ApplyInspectorPageEntry(spSheet, 1, spRotY, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spT->Get_fRot_y(), 360.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 9)->m_f, 360.0);
}

TEST(QvTransform, AWidgetDragAddsItsIncrement) {
  QvTransform t;
  t.Set_vScale(0.001, 1.0, 1.0);
  QvMatrix4f mScale(0.5, 0.5, 0.5, QV_TRANSFORM_SCALE);
  // A scale increment multiplies: 0.001 × 0.5 = 0.0005 and 1 × 0.5 = 0.5. Moves and turns add up,
  // so two moves of 3 give 6 and two turns of 30 give 60.
  t.AddWidgetTransfo(&mScale, QV_TRANSFORM_SCALE);
  EXPECT_EQ(t.Get_fScale_x(), 0.0005) << "a drag is not held to the setters' floor";
  EXPECT_EQ(t.Get_fScale_y(), 0.5);
  QvMatrix4f mMove(1.0, 2.0, 3.0, QV_TRANSFORM_TRANSLATION);
  t.AddWidgetTransfo(&mMove, QV_TRANSFORM_TRANSLATION);
  t.AddWidgetTransfo(&mMove, QV_TRANSFORM_TRANSLATION);
  EXPECT_EQ(t.Get_vTranslation().m_fZ, 6.0);
  QvMatrix4f mTurn(0.0, 0.0, 30.0, QV_TRANSFORM_ROTATION);
  t.AddWidgetTransfo(&mTurn, QV_TRANSFORM_ROTATION);
  t.AddWidgetTransfo(&mTurn, QV_TRANSFORM_ROTATION);
  EXPECT_NEAR(t.Get_fRot_z(), 60.0, 1e-5);
}

TEST(QvTransform, ThePrintOutHasTwentyIndentedLines) {
  const boost::shared_ptr<QvTransform> spT = NewTransform();
  spT->Set_vTranslation(1.5, 0.0, 0.0, false);
  std::wstring wszOut;
  spT->Get_wszPrintOut(nullptr, 2, false, &wszOut);
  const std::vector<std::wstring> v = Lines(wszOut);
  ASSERT_EQ(v.size(), 20u);
  // The indent of 2 passed in must appear as two tabs on each line, not just on the first.
  for (const std::wstring& wsz : v) EXPECT_EQ(wsz.substr(0, 2), L"\t\t") << std::string(wsz.begin(), wsz.end());
  EXPECT_EQ(v[1], L"\t\tQvTransform | Transform | " + spT->m_id.GetIdString());
  EXPECT_EQ(v[3], L"\t\ttrans[0] \t\t= 1.5");
  EXPECT_EQ(v[12], L"\t\tm_bExtra_t \t\t= false");
}

class QvTransformGLTest : public QvGLTest {};

// GL's own product is the truth for what the item puts on the matrix stack.
TEST_F(QvTransformGLTest, TheGLMatrixIsMultipliedByTheLocalMatrix) {
  // The values differ from axis to axis and between the three groups, so swapped axes or a wrong
  // order of steps would change the product.
  QvTransform t(1.0, 2.0, 3.0, 2.0, 3.0, 4.0, 10.0, 20.0, 30.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Something has to be on the stack already: an implementation that loaded its matrix instead of
  // multiplying would lose this -5.
  glTranslated(0.0, 0.0, -5.0);
  t.GenLocalTransform_GL(false);
  double af[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, af);
  QvMatrix4f mGL;
  // Takes GL's array into the class's own element order, so that the two matrices can be compared
  // index by index.
  mGL.SetOpenGLMatrix(af);
  QvMatrix4f mLocal;
  t.GetLocalTransfoMatrix(false, &mLocal);
  const QvMatrix4f mExpected = QvMatrix4f(0.0, 0.0, -5.0, QV_TRANSFORM_TRANSLATION) * mLocal;
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(mGL.m_fElem[i], mExpected.m_fElem[i], 1e-6) << i;
}

}  // namespace
