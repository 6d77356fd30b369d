// QvItem, the common base of every document, scene and user-interface object: identity and the
// per-kind counters, the state all kinds share, the ordered virtual interface through which
// subsystems reach each other's items, names, beats, and the container and tree operations.
//
// Sections:
// ---- Process-wide statics ----
// ---- Construction ----
// ---- Virtual interface, in its fixed order ----
// ---- Type vocabulary (GSITEM_TYPES.cpp) ----
// ---- Encoded ids (GSITEM_ENCODED_ID.cpp) ----
// ---- Identity ----
// ---- Names (GSITEM_NAMES.cpp) ----
// ---- Beats (GSITEM_BEATS.cpp) ----
// ---- Metadata keys and relative paths (GSITEM_METADATA.cpp) ----
// ---- Containers (GSITEM_CONTAINERS.cpp) ----
// ---- Tree navigation (GSITEM_CONTAINERS.cpp) ----
// ---- Targets and drag and drop (GSITEM_TARGETS.cpp) ----
// ---- Colour-id picking (GSITEM_SELECT_BY_COLOR.cpp) ----
// ---- Transform, bounds and GL state (GSITEM_TRANSFORM.cpp) ----
// ---- Animation channel set (GSITEM_CHANNELS.cpp) ----
// ---- Off-screen previews and shared GL units (GSITEM_FBO_PREVIEW.cpp) ----
// ---- Node drawing (GSITEM_DRAW_NODES.cpp) ----
// ---- Helpers for a kind's overrides (GSITEM_MAKE.h, GSITEM_MAKE.cpp) ----
// ---- Data members ----
#pragma once

#include "basics/QvAnimInfo.h"
#include "basics/QvColorRgba.h"
#include "geometry/GSITEM_ENUMS.h"
#include "geometry/GSITEM_LAZY.h"
#include "geometry/GSITEM_MATRIX.h"
#include "geometry/GSITEM_TYPES.h"
#include "geometry/QvSystemInfo.h"
#include "maths/MMATRIXH.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "maths/MPIPELINE.h"
#include "maths/MVECTOR.h"

#include <atomic>
#include <boost/enable_shared_from_this.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace boost {
namespace filesystem {
class path;
}
namespace uuids {
struct uuid;
}
}  // namespace boost

class QvBBox;
class QvChange;
class QvConnector;
class QvDragHandle;
class QvDrawing;
class QvGLTexture;
class QvGLUnit;
class QvGeoChannel;
class QvGeoKeyframe;
class QvGeoPole;
class QvGeometry;
class QvIOVertex;
class QvInspectorEntry;
class QvInspectorSheet;
class QvIsectPt;
class QvLayerStyle;
class QvMediaEntry;
class QvNotation;
class QvNoteGroup;
class QvPattern;
class QvPlane;
class QvPoint;
class QvPolyMesh;
class QvProgression;
class QvRay;
class QvRegion;
class QvSection;
class QvSlide;
class QvSlideCell;
class QvSliderData;
class QvStaff;
class QvTags;
class QvTextCell;
class QvTexShape;
class QvTrack;
class QvTransform;
class QvTurntable;
class QvVoxLine;
struct QvPARENT_DRAW_STRUCT;
class QvSelectContext;
enum qvSelMethod : int;
enum qvColorComp : int;

// What Get_bCheckForCollision measures in (beats, or the parameter t) and which neighbour stops a
// move.
enum qvCollisionSpace : int { QV_COLLISIONSPACE_BEATS = 0, QV_COLLISIONSPACE_T = 1 };
enum qvCollisionBound : int { QV_COLLISIONBOUND_LOWER = 0, QV_COLLISIONBOUND_UPPER = 1 };

class QvItem;
typedef std::vector<boost::shared_ptr<QvItem>> QvItemVector;
typedef std::map<std::wstring, boost::shared_ptr<QvGLUnit>> QvGLUnitMap;
typedef std::list<boost::shared_ptr<QvItem>> QvItemList;
typedef std::list<boost::shared_ptr<QvSection>> QvSectionList;

// What links an item to others besides its container: the media entry and the slide it belongs
// to, the turntable that turns it and its connector chain (the connector leading in and the
// neighbours). Few items have any (the notes and changes of a chain, a turned scene), and the six
// pointers were a third of every other item's base, four times over in each group of a model.
struct QvItemLinks {
  // Held weakly: the entry and the slide own (directly or not) the items that point back at them.
  boost::weak_ptr<QvMediaEntry> m_spAssociatedMediaEntry;
  boost::weak_ptr<QvSlide> m_spAssociatedSlide;
  boost::shared_ptr<QvTurntable> m_spTurntable;
  // The link back to the previous item is weak so that two chained neighbours do not keep each
  // other alive.
  boost::shared_ptr<QvConnector> m_spConnector;
  boost::weak_ptr<QvItem> m_spPrevConnected;
  boost::shared_ptr<QvItem> m_spNextConnected;
};

// A text held only once one is set (an item's hint, the modeller's "Normal" of a point or curve;
// a scene's hyperlink): most items never have one, and an empty string inline was 32 bytes of
// each of them, four items to each group a model file makes. Reads as the empty string while
// none is held.
class QvLazyString {
public:
  QvLazyString() = default;
  QvLazyString(const QvLazyString& source) { *this = source.Get(); }
  QvLazyString& operator=(const QvLazyString& source) { return this == &source ? *this : (*this = source.Get()); }
  QvLazyString& operator=(const std::wstring& wsz) {
    if (wsz.empty())
      m_pHint.reset();
    else if (m_pHint)
      *m_pHint = wsz;
    else
      m_pHint = std::make_unique<std::wstring>(wsz);
    return *this;
  }
  QvLazyString& operator=(const wchar_t* wsz) { return *this = std::wstring(wsz ? wsz : L""); }
  const std::wstring& Get() const {
    static const std::wstring s_none;
    return m_pHint ? *m_pHint : s_none;
  }
  operator const std::wstring&() const { return Get(); }
  bool empty() const { return !m_pHint; }
  void clear() { m_pHint.reset(); }
  friend bool operator==(const QvLazyString& a, const std::wstring& b) { return a.Get() == b; }
  friend bool operator==(const QvLazyString& a, const wchar_t* b) { return a.Get() == (b ? b : L""); }
  friend bool operator==(const std::wstring& a, const QvLazyString& b) { return b == a; }
  friend bool operator==(const wchar_t* a, const QvLazyString& b) { return b == a; }

private:
  std::unique_ptr<std::wstring> m_pHint;
};

class QvItem : public boost::enable_shared_from_this<QvItem> {
public:
  // ---- Process-wide statics -------------------------------------------------------------------
  // Next serial of each kind; never decreases. Kinds 0..127 start at 1, 128..138 at 0.
  static std::array<int, QV_ITEMTYPE_COUNT> m_nAllocCount;
  // Live items of each kind plus the same start value; derived kinds number default names with it.
  static std::array<int, QV_ITEMTYPE_COUNT> m_nNameCount;
  // Set_bModified stores its flag only while this is true (playback clears it).
  static bool m_bUseModifiedFlag;
  // The file reader clears it before building items from a file; slide reset consults it.
  static bool m_bGenDefaultChildren;
  static QvSystemInfo m_systemInfo;
  static QvAnimInfo m_animInfo;
  static QvPipelineQV m_pipelineQV;
  static QvPipelineGL m_pipelineGL;
  static QvVector4f m_vGlobalViewDir;
  static const std::wstring m_wszEmpty;
  // 0 while the picture is drawn, 1 while pick colours are drawn; the software pipeline's own mode
  // (QvPipelineQV::m_ePipeMode), which its viewport and clipper read.
  static int& m_ePipeMode;
  static float m_fGlobalLightPos[8][3];
  static int m_nglobal_lights;
  static int m_eSystemState;
  // Locks taken on the shared mutexes, for the view's diagnostics; counted from several threads.
  static std::atomic<int> m_nMutexCount;
  static qvSectionTrack m_eTargetSectionTrack;
  static qvPatternUse m_eTargetPatternUse;

  // ---- Construction ---------------------------------------------------------------------------
  // Draws the kind's next serial; neither names the item nor registers a pick colour (whoever owns
  // it through a shared pointer registers it).
  explicit QvItem(qvItemType eType);
  // A fresh serial of the same kind, the source's parent fields and shared state; no hint, no
  // links, no pick colour, played and radar beats reset.
  QvItem(const QvItem& source);
  // Keeps the own identity, hint, links and chain neighbours; takes the source's shared state and
  // parent fields; clears the parent container.
  QvItem& operator=(const QvItem& source);
  // Releases the software pipeline's stacks; the core calls it once when it goes away.
  static void Cleanup();

  // ---- Virtual interface, in its fixed order --------------------------------------------------
  // The defaults are in GSITEM.cpp, but for those kept with their subject: names GSITEM_NAMES.cpp,
  // beats GSITEM_BEATS.cpp, metadata GSITEM_METADATA.cpp, parents and connectors
  // GSITEM_CONTAINERS.cpp, the inspector GSITEM_INSPECTOR.cpp, frame meshes GSITEM_FRAMEMESH.cpp, the
  // encoded id GSITEM_ENCODED_ID.cpp, bounds and drawing state GSITEM_TRANSFORM.cpp, channels
  // GSITEM_CHANNELS.cpp.
  // Destruction and copying
  virtual ~QvItem();
  virtual boost::shared_ptr<QvItem> Get_spNewCopy() = 0;
  virtual bool Assign(boost::shared_ptr<QvItem> spItem) = 0;

  // Hint, colour index, associated media entry and slide
  virtual std::wstring Get_wszHint();
  virtual void Set_wszHint(const wchar_t* wszHint);
  virtual qvColorIndex Get_eColorIndex();
  virtual void Set_eColorIndex(qvColorIndex eColorIndex);
  virtual boost::shared_ptr<QvMediaEntry> Get_spAssociatedMediaEntry();
  virtual void Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spMediaEntry);
  virtual boost::shared_ptr<QvSlide> Get_spAssociatedSlide();
  virtual void Set_spAssociatedSlide(boost::shared_ptr<QvSlide> spSlide);

  // Top geometry and instrument
  virtual bool Get_bTopGeometry();
  virtual bool Get_bInstrument();
  virtual void Set_bInstrument(bool bInstrument);

  // Transform values
  virtual boost::shared_ptr<QvTransform> Get_spTransform();
  virtual void Set_spTransform(boost::shared_ptr<QvTransform> spTransform);
  virtual QvVector4f Get_vTranslation();
  virtual void Get_vTranslation(double* x, double* y, double* z);
  virtual void Set_vTranslation(double x, double y, double z, bool bFlag);
  virtual void Set_vTranslation(QvVector4f* v, bool bFlag);
  virtual double* Get_pfT(qv3DCoord eCoord);
  virtual QvVector4f Get_vRotation();
  virtual void Get_vRotation(double* x, double* y, double* z);
  virtual void Set_vRotation(double x, double y, double z);
  virtual void Set_vRotation(QvVector4f* v);
  virtual double* Get_pfR(qv3DCoord eCoord);
  virtual QvVector4f Get_vScale();
  virtual void Get_vScale(double* x, double* y, double* z);
  virtual void Set_vScale(double x, double y, double z);
  virtual void Set_vScale(QvVector4f* v);
  virtual double* Get_pfS(qv3DCoord eCoord);

  // Image grid and pixels
  virtual unsigned Get_nNx();
  virtual void Set_nNx(unsigned nNx);
  virtual unsigned Get_nNy();
  virtual void Set_nNy(unsigned nNy);
  virtual void Get_cPixel(unsigned i, unsigned j, double* rgba);
  virtual void Set_cPixel(double* rgba, unsigned i, unsigned j);
  virtual bool ReadImage(const wchar_t* wszFileName, qvImage eImage, float fQuality);
  virtual bool WriteImage(const wchar_t* wszFileName, qvImage eImage, float fQuality);

  // Control points and vertices (grid positions count from 1)
  virtual int Get_xpts();
  virtual int Get_ypts();
  virtual void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain);
  virtual void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain);
  virtual void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain);
  virtual void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain);
  virtual unsigned Get_nPoints();
  virtual boost::shared_ptr<QvPoint> Get_spPoint(unsigned zi);
  virtual void Add_spPoint(boost::shared_ptr<QvPoint> spPoint);
  virtual std::vector<boost::shared_ptr<QvPoint>>* Get_pvspPoints();
  virtual boost::shared_ptr<QvPoint> Get_spPoint(int i, int j);
  virtual void Set_spPoint(boost::shared_ptr<QvPoint> spPoint, int i, int j);
  virtual void UpdateFromPoints();

  // Processing, selection, repetition, modified flag and rating
  virtual void Set_bApproxUpdateFlag(bool bFlag);
  virtual bool Process();
  virtual void Set_bSelected(bool bSelected);
  virtual bool Get_bParentSelected();
  virtual bool Get_bRepeated();
  virtual bool Get_bParentRepeated();
  virtual bool Get_bModified();
  virtual void Set_bModified(bool bModified);
  // The UR flag, which a scene sets on itself and its direct items at once; a change marks the
  // item modified. A copy starts with it clear.
  bool Get_bURflag() const { return m_bURflag != 0; }
  void Set_bURflag(bool bFlag) {
    const unsigned char byFlag = bFlag ? 1 : 0;
    if (byFlag == m_bURflag) return;
    m_bURflag = byFlag;
    Set_bModified(true);
  }
  virtual qvRating Get_eRating();
  virtual void Set_eRating(qvRating eRating);

  // Sections, media kind, down-sampling and staff
  virtual bool Get_vbSections(std::vector<bool>& vbSections);
  virtual void Set_vbSections(std::vector<bool>& vbSections);
  virtual qvMedia Get_eMedia();
  virtual void Set_eMedia(qvMedia eMedia);
  virtual bool UpdateDownSampleBuffer();
  virtual bool Draw_GL_DownSamples(boost::shared_ptr<QvRegion> spRegion, float x0, float y0, float x1, float y1,
                                   float f0, float f1, double* rgba);
  virtual qvStaff Get_eStaff();
  virtual void Set_eStaff(qvStaff eStaff);

  // Transform tree, parent container and connector dependence
  virtual void Update_mTransformTree(QvMatrix4f* pmParent);
  virtual QvItemVector* Get_pvpParentContainer();
  virtual void Set_pvpParentContainer(QvItemVector* pvpContainer);
  virtual int Get_ziIndexInContainer();
  virtual unsigned Get_nEntriesInContainer();
  virtual bool Get_bConnectorDependant();
  virtual bool Get_bConnectorDependantAndAssigned();

  // Context, bounds, transform and gradient colour
  virtual QvMatrix4f Get_mContext();
  virtual QvMatrix4f* Get_mContextPtr();
  virtual void Update_mContext();
  virtual void ContributeToBBox(QvBBox* pBBox);
  virtual bool UpdateBBox();
  virtual void Transform(QvMatrix4f* m);
  virtual void Transform(QvVector4f* v, qvTransform eTransform);
  virtual QvVector4f Get_vBBoxCenterPt();
  virtual bool Get_cLerpGradientColor(boost::shared_ptr<QvItem> spSource, std::vector<QvColorRgba>* pvColors,
                                      std::vector<float>* pvPositions, double t, double* rgba);
  // The same over n stops already gathered (a mesh colours thousands of vertices from one list).
  static bool LerpGradientColor(const QvColorRgba* pColors, const float* pPositions, std::size_t n, double t,
                                double* rgba);

  // Inspector. An edit is applied with three flags, each passed by one of these names (in order):
  static constexpr bool kRefill = true;         // bRefill: the sheet is filled again afterwards
  static constexpr bool kKeepSheet = false;     // bRefill: the sheet is left as it stands
  static constexpr bool kSpareFlag = false;     // bSpare: read by no item, always passed as this
  static constexpr bool kPanelEdit = true;      // bFromPanel: an edit made in the inspector panel
  static constexpr bool kReplayedEdit = false;  // bFromPanel: an edit that undo or redo replays
  virtual bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple);
  virtual bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                                       bool bFromPanel);

  // Animation channels
  virtual std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels();
  virtual bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel);
  virtual bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe);
  virtual bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe);
  virtual bool GeoChannels_ItemStateMatch(double fTime);

  // Context-menu entries
  virtual bool Get_bContextExist();
  virtual void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected);
  virtual void Set_ziSelContextEntry(unsigned zi);

  // Names, text, paths and hyperlink
  virtual std::wstring Get_wszName();
  virtual void Set_wszName(const wchar_t* wszName);
  virtual std::wstring Get_wszNodeName();
  virtual std::wstring Get_wszText() const;
  virtual void Set_wszText(const wchar_t* wszText);
  virtual boost::filesystem::path Get_wfsPath();
  virtual void Set_wfsPath(boost::filesystem::path wfsPath);
  virtual boost::filesystem::path Get_wfsRelativePath(boost::filesystem::path wfsFolder);
  virtual void Set_wfsRelativePath(boost::filesystem::path wfsFolder, boost::filesystem::path wfsRelative);
  virtual bool Get_bEnableHyperlink();
  virtual void Set_bEnableHyperlink(bool bEnable);
  virtual std::wstring Get_wszHyperlink();
  virtual void Set_wszHyperlink(const wchar_t* wszHyperlink);
  virtual void Reset_wszHyperlink();

  // Drawing, texture shape, intersection, snapping and I/O vertices
  virtual bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag);
  virtual boost::shared_ptr<QvTexShape> Get_spTexShape();
  virtual void Set_spTexShape(boost::shared_ptr<QvTexShape> spTexShape);
  virtual bool ContributeToBBox_Node(QvBBox* pBBox);
  virtual bool Intersect(QvRay* pRay, QvIsectPt* pIsect, bool bFlag1, bool bFlag2);
  virtual void Collect(QvVector4f* pv, QvMatrix4f* pm);
  virtual void Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pm);
  virtual bool MoveCoincidentCtl(QvVector4f* pvFrom, QvVector4f* pvTo);
  virtual bool GetSnappedPoint(QvVector4f* pv, int i0, int i1, int i2, int i3, double* pf, QvVector4f* pvSnapped,
                               boost::shared_ptr<QvItem>* pspItem, int* pi);
  virtual void CollectSnappedPoint(int i, QvVector4f* pv);
  virtual unsigned Get_nIOVertices();
  virtual boost::shared_ptr<QvIOVertex> Get_spIOVertex(unsigned zi);
  virtual void Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex> spIOVertex);
  virtual void Get_spIOVertex_ForWrite(qvIOVertex eKind, unsigned i, unsigned j,
                                       boost::shared_ptr<QvIOVertex>& spIOVertex);
  virtual void Clear_spIOVertices();

  // Beats and duration
  virtual void Resize_fBeatBox(double f0, double f1, bool bFlag);
  virtual void Update_fBeatBox(double* pfCursor);
  virtual void Update_fBeat_PlayedMinMax(double fOffset, double fTotal, double fUnused);
  virtual bool Get_bRadarInEffect(double fPlayed, double& fLocal);
  virtual double Get_fPlayed_Local(double fPlayed);
  virtual double Get_fDuration(qvRulerUnit eUnit, double fTempo);
  virtual double Get_fDurationSeconds();

  // Icons, 2D drawing, hit boxes and boxes
  virtual void DrawMicroIcon_GL(bool bFlag, qvFloatingBox eBox, qvInstrStyle eStyle, float f0, float f1, float f2,
                                float f3, float f4, float f5, float f6, float f7, float f8, float f9, float f10);
  virtual bool Draw_GL(float x0, float y0, float x1, float y1, bool bFlag, float fZoom, QvSliderData* pSlider);
  // Whether the Draw_GL above, called now, paints every pixel of its area opaquely, so that what
  // lies under the area need not be drawn. False unless the kind says so.
  virtual bool Get_bFillsArea_GL() const { return false; }
  virtual void DrawIcon_GL(float x0, float y0, float x1, float y1, float f0, float f1, bool b0, bool b1, bool b2);
  virtual bool OnHitBBox(float x, float y, qvMouseAction eAction);
  virtual void Draw_Screen_HitBBox();
  virtual void OnActionPopupDone(unsigned zi0, unsigned zi1);
  virtual QvBBox* Get_pbbox(qvItemBBox eKind);

  // Change flags, keys, voicing and cycle page
  virtual bool Get_bChanged(qvItemChange eChange);
  virtual void Set_bChanged(qvItemChange eChange, bool bChanged);
  virtual bool Get_bSomethingChanged();
  virtual void Reset_bChanged();
  virtual bool OnKey(unsigned nKey, unsigned nModifiers);
  virtual void CycleVoicing(qvStepSign eSign);
  virtual std::wstring Get_wszCyclePage();

  // Pattern, parents and generated note groups
  virtual boost::shared_ptr<QvPattern> Get_spPattern();
  virtual boost::shared_ptr<QvVoxLine> Get_spParentVoxLine();
  virtual void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent);
  virtual boost::shared_ptr<QvChange> Get_spParentChange();
  virtual void Set_spParentChange(boost::shared_ptr<QvChange> spParent);
  virtual boost::shared_ptr<QvSection> Get_spParentSection();
  virtual void Set_spParentSection(boost::shared_ptr<QvSection> spParent);
  virtual boost::shared_ptr<QvStaff> Get_spParentStaff();
  virtual void Set_spParentStaff(boost::shared_ptr<QvStaff> spParent);
  virtual boost::shared_ptr<QvNotation> Get_spParentNotation();
  virtual void Set_spParentNotation(boost::shared_ptr<QvNotation> spParent);
  virtual boost::shared_ptr<QvSlide> Get_spParentSlide();
  virtual void Set_spParentSlide(boost::shared_ptr<QvSlide> spParent);
  virtual boost::shared_ptr<QvItem> Get_spParentItem();
  virtual void Set_spParentItem(boost::shared_ptr<QvItem> spParent);
  virtual boost::shared_ptr<QvItem> Get_spHighestParentItem();
  virtual std::wstring Get_wszOrganizeParam(qvOrganizeColumn eColumn);
  virtual boost::shared_ptr<QvNoteGroup> Get_spNoteGroup_GENERATED(qvStaff eStaff);
  virtual void Set_spNoteGroup_GENERATED(qvStaff eStaff, boost::shared_ptr<QvNoteGroup> spNoteGroup);

  // Preview and edit mode
  virtual bool GenPreview(boost::shared_ptr<QvGLUnit>& spUnit, boost::shared_ptr<QvGLTexture>& spTexture0,
                          boost::shared_ptr<QvGLTexture>& spTexture1, std::vector<bool>* pvbFlags);
  virtual bool OnEnteringEdit();
  virtual bool OnExitingEdit();

  // Song values
  virtual boost::shared_ptr<QvTags> Get_spTags();
  virtual boost::shared_ptr<QvProgression> Get_spProgression();
  virtual qvNote Get_eNote();
  virtual void Set_eNote(qvNote eNote);
  virtual unsigned Get_ziFret();
  virtual void Set_ziFret(unsigned ziFret);
  virtual unsigned Get_ziString();
  virtual void Set_ziString(unsigned ziString);
  virtual unsigned Get_ziIndexWithinPart();
  virtual void Set_ziIndexWithinPart(unsigned zi);
  virtual qvChangeHandling Get_eChangeHandling();
  virtual void Set_eChangeHandling(qvChangeHandling eHandling);
  virtual void CycleRootNote(qvStepSign eSign, bool bFlag);
  virtual qvDegree Get_eDegree();
  virtual void Set_eDegree(qvDegree eDegree);
  virtual qvDegree Get_eCachedDegree();
  virtual void GetItemPlayedRange(float& fStart, float& fEnd);
  virtual qvOctave Get_eOctave();
  virtual void Set_eOctave(qvOctave eOctave);
  virtual qvAccidental Get_eAccidental();
  virtual void Set_eAccidental(qvAccidental eAccidental);
  virtual qvMinorBias Get_eMinorBias();
  virtual void Set_eMinorBias(qvMinorBias eBias);
  virtual qvConstraint Get_eConstraint();
  virtual void Set_eConstraint(qvConstraint eConstraint);
  virtual void Apply_eChangeHandling();
  virtual bool Get_bNodeOpen();
  virtual void Set_bNodeOpen(bool bOpen);

  // Child lists
  virtual unsigned Get_nRoots();
  virtual unsigned Get_nItems(unsigned ziRoot);
  virtual boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi);
  virtual QvItemVector* Get_pvspItems(unsigned ziRoot);
  virtual bool Get_bEmptyItems(unsigned ziRoot);
  virtual bool Get_bItemNodeVisible(unsigned ziRoot);

  // How opaque the item's title is drawn where the drawer shows one (a region's caption); 1 unless
  // the item hides its title.
  virtual float Get_fTitleAlpha() const { return 1.0f; }
  // Tab flip and animated flip
  virtual bool Get_bTabFlipped();
  virtual void Set_bTabFlipped(bool bFlipped);
  virtual bool* Get_pbTabFlipped();
  virtual void Toggle_bTabFlipped();
  virtual bool Get_bSelected_And_bTabFlipped();
  virtual float Get_fAnimatedFlip();
  virtual void Set_fAnimatedFlip(float fFlip);
  virtual float* Get_pfAnimatedFlip();
  virtual unsigned Get_nAnimatedFLipSteps();

  // Chord instrument, text, lock, ids and patterns
  virtual qvChordInstrument Get_eChordInstrument();
  virtual void Set_eChordInstrument(qvChordInstrument eInstrument);
  virtual std::wstring Get_wszTextMulti();
  virtual bool Get_bLocked();
  virtual void Set_bLocked(bool bLocked);
  // Owners rewrite the parent fields of their children's ids here.
  virtual void UpdateChildrenIds();
  virtual bool UpdateUserPattern();
  virtual void Get_ziPattern(unsigned* pzi0, unsigned* pzi1);
  virtual void Set_ziPattern(unsigned zi0, unsigned zi1);
  virtual bool Get_bUserPattern();

  // Text cells, temporary item, slide-cell and 2D drawing
  virtual boost::shared_ptr<QvTextCell> Get_spTextCell(qvTextElement eElement);
  virtual void Set_spTextCell(qvTextElement eElement, boost::shared_ptr<QvTextCell> spTextCell);
  virtual std::wstring Get_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation);
  virtual bool Set_wszTextCell(qvTextElement eElement, unsigned zi, qvChordNotation eNotation, const wchar_t* wszText);
  virtual boost::shared_ptr<QvItem> Get_spTemp();
  virtual bool DrawSlideCell_GL(float x0, float y0, float x1, float y1, qvInstrument eInstrument, bool bFlag,
                                unsigned n, float f, boost::shared_ptr<QvSlideCell> spCell);
  virtual bool DrawSlideCell_GL(boost::shared_ptr<QvChange> spChange, float x0, float y0, float x1, float y1, float f,
                                boost::shared_ptr<QvSlideCell> spCell);
  virtual bool Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing,
                        qvInstrument eInstrument, bool bFlag0, unsigned n, bool bFlag1);
  virtual bool Draw_AGG(boost::shared_ptr<QvChange> spChange, float x0, float y0, float x1, float y1, float f,
                        bool bFlag, boost::shared_ptr<QvDrawing> spDrawing);
  // Loads the media its vector drawing shows and finds unloaded, before the drawing, which only
  // reads what is loaded; what is targeted stays as it was.
  virtual void Load_DrawnMedia() {}

  // Frame meshes, drawing, movie resolution and GL unit
  virtual boost::shared_ptr<QvPolyMesh> Get_spFrameMesh(qvFrameMesh eMesh);
  virtual void Set_spFrameMesh(qvFrameMesh eMesh, boost::shared_ptr<QvPolyMesh> spMesh);
  virtual void UpdateFrameMeshes();
  virtual float Get_fBBoxAspectRatio(qvItemBBox eKind, qvAxisPlane ePlane);
  virtual boost::shared_ptr<QvDrawing> Get_spDrawing();
  virtual void Set_spDrawing(boost::shared_ptr<QvDrawing> spDrawing);
  virtual qvMovieResolution Get_eMovieResolution();
  virtual boost::shared_ptr<QvGLUnit> Get_spGLUnit();
  virtual void Set_spGLUnit(boost::shared_ptr<QvGLUnit> spUnit);

  // Layer style, shape, fill, colours, gradient, vignette, image track and user texture
  virtual void Get_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle);
  virtual void Set_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle);
  virtual qvDrawingShape Get_eDrawingShape();
  virtual void Set_eDrawingShape(qvDrawingShape eShape);
  virtual qvDrawingFill Get_eFill(qvPathPart ePart);
  virtual void Set_eFill(qvPathPart ePart, qvDrawingFill eFill);
  virtual const QvColorRgba& Get_kColor(qvPathPart ePart);
  virtual void Set_kColor(qvPathPart ePart, QvColorRgba& kColor);
  virtual void Get_cColor(qvPathPart ePart, double* rgba);
  virtual void Set_cColor(qvPathPart ePart, double* rgba);
  virtual float Get_kColor_r(qvPathPart ePart);
  virtual float Get_kColor_g(qvPathPart ePart);
  virtual float Get_kColor_b(qvPathPart ePart);
  virtual float Get_kColor_a(qvPathPart ePart);
  virtual void Set_kColor_r(qvPathPart ePart, float f);
  virtual void Set_kColor_g(qvPathPart ePart, float f);
  virtual void Set_kColor_b(qvPathPart ePart, float f);
  virtual void Set_kColor_a(qvPathPart ePart, float f);
  virtual unsigned Get_nGradientColors();
  virtual const QvColorRgba& Get_cGradientColor(unsigned zi);
  virtual void Get_cGradientColor(unsigned zi, double* rgba);
  virtual void Set_cGradientColor(unsigned zi, double* rgba);
  virtual void Add_cGradientColor(QvColorRgba& kColor);
  virtual std::vector<QvColorRgba>* Get_pvpGradientColors();
  virtual unsigned Get_nGradientTs();
  virtual float Get_fGradientT(unsigned zi);
  virtual void Set_fGradientT(unsigned zi, float t);
  virtual void Add_fGradientT(float t);
  virtual std::vector<float>* Get_pvpGradientTs();
  virtual float Get_fGradientAngle();
  virtual void Set_fGradientAngle(float fAngle);
  virtual QvVector4f& Get_vGradientCenter_t();
  virtual void Set_vGradientCenter_t(QvVector4f& v);
  virtual float Get_fGradientRadius_t();
  virtual void Set_fGradientRadius_t(float f);
  virtual void Get_fGradientPts(float* x0, float* y0, float* x1, float* y1);
  virtual void Set_fGradientPts(float x0, float y0, float x1, float y1);
  virtual QvVector4f& Get_vVignetteCenter_t();
  virtual void Set_vVignetteCenter_t(QvVector4f& v);
  virtual float Get_fVignetteRadius_t();
  virtual void Set_fVignetteRadius_t(float f);
  virtual boost::shared_ptr<QvTrack> Get_spImageTrack();
  virtual void Set_spImageTrack(boost::shared_ptr<QvTrack> spTrack, bool bFlag);
  virtual boost::shared_ptr<QvMediaEntry> Get_spImageMediaEntry();
  virtual void Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, bool bFlag);
  virtual qvMedia Get_spImageMediaEntry_eMedia();
  virtual qvSlideUserTex Get_eSlideUserTex();
  virtual void Set_eSlideUserTex(qvSlideUserTex eTex);

  // Animator step, observers and parameter range
  virtual void OnAnimatorStep(float f);
  virtual unsigned Get_nObservers();
  virtual boost::shared_ptr<QvItem> Get_spObserver(unsigned zi);
  virtual void Add_spObserver(boost::shared_ptr<QvItem> spObserver);
  virtual void Clear_spObservers();
  virtual bool Find_spObserver(boost::shared_ptr<QvItem> spObserver);
  virtual void Remove_spObserver(boost::shared_ptr<QvItem> spObserver);
  virtual QvItemVector* Get_pvspObservers();
  virtual double Get_ftmin();
  virtual void Set_ftmin(double f);
  virtual double Get_ftmax();
  virtual void Set_ftmax(double f);

  // Drag handle, preview time and vertices by three indices
  virtual boost::shared_ptr<QvDragHandle> Get_spDragHandle(qvDragHandle eHandle);
  virtual bool Get_fDragHandleInfluence(float& x0, float& y0, float& x1, float& y1);
  virtual bool Get_nLastPreviewWriteTime(qvPreview ePreview, long& nTime);
  virtual void Get_vVertex(QvVector4f* v, int i, int j, int k, bool bFlag);
  virtual void Set_vVertex(QvVector4f* v, int i, int j, int k);
  virtual void Get_vVertex(double* x, double* y, double* z, int i, int j, int k, bool bFlag);
  virtual void Set_vVertex(double x, double y, double z, int i, int j, int k);

  // Metadata
  virtual unsigned Get_nMetadata();
  virtual bool Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue);
  virtual bool Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue);
  virtual void Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue);
  virtual bool Get_wszMetadata_Enum(qvMetaData eKey, std::wstring& wszValue);
  virtual void Set_wszMetadata_Enum(qvMetaData eKey, const wchar_t* wszValue);
  virtual std::wstring Get_wszMetadata_ForIO(unsigned zi);
  virtual void Add_wszMetadata_ForIO(std::wstring& wszLine);
  virtual std::wstring Get_wszMetadata_ForPanel();

  // Print-out, node draw mode and encoded id
  virtual void Get_wszPrintOut(const wchar_t* wszIndent, int iLevel, bool bFlag, std::wstring* pwszOut);
  virtual bool Get_bNodeDrawMode();
  // "token|position" (GSITEM_ENCODED_ID.h): the base encodes the notation kinds, "error" others.
  virtual std::wstring Get_wszItemEncodedId();
  // End of the ordered interface; derived kinds append their own operations after it.

  // ---- Type vocabulary (GSITEM_TYPES.cpp) -----------------------------------------------------
  // Display name of a kind; a code outside the vocabulary gives an empty text.
  static std::wstring Get_wszItemType(qvItemType eType);
  static bool Get_bNodeParentType(qvItemType eType);
  static bool Get_bMusicType(qvItemType eType);
  static bool Get_bLibraryRootType(qvItemType eType);
  static bool Get_bEditableItemType(qvItemType eType);
  static bool Get_bVoxLineItemType(qvItemType eType);
  static bool Get_bChangeItemType(qvItemType eType);
  static bool Get_bConnectionItemType(qvItemType eType);
  static bool Get_bProgressionItemType(qvItemType eType);
  static bool Get_bDrawingItemType(qvItemType eType);
  static bool Get_b3dGeometryItemType(qvItemType eType);
  static bool Get_bGeomChildType(qvItemType eType);
  static bool Get_bDeletableItemType_DIRECT(qvItemType eType);
  static bool Get_bDuplicableItemType(qvItemType eType);
  static bool Get_bMergeableItemType(qvItemType eType);
  static bool Get_bExplodableItemType(qvItemType eType);
  static bool Get_bChangeChildItemType(qvItemType eType);
  static bool Get_bTextElementType(qvItemType eType);
  static bool Get_bMovieItemType(qvItemType eType);
  static bool Get_bNotationItemType(qvItemType eType);
  static bool Get_b2DColoredItemType(qvItemType eType);
  static bool Get_b3DColoredItemType(qvItemType eType);
  static bool Get_bTrackItemType(qvItemType eType);
  static bool Get_bAnimatableItemType(qvItemType eType);
  static bool Get_bUserTexturableItemType(qvItemType eType);
  static bool Get_bLayerStylableItemType(qvItemType eType);
  static bool Get_bShadedType(qvItemType eType);
  static bool Get_bFlatType(qvItemType eType);
  static bool Get_bAcceptsDragDrop(qvItemType eTarget, qvItemType eSource);

  // ---- Encoded ids (GSITEM_ENCODED_ID.cpp) ----------------------------------------------------
  // False, with the outputs untouched, for any text that names no item kind and position.
  static bool Decode_wszItemEncodedId(const std::wstring& wszText, qvItemType& eType, qvStaff& eStaff,
                                      unsigned& uiPosition);

  // ---- Identity -------------------------------------------------------------------------------
  qvItemType Get_eItemType() const { return m_id.m_eType; }
  const QvId& Get_id() const { return m_id; }

  // ---- Names (GSITEM_NAMES.cpp) ---------------------------------------------------------------
  // True when the own name equals wszName, or, without exactCase, equals it after lowering both.
  bool Get_bNameOwner(const wchar_t* wszName, bool bExactCase);
  // The name, " | " and the type name, "|type,index,parent type,parent index": the requested parts
  // in that order.
  std::wstring Get_wszName_wszItemType_wszShortID(bool bName, bool bType, bool bShortId);
  // wszBase followed by the first two-digit number from 01 that no item of the vector is named.
  static std::wstring Get_wszUniqueNumberedName(const wchar_t* wszBase, QvItemVector* pvspItems);
  // True when some item of the vector has exactly that name (case included).
  static bool Get_bItemNameExist(QvItemVector* pvspItems, const std::wstring& wszName);

  // ---- Beats (GSITEM_BEATS.cpp) ---------------------------------------------------------------
  static std::wstring Get_wszItemBeat(qvItemBeat eBeat);
  // Milliseconds of a number of beats at a tempo in beats per minute.
  static double Get_fMSecs_From_fBeats(double fBeats, unsigned nTempo);
  void Init_fBeats();
  void Copy_fBeats(const QvItem& source);
  double Get_fBeat(qvItemBeat eBeat) const { return m_fBeat[eBeat]; }
  // Relative Time never goes below 0; an unchanged value marks nothing modified.
  void Set_fBeat(qvItemBeat eBeat, double fValue, bool bMarkModified);
  // "00:hh:mm:ss.mmm/number" of one beat value at a tempo.
  std::wstring Get_wszBeatTime(qvItemBeat eBeat, long nNumber, unsigned nTempo);

  // ---- Metadata keys and relative paths (GSITEM_METADATA.cpp) ---------------------------------
  // The key text of a metadata key ("TITLE" ...); empty outside the vocabulary.
  static std::wstring Get_wszMetaData(qvMetaData eKey);
  // The relative path resolved under the folder and normalised; false, leaving wfsJoined as it
  // was, when it climbs out of the folder. A leading separator counts as the folder's root.
  static bool Get_bJoinedRelativePath(const boost::filesystem::path& wfsFolder,
                                      const boost::filesystem::path& wfsRelative, boost::filesystem::path& wfsJoined);

  // ---- Containers (GSITEM_CONTAINERS.cpp) -----------------------------------------------------
  // They never set parent links or ids; owners renumber afterwards.
  static bool Insert(QvItemVector* pvspItems, boost::shared_ptr<QvItem> spExisting, boost::shared_ptr<QvItem> spNew,
                     bool bAfter);
  static bool Insert(boost::shared_ptr<QvItem> spNew, qvItemType eType, QvItemVector* pvspItems, int iPosition);
  // The section-list form: the same pass, the list refilled from it (an entry that is not a
  // section becomes empty). It casts where QvSection is known.
  template <class TSection = QvSection>
  static bool Insert(std::list<boost::shared_ptr<TSection>>* plspSections, boost::shared_ptr<QvItem> spExisting,
                     boost::shared_ptr<QvItem> spNew, bool bAfter) {
    if (!plspSections) return false;
    QvItemVector vspScratch(plspSections->begin(), plspSections->end());
    if (!Insert(&vspScratch, spExisting, spNew, bAfter)) return false;
    plspSections->clear();
    for (const boost::shared_ptr<QvItem>& spEntry : vspScratch)
      plspSections->push_back(boost::dynamic_pointer_cast<TSection>(spEntry));
    return true;
  }
  static QvItemVector* CopyItem(QvItemVector* pvspSource, QvItemVector* pvspTarget, bool bClear, bool bChannels);
  static void CopyItem(QvItemList* plspSource, QvItemVector* pvspTarget, bool bClear, bool bChannels);
  static void CopyItem(QvItemList* plspSource, QvItemList* plspTarget, bool bClear, bool bChannels);
  static void CopyItem_AllowingNIL(QvItemVector* pvspSource, QvItemVector* pvspTarget, bool bClear);
  static void DeleteAll(QvItemVector* pvspItems, bool bReset);
  static void DeleteAll(QvItemList* plspItems, bool bReset);
  static void Remove_spItem(boost::shared_ptr<QvItem> spItem, QvItemVector* pvspItems);
  static void Remove_spItem(boost::shared_ptr<QvItem> spItem, QvItemList* plspItems);
  static void ReplaceItem(QvItemVector* pvspItems, boost::shared_ptr<QvItem> spOld, boost::shared_ptr<QvItem> spNew);
  static bool Find_spItem(boost::shared_ptr<QvItem> spItem, QvItemVector* pvspItems);
  static boost::shared_ptr<QvItem> Get_spItemById(QvItemList* plspItems, const QvId& id);
  static boost::shared_ptr<QvItem> Get_spItemByName(QvItemList* plspItems, const wchar_t* wszName);
  static boost::shared_ptr<QvItem> Get_spItemByIndex(QvItemList* plspItems, int n);
  static bool Get_ziIndexInContainer(boost::shared_ptr<QvItem> spItem, QvItemVector* pvspItems, int* pzi);
  static bool ArrangeItem(qvDrawingArrange eArrange, boost::shared_ptr<QvItem> spItem, QvItemVector* pvspItems);
  static void SortItemsByfBeats(bool bDescending, QvItemVector* pvspItems);

  // ---- Tree navigation (GSITEM_CONTAINERS.cpp) ------------------------------------------------
  boost::shared_ptr<QvItem> Get_spSiblingItem(qvSibling eSibling);
  // The scene objects above the item. The typed forms cast where QvGeometry is known (its own
  // header); the item forms serve code that needs only the item.
  boost::shared_ptr<QvItem> Get_spParentGeometryItem();
  boost::shared_ptr<QvItem> Get_spTopGeometryItem();
  template <class TGeometry = QvGeometry>
  boost::shared_ptr<TGeometry> Get_spParentGeometry() {
    return boost::dynamic_pointer_cast<TGeometry>(Get_spParentGeometryItem());
  }
  template <class TGeometry = QvGeometry>
  boost::shared_ptr<TGeometry> Get_spTopGeometry() {
    return boost::dynamic_pointer_cast<TGeometry>(Get_spTopGeometryItem());
  }
  boost::shared_ptr<QvTexShape> Get_spParentGeometryTexShape();

  // ---- Targets and drag and drop (GSITEM_TARGETS.cpp) -----------------------------------------
  // Targets are copies of ids in m_systemInfo's table; a slot names an item by kind, serial,
  // parent kind and parent serial, never by pick colour.
  // The slot of a kind; false, the slot untouched, for a kind that cannot be a target.
  static bool ItemType_To_TargetID(qvItemType eType, qvTargetID* peSlot);
  bool Get_bTarget(qvTargetID eSlot);
  // On: the slot (and, for an editable kind, slot 15) takes the id. Off: the slot is cleared only
  // when it names this item.
  void Set_bTarget(qvTargetID eSlot, bool bOn);
  bool Get_bTarget();
  // The slot of the own kind; on, a scene whose parent is not a scene also fills slot 17.
  void Set_bTarget(bool bOn);
  // The drag-and-drop roles, in the state the host keeps for the drag in progress.
  bool Get_bDragDropCandidate();
  bool Get_bDragDropTarget() const;
  void Set_bDragDropTarget(bool bOn);
  bool Get_bDragDropSrc();
  void Set_bDragDropSrc(bool bOn);

  // ---- Colour-id picking (GSITEM_SELECT_BY_COLOR.cpp) -----------------------------------------
  // Gives the item a pick colour of its own and maps the colour's key to it; an item already
  // registered keeps its colour. Items reach it through the maker (GSITEM_MAKE.h), so that what
  // is made and what is picked stay one list.
  static void ColorMap_Register(boost::shared_ptr<QvItem> spItem);
  // Frees the item's colour for reuse and clears it from the item's id.
  static void ColorMap_Remove(boost::shared_ptr<QvItem> spItem);
  // The destructor's half of Remove: drops the entry of a colour whose item has died.
  static void ColorMap_Release(const QvId& id);
  static boost::shared_ptr<QvItem> ColorMap_Get_spItem(float r, float g, float b);
  static boost::shared_ptr<QvItem> ColorMap_Get_spIdOwner(QvId& id);
  // "%1.3f,%1.3f,%1.3f", the key of the map; "%i,%i,%i" of bytes, for print-outs.
  static std::wstring ColorMap_Get_wszKey_f(float r, float g, float b);
  static std::wstring ColorMap_Get_wszKey_i(unsigned char r, unsigned char g, unsigned char b);
  static unsigned ColorMap_Get_nEntries();
  // Empties the map and starts the colours again from the first; only when no registered item is
  // left (test set-up, shutdown).
  static void ColorMap_Clear();
  // The item whose drawing is in progress; its colour is what drawing code uses in pick mode.
  static void ColorMap_Set_spDrawerItem(boost::shared_ptr<QvItem> spItem);
  static boost::shared_ptr<QvItem> ColorMap_Get_spDrawerItem();
  static bool ColorMap_Get_bOn();
  static float ColorMap_Get_cDrawerItem(qvColorComp eComp);
  static void ColorMap_Get_cDrawerItem(double* rgba);
  static void ColorMap_PrintOut(std::wstring& wszOut);
  static boost::shared_ptr<QvSelectContext> Get_spSelectContext();
  static void Save_SelectContext(float x1, float y1, float x2, float y2, float fZoom, QvSliderData* pSlider);
  static void Save_SelectContext(float* pfMatrix);
  static void Reset_SelectContext();
  // Called on the item that draws the frame (a slide or the top scene): redraws the saved frame in
  // pick colours, reads it back and selects what it finds; the picked item or empty.
  boost::shared_ptr<QvItem> SelectItem_ByColorMap(qvSelMethod eMethod, float x1, float y1, float x2, float y2);

  // ---- Transform, bounds and GL state (GSITEM_TRANSFORM.cpp) ----------------------------------
  // T·R·S with R = Rz(az)·Ry(ay)·Rx(ax), angles in degrees; neutral parts are left out.
  static QvMatrix4f Get_mTransform(double tx, double ty, double tz, double ax, double ay, double az, double fx,
                                   double fy, double fz);
  // Multiplies the current GL matrix by that same matrix, so that drawing, picking and bounds agree.
  static void glTransform(double tx, double ty, double tz, double ax, double ay, double az, double fx, double fy,
                          double fz);
  // The context becomes the matrix, or the identity without one; true.
  bool SaveCurrentContext(QvMatrix4f* pm);
  // Whether x stays clear of the neighbours in the parent container; when not, which neighbour
  // stops it and where.
  bool Get_bCheckForCollision(qvCollisionSpace eSpace, double x, qvCollisionBound& eBound, double& fLimit);
  // Eight global light positions; an index above 7 or a null pointer is ignored.
  static void GetGlobalLightPos(float* xyz, unsigned zi);
  static void GetGlobalLightPos(QvVector4f* pv, unsigned zi);
  static void SetGlobalLightPos(float* xyz, unsigned zi);
  // The wire colour (pick colour in pick mode) into rgb, or as the current GL colour without rgb.
  void ApplyWireframeColor_GL(bool bFlagged, bool bSelected, double* rgb);
  // The GL material of the faces about to be drawn, from the shape's material.
  void ApplyMaterialColor_GL(boost::shared_ptr<QvTexShape> spShape, qvColorIndex eIndex);
  // Around one draw of a mesh, curve or point: material, blending and texture of the parent scene.
  void Material_Begin();
  void Material_End();

  // ---- Animation channel set (GSITEM_CHANNELS.cpp) --------------------------------------------
  // Every operation works through Get_pvspGeoChannels: an item without a list has no channels,
  // and its answers are 0, empty or false. Empty entries are skipped.
  unsigned Get_nGeoChannels();
  void GeoChannels_Clear();
  boost::shared_ptr<QvGeoChannel> Get_spGeoChannel(unsigned zi);
  // The first channel of a kind; kind 0 finds the first named channel.
  boost::shared_ptr<QvGeoChannel> Get_spGeoChannel_By_eGeoChannel(unsigned eChannel);
  // The first channel whose name matches without regard to letter case.
  boost::shared_ptr<QvGeoChannel> Get_spGeoChannel_ByName(const wchar_t* wszName);
  // Registers and appends the channel, optionally recording its current value as a pole at key 0
  // (listed in the keyframe when one is given), then re-indexes and binds the channels.
  bool Add_spGeoChannel(boost::shared_ptr<QvGeoChannel> spChannel, bool bRecording,
                        boost::shared_ptr<QvGeoKeyframe> spKeyframe);
  // Links each channel to this item, binds it (GeoChannels_Bind) and re-indexes its poles.
  void GeoChannels_UpdateChildrenIds();
  // The destination gets its own copies of the source's channels, poles included, bound to the
  // destination; the source keeps its animation. The copied poles belong to no keyframe.
  static void GeoChannels_Copy(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spDestination);
  // For an item that replaces another: the source's channel objects move to the destination (and
  // stay listed in their keyframes); the source is left without channels.
  static void GeoChannels_Move(boost::shared_ptr<QvItem> spSource, boost::shared_ptr<QvItem> spDestination);
  // Poles by list position (the order added) of the first channel of a kind or name; the value
  // readers leave the output untouched and give false when there is no such pole.
  boost::shared_ptr<QvGeoPole> Get_spGeoPole_By_eGeoChannel(unsigned eChannel, unsigned zi);
  bool Get_fGeoPoleValue_By_eGeoChannel(unsigned eChannel, unsigned zi, double& fValue);
  boost::shared_ptr<QvGeoPole> Get_spGeoPole_ByName(const wchar_t* wszName, unsigned zi);
  bool Get_fGeoPoleValue_ByName(const wchar_t* wszName, unsigned zi, double& fValue);
  // The pole values at a list position of a vector group's three channels, as (x, y, z, 0), or of a
  // colour group's four, each in single precision; false, the output untouched, when one is missing
  // or the group is not of that form.
  bool Get_vChannelGroupVectorValue(unsigned eGroup, unsigned zi, QvVector4f& v);
  bool Get_cChannelGroupColorValue(unsigned eGroup, unsigned zi, QvColorRgba& k);

  // ---- Off-screen previews and shared GL units (GSITEM_FBO_PREVIEW.cpp) -----------------------
  // Set while an item or a slide renders its preview; scene and slide drawing read it.
  static bool m_bUpdatingPreview;
  // The units shared by size, keyed "%i x %i" (width, height); entries are never removed.
  static boost::shared_ptr<QvGLUnit> Get_spSharedGLUnit(unsigned nWidth, unsigned nHeight);
  static void Set_spSharedGLUnit(unsigned nWidth, unsigned nHeight, boost::shared_ptr<QvGLUnit> spUnit);
  static QvGLUnitMap& Get_rmapSharedGLUnits();
  // "1: res=1280 x 720, \tshared by=2" for each unit in key order, one a line.
  static std::wstring Get_wszSharedGLUnits();
  // Renders the target top geometry, with the playing or target change, into the item's unit of
  // its movie resolution's size, moving to the shared unit of that size when the size changed;
  // with bReadBack the texture's bytes receive the pixels. True, and the item is no longer
  // modified, only when a picture was drawn.
  bool UpdateFBOPreview(bool bReadBack);
  // The unit's texture; a material answers with its own picture.
  virtual boost::shared_ptr<QvGLTexture> Get_spGLTexturePreview();
  bool Get_bGLTexturePreviewDrawn();

  // ---- Node drawing (GSITEM_DRAW_NODES.cpp) ---------------------------------------------------
  // Lays out the item's node in the rectangle (2D view coordinates, y up) and its open children
  // below it, as DrawItemNode_GL will place them (GSITEM_LAYOUT_NODES.cpp): each node records its
  // screen box and a node parent its arrow's box, the boxes the clicks find (nothing in pick mode).
  // A view lays its nodes out before it draws them.
  static void LayOutItemNode(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1, float e,
                             float& fMaxX, float& fCursorY, float& fMinY);
  // Draws the item's node in the rectangle and, when it is an open node parent, its children below
  // it; maxX, cursorY and minY run across the whole tree walk. In pick mode (m_ePipeMode 1) each
  // node is a plain rectangle of its pick colour. It only draws: the boxes are the layout's.
  static void DrawItemNode_GL(boost::shared_ptr<QvItem> spItem, float x0, float y0, float x1, float y1, float e,
                              bool bFlag, unsigned nDepth, float& fMaxX, float& fCursorY, float& fMinY);
  // The five texture slot swatches of a material in a row.
  static void DrawMaterialColors(boost::shared_ptr<QvItem> spMaterial, float fSize, float x0, float y0, float x1,
                                 float y1);

protected:
  // ---- Helpers for a kind's overrides (GSITEM_MAKE.h, GSITEM_MAKE.cpp) ----
  // Each kind's Get_spNewCopy, Assign, Set_wszUuid and Set_spClone is one line over these, so that
  // every kind copies, assigns, reads its id and links its clone by the same rule.
  // A registered copy of this item, which is a T; fFinish runs on the copy before it is registered
  // (a container's copy names itself to its children first).
  template <class T>
  boost::shared_ptr<T> NewCopy_As();
  template <class T, class F>
  boost::shared_ptr<T> NewCopy_As(F fFinish);
  // No item is refused (false); an item of another kind is ignored (true); a T is copied in by T's
  // assignment, then fThen runs.
  template <class T>
  bool Assign_As(const boost::shared_ptr<QvItem>& spItem);
  template <class T, class F>
  bool Assign_As(const boost::shared_ptr<QvItem>& spItem, F fThen);
  // The one rule for an id read from text: what QvGenericUtilsParser::Get_bUuid reads (16
  // characters or more, hyphens and braces optional) is taken, anything else is refused and the
  // id kept; a different id marks the item modified, like every other field a file sets.
  bool Set_uuid_FromText(boost::uuids::uuid& uuid, const std::wstring& wszText);
  static std::wstring Get_wszUuidText(const boost::uuids::uuid& uuid);
  // This T names spClone as its clone and, once held by a shared pointer, becomes the clone's
  // source; both are marked modified. A link to none or to the present clone changes nothing, nor
  // does a link to itself unless bSelfLink (a note keeps a self link a file gives it).
  template <class T>
  void Link_Clone(const boost::shared_ptr<T>& spClone, boost::weak_ptr<T> T::*pwpClone,
                  boost::weak_ptr<T> T::*pwpCloneSource, bool bSelfLink = false);

public:
  // ---- Data members ---------------------------------------------------------------------------
  QvId m_id;
  QvLazyString m_wszHint;
  qvColorIndex m_eColorIndex;
  bool m_bSelected;
  bool m_bVisible;
  bool m_bFrozen;
  bool m_bModified;
  unsigned char m_bURflag = 0;
  qvRating m_eRating;
  // The item's links (QvItemLinks), read as none until one is written.
  const QvItemLinks& Links() const {
    static const QvItemLinks s_none;
    return m_pLinks ? *m_pLinks : s_none;
  }
  QvItemLinks& Edit_Links() {
    if (!m_pLinks) m_pLinks = std::make_unique<QvItemLinks>();
    return *m_pLinks;
  }
  std::unique_ptr<QvItemLinks> m_pLinks;
  qvSectionTrack m_eSectionTrack;
  int m_ziSubIndex;
  double m_fBeat[QV_ITEMBEAT_COUNT];
  // The transforms of the scene tree (QvItemTreeMatrices), the identities until written.
  const QvItemTreeMatrices& Tree() const { return m_tree.Get(); }
  QvItemTreeMatrices& Edit_Tree() { return m_tree.Edit(); }
  QvLazyValue<QvItemTreeMatrices> m_tree;
  // The vector that holds the item; never owned.
  QvItemVector* m_pvpParentContainer;
  // Connector chain: the walk's marks (the links are in Links()).
  bool m_bConnectorSource;
  bool m_bChainVisited;
  bool m_bMuted;
  // The drawing context (the software pipeline's T1 when last drawn), the identity until then.
  QvItemMatrix m_mContext;
};

// Keeps the item open for editing (target slot 15) across an operation that makes, reads or draws
// items of its own, which would each take the slot, and writes it back on every way out.
class QvScopeEditableTarget {
public:
  QvScopeEditableTarget() : m_idEditable(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM]) {}
  ~QvScopeEditableTarget() { QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = m_idEditable; }
  QvScopeEditableTarget(const QvScopeEditableTarget&) = delete;
  QvScopeEditableTarget& operator=(const QvScopeEditableTarget&) = delete;

private:
  QvId m_idEditable;
};

// Holds the item open for editing (target slot 15) through an operation that lets the window draw
// while it makes items of its own (a lesson's read, whose progress sheets run the event loop): an
// item taking its kind's target meanwhile leaves slot 15 as it is, so that the work view goes on
// drawing what it drew (a scene being read stood in the 3D frame under the shown slide's page,
// with its own camera). Nests; main thread.
class QvScopeEditableTargetHeld {
public:
  QvScopeEditableTargetHeld() { ++s_nHeld; }
  ~QvScopeEditableTargetHeld() { --s_nHeld; }
  QvScopeEditableTargetHeld(const QvScopeEditableTargetHeld&) = delete;
  QvScopeEditableTargetHeld& operator=(const QvScopeEditableTargetHeld&) = delete;
  static bool Get_bHeld() { return s_nHeld > 0; }

private:
  static int s_nHeld;
};

// Holds QvItem::m_bUseModifiedFlag off for a scope (a derived update that is no edit) and gives it
// back its value on every way out.
class QvScopeNoModifiedFlag {
public:
  QvScopeNoModifiedFlag() : m_bWas(QvItem::m_bUseModifiedFlag) { QvItem::m_bUseModifiedFlag = false; }
  ~QvScopeNoModifiedFlag() { QvItem::m_bUseModifiedFlag = m_bWas; }
  QvScopeNoModifiedFlag(const QvScopeNoModifiedFlag&) = delete;
  QvScopeNoModifiedFlag& operator=(const QvScopeNoModifiedFlag&) = delete;

private:
  bool m_bWas;
};

// Holds QvItem::m_bGenDefaultChildren at a value for a scope (items about to be filled from a file
// get no default children) and gives it back its value on every way out.
class QvScopeGenDefaultChildren {
public:
  explicit QvScopeGenDefaultChildren(bool bGen) : m_bWas(QvItem::m_bGenDefaultChildren) {
    QvItem::m_bGenDefaultChildren = bGen;
  }
  ~QvScopeGenDefaultChildren() { QvItem::m_bGenDefaultChildren = m_bWas; }
  QvScopeGenDefaultChildren(const QvScopeGenDefaultChildren&) = delete;
  QvScopeGenDefaultChildren& operator=(const QvScopeGenDefaultChildren&) = delete;

private:
  bool m_bWas;
};
