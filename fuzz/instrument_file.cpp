// Instrument definition files come from anywhere (a choices file names them): any bytes list their
// instruments and load each, within bounds of time, memory and stack, and write it out again.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "QvFuzzScratch.h"
#include "zuza/ins/Instrument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  static const QvFuzzScratchFolder s_folder("instrument");
  static const char* const aszNames[] = {"fuzz.ins"};
  if (nSize == 0) return 0;
  const std::string szPath = s_folder.Write(pData, nSize, aszNames).string();
  ZUZA::Ins::CakewalkInstrumentFile file(szPath);
  unsigned nLoaded = 0;
  for (const std::string& szTitle : file.instruments()) {
    // Enough of a file of many definitions to reach every table they name.
    if (++nLoaded > 8) break;
    std::unique_ptr<ZUZA::Ins::Instrument> upInstrument(file.instrument(szTitle));
    std::ostringstream out;
    upInstrument->write(out);
  }
  return 0;
}
