// Cameras, orthographic views, focus presets, grids, lights and transforms in the native XML
// files: the clamps checked by arithmetic, single precision against the float nearest the text,
// the rebuilds tied to the last attribute of a pose, and the written elements parsed by pugixml.
#include "GGENERIC_XmlFixture.h"

#include <functional>

#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_INSTRFOCUS.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"

namespace {

using namespace QvXmlTest;

// Grids write the process-wide working size; the test listener gives each test the one a fresh
// process has.
class QvXmlSceneTest : public QvDocRootTest {};

// ---- Clamps and precision ----

TEST_F(QvXmlSceneTest, OutOfRangeValuesAreClampedAsTheItemsHoldThem) {
  // One row of the table: the element to read, how to fetch the value from the item, and what it
  // must be. The getter returns double so that integer, float and double members fit one table.
  struct qvCase {
    const char* szElement;
    std::function<double(QvItem&)> get;
    double fExpected;
  };
  // These casts are unchecked. They hold only because the loop below makes the item from the
  // element's name, so a row must pair each element with the getter of its own type.
  auto camera = [](QvItem& item) -> QvCamera& { return static_cast<QvCamera&>(item); };
  auto light = [](QvItem& item) -> QvLight& { return static_cast<QvLight&>(item); };
  auto grid = [](QvItem& item) -> QvGrid& { return static_cast<QvGrid&>(item); };
  auto transform = [](QvItem& item) -> QvTransform& { return static_cast<QvTransform&>(item); };
  auto focus = [](QvItem& item) -> QvInstrFocus& { return static_cast<QvInstrFocus&>(item); };
  // Most rows lie outside a range and expect its nearer end, such as roll 400 giving 360. The fov
  // of 0.1 expects the float nearest 0.1 written out in full, which a value kept as double would
  // miss. fstop and nunits expect their negative values unchanged, as they have no lower limit at
  // 0. The scale is clamped by component: x rises from 0 to 0.001 while z stays 3.
  const qvCase aCases[] = {
      {"<camera roll=\"400\"/>", [&](QvItem& i) { return camera(i).Get_fRoll(); }, 360.0},
      {"<camera roll=\"-1000\"/>", [&](QvItem& i) { return camera(i).Get_fRoll(); }, -360.0},
      {"<camera fov=\"-5\"/>", [&](QvItem& i) { return camera(i).Get_fFov(); }, 0.0},
      {"<camera fov=\"0.1\"/>", [&](QvItem& i) { return camera(i).Get_fFov(); }, 0.100000001490116119384765625},
      {"<camera zn=\"-1\"/>", [&](QvItem& i) { return camera(i).Get_fZn(); }, 0.0},
      {"<camera fstop=\"-7.5\"/>", [&](QvItem& i) { return camera(i).Get_fFStop(); }, -7.5},
      {"<light intensity=\"2.5\"/>", [&](QvItem& i) { return light(i).Get_fIntensity(); }, 1.0},
      {"<light radius=\"-3\"/>", [&](QvItem& i) { return light(i).Get_fRadius(); }, 0.0},
      {"<light conedeltaangle=\"120\"/>", [&](QvItem& i) { return light(i).Get_fConeDeltaAngle(); }, 90.0},
      {"<light beamdistrib=\"80\"/>", [&](QvItem& i) { return light(i).Get_fBeamDistribution(); }, 50.0},
      {"<grid size=\"0.001\"/>", [&](QvItem& i) { return grid(i).m_fSize; }, 0.01},
      {"<grid naccents=\"1\"/>", [&](QvItem& i) { return grid(i).m_nAccents; }, 2.0},
      {"<grid nlines=\"0\"/>", [&](QvItem& i) { return grid(i).m_nLines; }, 1.0},
      {"<grid nunits=\"-4\"/>", [&](QvItem& i) { return grid(i).m_nUnits; }, -4.0},
      {"<transform scale=\"0, 2, 3, 1\"/>", [&](QvItem& i) { return transform(i).Get_vScale().m_fX; }, 0.001},
      {"<transform scale=\"0, 2, 3, 1\"/>", [&](QvItem& i) { return transform(i).Get_vScale().m_fZ; }, 3.0},
      {"<transform rotate=\"720, 0, 0, 1\"/>", [&](QvItem& i) { return transform(i).Get_vRotation().m_fX; }, 360.0},
      {"<instrfocus fov=\"200\"/>", [&](QvItem& i) { return focus(i).m_fFov; }, 180.0},
  };
  for (const qvCase& c : aCases) {
    const std::string szElement = c.szElement;
    boost::shared_ptr<QvItem> spItem;
    // rfind with position 0 can match only at the start, so this asks whether the element begins
    // with the name. Anything unknown falls through to the focus preset, so a row for a further
    // kind of item needs a branch of its own here.
    if (szElement.rfind("<camera", 0) == 0) spItem = boost::make_shared<QvCamera>();
    else if (szElement.rfind("<light", 0) == 0) spItem = boost::make_shared<QvLight>();
    else if (szElement.rfind("<grid", 0) == 0) spItem = boost::make_shared<QvGrid>();
    else if (szElement.rfind("<transform", 0) == 0) spItem = boost::make_shared<QvTransform>();
    else spItem = boost::make_shared<QvInstrFocus>();
    ReadInto(szElement, spItem);
    // The comparison is exact, without a tolerance: a clamp has to yield the limit itself.
    EXPECT_EQ(c.get(*spItem), c.fExpected) << szElement;
  }
  // A grid size read is also the scene's working size.
  const auto spGrid = boost::make_shared<QvGrid>();
  // The working size has to receive the clamped 0.01, not the 0.001 that stands in the file.
  ReadInto("<grid size=\"0.001\"/>", spGrid);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 0.01);
}

TEST_F(QvXmlSceneTest, FlagsReadTrueOnlyForTheExactTextAndUnreadableValuesChangeNothing) {
  const auto spCamera = boost::make_shared<QvCamera>();
  // Switched on first, so that false afterwards proves "TRUE" was read as false and not passed
  // over.
  spCamera->m_SafeFrame.m_bEnabled = true;
  const QvVector4f vPos = spCamera->Get_vPos();
  const double fFov = spCamera->Get_fFov();
  // Flags and numbers treat bad text differently: a flag turns false for whatever is not exactly
  // "true", while a position or angle that cannot be read keeps its old value.
  ReadInto("<camera safeframe=\"TRUE\" adjustclipping=\"true\" pos=\"not a vector\" fov=\"wide\"/>", spCamera);
  EXPECT_FALSE(spCamera->m_SafeFrame.m_bEnabled);
  EXPECT_TRUE(spCamera->m_bAutoAdjustZ);
  EXPECT_EQ(spCamera->Get_vPos().m_fX, vPos.m_fX);
  EXPECT_EQ(spCamera->Get_fFov(), fFov);
  const auto spLight = boost::make_shared<QvLight>();
  const qvLight eLight = spLight->Get_eLight();
  ReadInto("<light lighttype=\"3\" visible=\"True\"/>", spLight);
  EXPECT_EQ(spLight->Get_eLight(), eLight);  // three kinds: 0 .. 2
  EXPECT_FALSE(spLight->m_bVisible);
}

// ---- Rebuilds at the end of a pose ----

TEST_F(QvXmlSceneTest, TheCameraTransformFollowsThePoseReadBeforeTheFocalDistance) {
  struct qvCase {
    const char* szElement;
    double fTransformX;
  };
  // The focal distance is the attribute that triggers the rebuild, so the transform takes whatever
  // position has been read by then. Placed before pos it comes too early, and without it the new
  // position is stored but the transform is not touched.
  const qvCase aCases[] = {
      {"<camera pos=\"7, 8, 9, 1\" focaldistance=\"10\"/>", 7.0},
      {"<camera focaldistance=\"10\" pos=\"7, 8, 9, 1\"/>", 0.0},  // the position held before
      {"<camera pos=\"7, 8, 9, 1\"/>", 0.0},                       // no rebuild at all
  };
  for (const qvCase& c : aCases) {
    const auto spCamera = boost::make_shared<QvCamera>();
    // X is 0 here and 0 again in the transform cleared below, so an X of 7 can come only from the
    // file's position, through a rebuild.
    spCamera->m_vPos.Set(0.0, 1.0, 2.0);
    // With automatic clipping on, a rebuild could work out a new near distance. The test wants the
    // stored 3 to survive the reading all the same.
    spCamera->m_bAutoAdjustZ = true;
    spCamera->m_fZn = 3.0;
    spCamera->UpdateTransform();
    // Set a second time so that the reading starts from 3, whatever the update just did to it.
    spCamera->m_fZn = 3.0;
    // Clears what UpdateTransform put there, so that the transform shows only what the reading
    // does to it.
    spCamera->m_spTransform->Set_vTranslation(0.0, 0.0, 0.0, false);
    ReadInto(c.szElement, spCamera);
    EXPECT_EQ(spCamera->m_spTransform->Get_vTranslation().m_fX, c.fTransformX) << c.szElement;
    EXPECT_EQ(spCamera->Get_fZn(), 3.0) << c.szElement;  // the stored clipping stays
    EXPECT_TRUE(spCamera->m_bAutoAdjustZ);
  }
}

TEST_F(QvXmlSceneTest, ACameraNamesThePresetItMatchesOrCustom) {
  const auto spCamera = boost::make_shared<QvCamera>();
  // A pose that is none of the presets', which makes the writer fall back to the name "Custom".
  spCamera->Set_vPose(QvVector4f(123.0, 4.0, 5.0), QvVector4f(0.0, 0.0, 0.0), QvVector4f(0.0, 1.0, 0.0, 0.0));
  pugi::xml_document custom;
  EXPECT_STREQ(WriteAndParse(spCamera, "camera", &custom).attribute("instrfocus").value(), "Custom");

  // Without a scene the guitar's presets are asked.
  const boost::shared_ptr<QvInstrFocus> spPreset = QvCamera::Get_spInstrFocus(QV_INSTRUMENT_GUITAR, 2);
  ASSERT_TRUE(spPreset);
  // Position, target, up vector, field of view and roll are all copied from the preset, so the
  // camera agrees with it in each of them and the writer can find its name.
  spCamera->Set_vPose(spPreset->m_vPos, spPreset->m_vTarget, spPreset->m_vUp);
  spCamera->m_fFov = spPreset->m_fFov;
  spCamera->m_fRoll = spPreset->m_fRoll;
  pugi::xml_document matched;
  // The attribute holds UTF-8 and the preset's name is a wide string, so the text is decoded
  // before the two are compared. The same instrument and index 2 are used for the pose and for the
  // name.
  EXPECT_EQ(QvUtf8::Decode(WriteAndParse(spCamera, "camera", &matched).attribute("instrfocus").value()),
            QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_GUITAR, 2, false));

  // The name read is kept and never moves the camera.
  const auto spRead = boost::make_shared<QvCamera>();
  const QvVector4f vPos = spRead->Get_vPos();
  ReadInto("<camera instrfocus=\"Headstock\"/>", spRead);
  EXPECT_EQ(spRead->m_wszInstrFocus, L"Headstock");
  EXPECT_EQ(spRead->Get_vPos().m_fX, vPos.m_fX);
}

TEST_F(QvXmlSceneTest, ALightMovedByItsFileTurnsItsTransformToItsTarget) {
  const auto spLight = boost::make_shared<QvLight>();
  // Cleared before reading, so that the flag found set afterwards was set by the reading and not
  // by making the light.
  spLight->Set_bModified(false);
  // Position and target share X 10 and differ only in Z, so the light looks along Z. The target
  // must still be at Z 5 after the position was set, not carried along with it.
  ReadInto("<light pos=\"10, 0, 0, 1\" target=\"10, 0, 5, 1\"/>", spLight);
  EXPECT_TRUE(spLight->Get_bModified());
  EXPECT_EQ(spLight->Get_spTransform()->Get_vTranslation().m_fX, 10.0);
  EXPECT_EQ(spLight->Get_vTarget().m_fZ, 5.0);
  // The same position again is no change.
  spLight->Set_bModified(false);
  ReadInto("<light pos=\"10, 0, 0, 1\"/>", spLight);
  EXPECT_FALSE(spLight->Get_bModified());
}

TEST_F(QvXmlSceneTest, AnOrthographicViewTakesItsViewpointAndKeepsItsFileValues) {
  const auto spOrtho = boost::make_shared<QvOrtho>();
  // One element mixes values to take, to refuse and to clamp: viewpoint 3 is taken, lastviewpoint
  // 40 is refused, and size -2 and zf -1 are raised to 0. icustom 257 is 256 + 1, so its low byte
  // leaves 1.
  ReadInto("<ortho viewpoint=\"3\" lastviewpoint=\"40\" icustom=\"257\" size=\"-2\" zn=\"-2000\" zf=\"-1\" "
           "oldgridsize=\"250\"/>",
           spOrtho);
  EXPECT_EQ(spOrtho->viewpoint, QV_VIEWPOINT_ORTHO_FRONT);
  // Only the refusal of 40 is checked; which viewpoint the view holds in its place is left open.
  EXPECT_NE(spOrtho->lastviewpoint, 40);
  EXPECT_EQ(spOrtho->icustom, 1);  // the low eight bits
  EXPECT_EQ(spOrtho->size, 0.0f);
  EXPECT_EQ(spOrtho->zf, 0.0);
  // The slab of an orthographic view starts behind its eye: its near distance is kept as read.
  EXPECT_EQ(spOrtho->zn, -2000.0);
  EXPECT_EQ(spOrtho->oldgridsize, 250.0);
}

// ---- Whole elements ----

TEST_F(QvXmlSceneTest, EachElementWrittenAndReadBackIsWrittenTheSameAgain) {
  // The items get values of their own, unlike those of a plainly made item, so that an attribute
  // written but not read back shows up as a difference.
  const auto spCamera = boost::make_shared<QvCamera>();
  spCamera->Set_vPose(QvVector4f(1.5, 2.25, -3.0), QvVector4f(0.0, 0.5, 0.0), QvVector4f(0.0, 1.0, 0.0, 0.0));
  spCamera->m_fRoll = 12.5;
  spCamera->m_fFocalDistance = 0.1;
  const auto spOrtho = boost::make_shared<QvOrtho>(QV_VIEWPOINT_ORTHO_LEFT, true);
  const auto spFocus = boost::make_shared<QvInstrFocus>();
  spFocus->m_fRoll = 45.0;
  const auto spGrid = boost::make_shared<QvGrid>(250.0, 25, 5, 100);
  const auto spLight = boost::make_shared<QvLight>(L"Key");
  spLight->Set_eLight(QV_LIGHT_SPOT);
  spLight->Set_fConeAngle(30.0);
  const auto spTransform = boost::make_shared<QvTransform>(1.0, 2.0, 3.0, 1.0, 1.0, 2.0, 0.0, 90.0, 0.0);
  // Each pair is the item to write and a new one of the same type to read into. The names below go
  // by the same index, so both lists have to be kept in the same order.
  const std::vector<std::pair<boost::shared_ptr<QvItem>, boost::shared_ptr<QvItem>>> vItems = {
      {spCamera, boost::make_shared<QvCamera>()},   {spOrtho, boost::make_shared<QvOrtho>()},
      {spFocus, boost::make_shared<QvInstrFocus>()}, {spGrid, boost::make_shared<QvGrid>()},
      {spLight, boost::make_shared<QvLight>()},      {spTransform, boost::make_shared<QvTransform>()}};
  const char* const aszNames[] = {"camera", "ortho", "instrfocus", "grid", "light", "transform"};
  for (std::size_t zi = 0; zi < vItems.size(); ++zi) {
    const std::string szFirst = Printed(vItems[zi].first, aszNames[zi]);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(szFirst.c_str())) << szFirst;
    ReadInto(szFirst, vItems[zi].second);
    // The texts are compared, not the members. Digits lost in the first writing are therefore no
    // failure; what counts is that reading and writing again changes nothing more.
    EXPECT_EQ(Printed(vItems[zi].second, aszNames[zi]), szFirst) << aszNames[zi];
  }
  pugi::xml_document doc;
  const pugi::xml_node camera = WriteAndParse(spCamera, "camera", &doc);
  // Fixes the order of the attributes: nchannels comes directly after the focal distance, which
  // closes the pose. If either were missing, pugixml would give an empty name and the check would
  // fail without a crash.
  EXPECT_STREQ(camera.attribute("focaldistance").next_attribute().name(), "nchannels");
  // The camera is written once without channels and once with them. The second time, the count in
  // the attribute and the number of channel children must both match what the camera itself
  // reports.
  spCamera->GeoChannels_Create(false, {});
  pugi::xml_document channels;
  const pugi::xml_node animated = WriteAndParse(spCamera, "camera", &channels);
  EXPECT_EQ(std::string(animated.attribute("nchannels").value()), std::to_string(spCamera->Get_nGeoChannels()));
  EXPECT_EQ(ChildNames(animated), std::vector<std::string>(spCamera->Get_nGeoChannels(), "channel"));
  pugi::xml_document grid;
  EXPECT_STREQ(WriteAndParse(boost::make_shared<QvGrid>(), "grid", &grid).attribute("size").value(), "500.000000");
}

// A cell writes its camera and transform after its channels and before its member cells; the tree
// reader gives them back to the cell.
TEST_F(QvXmlSceneTest, ACellKeepsItsCameraAndTransform) {
  const auto spCell = boost::make_shared<QvSlideCell>();
  spCell->m_spCamera = boost::make_shared<QvCamera>();
  spCell->m_spCamera->m_fFov = 33.0;
  spCell->Set_spTransform(boost::make_shared<QvTransform>(4.0, 0.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0));
  // A member cell is added so that the order of the children can be checked, with camera and
  // transform ahead of it.
  spCell->Add_spSlideCell(boost::make_shared<QvSlideCell>());
  pugi::xml_document doc;
  EXPECT_EQ(ChildNames(WriteAndParse(spCell, "moviecell", &doc)),
            (std::vector<std::string>{"camera", "transform", "moviecell"}));

  const auto spCanvas = boost::make_shared<QvSlideCanvas>();
  pugi::xml_document document;
  ASSERT_TRUE(QvUIFileIO::IOXml_Parse(Printed(spCell, "moviecell"), document, nullptr));
  // The reader makes the cell below the canvas, and must then hand the camera and the transform to
  // that cell, not to the canvas.
  QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(document.document_element(), spCanvas, 2, {}, {}, {}, {}, {});
  const boost::shared_ptr<QvSlideCell> spRead = spCanvas->Get_spSlideCell(0);
  // The cell is tested first, so a missing one ends the test here before its camera or transform
  // is asked for.
  ASSERT_TRUE(spRead && spRead->Get_spCamera() && spRead->Get_spTransform());
  EXPECT_EQ(spRead->Get_spCamera()->Get_fFov(), 33.0);
  EXPECT_EQ(spRead->Get_spTransform()->Get_vTranslation().m_fX, 4.0);
  // The count is 1 and not 3: camera and transform belong to the cell but are not among its member
  // cells.
  EXPECT_EQ(spRead->Get_nItems(0), 1u);
}

}  // namespace
