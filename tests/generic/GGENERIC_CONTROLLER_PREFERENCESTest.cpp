// The preferences: the whole catalogue against its tables, the tabs, the tonics against the
// circle of fifths, the defaults copied from live state, and the guards of the readers that build
// new media.
//
// Sections:
// ---- The catalogue as designed ----
// ---- Tests ----
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"

#include <gtest/gtest.h>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "basics/QvScopedValue.h"
#include "geometry/QvGLEW.h"
#include "support/QvHeadlessGL.h"

#include <iterator>
#include <limits>

namespace {

// ---- The catalogue as designed ----

using Entries = std::vector<std::wstring>;

// The kinds differ by storage and popup. INTEGER and CHOICE are both stored as integers, and only
// the popup entries tell them apart. BOOL has its own storage but also gets a popup, No and Yes.
enum Kind { HEADING, BOOL, INTEGER, CHOICE, FLOAT, STRING };

// One expected parameter, filled by position in the brace lists below, so a change in the order of
// the fields changes the meaning of every row. Which of the two defaults counts depends on the
// kind, and the other is a filler, 0 or nullptr.
struct Row {
  // Compared with its case. The part before the dot is the name of the tab that the row belongs
  // to, so the rows of one tab stay together in the table.
  const wchar_t* wszKey;
  const wchar_t* wszLabel;
  Kind eKind;
  // Holds the default of every kind but STRING and HEADING. For a BOOL it is 0 or 1, and for a
  // CHOICE it is the zero-based index of an entry, not the value the entry shows. For example, 7
  // for the resolution means HD 720p.
  double fDefault;
  // Read for STRING rows only, where it must not be null because it is compared as text.
  const wchar_t* wszDefault;
  // Read for CHOICE rows only. A BOOL row leaves it empty, since the test supplies the No and Yes
  // pair itself.
  Entries vwszEntries;
};

// The round brackets make four copies of the same text. Entry lists are compared whole, so the
// number of copies counts as well as the text.
const Entries kUndefined(4, L"Undefined");
// Three media times three instruments, the instrument changing fastest: index 3 is the first of
// the second row, Movie + Guitar, and 8 is the last valid index. The tests below use 8 and 9 as
// the two sides of that edge.
const Entries kTemplates = {L"Title + Guitar",   L"Title + Keyboard", L"Title + Bass",
                            L"Movie + Guitar",   L"Movie + Keyboard", L"Movie + Bass",
                            L"Audio + Guitar",   L"Audio + Keyboard", L"Audio + Bass"};
// Seventeen entries, so valid indices run from 0 to 16. The stored setting is the index, so an
// entry inserted before HD 720p would move the default of 7 to another resolution.
const Entries kResolutions = {L"SD PAL DV",      L"SD NTSC",        L"SD Lossless",     L"Phone",
                              L"TV Box",       L"Pocket Player",           L"Tablet",            L"HD 720p",
                              L"HD 1080i",       L"HD 1080p",       L"Extra HD 2K",     L"Extra HD 2160p",
                              L"Extra HD 4K",    L"Extra HD 2540p", L"Extra HD 4320p",  L"Preview",
                              L"Custom"};
const Entries kKeyboards = {L"Generic", L"Grand", L"Upright", L"Tine EP", L"Analog", L"Workstation", L"Stage"};
// An index in this list is not the number of the instrument model: the eight-string guitar is
// entry 7 here, while the test of the copied state expects 9 for it in
// UIStates.DrawModeGeoInstruments.
const Entries kGuitars = {L"Acoustic Steel-String", L"S-Style Electric",      L"T-Style Electric",   L"Super S-Style",
                          L"Single-Cut Electric",   L"Hot-Rod S-Style",       L"Seven-String Electric", L"Eight-String Electric",
                          L"Double-Cut Electric",   L"TV-S",                  L"TV-T"};
const Entries kBasses = {L"P-Style Bass", L"J-Style Bass", L"Neck-Through Bass"};
// The steps are uneven, so the index can't be turned into degrees by arithmetic: index 4 is 5
// degrees, and the default index 5 is 10 degrees.
const Entries kTurnSteps = {L"1 Degrees",  L"2 Degrees",  L"3 Degrees",  L"4 Degrees",  L"5 Degrees",  L"10 Degrees",
                            L"15 Degrees", L"20 Degrees", L"30 Degrees", L"40 Degrees", L"60 Degrees", L"90 Degrees"};
// Seven letters in three forms, sharp, natural and flat, give 21 tonics with C at index 12. They
// are spelled with plain # and b, which matches the declared entries only while
// QvMusicUtils::m_bUnicode is false, as SetUp makes it.
const Entries kTonics = {L"B#", L"E#", L"A#", L"D#", L"G#", L"C#", L"F#", L"B",  L"E",  L"A", L"D",
                         L"G",  L"C",  L"F",  L"Bb", L"Eb", L"Ab", L"Db", L"Gb", L"Cb", L"Fb"};

// The catalogue as the design lists it, in declaration order, group by group.
std::vector<Row> Catalogue() {
  // The list is built in three pieces: these rows up to the heading of the synth channels, the
  // sixteen channels from a loop, and the rest. The order counts, because the test compares the
  // rows with the declared parameters by position.
  std::vector<Row> vRows = {
      {L"General.Slides", L"Slides", HEADING, 0, nullptr, {}},
      {L"General.SlideShow", L"Slide Show", CHOICE, 1, nullptr, {L"Full Window", L"Full Screen"}},
      {L"General.Template", L"Template", CHOICE, 3, nullptr, kTemplates},
      {L"General.Resolution", L"Resolution", CHOICE, 7, nullptr, kResolutions},
      {L"General.3DInstrument", L"3D Instrument", HEADING, 0, nullptr, {}},
      {L"General.ShadedKeys", L"Shaded KB Keys", BOOL, 1, nullptr, {}},
      {L"General.HilightedStrings", L"Hilighted Strings", BOOL, 1, nullptr, {}},
      {L"General.StringedDots", L"Stringed Dots", CHOICE, 2, nullptr, {L"Shaded Blue", L"Flat Red"}},
      {L"General.GeoControls", L"Geo Controls", CHOICE, 0, nullptr, {L"Viewing", L"Modeling"}},
      {L"General.KeyboardModel", L"Keyboard Model", CHOICE, 0, nullptr, kKeyboards},
      {L"General.GuitarModel", L"Guitar Model", CHOICE, 0, nullptr, kGuitars},
      {L"General.BassModel", L"Bass Model", CHOICE, 0, nullptr, kBasses},
      {L"General.GeoString", L"Strings Geometry", CHOICE, 1, nullptr, {L"Surface", L"Curve"}},

      {L"View.General", L"General", HEADING, 0, nullptr, {}},
      {L"View.ShowKBCallout", L"Show Alphanumeric KB HUD", BOOL, 1, nullptr, {}},
      {L"View.AnimateZoomAndPan", L"Animate Zoom and Pan", BOOL, 1, nullptr, {}},
      {L"View.AudioExtraBeats", L"Extra Beats At The End", INTEGER, 0, nullptr, {}},
      {L"View.Nashville", L"Use Nashville Notation", BOOL, 0, nullptr, {}},
      {L"View.TurnStep", L"Turntable Step", CHOICE, 5, nullptr, kTurnSteps},
      {L"View.KBDiagramsShaded", L"Shaded KB Diagrams", BOOL, 0, nullptr, {}},

      {L"Audio.Api", L"Audio API", STRING, 0, L"Undefined", {}},
      {L"Audio.Input", L"Input", HEADING, 0, nullptr, {}},
      {L"Audio.InputDevice", L"Input Device", CHOICE, 0, nullptr, kUndefined},
      {L"Audio.InputChanels", L"Input Chanels", INTEGER, 0, nullptr, {}},
      {L"Audio.InputSampleRate", L"Input Sample Rate", CHOICE, 0, nullptr, kUndefined},
      {L"Audio.Output", L"Output", HEADING, 0, nullptr, {}},
      {L"Audio.OutputDevice", L"Output Device", CHOICE, 0, nullptr, kUndefined},
      {L"Audio.OutputChanels", L"Output Chanels", INTEGER, 0, nullptr, {}},
      {L"Audio.OutputSampleRate", L"Output Sample Rate", CHOICE, 0, nullptr, kUndefined},
      {L"Audio.Recording", L"Recording", HEADING, 0, nullptr, {}},
      {L"Audio.RecordingChannels", L"Recording Channels", CHOICE, 0, nullptr, {L"Mono", L"Stereo"}},

      {L"MIDI.IO", L"IO", HEADING, 0, nullptr, {}},
      {L"MIDI.Input", L"Input Device", CHOICE, 0, nullptr, kUndefined},
      {L"MIDI.Output", L"Output Device", CHOICE, 0, nullptr, kUndefined},
      {L"MIDI.SynthChannels", L"Synth Channels", HEADING, 0, nullptr, {}},
  };
  // Key and label of each channel. The labels count from 0 like the keys, so the first channel
  // shows as 0 and the last as 15.
  static const wchar_t* const s_awszChannels[16][2] = {
      {L"MIDI.Channel0", L"0"},   {L"MIDI.Channel1", L"1"},   {L"MIDI.Channel2", L"2"},   {L"MIDI.Channel3", L"3"},
      {L"MIDI.Channel4", L"4"},   {L"MIDI.Channel5", L"5"},   {L"MIDI.Channel6", L"6"},   {L"MIDI.Channel7", L"7"},
      {L"MIDI.Channel8", L"8"},   {L"MIDI.Channel9", L"9"},   {L"MIDI.Channel10", L"10"}, {L"MIDI.Channel11", L"11"},
      {L"MIDI.Channel12", L"12"}, {L"MIDI.Channel13", L"13"}, {L"MIDI.Channel14", L"14"}, {L"MIDI.Channel15", L"15"}};
  // The channels must come right after the MIDI.SynthChannels heading. With the four rows before
  // them and the three Synth FX rows after them they make up the 23 rows of the MIDI tab, which
  // the height test counts on.
  for (const auto& awszChannel : s_awszChannels)
    vRows.push_back({awszChannel[0], awszChannel[1], CHOICE, 0, nullptr, kUndefined});
  // Many defaults here are indices: key 12 is C, mode 1 is Major/Ionian, section 1 is Verse and
  // section size 0 shows as 1. The OpenGL capability rows are STRING even where the key begins
  // with INT_ or BOOL_, since they hold text for display.
  const std::vector<Row> vRest = {
      {L"MIDI.SynthFX", L"Synth FX", HEADING, 0, nullptr, {}},
      {L"MIDI.SynthReverb", L"Synth Reverb", FLOAT, 0.5, nullptr, {}},
      {L"MIDI.SynthFilterCutoff", L"Synth Filter Cut-off", FLOAT, 0.5, nullptr, {}},

      {L"Advanced.Author", L"Author", HEADING, 0, nullptr, {}},
      {L"Advanced.AuthorName", L"Author", STRING, 0, L"Author's Name", {}},
      {L"Advanced.PublisherName", L"Publisher", STRING, 0, L"Publisher's Name", {}},
      {L"Advanced.ArtistName", L"Artist", STRING, 0, L"Artist's Name", {}},
      {L"Advanced.DefaultValues", L"Default Values", HEADING, 0, nullptr, {}},
      {L"Advanced.InitialSectionSize", L"Initial Section Size", CHOICE, 0, nullptr, {L"1", L"2", L"4", L"8", L"16"}},
      {L"Advanced.SongStructure",
       L"Song Structure",
       CHOICE,
       0,
       nullptr,
       {L"V_C_V_C", L"V_C_V_C_B_C", L"V_C_V_C_V_C", L"V_V_B_V", L"C_V_C_V_C", L"C_V_C_V_B_C"}},
      {L"Advanced.Key", L"Key", CHOICE, 12, nullptr, kTonics},
      {L"Advanced.Mode",
       L"Mode",
       CHOICE,
       1,
       nullptr,
       {L"Lydian", L"Major/Ionian", L"Mixolydian", L"Dorian", L"Minor/Aeolian", L"Phrygian", L"Locrian"}},
      {L"Advanced.Section",
       L"Song Section",
       CHOICE,
       1,
       nullptr,
       {L"Intro", L"Verse", L"Pre-Chorus", L"Chorus", L"Bridge", L"Solo", L"Outro"}},
      {L"Advanced.Bpm", L"BPM", INTEGER, 120, nullptr, {}},
      {L"Advanced.SoftwareUpdate", L"Software Update", HEADING, 0, nullptr, {}},
      {L"Advanced.AutomaticallyUpdate", L"Automatically Update", BOOL, 1, nullptr, {}},
      {L"Advanced.CheckAtStartup", L"Check At Startup", BOOL, 1, nullptr, {}},
      {L"Advanced.LoadItemUponSongSelect", L"Load Item Upon Song Select", BOOL, 0, nullptr, {}},

      {L"OpenGL.Capabilities", L"GPU Capabilities", HEADING, 0, nullptr, {}},
      {L"OpenGL.STRING_GLVERSION", L"OpenGL version", STRING, 0, L"", {}},
      {L"OpenGL.INT_MAX_RECT_TEX_SIZE", L"Max Rect Texture Size", STRING, 0, L"", {}},
      {L"OpenGL.INT_MAX_TEX_UNITS", L"Max Texture Units", STRING, 0, L"", {}},
      {L"OpenGL.INT_MAX_TEX_SIZE", L"Max Texture Size", STRING, 0, L"", {}},
      {L"OpenGL.BOOL_FBO", L"Frame Buffer Objects (FBO)", STRING, 0, L"", {}},
      {L"OpenGL.BOOL_VBO", L"Vertex Buffer Objects (VBO)", STRING, 0, L"", {}},
      {L"OpenGL.BOOL_VERTEX_ARRAY_OBJECTS", L"Vertex Array Objects", STRING, 0, L"", {}},
      {L"OpenGL.BOOL_TEX_LOD", L"Texture Level Of Details (Tex LOD)", STRING, 0, L"", {}},
      {L"OpenGL.BOOL_COLORTABLE", L"RGBA-format Color Lookup Table", STRING, 0, L"", {}},
      {L"OpenGL.BOOL_FENCE", L"Apple Fence Extension", STRING, 0, L"", {}},
      {L"OpenGL.BOOL_SHADING_LANGUAGE", L"GL Shading Language v1", STRING, 0, L"", {}},
      {L"OpenGL.BOOL_TEX_RECTANGLE", L"Texture Rectangles", STRING, 0, L"", {}},
      {L"OpenGL.UserSettings", L"User Settings", HEADING, 0, nullptr, {}},
      {L"OpenGL.FontDrawing", L"Font Drawing", CHOICE, 1, nullptr, {L"Pixmaps", L"Textures"}},
      {L"OpenGL.AntiAliasing", L"Anti Aliasing", BOOL, 1, nullptr, {}},
      {L"OpenGL.DisplayLists", L"Display Lists", BOOL, 1, nullptr, {}},
      {L"OpenGL.ShowGLStats", L"Show GL Stats", BOOL, 0, nullptr, {}},

      // Declared with nothing targeted and every live state at its start.
      {L"UIStates.DrawModes", L"Draw Modes", HEADING, 0, nullptr, {}},
      {L"UIStates.DrawModeGeoDrawMode", L"Geo Draw Mode", INTEGER, 0, nullptr, {}},
      {L"UIStates.DrawModePanelTabFlipped", L"Panel Tab Flipped", BOOL, 0, nullptr, {}},
      {L"UIStates.DrawModeInstrument", L"Instrument", INTEGER, 0, nullptr, {}},
      {L"UIStates.BillboardInstrumentOn", L"Instrument Visible", BOOL, 0, nullptr, {}},
      {L"UIStates.SwitchActionOpen", L"Switch Action Open", BOOL, 1, nullptr, {}},
      {L"UIStates.DrawModeGeoInstruments", L"Geo Instruments", STRING, 0, L"0, 3, 11, 0, 0, 0, 0, 0", {}},
      {L"UIStates.DrawModeTheme", L"Theme", INTEGER, 0, nullptr, {}},
      {L"UIStates.DrawModeGeneratorTracks", L"Generator Tracks", STRING, 0, L"1-0-0-0-1-1-1-0", {}},
      {L"UIStates.DrawModePlaybackRange", L"Playback Range", INTEGER, 0, nullptr, {}},
      {L"UIStates.DrawModePlaybackTMin", L"Playback TMin", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.DrawModePlaybackTMax", L"Playback TMax", FLOAT, 1.0, nullptr, {}},
      {L"UIStates.OrganizeView", L"Organize View", HEADING, 0, nullptr, {}},
      {L"UIStates.OrganizeViewZoom01", L"Zoom01", FLOAT, 0.5, nullptr, {}},
      {L"UIStates.OrganizeViewZoom02", L"Zoom02", FLOAT, 0.5, nullptr, {}},
      {L"UIStates.OrganizeViewSliderX", L"SliderX", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.OrganizeViewSliderY", L"SliderY", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.ViewsFocus", L"Views Focus", HEADING, 0, nullptr, {}},
      {L"UIStates.FocusDashboardFocus", L"Dashboard Focus", INTEGER, 1, nullptr, {}},
      {L"UIStates.FocusRecentSearches", L"Recent Searches", STRING, 0, L"h|c*|s*", {}},
      {L"UIStates.FocusPrefSelTab", L"Pref Sel Tab", INTEGER, 0, nullptr, {}},
      {L"UIStates.FocusSelReferenceTrack", L"Select Master PlayList", BOOL, 0, nullptr, {}},

      {L"UIStates.Geometry", L"Geometry", HEADING, 0, nullptr, {}},
      {L"UIStates.nK", L"K", INTEGER, 4, nullptr, {}},
      {L"UIStates.nL", L"L", INTEGER, 4, nullptr, {}},
      {L"UIStates.nP1", L"P1", INTEGER, 10, nullptr, {}},
      {L"UIStates.nP2", L"P2", INTEGER, 10, nullptr, {}},
      {L"UIStates.nCAP", L"Cap", BOOL, 0, nullptr, {}},
      {L"UIStates.bREFINE_U", L"Refine U", BOOL, 0, nullptr, {}},
      {L"UIStates.bREFINE_W", L"Refine W", BOOL, 0, nullptr, {}},
      {L"UIStates.nDEL_ALIAS", L"Del Alias", INTEGER, 0, nullptr, {}},
      {L"UIStates.nN", L"N", INTEGER, 8, nullptr, {}},
      {L"UIStates.nM", L"M", INTEGER, 8, nullptr, {}},
      {L"UIStates.nRESOLUTION_N", L"Resolution N", INTEGER, 4, nullptr, {}},
      {L"UIStates.nRESOLUTION_M", L"Resolution M", INTEGER, 4, nullptr, {}},
      {L"UIStates.nMAKECOPY", L"Make Copy", INTEGER, 0, nullptr, {}},
      {L"UIStates.nREVERSE_OFFSET_DIRECTION", L"Reverse Offset Dir", INTEGER, 0, nullptr, {}},
      {L"UIStates.nMERGE_0", L"Merge 0", INTEGER, 0, nullptr, {}},
      {L"UIStates.nMERGE_1", L"Merge 1", INTEGER, 0, nullptr, {}},
      {L"UIStates.nPINCH_ENDS", L"Pinch Ends", INTEGER, 0, nullptr, {}},
      {L"UIStates.nPARAMETRIC_DIRECTION_U", L"Parametric Dir U", INTEGER, 0, nullptr, {}},
      {L"UIStates.nPARAMETRIC_DIRECTION_W", L"Parametric Dir W", INTEGER, 0, nullptr, {}},
      {L"UIStates.nCONTROL_POINTS", L"Control Points", INTEGER, 0, nullptr, {}},
      {L"UIStates.nKNOTS", L"Knots", INTEGER, 0, nullptr, {}},
      {L"UIStates.nEXTRACT_DIRECT_VERTICE", L"Extract Direct Vertice", INTEGER, 0, nullptr, {}},
      {L"UIStates.nAPPLY_FITTING", L"Apply Fitting", INTEGER, 0, nullptr, {}},
      {L"UIStates.nNUMBER_VERTICES_U", L"Number Vertices U", INTEGER, 0, nullptr, {}},
      {L"UIStates.nNUMBER_VERTICES_W", L"Number Vertices W", INTEGER, 0, nullptr, {}},
      {L"UIStates.nQUADS", L"Quads", INTEGER, 0, nullptr, {}},
      {L"UIStates.nTRIANGLES", L"Triangles", INTEGER, 0, nullptr, {}},
      {L"UIStates.nOPTIMIZE", L"Optimize", INTEGER, 0, nullptr, {}},
      {L"UIStates.nFACETED", L"Faceted", INTEGER, 0, nullptr, {}},
      {L"UIStates.nLEAST_SQUARE", L"Least Square", INTEGER, 0, nullptr, {}},
      {L"UIStates.nCUBIC_SPLINE", L"Cubic Spline", INTEGER, 0, nullptr, {}},
      {L"UIStates.fREVOLUTION", L"Revolution", FLOAT, 90.0, nullptr, {}},
      {L"UIStates.fRADIUS", L"Radius", FLOAT, 0.7, nullptr, {}},
      {L"UIStates.fSCALE", L"Scale", FLOAT, 0.7, nullptr, {}},
      {L"UIStates.fEND_SCALE", L"End Scale", FLOAT, 1.0, nullptr, {}},
      {L"UIStates.fSURF_PT_OFFSET", L"SurfPtOffset", FLOAT, 0.012, nullptr, {}},

      {L"UIStates.TableCell", L"Table Cell", HEADING, 0, nullptr, {}},
      {L"UIStates.eTableDesign", L"Table Design", INTEGER, 0, nullptr, {}},
      {L"UIStates.eTableLineWidth", L"Table LineWidth", INTEGER, 1, nullptr, {}},
      {L"UIStates.eTableShape", L"Table Shape", INTEGER, 1, nullptr, {}},
      {L"UIStates.fTableFill_R", L"Table Fill R", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.fTableFill_G", L"Table Fill G", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.fTableFill_B", L"Table Fill B", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.fTableFill_A", L"Table Fill A", FLOAT, 0.75, nullptr, {}},
      {L"UIStates.PointerCell", L"Pointer Cell", HEADING, 0, nullptr, {}},
      {L"UIStates.eSlidePointer", L"Pointer Type", INTEGER, 1, nullptr, {}},
      {L"UIStates.ePointerArrowDir", L"Pointer ArrowDir", INTEGER, 1, nullptr, {}},
      {L"UIStates.ePointerArrowShape", L"Pointer Arrow Shape", INTEGER, 0, nullptr, {}},
      {L"UIStates.ePointerCirclingShape", L"Pointer Circling Shape", INTEGER, 1, nullptr, {}},
      {L"UIStates.ePointerLineWidth", L"Pointer LineWidth", INTEGER, 6, nullptr, {}},
      {L"UIStates.fPointerFill_R", L"Pointer Fill R", FLOAT, 1.0, nullptr, {}},
      {L"UIStates.fPointerFill_G", L"Pointer Fill G", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.fPointerFill_B", L"Pointer Fill B", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.fPointerFill_A", L"Pointer Fill A", FLOAT, 0.8, nullptr, {}},
      {L"UIStates.DDInstrCell", L"DDInstr Cell", HEADING, 0, nullptr, {}},
      {L"UIStates.e2dInstrDesign", L"2d Instr Design", INTEGER, 0, nullptr, {}},
      {L"UIStates.e2dInstrSource", L"2d Instr Source", INTEGER, 0, nullptr, {}},
      {L"UIStates.e2dInstrOctaveStart", L"2d Instr Octave Start", INTEGER, 4, nullptr, {}},
      {L"UIStates.n2dInstrOctaveLength", L"2d Instr Octave Length", INTEGER, 0, nullptr, {}},
      {L"UIStates.zi2dInstrStringedFretStart", L"2d Instr Stringed Fret Start", INTEGER, 0, nullptr, {}},
      {L"UIStates.n2dInstrStringedFretLength", L"2d Instr Stringed Fret Length", INTEGER, 0, nullptr, {}},
      {L"UIStates.f2dInstrFill_R", L"2dInstr Fill R", FLOAT, 1.0, nullptr, {}},
      {L"UIStates.f2dInstrFill_G", L"2dInstr Fill G", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.f2dInstrFill_B", L"2dInstr Fill B", FLOAT, 0.0, nullptr, {}},
      {L"UIStates.f2dInstrFill_A", L"2dInstr Fill A", FLOAT, 0.8, nullptr, {}},
  };
  // Appending at the end keeps the declaration order. An insertion anywhere else would shift every
  // later row against the parameter it is compared with.
  vRows.insert(vRows.end(), vRest.begin(), vRest.end());
  return vRows;
}

// ---- Tests ----

// Music names and the live states the declaration copies, put back after each test.
class QvControllerPreferencesTest : public QvDocRootTest {
protected:
  // Brings the global states that the expected tables assume to known values before a test
  // declares any parameters: plain tonic signs and the keyboard as the chosen instrument.
  void SetUp() override {
    QvDocRootTest::SetUp();
    // Held for the whole test. Without it the Advanced.Key entries could come out with Unicode
    // signs and differ from kTonics.
    m_scopedUnicode.emplace(QvMusicUtils::m_bUnicode, false);
    // The instrument chosen is the declaration's default: start from the program's own choice,
    // whatever a test before this one left chosen.
    m_eInstrument = QvControllerInstrument::Get_spControllerInstrument()->Get_eInstrument();
    // The catalogue expects 0 for UIStates.DrawModeInstrument, so this choice has to be made
    // before any parameters are declared.
    QvControllerInstrument::Get_spControllerInstrument()->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  }
  // Undoes the instrument choice before the base class tears down, the reverse of the order in
  // SetUp. Only the chosen instrument is put back here, so a test that changes the instrument
  // models has to restore them itself.
  void TearDown() override {
    QvControllerInstrument::Get_spControllerInstrument()->Set_eInstrument(m_eInstrument);
    QvDocRootTest::TearDown();
  }
  // Optional so that it can be built in SetUp rather than with the test object. TearDown doesn't
  // reset it, so the flag goes back when the test object is destroyed, which gtest does after
  // TearDown.
  std::optional<QvScopedValue<std::atomic<bool>>> m_scopedUnicode;
  // The initial value stands only until SetUp stores the choice it found.
  qvInstrument m_eInstrument = QV_INSTRUMENT_KEYBOARD;
};

// Walks the expected rows and the declared parameters side by side and checks each one three ways:
// by position, by key, and by the value its kind stores. It uses an object of its own, so values
// set on the shared preferences by another test play no part.
TEST_F(QvControllerPreferencesTest, TheCatalogueIsDeclaredAsDesigned) {
  QvControllerPreferences preferences;
  // Tests that read by key also use a new object without this call. Here the list and the map are
  // read directly, so the declaration is asked for first.
  preferences.Declare_Parameters();
  const std::vector<Row> vRows = Catalogue();
  // An assertion rather than an expectation: with one row too many or too few, the loop would
  // compare every later row with its neighbour and report a long chain of false differences.
  ASSERT_EQ(preferences.Vector_Get_nParameters(), vRows.size());
  // The list counts declarations and the map counts different keys. A key declared twice would
  // leave the map one short of the list.
  EXPECT_EQ(preferences.m_mapParameters.size(), vRows.size()) << "every key is declared once";
  for (std::size_t zi = 0; zi < vRows.size(); ++zi) {
    const Row& row = vRows[zi];
    const boost::shared_ptr<QvParameter> spParameter = preferences.Vector_Get_spParameter(static_cast<int>(zi));
    ASSERT_TRUE(spParameter) << row.wszKey;
    EXPECT_EQ(spParameter->m_wszKey, row.wszKey);
    EXPECT_EQ(spParameter->m_wszLabel, row.wszLabel) << row.wszKey;
    // Compares pointers, not contents: looking up by key must give the very object that stands at
    // this position. Otherwise a value set through one route would not be seen through the other.
    EXPECT_EQ(preferences.Get_spParameter(row.wszKey), spParameter);
    EXPECT_EQ(spParameter->m_bHeader, row.eKind == HEADING) << row.wszKey;
    // No stands at index 0 and Yes at index 1, so the index of an entry agrees with the numeric
    // value of the switch.
    const Entries vwszNoYes = {L"No", L"Yes"};
    // Plain integers, floats, strings and headings must have no entries at all. The range test
    // further down relies on this, as it recognises a plain integer by its empty list.
    EXPECT_EQ(spParameter->m_vwszPopupEntries,
              row.eKind == CHOICE ? row.vwszEntries : row.eKind == BOOL ? vwszNoYes : Entries())
        << row.wszKey;
    // Each kind but HEADING first asserts the storage type, because the value member read next
    // means something only for that type. A wrong type ends the test instead of comparing an
    // unrelated member.
    switch (row.eKind) {
      case HEADING:
        // A heading carries no setting, yet it still gives a value as text. That text is pinned
        // here, while the storage type of a heading is left open.
        EXPECT_EQ(spParameter->IO_Get_wszValue(), L"0.000") << row.wszKey;
        break;
      case BOOL:
        ASSERT_EQ(spParameter->m_eParamValue, QV_PARAMVALUE_BOOL) << row.wszKey;
        EXPECT_EQ(spParameter->m_bValue, row.fDefault != 0) << row.wszKey;
        break;
      case INTEGER:
      // A choice is checked like a plain integer, as only the index is stored. The cast loses
      // nothing, because every default of these two kinds in the table is a whole number.
      case CHOICE:
        ASSERT_EQ(spParameter->m_eParamValue, QV_PARAMVALUE_INTEGER) << row.wszKey;
        EXPECT_EQ(spParameter->m_iValue, static_cast<int>(row.fDefault)) << row.wszKey;
        break;
      case FLOAT:
        ASSERT_EQ(spParameter->m_eParamValue, QV_PARAMVALUE_FLOAT) << row.wszKey;
        // The comparison is exact, so the table's double is first narrowed to float. A default
        // such as 0.7 or 0.012 has no exact binary form, and its double would differ from the
        // stored float.
        EXPECT_EQ(spParameter->m_fValue, static_cast<float>(row.fDefault)) << row.wszKey;
        break;
      case STRING:
        ASSERT_EQ(spParameter->m_eParamValue, QV_PARAMVALUE_STRING) << row.wszKey;
        EXPECT_EQ(spParameter->m_wszValue, row.wszDefault) << row.wszKey;
        break;
    }
  }
}

// Reads the shared preferences, and checks for each key both the stored number and the text that
// its control shows for it.
TEST_F(QvControllerPreferencesTest, AFreshBoxMakesLessonsAsDesigned) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  struct Case {
    const wchar_t* wszKey;
    int iValue;
    // For a choice this is the text of an entry, for a plain integer the number itself, as with
    // 120 for the tempo.
    const wchar_t* wszShown;
  };
  // StringedDots is the special row: its default 2 lies past its two entries, at 0 and 1, and the
  // control then shows the first one, Shaded Blue. View.TurnStep shows why both columns are
  // needed, since index 5 reads as 10 Degrees.
  const Case aCases[] = {{L"General.Template", 3, L"Movie + Guitar"}, {L"General.Resolution", 7, L"HD 720p"},
                         {L"Advanced.Key", 12, L"C"},                 {L"Advanced.Bpm", 120, L"120"},
                         {L"View.TurnStep", 5, L"10 Degrees"},        {L"OpenGL.FontDrawing", 1, L"Textures"},
                         {L"General.StringedDots", 2, L"Shaded Blue"}};
  for (const Case& c : aCases) {
    EXPECT_EQ(spPreferences->Get_iParameter(c.wszKey), c.iValue) << c.wszKey;
    EXPECT_EQ(spPreferences->Get_spParameter(c.wszKey)->Get_wszControlValue(), c.wszShown);
  }
  // An unknown key reads as 0 without any error, although Advanced.Key itself holds 12. A caller
  // can't tell a mistyped key from a setting that is 0.
  EXPECT_EQ(spPreferences->Get_iParameter(L"Advanced.key"), 0) << "keys are compared with their case";
  EXPECT_EQ(spPreferences->Get_wszParameter(L"UIStates.FocusRecentSearches"), L"h|c*|s*");
  // Asking for the parameter itself does reveal an unknown key, as the pointer is null. The real
  // key has an e before TableShape, as the next check shows.
  EXPECT_FALSE(spPreferences->Get_spParameter(L"UIStates.TableShape"));
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.eTableShape"), 1);
}

// Checks that the tabs come out as contiguous ranges of the declared list and that the panel's
// height follows the rows of the active tab.
TEST_F(QvControllerPreferencesTest, TheTabsComeInTheirOrderAndHeights) {
  QvControllerPreferences preferences;
  preferences.Declare_Parameters();
  std::vector<std::wstring> vwszNames;
  std::vector<unsigned> vziFirst, vziLast;
  // Fills three parallel lists: for each tab its name, the index of its first row and the index of
  // its last.
  preferences.Get_wszCategories_And_Ranges(vwszNames, vziFirst, vziLast);
  EXPECT_EQ(vwszNames, (Entries{L"General", L"View", L"Audio", L"MIDI", L"Advanced", L"OpenGL", L"UIStates"}));
  ASSERT_EQ(vziLast.size(), 7u);
  // The last index is inclusive, so the final tab ends at the number of parameters minus one.
  // Equality also shows that no declared row falls outside the tabs at the end.
  EXPECT_EQ(vziLast.back(), preferences.Vector_Get_nParameters() - 1);
  // General holds 13 rows, MIDI 23; the preferences draw toolbar tabs.
  EXPECT_EQ(preferences.Get_fPanelCy(), 21.0f * 13 + 146.0f);
  // Tabs are numbered from 0 in the order above, so 3 is MIDI. The height goes from 21 * 13 + 146
  // = 419 to 21 * 23 + 146 = 629.
  preferences.m_ziActiveTab = 3;
  EXPECT_EQ(preferences.Get_fPanelCy(), 21.0f * 23 + 146.0f);
}

// The pitch class of a tonic written with "#"/"b" or the Unicode signs.
int PitchClass(const std::wstring& wszTonic) {
  // The position of a letter is its distance from C in semitones, the spaces standing for the
  // black keys: C is 0, E is 4, F is 5 and B is 11.
  static const std::wstring s_wszLetters = L"C D EF G A B";
  // The name must begin with a capital letter from A to G. An empty name throws from at(), and a
  // letter outside the table is not found and gives no usable pitch.
  int iPitch = static_cast<int>(s_wszLetters.find(wszTonic.at(0)));
  for (std::size_t zi = 1; zi < wszTonic.size(); ++zi) {
    const wchar_t c = wszTonic[zi];
    // Each sign moves the pitch by one semitone, so double signs would add up. Any other character
    // adds 100, which moves the class by 4 (100 mod 12), so a stray character doesn't pass as a
    // plain letter.
    iPitch += c == L'#' || c == L'\u266F' ? 1 : c == L'b' || c == L'\u266D' ? -1 : 100;
  }
  // The remainder of a negative number is negative in C++, hence the second step. Cb gives 0 - 1 =
  // -1 and ends as 11, the same class as B; B# gives 12 and ends as 0, the same as C.
  return ((iPitch % 12) + 12) % 12;
}

// Compares each tonic with the one before it. With C fixed at index 12, the steps between
// neighbours determine the whole list, so no second table of names is needed.
TEST_F(QvControllerPreferencesTest, TheKeysFollowTheCircleOfFifthsDown) {
  for (const bool bUnicode : {false, true}) {
    // Set before the preferences are made, since the entries are expected in the spelling in force
    // at their declaration. Each pass puts the flag back to the value held by SetUp.
    const QvScopedValue scopedUnicode(QvMusicUtils::m_bUnicode, bUnicode);
    QvControllerPreferences preferences;
    const Entries vwszTonics = preferences.Get_spParameter(L"Advanced.Key")->m_vwszPopupEntries;
    // Asserted because index 12 and both ends of the list are read below.
    ASSERT_EQ(vwszTonics.size(), 21u);
    EXPECT_EQ(vwszTonics[12], L"C");
    // Seven letters in scale order, where one place is one letter name, unlike the semitone table
    // in PitchClass.
    static const std::wstring s_wszLetterOrder = L"CDEFGAB";
    for (std::size_t zi = 1; zi < vwszTonics.size(); ++zi) {
      const std::wstring& wszPrevious = vwszTonics[zi - 1];
      const std::wstring& wszTonic = vwszTonics[zi];
      // A perfect fifth below: seven semitones and four letter names down.
      EXPECT_EQ(PitchClass(wszTonic), (PitchClass(wszPrevious) + 12 - 7) % 12) << wszPrevious << " " << wszTonic;
      // The letter is checked apart from the pitch because E# and F sound alike: pitch alone would
      // accept either. From C at place 0, (0 + 7 - 4) % 7 = 3 is F. Adding 7 first keeps the
      // unsigned result from wrapping below zero.
      EXPECT_EQ(s_wszLetterOrder.find(wszTonic[0]), (s_wszLetterOrder.find(wszPrevious[0]) + 7 - 4) % 7);
      // The letter is cut off so that only the signs are examined. A natural leaves an empty text,
      // which passes the check.
      const std::wstring wszSigns = wszTonic.substr(1);
      // Searches for the signs of the other spelling, so a list that mixes both fails even though
      // PitchClass accepts either.
      EXPECT_EQ(wszSigns.find_first_of(bUnicode ? L"#b" : L"\u266F\u266D"), std::wstring::npos) << wszTonic;
    }
    EXPECT_EQ(vwszTonics.front(), bUnicode ? L"B\u266F" : L"B#");
    EXPECT_EQ(vwszTonics.back(), bUnicode ? L"F\u266D" : L"Fb");
  }
}

// Changes every live state that it checks to something other than the usual default, declares the
// parameters afterwards, and expects the changed states as defaults.
TEST_F(QvControllerPreferencesTest, SomeDefaultsCopyTheStateAtDeclaration) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->m_eGeoDrawMode = QV_GEODRAWMODE_WIREFRAME;
  // The project and, below, the slide have to be the targets, as the catalogue's defaults for
  // these settings are those with nothing targeted.
  spProject->Set_bTarget(true);
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song.xli")->Get_spItem_SLIDE();
  // Turns on rows 0, 3 and 6 of the eight, which gives 1-0-0-1-0-0-1-0. That differs from the
  // 1-0-0-0-1-1-1-0 of the catalogue, so a default that ignored the slide would be noticed.
  for (int zi = 0; zi < 8; ++zi) spSlide->Set_bRowOn(static_cast<qvSectionTrack>(zi), zi % 3 == 0);
  spSlide->Set_bTarget(true);
  const QvScopedValue scopedTabFlipped(QvSection::m_bTabFlipped, true);
  const QvScopedValue scopedTheme(QvFloatingBoxStatics::m_eTheme, QV_THEME_BLACK_ON_WHITE);
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  const qvInstrument eInstrument = spInstrument->Get_eInstrument();
  // Saved before the guitar model is changed below. TearDown puts back only the chosen instrument,
  // so without this the eight-string guitar would remain chosen for later tests.
  const auto aeModels = spInstrument->Get_aeGeoInstruments();
  spInstrument->Set_eInstrument(QV_INSTRUMENT_BASS);
  spInstrument->Set_eGeoInstrument(QV_INSTRUMENT_GUITAR, QV_GEOINSTRUMENT_EIGHT_STRING);

  // Made only now, after all the states are set. An object declared earlier would hold the
  // defaults of that moment.
  QvControllerPreferences preferences;
  EXPECT_EQ(preferences.Get_iParameter(L"UIStates.DrawModeGeoDrawMode"), QV_GEODRAWMODE_WIREFRAME);
  EXPECT_TRUE(preferences.Get_bParameter(L"UIStates.DrawModePanelTabFlipped"));
  EXPECT_EQ(preferences.Get_iParameter(L"UIStates.DrawModeInstrument"), QV_INSTRUMENT_BASS);
  // One number for each instrument slot. Only the second, the guitar, moves, from 3 in the
  // catalogue to 9; the other seven stay as they were.
  EXPECT_EQ(preferences.Get_wszParameter(L"UIStates.DrawModeGeoInstruments"), L"0, 9, 11, 0, 0, 0, 0, 0");
  EXPECT_EQ(preferences.Get_iParameter(L"UIStates.DrawModeTheme"), QV_THEME_BLACK_ON_WHITE);
  EXPECT_EQ(preferences.Get_wszParameter(L"UIStates.DrawModeGeneratorTracks"), L"1-0-0-1-0-0-1-0");

  // The restoring steps are reached even when a check above fails, because those checks are
  // expectations, which let the test go on. An assertion there would return early and leave the
  // models changed.
  spInstrument->Set_eInstrument(eInstrument);
  for (int zi = 0; zi < QV_CONTROLLER_INSTRUMENTS; ++zi)
    spInstrument->Set_eGeoInstrument(static_cast<qvInstrument>(zi), aeModels[zi]);
}

// Covers the two readers that guard their callers against a bad stored number: Get_ziChoice falls
// back to the default of the setting, whereas Get_nBpm takes the nearest end of the range.
TEST_F(QvControllerPreferencesTest, ReadersTakeAChoiceOutsideItsEntriesAsItsDefault) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  struct Case {
    const wchar_t* wszKey;
    int iStored;
    int iRead;
  };
  // The pairs sit on both sides of an edge: template 8 is the last entry and reads as itself, 9 is
  // past the end and reads as the default 3. The last two rows are no choices, a plain integer and
  // a switch, and read as 0 whatever they store.
  const Case aCases[] = {{L"General.Template", 8, 8},         {L"General.Template", 9, 3},
                         {L"General.Template", -1, 3},        {L"Advanced.Key", 99, 12},
                         {L"Advanced.SongStructure", 6, 0},   {L"Advanced.InitialSectionSize", 5, 0},
                         {L"Advanced.InitialSectionSize", 4, 4}, {L"Advanced.Bpm", 120, 0},
                         {L"View.Nashville", 1, 0}};
  for (const Case& c : aCases) {
    // This setter must keep an out-of-range choice as it is: if 9 were brought to the nearest
    // template, 8, the reader would return 8 and not the default 3. Setting from text does clamp,
    // as a later test shows.
    spPreferences->Set_iParameter(c.wszKey, c.iStored);
    EXPECT_EQ(spPreferences->Get_ziChoice(c.wszKey), c.iRead) << c.wszKey << " " << c.iStored;
  }
  // The result is unsigned, so a negative tempo has to be clamped before it is converted: -5
  // converted first would become a huge number and end at 280 instead of 40. The last pair also
  // sets up the checks after the loop, which expect 280.
  const std::pair<int, unsigned> aBpms[] = {{0, 40}, {-5, 40}, {39, 40}, {40, 40}, {200, 200}, {281, 280}};
  for (const auto& bpm : aBpms) {
    spPreferences->Set_iParameter(L"Advanced.Bpm", bpm.first);
    EXPECT_EQ(spPreferences->Get_nBpm(), bpm.second) << bpm.first;
  }
  // A tempo typed as text that is no number leaves the tempo as it was (281 set, 280 kept).
  EXPECT_FALSE(spPreferences->IO_Set_wszParameter(L"Advanced.Bpm", L"fast"));
  // The refusal must leave the number alone as well as return false. A text read as 0 would show
  // here as 40.
  EXPECT_EQ(spPreferences->Get_iParameter(L"Advanced.Bpm"), 280);
  // The same refusal through the route that the panel's field takes, which must not differ from
  // the route by key.
  EXPECT_FALSE(spPreferences->Get_spParameter(L"Advanced.Bpm")->Set_wszControlValue(L"quick"));
  EXPECT_EQ(spPreferences->Get_iParameter(L"Advanced.Bpm"), 280);
}

// Follows one parameter from being chosen to the end of its editing, with the library holding the
// current target.
TEST_F(QvControllerPreferencesTest, DoneAndEnterEndTheTargetParameter) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  const boost::shared_ptr<QvParameter> spTemplate = spPreferences->Get_spParameter(L"General.Template");
  // The argument false doesn't clear anything here: after this call the parameter is expected to
  // be the target.
  spTemplate->Set_bSelected(false);
  EXPECT_EQ(QvLibrary::Get_spTargetParameter(), spTemplate) << "a clicked parameter becomes the target";
  // This button must not end the editing, so the target is still set when Enter comes and the null
  // check after it has something to prove.
  spPreferences->OnBtn(5);
  EXPECT_EQ(QvLibrary::Get_spTargetParameter(), spTemplate);
  spPreferences->OnKeyEnter();
  EXPECT_FALSE(QvLibrary::Get_spTargetParameter());
  EXPECT_EQ(spPreferences->Get_wszName(), L"Preferences");
  EXPECT_EQ(spPreferences->Get_eFloatingBox(), QV_FLOATINGBOX_PREFERENCES);
}

}  // namespace

// A stored or typed integer is clamped to its setting's range: a choice to its entries (and its
// default, which may lie past them), a device list to the indices a device list may hold (it is
// filled only when the panel opens), the tempo and every other plain integer to its bounds.
TEST_F(QvControllerPreferencesTest, AStoredIntegerIsClampedToItsRange) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  // Each row gives a text and the number to be stored for it, so a number that is out of range is
  // accepted and clamped, not refused. StringedDots runs to 2 because its default lies past its
  // entries, MIDI.Output keeps 12 although only four entries are declared, and a key of 99 becomes
  // 20, the last tonic.
  const struct {
    const wchar_t* wszKey;
    const wchar_t* wszText;
    int iSet;
  } aCases[] = {
      {L"General.Template", L"2147483647", 8},  {L"General.Template", L"-2147483648", 0},
      {L"General.Template", L"5", 5},           {L"Advanced.Key", L"99", 20},
      {L"General.StringedDots", L"7", 2},       {L"General.StringedDots", L"1", 1},
      {L"Advanced.Bpm", L"100000", 280},        {L"Advanced.Bpm", L"0", 40},
      {L"MIDI.Output", L"12", 12},              {L"MIDI.Output", L"-1", 0},
      {L"View.AudioExtraBeats", L"-3", 0},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::wstring(c.wszKey) + L" " + c.wszText);
    ASSERT_TRUE(spPreferences->IO_Set_wszParameter(c.wszKey, c.wszText));
    EXPECT_EQ(spPreferences->Get_iParameter(c.wszKey), c.iSet);
    // The panel's field goes the same way.
    spPreferences->Set_iParameter(c.wszKey, 1);
    // The value has just been set to 1, so the result must come from this call and not from the
    // one by key above: for the first row, a field that did nothing would leave 1 where 8 is
    // expected.
    ASSERT_TRUE(spPreferences->Get_spParameter(c.wszKey)->Set_wszControlValue(c.wszText));
    EXPECT_EQ(spPreferences->Get_iParameter(c.wszKey), c.iSet);
  }
  // A copy keeps the range.
  QvParameter copy(*spPreferences->Get_spParameter(L"Advanced.Bpm"));
  // The limits have to travel with the copied parameter. If only the value were copied, 9999 would
  // be stored as it stands.
  ASSERT_TRUE(copy.IO_Set_wszValue(L"9999"));
  EXPECT_EQ(copy.m_iValue, 280);
}

// Every plain integer with the values its readers take: the cell code and the restored UI states
// take the number as their enumeration, the geometry generators as a count to build or allocate.
// A settings file edited by hand stores far past either end, and a cell hands on what its own file
// said through the setter; a text that is no integer keeps the default.
TEST_F(QvControllerPreferencesTest, EveryIntegerStaysWithinWhatItsReadersTake) {
  // Both ends are inclusive. The table holds plain integers only, not choices, and the count below
  // ties it to the declarations. FocusPrefSelTab, for instance, takes 0 to 5, that is General to
  // OpenGL, with UIStates at index 6 outside.
  const struct {
    const wchar_t* wszKey;
    int iMin;
    int iMax;
  } aRanges[] = {
      {L"View.AudioExtraBeats", 0, 64},
      {L"Audio.InputChanels", 0, 1024},
      {L"Audio.OutputChanels", 0, 1024},
      {L"Advanced.Bpm", 40, 280},
      {L"UIStates.DrawModeGeoDrawMode", 0, 3},
      {L"UIStates.DrawModeInstrument", 0, 7},
      {L"UIStates.DrawModeTheme", 0, 1},
      {L"UIStates.DrawModePlaybackRange", 0, 2},
      {L"UIStates.FocusDashboardFocus", 0, 3},
      {L"UIStates.FocusPrefSelTab", 0, 5},
      {L"UIStates.nK", 3, 4},
      {L"UIStates.nL", 3, 4},
      {L"UIStates.nP1", 5, 15},
      {L"UIStates.nP2", 5, 15},
      {L"UIStates.nDEL_ALIAS", 0, 1},
      {L"UIStates.nN", 1, 256},
      {L"UIStates.nM", 1, 256},
      {L"UIStates.nRESOLUTION_N", 4, 164},
      {L"UIStates.nRESOLUTION_M", 4, 164},
      {L"UIStates.nMAKECOPY", 0, 1},
      {L"UIStates.nREVERSE_OFFSET_DIRECTION", 0, 1},
      {L"UIStates.nMERGE_0", 0, 1},
      {L"UIStates.nMERGE_1", 0, 1},
      {L"UIStates.nPINCH_ENDS", 0, 1},
      {L"UIStates.nPARAMETRIC_DIRECTION_U", 0, 1},
      {L"UIStates.nPARAMETRIC_DIRECTION_W", 0, 1},
      {L"UIStates.nCONTROL_POINTS", 0, 1024},
      {L"UIStates.nKNOTS", 0, 1028},
      {L"UIStates.nEXTRACT_DIRECT_VERTICE", 0, 1},
      {L"UIStates.nAPPLY_FITTING", 0, 1},
      {L"UIStates.nNUMBER_VERTICES_U", 0, 1024},
      {L"UIStates.nNUMBER_VERTICES_W", 0, 1024},
      {L"UIStates.nQUADS", 0, 1},
      {L"UIStates.nTRIANGLES", 0, 1},
      {L"UIStates.nOPTIMIZE", 0, 1},
      {L"UIStates.nFACETED", 0, 1},
      {L"UIStates.nLEAST_SQUARE", 0, 1},
      {L"UIStates.nCUBIC_SPLINE", 0, 1},
      {L"UIStates.eTableDesign", 0, 3},
      {L"UIStates.eTableLineWidth", 0, 11},
      {L"UIStates.eTableShape", 0, 1},
      {L"UIStates.eSlidePointer", 0, 1},
      {L"UIStates.ePointerArrowDir", 0, 3},
      {L"UIStates.ePointerArrowShape", 0, 2},
      {L"UIStates.ePointerCirclingShape", 0, 1},
      {L"UIStates.ePointerLineWidth", 0, 11},
      {L"UIStates.e2dInstrDesign", 0, 1},
      {L"UIStates.e2dInstrSource", 0, 2},
      {L"UIStates.e2dInstrOctaveStart", 0, 10},
      {L"UIStates.n2dInstrOctaveLength", 0, 11},
      {L"UIStates.zi2dInstrStringedFretStart", 0, 24},
      {L"UIStates.n2dInstrStringedFretLength", 0, 24},
  };
  QvControllerPreferences preferences;
  preferences.Declare_Parameters();
  std::size_t nPlainIntegers = 0;
  // Counts from the side of the declarations, so that a setting added without a row in the table
  // is noticed. Switches drop out by their type and choices by their entries.
  for (const auto& entry : preferences.m_mapParameters)
    if (entry.second->m_eParamValue == QV_PARAMVALUE_INTEGER && entry.second->m_vwszPopupEntries.empty())
      ++nPlainIntegers;
  EXPECT_EQ(nPlainIntegers, std::size(aRanges)) << "every plain integer has its row here";
  for (const auto& range : aRanges) {
    SCOPED_TRACE(range.wszKey);
    const boost::shared_ptr<QvParameter> spParameter = preferences.Get_spParameter(range.wszKey);
    ASSERT_TRUE(spParameter);
    ASSERT_EQ(spParameter->m_eParamValue, QV_PARAMVALUE_INTEGER);
    // Taken before anything is written, as both the reset in the loop and the expected result of
    // the refused text need it.
    const int iDefault = spParameter->m_iValue;
    // The two outer texts are the limits of a 32-bit int, so they can still be parsed and test the
    // clamp alone. The third must be refused whole and not cut down to 12.
    const struct {
      const wchar_t* wszText;
      bool bTaken;
      int iRead;
    } aTexts[] = {{L"2147483647", true, range.iMax}, {L"-2147483648", true, range.iMin}, {L"12.7", false, iDefault}};
    for (const auto& text : aTexts) {
      // Writes the member directly to begin each text from the default. Without it, 12.7 would
      // find the minimum left by the text before it and the check for an untouched default would
      // fail.
      spParameter->m_iValue = iDefault;
      // The result tells whether the text was a number, not whether it was in range: a clamped
      // value still returns true.
      EXPECT_EQ(preferences.IO_Set_wszParameter(range.wszKey, text.wszText), text.bTaken) << text.wszText;
      EXPECT_EQ(preferences.Get_iParameter(range.wszKey), text.iRead) << text.wszText;
    }
    // The setter that takes a number has to clamp like the one that takes text, since values also
    // arrive without passing through the text parser.
    preferences.Set_Parameter(range.wszKey, std::numeric_limits<int>::max());
    EXPECT_EQ(preferences.Get_iParameter(range.wszKey), range.iMax);
    preferences.Set_Parameter(range.wszKey, std::numeric_limits<int>::min());
    EXPECT_EQ(preferences.Get_iParameter(range.wszKey), range.iMin);
  }
}

// Every integer, choices included, is declared with a range that holds its default, and none
// takes any number: a setting declared later without a range fails here.
TEST_F(QvControllerPreferencesTest, EveryIntegerIsDeclaredWithAFiniteRangeAroundItsDefault) {
  QvControllerPreferences preferences;
  preferences.Declare_Parameters();
  for (const auto& entry : preferences.m_mapParameters) {
    const QvParameter& parameter = *entry.second;
    // Headings are passed over because they hold no setting, whatever type they report. Choices
    // stay in, as their index needs limits too.
    if (parameter.m_bHeader || parameter.m_eParamValue != QV_PARAMVALUE_INTEGER) continue;
    SCOPED_TRACE(entry.first);
    // A limit equal to the smallest or largest int would let through any number on that side, so
    // both limits must lie strictly inside.
    EXPECT_GT(parameter.m_iMin, std::numeric_limits<int>::min());
    EXPECT_LT(parameter.m_iMax, std::numeric_limits<int>::max());
    // Strictly less, so a range must leave at least two values to choose from.
    EXPECT_LT(parameter.m_iMin, parameter.m_iMax);
    // The default may sit on a limit: UIStates.nRESOLUTION_N starts at its minimum 4, and
    // General.StringedDots at its maximum 2. A default outside could never be set again once
    // changed, as the clamp would move it.
    EXPECT_LE(parameter.m_iMin, parameter.m_iValue);
    EXPECT_LE(parameter.m_iValue, parameter.m_iMax);
  }
}

namespace {
// Adds nothing to QvGLTest and serves to give the tests a suite of their own, apart from the ones
// above, which don't ask for a GL context.
class QvControllerPreferencesGLTest : public QvGLTest {};
}  // namespace

// Compares each capability row with what QvGLEW reports for the same context, so the expected
// texts don't depend on the machine that runs the test.
TEST_F(QvControllerPreferencesGLTest, TheCapabilityRowsAreFilledFromTheCurrentContext) {
  const boost::shared_ptr<QvControllerPreferences> spPrefs = QvControllerPreferences::Get_spControllerPreferences();
  // Must come before the reads, since the rows are declared without the context's data and are
  // filled by this call.
  spPrefs->Update_GLStats();
  EXPECT_EQ(spPrefs->Get_wszParameter(L"OpenGL.STRING_GLVERSION"), QvGLEW::Get_wszOpenGLVersion());
  // Keeps the comparison above from passing merely because both sides are empty.
  EXPECT_FALSE(QvGLEW::Get_wszOpenGLVersion().empty());
  // Runs over the enumeration, so a statistic added to it is checked here without a change to the
  // test, provided that a parameter was declared for it.
  for (int i = 0; i < QV_GLSTAT_COUNT; ++i) {
    const qvGLStat e = static_cast<qvGLStat>(i);
    // The key is put together from the statistic's name, as in OpenGL. followed by BOOL_FBO. The
    // names in QvGLEW and the declared keys therefore have to be changed together, or the row is
    // not found.
    EXPECT_EQ(spPrefs->Get_wszParameter(std::wstring(L"OpenGL.") + QvGLEW::Get_wszGLStatName(e)), QvGLEW::Get_wszGLStat(e))
        << i;
  }
  // A fixed value beside the comparisons, which also pins the wording: a capability that is
  // present is stored as the text Yes, not as a number or a switch.
  EXPECT_EQ(spPrefs->Get_wszParameter(L"OpenGL.BOOL_FBO"), L"Yes");
}
