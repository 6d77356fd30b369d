// The sequencer library's exceptions: one numeric code per kind of misuse, each with its text.
#pragma once

#include <exception>
#include <string>

namespace ZUZA {

enum ErrorCode : int {
  TrackAlreadyInserted = 0,
  PartAlreadyInserted = 1,
  PartsOverlap = 2,
  NoPartInserted = 3,
  PartTimingError = 4,
  PartNotInPhraseList = 5,
  PhraseNameExists = 6,
  PhraseAlreadyInserted = 7,
  PhraseNameInvalid = 8,
  MidiFileImportFailed = 9,
  MidiFileExportFailed = 10,
  CouldNotOpenFile = 11,
  InvalidFileType = 12,
  FileFormatBroken = 13,
  MidiSchedulerCreationFailed = 14,
  UnknownError = 15
};

// The text of a code; the empty string for any value outside 0 to 15.
const char* errString(ErrorCode code);

// Base of everything the library throws; what() is the code's text.
class Error : public std::exception {
 public:
  explicit Error(ErrorCode c) : code(c) {}
  ~Error() override = default;
  const char* what() const noexcept override { return errString(code); }
  ErrorCode code;
};

// An error of a song operation (a track inserted twice).
class SongError : public Error {
 public:
  explicit SongError(ErrorCode c) : Error(c) {}
};
// An error of a track operation (a part inserted twice, parts that would overlap, bad times).
class TrackError : public Error {
 public:
  explicit TrackError(ErrorCode c) : Error(c) {}
};
// An error of a part operation (bad times, a phrase in no phrase list).
class PartError : public Error {
 public:
  explicit PartError(ErrorCode c) : Error(c) {}
};
// An error of the phrase list (a title taken or invalid, a phrase inserted twice or in no list).
class PhraseListError : public Error {
 public:
  explicit PhraseListError(ErrorCode c) : Error(c) {}
};
// A scheduler that cannot be made or opened.
class MidiSchedulerError : public Error {
 public:
  explicit MidiSchedulerError(ErrorCode c) : Error(c) {}
};
// A text-form file that does not open, or a block of it that is broken.
class SerializableError : public Error {
 public:
  explicit SerializableError(ErrorCode c) : Error(c) {}
};

// The file reader's and writer's errors also say what went wrong in words of their own.
class MidiFileImportError : public Error {
 public:
  explicit MidiFileImportError(const std::string& why) : Error(MidiFileImportFailed), message(why) {}
  std::string message;
};
// A Standard MIDI File that cannot be written, with the reason in words.
class MidiFileExportError : public Error {
 public:
  explicit MidiFileExportError(const std::string& why) : Error(MidiFileExportFailed), message(why) {}
  std::string message;
};

}  // namespace ZUZA
