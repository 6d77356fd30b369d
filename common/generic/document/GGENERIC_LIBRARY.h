// QvLibrary: the one process-wide root of the open document. It owns the open projects and, in
// lists of their own, the media items that entries have loaded; it resolves the current target of
// every kind and the selection, and turns item ids and encoded ids back into items through an id
// cache. QvLibraryHost is the door to the core and the floating boxes above this layer.
//
// Threads: all of it runs on the main thread, the thread that first asked for the library. The
// display-link frame callback must not resolve targets itself: it posts to the main thread, which
// owns the target table and the id cache. A lookup from any other thread finds nothing and
// touches neither.
//
// Sections:
// ---- Process-wide modes ----
// ---- Construction ----
// ---- Lists ----
// ---- Library-wide updates and queries ----
// ---- Inspector ----
// ---- Current targets (GGENERIC_LIBRARY_TARGETS.cpp) ----
// ---- Selection ----
// ---- Ids, encoded ids and the id cache (GGENERIC_LIBRARY_IDS.cpp) ----
// ---- Projects and media from files (GGENERIC_LIBRARY_IO_FACTORY.cpp) ----
// ---- Queries for playback, export and summaries (GGENERIC_LIBRARY_QUERIES.cpp) ----
// ---- New or duplicated slides (GGENERIC_LIBRARY_SLIDE.cpp) ----
// ---- Song-structure items of the current slide (GGENERIC_LIBRARY_SLIDEITEM.cpp) ----
#pragma once

#include <array>
#include <cstdint>
#include <boost/filesystem/path.hpp>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"

class QvAudio;
class QvChange;
class QvClip;
class QvGeoKeyframe;
class QvGeometry;
class QvImageStl;
class QvMediaEntry;
class QvMidi;
class QvMovie;
class QvNotation;
class QvUIObject;
class QvParameter;
class QvProject;
class QvRegion;
class QvSection;
class QvSlide;
class QvSlideCanvas;
class QvSlideCell;
class QvStaff;
class QvStaffGroup;
class QvTrack;
enum qvSlide : int;

// The zoom values of the Timeline box's four draw modes and its two scroll offsets.
constexpr int QV_LIBRARYHOST_TIMELINE_VALUES = 6;

// What the library needs of the core and the floating boxes. The default keeps a selection of
// its own (so the document works without a core), shows the Timeline as the work box and
// refreshes nothing.
// Which media entries a load pass takes: every kind but slides, or slides only.
enum qvProjReadPass : int { QV_PROJREADPASS_MEDIA = 0, QV_PROJREADPASS_SLIDES = 1 };

class QvLibraryHost {
public:
  virtual ~QvLibraryHost() = default;

  // The selected items in the order of selection.
  virtual QvItemVector* Get_pvpSelectedItems() { return &m_vspSelected; }
  // Every selected item unselected, then the boxes refreshed (view, selection) as asked.
  virtual void UnselectAll(bool bRefreshView, bool bRefreshSelection);
  // Selects an item (not empty), first unselecting the others when asked.
  virtual void SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bUnselectOthers, bool bMoveNeedle);
  // The work floating box shown (2 Timeline, 3 3D Frame, 4 Slides ...).
  virtual int Get_eFloatingBoxWork() { return QV_FLOATINGBOX_TIMELINE; }
  // A box kind's title, from the boxes' table of kinds; empty without the boxes.
  virtual std::wstring Get_wszFloatingBox(int /*eBox*/) { return std::wstring(); }
  // Switches the work view between its boxes (the work-view toggle command).
  virtual void ToggleWorkView() {}
  virtual void UpdateFloatingBoxes(qvUIUpdate /*eCode*/, int /*iValue*/) {}
  // One floating box (a qvFloatingBox kind) refreshed with an update code.
  virtual void UpdateFloatingBox(int /*eBox*/, qvUIUpdate /*eCode*/) {}
  // The widget layer's held-key flag, Shift at the view's last event: selection then adds
  // instead of replacing.
  virtual bool Get_bGUIKeyDown();
  // The Timeline box's view values; false (nothing written) without the box.
  virtual bool Get_fTimelineViewStates(float* /*pfValues*/) { return false; }
  virtual void Set_fTimelineViewStates(const float* /*pfValues*/) {}
  // Clears the hit area of a tooltip (a qvToolTip) so that it shows no more; nothing without the
  // floating boxes.
  virtual void Clear_ToolTipBox(int /*eToolTip*/) {}
  // The inspector box's mode (0 the selected item, 1 the command parameters); false, nothing
  // written, without the box.
  virtual bool Get_eInspectorMode(int* /*peMode*/) { return false; }
  // The box takes the mode and builds its sheet again; false without the box.
  virtual bool Set_eInspectorMode(int /*eMode*/) { return false; }
  // The floating text window's text for a widget of the boxes that it edits (the widget shows it
  // and an inspector field hands it to its item); false without the boxes.
  virtual bool ApplyTextField_To_Widget(QvUIObject* /*pWidget*/, const std::wstring& /*wszText*/) { return false; }
  // A widget's box in view pixels (left, bottom, right, top); false without the boxes.
  virtual bool Get_fWidgetBox(QvUIObject* /*pWidget*/, float* /*pfBox*/) { return false; }
  // The work box's widget box in window pixels (x-min, y-min, x-max, y-max); false without the boxes.
  virtual bool Get_bWorkViewBox(int* /*piBox*/) { return false; }
  // The work view scrolled as the scroll wheel scrolls it; false without a core view to scroll.
  virtual bool ScrollWheel(float /*dx*/, float /*dy*/, float /*dz*/) { return false; }
  // The x of a vertical guide of the laid-out view (0 to 6, in view pixels); false before the
  // view is laid out, or without one.
  virtual bool Get_fLayoutGuideX(int /*ziGuide*/, float* /*pfX*/) { return false; }
  // The y of a horizontal guide of the laid-out view, in view pixels; false as for the x.
  virtual bool Get_fLayoutGuideY(int /*ziGuide*/, float* /*pfY*/) { return false; }

  // The installed host, never null; an empty pointer restores the default.
  static boost::shared_ptr<QvLibraryHost> Get_spLibraryHost();
  static void Set_spLibraryHost(const boost::shared_ptr<QvLibraryHost>& spHost);

protected:
  QvItemVector m_vspSelected;
};

class QvLibrary : public QvItem {
public:
  // ---- Process-wide modes ------------------------------------------------------------------------
  static qvGeoInteract m_eGeoInteract;
  static int m_eInspectorDrawMode;
  static int m_eMediaFilter;
  static bool m_bHideAutoAudio_Tracks_Media;
  static int m_eGeoControls;
  static int m_eKeyframe;
  static boost::shared_ptr<QvSlide> m_spSlideBeingCreated;
  // The mode word the 3D view's mouse editing reads: 0 modeling or panning, 1 rotating, 2 zooming.
  static int m_eViewEditMode;

  // The singleton, created on first use (which also installs the library's item host).
  static boost::shared_ptr<QvLibrary> Get_spLibrary();
  // True on the thread that owns the document (the one that first asked for the library).
  static bool Get_bDocumentThread();

  // ---- Construction ------------------------------------------------------------------------------
  QvLibrary();
  // A fresh identity, the other's name and copies of its items; the id cache starts empty.
  QvLibrary(const QvLibrary& source);
  QvLibrary& operator=(const QvLibrary& source);
  ~QvLibrary() override;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Reset();

  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }

  // ---- Lists -------------------------------------------------------------------------------------
  bool Get_bEmpty();
  unsigned Get_nRoots() override { return QV_LIBROOT_COUNT; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  // Files a project or media item in its list (a section goes to the target slide), links it to
  // the library and makes it the target of its kind; false, nothing changed, for other kinds.
  bool Add(boost::shared_ptr<QvItem> spItem);
  // Inserted before the element at the position; the list's size appends. False, nothing
  // changed, past the size.
  bool Add_at_zindex(boost::shared_ptr<QvItem> spItem, unsigned ziPosition);
  // Removes the item itself (pointer comparison) and forgets it in the id cache.
  bool Del_spItem(qvLibRoot eRoot, boost::shared_ptr<QvItem> spItem);
  // The same from the item's own list, without making a library when there is none (an item
  // that goes while the library itself goes).
  static bool Forget_spItem_IfMade(const boost::shared_ptr<QvItem>& spItem);
  // Empties every list and the id cache.
  void Clear();
  void UpdateChildrenIds() override;
  bool UpdateBBox() override { return true; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // ---- Library-wide updates and queries ------------------------------------------------------------
  // The library's own form takes no cursor; the item form stays callable on the library.
  using QvItem::Update_fBeatBox;
  void Update_fBeatBox();
  void Update_RhymeSchemes();
  void LoadPreviewFiles();
  unsigned Get_nMediaItems(qvMedia eMedia);
  // The full name of the "OldLibrary" file in the temporary folder.
  static std::wstring Get_wszPathName();

  static qvGeoInteract Get_eGeoInteract() { return m_eGeoInteract; }
  static void Set_eGeoInteract(qvGeoInteract eMode);
  static qvGeoDrawMode Get_eGeoDrawMode();
  static void Set_eGeoDrawMode(qvGeoDrawMode eMode);
  static int Get_eMoviePreview();
  static void Set_eMoviePreview(int eMode);
  static int Get_eDrawModeCase();
  bool Get_bSongEditEnabled();

  // ---- Inspector ---------------------------------------------------------------------------------
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  // ---- Current targets (GGENERIC_LIBRARY_TARGETS.cpp) ----------------------------------------------
  // The target of an item type; for Geometry the top flag asks for the top-level scene. A slot
  // whose id no longer resolves is emptied.
  boost::shared_ptr<QvItem> Get_spTargetItem(qvItemType eType, bool bTop);
  // The same, as a class (empty when the target is not of that class).
  template <class T>
  static boost::shared_ptr<T> Get_spTargetAs(qvItemType eType, bool bTop = false) {
    return boost::dynamic_pointer_cast<T>(Get_spLibrary()->Get_spTargetItem(eType, bTop));
  }
  static boost::shared_ptr<QvProject> Get_spTargetProject();
  static boost::shared_ptr<QvMediaEntry> Get_spTargetMediaEntry();
  static boost::shared_ptr<QvSlide> Get_spTargetSlide();
  // The target slide for a drawing: it reads the slide shown and never writes it.
  static boost::shared_ptr<const QvSlide> Get_spShownSlide() { return Get_spTargetSlide(); }
  static boost::shared_ptr<QvTrack> Get_spTargetTrack();
  static boost::shared_ptr<QvGeoKeyframe> Get_spTargetKeyframe();
  static boost::shared_ptr<QvSection> Get_spTargetSection();
  static boost::shared_ptr<QvChange> Get_spTargetChange();
  static boost::shared_ptr<QvRegion> Get_spTargetEdit();
  static boost::shared_ptr<QvImageStl> Get_spTargetImageStl();
  static boost::shared_ptr<QvMovie> Get_spTargetMovie();
  static boost::shared_ptr<QvAudio> Get_spTargetAudio();
  static boost::shared_ptr<QvMidi> Get_spTargetMidi();
  static boost::shared_ptr<QvNotation> Get_spTargetNotation();
  // The target notation for a drawing: it reads the notation shown and never writes it.
  static boost::shared_ptr<const QvNotation> Get_spShownNotation() { return Get_spTargetNotation(); }
  static boost::shared_ptr<QvStaff> Get_spTargetStaff();
  static boost::shared_ptr<QvSlideCell> Get_spTargetSlideCell();
  static boost::shared_ptr<QvParameter> Get_spTargetParameter();
  // The geometry target, and the top-level scene (the one the frame clock animates).
  static boost::shared_ptr<QvGeometry> Get_spTargetGeometry();
  static boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry();
  static boost::shared_ptr<QvMediaEntry> Get_spTarget_Top_Geometry_MediaEntry();
  // The instrument geometry below the top-level scene.
  static boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry_Instrument();
  // The item a scene's keyframe of a kind drives when the targets decide it: Transform and Color the
  // target scene's instrument; Volume what the target track plays (movie, else audio, else MIDI);
  // Cell the target cell, else the target canvas's first cell. Empty for other kinds.
  static boost::shared_ptr<QvItem> Get_spKeyframeItemToDrive(qvKeyframe eKind);
  // The 3D model of that instrument geometry; the second model (1) when there is none.
  static qvGeoInstrument Get_eTargetGeoInstrument();
  // That geometry's instrument; without one the on-screen instrument's current one.
  static qvInstrument Get_eTargetInstrument();
  // The target slide's temporary movie, kind (Animation without a slide) and canvas.
  static boost::shared_ptr<QvMovie> Get_spTargetSlide_TempMovie();
  static qvSlide Get_spTargetSlide_eSlide();
  static boost::shared_ptr<QvSlideCanvas> Get_spTargetSlideCanvas();
  // The target staff's kind; 0 without one.
  static qvStaff Get_eTargetStaff();
  // The target notation's staff group at its active index.
  static boost::shared_ptr<QvStaffGroup> Get_spTargetNotation_spActiveStaffGroup();
  // What the target track plays, as loaded (nothing is loaded for it).
  static boost::shared_ptr<QvMidi> Get_spTargetTrack_Midi();
  static boost::shared_ptr<QvAudio> Get_spTargetTrack_Audio();
  static boost::shared_ptr<QvImageStl> Get_spTargetTrack_ImageStl();
  static boost::shared_ptr<QvMovie> Get_spTargetTrack_Movie();
  static boost::shared_ptr<QvMediaEntry> Get_spTargetSlideMediaEntry();
  static boost::shared_ptr<QvItem> Get_spTargetProject_FrontItem();
  // The item the tab-flip commands act on: with the Timeline as work box, the target section, or
  // else the target slide's first section (which becomes the target); empty otherwise.
  static boost::shared_ptr<QvItem> Get_spTabFlipableItem();
  // The media item open for editing: slot 15, else the target slide (which then fills a slot 15
  // whose item has gone).
  boost::shared_ptr<QvItem> Get_spTargetEditableItem();
  qvItemType Get_eTargetEditableItemType();
  static std::wstring Get_wszTargetEditableItemTitle();
  static void PrintOut_eTargetEditableItemType();

  // ---- Selection -----------------------------------------------------------------------------------
  static QvItemVector* Get_pvpSelectedItems();
  static unsigned Get_nSelectedItems();
  static boost::shared_ptr<QvItem> Get_spSelectedItem(unsigned zi);
  // The first selected item; the library itself when nothing is selected.
  static boost::shared_ptr<QvItem> Get_spSelectedItem();
  static qvItemType Get_eSelectedItemType();
  // The selected item as a canvas, a cell or a geometry; empty when it is not one.
  static boost::shared_ptr<QvSlideCanvas> Get_spSelected_SLIDECANVAS();
  static boost::shared_ptr<QvSlideCell> Get_spSelected_SLIDECELL();
  static boost::shared_ptr<QvGeometry> Get_spSelected_GEOMETRY();
  static void UnselectAll(bool bRefreshView, bool bRefreshSelection);
  static bool SelectAfterCreation(boost::shared_ptr<QvItem> spItem, bool bUnselectOthers, bool bMoveNeedle);
  static bool OnSwitchTargetSlide(boost::shared_ptr<QvSlide> spSlide);
  // Selects the item and, for notes, chords, drums, melodies and note groups, shows its notes on
  // the on-screen instrument. Without a slide given, the target slide's; without any slide only
  // the selection is made.
  static void Select_And_Instrument(boost::shared_ptr<QvItem> spItem, boost::shared_ptr<QvSlide> spSlide);

  // ---- Ids, encoded ids and the id cache (GGENERIC_LIBRARY_IDS.cpp) --------------------------------
  // The item with that identity; with a path, the item's id path when found through a project.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath = nullptr);
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);
  // "project=P" or "project=P,mediaentry=M"; empty for any other or malformed text.
  boost::shared_ptr<QvItem> Get_spEncodedId(const std::wstring& wszEncodedId);
  // Only an item that still lives and still carries that identity is returned.
  boost::shared_ptr<QvItem> Get_spCachedItem(const QvId& id);
  void Set_spCachedItem(boost::shared_ptr<QvItem> spItem);
  // Forgets the entry of an item removed from the document (and of its listed descendants).
  void Del_spCachedItem(boost::shared_ptr<QvItem> spItem);
  void Reset_IdCache() { m_mapIdCache.clear(); }
  std::size_t Get_nCachedItems() const { return m_mapIdCache.size(); }

  // ---- Projects and media from files (GGENERIC_LIBRARY_IO_FACTORY.cpp) ----------------------------
  // Opens the project folder of that name, or with an empty name builds "Untitled" in memory (its
  // first slide with its own scene, as GenSlideScene_Memory makes it), and brings the application
  // into editing. With a project already open and no clear flag, true and
  // nothing else. A failed read leaves the library as it was; the memory running out while the
  // lesson's slides are read (the old lesson already closed) leaves a new lesson in its place. Out
  // of memory, one alert names the lesson and says why, and the answer is false.
  bool GenNewProject(const std::wstring& wszName, bool bClear);
  // A new entry of the media kind whose item is read from the source (when it exists) and whose
  // file is brought into the project folder, converted to the native format where one applies.
  // It never writes over a file already there: it picks a free name instead.
  bool GenNewMedia(boost::shared_ptr<QvProject> spProject, const std::wstring& wszName, qvMedia eMedia,
                   qvImage eImage, boost::filesystem::path wfsSource, boost::shared_ptr<QvMediaEntry>& spEntry);
  // Loads and targets the items of the entries a pass takes and lists those entries; the editable
  // item (target slot 15) is the same afterwards.
  static void ForceLoadMediaEntries_ForRead(qvProjReadPass ePass, bool bFromFile, boost::shared_ptr<QvProject> spProject,
                                            std::vector<boost::shared_ptr<QvMediaEntry>>& vspTouched);
  static void Set_vspMediaEntries_bModified_To_False(std::vector<boost::shared_ptr<QvMediaEntry>>& vspTouched);
  // Selects the first region of the target slide's reference track.
  static void SelectReferenceMediaTrack();
  // A new entry with its item made in memory in the target project, selected and shown: a
  // notation with default staves, the image on the clipboard, or an instrument geometry (with
  // bCopyInstrument a copy of the current instrument); a notation or geometry also gets a track on
  // the target slide. False without a target project or when the item cannot be made.
  bool GenNewNotation_Memory(boost::shared_ptr<QvMediaEntry>& spEntry);
  bool GenNewImage_Memory(boost::shared_ptr<QvMediaEntry>& spEntry);
  bool GenNewGeometry_Memory(bool bCopyInstrument, boost::shared_ptr<QvMediaEntry>& spEntry);

  // ---- Queries for playback, export and summaries (GGENERIC_LIBRARY_QUERIES.cpp) -----------------
  // The selected clip's or track's entry, else the target entry when it is a slide, audio or MIDI.
  static boost::shared_ptr<QvMediaEntry> Get_spPlayableMediaEntry();
  // The title and file texts of what plays; with the mark flag " *" on a modified title.
  static void Get_wszPlaybackTitles(std::wstring& wszTitle, std::wstring& wszFile, bool bMarkModified);
  // The target slide's temporary movie, else the target track's playback movie, else empty.
  static boost::shared_ptr<QvMovie> Get_spPlaybackMovie();
  // The target entry's item (loaded if need be) when it exports as the kind; the entry is handed
  // back whenever there is a target entry.
  static boost::shared_ptr<QvItem> Get_spExportableItem(qvMedia eMedia, boost::shared_ptr<QvMediaEntry>& spEntry);
  // Two diagnostic lines on one entry of the project; false, both untouched, without one.
  bool Get_wszSummary_MediaEntry(boost::shared_ptr<QvProject> spProject, int ziEntry, std::wstring& wszFirst,
                                 std::wstring& wszSecond);
  // Appends "None" and the names of the target project's entries of the kind; the position of the
  // current entry in that list, 0 when absent. Nothing appended without a target project.
  static unsigned Get_vwszMediaEntries(qvMedia eMedia, boost::shared_ptr<QvMediaEntry> spCurrent,
                                       std::vector<std::wstring>& vwszNames);
  // The entry at a position of that list; empty for "None" and past the end.
  static boost::shared_ptr<QvMediaEntry> Get_spSelectedMediaEntry(qvMedia eMedia, unsigned ziPosition);
  static boost::shared_ptr<QvClip> Get_spSelectedClip();
  static boost::shared_ptr<QvMediaEntry> Get_spSelectedClipMediaEntry();
  static boost::shared_ptr<QvMediaEntry> Get_spSlideMediaEntry_AutoAudio();
  static void Set_spSlideMediaEntry_AutoAudio(boost::shared_ptr<QvMediaEntry> spEntry);
  // Links every project's slides to their remembered reference tracks again.
  void Apply_ziTempReferenceTrack();

  // ---- New or duplicated slides (GGENERIC_LIBRARY_SLIDE.cpp) ---------------------------------------
  // The slide that media items made on its behalf answer as their slide; empty except while
  // GenNewSlide_Memory equips a slide or GenSlideScene_Memory makes a slide's scene.
  static void Set_spSlideBeingCreated(boost::shared_ptr<QvSlide> spSlide) { m_spSlideBeingCreated = spSlide; }
  // A new slide in the target project, or with bDuplicate a copy of the target slide, equipped
  // with the media a slide needs; the entry comes back through
  // spEntry. False without a target project or when the slide entry cannot be made.
  bool GenNewSlide_Memory(bool bDuplicate, boost::shared_ptr<QvMediaEntry>& spEntry);
  // A slide without a scene gets the scene a new slide gets: one of its own in the target project
  // holding a copy of the current instrument (else a new one of the target slide's template), the
  // slide's instrument settings taken from it and its camera's pose recorded at time 0. The
  // scene's entry; empty when the slide has a scene already or none could be made.
  static boost::shared_ptr<QvMediaEntry> GenSlideScene_Memory(const boost::shared_ptr<QvSlide>& spSlide);

  // ---- Song-structure items of the current slide (GGENERIC_LIBRARY_SLIDEITEM.cpp) -----------------
  // The number of chord changes a new section is made with: 1, 2, 4, 8 or 16 as the preference
  // "Advanced.InitialSectionSize" chooses.
  static int Get_nInitialSectionSize();
  // A new item of the type with its defaults, filed in the current target of its kind or beside
  // the selected item of the same type. The values carry the kind-specific choice (section kind,
  // chord instrument, melody kind, connector source, cell kind and value); a chord, drums or
  // melody hands back the item it replaced. Empty when nothing was created; an item that has no
  // container to go to is refused with an error panel.
  boost::shared_ptr<QvItem> Gen_SlideItem(qvItemType eType, const int* piValues, boost::shared_ptr<QvItem>* pspReplaced);
  // New sections, each as Gen_SlideItem makes one, until the target slide's song holds nBars bars
  // (a song that holds them already is left alone); the song is relinked and laid out once, not
  // once a section, so a long score or recording lengthens it in linear time. The sections added.
  unsigned Gen_SlideSections_ToBars(unsigned nBars, const int* piValues);
  // Reserved for geometry creation: keeps the target slide's played position and makes nothing.
  boost::shared_ptr<QvItem> Gen_GeometryItem(qvItemType eType, const std::wstring& wszName,
                                             boost::shared_ptr<QvItem> spItem);
  // Whether the selection could be exploded or merged; nothing is exploded or merged yet.
  bool Gen_ExplodeSelection();
  bool Get_bMergeableSelection();
  bool Gen_MergeSelection();

private:
  friend class QvScopeLibraryFiling;
  bool File(boost::shared_ptr<QvItem> spItem, bool bAtPosition, unsigned ziPosition);
  // The item appended to the list linked to the library alone, as UpdateChildrenIds links each.
  void LinkItem(const boost::shared_ptr<QvItem>& spItem, QvItemVector& vspList);

  // While a filing scope is held, items appended are linked alone and the library-wide relink
  // and beat-box update wait for the scope's end (GGENERIC_LIBRARY_FILING.cpp). Main thread only.
  static unsigned s_nFilingHeld;
  static bool s_bFilingPending;

  std::wstring m_wszName;
  std::array<QvItemVector, QV_LIBROOT_COUNT> m_avspRoots;
  // Weak: the cache never keeps an item alive. Keyed by the id's four parts (kind, serial, parent
  // kind, parent serial), which is what makes two ids equal: the target slide is looked up for
  // every change of every song played or saved, and the id's text took most of each lookup.
  using qvIdKey = std::tuple<qvItemType, std::uint32_t, qvItemType, std::uint32_t>;
  static qvIdKey Get_IdKey(const QvId& id) {
    return {id.m_eType, id.m_ziIndex, id.m_eParentType, id.m_ziParentIndex};
  }
  // An entry also keeps where its item was found on the way up to the library when last checked
  // (each step's list and place in it), so that a check while nothing moved finds every link at
  // once instead of searching lists of hundreds of slides and entries for each lookup.
  static constexpr std::size_t kIdCacheSteps = 8;
  struct qvIdCacheEntry {
    boost::weak_ptr<QvItem> wpItem;
    std::array<std::uint32_t, kIdCacheSteps> anPlace{};
    std::array<std::uint8_t, kIdCacheSteps> anRoot{};
  };
  std::map<qvIdKey, qvIdCacheEntry> m_mapIdCache;
};

// Holds the library's relinking and beat-box update while many items are filed one after the
// other (a project's media loaded): each filing would otherwise walk every item already there.
// When the outermost scope ends, the library relinks and updates once. Main thread only.
class QvScopeLibraryFiling {
public:
  QvScopeLibraryFiling();
  ~QvScopeLibraryFiling();
  QvScopeLibraryFiling(const QvScopeLibraryFiling&) = delete;
  QvScopeLibraryFiling& operator=(const QvScopeLibraryFiling&) = delete;
};

// Keeps the selection of its construction and restores it when it ends. An instrument geometry
// that the target slide has rebuilt meanwhile is restored as the slide's current one.
class QvScopeSelection {
public:
  QvScopeSelection();
  ~QvScopeSelection();

private:
  boost::shared_ptr<QvItem> m_spSelection;
};

// Keeps a slide's played position and, with the restore flag, puts it back when it ends.
class QvScopeTimeLineNeedle {
public:
  QvScopeTimeLineNeedle(boost::shared_ptr<QvSlide> spSlide, bool bRestore);
  ~QvScopeTimeLineNeedle();

private:
  boost::shared_ptr<QvSlide> m_spSlide;
  double m_fPlayedBeats;
  bool m_bRestore;
};
