// Guitar Pro tablatures come from the web and from old disks: any bytes read into a notation, or
// are refused, never crash, read past the file or throw out of the reader, and never leave the
// notation half replaced. The first byte picks the file name (".gp3" or ".gp4"), the rest is the file.
#include <boost/make_shared.hpp>
#include <cstdint>
#include <cstdlib>

#include "QvFuzzScratch.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_STAFF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  if (nSize == 0) return 0;
  static const QvFuzzScratchFolder s_folder("guitarpro");
  static const char* const kNames[] = {"Tab.gp4", "Tab.gp3"};
  const std::filesystem::path fsFile = s_folder.Write(pData, nSize, kNames);
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(L"Tab");
  const boost::shared_ptr<QvStaff> spKept = spNotation->Add_spStaff(QV_STAFF_BASS_CLEF);
  const bool bRead = QvUIFileIO_GUITARPRO::Get_spUIFileIO_GUITARPRO()->Read(QvBoostPath(fsFile), spNotation);
  // A refused file leaves the notation's staves as they were.
  if (!bRead && (spNotation->Get_nItems(QV_NOTAROOT_STAFF) != 1 || spNotation->Get_spStaff(0) != spKept)) std::abort();
  QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  return 0;
}
