// QvUIFileIO: the singleton of all file input and output. This first form answers what the
// document root asks of it: default extensions, exportability, and loading an entry's item and
// preview (the media readers arrive with the file formats).
#pragma once

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>
#include <string>
#include <vector>

#include "generic/GGENERIC_ENUMS_DOCUMENT.h"

class QvGeoChannel;
class QvItem;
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
  // The project's element and one "mediaentry" element per entry (its path relative to the folder).
  static void IOItem_Write_XmlElement(TiXmlElement& element, const boost::shared_ptr<QvProject>& spProject);
  static void IOItem_Write_XmlElement(TiXmlElement& element, const boost::filesystem::path& wfsFolder,
                                      const boost::shared_ptr<QvMediaEntry>& spEntry);
  // The project element's attributes into the project, a "mediaentry" element's into the entry;
  // values that are not of their kind are ignored and the field keeps its value. The entry reader
  // is false when the entry must be left out.
  static void IOItem_Read_XmlAttributes(const TiXmlElement& element, const boost::shared_ptr<QvProject>& spProject);
  static bool IOItem_Read_XmlAttributes(const TiXmlElement& element, const boost::filesystem::path& wfsFolder,
                                        const boost::shared_ptr<QvMediaEntry>& spEntry);

  static boost::shared_ptr<QvMediaFormats> Get_spMediaFormats();
  static void Set_spMediaFormats(const boost::shared_ptr<QvMediaFormats>& spFormats);

  // What the native reader read in the current open: the items and the animation channels.
  std::vector<boost::shared_ptr<QvItem>> m_vspItemsRead;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannelsRead;

private:
  QvUIFileIO() = default;
};
