// The vocabulary of written and sequenced time: staff kinds and positions, key and time signatures,
// note durations, tuplets and beams, the sequencer clock; and the sound vocabulary of General MIDI,
// MIDI commands and devices. The operations are members of QvMusicUtils (music/GMUSIC_UTILS.h).
#pragma once

#include "geometry/GGEO_ENUMS.h"          // qvStaff and qvInstrument, shared with the 3D instruments
#include "geometry/GSITEM_ENUMS_MUSIC.h"  // the slide's tempo and the MIDI notes and data bytes
#include "zuza/Clock.h"                   // the sequencer's clock, the one the slide's beats convert to

// The sequencer library counts time in ticks, 96 to the beat: its own clock under the names the
// music code uses.
typedef ZUZA::Clock qvZuzaClock;
constexpr int QV_ZUZA_TICKS_PER_BEAT = ZUZA::PPQN;

enum qvStaffType : int { QV_STAFFTYPE_STAFF = 0, QV_STAFFTYPE_TAB = 1, QV_STAFFTYPE_COUNT = 2 };

// Stored by number.
enum qvStemDirection : int {
  QV_STEMDIRECTION_NONE = 0,
  QV_STEMDIRECTION_UP = 1,
  QV_STEMDIRECTION_DOWN = 2,
  QV_STEMDIRECTION_DOUBLE = 3,
  QV_STEMDIRECTION_COUNT = 4
};

// One position per white key of the 88-key piano, lines and spaces alternating, A0 (0) to C8 (51).
// Stored by number; the name of each value is built from its region, letter and octave.
enum qvStaffLine : int {
  QV_STAFFLINE_LOW_A_0 = 0,
  QV_STAFFLINE_BASS_G_2 = 13,     // bottom line of the bass staff
  QV_STAFFLINE_BASS_A_3 = 21,     // its top line
  QV_STAFFLINE_MIDDLE_C_4 = 23,
  QV_STAFFLINE_TREBLE_E_4 = 25,   // bottom line of the treble staff
  QV_STAFFLINE_TREBLE_F_5 = 33,   // its top line
  QV_STAFFLINE_HIGH_C_8 = 51,
  QV_STAFFLINE_COUNT = 52
};

// C major, 1 to 7 sharps, 1 to 7 flats. Stored by number.
enum qvKeySignature : int {
  QV_KEYSIGNATURE_C = 0,
  QV_KEYSIGNATURE_G = 1,
  QV_KEYSIGNATURE_D = 2,
  QV_KEYSIGNATURE_A = 3,
  QV_KEYSIGNATURE_E = 4,
  QV_KEYSIGNATURE_B = 5,
  QV_KEYSIGNATURE_F_SHARP = 6,
  QV_KEYSIGNATURE_C_SHARP = 7,
  QV_KEYSIGNATURE_F = 8,
  QV_KEYSIGNATURE_B_FLAT = 9,
  QV_KEYSIGNATURE_E_FLAT = 10,
  QV_KEYSIGNATURE_A_FLAT = 11,
  QV_KEYSIGNATURE_D_FLAT = 12,
  QV_KEYSIGNATURE_G_FLAT = 13,
  QV_KEYSIGNATURE_C_FLAT = 14,
  QV_KEYSIGNATURE_COUNT = 15
};

// Stored by number. A bar lasts its numerator's notes of the denominator's value: 4 x numerator /
// denominator beats (quarter notes), 1.5 in 3/8 and 3 in 6/8.
enum qvTimeSignature : int {
  QV_TIMESIGNATURE_2_2 = 0,
  QV_TIMESIGNATURE_2_4 = 1,
  QV_TIMESIGNATURE_3_4 = 2,
  QV_TIMESIGNATURE_4_4 = 3,
  QV_TIMESIGNATURE_5_4 = 4,
  QV_TIMESIGNATURE_7_4 = 5,
  QV_TIMESIGNATURE_6_8 = 6,
  QV_TIMESIGNATURE_7_8 = 7,
  QV_TIMESIGNATURE_9_8 = 8,
  QV_TIMESIGNATURE_12_8 = 9,
  QV_TIMESIGNATURE_3_8 = 10,
  QV_TIMESIGNATURE_COUNT = 11
};
// The meter of a slide, which keeps it whatever its notation shows, and of anything without a time
// signature of its own: 4/4.
constexpr qvTimeSignature QV_TIMESIGNATURE_DEFAULT = QV_TIMESIGNATURE_4_4;
constexpr unsigned QV_METER_BEATS_DEFAULT = 4;
constexpr unsigned QV_METER_UNIT_DEFAULT = 4;
// The meters a score may bring in: 1 to 99 beats a bar, of a note value 1/1 to 1/64 (a power of two).
constexpr int QV_METER_BEATS_MIN = 1;
constexpr int QV_METER_BEATS_MAX = 99;
constexpr int QV_METER_UNIT_MAX = 64;
constexpr bool QvIsMeterBeats(int n) { return n >= QV_METER_BEATS_MIN && n <= QV_METER_BEATS_MAX; }
constexpr bool QvIsMeterUnit(int n) { return n >= 1 && n <= QV_METER_UNIT_MAX && (n & (n - 1)) == 0; }

// Stored by number.
enum qvNoteDuration : int {
  QV_NOTEDURATION_DOUBLE_WHOLE = 0,
  QV_NOTEDURATION_WHOLE = 1,
  QV_NOTEDURATION_DOTTED_HALF = 2,
  QV_NOTEDURATION_HALF = 3,
  QV_NOTEDURATION_DOTTED_QUARTER = 4,
  QV_NOTEDURATION_QUARTER = 5,
  QV_NOTEDURATION_DOTTED_EIGHTH = 6,
  QV_NOTEDURATION_EIGHTH = 7,
  QV_NOTEDURATION_SIXTEENTH = 8,
  QV_NOTEDURATION_THIRTY_SECOND = 9,
  QV_NOTEDURATION_SIXTY_FOURTH = 10,
  QV_NOTEDURATION_128TH = 11,
  QV_NOTEDURATION_256TH = 12,
  QV_NOTEDURATION_512TH = 13,
  QV_NOTEDURATION_1024TH = 14,
  QV_NOTEDURATION_COUNT = 15
};

// There is no tuplet of 2, 4 or 8.
enum qvTuplet : int {
  QV_TUPLET_NONE = 0,
  QV_TUPLET_3 = 1,
  QV_TUPLET_5 = 2,
  QV_TUPLET_6 = 3,
  QV_TUPLET_7 = 4,
  QV_TUPLET_9 = 5,
  QV_TUPLET_10 = 6,
  QV_TUPLET_11 = 7,
  QV_TUPLET_12 = 8,
  QV_TUPLET_13 = 9,
  QV_TUPLET_COUNT = 10
};

// Value v draws measures at (v + 1) / 10 of their full size. Stored by number.
enum qvMeasureSize : int { QV_MEASURESIZE_1 = 0, QV_MEASURESIZE_10 = 9, QV_MEASURESIZE_COUNT = 10 };

// The value is the number of spaces.
enum qvLedgerSpace : int { QV_LEDGERSPACE_0 = 0, QV_LEDGERSPACE_12 = 12, QV_LEDGERSPACE_COUNT = 13 };

// The beam state of a note at one beam level, as MusicXML writes it.
enum qvGroupState : int {
  QV_GROUPSTATE_NONE = 0,
  QV_GROUPSTATE_BEGIN = 1,
  QV_GROUPSTATE_CONTINUE = 2,
  QV_GROUPSTATE_END = 3,
  QV_GROUPSTATE_FORWARD_HOOK = 4,
  QV_GROUPSTATE_BACKWARD_HOOK = 5,
  QV_GROUPSTATE_COUNT = 6
};

// Beam levels 1 to 8 (value 0 is level 1).
enum qvBeamNumber : int { QV_BEAMNUMBER_1 = 0, QV_BEAMNUMBER_8 = 7, QV_BEAMNUMBER_COUNT = 8 };

// ---- General MIDI and devices ------------------------------------------------------------------

// Value n is General MIDI program n (menus show n + 1).
enum qvGMSound : int { QV_GMSOUND_ACOUSTIC_PIANO = 0, QV_GMSOUND_GUNSHOT = 127, QV_GMSOUND_COUNT = 128 };

// Category c holds the sounds 8c to 8c + 7.
enum qvGMCategory : int {
  QV_GMCATEGORY_PIANO = 0,
  QV_GMCATEGORY_CHROMATIC_PERCUSSION,
  QV_GMCATEGORY_ORGAN,
  QV_GMCATEGORY_GUITAR,
  QV_GMCATEGORY_BASS,
  QV_GMCATEGORY_STRINGS,
  QV_GMCATEGORY_ENSEMBLE,
  QV_GMCATEGORY_BRASS,
  QV_GMCATEGORY_REED,
  QV_GMCATEGORY_PIPE,
  QV_GMCATEGORY_SYNTH_LEAD,
  QV_GMCATEGORY_SYNTH_PAD,
  QV_GMCATEGORY_SYNTH_EFFECTS,
  QV_GMCATEGORY_ETHNIC,
  QV_GMCATEGORY_PERCUSSIVE,
  QV_GMCATEGORY_SOUND_EFFECTS,
  QV_GMCATEGORY_COUNT
};

// Value v is the drum sound of General MIDI percussion key 35 + v.
enum qvGMPercussion : int { QV_GMPERCUSSION_BASS_DRUM_2 = 0, QV_GMPERCUSSION_OPEN_TRIANGLE = 46, QV_GMPERCUSSION_COUNT = 47 };
constexpr int QV_GMPERCUSSION_FIRST_KEY = 35;

// The sound sets a program item addresses; stored by name. 0 is General MIDI.
enum qvMidiNameDoc : int {
  QV_MIDINAMEDOC_GM = 0,
  QV_MIDINAMEDOC_KORG_M3,
  QV_MIDINAMEDOC_KORG_TRINITY_RACK,
  QV_MIDINAMEDOC_KORG_TRITON_RACK,
  QV_MIDINAMEDOC_KORG_TRITON_STUDIO,
  QV_MIDINAMEDOC_KORG_TRITON,
  QV_MIDINAMEDOC_ROLAND_FANTOM_X8,
  QV_MIDINAMEDOC_ROLAND_JV_1010,
  QV_MIDINAMEDOC_YAMAHA_DX7,
  QV_MIDINAMEDOC_YAMAHA_MOTIF_RACK,
  QV_MIDINAMEDOC_COUNT
};

enum qvMidiCommand : int {
  QV_MIDICOMMAND_INVALID = 0,
  QV_MIDICOMMAND_META,
  QV_MIDICOMMAND_NOTE_ON,
  QV_MIDICOMMAND_NOTE_OFF,
  QV_MIDICOMMAND_KEY_PRESSURE,
  QV_MIDICOMMAND_CONTROL_CHANGE,
  QV_MIDICOMMAND_PROGRAM_CHANGE,
  QV_MIDICOMMAND_CHANNEL_PRESSURE,
  QV_MIDICOMMAND_PITCH_BEND,
  QV_MIDICOMMAND_SYSTEM_COMMAND,
  QV_MIDICOMMAND_COUNT
};
// A note on's velocity: 1 to 127, since a note on of velocity 0 is a note off. A fraction of
// the instrument's (0 to 1) scales the highest.
constexpr int QV_MIDI_VELOCITY_MIN = 1;
constexpr int QV_MIDI_VELOCITY_MAX = QV_MIDI_DATA_MAX;

enum qvAudioChannels : int { QV_AUDIOCHANNELS_MONO = 0, QV_AUDIOCHANNELS_STEREO = 1, QV_AUDIOCHANNELS_COUNT = 2 };

// Transposition choices in the order of their menu: 0, +1, +2, +3, -3, -2, -1.
enum qvModulation : int { QV_MODULATION_0 = 0, QV_MODULATION_COUNT = 7 };

enum qvSynth : int { QV_SYNTH_SYSTEM = 0, QV_SYNTH_SOUNDFONT = 1, QV_SYNTH_HARDWARE = 2, QV_SYNTH_COUNT = 3 };

enum qvDeviceCo : int {
  QV_DEVICECO_GENERIC = 0,
  QV_DEVICECO_APOGEE,
  QV_DEVICECO_LINE6,
  QV_DEVICECO_LINN,
  QV_DEVICECO_KORG,
  QV_DEVICECO_YAMAHA,
  QV_DEVICECO_ROLAND,
  QV_DEVICECO_COUNT
};
constexpr unsigned QV_DEVICES_PER_MAKER = 4;

enum qvPerfRightOrg : int {
  QV_PERFRIGHTORG_NONE = 0,
  QV_PERFRIGHTORG_ASCAP,
  QV_PERFRIGHTORG_BMI,
  QV_PERFRIGHTORG_SESAC,
  QV_PERFRIGHTORG_SOCAN,
  QV_PERFRIGHTORG_BPI,
  QV_PERFRIGHTORG_OTHER,
  QV_PERFRIGHTORG_COUNT
};

enum qvRecordingSource : int {
  QV_RECORDINGSOURCE_NONE = 0,
  QV_RECORDINGSOURCE_CIRCLE,
  QV_RECORDINGSOURCE_INSTRUMENT,
  QV_RECORDINGSOURCE_MICROPHONE,
  QV_RECORDINGSOURCE_COUNT
};

enum qvAudioInput : int {
  QV_AUDIOINPUT_INTERNAL_MIC = 0,
  QV_AUDIOINPUT_EXTERNAL_MIC,
  QV_AUDIOINPUT_CD,
  QV_AUDIOINPUT_LINE,
  QV_AUDIOINPUT_SPDIF,
  QV_AUDIOINPUT_COUNT
};

enum qvAudioOutput : int {
  QV_AUDIOOUTPUT_INTERNAL_SPEAKERS = 0,
  QV_AUDIOOUTPUT_EXTERNAL_SPEAKERS,
  QV_AUDIOOUTPUT_HEADPHONES,
  QV_AUDIOOUTPUT_LINE,
  QV_AUDIOOUTPUT_SPDIF,
  QV_AUDIOOUTPUT_COUNT
};

// The kind of sound played: a MIDI song or an audio file (the sound I/O's per-kind slots).
enum qvSound : int { QV_SOUND_MIDI = 0, QV_SOUND_AUDIO = 1, QV_SOUND_COUNT = 2 };
enum qvMidiIO : int { QV_MIDIIO_INPUT = 0, QV_MIDIIO_OUTPUT = 1 };
enum qvStereoSide : int { QV_STEREOSIDE_LEFT = 0, QV_STEREOSIDE_RIGHT = 1 };

// The mixer's effect kinds (qvMixerEffect, owned by the mixer) are named by plain index.
constexpr unsigned QV_MIXER_EFFECT_NAMES = 17;

enum qvTrackFx : int { QV_TRACKFX_COMPRESSOR = 0, QV_TRACKFX_REVERB, QV_TRACKFX_ECHO, QV_TRACKFX_COUNT };

enum qvLatch : int { QV_LATCH_NONE = 0, QV_LATCH_LAST_CHANGE, QV_LATCH_LAST_SECTION, QV_LATCH_COUNT };
