// The names of the instrument side of the 3D scene: 3D instrument models, the keyboard, guitar and
// bass models lessons choose, finishing options of stringed instruments, camera focus presets and
// the hand model. Each function keeps its own table, filled on first use and only read afterwards.
#include <cstddef>

#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_UTILS.h"

namespace {

// A value past the end of its table (from a damaged document, say) gives "" instead of reading off it.
template <std::size_t N>
std::wstring NameOf(const std::wstring (&names)[N], int e) {
  // Unlike RowOf in GGEO_UTILS.cpp, which falls back to row 0, a stray value gives no name at all,
  // so it cannot pass for a real one.
  if (e < 0 || static_cast<std::size_t>(e) >= N) return std::wstring();
  return names[e];
}

// Two texts per value, side by side: the flag picks the second.
template <std::size_t N>
std::wstring PairNameOf(const std::wstring (&names)[N], int e, bool bSecond) {
  // An odd number of texts would shift every pair after the gap, so it stops the build.
  static_assert(N % 2 == 0, "two texts per value");
  // The limit is the number of pairs, not of texts: 24 texts allow the values 0 to 11.
  if (e < 0 || static_cast<std::size_t>(e) >= N / 2) return std::wstring();
  // Value e owns the texts 2e and 2e + 1. In the keyboard presets, value 3 with the flag reads
  // text 7, "QV_KEYBOARD_FOCUS_OCTAVE_1".
  return names[2 * e + (bSecond ? 1 : 0)];
}

// A model's two names from its instrument's row: the flag picks the other one (the keyboard's full
// name, a neck's short one); "" past the models.
std::wstring ModelName(qvInstrument eInstrument, int ziModel, bool bFlag) {
  const QvInstrumentKind& kind = QvInstrumentKind::Of(eInstrument);
  // The sign is tested before the cast to unsigned, and both tests come before pModels is indexed,
  // as that array has only nModels entries.
  if (ziModel < 0 || static_cast<unsigned>(ziModel) >= kind.nModels) return std::wstring();
  const QvInstrumentModel& model = kind.pModels[ziModel];
  const wchar_t* wsz = bFlag ? model.wszOtherName : model.wszName;
  // A row may leave a name null, and a std::wstring must not be built from a null pointer, so null
  // becomes the empty text.
  return wsz ? wsz : L"";
}

}  // namespace

std::wstring QvGeoUtils::Get_wszInstrument(qvInstrument e) {
  const int i = static_cast<int>(e);
  // The range is tested first, so an unknown instrument gives an empty name instead of whatever
  // row Of would pick for it.
  return i >= 0 && i < QV_INSTRUMENT_COUNT ? QvInstrumentKind::Of(e).wszName : L"";
}

// "Right Hand " ends in a blank: progress texts and stored presets carry it so.
std::wstring QvGeoUtils::Get_wszGeoInstrument(qvGeoInstrument e) {
  // The test comes before the row is fetched, so a value outside the enumeration never borrows the
  // name of another model.
  if (e < 0 || static_cast<unsigned>(e) >= QV_NUM_GEO_INSTRUMENTS) return std::wstring();
  return QvInstrumentKind::Get_GeoModel(e).wszName;
}

// The enum value is used directly as the model's index in the keyboard's row, so qvKeyboardModel
// and that row must keep the same order. The guitar and bass functions below work the same way
// with their own rows.
std::wstring QvGeoUtils::Get_wszKeyboardModel(qvKeyboardModel e, bool bFlag) {
  return ModelName(QV_INSTRUMENT_KEYBOARD, static_cast<int>(e), bFlag);
}

std::wstring QvGeoUtils::Get_wszGuitarModel(qvGuitarModel e, bool bFlag) {
  return ModelName(QV_INSTRUMENT_GUITAR, static_cast<int>(e), bFlag);
}

std::wstring QvGeoUtils::Get_wszBassModel(qvBassModel e, bool bFlag) {
  return ModelName(QV_INSTRUMENT_BASS, static_cast<int>(e), bFlag);
}

// The enum value is the position in the table. A new scheme needs its name at the matching place,
// or it and the ones after it read the wrong text or none.
std::wstring QvGeoUtils::Get_wszStringedScheme(qvStringedScheme e) {
  static const std::wstring s_names[] = {L"White On Maple",         L"White On Rosewood",
                                         L"Black On Maple",         L"Black On Rosewood",
                                         L"Reverse Black On Maple", L"Reverse Black On Rosewood",
                                         L"Vintage Amber",   L"Acoustic Light",
                                         L"Acoustic Dark"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszStringedFinish(qvStringedFinish e) {
  static const std::wstring s_names[] = {L"Solid", L"Solid Metallic", L"Sunburst"};
  return NameOf(s_names, e);
}

// Value 1 gives "Gold"; 3 and above give an empty text.
std::wstring QvGeoUtils::Get_wszStringedHardware(qvStringedHardware e) {
  static const std::wstring s_names[] = {L"Chrome", L"Gold", L"Black"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszStringedDots(qvStringedDots e) {
  static const std::wstring s_names[] = {L"Shaded Blue", L"Flat Red"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoString(qvGeoString e) {
  static const std::wstring s_names[] = {L"Surface", L"Curve"};
  return NameOf(s_names, e);
}

// The names must stay in the order of qvGuitarCrossSection, as the lookup goes by position alone.
std::wstring QvGeoUtils::Get_wszGuitarCrossSection(qvGuitarCrossSection e) {
  static const std::wstring s_names[] = {L"Headstock", L"Neck", L"Fret", L"Body", L"Button"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszFretboard(qvFretboard e) {
  static const std::wstring s_names[] = {L"Mahogany", L"Maple"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszKeyboardFocus(qvKeyboardFocus e, bool bConstantName) {
  static const std::wstring s_names[] = {
      L"All Iso Left",       L"QV_KEYBOARD_FOCUS_ALL_ISO_LEFT",
      L"All Iso Right",      L"QV_KEYBOARD_FOCUS_ALL_ISO_RIGHT",
      L"All Top Horizontal", L"QV_KEYBOARD_FOCUS_ALL_TOP_HORZ",
      L"Octave 1",           L"QV_KEYBOARD_FOCUS_OCTAVE_1",
      L"Octave 2",           L"QV_KEYBOARD_FOCUS_OCTAVE_2",
      L"Octave 3",           L"QV_KEYBOARD_FOCUS_OCTAVE_3",
      L"Octave 4",           L"QV_KEYBOARD_FOCUS_OCTAVE_4",
      L"Octave 5",           L"QV_KEYBOARD_FOCUS_OCTAVE_5",
      L"Octave 6",           L"QV_KEYBOARD_FOCUS_OCTAVE_6",
      L"Octave 7",           L"QV_KEYBOARD_FOCUS_OCTAVE_7",
      L"All Top Horz High",  L"QV_KEYBOARD_FOCUS_ALL_TOP_HORZ_HIGH",
      L"Preview",            L"QV_KEYBOARD_FOCUS_PREVIEW"};
  // Twelve presets with two texts each make 24. A preset added to the enumeration without both its
  // texts fails to compile here.
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == 2 * QV_NUM_KEYBOARD_FOCUSES, "two names per preset");
  return PairNameOf(s_names, e, bConstantName);
}

// The fret ranges overlap, so a fret does not settle the preset: fret 13 lies in both "Neck Frets
// 9 to 14" and "Neck Frets 12 to 17". "Preview" has to stay last, because Get_wszInstrumentFocus
// uses the last preset for numbers that are too large.
std::wstring QvGeoUtils::Get_wszStringedFocus(qvStringedFocus e, bool bConstantName) {
  static const std::wstring s_names[] = {
      L"All Iso Neck High",    L"QV_STRINGED_FOCUS_ALL_ISO_NECK_HIGH",
      L"All Iso Body High",    L"QV_STRINGED_FOCUS_ALL_ISO_BODY_HIGH",
      L"All Iso Neck Low",     L"QV_STRINGED_FOCUS_ALL_ISO_NECK_LOW",
      L"All Iso Body Low",     L"QV_STRINGED_FOCUS_ALL_ISO_BODY_LOW",
      L"All Horizontal",       L"QV_STRINGED_FOCUS_ALL_HORZ",
      L"All Vertical",         L"QV_STRINGED_FOCUS_ALL_VERT",
      L"All Neck",             L"QV_STRINGED_FOCUS_ALL_NECK",
      L"All Body",             L"QV_STRINGED_FOCUS_ALL_BODY",
      L"Neck Frets 0 to 5",    L"QV_STRINGED_FOCUS_NECK_0_5",
      L"Neck Frets 5 to 9",    L"QV_STRINGED_FOCUS_NECK_5_9",
      L"Neck Frets 9 to 14",   L"QV_STRINGED_FOCUS_NECK_9_14",
      L"Neck Frets 12 to 17",  L"QV_STRINGED_FOCUS_NECK_12_17",
      L"Neck Frets 17 to 24",  L"QV_STRINGED_FOCUS_NECK_17_24",
      L"All Neck - High",      L"QV_STRINGED_FOCUS_ALL_NECK_HIGH",
      L"All Body - High",      L"QV_STRINGED_FOCUS_ALL_BODY_HIGH",
      L"Neck Frets AutoTrack", L"QV_STRINGED_FOCUS_AUTOTRACK",
      L"Preview",              L"QV_STRINGED_FOCUS_PREVIEW"};
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == 2 * QV_NUM_STRINGED_FOCUSES, "two names per preset");
  return PairNameOf(s_names, e, bConstantName);
}

// Because the joint and bone tables file the wrist and forearm under the thumb, an ulna joint
// turned into its finger and named here reads "Thumb".
std::wstring QvGeoUtils::Get_wszErgoFinger(qvErgoFinger e) {
  static const std::wstring s_names[] = {L"Thumb", L"Index", L"Middle", L"Ring", L"Pinky"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszErgoHand(qvErgoHand e) {
  static const std::wstring s_names[] = {L"Left", L"Right"};
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszErgoGender(qvErgoGender e) {
  static const std::wstring s_names[] = {L"Male", L"Female"};
  return NameOf(s_names, e);
}

// The order must match s_boneFinger in GGEO_UTILS.cpp, which maps the same values to fingers. The
// thumb has three numbered bones and the other fingers four, each finger closing with its "Meta"
// bone; the last three names belong to no finger.
std::wstring QvGeoUtils::Get_wszErgoBone(qvErgoBone e) {
  static const std::wstring s_names[] = {
      L"Thumb 1",    L"Thumb 2",  L"Thumb 3",  L"Thumb Meta", L"Index 1",  L"Index 2",  L"Index 3",
      L"Index 4",    L"Index Meta", L"Middle 1", L"Middle 2", L"Middle 3", L"Middle 4", L"Middle Meta",
      L"Ring 1",     L"Ring 2",   L"Ring 3",   L"Ring 4",     L"Ring Meta", L"Pinky 1", L"Pinky 2",
      L"Pinky 3",    L"Pinky 4",  L"Pinky Meta", L"Metacarpal", L"Ulna",   L"Radius"};
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == QV_NUM_ERGO_BONES, "one name per bone");
  return NameOf(s_names, e);
}

// Here each finger opens with its tip and the numbers follow, so the same number means a different
// place in the list than for bones: "Index 1" is value 5 as a joint and 4 as a bone. s_jointFinger
// follows this order too.
std::wstring QvGeoUtils::Get_wszErgoJoint(qvErgoJoint e) {
  static const std::wstring s_names[] = {
      L"Thumb Tip",  L"Thumb 1",  L"Thumb 2",  L"Thumb 3",  L"Index Tip", L"Index 1",    L"Index 2",
      L"Index 3",    L"Index 4",  L"Middle Tip", L"Middle 1", L"Middle 2", L"Middle 3",  L"Middle 4",
      L"Ring Tip",   L"Ring 1",   L"Ring 2",   L"Ring 3",   L"Ring 4",    L"Pinky Tip",  L"Pinky 1",
      L"Pinky 2",    L"Pinky 3",  L"Pinky 4",  L"Metacarpal", L"Ulna Tip", L"Ulna 1",    L"Radius Tip",
      L"Radius 1"};
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == QV_NUM_ERGO_JOINTS, "one name per joint");
  return NameOf(s_names, e);
}

std::wstring QvGeoUtils::Get_wszGeoModel(qvInstrument eInstrument, unsigned nModel, bool bFlag) {
  static const std::wstring s_wszUndefined = L"Undefined";
  const QvInstrumentKind& kind = QvInstrumentKind::Of(eInstrument);
  // An instrument outside the supported kinds is refused even if it has models. The number is
  // tested while still unsigned, so the cast to int below only sees a valid index, and a number
  // past the models reads "Undefined" and not the empty text ModelName would give.
  if (!kind.bSlideInstrument || nModel >= Get_nGeoModels(eInstrument)) return s_wszUndefined;
  return ModelName(eInstrument, static_cast<int>(nModel), bFlag);
}

// The choice goes by how the instrument is played, not by the instrument itself, so all
// instruments played on a neck share the stringed presets.
std::wstring QvGeoUtils::Get_wszInstrumentFocus(qvInstrument eInstrument, unsigned nPreset, bool bConstantName) {
  switch (QvInstrumentKind::Get_ePlayedOn(eInstrument)) {
    case QV_PLAYEDON_KEYS:
      // Clamping comes before the cast to the enumeration, so the name lookup never sees a stray
      // value: 40 becomes 11, "Preview". A negative number converted to unsigned is huge and ends
      // there too.
      if (nPreset >= QV_NUM_KEYBOARD_FOCUSES) nPreset = QV_NUM_KEYBOARD_FOCUSES - 1;
      return Get_wszKeyboardFocus(static_cast<qvKeyboardFocus>(nPreset), bConstantName);
    case QV_PLAYEDON_NECK:
      // The same clamp with the neck's own count: 40 becomes 16, again "Preview".
      if (nPreset >= QV_NUM_STRINGED_FOCUSES) nPreset = QV_NUM_STRINGED_FOCUSES - 1;
      return Get_wszStringedFocus(static_cast<qvStringedFocus>(nPreset), bConstantName);
    default:
      // A fixed text and not an empty one, so callers cannot detect this case by testing for an
      // empty name.
      return L"Error";
  }
}
