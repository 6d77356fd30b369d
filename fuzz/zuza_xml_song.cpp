// The sequencer's XML song form comes from anywhere: any bytes are walked to their end without a
// throw, with or without the walker's trace.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "zuza/Song.h"
#include "zuza/file/XmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  std::string text(reinterpret_cast<const char*>(pData), nSize);
  for (int verbosity : {0, 1}) {
    std::istringstream in(text);
    std::ostringstream trace;
    ZUZA::File::XmlFileReader reader(in, verbosity, &trace);
    std::unique_ptr<ZUZA::Song> upSong(reader.load());
  }
  return 0;
}
