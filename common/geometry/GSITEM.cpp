// The item base's process-wide statics, its construction, copying and destruction, and the
// default bodies of the virtual interface: a kind that keeps no value of its own reads as having
// none (no points, no parents, no channels, no text, no colours, no observers).
//
// Sections:
// ---- Construction, copying, destruction ----
// ---- Hint, colour index, associated media entry and slide ----
// ---- Top geometry and instrument ----
// ---- Transform values ----
// ---- Image grid and pixels ----
// ---- Control points and vertices ----
// ---- Processing, selection, repetition, modified flag and rating ----
// ---- Sections, media kind, down-sampling and staff ----
// ---- Transform tree and parent container ----
// ---- Context, bounds, transform and gradient colour ----
// ---- Inspector: in GSITEM_INSPECTOR.cpp ----
// ---- Animation channels ----
// ---- Context-menu entries ----
// ---- Text, paths and hyperlink (names are in GSITEM_NAMES.cpp) ----
// ---- Drawing, texture shape, intersection, snapping and I/O vertices ----
// ---- Icons, 2D drawing, hit boxes and boxes ----
// ---- Change flags, keys, voicing and cycle page ----
// ---- Pattern, parents and generated note groups ----
// ---- Preview and edit mode ----
// ---- Song values ----
// ---- Child lists ----
// ---- Tab flip and animated flip ----
// ---- Chord instrument, text, lock, ids and patterns ----
// ---- Text cells, temporary item, slide-cell and 2D drawing ----
// ---- Frame meshes, drawing, movie resolution and GL unit ----
// ---- Layer style, shape, fill, colours, gradient, vignette, image track and user texture ----
// ---- Animator step, observers and parameter range ----
// ---- Drag handle, preview time and vertices by three indices ----
// ---- Metadata ----
// ---- Print-out, node draw mode and encoded id ----
#include "geometry/GSITEM.h"

#include "geometry/GSITEM_HOST.h"

#include <boost/filesystem/path.hpp>

namespace {

// Serials of the ordinary kinds start at 1; those of the user-interface controllers (128 and up)
// start at 0.
constexpr std::array<int, QV_ITEMTYPE_COUNT> StartCounts() {
  std::array<int, QV_ITEMTYPE_COUNT> a{};
  for (unsigned i = 0; i < QV_ITEMTYPE_COUNT; ++i) a[i] = i < 128 ? 1 : 0;
  return a;
}

}  // namespace

// Constant-initialised, so items built during another unit's static initialisation see them.
std::array<int, QV_ITEMTYPE_COUNT> QvItem::m_nAllocCount = StartCounts();
std::array<int, QV_ITEMTYPE_COUNT> QvItem::m_nNameCount = StartCounts();
bool QvItem::m_bUseModifiedFlag = true;
bool QvItem::m_bGenDefaultChildren = true;
int& QvItem::m_ePipeMode = QvPipelineQV::m_ePipeMode;
float QvItem::m_fGlobalLightPos[8][3] = {};
int QvItem::m_nglobal_lights = 0;
int QvItem::m_eSystemState = 0;
std::atomic<int> QvItem::m_nMutexCount(0);
qvSectionTrack QvItem::m_eTargetSectionTrack = QV_SECTIONTRACK_LYRICS;
qvPatternUse QvItem::m_eTargetPatternUse = QV_PATTERNUSE_DRUMS;

// The objects with constructors, in the order they are built.
QvSystemInfo QvItem::m_systemInfo;
QvAnimInfo QvItem::m_animInfo;
QvPipelineQV QvItem::m_pipelineQV;
QvPipelineGL QvItem::m_pipelineGL;
QvVector4f QvItem::m_vGlobalViewDir(0.0, 0.0, 0.0, 1.0);
const std::wstring QvItem::m_wszEmpty;

// ---- Construction, copying, destruction ---------------------------------------------------------

QvItem::QvItem(qvItemType eType)
    : boost::enable_shared_from_this<QvItem>(),
      m_eColorIndex(QV_COLORINDEX_BLACK),
      m_bSelected(false),
      m_bVisible(true),
      m_bFrozen(false),
      m_bModified(false),
      m_eRating(QV_RATING_NONE),
      m_eSectionTrack(QV_SECTIONTRACK_LYRICS),
      m_ziSubIndex(0),
      m_pvpParentContainer(nullptr),
      m_bConnectorSource(false),
      m_bChainVisited(false),
      m_bMuted(false) {
  m_id.m_eType = eType;
  m_id.m_ziIndex = static_cast<std::uint32_t>(m_nAllocCount[eType]++);
  Init_fBeats();
  ++m_nNameCount[eType];
}

QvItem::QvItem(const QvItem& source)
    : boost::enable_shared_from_this<QvItem>(),
      m_eColorIndex(source.m_eColorIndex),
      m_bSelected(source.m_bSelected),
      m_bVisible(source.m_bVisible),
      m_bFrozen(source.m_bFrozen),
      m_bModified(source.m_bModified),
      m_eRating(source.m_eRating),
      m_eSectionTrack(source.m_eSectionTrack),
      m_ziSubIndex(source.m_ziSubIndex),
      m_tree(source.m_tree),
      m_pvpParentContainer(nullptr),
      m_bConnectorSource(source.m_bConnectorSource),
      m_bChainVisited(false),
      m_bMuted(source.m_bMuted),
      m_mContext(source.m_mContext) {
  const qvItemType eType = source.m_id.m_eType;
  m_id.m_eType = eType;
  m_id.m_ziIndex = static_cast<std::uint32_t>(m_nAllocCount[eType]++);
  m_id.m_eParentType = source.m_id.m_eParentType;
  m_id.m_ziParentIndex = source.m_id.m_ziParentIndex;
  // A copy leads from the same connector; its entry, slide, turntable and neighbours are its own.
  if (source.Links().m_spConnector) Edit_Links().m_spConnector = source.Links().m_spConnector;
  Init_fBeats();
  for (unsigned k = QV_ITEMBEAT_RELATIVE_TIME; k <= QV_ITEMBEAT_PAD_END; ++k) m_fBeat[k] = source.m_fBeat[k];
  ++m_nNameCount[eType];
}

QvItem& QvItem::operator=(const QvItem& source) {
  if (this == &source) return *this;
  m_eColorIndex = source.m_eColorIndex;
  m_bSelected = source.m_bSelected;
  m_bVisible = source.m_bVisible;
  m_bFrozen = source.m_bFrozen;
  m_bModified = source.m_bModified;
  m_eRating = source.m_eRating;
  m_eSectionTrack = source.m_eSectionTrack;
  m_ziSubIndex = source.m_ziSubIndex;
  Init_fBeats();
  for (unsigned k = QV_ITEMBEAT_RELATIVE_TIME; k <= QV_ITEMBEAT_PAD_END; ++k) m_fBeat[k] = source.m_fBeat[k];
  m_tree = source.m_tree;
  if (m_pLinks || source.Links().m_spConnector) Edit_Links().m_spConnector = source.Links().m_spConnector;
  m_bConnectorSource = source.m_bConnectorSource;
  m_bMuted = source.m_bMuted;
  m_mContext = source.m_mContext;
  m_id.m_eParentType = source.m_id.m_eParentType;
  m_id.m_ziParentIndex = source.m_id.m_ziParentIndex;
  m_pvpParentContainer = nullptr;
  return *this;
}

QvItem::~QvItem() {
  ColorMap_Release(m_id);
  --m_nNameCount[m_id.m_eType];
}

void QvItem::Cleanup() { m_pipelineQV.Cleanup(); }

// ---- Hint, colour index, associated media entry and slide ---------------------------------------

std::wstring QvItem::Get_wszHint() { return m_wszHint; }
void QvItem::Set_wszHint(const wchar_t* wszHint) { m_wszHint = wszHint ? wszHint : L""; }
qvColorIndex QvItem::Get_eColorIndex() { return m_eColorIndex; }
void QvItem::Set_eColorIndex(qvColorIndex eColorIndex) {
  if (eColorIndex == m_eColorIndex) return;
  m_eColorIndex = eColorIndex;
  Set_bModified(true);
}
boost::shared_ptr<QvMediaEntry> QvItem::Get_spAssociatedMediaEntry() { return Links().m_spAssociatedMediaEntry.lock(); }
void QvItem::Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spMediaEntry) {
  if (m_pLinks || spMediaEntry) Edit_Links().m_spAssociatedMediaEntry = spMediaEntry;
}
void QvItem::Set_spAssociatedSlide(boost::shared_ptr<QvSlide> spSlide) {
  if (m_pLinks || spSlide) Edit_Links().m_spAssociatedSlide = spSlide;
}

// ---- Top geometry and instrument ----------------------------------------------------------------

bool QvItem::Get_bTopGeometry() { return false; }
bool QvItem::Get_bInstrument() { return false; }
void QvItem::Set_bInstrument(bool) {}

// ---- Transform values ---------------------------------------------------------------------------

boost::shared_ptr<QvTransform> QvItem::Get_spTransform() { return {}; }
void QvItem::Set_spTransform(boost::shared_ptr<QvTransform>) {}
QvVector4f QvItem::Get_vTranslation() { return QvVector4f(0.0, 0.0, 0.0, 1.0); }
void QvItem::Get_vTranslation(double*, double*, double*) {}
void QvItem::Set_vTranslation(double, double, double, bool) {}
void QvItem::Set_vTranslation(QvVector4f*, bool) {}
double* QvItem::Get_pfT(qv3DCoord) { return nullptr; }
QvVector4f QvItem::Get_vRotation() { return QvVector4f(0.0, 0.0, 0.0, 1.0); }
void QvItem::Get_vRotation(double*, double*, double*) {}
void QvItem::Set_vRotation(double, double, double) {}
void QvItem::Set_vRotation(QvVector4f*) {}
double* QvItem::Get_pfR(qv3DCoord) { return nullptr; }
QvVector4f QvItem::Get_vScale() { return QvVector4f(0.0, 0.0, 0.0, 1.0); }
void QvItem::Get_vScale(double*, double*, double*) {}
void QvItem::Set_vScale(double, double, double) {}
void QvItem::Set_vScale(QvVector4f*) {}
double* QvItem::Get_pfS(qv3DCoord) { return nullptr; }

// ---- Image grid and pixels ----------------------------------------------------------------------

unsigned QvItem::Get_nNx() { return 0; }
void QvItem::Set_nNx(unsigned) {}
unsigned QvItem::Get_nNy() { return 0; }
void QvItem::Set_nNy(unsigned) {}
void QvItem::Get_cPixel(unsigned, unsigned, double*) {}
void QvItem::Set_cPixel(double*, unsigned, unsigned) {}
bool QvItem::ReadImage(const wchar_t*, qvImage, float) { return true; }
bool QvItem::WriteImage(const wchar_t*, qvImage, float) { return true; }

// ---- Control points and vertices ----------------------------------------------------------------

namespace {

struct qvPointGrid {
  int xpts, ypts;
};

// The control-point grid through which the base transforms and bounds an item, by kind.
qvPointGrid PointGrid(qvItemType eType) {
  switch (eType) {
    case QV_ITEMTYPE_IOVERTEX:
    case QV_ITEMTYPE_POINT:
      return {1, 1};
    case QV_ITEMTYPE_CURVE:
      return {4, 1};
    case QV_ITEMTYPE_SURFACE:
    case QV_ITEMTYPE_POLYMESH:
      return {4, 4};
    case QV_ITEMTYPE_CAMERA:
    case QV_ITEMTYPE_LIGHT:
      return {2, 1};
    default:
      return {0, 0};
  }
}

}  // namespace

int QvItem::Get_xpts() { return PointGrid(m_id.m_eType).xpts; }
int QvItem::Get_ypts() { return PointGrid(m_id.m_eType).ypts; }
void QvItem::Get_vVertex(QvVector4f*, int, int, qvPtDomain) {}
void QvItem::Set_vVertex(QvVector4f*, int, int, qvPtDomain) {}
void QvItem::Get_vVertex(double*, double*, double*, int, int, qvPtDomain) {}
void QvItem::Set_vVertex(double, double, double, int, int, qvPtDomain) {}
unsigned QvItem::Get_nPoints() { return 0; }
boost::shared_ptr<QvPoint> QvItem::Get_spPoint(unsigned) { return {}; }
void QvItem::Add_spPoint(boost::shared_ptr<QvPoint>) {}
std::vector<boost::shared_ptr<QvPoint>>* QvItem::Get_pvspPoints() { return nullptr; }
boost::shared_ptr<QvPoint> QvItem::Get_spPoint(int, int) { return {}; }
void QvItem::Set_spPoint(boost::shared_ptr<QvPoint>, int, int) {}
void QvItem::UpdateFromPoints() {}

// ---- Processing, selection, repetition, modified flag and rating --------------------------------

void QvItem::Set_bApproxUpdateFlag(bool) {}
bool QvItem::Process() { return true; }
void QvItem::Set_bSelected(bool bSelected) { m_bSelected = bSelected; }
bool QvItem::Get_bParentSelected() { return false; }
bool QvItem::Get_bRepeated() { return false; }
bool QvItem::Get_bParentRepeated() { return false; }
bool QvItem::Get_bModified() { return m_bModified; }
void QvItem::Set_bModified(bool bModified) {
  if (m_bUseModifiedFlag) m_bModified = bModified;
}
qvRating QvItem::Get_eRating() { return m_eRating; }
void QvItem::Set_eRating(qvRating eRating) {
  if (eRating == m_eRating) return;
  m_eRating = eRating;
  Set_bModified(true);
}

// ---- Sections, media kind, down-sampling and staff ----------------------------------------------

bool QvItem::Get_vbSections(std::vector<bool>&) { return false; }
void QvItem::Set_vbSections(std::vector<bool>&) {}
qvMedia QvItem::Get_eMedia() { return QV_MEDIA_SLIDE; }
void QvItem::Set_eMedia(qvMedia) {}
bool QvItem::UpdateDownSampleBuffer() { return true; }
bool QvItem::Draw_GL_DownSamples(boost::shared_ptr<QvRegion>, float, float, float, float, float, float, double*) {
  return true;
}
qvStaff QvItem::Get_eStaff() { return QV_STAFF_TREBLE_CLEF; }
void QvItem::Set_eStaff(qvStaff) {}

// ---- Transform tree and parent container --------------------------------------------------------

void QvItem::Update_mTransformTree(QvMatrix4f*) {}
QvItemVector* QvItem::Get_pvpParentContainer() { return m_pvpParentContainer; }
void QvItem::Set_pvpParentContainer(QvItemVector* pvpContainer) { m_pvpParentContainer = pvpContainer; }
unsigned QvItem::Get_nEntriesInContainer() {
  return m_pvpParentContainer ? static_cast<unsigned>(m_pvpParentContainer->size()) : 0u;
}

// ---- Context, bounds, transform and gradient colour ---------------------------------------------
// Update_mContext, the bounds, the transforms and the gradient colour are in GSITEM_TRANSFORM.cpp.

QvMatrix4f QvItem::Get_mContext() { return m_mContext.Get(); }
QvMatrix4f* QvItem::Get_mContextPtr() { return &m_mContext.Edit(); }

// ---- Inspector: in GSITEM_INSPECTOR.cpp ---------------------------------------------------------

// ---- Animation channels -------------------------------------------------------------------------
// The base has no channel list and makes and binds no channels; recording, applying and matching
// are in GSITEM_CHANNELS.cpp.

std::vector<boost::shared_ptr<QvGeoChannel>>* QvItem::Get_pvspGeoChannels() { return nullptr; }
bool QvItem::GeoChannels_Bind(boost::shared_ptr<QvGeoChannel>) { return true; }
bool QvItem::GeoChannels_Create(bool, boost::shared_ptr<QvGeoKeyframe>) { return true; }

// ---- Context-menu entries -----------------------------------------------------------------------

bool QvItem::Get_bContextExist() { return false; }
void QvItem::Get_wszContextEntries(std::vector<std::wstring>&, unsigned&) {}
void QvItem::Set_ziSelContextEntry(unsigned) {}

// ---- Text, paths and hyperlink (names are in GSITEM_NAMES.cpp) ----------------------------------

std::wstring QvItem::Get_wszText() const { return std::wstring(); }
void QvItem::Set_wszText(const wchar_t*) {}
boost::filesystem::path QvItem::Get_wfsPath() { return boost::filesystem::path(); }
void QvItem::Set_wfsPath(boost::filesystem::path) {}
// Paths relative to a folder are in GSITEM_METADATA.cpp.
bool QvItem::Get_bEnableHyperlink() { return false; }
void QvItem::Set_bEnableHyperlink(bool) {}
std::wstring QvItem::Get_wszHyperlink() { return std::wstring(); }
void QvItem::Set_wszHyperlink(const wchar_t*) {}
void QvItem::Reset_wszHyperlink() { Set_wszHyperlink(L""); }

// ---- Drawing, texture shape, intersection, snapping and I/O vertices ----------------------------
// The scene form of Draw_GL is in GSITEM_TRANSFORM.cpp.

boost::shared_ptr<QvTexShape> QvItem::Get_spTexShape() { return {}; }
void QvItem::Set_spTexShape(boost::shared_ptr<QvTexShape>) {}
bool QvItem::ContributeToBBox_Node(QvBBox*) { return true; }
bool QvItem::Intersect(QvRay*, QvIsectPt*, bool, bool) { return false; }
void QvItem::Collect(QvVector4f*, QvMatrix4f*) {}
void QvItem::Restore(int, int, QvVector4f*, QvMatrix4f*) {}
bool QvItem::MoveCoincidentCtl(QvVector4f*, QvVector4f*) { return false; }
bool QvItem::GetSnappedPoint(QvVector4f*, int, int, int, int, double*, QvVector4f*, boost::shared_ptr<QvItem>*, int*) {
  return true;
}
void QvItem::CollectSnappedPoint(int, QvVector4f*) {}
unsigned QvItem::Get_nIOVertices() { return 0; }
boost::shared_ptr<QvIOVertex> QvItem::Get_spIOVertex(unsigned) { return {}; }
void QvItem::Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex>) {}
void QvItem::Get_spIOVertex_ForWrite(qvIOVertex, unsigned, unsigned, boost::shared_ptr<QvIOVertex>&) {}
void QvItem::Clear_spIOVertices() {}

// ---- Icons, 2D drawing, hit boxes and boxes -----------------------------------------------------

void QvItem::DrawMicroIcon_GL(bool, qvFloatingBox, qvInstrStyle, float, float, float, float, float, float, float,
                              float, float, float, float) {}
bool QvItem::Draw_GL(float, float, float, float, bool, float, QvSliderData*) { return true; }
void QvItem::DrawIcon_GL(float, float, float, float, float, float, bool, bool, bool) {}
bool QvItem::OnHitBBox(float, float, qvMouseAction) { return false; }
void QvItem::Draw_Screen_HitBBox() {}
void QvItem::OnActionPopupDone(unsigned, unsigned) {}
QvBBox* QvItem::Get_pbbox(qvItemBBox) { return nullptr; }

// ---- Change flags, keys, voicing and cycle page -------------------------------------------------

bool QvItem::Get_bChanged(qvItemChange) { return false; }
void QvItem::Set_bChanged(qvItemChange, bool) {}
bool QvItem::Get_bSomethingChanged() {
  for (int k = 0; k < QV_ITEMCHANGE_COUNT; ++k)
    if (Get_bChanged(static_cast<qvItemChange>(k))) return true;
  return false;
}
void QvItem::Reset_bChanged() {
  for (int k = 0; k < QV_ITEMCHANGE_COUNT; ++k) Set_bChanged(static_cast<qvItemChange>(k), false);
}
bool QvItem::OnKey(unsigned, unsigned) { return false; }
void QvItem::CycleVoicing(qvStepSign) {}
std::wstring QvItem::Get_wszCyclePage() { return std::wstring(); }

// ---- Pattern, parents and generated note groups -------------------------------------------------

boost::shared_ptr<QvPattern> QvItem::Get_spPattern() { return {}; }
boost::shared_ptr<QvVoxLine> QvItem::Get_spParentVoxLine() { return {}; }
void QvItem::Set_spParentVoxLine(boost::shared_ptr<QvVoxLine>) {}
boost::shared_ptr<QvChange> QvItem::Get_spParentChange() { return {}; }
void QvItem::Set_spParentChange(boost::shared_ptr<QvChange>) {}
boost::shared_ptr<QvSection> QvItem::Get_spParentSection() { return {}; }
void QvItem::Set_spParentSection(boost::shared_ptr<QvSection>) {}
boost::shared_ptr<QvStaff> QvItem::Get_spParentStaff() { return {}; }
void QvItem::Set_spParentStaff(boost::shared_ptr<QvStaff>) {}
boost::shared_ptr<QvNotation> QvItem::Get_spParentNotation() { return {}; }
void QvItem::Set_spParentNotation(boost::shared_ptr<QvNotation>) {}
boost::shared_ptr<QvSlide> QvItem::Get_spParentSlide() { return {}; }
void QvItem::Set_spParentSlide(boost::shared_ptr<QvSlide>) {}
boost::shared_ptr<QvItem> QvItem::Get_spParentItem() { return {}; }
void QvItem::Set_spParentItem(boost::shared_ptr<QvItem>) {}
std::wstring QvItem::Get_wszOrganizeParam(qvOrganizeColumn) { return std::wstring(); }
boost::shared_ptr<QvNoteGroup> QvItem::Get_spNoteGroup_GENERATED(qvStaff) { return {}; }
void QvItem::Set_spNoteGroup_GENERATED(qvStaff, boost::shared_ptr<QvNoteGroup>) {}

// ---- Preview and edit mode ----------------------------------------------------------------------

bool QvItem::GenPreview(boost::shared_ptr<QvGLUnit>&, boost::shared_ptr<QvGLTexture>&, boost::shared_ptr<QvGLTexture>&,
                        std::vector<bool>*) {
  return true;
}
bool QvItem::OnEnteringEdit() { return true; }
bool QvItem::OnExitingEdit() { return true; }

// ---- Song values --------------------------------------------------------------------------------

boost::shared_ptr<QvTags> QvItem::Get_spTags() { return {}; }
boost::shared_ptr<QvProgression> QvItem::Get_spProgression() { return {}; }
qvNote QvItem::Get_eNote() { return QV_NOTE_PITCHCLASS_C; }
void QvItem::Set_eNote(qvNote) {}
unsigned QvItem::Get_ziFret() { return 0; }
void QvItem::Set_ziFret(unsigned) {}
unsigned QvItem::Get_ziString() { return 0; }
void QvItem::Set_ziString(unsigned) {}
unsigned QvItem::Get_ziIndexWithinPart() { return 0; }
void QvItem::Set_ziIndexWithinPart(unsigned) {}
qvChangeHandling QvItem::Get_eChangeHandling() { return QV_CHANGEHANDLING_DIRECT; }
void QvItem::Set_eChangeHandling(qvChangeHandling) {}
void QvItem::CycleRootNote(qvStepSign, bool) {}
qvDegree QvItem::Get_eDegree() { return QV_DEGREE_UNASSIGNED; }
void QvItem::Set_eDegree(qvDegree) {}
qvOctave QvItem::Get_eOctave() { return QV_OCTAVE_MINUS1; }
void QvItem::Set_eOctave(qvOctave) {}
qvAccidental QvItem::Get_eAccidental() { return QV_ACCIDENTAL_NATURAL; }
void QvItem::Set_eAccidental(qvAccidental) {}
qvMinorBias QvItem::Get_eMinorBias() { return QV_MINORBIAS_NATURAL; }
void QvItem::Set_eMinorBias(qvMinorBias) {}
qvConstraint QvItem::Get_eConstraint() { return QV_CONSTRAINT_IN_KEY; }
void QvItem::Set_eConstraint(qvConstraint) {}
void QvItem::Apply_eChangeHandling() {}
bool QvItem::Get_bNodeOpen() { return false; }
void QvItem::Set_bNodeOpen(bool) {}

// ---- Child lists --------------------------------------------------------------------------------

unsigned QvItem::Get_nRoots() { return 0; }
unsigned QvItem::Get_nItems(unsigned) { return 0; }
boost::shared_ptr<QvItem> QvItem::Get_spItem(unsigned, unsigned) { return {}; }
QvItemVector* QvItem::Get_pvspItems(unsigned) { return nullptr; }
bool QvItem::Get_bEmptyItems(unsigned) { return true; }
bool QvItem::Get_bItemNodeVisible(unsigned) { return true; }

// ---- Tab flip and animated flip -----------------------------------------------------------------

bool QvItem::Get_bTabFlipped() { return false; }
void QvItem::Set_bTabFlipped(bool) {}
bool* QvItem::Get_pbTabFlipped() { return nullptr; }
void QvItem::Toggle_bTabFlipped() { Set_bTabFlipped(!Get_bTabFlipped()); }
bool QvItem::Get_bSelected_And_bTabFlipped() { return m_bSelected && Get_bTabFlipped(); }
float QvItem::Get_fAnimatedFlip() { return 0.0f; }
void QvItem::Set_fAnimatedFlip(float) {}
float* QvItem::Get_pfAnimatedFlip() { return nullptr; }
unsigned QvItem::Get_nAnimatedFLipSteps() { return 12; }

// ---- Chord instrument, text, lock, ids and patterns ---------------------------------------------

qvChordInstrument QvItem::Get_eChordInstrument() { return QV_CHORDINSTRUMENT_KEYBOARD; }
void QvItem::Set_eChordInstrument(qvChordInstrument) {}
bool QvItem::Get_bLocked() { return false; }
void QvItem::Set_bLocked(bool) {}
void QvItem::UpdateChildrenIds() {}
bool QvItem::UpdateUserPattern() { return true; }
void QvItem::Get_ziPattern(unsigned*, unsigned*) {}
void QvItem::Set_ziPattern(unsigned, unsigned) {}
bool QvItem::Get_bUserPattern() { return false; }

// ---- Text cells, temporary item, slide-cell and 2D drawing --------------------------------------

boost::shared_ptr<QvTextCell> QvItem::Get_spTextCell(qvTextElement) { return {}; }
void QvItem::Set_spTextCell(qvTextElement, boost::shared_ptr<QvTextCell>) {}
std::wstring QvItem::Get_wszTextCell(qvTextElement, unsigned, qvChordNotation) { return std::wstring(); }
bool QvItem::Set_wszTextCell(qvTextElement, unsigned, qvChordNotation, const wchar_t*) { return true; }
boost::shared_ptr<QvItem> QvItem::Get_spTemp() { return {}; }
bool QvItem::DrawSlideCell_GL(float, float, float, float, qvInstrument, bool, unsigned, float,
                              boost::shared_ptr<QvSlideCell>) {
  return true;
}
bool QvItem::DrawSlideCell_GL(boost::shared_ptr<QvChange>, float, float, float, float, float,
                              boost::shared_ptr<QvSlideCell>) {
  return true;
}
bool QvItem::Draw_AGG(float, float, float, float, boost::shared_ptr<QvDrawing>, qvInstrument, bool, unsigned, bool) {
  return true;
}
bool QvItem::Draw_AGG(boost::shared_ptr<QvChange>, float, float, float, float, float, bool,
                      boost::shared_ptr<QvDrawing>) {
  return true;
}

// ---- Frame meshes, drawing, movie resolution and GL unit ----------------------------------------
// Kinds with frame meshes keep them; their upkeep is in GSITEM_FRAMEMESH.cpp, the box aspect ratio
// in GSITEM_TRANSFORM.cpp.

boost::shared_ptr<QvPolyMesh> QvItem::Get_spFrameMesh(qvFrameMesh) { return {}; }
void QvItem::Set_spFrameMesh(qvFrameMesh, boost::shared_ptr<QvPolyMesh>) {}
boost::shared_ptr<QvDrawing> QvItem::Get_spDrawing() { return {}; }
void QvItem::Set_spDrawing(boost::shared_ptr<QvDrawing>) {}
qvMovieResolution QvItem::Get_eMovieResolution() { return QV_MOVIERESOLUTION_SD_PAL_DV; }
boost::shared_ptr<QvGLUnit> QvItem::Get_spGLUnit() { return {}; }
void QvItem::Set_spGLUnit(boost::shared_ptr<QvGLUnit>) {}

// ---- Layer style, shape, fill, colours, gradient, vignette, image track and user texture --------

void QvItem::Get_spLayerStyle(boost::shared_ptr<QvLayerStyle>) {}
void QvItem::Set_spLayerStyle(boost::shared_ptr<QvLayerStyle>) {}
qvDrawingShape QvItem::Get_eDrawingShape() { return QV_DRAWINGSHAPE_NONE; }
void QvItem::Set_eDrawingShape(qvDrawingShape) {}
qvDrawingFill QvItem::Get_eFill(qvPathPart) { return QV_DRAWINGFILL_NONE; }
void QvItem::Set_eFill(qvPathPart, qvDrawingFill) {}
const QvColorRgba& QvItem::Get_kColor(qvPathPart) { return QvColorRgba::m_kColorNull; }
void QvItem::Set_kColor(qvPathPart, QvColorRgba&) {}
void QvItem::Get_cColor(qvPathPart, double*) {}
void QvItem::Set_cColor(qvPathPart, double*) {}
float QvItem::Get_kColor_r(qvPathPart) { return 0.0f; }
float QvItem::Get_kColor_g(qvPathPart) { return 0.0f; }
float QvItem::Get_kColor_b(qvPathPart) { return 0.0f; }
float QvItem::Get_kColor_a(qvPathPart) { return 0.0f; }
void QvItem::Set_kColor_r(qvPathPart, float) {}
void QvItem::Set_kColor_g(qvPathPart, float) {}
void QvItem::Set_kColor_b(qvPathPart, float) {}
void QvItem::Set_kColor_a(qvPathPart, float) {}
unsigned QvItem::Get_nGradientColors() { return 0; }
const QvColorRgba& QvItem::Get_cGradientColor(unsigned) { return QvColorRgba::m_kColorNull; }
void QvItem::Get_cGradientColor(unsigned, double*) {}
void QvItem::Set_cGradientColor(unsigned, double*) {}
void QvItem::Add_cGradientColor(QvColorRgba&) {}
std::vector<QvColorRgba>* QvItem::Get_pvpGradientColors() { return nullptr; }
unsigned QvItem::Get_nGradientTs() { return 0; }
float QvItem::Get_fGradientT(unsigned) { return 0.0f; }
void QvItem::Set_fGradientT(unsigned, float) {}
void QvItem::Add_fGradientT(float) {}
std::vector<float>* QvItem::Get_pvpGradientTs() { return nullptr; }
float QvItem::Get_fGradientAngle() { return 0.0f; }
void QvItem::Set_fGradientAngle(float) {}
// A process-wide centre of its own for each of the two defaults.
QvVector4f& QvItem::Get_vGradientCenter_t() {
  static QvVector4f s_vCenter(0.5, 0.5, 0.5, 1.0);
  return s_vCenter;
}
void QvItem::Set_vGradientCenter_t(QvVector4f&) {}
float QvItem::Get_fGradientRadius_t() { return 1.0f; }
void QvItem::Set_fGradientRadius_t(float) {}
void QvItem::Get_fGradientPts(float*, float*, float*, float*) {}
void QvItem::Set_fGradientPts(float, float, float, float) {}
QvVector4f& QvItem::Get_vVignetteCenter_t() {
  static QvVector4f s_vCenter(0.5, 0.5, 0.5, 1.0);
  return s_vCenter;
}
void QvItem::Set_vVignetteCenter_t(QvVector4f&) {}
float QvItem::Get_fVignetteRadius_t() { return 1.0f; }
void QvItem::Set_fVignetteRadius_t(float) {}
boost::shared_ptr<QvTrack> QvItem::Get_spImageTrack() { return {}; }
void QvItem::Set_spImageTrack(boost::shared_ptr<QvTrack>, bool) {}
boost::shared_ptr<QvMediaEntry> QvItem::Get_spImageMediaEntry() { return {}; }
void QvItem::Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry>, bool) {}
// The media kind of the image media entry; 3 (Image) without one.
qvMedia QvItem::Get_spImageMediaEntry_eMedia() {
  const boost::shared_ptr<QvItem> spEntry = QvItemHost::Get_spItemHost()->Get_spMediaEntryItem(Get_spImageMediaEntry());
  return spEntry ? spEntry->Get_eMedia() : QV_MEDIA_IMAGE;
}
qvSlideUserTex QvItem::Get_eSlideUserTex() { return QV_SLIDEUSERTEX_NONE; }
void QvItem::Set_eSlideUserTex(qvSlideUserTex) {}

// ---- Animator step, observers and parameter range -----------------------------------------------

void QvItem::OnAnimatorStep(float) {}
unsigned QvItem::Get_nObservers() { return 0; }
boost::shared_ptr<QvItem> QvItem::Get_spObserver(unsigned) { return {}; }
void QvItem::Add_spObserver(boost::shared_ptr<QvItem>) {}
void QvItem::Clear_spObservers() {}
bool QvItem::Find_spObserver(boost::shared_ptr<QvItem>) { return false; }
void QvItem::Remove_spObserver(boost::shared_ptr<QvItem>) {}
QvItemVector* QvItem::Get_pvspObservers() { return nullptr; }
double QvItem::Get_ftmin() { return 0.0; }
void QvItem::Set_ftmin(double) {}
double QvItem::Get_ftmax() { return 1.0; }
void QvItem::Set_ftmax(double) {}

// ---- Drag handle, preview time and vertices by three indices ------------------------------------
// The drag-handle influence is in GSITEM_TRANSFORM.cpp, the preview file time in
// GSITEM_METADATA.cpp.

boost::shared_ptr<QvDragHandle> QvItem::Get_spDragHandle(qvDragHandle) { return {}; }
void QvItem::Get_vVertex(QvVector4f*, int, int, int, bool) {}
void QvItem::Set_vVertex(QvVector4f*, int, int, int) {}
void QvItem::Get_vVertex(double*, double*, double*, int, int, int, bool) {}
void QvItem::Set_vVertex(double, double, double, int, int, int) {}

// ---- Metadata -----------------------------------------------------------------------------------
// The base keeps no metadata; the texts built on it are in GSITEM_METADATA.cpp.

unsigned QvItem::Get_nMetadata() { return 0; }
bool QvItem::Get_wszMetadata(unsigned, std::wstring&, std::wstring&) { return false; }
bool QvItem::Get_wszMetadata(const wchar_t*, std::wstring&) { return false; }
void QvItem::Set_wszMetadata(const wchar_t*, const wchar_t*) {}

// ---- Print-out, node draw mode and encoded id ---------------------------------------------------
// The encoded id is in GSITEM_ENCODED_ID.cpp.

void QvItem::Get_wszPrintOut(const wchar_t*, int, bool, std::wstring*) {}
bool QvItem::Get_bNodeDrawMode() { return false; }
