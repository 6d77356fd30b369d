// The names of the instrument side: every table checked row by row against the texts users and
// stored presets know (a shifted row shows as a mismatch at its value), and the two dispatchers.
#include "geometry/GGEO_UTILS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class E, class F>
void ExpectNames(F fn, const std::vector<std::wstring>& expected) {
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(fn(static_cast<E>(i)), expected[i]) << "value " << i;
  EXPECT_EQ(fn(static_cast<E>(expected.size())), L"") << "one past the last value";
  EXPECT_EQ(fn(static_cast<E>(-1)), L"");
}

struct qvPairRow {
  const wchar_t* wszFirst;
  const wchar_t* wszSecond;
};

template <class E, class F>
void ExpectPairs(F fn, const std::vector<qvPairRow>& expected) {
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fn(static_cast<E>(i), false), expected[i].wszFirst) << "value " << i;
    EXPECT_EQ(fn(static_cast<E>(i), true), expected[i].wszSecond) << "value " << i;
  }
  EXPECT_EQ(fn(static_cast<E>(expected.size()), false), L"");
  EXPECT_EQ(fn(static_cast<E>(expected.size()), true), L"");
}

}  // namespace

TEST(GeoInstrumentNames, ThreeDModels) {
  ExpectNames<qvGeoInstrument>(QvGeoUtils::Get_wszGeoInstrument,
                               {L"Keyboard", L"Acoustic Steel-String", L"Acoustic Classical", L"S-Style Electric",
                                L"T-Style Electric", L"Single-Cut Electric", L"Super S-Style", L"Hot-Rod S-Style",
                                L"Seven-String Electric", L"Eight-String Electric", L"Double-Cut Electric", L"P-Style Bass",
                                L"J-Style Bass", L"Neck-Through Bass", L"TV-S", L"TV-T", L"Left Hand",
                                L"Right Hand ", QvGeoUtils::Get_wszGeoInstrument(QV_GEOINSTRUMENT_PATHS_SPIRAL),
                                L"Round Rect", L"Paths Relative", L"Paths Butterfly", L"Paths Lion", L"Paths Tiger"});
  EXPECT_EQ(QvGeoUtils::Get_wszGeoInstrument(QV_GEOINSTRUMENT_RIGHT_HAND).back(), L' ');
  EXPECT_FALSE(QvGeoUtils::Get_wszGeoInstrument(QV_GEOINSTRUMENT_PATHS_SPIRAL).empty());
}

TEST(GeoInstrumentNames, ModelsHaveTwoColumns) {
  ExpectPairs<qvKeyboardModel>(QvGeoUtils::Get_wszKeyboardModel,
                               {{L"Generic", L"Generic"},
                                {L"Grand", L"Grand Piano"},
                                {L"Upright", L"Upright Piano"},
                                {L"Tine EP", L"Tine Electric Piano"},
                                {L"Analog", L"Analog Synthesizer"},
                                {L"Workstation", L"Synth Workstation"},
                                {L"Stage", L"Stage Piano"}});
  ExpectPairs<qvGuitarModel>(QvGeoUtils::Get_wszGuitarModel,
                             {{L"Acoustic Steel-String", L"Acoustic"},
                              {L"S-Style Electric", L"S-Style"},
                              {L"T-Style Electric", L"T-Style"},
                              {L"Super S-Style", L"Super S"},
                              {L"Single-Cut Electric", L"Single-Cut"},
                              {L"Hot-Rod S-Style", L"Hot-Rod"},
                              {L"Seven-String Electric", L"7-String"},
                              {L"Eight-String Electric", L"8-String"},
                              {L"Double-Cut Electric", L"Double-Cut"},
                              {L"TV-S", L"TV-S"},
                              {L"TV-T", L"TV-T"}});
  ExpectPairs<qvBassModel>(QvGeoUtils::Get_wszBassModel, {{L"P-Style Bass", L"P-Style"},
                                                          {L"J-Style Bass", L"J-Style"},
                                                          {L"Neck-Through Bass", L"Neck-Through"}});
}

TEST(GeoInstrumentNames, StringedOptions) {
  ExpectNames<qvStringedScheme>(QvGeoUtils::Get_wszStringedScheme,
                                {L"White On Maple", L"White On Rosewood", L"Black On Maple", L"Black On Rosewood",
                                 L"Reverse Black On Maple", L"Reverse Black On Rosewood", L"Vintage Amber",
                                 L"Acoustic Light", L"Acoustic Dark"});
  ExpectNames<qvStringedFinish>(QvGeoUtils::Get_wszStringedFinish, {L"Solid", L"Solid Metallic", L"Sunburst"});
  ExpectNames<qvStringedHardware>(QvGeoUtils::Get_wszStringedHardware, {L"Chrome", L"Gold", L"Black"});
  ExpectNames<qvStringedDots>(QvGeoUtils::Get_wszStringedDots, {L"Shaded Blue", L"Flat Red"});
  ExpectNames<qvGeoString>(QvGeoUtils::Get_wszGeoString, {L"Surface", L"Curve"});
  ExpectNames<qvGuitarCrossSection>(QvGeoUtils::Get_wszGuitarCrossSection,
                                    {L"Headstock", L"Neck", L"Fret", L"Body", L"Button"});
  ExpectNames<qvFretboard>(QvGeoUtils::Get_wszFretboard, {L"Mahogany", L"Maple"});
}

TEST(GeoInstrumentNames, FocusPresetsHaveDisplayAndConstantNames) {
  ExpectPairs<qvKeyboardFocus>(QvGeoUtils::Get_wszKeyboardFocus,
                               {{L"All Iso Left", L"QV_KEYBOARD_FOCUS_ALL_ISO_LEFT"},
                                {L"All Iso Right", L"QV_KEYBOARD_FOCUS_ALL_ISO_RIGHT"},
                                {L"All Top Horizontal", L"QV_KEYBOARD_FOCUS_ALL_TOP_HORZ"},
                                {L"Octave 1", L"QV_KEYBOARD_FOCUS_OCTAVE_1"},
                                {L"Octave 2", L"QV_KEYBOARD_FOCUS_OCTAVE_2"},
                                {L"Octave 3", L"QV_KEYBOARD_FOCUS_OCTAVE_3"},
                                {L"Octave 4", L"QV_KEYBOARD_FOCUS_OCTAVE_4"},
                                {L"Octave 5", L"QV_KEYBOARD_FOCUS_OCTAVE_5"},
                                {L"Octave 6", L"QV_KEYBOARD_FOCUS_OCTAVE_6"},
                                {L"Octave 7", L"QV_KEYBOARD_FOCUS_OCTAVE_7"},
                                {L"All Top Horz High", L"QV_KEYBOARD_FOCUS_ALL_TOP_HORZ_HIGH"},
                                {L"Preview", L"QV_KEYBOARD_FOCUS_PREVIEW"}});
  ExpectPairs<qvStringedFocus>(QvGeoUtils::Get_wszStringedFocus,
                               {{L"All Iso Neck High", L"QV_STRINGED_FOCUS_ALL_ISO_NECK_HIGH"},
                                {L"All Iso Body High", L"QV_STRINGED_FOCUS_ALL_ISO_BODY_HIGH"},
                                {L"All Iso Neck Low", L"QV_STRINGED_FOCUS_ALL_ISO_NECK_LOW"},
                                {L"All Iso Body Low", L"QV_STRINGED_FOCUS_ALL_ISO_BODY_LOW"},
                                {L"All Horizontal", L"QV_STRINGED_FOCUS_ALL_HORZ"},
                                {L"All Vertical", L"QV_STRINGED_FOCUS_ALL_VERT"},
                                {L"All Neck", L"QV_STRINGED_FOCUS_ALL_NECK"},
                                {L"All Body", L"QV_STRINGED_FOCUS_ALL_BODY"},
                                {L"Neck Frets 0 to 5", L"QV_STRINGED_FOCUS_NECK_0_5"},
                                {L"Neck Frets 5 to 9", L"QV_STRINGED_FOCUS_NECK_5_9"},
                                {L"Neck Frets 9 to 14", L"QV_STRINGED_FOCUS_NECK_9_14"},
                                {L"Neck Frets 12 to 17", L"QV_STRINGED_FOCUS_NECK_12_17"},
                                {L"Neck Frets 17 to 24", L"QV_STRINGED_FOCUS_NECK_17_24"},
                                {L"All Neck - High", L"QV_STRINGED_FOCUS_ALL_NECK_HIGH"},
                                {L"All Body - High", L"QV_STRINGED_FOCUS_ALL_BODY_HIGH"},
                                {L"Neck Frets AutoTrack", L"QV_STRINGED_FOCUS_AUTOTRACK"},
                                {L"Preview", L"QV_STRINGED_FOCUS_PREVIEW"}});
  // The "high" variants are presets of their own, not aliases of the plain ones.
  EXPECT_NE(QvGeoUtils::Get_wszStringedFocus(QV_STRINGED_FOCUS_ALL_NECK, true),
            QvGeoUtils::Get_wszStringedFocus(QV_STRINGED_FOCUS_ALL_NECK_HIGH, true));
  EXPECT_NE(QvGeoUtils::Get_wszStringedFocus(QV_STRINGED_FOCUS_ALL_BODY, true),
            QvGeoUtils::Get_wszStringedFocus(QV_STRINGED_FOCUS_ALL_BODY_HIGH, true));
}

TEST(GeoInstrumentNames, HandModel) {
  ExpectNames<qvErgoFinger>(QvGeoUtils::Get_wszErgoFinger, {L"Thumb", L"Index", L"Middle", L"Ring", L"Pinky"});
  ExpectNames<qvErgoHand>(QvGeoUtils::Get_wszErgoHand, {L"Left", L"Right"});
  ExpectNames<qvErgoGender>(QvGeoUtils::Get_wszErgoGender, {L"Male", L"Female"});
  ExpectNames<qvErgoBone>(QvGeoUtils::Get_wszErgoBone,
                          {L"Thumb 1",  L"Thumb 2",    L"Thumb 3",  L"Thumb Meta", L"Index 1",     L"Index 2",
                           L"Index 3",  L"Index 4",    L"Index Meta", L"Middle 1", L"Middle 2",    L"Middle 3",
                           L"Middle 4", L"Middle Meta", L"Ring 1",  L"Ring 2",     L"Ring 3",      L"Ring 4",
                           L"Ring Meta", L"Pinky 1",   L"Pinky 2",  L"Pinky 3",    L"Pinky 4",     L"Pinky Meta",
                           L"Metacarpal", L"Ulna",     L"Radius"});
  ExpectNames<qvErgoJoint>(QvGeoUtils::Get_wszErgoJoint,
                           {L"Thumb Tip", L"Thumb 1",   L"Thumb 2",  L"Thumb 3",  L"Index Tip",  L"Index 1",
                            L"Index 2",   L"Index 3",   L"Index 4",  L"Middle Tip", L"Middle 1", L"Middle 2",
                            L"Middle 3",  L"Middle 4",  L"Ring Tip", L"Ring 1",   L"Ring 2",     L"Ring 3",
                            L"Ring 4",    L"Pinky Tip", L"Pinky 1",  L"Pinky 2",  L"Pinky 3",    L"Pinky 4",
                            L"Metacarpal", L"Ulna Tip", L"Ulna 1",   L"Radius Tip", L"Radius 1"});
}

TEST(GeoInstrumentNames, ModelOfAnInstrument) {
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_GUITAR, 4, false), L"Single-Cut Electric");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_GUITAR, 4, true), L"Single-Cut");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_KEYBOARD, 1, false), L"Grand");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_KEYBOARD, 1, true), L"Grand Piano");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_BASS, 2, false), L"Neck-Through Bass");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_DRUMS, 0, false), L"Undefined");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_GUITAR, 10, false), L"TV-T");
  // Right after a valid name the first number past the last model is still undefined.
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_GUITAR, 11, false), L"Undefined");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_KEYBOARD, 7, false), L"Undefined");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_BASS, 3, true), L"Undefined");
  EXPECT_EQ(QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_TROMBONE, 0, true), L"Undefined");
}

TEST(GeoInstrumentNames, FocusOfAnInstrumentClampsToPreview) {
  EXPECT_EQ(QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_GUITAR, 20, false), L"Preview");
  EXPECT_EQ(QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_BASS, 17, true), L"QV_STRINGED_FOCUS_PREVIEW");
  EXPECT_EQ(QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_BASS, 15, false), L"Neck Frets AutoTrack");
  EXPECT_EQ(QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_KEYBOARD, 12, false), L"Preview");
  EXPECT_EQ(QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_KEYBOARD, 10, true),
            L"QV_KEYBOARD_FOCUS_ALL_TOP_HORZ_HIGH");
  EXPECT_EQ(QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_KEYBOARD, 0xFFFFFFFFu, false), L"Preview");
  EXPECT_EQ(QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_DRUMS, 0, false), L"Error");
  EXPECT_EQ(QvGeoUtils::Get_wszInstrumentFocus(QV_INSTRUMENT_UKULELE, 3, true), L"Error");
}
