// The recorder: one call records MIDI input into a fresh edit buffer through the transport while
// the song plays; when the transport stops the buffer is finished, and the recording becomes a
// phrase, new or in place of one of the same title, and optionally a part, as undoable commands.
#pragma once

#include "zuza/Transport.h"

#include <memory>
#include <string>

namespace ZUZA {

class PhraseEdit;
class Song;
class Track;

namespace Cmd {
class CommandHistory;
}

namespace App {

class Record;

// What the recorder tells its listeners: a recording ended and left events.
class RecordListener {
 public:
  typedef Record notifier_type;
  virtual ~RecordListener() = default;
  // A recording ended and left events in the edit buffer; track may be null.
  virtual void Record_Finished(Record*, Song*, Track*) {}
};

// Records MIDI input through the transport and turns it into a phrase and a part.
class Record : public Listener<TransportListener>, public Notifier<RecordListener> {
 public:
  explicit Record(Transport* transport);
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record() override;

  // Starts recording while the transport is stopped, or stops the running recording.
  void start(Song* song, Track* track);
  void stop();
  void reset();
  // Code 6 when the title is taken and replace is off; nothing changes then. A refused part
  // leaves the phrase made (and in the history) and the recording in place.
  void insertPhrase(const std::string& title, bool replace, bool insertPart, int action,
                    Cmd::CommandHistory* history);

  PhraseEdit* edit() const { return edit_.get(); }
  Song* song() const { return song_; }
  Track* track() const { return track_; }
  Clock startTime() const { return start_; }
  Clock endTime() const { return end_; }
  bool recording() const { return recording_; }
  Transport* transport() const { return transport_; }

  void Transport_Status(Transport* t, int mode) override;
  // A transport that dies first must not be called again: start and stop then do nothing.
  void Notifier_Deleted(Transport* t) override;

 private:
  void dropBuffer();

  Transport* transport_;
  std::unique_ptr<PhraseEdit> edit_;
  Song* song_ = nullptr;
  Track* track_ = nullptr;
  Clock start_ = -1;
  Clock end_ = -1;
  bool recording_ = false;
};

}  // namespace App
}  // namespace ZUZA
