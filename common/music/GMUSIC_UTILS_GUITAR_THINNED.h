// The guitar chord generator's second list, beside QvMusicUtils::GenChords_Guitar.
#pragma once

#include "music/GMUSIC_UTILS.h"

#include <string>

// Every fingering that sounds the chord's tones but those guitarists may leave out (the perfect
// fifth of a chord of four tones or more, a ninth or eleventh stacked under its top), whether or
// not the chord has complete fingerings: the open C7 x32310 is one. The complete ones are among
// them, in the style of GenChords_Guitar and in the order its search meets them.
std::string GenChords_Guitar_Thinned(const std::string& szChord, qvGtrChordDrawStyle eStyle);
