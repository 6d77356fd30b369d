// The focus presets and the camera's focus operations: the preset table against its figures, the
// focus context, applying, recognising and printing presets.
#include "geometry/GGEO_CAMERA.h"

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRFOCUS.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <optional>

namespace {

// A canvas stand-in: the one value the focus context reads of the target slide's canvas.
struct CanvasItem : QvItem {
  CanvasItem() : QvItem(QV_ITEMTYPE_CANVAS) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<CanvasItem>(); }
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
  qvMovieResolution Get_eMovieResolution() override { return QV_MOVIERESOLUTION_HD_720P; }
};

// A stand-in for the library's host, to isolate the camera from the document root: the target top
// scene, a canvas, the slide template and the generic tables the camera asks for.
struct FocusHost : QvItemHost {
  boost::shared_ptr<QvGeometry> spTop;
  boost::shared_ptr<QvItem> spCanvas = boost::make_shared<CanvasItem>();
  int eTemplate = 3;
  int nRefreshes = 0;
  boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry() override { return spTop; }
  boost::shared_ptr<QvItem> Get_spTargetSlideCanvasItem() override { return spCanvas; }
  int Get_iSlideTemplate(const boost::shared_ptr<QvSlide>&) override { return eTemplate; }
  // The starting presets of templates 0 to 8.
  unsigned Get_ziSlideTemplateFocus(int e, qvInstrument) override {
    static const unsigned aFocus[9] = {5, 0, 5, 6, 2, 6, 14, 10, 14};
    return e >= 0 && e < 9 ? aFocus[e] : 0;
  }
  std::wstring Get_wszMovieResolutionKey(qvMovieResolution) override { return L"QV_MOVIERESOLUTION_HD_720P"; }
  void UpdateFloatingBoxes(qvUIUpdate, int) override { ++nRefreshes; }
  // The target slide's request for its camera to look at the instrument again.
  bool bFocusRequest = false;
  void Set_bTargetMovieNeedFocusUpdate(bool bNeeds) override { bFocusRequest = bNeeds; }
  bool Get_bTargetMovieNeedFocusUpdate() override { return bFocusRequest; }
};

class QvCameraFocusTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spHost = boost::make_shared<FocusHost>();
    m_spHost->spTop = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
    m_spInstrument = boost::make_shared<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
    m_spHost->spTop->Add(m_spInstrument);
    m_spCamera = m_spHost->spTop->Get_spCamera();
    m_scopedItemHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;

  boost::shared_ptr<FocusHost> m_spHost;
  boost::shared_ptr<QvGeometry> m_spInstrument;
  boost::shared_ptr<QvCamera> m_spCamera;
};

std::array<double, 3> Xyz(const QvVector4f& v) { return {v.m_fX, v.m_fY, v.m_fZ}; }
std::array<double, 3> Floats(float x, float y, float z) { return {x, y, z}; }

// A point's normalised device coordinates through a pinhole camera worked out here (look-at basis,
// vertical field of view, aspect): x and y in [-1, 1] inside the frame; false behind the camera.
bool Ndc(const QvVector4f& vPos, const QvVector4f& vTarget, const QvVector4f& vUp, double fFov, double fAspect,
         const double q[3], double* pX, double* pY) {
  const double p[3] = {vPos.m_fX, vPos.m_fY, vPos.m_fZ};
  double f[3] = {vTarget.m_fX - p[0], vTarget.m_fY - p[1], vTarget.m_fZ - p[2]};
  const double up[3] = {vUp.m_fX, vUp.m_fY, vUp.m_fZ};
  const auto Normalize = [](double* v) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; ++k) v[k] /= n;
  };
  Normalize(f);
  double r[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2], f[0] * up[1] - f[1] * up[0]};
  Normalize(r);
  const double u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
  const double t = std::tan(fFov / 2 * 3.14159265358979 / 180.0);
  const double d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
  const double z = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
  if (!(z > 0.0)) return false;
  *pX = (d[0] * r[0] + d[1] * r[1] + d[2] * r[2]) / (z * t * fAspect);
  *pY = (d[0] * u[0] + d[1] * u[1] + d[2] * u[2]) / (z * t);
  return true;
}

}  // namespace

// A few rows of both tables, position and target as their single-precision figures.
TEST(QvInstrFocusTableTest, ThePresetsHoldTheirPosesResolutionsAndBoxes) {
  struct qvRow {
    qvInstrument eInstrument;
    unsigned zi;
    std::array<double, 3> aPos, aTarget;
    int eResolution;
  } const aRows[] = {
      {QV_INSTRUMENT_KEYBOARD, 0, Floats(-96.3216f, 322.8762f, 416.8854f), Floats(123.5904f, 13.8901f, 0.4190f), 7},
      {QV_INSTRUMENT_KEYBOARD, 11, Floats(25.3195f, 163.6674f, 82.3096f), Floats(99.9186f, -0.3578f, 15.2692f), 15},
      {QV_INSTRUMENT_GUITAR, 6, Floats(7.1048f, 62.7643f, -52.1811f), Floats(7.1587f, -14.5061f, 36.5160f), 7},
      {QV_INSTRUMENT_BASS, 14, Floats(-0.8189f, 138.3885f, -36.3662f), Floats(-0.0944f, -4.8462f, -8.4639f), 7},
      {QV_INSTRUMENT_GUITAR, 16, Floats(-43.1734f, 123.9494f, 35.1414f), Floats(-21.1843f, -6.0976f, -1.1705f), 15},
  };
  for (const qvRow& row : aRows) {
    const boost::shared_ptr<QvInstrFocus> spFocus = QvCamera::Get_spInstrFocus(row.eInstrument, row.zi);
    ASSERT_TRUE(spFocus) << row.zi;
    EXPECT_EQ(spFocus->m_ziFocus, row.zi);
    EXPECT_EQ(Xyz(spFocus->m_vPos), row.aPos) << row.zi;
    EXPECT_EQ(Xyz(spFocus->m_vTarget), row.aTarget) << row.zi;
    EXPECT_EQ(Xyz(spFocus->m_vUp), (std::array<double, 3>{0.0, 1.0, 0.0}));
    EXPECT_EQ(spFocus->m_fFov, 20.0);
    EXPECT_EQ(spFocus->m_fGridSize, 100.0);
    EXPECT_EQ(static_cast<int>(spFocus->Get_eMovieResolution()), row.eResolution);
  }
  double x0, x1, y0, y1, z0, z1;
  QvCamera::Get_spInstrFocus(QV_INSTRUMENT_BASS, 13)->m_bboxFretboard.Get(&x0, &x1, &y0, &y1, &z0, &z1);
  EXPECT_EQ(x0, static_cast<double>(-13.0456f));
  EXPECT_EQ(z1, static_cast<double>(10.6579f));
  EXPECT_EQ(QvCamera::Get_spInstrFocus(QV_INSTRUMENT_KEYBOARD, 20), QvCamera::Get_spInstrFocus(QV_INSTRUMENT_KEYBOARD, 11));
  EXPECT_EQ(QvCamera::Get_spInstrFocus(QV_INSTRUMENT_GUITAR, 99), QvCamera::Get_spInstrFocus(QV_INSTRUMENT_BASS, 16));
  EXPECT_FALSE(QvCamera::Get_spInstrFocus(QV_INSTRUMENT_DRUMS, 0));
  CreateInstrFocuses();
  EXPECT_FALSE(Get_spInstrFocus_FromTable(true, 12));
  EXPECT_FALSE(Get_spInstrFocus_FromTable(false, 17));
}

TEST(QvInstrFocusTableTest, ACopyCarriesTheValuesUnderANewIdentityAndName) {
  const boost::shared_ptr<QvInstrFocus> spSource = QvCamera::Get_spInstrFocus(QV_INSTRUMENT_GUITAR, 9);
  const boost::shared_ptr<QvInstrFocus> spCopy = spSource->NewCopy();
  EXPECT_EQ(spCopy->Get_wszName(), L"Unnamed");
  EXPECT_FALSE(spCopy->m_id == spSource->m_id);
  EXPECT_EQ(Xyz(spCopy->m_vPos), Xyz(spSource->m_vPos));
  EXPECT_EQ(spCopy->m_ziFocus, 9u);
  EXPECT_TRUE(spCopy->Assign(boost::make_shared<CanvasItem>()));
  EXPECT_EQ(spCopy->m_ziFocus, 9u);
  EXPECT_FALSE(spCopy->Assign(nullptr));
}

TEST_F(QvCameraFocusTest, TheFocusContextNeedsScenesGridInstrumentAndCanvas) {
  qvMovieResolution e = QV_MOVIERESOLUTION_SD_PAL_DV;
  float fGrid = 0.0f;
  QvBBox bboxInstrument, bboxFretboard(1.0, 2.0, 3.0, 4.0, 5.0, 6.0);
  // The grid first: a new grid updates the scene's boxes, which measures the instrument again.
  m_spHost->spTop->Get_spGrid();
  m_spInstrument->Get_pbbox(QV_ITEMBBOX_OVERALL)->Set(-10.0, 10.0, -1.0, 1.0, -2.0, 2.0);
  ASSERT_TRUE(QvInstrFocus::Get_bxFocusContext({}, e, fGrid, bboxInstrument, bboxFretboard));
  EXPECT_EQ(static_cast<int>(e), 7);
  EXPECT_EQ(fGrid, 100.0f);
  double x0, x1, y0, y1, z0, z1;
  bboxInstrument.Get(&x0, &x1, &y0, &y1, &z0, &z1);
  EXPECT_EQ(x1, 10.0);
  bboxFretboard.Get(&x0, &x1, &y0, &y1, &z0, &z1);
  EXPECT_EQ(x0, 1.0) << "without a fretboard the box stays as passed";
  const boost::shared_ptr<QvGeometry> spFretboard = boost::make_shared<QvGeometry>();
  spFretboard->Get_pbbox(QV_ITEMBBOX_OVERALL)->Set(-3.0, 3.0, -1.0, 1.0, -1.0, 1.0);
  m_spInstrument->m_vspStringedParts[QV_STRINGEDPART_FRETBOARD].push_back(spFretboard);
  ASSERT_TRUE(QvInstrFocus::Get_bxFocusContext({}, e, fGrid, bboxInstrument, bboxFretboard));
  bboxFretboard.Get(&x0, &x1, &y0, &y1, &z0, &z1);
  EXPECT_EQ(x0, -3.0);
  m_spHost->spCanvas.reset();
  fGrid = 5.0f;
  EXPECT_FALSE(QvInstrFocus::Get_bxFocusContext({}, e, fGrid, bboxInstrument, bboxFretboard));
  EXPECT_EQ(fGrid, 5.0f);
}

TEST_F(QvCameraFocusTest, AnAppliedPresetIsRecognisedAndASmallMoveMakesItCustom) {
  m_spCamera->ApplyFocus(QV_INSTRUMENT_GUITAR, 6, true, nullptr);
  unsigned zi = 99;
  std::wstring wszName;
  EXPECT_TRUE(m_spCamera->FindInstrFocus(QV_INSTRUMENT_GUITAR, zi, wszName));
  EXPECT_EQ(zi, 6u);
  EXPECT_EQ(wszName, L"All Neck");
  EXPECT_EQ(m_spHost->spTop->m_ziStringedFocus, 6u);
  EXPECT_EQ(m_spHost->nRefreshes, 2);
  m_spCamera->ApplyFocus(QV_INSTRUMENT_GUITAR, 15, false, nullptr);
  EXPECT_TRUE(m_spCamera->FindInstrFocus(QV_INSTRUMENT_GUITAR, zi, wszName));
  EXPECT_EQ(zi, 6u) << "AutoTrack has the pose of All Neck";
  QvVector4f vPos = m_spCamera->Get_vPos();
  vPos.m_fX += 0.0005;
  m_spCamera->SetView(&vPos, nullptr, nullptr, m_spCamera->Get_fFov(), m_spCamera->Get_fRoll());
  EXPECT_TRUE(m_spCamera->FindInstrFocus(QV_INSTRUMENT_BASS, zi, wszName));
  vPos.m_fX += 0.0015;
  m_spCamera->SetView(&vPos, nullptr, nullptr, m_spCamera->Get_fFov(), m_spCamera->Get_fRoll());
  EXPECT_FALSE(m_spCamera->FindInstrFocus(QV_INSTRUMENT_GUITAR, zi, wszName));
  EXPECT_EQ(zi, 0u);
  EXPECT_EQ(wszName, L"Custom");
}

TEST_F(QvCameraFocusTest, AKeyboardPresetIsLimitedButRememberedAsGivenAndSetsTheFarPlane) {
  m_spCamera->ApplyFocus(QV_INSTRUMENT_KEYBOARD, 20, false, nullptr);
  EXPECT_EQ(Xyz(m_spCamera->Get_vPos()), Xyz(QvCamera::Get_spInstrFocus(QV_INSTRUMENT_KEYBOARD, 11)->m_vPos));
  EXPECT_EQ(m_spHost->spTop->m_ziKeyboardFocus, 20u);
  EXPECT_EQ(m_spCamera->Get_fZf(), 1200.0);
}

TEST_F(QvCameraFocusTest, NoPresetOrNoContextChangesNothing) {
  const std::array<double, 3> aBefore = Xyz(m_spCamera->Get_vPos());
  m_spCamera->ApplyFocus(QV_INSTRUMENT_DRUMS, 0, false, nullptr);
  EXPECT_EQ(m_spHost->nRefreshes, 0);
  m_spHost->spCanvas.reset();
  m_spCamera->ApplyFocus(QV_INSTRUMENT_KEYBOARD, 0, false, nullptr);
  m_spCamera->ApplyDefaultFocus(QV_INSTRUMENT_KEYBOARD, false, nullptr);
  EXPECT_EQ(Xyz(m_spCamera->Get_vPos()), aBefore);
  EXPECT_EQ(m_spHost->nRefreshes, 0);
}

TEST_F(QvCameraFocusTest, TheDefaultPresetIsTheTemplates) {
  for (const auto& [eTemplate, ziExpected] : {std::pair{7, 10u}, {4, 2u}}) {
    m_spHost->eTemplate = eTemplate;
    m_spCamera->ApplyDefaultFocus(QV_INSTRUMENT_KEYBOARD, false, nullptr);
    unsigned zi = 0;
    std::wstring wszName;
    EXPECT_TRUE(m_spCamera->FindInstrFocus(QV_INSTRUMENT_KEYBOARD, zi, wszName));
    EXPECT_EQ(zi, ziExpected) << eTemplate;
  }
}

TEST_F(QvCameraFocusTest, SetViewMarksOnlyChangesAndHoldsTheLens) {
  QvVector4f vPos = m_spCamera->Get_vPos(), vTarget = m_spCamera->Get_vTarget(), vUp = m_spCamera->Get_vUp();
  m_spCamera->m_bModified = false;
  m_spCamera->SetView(&vPos, &vTarget, &vUp, m_spCamera->Get_fFov(), m_spCamera->Get_fRoll());
  EXPECT_FALSE(m_spCamera->m_bModified);
  for (const auto& [fGiven, fStored] : {std::pair{200.0, 180.0}, {-5.0, 0.0}}) {
    m_spCamera->SetView(&vPos, &vTarget, &vUp, fGiven, 0.0);
    EXPECT_EQ(m_spCamera->Get_fFov(), fStored);
  }
  for (const auto& [fGiven, fStored] : {std::pair{400.0, 360.0}, {-400.0, -360.0}}) {
    m_spCamera->SetView(&vPos, &vTarget, &vUp, 20.0, fGiven);
    EXPECT_EQ(m_spCamera->Get_fRoll(), fStored);
  }
  EXPECT_TRUE(m_spCamera->m_bModified);
}

// The print-out is one line of the preset table; with a path it goes to the file instead.
TEST_F(QvCameraFocusTest, ThePrintOutIsAPresetLineWithTheWideTextsInIt) {
  m_spCamera->ApplyFocus(QV_INSTRUMENT_GUITAR, 6, false, nullptr);
  std::wstring wszText;
  ASSERT_TRUE(m_spCamera->Get_bPrintOutFocusText(QV_INSTRUMENT_GUITAR, 16, &wszText));
  EXPECT_EQ(wszText.rfind(L"QvInstrFocus( NULL, QV_STRINGED_FOCUS_PREVIEW,   \t7.1048,\t62.7643,\t-52.1811,", 0), 0u)
      << std::string(wszText.begin(), wszText.end());
  EXPECT_NE(wszText.find(L",   QV_MOVIERESOLUTION_HD_720P,  \t100.0000,"), std::wstring::npos);
  const std::wstring wszZeros = L"\t0.0000,\t0.0000,\t0.0000,\t0.0000,\t0.0000,\t0.0000 ),";
  ASSERT_GT(wszText.size(), wszZeros.size());
  EXPECT_EQ(wszText.substr(wszText.size() - wszZeros.size()), wszZeros) << "a guitar without a fretboard part";
  const std::string szPath = ::testing::TempDir() + "focus_printout.txt";
  m_spCamera->Get_wszPrintOutFocus(QV_INSTRUMENT_GUITAR, 16, std::wstring(szPath.begin(), szPath.end()).c_str());
  std::ifstream file(szPath);
  std::stringstream ss;
  ss << file.rdbuf();
  EXPECT_EQ(ss.str().rfind("QvInstrFocus( NULL, QV_STRINGED_FOCUS_PREVIEW,", 0), 0u);
  std::remove(szPath.c_str());
  m_spHost->spCanvas.reset();
  EXPECT_FALSE(m_spCamera->Get_bPrintOutFocusText(QV_INSTRUMENT_GUITAR, 16, &wszText));
}

// The fitted stringed pose against a pinhole camera worked out here (look-at basis, vertical field
// of view, aspect): every corner of the instrument's box lands inside the frame, the head's end
// above the body's, and the strings' side faces the camera. The boxes are those of the generated
// guitar (head towards -x) and of a bass turned along z with its head towards +z.
TEST(QvCameraFittedPose, TheWholeInstrumentStandsUprightInTheFrame) {
  struct Case {
    const char* szName;
    double aInstrument[6];
    double aFretboard[6];
    double aHead[3];  // a point at the head's end
    double aBody[3];  // a point at the body's end
  };
  const Case aCases[] = {
      {"guitar along x, head at -x", {-49.31, 50.00, 0.0, 13.55, -18.30, 8.53}, {-29.26, 17.26, 12.44, 13.21, -8.22, -1.50},
       {-49.0, 7.0, -4.9}, {49.0, 7.0, -4.9}},
      {"bass along z, head at +z", {-12.0, 12.0, 0.0, 10.0, -60.0, 70.0}, {-3.0, 3.0, 9.0, 10.0, -10.0, 50.0},
       {0.0, 5.0, 69.0}, {0.0, 5.0, -59.0}},
  };
  const double fFov = 20.0, fAspect = 1280.0 / 720.0;
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.szName);
    QvBBox bboxInstrument, bboxFretboard;
    bboxInstrument.SetValues(c.aInstrument);
    bboxFretboard.SetValues(c.aFretboard);
    QvVector4f vPos, vTarget, vUp;
    ASSERT_TRUE(QvCamera::Get_bFittedStringedPose(bboxInstrument, bboxFretboard, fFov, fAspect, &vPos, &vTarget, &vUp));
    const double p[3] = {vPos.m_fX, vPos.m_fY, vPos.m_fZ};
    const auto Project = [&](const double* q, double* pX, double* pY) {
      ASSERT_TRUE(Ndc(vPos, vTarget, vUp, fFov, fAspect, q, pX, pY)) << "a point behind the camera";
    };
    const double* a = c.aInstrument;
    for (int k = 0; k < 8; ++k) {
      const double q[3] = {a[k & 1], a[2 + ((k >> 1) & 1)], a[4 + ((k >> 2) & 1)]};
      double x = 0, y = 0;
      Project(q, &x, &y);
      EXPECT_LE(std::abs(x), 1.0) << "corner " << k << " out of the frame across";
      EXPECT_LE(std::abs(y), 1.0) << "corner " << k << " out of the frame up or down";
    }
    double xHead = 0, yHead = 0, xBody = 0, yBody = 0;
    Project(c.aHead, &xHead, &yHead);
    Project(c.aBody, &xBody, &yBody);
    EXPECT_GT(yHead, 0.5) << "the head is not at the top";
    EXPECT_LT(yBody, -0.5) << "the body is not at the bottom";
    EXPECT_GT(p[1], a[3]) << "the camera is not on the strings' side";
  }
  QvBBox bboxEmpty;
  const double aEmpty[6] = {0, 0, 0, 0, 0, 0};
  bboxEmpty.SetValues(aEmpty);
  QvVector4f vPos, vTarget, vUp;
  EXPECT_FALSE(QvCamera::Get_bFittedStringedPose(bboxEmpty, bboxEmpty, 20.0, 1.5, &vPos, &vTarget, &vUp));
}

// A model put in the scene after the camera was set, its box not measured yet and the model moved
// to stand centred as the generated ones are: the default focus measures it and fits the view to
// where the scene holds it, every corner of the placed box in the frame at the page's aspect. Read
// unmeasured, the preset stayed (head down, at a corner); read unplaced, the frame cut the body.
TEST_F(QvCameraFocusTest, AModelBuiltAfterTheCameraWasSetIsFittedWhereTheSceneHoldsIt) {
  m_spCamera->ApplyDefaultFocus(QV_INSTRUMENT_GUITAR, false, nullptr);
  const boost::shared_ptr<QvInstrFocus> spPreset = QvCamera::Get_spInstrFocus(QV_INSTRUMENT_GUITAR, 6);
  EXPECT_EQ(Xyz(m_spCamera->Get_vPos()), Xyz(spPreset->m_vPos)) << "an empty instrument keeps the template's preset";
  // The model: a slab 70 long (x), 5 thick and 24 wide (z), its centre 11 short of the node's
  // origin along x and 12 along z, the node then moved by (11, 0, 12).
  const boost::shared_ptr<QvItem> spSlab = QvGeoModeler::Get_spGeoModeler()->GenPolyShape(
      QV_POLYSHAPE_CUBE, QV_POLYGON_QUADS, nullptr, 1.0, 0.0, 0.0, false, false, QV_AXISPLANE_XZ, m_spInstrument);
  ASSERT_TRUE(boost::dynamic_pointer_cast<QvPolyMesh>(spSlab));
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spSlab);
  for (int k = 1; k <= spMesh->Get_nVertices(); ++k) {  // 1-based
    double x = 0, y = 0, z = 0;
    spMesh->Get_vVertex(&x, &y, &z, k);
    spMesh->Set_vVertex(x > 0 ? 24.0 : -46.0, y > 0 ? 5.0 : 0.0, z > 0 ? 0.0 : -24.0, k);
  }
  spMesh->UpdateBBox();
  m_spInstrument->Set_vTranslation(11.0, 0.0, 12.0, false);
  // The instrument's own box not measured since (as a node's made before its model is put in).
  m_spInstrument->Get_pbbox(QV_ITEMBBOX_OVERALL)->Reset();
  m_spCamera->ApplyDefaultFocus(QV_INSTRUMENT_GUITAR, false, nullptr);
  const QvVector4f vPos = m_spCamera->Get_vPos(), vTarget = m_spCamera->Get_vTarget(), vUp = m_spCamera->Get_vUp();
  EXPECT_NEAR(vTarget.m_fX, 0.0, 0.01);
  EXPECT_NEAR(vTarget.m_fZ, 0.0, 0.01);
  const double aPlaced[6] = {-35.0, 35.0, 0.0, 5.0, -12.0, 12.0};
  for (int k = 0; k < 8; ++k) {
    const double q[3] = {aPlaced[k & 1], aPlaced[2 + ((k >> 1) & 1)], aPlaced[4 + ((k >> 2) & 1)]};
    double x = 0, y = 0;
    ASSERT_TRUE(Ndc(vPos, vTarget, vUp, m_spCamera->Get_fFov(), 1280.0 / 720.0, q, &x, &y)) << "corner " << k;
    EXPECT_LE(std::abs(x), 1.0) << "corner " << k << " out of the frame across";
    EXPECT_LE(std::abs(y), 1.0) << "corner " << k << " out of the frame up or down";
    EXPECT_GT(std::abs(y), 0.8) << "corner " << k << ": the model stands small in the frame";
  }
}

// The modeller's generation of a switch's new instrument (the camera reset off, the switch removing
// the old one after) leaves the slide's request to look at it for the switch, which fits the camera
// once the scene holds the new model; taken there, the camera kept the preset of the empty node.
TEST_F(QvCameraFocusTest, AGenerationWithoutTheCameraResetLeavesTheFocusRequestToItsCaller) {
  QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument([](qvInstrument e, qvGeoInstrument) {
    return boost::make_shared<QvGeometry>(L"Instrument", QV_GEOMETRY_CHILD_INSTRUMENT, e, 0);
  });
  for (const bool bReset : {false, true}) {
    SCOPED_TRACE(bReset ? "with the camera reset" : "without the camera reset");
    const bool bWas = QvGeometry::m_bCameraReset_InGenInstrument;
    QvGeometry::m_bCameraReset_InGenInstrument = bReset;
    m_spHost->bFocusRequest = true;
    qvGeoInstrument eModel = QV_GEOINSTRUMENT_S_STYLE;
    boost::shared_ptr<QvGeometry> spNew;
    const bool bMade = QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_GUITAR, &eModel, spNew, m_spHost->spTop);
    QvGeometry::m_bCameraReset_InGenInstrument = bWas;
    ASSERT_TRUE(bMade);
    EXPECT_EQ(m_spHost->spTop->Get_spChildInstrument(), spNew);
    EXPECT_EQ(m_spHost->bFocusRequest, !bReset);
  }
  QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument({});
}
