// Standard MIDI Files come from anywhere: any bytes load as a song or are refused with the
// importer's error, never read out of bounds, and a loaded song's events can all be played through.
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "zuza/Error.h"
#include "zuza/MidiFile.h"
#include "zuza/Song.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  std::ostringstream diagnostics;
  try {
    ZUZA::MidiFileImport import(std::vector<std::uint8_t>(pData, pData + nSize), 0, diagnostics);
    std::unique_ptr<ZUZA::Song> upSong(import.load());
    std::unique_ptr<ZUZA::PlayableIterator> upEvents(import.iterator(0));
    for (int i = 0; upEvents && i < 100000 && upEvents->more(); ++i) ++*upEvents;
  } catch (const ZUZA::MidiFileImportError&) {
    // The importer's own refusal of a damaged file.
  }
  return 0;
}
