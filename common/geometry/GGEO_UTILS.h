// QvGeoUtils: the one place where the geometry side keeps its constant tables. The display names of
// the geometry enums (GGEO_UTILS_NAMES.cpp) and the lookups and small computations on them
// (GGEO_UTILS.cpp): interpolation, near-equality, channel groups, instrument models, GL texture
// values, default materials, the basic palette, SVG element names and the polygon statistics.
#pragma once

#include <functional>
#include <string>

#include "geometry/GGEO_ENUMS.h"
#include "maths/MMATRIXH.h"

class QvInspectorSheet;
class QvVector4f;

// Free interpolation formulas; the animation channels interpolate through QvGeoUtils::Lerp.
double LinearInterpolate(double y1, double y2, double mu);
double CosineInterpolate(double y1, double y2, double mu);
// The four-point cubic, running from y1 at mu = 0 to y2 at mu = 1.
double CubicInterpolate(double y0, double y1, double y2, double y3, double mu);

class QvGeoUtils {
public:
  QvGeoUtils() = delete;

  // Display names, one function per enumeration. A value outside its enumeration gives "".
  static std::wstring Get_wszGeoChannel(qvGeoChannel e);
  static std::wstring Get_wszChannelGroup(qvChannelGroup e);
  static std::wstring Get_wszGeoLerp(qvGeoLerp e);
  static std::wstring Get_wszGeoSource(qvGeoSource e);
  static std::wstring Get_wszKeyframe(qvKeyframe e);
  static std::wstring Get_wszGeoEndBehavior(qvGeoEndBehavior e);
  static std::wstring Get_wszTexFunction(qvTexFunction e);
  static std::wstring Get_wszTexRepeat(qvTexRepeat e);
  static std::wstring Get_wszTexMinFilter(qvTexMinFilter e);
  static std::wstring Get_wszTexMagFilter(qvTexMagFilter e);
  static std::wstring Get_wszTexShape(qvTexShape e);
  static std::wstring Get_wszTexFitting(qvTexFitting e);
  // Also names a material's texture reference in files: "mediaentryref_" + the lower-case name.
  static std::wstring Get_wszTexture(qvTexture e);
  static std::wstring Get_wszDefaultMaterial(qvDefaultMaterial e);
  static std::wstring Get_wszShadeModel(qvShadeModel e);
  static std::wstring Get_wszLight(qvLight e);
  static std::wstring Get_wszFontDrawing(qvFontDrawing e);
  static std::wstring Get_wszGLTextureUI(qvGLTextureUI e);
  static std::wstring Get_wszColorIndex(qvColorIndex e);
  // The window outcode of a point gluProject gave: 1 left of the viewport, 2 right, 4 below, 8
  // above, 16 before the near plane, 32 past the far one.
  static int Get_nWindowOutcode(double x, double y, double z, const int* piViewport);
  // An inspector row choosing a colour index: e chosen, every index from white to the 3D shadow.
  static void SetInspectorPageEntry_ColorIndex(QvInspectorSheet& sheet, int iPage, int iRow, qvColorIndex e);
  static std::wstring Get_wszGeometry(qvGeometry e);
  static std::wstring Get_wszTransform(qvTransform e);
  static std::wstring Get_wszSurfaceShape(qvSurfaceShape e);
  static std::wstring Get_wszCurveShape(qvCurveShape e);
  static std::wstring Get_wszPolyShape(qvPolyShape e);
  static std::wstring Get_wszPolygon(qvPolygon e);
  static std::wstring Get_wszNormal(qvNormal e);
  static std::wstring Get_wszAxisPlane(qvAxisPlane e);
  static std::wstring Get_wszIOVertex(qvIOVertex e);
  static std::wstring Get_wszGeoEdgeCase(qvGeoEdgeCase e);
  // The name of a value position within a record of the given kind; "" for a kind outside 0..5.
  static std::wstring Get_wszIOVertexValue(qvIOVertex eKind, qvIOVertexValue ePosition);
  static std::wstring Get_wszGeoCommand(qvGeoCommand e);
  static std::wstring Get_wszGeoStep(qvGeoStep e);
  static std::wstring Get_wszGeoResult(qvGeoResult e);
  static std::wstring Get_wszGeoWidget(qvGeoWidget e);
  static std::wstring Get_wszGeoDrawMode(qvGeoDrawMode e);
  static std::wstring Get_wszGeoInteract(qvGeoInteract e);
  static std::wstring Get_wszGeoControls(qvGeoControls e);
  static std::wstring Get_wszFrameLayer(qvFrameLayer e);
  static std::wstring Get_wszViewpoint(qvViewpoint e);
  static std::wstring Get_wszSvgElement(qvSvgElement e);
  static std::wstring Get_wszSvgPathMode(qvSvgPathMode e);
  static std::wstring Get_wszSvgPathCommand(qvSvgPathCommand e);

  // Interpolation from a (t = 0) to b (t = 1), t not clamped. Cubic, built on the points a, a, b, b,
  // reduces to the linear blend; a kind outside the enumeration gives a.
  static double Lerp(double a, double b, double t, qvGeoLerp eKind);

  // Near-equality in single precision: similar when the float difference lies within ±0.001f,
  // bounds included. Vectors compare x, y, z (not w); colours red, green, blue and alpha.
  static bool Get_bSimilar_DOUBLE(double a, double b);
  static bool Get_bSimilar_VECTOR4(const QvVector4f& a, const QvVector4f& b);
  static bool Get_bSimilar_RGBA(const QvColorRgba& a, const QvColorRgba& b);

  // Animation channel groups.
  static qvChannelGroup Get_eGeoChannel_To_eChannelGroup(qvGeoChannel e, unsigned* pziPosition);
  // peMinMax[0] and [1] receive the group's first and last channel, both inclusive.
  static void Get_eChannelGroup_MinMax(qvChannelGroup e, qvGeoChannel* peMinMax);
  static qvColorIndex Get_eGeoChannel_To_eColorIndex(qvGeoChannel e);

  // Instruments and their 3D models. A model number beyond its kind's last counts as the last.
  static qvGeoInstrument Get_eInstrument_To_eGeoInstrument(qvInstrument eInstrument, unsigned nModel);
  // The kind a 3D model is built for and the model number it stands for in that kind's models
  // (0 for one no number picks); null outputs are skipped.
  static void Get_eGeoInstrument_To_eInstrument(qvGeoInstrument e, qvInstrument* peInstrument, unsigned* pziModel);
  static unsigned Get_nGeoModels(qvInstrument e);
  static unsigned Get_nGeoInstrumentStrings(qvGeoInstrument e);
  static unsigned Get_nInstrumentFocuses(qvInstrument e);
  static qvStaff Get_eInstrumentModel_To_eStaffTab(qvInstrument eInstrument, unsigned nModel);
  // The full path of the model's template drawing in the application's resource folder.
  static std::wstring Get_wszGeoInstrument_Filename(qvGeoInstrument e);
  // Resolves a file name in the resource folder. The default asks the OS adaptor for the
  // resource folder; an empty function restores the default.
  static void Set_fnResourceFile(const std::function<std::wstring(const std::wstring&)>& fn);

  // Names of the instrument side (GGEO_UTILS_INSTRUMENT.cpp). The one-form functions give "" for a
  // value outside the enumeration; the two-form ones take a flag that selects the second text
  // (the maker's name of a keyboard, the short name of a guitar or bass, the constant name of a
  // focus preset), and give "" for a value outside it.
  static std::wstring Get_wszGeoInstrument(qvGeoInstrument e);
  // The instrument's name ("Keyboard", "Guitar", "Bass", "Drums", "Ukulele", "Violin", "Flute",
  // "Trombone"); empty outside them. QvMusicUtils answers from here.
  static std::wstring Get_wszInstrument(qvInstrument e);
  static std::wstring Get_wszKeyboardModel(qvKeyboardModel e, bool bFlag);
  static std::wstring Get_wszGuitarModel(qvGuitarModel e, bool bFlag);
  static std::wstring Get_wszBassModel(qvBassModel e, bool bFlag);
  static std::wstring Get_wszStringedScheme(qvStringedScheme e);
  static std::wstring Get_wszStringedFinish(qvStringedFinish e);
  static std::wstring Get_wszStringedHardware(qvStringedHardware e);
  static std::wstring Get_wszStringedDots(qvStringedDots e);
  static std::wstring Get_wszGeoString(qvGeoString e);
  static std::wstring Get_wszGuitarCrossSection(qvGuitarCrossSection e);
  static std::wstring Get_wszFretboard(qvFretboard e);
  static std::wstring Get_wszKeyboardFocus(qvKeyboardFocus e, bool bConstantName);
  static std::wstring Get_wszStringedFocus(qvStringedFocus e, bool bConstantName);
  static std::wstring Get_wszErgoFinger(qvErgoFinger e);
  static std::wstring Get_wszErgoHand(qvErgoHand e);
  static std::wstring Get_wszErgoGender(qvErgoGender e);
  static std::wstring Get_wszErgoBone(qvErgoBone e);
  static std::wstring Get_wszErgoJoint(qvErgoJoint e);
  // The model's name for an instrument: "Undefined" for a model number beyond the instrument's
  // models and for instruments other than keyboard, guitar and bass.
  static std::wstring Get_wszGeoModel(qvInstrument eInstrument, unsigned nModel, bool bFlag);
  // The preset's name for an instrument, a number beyond the last preset counting as the last
  // ("Preview"); "Error" for instruments other than keyboard, guitar and bass.
  static std::wstring Get_wszInstrumentFocus(qvInstrument eInstrument, unsigned nPreset, bool bConstantName);

  static unsigned Get_nIOVertexValues(qvIOVertex e);

  // The hand model.
  static qvErgoFinger Get_eErgoJoint_To_eErgoFinger(qvErgoJoint e);
  static qvErgoFinger Get_eErgoBone_To_eErgoFinger(qvErgoBone e);

  // OpenGL values of the texture settings.
  static unsigned Get_nTexFunction(qvTexFunction e);
  static unsigned Get_nTexRepeat(qvTexRepeat e);
  static unsigned Get_nTexMinFilter(qvTexMinFilter e);
  static unsigned Get_nTexMagFilter(qvTexMagFilter e);
  // Unknown modes give Modulate.
  static qvTexFunction Get_eTexFunction(unsigned nGLMode);

  // Red, green, blue and opacity (1) of a default material; nothing written for a null pointer.
  static void Get_cDefaultMaterial(qvDefaultMaterial e, double* pc);

  // The palette entry nearest in RGB (alpha ignored); on a tie the lower index.
  static qvColorIndex Get_eClosestColorIndex(const QvColorRgba& k);
  static std::wstring Get_wszClosestColorIndex(const QvColorRgba& k);

  // Case-insensitive exact match of an SVG element name; false (output untouched) when none.
  static bool Get_eSvgElement(const wchar_t* wszText, qvSvgElement& eOut);

  // Polygon statistics of the frame being drawn, kept by the drawing code.
  static void Reset_PolyCountsAll();
  // "2d polys = 12", "biggest = 800 - Body"; the flag has no effect.
  static std::wstring Get_wszPolyCount(qvPolyCount e, bool bUnused);

  static unsigned m_nPolyCount[3];
  static std::wstring m_wszCurrentMesh;
  static std::wstring m_wszBiggestMesh;
  static bool m_bShowGLStatistics;
};

// The mesh the polygon statistics count for while one geometry draws: named for the call, and the
// one drawing around it named again when it returns, so that no drawing leaves its name to the next.
class QvScopeCountedMesh {
public:
  explicit QvScopeCountedMesh(const std::wstring& wszMesh);
  ~QvScopeCountedMesh();
  QvScopeCountedMesh(const QvScopeCountedMesh&) = delete;
  QvScopeCountedMesh& operator=(const QvScopeCountedMesh&) = delete;

private:
  std::wstring m_wszOuter;
};
