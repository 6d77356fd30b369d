// A 3D scene in the native XML files: the geometry element with its attributes and its fourteen
// child lists (an instrument keeps only its attributes: its parts are generated again), the
// material with its colours, shading values and texture references, and the texture shape with
// the position of its material in the scene's material list.
//
// Sections:
// ---- Helpers ----
// ---- Geometry ----
// ---- Material ----
// ---- Texture shape ----
// ---- Dispatch ----

#include <algorithm>

#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_UTILS.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::qvXmlAttributes;
using QvXmlBlock::ReadEach;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Store;
using QvXmlBlock::Write_Vector;
// The double fields here take numbers that went through single precision: the text 0.1 arrives as
// about 0.10000000149, not as the nearest double. Store compares with ==, so a field holding the
// unrounded double 0.1 counts as changed.
constexpr auto Read_Rounded = QvXmlBlock::Read_SingleAsDouble;

namespace {

// ---- Helpers ----

constexpr int kGeometryKinds = QV_GEOMETRY_CHILD_HAND + 1;
// These counts are the last enumerator plus one, because Read_EnumNumber treats its bound as
// exclusive. They rest on the named enumerator being the highest: one added after it would be
// written to files but refused on reading until the constant here names it.
constexpr int kShadeModels = QV_SHADEMODEL_PHONG + 1;
constexpr int kSchemes = QV_STRINGEDSCHEME_ACOUSTIC_DARK + 1;
constexpr int kFinishes = QV_STRINGEDFINISH_SUNBURST + 1;
constexpr int kHardwares = QV_STRINGEDHARDWARE_BLACK + 1;
constexpr int kGenders = QV_ERGOGENDER_FEMALE + 1;
constexpr int kTexFunctions = QV_TEXFUNCTION_REPLACE + 1;
constexpr int kTexShapes = QV_TEXSHAPE_PARAMETRIC + 1;
// Admits the notes 0 to 127; the number 128 is refused.
constexpr int kNotes = 128;

// Checks no range. A caller that needs one tests it afterwards, as "instrmodel" does, or leaves it
// to the setter, as "viewpoint" does.
bool Read_Int(const qvXmlAttribute& a, int* pi) { return xv::Read_Integer(a.szValue, pi); }

// A number out of range is pulled to the nearest limit, whereas Read_EnumNumber refuses one: with
// limits 0 and 128, a shininess of 200 is stored as 128. The clamping comes before Store compares,
// so a field already at 128 is then left unmarked. Text that is no number leaves the field as it
// is.
void Read_DoubleField(QvItem& item, double& fField, const qvXmlAttribute& a, double fMin, double fMax) {
  double f = 0.0;
  if (Read_Rounded(a, &f)) Store(item, fField, std::clamp(f, fMin, fMax));
}

// There is no refusal for a flag: whatever Read_Flag makes of the text is stored, and the item is
// marked if that differs from the field.
void Read_FlagField(QvItem& item, bool& bField, const qvXmlAttribute& a) { Store(item, bField, xv::Read_Flag(a.szValue)); }

// A colour into opaque black; stored when its red, green or blue differ, all four channels. True
// when it changed the field.
bool Read_ColorField(QvItem& item, QvColorRgba& kField, const qvXmlAttribute& a) {
  QvColorRgba k;
  if (!QvGenericUtils::Get_kColor(a.wszValue().c_str(), k)) return false;
  // Alpha is left out of the comparison. With the field at (1, 0, 0, 0.5), a text giving (1, 0, 0,
  // 1) returns false and the field keeps its alpha of 0.5.
  if (k.m_fR == kField.m_fR && k.m_fG == kField.m_fG && k.m_fB == kField.m_fB) return false;
  kField = k;
  item.Set_bModified(true);
  return true;
}

// ---- Geometry ----

// A child scene written makes itself the parent geometry; the items after it in this scene's
// lists (camera, lights, keyframes) are referred to within this scene again.
class QvScopeParentGeometry {
public:
  // The initializer saves the outer scene before the body overwrites the static pointer; the
  // destructor puts it back on whichever path the writer leaves, including the early return for
  // instruments. Nested scenes therefore unwind in reverse order.
  explicit QvScopeParentGeometry(const boost::shared_ptr<QvGeometry>& spGeometry)
      : m_spSaved(QvUIFileIO::s_spParentGeometry) {
    QvUIFileIO::s_spParentGeometry = spGeometry;
  }
  ~QvScopeParentGeometry() { QvUIFileIO::s_spParentGeometry = m_spSaved; }
  // A copy would put the saved scene back a second time, at the end of its own life.
  QvScopeParentGeometry(const QvScopeParentGeometry&) = delete;
  QvScopeParentGeometry& operator=(const QvScopeParentGeometry&) = delete;

private:
  // A shared pointer, so the outer scene stays alive while the static pointer names another one.
  boost::shared_ptr<QvGeometry> m_spSaved;
};

// Does not own the scene. It is set and put back by QvScopeWrittenScene alone, and the shared
// pointer passed to Write_GEOMETRY outlives that scope.
QvGeometry* s_pWrittenScene = nullptr;

// The top scene being written, for the length of its element; a child scene leaves it as it is.
class QvScopeWrittenScene {
public:
  // The old pointer is saved for a child scene too, so the destructor can restore without asking
  // which case it was. With top scene A and child B: A sets the pointer to A, B saves A and
  // changes nothing, B's end writes A again, and A's end brings back null.
  explicit QvScopeWrittenScene(QvGeometry& geometry) : m_pWas(s_pWrittenScene) {
    if (geometry.Get_bTopGeometry()) s_pWrittenScene = &geometry;
  }
  ~QvScopeWrittenScene() { s_pWrittenScene = m_pWas; }
  QvScopeWrittenScene(const QvScopeWrittenScene&) = delete;
  QvScopeWrittenScene& operator=(const QvScopeWrittenScene&) = delete;

private:
  QvGeometry* m_pWas;
};

// Each name written here needs a branch in Read_GEOMETRY_Scene or Read_GEOMETRY_Instrument, or its
// value is lost on loading. Attributes are applied in document order, so the order of these lines
// is also the order in which the setters run when the file is read back.
void Write_GeometryAttributes(QvGeometry& geometry, QvXmlOut* pElement) {
  const std::wstring wszHint = geometry.Get_wszHint();
  // An empty hint gets no attribute at all, so loading such an element does not touch the item's
  // hint.
  if (!wszHint.empty()) xv::Write_Text(pElement, "hint", wszHint);
  xv::Write_Text(pElement, "name", geometry.Get_wszName());
  xv::Write_Flag(pElement, "visible", geometry.m_bVisible);
  xv::Write_Integer(pElement, "geometry", geometry.Get_eGeometry());
  xv::Write_Integer(pElement, "instrument", geometry.Get_eInstrument());
  xv::Write_Integer(pElement, "instrmodel", static_cast<int>(geometry.Get_ziInstrModel()));
  xv::Write_Integer(pElement, "dexterity", geometry.Get_eDexterity());
  xv::Write_Flag(pElement, "nodeopen", geometry.Get_bNodeOpen());
  xv::Write_Integer(pElement, "shademodel", geometry.m_eShadeModel);
  xv::Write_Integer(pElement, "viewpoint", geometry.Get_eViewpoint());
  xv::Write_Integer(pElement, "note", geometry.Get_eNote());
  xv::Write_Integer(pElement, "scheme", geometry.Get_eStringedScheme());
  xv::Write_Integer(pElement, "finish", geometry.Get_eStringedFinish());
  xv::Write_Integer(pElement, "hardware", geometry.Get_eStringedHardware());
  xv::Write_Text(pElement, "color", QvGenericUtils::Get_wszColor(geometry.Get_kColor(QV_PATHPART_FILL)));
  xv::Write_Flag(pElement, "matchheadstock", geometry.Get_bMatchHeadstock());
  xv::Write_Flag(pElement, "matchneck", geometry.Get_bMatchNeck());
  xv::Write_Flag(pElement, "pickguard", geometry.Get_bPickguard());
  xv::Write_Integer(pElement, "instrtex", geometry.Get_eSlideUserTex());
  xv::Write_Integer(pElement, "gender", geometry.Get_eErgoGender());
  xv::Write_Float(pElement, "handsize_x", geometry.Get_fHandSize(QV_AXIS_X));
  xv::Write_Float(pElement, "handsize_y", geometry.Get_fHandSize(QV_AXIS_Y));
  xv::Write_Float(pElement, "handsize_z", geometry.Get_fHandSize(QV_AXIS_Z));
  xv::Write_Flag(pElement, "topgeoaxis", geometry.m_bTopGeoAxis);
  // The viewpoint presets chosen for the scene's keyboard and stringed instruments.
  xv::Write_Integer(pElement, "keyboardfocus", static_cast<int>(geometry.m_ziKeyboardFocus));
  xv::Write_Integer(pElement, "stringedfocus", static_cast<int>(geometry.m_ziStringedFocus));
}

}  // namespace

// Both scopes must stand before the channels and children are written: a material among the
// children finds its project through the parent geometry set here. A child scene comes back
// through this function by way of Write_Child and sets itself as parent for its own element.
void QvXmlBlock::Write_GEOMETRY(QvUIFileIO& io, const boost::shared_ptr<QvGeometry>& spGeometry, QvXmlOut* pElement,
                                int iDepth) {
  const QvScopeParentGeometry scope(spGeometry);
  QvGeometry& geometry = *spGeometry;
  const QvScopeWrittenScene written(geometry);
  Write_GeometryAttributes(geometry, pElement);
  // Written ahead of the instrument test, so an instrument keeps its animation channels besides
  // its attributes.
  QvXmlBlock::Write_Channels(io, spGeometry, pElement, iDepth);
  // An instrument's parts and materials are generated again after a load.
  if (geometry.Get_bInstrument()) return;
  // The lists are written in the numeric order of their root kinds, and the items of each list in
  // list order.
  for (unsigned ziRoot = 0; ziRoot < static_cast<unsigned>(QV_GEOROOT_COUNT); ++ziRoot) {
    for (const boost::shared_ptr<QvItem>& spChild : geometry.m_avspRoots[ziRoot]) {
      // Empty entries have nothing to write. The scene itself is passed over because writing it as
      // its own child would recurse without end.
      if (!spChild || spChild.get() == &geometry) continue;
      // A scene that is no instrument can still hold materials marked as an instrument's, and
      // those are left out. The test covers the material list alone: an instrument in another list
      // is still written, and if it is a scene it stops after its attributes and channels.
      if (ziRoot == QV_GEOROOT_MATERIAL && spChild->Get_bInstrument()) continue;
      const std::wstring wszName = QvGenericUtils::Get_wszItemType(spChild, QV_SECTIONTRACK_LYRICS, QV_PATTERNSTEP_FIRST);
      // Write_Child takes a view of the name. The encoded string is a temporary that lives until
      // the end of this statement, so the view holds for the whole call, nested children included.
      QvXmlBlock::Write_Child(io, spChild, QvUtf8::Encode(wszName), pElement, iDepth);
    }
  }
}

namespace {

// The scene's own attributes: its name, kind, look and view.
bool Read_GEOMETRY_Scene(QvGeometry& geometry, const qvXmlAttribute& a) {
  int i = 0;
  if (a.Is("hint")) {
    geometry.Set_wszHint(a.wszValue().c_str());
  } else if (a.Is("name")) {
    geometry.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("visible")) {
    Read_FlagField(geometry, geometry.m_bVisible, a);
  } else if (a.Is("geometry")) {
    // The kind goes through its setter, so the comparison and the marking that Store does for
    // plain fields are done by hand. An equal number neither calls the setter nor marks the scene.
    qvGeometry e = geometry.Get_eGeometry();
    if (Read_EnumNumber(a, kGeometryKinds, &e) && e != geometry.Get_eGeometry()) {
      geometry.Set_eGeometry(e);
      geometry.Set_bModified(true);
    }
  } else if (a.Is("nodeopen")) {
    geometry.Set_bNodeOpen(xv::Read_Flag(a.szValue));
  } else if (a.Is("shademodel")) {
    qvShadeModel e = geometry.m_eShadeModel;
    if (Read_EnumNumber(a, kShadeModels, &e)) Store(geometry, geometry.m_eShadeModel, e);
  } else if (a.Is("viewpoint")) {
    // The scene refuses a number outside its viewpoints itself.
    if (Read_Int(a, &i)) geometry.Set_eViewpoint(static_cast<qvViewpoint>(i), true);
  } else if (a.Is("color")) {
    QvColorRgba k;
    if (QvGenericUtils::Get_kColor(a.wszValue().c_str(), k)) geometry.Set_kColor(QV_PATHPART_FILL, k);
  } else if (a.Is("topgeoaxis")) {
    Read_FlagField(geometry, geometry.m_bTopGeoAxis, a);
  } else {
    // False says that the name is not one of these, which sends Read_GEOMETRY on to the
    // instrument's names. A known name whose value was refused still ends in true, so it is not
    // tried again there.
    return false;
  }
  return true;
}

// The attributes of the instrument the scene shows, and of the hands that play it.
bool Read_GEOMETRY_Instrument(QvGeometry& geometry, const qvXmlAttribute& a) {
  int i = 0;
  double f = 0.0;
  if (a.Is("instrument")) {
    qvInstrument e = geometry.Get_eInstrument();
    if (Read_EnumNumber(a, QV_INSTRUMENT_COUNT, &e) && e != geometry.Get_eInstrument()) {
      geometry.Set_eInstrument(e);
      geometry.Set_bModified(true);
    }
  } else if (a.Is("instrmodel")) {
    // The sign is tested before the cast: -1 turned into a 32-bit unsigned would be 4294967295 and
    // would pass as a different model.
    if (Read_Int(a, &i) && i >= 0 && static_cast<unsigned>(i) != geometry.Get_ziInstrModel()) {
      geometry.Set_ziInstrModel(static_cast<unsigned>(i));
      geometry.Set_bModified(true);
    }
  } else if (a.Is("dexterity")) {
    // The setter takes a plain int, so the enum reader is used with int as its type. The starting
    // 0 reaches the setter only if the file says 0, since a refused number skips the call.
    int e = 0;
    if (Read_EnumNumber(a, QV_DEXTERITY_COUNT, &e)) geometry.Set_eDexterity(e);
  } else if (a.Is("note")) {
    qvNote e = geometry.Get_eNote();
    if (Read_EnumNumber(a, kNotes, &e)) geometry.Set_eNote(e);
  } else if (a.Is("scheme")) {
    qvStringedScheme e = geometry.Get_eStringedScheme();
    if (Read_EnumNumber(a, kSchemes, &e)) geometry.Set_eStringedScheme(e);
  } else if (a.Is("finish")) {
    qvStringedFinish e = geometry.Get_eStringedFinish();
    if (Read_EnumNumber(a, kFinishes, &e)) geometry.Set_eStringedFinish(e);
  } else if (a.Is("hardware")) {
    qvStringedHardware e = geometry.Get_eStringedHardware();
    if (Read_EnumNumber(a, kHardwares, &e)) geometry.Set_eStringedHardware(e);
  } else if (a.Is("matchheadstock")) {
    geometry.Set_bMatchHeadstock(xv::Read_Flag(a.szValue));
  } else if (a.Is("matchneck")) {
    geometry.Set_bMatchNeck(xv::Read_Flag(a.szValue));
  } else if (a.Is("pickguard")) {
    geometry.Set_bPickguard(xv::Read_Flag(a.szValue));
  } else if (a.Is("instrtex")) {
    qvSlideUserTex e = geometry.Get_eSlideUserTex();
    if (Read_EnumNumber(a, QV_SLIDEUSERTEX_COUNT, &e)) geometry.Set_eSlideUserTex(e);
  } else if (a.Is("gender")) {
    qvErgoGender e = geometry.Get_eErgoGender();
    if (Read_EnumNumber(a, kGenders, &e)) geometry.Set_eErgoGender(e);
  } else if (a.Is("handsize_x") || a.Is("handsize_y") || a.Is("handsize_z")) {
    // The branch admits just the three names, so what is neither x nor y is z.
    const qvAxis eAxis = a.Is("handsize_x") ? QV_AXIS_X : a.Is("handsize_y") ? QV_AXIS_Y : QV_AXIS_Z;
    // Read_Rounded has already brought the value to single precision, so the cast back to float
    // loses nothing.
    if (Read_Rounded(a, &f)) geometry.Set_fHandSize(eAxis, static_cast<float>(f));
  } else if (a.Is("keyboardfocus") || a.Is("stringedfocus")) {
    // A preset past its table is refused: the scene keeps the one it has.
    const bool bStringed = a.Is("stringedfocus");
    // One flag picks both the table size and the field, so a number is checked against the table
    // it belongs to. The conditional in brackets yields the member itself, not a copy, which is
    // why it can be assigned to.
    unsigned zi = 0;
    if (Read_EnumNumber(a, bStringed ? QV_NUM_STRINGED_FOCUSES : QV_NUM_KEYBOARD_FOCUSES, &zi))
      (bStringed ? geometry.m_ziStringedFocus : geometry.m_ziKeyboardFocus) = zi;
  } else {
    return false;
  }
  return true;
}

// A scene attribute is the scene's or its instrument's; one of neither is skipped.
void Read_GEOMETRY(QvGeometry& geometry, const qvXmlAttribute& a) {
  if (!Read_GEOMETRY_Scene(geometry, a)) Read_GEOMETRY_Instrument(geometry, a);
}

// ---- Material ----

// The project whose media entries the material's textures are: the one that owns the scene being
// written or read, else the library's target. A scene saved while another project is the target,
// or none is, keeps its textures so.
boost::shared_ptr<QvProject> Get_spMaterialProject() {
  // The parent geometry is the one set by Write_GEOMETRY's scope when writing and by Read_Geometry
  // when reading, so both directions find the project in the same way.
  if (const boost::shared_ptr<QvGeometry> spGeometry = QvUIFileIO::s_spParentGeometry) {
    boost::shared_ptr<QvGeometry> spTop = spGeometry->Get_spTopGeometry<QvGeometry>();
    // The scene itself is asked before its top scene, so a child scene with a media entry of its
    // own goes by that entry's project. Either pointer may be null or lack an entry or project;
    // the search then moves on.
    for (const boost::shared_ptr<QvGeometry>& sp : {spGeometry, spTop})
      if (const boost::shared_ptr<QvMediaEntry> spEntry = sp ? sp->Get_spAssociatedMediaEntry() : nullptr)
        if (const boost::shared_ptr<QvProject> spProject = spEntry->Get_spParentProject()) return spProject;
  }
  // Reached when there is no parent geometry or neither scene leads to a project. The result may
  // be null, and both callers test it and then leave the parent project as it was.
  return QvLibrary::Get_spTargetProject();
}

// Indexed by texture slot when writing. The reader does not use this table: it looks for the
// slot's name from QvGeoUtils::Get_wszTexture inside the attribute name, so an entry here must
// contain that name in lower case to come back to the same slot.
const char* const kTextureRefs[QV_MATERIAL_TEXTURES] = {"mediaentryref_diffuse", "mediaentryref_specular",
                                                        "mediaentryref_ambient", "mediaentryref_reflection",
                                                        "mediaentryref_bump"};

}  // namespace

void QvXmlBlock::Write_MATERIAL(QvUIFileIO& io, const boost::shared_ptr<QvMaterial>& spMaterial, QvXmlOut* pElement,
                                int iDepth) {
  QvMaterial& material = *spMaterial;
  const qvMaterialSurface& s = material.m_surface;
  // Set ahead of the texture references below. Unlike the parent geometry it is not put back
  // afterwards, so it stays until another project replaces it.
  if (const boost::shared_ptr<QvProject> spProject = Get_spMaterialProject()) QvUIFileIO::s_spParentProject = spProject;
  xv::Write_Text(pElement, "name", material.Get_wszName());
  xv::Write_Text(pElement, "ckd", QvGenericUtils::Get_wszColor(material.Get_kColor(QV_PATHPART_FILL)));
  xv::Write_Text(pElement, "cks", QvGenericUtils::Get_wszColor(s.kSpecular));
  // Written with a capital K here and on the next line, while Read_MATERIAL compares with "cka"
  // and "ckt": attribute names reach the readers in lower case.
  xv::Write_Text(pElement, "cKa", QvGenericUtils::Get_wszColor(s.kAmbient));
  xv::Write_Text(pElement, "cKt", QvGenericUtils::Get_wszColor(s.kTransparent));
  xv::Write_Integer(pElement, "shademodel", s.eShadeModel);
  xv::Write_Integer(pElement, "texfunction", s.eTexFunction);
  xv::Write_Float(pElement, "kn", s.fKn);
  xv::Write_Float(pElement, "shininess", s.fShininess);
  xv::Write_Float(pElement, "emission", s.fEmission);
  xv::Write_Float(pElement, "fuzz", s.fFuzz);
  xv::Write_Flag(pElement, "raytraced", s.bRayTraced);
  xv::Write_Flag(pElement, "selfshadow", s.bSelfShadow);
  xv::Write_Flag(pElement, "castshadow", s.bCastShadow);
  xv::Write_Flag(pElement, "receiveshadow", s.bReceiveShadow);
  xv::Write_Flag(pElement, "instrument", s.bInstrument);
  xv::Write_Flag(pElement, "metallic", s.bMetallic);
  xv::Write_Integer(pElement, "texrepeat", s.iTexRepeat);
  xv::Write_Float(pElement, "mapscale", s.fTexScale);
  // A slot without a media entry gets no attribute, so on loading its reference is left alone. For
  // a filled slot the entry's identifier is written, not its path or name.
  for (int eTexture = 0; eTexture < QV_MATERIAL_TEXTURES; ++eTexture)
    if (const boost::shared_ptr<QvMediaEntry> spEntry = material.Get_spMediaEntry(eTexture))
      xv::Write_Text(pElement, kTextureRefs[eTexture], spEntry->Get_wszUuid());
  xv::Write_Text(pElement, "blendfactors", QvGenericUtils::Get_wszFloatVector(s.vfBlendFactors));
  xv::Write_Integer(pElement, "program", s.iProgram);
  QvXmlBlock::Write_Channels(io, spMaterial, pElement, iDepth);
}

namespace {

// Each slot whose name the attribute's name holds takes the reference.
void Read_TextureRefs(QvMaterial& material, const qvXmlAttribute& a) {
  for (int eTexture = 0; eTexture < QV_MATERIAL_TEXTURES; ++eTexture) {
    // Lowered because the attribute's name is already in lower case, and encoded to UTF-8 so that
    // both sides of the search are bytes.
    const std::string szSlot = QvUtf8::Encode(xv::Lowered(QvGeoUtils::Get_wszTexture(static_cast<qvTexture>(eTexture))));
    // An empty slot name has to be passed over: an empty text is found in every string, and the
    // slot would take each reference. The reference is kept as text here; no media entry is looked
    // up.
    if (!szSlot.empty() && a.Contains(szSlot.c_str())) material.m_awszMediaEntryRefs[eTexture] = a.wszValue();
  }
}

// Handles one attribute per call, and the first matching branch takes it; an unknown name falls
// through and changes nothing. Fields of the surface are written through the reference s, and
// values with a setter go through the material.
void Read_MATERIAL(QvMaterial& material, const qvXmlAttribute& a) {
  qvMaterialSurface& s = material.m_surface;
  int i = 0;
  if (a.Is("name")) {
    material.Set_wszName(a.wszValue().c_str());
  } else if (a.Is("ckd")) {
    // The fill colour sits behind a getter and a setter, so Read_ColorField works on a local copy:
    // it compares with the current colour, marks the material and leaves the new colour in k. An
    // equal or unreadable colour returns before the setter is called.
    QvColorRgba k = material.Get_kColor(QV_PATHPART_FILL);
    if (!Read_ColorField(material, k, a)) return;
    double rgba[4] = {k.m_fR, k.m_fG, k.m_fB, k.m_fA};
    material.Set_cColor(QV_PATHPART_FILL, rgba);
  } else if (a.Is("cks")) {
    Read_ColorField(material, s.kSpecular, a);
  } else if (a.Is("cka")) {
    Read_ColorField(material, s.kAmbient, a);
  } else if (a.Is("ckt")) {
    Read_ColorField(material, s.kTransparent, a);
  } else if (a.Is("shademodel")) {
    qvShadeModel e = s.eShadeModel;
    if (Read_EnumNumber(a, kShadeModels, &e)) Store(material, s.eShadeModel, e);
  } else if (a.Is("texfunction")) {
    qvTexFunction e = s.eTexFunction;
    if (Read_EnumNumber(a, kTexFunctions, &e)) Store(material, s.eTexFunction, e);
  } else if (a.Is("kn")) {
    // Values outside 1 to 2 are clamped: 0.5 becomes 1 and 3 becomes 2.
    Read_DoubleField(material, s.fKn, a, 1.0, 2.0);
  } else if (a.Is("shininess")) {
    Read_DoubleField(material, s.fShininess, a, 0.0, 128.0);
  } else if (a.Is("emission")) {
    Read_DoubleField(material, s.fEmission, a, 0.0, 1.0);
  } else if (a.Is("fuzz")) {
    Read_DoubleField(material, s.fFuzz, a, 0.0, 1.0);
  } else if (a.Is("raytraced")) {
    Read_FlagField(material, s.bRayTraced, a);
  } else if (a.Is("selfshadow")) {
    Read_FlagField(material, s.bSelfShadow, a);
  } else if (a.Is("castshadow")) {
    Read_FlagField(material, s.bCastShadow, a);
  } else if (a.Is("receiveshadow")) {
    Read_FlagField(material, s.bReceiveShadow, a);
  } else if (a.Is("instrument")) {
    material.Set_bInstrument(xv::Read_Flag(a.szValue));
  } else if (a.Is("metallic")) {
    material.Set_bMetallic(xv::Read_Flag(a.szValue));
  } else if (a.Is("texrepeat")) {
    if (Read_Int(a, &i)) Store(material, s.iTexRepeat, i);
  } else if (a.Is("mapscale")) {
    // The lower limit keeps the scale above zero: 0 or a negative number becomes 0.001. The upper
    // one lies just below the largest single-precision value, about 3.4028e38.
    Read_DoubleField(material, s.fTexScale, a, 0.001, 3.4e38);
  } else if (a.Contains("mediaentryref")) {
    // Matched by part of the name, since the texture slots share this prefix and differ in the
    // ending, which Read_TextureRefs examines.
    Read_TextureRefs(material, a);
  } else if (a.Is("blendfactors")) {
    std::vector<float> vf;
    if (QvXmlBlock::Read_FloatList(a, &vf)) {
      // The comparison is between the stored list before and after the setter, not with the list
      // that was read. The material is thus marked only if the setter really changed what it
      // holds.
      const std::vector<float> vfBefore = s.vfBlendFactors;
      material.Set_vfBlendFactors(vf);
      if (s.vfBlendFactors != vfBefore) material.Set_bModified(true);
    }
  } else if (a.Is("program")) {
    if (Read_Int(a, &i)) Store(material, s.iProgram, i);
    // Runs whenever the attribute is present, even if its number is unchanged or unreadable. The
    // writer puts "program" after the other surface values, so in a file it wrote these have been
    // read by now.
    material.UpdateFBOPreview(false);
  }
}

}  // namespace

// ---- Texture shape ----

void QvXmlBlock::Write_TEXSHAPE(QvUIFileIO& io, const boost::shared_ptr<QvTexShape>& spShape, QvXmlOut* pElement,
                                int iDepth) {
  QvTexShape& shape = *spShape;
  xv::Write_Flag(pElement, "toggled_on", shape.m_bVisible);
  const boost::shared_ptr<QvMaterial> spMaterial = shape.Get_spMaterial();
  // The material is referred to by its position in its container. A shape without a material, or
  // one whose material reports a negative position, is written as 0.
  xv::Write_Integer(pElement, "zimaterial", spMaterial ? std::max(spMaterial->Get_ziIndexInContainer(), 0) : 0);
  xv::Write_Integer(pElement, "shape", shape.m_eShape);
  Write_Vector(pElement, "vtrans", shape.Get_vTrans());
  const QvVector4f& vRot = shape.Get_vRot();
  // The fourth component is written as a fixed 1; Read_TEXSHAPE takes back the three angles and
  // ignores it.
  Write_Vector(pElement, "vrot", QvVector4f(vRot.m_fX, vRot.m_fY, vRot.m_fZ, 1.0));
  // These nine names must stay the same as those in Get_pShapeParamSetter, through which they are
  // read back.
  xv::Write_Float(pElement, "a", shape.Get_a());
  xv::Write_Float(pElement, "b", shape.Get_b());
  xv::Write_Float(pElement, "c", shape.Get_c());
  xv::Write_Float(pElement, "d", shape.Get_d());
  xv::Write_Float(pElement, "r", shape.Get_r());
  xv::Write_Float(pElement, "sx", shape.Get_sx());
  xv::Write_Float(pElement, "sy", shape.Get_sy());
  xv::Write_Float(pElement, "xa0", shape.Get_xa0());
  xv::Write_Float(pElement, "ya0", shape.Get_ya0());
  QvXmlBlock::Write_Channels(io, spShape, pElement, iDepth);
}

namespace {

// The setter of a single-letter or short parameter, in the order the writer writes them (each
// marks the shape only when the value changes); null for another attribute.
typedef void (QvTexShape::*qvShapeParamSetter)(double);
qvShapeParamSetter Get_pShapeParamSetter(const qvXmlAttribute& a) {
  // The two tables are paired by index: "sx" is entry 5 in both and gives Set_sx. A new parameter
  // needs an entry at the same place in each, and the loop's count of 9 raised.
  static const char* const kNames[] = {"a", "b", "c", "d", "r", "sx", "sy", "xa0", "ya0"};
  static const qvShapeParamSetter kSetters[] = {&QvTexShape::Set_a,  &QvTexShape::Set_b,   &QvTexShape::Set_c,
                                                &QvTexShape::Set_d,  &QvTexShape::Set_r,   &QvTexShape::Set_sx,
                                                &QvTexShape::Set_sy, &QvTexShape::Set_xa0, &QvTexShape::Set_ya0};
  // The whole name must match, so "a" does not catch "xa0".
  for (int i = 0; i < 9; ++i)
    if (a.Is(kNames[i])) return kSetters[i];
  return nullptr;
}

void Read_TEXSHAPE(QvTexShape& shape, const qvXmlAttribute& a) {
  int i = 0;
  QvVector4f v;
  if (a.Is("toggled_on")) {
    Read_FlagField(shape, shape.m_bVisible, a);
  } else if (a.Is("zimaterial")) {
    // Just the position is noted here; the shape's material itself is not looked up or changed.
    if (Read_Int(a, &i)) shape.m_ziPendingMaterial = i;
  } else if (a.Is("shape")) {
    qvTexShape e = shape.m_eShape;
    if (Read_EnumNumber(a, kTexShapes, &e)) Store(shape, shape.m_eShape, e);
  } else if (a.Is("vtrans")) {
    if (QvGenericUtils::Get_kVector4f(a.wszValue().c_str(), v)) shape.Set_vTrans(v);
  } else if (a.Is("vrot")) {
    // The three angles have setters of their own, and none is called unless the whole vector could
    // be read.
    if (QvGenericUtils::Get_kVector4f(a.wszValue().c_str(), v)) {
      shape.Set_fRot_x(v.m_fX);
      shape.Set_fRot_y(v.m_fY);
      shape.Set_fRot_z(v.m_fZ);
    }
  } else if (const qvShapeParamSetter pSet = Get_pShapeParamSetter(a)) {
    double f = 0.0;
    if (Read_Rounded(a, &f)) (shape.*pSet)(f);
  }
}

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

// Valid only while Write_GEOMETRY is at work on a top scene; a caller must test for null and not
// keep the pointer beyond the element.
QvGeometry* Get_pWrittenScene() { return s_pWrittenScene; }

// Chooses by the item's type, and false leaves the item to another block's reader. The item must
// not be null, as its type is asked at once.
bool Read_Geometry(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_GEOMETRY:
      // Set before the attributes are read and not put back here, unlike in writing. Materials
      // read after this scene find their project through it, until another geometry is read.
      if (const auto sp = boost::dynamic_pointer_cast<QvGeometry>(spItem)) QvUIFileIO::s_spParentGeometry = sp;
      return ReadEach<QvGeometry>(vAttributes, spItem, Read_GEOMETRY);
    case QV_ITEMTYPE_MATERIAL:
      // Kept as it was when no project is found, so a null never replaces the parent project here.
      if (const boost::shared_ptr<QvProject> spProject = Get_spMaterialProject()) QvUIFileIO::s_spParentProject = spProject;
      return ReadEach<QvMaterial>(vAttributes, spItem, Read_MATERIAL);
    case QV_ITEMTYPE_TEXSHAPE: return ReadEach<QvTexShape>(vAttributes, spItem, Read_TEXSHAPE);
    default: return false;
  }
}

}  // namespace QvXmlBlock
