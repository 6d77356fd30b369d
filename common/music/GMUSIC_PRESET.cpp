// The music preset item and the table of the ten built-in arrangements.
#include "music/GMUSIC_PRESET.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

namespace {

using Values = QvMusicPreset::Values;

// Rows: Lyrics, Vox Melody, Lead Melody, Bass Line, Kb Chords, Gtr Chords, Bass Chords, Drums.
// Columns: pattern A, pattern B, fill A, fill B, unused, program, gain, pan.
const Values& UnassignedValues() {
  // Built on the first call and kept until the process ends, so the reference stays valid. Read
  // across a row: the bass line plays pattern 6, changes to pattern 1 for the fill, and uses
  // program 33 with gain and pan 127.
  static const Values s_k = {{{0, 0, 0, 0, 0, 24, 127, 127},
                              {2, 0, 0, 0, 0, 40, 127, 127},
                              {0, 0, 0, 0, 0, 30, 127, 127},
                              {6, 0, 1, 0, 0, 33, 127, 127},
                              {0, 0, 0, 0, 0, 49, 127, 127},
                              {8, 0, 9, 0, 0, 28, 127, 127},
                              {8, 0, 9, 0, 0, 28, 127, 127},
                              {2, 0, 7, 0, 0, 12, 127, 127}}};
  return s_k;
}

// Shares its patterns and programs with the unassigned table and differs in the mix alone. Gain
// and pan go past 127 here (194, 209, 191), so these columns must not be taken for 7-bit MIDI
// values.
const Values& BasicGuitarValues() {
  static const Values s_k = {{{0, 0, 0, 0, 0, 24, 127, 127},
                              {2, 0, 0, 0, 0, 40, 127, 127},
                              {0, 0, 0, 0, 0, 30, 127, 127},
                              {6, 0, 1, 0, 0, 33, 194, 127},
                              {0, 0, 0, 0, 0, 49, 127, 191},
                              {8, 0, 9, 0, 0, 28, 209, 60},
                              {8, 0, 9, 0, 0, 28, 209, 60},
                              {2, 0, 7, 0, 0, 12, 127, 127}}};
  return s_k;
}

// The one table whose keyboard chords have a pattern of their own, 10, with no fill pattern beside
// it.
const Values& AlbertiValues() {
  static const Values s_k = {{{0, 0, 0, 0, 0, 24, 127, 127},
                              {0, 0, 0, 0, 0, 40, 127, 127},
                              {0, 0, 0, 0, 0, 30, 127, 127},
                              {9, 0, 9, 0, 0, 33, 194, 127},
                              {10, 0, 0, 0, 0, 0, 209, 191},
                              {9, 0, 9, 0, 0, 24, 127, 60},
                              {9, 0, 9, 0, 0, 24, 127, 60},
                              {3, 0, 7, 0, 0, 12, 127, 127}}};
  return s_k;
}

// Fill A repeats pattern A in each row (6 and 6, 11 and 11, 9 and 9), so the fill names no new
// pattern.
const Values& FingerPickValues() {
  static const Values s_k = {{{0, 0, 0, 0, 0, 24, 127, 127},
                              {0, 0, 0, 0, 0, 40, 127, 127},
                              {0, 0, 0, 0, 0, 30, 127, 127},
                              {6, 0, 6, 0, 0, 34, 194, 127},
                              {0, 0, 0, 0, 0, 0, 127, 191},
                              {11, 0, 11, 0, 0, 24, 209, 60},
                              {11, 0, 11, 0, 0, 24, 209, 60},
                              {9, 0, 9, 0, 0, 12, 127, 127}}};
  return s_k;
}

// Rock Electric and every preset after it.
const Values& RockValues() {
  // Equal to the unassigned table except for the two chord rows, which play pattern 1 instead of
  // 8.
  static const Values s_k = {{{0, 0, 0, 0, 0, 24, 127, 127},
                              {2, 0, 0, 0, 0, 40, 127, 127},
                              {0, 0, 0, 0, 0, 30, 127, 127},
                              {6, 0, 1, 0, 0, 33, 127, 127},
                              {0, 0, 0, 0, 0, 49, 127, 127},
                              {1, 0, 9, 0, 0, 28, 127, 127},
                              {1, 0, 9, 0, 0, 28, 127, 127},
                              {2, 0, 7, 0, 0, 12, 127, 127}}};
  return s_k;
}

// Holds a function rather than the values, so a table is built when the presets are first asked
// for and not during static initialisation.
struct PresetRow {
  const wchar_t* wszName;
  const Values& (*pValues)();
};

// The built-in presets in kind order. Their item names differ from the menu names of
// QvMusicUtils::Get_wszMusicPreset for presets 1, 4 and 6; files store these.
const PresetRow kPresets[QV_MUSICPRESET_COUNT] = {
    {L"Unassigned", &UnassignedValues},  {L"Basic Guitar", &BasicGuitarValues},
    {L"Alberti KB On Bass", &AlbertiValues}, {L"FingerPick Gtr On Piano", &FingerPickValues},
    {L"Rock Electric", &RockValues},     {L"Dance", &RockValues},
    {L"HipHop", &RockValues},            {L"Jazz Acoustic", &RockValues},
    {L"Jazz Electric", &RockValues},     {L"User", &RockValues}};

}  // namespace

// Entry k is the preset of kind k. Being empty is what marks the table as not yet built, so
// nothing else may add to it first.
std::vector<boost::shared_ptr<QvMusicPreset>> QvMusicPreset::s_vspMusicPresets;

// The members get their first values in Reset, so a new member has to be set there too.
QvMusicPreset::QvMusicPreset(qvMusicPreset ePreset, const wchar_t* wszName) : QvItem(QV_ITEMTYPE_PRESET) {
  Reset(ePreset, wszName);
}

// The item base is built afresh with its type and takes nothing from the source.
QvMusicPreset::QvMusicPreset(const QvMusicPreset& source) : QvItem(QV_ITEMTYPE_PRESET) {
  Reset(source.m_ePreset, nullptr);
  CopyValues(source);
}

// Copies the preset's own fields and leaves the item base alone; unlike the setters it does not
// mark the preset modified.
QvMusicPreset& QvMusicPreset::operator=(const QvMusicPreset& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

void QvMusicPreset::Reset(qvMusicPreset ePreset, const wchar_t* wszName) {
  m_wszName = wszName ? wszName : L"";
  m_ePreset = ePreset;
  m_iExtended = 0;
  m_bSpreadVoicing = false;
  for (auto& aRow : m_aValues) aRow.fill(0);
  m_bbox.Reset();
}

// A field added to the class must be listed here, or copies and assignments lose it without
// notice.
void QvMusicPreset::CopyValues(const QvMusicPreset& source) {
  m_wszName = source.m_wszName;
  m_ePreset = source.m_ePreset;
  m_aValues = source.m_aValues;
  m_iExtended = source.m_iExtended;
  m_bSpreadVoicing = source.m_bSpreadVoicing;
  m_bbox = source.m_bbox;
}

boost::shared_ptr<QvItem> QvMusicPreset::Get_spNewCopy() { return NewCopy_As<QvMusicPreset>(); }

// False means an empty pointer only. An item of another type gives true with nothing copied, so
// true does not prove that the values changed.
bool QvMusicPreset::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != Get_eItemType()) return true;
  if (const boost::shared_ptr<QvMusicPreset> spPreset = boost::dynamic_pointer_cast<QvMusicPreset>(spItem))
    *this = *spPreset;
  return true;
}

// 0 is also a valid entry, so a caller cannot tell an outside index from a stored 0.
std::int32_t QvMusicPreset::Get_iValue(int ziTrack, int ziValue) const {
  if (ziTrack < 0 || ziTrack >= kTracks || ziValue < 0 || ziValue >= kValues) return 0;
  return m_aValues[ziTrack][ziValue];
}

// Writes straight into the table without marking the preset modified, as the three setters below
// do; a caller that needs the mark sets it itself.
void QvMusicPreset::Set_iValue(int ziTrack, int ziValue, std::int32_t iValue) {
  if (ziTrack < 0 || ziTrack >= kTracks || ziValue < 0 || ziValue >= kValues) return;
  m_aValues[ziTrack][ziValue] = iValue;
}

// Changes the kind alone: name and values stay those of the old kind. The early return keeps an
// unchanged value from marking the preset.
void QvMusicPreset::Set_ePreset(qvMusicPreset ePreset) {
  if (m_ePreset == ePreset) return;
  m_ePreset = ePreset;
  Set_bModified(true);
}

void QvMusicPreset::Set_iExtended(std::int32_t iExtended) {
  if (m_iExtended == iExtended) return;
  m_iExtended = iExtended;
  Set_bModified(true);
}

void QvMusicPreset::Set_bSpreadVoicing(bool bSpread) {
  if (m_bSpreadVoicing == bSpread) return;
  m_bSpreadVoicing = bSpread;
  Set_bModified(true);
}

// The first call builds all ten presets, whichever kind is asked for, and later calls only look
// one up.
boost::shared_ptr<QvMusicPreset> QvMusicPreset::Get_spMusicPreset(qvMusicPreset ePreset) {
  if (s_vspMusicPresets.empty()) {
    for (int zi = 0; zi < QV_MUSICPRESET_COUNT; ++zi) {
      const boost::shared_ptr<QvMusicPreset> spPreset =
          boost::make_shared<QvMusicPreset>(static_cast<qvMusicPreset>(zi), kPresets[zi].wszName);
      // Has to follow the constructor, whose Reset zeroes the values. It copies the array, so
      // presets that share RockValues can change separately.
      spPreset->m_aValues = kPresets[zi].pValues();
      s_vspMusicPresets.push_back(spPreset);
    }
  }
  const int zi = static_cast<int>(ePreset);
  // Tested while still signed: -1 or 10 gives an empty pointer, and 2 gives the Alberti preset.
  if (zi < 0 || zi >= static_cast<int>(s_vspMusicPresets.size())) return {};
  // This is the table's own object, so a change made through it shows for every later caller. Take
  // a copy before editing.
  return s_vspMusicPresets[static_cast<std::size_t>(zi)];
}
