// QvControllerSPanel: the project set-up panel of floating box 9 ("Slide Panel"). While it shows it
// holds the target slide's choices in fields of its own (tempo, template, resolution, instrument
// models, the project's path and the slide's files) and never touches the slide: a click changes a
// field and recomputes one change flag, and Choose (or Enter) carries the flagged differences into
// the slide in one fixed order of setter calls and commands. The file command also reads the
// project path (a path chosen here spares the save panel) and hands dropped files to the panel as
// redirects. Main thread only.
//
// GGENERIC_CONTROLLER_SPANEL.cpp: the singleton, paths, galleries, choices and the state text;
// GGENERIC_CONTROLLER_SPANEL_APPLY.cpp: collect, change flags, close, apply and the media binding;
// GGENERIC_CONTROLLER_SPANEL_LAYOUT.cpp: the boxes its presses read, recorded before it draws;
// GGENERIC_CONTROLLER_SPANEL_DRAW.cpp: the panel drawn, which only reads;
// GGENERIC_CONTROLLER_SPANEL_PRESS.cpp: its presses and keys, the file panels and the galleries'
// choice and scroll.
//
// Sections:
// ---- Gallery entries ----
// ---- Panel ----
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"

class QvMediaEntry;
class QvProject;
class QvSlide;

// The paths the panel offers, in their stored order.
enum qvSPanelPath : int {
  QV_SPANELPATH_PROJECT = 0,
  QV_SPANELPATH_REFMEDIA,
  QV_SPANELPATH_NOTATION,
  QV_SPANELPATH_IMAGE01,
  QV_SPANELPATH_IMAGE02,
  QV_SPANELPATH_IMAGE03,
  QV_SPANELPATH_IMAGE04,
  QV_SPANELPATH_MIDI,
  QV_SPANELPATH_COUNT
};

// The galleries: slide templates, then the models of each slide instrument in kind order.
// The templates' gallery, then a model gallery for each kind a slide plays, in the kinds' order.
enum qvGallery : int {
  QV_GALLERY_TEMPLATES = 0,
  QV_GALLERY_KEYBOARD,
  QV_GALLERY_GUITAR,
  QV_GALLERY_BASS,
  QV_GALLERY_COUNT = QV_GALLERY_KEYBOARD + QV_SLIDE_INSTRUMENT_COUNT
};

// Which gallery takes the scroll wheel and shows the active bar: the templates or the models.
enum qvActiveSlideView : int { QV_ACTIVESLIDEVIEW_TEMPLATES = 0, QV_ACTIVESLIDEVIEW_MODELS = 1 };

// The panel's elements, each with its screen box of the last drawing.
constexpr int QV_SPANELBBOX_COUNT = 31;

// ---- Gallery entries ----

// One picture of a gallery: the template or model it stands for and its skin picture. Copies take
// every field but the box.
class QvGalleryEntry : public boost::enable_shared_from_this<QvGalleryEntry> {
public:
  QvGalleryEntry() = default;
  QvGalleryEntry(qvGallery eGallery, unsigned ziIndex, qvSlideTemplate eTemplate, unsigned eModel, int eSubTexture,
                 unsigned ziSubTexture);
  QvGalleryEntry(const QvGalleryEntry& source);
  QvGalleryEntry& operator=(const QvGalleryEntry& source);

  // The template's name, or the model's shown name (by style); "Undefined" outside the galleries.
  std::wstring Get_wszName() const;
  // The instrument of the gallery: the keyboard for the templates' and the keyboard gallery.
  qvInstrument Get_eInstrument() const;
  // The caption's lines in a column of that width at the size (11 points) it is given: the name on
  // one line when it fits, else broken in two at a space or hyphen, and the size made smaller
  // (not below 7) for a line that still does not fit.
  std::vector<std::wstring> Get_vwszCaptionLines(float fWidth, float* pfSize) const;
  // Draws the picture in (x1, y1)-(x2, y2) with its caption below (GGENERIC_CONTROLLER_SPANEL_DRAW.cpp);
  // the panel's layout has recorded its box.
  void Draw_GL(float x1, float y1, float x2, float y2, bool bDisabled, float fCaptionTop, float fCaptionBottom,
               bool bChanged, bool bActive) const;

  qvGallery m_eGallery = QV_GALLERY_TEMPLATES;
  unsigned m_ziIndex = 0;
  qvSlideTemplate m_eSlideTemplate = QV_SLIDETEMPLATE_TITLE_GUITAR;
  unsigned m_eModel = 0;
  int m_eGLSubTexture = QV_SUBTEX_NONE;
  unsigned m_ziGLSubTexture = 0;
  QvBBox m_kBBox;

  // The chosen position of each gallery, shared by every panel.
  static std::array<unsigned, QV_GALLERY_COUNT> m_ziSel;
};

// ---- Panel ----

class QvControllerSPanel : public QvParameterBox {
public:
  // The automatic audio's file, which the panel shows as nothing chosen.
  static const wchar_t* const s_wszAutoAudioFile;

  QvControllerSPanel();
  // A copy starts as a new panel: nothing of the source is taken over.
  QvControllerSPanel(const QvControllerSPanel& source);
  QvControllerSPanel& operator=(const QvControllerSPanel& source);
  ~QvControllerSPanel() override;

  // The singleton, made on first use with its resolution parameter and its galleries.
  static boost::shared_ptr<QvControllerSPanel> Get_spControllerSPanel();

  // The item's and the parameter box's operations.
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // Only from another set-up panel, and then nothing is copied.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return L""; }
  bool Get_bChanged(qvItemChange eChange) override;
  void Set_bChanged(qvItemChange eChange, bool bChanged) override;
  qvMovieResolution Get_eMovieResolution() override;
  void Set_eMovieResolution(qvMovieResolution eResolution);
  void Init_Parameters() override;
  // Button 6 ends a running movie export as cancelled.
  void OnBtn(unsigned ziButton) override;
  qvFloatingBox Get_eFloatingBox() override { return QV_FLOATINGBOX_SLIDE_PANEL; }
  int Get_eTabStyle() override { return 0; }
  float Get_fCalloutCenter_t() override { return 0.9f; }
  void Collect_Dynamics() override;
  void Apply_Dynamics() override;
  bool Get_bDrawTitle() override { return true; }
  bool Get_bDrawTabs() override { return false; }
  bool Get_bDrawOwnPanel() override { return true; }
  void Draw_GL_PANEL(float x1, float y1, float x2, float y2, QvSliderData* pTemplates, QvSliderData* pModels) override;
  bool Get_bHitBBoxOwnPanel() override { return true; }
  bool OnHitBBox_PANEL(float x, float y, qvMouseAction eAction, QvUIObject* pWidget) override;
  // Choose by the keyboard: the press of Choose shown, the panel hidden, the changes applied.
  void OnKeyEnter() override;

  // Paths and redirects.
  // The path of a kind; empty for a kind outside the enumeration. The item's own path stays
  // reachable beside these.
  using QvParameterBox::Get_wfsPath;
  using QvParameterBox::Set_wfsPath;
  boost::filesystem::path Get_wfsPath(qvSPanelPath ePath) const;
  void Set_wfsPath(qvSPanelPath ePath, const boost::filesystem::path& wfsPath);
  // The file handed to the panel for a media kind by a drop or an add while the slide is not set
  // up; empty for none or a kind outside the enumeration.
  boost::filesystem::path Get_wfsRedirect(qvMedia eMedia) const;
  void Set_wfsRedirect(qvMedia eMedia, const boost::filesystem::path& wfsPath);
  // A file redirected while the panel shows joins its choices at once, in the slot of its kind (a
  // picture in the next free one), as the panel's own file buttons would put it; the panel is
  // redrawn. Left as a redirect it would wait for the next show, and Choose, which reads the
  // choices alone, would pass it over. A slot that already holds another file picked while the
  // panel shows keeps it: false, and wszWhy says what the slot holds. True for a file held already.
  bool Take_wfsDropped(qvMedia eMedia, const boost::filesystem::path& wfsPath, std::wstring& wszWhy);
  // A save that gave the lesson its folder while the panel shows (a drop's, an Add File's first
  // save, a Save As): the panel's project line names the folder saved to from then on, as it would
  // had the panel opened on the saved lesson, and the panel is redrawn. A folder the panel's own
  // project button picked (neither none nor the lesson's folder before the save) stays until Choose.
  void Follow_wfsProjectSaved(const boost::filesystem::path& wfsBefore, const boost::filesystem::path& wfsProject);
  // Whether the file command hands dropped files to the panel rather than adding them itself.
  bool Get_bTakesRedirects() const { return m_bTakesRedirects; }
  void Set_bTakesRedirects(bool bTakes) { m_bTakesRedirects = bTakes; }
  // Back to a new panel's state: paths, redirects, entries, flags, the slide and the galleries'
  // choices (a new session).
  void Clear();
  // The slide's media entry shown for a kind (reference media and images only are ever set).
  boost::shared_ptr<QvMediaEntry> Get_spSPanelMediaEntry(qvSPanelPath ePath) const;
  // The slide-media kind a path stands for (the project's is the reference media's, unused).
  static int Get_eSlideMedia(qvSPanelPath ePath);
  // "Project", "RefMedia", "Notation", "Image 01" .. "Image 04", "Midi"; empty outside.
  static std::wstring Get_wszSPanelPath(qvSPanelPath ePath);
  // The change flag of a path's kind (11, 13 .. 19).
  static qvItemChange Get_eItemChange(qvSPanelPath ePath);

  // Choices.
  unsigned Get_nBpm() const { return m_nBpm; }
  // A new tempo; with a slide the tempo's change flag follows it.
  void Set_nBpm(unsigned nBpm);
  qvSlideTemplate Get_eSlideTemplate() const;
  // The first template entry of that template becomes the chosen one; false, nothing changed, for
  // a template no entry has.
  bool Set_eSlideTemplate(qvSlideTemplate eTemplate);
  unsigned Get_eSelectedInstrModel(qvInstrument eInstrument) const;
  void Set_eSelectedInstrGallery(qvInstrument eInstrument, unsigned eModel);
  qvGallery Get_eSelectedInstrGallery() const;
  qvInstrument Get_eSlideTemplateInstrument() const;
  // 22, 23 or 24 for the keyboard, the guitar and the bass of the chosen template (22 else).
  bool Get_bActiveInstrumentChanged();
  int Get_eSelectedInstrStaffTab() const;
  // The model gallery of each instrument a slide can play, in kind order after the templates'
  // (the keyboard's, the guitar's, the bass's), with the change flag of its choice: the one list
  // every question of a gallery's instrument reads. A new slide instrument needs its gallery
  // and its change flag after these.
  struct qvModelGallery {
    qvGallery eGallery;
    qvInstrument eInstrument;
    qvItemChange eChange;
  };
  static const std::vector<qvModelGallery>& Get_vModelGalleries();
  // The gallery of a kind's models; a kind no slide plays reads the guitar's.
  static qvGallery Get_eInstrument_To_eGallery(qvInstrument eInstrument);
  static qvGallery Get_eGallery_INSTR(qvSlideTemplate eTemplate);
  unsigned Get_nGalleryEntries(qvGallery eGallery) const;
  boost::shared_ptr<QvGalleryEntry> Get_spGalleryEntry(qvGallery eGallery, unsigned zi) const;
  void Clear_spGalleryEntry(qvGallery eGallery);
  void Add_spGalleryEntry(qvGallery eGallery, const boost::shared_ptr<QvGalleryEntry>& spEntry);
  // Fills each gallery that is empty.
  void Init_GalleryEntries();
  qvActiveSlideView Get_eActiveSlideView() const { return m_eActiveSlideView; }
  void Set_eActiveSlideView(qvActiveSlideView eView) { m_eActiveSlideView = eView; }
  // The active gallery view; the view control set of box 9 follows it.
  void Assert_eActiveSlideView(qvActiveSlideView eView);
  bool Get_bAvailableRefMedia() const { return m_bAvailableRefMedia; }
  bool Get_bAvailableUserImages() const { return m_bAvailableUserImages; }
  const boost::shared_ptr<QvSlide>& Get_spSlide() const { return m_spSlide; }

  // Images.
  // The slide's entry of the path's slide-media kind; empty without a slide.
  boost::shared_ptr<QvMediaEntry> Get_spImage_MediaEntry(qvSPanelPath ePath) const;
  // The first free image slot of 01 to 03 (no entry on the slide and no path here), else 04.
  qvSPanelPath Get_eNextImageSPanelPath() const;
  bool Add_wfsImagePath(const boost::filesystem::path& wfsPath);

  // The panel's cycle (GGENERIC_CONTROLLER_SPANEL_APPLY.cpp).
  // One change flag against the target slide; with the flag the template, resolution or model
  // chosen is written to the preferences as the default for new slides.
  void UpdateChangedFlag(qvItemChange eChange, bool bStorePreference);
  void UpdateChangedFlags(bool bStorePreference);
  // The flagged differences into the target slide, in the fixed order; false without a target
  // project or slide. A file's kind is bound only when its own command succeeded and gave an
  // entry of that kind: a failed read keeps the slide's former entry and its file. A Choose that
  // fails on its way is told once, what it did stays as one step of the undo history, and it
  // answers false.
  bool ApplyChanges();
  // Hides box 9 through its close (which recomputes the flags), ends text entry, refreshes.
  bool OnHidePanel();
  // Cancel: hides the panel without a choice. The folder its project button picked is dropped for
  // the lesson's own, so that a later save asks for its folder rather than taking one turned down.
  void OnCancel();
  // Binds each (slide-media kind, entry) to the slide, deleting a replaced entry and its file;
  // keeps the geometry entry before the notation entry in the project. The number bound.
  static unsigned Init_spSlideMediaEntries(const boost::shared_ptr<QvProject>& spProject,
                                           const boost::shared_ptr<QvSlide>& spSlide,
                                           const std::map<int, boost::shared_ptr<QvMediaEntry>>& mapEntries);
  // The entry at a position of the available-media list of popup kind 11 or 12 as its menu lists
  // it (the project's media available to the slide, none empty) goes to the slide at once.
  void Assign_spAvailableMedia(int ePopupKind, unsigned ziPosition);
  // A medium the slide takes at once: its reference media (11) or its first free image slot (12,
  // else image 04); nothing without a slide, a project or the medium.
  void Assign_spAvailableMediaEntry(int ePopupKind, const boost::shared_ptr<QvMediaEntry>& spEntry);
  // The diagnostic text: the slide, the change flags, the paths and the redirects.
  std::wstring Get_wszPanelState() const;

  // Layout (GGENERIC_CONTROLLER_SPANEL_LAYOUT.cpp), before the drawing: every element's screen box
  // (Cancel's and Choose's also the base's), each gallery's size told to its slider and its scroll
  // kept within what its entries fill, and each entry's box (emptied while its row is out of
  // view). The drawing reads them.
  void Lay_Out(float x1, float y1, float x2, float y2, QvSliderData* pTemplates, QvSliderData* pModels);
  void Lay_Out_VIEW(qvGallery eGallery, float x1, float y1, float x2, float y2, QvSliderData* pSlider);
  // A gallery's entries in its rectangle scrolled by fScroll, in order, each with its picture's
  // rectangle and whether its row reaches into the gallery: the walk the layout records by and the
  // drawing draws by (GGENERIC_CONTROLLER_SPANEL_DRAW.cpp).
  typedef std::function<void(const boost::shared_ptr<QvGalleryEntry>&, float, float, float, float, bool bShown)>
      qvGalleryCell;
  void Walk_Gallery(qvGallery eGallery, float x1, float y1, float x2, float y2, float fScroll,
                    const qvGalleryCell& cell) const;
  // The height a gallery's entries fill, from its first row's top to 75 under its last.
  float Get_fGalleryContent(qvGallery eGallery) const;
  // Drawing (GGENERIC_CONTROLLER_SPANEL_DRAW.cpp).
  void Draw_GL_VIEW(qvGallery eGallery, float x1, float y1, float x2, float y2, bool bActive,
                    const QvSliderData* pSlider);
  // Whether a browse or image element shows its delete look.
  bool Get_bShowDeleteBtn(int eElement) const;
  // The element's screen box of the last drawing; an empty box outside the elements.
  const QvBBox& Get_kBBox(int eElement) const;
  // The tooltip (qvToolTip) a button element lays over itself: the four browse buttons, Cancel and
  // Choose; QV_TOOLTIP_COUNT for the other elements (the popup dots lay their own).
  static qvToolTip Get_eButtonToolTip(int eElement);
  // Takes the tooltip areas of its buttons and dots off the view (the panel is closing).
  static void Clear_ToolTips();
  // The text element 4 shows: the project's file name, "Untitled.lesson" without one.
  std::wstring Get_wszProjectText() const;
  // The text element 10 shows, the slide's music in the teacher's words: a score or tab she picked
  // or dropped by its file's name; the slide's own score by its title, else its file's stem, or
  // "Blank Score" for the empty staff of its template; then, after ", ", the MIDI file she dropped
  // or the slide plays (a blank score left out beside it). Empty when there is neither.
  std::wstring Get_wszScoreText() const;
  // The grid lines X0..X14 and Y0..Y9 of a panel rectangle.
  static void Get_fGrid(float x1, float y1, float x2, float y2, float* pfX, float* pfY);
  // The rectangle of an element in the panel (the steps that narrow the grid's cell); false for
  // the resolution row's elements 25 to 27, which are not drawn.
  static bool Get_fElementRect(int eElement, const float* pfX, const float* pfY, float* px0, float* py0, float* px1,
                               float* py1);

  // The file panels of the browse elements (5, 8, 11, 17), as their presses open them; true after a
  // successful choice (GGENERIC_CONTROLLER_SPANEL_PRESS.cpp).
  bool OnBrowse(int eElement);

  // Scrolling the galleries (reading it GGENERIC_CONTROLLER_SPANEL_DRAW.cpp, moving it
  // GGENERIC_CONTROLLER_SPANEL_PRESS.cpp). A gallery's scroll is how far
  // its content is moved up, in pixels, from 0 (its first row at the top) to its content less its
  // height (0 when everything fits); each gallery keeps it in the slider data of its view (the
  // templates' mode 0, the models' mode 1 of the panel's view control set).
  float Get_fGalleryScroll(qvActiveSlideView eView) const;
  // The largest scroll of the gallery as last drawn (0 before a drawing).
  float Get_fGalleryScrollRange(qvActiveSlideView eView) const;
  // Moves the gallery's content up by the pixels (down for fewer than 0), held within its range;
  // false when it did not move.
  bool ScrollGallery(qvActiveSlideView eView, float fPixels);
  // The arrow keys: the active gallery's choice moves by columns and rows (wrapping into the next
  // or previous row, held at the first and last entry), taken as a press on the entry would be,
  // and the gallery scrolls to show it whole; false when the choice stayed.
  bool MoveGalleryChoice(int iColumns, int iRows);
  // A press on a gallery begins a drag: until the release the content follows the pointer up and
  // down. The press is the panel's (OnHitBBox_PANEL); the moves and the release reach the drag
  // wherever the pointer is.
  bool Get_bGalleryDrag() const { return m_bGalleryDrag; }
  void DragGallery(float y);
  void End_GalleryDrag() { m_bGalleryDrag = false; }

private:
  // The template follows the reference media chosen: a movie file gives the movie template of
  // the same instrument, another file the audio one; a title template stays.
  void FollowMediaTemplate(const boost::filesystem::path& wfsPath);
  // Choose's phases, in ApplyChanges's order: the slide's own settings (template, resolution,
  // tempo); its 3D scene made or its instrument model switched, with the template laid again; the
  // chosen files read, true when the reference media was. The entries read go to mapEntries.
  // ApplyChanges_InGroup runs them all and saves, inside Choose's undo group.
  int ApplyChanges_InGroup(const boost::shared_ptr<QvProject>& spProject, const boost::shared_ptr<QvSlide>& spSlide,
                           bool* pbReferenceApplied);
  void Apply_SlideSettings(QvSlide& slide, bool bLayout, bool bResolution);
  void Apply_Instrument(QvSlide& slide, bool bLayout, bool bResolution,
                        std::map<int, boost::shared_ptr<QvMediaEntry>>& mapEntries);
  bool Apply_MediaFiles(const boost::shared_ptr<QvProject>& spProject, const boost::shared_ptr<QvSlide>& spSlide,
                        std::map<int, boost::shared_ptr<QvMediaEntry>>& mapEntries);

  qvActiveSlideView m_eActiveSlideView = QV_ACTIVESLIDEVIEW_TEMPLATES;
  boost::shared_ptr<QvSlide> m_spSlide;
  unsigned m_nBpm = QV_BPM_DEFAULT;
  bool m_bAvailableRefMedia = false;
  bool m_bAvailableUserImages = false;
  std::array<bool, QV_ITEMCHANGE_COUNT> m_bChanged{};
  std::array<QvBBox, QV_SPANELBBOX_COUNT> m_kBBox;
  std::array<boost::filesystem::path, QV_SPANELPATH_COUNT> m_wfsSPanelPath;
  // The slide's own files as the panel took them when it showed: a save of a lesson that had no
  // folder yet (the first drop's) moves them under new paths, and they are still no choice of the
  // user's that a drop must not overturn.
  std::array<boost::filesystem::path, QV_SPANELPATH_COUNT> m_wfsFromSlide;
  std::array<boost::shared_ptr<QvMediaEntry>, QV_SPANELPATH_COUNT> m_spSPanelMediaEntry;
  std::array<std::vector<boost::shared_ptr<QvGalleryEntry>>, QV_GALLERY_COUNT> m_vspGalleryEntries;
  std::array<boost::filesystem::path, QV_MEDIA_COUNT> m_wfsRedirect;
  bool m_bTakesRedirects = false;
  bool m_bGalleryDrag = false;
  qvActiveSlideView m_eGalleryDragView = QV_ACTIVESLIDEVIEW_TEMPLATES;
  float m_fGalleryDragY = 0.0f;
};
