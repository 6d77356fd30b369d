/*
 * Checks the item key table in both directions. Get_eItemType turns an element word into an item
 * type and may write a section kind or a track through its two pointers, and Get_wszItemType turns
 * a type and a track back into the word used for writing. The early tests read words with known
 * results, a table then fixes the written word for each track, and the round trip feeds each
 * written word back into the reader. The tests use static calls and local values, so they need no
 * set-up and no fixed order.
 */
#include "geometry/GSITEM_ITEMKEYS.h"

#include <gtest/gtest.h>

#include <set>

// The full definitions belong to the song-structure vocabulary; the keys only carry the numbers.
enum qvSection : int;
// The fixed underlying type makes the enum complete without its enumerators, so values can be held
// here and an int such as -1 or 42 cast to it. The full definition has to name the same underlying
// type.
enum qvSectionTrack : int;

namespace {

qvSection Section(int i) { return static_cast<qvSection>(i); }
qvSectionTrack Track(int i) { return static_cast<qvSectionTrack>(i); }

// Both output pointers are null, so the returned type alone is checked. Case is folded, but a
// blank before, inside or after a word makes it unknown.
TEST(QvItemKeys, ReadsElementWordsInAnyCaseButUntrimmed) {
  struct Case {
    const wchar_t* wszWord;
    qvItemType eType;
  } cases[] = {{L"geoelement", QV_ITEMTYPE_IOVERTEX}, {L"GeoElement", QV_ITEMTYPE_IOVERTEX},
               {L"mediaentry", QV_ITEMTYPE_MEDIA_ENTRY}, {L"MEDIAENTRY", QV_ITEMTYPE_MEDIA_ENTRY},
               {L"roman", QV_ITEMTYPE_CHANGE},       {L"connection", QV_ITEMTYPE_CONNECTOR},
               {L"songpreset", QV_ITEMTYPE_PRESET},  {L"staffrange", QV_ITEMTYPE_RANGE},
               {L"moviecanvas", QV_ITEMTYPE_CANVAS}, {L"moviecell", QV_ITEMTYPE_CELL},
               {L"mediaclip", QV_ITEMTYPE_CLIP},     {L"notegroup", QV_ITEMTYPE_NOTE_GROUP},
               {L"Media Entry", QV_ITEMTYPE_NONE},   {L" track", QV_ITEMTYPE_NONE},
               {L"track ", QV_ITEMTYPE_NONE},        {L"midi", QV_ITEMTYPE_NONE},
               {L"numesh", QV_ITEMTYPE_NONE},        {L"error", QV_ITEMTYPE_NONE},
               {L"", QV_ITEMTYPE_NONE},              {L"note_treble", QV_ITEMTYPE_NONE}};
  for (const Case& c : cases) EXPECT_EQ(QvItemKeys::Get_eItemType(c.wszWord, nullptr, nullptr), c.eType) << c.wszWord;
  // A null word reads like an unknown one.
  EXPECT_EQ(QvItemKeys::Get_eItemType(nullptr, nullptr, nullptr), QV_ITEMTYPE_NONE);
}

TEST(QvItemKeys, SectionWordsWriteTheirSectionKindOnly) {
  const struct {
    const wchar_t* wszWord;
    int iSection;
  } cases[] = {{L"intro", 0},  {L"Verse", 1},  {L"Pre-Chorus", 2}, {L"prechorus", 2},
               {L"CHORUS", 3}, {L"bridge", 4}, {L"solo", 5},       {L"outro", 6}};
  for (const auto& c : cases) {
    // Neither 99 nor 42 is an expected result, so a kind that is not written, or a track that is,
    // shows up.
    qvSection eSection = Section(99);
    qvSectionTrack eTrack = Track(42);
    EXPECT_EQ(QvItemKeys::Get_eItemType(c.wszWord, &eSection, &eTrack), QV_ITEMTYPE_SECTION) << c.wszWord;
    EXPECT_EQ(eSection, c.iSection) << c.wszWord;
    EXPECT_EQ(eTrack, 42) << c.wszWord;
  }
  // The bare word names the type but no kind, so the value passed in stays.
  qvSection eSection = Section(1);
  EXPECT_EQ(QvItemKeys::Get_eItemType(L"section", &eSection, nullptr), QV_ITEMTYPE_SECTION);
  EXPECT_EQ(eSection, 1);
}

TEST(QvItemKeys, TrackWordsWriteTheirTrackOnly) {
  // Both variables carry over from call to call, so each check also depends on what the previous
  // word left behind.
  qvSection eSection = Section(5);
  qvSectionTrack eTrack = Track(0);
  EXPECT_EQ(QvItemKeys::Get_eItemType(L"note", &eSection, &eTrack), QV_ITEMTYPE_NOTE);
  EXPECT_EQ(eTrack, 0);
  EXPECT_EQ(QvItemKeys::Get_eItemType(L"voxnote", &eSection, &eTrack), QV_ITEMTYPE_NOTE);
  EXPECT_EQ(eTrack, 1);
  EXPECT_EQ(QvItemKeys::Get_eItemType(L"basschord", &eSection, &eTrack), QV_ITEMTYPE_CHORD);
  EXPECT_EQ(eTrack, 6);
  EXPECT_EQ(QvItemKeys::Get_eItemType(L"drums", &eSection, &eTrack), QV_ITEMTYPE_DRUMS);
  EXPECT_EQ(eTrack, 7);
  EXPECT_EQ(QvItemKeys::Get_eItemType(L"lyric", &eSection, &eTrack), QV_ITEMTYPE_TEXT_LINE);
  // The drums left 7 here, so a 0 proves that this word writes its track.
  EXPECT_EQ(eTrack, 0);
  EXPECT_EQ(eSection, 5);
  // A null pointer is simply not written through.
  EXPECT_EQ(QvItemKeys::Get_eItemType(L"melodybass", nullptr, nullptr), QV_ITEMTYPE_MELODY);
}

TEST(QvItemKeys, WriterNamesOfThePerTrackTypesFollowTheTrack) {
  const struct {
    qvItemType eType;
    // The index is the track number, and an empty text means that the type has no word on that
    // track.
    const wchar_t* awszByTrack[8];
  } rows[] = {
      {QV_ITEMTYPE_TEXT_LINE, {L"lyric", L"", L"", L"", L"", L"", L"", L""}},
      {QV_ITEMTYPE_NOTE, {L"", L"voxnote", L"leadnote", L"bassnote", L"", L"", L"", L""}},
      {QV_ITEMTYPE_CHORD, {L"", L"", L"", L"", L"keyboardchord", L"guitarchord", L"basschord", L""}},
      {QV_ITEMTYPE_DRUMS, {L"", L"", L"", L"", L"", L"", L"", L"drums"}},
      {QV_ITEMTYPE_MELODY, {L"", L"melodyvox", L"melodylead", L"melodybass", L"", L"", L"", L""}},
  };
  for (const auto& row : rows)
    for (int t = 0; t < 8; ++t)
      EXPECT_EQ(QvItemKeys::Get_wszItemType(row.eType, Track(t)), row.awszByTrack[t]) << row.eType << " track " << t;
}

TEST(QvItemKeys, EveryWrittenWordReadsBackToItsTypeAndTrack) {
  // Written, deliberately never read.
  const std::set<std::wstring> writeOnly = {L"numesh",       L"modstep", L"modseq",     L"modeler", L"gl_texture",
                                            L"gl_fbo",       L"gl_renderbuf", L"gl_vbo", L"gl_program", L"midi"};
  std::set<std::wstring> seen;
  unsigned nWritten = 0;
  for (unsigned t = 0; t < QV_ITEMTYPE_COUNT; ++t) {
    const qvItemType eType = static_cast<qvItemType>(t);
    for (int k = 0; k < 8; ++k) {
      const std::wstring wszName = QvItemKeys::Get_wszItemType(eType, Track(k));
      if (wszName.empty()) continue;
      // -1 lies outside tracks 0 to 7, so if it is still there after the read, the word carried no
      // track.
      qvSectionTrack eTrack = Track(-1);
      const qvItemType eRead = QvItemKeys::Get_eItemType(wszName.c_str(), nullptr, &eTrack);
      if (writeOnly.count(wszName)) {
        EXPECT_EQ(eRead, QV_ITEMTYPE_NONE) << wszName;
      } else {
        EXPECT_EQ(eRead, eType) << wszName;
        if (eTrack != -1) {
          EXPECT_EQ(eTrack, k) << wszName;
        }
      }
      // A word returned for several tracks is counted once. The 11 per-track words are 1 lyric, 3
      // notes, 3 chords, 1 drums and 3 melodies, so a new written name changes the total below.
      if (seen.insert(wszName).second) ++nWritten;
    }
  }
  // 24 plain names, 10 write-only ones and 11 per-track ones.
  EXPECT_EQ(nWritten, 45u);
}

// Reading and writing are not symmetrical: mediaentry and section are read as types, yet those
// types have no word to write.
TEST(QvItemKeys, TypesWithoutAWriterNameGiveEmpty) {
  for (qvItemType e : {QV_ITEMTYPE_NONE, QV_ITEMTYPE_PROJECT, QV_ITEMTYPE_MEDIA_ENTRY, QV_ITEMTYPE_SECTION,
                       QV_ITEMTYPE_CONNECTOR, QV_ITEMTYPE_CANVAS, QV_ITEMTYPE_DEMO_TASK, QV_ITEMTYPE_IMAGE})
    EXPECT_EQ(QvItemKeys::Get_wszItemType(e, Track(0)), L"") << e;
  // Types with a single word give it whatever the track is.
  EXPECT_EQ(QvItemKeys::Get_wszItemType(QV_ITEMTYPE_NURBSMESH, Track(3)), L"numesh");
  EXPECT_EQ(QvItemKeys::Get_wszItemType(QV_ITEMTYPE_GL_PROGRAM, Track(0)), L"gl_program");
  EXPECT_EQ(QvItemKeys::Get_wszItemType(QV_ITEMTYPE_CHANGE, Track(7)), L"roman");
}

}  // namespace
