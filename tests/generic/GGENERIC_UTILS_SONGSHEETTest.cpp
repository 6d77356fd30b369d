/*
 * Checks the word lists that autocompletion offers for the cells of a song sheet's text elements,
 * along with the order of those elements and their cell counts. The tests fetch a list through one
 * helper, which also checks the returned count, then compare entries with the names QvMusicUtils
 * gives for the same enum values. Several lists are indexed by enum value, so an entry's position
 * matters as much as its text. Tempo entries also depend on the installed QvGenericHost, and tonic
 * entries on the static sign switch in QvMusicUtils, so both are replaced only within a scope.
 */
#include "generic/base/GGENERIC_HOST.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using G = QvGenericUtils;
using Entries = std::vector<std::wstring>;

// The list starts with a stale entry, so a call that appends, or returns early without clearing,
// shows up as an extra item in the caller's comparison.
Entries Complete(qvTextElement e, unsigned ziCell) {
  Entries v = {L"left over"};
  const unsigned n = G::Get_nAutoCompleteEntries(e, ziCell, v);
  EXPECT_EQ(n, v.size());
  return v;
}

TEST(QvGenericUtilsSongSheet, ElementOrderAndCellCounts) {
  EXPECT_EQ(G::Get_eNextTextElement(QV_TEXTELEMENT_TEMPO), QV_TEXTELEMENT_SECTION);
  EXPECT_EQ(G::Get_eNextTextElement(QV_TEXTELEMENT_SECTION), QV_TEXTELEMENT_HARMONY);
  EXPECT_EQ(G::Get_eNextTextElement(QV_TEXTELEMENT_HARMONY), QV_TEXTELEMENT_CHORD);
  // Lyrics follow themselves, so repeated steps end there instead of running past the last
  // element.
  EXPECT_EQ(G::Get_eNextTextElement(QV_TEXTELEMENT_LYRICS), QV_TEXTELEMENT_LYRICS);
  EXPECT_EQ(G::Get_eNextTextElement(QV_TEXTELEMENT_BPM_DIAGRAM), QV_TEXTELEMENT_LYRICS);
  // Indexed by enum value. An element added to the enum without a number here gets 0 from the
  // array initialisation and fails unless it really has no cells.
  const unsigned anCells[QV_TEXTELEMENT_COUNT] = {2, 1, 3, 3, 3, 3, 3, 4, 2, 1, 1, 1, 1, 1};
  for (int v = 0; v < QV_TEXTELEMENT_COUNT; ++v)
    EXPECT_EQ(G::Get_nTextCells(static_cast<qvTextElement>(v)), anCells[v]) << G::Get_wszTextElement(static_cast<qvTextElement>(v));
  EXPECT_EQ(G::Get_nTextCells(QV_TEXTELEMENT_COUNT), 0u);
}

TEST(QvGenericUtilsSongSheet, CellsWithoutEntriesClearTheList) {
  EXPECT_TRUE(Complete(QV_TEXTELEMENT_LYRICS, 0).empty());
  EXPECT_TRUE(Complete(QV_TEXTELEMENT_COMMENT, 0).empty());
  EXPECT_TRUE(Complete(QV_TEXTELEMENT_TEMPO, 2).empty());
  EXPECT_TRUE(Complete(QV_TEXTELEMENT_SECTION, 1).empty());
  // The largest cell count in the table above is 4, so index 7 lies past the cells of every
  // element and must give an empty list, not an error.
  EXPECT_TRUE(Complete(QV_TEXTELEMENT_DRUMS, 7).empty());
  EXPECT_TRUE(Complete(QV_TEXTELEMENT_COUNT, 0).empty());
  EXPECT_EQ(Complete(QV_TEXTELEMENT_DRUMS, 0), Entries{L"drums"});
  EXPECT_EQ(Complete(QV_TEXTELEMENT_TEMPO, 1), Entries{L"4/4"});
}

// A stand-in for the document root's tempo, so the vocabulary is tested on its own.
class QvTempoHost : public QvGenericHost {
public:
  unsigned Get_nActiveBpm_CONTEXT() override { return 123; }
};

TEST(QvGenericUtilsSongSheet, TempoEntriesCentreOnTheContextTempo) {
  const Entries v = [&] {
    // The lambda ends the host's scope straight after the one call, while the list it returns can
    // still be const.
    const QvScopedHost<QvGenericHost> scopedGenericHost(boost::make_shared<QvTempoHost>());
    return Complete(QV_TEXTELEMENT_TEMPO, 0);
  }();
  std::vector<unsigned> vnExpected;
  unsigned zi = 0;
  // The expected numbers come from the same tempo, 123, that the host reports. The literal checks
  // below keep two equally wrong lists from passing.
  QvMusicUtils::Get_vnPopupBpmEntries(123, vnExpected, &zi);
  // Fatal on a mismatch, because the loop indexes both lists by the same i.
  ASSERT_EQ(v.size(), vnExpected.size());
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], std::to_wstring(vnExpected[i]));
  EXPECT_NE(std::find(v.begin(), v.end(), L"123"), v.end());
  EXPECT_NE(std::find(v.begin(), v.end(), L"280"), v.end());
  EXPECT_NE(std::find(v.begin(), v.end(), L"40"), v.end());
}

TEST(QvGenericUtilsSongSheet, SectionAndHarmonyEntries) {
  const Entries vSections = Complete(QV_TEXTELEMENT_SECTION, 0);
  ASSERT_EQ(vSections.size(), 7u);
  EXPECT_EQ(vSections.front(), QvMusicUtils::Get_wszSection(QV_SECTION_INTRO, false));
  EXPECT_EQ(vSections.back(), QvMusicUtils::Get_wszSection(QV_SECTION_OUTRO, false));

  const Entries vTonics = Complete(QV_TEXTELEMENT_HARMONY, 0);
  ASSERT_EQ(vTonics.size(), 21u);
  EXPECT_EQ(vTonics[QV_TONIC_C], QvMusicUtils::Get_wszTonic(QV_TONIC_C, true, QvMusicUtils::m_bUnicode));
  EXPECT_EQ(vTonics[QV_TONIC_F_FLAT], QvMusicUtils::Get_wszTonic(QV_TONIC_F_FLAT, true, QvMusicUtils::m_bUnicode));
  // The sign switch is followed.
  const bool bUnicode = QvMusicUtils::m_bUnicode;
  {
    // bUnicode was saved before the flip, so it still names the original setting inside this scope
    // and after it.
    const QvScopedValue scopedUnicode(QvMusicUtils::m_bUnicode, !bUnicode);
    EXPECT_EQ(Complete(QV_TEXTELEMENT_HARMONY, 0)[QV_TONIC_B_FLAT],
              QvMusicUtils::Get_wszTonic(QV_TONIC_B_FLAT, true, !bUnicode));
  }
  // With the switch restored, the flat must differ from the flipped spelling, which a list cached
  // during the scope would not.
  EXPECT_NE(Complete(QV_TEXTELEMENT_HARMONY, 0)[QV_TONIC_B_FLAT],
            QvMusicUtils::Get_wszTonic(QV_TONIC_B_FLAT, true, !bUnicode));

  const Entries vModes = Complete(QV_TEXTELEMENT_HARMONY, 1);
  ASSERT_EQ(vModes.size(), 7u);
  EXPECT_EQ(vModes[QV_MODE_DORIAN], QvMusicUtils::Get_wszMode(QV_MODE_DORIAN, true));
  const Entries vDegrees = Complete(QV_TEXTELEMENT_HARMONY, 2);
  ASSERT_EQ(vDegrees.size(), 8u);
  EXPECT_EQ(vDegrees[QV_DEGREE_VII], QvMusicUtils::Get_wszDegree(QV_DEGREE_VII, true));
}

TEST(QvGenericUtilsSongSheet, ChordAndMelodyEntries) {
  const Entries vInstruments = Complete(QV_TEXTELEMENT_CHORD, 0);
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
  // two macro arguments.
  EXPECT_EQ(vInstruments, (Entries{L"Gtr", L"Kb"}));
  // Cell 1 of chords and of melodies must both offer the full list of sounds.
  for (const auto& cell : {std::make_pair(QV_TEXTELEMENT_CHORD, 1u), std::make_pair(QV_TEXTELEMENT_MELODY, 1u)}) {
    const Entries vSounds = Complete(cell.first, cell.second);
    ASSERT_EQ(vSounds.size(), 128u) << "the 128 General MIDI sounds, no more";
    EXPECT_EQ(vSounds.front(), L"Acoustic Piano");
    EXPECT_EQ(vSounds.back(), L"Gunshot");
    EXPECT_EQ(std::count(vSounds.begin(), vSounds.end(), std::wstring()), 0);
  }
  const Entries vMelodies = Complete(QV_TEXTELEMENT_MELODY, 0);
  ASSERT_EQ(vMelodies.size(), 3u);
  EXPECT_EQ(vMelodies[QV_MELODY_BASSLINE], QvMusicUtils::Get_wszMelody(QV_MELODY_BASSLINE, true));
}

TEST(QvGenericUtilsSongSheet, PatternEntries) {
  const Entries vChordPatterns = Complete(QV_TEXTELEMENT_CHORD, 2);
  ASSERT_EQ(vChordPatterns.size(), 23u);
  EXPECT_EQ(vChordPatterns.front(), QvMusicUtils::Get_wszChordPattern(QV_CHORDPATTERN_UNASSIGNED));
  // With 23 entries counted from 0, the last pattern has value 22.
  EXPECT_EQ(vChordPatterns.back(), QvMusicUtils::Get_wszChordPattern(static_cast<qvChordPattern>(22)));
  const Entries vRhythms = Complete(QV_TEXTELEMENT_MELODY, 2);
  ASSERT_EQ(vRhythms.size(), 13u);
  EXPECT_EQ(vRhythms.back(), QvMusicUtils::Get_wszMelodyRhythm(QV_MELODYRHYTHM_USER));
  const Entries vPitches = Complete(QV_TEXTELEMENT_MELODY, 3);
  ASSERT_EQ(vPitches.size(), 9u);
  EXPECT_EQ(vPitches.front(), QvMusicUtils::Get_wszMelodyPitch(QV_MELODYPITCH_ROOT));
  const Entries vDrums = Complete(QV_TEXTELEMENT_DRUMS, 1);
  ASSERT_EQ(vDrums.size(), 24u);
  EXPECT_EQ(vDrums.back(), QvMusicUtils::Get_wszDrumsPattern(QV_DRUMSPATTERN_USER, false));
  // An entry from the middle catches a list whose ends are right but whose order strays from the
  // enum.
  EXPECT_EQ(vDrums[5], QvMusicUtils::Get_wszDrumsPattern(static_cast<qvDrumsPattern>(5), false));
  // Pointers let the loop visit the four lists without copying them; an empty string would mean a
  // pattern without a name.
  for (const Entries* pv : {&vChordPatterns, &vRhythms, &vPitches, &vDrums})
    EXPECT_EQ(std::count(pv->begin(), pv->end(), std::wstring()), 0);
}

}  // namespace
