// Small helpers of the sequencer library: scaled arithmetic for clock and millisecond conversions,
// note names, phrase arithmetic and the part-range removal that the song commands undo (the last
// two in SongUtils.cpp).
#pragma once

#include "zuza/Clock.h"

#include <memory>
#include <string>
#include <vector>

namespace ZUZA {

class Part;
class Phrase;
class PhraseEdit;
class Playable;
class Song;
class Track;

namespace Util {

// a * b / c rounded to the nearest integer, halves up, without overflow of the product; 0 for a
// of 0 or less and for c of 0 or less (a tempo of 0 from a file must not divide by zero).
int muldiv(int a, int b, int c);

// "C-5" for 60, "G-10" for 127: the pitch class, "-" and the number divided by 12; "" outside 0-127.
std::string numberToNote(int note);

// The inverse, forgiving: "C-5" and "c5" 60, "Db-5" 61, an unknown letter counts as C; clamped to 0-127.
int noteToNumber(const std::string& name);

// One new phrase in the song's list per channel of the mask that has channel messages in source.
void Phrase_Explode(Phrase* source, const std::string& baseName, int channelMask, bool insertParts, Song* song);
// The edit holds a's events and b's.
void Phrase_Add(Phrase* a, Phrase* b, PhraseEdit* edit);
// The edit holds a's events; each event of b takes away one of them at its time.
void Phrase_Subtract(Phrase* a, Phrase* b, PhraseEdit* edit);
// The edit holds every event of every playable, tidied.
void Phrase_Merge(const std::vector<Playable*>& playables, PhraseEdit* edit);

void Song_ReplacePhrase(Song* song, Phrase* oldPhrase, Phrase* newPhrase);
void Song_SearchForPhrase(Song* song, Phrase* phrase, std::vector<Part*>& parts);

// Clears [start, end) of the track: parts inside leave it (into removed, the caller's, or
// destroyed without a list), parts across an edge are cut back. oldEnd/oldStart are what undo
// needs (-2 in oldStart marks a split part). A split's second half goes to the track: made from
// the part the first time, it is splitCopy's own when given again (the one an undo took back).
void Track_RemoveParts(Track* track, Clock start, Clock end, std::vector<std::unique_ptr<Part>>* removed,
                       Clock& oldEnd, Clock& oldStart, std::unique_ptr<Part>& splitCopy);
void Track_RemoveParts(Track* track, Clock start, Clock end);
// Puts the track back as it was before Track_RemoveParts with the same range and answers: the
// removed parts go back to it, and a split's second half comes off it into splitCopy.
void Track_UnremoveParts(Track* track, Clock start, Clock end, std::vector<std::unique_ptr<Part>>* removed,
                         Clock oldEnd, Clock oldStart, std::unique_ptr<Part>& splitCopy);

}  // namespace Util
}  // namespace ZUZA
