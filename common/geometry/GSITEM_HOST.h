// The services of the document layers that the item base calls: the library's slides, the slide
// count-off, connectors, and for animation the drag handles, the played position and commands;
// for picking and drawing the drag state, the selection, modifier keys, the software pipeline and
// materials.
// The item base sees those classes only by name, so the library installs a host that answers for
// them (QvLibraryItemHost); the default host answers "none" everywhere.
//
// Sections:
// ---- Records the host fills ----
// ---- The host ----
// ---- Slides, connectors, conversions and animation ----
// ---- Drag and drop, selection, picking and GL state ----
// ---- Draw mode, the target canvas and the generic vocabulary ----
// ---- Frame texts ----
// ---- Off-screen previews, the target slide's canvas and media items ----
// ---- Node drawing and slide-cell drawings ----
// ---- The slide's instrument and the layer styles' look ----
// ---- The 3D frame's mouse and drawing ----
// ---- Material services ----
// ---- The installed host ----
#pragma once

#include <functional>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM_ENUMS.h"
#include "geometry/GSITEM_ENUMS_DOCUMENT.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"
#include "geometry/GSITEM_TYPES.h"
#include "geometry/QvKeptPicture.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace boost {
namespace filesystem {
class path;
}
}  // namespace boost

class QvItem;
class QvDragHandle;
struct QvBarSlide;
class QvNotation;
class QvSlide;
class QvMediaEntry;
class QvConnector;
class QvMatrix4f;
class QvBBox;
class QvVector4f;
class QvTexShape;
class QvGeometry;
class QvChange;
class QvSlideCanvas;
class QvGLTexture;
class QvSlideCell;
class QvCamera;
class QvVector4f;
class QvLayerStyle;
struct QvStringedLook;

// ---- Records the host fills ----

// The drag of items between views: the ids of its source and of its drop target (all zero when
// none) and whether a drag of items is in progress. The drag-and-drop layer owns the real record.
struct QvDragDropState {
  bool m_bInternalDrag = false;
  // Files dragged from outside are over the view, which shows its drop cue.
  bool m_bDropCue = false;
  QvId m_idSource;
  QvId m_idTarget;
};

// The drag handle being dragged, as the item base reads it to show a pending drag.
struct QvDragHandleState {
  int m_eKind = 0;
  bool m_bDragging = false;
  bool m_bMoveHorizontal = false;
  bool m_bMoveVertical = false;
  boost::shared_ptr<QvItem> m_spOwner;
  float m_fOffsetHorizontal = 0.0f;
  float m_fOffsetVertical = 0.0f;
};

// What GL material set-up reads of a texture shape's material: colours as r, g, b, a.
struct QvMaterialState {
  double m_cDiffuse[4] = {0.8, 0.8, 0.8, 1.0};
  double m_cSpecular[4] = {1.0, 1.0, 1.0, 1.0};
  double m_cAmbient[4] = {0.5, 0.5, 0.5, 1.0};
  qvShadeModel m_eShadeModel = QV_SHADEMODEL_GOURAUD;
  double m_fShininess = 0.0;  // 0 to 128
  double m_fEmission = 0.0;
  bool m_bMetallic = false;
  bool m_bTransparent = false;
  // The Diffuse texture slot holds a media entry.
  bool m_bDiffuseSlotUsed = false;
  // The Diffuse slot's GL texture exists, with the function and wrap it is drawn with.
  bool m_bTexture = false;
  qvTexFunction m_eTexFunction = QV_TEXFUNCTION_MODULATE;
  qvTexRepeat m_eTexRepeat = QV_TEXREPEAT_CLAMP;
};

// What the frame texts around a slide's 3D frame read of the slide: its number text and colour
// (0 black, 1 white), tempo, the two play flags (sections, notation), the exercise steps with their
// alignment (qvTextAlign) and the active one, the number of bars and the bar being played.
struct QvFrameTextSlide {
  std::wstring wszSlideNumber;
  int eNumberColor = 0;
  unsigned nBpm = QV_BPM_DEFAULT;
  bool abPlay[2] = {false, false};
  int eExStepAlign = 1;
  std::vector<boost::shared_ptr<QvItem>> vspExSteps;
  boost::shared_ptr<QvItem> spActiveExStep;
  unsigned nBars = 0;
  unsigned ziPlayedBar = 0;
};

// ---- The host ----

class QvItemHost {
public:
  virtual ~QvItemHost() = default;

  // ---- Slides, connectors, conversions and animation ----
  // The library's current target slide; empty without one.
  virtual boost::shared_ptr<QvSlide> Get_spTargetSlide() { return {}; }
  // The same slide for a drawing, which reads it and never writes it.
  boost::shared_ptr<const QvSlide> Get_spShownSlide() { return Get_spTargetSlide(); }
  // Whether a slide shows the timeline row of a section track; every row is shown until the slide
  // layer answers from its row flags.
  virtual bool Get_bSlideRowOn(const boost::shared_ptr<const QvSlide>& /*spSlide*/, qvSectionTrack /*eTrack*/) {
    return true;
  }
  // What the bar table reads of a slide (count-off, Duration, bars, beats per bar, sections);
  // false, nothing written, until the slide layer answers.
  virtual bool Get_bBarSlide(const boost::shared_ptr<QvSlide>& /*spSlide*/, QvBarSlide* /*pSlide*/) { return false; }
  // The library's target notation; empty without one.
  virtual boost::shared_ptr<QvNotation> Get_spTargetNotation() { return {}; }
  // The slide the library is building right now; empty when none is being built.
  virtual boost::shared_ptr<QvSlide> Get_spSlideBeingCreated() { return {}; }
  // Count-off of a slide in beats, for MIDI usage 0.
  virtual double Get_fBeatsCountoff(const boost::shared_ptr<QvSlide>& /*spSlide*/) { return 0.0; }
  // Whether a connector is active (it links its ends only then).
  virtual bool Get_bConnectorActive(const boost::shared_ptr<QvConnector>& /*spConnector*/) { return false; }
  // The file a media entry writes its preview of that kind to; empty without one.
  virtual boost::filesystem::path Get_wfsPreviewPath(const boost::shared_ptr<QvMediaEntry>& spEntry,
                                                     qvPreview ePreview);

  // Conversions between the item base and the classes it knows only by name; each gives empty when
  // the pointer is empty or is not of that class.
  virtual boost::shared_ptr<QvSlide> Get_spItemSlide(const boost::shared_ptr<QvItem>& /*spItem*/) { return {}; }
  virtual boost::shared_ptr<QvItem> Get_spSlideItem(const boost::shared_ptr<QvSlide>& /*spSlide*/) { return {}; }
  virtual boost::shared_ptr<QvItem> Get_spMediaEntryItem(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) {
    return {};
  }
  virtual boost::shared_ptr<QvItem> Get_spConnectorItem(const boost::shared_ptr<QvConnector>& /*spConnector*/) {
    return {};
  }

  // Animation: a new drag handle of a kind, registered for picking (poles hold one per kind; empty
  // until the handle's layer installs its host); the played position as a playback fraction;
  // the track editor's select-playing-chord flag; and running a command by name with its argument
  // text, giving the command's result code (0 success; the default runs nothing and gives 1).
  virtual boost::shared_ptr<QvDragHandle> New_spDragHandle(qvDragHandle /*eKind*/) { return {}; }
  virtual double Get_fPlayedPosition() { return 0.0; }
  virtual void Set_bSelectPlayingChord(bool /*bSelect*/) {}
  // Where the Timeline last drew the play needle (its x in view pixels; 0 until it drew one), and
  // the work view scrolled as the scroll wheel scrolls it (false: nothing scrolled, as without a
  // core view).
  virtual float Get_fNeedleX() { return 0.0f; }
  virtual bool ScrollWheel(float /*dx*/, float /*dy*/, float /*dz*/) { return false; }
  virtual int ExecuteCommand(const std::wstring& /*wszCommand*/, const std::wstring& /*wszArgument*/) { return 1; }
  // Moves the vector from where it stands to (x, y, z) over nSteps steps of the animator's timer, on
  // behalf of the work view's floating box; the item, when given, hears OnAnimatorStep after each
  // step. Until the animator's layer installs its host there is no timer: the vector takes the end
  // point at once and the item hears that one step.
  virtual void Animate_vWorkVector(QvVector4f* pv, double x, double y, double z, int nSteps,
                                   const boost::shared_ptr<QvItem>& spItem);
  // Moves the float from where it stands to fTarget over nSteps steps of the animator's timer, on
  // behalf of the work view's floating box. The item, when given, holds the float: the animation
  // ends with the item. Until the animator's layer installs its host the float takes the target
  // at once.
  virtual void Animate_fWorkValue(float* pf, float fTarget, int nSteps, const boost::shared_ptr<QvItem>& spItem);
  // The turntable's turn of the item about the centre of its box, multiplied into the current GL
  // matrix while the item turns (the turntable's layer answers; nothing turns without it).
  virtual void Apply_TurntableRotation(const QvBBox& /*box*/) {}

  // ---- Drag and drop, selection, picking and GL state ----
  // The defaults of the drag state are in GSITEM_TARGETS.cpp, those of the picked staff and the
  // table cell's slide cell in GSITEM_SELECT_BY_COLOR.cpp, the others in GSITEM_HOST.cpp.
  // The drag state: by default one process-wide record.
  // A valid drop target: by default not the dragged item itself, and a kind the dragged kind may
  // be dropped on (QvItem::Get_bAcceptsDragDrop).
  virtual QvDragDropState* Get_pDragDropState();
  virtual bool Get_bValidDropTarget(const QvId& id);
  // Whether items of the kind may be dragged (the timeline gives them a connector plug): none by
  // default, until the drag and drop of the interface answers.
  virtual bool Get_bValidDragSource(int /*eItemType*/) { return false; }
  // The library's selection: select a music item and show it on the instrument; select an item
  // just picked or created, replacing the selection or adding to it.
  virtual void Select_And_Instrument(const boost::shared_ptr<QvItem>& /*spItem*/,
                                     const boost::shared_ptr<QvSlide>& /*spSlide*/) {}
  virtual void SelectAfterCreation(const boost::shared_ptr<QvItem>& /*spItem*/, bool /*bReplace*/, bool /*bFlag*/) {}
  // The selected item (empty by default) and clearing the whole selection.
  virtual boost::shared_ptr<QvItem> Get_spSelectedItem() { return {}; }
  // The selected items in the order of selection; none by default.
  virtual unsigned Get_nSelectedItems() { return 0; }
  virtual boost::shared_ptr<QvItem> Get_spSelectedItemAt(unsigned /*zi*/) { return {}; }
  // The floating boxes refreshed with an update code and value (QV_UIUPDATE_RESET_DISPLISTS_VIEW
  // marks the box of the value), and the work box shown; nothing to refresh until the panels exist.
  virtual void UpdateFloatingBoxes(qvUIUpdate /*eCode*/, int /*iValue*/) {}
  virtual int Get_eFloatingBoxWork() { return QV_FLOATINGBOX_TIMELINE; }
  // An integer preference by its key ("General.Template"); 0 until the preferences answer. A
  // slide's template (qvSlideTemplate), -1 without a slide; a template's instrument, Keyboard
  // until the slide layer answers.
  virtual int Get_iPreference(const std::wstring& /*wszKey*/) { return 0; }
  // Writes an integer preference; nothing until the preferences answer.
  virtual void Set_iPreference(const std::wstring& /*wszKey*/, int /*iValue*/) {}
  virtual int Get_iSlideTemplate(const boost::shared_ptr<QvSlide>& /*spSlide*/) { return -1; }
  virtual qvInstrument Get_eSlideTemplate_To_eInstrument(int /*eTemplate*/) { return QV_INSTRUMENT_KEYBOARD; }
  virtual void UnselectAll(bool /*bFlag0*/, bool /*bFlag1*/) {}
  // A flag preference of the program by its key ("View.Nashville"); off until the preferences
  // answer.
  virtual bool Get_bPreference(const std::wstring& /*wszKey*/) { return false; }
  // A floating preference by its key ("UIStates.fREVOLUTION"), in single precision; 0 until the
  // preferences answer.
  virtual float Get_fPreference(const std::wstring& /*wszKey*/) { return 0.0f; }
  // A slide's tempo in beats per minute; QV_BPM_DEFAULT by default.
  virtual unsigned Get_nSlideTempo(const boost::shared_ptr<QvSlide>& /*spSlide*/) { return QV_BPM_DEFAULT; }
  // A picked staff becomes the target (the staff also updates its notation; by default only the
  // base target). A note's main note group; empty by default. A table cell's slide cell: by
  // default its parent item when that is a Cell. A click on a table entry of a selected cell.
  virtual void Set_bStaffTarget(const boost::shared_ptr<QvItem>& spStaff);
  virtual boost::shared_ptr<QvItem> Get_spMainNoteGroup(const boost::shared_ptr<QvItem>& /*spNote*/) { return {}; }
  virtual boost::shared_ptr<QvItem> Get_spParentSlideCell(const boost::shared_ptr<QvItem>& spTableCell);
  virtual void OnClick_TableCell(const boost::shared_ptr<QvItem>& /*spCell*/,
                                 const boost::shared_ptr<QvItem>& /*spTableCell*/) {}
  // Modifier keys of the view's last event: 0 shift, 1 control, 2 option, 3 command (the OS
  // adaptor keeps them as the view reports them).
  virtual bool Get_bGUIKeyDown(unsigned zi);
  // The software transform pipeline: its combined matrix T1 and the pushes and pops of its two
  // stacks around a pick. The defaults use QvItem::m_pipelineQV.
  virtual bool Get_mPipelineT1(QvMatrix4f* pm);
  virtual void PushT1AndT2();
  virtual void PopT2AndT1();
  // The drag handle being dragged; false when none.
  virtual bool Get_bActiveDragHandle(QvDragHandleState* /*pState*/) { return false; }
  // Draws what lies over a scene frame drawn off screen at that size (the target slide's page);
  // the document installs it, the default draws nothing over the frame.
  virtual void DrawFrameForeground_GL(unsigned /*nWidth*/, unsigned /*nHeight*/) {}
  // The material of a texture shape; false when the shape is empty or has none. Begin and end the
  // material's Diffuse texture with its function and a GL wrap mode.
  virtual bool Get_bTexShapeMaterial(const boost::shared_ptr<QvTexShape>& /*spShape*/, QvMaterialState* /*pState*/) {
    return false;
  }
  virtual void BeginMaterialTexture(const boost::shared_ptr<QvTexShape>& /*spShape*/, qvTexFunction /*eFunction*/,
                                    unsigned /*nWrapMode*/) {}
  virtual void EndMaterialTexture(const boost::shared_ptr<QvTexShape>& /*spShape*/) {}

  // ---- Draw mode, the target canvas and the generic vocabulary ----
  // The target project's geometry draw mode (Shaded without a project) and setting it; the keyframe
  // kind chosen in the interface (QvLibrary::m_eKeyframe), which a scene sets when it is selected.
  virtual qvGeoDrawMode Get_eGeoDrawMode() { return QV_GEODRAWMODE_SHADED; }
  virtual void Set_eGeoDrawMode(qvGeoDrawMode /*eMode*/) {}
  virtual void Set_eLibraryKeyframe(qvKeyframe /*eKind*/) {}
  // The target slide's canvas as an item (its movie resolution and template); empty without one.
  virtual boost::shared_ptr<QvItem> Get_spTargetSlideCanvasItem() { return {}; }
  // A slide template's starting focus preset for an instrument (that of the template of the same
  // kind made for the instrument, when the slide shows another than its template's) and a movie
  // resolution's key ("QV_MOVIERESOLUTION_HD_720P"): the generic vocabulary's tables; 0 and no
  // text until the library answers.
  virtual unsigned Get_ziSlideTemplateFocus(int /*eTemplate*/, qvInstrument /*eInstrument*/) { return 0; }
  virtual std::wstring Get_wszMovieResolutionKey(qvMovieResolution /*eResolution*/) { return {}; }

  // ---- Frame texts ----
  // The frame texts' view of a slide (false, nothing written, for none or until the slide layer
  // answers) and making a step the slide's active one (directly: no command, no modified flag).
  virtual bool Get_bFrameTextSlide(const boost::shared_ptr<const QvSlide>& /*spSlide*/, QvFrameTextSlide* /*pSlide*/) {
    return false;
  }
  virtual void Set_spActiveExStep(const boost::shared_ptr<QvSlide>& /*spSlide*/, const boost::shared_ptr<QvItem>& /*spStep*/) {}

  // ---- Off-screen previews, the target slide's canvas and media items ----
  // Off-screen previews: the library's target top geometry, target change and target slide
  // canvas, and the chord change at the playback position; each empty when there is none.
  virtual boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry() { return {}; }
  virtual boost::shared_ptr<QvChange> Get_spTargetChange() { return {}; }
  virtual boost::shared_ptr<QvSlideCanvas> Get_spTargetSlideCanvas() { return {}; }
  virtual boost::shared_ptr<QvChange> Get_spPlayingChange() { return {}; }
  // A slide's canvas (empty without one), and the movie resolution of a canvas with its setter,
  // which marks the canvas modified when the value changes (false for no canvas). A scene preview
  // switches the canvas to the Preview resolution and back. Until the slide layer answers there is
  // no canvas to switch.
  virtual boost::shared_ptr<QvSlideCanvas> Get_spSlideCanvas(const boost::shared_ptr<QvSlide>& /*spSlide*/) {
    return {};
  }
  virtual qvMovieResolution Get_eCanvasMovieResolution(const boost::shared_ptr<QvSlideCanvas>& /*spCanvas*/) {
    return QV_MOVIERESOLUTION_SD_PAL_DV;
  }
  virtual bool Set_eCanvasMovieResolution(const boost::shared_ptr<QvSlideCanvas>& /*spCanvas*/,
                                          qvMovieResolution /*eResolution*/) {
    return false;
  }
  // The item a scene's keyframe of a kind drives when the library's targets decide it (Transform
  // and Color: the target scene's instrument; Volume: what the target track plays; Cell: the
  // target cell, else the target canvas's first cell); empty by default and for other kinds.
  virtual boost::shared_ptr<QvItem> Get_spKeyframeItemToDrive(qvKeyframe /*eKind*/) { return {}; }
  // The target slide's own addressing of its canvas and cells (ids of kinds Cell and Canvas, paths
  // of "moviecanvas" and "moviecell"), as a scene hands them on; empty without a target slide.
  virtual boost::shared_ptr<QvItem> Get_spIdOwner_TargetSlide(const QvId& /*id*/, std::wstring* /*pwszPath*/) {
    return {};
  }
  virtual boost::shared_ptr<QvItem> Get_spEncodedId_TargetSlide(const std::wstring& /*wszPath*/) { return {}; }
  // The instrument a slide shows; empty pointer or until the slide layer answers, Guitar.
  virtual qvInstrument Get_eSlideInstrument(const boost::shared_ptr<QvSlide>& /*spSlide*/) {
    return QV_INSTRUMENT_GUITAR;
  }
  // The text size on screen of a slide cell drawn at the size unit given (its canvas's resolution
  // and the cell's text size); 18 until the slide layer answers or for another item.
  virtual float Get_fSlideCellTextSize_ForScreen(const boost::shared_ptr<const QvItem>& /*spCell*/, float /*fHeight*/) {
    return 18.0f;
  }
  // The target slide's canvas lays out its boxes again (frame meshes included), as after a new
  // instrument; nothing without a canvas.
  virtual void UpdateLayoutBBoxes_TargetCanvas() {}
  // A media entry's loaded image or movie item and their GL textures; empty when the entry is not
  // of that media kind or the item is not loaded.
  virtual boost::shared_ptr<QvItem> Get_spItem_IMAGE(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) { return {}; }
  virtual boost::shared_ptr<QvItem> Get_spItem_MOVIE(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) { return {}; }
  virtual boost::shared_ptr<QvGLTexture> Get_spItem_IMAGE_GLTEXTURE(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) {
    return {};
  }
  virtual boost::shared_ptr<QvGLTexture> Get_spItem_MOVIE_GLTEXTURE(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) {
    return {};
  }
  // ---- Node drawing and slide-cell drawings ----
  // Node drawing: the display colour (r, g, b, a) of a section item's kind; a material's colour of
  // a texture slot and whether the slot has a GL texture; whether the active floating box is the
  // one in which work is done. By default no colours (false, nothing written) and not active.
  virtual bool Get_cSectionColor(const boost::shared_ptr<QvItem>& /*spSection*/, double* /*rgba*/) { return false; }
  virtual bool Get_cMaterialSlot(const boost::shared_ptr<QvItem>& /*spMaterial*/, qvTexture /*eSlot*/,
                                 double* /*rgba*/, bool* /*pbTexture*/) {
    return false;
  }
  virtual bool Get_bWorkFloatingBoxActive() { return false; }
  // Vector drawings made for a slide cell: maps n points in place from the cell's 2D drawing
  // coordinates into the cell's camera view. By default (and for a cell whose camera has no
  // owner) the points stay as they are; the library asks the cell.
  virtual void Camera_ApplyTransfo(const boost::shared_ptr<QvSlideCell>& /*spCell*/, unsigned /*n*/,
                                   QvVector4f* /*pts*/) {}

  // ---- The slide's instrument and the layer styles' look ----
  // The scene inspector's requests to the slide: exchange the slide's instrument for another model
  // (then the staff tabs follow the new instrument), and copy the slide's instrument look into the
  // slide. Nothing happens until the slide layer answers.
  virtual void SwitchSlideInstrument(const boost::shared_ptr<QvSlide>& /*spSlide*/, qvInstrument /*eOld*/,
                                     unsigned /*ziOldModel*/, qvInstrument /*eNew*/, unsigned /*ziNewModel*/) {}
  virtual void GeoInstrument_To_Slide(const boost::shared_ptr<QvSlide>& /*spSlide*/) {}

  // Layer styles keep an instrument scene's look among their own values: read it from a style
  // (false without a style) and write it into one, each value that differs marking the style
  // changed. While a style is applied, slides must not copy their own look over the instrument's.
  virtual bool Get_kLayerStyleLook(const boost::shared_ptr<QvLayerStyle>& /*spStyle*/, QvStringedLook* /*pLook*/) {
    return false;
  }
  virtual void Set_kLayerStyleLook(const boost::shared_ptr<QvLayerStyle>& /*spStyle*/, const QvStringedLook& /*look*/) {}
  virtual bool Get_bPreventOverwriteStyle() { return false; }
  virtual void Set_bPreventOverwriteStyle(bool /*bPrevent*/) {}

  // ---- The 3D frame's mouse and drawing ----
  // The 3D frame's mouse: the library's interaction mode (Modeling until the library answers), and
  // the drag handles of the target canvas's selected cells offered a mouse action first (taken:
  // true; nothing takes it until the library answers).
  virtual qvGeoInteract Get_eGeoInteract() { return QV_GEOINTERACT_MODELING; }
  virtual bool OnHitBBox_CanvasDragHandles(float /*x*/, float /*y*/, qvMouseAction /*eAction*/) { return false; }

  // The scene's frame drawing: whether the slide show runs (not until the sound layer answers); a
  // slide's visibility flag of a frame layer (qvFrameLayer: 0 Front, 1 3D/Instrument, 2 Back;
  // every layer shows until the slide layer answers); whether a slide's slide-media reference is
  // set; whether the target project shows slide numbers; whether a canvas draws its second frame
  // mesh; and the target canvas drawing itself and its cells into the frame (nothing until the
  // slide layer answers).
  virtual bool Get_bSlideShow() { return false; }
  virtual bool Get_bSlideFrameLayer(const boost::shared_ptr<const QvSlide>& /*spSlide*/, int /*eLayer*/) {
    return true;
  }
  virtual bool Get_bSlideMediaSet(const boost::shared_ptr<const QvSlide>& /*spSlide*/, unsigned /*zi*/) {
    return false;
  }
  virtual bool Get_bShowSlideNumbers() { return false; }
  virtual bool Get_bCanvasSecondFrameMesh(const boost::shared_ptr<QvItem>& /*spCanvas*/) { return false; }
  virtual void DrawCanvas_GL(const boost::shared_ptr<QvItem>& /*spCanvas*/, float /*x0*/, float /*y0*/, float /*x1*/,
                             float /*y1*/) {}
  // The frame's floor grid drawn by fnDraw around the target canvas's cells that leave it out (the
  // frame drawn over x0..x1, y0..y1 with the current viewport), after which those cells learn
  // what lies behind them; with no page, fnDraw over the whole frame.
  virtual void DrawAroundCanvasCells_GL(float /*x0*/, float /*y0*/, float /*x1*/, float /*y1*/,
                                        const std::function<void()>& fnDraw) {
    fnDraw();
  }
  // The part of the page's picture the next frame's copy leaves out, as the last frame around the
  // cells found it (kept by the host from one frame to the next); none by default.
  virtual QvCopyLeaveOut Get_kPageLeaveOut() { return {}; }
  // The picture copied into the window in the frame being drawn, which the frame's watch starts
  // and ends at none (QvCopiedPicture::Watch).
  QvCopiedInWindow& Get_rCopiedInWindow() { return m_copiedInWindow; }
  const QvCopiedInWindow& Get_kCopiedInWindow() const { return m_copiedInWindow; }

  // ---- Material services ----
  // The scene's material services: a material textured with an image file of the target project,
  // the material-preview scene and the copy of an instrument model scene for a slide. Whether the
  // library has a target project; the target project's media entry whose file name is the title
  // (letter case ignored); the media entry the file service added last; an entry's item loaded
  // when it is not yet, its listing flag (offered in the project's media lists) set and its
  // modified flag cleared; an item filed in the library (false when the library does not file its
  // kind); and the target slide's request to update its movie's focus. Until the library answers
  // there is no project, no entry, nothing is filed and no slide asks.
  virtual bool Get_bTargetProject() { return false; }
  // Whether the target project has its folder on disk: an image imported into one that has none
  // first asks the user to save it.
  virtual bool Get_bTargetProjectOnDisk() { return false; }
  virtual boost::shared_ptr<QvMediaEntry> Get_spTargetProjectMediaEntryByTitle(const std::wstring& /*wszTitle*/) {
    return {};
  }
  virtual boost::shared_ptr<QvMediaEntry> Get_spLastAddedMediaEntry() { return {}; }
  // An image entry of the target project made from the file without its folder (a lesson not yet
  // saved): its picture is read now and its first save takes the file into the folder. Empty
  // without a target project or when the file cannot be read.
  virtual boost::shared_ptr<QvMediaEntry> Add_spTargetProjectImageEntry_Unsaved(const std::wstring& /*wszPath*/) {
    return {};
  }
  virtual void LoadMediaEntry_ForTexture(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/, bool /*bListed*/) {}
  virtual bool AddToLibrary(const boost::shared_ptr<QvItem>& /*spItem*/) { return false; }
  // Takes a filed item out of the library again (a material's preview scene that goes with its
  // material); nothing when no library was made. False when it was not filed.
  virtual bool RemoveFromLibrary(const boost::shared_ptr<QvItem>& /*spItem*/) { return false; }
  // The inspector's list of the target project's image entries: "None" first, then their names;
  // the position of the current entry in it (0 when absent), and the entry at a position (empty
  // for "None"). Without a project nothing is listed.
  virtual unsigned Get_vwszImageMediaEntries(const boost::shared_ptr<QvMediaEntry>& /*spCurrent*/,
                                             std::vector<std::wstring>& /*vwszNames*/) {
    return 0;
  }
  virtual boost::shared_ptr<QvMediaEntry> Get_spSelectedImageMediaEntry(unsigned /*ziPosition*/) { return {}; }
  // The instrument scene of the top-most target scene, or empty.
  virtual boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry_Instrument() { return {}; }
  virtual void Set_bTargetMovieNeedFocusUpdate(bool /*bNeeds*/) {}
  virtual bool Get_bTargetMovieNeedFocusUpdate() { return false; }
  // The target slide's image in an instrument's user-texture slot (None and no slide: empty); and
  // work done with the library's selection put back afterwards (as is, until the library answers).
  virtual boost::shared_ptr<QvMediaEntry> Get_spTargetSlideUserImage(qvSlideUserTex /*eSlot*/) { return {}; }
  virtual void KeepingSelection(const std::function<void()>& fn) { fn(); }
  // An instrument's template drawing read into the scene, its named groups as child scenes, laid
  // flat and centred (the SVG reader); false when it cannot be read, and always until the file
  // readers answer.
  virtual bool ReadTemplateDrawing(const std::wstring& /*wszPath*/, const boost::shared_ptr<QvGeometry>& /*spScene*/) {
    return false;
  }

  // ---- The installed host ----
  // The installed host, never null: the default one until the library installs its own.
  static boost::shared_ptr<QvItemHost> Get_spItemHost();
  // An empty pointer restores the default host.
  static void Set_spItemHost(const boost::shared_ptr<QvItemHost>& spHost);

private:
  QvCopiedInWindow m_copiedInWindow;
};
