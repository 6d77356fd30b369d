// QvGeometry: a 3D frame, the item of a Geometry media entry and the node of its scene tree: its
// kind, instrument values, fourteen child lists, name and path, copies, default materials, the
// grid and orthographic view it makes on demand, finds items of its tree by id, keeps its keyframes
// by kind and time. QvScopeGeoShaded keeps previews shaded. Drawing arrives with the scene tree.
//
// Sections:
// ---- Name and path ----
// ---- Kind, flags and links ----
// ---- Plain values ----
// ---- Translation, rotation and scale of the scene's own transform ----
// ---- Placement and walks of the transform tree (GGEO_GEOMETRY_XFORM.cpp) ----
// ---- Draw mode: the target project's, through the library ----
// ---- Frame texts and controls (GGEO_GEOMETRY_FRAMETEXT.cpp) ----
// ---- Frame drawing (GGEO_GEOMETRY_DRAW.cpp) ----
// ---- Materials and hyperlink (GGEO_GEOMETRY_MATERIALS.cpp) ----
// ---- Textured materials, material preview, instrument copies, UR flags (GGEO_GEOMETRY_MATERIALS_GEN.cpp) ----
// ---- Child lists ----
// ---- Bounds and intersection (GGEO_GEOMETRY_BOUNDS.cpp) ----
// ---- Scene children (GGEO_GEOMETRY_TREE.cpp) ----
// ---- The instrument's look (an instrument geometry's); GGEO_GEOMETRY_LOOK.cpp ----
// ---- Addressing by id, path and name (GGEO_GEOMETRY_IDS.cpp) ----
// ---- Top scene default content (GGEO_GEOMETRY_TREE.cpp) ----
// ---- Animation (GGEO_GEOMETRY_ANIM.cpp) ----
// ---- Previews and edit mode (GGEO_GEOMETRY_PREVIEW.cpp) ----
// ---- Inspector page (GGEO_GEOMETRY_INSPECTOR.cpp) ----
// ---- Hit testing and view editing (GGEO_GEOMETRY_VIEWEDIT.cpp) ----
// ---- Instrument values (the look and the dexterity are kept privately, behind their setters) ----
#pragma once

#include <array>
#include <boost/filesystem/path.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basics/QvColorRgba.h"
#include "geometry/GCONTRUCTION_HISTORY.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_LAZY.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"
#include "geometry/GGEO_BBOX.h"

class QvCamera;
class QvGeoKeyframe;
class QvGrid;
class QvLight;
class QvMaterial;
class QvNuCurve;
class QvOrtho;
class QvPolyMesh;
class QvTexShape;
class QvGLTexture;
class QvGLUnit;
class QvSlideCanvas;
struct QvFrameTextSlide;

enum qvDexterity : int;

// The parts of a generated stringed instrument, each with a list of part scenes (names:
// Get_wszStringedPart); stored by number.
enum qvStringedPart : int {
  QV_STRINGEDPART_DOTNOTETONIC = 0,
  QV_STRINGEDPART_DOTNOTE,
  QV_STRINGEDPART_BODY,
  QV_STRINGEDPART_HEADSTOCK,
  QV_STRINGEDPART_FRETBOARD,
  QV_STRINGEDPART_NECK,
  QV_STRINGEDPART_FRET,
  QV_STRINGEDPART_HEADSTOCKCAP,
  QV_STRINGEDPART_BRIDGE,
  QV_STRINGEDPART_SADDLE,
  QV_STRINGEDPART_PICKGUARD,
  QV_STRINGEDPART_MULTIPICKGUARD,
  QV_STRINGEDPART_EXTRAPICKGUARD,
  QV_STRINGEDPART_PICKUPCASE,
  QV_STRINGEDPART_PICKUPPOLE,
  QV_STRINGEDPART_PICKUPSCREW,
  QV_STRINGEDPART_PICKUPRING,
  QV_STRINGEDPART_PICKUPRINGSCREW,
  QV_STRINGEDPART_KNOB,
  QV_STRINGEDPART_INNERKNOB,
  QV_STRINGEDPART_SADDLEPIN,
  QV_STRINGEDPART_TUNERPOLE,
  QV_STRINGEDPART_TUNERKNOB,
  QV_STRINGEDPART_TUNERWASHER,
  QV_STRINGEDPART_TUNERPLATE,
  QV_STRINGEDPART_TUNERSCREW,
  QV_STRINGEDPART_BRIDGEPOLE,
  QV_STRINGEDPART_SCREW,
  QV_STRINGEDPART_SWITCHKNOB,
  QV_STRINGEDPART_SWITCHBLADE,
  QV_STRINGEDPART_SWITCHWASHER,
  QV_STRINGEDPART_SWITCHRING,
  QV_STRINGEDPART_CONNECTPLATE,
  QV_STRINGEDPART_CONNECTHOLE,
  QV_STRINGEDPART_CONNECTWASHER,
  QV_STRINGEDPART_STRAPBUTTON,
  QV_STRINGEDPART_STRING,
  QV_STRINGEDPART_PEARLINLAY,
  QV_STRINGEDPART_SIDEMARKER,
  QV_STRINGEDPART_TUNERHEAD,
  QV_STRINGEDPART_TUNERGEAR,
  QV_STRINGEDPART_TREMOLOBAR,
  QV_STRINGEDPART_TREMOLOHEAD,
  QV_STRINGEDPART_PARTNUT,
  QV_STRINGEDPART_NECKPLATE,
  QV_STRINGEDPART_TREMCOVER,
  QV_STRINGEDPART_NECKSCREW,
  QV_STRINGEDPART_COVERSCREW,
  QV_STRINGEDPART_CONNECTORSCREW,
  QV_STRINGEDPART_BRIDGETUNER,
  QV_STRINGEDPART_TRUSSRODCOVER,
  QV_STRINGEDPART_TRUSSCOVERSCREW,
  QV_STRINGEDPART_RECTRGBY,
  QV_STRINGEDPART_NUTBASE,
  QV_STRINGEDPART_NUTSADDLE,
  QV_STRINGEDPART_NUTSCREW,
  QV_STRINGEDPART_HSLAMINATE,
  QV_STRINGEDPART_CHAMBER,
  QV_STRINGEDPART_COUNT = 58
};

// The look of a generated stringed instrument, which its slide keeps too: colour scheme, body
// finish, hardware, colour, matching headstock and neck, pickguard, user texture and hand model.
struct QvStringedLook {
  qvStringedScheme eScheme = QV_STRINGEDSCHEME_WHITE_ON_MAPLE;
  qvStringedFinish eFinish = QV_STRINGEDFINISH_SOLID;
  qvStringedHardware eHardware = QV_STRINGEDHARDWARE_CHROME;
  QvColorRgba kColor = QvColorRgba(1.0, 1.0, 1.0, 1.0);
  bool bMatchHeadstock = false;
  bool bMatchNeck = false;
  bool bPickguard = true;
  qvSlideUserTex eUserTex = QV_SLIDEUSERTEX_NONE;
  qvErgoGender eGender = QV_ERGOGENDER_MALE;
  std::array<float, 3> afHandSize = {0.0f, 0.0f, 0.0f};
};

// A table that a plain scene never fills (an instrument's, the keyframes of a scene that is not a
// project's top), made when first written to or walked through a non-const scene: such tables
// together weighed more than the rest of a scene, and a model file makes one scene per group. Read
// through a const scene, a table never made is the empty one. Copies are deep.
template <class T, std::size_t N>
class QvLazyTable {
public:
  using Table = std::array<T, N>;
  QvLazyTable() = default;
  QvLazyTable(const QvLazyTable& source) : m_pTable(source.m_pTable ? std::make_unique<Table>(*source.m_pTable) : nullptr) {}
  QvLazyTable& operator=(const QvLazyTable& source) {
    if (this == &source) return *this;
    if (!source.m_pTable) m_pTable.reset();
    else Made() = *source.m_pTable;
    return *this;
  }
  // Every entry back to its empty value, holding nothing.
  void Clear() { m_pTable.reset(); }

  T& operator[](std::size_t zi) { return Made()[zi]; }
  const T& operator[](std::size_t zi) const { return Get()[zi]; }
  static constexpr std::size_t size() { return N; }
  typename Table::iterator begin() { return Made().begin(); }
  typename Table::iterator end() { return Made().end(); }
  typename Table::const_iterator begin() const { return Get().begin(); }
  typename Table::const_iterator end() const { return Get().end(); }

private:
  Table& Made() {
    if (!m_pTable) m_pTable = std::make_unique<Table>();
    return *m_pTable;
  }
  const Table& Get() const {
    static const Table s_empty{};
    return m_pTable ? *m_pTable : s_empty;
  }
  std::unique_ptr<Table> m_pTable;
};

// A map that a plain scene never fills (the instrument generator's tables of parts, keys and
// curves), made when first written to: four empty maps were 190 bytes of each scene, and a model
// file makes one scene per group. Looked up or walked while never made, it is the empty map.
template <class M>
class QvLazyMap {
public:
  using key_type = typename M::key_type;
  using mapped_type = typename M::mapped_type;
  using value_type = typename M::value_type;
  using iterator = typename M::iterator;
  using const_iterator = typename M::const_iterator;
  QvLazyMap() = default;
  QvLazyMap(const QvLazyMap& source) : m_pMap(source.m_pMap ? std::make_unique<M>(*source.m_pMap) : nullptr) {}
  QvLazyMap& operator=(const QvLazyMap& source) {
    if (this == &source) return *this;
    if (!source.m_pMap) m_pMap.reset();
    else Made() = *source.m_pMap;
    return *this;
  }
  // The map itself, made, for what takes a map to fill.
  operator M&() { return Made(); }
  operator const M&() const { return Get(); }

  mapped_type& operator[](const key_type& key) { return Made()[key]; }
  iterator find(const key_type& key) { return m_pMap ? m_pMap->find(key) : Empty().end(); }
  const_iterator find(const key_type& key) const { return Get().find(key); }
  std::size_t count(const key_type& key) const { return Get().count(key); }
  std::size_t size() const { return Get().size(); }
  bool empty() const { return Get().empty(); }
  std::size_t erase(const key_type& key) { return m_pMap ? m_pMap->erase(key) : 0; }
  iterator erase(const_iterator it) { return Made().erase(it); }
  void clear() { m_pMap.reset(); }
  iterator begin() { return m_pMap ? m_pMap->begin() : Empty().begin(); }
  iterator end() { return m_pMap ? m_pMap->end() : Empty().end(); }
  const_iterator begin() const { return Get().begin(); }
  const_iterator end() const { return Get().end(); }

private:
  // Shared by every map never made and never written: only Made() writes, and never into it.
  static M& Empty() {
    static M s_empty;
    return s_empty;
  }
  M& Made() {
    if (!m_pMap) m_pMap = std::make_unique<M>();
    return *m_pMap;
  }
  const M& Get() const { return m_pMap ? *m_pMap : Empty(); }
  std::unique_ptr<M> m_pMap;
};

// What a scene hands each child it draws: drawn as selected, as a drop target, and a third flag
// a scene always passes clear.
struct QvPARENT_DRAW_STRUCT {
  unsigned char bSelected = 0;
  unsigned char bDragDropTarget = 0;
  unsigned char bFlag = 0;
  // The camera the outermost scene is seen through, which none of the scenes inside it draws.
  QvId idViewCamera;
};

// The state of a scene's drawing as a whole 3D frame or in the Nodes view.
struct QvSceneFrameState {
  // Set while the scene's whole frame drawing has cleared the area in the frame's back colour, so
  // that its layers do not clear the pixels again; taken by its first draw-mode set-up. A scene
  // drawn inside the frame (a preview off screen) has its own, and still clears.
  bool bFrameCleared = false;
  // The projection of the scene's last plain Nodes-mode draw, which its pick pass draws in again.
  std::array<float, 16> afNodeProjection{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
};

class QvGeometry : public QvItem {
public:

  // Set while a geometry is drawn into an off-screen texture, whose rows come out flipped: texture
  // quads then reverse their winding. Drawing thread only.
  static bool m_bRendering;
  // The chord change an off-screen picture is drawn for, beside m_bRendering: the slide canvas
  // draws its cells for it. Empty outside such a drawing. Drawing thread only.
  static boost::shared_ptr<QvChange> m_spRenderingChange;
  // Stores the change, releasing the one held before.
  static void Set_spRenderingChange(const boost::shared_ptr<QvChange>& spChange) { m_spRenderingChange = spChange; }
  // While set, generating an instrument also puts the holding scene's camera on the instrument's
  // default focus; a load clears it so that a loaded scene keeps its stored camera.
  static bool m_bCameraReset_InGenInstrument;
  // Set while a shaded instrument preview renders, for the frame drawing to read: the backdrop
  // behind the instrument (0 none, 1 stringed instruments, 2 keyboards), and whether the front
  // layer (the slide's page) is left out. Main thread only.
  static int m_ePreviewBackground;
  static bool m_bDrawingGeoPreview;

  // A default scene: "Geometry" and the live count of scenes, not modified, the current target.
  QvGeometry();
  explicit QvGeometry(qvItemType eType);
  // A named scene of a kind (a null name: the default name); a top scene holds its four default
  // materials at once. The scene becomes the current target.
  QvGeometry(const wchar_t* wszName, qvGeometry eGeometry, qvInstrument eInstrument, unsigned ziInstrModel);
  // A new item of the source's type with the source's values and copies of its children; the path
  // gains "_Copy" before its extension. The copy becomes the current target.
  QvGeometry(const QvGeometry& source);
  QvGeometry& operator=(const QvGeometry& source);
  // The children are released first, then the target slot.
  ~QvGeometry() override;

  // The defaults of a fresh scene and its one transform; the child lists are not emptied first.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  boost::shared_ptr<QvGeometry> NewCopy();
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // What the source's file holds of its view that a copy leaves out: the focus presets last
  // applied, and each camera's safe frame and each orthographic view's last viewpoint, taken from
  // the source's at the same place of its list. A slide's duplicate is a copy of its scene's file.
  void Copy_FileViewState(const QvGeometry& source);

  // ---- Name and path ----
  // A top scene goes by its file's stem (until it has a file, by its own name); others by their own.
  std::wstring Get_wszName() override;
  // A top scene takes its name from its file and ignores this.
  void Set_wszName(const wchar_t* wszName) override;
  // The associated media entry's path, else the scene's own.
  boost::filesystem::path Get_wfsPath() override;
  void Set_wfsPath(boost::filesystem::path wfsPath) override { m_wfsPath = wfsPath; }

  // ---- Kind, flags and links ----
  bool Get_bTopGeometry() override { return m_eGeometry == QV_GEOMETRY_TOP; }
  bool Get_bInstrument() override { return m_eGeometry == QV_GEOMETRY_CHILD_INSTRUMENT; }
  void Set_bInstrument(bool bInstrument) override;
  // Stores the flag (while modified flags are in use); the target scene refreshes the window title.
  // Neither parent nor children are marked.
  void Set_bModified(bool bModified) override;
  // Selecting deselects the children (points of style 2 are selected with the scene); a top scene
  // becomes the target first. The library's keyframe kind follows: Transform when selected.
  void Set_bSelected(bool bSelected) override;
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  // Closing closes every nested scene node too; opening opens this one only.
  void Set_bNodeOpen(bool bOpen) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvItem> Get_spItem_NOTE_SOURCE() { return m_wpNoteSource.lock(); }
  void Set_spItem_NOTE_SOURCE(boost::shared_ptr<QvItem> spItem) { m_wpNoteSource = spItem; }
  // The scene is the process-wide default parent of new items (its id is kept in the settings).
  void Set_bDefaultParent(bool bOn);
  bool Get_bDefaultParent();

  // ---- Plain values ----
  qvNote Get_eNote() override { return m_eNote; }
  void Set_eNote(qvNote eNote) override;
  unsigned Get_ziFret() override { return m_ziFret; }
  void Set_ziFret(unsigned zi) override;
  unsigned Get_ziString() override { return m_ziString; }
  void Set_ziString(unsigned zi) override;
  unsigned Get_ziIndexWithinPart() override { return m_ziIndexWithinPart; }
  void Set_ziIndexWithinPart(unsigned zi) override;
  unsigned Get_nNx() override { return m_nNx; }
  void Set_nNx(unsigned n) override;
  unsigned Get_nNy() override { return m_nNy; }
  void Set_nNy(unsigned n) override;
  // The record setter compares red, green and blue only; the array setter all four.
  const QvColorRgba& Get_kBackColor() const { return m_kBackColor; }
  void Set_kBackColor(const QvColorRgba& k);
  void Get_cBackColor(double* rgba) const;
  void Set_cBackColor(const double* rgba);
  qvViewpoint Get_eViewpoint() const { return m_eViewpoint; }
  // The viewpoint the frame is drawn from; with bApplyToOrtho an orthographic viewpoint also poses
  // the scene's orthographic view (made when missing), the camera view makes sure of a camera. False, nothing changed, for a value outside the
  // enumeration (files and commands hand any integer).
  bool Set_eViewpoint(qvViewpoint eViewpoint, bool bApplyToOrtho);
  // The last focus preset applied while this scene was the target, per table.
  unsigned m_ziKeyboardFocus;
  unsigned m_ziStringedFocus;

  // ---- Translation, rotation and scale of the scene's own transform ----
  // The first of the transform list; a scene without one gets one.
  boost::shared_ptr<QvTransform> Get_spTransform() override;
  double Get_fTrans_x();
  double Get_fTrans_y();
  double Get_fTrans_z();
  double Get_fRot_x();
  double Get_fRot_y();
  double Get_fRot_z();
  double Get_fScale_x();
  double Get_fScale_y();
  double Get_fScale_z();
  void Set_fTrans_x(double f);
  void Set_fTrans_y(double f);
  void Set_fTrans_z(double f);
  void Set_fRot_x(double f);
  void Set_fRot_y(double f);
  void Set_fRot_z(double f);
  void Set_fScale_x(double f);
  void Set_fScale_y(double f);
  void Set_fScale_z(double f);

  // ---- Placement and walks of the transform tree (GGEO_GEOMETRY_XFORM.cpp) ----
  // Translation, rotation (degrees) and scale are the own transform item's; a setter given the
  // values there already does nothing, else it writes them, flags the surfaces and child scenes
  // for a new approximation and marks the scene.
  QvVector4f Get_vTranslation() override;
  void Get_vTranslation(double* x, double* y, double* z) override;
  void Set_vTranslation(double x, double y, double z, bool bRelative) override;
  void Set_vTranslation(QvVector4f* v, bool bRelative) override;
  QvVector4f Get_vRotation() override;
  void Get_vRotation(double* x, double* y, double* z) override;
  void Set_vRotation(double x, double y, double z) override;
  void Set_vRotation(QvVector4f* v) override;
  QvVector4f Get_vScale() override;
  void Get_vScale(double* x, double* y, double* z) override;
  void Set_vScale(double x, double y, double z) override;
  void Set_vScale(QvVector4f* v) override;
  void Set_fScale(double s) { Set_vScale(s, s, s); }
  double Get_fScale() { return Get_vScale().m_fX; }
  // Passed to the surfaces and child scenes.
  void Set_bApproxUpdateFlag(bool bFlag) override;
  // The matrix applied to the items of the listed kinds, in child scenes' too; then the boxes.
  bool TransformByType(QvMatrix4f* m, const std::vector<qvGeoRoot>& veKinds);
  // Scales the translation and every item by s, child scenes included.
  void ScaleScene(double s);
  // Parent, local and global matrices, then the texture shape's and the child scenes'.
  void Update_mTransformTree(QvMatrix4f* pmParent) override;
  // The walks below keep the running model-to-global matrix in the software pipeline's T1 (what
  // T1 holds at the call is the caller's choice) and leave T1 as they found it. Items are matched
  // by id.
  // The matrix of a child scene's context (with bIncludeOwn, its own placement too).
  bool FindItemContext(const boost::shared_ptr<QvItem>& spItem, bool bIncludeOwn, QvMatrix4f* pm);
  // The matrix (or vector move of a kind) acts on the item in global coordinates.
  virtual bool TransformItem(const boost::shared_ptr<QvItem>& spItem, QvMatrix4f* m, bool bFlag);
  virtual bool TransformItem(const boost::shared_ptr<QvItem>& spItem, QvVector4f* v, qvTransform eKind, bool bFlag);
  // An item given in global coordinates is brought into the target scene's model space and added.
  bool Global_To_Model(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvGeometry>& spTarget);
  // An item of a scene of the tree is brought into global coordinates.
  bool Model_To_Global(const boost::shared_ptr<QvItem>& spItem);
  // The item's control points, in global coordinates, appended to the shared control points (a
  // scene's are its box's eight corners, top face first); and put back from them.
  bool CollectControlPts(const boost::shared_ptr<QvItem>& spItem, QvVector4f* pvOut);
  virtual bool RestoreControlPts(const boost::shared_ptr<QvItem>& spItem, int i, int j, QvVector4f* pv);
  using QvItem::CollectSnappedPoint;
  bool CollectSnappedPoint(const boost::shared_ptr<QvItem>& spItem, int n, QvVector4f* pvOut);
  // Every element tries to snap the probe within the pixel box; the nearest wins. True when one
  // improved the best distance.
  bool GetSnappedPoint(QvVector4f* pv, int x0, int y0, int x1, int y1, double* pfBest, QvVector4f* pvOut,
                       boost::shared_ptr<QvItem>* pspItem, int* piIndex) override;

  // ---- Draw mode: the target project's, through the library ----
  static qvGeoDrawMode Get_eGeoDrawMode();
  static void Set_eGeoDrawMode(qvGeoDrawMode eMode);
  bool Get_bNodeDrawMode() override { return Get_eGeoDrawMode() == QV_GEODRAWMODE_NODES; }
  bool ResetModelOrigin() { return true; }
  bool ResetModelOrigin_BBoxCenter(bool /*bFlag*/, int /*eScale*/) { return true; }

  // ---- Frame texts and controls (GGEO_GEOMETRY_FRAMETEXT.cpp) ----
  // Around or over the slide's frame: x0 left, y0 bottom, y up.
  // The slide's number at the bottom centre, scaled with the frame.
  static void Draw_FrameText_SLIDE_NUMBER(const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0, float x1, float y1);
  // Where that number stands in a frame x0..x1 by y0..y1: its box (x0, y0, x1, y1) into pfBox.
  static void Get_fSlideNumberBox(float x0, float y0, float x1, float y1, float* pfBox);
  // A quarter note and "= %i" with the tempo, above the rectangle.
  static void Draw_FrameText_BPM(int eBox, const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0, float x1, float y1);
  // Each of these three also from what was read of the slide before the drawing (the Timeline's
  // frame reads it as it lays out): the drawing then reaches no slide.
  static void Draw_FrameText_BPM(int eBox, const QvFrameTextSlide& slide, float x0, float y0, float x1, float y1);
  // "Bar: %i / %i", the played bar (the last when played past it) of the bars, below the rectangle;
  // the text alone, as the counter reads now (empty without a slide).
  static void Draw_FrameText_BAR_NUMBER(int eBox, const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0,
                                        float x1, float y1);
  static void Draw_FrameText_BAR_NUMBER(int eBox, const QvFrameTextSlide& slide, float x0, float y0, float x1,
                                        float y1);
  static std::wstring Get_wszFrameText_BAR_NUMBER(const boost::shared_ptr<const QvSlide>& spSlide);
  static std::wstring Get_wszFrameText_BAR_NUMBER(const QvFrameTextSlide& slide);
  // The counter's text as the box of that kind (the Timeline or the 3D frame) last drew it; empty
  // before it drew one. The interface-state report gives it, so that a script reads what a teacher
  // read. Main (drawing) thread.
  static const std::wstring& Get_wszFrameText_BAR_NUMBER_Drawn(int eBox);
  // Both play check boxes side by side, or one of them (qvSlidePlay), for the floating box that
  // draws (2 the timeline, 3 the 3D frame); their boxes are recorded for clicks.
  static void Draw_FrameText_SLIDEPLAY_INLINE(int eBox, const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0,
                                              float x1, float y1);
  static void Draw_FrameText_SLIDEPLAY(int eSlidePlay, int eBox, const boost::shared_ptr<const QvSlide>& spSlide, float x0,
                                       float y0, float x1, float y1);
  static void Draw_FrameText_SLIDEPLAY(int eSlidePlay, int eBox, const QvFrameTextSlide& slide, float x0, float y0,
                                       float x1, float y1);
  // Where Draw_FrameText_SLIDEPLAY puts one check box with its label (x0, y0, x1, y1), the box a
  // press toggles it in: the floating box's own layout reads it, laid out before drawing.
  static std::array<float, 4> Get_aSlidePlayBox(int eSlidePlay, int eBox, float x0, float y0, float x1, float y1);
  // Whether the 3D frame's two play check boxes stand one above the other under the frame from x0
  // to x1: side by side, "Play Notation" would run past the frame's right edge (a narrow work box
  // beside the Inspector's column). And how far under the frame's bottom its signs then reach,
  // with a few pixels to spare: two lines of boxes and the bar number's, or one line.
  static bool Get_bSlidePlayStacked(float x0, float x1);
  static float Get_fSignsBelow(float x0, float x1);
  static constexpr float kfSignsBelowOneLine = 45.0f, kfSignsBelowStacked = 89.0f;
  static QvBBox* Get_pBBox_SLIDEPLAY(int eSlidePlay);
  // One box per exercise step (two steps at least), the active one filled; each step records its box.
  static void Draw_EXSTEP_NAV_BOXES(int eBox, const boost::shared_ptr<const QvSlide>& spSlide, float x0, float y0, float x1,
                                    float y1);
  // A button-down on a step's recorded box makes it the active step; true when a box was hit.
  static bool OnHitBBox_EXSTEP_NAV_BOXES(const boost::shared_ptr<QvSlide>& spSlide, float x, float y, qvMouseAction eAction);
  // The floating box that is active, for the play check boxes' active style (the panels keep it).
  static int m_eActiveFloatingBox;

  // ---- Frame drawing (GGEO_GEOMETRY_DRAW.cpp) ----
  // (m_bDrawingGeoPreview and m_ePreviewBackground, above, are what a preview asks of it.)
  // The whole frame in the 3D frame area (x0 left, y0 bottom, y up): the backdrop, the frame
  // letterboxed by the target canvas's movie resolution with its rim, the layers clipped to it,
  // the icons and frame texts around it. Rendering, the pick pass, Nodes mode and a preview-
  // material scene draw the layers alone into the area. True.
  using QvItem::Draw_GL;
  bool Draw_GL(float x0, float y0, float x1, float y1, bool bFlag, float fZoom, QvSliderData* pSlider) override;
  // True when that whole-frame drawing is the one made (not the layers alone): its area is
  // cleared or covered by the backdrop.
  bool Get_bFillsArea_GL() const override;
  // What the window's 3D frame drew last (Draw_GL, whole frame): the slide whose page it showed,
  // the slide whose scene it drew, and the pose of the camera it drew the scene with. A scripted
  // run's trace names them for the frames drawn while a command's own event loop runs.
  struct qvDrawnFrame {
    boost::weak_ptr<const QvSlide> wpPageSlide;
    boost::weak_ptr<const QvSlide> wpSceneSlide;
    QvVector4f vPos, vTarget;
    unsigned nFrames = 0;
  };
  static const qvDrawnFrame& Get_kDrawnFrame();
  // The drawing hands its record here, kept outside the drawing for the trace that reads it.
  static void Note_DrawnFrame(const qvDrawnFrame& kDrawn);
  // View set-up, lights, back layer, grid, items, front layer and safe frame in the frame. False
  // without an orthographic view, camera or grid, or when an item failed to draw.
  bool DrawFrameLayers_GL(float x0, float y0, float x1, float y1, bool bFlag, float fZoom, QvSliderData* pSlider);
  // Clears the frame and sets the GL state of the mode; only Shaded in the draw pass is lit.
  void Apply_DrawMode_GL(qvGeoDrawMode eMode);
  // The scene's visible lights on GL light numbers in list order (a visible Ambient light takes a
  // number and lights nothing but gives the light model its ambient colour); the Point light on
  // GL_LIGHT0 when none was visible. The numbers used.
  int EnableLights_GL();
  // Surfaces and meshes take the texture shape; child scenes build their intersection caches.
  bool PrepareForShaded();
  void DrawFrameBackground_GL(float x0, float y0, float x1, float y1);
  void DrawFrameForeground_GL(float x0, float y0, float x1, float y1);
  void Draw_GL_Grid(const boost::shared_ptr<QvGrid>& spGrid, qvGeoDrawMode eMode, qvViewpoint eViewpoint);
  // The scene and its children inside a parent's drawing; false as soon as a child fails.
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;
  // The items as boxes in columns, one column per kind of list; true.
  bool DrawNodes_GL(float x0, float y0, float x1, float y1, bool bFlag, float fScale, QvSliderData* pSlider);
  // The frame the letterbox gives a movie of nMovieX × nMovieY in the area (single precision).
  static void Get_LetterBox(float x0, float y0, float x1, float y1, int nMovieX, int nMovieY, bool bSlideShow,
                            float* pL, float* pB, float* pR, float* pT);
  // The 3D frame in the work view's area: the letterbox, made smaller (its ratio kept, centred
  // across) where the area leaves the tempo over it or the play boxes and bar number under it too
  // little room; in the slide show, or an area too short for a frame between those bands, the
  // letterbox itself.
  static void Get_FrameBox(float x0, float y0, float x1, float y1, int nMovieX, int nMovieY, bool bSlideShow,
                           float* pL, float* pB, float* pR, float* pT);

  // ---- Materials and hyperlink (GGEO_GEOMETRY_MATERIALS.cpp) ----
  // The material of the scene's texture shape (made when missing); the shape is marked when it
  // changes. The getter gives empty without a texture shape.
  void Set_spTexShapeMaterial(const boost::shared_ptr<QvMaterial>& spMaterial);
  boost::shared_ptr<QvMaterial> Get_spTexShapeMaterial();
  // One name per slot of the material list ("Nil" for an empty slot) appended; the slot of the
  // material, 0 when it is not there.
  unsigned Get_wszMaterials(const boost::shared_ptr<QvMaterial>& spMaterial, std::vector<std::wstring>* pvwszNames);
  // An instrument scene answers its model's shop link (empty for models without one); any other
  // scene the link it was given. Asking stores nothing.
  std::wstring Get_wszHyperlink() override;
  void Set_wszHyperlink(const wchar_t* wszHyperlink) override;
  bool Get_bEnableHyperlink() override { return m_bEnableHyperlink; }
  void Set_bEnableHyperlink(bool bEnable) override;
  // The shop link of an instrument model (qvGeoInstrument); empty for the others.
  static std::wstring Get_wszShopLink(int eGeoInstrument);

  // ---- Textured materials, material preview, instrument copies, UR flags (GGEO_GEOMETRY_MATERIALS_GEN.cpp) ----
  // A material textured with the image file for the target scene's texture shape: the target
  // project's entry of the file's name, else the file imported through the "file" command (an entry
  // made in memory instead for a lesson not yet saved, and for an unlisted texture, an
  // instrument's, which is never copied into the lesson's folder); the
  // material given, else a new one named after the file added to this scene. The entry is loaded,
  // listed or not by bListed and left unmodified; the material takes it on the slot and becomes
  // the texture shape's. Empty for an empty path or target, without a target project or when the
  // import fails; untextured (but returned) when the image or texture shape cannot be had.
  boost::shared_ptr<QvMaterial> AssignNewTexturedMaterial(const std::wstring& wszPath, qvTexture eSlot,
                                                          const boost::shared_ptr<QvGeometry>& spTarget,
                                                          boost::shared_ptr<QvMaterial> spMaterial, bool bListed);
  // The UR flag of the scene, its texture shape (made when missing) and every item of its lists;
  // items inside child scenes keep theirs.
  void SetItemsURflags(bool bFlag);
  // The scene a material renders its preview with: "Preview", a quad sphere child scene carrying
  // the material (when given), a camera at (0, 200, 100) on the sphere's centre without safe
  // frame, a hidden grid, a 0.25 grey back, filed in the library. The editable target and the
  // colour new items take are as they were before.
  static boost::shared_ptr<QvGeometry> GenScene_PREVIEW_MATERIAL(const boost::shared_ptr<QvMaterial>& spMaterial);
  // This instrument model scene copied into the target (made when empty) for a slide: child
  // scenes and materials shared, every other item a new copy with its channels, the look left as
  // the target has it; the copy is filed, renumbered, boxed and selected, and takes the
  // instrument's default focus when the target slide asks for one. The child instrument argument
  // receives this scene's instrument child. The model is not used. 1.
  int GenCopy_INSTRUMENT(qvInstrument eInstrument, qvGeoInstrument* peModel,
                         boost::shared_ptr<QvGeometry>& spChildInstrument, boost::shared_ptr<QvGeometry>& spTarget);

  // ---- Child lists ----
  unsigned Get_nRoots() override { return QV_GEOROOT_COUNT; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  // Links every child to the geometry and renumbers the lists.
  void UpdateChildrenIds() override;
  // Empties every list, releasing each pointer first.
  virtual void DeleteAll();

  // The four default materials "White", "Red", "Green", "Blue" of a top scene whose material list
  // is empty; the first of them, or empty when none were made.
  boost::shared_ptr<QvMaterial> GenDefaultMaterials();
  // The scene's grid, the first of the grid list; a scene without one gets a grid of size 100 with
  // 10 lines (and the shared grid size becomes 100). Empty when the first entry is not a grid.
  boost::shared_ptr<QvGrid> Get_spGrid();
  // The scene's orthographic view, the first of the ortho list; a scene without one gets a Front
  // view zoomed out three steps, without automatic clipping. Empty when the first entry is another.
  boost::shared_ptr<QvOrtho> Get_spOrtho();
  // What the drawn frame hands the views' automatic near and far distances: a copy of the scene's
  // overall box and its grid. The frame drawing calls it before the views set up.
  void PublishSceneBBox_ToViews();

  // The modeller's record of the last surface it made from curves; a copied or reset scene keeps
  // its own.
  QvExtrudeHistory& Get_extrudeHistory() { return m_extrudeHistory.Edit(); }

  // ---- Bounds and intersection (GGEO_GEOMETRY_BOUNDS.cpp) ----
  // Boxes 9 to 12 again from the children; true.
  bool UpdateBBox() override;
  // The own boxes updated, then the overall box, placed by the scene's own transform, joins pBBox.
  void ContributeToBBox(QvBBox* pBBox) override;
  // The box a list feeds (12 cameras and lights, 11 child scenes, 10 model items); false for none.
  static bool Get_eItembbox(qvGeoRoot eRoot, int* pziBBox);
  // The overall box's x min, x max, y min, y max, z min, z max.
  void Get_pBBoxValues(double* x0, double* x1, double* y0, double* y1, double* z0, double* z1);
  // The ray against the overall box; the entry parameter goes to pt.
  bool HitBBox(QvRay* pRay, double* pt);
  // Whether any child, in child scenes too, is selected.
  bool Get_bChildSelected();
  // Every item of every list moves by the matrix (the own transform too); then the boxes.
  void Transform(QvMatrix4f* m) override;
  // Translate moves the scene by the vector; other kinds do nothing.
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  // The scene and every child take the colour index.
  void Set_eColorIndex(qvColorIndex eColorIndex) override;
  static bool AddToModel(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvGeometry>& spScene);
  // The matrix from this scene's coordinates into the frame of the pipeline's T1 at the call, and
  // its inverse, for this scene and its child scenes; false when a surface cannot be approximated.
  bool GenerateIntersectionCache();
  bool DestroyIntersectionCache();
  // Hits of the ray (in the cache's frame) among the visible shaded children (selected ones only
  // with bIncludeSelected); with bFirstHit a list is left at its first hit.
  bool Intersect(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit, bool bIncludeSelected) override;
  int Intersect_nHits(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit, bool bIncludeSelected);
  // The modeller's hit test: the ray and the hit in this scene's own coordinates (where the
  // modeller adds what it makes), among the visible shaded children, selected ones included.
  // False without a hit; the record is left as it was.
  bool ModelingIntersect(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit);
  // The texture shape (the scene's own without one) fitted to the overall box.
  void FitTexShapeToBBox(const boost::shared_ptr<QvTexShape>& spShape = nullptr);
  // The five boxes that place textures on an instrument's body, chamber, neck, fretboard, bridge.
  void Update_spInstrTexBBoxes();
  // The meshes' texture coordinates for the shape (the scene's own when empty), down the tree.
  bool Update_TexCoords(const boost::shared_ptr<QvTexShape>& spShape);

  // ---- Scene children (GGEO_GEOMETRY_TREE.cpp) ----
  // Appends the item to the list of its kind (twice when given twice): a child scene gets a
  // texture shape with this scene's first material (and an instrument child becomes the child
  // instrument), a keyframe enters the map of its kind at its time. With bUpdate the children are
  // renumbered, their materials re-linked and the boxes updated. False for the scene itself.
  virtual bool Add(boost::shared_ptr<QvItem> spItem, bool bUpdate = true);
  // Removes the first occurrence from the list of its kind; a light leaves its kind's slot too, so
  // that renumbering cannot bring it back. True when the item was there.
  virtual bool Remove(boost::shared_ptr<QvItem> spItem, bool bUpdateBBox);
  // Empty the fourteen lists (DeleteAll releasing each pointer first); keyframe maps and light
  // slots stay.
  virtual void RemoveAll();
  // Before a file is read into the scene: the lists a file describes (cameras, child scenes,
  // transforms, texture shapes, materials, ortho views, grids) are emptied.
  void Clear_ForIO();
  // A read item joins the list of its kind, nothing more; false for the scene itself or none.
  virtual bool Add_ForIO(boost::shared_ptr<QvItem> spItem);
  // After a load, on the top scene read (and passed down): texture shapes take the top scene's
  // material at the position the file gave; under a top scene, instrument children are replaced
  // by the kept model or regenerated; modified flags are cleared.
  void Resolve_ForIO(const boost::shared_ptr<QvGeometry>& spTop);
  // Each light takes its kind's slot (a later one of a kind wins); the light list is refilled from
  // the slots in kind order Ambient, Point, Spot.
  void Synch_spLight_ByType();
  // The scene's texture shape (made when missing) reaches its boxes 9 and 10 and its surfaces,
  // meshes and child scenes; the All form also goes down into the child scenes.
  void UpdateChildrenMaterials();
  void UpdateAllChildrenMaterials();
  // The contexts of the tree, each child's inside this scene's own transform.
  void Update_mContext() override;
  // Shows or hides every item of a kind, in child scenes too.
  void SetSitemVisible(qvItemType eType, bool bVisible);
  // The length of the list the kind goes to (every point-list kind counts together).
  unsigned Get_nItemsInType(qvItemType eType);
  // The material's position in the container it is linked to; 0 for none or not found.
  static unsigned Get_ziMaterialIndex(const boost::shared_ptr<QvItem>& spMaterial);
  // The scene's texture shape, the first of its list; a scene without one gets one (added with
  // update). Empty when the first entry is another kind.
  boost::shared_ptr<QvTexShape> Get_spTexShape() override;
  // The light of the kind; made when its slot is empty: named for its kind, at (0, 200, 200), grey
  // 0.2 for Ambient and 0.8 for the others, a Point light placed automatically.
  boost::shared_ptr<QvLight> Get_spLight_ByType(qvLight eKind);
  // Puts the self-placing Point light where the scene's view (its camera, or its orthographic view
  // when it shows through that) places it, from the view's own pose. The frame drawing moves the
  // light for whatever pose it draws through (a preview's preset, a frame shown between an undo and
  // its redo); the save places it first, so a scene saves the same light for the same views.
  void PlaceAutoLight_FromView();
  // The default material, the first of the list (the four defaults made when the list is empty);
  // empty for a scene that is not a top scene.
  boost::shared_ptr<QvMaterial> Get_spMaterial();
  // The element of a list at the index as its kind, or empty.
  boost::shared_ptr<QvTransform> Get_spTransform(unsigned zi);
  boost::shared_ptr<QvTexShape> Get_spTexShape(unsigned zi);
  boost::shared_ptr<QvPolyMesh> Get_spPolyMesh(unsigned zi);
  boost::shared_ptr<QvGeometry> Get_spGeometry(unsigned zi);
  boost::shared_ptr<QvGeoKeyframe> Get_spGeoKeyframe(unsigned zi);

  qvGeometry Get_eGeometry() const { return m_eGeometry; }
  qvInstrument Get_eInstrument() const { return m_eInstrument; }
  void Set_eInstrument(qvInstrument eInstrument) { m_eInstrument = eInstrument; }
  void Set_eGeometry(qvGeometry eGeometry) { m_eGeometry = eGeometry; }
  unsigned Get_ziInstrModel() const { return m_ziInstrModel; }
  void Set_ziInstrModel(unsigned zi) { m_ziInstrModel = zi; }

  // ---- The instrument's look (an instrument geometry's); GGEO_GEOMETRY_LOOK.cpp ----
  // A setter given the value it holds does nothing. A value that changes marks the geometry; the
  // values the materials are made from first rebuild them (ColorScheme_To_Materials).
  int Get_eDexterity() const { return m_eDexterity; }
  void Set_eDexterity(int eDexterity) { StoreLook(m_eDexterity, eDexterity, false); }
  qvStringedScheme Get_eStringedScheme() const { return m_look.Get().eScheme; }
  void Set_eStringedScheme(qvStringedScheme e) { StoreLookField([&](auto& l) -> auto& { return l.eScheme; }, e, true); }
  qvStringedFinish Get_eStringedFinish() const { return m_look.Get().eFinish; }
  void Set_eStringedFinish(qvStringedFinish e) { StoreLookField([&](auto& l) -> auto& { return l.eFinish; }, e, true); }
  qvStringedHardware Get_eStringedHardware() const { return m_look.Get().eHardware; }
  void Set_eStringedHardware(qvStringedHardware e) { StoreLookField([&](auto& l) -> auto& { return l.eHardware; }, e, true); }
  bool Get_bMatchHeadstock() const { return m_look.Get().bMatchHeadstock; }
  void Set_bMatchHeadstock(bool b) { StoreLookField([&](auto& l) -> auto& { return l.bMatchHeadstock; }, b, true); }
  bool Get_bMatchNeck() const { return m_look.Get().bMatchNeck; }
  void Set_bMatchNeck(bool b) { StoreLookField([&](auto& l) -> auto& { return l.bMatchNeck; }, b, true); }
  bool Get_bPickguard() const { return m_look.Get().bPickguard; }
  void Set_bPickguard(bool b) { StoreLookField([&](auto& l) -> auto& { return l.bPickguard; }, b, true); }
  qvErgoGender Get_eErgoGender() const { return m_look.Get().eGender; }
  void Set_eErgoGender(qvErgoGender e) { StoreLookField([&](auto& l) -> auto& { return l.eGender; }, e, false); }
  float Get_fHandSize(qvAxis eAxis) const { return eAxis >= 0 && eAxis < 3 ? m_look.Get().afHandSize[eAxis] : 0.0f; }
  void Set_fHandSize(qvAxis eAxis, float f) {
    if (eAxis >= 0 && eAxis < 3) StoreLookField([&](auto& l) -> auto& { return l.afHandSize[eAxis]; }, f, false);
  }
  // One colour for every path part. Set_kColor compares red, green and blue only (a colour that
  // differs only in alpha is no change), Set_cColor all four; both store all four.
  const QvColorRgba& Get_kColor(qvPathPart) override { return m_look.Get().kColor; }
  void Set_kColor(qvPathPart ePart, QvColorRgba& kColor) override;
  void Get_cColor(qvPathPart ePart, double* rgba) override;
  void Set_cColor(qvPathPart ePart, double* rgba) override;
  float Get_kColor_r(qvPathPart) override { return static_cast<float>(m_look.Get().kColor.m_fR); }
  float Get_kColor_g(qvPathPart) override { return static_cast<float>(m_look.Get().kColor.m_fG); }
  float Get_kColor_b(qvPathPart) override { return static_cast<float>(m_look.Get().kColor.m_fB); }
  float Get_kColor_a(qvPathPart) override { return static_cast<float>(m_look.Get().kColor.m_fA); }
  void Set_kColor_r(qvPathPart, float f) override { StoreLookField([&](auto& l) -> auto& { return l.kColor.m_fR; }, static_cast<double>(f), true); }
  void Set_kColor_g(qvPathPart, float f) override { StoreLookField([&](auto& l) -> auto& { return l.kColor.m_fG; }, static_cast<double>(f), true); }
  void Set_kColor_b(qvPathPart, float f) override { StoreLookField([&](auto& l) -> auto& { return l.kColor.m_fB; }, static_cast<double>(f), true); }
  void Set_kColor_a(qvPathPart, float f) override { StoreLookField([&](auto& l) -> auto& { return l.kColor.m_fA; }, static_cast<double>(f), true); }
  // A scene is filled solid and has no outline, whatever it is told.
  qvDrawingFill Get_eFill(qvPathPart ePart) override;
  void Set_eFill(qvPathPart, qvDrawingFill) override {}
  qvSlideUserTex Get_eSlideUserTex() override { return m_look.Get().eUserTex; }
  void Set_eSlideUserTex(qvSlideUserTex e) override { StoreLookField([&](auto& l) -> auto& { return l.eUserTex; }, e, true); }
  const QvStringedLook& Get_StringedLook() const { return m_look.Get(); }
  // The look into a layer style (each value that differs, marking the style changed) and back
  // (as the setters do, then one more rebuild of the materials). While a style is applied the
  // slides do not write their own look over the instrument's.
  void Get_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle) override;
  void Set_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle) override;
  // Takes another instrument's look value by value, as the setters do; the slide uses it when it
  // switches its instrument.
  void CopyStringedLook(const QvGeometry& source);
  void CopyStringedLook(const QvStringedLook& look);
  // A keyboard, guitar or bass node takes the look its model's record gives a new instrument: an
  // empty node standing for the instrument until it is generated (a scene made without one) hands
  // that look to its slide, which puts it back on the instrument at each entry.
  void Wear_ModelLook();
  // The associated slide takes the look of its instrument scene, unless styles are being applied.
  void CopyStyleToAssociatedSlide();
  // Rebuilds the instrument's materials from its look. The generator makes no materials yet, so
  // there is nothing to rebuild; the call stands where the look changes.
  // Dresses the parts again for the look (GGEO_INSTRUMENT_MATERIALS.cpp).
  virtual void ColorScheme_To_Materials();
  // A guitar or bass read from a file or copied into another slide's scene came without its tables
  // of parts and materials, which only the generator fills: its camera fit found no fretboard (the
  // head taken for the body, the guitar upside down) and its dressing no parts (white wood). They
  // are found again, the parts among its child scenes by their part names, the materials by their
  // names in the scene holding them (spTop, else the instrument).
  void Restore_StringedTables(const boost::shared_ptr<QvGeometry>& spTop);
  // The GL vertex buffers of the polygon meshes, then of the child scenes, in list order.
  virtual void Clear_spGLVBO();
  virtual bool Init_spGLVBO();
  virtual bool Update_spGLVBO();
  // Makes the instrument the scene's child instrument: it joins the child scenes when it is not
  // one of them.
  virtual void Set_spChildInstrument(const boost::shared_ptr<QvGeometry>& spInstrument);

  // The material at the index of the material list, or empty.
  boost::shared_ptr<QvMaterial> Get_spMaterial(unsigned zi);
  // The instrument scene among the children: the linked one, else the first instrument child.
  boost::shared_ptr<QvGeometry> Get_spChildInstrument();
  // ---- Addressing by id, path and name (GGEO_GEOMETRY_IDS.cpp) ----
  // The item of the scene tree that the id names (this scene, its texture shape, an item of the
  // list of its kind, or deeper in the child scenes; cells and canvases through the target slide),
  // or empty. With a path, its levels "<root name>=<index>" are appended on success only.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  // The item a path names, as Get_spIdOwner writes it: one pair "<root name>=<index>", or
  // "geometry=<index>" followed by the rest inside that child scene; "moviecanvas" and "moviecell"
  // pairs go to the target slide. Empty for anything else.
  boost::shared_ptr<QvItem> Get_spEncodedId(const wchar_t* wszEncodedId);
  // The first item of the kind's list with the name (letter case ignored without bExactCase),
  // else the first a child scene finds.
  boost::shared_ptr<QvItem> Get_spNameOwner(const wchar_t* wszName, qvItemType eType, bool bExactCase);
  // Removes the first item with the id from the list of its kind, here or in a child scene (its
  // light slot emptied too); true when one was removed. Nothing is renumbered.
  virtual bool DeleteIdOwner(const QvId& id, bool bFlag);
  // The child scene under which the item lies (with bDeepest, the scene that holds it directly);
  // items directly in this scene are not found.
  boost::shared_ptr<QvGeometry> Get_spIdOwnerParent(const boost::shared_ptr<QvItem>& spItem, bool bDeepest);
  // The item of the copy's tree at the place the item holds in this scene's tree (this scene, an
  // item of one of its lists, or one deeper in its child scenes); empty when it is not of the tree
  // or a list of the copy is not laid out as this one's.
  boost::shared_ptr<QvItem> Get_spCounterpart(QvGeometry& copy, const boost::shared_ptr<QvItem>& spItem) const;
  // The copy's keyframes, made as copies of this scene's in their order, drive the counterparts
  // of the items this scene's drive and hold their poles (QvGeoKeyframe::Relink_Copy); a keyframe
  // whose item has no counterpart is left as it is. Without a function the counterpart is the
  // item of the copy's tree (Get_spCounterpart): a keyframe driving what is not of the tree (a
  // page cell) is left for the copy's owner to give it its own.
  using qvCounterpart = std::function<boost::shared_ptr<QvItem>(const boost::shared_ptr<QvItem>&)>;
  void Relink_CopiedKeyframes(QvGeometry& copy) const;
  void Relink_CopiedKeyframes(QvGeometry& copy, const qvCounterpart& fnCounterpart) const;
  // Whether the user may delete the item: not the first keyframe or material, a texture shape,
  // transform, grid or ambient light.
  static bool Get_bDeletableItem(const boost::shared_ptr<QvItem>& spItem);

  // The scene's camera, the first of the camera list; a scene without one gets a default camera
  // (created, registered and added). Empty when the list's first entry is not a camera.
  boost::shared_ptr<QvCamera> Get_spCamera();
  // The camera the frame is seen through: the scene's camera in the camera view, none (all zero)
  // from an orthographic viewpoint or with no camera yet. The frame leaves it out of its items.
  QvId Get_idViewCamera() const;

  // Keyframes. The item a keyframe kind drives: the camera for Camera; the library's targets (the
  // target scene's instrument, the target track's media, the target cell) through the item host
  // for Transform, Color, Volume and Cell; the Point light for Light; nothing for Music.
  boost::shared_ptr<QvItem> Get_spItemToDrive_ByKeyframe(qvKeyframe eKind);
  // Rebuilds the time-ordered map of each kind from the keyframe list; of two keyframes of one
  // kind at one time the later in the list holds the slot.
  void Sync_mapKeyframes();
  // The keyframe n steps after the earliest of a kind, or empty.
  boost::shared_ptr<QvGeoKeyframe> Get_spGeoKeyframe_ByZindex(qvKeyframe eKind, unsigned n);
  // The number of kinds that hold a keyframe, those kinds appended in increasing order when a list
  // is given. The maps are rebuilt first, so the count follows the keyframe list as it is now.
  unsigned Get_nNonEmpty_Keyframe_Types(std::vector<qvKeyframe>* pveKinds);
  // Records the driven item's current values at t as the first keyframe of the kind (made and
  // added when there is none). False, and nothing made, for a scene that is not a top scene or a
  // kind that drives nothing here.
  bool AddDefaultKeyframe(qvKeyframe eKind, double t);

  // ---- Top scene default content (GGEO_GEOMETRY_TREE.cpp) ----
  // Makes sure of a camera, an orthographic view, a grid, the Ambient and Point lights and the
  // default material; with bFocus the camera also takes the default focus of the target slide's
  // template instrument (Guitar without a slide) and a Camera keyframe is recorded at time 0.
  // True when all six exist.
  bool InitTopContent(bool bFocus);

  // ---- Animation (GGEO_GEOMETRY_ANIM.cpp) ----
  // Thirteen channels (translation, scale, rotation, colour) when the scene has none.
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  // A channel read from a file is bound by its name; an unknown name stays unbound.
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override;
  // The channels' operation at t; the transform's inverse is dropped and the look mapped again.
  bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  bool UpdateDownSampleBuffer() override { return true; }
  // The scene's colour, one component each; the setters mark the scene but do not remap.
  double Get_fColor_r() { return m_look.Get().kColor.m_fR; }
  double Get_fColor_g() { return m_look.Get().kColor.m_fG; }
  double Get_fColor_b() { return m_look.Get().kColor.m_fB; }
  double Get_fColor_a() { return m_look.Get().kColor.m_fA; }
  // A channel drives the colour frame by frame: it marks the scene but leaves the materials to the
  // rebuild that follows a channel update.
  void Set_fColor_r(double f) { StoreLookField([&](auto& l) -> auto& { return l.kColor.m_fR; }, f, false); }
  void Set_fColor_g(double f) { StoreLookField([&](auto& l) -> auto& { return l.kColor.m_fG; }, f, false); }
  void Set_fColor_b(double f) { StoreLookField([&](auto& l) -> auto& { return l.kColor.m_fB; }, f, false); }
  void Set_fColor_a(double f) { StoreLookField([&](auto& l) -> auto& { return l.kColor.m_fA; }, f, false); }
  // The time drive of a top scene: at t (the played fraction) the channels of every item of its
  // lists (child scenes' own channels, not their items), then of the target canvas and its cells.
  // False, nothing applied, for any other scene. Main or drawing thread, never both at once.
  bool UpdateState(double t);
  // The keyframe of the kind at exactly t, or empty.
  boost::shared_ptr<QvGeoKeyframe> Get_spGeoKeyframe_ByKey(qvKeyframe eKind, double t);
  // After the camera moved by hand: its values recorded at time 0, scene and slide marked.
  bool ReSave_CameraGeoPole();
  // The name of the focus preset the camera stands at (the associated slide's instrument, else
  // keyboard then guitar), "Custom", or "Unknown" for a scene that is not a top scene.
  std::wstring Get_wszCameraFocus();

  // ---- Previews and edit mode (GGEO_GEOMETRY_PREVIEW.cpp) ----
  // A top scene holding an instrument, with a target slide, renders the slide's 3D frame through the
  // instrument's Preview preset; any other scene copies the generic scene icon. False without a
  // preview texture. Main thread, GL context current.
  bool GenPreview(boost::shared_ptr<QvGLUnit>& spUnit, boost::shared_ptr<QvGLTexture>& spPreview,
                  boost::shared_ptr<QvGLTexture>& spIcon, std::vector<bool>* pvbFlags) override;
  // The shaded picture rendered off screen by the scene's media entry, framed by the geometry
  // atlas; the scene, its camera, the target scene's remembered focus and the canvas are left as
  // found, and nothing is marked modified. False (nothing changed) without slide or textures.
  bool GenPreview_SHADED_INSTRUMENT(const boost::shared_ptr<QvGeometry>& spInstrument,
                                    const boost::shared_ptr<QvSlide>& spSlide, boost::shared_ptr<QvGLTexture>& spPreview,
                                    boost::shared_ptr<QvGLTexture>& spIcon);
  // The geometry atlas's region 1 copied over the whole preview texture, whatever its size.
  bool GenPreview_GENERIC(boost::shared_ptr<QvGLTexture>& spPreview, boost::shared_ptr<QvGLTexture>& spIcon);
  // Saves the camera's pose and far distance, the target scene's remembered focus presets and the
  // canvas's movie resolution, then puts the camera on the instrument's Preview preset and the
  // canvas at the Preview resolution. Restore_ViewStates puts all of it back.
  void Save_ViewStates(qvInstrument eInstrument, const boost::shared_ptr<QvSlideCanvas>& spCanvas);
  void Restore_ViewStates(qvInstrument eInstrument, const boost::shared_ptr<QvSlideCanvas>& spCanvas);
  // Entering edit refreshes the window title and the selection panels.
  bool OnEnteringEdit() override;

  // ---- Inspector page (GGEO_GEOMETRY_INSPECTOR.cpp) ----
  // "Main" (a plain scene's name, flags, texture shape and material, or an instrument's look),
  // "Transfo", "Metrics" (read-only) and, for instruments, "Shading". Laid out once per sheet.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  // An edit of the look also copies the look to the target slide; a new keyboard model switches
  // the slide's instrument.
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  // The material of the instrument's first part, which "Shading" shows; empty without one.
  boost::shared_ptr<QvMaterial> Get_spShadingMaterial();
  // The scene's texture shape while it is being shown (its inspector is then the scene's).
  boost::shared_ptr<QvTexShape> Get_spShownTexShape();

  // ---- Hit testing and view editing (GGEO_GEOMETRY_VIEWEDIT.cpp) ----
  // A mouse action on the 3D frame: view editing in the Pan, Zoom and Rotate modes, else the
  // exercise-step boxes, then the modelling click. True when handled.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  // Drags pan, turn or zoom the camera (the Camera viewpoint, not in Nodes mode) or else the
  // orthographic view; the rubber band zooms on release when wider and taller than 5 pixels.
  bool HitBBox_ViewEdit(float x, float y, qvMouseAction eAction, unsigned uiUnused);
  // A double click opens the inspector for a music, scene or movie selection; the canvas's drag
  // handles, the play boxes, then colour picking.
  bool HitBBox_Modeling(float x, float y, qvMouseAction eAction);
  // The camera moved by a drag (eViewEdit 0 pan, 1 rotate, 2 zoom), its pose recorded as the
  // camera keyframe at time 0.
  void EditSafeFramedCameraView(int eViewEdit, int nNx, int nNy, int x0, int y0, int x1, int y1, int dx, int dy);
  // One zoom step of the orthographic view (not the Camera viewpoint, or in Nodes mode), else of
  // the camera; about a point always the orthographic view.
  void ZoomIn(bool bAnimate);
  void ZoomOut(bool bAnimate);
  void ZoomIn(int nNx, int nNy, int x, int y, bool bAnimate);
  // The orthographic view fits the child scenes' box; nothing from the Camera viewpoint.
  void ZoomAll_scene(bool bAnimate);
  // Makes sure of the orthographic view and the grid.
  void ZoomAll_grid(bool bUnused);
  void ZoomSelected(int /*nNx*/, int /*nNy*/, bool /*bUnused*/) {}
  bool OnKey(unsigned /*nKey*/, unsigned /*nModifiers*/) override { return true; }

  std::array<QvItemVector, QV_GEOROOT_COUNT> m_avspRoots;
  static constexpr int m_nKeyframeKinds = QV_KEYFRAME_MUSIC + 1;
  // Each kind's keyframes by time; in practice only a project's top scene holds any.
  QvLazyTable<std::map<double, boost::shared_ptr<QvGeoKeyframe>>, m_nKeyframeKinds> m_amapKeyframes;

  // ---- Instrument values (the look and the dexterity are kept privately, behind their setters) ----
  bool m_bEnableHyperlink;
  std::wstring m_wszHyperlink;
  qvShadeModel m_eShadeModel;
  bool m_bTopGeoAxis;
  // The stringed-instrument part this scene is (the texture shape's Axis BBox reads it); none by
  // default.
  int m_eStringedPart = QV_STRINGEDPART_COUNT;
  // At most one light per kind; second references to lights of the light list.
  std::array<boost::shared_ptr<QvLight>, 3> m_spLight_ByType;
  // The scene's whole matrix and its inverse for picking, written only when a pick builds them.
  QvItemMatrix m_mIsectCache;
  QvItemMatrix m_mIsectCacheInverse;
  QvLazyValue<QvExtrudeHistory> m_extrudeHistory;
  // The instrument generator's tables: every template group and generated part scene by name;
  // the key scene of each note (keyboards); the dot-note scene of each string's frets (guitars and
  // basses, up to 8 strings); the instrument's materials by qvStringedMaterial (a keyboard uses
  // slots 0 to 4).
  QvLazyMap<std::map<std::wstring, boost::shared_ptr<QvGeometry>>> m_mapNamedGeometries;
  QvLazyMap<std::map<qvNote, boost::shared_ptr<QvGeometry>>> m_mapNoteGeometries;
  QvLazyTable<std::map<unsigned, boost::shared_ptr<QvGeometry>>, 8> m_mapDotNotes;
  QvLazyTable<boost::shared_ptr<QvMaterial>, 31> m_spStringedMaterials;
  QvLazyTable<std::vector<boost::shared_ptr<QvGeometry>>, QV_STRINGEDPART_COUNT> m_vspStringedParts;
  QvLazyMap<std::map<unsigned, boost::shared_ptr<QvNuCurve>>> m_mapNuCurves;
  QvLazyMap<std::map<unsigned, boost::shared_ptr<QvNuCurve>>> m_mapStringCurves;
  QvLazyTable<boost::shared_ptr<QvBBox>, 5> m_spInstrTexBBox;
  // The points of a view-edit drag; -1 while none is under way.
  std::array<std::array<int, 2>, 3> m_ptViewEdit;

private:
  // Boxes 9 to 12 from the children; a child scene gives the box it holds, placed, rather than
  // making its own again when bRenewChildScenes is false (a whole-scene move has just made them).
  bool UpdateBBox_FromChildren(bool bRenewChildScenes);
  // The overall box as it stands, placed by the scene's own transform, joins pBBox.
  void ContributePlacedBBox(QvBBox* pBBox);
  // An instrument child read from a file: the kept model takes its place, or it is regenerated.
  void Resolve_Instrument(const boost::shared_ptr<QvGeometry>& spChild);
  // The values the copy constructor and the assignment share, from the kind to the part index.
  void CopyValues(const QvGeometry& source);
  // This list replaced by new copies of the other's non-empty elements.
  static void CopyList(const QvItemVector& vspSource, QvItemVector* pvspTarget);
  // The current target of its type; the top target only for a top scene.
  void Set_bTarget_New();
  // The self-placing Point light moved to the point (not marked: the view placed it, not an edit).
  void PlaceAutoLight(const QvVector4f& vLightPos);
  // Draw_GL's record of the frame it drew (Get_kDrawnFrame); none for the pick pass.
  void Record_DrawnFrame(const boost::shared_ptr<const QvSlide>& spPageSlide);
  // Draw_GL's signs around the frame.
  void DrawFrameSigns_GL(const boost::shared_ptr<const QvSlide>& spSlide, bool bSlideShow, float x0, float x1, float y1,
                         float L, float B, float R, float T);
  // The steps of DrawFrameLayers_GL: a material preview's own scene, and a slide's layers.
  bool DrawMaterialPreview_GL(qvGeoDrawMode eMode);
  bool DrawSlideLayers_GL(const boost::shared_ptr<const QvSlide>& spSlide, qvGeoDrawMode eMode, float x0, float y0,
                          float x1, float y1, const boost::shared_ptr<QvGrid>& spGrid, qvViewpoint eGridViewpoint);

  boost::filesystem::path m_wfsPath;
  // The look's field that fField picks out of a look takes the value: the look is made only for
  // a value that differs from the one it reads.
  template <class F, class T>
  void StoreLookField(F fField, const T& value, bool bRemap) {
    if (fField(m_look.Get()) == value) return;
    fField(m_look.Edit()) = value;
    if (bRemap) ColorScheme_To_Materials();
    Set_bModified(true);
  }
  template <class T>
  void StoreLook(T& field, const T& value, bool bRemap) {
    if (field == value) return;
    field = value;
    if (bRemap) ColorScheme_To_Materials();
    Set_bModified(true);
  }

  QvLazyValue<QvStringedLook> m_look;
  int m_eDexterity = 0;
  std::wstring m_wszName;
  bool m_bNodeOpen;
  qvGeometry m_eGeometry;
  qvInstrument m_eInstrument;
  unsigned m_ziInstrModel;
  qvViewpoint m_eViewpoint;
  qvNote m_eNote;
  unsigned m_ziFret;
  unsigned m_ziString;
  unsigned m_ziIndexWithinPart;
  QvColorRgba m_kBackColor;
  unsigned m_nNx;
  unsigned m_nNy;
  // What only a scene drawn as a whole 3D frame or in the Nodes view keeps, made at its first such
  // draw: a model file's many groups are scenes that never are.
  QvLazyValue<QvSceneFrameState> m_frameState;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  QvBBoxSlots<QV_ITEMBBOX_COUNT> m_bbox;
  boost::weak_ptr<QvItem> m_wpParentItem;
  boost::weak_ptr<QvGeometry> m_wpChildInstrument;
  boost::weak_ptr<QvItem> m_wpNoteSource;
};

// Switches the target project's draw mode to Shaded while an item preview is drawn, and back.
class QvScopeGeoShaded {
public:
  QvScopeGeoShaded();
  ~QvScopeGeoShaded();
  QvScopeGeoShaded(const QvScopeGeoShaded&) = delete;
  QvScopeGeoShaded& operator=(const QvScopeGeoShaded&) = delete;

private:
  qvGeoDrawMode m_eSavedMode;
  boost::shared_ptr<QvGeometry> m_spGeometry;
};
