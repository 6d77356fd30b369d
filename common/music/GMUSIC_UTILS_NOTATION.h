// The notation vocabulary: notation symbols and their kinds, the glyphs of the music font, dynamics
// with their velocities, articulations, ornaments, note effects and the small enums of notation
// cells; and the font guard that makes a standard UI font current while music glyphs are drawn.
// The operations are members of QvMusicUtils (music/GMUSIC_UTILS.h).
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The music font the program ships (SIL Open Font License), in the resource folder.
constexpr const wchar_t* QV_MUSIC_FONT_FILE = L"fonts/Euterpe.ttf";

enum qvNotationSymbol : int {
  QV_NOTATIONSYMBOL_NONE = 0,
  QV_NOTATIONSYMBOL_TREBLE_CLEF = 1,
  QV_NOTATIONSYMBOL_DOUBLE_WHOLE = 4,
  QV_NOTATIONSYMBOL_HALF = 6,
  QV_NOTATIONSYMBOL_QUARTER = 7,
  QV_NOTATIONSYMBOL_THIRTY_SECOND = 10,
  QV_NOTATIONSYMBOL_DOUBLE_WHOLE_REST = 18,
  QV_NOTATIONSYMBOL_DOUBLE_FLAT = 25,
  QV_NOTATIONSYMBOL_PPPP = 30,
  QV_NOTATIONSYMBOL_STACCATO = 43,
  QV_NOTATIONSYMBOL_TRILL = 54,
  QV_NOTATIONSYMBOL_HAMMER_ON = 57,  // the string techniques run from here to the end
  QV_NOTATIONSYMBOL_PICK_SLIDE = 82,
  QV_NOTATIONSYMBOL_COUNT = 83
};

enum qvSymbolType : int {
  QV_SYMBOLTYPE_NONE = 0,
  QV_SYMBOLTYPE_CLEF,
  QV_SYMBOLTYPE_NOTE,
  QV_SYMBOLTYPE_REST,
  QV_SYMBOLTYPE_ACCIDENTAL,
  QV_SYMBOLTYPE_DYNAMIC,
  QV_SYMBOLTYPE_ARTICULATION,
  QV_SYMBOLTYPE_ORNAMENT,
  QV_SYMBOLTYPE_STAFF_SYMB,
  QV_SYMBOLTYPE_TAB_SYMB,
  QV_SYMBOLTYPE_COUNT
};

// The glyphs of the music font.
enum qvSonaraChar : int {
  QV_SONARACHAR_TREBLE_CLEF = 0,
  QV_SONARACHAR_METER_0 = 4,
  QV_SONARACHAR_METER_9 = 13,
  QV_SONARACHAR_FLAT = 15,
  QV_SONARACHAR_SHARP = 17,
  QV_SONARACHAR_HALF_UP = 21,
  QV_SONARACHAR_QUARTER_UP = 22,
  QV_SONARACHAR_HALF_DOWN = 26,
  QV_SONARACHAR_DOT_01 = 31,
  QV_SONARACHAR_DOT_02 = 32,
  QV_SONARACHAR_STAFF_LINES = 74,
  QV_SONARACHAR_COUNT = 75
};

// The guitar-chord font has named only its first character.
enum qvGChordsChar : int { QV_GCHORDSCHAR_TREBLE_CLEF = 0, QV_GCHORDSCHAR_COUNT = 35 };

enum qvDynamics : int {
  QV_DYNAMICS_NONE = 0,
  QV_DYNAMICS_PPPP,
  QV_DYNAMICS_PPP,
  QV_DYNAMICS_PP,
  QV_DYNAMICS_P,
  QV_DYNAMICS_MP,
  QV_DYNAMICS_MF,
  QV_DYNAMICS_F,
  QV_DYNAMICS_FF,
  QV_DYNAMICS_FFF,
  QV_DYNAMICS_FFFF,
  QV_DYNAMICS_SFZ,
  QV_DYNAMICS_CRESCENDO,
  QV_DYNAMICS_DIMINUENDO,
  QV_DYNAMICS_COUNT
};

enum qvArticulation : int { QV_ARTICULATION_NONE = 0, QV_ARTICULATION_COUNT = 12 };

enum qvOrnament : int { QV_ORNAMENT_NONE = 0, QV_ORNAMENT_TRILL, QV_ORNAMENT_MORDENT, QV_ORNAMENT_MORDENT_LOWER, QV_ORNAMENT_COUNT };

// A note keeps one value of each, in this order.
enum qvNoteFX : int {
  QV_NOTEFX_VOLUME = 0,
  QV_NOTEFX_PAN,
  QV_NOTEFX_CHORUS,
  QV_NOTEFX_REVERB,
  QV_NOTEFX_PHASE,
  QV_NOTEFX_TREMOLO,
  QV_NOTEFX_COUNT
};

enum qvNotationRow : int { QV_NOTATIONROW_CHORD_TITLES = 0, QV_NOTATIONROW_DIAGRAMS, QV_NOTATIONROW_STAFF_GROUP, QV_NOTATIONROW_COUNT };

enum qvNoteSource : int { QV_NOTESOURCE_CHORD_CHANGES = 0, QV_NOTESOURCE_NOTATION = 1, QV_NOTESOURCE_COUNT = 2 };

enum qvAutoNotation : int { QV_AUTONOTATION_SCALE = 0, QV_AUTONOTATION_PROGRESSION, QV_AUTONOTATION_MODE, QV_AUTONOTATION_COUNT };

enum qvNoteGroup : int {
  QV_NOTEGROUP_CHORD = 0,
  QV_NOTEGROUP_BEAM,
  QV_NOTEGROUP_TIE_SLUR_01,
  QV_NOTEGROUP_TIE_SLUR_02,
  QV_NOTEGROUP_N_TUPLET,
  QV_NOTEGROUP_COUNT
};

// The standard fonts of the UI font manager (with their font-file table in the lowest layer), and
// where a drawn line's characters lie for its caret.
#include "basics/QvTextEditModel.h"
#include "basics/QvUIFontFiles.h"
#include "geometry/QvKeptPicture.h"

// The UI font manager as the music layer sees it: its current standard font, and measuring and
// drawing a text in that font. The font manager lives in a higher layer and installs itself here;
// until then a plain value stands in (initially 1) that measures every text as empty and draws
// nothing.
class QvStandardFontHost {
public:
  virtual ~QvStandardFontHost() = default;
  virtual qvStandardFont Get_eStandardFont() = 0;
  virtual void Set_eStandardFont(qvStandardFont eFont) = 0;

  // In the current standard font at the size (the manager rounds it to a whole number).
  virtual float Get_fStringWidth(const std::wstring& /*wszText*/, float /*fSize*/) { return 0.0f; }
  virtual float Get_fStringHeight(const std::wstring& /*wszText*/, float /*fSize*/) { return 0.0f; }
  // The text shortened from its end, a character at a time, until it fits the width; at least one
  // character stays.
  std::wstring Get_szFitStringToWidth(float fWidth, const std::wstring& wszText, float fSize);
  // Draws the text with its start at (x, y), in the colour (red, green, blue, alpha) at the size.
  virtual void DrawText_GL(const std::wstring& /*wszText*/, float /*x*/, float /*y*/, const float /*afColor*/[4],
                           float /*fSize*/) {}
  // The box the text's glyphs cover, from its start (left, bottom, right, top, in the units of the
  // size); false where the host cannot tell (the stand-in), and then nothing may be laid by it.
  virtual bool Get_fStringBox(const std::wstring& /*wszText*/, float /*fSize*/, float /*afBox*/[4]) { return false; }
  // How far the font's lines reach under their baseline at the size (the face's descender, as a
  // depth, 0 or more); 0 where the host cannot tell (the stand-in).
  virtual float Get_fDescent(float /*fSize*/) { return 0.0f; }
  // Where each character of a line lies across from its start, one span a character, for a line whose
  // glyphs are shaped (a letter with its marks, joined forms, right-to-left runs); false for a line
  // drawn character after character, whose caret stands after the width of the characters before it.
  virtual bool Get_bCharSpans(const std::wstring& /*wszLine*/, float /*fSize*/, std::vector<qvCharSpan>& /*vSpans*/) {
    return false;
  }
  // What decides a text's pixels besides its characters, font, size and colour (the way glyphs are
  // drawn): a picture kept of a text is made again when it changes.
  virtual std::uint32_t Get_nGlyphLook() { return 0; }

  // An empty pointer restores the stand-in. Install before other threads draw.
  static void Install(boost::shared_ptr<QvStandardFontHost> spHost);
  static QvStandardFontHost& Get();
  // The installed host, kept alive for a whole drawing even if another is installed meanwhile.
  static boost::shared_ptr<QvStandardFontHost> Get_spHost();
  // How many hosts were installed in the process: a picture kept of a text is made again under another.
  static unsigned Get_nInstalled();
  // The light texts drawn in this host's glyphs with their halos, kept as masks from frame to frame
  // (a page shows a few of them, the same at other places and scales in another view): the host's
  // own, since a mask drawn under another host is made again anyway. Main thread, GL current.
  QvKeptMasks& Get_KeptHalos() { return m_keptHalos; }

private:
  QvKeptMasks m_keptHalos{16};
};

// Makes a standard font current for the guard's lifetime and restores the one it found. Guards
// nest when destroyed in reverse order; they take no lock (the font is one value for the process).
class QvFontSelection {
public:
  explicit QvFontSelection(qvStandardFont eFont);
  ~QvFontSelection();
  QvFontSelection(const QvFontSelection&) = delete;
  QvFontSelection& operator=(const QvFontSelection&) = delete;

  qvStandardFont m_ePreviousFont;
  qvStandardFont m_eSelectedFont;
};
