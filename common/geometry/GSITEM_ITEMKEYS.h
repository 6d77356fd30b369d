// The element words of the native files, by item type: the reader's keys (some carrying a section
// kind or a section track) and the writer's names. Self-contained on purpose, needing only the item
// kinds, so that the item base's own readers can share the one table; QvGenericUtils forwards here.
#pragma once

#include "geometry/GSITEM_TYPES.h"

#include <string>

// Owned by the song-structure vocabulary; declared here with the fixed type every declaration uses.
enum qvSection : int;
enum qvSectionTrack : int;

class QvItemKeys {
public:
  // The item type whose element word the text is, after lowering its case (nothing trimmed);
  // QV_ITEMTYPE_NONE for any other text. A word that carries a section kind ("pre-chorus") or a
  // section track ("guitarchord") writes it through the pointer when that is not null; nothing
  // else is ever written.
  static qvItemType Get_eItemType(const wchar_t* wszKey, qvSection* peSection, qvSectionTrack* peSectionTrack);
  // The same for an element name as the file holds it (UTF-8), looked up by hash as the readers
  // meet thousands of elements a file. Only ASCII letters are lowered: every word is ASCII, and a
  // name reads the same whatever the user's locale.
  static qvItemType Get_eItemType_Utf8(const char* szKey, qvSection* peSection, qvSectionTrack* peSectionTrack);
  // The element name the writer gives an item of the type; for the per-track types (lyric lines,
  // notes, chords, drums, melodies) the name of that track, empty when the track is not theirs.
  // Empty for a type the writer never names.
  static std::wstring Get_wszItemType(qvItemType eType, qvSectionTrack eSectionTrack);
};
