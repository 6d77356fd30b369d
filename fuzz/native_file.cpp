// Slide, scene and notation files (".xli", ".xob", ".xno") come from other machines and half-finished
// copies: any bytes read into a slide, a scene or a notation, or are refused through the error path,
// never crash or throw out of the reader, and leave the target project unmodified. The first byte
// picks the kind, the rest is the file.
#include <unistd.h>

#include <boost/make_shared.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "basics/QvClockChrono.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "music/GMUSIC_NOTATION.h"

namespace {

// A folder for the whole run, removed when the run ends, and the target project the scene and
// notation readers need.
struct qvScratch {
  qvScratch() : m_fsFolder(std::filesystem::temp_directory_path() / ("qv-fuzz-native-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_fsFolder);
    m_spProject = boost::make_shared<QvProject>(L"Fuzz");
    QvLibrary::Get_spLibrary()->Add(m_spProject);
    m_spProject->Set_bTarget(true);
  }
  ~qvScratch() {
    std::error_code ec;
    std::filesystem::remove_all(m_fsFolder, ec);
  }
  std::filesystem::path m_fsFolder;
  boost::shared_ptr<QvProject> m_spProject;
};

qvScratch& Scratch() {
  static qvScratch scratch;
  return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  qvScratch& scratch = Scratch();
  static const char* const kNames[] = {"Song.xli", "Scene.xob", "Tune.xno"};
  const unsigned uKind = pData[0] % 3;
  const std::filesystem::path fsFile = scratch.m_fsFolder / kNames[uKind];
  {
    std::ofstream out(fsFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData + 1), static_cast<std::streamsize>(nSize - 1));
  }
  scratch.m_spProject->Set_bModified(false);
  const boost::shared_ptr<QvUIFileIO> spIO = QvUIFileIO::Get_spUIFileIO();
  const boost::filesystem::path wfsFile = QvBoostPath(fsFile);
  switch (uKind) {
    case 0: {
      QvItem::m_bGenDefaultChildren = false;
      const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
      QvItem::m_bGenDefaultChildren = true;
      spIO->IOSlide_Read(wfsFile, spSlide, {});
      break;
    }
    case 1: {
      const boost::shared_ptr<QvGeometry> spScene =
          boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
      spIO->IOGeometry_Read(wfsFile, spScene, {});
      break;
    }
    default: {
      // Each input is a new file, not the same one read again too soon.
      s_klast_file_read_NOTATION = QvLastFileRead();
      const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(L"Tune");
      spIO->IONotation_Read(wfsFile, spNotation, {});
      break;
    }
  }
  if (scratch.m_spProject->Get_bModified()) std::abort();
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  return 0;
}
