// The modeller as an item, its step and sequence records, the new-primitive pipeline and the
// tessellation of surfaces into quad grids; and its instrument generation: the progress text it
// shows while it builds, and a failing generator leaving the scene without a new instrument.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"

namespace {

class GeoModelerTest : public ::testing::Test {
protected:
  void SetUp() override { QvOSDependent::Get_spOSDependent()->ClearPanelLog(); }
  void TearDown() override { QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument({}); }
};

}  // namespace

TEST_F(GeoModelerTest, TheProgressNamesTheModelOrTheInstrument) {
  // A stand-in generator: an empty instrument node of the kind asked for.
  QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument([](qvInstrument e, qvGeoInstrument) {
    return boost::make_shared<QvGeometry>(L"Instrument", QV_GEOMETRY_CHILD_INSTRUMENT, e, 0);
  });
  // This scene plays the container the instrument is to be hung in, so its child instrument can be
  // compared with the pointer handed back.
  boost::shared_ptr<QvGeometry> spTop = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  boost::shared_ptr<QvGeometry> spInstrument;
  // With no model given the progress text can name only the kind of instrument. The second call
  // below passes a model, and the text then comes from that model instead.
  ASSERT_TRUE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_BASS, nullptr, spInstrument, spTop));
  EXPECT_EQ(spTop->Get_spChildInstrument(), spInstrument);
  qvGeoInstrument eModel = static_cast<qvGeoInstrument>(3);
  ASSERT_TRUE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_GUITAR, &eModel, spInstrument, spTop));
  // The whole log is compared, so an extra message or another order fails as well.
  const std::vector<std::wstring> v = QvOSDependent::Get_spOSDependent()->Get_vProgressLog();
  EXPECT_EQ(v, (std::vector<std::wstring>{L"Generating Bass Instrument...", L"Generating S-Style Electric"}));
}

TEST_F(GeoModelerTest, AFailingGeneratorAddsNoInstrument) {
  QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument(
      [](qvInstrument, qvGeoInstrument) { return boost::shared_ptr<QvGeometry>(); });  // stand-in: a failing generator
  boost::shared_ptr<QvGeometry> spTop = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  boost::shared_ptr<QvGeometry> spInstrument;
  // A failure has to leave three places untouched: the container's child, the pointer handed back
  // and the modeller's own scene for the keyboard model, which is read below. That last check
  // needs every other test to clear the scenes it files there.
  EXPECT_FALSE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_KEYBOARD, nullptr, spInstrument, spTop));
  EXPECT_FALSE(spTop->Get_spChildInstrument());
  EXPECT_FALSE(spInstrument);
  EXPECT_FALSE(QvGeoModeler::Get_spGeoModeler()->Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD));
  // An empty container still becomes the instrument's top scene, which keeps no instrument.
  boost::shared_ptr<QvGeometry> spEmpty;
  // The container is passed by reference and is filled in even though the call returns false, so a
  // caller must not take a non-empty container as a sign of success.
  EXPECT_FALSE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_KEYBOARD, nullptr, spInstrument, spEmpty));
  ASSERT_TRUE(spEmpty);
  EXPECT_EQ(spEmpty->Get_wszName(), L"Keyboard");
  EXPECT_FALSE(spEmpty->Get_spChildInstrument());
}

// ---- The modeller as an item, and its step and sequence records ----

namespace {

// The same domain is used for every control point written and every mesh vertex read below, so the
// coordinates can be compared directly.
constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// Vertices are counted from 1, so k runs from 1 to the number of vertices.
QvVector4f MeshVertex(QvPolyMesh& mesh, int k) {
  QvVector4f v;
  mesh.Get_vVertex(&v, k, 0, kDomain);
  return v;
}

// A flat n × m surface over [0, n − 1] × [0, m − 1] in z = 0.
boost::shared_ptr<QvNuSurf> FlatSurface(int n, int m) {
  const boost::shared_ptr<QvNuSurf> sp = boost::make_shared<QvNuSurf>(n, m);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      // Control points are counted from 1 in both directions while the plane starts at 0, hence
      // the subtraction. For a 4 × 4 net the last point (4, 4) lies at (3, 3, 0).
      QvVector4f v(i - 1.0, j - 1.0, 0.0);
      sp->Set_vVertex(&v, i, j, kDomain);
    }
  return sp;
}

}  // namespace

// Each model's record is the row of its own model; the hands read the scenes filed for their two
// models and nothing else.
TEST_F(GeoModelerTest, TheModelRecordsAndTheHandsSceneByTheirModel) {
  // A record is found by its model's number, so the table must stay in the order of the
  // enumeration. A row inserted in one and not the other makes some k disagree with its record.
  for (unsigned k = 0; k < QV_NUM_GEO_INSTRUMENTS; ++k) {
    const QvGeoInstrumentRec* pRec = QvGeoModeler::Get_pGeoInstrument(static_cast<qvGeoInstrument>(k));
    ASSERT_TRUE(pRec) << k;
    EXPECT_EQ(static_cast<unsigned>(pRec->m_eGeoInstrument), k);
  }
  // The first value past the end and a negative one must both give no record rather than read
  // outside the table.
  EXPECT_FALSE(QvGeoModeler::Get_pGeoInstrument(static_cast<qvGeoInstrument>(QV_NUM_GEO_INSTRUMENTS)));
  EXPECT_FALSE(QvGeoModeler::Get_pGeoInstrument(static_cast<qvGeoInstrument>(-1)));

  QvGeoModeler& modeler = *QvGeoModeler::Get_spGeoModeler();
  const auto spLeft = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  const auto spRight = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  const auto spKeyboard = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  // Before anything is filed a hand has no scene. This also depends on earlier tests having left
  // that place empty.
  EXPECT_FALSE(modeler.Get_spGeometry_eErgoHand(QV_ERGOHAND_LEFT));
  // Three different scenes are filed, the keyboard's among them, so a hand that read the wrong
  // place would return a scene that compares unequal.
  modeler.Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD, spKeyboard);
  modeler.Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_LEFT_HAND, spLeft);
  modeler.Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_RIGHT_HAND, spRight);
  // The value 2 is neither hand and must give no scene, not fall back to one of the two.
  const struct {
    qvErgoHand eHand;
    boost::shared_ptr<QvGeometry> spScene;
  } aCases[] = {{QV_ERGOHAND_LEFT, spLeft}, {QV_ERGOHAND_RIGHT, spRight}, {static_cast<qvErgoHand>(2), nullptr}};
  for (const auto& c : aCases) EXPECT_EQ(modeler.Get_spGeometry_eErgoHand(c.eHand), c.spScene) << c.eHand;
  // The modeller outlives the test and would keep these scenes. Clearing them restores the empty
  // state that the tests of a failing generator and of an unfiled hand expect.
  for (qvGeoInstrument e : {QV_GEOINSTRUMENT_KEYBOARD, QV_GEOINSTRUMENT_LEFT_HAND, QV_GEOINSTRUMENT_RIGHT_HAND})
    modeler.Set_spGeometry_eGeoInstrument(e, nullptr);
}

TEST(GeoModelerItem, OneModellerWithOneNameThatCopiesNothing) {
  const boost::shared_ptr<QvGeoModeler> sp = QvGeoModeler::Get_spGeoModeler();
  EXPECT_EQ(QvGeoModeler::Get_spGeoModeler(), sp);
  EXPECT_EQ(sp->Get_eItemType(), QV_ITEMTYPE_MODELER);
  // Setting a name is accepted as a call but has no effect; the fixed name is read back on the
  // next line.
  sp->Set_wszName(L"Other");
  EXPECT_EQ(sp->Get_wszName(), L"Controller Modeler");
  EXPECT_FALSE(sp->Assign(nullptr));
  // A source of another kind is not an error, so the result is true; only a missing source gives
  // false.
  EXPECT_TRUE(sp->Assign(boost::make_shared<QvGeoModStep>()));
  const boost::shared_ptr<QvItem> spCopy = sp->Get_spNewCopy();
  ASSERT_TRUE(spCopy);
  // The copy is a separate object of the same kind, while the shared modeller stays the one that
  // was asked.
  EXPECT_NE(spCopy, sp);
  EXPECT_EQ(spCopy->Get_eItemType(), QV_ITEMTYPE_MODELER);
}

// The source step is given a value in each of its arrays, a child and a parent, so each can be
// followed into the copy. The defaults are read first because Reset must bring them back: a name
// of one space and zero integers.
TEST(GeoModelerItem, StepsAndSequencesCopyTheirFieldsAndChildrenButNotTheirParent) {
  const boost::shared_ptr<QvGeoModStep> spStep = boost::make_shared<QvGeoModStep>();
  EXPECT_EQ(spStep->Get_wszName(), L" ");
  EXPECT_EQ(spStep->m_afValues[3], 1.0);
  spStep->Set_wszName(L"Bend");
  spStep->m_aiValues[2] = 7;
  spStep->m_afValues[0] = 2.5;
  spStep->m_awszTexts[1] = L"note";
  const boost::shared_ptr<QvGeoModStep> spChild = boost::make_shared<QvGeoModStep>();
  spChild->Set_wszName(L"Child");
  spStep->m_vspItems.push_back(spChild);
  const boost::shared_ptr<QvGeoModSequence> spParent = boost::make_shared<QvGeoModSequence>();
  // The source's parent is set only to prove that the copy does not take it over; a copy belongs
  // nowhere until it is placed.
  spStep->Set_spParentItem(spParent);
  EXPECT_EQ(spStep->Get_spParentItem(), spParent);

  const boost::shared_ptr<QvGeoModStep> spCopy = boost::dynamic_pointer_cast<QvGeoModStep>(spStep->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_wszName(), L"Bend");
  EXPECT_EQ(spCopy->m_aiValues[2], 7);
  EXPECT_EQ(spCopy->m_afValues[0], 2.5);
  EXPECT_EQ(spCopy->m_awszTexts[1], L"note");
  EXPECT_FALSE(spCopy->Get_spParentItem());
  ASSERT_EQ(spCopy->m_vspItems.size(), 1u);
  // Only the pointer must differ while the name must match, so the child is copied itself and not
  // shared. A later change to the copy's child then leaves the source's alone.
  EXPECT_NE(spCopy->m_vspItems[0], spChild) << "the children are new copies";
  EXPECT_EQ(spCopy->m_vspItems[0]->Get_wszName(), L"Child");

  // A sequence source is another kind: true, and nothing copied.
  const boost::shared_ptr<QvGeoModSequence> spSeq = boost::make_shared<QvGeoModSequence>();
  spSeq->Set_wszName(L"Sequence");
  // The name is still Bend afterwards, which shows that the true result does not mean that fields
  // were copied.
  EXPECT_TRUE(spCopy->Assign(spSeq));
  EXPECT_EQ(spCopy->Get_wszName(), L"Bend");
  EXPECT_FALSE(spCopy->Assign(nullptr));
  spCopy->Reset();
  EXPECT_EQ(spCopy->Get_wszName(), L" ");
  EXPECT_TRUE(spCopy->m_vspItems.empty());
  EXPECT_EQ(spCopy->m_aiValues[2], 0);

  const boost::shared_ptr<QvGeoModSequence> spSeqCopy = boost::make_shared<QvGeoModSequence>();
  // The sequence now holds the step, so assigning between two sequences, which are of one kind,
  // must bring over both the name and the contents.
  spSeq->m_vspItems.push_back(spStep);
  EXPECT_TRUE(spSeqCopy->Assign(spSeq));
  EXPECT_EQ(spSeqCopy->Get_wszName(), L"Sequence");
  ASSERT_EQ(spSeqCopy->m_vspItems.size(), 1u);
  EXPECT_EQ(spSeqCopy->m_vspItems[0]->Get_wszName(), L"Bend");
}

// ---- The new-primitive pipeline and the tessellation ----

TEST(GeoModelerTessellation, GridCountsFacesAndTextureEndsFollowTheControlNet) {
  // The modeller reads its settings from the installed host, so this object has to stay alive
  // through all the calls below.
  QvScopedModelerPrefs prefs;
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  // The grid has control points times density in each direction: 4 × 2 = 8, so 8 × 8 = 64 vertices
  // and 7 × 7 = 49 quads. The cast succeeds because the flag for wrapping is false; with true the
  // result is a scene, as a later test shows.
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(
      spModeler->GenExtract_SurfacePolyMesh(FlatSurface(4, 4), 2, 2, QV_POLYGON_TRIANGLES, QV_NORMAL_FACE, false, {}));
  ASSERT_TRUE(spMesh);
  EXPECT_EQ(spMesh->Get_ePolygon(), QV_POLYGON_QUADS) << "the kinds asked for are not read";
  EXPECT_EQ(spMesh->Get_nVertices(), 64);
  EXPECT_EQ(spMesh->Get_nFaces(), 49);
  EXPECT_EQ(spMesh->Get_nGridCols(), 8u);
  EXPECT_EQ(spMesh->Get_nGridRows(), 8u);
  EXPECT_EQ(spMesh->Get_nGridCtlU(), 4);
  unsigned long aFace[4];
  ASSERT_TRUE(spMesh->Get_ulFace(1, aFace));
  // Faces are counted from 1 but hold vertex indices counted from 0, listed around the quad. With
  // 8 vertices in a row, face 1 goes 0, 1, then 9 and 8 in the row above. The last face starts at
  // column 6 of row 6, so at 6 × 8 + 6 = 54.
  EXPECT_EQ((std::vector<unsigned long>(aFace, aFace + 4)), (std::vector<unsigned long>{0, 1, 9, 8}));
  ASSERT_TRUE(spMesh->Get_ulFace(49, aFace));
  EXPECT_EQ((std::vector<unsigned long>(aFace, aFace + 4)), (std::vector<unsigned long>{54, 55, 63, 62}));
  double s = 0.0, t = 0.0;
  // Vertex 64 is the last corner and vertex 1 the first, so the texture runs over exactly 0 to 1
  // in both directions.
  ASSERT_TRUE(spMesh->Get_fTexCoords(64, &s, &t));
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(t, 1.0);
  ASSERT_TRUE(spMesh->Get_fTexCoords(1, &s, &t));
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(t, 0.0);
  // The corners of the mesh are the corners of the flat surface, every normal along z.
  EXPECT_NEAR(MeshVertex(*spMesh, 1).m_fX, 0.0, 1e-6);
  EXPECT_NEAR(MeshVertex(*spMesh, 64).m_fX, 3.0, 1e-6);
  EXPECT_NEAR(MeshVertex(*spMesh, 64).m_fY, 3.0, 1e-6);
  for (int k = 1; k <= 64; ++k) {
    QvVector4f n;
    ASSERT_TRUE(spMesh->Get_vNormal(k, &n));
    // The sign of the normal is left open here; only its line along z is checked. The comparison
    // with the surface's own normal in a later test settles the sign too.
    EXPECT_NEAR(std::fabs(n.m_fZ), 1.0, 1e-6) << k;
  }
  // A density below 1 samples as 1 rather than dividing by zero.
  const boost::shared_ptr<QvPolyMesh> spLow = boost::dynamic_pointer_cast<QvPolyMesh>(
      spModeler->GenExtract_SurfacePolyMesh(FlatSurface(4, 4), 0, -3, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {}));
  ASSERT_TRUE(spLow);
  // Densities 0 and −3 both count as 1, which leaves one sample for each control point: 4 × 4 =
  // 16.
  EXPECT_EQ(spLow->Get_nVertices(), 16);
  EXPECT_FALSE(spModeler->GenExtract_SurfacePolyMesh({}, 2, 2, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {}));
}

TEST(GeoModelerTessellation, ThePipelineTessellatesSurfacesWrapsAndAdds) {
  QvScopedModelerPrefs prefs;
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  // The 13 × 5 net comes out at two samples per control point, 26 × 10 vertices, and so 25 × 9
  // faces. The scene receives the mesh alone, as the counts of its roots show.
  const boost::shared_ptr<QvItem> spMeshItem = spModeler->ProcessNewPrimitive(FlatSurface(13, 5), L"Slab", false, true, spScene);
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spMeshItem);
  ASSERT_TRUE(spMesh);
  EXPECT_EQ(spMesh->Get_nVertices(), 26 * 10);
  EXPECT_EQ(spMesh->Get_nFaces(), 25 * 9);
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 1u);
  EXPECT_TRUE(spScene->m_avspRoots[QV_GEOROOT_SURFACE].empty()) << "the surface is not added";

  // A mesh passes unchanged; wrapped with no scene it is held by a new scene bearing the name.
  const boost::shared_ptr<QvItem> spWrapped = spModeler->ProcessNewPrimitive(spMesh, L"Named", true, true, {});
  const boost::shared_ptr<QvGeometry> spWrap = boost::dynamic_pointer_cast<QvGeometry>(spWrapped);
  ASSERT_TRUE(spWrap);
  EXPECT_EQ(spWrap->Get_wszName(), L"Named");
  EXPECT_EQ(spWrap->Get_eGeometry(), QV_GEOMETRY_CHILD_GENERIC);
  // The very same mesh object must be inside, so a mesh given to the pipeline is neither
  // tessellated again nor copied.
  EXPECT_EQ(spWrap->Get_spPolyMesh(0), spMesh);
  EXPECT_FALSE(spWrap->Get_spParentItem());
  EXPECT_FALSE(spModeler->ProcessNewPrimitive({}, L"None", false, true, {}));

  // The extraction can wrap as well, through its own flag, and then uses the fixed name MeshModel.
  const boost::shared_ptr<QvGeometry> spMeshModel = boost::dynamic_pointer_cast<QvGeometry>(
      spModeler->GenExtract_SurfacePolyMesh(FlatSurface(4, 4), 2, 2, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, true, {}));
  ASSERT_TRUE(spMeshModel);
  EXPECT_EQ(spMeshModel->Get_wszName(), L"MeshModel");
  EXPECT_EQ(spMeshModel->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 1u);
}

TEST(GeoModelerTessellation, EveryVertexIsTheSurfacesOwnPointAndNormal) {
  QvScopedModelerPrefs prefs;
  // A bumpy 5 × 6 net: the mesh's sums over the Bezier patches must agree with the surface's own
  // evaluation through its basis functions at each sample's parameters.
  const boost::shared_ptr<QvNuSurf> spSurf = FlatSurface(5, 6);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 6; ++j) {
      // The points follow no symmetry and the net has different counts in its two directions, so
      // swapped indices or directions cannot pass unnoticed.
      QvVector4f v(i * 0.7, j * 0.5 + 0.1 * i, std::sin(1.3 * i + 0.7 * j));
      spSurf->Set_vVertex(&v, i, j, kDomain);
    }
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(QvGeoModeler::Get_spGeoModeler()->GenExtract_SurfacePolyMesh(
      spSurf, 3, 2, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {}));
  ASSERT_TRUE(spMesh);
  // 5 control points at density 3 give 15 columns, and 6 at density 2 give 12 rows.
  const int nU = 15, nW = 12;
  ASSERT_EQ(spMesh->Get_nVertices(), nU * nW);
  // The last knot ends the parameter range in each direction, so the samples below are spread from
  // 0 to it.
  const double lastU = spSurf->m_vKnots_u[spSurf->m_nknots_u - 1], lastW = spSurf->m_vKnots_w[spSurf->m_nknots_w - 1];
  for (int j = 0; j < nW; ++j)
    for (int i = 0; i < nU; ++i) {
      // The first direction varies fastest and counting starts at 1. The last sample, i = 14 and j
      // = 11, is 1 + 11 × 15 + 14 = 180, the number of vertices.
      const int k = 1 + j * nU + i;
      // Dividing by one less than the count puts the first sample on 0 and the last exactly on the
      // end of the range.
      const double u = lastU * i / (nU - 1), w = lastW * j / (nW - 1);
      QvVector4f vTrue, vNormal, vTu, vTw, n;
      ASSERT_TRUE(spSurf->Get_vParamPt(u, w, &vTrue));
      ASSERT_TRUE(spSurf->Get_vNormal(u, w, &vNormal, &vTu, &vTw, true));
      const QvVector4f v = MeshVertex(*spMesh, k);
      EXPECT_NEAR(v.m_fX, vTrue.m_fX, 1e-5) << i << " " << j;
      EXPECT_NEAR(v.m_fY, vTrue.m_fY, 1e-5) << i << " " << j;
      EXPECT_NEAR(v.m_fZ, vTrue.m_fZ, 1e-5) << i << " " << j;
      ASSERT_TRUE(spMesh->Get_vNormal(k, &n));
      // For unit vectors a dot product of 1 means the same direction, so a normal that points the
      // opposite way, giving −1, fails.
      EXPECT_NEAR(n.m_fX * vNormal.m_fX + n.m_fY * vNormal.m_fY + n.m_fZ * vNormal.m_fZ, 1.0, 1e-5) << i << " " << j;
    }
}

TEST(GeoModelerTessellation, AVanishingNormalRepeatsTheOneBeforeIt) {
  QvScopedModelerPrefs prefs;
  // A surface whose first row is collapsed to a point: its normal vanishes there.
  const boost::shared_ptr<QvNuSurf> spSurf = FlatSurface(4, 4);
  // With all four points of the row j = 1 at the origin the surface has no extent along that row,
  // so the tangent in that direction is zero and the cross product gives no normal.
  for (int i = 1; i <= 4; ++i) {
    QvVector4f v(0.0, 0.0, 0.0);
    spSurf->Set_vVertex(&v, i, 1, kDomain);
  }
  // Density 1 gives a 4 × 4 mesh, in which vertices 1 to 4 form the collapsed row and vertex 5
  // begins the next.
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(QvGeoModeler::Get_spGeoModeler()->GenExtract_SurfacePolyMesh(
      spSurf, 1, 1, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, {}));
  ASSERT_TRUE(spMesh);
  QvVector4f n1, n2, n5;
  spMesh->Get_vNormal(1, &n1);
  spMesh->Get_vNormal(2, &n2);
  spMesh->Get_vNormal(5, &n5);
  // Vertex 1 has no vertex before it to repeat, so its normal stays zero, and vertex 2 then
  // repeats that zero. Code that uses such a mesh cannot count on unit normals everywhere.
  EXPECT_EQ(n1.m_fX, 0.0);
  EXPECT_EQ(n1.m_fY, 0.0);
  EXPECT_EQ(n1.m_fZ, 0.0);
  // Every vertex of the collapsed row took the normal of none before it; the next row has its own.
  EXPECT_EQ(n2.m_fZ, 0.0);
  EXPECT_NEAR(std::fabs(n5.m_fZ), 1.0, 1e-6);
}
