// QvUIFileIO_OBJ: Wavefront OBJ files with their MTL material libraries read into a child scene of
// a 3D scene (one scene per group, holding points, curves and at most one polygon mesh, centred and
// scaled to the target's grid, with its material's colours and textures), and scenes written back
// as OBJ polygon meshes. A read is two passes: both files into tokenised text lines, then every
// line to the handler of its keyword, which only fills the reader's lists; the scene items are
// built from the lists at the end. One process-wide reader, main thread, one call at a time.
// Implemented in GGENERIC_UIFILEIO_OBJ.cpp (reading the lines and their statements),
// GGENERIC_UIFILEIO_OBJ_GROUPS.cpp (groups to scene items, materials bound) and
// GGENERIC_UIFILEIO_OBJ_WRITE.cpp (the writer).
//
// Sections:
// ---- Keywords and records ----
// ---- The reader (GGENERIC_UIFILEIO_OBJ.cpp) ----
// ---- Groups to geometry and materials (GGENERIC_UIFILEIO_OBJ_GROUPS.cpp) ----
// ---- The writer (GGENERIC_UIFILEIO_OBJ_WRITE.cpp) ----
#pragma once

#include <array>
#include <boost/enable_shared_from_this.hpp>
#include <cstdint>
#include <boost/shared_ptr.hpp>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "generic/files/GGENERIC_UIFILEIO.h"
#include "maths/MMATRIXH.h"

class QvGeometry;
class QvMaterial;
class QvPolyMesh;
class QvItem;

// ---- Keywords and records -----------------------------------------------------------------------

enum qvObjFile : int { QV_OBJFILE_OBJ = 0, QV_OBJFILE_MTL = 1 };
enum qvObjVertex : int { QV_OBJVERTEX_V = 0, QV_OBJVERTEX_VT, QV_OBJVERTEX_VN, QV_OBJVERTEX_VP };
constexpr int QV_OBJ_VERTEX_KINDS = 4;
enum qvObjGroup : int { QV_OBJGROUP_G = 0, QV_OBJGROUP_S = 1, QV_OBJGROUP_MG = 2, QV_OBJGROUP_O = 3 };
constexpr int QV_OBJ_GROUP_KINDS = 4;
enum qvObjGroupLevel : int { QV_OBJGROUPLEVEL_FILE = 0, QV_OBJGROUPLEVEL_MATERIAL = 1 };
enum qvObjElement : int {
  QV_OBJELEMENT_POINT = 0,
  QV_OBJELEMENT_LINE,
  QV_OBJELEMENT_FACE,
  QV_OBJELEMENT_CURVE,
  QV_OBJELEMENT_CURVE2,
  QV_OBJELEMENT_SURFACE
};
constexpr int QV_OBJ_ELEMENT_KINDS = 6;

// The statement keywords of both file kinds, in the order their names are listed.
enum qvObjKeyword : int {
  QV_OBJKEY_NONE = 0,
  QV_OBJKEY_V, QV_OBJKEY_VT, QV_OBJKEY_VN, QV_OBJKEY_VP,
  QV_OBJKEY_CSTYPE, QV_OBJKEY_DEG, QV_OBJKEY_BMAT, QV_OBJKEY_STEP,
  QV_OBJKEY_P, QV_OBJKEY_L, QV_OBJKEY_F, QV_OBJKEY_CURV, QV_OBJKEY_CURV2, QV_OBJKEY_SURF,
  QV_OBJKEY_PARM, QV_OBJKEY_TRIM, QV_OBJKEY_HOLE, QV_OBJKEY_SCRV, QV_OBJKEY_SP, QV_OBJKEY_END,
  QV_OBJKEY_CON, QV_OBJKEY_G, QV_OBJKEY_S, QV_OBJKEY_MG, QV_OBJKEY_O,
  QV_OBJKEY_BEVEL, QV_OBJKEY_C_INTERP, QV_OBJKEY_D_INTERP, QV_OBJKEY_LOD,
  QV_OBJKEY_USEMTL, QV_OBJKEY_MTLLIB, QV_OBJKEY_SHADOW_OBJ, QV_OBJKEY_TRACE_OBJ, QV_OBJKEY_CTECH, QV_OBJKEY_STECH,
  QV_OBJKEY_NEWMTL, QV_OBJKEY_KA, QV_OBJKEY_KD, QV_OBJKEY_KS, QV_OBJKEY_TF, QV_OBJKEY_ILLUM, QV_OBJKEY_D,
  QV_OBJKEY_NS, QV_OBJKEY_SHARPNESS, QV_OBJKEY_NI,
  QV_OBJKEY_MAP_KA, QV_OBJKEY_MAP_KD, QV_OBJKEY_MAP_KS, QV_OBJKEY_MAP_NS, QV_OBJKEY_MAP_D,
  QV_OBJKEY_DISP, QV_OBJKEY_DECAL, QV_OBJKEY_BUMP, QV_OBJKEY_REFL
};
constexpr int QV_OBJ_KEYWORDS = 55;

// One kept line of a file: its keyword and its tokens (the keyword is token 0).
class QvObjTextLine : public boost::enable_shared_from_this<QvObjTextLine> {
public:
  QvObjTextLine() : m_nSerial(m_nCount++) {}
  QvObjTextLine(const QvObjTextLine& source)
      : boost::enable_shared_from_this<QvObjTextLine>(), m_eKeyword(source.m_eKeyword), m_vwszTokens(source.m_vwszTokens), m_nSerial(m_nCount++) {}
  QvObjTextLine& operator=(const QvObjTextLine& source) {
    m_eKeyword = source.m_eKeyword;
    m_vwszTokens = source.m_vwszTokens;
    return *this;
  }
  // The tokens of the text, split at any white space; false for no text or no token.
  bool Tokenize(const wchar_t* wszText);
  // The same of the text from pBegin to pEnd (or to a NUL before it), over the tokens held before.
  bool Tokenize(const wchar_t* pBegin, const wchar_t* pEnd);
  // Token i; "" past the last.
  std::wstring Get_wszToken(unsigned i) const { return i < m_vwszTokens.size() ? m_vwszTokens[i] : std::wstring(); }

  qvObjKeyword m_eKeyword = QV_OBJKEY_NONE;
  std::vector<std::wstring> m_vwszTokens;
  // The line of its file the statement starts on (set by the reader).
  int m_nSerial;
  // The next line's serial; 1 as each file starts to be read.
  static int m_nCount;
};

// One vertex statement; its index is its 1-based place in its own list.
struct QvObjVertex {
  int m_eKind = QV_OBJVERTEX_V;
  float m_fX = 0.0f, m_fY = 0.0f, m_fZ = 0.0f, m_fW = 1.0f;
  int m_nIndex = 0;
};

// One element statement: its kind, parameters and the references of its corners. A reference is
// stored already resolved (a relative one counted back from the vertices read before it); 0 names
// no vertex.
class QvObjElement : public boost::enable_shared_from_this<QvObjElement> {
public:
  explicit QvObjElement(int eKind) : m_eKind(eKind) {}
  int m_eKind;
  std::array<float, 4> m_afParams = {0.0f, 0.0f, 0.0f, 0.0f};
  std::vector<float> m_vfParamsU;
  std::vector<float> m_vfParamsV;
  // One entry a corner in every list, 0 where the corner gives no reference of that kind, so that
  // the vertex, texture and normal of a corner stay together.
  std::array<std::vector<unsigned long>, QV_OBJ_VERTEX_KINDS> m_avulIndexes;
};

class QvObjGroup : public boost::enable_shared_from_this<QvObjGroup> {
public:
  QvObjGroup(qvObjGroup eKind, const std::wstring& wszName, qvObjGroupLevel eLevel) {
    Reset();
    m_eKind = eKind;
    m_wszName = wszName;
    m_eLevel = eLevel;
  }
  // Kind and level 0, "Unnamed", no result; the material name and elements stay.
  void Reset() {
    m_eKind = QV_OBJGROUP_G;
    m_eLevel = QV_OBJGROUPLEVEL_FILE;
    m_wszName = L"Unnamed";
    m_spResult.reset();
  }
  bool Get_bEmpty() const {
    for (const auto& v : m_avspElements)
      if (!v.empty()) return false;
    return true;
  }
  qvObjGroup m_eKind;
  qvObjGroupLevel m_eLevel;
  std::wstring m_wszName;
  std::wstring m_wszMaterialName;
  // For a sub-group made by "usemtl": the name of the group it splits and its number among them.
  std::wstring m_wszSplitOf;
  unsigned m_nSplit = 0;
  boost::shared_ptr<QvGeometry> m_spResult;
  std::array<std::vector<boost::shared_ptr<QvObjElement>>, QV_OBJ_ELEMENT_KINDS> m_avspElements;
};

// The free-form settings: read, and consulted by nothing.
struct QvObjSplineState {
  QvObjSplineState() { Reset(); }
  void Reset() {
    m_eCurveType = 0;
    m_bRational = false;
    m_nDegreeU = m_nDegreeV = 3;
    m_mBasisU = QvMatrix4f();
    m_mBasisV = QvMatrix4f();
    m_fStepU = m_fStepV = 1.0f;
  }
  int m_eCurveType;
  bool m_bRational;
  int m_nDegreeU, m_nDegreeV;
  QvMatrix4f m_mBasisU, m_mBasisV;
  float m_fStepU, m_fStepV;
};

class QvUIFileIO_OBJ : public boost::enable_shared_from_this<QvUIFileIO_OBJ> {
public:
  static boost::shared_ptr<QvUIFileIO_OBJ> Get_spUIFileIO_OBJ();

  // ---- The reader (GGENERIC_UIFILEIO_OBJ.cpp) ----
  // The OBJ file (extension ".obj" in any case) and the library it names into a new child scene
  // of the target, named by the file's stem. False, the target unchanged, for a null path, another
  // extension, a file that cannot be opened (the system log says so) or a malformed statement (an
  // alert names the file, the line and why). A library outside the file's folder tree is not
  // opened: an alert names the file and the library, and the model is read without it.
  // A model that does not fit in the memory, or in the read's budget (QvImportBudget), or whose
  // scene file would be larger than the scene reader takes (QvUIFileIO::Get_rnMaxModelXmlBytes),
  // is let go and refused with one alert naming the file.
  bool Read(const wchar_t* wszPath, boost::shared_ptr<QvGeometry> spGeometry);
  void Reset();
  // The file's statements, each taken as it is read; a refused one is kept as the refusal's text
  // and the statements after it are only looked through for the library (pwszLibrary, if given).
  // False for a file that cannot be opened.
  bool Read_TEXTLINES(qvObjFile eFile, const wchar_t* wszPath, std::wstring* pwszLibrary);
  // One statement to the reader's records; throws for a statement the reader cannot take.
  void Read_STATEMENT(const boost::shared_ptr<QvObjTextLine>& spLine);
  // The folder of the OBJ file joined with token 1; false without a destination or a token 1.
  bool Read_TEXTLINE_FILENAME(const boost::shared_ptr<QvObjTextLine>& spLine, std::wstring* pwszPath);
  bool Read_V_VT_VN_VP(const boost::shared_ptr<QvObjTextLine>& spLine);
  bool Read_CSTYPE_DEG_BMAT_STEP(const boost::shared_ptr<QvObjTextLine>& spLine);
  bool Read_P_L_F_CURV_CURV2_SURF(const boost::shared_ptr<QvObjTextLine>& spLine);
  bool Read_PARM_TRIM_HOLE_SCRV_SP_END(const boost::shared_ptr<QvObjTextLine>& spLine);
  bool Read_G_O(const boost::shared_ptr<QvObjTextLine>& spLine);
  // What a part of the model adds to its scene file at most, charged as the part is read or made;
  // past the model's share of a scene file, the whole import is refused (by Read).
  void Charge_SceneBytes(std::uintmax_t nBytes);
  // A new group, charged to the read's budget at what its scene will cost.
  boost::shared_ptr<QvObjGroup> New_spObjGroup(qvObjGroup eKind, const std::wstring& wszName, qvObjGroupLevel eLevel);
  bool ReadVerticeIndexes(const boost::shared_ptr<QvObjTextLine>& spLine, const boost::shared_ptr<QvObjElement>& spElement);
  void Reset_spCurrentSplineElement() { m_spCurrentSplineElement.reset(); }
  void Reset_spCurrentMaterial() { m_spCurrentMaterial.reset(); }
  std::wstring Get_wszSumObjTextLines() const { return L""; }

  static qvObjKeyword Get_eObjKeyword(const std::wstring& wszToken);
  static std::wstring Get_wszObjKeyword(qvObjKeyword eKeyword);
  static qvObjVertex Get_eObjKeyword_To_eObjVertex(qvObjKeyword eKeyword);

  // ---- Groups to geometry and materials (GGENERIC_UIFILEIO_OBJ_GROUPS.cpp) ----
  // The group's scene (stored as its result): points, lines, curves and one mesh of its faces;
  // empty for a group without elements.
  boost::shared_ptr<QvGeometry> Get_spObjGroup_To_spGeometry(const boost::shared_ptr<QvObjGroup>& spGroup);
  bool Read_MATERIAL(const boost::shared_ptr<QvObjTextLine>& spLine);
  // The steps of a material statement: "usemtl" (the current group takes the material, split off
  // when it already has one), "newmtl", a colour ("Kd", "Ks", "Ka") and a map of the current one.
  void Read_USEMTL(const std::wstring& wszName);
  void Read_NEWMTL(const std::wstring& wszName);
  void Read_MaterialColor(qvObjKeyword eKey, const std::vector<std::wstring>& v);
  void Read_MaterialMap(qvObjKeyword eKey, const std::vector<std::wstring>& v);
  // Every group's material and textures bound to its scene; then the materials' pictures.
  void BindMaterials();

  // ---- The writer (GGENERIC_UIFILEIO_OBJ_WRITE.cpp) ----
  // The meshes of the scene and of its child scenes (children first), in the scene's coordinates,
  // as OBJ text; the file replaced only once the whole text is on disk. False, nothing written,
  // for a null path, another extension than ".obj" or a failed write (the system log says why).
  bool Write(const wchar_t* wszPath, boost::shared_ptr<QvGeometry> spGeometry);
  bool Write_geometry(const boost::shared_ptr<QvGeometry>& spGeometry, unsigned nDepth, unsigned nPosition,
                      const QvMatrix4f& mContext);
  bool Write_polymesh(const boost::shared_ptr<QvPolyMesh>& spMesh, unsigned nPosition, const QvMatrix4f& mContext);
  bool Write_point(const boost::shared_ptr<QvItem>& spPoint, unsigned nPosition);
  bool Write_curve(const boost::shared_ptr<QvItem>& spCurve, unsigned nPosition);
  bool Write_surf(const boost::shared_ptr<QvItem>& spSurf, unsigned nPosition);

  // The longest curve the curve drawing holds; a longer file curve is refused.
  static constexpr unsigned kMaxCurvePoints = 164;

private:
  // Read without the out-of-memory guard.
  bool Read_Whole(const wchar_t* wszPath, boost::shared_ptr<QvGeometry> spGeometry);
  void Build_FileScene();
  // The steps of the file scene: every group's scene made and joined to it (or to the scene of the
  // group it splits), the group's statements let go; the materials and what the target makes on
  // demand joined to the target.
  void Add_GroupScenes();
  void Prepare_Target();
  // The steps of a group's scene: the vertex n (from 1) of the file, counted in the file's extent;
  // the group's points, lines and curves added to its scene; the one mesh of its faces, none for a
  // group of no whole face or of more than a mesh holds (told in the log).
  QvVector4f Get_vObjPosition(unsigned long n) const;
  void Add_ObjShapes(const QvObjGroup& group, const boost::shared_ptr<QvGeometry>& spScene);
  boost::shared_ptr<QvPolyMesh> Get_spObjFaces_To_spMesh(const QvObjGroup& group);
  // The file's folder, for the library and texture names.
  std::filesystem::path Get_wfsFolder() const;
  // Whether the file lies inside the folder tree (after "..", links and the like are resolved).
  static bool Get_bInsideFolder(const std::filesystem::path& fsFile, const std::filesystem::path& fsFolder);

  std::wstring m_wszPath;
  // The material library as the file names it (for the alert when it lies outside the folder).
  std::wstring m_wszLibraryName;
  boost::shared_ptr<QvGeometry> m_spGeometry;
  std::map<std::wstring, boost::shared_ptr<QvMaterial>> m_mapMaterials;
  // Every material the library made, in order (one replaced in the table by a later one of its
  // name included); they join the target only when the whole read succeeded.
  std::vector<boost::shared_ptr<QvMaterial>> m_vspMaterialsMade;
  // The texture files of each material by slot (Diffuse, Specular, Ambient, Reflection, Bump).
  std::map<boost::shared_ptr<QvMaterial>, std::array<std::wstring, 5>> m_mapTexturePaths;
  // The line record every statement is read into in turn.
  boost::shared_ptr<QvObjTextLine> m_spLine;
  // The alert of the first statement refused; empty while none was.
  std::wstring m_wszRefusal;
  std::array<std::vector<QvObjVertex>, QV_OBJ_VERTEX_KINDS> m_avVertices;
  boost::shared_ptr<QvObjSplineState> m_spSplineState;
  std::array<std::vector<boost::shared_ptr<QvObjGroup>>, QV_OBJ_GROUP_KINDS> m_avspGroups;
  boost::shared_ptr<QvObjElement> m_spCurrentSplineElement;
  boost::shared_ptr<QvMaterial> m_spCurrentMaterial;
  // The file scene the groups are gathered in.
  boost::shared_ptr<QvGeometry> m_spFileScene;
  // Things refused during a read, each said once a read.
  // What this read may still make: each vertex, element, group and material is charged as it is
  // read or made.
  QvImportBudget m_budget;
  // What the scene file may still take of the model.
  std::uintmax_t m_nSceneBytesLeft = 0;
  bool m_bToldLongCurve = false;
  bool m_bToldSurface = false;
  bool m_bToldTexture = false;
  // The writer's stream and the vertices written so far.
  std::ostream* m_pOut = nullptr;
  unsigned long m_nVerticesWritten = 0;
};
