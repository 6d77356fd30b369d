// The document root's answers to what the lower layers ask upwards: QvLibraryItemHost for the item
// base and QvLibraryGenericHost for the generic vocabulary. The library installs both (and the song
// structure's host) when it is first made; what they leave at the base class's default waits for a
// layer above the document root.
#pragma once

#include "generic/base/GGENERIC_HOST.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTextureManager.h"

class QvPageGrounds;

// The item base's questions that the library, its slides, media entries and the music items below
// it can answer.
class QvLibraryItemHost : public QvItemHost {
public:
  // ---- Targets and conversions ------------------------------------------------------------------
  boost::shared_ptr<QvSlide> Get_spTargetSlide() override;
  boost::shared_ptr<QvSlide> Get_spSlideBeingCreated() override;
  boost::shared_ptr<QvChange> Get_spTargetChange() override;
  boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry() override;
  boost::shared_ptr<QvSlideCanvas> Get_spTargetSlideCanvas() override;
  boost::shared_ptr<QvItem> Get_spKeyframeItemToDrive(qvKeyframe eKind) override;
  boost::shared_ptr<QvItem> Get_spTargetSlideCanvasItem() override;
  void Camera_ApplyTransfo(const boost::shared_ptr<QvSlideCell>& spCell, unsigned n, QvVector4f* pts) override;
  qvGeoDrawMode Get_eGeoDrawMode() override;
  void Set_eGeoDrawMode(qvGeoDrawMode eMode) override;
  void Set_eLibraryKeyframe(qvKeyframe eKind) override;
  unsigned Get_ziSlideTemplateFocus(int eTemplate, qvInstrument eInstrument) override;
  std::wstring Get_wszMovieResolutionKey(qvMovieResolution eResolution) override;
  bool Get_bFrameTextSlide(const boost::shared_ptr<const QvSlide>& spSlide, QvFrameTextSlide* pSlide) override;
  void Set_spActiveExStep(const boost::shared_ptr<QvSlide>& spSlide, const boost::shared_ptr<QvItem>& spStep) override;
  boost::shared_ptr<QvSlide> Get_spItemSlide(const boost::shared_ptr<QvItem>& spItem) override;
  boost::shared_ptr<QvItem> Get_spSlideItem(const boost::shared_ptr<QvSlide>& spSlide) override;
  boost::shared_ptr<QvItem> Get_spMediaEntryItem(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  boost::shared_ptr<QvItem> Get_spConnectorItem(const boost::shared_ptr<QvConnector>& spConnector) override;

  // ---- Slides and connectors --------------------------------------------------------------------
  bool Get_bSlideRowOn(const boost::shared_ptr<const QvSlide>& spSlide, qvSectionTrack eTrack) override;
  double Get_fBeatsCountoff(const boost::shared_ptr<QvSlide>& spSlide) override;
  // The slide's count-off and song in beats (the beats a played fraction of 1 stands for), its bars
  // with the count-off, the target notation's beats per bar and its sections.
  bool Get_bBarSlide(const boost::shared_ptr<QvSlide>& spSlide, QvBarSlide* pSlide) override;
  boost::shared_ptr<QvNotation> Get_spTargetNotation() override;
  boost::shared_ptr<QvChange> Get_spPlayingChange() override;
  unsigned Get_nSlideTempo(const boost::shared_ptr<QvSlide>& spSlide) override;
  bool Get_bConnectorActive(const boost::shared_ptr<QvConnector>& spConnector) override;
  double Get_fPlayedPosition() override;
  // The track editor's flag: the needle's next move selects the chord that plays there.
  void Set_bSelectPlayingChord(bool bSelect) override;
  // The needle as the Timeline drew it; the wheel is the floating boxes' (the core's).
  float Get_fNeedleX() override;
  bool ScrollWheel(float dx, float dy, float dz) override;
  // The animator moves the vector over the steps of its timer.
  void Animate_vWorkVector(QvVector4f* pv, double x, double y, double z, int nSteps,
                           const boost::shared_ptr<QvItem>& spItem) override;
  void Animate_fWorkValue(float* pf, float fTarget, int nSteps, const boost::shared_ptr<QvItem>& spItem) override;
  void Apply_TurntableRotation(const QvBBox& box) override;

  // ---- Selection and preferences ----------------------------------------------------------------
  void SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bReplace, bool bFlag) override;
  void Select_And_Instrument(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvSlide>& spSlide) override;
  boost::shared_ptr<QvItem> Get_spSelectedItem() override;
  void UnselectAll(bool bRefreshView, bool bRefreshSelection) override;
  bool Get_bPreference(const std::wstring& wszKey) override;
  float Get_fPreference(const std::wstring& wszKey) override;
  unsigned Get_nSelectedItems() override;
  boost::shared_ptr<QvItem> Get_spSelectedItemAt(unsigned zi) override;
  void UpdateFloatingBoxes(qvUIUpdate eCode, int iValue) override;
  int Get_eFloatingBoxWork() override;
  int Get_iPreference(const std::wstring& wszKey) override;
  void Set_iPreference(const std::wstring& wszKey, int iValue) override;
  int Get_iSlideTemplate(const boost::shared_ptr<QvSlide>& spSlide) override;
  qvInstrument Get_eSlideTemplate_To_eInstrument(int eTemplate) override;
  // A picked staff becomes the target as a staff does: of its notation and its staff group too.
  void Set_bStaffTarget(const boost::shared_ptr<QvItem>& spStaff) override;
  // Commands run through the command manager.
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override;
  boost::shared_ptr<QvItem> Get_spMainNoteGroup(const boost::shared_ptr<QvItem>& spNote) override;
  // The table cell answers a click on one of its entries.
  void OnClick_TableCell(const boost::shared_ptr<QvItem>& spCell, const boost::shared_ptr<QvItem>& spTableCell) override;
  // The target slide's page over a frame drawn off screen.
  void DrawFrameForeground_GL(unsigned nWidth, unsigned nHeight) override;
  // The drag handle being dragged on the page.
  bool Get_bActiveDragHandle(QvDragHandleState* pState) override;
  // A new drag handle of the kind, registered for picking.
  boost::shared_ptr<QvDragHandle> New_spDragHandle(qvDragHandle eKind) override;
  // The slide switches its instrument and syncs its staff tabs; the slide takes its instrument's look.
  void SwitchSlideInstrument(const boost::shared_ptr<QvSlide>& spSlide, qvInstrument eOld, unsigned ziOldModel,
                             qvInstrument eNew, unsigned ziNewModel) override;
  void GeoInstrument_To_Slide(const boost::shared_ptr<QvSlide>& spSlide) override;
  // An instrument scene's look in a layer style, and the slides' guard while a style is applied
  // (GGENERIC_LIBRARY_HOST_STYLE.cpp).
  bool Get_kLayerStyleLook(const boost::shared_ptr<QvLayerStyle>& spStyle, QvStringedLook* pLook) override;
  void Set_kLayerStyleLook(const boost::shared_ptr<QvLayerStyle>& spStyle, const QvStringedLook& look) override;
  bool Get_bPreventOverwriteStyle() override;
  void Set_bPreventOverwriteStyle(bool bPrevent) override;
  // The library's interaction mode of the 3D frame.
  qvGeoInteract Get_eGeoInteract() override;
  // The 3D frame's mouse reaches the drag handles of the target canvas's selected cells first
  // (GGENERIC_LIBRARY_HOST_FRAME.cpp, as the three below).
  bool OnHitBBox_CanvasDragHandles(float x, float y, qvMouseAction eAction) override;
  // A slide's canvas as it stands (none is made), and a canvas's movie resolution, which a scene
  // preview switches to the Preview resolution and back.
  boost::shared_ptr<QvSlideCanvas> Get_spSlideCanvas(const boost::shared_ptr<QvSlide>& spSlide) override;
  qvMovieResolution Get_eCanvasMovieResolution(const boost::shared_ptr<QvSlideCanvas>& spCanvas) override;
  bool Set_eCanvasMovieResolution(const boost::shared_ptr<QvSlideCanvas>& spCanvas,
                                  qvMovieResolution eResolution) override;

  // ---- Media entries' pictures and node drawing -------------------------------------------------
  boost::filesystem::path Get_wfsPreviewPath(const boost::shared_ptr<QvMediaEntry>& spEntry,
                                             qvPreview ePreview) override;
  boost::shared_ptr<QvItem> Get_spItem_IMAGE(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  boost::shared_ptr<QvItem> Get_spItem_MOVIE(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  boost::shared_ptr<QvGLTexture> Get_spItem_IMAGE_GLTEXTURE(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  boost::shared_ptr<QvGLTexture> Get_spItem_MOVIE_GLTEXTURE(const boost::shared_ptr<QvMediaEntry>& spEntry) override;
  bool Get_cSectionColor(const boost::shared_ptr<QvItem>& spSection, double* rgba) override;
  bool Get_bWorkFloatingBoxActive() override;

  // ---- The 3D scene's questions (GGENERIC_LIBRARY_HOST_SCENE.cpp) ------------------------------
  void UpdateLayoutBBoxes_TargetCanvas() override;
  qvInstrument Get_eSlideInstrument(const boost::shared_ptr<QvSlide>& spSlide) override;
  float Get_fSlideCellTextSize_ForScreen(const boost::shared_ptr<const QvItem>& spCell, float fHeight) override;
  boost::shared_ptr<QvItem> Get_spIdOwner_TargetSlide(const QvId& id, std::wstring* pwszPath) override;
  boost::shared_ptr<QvItem> Get_spEncodedId_TargetSlide(const std::wstring& wszPath) override;
  // The frame drawing: the sound layer's slide show, the slide's layer flags and media references,
  // the target project's slide numbers, the page's vignette mesh and the page drawn into the frame.
  bool Get_bSlideShow() override;
  bool Get_bSlideFrameLayer(const boost::shared_ptr<const QvSlide>& spSlide, int eLayer) override;
  bool Get_bSlideMediaSet(const boost::shared_ptr<const QvSlide>& spSlide, unsigned zi) override;
  bool Get_bShowSlideNumbers() override;
  bool Get_bCanvasSecondFrameMesh(const boost::shared_ptr<QvItem>& spCanvas) override;
  void DrawCanvas_GL(const boost::shared_ptr<QvItem>& spCanvas, float x0, float y0, float x1, float y1) override;
  void DrawAroundCanvasCells_GL(float x0, float y0, float x1, float y1, const std::function<void()>& fnDraw) override;
  QvCopyLeaveOut Get_kPageLeaveOut() override;

  // ---- The scene's material services (GGENERIC_LIBRARY_HOST_MATERIALS.cpp) ---------------------
  // The target project and its media entries, the file service's last added entry, the library's
  // filing and the target slide's movie focus request.
  bool Get_bTargetProject() override;
  bool Get_bTargetProjectOnDisk() override;
  boost::shared_ptr<QvMediaEntry> Get_spTargetProjectMediaEntryByTitle(const std::wstring& wszTitle) override;
  boost::shared_ptr<QvMediaEntry> Get_spLastAddedMediaEntry() override;
  boost::shared_ptr<QvMediaEntry> Add_spTargetProjectImageEntry_Unsaved(const std::wstring& wszPath) override;
  void LoadMediaEntry_ForTexture(const boost::shared_ptr<QvMediaEntry>& spEntry, bool bListed) override;
  bool AddToLibrary(const boost::shared_ptr<QvItem>& spItem) override;
  bool RemoveFromLibrary(const boost::shared_ptr<QvItem>& spItem) override;
  unsigned Get_vwszImageMediaEntries(const boost::shared_ptr<QvMediaEntry>& spCurrent,
                                     std::vector<std::wstring>& vwszNames) override;
  boost::shared_ptr<QvMediaEntry> Get_spSelectedImageMediaEntry(unsigned ziPosition) override;
  boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry_Instrument() override;
  void Set_bTargetMovieNeedFocusUpdate(bool bNeeds) override;
  bool Get_bTargetMovieNeedFocusUpdate() override;
  boost::shared_ptr<QvMediaEntry> Get_spTargetSlideUserImage(qvSlideUserTex eSlot) override;
  void KeepingSelection(const std::function<void()>& fn) override;
  bool ReadTemplateDrawing(const std::wstring& wszPath, const boost::shared_ptr<QvGeometry>& spScene) override;
  // The texture shape's material as the drawing applies it, and its Diffuse slot's GL texture
  // (the image entry's) begun and ended; a material's slot colour for the node drawing.
  bool Get_bTexShapeMaterial(const boost::shared_ptr<QvTexShape>& spShape, QvMaterialState* pState) override;
  void BeginMaterialTexture(const boost::shared_ptr<QvTexShape>& spShape, qvTexFunction eFunction,
                            unsigned nWrapMode) override;
  void EndMaterialTexture(const boost::shared_ptr<QvTexShape>& spShape) override;
  bool Get_cMaterialSlot(const boost::shared_ptr<QvItem>& spMaterial, qvTexture eSlot, double* rgba,
                         bool* pbTexture) override;

  // Makes the library's item host, its generic host and the song structure's host the installed
  // ones. The library calls it when it is made.
  static void Install();

private:
  // What the frame drawn around the target page's cells reads behind them, kept between frames.
  boost::shared_ptr<QvPageGrounds> m_spPageGrounds;
};

// The texture camera's questions: the library's geometry draw mode. The work view's box and the
// section drawing wait for the floating boxes and the timeline.
class QvLibraryTexCameraHost : public QvTexCameraHost {
public:
  // The boxes' answer (QvLibraryHost): the camera aims at the work view that shows the flip.
  bool Get_bWorkViewBox(int* piBox) override;
  int Get_eGeoDrawMode() override;
  // Until the timeline draws its sections, a section of the target slide is its box in the
  // section's colour.
  bool Draw_GL_SECTION(const boost::shared_ptr<QvItem>& spSection, float fWidth, float fHeight,
                       bool bDrawMode0) override;
};

// The generic vocabulary's questions: the kind of an image item and the tempo being edited.
class QvLibraryGenericHost : public QvGenericHost {
public:
  bool Get_eImageKind(const boost::shared_ptr<QvItem>& spItem, qvImage& eImage) override;
  unsigned Get_nActiveBpm_CONTEXT() override;
  // The boxes' host answers (QvLibraryHost::Get_wszFloatingBox).
  std::wstring Get_wszFloatingBox(qvFloatingBox eBox) override;
  // The animator runs it.
  int Animate(qvFloatingBox eBox, float* pfValue, float fTarget, int nSteps, bool* pbDone, bool bDoneValue,
              const boost::shared_ptr<QvItem>& spItem) override;
};

// A project track's effect slots are the mixer's effects: each slot holds a QvMixerEffect of its
// kind with the unit built.
class QvLibraryTrackMediaHost : public QvTrackMediaHost {
public:
  boost::shared_ptr<QvItem> New_spMixerEffect(int eKind) override;
};
