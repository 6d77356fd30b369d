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

class SongError : public Error {
 public:
  explicit SongError(ErrorCode c) : Error(c) {}
};
class TrackError : public Error {
 public:
  explicit TrackError(ErrorCode c) : Error(c) {}
};
class PartError : public Error {
 public:
  explicit PartError(ErrorCode c) : Error(c) {}
};
class PhraseListError : public Error {
 public:
  explicit PhraseListError(ErrorCode c) : Error(c) {}
};
class MidiSchedulerError : public Error {
 public:
  explicit MidiSchedulerError(ErrorCode c) : Error(c) {}
};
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
class MidiFileExportError : public Error {
 public:
  explicit MidiFileExportError(const std::string& why) : Error(MidiFileExportFailed), message(why) {}
  std::string message;
};

}  // namespace ZUZA
