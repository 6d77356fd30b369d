// QvProject: a lesson project, a folder named "*.lesson" holding an index file and the media files.
// It owns its media entries and snippets, keeps three lists derived from the entries (slide clips,
// reference media, images), its tags, the settings the index stores and the view states saved
// with it.
//
// Sections:
// ---- Names and path: the name is the folder's stem and cannot be set ----
// ---- Roots ----
// ---- Generators (GGENERIC_LIBRARY_IO_FACTORY.cpp) ----
// ---- Upkeep over the entries (GGENERIC_PROJECT_UPKEEP.cpp) ----
// ---- Media entries ----
// ---- Diagnostics (GGENERIC_PROJECT_REPORT.cpp) ----
// ---- Snippets and derived lists ----
// ---- Ids and regrouping (GGENERIC_PROJECT_IDS.cpp) ----
// ---- State ----
// ---- Inspector, organizer, icon and selection (GGENERIC_PROJECT_INSPECTOR.cpp) ----
// ---- View states ----
#pragma once

#include <array>
#include <boost/filesystem/path.hpp>
#include <boost/uuid/uuid.hpp>
#include <map>
#include <cstdint>
#include <string>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "geometry/GGEO_BBOX.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "geometry/GSITEM.h"

class QvClip;
class QvMediaEntry;
class QvSlide;
class QvTags;
class QvTrack;

// The project's child lists.
enum qvProjectRoot : int {
  QV_PROJECTROOT_MEDIAENTRIES = 0,
  QV_PROJECTROOT_SNIPPETS = 1,
  QV_PROJECTROOT_SLIDECLIPS = 2,
  QV_PROJECTROOT_REFMEDIA = 3,
  QV_PROJECTROOT_IMAGES = 4
};
constexpr int QV_PROJECTROOT_COUNT = 5;
constexpr int QV_VIEWSTATE_COUNT = 11;

class QvGeoChannel;
class QvProject : public QvItem {
public:
  // "Untitled.lesson"; the project becomes the project target.
  QvProject();
  // The name followed by ".lesson"; a null name gives "Untitled".
  explicit QvProject(const wchar_t* wszName);
  // Settings, entries and snippets copied; derived lists, view states and the remembered target
  // are not.
  QvProject(const QvProject& source);
  QvProject& operator=(const QvProject& source);
  ~QvProject() override;

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // ---- Names and path: the name is the folder's stem and cannot be set ------------------------
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  boost::filesystem::path Get_wfsPath() override { return m_wfsPath; }
  // Marks the project modified when the path changes; either way the entries then complete their
  // paths (CompleteChildrenPaths).
  void Set_wfsPath(boost::filesystem::path wfsPath) override;
  // Whether the project folder's path is absolute.
  bool Get_bPathComplete() const { return QvStdPath(m_wfsPath).has_root_directory(); }
  // Every entry without an absolute path gets one in the project folder of its kind, named after
  // the entry; a path another entry of the project already has is renumbered ("Take.wav" becomes
  // "Take1.wav"), so that no two entries share a file. False, nothing changed, for a project
  // without an absolute folder.
  bool CompleteChildrenPaths();
  void Get_vwszDependentFilePaths(std::vector<boost::filesystem::path>& vwfsPaths);

  // ---- Roots -----------------------------------------------------------------------------------
  unsigned Get_nRoots() override { return QV_PROJECTROOT_COUNT; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  // Links the tags, entries (and their loaded items) and snippets to the project, numbers the
  // slides and rebuilds the clips and derived lists.
  void UpdateChildrenIds() override;

  // ---- Generators (GGENERIC_LIBRARY_IO_FACTORY.cpp) ------------------------------------------------
  // A project read from its folder and filed in the library; empty when it cannot be read.
  static boost::shared_ptr<QvProject> GenProject_File(const boost::filesystem::path& wfsFolder);
  // A project of that name in memory with one slide, filed in the library with its slide.
  static boost::shared_ptr<QvProject> GenProject_Memory(const wchar_t* wszName);
  // A Slide entry added to the project with a copy of the target slide (bDuplicate) or a new slide
  // of one default section; the slide is marked modified and filed in the library
  // (GGENERIC_LIBRARY_SLIDE.cpp). False without a project, or without a target slide to copy.
  static bool GenSlideMediaEntry_Memory(bool bDuplicate, boost::shared_ptr<QvProject> spProject,
                                        boost::shared_ptr<QvMediaEntry>& spEntry);
  // A new entry added to the project with its item made in memory and filed in the library: a
  // notation with default staves; the image on the clipboard (false without one); an instrument
  // geometry for the target slide's template instrument, with bCopy a copy of the current
  // top-level geometry's instrument when there is one.
  static bool GenNotationMediaEntry_Memory(boost::shared_ptr<QvProject> spProject, boost::shared_ptr<QvMediaEntry>& spEntry);
  static bool GenImageMediaEntry_Memory(boost::shared_ptr<QvProject> spProject, boost::shared_ptr<QvMediaEntry>& spEntry);
  static bool GenGeometryMediaEntry_Memory(bool bCopy, boost::shared_ptr<QvProject> spProject,
                                           boost::shared_ptr<QvMediaEntry>& spEntry);
  // An Audio entry ("Audio" NN ".wav") at the end of the project, holding a new sound without
  // samples, modified and filed in the library (GGENERIC_PROJECT_FACTORY.cpp). False without a project.
  static bool GenAudioMediaEntry_Memory(boost::shared_ptr<QvProject> spProject, boost::shared_ptr<QvMediaEntry>& spEntry);
  // Gives the slide the project's automatic audio (ten seconds of silence, one region per started
  // ten seconds of the song), importing "kd_autoaudio_10_secs.wav" through the "file" command the
  // first time the project needs it; then saves the project ("file", "save,0") unless a new slide
  // is being made. Each project imports its own. False without both, or when the import fails.
  static bool GenAutoAudio_Memory(boost::shared_ptr<QvProject> spProject, boost::shared_ptr<QvSlide> spSlide);

  // ---- Upkeep over the entries (GGENERIC_PROJECT_UPKEEP.cpp) ------------------------------------
  // Skipped slides get -1, the others count from 0; the number of slide entries.
  unsigned Update_SlideNumbering();
  // One clip per slide entry (clips beyond stay unassigned), then roots 3 and 4 from the entries.
  void Update_vClips();
  boost::shared_ptr<QvTrack> Get_spReferenceTrack();
  void Update_ziTempReferenceTrack();
  void Apply_ziTempReferenceTrack();
  // Binds each track to the entry of the uuid its file named. A track naming an entry the lesson
  // does not hold (a lesson of an older build) is taken off its slide, with the cells showing it.
  void Resolve_TracksMediaEntryRefs();
  // After the project's media were read: the scenes and canvases re-link their items' animation
  // channels, every channel read that is still unbound asks its owner for its property, and the
  // keyframes of scenes that serve a slide find the item they drive (in the scene, else in the
  // slide) again (GGENERIC_PROJECT_REBIND.cpp).
  // A keyframe naming no item its scene or slide holds drives nothing: it is taken out, the file
  // losing it with the scene's next change (lessons saved such keys).
  void ReBindGeoChannels_ForIO(std::vector<boost::shared_ptr<QvGeoChannel>>& vspGeoChannels);
  // What the two above took out of a lesson read: the tracks naming what it does not hold, said
  // once when the open is done unless the read has told of a file it could not read since
  // m_nShownBefore_ForIO (Tell_Repaired_ForIO, which counts anew); the slides and scenes they were
  // taken out of are written anew at the next save.
  unsigned m_nRepaired_ForIO = 0;
  unsigned m_nShownBefore_ForIO = 0;
  std::vector<boost::weak_ptr<QvItem>> m_vwpRepaired_ForIO;
  void Tell_Repaired_ForIO();
  // Switches to the entry remembered from the index (a slide, else the first slide); false when
  // nothing was remembered or the uuid names no entry.
  bool ResolveTempTargetMediaEntry();
  // Asks, per entry whose file has gone, whether to remove it with its tracks.
  void RemoveNonExistantMediaEntries();
  // One error panel per notation or geometry file used by several entries.
  void CheckValidSlideshow();
  // The reference media (QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA) or the user images
  // (QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES) a slide may pick that it does not use yet.
  void Get_spAvailableMediaForSlide(boost::shared_ptr<QvSlide> spSlide, int ePopup,
                                    std::vector<boost::shared_ptr<QvMediaEntry>>& vspEntries,
                                    std::vector<boost::filesystem::path>* pvwfsPaths);
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntry_ForPlayback();
  void SetLoadedItemsAsTargets();
  // Leaves the edit view, selects the entry as newly made (so it and its project become the
  // targets) and enters the edit view again, which opens a slide, notation or geometry and leaves
  // the organizer shown for other kinds; without an entry it only leaves and re-enters.
  static void SwitchSlide(boost::shared_ptr<QvMediaEntry> spEntry);

  // ---- Media entries ---------------------------------------------------------------------------
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntry(int i);
  // After spAfter when it is in the project, else at the end.
  void Add_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, boost::shared_ptr<QvMediaEntry> spAfter);
  // At the end, linked alone: the index reader relinks the project (numbers, clips) once it has
  // read every entry, where an add of each would renumber every slide.
  void Add_spMediaEntry_ForIO(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // With bRemoveTracks also the tracks of the project's slides that play the entry.
  bool Del_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, bool bRemoveTracks);
  unsigned Get_nMediaEntriesByType(qvMedia eMedia);
  // Fills seven flags, one per section kind, with the kinds that the entries report and returns
  // how many are set; a project with entries but no sections reports Verse alone. 0, nothing
  // written, without flags.
  virtual std::int32_t Get_bSection(bool* pbSections);
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntryByType(qvMedia eMedia, unsigned n, bool bExportable, bool bAll);
  bool Get_ziMediaEntryByType(boost::shared_ptr<QvMediaEntry> spEntry, unsigned& zi);
  boost::shared_ptr<QvSlide> Get_spSlide(unsigned n);
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntryByUuid(const std::wstring& wszUuid);
  // By file name with extension, in any case.
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntryByTitle(const wchar_t* wszTitle);
  bool Get_bPathAlreadyAssigned(const boost::filesystem::path& wfsPath, boost::shared_ptr<QvMediaEntry> spEntry,
                                boost::shared_ptr<QvItem> spItem);
  std::wstring Get_wszModifiedDate();

  // ---- Diagnostics (GGENERIC_PROJECT_REPORT.cpp) -------------------------------------------------
  // A multi-line text on every loaded slide of the project: name, camera, colour, tracks and the
  // observers of its automatic audio. Reads the model and changes nothing.
  std::wstring Get_wszProjectState();

  // ---- Snippets and derived lists --------------------------------------------------------------
  boost::shared_ptr<QvItem> Get_spSnippet(int i);
  void Add_spSnippet(boost::shared_ptr<QvItem> spSnippet);
  bool Del_spSnippet(boost::shared_ptr<QvItem> spSnippet);
  unsigned Get_nSlideClips() { return static_cast<unsigned>(m_vspSlideClips.size()); }
  boost::shared_ptr<QvClip> Get_spSlideClip(int i);
  void SlideClips_Add(boost::shared_ptr<QvClip> spClip);
  void SlideClips_Reset();
  unsigned Get_nAssignedSlideClips();
  boost::shared_ptr<QvClip> Get_spMediaEntryClip(boost::shared_ptr<QvMediaEntry> spEntry,
                                                 boost::shared_ptr<QvItem> spItem);
  void Add_spMediaEntryRef_REFMEDIA(boost::shared_ptr<QvMediaEntry> spEntry);
  void Add_spMediaEntryRef_IMAGE(boost::shared_ptr<QvMediaEntry> spEntry);
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntryRef_REFMEDIA(int i);
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntryRef_IMAGE(int i);

  // ---- Ids and regrouping (GGENERIC_PROJECT_IDS.cpp) -------------------------------------------
  // The project's levels of the id paths ("mediaentry=%i", "snippet=%i", "clip=%i", then the
  // slide's for tracks and regions). With a path, the pieces are appended on success only.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  // This project, when the id names one of its entries or snippets.
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);
  // "mediaentry=M" or "snippet=S"; empty for any other or malformed text.
  boost::shared_ptr<QvItem> Get_spEncodedId(const std::wstring& wszEncodedId);
  // The media entries among the items leave the source for a new project named after the first
  // of them; filed in the library when asked. Empty without a source or items.
  static boost::shared_ptr<QvProject> Detach(boost::shared_ptr<QvProject> spSource, QvItemVector* pvspItems,
                                             bool bAddToLibrary);
  // One new project, filed in the library, per entry of a project of two or more; their number.
  static std::int32_t Explode(boost::shared_ptr<QvProject> spProject, bool bFlag);
  // Every entry of the source into the destination: copies with bCopy, else the entries
  // themselves, which then leave the source. False without both projects.
  static bool Move(boost::shared_ptr<QvProject> spSource, boost::shared_ptr<QvProject> spDestination, bool bCopy,
                   bool bFlag);

  // ---- State -----------------------------------------------------------------------------------
  // Stored only while modification tracking is on; passed to nothing else.
  void Set_bModified(bool bModified) override;
  bool Get_bTabFlipped() override { return m_bTabFlipped; }
  void Set_bTabFlipped(bool bFlipped) override;
  bool* Get_pbTabFlipped() override { return &m_bTabFlipped; }
  float Get_fAnimatedFlip() override { return m_fAnimatedFlip; }
  void Set_fAnimatedFlip(float fFlip) override { m_fAnimatedFlip = fFlip; }
  float* Get_pfAnimatedFlip() override { return &m_fAnimatedFlip; }
  unsigned Get_nAnimatedFLipSteps() override;
  boost::shared_ptr<QvTags> Get_spTags() override { return m_spTags; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool UpdateBBox() override { return true; }
  void ContributeToBBox(QvBBox*) override {}
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  void Set_wszFilter(const std::wstring& wszFilter);

  // ---- Inspector, organizer, icon and selection (GGENERIC_PROJECT_INSPECTOR.cpp) -------------------
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // Keys and tempos of the entries collapse runs of equal values ("C, G, C").
  std::wstring Get_wszOrganizeParam(qvOrganizeColumn eColumn) override;
  // The point of an icon box at which its nail is drawn.
  void Get_fIconNailPos(float x0, float y0, float x1, float y1, float* px, float* py);
  // Selecting makes the project and its first entry the current targets and refreshes the window
  // title.
  void Set_bSelected(bool bSelected) override;
  // The thumbnail: the name twice, a blurred white layer under a black one; only mode 0 draws.
  bool Draw_AGG(float x0, float y0, float x1, float y1, boost::shared_ptr<QvDrawing> spDrawing,
                qvInstrument eInstrument, bool bFlag0, unsigned nMode, bool bFlag1) override;
  // A click in the box of the stars of a rating gives the project that rating (the highest of
  // the boxes that hold the point); true when one did.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;
  using QvItem::Draw_GL;
  bool Draw_GL(float, float, float, float, bool, float, QvSliderData*) override { return true; }
  bool DrawSlideCell_GL(float, float, float, float, qvInstrument, bool, unsigned, float,
                        boost::shared_ptr<QvSlideCell>) override {
    return true;
  }
  void DrawIcon_GL(float, float, float, float, float, float, bool, bool, bool) override {}

  // ---- View states -----------------------------------------------------------------------------
  void Set_vfViewStates(const std::vector<float>& vfValues);
  void ViewStates_Collect();
  void ViewStates_Restore();

  int m_eLanguage;
  qvGeoDrawMode m_eGeoDrawMode;
  qvPresentation m_ePresentation;
  qvRenderScope m_eRenderScope;
  bool m_bTabFlipped;
  bool m_bShowSlideNumbers;
  boost::filesystem::path m_wfsPath;
  std::wstring m_wszFilter;
  QvItemVector m_vspMediaEntries;
  QvItemVector m_vspSnippets;
  QvItemVector m_vspSlideClips;
  QvItemVector m_vspMediaEntryRefs_REFMEDIA;
  QvItemVector m_vspMediaEntryRefs_IMAGE;
  boost::shared_ptr<QvTags> m_spTags;
  std::wstring m_wszAbout;
  std::vector<float> m_vfViewStates;
  int m_eFloatingBoxWork;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
  float m_fAnimatedFlip;
  std::wstring m_wszTempTargetMediaEntry;

private:
  void CopySettings(const QvProject& source);
  void LinkChild(const boost::shared_ptr<QvItem>& spChild, QvItemVector* pvspList, const boost::shared_ptr<QvItem>& spThis);

  // Where each entry stood in m_vspMediaEntries when last looked for: the slides and tracks of a
  // lesson name their media by uuid, and a walk over the entries for each made the opening
  // quadratic. The list is changed in many places, so a place found is checked before it is used
  // and the map is made again when it fails.
  std::map<boost::uuids::uuid, std::size_t> m_mapziEntryByUuid;

  boost::weak_ptr<QvItem> m_wpParentItem;
};

// While a loaded slide makes its media the current targets, this guard remembers the kind of item
// open for editing; when it ends it selects the library's current target of that kind (not the
// item it kept), so that the editor comes back to what the user was working on.
class QvScopeKindOfTargetEditable {
public:
  QvScopeKindOfTargetEditable();
  ~QvScopeKindOfTargetEditable();
  QvScopeKindOfTargetEditable(const QvScopeKindOfTargetEditable&) = delete;
  QvScopeKindOfTargetEditable& operator=(const QvScopeKindOfTargetEditable&) = delete;

private:
  boost::shared_ptr<QvItem> m_spTargetItem;
};
