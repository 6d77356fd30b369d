// One row per instrument kind: whether it is played on a neck, its strings and their open notes,
// the tablature staff its notes go on, the cell grid of the on-screen instrument, its models with
// their names, and its camera presets; one row per 3D model the modeller builds; beside them the
// open strings of every staff kind and the one rule that puts a pitch on a string and fret. Every
// question about an instrument kind reads its row: a new kind adds its enumerator and its row, a
// new model its enumerators, its line in its kind's models and its 3D model's row
// (GGEO_INSTRUMENT_KIND.cpp), and its look (GGEO_INSTRUMENT.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"

// The most strings a neck has: the eight-string guitar's.
constexpr unsigned QV_MAX_STRINGS = 8;
// The frets of a neck's cells, the open string (fret 0) included: frets 0 to 24.
constexpr unsigned QV_NECK_FRETS = 25;

// A place on a neck: a string by its place in the tuning (string 0 the lowest on a rising one),
// fret 0 the open string. (-1, -1) is no place.
struct QvStringFret {
  int ziString = -1;
  int ziFret = -1;
  bool Get_bOnNeck() const { return ziString >= 0; }
  bool operator==(const QvStringFret& o) const { return ziString == o.ziString && ziFret == o.ziFret; }
};

// How a pitch is put on the strings.
enum qvStringPlacing : int {
  // The place that sounds the pitch nearest the nut: the string that holds it at the lowest fret
  // (on a rising tuning the highest string whose open note is at or below it); none when no
  // string's frets reach it.
  QV_STRINGPLACING_PITCH = 0,
  // A melody step's fingering, which keeps only the note's pitch class: the lowest-sounding string,
  // at the lowest fret (0 to 11) with that pitch class.
  QV_STRINGPLACING_PITCH_CLASS
};

// The open strings of a neck in standard tuning and the frets each has, and what a place sounds.
struct QvStrings {
  unsigned nStrings;                       // 0 for an instrument without a neck
  // Each string's open note as a MIDI number, the strings in their order across the neck: the
  // lowest first on a rising tuning, but a re-entrant one (G4 C4 E4 A4) has its lowest inside.
  std::array<int, QV_MAX_STRINGS> aiOpen;
  unsigned nFrets;                         // frets 0 to nFrets - 1 per string

  // The open note of a string; -1 past the strings.
  int Get_iOpen(int ziString) const;
  // The note a place sounds; false off the strings or past the last fret.
  bool Get_nNote(int ziString, unsigned nFret, int* pnNote) const;
  // The pitch-to-string rule, the one the on-screen instrument, the 3D dot notes and the melody
  // fingering all use.
  QvStringFret Place(int nPitch, qvStringPlacing ePlacing = QV_STRINGPLACING_PITCH) const;
  // The lowest-sounding string; -1 for no strings.
  constexpr int Get_ziLowestString() const {
    if (nStrings == 0) return -1;
    int ziLowest = 0;
    for (unsigned s = 1; s < nStrings; ++s)
      if (aiOpen[s] < aiOpen[static_cast<std::size_t>(ziLowest)]) ziLowest = static_cast<int>(s);
    return ziLowest;
  }
  // The lowest and the highest note the strings sound, whatever their order; -1 for no strings.
  constexpr int Get_nLowest() const { return nStrings ? aiOpen[static_cast<std::size_t>(Get_ziLowestString())] : -1; }
  constexpr int Get_nHighest() const {
    if (nStrings == 0) return -1;
    int nTop = aiOpen[0];
    for (unsigned s = 1; s < nStrings; ++s) nTop = aiOpen[s] > nTop ? aiOpen[s] : nTop;
    return nTop + static_cast<int>(nFrets) - 1;
  }
};

// How a kind is played on the on-screen instrument, which picks its cells, their drawing, the
// computer keys that play them and the camera's focus presets: the one answer to "which neck?".
enum qvPlayedOn : int {
  QV_PLAYEDON_NONE = 0,  // no on-screen instrument of its own
  QV_PLAYEDON_KEYS,      // a keyboard: a cell per MIDI note
  QV_PLAYEDON_NECK,      // a neck: its strings by their frets
  QV_PLAYEDON_PADS,      // drum pads: the tracks by their steps
};

// Everything about a staff kind, one row per qvStaff (the numbers are stored in files).
struct QvStaffKind {
  qvStaff eStaff;          // the kind; the row's place in the table
  const wchar_t* wszName;  // its name in menus and the inspector ("6-String Guitar Tab")
  // Its word in the notation commands ("tab_6"), and after "note_" and "notegroup_" in the
  // encoded ids and element names of the notes and note groups written on it.
  const wchar_t* wszToken;
  bool bTab;  // a tablature, a line per string; else a five-line clef staff
  // The open strings its frets are read on, lowest first (a clef staff reads them as a guitar's).
  QvStrings strings;
  // Its string count: a tablature's strings; a treble clef's six, a bass clef's four (the bass's),
  // which name the first of its strings.
  unsigned nStrings;
  unsigned nLines;           // the lines drawn
  int iBottomLine;           // a clef staff's bottom line as a staff position (qvStaffLine); 0 for a tablature
  unsigned nStemMiddle;      // the note (clef staff) or string (tablature) from which stems point down
  qvInstrument eInstrument;  // the kind it is written for; the keyboard's for a clef staff
  // The note a note made on it from the switch bar is ("c5"); null on a tablature, where it is
  // the second string's fifth fret.
  const wchar_t* wszNewNote;

  // The row of a kind; null outside the kinds.
  static const QvStaffKind* Get_pOf(qvStaff eStaff);
  // The row of a kind; outside the kinds the treble clef's.
  static const QvStaffKind& Of(qvStaff eStaff);
  // The tablature with that many strings, the first in kind order (of four, the bass's); null
  // when none has that many. The one answer the readers take a tablature's kind by.
  static const QvStaffKind* Get_pTab(unsigned nStrings);
};

// One 3D model a lesson picks for its instrument, by model number.
struct QvInstrumentModel {
  qvGeoInstrument eGeoInstrument;  // the model the modeller builds
  // Its name in the pickers, the inspector and the lesson's report ("S-Style Electric", "Grand");
  // null for a model no slide picks.
  const wchar_t* wszName;
  // Its other name: a neck model's short one ("S-Style"), a keyboard model's full one ("Grand Piano").
  const wchar_t* wszOtherName;
  // Its picture in the set-up panel's model gallery (a frame of the gallery's skin); -1 for a
  // model the gallery does not show.
  int ziPicture = -1;
};

// One 3D model the modeller builds, one row per qvGeoInstrument: the kind it stands for, its
// strings, its name and its template drawing. Its model number is its place in its kind's models.
struct QvGeoModel {
  qvGeoInstrument eGeoInstrument;  // the model; the row's place in the table
  qvInstrument eInstrument;        // the kind it is built for (the hands and drawings: the keyboard)
  qvStaff eTab;                    // the tablature staff of its strings, when its kind has a neck
  const wchar_t* wszName;          // its name in progress texts and stored presets ("Right Hand " ends in a blank)
  const wchar_t* wszFile;          // its template drawing in the resource folder
};

// Everything about an instrument kind, one row per kind.
struct QvInstrumentKind {
  qvInstrument eInstrument;  // the kind; the row's place in the table
  const wchar_t* wszName;    // its name in menus, commands, files and progress texts ("Guitar")
  // Played on a neck: strings and frets, a tablature staff, neck cells, dot notes on a 3D model.
  bool bStringed;
  // A slide can play it: the modeller builds its 3D model and the on-screen instrument shows it.
  bool bSlideInstrument;
  // The on-screen instrument's strings (the rows of its neck cells); none for a keyboard.
  QvStrings strings;
  // The tablature staff its default model's notes are written on, with one line per string.
  qvStaff eTab;
  // The on-screen instrument's cell grid: rows by columns (the keyboard one row of every MIDI
  // note, a neck its strings by its frets, the drums their tracks by their steps).
  unsigned nCellRows;
  unsigned nCellColumns;
  // The lowest and highest note the cells light (the keyboard every MIDI note, a neck from its
  // lowest open string to its highest string's last fret); -1 for an instrument without pitches.
  int nLowestNote;
  int nHighestNote;
  // The 3D models a lesson picks by model number, the first the default; a number past the last
  // stands for the last.
  const QvInstrumentModel* pModels;
  unsigned nModels;
  // Its camera focus presets.
  unsigned nFocuses;
  // The 3D model the on-screen instrument keeps for it until a lesson chooses one (a generic
  // keyboard, an S-style guitar, a P-style bass; the kinds without a model of their own the keyboard's).
  qvGeoInstrument eControllerModel;
  // How the on-screen instrument plays it (a neck for every kind with strings).
  qvPlayedOn ePlayedOn = QV_PLAYEDON_NONE;
  // The clef its notes are written in on a staff of notes (a staff cloned from its tablature).
  qvStaff eClef = QV_STAFF_TREBLE_CLEF;
  // The width of an item of its chord track on a song's line (a chord chart is half a keyboard's).
  float fChordColumnWidth = 128;
  // Its chords are the chord charts' voicings, one picked by the string and fret played.
  bool bChordVoicings = false;
  // Its 3D model's headstock and neck share one picture, whose box their shapes cover.
  bool bHeadstockNeckOnePicture = false;
  // Its 3D model's strings slant off the neck's plane, and its dot notes are moved onto them.
  bool bDotNotesOnStrings = false;
  // The section row whose items it plays, which shows it on the on-screen instrument when one of
  // them is picked or when that row alone is shown: its chord row (the drums' their pattern row);
  // none (QV_SECTIONTRACK_COUNT) for a kind no section row plays.
  qvSectionTrack eSectionRow = QV_SECTIONTRACK_COUNT;

  // The row of a kind; a value outside the kinds reads the keyboard's.
  static const QvInstrumentKind& Of(qvInstrument eInstrument);
  // The one answer to "is it played on a neck?".
  static bool Get_bStringed(qvInstrument eInstrument) { return Of(eInstrument).bStringed; }
  // How the on-screen instrument plays it.
  static qvPlayedOn Get_ePlayedOn(qvInstrument eInstrument) { return Of(eInstrument).ePlayedOn; }
  // The kind a section row plays (its row's eSectionRow); false for a row no kind plays.
  static bool Get_bOfSectionRow(qvSectionTrack eRow, qvInstrument* peInstrument);
  // Whether a slide can play it (keyboard, guitar, bass).
  static bool Get_bSlideInstrument(qvInstrument eInstrument) { return Of(eInstrument).bSlideInstrument; }
  // The model of a model number (past the last: the last).
  const QvInstrumentModel& Get_Model(unsigned ziModel) const;
  // The row of a 3D model; a value outside the models reads the keyboard's.
  static const QvGeoModel& Get_GeoModel(qvGeoInstrument eModel);
  // The model number a 3D model stands for in its kind's models: the first that builds it, 0 for
  // one no number picks (the classical guitar, the hands, every keyboard number past the first).
  static unsigned Get_ziModelNumber(qvGeoInstrument eModel);
  // The preference that keeps the model a kind is built with when none is asked for
  // ("General.GuitarModel").
  std::wstring Get_wszModelPreference() const { return L"General." + std::wstring(wszName) + L"Model"; }
  // The open strings of each staff kind, lowest first: a clef staff reads them as a guitar's, a
  // five-line tablature as a five-string bass's.
  static const QvStrings& Get_TabStrings(qvStaff eStaff);
  // The kind a tablature staff is written for (a four- or five-line one the bass's, a six- to
  // eight-line one the guitar's); the keyboard's for a clef staff. The one answer the readers
  // group and clone a tablature by.
  static qvInstrument Get_eTabInstrument(qvStaff eStaff);
  // The row of a kind played on a neck: its strings' cells, and the range from its lowest-sounding
  // open string to its highest string's last fret, whatever order the strings lie in across the
  // neck (a re-entrant ukulele's lowest string is its second).
  static constexpr QvInstrumentKind Make_Neck(qvInstrument e, const wchar_t* wszName, const QvStrings& strings,
                                              qvStaff eTab, const QvInstrumentModel* pModels, unsigned nModels,
                                              qvGeoInstrument eControllerModel) {
    return {e,         wszName,     true,          true,    strings,          eTab,
            strings.nStrings, strings.nFrets, strings.Get_nLowest(), strings.Get_nHighest(), pModels, nModels,
            QV_NUM_STRINGED_FOCUSES, eControllerModel, QV_PLAYEDON_NECK};
  }
  // The lines of a tablature staff: one per string.
  static unsigned Get_nTabLines(qvStaff eStaff) { return Get_TabStrings(eStaff).nStrings; }
};
