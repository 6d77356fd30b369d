/*
 * Pins the General MIDI, MIDI name document, latch and device tables of QvMusicUtils to fixed
 * names and numbers. The tests call static lookups directly and share no state, so they can run in
 * any order. The sound and percussion tests turn a published program or key number into the
 * zero-based enum value first. For families and name documents a value is sent through a lookup
 * and its inverse and must come back unchanged, which catches a moved entry that no literal here
 * names.
 */
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

namespace {

using M = QvMusicUtils;

bool Contains(const std::wstring& wszText, const std::wstring& wszPart) {
  return wszText.find(wszPart) != std::wstring::npos;
}

TEST(QvMusicUtilsMidi, GeneralMidiSoundsAreInProgramOrder) {
  // Programs of the General MIDI Level 1 sound set, numbered from 1 as its table does.
  struct {
    // Counted from 1, whereas the enum starts at 0: Violin is program 41 here and sound 40 in the
    // lookup.
    int iProgram;
    const wchar_t* wszName;
  } cases[] = {{1, L"Acoustic Piano"},     {5, L"Electric Piano 1"},     {7, L"Harpsichord"},
               {9, L"Celesta"},            {12, L"Vibraphone"},          {14, L"Xylophone"},
               {17, L"Drawbar Organ"},     {20, L"Church Organ"},        {22, L"Accordion"},
               {25, L"Acoustic Guitar Nylon"}, {28, L"Electric Guitar Clean"}, {31, L"Distortion Guitar"},
               {33, L"Acoustic Bass"},     {36, L"Fretless Bass"},       {39, L"Synth Bass 1"},
               {41, L"Violin"},            {43, L"Cello"},               {48, L"Timpani"},
               {49, L"String Ensemble 1"}, {53, L"Voice Aahs"},          {56, L"Orchestra Hit"},
               {57, L"Trumpet"},           {58, L"Trombone"},            {61, L"French Horn"},
               {65, L"Soprano Sax"},       {67, L"Tenor Sax"},           {72, L"Clarinet"},
               {73, L"Piccolo"},           {74, L"Flute"},               {76, L"Pan Flute"},
               {81, L"Lead 1 Square"},     {82, L"Lead 2 Sawtooth"},     {88, L"Lead 8 Bass Plus Lead"},
               {89, L"Pad 1 New Age"},     {92, L"Pad 4 Choir"},         {96, L"Pad 8 Sweep"},
               {97, L"Fx 1 Rain"},         {104, L"Fx 8 Sci Fi"},        {105, L"Sitar"},
               {106, L"Banjo"},            {110, L"Bagpipe"},            {113, L"Tinkle Bell"},
               {115, L"Steel Drums"},      {117, L"Taiko Drum"},         {121, L"Guitar Fret Noise"},
               {123, L"Seashore"},         {126, L"Helicopter"},         {128, L"Gunshot"}};
  for (auto& c : cases) EXPECT_EQ(M::Get_wszGMSound(qvGMSound(c.iProgram - 1)), c.wszName) << c.iProgram;
  EXPECT_EQ(M::Get_wszGMSound(qvGMSound(128)), L"");  // the lists ask one past the last
  EXPECT_EQ(M::Get_wszGMSound(qvGMSound(-1)), L"");
  // The cases above only sample the table; this loop covers the programs between them, where a
  // blank entry would otherwise go unnoticed.
  for (int s = 0; s < QV_GMSOUND_COUNT; ++s) EXPECT_FALSE(M::Get_wszGMSound(qvGMSound(s)).empty()) << s;
}

// The families are runs of eight consecutive sounds: guitar starts at 24, so its offset 2 is sound
// 26, and the sound effects fill 120 to 127.
TEST(QvMusicUtilsMidi, EachFamilyHoldsItsEightSounds) {
  // The family of a sound, by a word every sound of the family's first program carries.
  struct {
    qvGMCategory eCategory;
    const wchar_t* wszName;
    const wchar_t* wszWordOfFirst;
  } families[] = {{QV_GMCATEGORY_PIANO, L"Piano", L"Piano"},       {QV_GMCATEGORY_ORGAN, L"Organ", L"Organ"},
                  {QV_GMCATEGORY_GUITAR, L"Guitar", L"Guitar"},    {QV_GMCATEGORY_BASS, L"Bass", L"Bass"},
                  {QV_GMCATEGORY_SYNTH_LEAD, L"Synth Lead", L"Lead"}, {QV_GMCATEGORY_SYNTH_PAD, L"Synth Pad", L"Pad"},
                  {QV_GMCATEGORY_SYNTH_EFFECTS, L"Synth Effects", L"Fx"}};
  for (auto& f : families) {
    EXPECT_EQ(M::Get_wszGMCategory(f.eCategory), f.wszName);
    EXPECT_TRUE(Contains(M::Get_wszGMSound(M::Get_eGMSound_In_GMCategory(f.eCategory, 0)), f.wszWordOfFirst));
  }
  for (int s = 24; s < 32; ++s) EXPECT_TRUE(Contains(M::Get_wszGMSound(qvGMSound(s)), L"Guitar")) << s;
  for (int s = 32; s < 40; ++s) EXPECT_TRUE(Contains(M::Get_wszGMSound(qvGMSound(s)), L"Bass")) << s;
  // The number in the name counts from 1 within the family: sound 80 gives 80 - 79 = 1, Lead 1,
  // and sound 87 gives Lead 8. The pads do the same from 88.
  for (int s = 80; s < 88; ++s) EXPECT_TRUE(Contains(M::Get_wszGMSound(qvGMSound(s)), L"Lead " + std::to_wstring(s - 79)));
  for (int s = 88; s < 96; ++s) EXPECT_TRUE(Contains(M::Get_wszGMSound(qvGMSound(s)), L"Pad " + std::to_wstring(s - 87)));
  EXPECT_EQ(M::Get_wszGMCategory(QV_GMCATEGORY_SOUND_EFFECTS), L"Sound Effects");

  EXPECT_EQ(M::Get_eGMSound_In_GMCategory(QV_GMCATEGORY_GUITAR, 2), 26);
  // An offset outside 0 to 7 is held to the nearest end of its own family instead of running into
  // the next: piano 8 gives 7, sound effects 9 gives 120 + 7 = 127, and organ -4 gives its first
  // sound, 16.
  EXPECT_EQ(M::Get_eGMSound_In_GMCategory(QV_GMCATEGORY_PIANO, 8), 7);
  EXPECT_EQ(M::Get_eGMSound_In_GMCategory(QV_GMCATEGORY_SOUND_EFFECTS, 9), 127);
  EXPECT_EQ(M::Get_eGMSound_In_GMCategory(QV_GMCATEGORY_ORGAN, -4), 16);
  for (int s = 0; s < QV_GMSOUND_COUNT; ++s) {
    // Were the offset left at -1, the way back would be held to the family's first sound, and the
    // round trip would fail for the other seven.
    int iOffset = -1;
    qvGMCategory eCategory = M::Get_eGMCategory_From_GMSound(qvGMSound(s), &iOffset);
    EXPECT_EQ(M::Get_eGMSound_In_GMCategory(eCategory, iOffset), s);
    qvGMSound eRange[2];
    M::Get_eGMCategoryRange(eCategory, eRange);
    EXPECT_LE(eRange[0], s);
    EXPECT_GE(eRange[1], s);
  }
  // 42 is no possible offset, so finding it afterwards shows that a sound past the end leaves the
  // output alone. The returned family is then Piano, the same as for a real piano sound.
  int iOffset = 42;
  EXPECT_EQ(M::Get_eGMCategory_From_GMSound(qvGMSound(128), &iOffset), QV_GMCATEGORY_PIANO);
  EXPECT_EQ(iOffset, 42);
  EXPECT_EQ(M::Get_eGMCategory_From_GMSound(qvGMSound(127), &iOffset), QV_GMCATEGORY_SOUND_EFFECTS);
  EXPECT_EQ(iOffset, 7);
  qvGMSound eRange[2];
  M::Get_eGMCategoryRange(QV_GMCATEGORY_SOUND_EFFECTS, eRange);
  EXPECT_EQ(eRange[0], 120);
  EXPECT_EQ(eRange[1], 127);
  for (int c = 0; c < QV_GMCATEGORY_COUNT; ++c) EXPECT_EQ(M::Get_nGMSounds_In_eGMCategory(qvGMCategory(c)), 7);
}

TEST(QvMusicUtilsMidi, DrumSoundsFollowThePercussionKeyMap) {
  // The General MIDI Level 1 percussion key map, keys 35 to 81, and the word that names the
  // instrument in the program's own (GS-style) names.
  struct {
    int iKey;
    // Printed only when a row fails. The check uses wszWord because the two namings differ, as for
    // key 45: Low Tom in one, Mid Tom in the other.
    const wchar_t* wszGM1;
    const wchar_t* wszWord;
  } keys[] = {{35, L"Acoustic Bass Drum", L"Bass Drum"}, {36, L"Bass Drum 1", L"Bass Drum 1"},
              {37, L"Side Stick", L"Side Stick"},       {38, L"Acoustic Snare", L"Snare"},
              {39, L"Hand Clap", L"Hand Clap"},         {40, L"Electric Snare", L"Snare"},
              {41, L"Low Floor Tom", L"Low Tom"},       {42, L"Closed Hi Hat", L"Closed Hi Hat"},
              {43, L"High Floor Tom", L"Low Tom"},      {44, L"Pedal Hi-Hat", L"Pedal Hi Hat"},
              {45, L"Low Tom", L"Mid Tom"},             {46, L"Open Hi-Hat", L"Open Hi Hat"},
              {47, L"Low-Mid Tom", L"Mid Tom"},         {48, L"Hi-Mid Tom", L"High Tom"},
              {49, L"Crash Cymbal 1", L"Crash Cymbal 1"}, {50, L"High Tom", L"High Tom"},
              {51, L"Ride Cymbal 1", L"Ride Cymbal 1"}, {52, L"Chinese Cymbal", L"Chinese Cymbal"},
              {53, L"Ride Bell", L"Ride Bell"},         {54, L"Tambourine", L"Tambourine"},
              {55, L"Splash Cymbal", L"Splash Cymbal"}, {56, L"Cowbell", L"Cowbell"},
              {57, L"Crash Cymbal 2", L"Crash Cymbal 2"}, {58, L"Vibraslap", L"Vibra"},
              {59, L"Ride Cymbal 2", L"Ride Cymbal 2"}, {60, L"Hi Bongo", L"High Bongo"},
              {61, L"Low Bongo", L"Low Bongo"},         {62, L"Mute Hi Conga", L"Mute High Conga"},
              {63, L"Open Hi Conga", L"Open High Conga"}, {64, L"Low Conga", L"Low Conga"},
              {65, L"High Timbale", L"High Timbale"},   {66, L"Low Timbale", L"Low Timbale"},
              {67, L"High Agogo", L"High Agogo"},       {68, L"Low Agogo", L"Low Agogo"},
              {69, L"Cabasa", L"Cabasa"},               {70, L"Maracas", L"Maracas"},
              {71, L"Short Whistle", L"Short Whistle"}, {72, L"Long Whistle", L"Long Whistle"},
              {73, L"Short Guiro", L"Short Guiro"},     {74, L"Long Guiro", L"Long Guiro"},
              {75, L"Claves", L"Claves"},               {76, L"Hi Wood Block", L"High Wood Block"},
              {77, L"Low Wood Block", L"Low Wood Block"}, {78, L"Mute Cuica", L"Mute Cuica"},
              {79, L"Open Cuica", L"Open Cuica"},       {80, L"Mute Triangle", L"Mute Triangle"},
              {81, L"Open Triangle", L"Open Triangle"}};
  // Keys 35 to 81 inclusive make 81 - 35 + 1 = 47 rows. The assertion stops the test when enum and
  // list differ in length, since the loop would say nothing about a missing row.
  ASSERT_EQ(sizeof(keys) / sizeof(keys[0]), size_t(QV_GMPERCUSSION_COUNT));
  for (auto& k : keys) {
    // The enum counts from the first key of the map, so key 42 becomes 42 - 35 = 7, the Closed Hi
    // Hat looked up by value below.
    std::wstring wszName = M::Get_wszGMPercussion(qvGMPercussion(k.iKey - QV_GMPERCUSSION_FIRST_KEY));
    EXPECT_TRUE(Contains(wszName, k.wszWord)) << k.iKey << " " << k.wszGM1;
  }
  EXPECT_EQ(M::Get_wszGMPercussion(qvGMPercussion(7)), L"Closed Hi Hat");
  EXPECT_EQ(M::Get_wszGMPercussion(qvGMPercussion(47)), L"");
}

TEST(QvMusicUtilsMidi, NameDocumentsAndLatchesAreReadCaseBlind) {
  // Index 0 is the answer for GM and also for a name that is not found, so the result alone cannot
  // tell the two apart.
  EXPECT_EQ(M::Get_ziMidiNameDoc(L"GM"), 0);
  EXPECT_EQ(M::Get_ziMidiNameDoc(L"Yamaha DX7"), 8);
  EXPECT_EQ(M::Get_ziMidiNameDoc(L"yamaha motif rack"), 9);
  EXPECT_EQ(M::Get_ziMidiNameDoc(L"KORG triton"), 5);
  // The text is not trimmed: one leading blank turns Korg M3 into a miss.
  EXPECT_EQ(M::Get_ziMidiNameDoc(L" Korg M3"), 0);
  EXPECT_EQ(M::Get_ziMidiNameDoc(L""), 0);
  // Each name must find its own index, which also rules out two documents whose names differ only
  // in case.
  for (int d = 0; d < QV_MIDINAMEDOC_COUNT; ++d)
    EXPECT_EQ(M::Get_ziMidiNameDoc(M::Get_wszMidiNameDoc(qvMidiNameDoc(d))), d);

  bool bFound = false;
  EXPECT_EQ(M::Get_eLatch(L"LAST SECTION", &bFound), QV_LATCH_LAST_SECTION);
  EXPECT_TRUE(bFound);
  // None is a real name, so a hit and a miss can return the same value; bFound is what separates
  // them.
  EXPECT_EQ(M::Get_eLatch(L"none", &bFound), QV_LATCH_NONE);
  EXPECT_TRUE(bFound);
  // The beginning of a name is no match. bFound is still true from the call before, so false here
  // proves that a miss writes the flag too.
  EXPECT_EQ(M::Get_eLatch(L"Last", &bFound), QV_LATCH_NONE);
  EXPECT_FALSE(bFound);
  // The flag may be omitted by passing null, and null text is accepted and gives the same value as
  // a miss.
  EXPECT_EQ(M::Get_eLatch(L"last change", nullptr), QV_LATCH_LAST_CHANGE);
  EXPECT_EQ(M::Get_eLatch(nullptr, &bFound), QV_LATCH_NONE);
}

TEST(QvMusicUtilsMidi, DeviceAndEffectTables) {
  EXPECT_EQ(M::Get_wszDeviceID(QV_DEVICECO_KORG, 2), L"OASYS");
  EXPECT_EQ(M::Get_wszDeviceID(QV_DEVICECO_GENERIC, 9), L"04");
  EXPECT_EQ(M::Get_wszDeviceID(QV_DEVICECO_ROLAND, 3), L" ");
  EXPECT_EQ(M::Get_wszDeviceID(QV_DEVICECO_ROLAND, 0), L"Phantom");
  EXPECT_EQ(M::Get_wszDeviceCo(QV_DEVICECO_ROLAND), L"Roland");
  EXPECT_EQ(M::Get_wszDeviceCo(QV_DEVICECO_LINE6), L"Line6");
  EXPECT_EQ(M::Get_wszMixerEffect(0), L"Compressor");
  EXPECT_EQ(M::Get_wszMixerEffect(12), L"BiQuad");
  EXPECT_EQ(M::Get_wszMixerEffect(16), L"DelayA");
  EXPECT_EQ(M::Get_wszMixerEffect(40), L"DelayA");
  EXPECT_EQ(M::Get_wszMidiCommand(QV_MIDICOMMAND_NOTE_ON), L"Note On");
  EXPECT_EQ(M::Get_wszMidiCommand(QV_MIDICOMMAND_PITCH_BEND), L"Pitch Bend");
  EXPECT_EQ(M::Get_wszMidiCommand(QV_MIDICOMMAND_SYSTEM_COMMAND), L"System Command");
  EXPECT_EQ(M::Get_wszChannels(QV_AUDIOCHANNELS_STEREO), L"Stereo");
  // The name is the value less 7: 4 gives -3 and 6 gives -1.
  EXPECT_EQ(M::Get_wszModulation(qvModulation(4)), L"-3");
  EXPECT_EQ(M::Get_wszModulation(qvModulation(6)), L"-1");
  EXPECT_EQ(M::Get_wszSynth(QV_SYNTH_SOUNDFONT), L"SoundFont");
  EXPECT_EQ(M::Get_wszPerfRightOrg(QV_PERFRIGHTORG_OTHER), L"Other");
  EXPECT_EQ(M::Get_wszRecordingSource(QV_RECORDINGSOURCE_MICROPHONE), L"Microphone");
  EXPECT_EQ(M::Get_wszAudioInput(QV_AUDIOINPUT_SPDIF), L"SPDIF");
  EXPECT_EQ(M::Get_wszAudioOutput(QV_AUDIOOUTPUT_HEADPHONES), L"Headphones");
  EXPECT_EQ(M::Get_wszTrackFx(QV_TRACKFX_ECHO), L"Echo");
  EXPECT_EQ(M::Get_wszLatch(QV_LATCH_LAST_CHANGE), L"Last Change");
}

}  // namespace
