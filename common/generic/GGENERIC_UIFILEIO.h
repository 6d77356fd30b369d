// QvUIFileIO: the singleton of all file input and output. This first form answers what the
// document root asks of it: default extensions, exportability, and loading an entry's item and
// preview (the media readers arrive with the file formats).
#pragma once

#include <boost/shared_ptr.hpp>
#include <string>

#include "generic/GGENERIC_ENUMS_DOCUMENT.h"

class QvItem;
class QvMediaEntry;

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

private:
  QvUIFileIO() = default;
};
