// The sound vocabulary: the 128 General MIDI sounds in their 16 families of eight, the General
// MIDI drum keys 35 to 81, the MIDI name documents a program item may address, and the names of
// MIDI commands, channels, synthesizers, devices, audio ports, mixer and track effects and latches.
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NAMETABLE.h"

#include <algorithm>

using qvMusicNames::At;

namespace {

// The family of a sound is found by dividing by this size, so kGMSounds must stay in unbroken
// blocks of eight, one block for each entry of kGMCategories.
const int kSoundsPerCategory = 8;

// The place in the table is the sound, counted from 0, where printed General MIDI charts count
// programs from 1: Violin is place 40 here and program 41 there. A name inserted or dropped would
// shift every later sound into a wrong name and, at the block edges, a wrong family.
const wchar_t* const kGMSounds[QV_GMSOUND_COUNT] = {
    L"Acoustic Piano", L"Bright Piano", L"Electric Grand Piano", L"Honkytonk Piano",
    L"Electric Piano 1", L"Electric Piano 2", L"Harpsichord", L"Clavi",
    L"Celesta", L"Glockenspiel", L"Music Box", L"Vibraphone",
    L"Marimba", L"Xylophone", L"Tubular Bell", L"Dulcimer",
    L"Drawbar Organ", L"Percussive Organ", L"Rock Organ", L"Church Organ",
    L"Reed Organ", L"Accordion", L"Harmonica", L"Tango Accordion",
    L"Acoustic Guitar Nylon", L"Acoustic Guitar Steel", L"Electric Guitar Jazz", L"Electric Guitar Clean",
    L"Electric Guitar Muted", L"Overdriven Guitar", L"Distortion Guitar", L"Guitar Harmonics",
    L"Acoustic Bass", L"Electric Bass Finger", L"Electric Bass Pick", L"Fretless Bass",
    L"Slap Bass 1", L"Slap Bass 2", L"Synth Bass 1", L"Synth Bass 2",
    L"Violin", L"Viola", L"Cello", L"Double Bass",
    L"Tremolo Strings", L"Pizzicato Strings", L"Orchestral Harp", L"Timpani",
    L"String Ensemble 1", L"String Ensemble 2", L"Synth Strings 1", L"Synth Strings 2",
    L"Voice Aahs", L"Voice Oohs", L"Synth Voice", L"Orchestra Hit",
    L"Trumpet", L"Trombone", L"Tuba", L"Muted Trumpet",
    L"French Horn", L"Brass Panel", L"Synth Brass 1", L"Synth Brass 2",
    L"Soprano Sax", L"Alto Sax", L"Tenor Sax", L"Baritone Sax",
    L"Oboe", L"English Horn", L"Bassoon", L"Clarinet",
    L"Piccolo", L"Flute", L"Recorder", L"Pan Flute",
    L"Blown Bottle", L"Shakuhachi", L"Whistle", L"Ocarina",
    L"Lead 1 Square", L"Lead 2 Sawtooth", L"Lead 3 Calliope", L"Lead 4 Chiff",
    L"Lead 5 Charang", L"Lead 6 Voice", L"Lead 7 Fifths", L"Lead 8 Bass Plus Lead",
    L"Pad 1 New Age", L"Pad 2 Warm", L"Pad 3 Polysynth", L"Pad 4 Choir",
    L"Pad 5 Bowed", L"Pad 6 Metallic", L"Pad 7 Halo", L"Pad 8 Sweep",
    L"Fx 1 Rain", L"Fx 2 Soundtrack", L"Fx 3 Crystal", L"Fx 4 Atmosphere",
    L"Fx 5 Brightness", L"Fx 6 Goblins", L"Fx 7 Echoes", L"Fx 8 Sci Fi",
    L"Sitar", L"Banjo", L"Shamisen", L"Koto",
    L"Kalimba", L"Bagpipe", L"Fiddle", L"Shanai",
    L"Tinkle Bell", L"Agogo", L"Steel Drums", L"Woodblock",
    L"Taiko Drum", L"Melody Tom", L"Synth Drum", L"Reverse Cymbal",
    L"Guitar Fret Noise", L"Breath Noise", L"Seashore", L"Bird Tweet",
    L"Telephone Ring", L"Helicopter", L"Applause", L"Gunshot",
};

// Entry n names the sounds 8n to 8n + 7 of kGMSounds, so the two tables must keep the same order:
// Strings is entry 5 and covers 40 to 47.
const wchar_t* const kGMCategories[QV_GMCATEGORY_COUNT] = {
    L"Piano",      L"Chromatic Percussion", L"Organ",     L"Guitar",        L"Bass",   L"Strings",
    L"Ensemble",   L"Brass",                L"Reed",      L"Pipe",          L"Synth Lead",
    L"Synth Pad",  L"Synth Effects",        L"Ethnic",    L"Percussive",    L"Sound Effects",
};

// Place 0 holds drum key 35, so the key is the place plus 35: Snare Drum 1 at place 3 is key 38,
// and Open Triangle at place 46 is key 81.
const wchar_t* const kGMPercussion[QV_GMPERCUSSION_COUNT] = {
    L"Bass Drum 2",   L"Bass Drum 1",     L"Side Stick",     L"Snare Drum 1",    L"Hand Clap",
    L"Snare Drum 2",  L"Low Tom 2",       L"Closed Hi Hat",  L"Low Tom 1",       L"Pedal Hi Hat",
    L"Mid Tom 2",     L"Open Hi Hat",     L"Mid Tom 1",      L"High Tom 2",      L"Crash Cymbal 1",
    L"High Tom 1",    L"Ride Cymbal 1",   L"Chinese Cymbal", L"Ride Bell",       L"Tambourine",
    L"Splash Cymbal", L"Cowbell",         L"Crash Cymbal 2", L"Vibra Slap",      L"Ride Cymbal 2",
    L"High Bongo",    L"Low Bongo",       L"Mute High Conga", L"Open High Conga", L"Low Conga",
    L"High Timbale",  L"Low Timbale",     L"High Agogo",     L"Low Agogo",       L"Cabasa",
    L"Maracas",       L"Short Whistle",   L"Long Whistle",   L"Short Guiro",     L"Long Guiro",
    L"Claves",        L"High Wood Block", L"Low Wood Block", L"Mute Cuica",      L"Open Cuica",
    L"Mute Triangle", L"Open Triangle",
};

// GM must stay first, because Get_ziMidiNameDoc answers place 0 for a name it does not find.
const wchar_t* const kMidiNameDocs[QV_MIDINAMEDOC_COUNT] = {
    L"GM",        L"Korg M3",          L"Korg Trinity Rack", L"Korg Triton Rack", L"Korg Triton Studio",
    L"Korg Triton", L"Roland Fantom X8", L"Roland JV 1010",  L"Yamaha DX7",       L"Yamaha Motif Rack",
};

// The rows of kDevices follow this order, so a maker added or moved here needs the same change
// there.
const wchar_t* const kDeviceMakers[QV_DEVICECO_COUNT] = {L"Generic", L"Apogee", L"Line6", L"Linn",
                                                         L"Korg",    L"Yamaha", L"Roland"};

// A maker with fewer than four devices is filled up with a single blank. Left out, those cells
// would be null pointers, and Get_wszDeviceID would build a std::wstring from null, which is
// undefined.
const wchar_t* const kDevices[QV_DEVICECO_COUNT][QV_DEVICES_PER_MAKER] = {
    {L"01", L"02", L"03", L"04"},
    {L"Trak2", L"Ensemble", L"Rosetta200", L"Rosetta800"},
    {L"POD", L"PODXT", L"BassPOD", L"BassPODXT"},
    {L"ALinnI", L"ALinnII", L" ", L" "},
    {L"Trinity", L"Triton", L"OASYS", L"PA1x"},
    {L"Motif", L"Tyro", L" ", L" "},
    {L"Phantom", L"D-20", L"D-50", L" "},
};

const wchar_t* const kMixerEffects[QV_MIXER_EFFECT_NAMES] = {
    L"Compressor", L"Echo",    L"Chorus",   L"PitShift", L"PRCRev",   L"JCRev",
    L"NRev",       L"OneZero", L"OnePole",  L"PoleZero", L"TwoZero",  L"TwoPole",
    L"BiQuad",     L"FormSwep", L"Delay",   L"DelayL",   L"DelayA",
};

// Get_eLatch casts the place found here straight to qvLatch, so the order must be that of the
// enum.
const wchar_t* const kLatches[QV_LATCH_COUNT] = {L"None", L"Last Change", L"Last Section"};

bool IsSound(int iSound) { return iSound >= 0 && iSound < QV_GMSOUND_COUNT; }

}  // namespace

std::wstring QvMusicUtils::Get_wszGMSound(qvGMSound eSound) { return At(kGMSounds, eSound); }

std::wstring QvMusicUtils::Get_wszGMCategory(qvGMCategory eCategory) { return At(kGMCategories, eCategory); }

std::wstring QvMusicUtils::Get_wszGMPercussion(qvGMPercussion ePercussion) { return At(kGMPercussion, ePercussion); }

// The inverse of Get_eGMCategory_From_GMSound. Both arguments are clamped rather than refused, so
// the result always lies inside a family and an offset too large never spills into the next one.
qvGMSound QvMusicUtils::Get_eGMSound_In_GMCategory(qvGMCategory eCategory, int iOffset) {
  // The explicit <int> is needed because the enum and the int literal would otherwise give
  // std::max two different types to deduce.
  int iCategory = std::min<int>(std::max<int>(eCategory, 0), QV_GMCATEGORY_COUNT - 1);
  int iPlace = std::min(std::max(iOffset, 0), kSoundsPerCategory - 1);
  // For Strings (5), offset 2 gives 8 * 5 + 2 = 42, Cello; offset 12 is first cut to 7 and gives
  // 47, Timpani.
  return qvGMSound(kSoundsPerCategory * iCategory + iPlace);
}

// A sound outside the table gives the piano family and leaves *piOffset unwritten, so a caller
// that reads the offset has to set it beforehand. piOffset may be null when only the family is
// wanted.
qvGMCategory QvMusicUtils::Get_eGMCategory_From_GMSound(qvGMSound eSound, int* piOffset) {
  if (!IsSound(eSound)) return QV_GMCATEGORY_PIANO;
  int iCategory = eSound / kSoundsPerCategory;
  // Sound 42 gives family 42 / 8 = 5 and offset 42 - 40 = 2.
  if (piOffset) *piOffset = eSound - kSoundsPerCategory * iCategory;
  return qvGMCategory(iCategory);
}

// peRange must have room for two sounds, the first and the last of the family, both inclusive:
// Strings gives 40 and 47. A family out of range is clamped by the call below, not reported.
void QvMusicUtils::Get_eGMCategoryRange(qvGMCategory eCategory, qvGMSound* peRange) {
  if (!peRange) return;
  peRange[0] = Get_eGMSound_In_GMCategory(eCategory, 0);
  peRange[1] = Get_eGMSound_In_GMCategory(eCategory, kSoundsPerCategory - 1);
}

int QvMusicUtils::Get_nGMSounds_In_eGMCategory(qvGMCategory eCategory) {
  qvGMSound eRange[2];
  Get_eGMCategoryRange(eCategory, eRange);
  return eRange[1] - eRange[0];
}

std::wstring QvMusicUtils::Get_wszMidiNameDoc(qvMidiNameDoc eDoc) { return At(kMidiNameDocs, eDoc); }

// A miss comes back from the search as a negative number and is raised to 0, so an unknown name
// cannot be told from GM by the result.
int QvMusicUtils::Get_ziMidiNameDoc(std::wstring wszText) {
  return std::max(qvMusicNames::Find(qvMusicNames::Lowered(wszText), kMidiNameDocs), 0);
}

std::wstring QvMusicUtils::Get_wszMidiCommand(qvMidiCommand eCommand) {
  // As in the other name tables here, the order is that of the enum. Too many names for the count
  // stop the build, but too few do not: the missing places become null pointers.
  static const wchar_t* const s_kNames[QV_MIDICOMMAND_COUNT] = {
      L"Invalid",        L"Meta",           L"Note On",          L"Note Off",   L"Key Pressure",
      L"Control Change", L"Program Change", L"Channel Pressure", L"Pitch Bend", L"System Command"};
  return At(s_kNames, eCommand);
}

std::wstring QvMusicUtils::Get_wszChannels(qvAudioChannels eChannels) {
  static const wchar_t* const s_kNames[QV_AUDIOCHANNELS_COUNT] = {L"Mono", L"Stereo"};
  return At(s_kNames, eChannels);
}

std::wstring QvMusicUtils::Get_wszModulation(qvModulation eModulation) {
  // The negative steps follow the positive ones, so a place above 3 stands for the place minus 7:
  // place 4 reads -3 and place 6 reads -1.
  static const wchar_t* const s_kNames[QV_MODULATION_COUNT] = {L"0", L"+1", L"+2", L"+3", L"-3", L"-2", L"-1"};
  return At(s_kNames, eModulation);
}

std::wstring QvMusicUtils::Get_wszSynth(qvSynth eSynth) {
  static const wchar_t* const s_kNames[QV_SYNTH_COUNT] = {L"System", L"SoundFont", L"Hardware"};
  return At(s_kNames, eSynth);
}

std::wstring QvMusicUtils::Get_wszDeviceCo(qvDeviceCo eMaker) { return At(kDeviceMakers, eMaker); }

// The two arguments are treated differently: an unknown maker gives an empty string, while a
// device number too large gives the last column, so device 9 of Apogee reads Rosetta800.
std::wstring QvMusicUtils::Get_wszDeviceID(qvDeviceCo eMaker, unsigned nDevice) {
  // The row is indexed directly below, without At, so the maker has to be checked here first.
  if (eMaker < 0 || eMaker >= QV_DEVICECO_COUNT) return L"";
  return kDevices[eMaker][std::min(nDevice, QV_DEVICES_PER_MAKER - 1)];
}

std::wstring QvMusicUtils::Get_wszPerfRightOrg(qvPerfRightOrg eOrg) {
  static const wchar_t* const s_kNames[QV_PERFRIGHTORG_COUNT] = {L"None",  L"ASCAP", L"BMI",  L"SESAC",
                                                                 L"SOCAN", L"BPI",   L"Other"};
  return At(s_kNames, eOrg);
}

std::wstring QvMusicUtils::Get_wszRecordingSource(qvRecordingSource eSource) {
  static const wchar_t* const s_kNames[QV_RECORDINGSOURCE_COUNT] = {L"None", L"Circle", L"Instrument",
                                                                    L"Microphone"};
  return At(s_kNames, eSource);
}

std::wstring QvMusicUtils::Get_wszAudioInput(qvAudioInput eInput) {
  static const wchar_t* const s_kNames[QV_AUDIOINPUT_COUNT] = {L"Internal Mic", L"External Mic", L"CD", L"Line",
                                                               L"SPDIF"};
  return At(s_kNames, eInput);
}

std::wstring QvMusicUtils::Get_wszAudioOutput(qvAudioOutput eOutput) {
  static const wchar_t* const s_kNames[QV_AUDIOOUTPUT_COUNT] = {L"Internal Speakers", L"External Speakers",
                                                                L"Headphones", L"Line", L"SPDIF"};
  return At(s_kNames, eOutput);
}

// The index is unsigned, so a negative number passed in wraps to a huge one and, like any number
// too large, ends at the last name, DelayA.
std::wstring QvMusicUtils::Get_wszMixerEffect(unsigned ziEffect) {
  return kMixerEffects[std::min(ziEffect, QV_MIXER_EFFECT_NAMES - 1)];
}

std::wstring QvMusicUtils::Get_wszTrackFx(qvTrackFx eFx) {
  // These places are not those of kMixerEffects: Echo is 2 here and 1 there, so an index must not
  // be carried from one table to the other.
  static const wchar_t* const s_kNames[QV_TRACKFX_COUNT] = {L"Compressor", L"Reverb", L"Echo"};
  return At(s_kNames, eFx);
}

std::wstring QvMusicUtils::Get_wszLatch(qvLatch eLatch) { return At(kLatches, eLatch); }

// Null text is searched as empty text, because a std::wstring cannot be built from a null pointer.
qvLatch QvMusicUtils::Get_eLatch(const wchar_t* wszText, bool* pbFound) {
  int iFound = qvMusicNames::Find(qvMusicNames::Lowered(wszText ? wszText : L""), kLatches);
  // A miss also returns QV_LATCH_NONE, so this flag is what separates an unknown text from the
  // real entry None. It is optional.
  if (pbFound) *pbFound = iFound >= 0;
  return iFound >= 0 ? qvLatch(iFound) : QV_LATCH_NONE;
}
