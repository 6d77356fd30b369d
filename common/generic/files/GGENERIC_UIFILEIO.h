// QvUIFileIO: the singleton of all file input and output. This first form answers what the
// document root asks of it: default extensions, exportability, and loading an entry's item and
// preview (the media readers arrive with the file formats).
//
// Sections:
// ---- Media kinds and file extensions (GGENERIC_UIFILEIO_FILESYSTEM.cpp) ----
// ---- Loading and unloading media (GGENERIC_UIFILEIO_LOAD.cpp) ----
// ---- Project folders and media files ----
// ---- Native XML elements (GGENERIC_UIFILEIO_XML.cpp, GGENERIC_UIFILEIO_XML_WRITER.cpp) ----
// ---- Audio media files (GGENERIC_UIFILEIO_AUDIO.cpp) ----
// ---- Image, movie and MIDI media files (GGENERIC_UIFILEIO_MEDIA.cpp) ----
// ---- XML text hygiene and HTML export names (GGENERIC_UIFILEIO_MEDIA.cpp) ----
// ---- Native item trees (GGENERIC_UIFILEIO_READ.cpp) ----
// ---- Native media files (GGENERIC_UIFILEIO_NATIVE.cpp) ----
// ---- Adding files and folders (GGENERIC_UIFILEIO_ADD.cpp) ----
// ---- Plain-text chord charts (GGENERIC_UIFILEIO_TEXT.cpp) ----
// ---- MIDI name documents (GGENERIC_UIFILEIO_MIDINAME.cpp) ----
// ---- The test project (GGENERIC_UIFILEIO_SCRIPTING.cpp) ----
// ---- Service state ----
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "basics/QvFileFilter.h"
#include "basics/QvMemoryReserve.h"
#include "basics/QvTextFile.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"

class QvAudio;
class QvGeoChannel;
class QvImageStl;
class QvMidi;
class QvMidiNameDoc;
class QvMovie;
class QvGeometry;
class QvItem;
class QvNotation;
class QvSection;
class QvSlide;
class QvTags;
class QvXmlOut;
enum qvSection : int;
enum qvTagKind : int;
enum qvTonic : int;
namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi
class QvMediaEntry;
class QvProject;

// Past its budget an import ends as when the memory runs out: the readers' one path for that
// frees what they made and refuses the file once, naming the budget it passed.
class QvImportTooBig : public std::bad_alloc {
public:
  explicit QvImportTooBig(std::size_t nBudgetBytes) : m_nBudgetBytes(nBudgetBytes) {}
  const char* what() const noexcept override { return "the import is past its memory budget"; }
  std::size_t Get_nBudgetBytes() const { return m_nBudgetBytes; }

private:
  std::size_t m_nBudgetBytes;
};

// What one import may make of a file. A file of many small statements (an empty beat is 3 bytes,
// a "usemtl" line 9) makes items of kilobytes each, so a few MB of file could ask for all the
// memory there is: the readers charge each item at what it costs the program and are refused
// past the budget, well below the memory a lesson may take.
class QvImportBudget {
public:
  static constexpr std::size_t kDefaultBytes = std::size_t{1} << 30;
  // The budget of the imports that start from now on (tests make it small).
  static std::size_t& Get_rnBytes();
  QvImportBudget() : m_nBudget(Get_rnBytes()), m_nLeft(m_nBudget) {}
  // Counts an item of nBytes; past the budget, throws QvImportTooBig. Once the memory runs out for
  // the rest of the program, throws std::bad_alloc (QvScopeMemoryGuard::Stop_IfRunningOut).
  void Charge(std::size_t nBytes) {
    if (nBytes > m_nLeft) throw QvImportTooBig(m_nBudget);
    m_nLeft -= nBytes;
    QvScopeMemoryGuard::Stop_IfRunningOut();
  }
  // The one refusal of a file too big for the memory there was.
  static std::wstring Get_wszTooBig(const std::wstring& wszPath);
  // The refusal of what stopped the read: past its budget (a QvImportTooBig, whose budget it
  // names), else the memory.
  static std::wstring Get_wszTooBig(const std::wstring& wszPath, const std::bad_alloc& e);

private:
  std::size_t m_nBudget;
  std::size_t m_nLeft;
};

// The joining of a new media entry to the lesson, undone when an import fails after it: made
// before the entry joins, it keeps what joining and showing the entry change, and Withdraw puts
// the lesson back as it was. One per import, on the main thread.
class QvImportJoin {
public:
  // Keeps the targets, the selection, the target slide's media slots, title and modified mark,
  // the project's modified mark, the last added and created items, and how many alerts were shown.
  QvImportJoin(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsSource);
  ~QvImportJoin();
  QvImportJoin(const QvImportJoin&) = delete;
  QvImportJoin& operator=(const QvImportJoin&) = delete;

  // The entry out of the project with any track made for it, its item out of the library, and,
  // when the import brought the media file into the project folder (bBroughtFile), that file and
  // its previews deleted; what was kept put back and the views rebuilt. The caller's entry and item
  // are let go and their memory given back to the system before the user is told once why
  // (Get_wszFailed), unless something the import called has told already. The project and the
  // slide keep their modified marks, but for a save made meanwhile (the switch to a new scene saves
  // first): the index on disk then names the entry, and the next save must write them again.
  void Withdraw(boost::shared_ptr<QvMediaEntry>& spEntry, boost::shared_ptr<QvItem>& spItem, bool bBroughtFile,
                const std::exception& e) const;
  // The one alert of an import that failed: the refusal of a file too big for the memory when the
  // memory ran out, else what stopped it.
  static std::wstring Get_wszFailed(const std::wstring& wszPath, const std::exception& e);

private:
  struct qvKept;
  std::unique_ptr<qvKept> m_pKept;
};

// The readers and writers of the file formats. The default reads and writes every media kind:
// the program's own files (slides, scenes, notations), sounds, images, MIDI, and movies through the
// installed movie services (QvMovieEditor). Tests install stand-ins to count or refuse reads.
class QvMediaFormats {
public:
  virtual ~QvMediaFormats() = default;
  // A new item of a media kind (qvImage for images), named; empty for a kind nobody makes.
  virtual boost::shared_ptr<QvItem> New_spMediaItem(qvMedia eMedia, qvImage eImage, const std::wstring& wszName);
  // Reads the file into an item of the kind (as New_spMediaItem made it); false when it cannot.
  virtual bool Read(qvMedia eMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>& spItem);
  // Writes the item into the file of the kind; false when nothing whole was written.
  virtual bool Write(qvMedia eMedia, const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvItem>& spItem);
  // Writes the entry's large preview texture as its preview picture (".xim") and, for a slide,
  // the slide's MIDI rendering (".mid"); false when nothing was written.
  // After the picture, a slide writes its MIDI preview and rebuilds its work movie; their
  // failure does not change the result.
  virtual bool WritePreview(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // The image the system clipboard holds as a new image item; empty when it holds none.
  virtual boost::shared_ptr<QvItem> New_spClipboardImage();
  // Reads the index file of a project folder into the project: its settings and media entries.
  // The default is the native index reader (QvUIFileIO::IOProjectIndex_Read).
  virtual bool ReadProjectIndex(const boost::filesystem::path& wfsIndex, const boost::shared_ptr<QvProject>& spProject);
};

// The readers and writers of foreign scene and notation formats (Wavefront OBJ; MusicXML, Guitar
// Pro, PowerTab, TablEdit), installed by the interchange layer. The default reads and writes
// nothing, so such files fail cleanly until it is installed.
class QvInterchangeFormats {
public:
  virtual ~QvInterchangeFormats() = default;
  // A notation from a foreign notation format of the table of formats (GGENERIC_UIFILEIO_FORMATS.h);
  // MusicXML (".xml", ".musicxml") out.
  virtual bool ReadNotation(const boost::filesystem::path& /*wfsPath*/, const boost::shared_ptr<QvNotation>& /*spNotation*/) {
    return false;
  }
  virtual bool WriteNotation(const boost::filesystem::path& /*wfsPath*/, const boost::shared_ptr<QvNotation>& /*spNotation*/) {
    return false;
  }
  // Why the last ReadNotation answered false, naming the file; empty when no reader said why.
  virtual std::wstring Get_wszReadRefusal() const { return L""; }
  // A scene from and to ".obj", through the Wavefront reader and writer (QvUIFileIO_OBJ): the file's
  // groups become a child scene of the scene; the scene's meshes are written (GGENERIC_UIFILEIO_NATIVE.cpp).
  virtual bool ReadGeometry(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvGeometry>& spGeometry);
  virtual bool WriteGeometry(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvGeometry>& spGeometry);
};

class QvUIFileIO {
public:
  static boost::shared_ptr<QvUIFileIO> Get_spUIFileIO();

  // ---- Media kinds and file extensions (GGENERIC_UIFILEIO_FILESYSTEM.cpp) ----
  // Extensions are taken from the last point of the last path component, point included, and
  // compared lower-cased; the caller's texts are never changed.
  // The extension of the format the table keeps the kind in (QvFileFormats::Get_pKeptFormat):
  // ".xli", ".wav", ".mid", ".tif" or ".svg" (Image, by image kind), ".xno", ".xob", ".mov".
  static std::wstring Get_wszMediaDefaultExt(qvMedia eMedia, qvImage eImage);
  // Every kind to itself; a slide to audio, MIDI or a movie; MIDI to audio. Nothing else.
  static bool Get_bMediaExportable(qvMedia eMedia, qvMedia eExport);
  // Whether the last three characters of the name are the three-letter extension (given without
  // its point), in any letter case: "texture.XIM" and "texturexim" end in "xim".
  static bool Get_bPathExtension(const wchar_t* wszFileName, const wchar_t* wszExt);
  // Whether the extension (point included) is one of the accepted media extensions.
  static bool Get_bAllowedExtension(const std::wstring& wszExt);
  // The media kind of an accepted extension, and for images the image kind when asked; false and
  // nothing stored for any other extension.
  static bool Get_eMediaFromExtension(std::wstring wszExt, qvMedia* peMedia, qvImage* peImage);
  // The path's extension as the tables compare it: lower-cased, point included ("" for none).
  static std::wstring Get_wszLowerExtension(const boost::filesystem::path& wfsPath);
  // The media kind of the path's extension; Slide for an extension that is no media's.
  static qvMedia Get_eMediaFromPath(const boost::filesystem::path& wfsPath, qvImage* peImage);
  // The open and save panels' filter of the path's extension; 0 (any file) for the others.
  static qvFileFilter Get_eFileFilter(const boost::filesystem::path& wfsPath);
  static qvTextFormat Get_eTextFormat(qvFileFilter eFilter);

  // ---- Loading and unloading media (GGENERIC_UIFILEIO_LOAD.cpp) -------------------------------------
  // The entry's item: the one already loaded (nothing is read), else a new item of the entry's
  // kind read from its file and filed in the library; empty when the read fails. Either way an
  // entry whose file lies outside its project's folder takes the project path of its kind (the
  // file stays; the item, now modified, goes there at the next save) and gets its preview. A new
  // item leaves the load unmodified; sounds, MIDI and movies give the entry their duration at the
  // target slide's tempo (QV_BPM_DEFAULT without one). A file whose read was refused with an alert is not
  // read again, nor the alert raised again, until the file changes.
  boost::shared_ptr<QvItem> LoadItem(boost::shared_ptr<QvMediaEntry> spEntry);
  // Every entry of the project in order; false at the first that gives no item.
  bool LoadItem(const boost::shared_ptr<QvProject>& spProject);
  // Lets the entry's item go, writing it first when it is modified: false (the item kept) when
  // that write fails, and for no entry.
  bool UnloadItem(const boost::shared_ptr<QvMediaEntry>& spEntry);
  bool UnloadItem(const boost::shared_ptr<QvProject>& spProject);
  // A save that is the one command running (File > Save or Save As by itself), for as long as it
  // lasts: the shown slide's picture it draws is the page the last frame showed, where that frame
  // came after every other command and none has begun since; any other save's picture (within a
  // command, a set-up's Choose, a new slide) may show the page before the command laid it out and
  // is drawn again after the next frame (QvMediaEntry::Renew_PreviewAfterFrame).
  class QvScopeSaveByItself {
  public:
    QvScopeSaveByItself();
    ~QvScopeSaveByItself();
    QvScopeSaveByItself(const QvScopeSaveByItself&) = delete;
    QvScopeSaveByItself& operator=(const QvScopeSaveByItself&) = delete;

  private:
    unsigned long m_nOuter;
  };
  // Whether the shown slide's picture a save draws now is the page as the last frame showed it.
  static bool Get_bSavedPageAsShown(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // Writes the entry's item to the entry's file (moved into the project folder of its kind first)
  // through the writer of its kind, the old file replaced only by a whole new one; false without
  // an item, for an item of another kind than the entry's, or when the write fails.
  bool WriteItem(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // Writes the entry's loaded item when it is modified or its file is missing; false only when
  // such a write failed (true without an item: nothing to write).
  bool WriteModifiedItem(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // Readies the entry for playback (GGENERIC_UIFILEIO_SAVE.cpp). A modified item is saved through
  // the command ("file", "save,selected"); otherwise a slide whose MIDI preview is out of date
  // writes it beside its file (with its sound), rebuilds its edited movie and lets its MIDI item
  // enter edit, *pbMidiPreviewUpdated (may be null) telling that it did. Either way the slide's
  // preview is no longer asked for and the bar entries are marked for rebuilding. False only for
  // no entry; the outcome of the save stays with the command.
  bool SaveBeforePlayback(const boost::shared_ptr<QvMediaEntry>& spEntry, bool* pbMidiPreviewUpdated);
  // The source entry's file added to the project once more, as a new entry without a track
  // (through AddFile, which copies it under a free name). False when the file is missing or refused.
  bool Duplicate_spMediaEntry(const boost::shared_ptr<QvProject>& spProject,
                              const boost::shared_ptr<QvMediaEntry>& spSource,
                              boost::shared_ptr<QvMediaEntry>& spNewEntry);
  // The entry's path moves into its project's folder of its kind when it lies outside, marking the
  // loaded item modified; the file itself stays.
  static void MoveIntoProjectFolder(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // False when no preview picture could be loaded.
  bool LoadPreview(boost::shared_ptr<QvMediaEntry> spEntry);
  // An entry without preview textures whose preview file is there keeps the file for its first
  // use (QvMediaEntry::Get_spPreviewTexture) and answers true; any other entry is loaded now, as
  // LoadPreview does. In GGENERIC_MEDIAENTRY_PREVIEW.cpp, beside the first use.
  bool LoadPreview_OnFirstUse(const boost::shared_ptr<QvMediaEntry>& spEntry);

  // ---- Project folders and media files -------------------------------------------------------
  // The index file's name inside a project folder.
  static const wchar_t* Get_wszIndexFileName() { return L"index.xml"; }
  // The full path of a media file of the kind in the project: the project folder, the kind's
  // folder ("Slide" to "Movie"), then the file name (its directory parts dropped), with the kind's
  // default extension added when the name has none. Empty without a project folder or a name.
  static boost::filesystem::path Get_wszMediaCompleteFileName(const boost::shared_ptr<QvProject>& spProject,
                                                              qvMedia eMedia, qvImage eImage,
                                                              const std::wstring& wszFileName);
  // The folders inside a project folder that the program writes into: its seven media folders
  // ("Slide" to "Movie") and "QuickLook".
  static std::vector<boost::filesystem::path> Get_vwfsProjectSubFolders(const boost::filesystem::path& wfsFolder);
  // Makes sure the project folder, its seven media folders and "QuickLook" exist as folders; false
  // at the first that cannot be made or is no folder (those made before stay).
  static bool CreateProjectFolders(const boost::filesystem::path& wfsFolder);
  // Whether a file is at the path, or a media entry of a project of the library already claims it
  // (exactly, letter case included): a claimed name is taken before its file is written.
  static bool Get_bFileExists(const std::wstring& wszPath);
  // Scheme B: "Take" gives "Take01", "Take7" "Take08", "12" "13", until Get_bFileExists is false.
  // In project mode the candidates go to the target project's folder of the kind; otherwise they
  // stay in the path's folder. False, the path unchanged, when no free name was found (or project
  // mode without a target project).
  static bool MakeUniqueFileName(boost::filesystem::path& wfsPath, bool bProjectMode, const std::wstring& wszIgnored,
                                 qvMedia eMedia, qvImage eImage);
  // The kind's name, "_" and eight capital letters; the same within one second.
  static std::wstring Get_wszRandomMediaName(qvMedia eMedia, qvImage eImage);
  // The target project's folder when it has an absolute path, else the untitled project path
  // (the temporary folder and "Untitled.lesson").
  static boost::filesystem::path Get_wfsTargetProjectPath();
  // The temporary folder and the name, with ".lesson" added when asked.
  static std::wstring Get_wszProjectCompleteFolderName(const std::wstring& wszName, bool bAddExtension);
  // The temporary folder, the name, "/" and the name again (with ".lesson" when it has no extension).
  static std::wstring Get_wszProjectFileName(const std::wstring& wszName);
  // The size in bytes of the file (its name taken as UTF-8); 0 when it cannot be opened.
  std::int64_t IOGetFileSize(const wchar_t* wszFileName);
  // True when the path lies inside the project's folder (symbolic links resolved); false for an
  // empty path or a project without a folder. A folder whose name merely begins with the
  // project's ("Lesson2" beside "Lesson") is not the project's.
  static bool Get_bProjectPath(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsPath);
  // The complete path for media of the kind inside the project folder, made from the file name of
  // the path; empty without a project folder.
  static boost::filesystem::path MakeProjectPath(const boost::shared_ptr<QvProject>& spProject, qvMedia eMedia,
                                                 const boost::filesystem::path& wfsPath);
  // The entry's preview files, written by the installed formats when the entry has its large
  // preview texture; false without one or when nothing was written.
  bool WritePreview(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // What playback reads of a slide entry's previews: its MIDI preview file, and its work movie
  // rebuilt. Nothing for other kinds.
  static void WritePlaybackPreview(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // Scheme A: the path itself when nothing is there, else the stem renumbered ("Take" gives "Take1",
  // "Take05" "Take06", "ab12" "ab13") until nothing is there, at most 255 times. Empty when every
  // try is taken, so that a caller never writes over a file. Only the file system counts.
  static boost::filesystem::path MakePathUnique(const boost::filesystem::path& wfsPath);
  // A project read from a folder: the folder must carry the project extension, hold the index file
  // and the index must be readable. The project is not filed in the library. A project that opens
  // loses the temporary files killed saves left in its folder and sub-folders (the safe writer's,
  // and "index.xml.partial" of earlier versions); no other file is touched, except by a save cut
  // off once all its files were on the disk, whose renames are completed before the index is read.
  boost::shared_ptr<QvProject> IOProject_Read(const boost::filesystem::path& wfsFolder);
  // Whether the folder's name ends in ".lesson", in any letter case.
  static bool Get_bProjectExtension(const boost::filesystem::path& wfsFolder);
  // Saves the project into the folder (any-case ".lesson"; made with its sub-folders when missing):
  // first every media item that needs writing, each file replaced only by a whole new one, then the
  // index, then the QuickLook pictures of the target slide (skipped without one or without GL).
  // bFolderCopied says the caller has just copied the project's folder there ("save as"): the
  // entries inside the old folder then move into the new one. False, with a panel naming what was
  // not written, when a media file or the index could not be written or the memory ran out: then
  // no file of the save takes its place (they take their places together, the index last), and the
  // project keeps its old paths and stays modified.
  bool IOProject_Write(const boost::filesystem::path& wfsFolder, const boost::shared_ptr<QvProject>& spProject,
                       bool bFolderCopied);

  // The native project index: a "project" element with the project's settings as attributes and
  // one "mediaentry" child per media entry, in project order. False, with an error panel, for a
  // file that is not such an index; the project may then hold part of it and must be dropped.
  // Entries whose kind is unknown or whose path leaves the folder are left out.
  static bool IOProjectIndex_Read(const boost::filesystem::path& wfsIndex, const boost::shared_ptr<QvProject>& spProject);
  // Writes the project's index into its folder: the settings and every media entry in order. The
  // old index is replaced only once the new one is written whole; false, with the old index as it
  // was, when the project has no folder or the file cannot be written.
  static bool IOProjectIndex_Write(const boost::shared_ptr<QvProject>& spProject);
  // The index's mark on a media entry whose picture file is of an older state of its item
  // (QvMediaEntry::Get_bPreviewFileStale), so that a lesson closed before the slide was drawn again
  // does not read the old picture back at its next open.
  static constexpr const char* kszPreviewStale = "previewstale";
  // Takes the entry's mark off the index on disk, every other byte as it stands (the project may
  // hold unsaved changes, which wait for their save): a new picture was written. Within a save it
  // waits with the save's files and gives way to the index the save writes. False when the index
  // holds no mark for the entry or could not be written.
  static bool IOProjectIndex_ClearPreviewStale(const boost::shared_ptr<QvMediaEntry>& spEntry);
  // ---- Native XML elements (GGENERIC_UIFILEIO_XML.cpp, GGENERIC_UIFILEIO_XML_WRITER.cpp) ------
  // Writes the item's attributes into the element and its children as child elements named by
  // the item's block; an item type without a block writes nothing. Depth is the element's level
  // (the root is 1). Not re-entrant: the parent context below belongs to one document at a time.
  void IOItem_Write_XmlElement(const boost::shared_ptr<QvItem>& spItem, QvXmlOut* pElement, int iDepth);
  // Applies the element's attributes (names in any case) to the item through its setters; a value
  // that does not read as its kind leaves the property alone. Answers the attributes visited.
  int IOItem_Read_XmlAttributes(pugi::xml_node element, const boost::shared_ptr<QvItem>& spItem);
  // The text with every double quote, "<" and ">" replaced by "-" (a cell keeps its text whole).
  static std::wstring ReplaceInvalidXMLCharacters(std::wstring wszText);
  // A text and one line end written whole to the file (UTF-8, the locale untouched); false when the
  // file could not be written. The writer lives in the basics layer, where the print-outs reach it.
  static bool SimpleTextFile_Write(const std::wstring& wszPath, const std::wstring& wszText) {
    return QvTextFile::SimpleTextFile_Write(wszPath, wszText);
  }
  static bool SimpleTextFile_Write(const std::wstring& wszPath, const std::string& szText) {
    return QvTextFile::SimpleTextFile_Write(wszPath, szText);
  }
  // The media kind a "media" attribute names (its lower-case name, any case); false for none.
  static bool Get_bMediaName(const std::wstring& wszText, qvMedia* peMedia);
  // The item's animation channels, one "channel" child each; nothing without a channel list.
  void Write_GeoChannels(const boost::shared_ptr<QvItem>& spItem, QvXmlOut* pElement, int iDepth);

  // ---- Audio media files (GGENERIC_UIFILEIO_AUDIO.cpp) ---------------------------------------------
  // Fills a fresh audio item from a sound file or from an audio side-car (".xaa", silence of the
  // length it describes); extensions in any case. ".mp3", ".m4a" and ".mp4" are not decoded here:
  // false without a message. A file that does not open or reads short is reported and false; the
  // item may then hold part of it and must be dropped. On success the item takes the path, its
  // durations are saved and a given media entry moves to the path when it named another.
  bool IOAudio_Read(const wchar_t* wszPath, boost::shared_ptr<QvAudio>& spAudio, boost::shared_ptr<QvMediaEntry>& spEntry);
  // Writes the item as a side-car (".xaa") or as a 32-bit PCM sound file of the extension's format
  // (any case); a failed write leaves the file that was there. Reported and false when the
  // format cannot hold it or the file cannot be written.
  bool IOAudio_Write(const wchar_t* wszPath, boost::shared_ptr<QvAudio>& spAudio);
  // The sound file's frames, rate and channels; reported and false, outputs untouched, when it
  // does not open.
  bool IOAudio_GetFileParams(const wchar_t* wszPath, std::uint32_t& nFrames, double& fSampleRate, std::uint32_t& nChannels);
  // Writes a mono copy of a sound file, each frame the mean of its channels. Refused with a
  // message when both name one file, the input is mono or a file does not open.
  bool IOAudio_MixToMono(const wchar_t* wszInput, const wchar_t* wszOutput);
  // The side-car's attributes of an audio item: "filename" (the item's own file name),
  // "fsamplerate", "nchannels", "fduration_secs"; and reading them back into a fresh item as
  // silence. A missing attribute reads as empty or 0; a length beyond what a sound may hold is
  // refused (false, the item left without samples).
  static void IOAudio_Write_XmlAttributes(QvAudio& audio, QvXmlOut* pElement);
  static bool IOAudio_Read_XmlAttributes(pugi::xml_node element, QvAudio& audio);

  // ---- Image, movie and MIDI media files (GGENERIC_UIFILEIO_MEDIA.cpp) ------------------------------
  // Readers fill the given item, leave it unmodified and move a given entry (may be empty) to the
  // path read when it named another; every extension that makes a file of the kind is read, in
  // any letter case. False for an empty item, an extension of another kind or a file that does
  // not read (a movie that cannot be opened is said on the error panel).
  // Images: ".svg" as a vector image, every other image extension as a bitmap.
  bool IOImage_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvImageStl>& spImage,
                    const boost::shared_ptr<QvMediaEntry>& spEntry);
  // A path without extension is written with the default of the image's kind (".tif", ".svg").
  bool IOImage_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvImageStl>& spImage);
  // ".mov": the movie opened through the movie services, its middle frame its picture; its
  // length in beats follows.
  bool IOMovie_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvMovie>& spMovie,
                    const boost::shared_ptr<QvMediaEntry>& spEntry);
  // A movie is never rewritten: its file stays byte for byte. True for ".mov" (taken for a path
  // without extension), false for another extension.
  bool IOMovie_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvMovie>& spMovie);
  // A Standard MIDI File under any name: its song becomes the item's.
  bool IOMidi_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvMidi>& spMidi,
                   const boost::shared_ptr<QvMediaEntry>& spEntry);
  // The item's song as a format 1 file; false, and no file, for an item without a song or a file
  // that cannot be written (an older file then stays).
  bool IOMidi_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvMidi>& spMidi);
  // MP3 is not converted here: false, and nothing written.
  static bool Convert_Mpg123_To_WAV(const wchar_t* /*wszSource*/, const wchar_t* /*wszDestination*/) { return false; }

  // ---- XML text hygiene and HTML export names (GGENERIC_UIFILEIO_MEDIA.cpp) -------------------------
  // Whether the text holds a double quote, "<" or ">".
  static bool Get_bContainsInvalidXMLCharacters(const std::wstring& wszText);
  // The complete path of an exported file of the kind: the temporary folder, "HTML/", the kind's
  // folder ("audio", "midi", "images", "notations", "geometries", "movies"; none for slides) and
  // the name, with the default extension added when the name has none.
  std::wstring Get_wszLibraryHTMLFileName(std::wstring wszName, const wchar_t* wszDefaultExt, qvMedia eMedia);
  // The library's HTML export writes nothing yet: true while the library exists, the two values
  // untouched.
  bool IOItem_ExportHTML(int ePresentation, const std::wstring& wszPath, bool bFlag, double* pf0, double* pf1,
                         bool bFlag2, bool bFlag3);
  void PrintTargetItemPresence(const std::wstring& /*wszText*/) {}

  // ---- Native item trees (GGENERIC_UIFILEIO_READ.cpp) ----------------------------------------------
  // Reads the element and its subtree into items: the element's name (any case) says which item it
  // becomes, the pair of its type and the parent's type which owner keeps it; names of no kind
  // are skipped with their children, and so is everything below m_nMaxXmlDepth. A context (only
  // the root element uses one) is filled in place of a new item and handed to nobody. Every
  // animation channel made joins m_vspGeoChannelsRead. Not re-entrant; main thread only.
  void IOItem_Read_XmlNode(pugi::xml_node node, const boost::shared_ptr<QvItem>& spParent, int iDepth,
                           const boost::shared_ptr<QvSlide>& spSlide, const boost::shared_ptr<QvGeometry>& spGeometry,
                           const boost::shared_ptr<QvNotation>& spNotation, const boost::shared_ptr<QvAudio>& spAudio,
                           const boost::shared_ptr<QvProject>& spProject);
  // Parses a native XML file (UTF-8) into the document; false, with the reason for the user, for
  // a file that is missing, larger than its kind's limit (Get_nMaxXmlBytes), nested deeper than m_nMaxXmlDepth or not
  // well-formed. The parser out of memory throws std::bad_alloc, as any allocation does: the
  // file is not the reason.
  static bool IOXml_LoadFile(const boost::filesystem::path& wfsPath, pugi::xml_document& document,
                             std::wstring* pwszWhy);
  // The bytes of such a file, whole, under the same size limit; false, with the reason, as above.
  static bool IOXml_ReadText(const boost::filesystem::path& wfsPath, std::string& szText, std::wstring* pwszWhy);
  // Parses native XML text into the document as the file reader does: text content keeps its
  // spaces and line breaks, and a tree nested deeper than m_nMaxXmlDepth is refused.
  static bool IOXml_Parse(const std::string& szText, pugi::xml_document& document, std::wstring* pwszWhy);
  // The deepest nesting of elements below the node as parsed (the node's own children are level 1).
  // Walked without recursion: the tree may be any depth the parser took.
  static int Get_nXmlElementDepth(pugi::xml_node node);
  // No native file of ours comes near these but a scene holding an imported model; reading beyond
  // them would only exhaust memory or the stack (the item tree reader descends one call per nested
  // element).
  static constexpr std::uintmax_t m_nMaxXmlBytes = 64u << 20;
  static constexpr int m_nMaxXmlDepth = 256;
  // What an imported model may add to its scene file: the OBJ import charges every group, shape,
  // mesh vertex and face at the most the scene writer spends on it and refuses a model past this
  // (some 1.2 million vertices with two faces each), so that every model it takes is read back.
  static constexpr std::uintmax_t m_nMaxModelXmlBytes = 512u << 20;
  // The model share in force (tests make it small); the importer and the scene reader read it both.
  static std::uintmax_t& Get_rnMaxModelXmlBytes();
  // The size limit of a native file at the path: a scene file (".xob") takes its model's share
  // beside what every native file may hold; the other files m_nMaxXmlBytes.
  static std::uintmax_t Get_nMaxXmlBytes(const boost::filesystem::path& wfsPath);

  // ---- Native media files (GGENERIC_UIFILEIO_NATIVE.cpp) -------------------------------------------
  // One XML document each, the root element ("slide", "geometry", "notation") standing for the
  // item. Extensions are compared lower-cased by writers and readers alike. Writers replace the
  // file only with a whole new one; false for an empty item or an extension they do not take,
  // and, with one alert naming the file, for a document larger than the reader takes back
  // (Get_nMaxXmlBytes): the file on disk stays as it was. Readers fill the given item (the entry is the one being loaded, or empty) and leave it, and
  // the target project, unmodified; false for a missing, damaged or refused file.
  // ".xli".
  static bool IOSlide_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvSlide>& spSlide);
  bool IOSlide_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvSlide>& spSlide,
                    const boost::shared_ptr<QvMediaEntry>& spEntry);
  // ".xob" native, ".obj" through the interchange formats; reading needs a target project.
  static bool IOGeometry_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvGeometry>& spGeometry);
  bool IOGeometry_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvGeometry>& spGeometry,
                       const boost::shared_ptr<QvMediaEntry>& spEntry);
  // ".xno" native; MusicXML (writing and reading) and the other foreign notation formats of the
  // table of formats (reading) through the interchange formats, whose failure is shown under the
  // format's heading ("Failed Reading ... file"). Reading needs a target project, and the same
  // file again within 30 seconds is refused: the project's first notation becomes the target
  // instead.
  static bool IONotation_Write(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation);
  bool IONotation_Read(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation,
                       const boost::shared_ptr<QvMediaEntry>& spEntry);
  static boost::shared_ptr<QvInterchangeFormats> Get_spInterchangeFormats();
  static void Set_spInterchangeFormats(const boost::shared_ptr<QvInterchangeFormats>& spFormats);

  // ---- Adding files and folders (GGENERIC_UIFILEIO_ADD.cpp) ----------------------------------------
  // A media file from outside as a new entry of the project (through QvLibrary::GenNewMedia): false
  // for a folder, the target project's own folder, an extension no media kind takes, or a file that
  // cannot be read. The new entry becomes the last added; a sound, MIDI, movie or scene gets a
  // track on the target slide unless bNoTrack. The unnamed flag has no effect. A refusal says why
  // in *pwszWhy when given (the reader of a damaged file may have said so already).
  bool AddFile(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsPath, bool bFlag,
               boost::shared_ptr<QvMediaEntry>& spNewEntry, bool bNoTrack, std::wstring* pwszWhy = nullptr);
  // Why the file cannot become an entry of the project before anything is read (no project, the
  // project's own folder, a folder, no such file, no media kind); empty when the factory may try it.
  static std::wstring Get_wszAddRefusal(const boost::shared_ptr<QvProject>& spProject,
                                        const boost::filesystem::path& wfsPath);
  // Every file of the folder tree given to AddFile; the number added. Folder links are not followed.
  int AddFolder(const boost::shared_ptr<QvProject>& spProject, const boost::filesystem::path& wfsFolder, int iLevel,
                bool bFlag);
  // Copies the file into the project's folder of its kind under a name no file or entry has; false
  // (with a panel when that folder is missing) when it cannot. Never replaces a file.
  static bool CopyFileToProject(const boost::filesystem::path& wfsSource, const boost::shared_ptr<QvProject>& spProject,
                                boost::filesystem::path* pwfsDestination);
  // Copies the folder tree to the destination (made when missing), logging its start and end on the
  // standard output. False when the source is no folder, the destination lies inside it, or a file
  // is already at its destination (what was copied stays). Links are copied as links.
  static bool CopyFolder(const boost::filesystem::path& wfsSource, const boost::filesystem::path& wfsDestination);

  // ---- Plain-text chord charts (GGENERIC_UIFILEIO_TEXT.cpp) ---------------------------------------
  // A chart (tempo, key and tag terms, section headings, changes as numerals or chord symbols,
  // lyric lines with their melody; ChordPro sheets and chords over lyrics too) into the slide,
  // emptied first with bClear: a first Verse and the sections its headings start. False only for
  // an empty slide pointer.
  bool IOItem_TextRead_Mem(const std::wstring& wszText, boost::shared_ptr<QvSlide>& spSlide, bool bClear);
  // The same from a ".txt" file (any case) read as UTF-8. False, the slide untouched and the reason
  // logged with the file's name, for another extension or a file that cannot be read.
  bool IOItem_TextRead_File(const std::wstring& wszPath, boost::shared_ptr<QvSlide>& spSlide, bool bClear);
  // One line of a chart: the first rule that applies handles it. The state is the read's own.
  void IOItem_ParseTextLine(const std::wstring& wszLine, qvTonic& eKey, std::vector<bool>& vbTracks,
                            bool& bFirstSectionPending, QvTags& readTags, boost::shared_ptr<QvSection>& spSection,
                            boost::shared_ptr<QvSlide>& spSlide);
  // "(term: value)" anywhere in the line, the term in any case: the value as written.
  static bool IOItem_TermParenthesis_wsz(const std::wstring& wszTerm, const std::wstring& wszLine, std::wstring& wszValue);
  // The first tag kind whose lower-case name is a term of the line.
  static bool IOItem_TagKind_wsz(const std::wstring& wszLine, std::wstring& wszValue, qvTagKind& eKind);
  // "(Chorus)" in any case: the kind; the repeat count is the largest "nx" (2 ... 24), else 1.
  static bool IOItem_FindSection_wsz(const std::wstring& wszLine, qvSection& eSection, int& nRepeats);
  // The changes of the "(romans: ...)" and "(chords: ...)" groups, one a bar, appended to the
  // section; false when none was added.
  static bool IOItem_FindDegree_wsz(qvTonic eKey, const std::wstring& wszLine, std::vector<bool>& vbTracks,
                                    boost::shared_ptr<QvSection>& spSection);
  // A vox line of the lyric before the first "(" and the "(notes: ...)" melody; false when the
  // line holds neither.
  static bool IOItem_FindVoxLine_wsz(qvTonic eKey, const std::wstring& wszLine, std::vector<bool>& vbTracks,
                                     boost::shared_ptr<QvSection>& spSection);
  // The slide's song text as plain text (the target slide's text script renders it), into the file
  // (UTF-8, whole or not at all) or, without a path, into the output. False for an empty slide, no
  // text script, a format other than plain text (there is no rich-text writer) or an unwritable file.
  bool IOItem_TextWrite_File(boost::shared_ptr<QvSlide>& spSlide, const wchar_t* wszPath, qvTextFormat eFormat,
                             std::wstring* pwszOut);

  // ---- MIDI name documents (GGENERIC_UIFILEIO_MIDINAME.cpp) --------------------------------------
  // Fill the document from a ".midnam" file or its text; false, the document untouched and the
  // reason for the user, for a file that is missing, too large or not well-formed, that is no MIDI
  // Name Document, names no maker and model, or holds a channel, control or value out of range.
  static bool IOMidiNameFile_Read(const boost::filesystem::path& wfsPath, QvMidiNameDoc& doc, std::wstring* pwszWhy);
  static bool IOMidiNameText_Read(const std::string& szText, QvMidiNameDoc& doc, std::wstring* pwszWhy);

  // ---- The test project (GGENERIC_UIFILEIO_SCRIPTING.cpp) ----------------------------------------
  // Runs the Help menu's test script (GGENERIC_UIFILEIO_SCRIPTING.h) on the target slide, the
  // script chosen by its canvas's template, each step through the command manager: false at the
  // first step that does not answer 0 (the feedback names it), the steps after it not run; true
  // after the last. Without a target slide it says so and answers false.
  static bool CreateTestProject();

  // ---- Service state ----------------------------------------------------------------------------
  // A copy carries the service flag only; assignment copies the flag and leaves the rest.
  QvUIFileIO(const QvUIFileIO& source);
  QvUIFileIO& operator=(const QvUIFileIO& source);
  // Clears the service flag; folder, last added entry and channels stay.
  QvUIFileIO& Reset();
  bool Get_bServiceFlag() const { return m_bServiceFlag; }
  // The folder of the project being written or read: media-entry paths are relative to it.
  const boost::filesystem::path& Get_wfsProjectFolder() const { return m_wfsProjectFolder; }
  void Set_wfsProjectFolder(const boost::filesystem::path& wfsFolder) { m_wfsProjectFolder = wfsFolder; }
  // The media entry added last (by adding a file), when it is of the kind; else empty.
  boost::shared_ptr<QvMediaEntry> Get_spLastAddedMediaEntry_ForMedia(qvMedia eMedia) const;
  const boost::shared_ptr<QvMediaEntry>& Get_spLastAddedMediaEntry() const { return m_spLastAddedMediaEntry; }
  void Set_spLastAddedMediaEntry(const boost::shared_ptr<QvMediaEntry>& spEntry) { m_spLastAddedMediaEntry = spEntry; }
  // Removes the slide's clip of the entry through the "delete" command; false when any of the
  // three is missing or no clip of the slide shows the entry (then no command is issued).
  bool Delete_spMediaEntry_AndFile(const boost::shared_ptr<QvProject>& spProject, const boost::shared_ptr<QvSlide>& spSlide,
                                   const boost::shared_ptr<QvMediaEntry>& spEntry);

  // The parent context of the element writer and the attribute reader: the ancestors a block
  // reaches that its own item does not reference. Each keeps its value until the next block of its
  // kind sets it. Main thread only.
  static boost::shared_ptr<QvProject> s_spParentProject;
  static boost::shared_ptr<QvSlide> s_spParentSlide;
  static boost::shared_ptr<QvNotation> s_spParentNotation;
  static boost::shared_ptr<QvAudio> s_spParentAudio;
  static boost::shared_ptr<QvGeometry> s_spParentGeometry;
  // The attribute names of a slide's three melody instruments, and the counter by which the node
  // reader numbers a slide's programs (zeroed after every attribute of a slide).
  static const char* const s_szMelodyInstruments[3];
  static unsigned s_ziPrograms;

  static boost::shared_ptr<QvMediaFormats> Get_spMediaFormats();
  static void Set_spMediaFormats(const boost::shared_ptr<QvMediaFormats>& spFormats);

  // What the native reader read in the current open: the items and the animation channels.
  std::vector<boost::shared_ptr<QvItem>> m_vspItemsRead;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannelsRead;

private:
  QvUIFileIO() = default;

  bool m_bServiceFlag = false;
  boost::filesystem::path m_wfsProjectFolder;
  boost::shared_ptr<QvMediaEntry> m_spLastAddedMediaEntry;
};

// After a file got a new name: media entries take the path (and a new preview), projects and every
// other item the file's stem as their name.
void ChangeItemNames(const boost::filesystem::path& wfsPath, std::vector<boost::shared_ptr<QvItem>>* pvspItems);
