// One table of element words serves both directions: a row may be read, written or both, and the
// per-track and per-section words carry their sub-kind.
#include "geometry/GSITEM_ITEMKEYS.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <locale>
#include <unordered_map>

namespace {

// The values are bits, so a row is tested with & and BOTH (3) passes the reader's test as well as
// the writer's.
enum : unsigned { READ = 1, WRITE = 2, BOTH = READ | WRITE };

// One row of the table. A type may have several rows: the readers search by word and the writer by
// type, so the same type can answer to "pre-chorus" and "prechorus" while neither word is ever
// written.
struct qvItemKey {
  qvItemType eType;
  // Must be lower case and plain ASCII: both readers lower only the incoming text before
  // comparing, so a capital here would never match.
  const wchar_t* wszWord;
  unsigned uiUse;
  // Zero is a real value ("intro" carries 0), which is why "none" has to be negative; the same
  // holds for the track, where "lyric" carries 0.
  int iSection;  // qvSection the word carries, -1 for none
  int iTrack;    // qvSectionTrack the word carries, -1 for none
};

// Some words are written and never read back (numesh, the modeler's words, the GL objects, midi):
// documents do not load those items from an element, so such an element reads as no type.
const qvItemKey kItemKeys[] = {
    {QV_ITEMTYPE_IOVERTEX, L"geoelement", BOTH, -1, -1},
    {QV_ITEMTYPE_POINT, L"point", BOTH, -1, -1},
    {QV_ITEMTYPE_CURVE, L"curve", BOTH, -1, -1},
    {QV_ITEMTYPE_SURFACE, L"surface", BOTH, -1, -1},
    {QV_ITEMTYPE_CSCURVE, L"cscurve", BOTH, -1, -1},
    {QV_ITEMTYPE_POLYMESH, L"polymesh", BOTH, -1, -1},
    {QV_ITEMTYPE_CTLREFGROUP, L"ctlrefgroup", BOTH, -1, -1},
    {QV_ITEMTYPE_NURBSMESH, L"numesh", WRITE, -1, -1},
    {QV_ITEMTYPE_GEOMETRY, L"geometry", BOTH, -1, -1},
    {QV_ITEMTYPE_MODSTEP, L"modstep", WRITE, -1, -1},
    {QV_ITEMTYPE_MODSEQ, L"modseq", WRITE, -1, -1},
    {QV_ITEMTYPE_MODELER, L"modeler", WRITE, -1, -1},
    {QV_ITEMTYPE_POLE, L"pole", BOTH, -1, -1},
    {QV_ITEMTYPE_CHANNEL, L"channel", BOTH, -1, -1},
    {QV_ITEMTYPE_KEYFRAME, L"keyframe", BOTH, -1, -1},
    {QV_ITEMTYPE_TEXSHAPE, L"texshape", BOTH, -1, -1},
    {QV_ITEMTYPE_MATERIAL, L"material", BOTH, -1, -1},
    {QV_ITEMTYPE_GLTEXTURE, L"gl_texture", WRITE, -1, -1},
    {QV_ITEMTYPE_FBO, L"gl_fbo", WRITE, -1, -1},
    {QV_ITEMTYPE_FBO_RENDERBUFFER, L"gl_renderbuf", WRITE, -1, -1},
    {QV_ITEMTYPE_GL_VBO, L"gl_vbo", WRITE, -1, -1},
    {QV_ITEMTYPE_GL_PROGRAM, L"gl_program", WRITE, -1, -1},
    {QV_ITEMTYPE_CAMERA, L"camera", BOTH, -1, -1},
    {QV_ITEMTYPE_LIGHT, L"light", BOTH, -1, -1},
    {QV_ITEMTYPE_TRANSFORM, L"transform", BOTH, -1, -1},
    {QV_ITEMTYPE_ORTHO, L"ortho", BOTH, -1, -1},
    {QV_ITEMTYPE_INSTRFOCUS, L"instrfocus", BOTH, -1, -1},
    {QV_ITEMTYPE_GRID, L"grid", BOTH, -1, -1},
    {QV_ITEMTYPE_LIBRARY, L"library", READ, -1, -1},
    {QV_ITEMTYPE_PROJECT, L"project", READ, -1, -1},
    {QV_ITEMTYPE_MEDIA_ENTRY, L"mediaentry", READ, -1, -1},
    {QV_ITEMTYPE_SLIDE, L"slide", READ, -1, -1},
    {QV_ITEMTYPE_TAGS, L"tags", READ, -1, -1},
    {QV_ITEMTYPE_TEXTCELL, L"textcell", READ, -1, -1},
    {QV_ITEMTYPE_TEXTELEMENT, L"textelement", READ, -1, -1},
    {QV_ITEMTYPE_TEXTSCRIPT, L"textscript", READ, -1, -1},
    {QV_ITEMTYPE_TRACK, L"track", READ, -1, -1},
    {QV_ITEMTYPE_REGION, L"region", READ, -1, -1},
    {QV_ITEMTYPE_CLIP, L"mediaclip", READ, -1, -1},
    {QV_ITEMTYPE_SNIPPET, L"snippet", READ, -1, -1},
    {QV_ITEMTYPE_EXSTEP, L"exstep", READ, -1, -1},
    {QV_ITEMTYPE_EXCELL, L"excell", READ, -1, -1},
    {QV_ITEMTYPE_TEXT_LINE, L"lyric", BOTH, -1, 0},
    {QV_ITEMTYPE_NOTE, L"voxnote", BOTH, -1, 1},
    {QV_ITEMTYPE_NOTE, L"leadnote", BOTH, -1, 2},
    {QV_ITEMTYPE_NOTE, L"bassnote", BOTH, -1, 3},
    {QV_ITEMTYPE_NOTE, L"note", READ, -1, -1},
    {QV_ITEMTYPE_CHORD, L"keyboardchord", BOTH, -1, 4},
    {QV_ITEMTYPE_CHORD, L"guitarchord", BOTH, -1, 5},
    {QV_ITEMTYPE_CHORD, L"basschord", BOTH, -1, 6},
    {QV_ITEMTYPE_DRUMS, L"drums", BOTH, -1, 7},
    {QV_ITEMTYPE_PROGRAM, L"program", BOTH, -1, -1},
    {QV_ITEMTYPE_VOXLINE, L"voxline", READ, -1, -1},
    {QV_ITEMTYPE_SECTION, L"section", READ, -1, -1},
    {QV_ITEMTYPE_SECTION, L"intro", READ, 0, -1},
    {QV_ITEMTYPE_SECTION, L"verse", READ, 1, -1},
    {QV_ITEMTYPE_SECTION, L"pre-chorus", READ, 2, -1},
    {QV_ITEMTYPE_SECTION, L"prechorus", READ, 2, -1},
    {QV_ITEMTYPE_SECTION, L"chorus", READ, 3, -1},
    {QV_ITEMTYPE_SECTION, L"bridge", READ, 4, -1},
    {QV_ITEMTYPE_SECTION, L"solo", READ, 5, -1},
    {QV_ITEMTYPE_SECTION, L"outro", READ, 6, -1},
    {QV_ITEMTYPE_PATTERN, L"pattern", BOTH, -1, -1},
    {QV_ITEMTYPE_CHANGE, L"roman", BOTH, -1, -1},
    {QV_ITEMTYPE_CONNECTOR, L"connection", READ, -1, -1},
    {QV_ITEMTYPE_PROGRESSION, L"progression", READ, -1, -1},
    {QV_ITEMTYPE_SCALE, L"scale", READ, -1, -1},
    {QV_ITEMTYPE_MELODY, L"melodyvox", BOTH, -1, 1},
    {QV_ITEMTYPE_MELODY, L"melodylead", BOTH, -1, 2},
    {QV_ITEMTYPE_MELODY, L"melodybass", BOTH, -1, 3},
    {QV_ITEMTYPE_PRESET, L"songpreset", BOTH, -1, -1},
    {QV_ITEMTYPE_NOTATION, L"notation", READ, -1, -1},
    {QV_ITEMTYPE_STAFF, L"staff", READ, -1, -1},
    {QV_ITEMTYPE_NOTE_GROUP, L"notegroup", READ, -1, -1},
    {QV_ITEMTYPE_AUTONOTATION, L"autonotation", READ, -1, -1},
    {QV_ITEMTYPE_STAFFCURSOR, L"staffcursor", READ, -1, -1},
    {QV_ITEMTYPE_STAFFGROUP, L"staffgroup", READ, -1, -1},
    {QV_ITEMTYPE_RANGE, L"staffrange", READ, -1, -1},
    {QV_ITEMTYPE_AUDIO, L"audio", BOTH, -1, -1},
    {QV_ITEMTYPE_MIDI, L"midi", WRITE, -1, -1},
    {QV_ITEMTYPE_CELL, L"moviecell", READ, -1, -1},
    {QV_ITEMTYPE_CANVAS, L"moviecanvas", READ, -1, -1},
};

// The types whose writer name depends on the section track: with any other track they have none.
bool TrackQualified(qvItemType eType) {
  // Must stay in step with the rows that carry a track. If QV_ITEMTYPE_NOTE were left out, the
  // writer would stop at its first writable row and name every note "voxnote". Lyric lines and
  // drums have a single row each, but are listed so that a foreign track gives them no name.
  return eType == QV_ITEMTYPE_TEXT_LINE || eType == QV_ITEMTYPE_NOTE || eType == QV_ITEMTYPE_CHORD ||
         eType == QV_ITEMTYPE_DRUMS || eType == QV_ITEMTYPE_MELODY;
}

// The read words in UTF-8, the first row of a word winning as in the table's search.
const std::unordered_map<std::string, const qvItemKey*>& ReadKeys() {
  // Built once, on the first call, and only read afterwards; C++ guarantees that concurrent first
  // calls wait for the one initialisation.
  static const std::unordered_map<std::string, const qvItemKey*> s_mapKeys = [] {
    std::unordered_map<std::string, const qvItemKey*> map;
    for (const qvItemKey& key : kItemKeys) {
      if (!(key.uiUse & READ)) continue;
      std::string szWord;
      // Narrowing each character by a cast gives correct UTF-8 only because the words are ASCII.
      for (const wchar_t* p = key.wszWord; *p; ++p) szWord += static_cast<char>(*p);
      // emplace leaves an existing entry alone, which is what keeps the first row. The stored
      // pointer stays valid because the table is a static array.
      map.emplace(szWord, &key);
    }
    return map;
  }();
  return s_mapKeys;
}

// Shared end of both readers. An output is left untouched when the row has no value for it:
// "verse" sets the section to 1, but "section" sets nothing, so callers must initialise their
// variables beforehand.
qvItemType Found(const qvItemKey& key, qvSection* peSection, qvSectionTrack* peSectionTrack) {
  if (key.iSection >= 0 && peSection) *peSection = static_cast<qvSection>(key.iSection);
  if (key.iTrack >= 0 && peSectionTrack) *peSectionTrack = static_cast<qvSectionTrack>(key.iTrack);
  return key.eType;
}

}  // namespace

qvItemType QvItemKeys::Get_eItemType_Utf8(const char* szKey, qvSection* peSection, qvSectionTrack* peSectionTrack) {
  if (!szKey) return QV_ITEMTYPE_NONE;
  // The longest word has fewer letters than this: a longer name is none, and lowering is done here.
  char szLower[32];
  std::size_t n = 0;
  for (; szKey[n]; ++n) {
    // Tested before the store, so index 32 is never written: a name of exactly 32 bytes still fits
    // and a 33rd byte ends the search.
    if (n == sizeof szLower) return QV_ITEMTYPE_NONE;
    const char c = szKey[n];
    // Bytes outside A to Z pass unchanged, so the bytes of a multi-byte UTF-8 character stay as
    // they are and the name simply matches no word.
    szLower[n] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  const auto& mapKeys = ReadKeys();
  // The buffer has no terminating zero, so the length must be passed. An empty name gives an empty
  // string, which is no key.
  const auto it = mapKeys.find(std::string(szLower, n));
  return it == mapKeys.end() ? QV_ITEMTYPE_NONE : Found(*it->second, peSection, peSectionTrack);
}

qvItemType QvItemKeys::Get_eItemType(const wchar_t* wszKey, qvSection* peSection, qvSectionTrack* peSectionTrack) {
  if (!wszKey) return QV_ITEMTYPE_NONE;
  std::wstring wszWord(wszKey);
  // Lowers by the global C++ locale in force at the call, unlike the UTF-8 reader, which lowers
  // ASCII letters alone.
  boost::algorithm::to_lower(wszWord, std::locale());
  for (const qvItemKey& key : kItemKeys) {
    // Rows that are only written are skipped, so "numesh" gives QV_ITEMTYPE_NONE here just as it
    // does through the map.
    if ((key.uiUse & READ) && wszWord == key.wszWord) return Found(key, peSection, peSectionTrack);
  }
  return QV_ITEMTYPE_NONE;
}

// Takes the first writable row that fits. A note on track 2 passes over "voxnote" (1) and returns
// "leadnote"; on track 4 no row fits and the result is empty.
std::wstring QvItemKeys::Get_wszItemType(qvItemType eType, qvSectionTrack eSectionTrack) {
  const bool bByTrack = TrackQualified(eType);
  for (const qvItemKey& key : kItemKeys) {
    if (key.eType != eType || !(key.uiUse & WRITE)) continue;
    // For types not named by track the argument is ignored, so a curve is "curve" whatever track
    // is passed.
    if (bByTrack && key.iTrack != static_cast<int>(eSectionTrack)) continue;
    return key.wszWord;
  }
  // Also reached by types whose rows are all read-only, such as QV_ITEMTYPE_SECTION, so callers
  // must be ready for an empty name.
  return std::wstring();
}
