// The geometry names and lookups: every name table is checked whole, so a shifted or missing row
// shows; the lookups against their definitions and the tricky cases of single-precision similarity.
#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "maths/MVECTOR.h"
#include "basics/QvScopedValue.h"

namespace {

// The expected names of one enumeration, in value order.
struct NameTable {
  // Put in the trace of a failing check, since all tables run through the same loop.
  const char* szEnum;
  // Takes a plain int, so that getters of different enumerations fit one list and can be asked for
  // values outside their range.
  std::function<std::wstring(int)> fnName;
  // A name's position is the enumeration value it belongs to.
  std::vector<std::wstring> vExpected;
};

// Wraps a getter that takes its own enumeration type into one that takes an int. The cast passes
// any number through, which the tests beyond both ends of a table need.
template <typename E>
std::function<std::wstring(int)> Fn(std::wstring (*pfn)(E)) {
  return [pfn](int i) { return pfn(static_cast<E>(i)); };
}

// The strings are compared exactly, spelling, capitals and spaces included. A name changed in
// QvGeoUtils, or a value inserted in the middle of an enumeration, needs the same change at the
// same position here.
std::vector<NameTable> AllTables() {
  using U = QvGeoUtils;
  return {
      {"qvGeoChannel",
       Fn(&U::Get_wszGeoChannel),
       {L"Anything",       L"Pos X",          L"Pos Y",          L"Pos Z",          L"Target X",
        L"Target Y",       L"Target Z",       L"Up X",           L"Up Y",           L"Up Z",
        L"Dir X",          L"Dir Y",          L"Dir Z",          L"Trans X",        L"Trans Y",
        L"Trans Z",        L"Rot X",          L"Rot Y",          L"Rot Z",          L"Scale X",
        L"Scale Y",        L"Scale Z",        L"Scale Uniform",  L"Color R",        L"Color G",
        L"Color B",        L"Color A",        L"Color Fill R",   L"Color Fill G",   L"Color Fill B",
        L"Color Fill A",   L"Color Stroke R", L"Color Stroke G", L"Color Stroke B", L"Color Stroke A",
        L"Color Grad01 R", L"Color Grad01 G", L"Color Grad01 B", L"Color Grad01 A", L"Color Grad02 R",
        L"Color Grad02 G", L"Color Grad02 B", L"Color Grad02 A"}},
      {"qvChannelGroup",
       Fn(&U::Get_wszChannelGroup),
       {L"All", L"Single", L"Position", L"Target", L"Up", L"Direction", L"Translaion", L"Rotation", L"Scale", L"Color",
        L"Color Fill", L"Color Stroke", L"Gradient 01", L"Gradient 02"}},
      {"qvGeoLerp", Fn(&U::Get_wszGeoLerp), {L"Linear", L"Cosine", L"Cubic"}},
      {"qvGeoSource", Fn(&U::Get_wszGeoSource), {L"Nil", L"Float", L"Double", L"Bool"}},
      {"qvKeyframe",
       Fn(&U::Get_wszKeyframe),
       {L"Camera", L"Transform", L"Light", L"Volume", L"Color", L"Cell", L"Music"}},
      {"qvGeoEndBehavior", Fn(&U::Get_wszGeoEndBehavior), {L"Stop", L"ClearAndRepeat"}},
      {"qvTexFunction", Fn(&U::Get_wszTexFunction), {L"Modulate", L"Decal", L"Blend", L"Replace"}},
      {"qvTexRepeat", Fn(&U::Get_wszTexRepeat), {L"Clamp", L"Repeat"}},
      {"qvTexMinFilter",
       Fn(&U::Get_wszTexMinFilter),
       {L"Nearest", L"Linear", L"Nearest MipMap Nearest", L"Linear MipMap Nearest", L"Nearest MipMap Linear",
        L"Linear MipMap Linear"}},
      {"qvTexMagFilter", Fn(&U::Get_wszTexMagFilter), {L"Nearest", L"Linear"}},
      {"qvTexShape", Fn(&U::Get_wszTexShape), {L"Plane", L"Cube", L"Cylinder", L"Sphere", L"Axis BBox", L"Parametric"}},
      {"qvTexFitting", Fn(&U::Get_wszTexFitting), {L"Uniform", L"Tight"}},
      {"qvTexture", Fn(&U::Get_wszTexture), {L"Diffuse", L"Specular", L"Ambient", L"Reflection", L"Bump"}},
      {"qvDefaultMaterial", Fn(&U::Get_wszDefaultMaterial), {L"White", L"Red", L"Green", L"Blue"}},
      {"qvShadeModel", Fn(&U::Get_wszShadeModel), {L"Constant", L"Gouraud", L"Phong"}},
      {"qvLight", Fn(&U::Get_wszLight), {L"Ambient", L"Point", L"Spot"}},
      {"qvFontDrawing", Fn(&U::Get_wszFontDrawing), {L"Pixmaps", L"Textures"}},
      {"qvGLTextureUI", Fn(&U::Get_wszGLTextureUI), {L"splash",           L"main",
                                                     L"circle",           L"media slide",
                                                     L"media audio",      L"media midi",
                                                     L"media image",      L"media geometry",
                                                     L"media notation",   L"ui hud",
                                                     L"ui hud white",     L"ui plate",
                                                     L"ui plate white",   L"ui plate back",
                                                     L"ui misc",          L"ui hud extra",
                                                     L"ui npot a",        L"ui npot b",
                                                     L"ui gallery templ", L"ui gallery instr",
                                                     L"ui media",         L"ui radar frames",
                                                     L"ui cells",         L"ui instr focus",
                                                     L"ui rotating",      L"ui generic"}},
      {"qvColorIndex",
       Fn(&U::Get_wszColorIndex),
       {L"White", L"Gray", L"Red", L"Yellow", L"Orange", L"Green", L"Cyan", L"Blue", L"Magenta", L"Dark Red",
        L"Dark Yellow", L"Dark Green", L"Dark Cyan", L"Dark Blue", L"Dark Magenta", L"Dark Gray", L"Black", L"3d Face",
        L"3d Shadow"}},
      {"qvGeometry",
       Fn(&U::Get_wszGeometry),
       {L"Top", L"Child - Generic", L"Child - Preview Material", L"Child - Instrument", L"Child - Motion Widget",
        L"Child - Music Accessory", L"Child - Hand"}},
      {"qvTransform",
       Fn(&U::Get_wszTransform),
       {L"Translate", L"Scale", L"Rotate", L"Scale + Trans", L"Perspective", L"Composite"}},
      {"qvSurfaceShape",
       Fn(&U::Get_wszSurfaceShape),
       {L"Generic", L"Rectangle Plane", L"Circle Plane", L"Sphere", L"Taurus", L"Cylinder", L"Cone", L"Extrusion",
        L"Revolution", L"Loft Surf", L"Edge Surf"}},
      {"qvCurveShape",
       Fn(&U::Get_wszCurveShape),
       {L"Generic", L"Line", L"Rectangle", L"Round Rectangle", L"Circle", L"Ellipse", L"Polygon", L"Text"}},
      {"qvPolyShape",
       Fn(&U::Get_wszPolyShape),
       {L"None", L"Rectangle", L"Rect RGBY", L"Sphere", L"Octahedron", L"Cube", L"Icosahedron", L"Dodecahedron"}},
      {"qvPolygon", Fn(&U::Get_wszPolygon), {L"Triangles", L"Quads"}},
      {"qvNormal", Fn(&U::Get_wszNormal), {L"Vertex", L"Face"}},
      {"qvAxisPlane", Fn(&U::Get_wszAxisPlane), {L"X-Z Plane", L"X-Y Plane", L"Y-Z Plane"}},
      {"qvIOVertex", Fn(&U::Get_wszIOVertex), {L"Vertex", L"Face", L"Normal", L"Texture", L"Color", L"Group"}},
      {"qvGeoCommand",
       Fn(&U::Get_wszGeoCommand),
       {L"Select",         L"Unselect",        L"CtlMode",         L"Translate",    L"Rotate",  L"Scale",
        L"Duplicate",      L"Explode",         L"Geometry",        L"Camera",       L"Light",   L"Material",
        L"Point",          L"SurfacePoint",    L"NuLine",          L"NuLineString", L"NuRect",  L"NuRoundRect",
        L"NuCircle",       L"NuPlaneRect",     L"NuPlaneCircle",   L"NuSphere",     L"NuBox",   L"NuCylinder",
        L"NuCone",         L"PolyPlaneRect",   L"PolyPlaneCircle", L"PolySphere",   L"PolyBox", L"PolyDecahedron",
        L"PolyOctahedron", L"NuExtrudeSingle", L"NuExtrudeMulti",  L"NuRevolve",    L"NuCoon",  L"NuFitCurve",
        L"NuFitSurf",      L"QECube",          L"QESplitFace"}},
      {"qvGeoStep",
       Fn(&U::Get_wszGeoStep),
       {L"OneShot", L"SelVertex", L"SelCurve", L"SelSurf", L"SelPolyMesh", L"Drag"}},
      {"qvGeoResult", Fn(&U::Get_wszGeoResult), {L"EditState", L"EditGeometry", L"Create", L"Deelet"}},
      {"qvGeoWidget", Fn(&U::Get_wszGeoWidget), {L"None", L"XYZ Axis", L"Vertex Hilight"}},
      {"qvGeoDrawMode", Fn(&U::Get_wszGeoDrawMode), {L"Shaded", L"Wireframe", L"BBox", L"Nodes"}},
      {"qvGeoInteract", Fn(&U::Get_wszGeoInteract), {L"Modeling", L"Pan View", L"Zoom View", L"Rotate View"}},
      {"qvGeoControls", Fn(&U::Get_wszGeoControls), {L"Viewing", L"Modeling"}},
      {"qvFrameLayer", Fn(&U::Get_wszFrameLayer), {L"Front", L"3D/Instrument", L"Back"}},
      {"qvViewpoint",
       Fn(&U::Get_wszViewpoint),
       {L"Camera", L"Ortho Top", L"Ortho Bottom", L"Ortho Front", L"Ortho Back", L"Ortho Left", L"Ortho Right",
        L"Ortho User LB", L"Ortho User RB", L"Ortho User LF", L"Ortho User RF", L"Ortho Custom"}},
      {"qvSvgPathMode", Fn(&U::Get_wszSvgPathMode), {L"Absolute", L"Relative"}},
      {"qvSvgPathCommand",
       Fn(&U::Get_wszSvgPathCommand),
       {L"Move To", L"Cubic Curve", L"Cubic Curve Ext", L"Quadartic Curve", L"Quadartic Curve Ext", L"Line", L"Line H",
        L"Line V", L"Arc", L"Close Path", L"Number"}},
  };
}

// A missing or swapped row fails at its value, and a surplus row fails at the check one past the
// end.
TEST(GGEO_UTILSNames, EveryTableHoldsItsNamesInValueOrderAndNothingBeyond) {
  for (const NameTable& table : AllTables()) {
    SCOPED_TRACE(table.szEnum);
    for (std::size_t i = 0; i < table.vExpected.size(); ++i)
      EXPECT_EQ(table.fnName(static_cast<int>(i)), table.vExpected[i]) << "value " << i;
    // One past the last value (a damaged document) reads nothing.
    EXPECT_EQ(table.fnName(static_cast<int>(table.vExpected.size())), L"");
    // Below the range, where an unchecked array index would read before the table.
    EXPECT_EQ(table.fnName(-1), L"");
  }
}

// The wording is left open: the test asks for no more than names that are present and differ from
// each other.
TEST(GGEO_UTILSNames, EdgeCasesHaveFourDistinctNames) {
  std::vector<std::wstring> v;
  for (int i = 0; i < 4; ++i) v.push_back(QvGeoUtils::Get_wszGeoEdgeCase(static_cast<qvGeoEdgeCase>(i)));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(v[i].empty());
    // Starting at i + 1 compares each pair once, six pairs for four names.
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(v[i], v[j]);
  }
}

TEST(GGEO_UTILSNames, VertexValuePositionsPerRecordKind) {
  // One row per record kind and one column per value position. A question mark is the answer for a
  // position the kind has no name for.
  const std::vector<std::vector<std::wstring>> expected = {
      {L"X", L"Y", L"Z", L"H", L"?"},  // Vertex
      {L"P", L"A", L"B", L"C", L"D"},  // Face
      {L"X", L"Y", L"Z", L"H", L"?"},  // Normal, as Vertex
      {L"S", L"T", L"?", L"?", L"?"},  // Texture
      {L"R", L"G", L"B", L"A", L"?"},  // Color
      {L"?", L"?", L"?", L"?", L"?"},  // Group
  };
  for (int k = 0; k < 6; ++k)
    for (int p = 0; p < 5; ++p)
      EXPECT_EQ(QvGeoUtils::Get_wszIOVertexValue(static_cast<qvIOVertex>(k), static_cast<qvIOVertexValue>(p)),
                expected[k][p])
          << "kind " << k << " position " << p;
  // An unknown kind gives an empty string and not the question mark, so the two situations can be
  // told apart.
  EXPECT_EQ(QvGeoUtils::Get_wszIOVertexValue(static_cast<qvIOVertex>(6), QV_IOVERTEXVALUE_0), L"");

  // The count is not the number of named positions: Vertex names X, Y, Z and H but counts 3, and
  // Group names none but counts 1.
  const unsigned nUsed[] = {3, 5, 3, 2, 4, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(QvGeoUtils::Get_nIOVertexValues(static_cast<qvIOVertex>(k)), nUsed[k]);
}

// Interpolation -----------------------------------------------------------------------------------

TEST(GGEO_UTILSLerp, FollowsEachKindsDefinition) {
  // Linear and cubic: a + (b − a)·t, unclamped; cubic over the points a, a, b, b is the same line.
  EXPECT_DOUBLE_EQ(QvGeoUtils::Lerp(2, 6, 0.25, QV_GEOLERP_LINEAR), 3.0);
  // 2 + 4 × 0.25 = 3, the same as the linear kind.
  EXPECT_DOUBLE_EQ(QvGeoUtils::Lerp(2, 6, 0.25, QV_GEOLERP_CUBIC), 3.0);
  // A parameter outside 0..1 runs on along the line: 2 + 4 × 1.5 = 8, and -0.5 gives 0 below. A
  // caller that wants the result between the two values has to limit t itself.
  EXPECT_DOUBLE_EQ(QvGeoUtils::Lerp(2, 6, 1.5, QV_GEOLERP_LINEAR), 8.0);
  EXPECT_DOUBLE_EQ(QvGeoUtils::Lerp(2, 6, -0.5, QV_GEOLERP_CUBIC), 0.0);
  // Cosine: the half-way point is the mean, the quarter point follows (1 − cos(πt))/2.
  EXPECT_NEAR(QvGeoUtils::Lerp(2, 6, 0.5, QV_GEOLERP_COSINE), 4.0, 1e-12);
  // cos(π/4) is √0.5, so the result is about 2.586, below the 3.0 of the straight line because the
  // curve starts slowly.
  EXPECT_NEAR(QvGeoUtils::Lerp(2, 6, 0.25, QV_GEOLERP_COSINE), 2.0 + 4.0 * (1.0 - std::sqrt(0.5)) / 2.0, 1e-12);
  EXPECT_NEAR(QvGeoUtils::Lerp(2, 6, 1.0, QV_GEOLERP_COSINE), 6.0, 1e-12);
  // A kind outside the enumeration leaves the first value.
  EXPECT_DOUBLE_EQ(QvGeoUtils::Lerp(2, 6, 0.25, static_cast<qvGeoLerp>(7)), 2.0);
}

// The same formulas as free functions, called directly and not through the selection by kind.
TEST(GGEO_UTILSLerp, FreeFormulas) {
  EXPECT_DOUBLE_EQ(LinearInterpolate(2, 6, 0.25), 3.0);
  EXPECT_NEAR(CosineInterpolate(2, 6, 0.5), 4.0, 1e-12);
  // The four-point cubic runs from y1 to y2 and reproduces a straight line through equally spaced points.
  EXPECT_DOUBLE_EQ(CubicInterpolate(0, 1, 2, 3, 0.0), 1.0);
  EXPECT_DOUBLE_EQ(CubicInterpolate(0, 1, 2, 3, 1.0), 2.0);
  EXPECT_DOUBLE_EQ(CubicInterpolate(0, 1, 2, 3, 0.5), 1.5);
  // Its end points hold whatever the outer points are, and its slope at y1 is y2 − y0.
  EXPECT_DOUBLE_EQ(CubicInterpolate(5, 1, 2, -4, 0.0), 1.0);
  EXPECT_DOUBLE_EQ(CubicInterpolate(5, 1, 2, -4, 1.0), 2.0);
  // The step for estimating the slope by a forward difference. The estimate is off by an amount
  // proportional to h, which the tolerance of 1e-4 leaves room for.
  const double h = 1e-6;
  EXPECT_NEAR((CubicInterpolate(5, 1, 2, -4, h) - CubicInterpolate(5, 1, 2, -4, 0.0)) / h, 2.0 - 5.0, 1e-4);
}

// Near-equality -----------------------------------------------------------------------------------

TEST(GGEO_UTILSSimilar, ComparesInSinglePrecisionWithAnInclusiveTolerance) {
  struct Case {
    double a, b;
    bool bSimilar;
  };
  // Near 1e9 neighbouring floats lie 64 apart, so 1e9 + 30 rounds back to 1e9 and the pair counts
  // as equal, although as doubles the two differ by far more than the tolerance.
  const Case cases[] = {
      {0.0, 0.001, true},                                // exactly the tolerance
      {1.0, 1.0009, true},         {1.0, 1.001, false},  // in floats 1.001 lies just beyond 1.0 + 0.001
      {1.0e9, 1.0e9 + 30.0, true},                       // both round to the same float
      {-2.0, -2.0005, true},       {0.0, -0.0011, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QvGeoUtils::Get_bSimilar_DOUBLE(c.a, c.b), c.bSimilar) << c.a << " vs " << c.b;
    // The same pair the other way round: the result must not depend on the order of the arguments.
    EXPECT_EQ(QvGeoUtils::Get_bSimilar_DOUBLE(c.b, c.a), c.bSimilar) << c.b << " vs " << c.a;
  }
}

TEST(GGEO_UTILSSimilar, VectorsIgnoreWColoursCompareAllFour) {
  // The fourth components are 1 and 0, a difference far beyond the tolerance, and must not matter.
  EXPECT_TRUE(QvGeoUtils::Get_bSimilar_VECTOR4(QvVector4f(1, 2, 3, 1), QvVector4f(1, 2, 3, 0)));
  EXPECT_FALSE(QvGeoUtils::Get_bSimilar_VECTOR4(QvVector4f(1, 2, 3), QvVector4f(1, 2, 3.01)));
  EXPECT_TRUE(QvGeoUtils::Get_bSimilar_RGBA(QvColorRgba(0.5, 0.5, 0.5, 1), QvColorRgba(0.5005, 0.5, 0.5, 1)));
  // Here the alpha alone differs, by 0.1, and that is enough to make the colours different.
  EXPECT_FALSE(QvGeoUtils::Get_bSimilar_RGBA(QvColorRgba(0.5, 0.5, 0.5, 1), QvColorRgba(0.5, 0.5, 0.5, 0.9)));
}

// Channels ----------------------------------------------------------------------------------------

TEST(GGEO_UTILSChannels, EveryChannelLiesInsideItsGroupsRangeAtItsPosition) {
  // Checks two functions against each other: one gives a channel's group and position, the other
  // the group's first and last channel.
  for (unsigned c = 0; c < QV_NUM_GEO_CHANNELS; ++c) {
    // No position comes near 99, so an output left unwritten breaks the sum below.
    unsigned ziPos = 99;
    const qvChannelGroup eGroup = QvGeoUtils::Get_eGeoChannel_To_eChannelGroup(static_cast<qvGeoChannel>(c), &ziPos);
    // The group of all channels would contain each of them, so it must not be given as the answer
    // for a single one.
    EXPECT_NE(eGroup, QV_CHANNELGROUP_ALL) << c;
    qvGeoChannel range[2];
    QvGeoUtils::Get_eChannelGroup_MinMax(eGroup, range);
    // Positions count from 0 within a group, and its channels are consecutive. Rot Y, channel 17,
    // at position 1 needs a range that starts at 16.
    EXPECT_EQ(static_cast<unsigned>(range[0]) + ziPos, c) << c;
    EXPECT_LE(c, static_cast<unsigned>(range[1])) << c;
  }
  qvGeoChannel all[2];
  QvGeoUtils::Get_eChannelGroup_MinMax(QV_CHANNELGROUP_ALL, all);
  EXPECT_EQ(all[0], QV_GEOCHANNEL_ANYTHING);
  EXPECT_EQ(all[1], QV_GEOCHANNEL_COLOR_GRAD02_A);
  unsigned ziPos = 99;
  EXPECT_EQ(QvGeoUtils::Get_eGeoChannel_To_eChannelGroup(QV_GEOCHANNEL_ANYTHING, &ziPos), QV_CHANNELGROUP_SINGLE);
  EXPECT_EQ(ziPos, 0u);
  // The position output is optional; null asks for the group alone.
  EXPECT_EQ(QvGeoUtils::Get_eGeoChannel_To_eChannelGroup(QV_GEOCHANNEL_SCALE_UNIFORM, nullptr), QV_CHANNELGROUP_SCALE);
}

TEST(GGEO_UTILSChannels, ColoursAreRedGreenBlueByAxisAndBlackOtherwise) {
  EXPECT_EQ(QvGeoUtils::Get_eGeoChannel_To_eColorIndex(QV_GEOCHANNEL_ANYTHING), QV_COLORINDEX_BLACK);
  EXPECT_EQ(QvGeoUtils::Get_eGeoChannel_To_eColorIndex(QV_GEOCHANNEL_SCALE_UNIFORM), QV_COLORINDEX_BLACK);
  // Indexed by the position in the group; the fourth place, such as a colour's alpha, is black.
  const qvColorIndex byPos[] = {QV_COLORINDEX_RED, QV_COLORINDEX_GREEN, QV_COLORINDEX_BLUE, QV_COLORINDEX_BLACK};
  // Starts at 1 because channel 0 has position 0 as well, which this table would turn into red,
  // while its colour is black.
  for (unsigned c = 1; c < QV_NUM_GEO_CHANNELS; ++c) {
    // Not an axis, and already checked on its own above.
    if (c == QV_GEOCHANNEL_SCALE_UNIFORM) continue;
    unsigned ziPos = 0;
    QvGeoUtils::Get_eGeoChannel_To_eChannelGroup(static_cast<qvGeoChannel>(c), &ziPos);
    // Fatal, because the position is the index into byPos on the next line.
    ASSERT_LT(ziPos, 4u);
    EXPECT_EQ(QvGeoUtils::Get_eGeoChannel_To_eColorIndex(static_cast<qvGeoChannel>(c)), byPos[ziPos]) << c;
  }
}

// Instruments -------------------------------------------------------------------------------------

TEST(GGEO_UTILSInstruments, ModelsMapToTheir3DModelsWithClamping) {
  struct Case {
    qvInstrument eInstrument;
    unsigned nModel;
    qvGeoInstrument eExpected;
  };
  // Model numbers past the last one stay on the last: guitar 12 gives the same as 10, and bass 5
  // the same as 2. The keyboard's models 0 and 6 share one 3D model. Instruments without models of
  // their own still get one: drums and trombone the keyboard, the ukulele a bass.
  const Case cases[] = {
      {QV_INSTRUMENT_KEYBOARD, 0, QV_GEOINSTRUMENT_KEYBOARD},
      {QV_INSTRUMENT_KEYBOARD, 6, QV_GEOINSTRUMENT_KEYBOARD},
      {QV_INSTRUMENT_GUITAR, 0, QV_GEOINSTRUMENT_ACOUSTIC_STEEL},
      {QV_INSTRUMENT_GUITAR, 1, QV_GEOINSTRUMENT_S_STYLE},
      {QV_INSTRUMENT_GUITAR, 2, QV_GEOINSTRUMENT_T_STYLE},
      {QV_INSTRUMENT_GUITAR, 3, QV_GEOINSTRUMENT_SUPER_S_STYLE},
      {QV_INSTRUMENT_GUITAR, 4, QV_GEOINSTRUMENT_SINGLE_CUT},
      {QV_INSTRUMENT_GUITAR, 5, QV_GEOINSTRUMENT_HOT_ROD_S_STYLE},
      {QV_INSTRUMENT_GUITAR, 6, QV_GEOINSTRUMENT_SEVEN_STRING},
      {QV_INSTRUMENT_GUITAR, 7, QV_GEOINSTRUMENT_EIGHT_STRING},
      {QV_INSTRUMENT_GUITAR, 8, QV_GEOINSTRUMENT_DOUBLE_CUT},
      {QV_INSTRUMENT_GUITAR, 9, QV_GEOINSTRUMENT_TV_S},
      {QV_INSTRUMENT_GUITAR, 10, QV_GEOINSTRUMENT_TV_T},
      {QV_INSTRUMENT_GUITAR, 12, QV_GEOINSTRUMENT_TV_T},
      {QV_INSTRUMENT_BASS, 0, QV_GEOINSTRUMENT_P_STYLE_BASS},
      {QV_INSTRUMENT_BASS, 1, QV_GEOINSTRUMENT_J_STYLE_BASS},
      {QV_INSTRUMENT_BASS, 2, QV_GEOINSTRUMENT_NECK_THROUGH_BASS},
      {QV_INSTRUMENT_BASS, 5, QV_GEOINSTRUMENT_NECK_THROUGH_BASS},
      {QV_INSTRUMENT_DRUMS, 3, QV_GEOINSTRUMENT_KEYBOARD},
      {QV_INSTRUMENT_UKULELE, 0, QV_GEOINSTRUMENT_P_STYLE_BASS},
      {QV_INSTRUMENT_TROMBONE, 0, QV_GEOINSTRUMENT_KEYBOARD},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QvGeoUtils::Get_eInstrument_To_eGeoInstrument(c.eInstrument, c.nModel), c.eExpected)
        << "instrument " << c.eInstrument << " model " << c.nModel;
}

TEST(GGEO_UTILSInstruments, EveryModelOfASlideInstrumentMapsBackToItself) {
  // The keyboard is left out, because several of its models share one 3D model and the way back
  // cannot tell them apart.
  for (const qvInstrument eKind : {QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS})
    for (unsigned m = 0; m < QvGeoUtils::Get_nGeoModels(eKind); ++m) {
      // Neither this instrument nor model 99 can be a right answer, so a result left unwritten
      // fails.
      qvInstrument eInstrument = QV_INSTRUMENT_DRUMS;
      unsigned ziModel = 99;
      QvGeoUtils::Get_eGeoInstrument_To_eInstrument(QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eKind, m),
                                                    &eInstrument, &ziModel);
      EXPECT_EQ(eInstrument, eKind) << m;
      EXPECT_EQ(ziModel, m);
    }
}

TEST(GGEO_UTILSInstruments, BackMappingOfModelsWithoutAForwardRoute) {
  qvInstrument eInstrument = QV_INSTRUMENT_DRUMS;
  unsigned ziModel = 99;
  // No guitar model leads to this 3D model, so the way back settles for the nearest listed one,
  // the steel-string guitar.
  QvGeoUtils::Get_eGeoInstrument_To_eInstrument(QV_GEOINSTRUMENT_ACOUSTIC_CLASSICAL, &eInstrument, &ziModel);
  EXPECT_EQ(eInstrument, QV_INSTRUMENT_GUITAR);
  EXPECT_EQ(ziModel, static_cast<unsigned>(QV_GUITARMODEL_ACOUSTIC_STEEL));
  // Runs from the left hand to the end of the enumeration. These models come back as keyboard
  // model 0, the same answer a keyboard gives, so this function alone cannot tell whether a model
  // is a keyboard.
  for (unsigned g = QV_GEOINSTRUMENT_LEFT_HAND; g < QV_NUM_GEO_INSTRUMENTS; ++g) {
    // Set again in each pass, or the result of the previous model would satisfy the checks.
    eInstrument = QV_INSTRUMENT_DRUMS;
    ziModel = 99;
    QvGeoUtils::Get_eGeoInstrument_To_eInstrument(static_cast<qvGeoInstrument>(g), &eInstrument, &ziModel);
    EXPECT_EQ(eInstrument, QV_INSTRUMENT_KEYBOARD) << g;
    EXPECT_EQ(ziModel, 0u) << g;
    EXPECT_EQ(QvGeoUtils::Get_nGeoInstrumentStrings(static_cast<qvGeoInstrument>(g)), 0u) << g;
  }
}

TEST(GGEO_UTILSInstruments, CountsAndStrings) {
  // Indexed by instrument value. The 11 for the guitar and the 3 for the bass agree with the last
  // models 10 and 2 in the mapping test; instruments without a choice of models count 1, not 0.
  const unsigned nModels[] = {7, 11, 3, 1, 1, 1, 1, 1};
  const unsigned nFocuses[] = {12, 17, 17, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(QvGeoUtils::Get_nGeoModels(static_cast<qvInstrument>(i)), nModels[i]) << i;
    EXPECT_EQ(QvGeoUtils::Get_nInstrumentFocuses(static_cast<qvInstrument>(i)), nFocuses[i]) << i;
  }
  // One number per 3D model, in value order. The loop runs to QV_NUM_GEO_INSTRUMENTS, so a model
  // added to the enumeration needs its number here, or the loop reads past the array.
  const unsigned nStrings[] = {0, 6, 6, 6, 6, 6, 6, 6, 7, 8, 6, 4, 4, 4, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0};
  for (unsigned g = 0; g < QV_NUM_GEO_INSTRUMENTS; ++g)
    EXPECT_EQ(QvGeoUtils::Get_nGeoInstrumentStrings(static_cast<qvGeoInstrument>(g)), nStrings[g]) << g;
}

TEST(GGEO_UTILSInstruments, TablatureStaffFollowsTheStringCount) {
  // Model numbers count from 0, so it is coincidence that model 7 has eight strings and model 6
  // has seven; model 0 stands for the six-string guitars.
  EXPECT_EQ(QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(QV_INSTRUMENT_GUITAR, 7), QV_STAFF_8_STRING_GUITAR_TAB);
  EXPECT_EQ(QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(QV_INSTRUMENT_GUITAR, 6), QV_STAFF_7_STRING_GUITAR_TAB);
  EXPECT_EQ(QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(QV_INSTRUMENT_GUITAR, 0), QV_STAFF_6_STRING_GUITAR_TAB);
  // Goes to 4 although the bass has three models, so numbers past the end are covered too.
  for (unsigned m = 0; m < 5; ++m)
    EXPECT_EQ(QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(QV_INSTRUMENT_BASS, m), QV_STAFF_4_STRING_BASS_TAB);
  // Instruments without a tablature of their own are given the six-string guitar staff.
  EXPECT_EQ(QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(QV_INSTRUMENT_KEYBOARD, 0), QV_STAFF_6_STRING_GUITAR_TAB);
  EXPECT_EQ(QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(QV_INSTRUMENT_UKULELE, 0), QV_STAFF_6_STRING_GUITAR_TAB);
}

TEST(GGEO_UTILSInstruments, TemplateDrawingsAreFoundInTheResourceFolder) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // With no lookup function set, the name is completed by the OS layer's resource folder.
  EXPECT_EQ(QvGeoUtils::Get_wszGeoInstrument_Filename(QV_GEOINSTRUMENT_EIGHT_STRING),
            spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"gtr_e_ibanez_rg8.svg"));
  // From here on the function decides the whole path, and the OS folder is no longer consulted.
  QvGeoUtils::Set_fnResourceFile([](const std::wstring& wsz) { return L"/app/Resources/" + wsz; });
  EXPECT_EQ(QvGeoUtils::Get_wszGeoInstrument_Filename(QV_GEOINSTRUMENT_KEYBOARD), L"/app/Resources/kb_a_piano.svg");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoInstrument_Filename(QV_GEOINSTRUMENT_PATHS_TIGER),
            L"/app/Resources/gtr_paths_tiger.svg");
  // An empty function brings the OS lookup back. The setting is static, so leaving the lambda in
  // place would change the paths for whatever runs later.
  QvGeoUtils::Set_fnResourceFile(std::function<std::wstring(const std::wstring&)>());
  EXPECT_EQ(QvGeoUtils::Get_wszGeoInstrument_Filename(QV_GEOINSTRUMENT_RIGHT_HAND),
            spOS->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, L"ergo_hand_man.svg"));
}

TEST(GGEO_UTILSHand, JointsAndBonesBelongToTheirFingers) {
  // The first finger has four joints and the other four have five each, 24 in all. The five joints
  // after those also answer 0, so a result of 0 does not prove that a joint lies on the first
  // finger.
  const int jointFinger[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0};
  for (unsigned j = 0; j < QV_NUM_ERGO_JOINTS; ++j)
    EXPECT_EQ(QvGeoUtils::Get_eErgoJoint_To_eErgoFinger(static_cast<qvErgoJoint>(j)), jointFinger[j]) << j;
  // The same layout as for the joints, but with three trailing bones instead of five: 27 entries
  // against 29.
  const int boneFinger[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 0, 0, 0};
  for (unsigned b = 0; b < QV_NUM_ERGO_BONES; ++b)
    EXPECT_EQ(QvGeoUtils::Get_eErgoBone_To_eErgoFinger(static_cast<qvErgoBone>(b)), boneFinger[b]) << b;
}

// Textures, materials, palette --------------------------------------------------------------------

TEST(GGEO_UTILSTextures, OpenGLValuesAndTheirReverse) {
  // The values of GL_MODULATE, GL_DECAL, GL_BLEND and GL_REPLACE. They are fixed by OpenGL and do
  // not follow one another, so they cannot be computed from the enumeration value.
  const unsigned fn[] = {0x2100, 0x2101, 0x0BE2, 0x1E01};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(QvGeoUtils::Get_nTexFunction(static_cast<qvTexFunction>(i)), fn[i]);
    // The way back must land on the same entry, which a value used twice in the table would
    // prevent.
    EXPECT_EQ(QvGeoUtils::Get_eTexFunction(fn[i]), static_cast<qvTexFunction>(i));
  }
  // A number that is none of the four reads as Modulate.
  EXPECT_EQ(QvGeoUtils::Get_eTexFunction(0x1234), QV_TEXFUNCTION_MODULATE);
  EXPECT_EQ(QvGeoUtils::Get_nTexRepeat(QV_TEXREPEAT_CLAMP), 0x2900u);
  EXPECT_EQ(QvGeoUtils::Get_nTexRepeat(QV_TEXREPEAT_REPEAT), 0x2901u);
  // In OpenGL the two plain filters and the four mipmap filters form separate runs, hence the jump
  // from 0x2601 to 0x2700.
  const unsigned minf[] = {0x2600, 0x2601, 0x2700, 0x2701, 0x2702, 0x2703};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(QvGeoUtils::Get_nTexMinFilter(static_cast<qvTexMinFilter>(i)), minf[i]);
  EXPECT_EQ(QvGeoUtils::Get_nTexMagFilter(QV_TEXMAGFILTER_NEAREST), 0x2600u);
  EXPECT_EQ(QvGeoUtils::Get_nTexMagFilter(QV_TEXMAGFILTER_LINEAR), 0x2601u);
}

TEST(GGEO_UTILSTextures, DefaultMaterialsAreOpaquePrimaries) {
  const double expected[4][3] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int m = 0; m < 4; ++m) {
    // No colour component is negative, so one that is not written shows up in the checks below.
    double c[4] = {-1, -1, -1, -1};
    QvGeoUtils::Get_cDefaultMaterial(static_cast<qvDefaultMaterial>(m), c);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c[i], expected[m][i]) << m;
    EXPECT_EQ(c[3], 1.0);
  }
  QvGeoUtils::Get_cDefaultMaterial(QV_DEFAULTMATERIAL_RED, nullptr);  // nothing to write, no crash
}

TEST(GGEO_UTILSPalette, NearestEntryWithTiesToTheLowerIndex) {
  // The alpha of 0 plays no part: the near-black colour is matched by red, green and blue.
  EXPECT_EQ(QvGeoUtils::Get_eClosestColorIndex(QvColorRgba(0.05, 0.05, 0.05, 0)), QV_COLORINDEX_BLACK);
  EXPECT_EQ(QvGeoUtils::Get_eClosestColorIndex(QvColorRgba(0, 0, 0, 1)), QV_COLORINDEX_BLACK);
  EXPECT_EQ(QvGeoUtils::Get_eClosestColorIndex(QvColorRgba(1, 1, 1, 1)), QV_COLORINDEX_WHITE);
  // None of the components equals the palette's pure red, so this needs a real nearest match and
  // not an equality test.
  EXPECT_EQ(QvGeoUtils::Get_eClosestColorIndex(QvColorRgba(0.9, 0.1, 0.05, 1)), QV_COLORINDEX_RED);
  EXPECT_EQ(QvGeoUtils::Get_eClosestColorIndex(QvColorRgba(1, 0.6, 0, 1)), QV_COLORINDEX_ORANGE);
  EXPECT_EQ(QvGeoUtils::Get_wszClosestColorIndex(QvColorRgba(0.5, 0.5, 1.0, 1)), L"Dark Blue");
  // Every palette colour finds itself, except the entries that repeat black.
  for (unsigned i = 0; i <= QV_COLORINDEX_BLACK; ++i) {
    double rgb[3];
    // The colour comes from the palette itself, so no second copy has to be kept here. Two entries
    // up to Black with the same colour would fail, since the tie sends the later one to the
    // earlier index.
    QvColorRgba::Index_To_NormalizedRgb(static_cast<qvColorIndex>(i), rgb);
    EXPECT_EQ(QvGeoUtils::Get_eClosestColorIndex(QvColorRgba(rgb[0], rgb[1], rgb[2])), static_cast<qvColorIndex>(i));
  }
}

// SVG and statistics ------------------------------------------------------------------------------

// The element table is SVG 1.1's element index: 81 names in its alphabetical order, "a" to "vkern".
TEST(GGEO_UTILSSvg, ElementTableIsTheSvgElementIndex) {
  // Element names mix capitals and small letters, and a plain comparison puts all capitals first.
  // Lowering both sides makes the order check alphabetical.
  auto lower = [](std::wstring w) {
    for (wchar_t& c : w) c = static_cast<wchar_t>(std::towlower(c));
    return w;
  };
  std::vector<std::wstring> v;
  // Has no upper bound of its own and relies on the empty name past the end. An empty row inside
  // the table would stop it early and show as a size below 81.
  for (int i = 0;; ++i) {
    const std::wstring w = QvGeoUtils::Get_wszSvgElement(static_cast<qvSvgElement>(i));
    if (w.empty()) break;
    v.push_back(w);
  }
  ASSERT_EQ(v.size(), 81u);
  EXPECT_EQ(v.front(), L"a");
  EXPECT_EQ(v.back(), L"vkern");
  EXPECT_EQ(QvGeoUtils::Get_wszSvgElement(QV_SVGELEMENT_VKERN), L"vkern");
  // Strictly less, so a name listed twice fails as well as one out of order.
  for (std::size_t i = 1; i < v.size(); ++i) EXPECT_LT(lower(v[i - 1]), lower(v[i])) << v[i];
}

TEST(GGEO_UTILSSvg, ElementNamesMatchCaseInsensitivelyAndExactly) {
  qvSvgElement e = QV_SVGELEMENT_A;
  // Capitals are ignored, but the whole name has to match, hyphens included.
  EXPECT_TRUE(QvGeoUtils::Get_eSvgElement(L"CLIPPATH", e));
  EXPECT_EQ(e, QV_SVGELEMENT_CLIP_PATH);
  EXPECT_TRUE(QvGeoUtils::Get_eSvgElement(L"vkern", e));
  EXPECT_EQ(e, QV_SVGELEMENT_VKERN);
  EXPECT_TRUE(QvGeoUtils::Get_eSvgElement(L"Definition-Src", e));
  EXPECT_EQ(e, QV_SVGELEMENT_DEFINITION_SRC);
  // Set to a known element so that the four failed lookups below can be seen to leave the output
  // alone.
  e = QV_SVGELEMENT_PATH;
  // A namespace prefix is not stripped, and neither is the leading space in the next call.
  EXPECT_FALSE(QvGeoUtils::Get_eSvgElement(L"svg:rect", e));
  EXPECT_FALSE(QvGeoUtils::Get_eSvgElement(L" rect", e));
  EXPECT_FALSE(QvGeoUtils::Get_eSvgElement(L"", e));
  EXPECT_FALSE(QvGeoUtils::Get_eSvgElement(nullptr, e));
  EXPECT_EQ(e, QV_SVGELEMENT_PATH);
  // Every element finds itself by its own name.
  for (unsigned i = 0; i < QV_NUM_SVG_ELEMENTS; ++i) {
    qvSvgElement eFound = QV_SVGELEMENT_A;
    // The return value is checked too, because eFound starts as the element with value 0 and that
    // one would look found even if nothing had been written.
    ASSERT_TRUE(
        QvGeoUtils::Get_eSvgElement(QvGeoUtils::Get_wszSvgElement(static_cast<qvSvgElement>(i)).c_str(), eFound));
    EXPECT_EQ(static_cast<unsigned>(eFound), i);
  }
}

TEST(GGEO_UTILSStatistics, LinesAndReset) {
  // The counters are static and may hold what earlier drawing left, so the test starts from zero.
  QvGeoUtils::Reset_PolyCountsAll();
  EXPECT_EQ(QvGeoUtils::Get_wszPolyCount(QV_POLYCOUNT_2D, false), L"2d polys = 0");
  const QvScopedValue scopedPolyCount(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_3D], 1234);
  const QvScopedValue scopedPolyCount2(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_BIGGEST], 800);
  EXPECT_EQ(QvGeoUtils::Get_wszPolyCount(QV_POLYCOUNT_3D, true), L"3d polys = 1234");
  EXPECT_EQ(QvGeoUtils::Get_wszPolyCount(QV_POLYCOUNT_BIGGEST, false), L"biggest = 800");
  const QvScopedValue scopedBiggestMesh(QvGeoUtils::m_wszBiggestMesh, L"Body");
  // The mesh name is appended when there is one; with an empty name the line above ends at the
  // number.
  EXPECT_EQ(QvGeoUtils::Get_wszPolyCount(QV_POLYCOUNT_BIGGEST, false), L"biggest = 800 - Body");
  const QvScopedValue scopedCurrentMesh(QvGeoUtils::m_wszCurrentMesh, L"Neck");
  // Called while the counts and both names are set, so the checks below show that it clears all of
  // them: the line for the biggest mesh loses its name along with its number.
  QvGeoUtils::Reset_PolyCountsAll();
  EXPECT_EQ(QvGeoUtils::Get_wszPolyCount(QV_POLYCOUNT_BIGGEST, false), L"biggest = 0");
  EXPECT_TRUE(QvGeoUtils::m_wszCurrentMesh.empty());
  EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_3D], 0u);
}

// The biggest mesh is the one drawing when its polygons are counted: a part drawn inside another
// hands the name back as it returns, so the outer part's later polygons are not put down to it.
TEST(GGEO_UTILSStatistics, TheBiggestMeshIsTheOneDrawingWhenItsPolygonsAreCounted) {
  QvGeoUtils::Reset_PolyCountsAll();
  {
    // Sets the current mesh name for as long as the object lives; the counting call takes the name
    // from there and not from an argument.
    const QvScopeCountedMesh body(L"Body");
    QvGeoGL::CountPolygons(10, true);
    {
      // The inner braces matter: this object has to be gone before the next count, or the 30
      // polygons would be credited to Neck.
      const QvScopeCountedMesh neck(L"Neck");
      QvGeoGL::CountPolygons(20, true);
    }
    // The largest single count wins, not the sum per mesh: the result is 30, although Body counted
    // 10 + 30 = 40 in all.
    QvGeoGL::CountPolygons(30, true);
  }
  EXPECT_EQ(QvGeoUtils::Get_wszPolyCount(QV_POLYCOUNT_BIGGEST, false), L"biggest = 30 - Body");
  // The total does add up across meshes: 10 + 20 + 30 = 60.
  EXPECT_EQ(QvGeoUtils::Get_wszPolyCount(QV_POLYCOUNT_3D, false), L"3d polys = 60");
  // After the outer scope the name is back to the empty one it found, so later polygons are not
  // put down to Body.
  EXPECT_TRUE(QvGeoUtils::m_wszCurrentMesh.empty());
  // Leaves the shared counters at zero for the tests that follow.
  QvGeoUtils::Reset_PolyCountsAll();
}

}  // namespace
