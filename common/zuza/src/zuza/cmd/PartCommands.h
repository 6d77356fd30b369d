// The undoable edits of parts, phrases and flags: placing and moving a part, giving it a phrase
// or new settings, making, erasing, replacing and renaming phrases, and adding a flag.
#pragma once

#include "zuza/Song.h"
#include "zuza/cmd/Command.h"

#include <memory>
#include <string>
#include <vector>

namespace ZUZA {

class PhraseEdit;

namespace Cmd {

// Adds a flag; one over a flag at the same time keeps the old one, so undo brings its text back.
class FlagTrack_Add : public Command {
 public:
  FlagTrack_Add(FlagTrack* track, const Event<Flag>& flag);
  unsigned long index() const { return index_; }

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  FlagTrack* track_;
  Event<Flag> flag_;
  unsigned long index_ = 0;
  bool overwrote_ = false;
  Event<Flag> overwritten_;
};

// Puts a part on a track with new times: action 0 only where the track has room, 1 clearing the
// span first. A destination that refuses it leaves the part where and as it was.
class Part_Move : public Command {
 public:
  // A part on a track. A part on no track must come as its owner (below): given this way the
  // command leaves it alone and does nothing.
  Part_Move(int action, Part* part, Track* track, Clock start = -1, Clock end = -1);
  // A part on no track, which the command takes: the track has it while the insert is done, the
  // command again whenever it is undone or never ran.
  Part_Move(int action, std::unique_ptr<Part> part, Track* track, Clock start = -1, Clock end = -1);
  ~Part_Move() override;
  Part* part() const { return part_; }

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  static std::string prvTitle(bool hasTrack, bool sameTrack, bool newEnd);
  void takeOff();
  void removeAndSetPart();
  void unsetAndReinsertPart();

  Part* part_;
  // The part whenever it is on no track: before an insert runs, after its undo, and while a move
  // of an action that places nothing is done.
  std::unique_ptr<Part> held_;
  Track* track_;
  Track* oldTrack_;
  Clock newStart_, oldStart_;
  Clock newEnd_, oldEnd_;
  int action_;
  // The parts the cleared span took off the destination, the command's while the move is done.
  std::vector<std::unique_ptr<Part>> removed_;
  Clock clippedEnd_ = -1;
  Clock clippedStart_ = -1;
  // The second half of a part the span split, while an undo has it off the track.
  std::unique_ptr<Part> splitCopy_;
  bool valid_;
};

// Gives a part another phrase; undo gives back the one it had.
class Part_SetPhrase : public Command {
 public:
  Part_SetPhrase(Part* part, Phrase* phrase);

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Part* part_;
  Phrase* phrase_;
  Phrase* oldPhrase_ = nullptr;
};

// The command always holds the filter and parameters the next execute or undo installs.
class Part_SetInfo : public Command {
 public:
  Part_SetInfo(Part* part, Phrase* phrase, Clock repeat, const MidiFilter& filter, const MidiParams& params,
               const DisplayParams& display);

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  void exchange();

  Part* part_;
  Phrase* phrase_;
  Phrase* oldPhrase_ = nullptr;
  Clock repeat_;
  Clock oldRepeat_ = 0;
  MidiFilter filter_;
  MidiParams params_;
  DisplayParams display_;
};

// Makes a phrase of the edit buffer once; redo puts the same phrase back.
class Phrase_Create : public Command {
 public:
  // Code 6 when the list already holds the title.
  Phrase_Create(PhraseList* list, PhraseEdit* edit, const std::string& title = std::string());
  ~Phrase_Create() override;
  Phrase* phrase() const { return phrase_; }

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  PhraseList* list_;
  PhraseEdit* edit_;
  Phrase* phrase_ = nullptr;
  // The phrase while an undo has it out of the list.
  std::unique_ptr<Phrase> unlisted_;
  std::string title_;
};

// Takes a phrase out of its list; with a song, undo gives it back to every part that played it.
class Phrase_Erase : public Command {
 public:
  explicit Phrase_Erase(Phrase* phrase, Song* song = nullptr);
  ~Phrase_Erase() override;

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Phrase* phrase_;
  Song* song_;
  PhraseList* list_ = nullptr;
  std::vector<Part*> parts_;
  bool searched_ = false;
  // The phrase while the erase is done: out of its list (or in none), so the command owns it.
  std::unique_ptr<Phrase> erased_;
};

// Makes every part that plays the old phrase play the new one: a phrase already in the list, or
// one made from an edit buffer in the old one's place.
class Phrase_Replace : public Command {
 public:
  Phrase_Replace(Phrase* newPhrase, Phrase* oldPhrase, Song* song);
  Phrase_Replace(Phrase* oldPhrase, PhraseEdit* edit, Song* song, const std::string& title = std::string());
  ~Phrase_Replace() override;
  Phrase* newPhrase() const { return newPhrase_; }

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  void setOnParts(Phrase* p);

  Phrase* newPhrase_;
  Phrase* oldPhrase_;
  PhraseEdit* edit_;
  Song* song_;
  std::string title_;
  std::vector<Part*> parts_;
  // With an edit buffer, whichever phrase is out of the list: the new one until the replace is
  // done (none before it is made), the old one while it is.
  std::unique_ptr<Phrase> unlisted_;
};

// Retitles a phrase and sets its display parameters; undo gives back both.
class Phrase_SetInfo : public Command {
 public:
  // Code 5 for a phrase in no list, code 6 for the title of another phrase of its list.
  Phrase_SetInfo(Phrase* phrase, const std::string& title, const DisplayParams& display);

 protected:
  void executeImpl() override;
  void undoImpl() override;

 private:
  Phrase* phrase_;
  std::string title_;
  std::string oldTitle_;
  DisplayParams display_;
};

}  // namespace Cmd
}  // namespace ZUZA
