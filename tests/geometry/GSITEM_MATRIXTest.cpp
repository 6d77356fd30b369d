// An item's transform made on first write: it reads as the identity until then, copies and
// assignments carry a written matrix by value and an unwritten one as unwritten, and the scene
// tree update still stores parent x local and its inverse.
#include <gtest/gtest.h>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_MATRIX.h"

namespace {

const QvMatrix4f kIdentity;
const QvMatrix4f kMove(1.0, 2.0, 3.0, QV_TRANSFORM_TRANSLATION);

TEST(QvItemMatrix, ReadsAsTheIdentityUntilWrittenAndAllUnwrittenShareIt) {
  const QvItemMatrix a, b;
  EXPECT_TRUE(a == kIdentity);
  EXPECT_TRUE(kIdentity == a);
  // Comparing addresses shows the sharing, which comparing values could not.
  EXPECT_EQ(&a.Get(), &b.Get()) << "an unwritten transform holds no matrix of its own";
  QvItemMatrix c;
  // Edit gives c a matrix of its own, and the reference stays tied to it, so the assignment
  // through m below changes c.
  QvMatrix4f& m = c.Edit();
  EXPECT_TRUE(m == kIdentity) << "a matrix made for writing starts as the identity";
  EXPECT_NE(&c.Get(), &a.Get());
  m = kMove;
  EXPECT_TRUE(c == kMove);
  EXPECT_TRUE(a != c);
  EXPECT_TRUE(a == kIdentity) << "writing one leaves the shared identity alone";
}

TEST(QvItemMatrix, CopiesAndAssignmentsCarryTheValue) {
  QvItemMatrix written;
  written = kMove;
  struct qvCase {
    const char* szName;
    bool bSourceWritten;
    bool bTargetWritten;
  };
  const qvCase aCases[] = {
      {"unwritten over unwritten", false, false},
      {"written over unwritten", true, false},
      {"unwritten over written", false, true},
      {"written over written", true, true},
  };
  for (const qvCase& c : aCases) {
    const QvItemMatrix unwritten;
    const QvItemMatrix& source = c.bSourceWritten ? written : unwritten;
    QvItemMatrix target;
    // A scale differs from both the identity and kMove, so a value left behind in the target would
    // be noticed.
    if (c.bTargetWritten) target = QvMatrix4f(2.0, 2.0, 2.0, QV_TRANSFORM_SCALE);
    target = source;
    EXPECT_TRUE(target == source) << c.szName;
    // The target shares the identity's address exactly when the source is unwritten. Assigning an
    // unwritten transform over a written one must therefore drop the target's own matrix, not fill
    // it with identity values.
    EXPECT_EQ(&target.Get() == &unwritten.Get(), !c.bSourceWritten) << c.szName;
    const QvItemMatrix copy(source);
    EXPECT_TRUE(copy == source) << c.szName;
  }
  // A copy is its own matrix: writing it leaves the source as it was.
  QvItemMatrix copy(written);
  copy.Edit().Identity();
  EXPECT_TRUE(written == kMove);
  QvItemMatrix& self = written;
  written = self;
  EXPECT_TRUE(written == kMove) << "assigning itself keeps the value";
}

TEST(QvItemMatrix, TheSceneTreeStoresParentTimesLocalAndItsInverse) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  const boost::shared_ptr<QvGeometry> spChild = boost::make_shared<QvGeometry>();
  spScene->Add(spChild);
  spScene->Set_vTranslation(1.0, 2.0, 3.0, false);
  spChild->Set_vTranslation(10.0, 0.0, 0.0, false);
  // Setting a translation changes the local transform; the tree matrices wait for the update call.
  EXPECT_TRUE(spChild->Tree().m_mTransformTree == kIdentity) << "no transform before the tree is updated";
  // The null argument starts the update at the root, which has no parent matrix to pass on.
  spScene->Update_mTransformTree(nullptr);
  // The child's x is the parent's 1 plus its own 10, and y and z come from the parent alone.
  const QvMatrix4f mExpected(11.0, 2.0, 3.0, QV_TRANSFORM_TRANSLATION);
  EXPECT_TRUE(spChild->Tree().m_mParentTransform == kMove);
  EXPECT_TRUE(spChild->Tree().m_mTransformTree == mExpected);
  EXPECT_TRUE(spChild->Tree().m_mTransformTreeInv == mExpected.GetInverse());
  // Multiplying the two stored matrices checks that they belong together: in x, 11 and -11 cancel.
  const QvMatrix4f mRoundTrip = spChild->Tree().m_mTransformTree.Get() * spChild->Tree().m_mTransformTreeInv.Get();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(mRoundTrip.ZeroGet(r, c), r == c ? 1.0 : 0.0, 1e-12) << r << c;
}

}  // namespace
