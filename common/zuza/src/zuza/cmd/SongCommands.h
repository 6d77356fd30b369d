// The undoable edits of a song's tracks and of a track's parts as a whole: inserting, removing,
// soloing and sorting tracks, song and track information, removing, gluing and snipping parts.
#pragma once

#include "zuza/Song.h"
#include "zuza/cmd/Command.h"

#include <memory>
#include <string>
#include <vector>

namespace ZUZA {

namespace App {
class TrackSelection;
}

namespace Cmd {

// An index past the end (beyond one after the last track) makes the command do nothing.
class Song_InsertTrack : public Command {
 public:
  Song_InsertTrack(Song* song, unsigned index);

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Song* song_;
  int index_;
};

// Takes a track out of its song; undo puts it back at its place.
class Song_RemoveTrack : public Command {
 public:
  Song_RemoveTrack(Song* song, Track* track);
  Song_RemoveTrack(Song* song, unsigned index);
  // The track's own song; a track in none leaves the command without effect.
  explicit Song_RemoveTrack(Track* track);
  ~Song_RemoveTrack() override;

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Song* song_;
  Track* track_;
  unsigned index_;
  // The track while the command has it out of the song.
  std::unique_ptr<Track> removed_;
};

// Makes a track (or none, -1) the song's solo track; undo gives back the one before.
class Song_SoloTrack : public Command {
 public:
  Song_SoloTrack(Song* song, int track);

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Song* song_;
  int track_;
  int oldTrack_ = -1;
};

// Sets the song's title, author, copyright and date; undo gives back the old ones.
class Song_SetInfo : public Command {
 public:
  Song_SetInfo(Song* song, const std::string& title, const std::string& author, const std::string& copyright,
               const std::string& date);

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  static void apply(Song* s, const std::string& title, const std::string& author, const std::string& copyright,
                    const std::string& date);

  Song* song_;
  std::string title_, oldTitle_;
  std::string author_, oldAuthor_;
  std::string copyright_, oldCopyright_;
  std::string date_, oldDate_;
};

class Track_SortImpl;

// Reorders the tracks by a key; undo restores the order captured at construction, and the
// selection given keeps its tracks through both.
class Track_Sort : public Command {
 public:
  // Of a fixed type: a key from outside the six (which sorts by title) is still a value of it.
  enum SortBy : int { ByTitle = 0, ByMuted = 1, BySelected = 2, ByPort = 3, ByChannel = 4, BySize = 5 };
  enum SortOrder { Ascending = 0, Descending = 1 };
  Track_Sort(Song* song, SortBy by, SortOrder order, App::TrackSelection* selection = nullptr);
  ~Track_Sort() override;

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  std::unique_ptr<Track_SortImpl> impl_;
};

// The sorter behind Track_Sort: a selection sort by moving tracks within the song.
class Track_SortImpl {
 public:
  Track_SortImpl(Song* song, Track_Sort::SortBy by, Track_Sort::SortOrder order, App::TrackSelection* selection);
  void executeImpl();
  void undoImpl();
  void swap(unsigned a, unsigned b);
  void reselectTracks();

  // True when the track at a sorts after the one at b in ascending order.
  bool compare_name(unsigned a, unsigned b) const;
  bool compare_muted(unsigned a, unsigned b) const;
  bool compare_selected(unsigned a, unsigned b) const;
  bool compare_port(unsigned a, unsigned b) const;
  bool compare_channel(unsigned a, unsigned b) const;
  bool compare_size(unsigned a, unsigned b) const;

 private:
  Song* song_;
  // The key picks comparison_ once, at construction.
  Track_Sort::SortOrder order_;
  App::TrackSelection* selection_;
  std::vector<Track*> tracks_;
  std::vector<Track*> selected_;
  bool (Track_SortImpl::*comparison_)(unsigned, unsigned) const;
};

// Takes a part off its track; undo puts it back.
class Track_RemovePart : public Command {
 public:
  Track_RemovePart(Track* track, Part* part);
  Track_RemovePart(Track* track, unsigned index);
  // The part's own track; a part on none leaves the command without effect.
  explicit Track_RemovePart(Part* part);
  ~Track_RemovePart() override;

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Track* track_;
  Part* part_;
  unsigned index_;
  // The part while the command has it off the track.
  std::unique_ptr<Part> removed_;
};

// Joins the part that starts at the time's part with the one ending where it starts; the earlier
// part keeps its phrase and settings over both spans.
class Track_Glue : public Command {
 public:
  Track_Glue(Track* track, Clock time);
  ~Track_Glue() override;
  static bool valid(const Track* track, Clock time);

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Track* track_;
  // The time given finds the later part (index_) once, at construction.
  bool valid_;
  unsigned index_ = 0;
  // The later part while the glue is done: off its track, so the command owns it.
  std::unique_ptr<Part> held_;
  Clock oldEnd_ = 0;
};

// Cuts a part in two at a time strictly inside it; the second part plays on where the first stops.
class Track_Snip : public Command {
 public:
  Track_Snip(Track* track, Clock time);
  ~Track_Snip() override;

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Track* track_;
  Clock time_;
  bool valid_ = false;
  Part* part_ = nullptr;
  Part* newPart_ = nullptr;
  Clock oldEnd_ = 0;
  // The second part while it is on no track: before the snip and after its undo.
  std::unique_ptr<Part> offTrack_;
};

// Sets a track's title, filter, settings and display parameters; undo gives back the old ones.
class Track_SetInfo : public Command {
 public:
  Track_SetInfo(Track* track, const std::string& title, const MidiFilter& filter, const MidiParams& params,
                const DisplayParams& display);

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  void exchange();

  Track* track_;
  std::string title_, oldTitle_;
  MidiFilter filter_;
  MidiParams params_;
  DisplayParams display_;
};

}  // namespace Cmd
}  // namespace ZUZA
