// Songs of the older binary format come from anywhere: any bytes import as a song or are refused
// with the library's error, never read out of bounds or divide by the file's resolution of 0.
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "zuza/DUR2MDL.h"
#include "zuza/Error.h"
#include "zuza/Song.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  std::ostringstream diagnostics;
  try {
    ZUZA::DUR2MDL import("fuzz", true, diagnostics);
    std::unique_ptr<ZUZA::Song> upSong(import.load(std::vector<std::uint8_t>(pData, pData + nSize)));
  } catch (const ZUZA::Error&) {
    // The importer's refusal, or the song model's (overlapping parts, a phrase title twice).
  }
  return 0;
}
