// The 3D keyboard generated from our template drawing through the program's own SVG reader: its 76
// keys named by MIDI number in note order, their places by whole octaves, the materials of keys and
// dots, the case, and the templates with parts missing.
#include "GGENERIC_DocRootFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_MODELER_GEN_KEY.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

class QvKeyboardGenTest : public QvDocRootTest {
protected:
  // Generates the keyboard from the drawing at the path (the program's template without one).
  boost::shared_ptr<QvGeometry> Generate(const std::wstring& wszTemplate = L"") {
    if (!wszTemplate.empty())
      QvGeoUtils::Set_fnResourceFile([wszTemplate](const std::wstring&) { return wszTemplate; });
    boost::shared_ptr<QvGeometry> spInstrument;
    m_spContainer = {};
    qvGeoInstrument eModel = QV_GEOINSTRUMENT_KEYBOARD;
    const bool bMade =
        QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_KEYBOARD, &eModel, spInstrument, m_spContainer);
    QvGeoUtils::Set_fnResourceFile({});
    return bMade ? spInstrument : nullptr;
  }
  // The program's template with the named groups left out.
  std::wstring TemplateWithout(const std::vector<std::string>& vszIds) {
    std::ifstream in(QvUtf8::Encode(QvGeoUtils::Get_wszGeoInstrument_Filename(QV_GEOINSTRUMENT_KEYBOARD)));
    std::string sz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& szId : vszIds)
      sz = std::regex_replace(sz, std::regex("<g id=\"" + szId + "\">.*?</g>"), "");
    const std::filesystem::path fs = m_fsFolder / "kb_a_piano.svg";
    std::ofstream(fs) << sz;
    return QvUtf8::Decode(fs.string());
  }
  static std::vector<boost::shared_ptr<QvGeometry>> Children(const boost::shared_ptr<QvGeometry>& sp) {
    std::vector<boost::shared_ptr<QvGeometry>> v;
    for (unsigned zi = 0; const boost::shared_ptr<QvGeometry> spChild = sp->Get_spGeometry(zi); ++zi) v.push_back(spChild);
    return v;
  }
  static double MeshXMin(const boost::shared_ptr<QvGeometry>& spKey) {
    const QvBBox* p = spKey->Get_pbbox(QV_ITEMBBOX_MODEL);
    return p ? p->m_fXMin : NAN;
  }
  static std::wstring MaterialOf(const boost::shared_ptr<QvGeometry>& sp) {
    const boost::shared_ptr<QvMaterial> spMaterial = sp->Get_spTexShapeMaterial();
    return spMaterial ? spMaterial->Get_wszName() : L"";
  }

  boost::shared_ptr<QvGeometry> m_spContainer;
};

bool Sharp(int n) {
  const int k = n % 12;
  return k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
}

}  // namespace

TEST_F(QvKeyboardGenTest, ACompleteTemplateGives76KeysInNoteOrderThenTheCase) {
  const boost::shared_ptr<QvGeometry> spKeyboard = Generate();
  ASSERT_TRUE(spKeyboard);
  EXPECT_EQ(spKeyboard->Get_wszName(), L"Keyboard");
  EXPECT_EQ(QvGeoModeler::Get_spGeoModeler()->Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD), spKeyboard);
  const std::vector<boost::shared_ptr<QvGeometry>> vspChildren = Children(spKeyboard);
  ASSERT_EQ(vspChildren.size(), 77u);
  // MIDI 28 is E1, 60 C4 (middle C), 103 G7.
  EXPECT_EQ(vspChildren[0]->Get_wszName(), L"Key E1");
  EXPECT_EQ(vspChildren[32]->Get_wszName(), L"Key C4");
  EXPECT_EQ(vspChildren[33]->Get_wszName(), L"Key C\u266F4");
  EXPECT_EQ(vspChildren[75]->Get_wszName(), L"Key G7");
  EXPECT_EQ(vspChildren[76]->Get_wszName(), L"Case");
  ASSERT_EQ(spKeyboard->m_mapNoteGeometries.size(), 76u);
  for (int n = 28; n <= 103; ++n) {
    SCOPED_TRACE(n);
    const boost::shared_ptr<QvGeometry> spKey = spKeyboard->m_mapNoteGeometries[static_cast<qvNote>(n)];
    ASSERT_TRUE(spKey);
    EXPECT_EQ(spKey, vspChildren[static_cast<std::size_t>(n - 28)]);
    EXPECT_EQ(spKey->Get_eNote(), n);
    EXPECT_EQ(MaterialOf(spKey), Sharp(n) ? L"Ebony" : L"Ivory");
    // One part for a black key, two for a white one; its dot first among its scenes, hidden.
    EXPECT_EQ(spKey->m_avspRoots[QV_GEOROOT_POLYMESH].size(), Sharp(n) ? 1u : 2u);
    const boost::shared_ptr<QvGeometry> spDot = spKey->Get_spGeometry(0);
    ASSERT_TRUE(spDot);
    EXPECT_EQ(spDot->Get_wszName(), L"Dot");
    EXPECT_EQ(MaterialOf(spDot), L"Note");
    EXPECT_FALSE(spDot->m_bVisible);
  }
  const std::vector<boost::shared_ptr<QvGeometry>> vspCase = Children(vspChildren[76]);
  ASSERT_EQ(vspCase.size(), 3u);
  EXPECT_EQ(vspCase[0]->Get_wszName(), L"Base");
  EXPECT_EQ(vspCase[2]->Get_wszName(), L"HandleR");
  EXPECT_EQ(MaterialOf(vspCase[1]), L"Case");
  // The keyboard is bounded once, after its last key, and the case is laid out from that box: the
  // base runs a ninth of an octave past the outermost points of E1 and G7 (the box's margins are
  // thousandths).
  double fLeft = 1e30, fRight = -1e30;
  for (int n = 28; n <= 103; ++n) {
    const boost::shared_ptr<QvGeometry>& spKey = spKeyboard->m_mapNoteGeometries[static_cast<qvNote>(n)];
    QvMatrix4f m;
    spKey->Get_spTransform()->GetLocalTransfoMatrix(false, &m);
    for (const boost::shared_ptr<QvItem>& spMesh : spKey->m_avspRoots[QV_GEOROOT_POLYMESH])
      for (int i = 1; i <= spMesh->Get_xpts(); ++i) {
        QvVector4f v;
        spMesh->Get_vVertex(&v, i, 1, static_cast<qvPtDomain>(0));
        const double x = m.MultVec(&v).m_fX;
        fLeft = std::min(fLeft, x), fRight = std::max(fRight, x);
      }
  }
  const double W = MeshXMin(spKeyboard->m_mapNoteGeometries[static_cast<qvNote>(48)]) -
                   MeshXMin(spKeyboard->m_mapNoteGeometries[static_cast<qvNote>(36)]);
  const double b = static_cast<double>(0.33f) * static_cast<double>(0.33f) * W;
  const QvBBox* pBase = vspCase[0]->Get_pbbox(QV_ITEMBBOX_MODEL);
  ASSERT_TRUE(pBase);
  EXPECT_NEAR(pBase->m_fXMin, fLeft - b, 0.01);
  EXPECT_NEAR(pBase->m_fXMax, fRight + b, 0.01);
  // The five materials are the instrument's.
  for (int e = 0; e < QV_KBMATERIAL_COUNT; ++e) EXPECT_TRUE(spKeyboard->m_spStringedMaterials[static_cast<std::size_t>(e)]);
  EXPECT_EQ(spKeyboard->m_spStringedMaterials[QV_KBMATERIAL_NOTETONIC]->Get_wszName(), L"NoteTonic");
}

TEST_F(QvKeyboardGenTest, KeysSitAtTheTemplateOctaveMovedByWholeOctaves) {
  const boost::shared_ptr<QvGeometry> spKeyboard = Generate();
  ASSERT_TRUE(spKeyboard);
  auto& keys = spKeyboard->m_mapNoteGeometries;
  // W, the octave, from two C keys an octave apart.
  const double W = MeshXMin(keys[static_cast<qvNote>(48)]) - MeshXMin(keys[static_cast<qvNote>(36)]);
  ASSERT_GT(W, 0.0);
  for (int n = 29; n + 12 < 103; ++n) {
    // Every key is its pitch class's template key moved by whole octaves.
    EXPECT_NEAR(MeshXMin(keys[static_cast<qvNote>(n + 12)]) - MeshXMin(keys[static_cast<qvNote>(n)]), W, 1e-3 * W) << n;
  }
  // C4 (60) lies 2 W right of C2 (36); its dot lies on top of it.
  EXPECT_NEAR(MeshXMin(keys[static_cast<qvNote>(60)]) - MeshXMin(keys[static_cast<qvNote>(36)]), 2 * W, 1e-3 * W);
  // The lowest key has no black key to its left: its back reaches the key's left edge as its front does.
  const QvBBox* pE1 = keys[static_cast<qvNote>(28)]->Get_pbbox(QV_ITEMBBOX_MODEL);
  const QvBBox* pE2 = keys[static_cast<qvNote>(40)]->Get_pbbox(QV_ITEMBBOX_MODEL);
  ASSERT_TRUE(pE1 && pE2);
  EXPECT_NEAR(pE1->m_fXMax - pE1->m_fXMin, pE2->m_fXMax - pE2->m_fXMin, 1e-3 * W);
}

TEST_F(QvKeyboardGenTest, MissingTemplatePartsLeaveTheirStageOut) {
  struct Case {
    std::vector<std::string> vszIds;
    std::size_t nKeys;
    bool bDots, bCase;
  };
  const Case aCases[] = {
      {{"side_pivot"}, 0, false, true},         // no keys and so no dots; the case still
      {{"side_case_base"}, 76, true, false},    // keys without a case
      {{"side_dot_note"}, 76, false, true},     // keys without dots
      {{"side_angle_down"}, 76, true, true},    // the keys are still built
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.vszIds[0]);
    const boost::shared_ptr<QvGeometry> spKeyboard = Generate(TemplateWithout(c.vszIds));
    ASSERT_TRUE(spKeyboard);
    EXPECT_EQ(spKeyboard->m_mapNoteGeometries.size(), c.nKeys);
    if (c.nKeys) {
      EXPECT_EQ(static_cast<bool>(spKeyboard->m_mapNoteGeometries.begin()->second->Get_spGeometry(0)), c.bDots);
    }
    const std::vector<boost::shared_ptr<QvGeometry>> v = Children(spKeyboard);
    EXPECT_EQ(!v.empty() && v.back()->Get_wszName() == L"Case", c.bCase);
  }
}

TEST_F(QvKeyboardGenTest, ATemplateThatCannotBeReadFailsTheGeneration) {
  EXPECT_FALSE(Generate((m_fsFolder / "missing.svg").wstring()));
}

TEST_F(QvKeyboardGenTest, TheSlidesOwnScenesAndNameStayWhenTheKeyboardIsBuiltIntoIt) {
  boost::shared_ptr<QvGeometry> spContainer = Make<QvGeometry>(L"Lesson scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvGeometry> spModel = Make<QvGeometry>(L"Teacher's model", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  spContainer->Add(spModel, true);
  boost::shared_ptr<QvGeometry> spKeyboard;
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_KEYBOARD;
  ASSERT_TRUE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_KEYBOARD, &eModel, spKeyboard, spContainer));
  ASSERT_TRUE(spKeyboard);
  EXPECT_EQ(spContainer->Get_wszName(), L"Lesson scene");
  const std::vector<boost::shared_ptr<QvGeometry>> v = Children(spContainer);
  ASSERT_EQ(v.size(), 2u) << "the model and the keyboard, no template groups";
  EXPECT_EQ(v[0], spModel);
  EXPECT_EQ(v[1], spKeyboard);
  EXPECT_EQ(spContainer->Get_spChildInstrument(), spKeyboard);
  // The template's groups stay reachable by name.
  EXPECT_TRUE(spKeyboard->m_mapNamedGeometries.count(L"side pivot"));
}
