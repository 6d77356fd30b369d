// Whole sample scenes: the tessellation test scene of six gradient panels (the scene of a new
// geometry entry without an instrument) and the hand scene of a textured sphere over a ground.
// Main thread only: they file the scene in the library and show the progress sheet.
#include "geometry/GGEO_MODELER.h"

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// The scenes' height; not exactly 30, and used halved and scaled as is.
constexpr double kSceneHeight = 30.000001907348633;
// Half of kSceneHeight, and the next constant is one and a half times it, both written out; a
// change to the height has to be carried into both.
constexpr double kSceneHalfHeight = 15.000000953674316;
constexpr double kSceneHeightAndHalf = 45.00000286102295;
// The resources folder of the predefined folders.
constexpr int kResourcesFolder = 10;

// The colour is shared by the whole program and is not restored: it applies to each item made
// until the next call, and the last colour a scene sets stays in force after its builder returns.
void SetNewItemColor(qvColorIndex e) { QvItem::m_systemInfo.m_eNewItemColor = e; }

// Steps 2 and 3 of either builder: the new top scene when the caller has none, and the camera
// looking at the scene's height. True when the scene was made here.
bool OpenSampleScene(boost::shared_ptr<QvGeometry>& spGeometry) {
  bool bNew = false;
  if (!spGeometry) {
    // The parameter is a reference, so the caller receives the new scene. The draw mode is set
    // only in this case; a scene that was passed in leaves it alone.
    spGeometry = Make<QvGeometry>(L"NewGeometry", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
    QvGeometry::Set_eGeoDrawMode(QV_GEODRAWMODE_SHADED);
    bNew = true;
  }
  if (const boost::shared_ptr<QvCamera> spCamera = spGeometry->Get_spCamera()) {
    const QvVector4f& t = spCamera->Get_vTarget();
    // Exact comparison works because the height fits single precision without rounding and is
    // stored unchanged. A second run over the same scene thus finds the camera in place and does
    // not mark it modified.
    if (t.m_fX != 0.0 || t.m_fY != kSceneHeight || t.m_fZ != 0.0) {
      spCamera->m_vTarget = QvVector4f(0.0, kSceneHeight, 0.0, 1.0);
      // The target is written directly to the field, so the transform has to be brought up to date
      // by hand.
      spCamera->UpdateTransform();
      spCamera->Set_bModified(true);
    }
  }
  return bNew;
}

// Runs after the scene's items have been added, and needs the scene that OpenSampleScene
// guarantees to be there.
void CloseSampleScene(const boost::shared_ptr<QvGeometry>& spGeometry) {
  spGeometry->InitTopContent(true);
  spGeometry->Set_bModified(true);
  QvItemHost::Get_spItemHost()->AddToLibrary(spGeometry);
}

}  // namespace

bool QvGeoModeler::GenScene_GENERIC(boost::shared_ptr<QvGeometry>& spGeometry) {
  GenScene_TESSELATE_TEST(spGeometry);
  return true;
}

bool QvGeoModeler::GenScene_TESSELATE_TEST(boost::shared_ptr<QvGeometry>& spGeometry) {
  // Both objects do their work through their lifetime, so they need names: an unnamed one would be
  // destroyed at the end of its own statement instead of on return.
  const QvOSDependentProgress progress(L"Generating Tesselation Scene...");
  const QvScopeEditableTarget keep;
  // The safe frame is switched off only for a scene made here; the camera of a scene the caller
  // passed in keeps its setting.
  if (OpenSampleScene(spGeometry))
    if (const boost::shared_ptr<QvCamera> spCamera = spGeometry->Get_spCamera()) spCamera->m_SafeFrame.m_bEnabled = false;
  struct Panel {
    qvDrawingShape eShape;
    qvDrawingFill eFill;
    double x0, y0, x1, y1;
  };
  // Each panel is 60 by 30. Linear fills stand on the left and radial ones on the right, 10 apart,
  // and the rows are 5 apart with their centres at heights 90, 55 and 20.
  static const Panel s_aPanels[] = {
      {QV_DRAWINGSHAPE_ROUND_RECTANGLE, QV_DRAWINGFILL_LINEAR_GRADIENT, -65, 75, -5, 105},
      {QV_DRAWINGSHAPE_ROUND_RECTANGLE, QV_DRAWINGFILL_RADIAL_GRADIENT, 5, 75, 65, 105},
      {QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_LINEAR_GRADIENT, -65, 40, -5, 70},
      {QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_RADIAL_GRADIENT, 5, 40, 65, 70},
      {QV_DRAWINGSHAPE_ELLIPSE, QV_DRAWINGFILL_LINEAR_GRADIENT, -65, 5, -5, 35},
      {QV_DRAWINGSHAPE_ELLIPSE, QV_DRAWINGFILL_RADIAL_GRADIENT, 5, 5, 65, 35},
  };
  const boost::shared_ptr<QvGeoModeler> spModeler = Get_spGeoModeler();
  for (const Panel& p : s_aPanels) {
    SetNewItemColor(QV_COLORINDEX_ORANGE);
    // The corners go round the rectangle in order; swapping two neighbours would make the outline
    // cross itself. The ellipse uses only their bounding box.
    QvVector4f aCorners[4] = {QvVector4f(p.x0, p.y0, 0.0), QvVector4f(p.x0, p.y1, 0.0), QvVector4f(p.x1, p.y1, 0.0),
                              QvVector4f(p.x1, p.y0, 0.0)};
    // The radius counts only for the round rectangles and the 32 by 32 grid only for the plain
    // ones. The depth of 0 takes the flat branch of GenProfilePlane.
    spModeler->GenGradientMesh(p.eShape, p.eFill, QV_FRAMEMESH_0, aCorners, static_cast<double>(2.7f), 0.0, 32, 32, {},
                               true, spGeometry);
  }
  CloseSampleScene(spGeometry);
  return true;
}

bool QvGeoModeler::GenScene_HAND(boost::shared_ptr<QvGeometry>& spGeometry) {
  const QvScopeEditableTarget keep;
  OpenSampleScene(spGeometry);
  const boost::shared_ptr<QvGeoModeler> spModeler = Get_spGeoModeler();
  SetNewItemColor(QV_COLORINDEX_ORANGE);
  QvVector4f vCentre(0.0, kSceneHeight, 0.0);
  // The sphere is wrapped, so GenPolyShape returns a child scene placed at vCentre; the texture
  // step further down depends on getting that scene and not the bare mesh.
  const boost::shared_ptr<QvItem> spSphere = spModeler->GenPolyShape(QV_POLYSHAPE_SPHERE, QV_POLYGON_QUADS, &vCentre,
                                                                     kSceneHeight, 0.0, 0.0, true, true, QV_AXISPLANE_XZ,
                                                                     spGeometry);
  SetNewItemColor(QV_COLORINDEX_CYAN);
  spModeler->GenCirclePlane(&vCentre, 50.0, 0.0, 90.0, 0.0, false, false, spGeometry);
  struct Marker {
    double x, z;
    qvColorIndex eColor;
  };
  // The markers stand at the corners of a square, about 56.6 from the vertical axis (the root of
  // 40² + 40²), and so just outside the circles of radius 50.
  for (const Marker& m : {Marker{-40, -40, QV_COLORINDEX_RED}, Marker{-40, 40, QV_COLORINDEX_GREEN},
                          Marker{40, 40, QV_COLORINDEX_BLUE}, Marker{40, -40, QV_COLORINDEX_MAGENTA}}) {
    SetNewItemColor(m.eColor);
    QvVector4f v(m.x, kSceneHalfHeight, m.z);
    spModeler->GenPoint(&v, spGeometry);
  }
  SetNewItemColor(QV_COLORINDEX_RED);
  // The two circles lie 15 below and 15 above the sphere's centre height of 30.
  QvVector4f vLow(0.0, kSceneHalfHeight, 0.0), vHigh(0.0, kSceneHeightAndHalf, 0.0);
  spModeler->GenCircle(&vLow, 50.0, 90.0, 0.0, spGeometry);
  SetNewItemColor(QV_COLORINDEX_BLUE);
  spModeler->GenCircle(&vHigh, 50.0, 90.0, 0.0, spGeometry);
  SetNewItemColor(QV_COLORINDEX_DARK_GREEN);
  const boost::shared_ptr<QvItem> spGround = spModeler->GenGroundPlane(spGeometry);
  spGeometry->Add(Make<QvCamera>(L"GroundCam", 0.0, 50.0, -40.0, 0.0, 5.0, 40.0, 0.0, 1.0, 0.0, 0.0, 35.0, 0.01, 10000.0,
                                 true, true),
                  true);
  spGeometry->Add(Make<QvLight>(L"HighSpot", QV_LIGHT_SPOT, -40.0, 90.0, 0.0, 40.0, 5.0, 0.0, 30.0, 4.0, 9.0, 1.0, 0.0, 1.0,
                                1.0, 1.0, true),
                  true);
  spGeometry->Add(Make<QvLight>(L"HighBulb", QV_LIGHT_POINT, 40.0, 90.0, 0.0, 0.0, 0.0, 0.0, 30.0, 4.0, 9.0, 1.0, 0.0, 1.0,
                                1.0, 1.0, true),
                  true);
  // The textures come after this, so they are assigned to a scene that is already initialised and
  // filed in the library.
  CloseSampleScene(spGeometry);
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  const auto Resource = [&](const wchar_t* wszName) {
    return spOS->Get_wszOSCompleteFileName(static_cast<qvPredefDir>(kResourcesFolder), wszName);
  };
  // The cast gives null when the sphere is missing or is not a scene of its own; its texture is
  // then skipped and the function still returns true. The ground is treated the same way.
  if (const boost::shared_ptr<QvGeometry> spPart = boost::dynamic_pointer_cast<QvGeometry>(spSphere))
    spGeometry->AssignNewTexturedMaterial(Resource(L"kd_texture_wood_03.jpg"), QV_TEXTURE_DIFFUSE, spPart, {}, true);
  if (const boost::shared_ptr<QvGeometry> spPart = boost::dynamic_pointer_cast<QvGeometry>(spGround)) {
    spGeometry->AssignNewTexturedMaterial(Resource(L"kd_texture_wood_09.jpg"), QV_TEXTURE_DIFFUSE, spPart, {}, true);
    // The texture shape is asked for after the material has been assigned, and only the ground is
    // switched to parametric mapping; the sphere keeps what the assignment gave it.
    if (const boost::shared_ptr<QvTexShape> spShape = spPart->Get_spTexShape()) {
      if (spShape->m_eShape != QV_TEXSHAPE_PARAMETRIC) {
        spShape->m_eShape = QV_TEXSHAPE_PARAMETRIC;
        spShape->Set_bModified(true);
      }
    }
  }
  return true;
}
