/*
 * Turns an error code into its text by using the number as an index, so the entries must keep the
 * order of ErrorCode: 11, CouldNotOpenFile, picks the twelfth. Numbers outside the table give an
 * empty string instead of null, so what() can pass the result straight on.
 */
#include "zuza/Error.h"

namespace ZUZA {

namespace {
// Texts as the library has always reported them, misspellings included: callers compare them.
const char* const kErrorTexts[] = {
    "The track has already been inserted in a song",
    "The part has already been inserted in a track",
    "This would cause parts to overlap in the track",
    "No part was inserted in the track",
    "Part timing error",
    "Part not inserted in a PhraseList",
    "The phrase name specified already exists in the phrase list",
    "This phrase has already been inserted in a phrase list",
    "The phrase name specified was invalid",
    "MidiFile import was unsucessful",
    "MidiFile export was unsucessful",
    "Couldn't open file",
    "Invalid file type",
    "File format broken",
    "Failed to create the MIDI scheduler",
    "Unknown ZUZA error",
};
}  // namespace

const char* errString(ErrorCode code) {
  int i = static_cast<int>(code);
  if (i < 0 || i >= static_cast<int>(sizeof(kErrorTexts) / sizeof(kErrorTexts[0]))) return "";
  return kErrorTexts[i];
}

}  // namespace ZUZA
