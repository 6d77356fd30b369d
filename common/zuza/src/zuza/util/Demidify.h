// Restructures a song whose tracks each play one long phrase, as a MIDI import leaves them: the
// leading controller and program settings go into the track's parameters, the phrase is cut into
// parts of a fixed size, identical pieces share one phrase and runs of them fold into repeats.
#pragma once

#include "zuza/Error.h"
#include "zuza/Midi.h"

#include <iosfwd>
#include <string>

namespace ZUZA {

class Phrase;
class Progress;
class Song;
class Track;

namespace Util {

// A song-model refusal partway: the changes made until then stay, and the message says so.
class DemidifyError : public Error {
 public:
  DemidifyError(ErrorCode c, const std::string& why) : Error(c), message(why) {}
  const char* what() const noexcept override { return message.c_str(); }
  std::string message;
};

// Restructures a flat MIDI import into parts, shared phrases and repeats.
class Demidify {
 public:
  // A part size below 96 is raised to 96.
  Demidify(bool compactParts, bool pullTrackParams, Clock partSize, bool aggressive, Progress* progress, int verbose,
           std::ostream& out);

  // Throws DemidifyError, naming the track, when the song model refuses a step.
  void go(Song* song);
  void disectPhrase(Song* song, unsigned track, int progressBase, int progressStep);
  void reduceParts(Song* song, unsigned track);
  int matchParts(Song* song, unsigned track, unsigned part);

  Clock partSize() const { return partSize_; }

 private:
  void report(int position);
  // The track's bank, pan, reverb, chorus and program, taken out of the phrase's events before its
  // first note into the track's own parameters: the phrase without them, or p when none was there.
  Phrase* pullTrackParams(Song* song, Track* track, Phrase* p);
  // The phrase cut into parts of partSize_ on the track, a window alike to an earlier phrase
  // sharing it; the number of parts made.
  unsigned breakUp(Song* song, Track* track, Phrase* p, int progressBase, int progressStep);

  bool compactParts_;
  bool pullTrackParams_;
  Clock partSize_;
  bool aggressive_;
  Progress* progress_;
  int verbose_;
  std::ostream& out_;
};

}  // namespace Util
}  // namespace ZUZA
