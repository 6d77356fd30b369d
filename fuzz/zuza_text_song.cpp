// The sequencer's text song files come from anywhere: any bytes load as a song or are refused
// with the library's error, and a loaded song saves again.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "zuza/Error.h"
#include "zuza/Song.h"
#include "zuza/XSEQMDL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(pData), nSize));
  std::ostringstream diagnostics;
  ZUZA::XSEQMDL file("fuzz", 0, diagnostics);
  try {
    std::unique_ptr<ZUZA::Song> upSong(file.load(in));
    std::ostringstream out;
    file.save(out, upSong.get());
  } catch (const ZUZA::Error&) {
    // The loader's refusal of a broken file, or the song model's of what the file asks.
  }
  return 0;
}
