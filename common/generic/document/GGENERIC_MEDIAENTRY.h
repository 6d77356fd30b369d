// QvMediaEntry: one media file of a lesson project (slide, audio, MIDI, image, notation, geometry
// or movie). It knows its file, its uuid and the data the organizer shows, owns at most one loaded
// item with the file's content, and lists the items that play it (its observers) so that deleting
// the entry can detach them and undoing the deletion attach them again.
//
// Sections:
// ---- Identity, path and names ----
// ---- The item ----
// ---- Observers ----
// ---- Modification: an entry has no mark of its own, it forwards to its loaded item ----
// ---- Sections and tempo ----
// ---- Parent, tags, auto audio, editing and boxes ----
// ---- Files, previews and copies (GGENERIC_MEDIAENTRY_FILES.cpp) ----
// ---- Previews read at first use (GGENERIC_MEDIAENTRY_PREVIEW.cpp) ----
// ---- Titles (GGENERIC_MEDIAENTRY_FILES.cpp) ----
// ---- Inspector, organizer and selection (GGENERIC_MEDIAENTRY_INSPECTOR.cpp) ----
#pragma once

#include <array>
#include <boost/filesystem/path.hpp>
#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvAudio;
class QvGeometry;
class QvImageStl;
class QvMidi;
class QvMovie;
class QvNotation;
class QvProject;
class QvSlide;
class QvTags;
class QvTrack;
enum qvSection : int;

// The companion files beside a media file, by the extension that replaces the media file's.
enum qvPreview : int { QV_PREVIEW_XIM = 0, QV_PREVIEW_MIDI = 1, QV_PREVIEW_WAV = 2, QV_PREVIEW_MOVIE = 3, QV_PREVIEW_COUNT = 4 };
// The kind of file played for an entry is a qvSound (music/GMUSIC_UTILS_SEQ.h).
// How a slide uses an entry: 0 not at all, 1 some slide does, 2 the given slide does.
struct qvRefLevel {
  int m_iTrack = 0;
  int m_iCanvas = 0;
};

constexpr int QV_SECTION_KINDS = 7;

class QvMediaEntry : public QvItem {
public:
  // The entry the project index reader fills: a Slide entry named after the library's slide count
  // ("Slide03.xli"); it becomes the media-entry target.
  QvMediaEntry();
  // An entry of a kind holding an item (stored as it is, not linked back). The name carries no
  // extension; without one it is the kind's name, or "Instrument" with the instrument flag,
  // numbered as the default constructor does (instruments by a program-wide counter from 01).
  QvMediaEntry(qvMedia eMedia, qvImage eImage, boost::shared_ptr<QvItem> spItem, const wchar_t* wszName,
               bool bInstrument);
  // A new uuid and identity, a copy of the item and tags; a copy plays in no track yet, so it
  // starts without observers.
  QvMediaEntry(const QvMediaEntry& source);
  // Keeps the own item when the source has none, and the own observers.
  QvMediaEntry& operator=(const QvMediaEntry& source);
  ~QvMediaEntry() override;

  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvMediaEntry> Get_spThisMediaEntry();

  // ---- Identity, path and names ----------------------------------------------------------------
  std::wstring Get_wszUuid() const;
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);
  boost::filesystem::path Get_wfsPath() override { return m_wfsPath; }
  void Set_wfsPath(boost::filesystem::path wfsPath) override;
  // A path read from a project index, relative to the project folder. A path that is absolute,
  // climbs with "..", or resolves outside the folder through a symbolic link is refused with an
  // error panel, and the entry keeps its path.
  void Set_wfsRelativePath(boost::filesystem::path wfsFolder, boost::filesystem::path wfsRelative) override;
  bool Set_wfsProjectRelativePath(const boost::filesystem::path& wfsFolder, const boost::filesystem::path& wfsRelative);
  // A path read from a project index whose words stay inside the folder but whose file lies behind
  // a way out of it (a link leading out, a folder mounted there): the entry takes the path and is
  // kept as the index names it, shown as missing, its file never read, written or counted as there,
  // so that the next save writes it back unchanged. False (nothing changed) for any other path.
  bool Set_wfsBehindWayOut(const boost::filesystem::path& wfsFolder, const boost::filesystem::path& wfsRelative);
  bool Get_bBehindWayOut() const { return m_bBehindWayOut; }
  // A path read from a project index whose words leave the folder or could ("..", an absolute
  // path): kept the same way, never opened, so that no slide is lost at the next save; nothing
  // outside the folder is read. False (nothing changed) for a path that names no such place.
  bool Set_wfsNamedOutside(const boost::filesystem::path& wfsFolder, const boost::filesystem::path& wfsRelative);
  bool Get_bNamedOutside() const { return m_bNamedOutside; }
  // Kept from the index but not opened (behind a way out, or named outside): shown as missing.
  bool Get_bKeptUnopened() const { return m_bBehindWayOut || m_bNamedOutside; }
  // The path as the index wrote it, which a kept entry writes back unchanged.
  void Set_szIndexPath(const std::string& szPath) { m_szIndexPath = szPath; }
  const std::string& Get_szIndexPath() const { return m_szIndexPath; }
  // True when the path, symbolic links resolved, lies strictly inside the folder.
  static bool Get_bPathInsideFolder(const boost::filesystem::path& wfsFolder, const boost::filesystem::path& wfsPath);
  // Renaming, copying, overwriting or deleting the entry's file is allowed only for a complete
  // path inside the parent project's folder.
  bool Get_bFileOperationAllowed();
  bool Get_bPathComplete() const;
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  std::wstring Get_wszNameStem() const;
  // The name of the file the teacher brought in, where the lesson keeps it under another name
  // (box.obj read into Geometry/box.xob); empty when they are the same.
  const std::wstring& Get_wszSourceName() const { return m_wszSourceName; }
  void Set_wszSourceName(const std::wstring& wszName) { m_wszSourceName = wszName; }
  qvMedia Get_eMedia() override { return m_eMedia; }
  void Set_eMedia(qvMedia eMedia) override;
  qvImage Get_eImage() const { return m_eImage; }
  // 0 for a missing file.
  std::uintmax_t Get_nFileSize() const;
  // Same path text and same file size.
  bool operator==(QvMediaEntry& other);

  // ---- The item --------------------------------------------------------------------------------
  using QvItem::Get_spItem;
  boost::shared_ptr<QvItem> Get_spItem() const { return m_spItem; }
  // Stores the item, marks it modified and links it to this entry.
  void Set_spItem(boost::shared_ptr<QvItem> spItem);
  // The loaded item as the class of the entry's media kind; empty for another kind, an item not
  // loaded or one of another class. None of them loads the item.
  boost::shared_ptr<QvSlide> Get_spItem_SLIDE();
  boost::shared_ptr<QvAudio> Get_spItem_AUDIO();
  boost::shared_ptr<QvMidi> Get_spItem_MIDI();
  boost::shared_ptr<QvImageStl> Get_spItem_IMAGE();
  boost::shared_ptr<QvNotation> Get_spItem_NOTATION();
  boost::shared_ptr<QvGeometry> Get_spItem_GEOMETRY();
  boost::shared_ptr<QvMovie> Get_spItem_MOVIE();
  // The texture of the loaded image or movie item; empty without one.
  boost::shared_ptr<QvGLTexture> Get_spItem_IMAGE_GLTEXTURE();
  boost::shared_ptr<QvGLTexture> Get_spItem_MOVIE_GLTEXTURE();
  // The loaded item as a class when the entry's media kind is the given one. Never loads the item.
  template <class T>
  boost::shared_ptr<T> Get_spItem_As(qvMedia eMedia) const {
    return m_eMedia == eMedia ? boost::dynamic_pointer_cast<T>(m_spItem) : boost::shared_ptr<T>();
  }
  void ForceLoadItem();
  void SetLoadedItemsAsTargets();
  boost::shared_ptr<QvGLUnit> Get_spGLUnit() override { return m_spGLUnit; }
  void Set_spGLUnit(boost::shared_ptr<QvGLUnit> spUnit) override { m_spGLUnit = spUnit; }

  // ---- Observers -------------------------------------------------------------------------------
  unsigned Get_nObservers() override { return static_cast<unsigned>(m_vspObservers.size()); }
  boost::shared_ptr<QvItem> Get_spObserver(unsigned zi) override;
  void Add_spObserver(boost::shared_ptr<QvItem> spObserver) override;
  void Clear_spObservers() override { m_vspObservers.clear(); }
  bool Find_spObserver(boost::shared_ptr<QvItem> spObserver) override;
  void Remove_spObserver(boost::shared_ptr<QvItem> spObserver) override;
  QvItemVector* Get_pvspObservers() override { return &m_vspObservers; }
  unsigned Get_nObserversByType(qvItemType eType);
  boost::shared_ptr<QvItem> Get_spObserversByType(qvItemType eType, unsigned n);
  unsigned Get_nTrackObservers() { return Get_nObserversByType(QV_ITEMTYPE_TRACK); }
  boost::shared_ptr<QvTrack> Get_spTrackObserver(unsigned n);
  // Detaches every observer from the entry into the list (emptied first).
  void RemoveObservers(QvItemVector* pvspObservers);
  // Attaches the items of the list back to this entry.
  void RestoreObservers(QvItemVector* pvspObservers);

  // ---- Modification: an entry has no mark of its own, it forwards to its loaded item ----------
  bool Get_bModified() override;
  void Set_bModified(bool bModified) override;
  void Set_bParentProjectModified(bool bModified);

  // ---- Sections and tempo ----------------------------------------------------------------------
  bool Get_bSection(qvSection eSection);
  // The tempo the index names the entry by: a loaded slide's own, so that the index says what the
  // slide file says after every edit, undo and redo; else the one the entry was read with.
  std::int32_t Get_nBpm();
  // The length the index names a sound, MIDI file or movie by, in milliseconds: a loaded item's own
  // (a MIDI file's at the tempo of the slide being edited), kept as the entry's, so that the index
  // says at the save what the next open reads from the file; else the one the entry was read with.
  double Get_fDuration_MSecs();
  // Fills up to seven flags and counts them; with none set it reports Verse alone.
  int Get_nSections(std::vector<bool>& vbSections);
  bool Get_vbSections(std::vector<bool>& vbSections) override { return Get_nSections(vbSections) > 0; }
  void Set_vbSections(std::vector<bool>& vbSections) override;

  // ---- Parent, tags, auto audio, editing and boxes ---------------------------------------------
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvProject> Get_spParentProject();
  boost::shared_ptr<QvTags> Get_spTags() override { return m_spTags; }
  void Set_bAutoAudio(bool bAutoAudio);
  bool Get_bAutoAudio() const { return m_bAutoAudio; }
  // The entry most recently marked as automatic audio, while it lives.
  static boost::shared_ptr<QvMediaEntry> Get_spMediaEntry_AutoAudio() { return s_wpMediaEntry_AutoAudio.lock(); }
  bool OnEnteringEdit() override;
  bool OnExitingEdit() override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  qvMovieResolution Get_eMovieResolution() override;

  // ---- Files, previews and copies (GGENERIC_MEDIAENTRY_FILES.cpp) --------------------------------
  // ".xim", ".mid", ".wav" or ".mov" in place of the media file's extension.
  static const wchar_t* Get_wszPreviewExt(qvPreview ePreview);
  // Whether or not the file exists.
  boost::filesystem::path Get_wfsPreviewPath(qvPreview ePreview) const;
  // A MIDI or audio entry's own file, a slide's ".wav" companion; empty (kind unwritten) else.
  boost::filesystem::path Get_wfsPlaybackFilePath(qvSound* peSound) const;
  // The files to play for the current selection, appended.
  void Get_TrackFileNames(std::vector<std::wstring>& vwszNames);
  // The media file and its companions that exist, appended; their number.
  unsigned Get_vwszDependentFilePaths(std::vector<boost::filesystem::path>& vwfsPaths) const;
  bool Get_bMediaFileExist() const;
  // Seconds since 1970; 0 for a missing file.
  std::int64_t Get_nLastWriteTime() const;
  std::wstring Get_wszModifiedDate() const;
  // Extensions equal ignoring case.
  static bool Get_bSameExtension(const boost::filesystem::path& wfsA, const boost::filesystem::path& wfsB);
  // The media kind whose default extension it is (images by image kind); Slide for none.
  static qvMedia Get_eMediaFromExtension(const std::wstring& wszExt, qvImage* peImage);
  // Renames the media file and its companions to a new stem in the same folder. Refused (false,
  // error panel, nothing moved) for a name that is empty or holds a folder part, an entry outside
  // its project folder, or a name whose file already exists. A companion that cannot be moved
  // leaves the others and the entry's new path in place and returns false.
  bool ChangeSourcePathName(const wchar_t* wszNewName);
  // A new entry of the target project with a copy of this entry's content and, when the file
  // exists, a copy of it under a free name of the project folder; empty when none is made.
  boost::shared_ptr<QvMediaEntry> MakeCopy(const std::wstring& wszName);
  // Makes the two preview textures when missing (256 and 32 pixels square, bound at once) and
  // lets the loaded item draw into them; false without an item, a GL context or when the item's
  // drawing fails. With a complete path the entry then lies in its project folder and the file
  // service writes the preview files.
  bool GenPreview();
  using QvItem::GenPreview;
  // ---- Previews read at first use (GGENERIC_MEDIAENTRY_PREVIEW.cpp) ----
  // Loading an item leaves a preview file on disk until its pictures are wanted: these give the
  // two textures (the large one, or the small one with bSmall), reading the file first when it is
  // still pending; empty when there is no preview.
  boost::shared_ptr<QvGLTexture> Get_spPreviewTexture(bool bSmall);
  // The pending preview file read into the textures now (rendered instead when it does not read,
  // as at load); nothing when none is pending. Whatever moves, copies or replaces the entry's files
  // or path, or writes its previews, reads it first, so that the pictures never go missing.
  void Read_PendingPreview();
  bool Get_bPreviewPending() const { return m_bPreviewPending; }
  // Whether the pending picture's file on disk is of an older state of the item (a slide saved
  // while another was shown keeps its last picture there until it is drawn again): it is not read
  // back as the picture, only written over. Any preview written clears it. The lesson's index
  // keeps it (QvUIFileIO::kszPreviewStale), so that it holds after a reopen as well.
  bool Get_bPreviewFileStale() const { return m_bPreviewFileStale; }
  void Set_bPreviewFileStale(bool b) { m_bPreviewFileStale = b; }
  void Set_bPreviewPending(bool b) {
    m_bPreviewPending = b;
    m_bPreviewDrawnInMemory = false;
    m_bPreviewDrawnOffstage = false;
  }
  // A slide's picture left to its first showing is drawn into the textures alone once a frame has
  // shown the slide (QvCoreView::Draw_GL), so that the Slides column, shown later while another
  // slide is, has the slide's own picture to show; the file stays to the card's first showing, as
  // before. False when the picture is not pending, was drawn so already, or cannot be drawn now
  // (another slide shown, no item, no GL).
  bool Draw_PendingPreviewInMemory();
  // The same for a slide not shown whose picture is left to its showing with no file of its state
  // to read (a slide set up, changed or saved while another was shown): drawn into the textures
  // with the slide and its media as the targets for the while (the page and scene drawing draws
  // the targets), every target as it was after. The card shows the slide's page; nothing is
  // written, and the picture is drawn again as the slide is shown. False when there is none so to
  // draw or it cannot be drawn now.
  bool Draw_PendingPreviewOffstage();
  // The project's first slide so waiting drawn offstage (Draw_PendingPreviewOffstage): a card a
  // call, after the shown slide's frame. True when one was drawn.
  static bool Draw_NextPendingPreviewOffstage(const boost::shared_ptr<QvProject>& spProject);
  // A slide's picture drawn and written at a save may show the page before the command that saved
  // (a set-up's Choose) has laid it out: it is drawn and written again once a frame has shown the
  // slide (QvCoreView::Draw_GL), when the slide is still shown and unchanged since the save. False
  // when none was left so or it cannot be drawn now; the picture of the save then stays.
  void Set_bPreviewRenewPending(bool b) { m_bPreviewRenewPending = b; }
  bool Renew_PreviewAfterFrame();
  // A frame that showed the slide, laid out as the commands begun so far left it
  // (QvStlCommandManager::Get_nCommandsBegun): a save that no command came before since draws the
  // page that frame showed, and its picture needs no second drawing.
  void Mark_ShownByFrame(unsigned long nCommandsBegun) {
    m_nShownAtCommand = nCommandsBegun;
    m_bShownByFrame = true;
  }
  bool Get_bShownByFrameSince(unsigned long nCommandsBegun) const {
    return m_bShownByFrame && m_nShownAtCommand >= nCommandsBegun;
  }
  // Whether the previews on disk (a slide's picture, its MIDI and sound) were made from a state of
  // the item that was not saved (drawn while an undo stood between two saves), or of a state its
  // page no longer shows (a slide whose scene's camera moved since): a save that finds the item's
  // file unchanged makes them again then, or they would outlive the state they show.
  bool Get_bPreviewOfUnsaved() const { return m_bPreviewOfUnsaved; }
  void Set_bPreviewOfUnsaved(bool b) { m_bPreviewOfUnsaved = b; }
  // Classifies the observers for the slide; true when any level is above 0.
  bool Get_bRefLevel(const boost::shared_ptr<QvSlide>& spSlide, qvRefLevel* pLevel);

  // ---- Titles (GGENERIC_MEDIAENTRY_FILES.cpp) ------------------------------------------------------
  // "[" media kind "] " stem, cut to n characters followed by "..." when longer.
  std::wstring Get_wszMediaAndTitle(int nLength);
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}

  // ---- Inspector, organizer and selection (GGENERIC_MEDIAENTRY_INSPECTOR.cpp) ---------------------
  // With a loaded item the item fills the sheet and takes the edits; else the entry's own pages.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  std::wstring Get_wszOrganizeParam(qvOrganizeColumn eColumn) override;
  // The organizer icon of the entry's media kind.
  qvGLTextureUI Get_eOrganizeIcon() const;
  // Selecting makes the entry and its project the current targets (loading the item first when
  // the preferences ask for it) and refreshes the window title.
  void Set_bSelected(bool bSelected) override;
  // The icon row: with details (not compact, with a hit box) the section strip, the rating stars
  // and the name over the organizer icon; the rectangle is kept in box 0 unless bNoHitBox.
  void DrawIcon_GL(float x0, float y0, float x1, float y1, float f0, float f1, bool bCompact, bool bDetails,
                   bool bNoHitBox) override;
  // A click in the box of the stars of a rating gives the entry that rating; always true.
  bool OnHitBBox(float x, float y, qvMouseAction eAction) override;

  qvMedia m_eMedia;
  qvImage m_eImage;
  boost::uuids::uuid m_uuid;
  bool m_bAssigned;
  boost::shared_ptr<QvItem> m_spItem;
  bool m_bShowInMediaBay;
  bool m_bAutoAudio;
  bool m_bTargetForIO;
  bool m_bSkipSlide;
  bool m_bSlideOpen;
  std::wstring m_wszSourceName;
  std::array<bool, QV_SECTION_KINDS> m_abSections;
  qvTonic m_eKey;
  std::int32_t m_nBpm;
  double m_fDuration;
  std::map<float, qvSection> m_mapSections;
  boost::shared_ptr<QvTags> m_spTags;
  std::wstring m_wszAbout;
  QvItemVector m_vspObservers;
  boost::shared_ptr<QvGLUnit> m_spGLUnit;
  boost::shared_ptr<QvGLTexture> m_spPreviewTexture;
  boost::shared_ptr<QvGLTexture> m_spPreviewTextureSmall;
  float m_fAngle;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_aBBoxes;

private:
  void CopyFields(const QvMediaEntry& source);
  // Every change of m_wfsPath goes through here, which files the entry under its path's file name:
  // whether a preview would take the place of an entry's file is asked for every entry shown, and
  // a walk over every entry of every project for each made the opening of a lesson quadratic
  // (GGENERIC_MEDIAENTRY_FILES.cpp).
  void Put_wfsPath(boost::filesystem::path wfsPath);

  boost::filesystem::path m_wfsPath;
  // The file name and the stem the entry is filed under (empty: not filed).
  std::string m_szFiledName;
  std::string m_szFiledStem;
  std::wstring Get_wszDefaultName(bool bInstrument);

  static boost::weak_ptr<QvMediaEntry> s_wpMediaEntry_AutoAudio;
  boost::weak_ptr<QvItem> m_wpParentItem;
  bool m_bPreviewPending = false;
  bool m_bPreviewDrawnInMemory = false;
  bool m_bPreviewDrawnOffstage = false;
  bool m_bPreviewOfUnsaved = false;
  bool m_bPreviewRenewPending = false;
  bool m_bShownByFrame = false;
  unsigned long m_nShownAtCommand = 0;
  bool m_bPreviewFileStale = false;
  bool m_bBehindWayOut = false;
  bool m_bNamedOutside = false;
  std::string m_szIndexPath;
};
