/*
 * Checks the text for error codes and that an exception carries both its code and that text.
 */
#include "zuza/Error.h"

#include <gtest/gtest.h>

namespace {

using namespace ZUZA;

TEST(ZuzaError, EveryCodeHasItsTextAndOthersNone) {
  EXPECT_STREQ(errString(TrackAlreadyInserted), "The track has already been inserted in a song");
  EXPECT_STREQ(errString(PartsOverlap), "This would cause parts to overlap in the track");
  EXPECT_STREQ(errString(MidiFileImportFailed), "MidiFile import was unsucessful");
  EXPECT_STREQ(errString(FileFormatBroken), "File format broken");
  EXPECT_STREQ(errString(UnknownError), "Unknown ZUZA error");
  // A number outside the codes gives an empty string, not a null pointer.
  EXPECT_STREQ(errString(ErrorCode(16)), "");
  EXPECT_STREQ(errString(ErrorCode(-1)), "");
  try {
    throw PhraseListError(PhraseNameExists);
  } catch (const Error& e) {
    EXPECT_EQ(e.code, PhraseNameExists);
    EXPECT_STREQ(e.what(), "The phrase name specified already exists in the phrase list");
  }
}

}  // namespace
