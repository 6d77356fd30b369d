// A lesson folder's index may come from another machine or a half-finished copy: any bytes as its
// "index.xml" give a project or a refusal through the error panel, never a crash or an exception
// out of the reader, and the library is left as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/files/GGENERIC_UIFILEIO.h"

namespace {

// One project folder for the whole run, in the temporary folder, removed when the run ends.
struct qvScratchFolder {
  qvScratchFolder()
      : m_fsRoot(std::filesystem::temp_directory_path() / ("qv-fuzz-index-" + std::to_string(::getpid()))),
        m_fsProject(m_fsRoot / "Fuzz.lesson") {
    std::filesystem::create_directories(m_fsProject);
  }
  ~qvScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_fsRoot, ec);
  }
  std::filesystem::path m_fsRoot;
  std::filesystem::path m_fsProject;
};

const std::filesystem::path& ProjectFolder() {
  static const qvScratchFolder folder;
  return folder.m_fsProject;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::filesystem::path& fsFolder = ProjectFolder();
  {
    std::ofstream out(fsFolder / "index.xml", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
  }
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const std::size_t nProjectsBefore = spLibrary->Get_nItems(QV_LIBROOT_PROJECT);
  QvUIFileIO::Get_spUIFileIO()->IOProject_Read(QvBoostPath(fsFolder));
  // Reading an index never files the project by itself.
  if (spLibrary->Get_nItems(QV_LIBROOT_PROJECT) != nProjectsBefore) std::abort();
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  return 0;
}
