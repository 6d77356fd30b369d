// QvUIFileIO: the singleton of all file input and output. This first form answers what the
// document root asks of it: default extensions, exportability, and loading an entry's item and
// preview (the media readers arrive with the file formats).
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "generic/GGENERIC_ENUMS_DOCUMENT.h"

class QvAudio;
class QvGeoChannel;
class QvGeometry;
class QvItem;
class QvNotation;
class QvSlide;
class TiXmlElement;
class QvMediaEntry;
class QvProject;

// The readers and writers of the file formats, installed by the layers that know the formats. The
// default makes slides only and reads and writes nothing, so that opening a project or adding a
// file fails cleanly until a format's reader is installed.
class QvMediaFormats {
public:
  virtual ~QvMediaFormats() = default;
  // A new item of a media kind (qvImage for images), named; empty for a kind nobody makes.
  virtual boost::shared_ptr<QvItem> New_spMediaItem(qvMedia eMedia, qvImage eImage, const std::wstring& wszName);
  virtual bool Read(qvMedia /*eMedia*/, const boost::filesystem::path& /*wfsPath*/,
                    const boost::shared_ptr<QvItem>& /*spItem*/) {
    return false;
  }
  virtual bool Write(qvMedia /*eMedia*/, const boost::filesystem::path& /*wfsPath*/,
                     const boost::shared_ptr<QvItem>& /*spItem*/) {
    return false;
  }
  // Writes the entry's large preview texture as its preview picture (".xim") and, for a slide,
  // the slide's MIDI rendering (".mid"); false when nothing was written.
  virtual bool WritePreview(const boost::shared_ptr<QvMediaEntry>& /*spEntry*/) { return false; }
  // The image the clipboard holds as a new image item; empty when it holds none (the default:
  // there is no clipboard).
  virtual boost::shared_ptr<QvItem> New_spClipboardImage() { return {}; }
  // Reads the index file of a project folder into the project: its settings and media entries.
  // The default is the native index reader (QvUIFileIO::IOProject_ReadIndex).
  virtual bool ReadProjectIndex(const boost::filesystem::path& wfsIndex, const boost::shared_ptr<QvProject>& spProject);
};

class QvUIFileIO {
public:
  static boost::shared_ptr<QvUIFileIO> Get_spUIFileIO();

  // ".xli", ".wav", ".mid", ".tif" or ".svg" (Image, by image kind), ".xno", ".xob", ".mov".
  static std::wstring Get_wszMediaDefaultExt(qvMedia eMedia, qvImage eImage);
  // Whether media of the first kind can be exported as media of the second.
  static bool Get_bMediaExportable(qvMedia eMedia, qvMedia eExport);

  // The entry's item; empty when it has none and none could be read.
  boost::shared_ptr<QvItem> LoadItem(boost::shared_ptr<QvMediaEntry> spEntry);
  // False when no preview picture could be loaded.
  bool LoadPreview(boost::shared_ptr<QvMediaEntry> spEntry);

  // ---- Project folders and media files -------------------------------------------------------
  // The index file's name inside a project folder.
  static const wchar_t* Get_wszIndexFileName() { return L"index.xml"; }
  // The full path of a file name (its directory parts dropped) in the project's folder; empty
  // without a project folder.
  static boost::filesystem::path Get_wszMediaCompleteFileName(const boost::shared_ptr<QvProject>& spProject,
                                                              const std::wstring& wszFileName);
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
  // The path itself when no file is there, else the first "stem_NN.ext" (from 01) that is free.
  static boost::filesystem::path MakePathUnique(const boost::filesystem::path& wfsPath);
  // A project read from a folder: the folder must carry the project extension, hold the index file
  // and the index must be readable. The project is not filed in the library.
  boost::shared_ptr<QvProject> IOProject_Read(const boost::filesystem::path& wfsFolder);

  // The native project index: a "project" element with the project's settings as attributes and
  // one "mediaentry" child per media entry, in project order. False, with an error panel, for a
  // file that is not such an index; the project may then hold part of it and must be dropped.
  // Entries whose kind is unknown or whose path leaves the folder are left out.
  static bool IOProject_ReadIndex(const boost::filesystem::path& wfsIndex, const boost::shared_ptr<QvProject>& spProject);
  // Writes the project's index into its folder: the settings and every media entry in order. The
  // old index is replaced only once the new one is written whole; false, with the old index as it
  // was, when the project has no folder or the file cannot be written.
  static bool IOProject_WriteIndex(const boost::shared_ptr<QvProject>& spProject);
  // ---- Native XML elements (GGENERIC_UIFILEIO_XML) ------------------------------------------------
  // Writes the item's attributes into the element and its children as child elements named by
  // the item's block; an item type without a block writes nothing. Depth is the element's level
  // (the root is 1). Not re-entrant: the parent context below belongs to one document at a time.
  void IOItem_Write_XmlElement(const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);
  // Applies the element's attributes (names in any case) to the item through its setters; a value
  // that does not read as its kind leaves the property alone. Answers the attributes visited.
  int IOItem_Read_XmlAttributes(const TiXmlElement* pElement, const boost::shared_ptr<QvItem>& spItem);
  // The media kind a "media" attribute names (its lower-case name, any case); false for none.
  static bool Get_bMediaName(const std::wstring& wszText, qvMedia* peMedia);
  // The item's animation channels, one "channel" child each; nothing without a channel list.
  void Write_GeoChannels(const boost::shared_ptr<QvItem>& spItem, TiXmlElement* pElement, int iDepth);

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
