// The viewing and lighting items of a 3D scene in the native XML files: the camera, the
// orthographic view, the instrument focus preset, the grid, the light and the transform. Their
// floating values go through single precision before they are clamped and stored, so a file reads
// the same whichever precision wrote it; a few attributes rebuild the item once its pose is in.
//
// Sections:
// ---- Helpers ----
// ---- Camera ----
// ---- Orthographic view ----
// ---- Instrument focus ----
// ---- Grid ----
// ---- Light ----
// ---- Transform ----
// ---- Dispatch ----

#include <algorithm>

#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_INSTRFOCUS.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::qvXmlAttributes;
using QvXmlBlock::ReadEach;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Read_Vector;
using QvXmlBlock::Store;
using QvXmlBlock::Write_Vector;
// Every viewing item keeps its file values through single precision.
constexpr auto Read_Rounded = QvXmlBlock::Read_SingleAsDouble;

namespace {

// ---- Helpers ----

constexpr int kViewpoints = QV_VIEWPOINT_ORTHO_CUSTOM + 1;
// One more than the last enumerator gives the count that Read_EnumNumber needs. This holds, as for
// kViewpoints, only while the named enumerator stays the last of its enum; a new one added behind
// it would need a new bound here.
constexpr int kLights = QV_LIGHT_SPOT + 1;

// Exact comparison of three components; w plays no part, so two vectors that differ only in w
// count as the same and cause no store and no mark.
bool Get_bSameXYZ(const QvVector4f& a, const QvVector4f& b) {
  return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ;
}

// A vector that differs in x, y or z is stored whole and marks the item.
void Read_VectorField(QvItem& item, QvVector4f& vField, const qvXmlAttribute& a) {
  // Read into a local vector, so a text that does not read leaves the field alone. A vector equal
  // to the stored one returns early as well, which keeps an unchanged item unmarked.
  QvVector4f v;
  if (!Read_Vector(a, &v) || Get_bSameXYZ(v, vField)) return;
  vField = v;
  item.Set_bModified(true);
}

// Rounded, then held to fMin .. fMax, then set if changed.
void Read_ClampedField(QvItem& item, double& fField, const qvXmlAttribute& a, double fMin, double fMax) {
  // The limits are applied to the rounded value and before Store compares it, so an out-of-range
  // text that clamps to the current value is no change. With limits 0 and 180, "200" is stored as
  // 180 and "-5" as 0.
  double f = 0.0;
  if (Read_Rounded(a, &f)) Store(item, fField, std::clamp(f, fMin, fMax));
}

// For values without limits. bMark is handed on to Store; the camera's fields use the default, and
// the focus preset's grid size passes false.
void Read_DoubleField(QvItem& item, double& fField, const qvXmlAttribute& a, bool bMark = true) {
  double f = 0.0;
  if (Read_Rounded(a, &f)) Store(item, fField, f, bMark);
}

bool Read_Int(const qvXmlAttribute& a, int* pi) { return xv::Read_Integer(a.szValue, pi); }

// Shared by the camera, the grid and the light, since the flag is a member of their common base
// QvItem.
void Read_Visible(QvItem& item, const qvXmlAttribute& a) { Store(item, item.m_bVisible, xv::Read_Flag(a.szValue)); }

// ---- Camera ----

// The instrument whose presets the camera is matched against: its scene's slide's, else the guitar.
qvInstrument Get_eFocusInstrument(QvCamera& camera) {
  // Both steps can come back empty: the camera may have no top geometry, and that geometry may
  // have no slide. Either case falls through to the guitar, so a camera outside a slide can still
  // be written.
  if (const boost::shared_ptr<QvGeometry> spTop = camera.Get_spTopGeometry<QvGeometry>())
    if (const boost::shared_ptr<QvSlide> spSlide = spTop->Get_spAssociatedSlide()) return spSlide->Get_eInstrument();
  return QV_INSTRUMENT_GUITAR;
}

}  // namespace

void QvXmlBlock::Write_CAMERA(QvUIFileIO& io, const boost::shared_ptr<QvCamera>& spCamera, QvXmlOut* pElement,
                              int iDepth) {
  QvCamera& camera = *spCamera;
  xv::Write_Text(pElement, "name", camera.Get_wszName());
  xv::Write_Flag(pElement, "adjustclipping", camera.m_bAutoAdjustZ);
  xv::Write_Flag(pElement, "safeframe", camera.m_SafeFrame.m_bEnabled);
  unsigned ziPreset = 0;
  std::wstring wszFocus;
  // The preset name is looked up when the camera is written and is not copied from
  // m_wszInstrFocus, the field that Read_CAMERA fills. ziPreset is there because the call needs
  // it; only the name goes into the file.
  camera.FindInstrFocus(Get_eFocusInstrument(camera), ziPreset, wszFocus);
  xv::Write_Text(pElement, "instrfocus", wszFocus);
  Write_Vector(pElement, "pos", camera.m_vPos);
  Write_Vector(pElement, "target", camera.m_vTarget);
  Write_Vector(pElement, "up", camera.m_vUp);
  xv::Write_Float(pElement, "roll", camera.m_fRoll);
  xv::Write_Float(pElement, "fov", camera.m_fFov);
  xv::Write_Float(pElement, "zn", camera.m_fZn);
  xv::Write_Float(pElement, "zf", camera.m_fZf);
  xv::Write_Float(pElement, "fstop", camera.m_fFStop);
  xv::Write_Float(pElement, "focallength", camera.m_fFocalLength);
  // Last of the pose: reading it rebuilds the transform from everything before it.
  xv::Write_Float(pElement, "focaldistance", camera.m_fFocalDistance);
  QvXmlBlock::Write_Channels(io, spCamera, pElement, iDepth);
}

namespace {

// Handles one attribute per call, so the order in the file matters: the transform is rebuilt at
// "focaldistance", and a position or angle that came later would not be part of that rebuild.
void Read_CAMERA(QvCamera& camera, const qvXmlAttribute& a) {
  if (a.Is("name")) {
    camera.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("adjustclipping")) {
    camera.m_bAutoAdjustZ = xv::Read_Flag(a.szValue);
  } else if (a.Is("safeframe")) {
    camera.m_SafeFrame.m_bEnabled = xv::Read_Flag(a.szValue);
  } else if (a.Is("instrfocus")) {
    camera.m_wszInstrFocus = a.wszValue();
  } else if (a.Is("pos")) {
    Read_VectorField(camera, camera.m_vPos, a);
  } else if (a.Is("target")) {
    Read_VectorField(camera, camera.m_vTarget, a);
  } else if (a.Is("up")) {
    Read_VectorField(camera, camera.m_vUp, a);
  } else if (a.Is("roll")) {
    Read_ClampedField(camera, camera.m_fRoll, a, -360.0, 360.0);
  } else if (a.Is("fov")) {
    Read_ClampedField(camera, camera.m_fFov, a, 0.0, 180.0);
  } else if (a.Is("zn")) {
    // Only the lower limit acts on finite numbers: single precision ends near 3.4e38, far below
    // 1e300. A text of "-1" is stored as 0. The same holds for "zf".
    Read_ClampedField(camera, camera.m_fZn, a, 0.0, 1e300);
  } else if (a.Is("zf")) {
    Read_ClampedField(camera, camera.m_fZf, a, 0.0, 1e300);
  } else if (a.Is("fstop")) {
    Read_DoubleField(camera, camera.m_fFStop, a);
  } else if (a.Is("focallength")) {
    Read_DoubleField(camera, camera.m_fFocalLength, a);
  } else if (a.Is("focaldistance")) {
    Read_DoubleField(camera, camera.m_fFocalDistance, a);
    // The pose is in: the transform follows it, the stored clipping distances stay as read.
    const bool bAutoAdjustZ = camera.m_bAutoAdjustZ;
    // Automatic adjustment is switched off just for the rebuild, so that UpdateTransform does not
    // replace the near and far distances read from the file. Afterwards the flag gets back the
    // value that "adjustclipping" gave it. The rebuild takes place even if the focal distance
    // itself did not read.
    camera.m_bAutoAdjustZ = false;
    camera.UpdateTransform();
    camera.m_bAutoAdjustZ = bAutoAdjustZ;
  } else if (a.Is("visible")) {
    // Write_CAMERA does not write this name, but an element that carries it still sets the flag.
    Read_Visible(camera, a);
  }
}

}  // namespace

// ---- Orthographic view ----

void QvXmlBlock::Write_ORTHO(QvOrtho& ortho, QvXmlOut* pElement) {
  // The view is written as attributes only, without channels or children, which is why this writer
  // needs neither the io object nor a depth.
  xv::Write_Integer(pElement, "viewpoint", ortho.viewpoint);
  xv::Write_Integer(pElement, "lastviewpoint", ortho.lastviewpoint);
  xv::Write_Integer(pElement, "icustom", ortho.icustom);
  Write_Vector(pElement, "pos", ortho.pos);
  Write_Vector(pElement, "prp", ortho.prp);
  Write_Vector(pElement, "up", ortho.up);
  xv::Write_Float(pElement, "size", ortho.size);
  xv::Write_Float(pElement, "zn", ortho.zn);
  xv::Write_Float(pElement, "zf", ortho.zf);
  xv::Write_Float(pElement, "planedepth", ortho.planedepth);
  xv::Write_Flag(pElement, "adjustclipping", ortho.adjustclipping);
  xv::Write_Integer(pElement, "grid_map_mode", ortho.grid_map_mode);
  // Last: reading it rebuilds the transform from the pose read before it.
  xv::Write_Float(pElement, "oldgridsize", ortho.oldgridsize);
}

namespace {

// Apart from the viewpoint, which has a setter, the values go straight into the view's fields
// without Store, so reading them does not mark the item through that path.
void Read_ORTHO(QvOrtho& ortho, const qvXmlAttribute& a) {
  int i = 0;
  double f = 0.0;
  if (a.Is("viewpoint")) {
    qvViewpoint e = ortho.viewpoint;
    if (Read_EnumNumber(a, kViewpoints, &e)) ortho.Set_eViewpoint(e, false);
  } else if (a.Is("lastviewpoint")) {
    Read_EnumNumber(a, kViewpoints, &ortho.lastviewpoint);
  } else if (a.Is("icustom")) {
    // Keeps the low eight bits, the range of an unsigned char: 300 becomes 44 and -1 becomes 255.
    if (Read_Int(a, &i)) ortho.icustom = static_cast<unsigned char>(i & 0xFF);
  } else if (a.Is("pos")) {
    Read_Vector(a, &ortho.pos);
  } else if (a.Is("prp")) {
    Read_Vector(a, &ortho.prp);
  } else if (a.Is("up")) {
    Read_Vector(a, &ortho.up);
  } else if (a.Is("size")) {
    // A negative size becomes 0. The cast to float loses nothing, because the value has already
    // been through single precision.
    if (Read_Rounded(a, &f)) ortho.size = static_cast<float>(std::max(f, 0.0));
  } else if (a.Is("zn")) {
    // The slab starts behind the eye (a new view's is -4 grid sizes): a negative near distance is
    // the view's own, not damage.
    if (Read_Rounded(a, &f)) ortho.zn = f;
  } else if (a.Is("zf")) {
    // Unlike "zn", the far distance may not lie behind the eye: "-5" is stored as 0.
    if (Read_Rounded(a, &f)) ortho.zf = std::max(f, 0.0);
  } else if (a.Is("planedepth")) {
    if (Read_Rounded(a, &f)) ortho.planedepth = f;
  } else if (a.Is("adjustclipping")) {
    ortho.adjustclipping = xv::Read_Flag(a.szValue);
  } else if (a.Is("grid_map_mode")) {
    if (Read_Int(a, &i)) ortho.grid_map_mode = i;
  } else if (a.Is("oldgridsize")) {
    if (Read_Rounded(a, &f)) ortho.oldgridsize = f;
    // Runs even when the number did not read, so the pose read so far reaches the transform in
    // either case. An element without this attribute does not rebuild the view here.
    ortho.UpdateTransform();
  }
}

}  // namespace

// ---- Instrument focus ----

void QvXmlBlock::Write_INSTRFOCUS(QvInstrFocus& focus, QvXmlOut* pElement) {
  // A preset holds a pose without a transform of its own to rebuild, so no attribute here has to
  // come last. The index is unsigned in the item and written as an int; Read_INSTRFOCUS takes back
  // only numbers from 0 up.
  xv::Write_Text(pElement, "name", focus.Get_wszName());
  xv::Write_Integer(pElement, "focus", static_cast<int>(focus.m_ziFocus));
  Write_Vector(pElement, "pos", focus.m_vPos);
  Write_Vector(pElement, "target", focus.m_vTarget);
  Write_Vector(pElement, "up", focus.m_vUp);
  xv::Write_Float(pElement, "roll", focus.m_fRoll);
  xv::Write_Float(pElement, "fov", focus.m_fFov);
  xv::Write_Integer(pElement, "resolution", focus.m_eMovieResolution);
  xv::Write_Float(pElement, "gridsize", focus.m_fGridSize);
}

namespace {

void Read_INSTRFOCUS(QvInstrFocus& focus, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("name")) {
    focus.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("focus")) {
    if (Read_Int(a, &i) && i >= 0) focus.m_ziFocus = static_cast<unsigned>(i);
  } else if (a.Is("pos")) {
    Read_VectorField(focus, focus.m_vPos, a);
  } else if (a.Is("target")) {
    Read_VectorField(focus, focus.m_vTarget, a);
  } else if (a.Is("up")) {
    Read_VectorField(focus, focus.m_vUp, a);
  } else if (a.Is("roll")) {
    // The same limits as for the camera's roll and field of view, so a preset cannot hold an angle
    // that the camera's reader would cut.
    Read_ClampedField(focus, focus.m_fRoll, a, -360.0, 360.0);
  } else if (a.Is("fov")) {
    Read_ClampedField(focus, focus.m_fFov, a, 0.0, 180.0);
  } else if (a.Is("resolution")) {
    Read_EnumNumber(a, QV_MOVIERESOLUTION_COUNT, &focus.m_eMovieResolution);
  } else if (a.Is("gridsize")) {
    Read_DoubleField(focus, focus.m_fGridSize, a, false);
  }
}

}  // namespace

// ---- Grid ----

void QvXmlBlock::Write_GRID(QvGrid& grid, QvXmlOut* pElement) {
  // Each name has a branch in Read_GRID, which raises some of these numbers to a minimum, so a
  // value below its minimum comes back changed.
  xv::Write_Flag(pElement, "visible", grid.m_bVisible);
  xv::Write_Float(pElement, "size", grid.m_fSize);
  xv::Write_Integer(pElement, "nlines", grid.m_nLines);
  xv::Write_Integer(pElement, "naccents", grid.m_nAccents);
  xv::Write_Integer(pElement, "nsnaps", grid.m_nSnaps);
  xv::Write_Float(pElement, "unitsize", grid.m_fUnitSize);
  xv::Write_Float(pElement, "unitsnapsize", grid.m_fUnitSnapSize);
  xv::Write_Integer(pElement, "nunits", grid.m_nUnits);
  xv::Write_Integer(pElement, "refcolor", grid.m_eRefColor);
  xv::Write_Integer(pElement, "accentcolor", grid.m_eAccentColor);
}

namespace {

// Only the visibility marks the grid: its sizes and counts are the scene's working settings.
void Read_GRID(QvGrid& grid, const qvXmlAttribute& a) {
  int i = 0;
  double f = 0.0;
  if (a.Is("visible")) {
    Read_Visible(grid, a);
  } else if (a.Is("size")) {
    // Leaves before either assignment, so a size that does not read changes neither the grid nor
    // the world size.
    if (!Read_Rounded(a, &f)) return;
    grid.m_fSize = std::max(f, 0.01);
    // m_systemInfo is static and thus shared by all items. The world size follows the raised
    // value, never below 0.01, and when several grids are read the last one decides. Both
    // assignments belong together, or the grid and the world size would disagree.
    QvItem::m_systemInfo.m_fWorldSize = grid.m_fSize;
  } else if (a.Is("nlines")) {
    if (Read_Int(a, &i)) grid.m_nLines = std::max(i, 1);
  } else if (a.Is("naccents")) {
    // At least 2 here, while lines and snaps may go down to 1: "1" is stored as 2.
    if (Read_Int(a, &i)) grid.m_nAccents = std::max(i, 2);
  } else if (a.Is("nsnaps")) {
    if (Read_Int(a, &i)) grid.m_nSnaps = std::max(i, 1);
  } else if (a.Is("unitsize")) {
    // The field is itself a float, so the value is read directly into it, with no double in
    // between and no minimum.
    QvXmlBlock::Read_Single(a, &grid.m_fUnitSize);
  } else if (a.Is("unitsnapsize")) {
    QvXmlBlock::Read_Single(a, &grid.m_fUnitSnapSize);
  } else if (a.Is("nunits")) {
    if (Read_Int(a, &i)) grid.m_nUnits = i;
  } else if (a.Is("refcolor")) {
    Read_EnumNumber(a, static_cast<int>(QV_NUM_COLOR_INDICES), &grid.m_eRefColor);
  } else if (a.Is("accentcolor")) {
    Read_EnumNumber(a, static_cast<int>(QV_NUM_COLOR_INDICES), &grid.m_eAccentColor);
  }
}

}  // namespace

// ---- Light ----

void QvXmlBlock::Write_LIGHT(QvUIFileIO& io, const boost::shared_ptr<QvLight>& spLight, QvXmlOut* pElement,
                             int iDepth) {
  QvLight& light = *spLight;
  xv::Write_Text(pElement, "name", light.Get_wszName());
  xv::Write_Flag(pElement, "visible", light.m_bVisible);
  xv::Write_Integer(pElement, "lighttype", light.Get_eLight());
  // The light's single colour is kept under the fill part, and Read_LIGHT puts it back under the
  // same one.
  xv::Write_Text(pElement, "color", QvGenericUtils::Get_wszColor(light.Get_kColor(QV_PATHPART_FILL)));
  xv::Write_Flag(pElement, "autoposition", light.Get_bAutoPosition());
  Write_Vector(pElement, "pos", light.Get_vPos());
  Write_Vector(pElement, "target", light.Get_vTarget());
  xv::Write_Float(pElement, "intensity", light.Get_fIntensity());
  xv::Write_Float(pElement, "radius", light.Get_fRadius());
  xv::Write_Float(pElement, "coneangle", light.Get_fConeAngle());
  xv::Write_Float(pElement, "conedeltaangle", light.Get_fConeDeltaAngle());
  // Last: reading it rebuilds the transform from the position and target before it.
  xv::Write_Float(pElement, "beamdistrib", light.Get_fBeamDistribution());
  QvXmlBlock::Write_Channels(io, spLight, pElement, iDepth);
}

namespace {

// Position (1) or target (2): a move rebuilds the transform and marks the light.
void Read_LightPoint(QvLight& light, const qvXmlAttribute& a, int iPoint) {
  QvVector4f v;
  if (!Read_Vector(a, &v)) return;
  // A point that has not moved returns before the setter and the rebuild. iPoint selects the
  // getter here and the vertex in the call below, so the two have to agree on 1 for the position
  // and 2 for the target.
  if (Get_bSameXYZ(v, iPoint == 1 ? light.Get_vPos() : light.Get_vTarget())) return;
  light.Set_vVertex(&v, iPoint, 1, static_cast<qvPtDomain>(0));
  // Rebuilds at once, so after "pos" the transform still combines the new position with the old
  // target. Reading "target" and then "beamdistrib" brings it up to date.
  light.UpdateTransform();
}

void Read_LIGHT(QvLight& light, const qvXmlAttribute& a) {
  double f = 0.0;
  if (a.Is("name")) {
    light.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("visible")) {
    Read_Visible(light, a);
  } else if (a.Is("lighttype")) {
    // Starts from the current kind, and the setter is called only for a number that
    // Read_EnumNumber accepts against kLights.
    qvLight e = light.Get_eLight();
    if (Read_EnumNumber(a, kLights, &e)) light.Set_eLight(e);
  } else if (a.Is("color")) {
    QvColorRgba k;
    // An unreadable colour keeps the one the light has; there is no fallback to black as there is
    // for canvas and cell colours.
    if (QvGenericUtils::Get_kColor(a.wszValue().c_str(), k)) light.Set_kColor(QV_PATHPART_FILL, k);
  } else if (a.Is("autoposition")) {
    light.Set_bAutoPosition(xv::Read_Flag(a.szValue));
  } else if (a.Is("pos")) {
    Read_LightPoint(light, a, 1);
  } else if (a.Is("target")) {
    Read_LightPoint(light, a, 2);
  } else if (a.Is("intensity")) {
    if (Read_Rounded(a, &f)) light.Set_fIntensity(f);
  } else if (a.Is("radius")) {
    if (Read_Rounded(a, &f)) light.Set_fRadius(f);
  } else if (a.Is("coneangle")) {
    if (Read_Rounded(a, &f)) light.Set_fConeAngle(f);
  } else if (a.Is("conedeltaangle")) {
    if (Read_Rounded(a, &f)) light.Set_fConeDeltaAngle(f);
  } else if (a.Is("beamdistrib")) {
    if (Read_Rounded(a, &f)) light.Set_fBeamDistribution(f);
    // Runs whether or not the number read, as the final rebuild after position and target. It
    // takes place even if neither of them moved.
    light.UpdateTransform();
  }
}

}  // namespace

// ---- Transform ----

void QvXmlBlock::Write_TRANSFORM(QvUIFileIO& io, const boost::shared_ptr<QvTransform>& spTransform,
                                 QvXmlOut* pElement, int iDepth) {
  QvTransform& transform = *spTransform;
  Write_Vector(pElement, "translate", transform.Get_vTranslation());
  Write_Vector(pElement, "scale", transform.Get_vScale());
  // Written ahead of "rotate", so that when the attributes are read in this order the notation is
  // set before the angles arrive.
  xv::Write_Integer(pElement, "rotnotation", transform.m_rot_notation);
  Write_Vector(pElement, "rotate", transform.Get_vRotation());
  // The rotation is stored twice, as a vector and as a matrix. With the matrix behind the vector,
  // reading in file order lets the matrix have the last word on m_mRotation.
  xv::Write_Text(pElement, "rotmatrix", QvGenericUtils::Get_wszMatrix4f(transform.Get_rMatrix()));
  QvXmlBlock::Write_Channels(io, spTransform, pElement, iDepth);
}

namespace {

// The transform's setters do not mark it: a transform is rebuilt by its owner as often as it is
// edited.
void Read_TRANSFORM(QvTransform& transform, const qvXmlAttribute& a) {
  QvVector4f v;
  int i = 0;
  if (a.Is("translate")) {
    if (Read_Vector(a, &v)) transform.Set_vTranslation(&v, false);
  } else if (a.Is("scale")) {
    if (Read_Vector(a, &v)) transform.Set_vScale(&v);
  } else if (a.Is("rotnotation")) {
    // Only the low byte of the number is passed on, so 260 arrives as 4.
    if (Read_Int(a, &i)) transform.Set_eRotNotation_ForIO(i & 0xFF);
  } else if (a.Is("rotate")) {
    if (Read_Vector(a, &v)) transform.Set_vRotation(&v);
  } else if (a.Is("rotmatrix")) {
    QvMatrix4f m;
    if (QvGenericUtils::Get_kMatrix4f(a.wszValue().c_str(), m)) {
      transform.m_mRotation = m;
      // The matrix is assigned to the field directly and not through a setter, so an inverse kept
      // from the earlier rotation has to be dropped by hand; otherwise it would no longer belong
      // to the matrix. A text that does not parse changes neither.
      transform.DropInverse();
    }
  }
}

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

// The item type selects both the class and the reader function, and the two have to match. Any
// other type returns false with the item untouched, so a new scene item needs its own case here
// besides its reader and writer.
bool Read_Scene(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_CAMERA: return ReadEach<QvCamera>(vAttributes, spItem, Read_CAMERA);
    case QV_ITEMTYPE_ORTHO: return ReadEach<QvOrtho>(vAttributes, spItem, Read_ORTHO);
    case QV_ITEMTYPE_INSTRFOCUS: return ReadEach<QvInstrFocus>(vAttributes, spItem, Read_INSTRFOCUS);
    case QV_ITEMTYPE_GRID: return ReadEach<QvGrid>(vAttributes, spItem, Read_GRID);
    case QV_ITEMTYPE_LIGHT: return ReadEach<QvLight>(vAttributes, spItem, Read_LIGHT);
    case QV_ITEMTYPE_TRANSFORM: return ReadEach<QvTransform>(vAttributes, spItem, Read_TRANSFORM);
    default: return false;
  }
}

}  // namespace QvXmlBlock
