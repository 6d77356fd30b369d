// The song-sheet cells of QvGenericUtils: the order in which an editor walks the text elements,
// how many cells each has, and the completions each cell offers, taken from the music vocabulary.
#include "generic/base/GGENERIC_UTILS.h"

#include "generic/base/GGENERIC_HOST.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace {

struct qvTextElementRow {
  qvTextElement eNext;
  unsigned nCells;
};

const qvTextElementRow kTextElements[QV_TEXTELEMENT_COUNT] = {
    {QV_TEXTELEMENT_SECTION, 2},  // Tempo
    {QV_TEXTELEMENT_HARMONY, 1},  // Section
    {QV_TEXTELEMENT_LYRICS, 3},   // Guitar Diagram
    {QV_TEXTELEMENT_LYRICS, 3},   // Keyboard Diagram
    {QV_TEXTELEMENT_CHORD, 3},    // Harmony
    {QV_TEXTELEMENT_LYRICS, 3},   // Chord
    {QV_TEXTELEMENT_LYRICS, 3},   // Lyrics
    {QV_TEXTELEMENT_LYRICS, 4},   // Melody
    {QV_TEXTELEMENT_LYRICS, 2},   // Drums
    {QV_TEXTELEMENT_LYRICS, 1},   // Comment
    {QV_TEXTELEMENT_LYRICS, 1},   // Title
    {QV_TEXTELEMENT_LYRICS, 1},   // Author
    {QV_TEXTELEMENT_LYRICS, 1},   // Publisher
    {QV_TEXTELEMENT_LYRICS, 1},   // BPM Diagram
};

const qvTextElementRow* Row(qvTextElement e) {
  const int i = static_cast<int>(e);
  return (i >= 0 && i < QV_TEXTELEMENT_COUNT) ? &kTextElements[i] : nullptr;
}

// Appends name(v) for v in [0, nCount).
template <typename E, typename NameFn>
void AddNames(int nCount, NameFn name, std::vector<std::wstring>& vwszEntries) {
  for (int v = 0; v < nCount; ++v) vwszEntries.push_back(name(static_cast<E>(v)));
}

void AddGMSounds(std::vector<std::wstring>& vwszEntries) {
  AddNames<qvGMSound>(QV_GMSOUND_COUNT, [](qvGMSound e) { return QvMusicUtils::Get_wszGMSound(e); }, vwszEntries);
}

}  // namespace

qvTextElement QvGenericUtils::Get_eNextTextElement(qvTextElement eElement) {
  const qvTextElementRow* pRow = Row(eElement);
  return pRow ? pRow->eNext : QV_TEXTELEMENT_LYRICS;
}

unsigned QvGenericUtils::Get_nTextCells(qvTextElement eElement) {
  const qvTextElementRow* pRow = Row(eElement);
  return pRow ? pRow->nCells : 0u;
}

namespace {

// A tempo cell offers the tempos around the active one; a meter cell, 4/4.
void Add_TempoEntries(unsigned ziCell, std::vector<std::wstring>& vwszEntries) {
  if (ziCell == 0) {
    std::vector<unsigned> vnTempos;
    unsigned ziCurrent = 0;
    QvMusicUtils::Get_vnPopupBpmEntries(QvGenericHost::Get_spGenericHost()->Get_nActiveBpm_CONTEXT(), vnTempos,
                                        &ziCurrent);
    for (unsigned n : vnTempos) vwszEntries.push_back(std::to_wstring(n));
  } else if (ziCell == 1) {
    vwszEntries.push_back(QvMusicUtils::Get_wszMeter(QV_METER_BEATS_DEFAULT, QV_METER_UNIT_DEFAULT));
  }
}

// A section cell offers the section names.
void Add_SectionEntries(unsigned ziCell, std::vector<std::wstring>& vwszEntries) {
  if (ziCell == 0)
    AddNames<qvSection>(
        QV_SECTION_COUNT, [](qvSection e) { return QvMusicUtils::Get_wszSection(e, false); }, vwszEntries);
}

// A harmony row offers tonics, then modes, then degrees.
void Add_HarmonyEntries(unsigned ziCell, std::vector<std::wstring>& vwszEntries) {
  if (ziCell == 0) {
    const bool bUnicode = QvMusicUtils::m_bUnicode;
    for (int v = 0; v < QV_TONIC_COUNT; ++v)
      vwszEntries.push_back(QvMusicUtils::Get_wszTonic(static_cast<qvTonic>(v), true, bUnicode));
  } else if (ziCell == 1) {
    AddNames<qvMode>(
        QV_MODE_COUNT, [](qvMode e) { return QvMusicUtils::Get_wszMode(e, true); }, vwszEntries);
  } else if (ziCell == 2) {
    AddNames<qvDegree>(
        QV_DEGREE_COUNT, [](qvDegree e) { return QvMusicUtils::Get_wszDegree(e, true); }, vwszEntries);
  }
}

// A chord row offers the instruments, the General MIDI sounds, then the patterns.
void Add_ChordEntries(unsigned ziCell, std::vector<std::wstring>& vwszEntries) {
  if (ziCell == 0) {
    // Bass chords are not written on a song sheet.
    vwszEntries.push_back(QvMusicUtils::Get_wszChordInstrument(QV_CHORDINSTRUMENT_GUITAR, true));
    vwszEntries.push_back(QvMusicUtils::Get_wszChordInstrument(QV_CHORDINSTRUMENT_KEYBOARD, true));
  } else if (ziCell == 1) {
    AddGMSounds(vwszEntries);
  } else if (ziCell == 2) {
    AddNames<qvChordPattern>(
        QV_CHORDPATTERN_COUNT, [](qvChordPattern e) { return QvMusicUtils::Get_wszChordPattern(e); }, vwszEntries);
  }
}

// A melody row offers the melodies, the sounds, the rhythms, then the pitches.
void Add_MelodyEntries(unsigned ziCell, std::vector<std::wstring>& vwszEntries) {
  if (ziCell == 0) {
    AddNames<qvMelody>(
        QV_MELODY_COUNT, [](qvMelody e) { return QvMusicUtils::Get_wszMelody(e, true); }, vwszEntries);
  } else if (ziCell == 1) {
    AddGMSounds(vwszEntries);
  } else if (ziCell == 2) {
    AddNames<qvMelodyRhythm>(
        QV_MELODYRHYTHM_COUNT, [](qvMelodyRhythm e) { return QvMusicUtils::Get_wszMelodyRhythm(e); }, vwszEntries);
  } else if (ziCell == 3) {
    AddNames<qvMelodyPitch>(
        QV_MELODYPITCH_COUNT, [](qvMelodyPitch e) { return QvMusicUtils::Get_wszMelodyPitch(e); }, vwszEntries);
  }
}

// A drums row offers "drums", then the patterns.
void Add_DrumsEntries(unsigned ziCell, std::vector<std::wstring>& vwszEntries) {
  if (ziCell == 0) {
    vwszEntries.push_back(L"drums");
  } else if (ziCell == 1) {
    AddNames<qvDrumsPattern>(
        QV_DRUMSPATTERN_COUNT, [](qvDrumsPattern e) { return QvMusicUtils::Get_wszDrumsPattern(e, false); },
        vwszEntries);
  }
}

}  // namespace

unsigned QvGenericUtils::Get_nAutoCompleteEntries(qvTextElement eElement, unsigned ziCell,
                                                  std::vector<std::wstring>& vwszEntries) {
  vwszEntries.clear();
  switch (eElement) {
    case QV_TEXTELEMENT_TEMPO:
      Add_TempoEntries(ziCell, vwszEntries);
      break;
    case QV_TEXTELEMENT_SECTION:
      Add_SectionEntries(ziCell, vwszEntries);
      break;
    case QV_TEXTELEMENT_HARMONY:
      Add_HarmonyEntries(ziCell, vwszEntries);
      break;
    case QV_TEXTELEMENT_CHORD:
      Add_ChordEntries(ziCell, vwszEntries);
      break;
    case QV_TEXTELEMENT_MELODY:
      Add_MelodyEntries(ziCell, vwszEntries);
      break;
    case QV_TEXTELEMENT_DRUMS:
      Add_DrumsEntries(ziCell, vwszEntries);
      break;
    default:
      break;
  }
  return static_cast<unsigned>(vwszEntries.size());
}
