// QvGeometry: construction and copies, name and path, flags, plain values, the draw mode, the
// default children it makes itself, the scene lists and lookups by id, the camera, the keyframes.
//
// Sections:
// ---- Construction, copies and destruction ----
// ---- Name, path and flags ----
// ---- Plain values ----
// ---- Translation, rotation and scale ----
// ---- Draw mode ----
// ---- Default children ----
// ---- Camera ----
// ---- Keyframes ----
#include "geometry/GGEO_GEOMETRY.h"

#include <algorithm>

#include "geometry/GSITEM_MAKE.h"
#include "geometry/GSITEM_ROOTS.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM_HOST.h"

#include "basics/QvUtf8.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_UTILS.h"

#include <boost/make_shared.hpp>

#include <cwchar>
#include <filesystem>
#include <utility>

// Keeps a scene as a node that owns its children in one list per root kind, and makes the default
// transform, grid, ortho view, camera and materials itself. Copying has two stages: the copy
// constructor takes values and child lists, then NewCopy, once a shared pointer holds the copy,
// adds channels and relinks keyframes; assignment does both in one go. The lists in m_avspRoots
// are what counts, and m_amapKeyframes is an index that Sync_mapKeyframes rebuilds from the
// keyframe list. Value setters compare first and mark the scene through Set_bModified when
// something changed. The draw mode belongs to the item host and the drawn-frame record to the
// whole program, not to one scene.
bool QvGeometry::m_bRendering = false;
boost::shared_ptr<QvChange> QvGeometry::m_spRenderingChange;
bool QvGeometry::m_bCameraReset_InGenInstrument = true;

namespace {

// Pads the count to two digits: 7 gives "Geometry07", 123 gives "Geometry123".
std::wstring DefaultName() {
  wchar_t wszName[32];
  std::swprintf(wszName, 32, L"Geometry%02i", QvItem::m_nNameCount[QV_ITEMTYPE_GEOMETRY]);
  return wszName;
}

}  // namespace

// ---- Construction, copies and destruction -------------------------------------------------------

QvGeometry::QvGeometry() : QvGeometry(QV_ITEMTYPE_GEOMETRY) {}

QvGeometry::QvGeometry(qvItemType eType) : QvItem(eType) {
  Reset();
  m_wszName = DefaultName();
  m_bModified = false;
  Set_bTarget_New();
}

// A null name takes the default, an empty one is kept. Reset sets the kind to a generic child, so
// the caller's kind is stored before the top-scene test that decides on default materials.
QvGeometry::QvGeometry(const wchar_t* wszName, qvGeometry eGeometry, qvInstrument eInstrument, unsigned ziInstrModel)
    : QvItem(QV_ITEMTYPE_GEOMETRY) {
  Reset();
  m_wszName = wszName ? std::wstring(wszName) : DefaultName();
  m_eGeometry = eGeometry;
  m_eInstrument = eInstrument;
  m_ziInstrModel = ziInstrModel;
  if (Get_bTopGeometry()) GenDefaultMaterials();
  Set_bTarget_New();
}

// "x.xob" copies to "x_Copy.xob": the copy keeps its file kind (appending after the extension
// would give "x.xob_Copy", a file nothing reads as a scene).
QvGeometry::QvGeometry(const QvGeometry& source) : QvItem(source.m_id.m_eType) {
  // Reset puts a default transform in the new scene; CopyList below clears each list before
  // filling it, so the copy ends with the source's transforms and no extra one.
  Reset();
  if (!source.m_wfsPath.empty()) {
    const std::filesystem::path fs(source.m_wfsPath.native());
    // Just the last extension is split off: "a.b.xob" gives "a.b_Copy.xob", and a name without
    // extension simply gains "_Copy".
    m_wfsPath = boost::filesystem::path((fs.parent_path() / (fs.stem().native() + "_Copy" + fs.extension().native())).native());
  }
  m_wszName = source.m_wszName;
  m_bModified = source.m_bModified;
  // Hidden stays hidden: a copied instrument showed every dot note its model keeps hidden until lit.
  m_bVisible = source.m_bVisible;
  CopyValues(source);
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) CopyList(source.m_avspRoots[r], &m_avspRoots[r]);
  m_bNodeOpen = false;
  m_mIsectCache = source.m_mIsectCache;
  m_mIsectCacheInverse = source.m_mIsectCacheInverse;
  m_kBackColor = source.m_kBackColor;
  m_bTopGeoAxis = source.m_bTopGeoAxis;
  // The channels are copied by NewCopy, once the copy is held and can own them.
  Sync_mapKeyframes();
  Set_bTarget_New();
}

QvGeometry& QvGeometry::operator=(const QvGeometry& source) {
  // Without this test DeleteAll would destroy the very children that are about to be copied. The
  // scene's own path is not assigned and stays as it was.
  if (this == &source) return *this;
  DeleteAll();
  m_wszName = source.m_wszName;
  m_bModified = source.m_bModified;
  m_bVisible = source.m_bVisible;
  CopyValues(source);
  m_kBackColor = source.m_kBackColor;
  m_bTopGeoAxis = source.m_bTopGeoAxis;
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) CopyList(source.m_avspRoots[r], &m_avspRoots[r]);
  m_bNodeOpen = false;
  m_mIsectCache = source.m_mIsectCache;
  m_mIsectCacheInverse = source.m_mIsectCacheInverse;
  // Both locks are null for a scene that no shared pointer holds. The old channels are then
  // cleared and none are copied.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  const boost::shared_ptr<QvItem> spSource = const_cast<QvGeometry&>(source).weak_from_this().lock();
  m_vspGeoChannels.clear();
  if (spSelf && spSource) QvItem::GeoChannels_Copy(spSource, spSelf);
  source.Relink_CopiedKeyframes(*this);
  UpdateChildrenIds();
  // Comes after the lists are replaced: until then the index still refers to the keyframes held
  // before the assignment.
  Sync_mapKeyframes();
  return *this;
}

namespace {
QvGeometry::qvDrawnFrame s_kDrawnFrame;
}  // namespace

void QvGeometry::Note_DrawnFrame(const qvDrawnFrame& kDrawn) {
  // The counter runs on over the assignment, and the caller's own nFrames is ignored: after 41
  // noted frames the next record says 42 whatever kDrawn holds.
  const unsigned nFrames = s_kDrawnFrame.nFrames + 1;
  s_kDrawnFrame = kDrawn;
  s_kDrawnFrame.nFrames = nFrames;
}

// The reference is to the one shared record, so its contents change with the next Note_DrawnFrame;
// copy it to compare two frames.
const QvGeometry::qvDrawnFrame& QvGeometry::Get_kDrawnFrame() { return s_kDrawnFrame; }

QvGeometry::~QvGeometry() {
  DeleteAll();
  Set_bTarget(false);
  // The slot is emptied if it still names this scene, so that no id of a destroyed scene stays
  // there. A slot that names another scene is left alone.
  QvId& idTop = m_systemInfo.m_idTargets[QV_TARGETID_TOP_GEOMETRY];
  if (idTop == m_id) idTop = QvId();
}

// A scene made on its own has no parent yet, which the item targets take for a top of tree: only a
// top scene may take the top slot, or a new instrument or preview scene would stand in for the
// scene the slide shows.
void QvGeometry::Set_bTarget_New() {
  QvId& idTop = m_systemInfo.m_idTargets[QV_TARGETID_TOP_GEOMETRY];
  // Taken as a value, since Set_bTarget may overwrite the slot that idTop refers to. Just this
  // slot is put back; other effects of Set_bTarget remain.
  const QvId idBefore = idTop;
  Set_bTarget(true);
  if (!Get_bTopGeometry()) idTop = idBefore;
}

void QvGeometry::Reset() {
  m_bModified = false;
  m_wfsPath.clear();
  m_bNodeOpen = false;
  m_eGeometry = QV_GEOMETRY_CHILD_GENERIC;
  m_eInstrument = QV_INSTRUMENT_GUITAR;
  m_ziInstrModel = 1;
  m_eDexterity = 0;
  m_look.Clear();
  m_bEnableHyperlink = false;
  m_wszHyperlink.clear();
  m_eShadeModel = QV_SHADEMODEL_PHONG;
  m_eViewpoint = QV_VIEWPOINT_CAMERA;
  m_eNote = QV_NOTE_PITCHCLASS_C;
  m_ziFret = 0;
  m_ziString = 0;
  m_ziIndexWithinPart = 0;
  m_ziKeyboardFocus = QV_KEYBOARD_FOCUS_ALL_TOP_HORZ;
  m_ziStringedFocus = QV_STRINGED_FOCUS_ALL_NECK;
  // 0.6 rounded to float and widened again is about 0.60000002, not the double 0.6.
  const double fGrey = static_cast<double>(0.6f);
  m_kBackColor = QvColorRgba(fGrey, fGrey, fGrey, 1.0);
  m_bTopGeoAxis = true;
  m_nNx = 400;
  m_nNy = 400;
  m_mIsectCache.Reset();
  m_mIsectCacheInverse.Reset();
  for (auto& pt : m_ptViewEdit) pt = {-1, -1};
  // The transform is appended without clearing the list, so Reset expects a scene that has none
  // yet, as in the constructors. Child lists are not emptied here.
  const boost::shared_ptr<QvTransform> spTransform = Make<QvTransform>();
  m_avspRoots[QV_GEOROOT_TRANSFORM].push_back(spTransform);
}

// Leaves out name, path, modified flag, visibility, back colour, view size and the keyboard and
// string focus. The callers copy some of these themselves; a copied scene keeps the 400 by 400
// size from Reset. A new field that copies should carry has to be added here.
void QvGeometry::CopyValues(const QvGeometry& source) {
  m_eGeometry = source.m_eGeometry;
  m_eInstrument = source.m_eInstrument;
  m_ziInstrModel = source.m_ziInstrModel;
  m_eDexterity = source.m_eDexterity;
  m_look = source.m_look;
  m_bEnableHyperlink = source.m_bEnableHyperlink;
  m_wszHyperlink = source.m_wszHyperlink;
  m_eShadeModel = source.m_eShadeModel;
  m_eViewpoint = source.m_eViewpoint;
  m_eNote = source.m_eNote;
  m_ziFret = source.m_ziFret;
  m_ziString = source.m_ziString;
  m_ziIndexWithinPart = source.m_ziIndexWithinPart;
}

// Each child makes its own copy through its virtual Get_spNewCopy, so nested scenes are copied in
// depth. Null entries are dropped, which moves later children to lower indexes. Source and target
// must be different lists, because the target is cleared first.
void QvGeometry::CopyList(const QvItemVector& vspSource, QvItemVector* pvspTarget) {
  pvspTarget->clear();
  for (const boost::shared_ptr<QvItem>& spChild : vspSource)
    if (spChild) pvspTarget->push_back(spChild->Get_spNewCopy());
}

boost::shared_ptr<QvItem> QvGeometry::Get_spNewCopy() { return NewCopy(); }

boost::shared_ptr<QvGeometry> QvGeometry::NewCopy() {
  // The copied children name the copy at once, not the source, until a container renumbers them.
  const boost::shared_ptr<QvGeometry> spCopy =
      NewCopy_As<QvGeometry>([](const boost::shared_ptr<QvGeometry>& sp) { sp->UpdateChildrenIds(); });
  // Needs this scene to be held by a shared pointer; otherwise the copy comes back without
  // channels.
  if (const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock()) QvItem::GeoChannels_Copy(spSelf, spCopy);
  // The copied keys drive the copy: left on this scene's items, a copy's camera key named no item
  // of the copy's file.
  Relink_CopiedKeyframes(*spCopy);
  return spCopy;
}

bool QvGeometry::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvGeometry>(spItem); }

namespace {

// Each item of the copy's list that is of the kind, with the source's at the same place.
template <class T, class F>
void ForEachPair(const QvItemVector& vspSource, const QvItemVector& vspCopy, F fnEach) {
  // Runs to the end of the shorter list. A pair with a null or an item of another kind on either
  // side is skipped.
  for (std::size_t zi = 0; zi < vspSource.size() && zi < vspCopy.size(); ++zi) {
    const boost::shared_ptr<T> spSource = boost::dynamic_pointer_cast<T>(vspSource[zi]);
    const boost::shared_ptr<T> spCopy = boost::dynamic_pointer_cast<T>(vspCopy[zi]);
    if (spSource && spCopy) fnEach(*spSource, *spCopy);
  }
}

}  // namespace

// Carries over view state that CopyValues leaves out. Cameras and ortho views are matched by
// position, so the child lists must already correspond. The fields are written directly, so the
// scene is not marked modified.
void QvGeometry::Copy_FileViewState(const QvGeometry& source) {
  m_ziKeyboardFocus = source.m_ziKeyboardFocus;
  m_ziStringedFocus = source.m_ziStringedFocus;
  ForEachPair<QvCamera>(source.m_avspRoots[QV_GEOROOT_CAMERA], m_avspRoots[QV_GEOROOT_CAMERA],
                        [](QvCamera& from, QvCamera& to) { to.m_SafeFrame = from.m_SafeFrame; });
  ForEachPair<QvOrtho>(source.m_avspRoots[QV_GEOROOT_ORTHO], m_avspRoots[QV_GEOROOT_ORTHO],
                       [](QvOrtho& from, QvOrtho& to) { to.lastviewpoint = from.lastviewpoint; });
}

void QvGeometry::DeleteAll() {
  for (QvItemVector& vspList : m_avspRoots) QvItem::DeleteAll(&vspList, true);
}

// Switching on replaces whatever kind the scene had. Switching off changes an instrument alone, so
// a top scene keeps its kind. Neither marks the scene modified.
void QvGeometry::Set_bInstrument(bool bInstrument) {
  if (bInstrument)
    m_eGeometry = QV_GEOMETRY_CHILD_INSTRUMENT;
  else if (m_eGeometry == QV_GEOMETRY_CHILD_INSTRUMENT)
    m_eGeometry = QV_GEOMETRY_CHILD_GENERIC;
}

// ---- Name, path and flags -----------------------------------------------------------------------

std::wstring QvGeometry::Get_wszName() {
  // A child scene goes by its stored name. A top scene goes by its file: "/a/Song.xob" shows as
  // "Song", and the stored name serves while there is no path.
  if (!Get_bTopGeometry()) return m_wszName;
  const boost::filesystem::path wfsPath = Get_wfsPath();
  if (wfsPath.empty()) return m_wszName;
  return QvUtf8::Decode(std::filesystem::path(wfsPath.native()).stem().native());
}

void QvGeometry::Set_wszName(const wchar_t* wszName) {
  // Null counts as an empty name. A top scene ignores the call, since its name follows its file,
  // and a change here does not mark the scene modified.
  const std::wstring wszNew = wszName ? wszName : L"";
  if (Get_bTopGeometry() || wszNew == Get_wszName()) return;
  m_wszName = wszNew;
}

boost::filesystem::path QvGeometry::Get_wfsPath() {
  // The path of the media entry's item wins over m_wfsPath, even when it is empty; Get_wszName
  // then falls back to the stored name.
  if (const boost::shared_ptr<QvMediaEntry> spEntry = Get_spAssociatedMediaEntry())
    if (const boost::shared_ptr<QvItem> spEntryItem = QvItemHost::Get_spItemHost()->Get_spMediaEntryItem(spEntry))
      return spEntryItem->Get_wfsPath();
  return m_wfsPath;
}

void QvGeometry::Set_bModified(bool bModified) {
  // With m_bUseModifiedFlag off, the flag is frozen in both directions: clearing it is ignored
  // just as setting it is.
  if (!m_bUseModifiedFlag || bModified == m_bModified) return;
  m_bModified = bModified;
  // The title is refreshed on a real change of the flag, and just for a scene that is the target.
  if (Get_bTarget()) QvItemHost::Get_spItemHost()->UpdateFloatingBoxes(QV_UIUPDATE_APPTITLE, 0);
}

void QvGeometry::Set_bSelected(bool bSelected) {
  // Happens for deselection too: either way the top scene that is addressed becomes the target.
  if (Get_bTopGeometry()) Set_bTarget(true);
  m_bSelected = bSelected;
  // Points of the selection style follow the scene; no point item carries a style yet. The
  // children go first, so that a child scene's deselection cannot undo this scene's keyframe kind.
  if (bSelected)
    for (const QvItemVector& vspList : m_avspRoots)
      for (const boost::shared_ptr<QvItem>& spChild : vspList)
        if (spChild && spChild->m_bSelected) spChild->Set_bSelected(false);
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  spHost->Set_eLibraryKeyframe(bSelected ? QV_KEYFRAME_TRANSFORM : QV_KEYFRAME_CAMERA);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TRANSPORT);
}

// Closing goes down through all nested child scenes, so reopening this node shows its children
// closed. Opening affects this node alone.
void QvGeometry::Set_bNodeOpen(bool bOpen) {
  if (!bOpen)
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
      if (spChild) spChild->Set_bNodeOpen(false);
  m_bNodeOpen = bOpen;
}

// There is a single slot: switching on replaces the scene named before, and switching off empties
// the slot whichever scene it names.
void QvGeometry::Set_bDefaultParent(bool bOn) { m_systemInfo.m_idDefaultParent = bOn ? m_id : QvId(); }

bool QvGeometry::Get_bDefaultParent() { return m_systemInfo.m_idDefaultParent == m_id; }

// ---- Plain values -------------------------------------------------------------------------------

namespace {

template <typename T>
void SetAndMark(QvGeometry* pScene, T* pField, T value) {
  // Writing back the value already held leaves the scene unmarked, so a caller may store a value
  // without first checking it for a change.
  if (*pField == value) return;
  *pField = value;
  pScene->Set_bModified(true);
}

}  // namespace

void QvGeometry::Set_eNote(qvNote eNote) { SetAndMark(this, &m_eNote, eNote); }
void QvGeometry::Set_ziFret(unsigned zi) { SetAndMark(this, &m_ziFret, zi); }
void QvGeometry::Set_ziString(unsigned zi) { SetAndMark(this, &m_ziString, zi); }
void QvGeometry::Set_ziIndexWithinPart(unsigned zi) { SetAndMark(this, &m_ziIndexWithinPart, zi); }
void QvGeometry::Set_nNx(unsigned n) { SetAndMark(this, &m_nNx, n); }
void QvGeometry::Set_nNy(unsigned n) { SetAndMark(this, &m_nNy, n); }

void QvGeometry::Set_kBackColor(const QvColorRgba& k) {
  // Alpha takes no part in this comparison: a colour that differs in alpha alone is not stored.
  // Set_cBackColor compares all four components.
  if (k.m_fR == m_kBackColor.m_fR && k.m_fG == m_kBackColor.m_fG && k.m_fB == m_kBackColor.m_fB) return;
  m_kBackColor = k;
  Set_bModified(true);
}

// The caller supplies room for four doubles, filled in the order red, green, blue, alpha.
void QvGeometry::Get_cBackColor(double* rgba) const {
  rgba[0] = m_kBackColor.m_fR;
  rgba[1] = m_kBackColor.m_fG;
  rgba[2] = m_kBackColor.m_fB;
  rgba[3] = m_kBackColor.m_fA;
}

void QvGeometry::Set_cBackColor(const double* rgba) {
  const QvColorRgba k(rgba[0], rgba[1], rgba[2], rgba[3]);
  if (k.m_fR == m_kBackColor.m_fR && k.m_fG == m_kBackColor.m_fG && k.m_fB == m_kBackColor.m_fB &&
      k.m_fA == m_kBackColor.m_fA)
    return;
  m_kBackColor = k;
  Set_bModified(true);
}

// Files and commands hand any integer: only the viewpoints there are change anything.
bool QvGeometry::Set_eViewpoint(qvViewpoint eViewpoint, bool bApplyToOrtho) {
  // False means a value out of range and nothing else; a viewpoint already set returns true.
  if (eViewpoint < QV_VIEWPOINT_CAMERA || eViewpoint > QV_VIEWPOINT_ORTHO_CUSTOM) return false;
  // Returns before the ortho step, so bApplyToOrtho has no effect when the viewpoint stays the
  // same.
  if (eViewpoint == m_eViewpoint) return true;
  m_eViewpoint = eViewpoint;
  // In a scene without an ortho view, Get_spOrtho first makes one facing front, and the requested
  // viewpoint then replaces that.
  if (bApplyToOrtho && eViewpoint != QV_VIEWPOINT_CAMERA)
    if (const boost::shared_ptr<QvOrtho> spOrtho = Get_spOrtho()) spOrtho->Set_eViewpoint(eViewpoint, true);
  // Called for its side effect: it makes the camera if there is none, so that Get_idViewCamera has
  // one to name.
  if (bApplyToOrtho && eViewpoint == QV_VIEWPOINT_CAMERA) Get_spCamera();
  Set_bModified(true);
  return true;
}

// ---- Translation, rotation and scale ------------------------------------------------------------

boost::shared_ptr<QvTransform> QvGeometry::Get_spTransform() {
  QvItemVector& vspTransforms = m_avspRoots[QV_GEOROOT_TRANSFORM];
  // The list can be empty after DeleteAll, so the getter replaces the missing transform. It is
  // null just when the first entry is of another type.
  if (vspTransforms.empty()) {
    const boost::shared_ptr<QvTransform> spTransform = Make<QvTransform>();
    vspTransforms.push_back(spTransform);
  }
  return boost::dynamic_pointer_cast<QvTransform>(vspTransforms.front());
}

namespace {

enum qvTrs : int { kTrans = 0, kRot, kScale };

std::array<double, 3> Get_aTrs(QvGeometry* pScene, qvTrs eWhich) {
  std::array<double, 3> a{0.0, 0.0, 0.0};
  // The fallback for a scene without a usable transform is the neutral value: 0 for translation
  // and rotation, 1 for scale.
  if (eWhich != kTrans) a = {eWhich == kScale ? 1.0 : 0.0, eWhich == kScale ? 1.0 : 0.0, eWhich == kScale ? 1.0 : 0.0};
  const boost::shared_ptr<QvTransform> spTransform = pScene->Get_spTransform();
  if (!spTransform) return a;
  if (eWhich == kTrans) spTransform->Get_vTranslation(&a[0], &a[1], &a[2]);
  if (eWhich == kRot) spTransform->Get_vRotation(&a[0], &a[1], &a[2]);
  if (eWhich == kScale) spTransform->Get_vScale(&a[0], &a[1], &a[2]);
  return a;
}

// The one component replaced, through the scene's own setters (they mark the scene).
void Set_Trs(QvGeometry* pScene, qvTrs eWhich, int zi, double f) {
  // Reads all three components, changes one and writes all three: y = 5 on (1, 2, 3) sets (1, 5,
  // 3). An exactly equal value returns early, before any setter runs. The index zi must be 0 to 2.
  std::array<double, 3> a = Get_aTrs(pScene, eWhich);
  if (a[zi] == f) return;
  a[zi] = f;
  if (eWhich == kTrans) pScene->Set_vTranslation(a[0], a[1], a[2], false);
  if (eWhich == kRot) pScene->Set_vRotation(a[0], a[1], a[2]);
  if (eWhich == kScale) pScene->Set_vScale(a[0], a[1], a[2]);
}

}  // namespace

double QvGeometry::Get_fTrans_x() { return Get_aTrs(this, kTrans)[0]; }
double QvGeometry::Get_fTrans_y() { return Get_aTrs(this, kTrans)[1]; }
double QvGeometry::Get_fTrans_z() { return Get_aTrs(this, kTrans)[2]; }
double QvGeometry::Get_fRot_x() { return Get_aTrs(this, kRot)[0]; }
double QvGeometry::Get_fRot_y() { return Get_aTrs(this, kRot)[1]; }
double QvGeometry::Get_fRot_z() { return Get_aTrs(this, kRot)[2]; }
double QvGeometry::Get_fScale_x() { return Get_aTrs(this, kScale)[0]; }
double QvGeometry::Get_fScale_y() { return Get_aTrs(this, kScale)[1]; }
double QvGeometry::Get_fScale_z() { return Get_aTrs(this, kScale)[2]; }
void QvGeometry::Set_fTrans_x(double f) { Set_Trs(this, kTrans, 0, f); }
void QvGeometry::Set_fTrans_y(double f) { Set_Trs(this, kTrans, 1, f); }
void QvGeometry::Set_fTrans_z(double f) { Set_Trs(this, kTrans, 2, f); }
void QvGeometry::Set_fRot_x(double f) { Set_Trs(this, kRot, 0, f); }
void QvGeometry::Set_fRot_y(double f) { Set_Trs(this, kRot, 1, f); }
void QvGeometry::Set_fRot_z(double f) { Set_Trs(this, kRot, 2, f); }
void QvGeometry::Set_fScale_x(double f) { Set_Trs(this, kScale, 0, f); }
void QvGeometry::Set_fScale_y(double f) { Set_Trs(this, kScale, 1, f); }
void QvGeometry::Set_fScale_z(double f) { Set_Trs(this, kScale, 2, f); }

// ---- Draw mode ----------------------------------------------------------------------------------

qvGeoDrawMode QvGeometry::Get_eGeoDrawMode() { return QvItemHost::Get_spItemHost()->Get_eGeoDrawMode(); }

void QvGeometry::Set_eGeoDrawMode(qvGeoDrawMode eMode) { QvItemHost::Get_spItemHost()->Set_eGeoDrawMode(eMode); }

// Switches the host's draw mode to shaded for the lifetime of the object. Without a top scene it
// changes nothing, and the destructor then restores nothing.
QvScopeGeoShaded::QvScopeGeoShaded()
    : m_eSavedMode(QV_GEODRAWMODE_SHADED), m_spGeometry(QvItemHost::Get_spItemHost()->Get_spTarget_Top_Geometry()) {
  if (!m_spGeometry) return;
  m_eSavedMode = QvGeometry::Get_eGeoDrawMode();
  QvGeometry::Set_eGeoDrawMode(QV_GEODRAWMODE_SHADED);
}

QvScopeGeoShaded::~QvScopeGeoShaded() {
  // The held pointer doubles as the sign that a mode was saved. Nested scopes must end in reverse
  // order, or an outer mode would be restored too early.
  if (m_spGeometry) QvGeometry::Set_eGeoDrawMode(m_eSavedMode);
}

// ---- Default children ---------------------------------------------------------------------------

boost::shared_ptr<QvMaterial> QvGeometry::GenDefaultMaterials() {
  QvItemVector& vspMaterials = m_avspRoots[QV_GEOROOT_MATERIAL];
  // Null here means that nothing was made, either because this is a child scene or because it
  // already has materials. A second call therefore adds no duplicates.
  if (!Get_bTopGeometry() || !vspMaterials.empty()) return {};
  boost::shared_ptr<QvMaterial> spFirst;
  // Walks the enum by number, so the default materials must stay consecutive from white to blue.
  // Their order becomes the index that Get_spMaterial takes.
  for (int e = QV_DEFAULTMATERIAL_WHITE; e <= QV_DEFAULTMATERIAL_BLUE; ++e) {
    const qvDefaultMaterial eMaterial = static_cast<qvDefaultMaterial>(e);
    const boost::shared_ptr<QvMaterial> spMaterial =
        Make<QvMaterial>(QvGeoUtils::Get_wszDefaultMaterial(eMaterial).c_str());
    double c[4] = {0.0, 0.0, 0.0, 1.0};
    QvGeoUtils::Get_cDefaultMaterial(eMaterial, c);
    // Alpha is forced to 1 again after the call, so a default material is opaque whatever alpha
    // was filled in.
    c[3] = 1.0;
    spMaterial->Set_cColor(QV_PATHPART_FILL, c);
    // Its lit sphere is drawn where it is first shown (a material's card in the scene's tree):
    // every new scene has these six, and the first lesson's start waited on their pictures.
    vspMaterials.push_back(spMaterial);
    if (!spFirst) spFirst = spMaterial;
  }
  return spFirst;
}

boost::shared_ptr<QvGrid> QvGeometry::Get_spGrid() {
  QvItemVector& vspGrids = m_avspRoots[QV_GEOROOT_GRID];
  // A grid already in the list is returned as it stands, and the world size is not touched. The
  // values below apply to a new grid alone.
  if (!vspGrids.empty()) return boost::dynamic_pointer_cast<QvGrid>(vspGrids.front());
  const boost::shared_ptr<QvGrid> spGrid = Make<QvGrid>();
  spGrid->m_fSize = 100.0;
  // Kept equal to the new grid's size, 100; change both together.
  m_systemInfo.m_fWorldSize = 100.0;
  spGrid->m_nLines = 10;
  Add(spGrid);
  return spGrid;
}

boost::shared_ptr<QvOrtho> QvGeometry::Get_spOrtho() {
  QvItemVector& vspOrthos = m_avspRoots[QV_GEOROOT_ORTHO];
  if (!vspOrthos.empty()) return boost::dynamic_pointer_cast<QvOrtho>(vspOrthos.front());
  const boost::shared_ptr<QvOrtho> spOrtho = Make<QvOrtho>();
  // The front viewpoint is set before the three zoom steps, so that they act on that view.
  spOrtho->Set_eViewpoint(QV_VIEWPOINT_ORTHO_FRONT, true);
  // The front view starts far enough out to show the whole instrument.
  for (int n = 0; n < 3; ++n) spOrtho->ZoomOut(false);
  spOrtho->adjustclipping = false;
  Add(spOrtho);
  return spOrtho;
}

void QvGeometry::PublishSceneBBox_ToViews() {
  const QvBBox box = m_bbox[QV_ITEMBBOX_OVERALL];
  QvOrtho::Set_SceneBBox(&box);
  QvCamera::Set_SceneBBox(&box);
  // Reads the list instead of calling Get_spGrid, which would add a grid to a scene without one.
  // The views then get a null grid. Both pointers are shared by all views of their class, so the
  // scene that published last decides.
  const boost::shared_ptr<QvGrid> spGrid =
      m_avspRoots[QV_GEOROOT_GRID].empty() ? nullptr : boost::dynamic_pointer_cast<QvGrid>(m_avspRoots[QV_GEOROOT_GRID].front());
  QvOrtho::m_spGrid = spGrid;
  QvCamera::m_spGrid = spGrid;
}

QvBBox* QvGeometry::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  // The range test covers negative numbers too, and null stands for a kind without a box.
  return zi >= 0 && zi < static_cast<int>(m_bbox.size()) ? &m_bbox[zi] : nullptr;
}

unsigned QvGeometry::Get_nItems(unsigned ziRoot) { return QvItemRoots::Get_nItems(m_avspRoots, ziRoot); }

boost::shared_ptr<QvItem> QvGeometry::Get_spItem(unsigned ziRoot, unsigned zi) {
  return QvItemRoots::Get_spItem(m_avspRoots, ziRoot, zi);
}

QvItemVector* QvGeometry::Get_pvspItems(unsigned ziRoot) { return QvItemRoots::Get_pvspItems(m_avspRoots, ziRoot); }

bool QvGeometry::Get_bEmptyItems(unsigned ziRoot) { return Get_nItems(ziRoot) == 0; }

boost::shared_ptr<QvMaterial> QvGeometry::Get_spMaterial(unsigned zi) {
  const QvItemVector& vspMaterials = m_avspRoots[QV_GEOROOT_MATERIAL];
  // Null for an index past the end as well as for an entry of another type.
  return zi < vspMaterials.size() ? boost::dynamic_pointer_cast<QvMaterial>(vspMaterials[zi]) : nullptr;
}

void QvGeometry::Set_spChildInstrument(const boost::shared_ptr<QvGeometry>& spInstrument) {
  // The link is weak and the child list holds the instrument. Passing null clears just the link:
  // an instrument already in the list stays there, and Get_spChildInstrument can still find it.
  m_wpChildInstrument = spInstrument;
  if (!spInstrument) return;
  QvItemVector& vspChildren = m_avspRoots[QV_GEOROOT_GEOMETRY];
  // Setting the same instrument again must not list it twice.
  if (std::find(vspChildren.begin(), vspChildren.end(), spInstrument) == vspChildren.end()) vspChildren.push_back(spInstrument);
  spInstrument->Set_spParentItem(weak_from_this().lock());
}

boost::shared_ptr<QvGeometry> QvGeometry::Get_spChildInstrument() {
  // The link is empty in a copied scene and after the instrument is gone; the first instrument in
  // the child list then serves.
  if (const boost::shared_ptr<QvGeometry> spLinked = m_wpChildInstrument.lock()) return spLinked;
  for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY])
    if (spChild && spChild->Get_bInstrument()) return boost::dynamic_pointer_cast<QvGeometry>(spChild);
  return {};
}

// ---- Camera -------------------------------------------------------------------------------------

QvId QvGeometry::Get_idViewCamera() const {
  const QvItemVector& vspCameras = m_avspRoots[QV_GEOROOT_CAMERA];
  // Asks without making a camera, unlike Get_spCamera. An ortho viewpoint or a missing camera
  // gives an empty id.
  if (m_eViewpoint != QV_VIEWPOINT_CAMERA || vspCameras.empty() || !vspCameras.front()) return QvId();
  return vspCameras.front()->m_id;
}

// A new scene looks at the origin from a corner, with a narrow lens and fixed clipping planes.
boost::shared_ptr<QvCamera> QvGeometry::Get_spCamera() {
  QvItemVector& vspCameras = m_avspRoots[QV_GEOROOT_CAMERA];
  // An existing camera is returned with its own settings; the values below shape a new one alone.
  if (!vspCameras.empty()) return boost::dynamic_pointer_cast<QvCamera>(vspCameras.front());
  const boost::shared_ptr<QvCamera> spCamera = Make<QvCamera>();
  spCamera->m_bAutoAdjustZ = false;
  spCamera->m_SafeFrame.m_bEnabled = false;
  // The position is 200 times the square root of 3, about 346 units, from the origin, which puts
  // the origin between the clipping planes at 0.1 and 600.
  spCamera->Set_vPose(QvVector4f(200.0, 200.0, 200.0), spCamera->Get_vTarget(), spCamera->Get_vUp());
  spCamera->Set_fFov(20.0);
  spCamera->Set_fZn(static_cast<double>(0.1f));
  spCamera->Set_fZf(600.0);
  Add(spCamera);
  return spCamera;
}

// ---- Keyframes ----------------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvGeometry::Get_spItemToDrive_ByKeyframe(qvKeyframe eKind) {
  // Camera and point light come from this scene, and the camera is made if missing. The next four
  // kinds are left to the host to choose. Any other kind gives null, which makes
  // AddDefaultKeyframe fail.
  switch (eKind) {
    case QV_KEYFRAME_CAMERA:
      return Get_spCamera();
    case QV_KEYFRAME_LIGHT:
      return Get_spLight_ByType(QV_LIGHT_POINT);
    case QV_KEYFRAME_TRANSFORM:
    case QV_KEYFRAME_VOLUME:
    case QV_KEYFRAME_COLOR:
    case QV_KEYFRAME_CELL:
      return QvItemHost::Get_spItemHost()->Get_spKeyframeItemToDrive(eKind);
    default:
      return {};
  }
}

void QvGeometry::Sync_mapKeyframes() {
  // Rebuilt from nothing, so removed keys vanish and moved keys are filed under their present
  // time. A key whose time changes stays under the old one until the next call.
  m_amapKeyframes.Clear();
  for (const boost::shared_ptr<QvItem>& spItem : m_avspRoots[QV_GEOROOT_KEYFRAME]) {
    const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem);
    if (!spKeyframe) continue;
    const int eKind = spKeyframe->Get_eKeyframeType();
    // The kind indexes the map array, hence the range test. Of two keys with the same kind and
    // time, the later one in the list takes the place in the map, though both stay in the list.
    if (eKind >= 0 && eKind < m_nKeyframeKinds) m_amapKeyframes[eKind][spKeyframe->Get_fTime()] = spKeyframe;
  }
}

boost::shared_ptr<QvGeoKeyframe> QvGeometry::Get_spGeoKeyframe_ByZindex(qvKeyframe eKind, unsigned n) {
  // Here n counts in order of time, not of insertion: with keys added at 4, 0 and 2, n = 1 gives
  // the key at 2. The map is read as it stands, so call Sync_mapKeyframes first if the list may
  // have changed.
  if (eKind < 0 || eKind >= m_nKeyframeKinds) return {};
  const auto& map = std::as_const(m_amapKeyframes)[eKind];
  if (n >= map.size()) return {};
  auto it = map.begin();
  std::advance(it, n);
  return it->second;
}

unsigned QvGeometry::Get_nNonEmpty_Keyframe_Types(std::vector<qvKeyframe>* pveKinds) {
  // Syncs first, so the count reflects the list as it is now. Kinds are appended to pveKinds,
  // which may be null and is not cleared.
  Sync_mapKeyframes();
  unsigned n = 0;
  for (int e = 0; e < m_nKeyframeKinds; ++e) {
    if (std::as_const(m_amapKeyframes)[e].empty()) continue;
    ++n;
    if (pveKinds) pveKinds->push_back(static_cast<qvKeyframe>(e));
  }
  return n;
}

bool QvGeometry::AddDefaultKeyframe(qvKeyframe eKind, double t) {
  if (!Get_bTopGeometry()) return false;
  // Looked up before any key is touched, so a kind with nothing to drive fails without changing
  // the keyframes. For the camera kind this may make the scene's camera.
  const boost::shared_ptr<QvItem> spItem = Get_spItemToDrive_ByKeyframe(eKind);
  if (!spItem) return false;
  Sync_mapKeyframes();
  // The earliest key of the kind is reused and moved to t, so repeated calls do not pile up keys.
  if (const boost::shared_ptr<QvGeoKeyframe> spFirst = Get_spGeoKeyframe_ByZindex(eKind, 0)) {
    spFirst->Init(eKind, t, spItem);
    return true;
  }
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = Make<QvGeoKeyframe>();
  // Initialised before it is added, so the key enters the scene with its kind, time and item
  // already set.
  spKeyframe->Init(eKind, t, spItem);
  Add(spKeyframe);
  return true;
}
