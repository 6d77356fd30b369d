// The preferences: the singleton, the catalogue of every setting, and the guards of the readers
// that build new media from them.
//
// Sections:
// ---- Tables ----
// ---- Singleton and copies ----
// ---- Declaring one entry ----
// ---- General ----
// ---- View ----
// ---- Audio ----
// ---- MIDI ----
// ---- Advanced ----
// ---- OpenGL ----
// ---- UIStates ----
// ---- Guards of the readers ----
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/QvGLEW.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"
#include "music/GMUSIC_UTILS_GUITAR_CHORDS.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "music/GMUSIC_UTILS_TABLES.h"

// ---- Tables ----

namespace {

// The names a name function gives from 0 up to its first empty answer: the entries of a choice
// come from the table of the subsystem that owns the values.
std::vector<std::wstring> Names(const std::function<std::wstring(int)>& fnName) {
  std::vector<std::wstring> vwszNames;
  for (int i = 0; i < 256; ++i) {
    std::wstring wszName = fnName(i);
    if (wszName.empty()) break;
    vwszNames.push_back(std::move(wszName));
  }
  return vwszNames;
}

// Device lists are filled when the panel opens; until then each shows four placeholders.
const std::vector<std::wstring> s_vwszUndefined(4, L"Undefined");
// The last index a device list may hold: no list of ports, rates or a synthesizer's presets
// comes near it, and a stored index stays a finite number.
constexpr int kDeviceListLast = 65535;
// The channels a device may report: past the widest network audio cards (512 each way).
constexpr int kDeviceChannelsMax = 1024;
// "Extra Beats At The End": sixteen bars of four beats; more is a song of its own.
constexpr int kExtraBeatsMax = 64;

// The generator-track flags new slides get when no slide is the target.
const std::vector<bool> s_vbGeneratorTracks = {true, false, false, false, true, true, true, false};

// The twelve GL capability rows (key and label), in the order of the GL statistics that fill them.
const wchar_t* const s_awszGLStat[][2] = {{L"STRING_GLVERSION", L"OpenGL version"},
                                          {L"INT_MAX_RECT_TEX_SIZE", L"Max Rect Texture Size"},
                                          {L"INT_MAX_TEX_UNITS", L"Max Texture Units"},
                                          {L"INT_MAX_TEX_SIZE", L"Max Texture Size"},
                                          {L"BOOL_FBO", L"Frame Buffer Objects (FBO)"},
                                          {L"BOOL_VBO", L"Vertex Buffer Objects (VBO)"},
                                          {L"BOOL_VERTEX_ARRAY_OBJECTS", L"Vertex Array Objects"},
                                          {L"BOOL_TEX_LOD", L"Texture Level Of Details (Tex LOD)"},
                                          {L"BOOL_COLORTABLE", L"RGBA-format Color Lookup Table"},
                                          {L"BOOL_FENCE", L"Apple Fence Extension"},
                                          {L"BOOL_SHADING_LANGUAGE", L"GL Shading Language v1"},
                                          {L"BOOL_TEX_RECTANGLE", L"Texture Rectangles"}};

// A plain row of the UIStates blocks: a heading, or a setting of one kind with its default; an
// integer also with the range its readers take.
struct UIStateRow {
  const wchar_t* wszKey;
  const wchar_t* wszLabel;
  enum Kind { HEADING, BOOL, INTEGER, FLOAT } eKind;
  double fDefault;
  int iMin = 0;
  int iMax = 0;
};

// The ranges of the geometry tool settings, each a count a generator builds with: a number from
// a hand-edited file must not become a huge allocation or a surface of a million rows.
// The "n" switches are 0 or 1.
constexpr int kSwitchMax = 1;
// Quadratic or cubic: the knot code of the generators assumes no higher order.
constexpr int kOrderMin = 3, kOrderMax = 4;
// Evaluation points per span of a new curve or surface.
constexpr int kDensityMin = 5, kDensityMax = 15;
// Copies of a polar array, columns and rows of a rectangular one: at most 256 x 256 items.
constexpr int kArrayMin = 1, kArrayMax = 256;
// Rows of a line or an extrusion: the bound those generators hold to.
constexpr int kResolutionMin = 4, kResolutionMax = 164;
// Control points of one direction of a surface: both directions at most still fit the NURBS
// tables; a knot list holds the points and the order.
constexpr int kSurfaceSideMax = 1024;
static_assert(std::int64_t(kSurfaceSideMax) * kSurfaceSideMax <= QV_NURBS_MAX_ENTRIES,
              "a surface of the largest counts fits the NURBS tables");
constexpr int kKnotsMax = kSurfaceSideMax + kOrderMax;
// A 2D keyboard spans at most every octave of the note range, a fretboard at most every fret.
constexpr int kFrets = static_cast<int>(QV_STRING_FRETS);

// The geometry modeler's remembered tool settings.
const UIStateRow s_aGeometryRows[] = {
    {L"Geometry", L"Geometry", UIStateRow::HEADING, 0},
    {L"nK", L"K", UIStateRow::INTEGER, 4, kOrderMin, kOrderMax},
    {L"nL", L"L", UIStateRow::INTEGER, 4, kOrderMin, kOrderMax},
    {L"nP1", L"P1", UIStateRow::INTEGER, 10, kDensityMin, kDensityMax},
    {L"nP2", L"P2", UIStateRow::INTEGER, 10, kDensityMin, kDensityMax},
    {L"nCAP", L"Cap", UIStateRow::BOOL, 0},
    {L"bREFINE_U", L"Refine U", UIStateRow::BOOL, 0},
    {L"bREFINE_W", L"Refine W", UIStateRow::BOOL, 0},
    {L"nDEL_ALIAS", L"Del Alias", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nN", L"N", UIStateRow::INTEGER, 8, kArrayMin, kArrayMax},
    {L"nM", L"M", UIStateRow::INTEGER, 8, kArrayMin, kArrayMax},
    {L"nRESOLUTION_N", L"Resolution N", UIStateRow::INTEGER, 4, kResolutionMin, kResolutionMax},
    {L"nRESOLUTION_M", L"Resolution M", UIStateRow::INTEGER, 4, kResolutionMin, kResolutionMax},
    {L"nMAKECOPY", L"Make Copy", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nREVERSE_OFFSET_DIRECTION", L"Reverse Offset Dir", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nMERGE_0", L"Merge 0", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nMERGE_1", L"Merge 1", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nPINCH_ENDS", L"Pinch Ends", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nPARAMETRIC_DIRECTION_U", L"Parametric Dir U", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nPARAMETRIC_DIRECTION_W", L"Parametric Dir W", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nCONTROL_POINTS", L"Control Points", UIStateRow::INTEGER, 0, 0, kSurfaceSideMax},
    {L"nKNOTS", L"Knots", UIStateRow::INTEGER, 0, 0, kKnotsMax},
    {L"nEXTRACT_DIRECT_VERTICE", L"Extract Direct Vertice", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nAPPLY_FITTING", L"Apply Fitting", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nNUMBER_VERTICES_U", L"Number Vertices U", UIStateRow::INTEGER, 0, 0, kSurfaceSideMax},
    {L"nNUMBER_VERTICES_W", L"Number Vertices W", UIStateRow::INTEGER, 0, 0, kSurfaceSideMax},
    {L"nQUADS", L"Quads", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nTRIANGLES", L"Triangles", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nOPTIMIZE", L"Optimize", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nFACETED", L"Faceted", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nLEAST_SQUARE", L"Least Square", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"nCUBIC_SPLINE", L"Cubic Spline", UIStateRow::INTEGER, 0, 0, kSwitchMax},
    {L"fREVOLUTION", L"Revolution", UIStateRow::FLOAT, 90.0},
    {L"fRADIUS", L"Radius", UIStateRow::FLOAT, 0.7},
    {L"fSCALE", L"Scale", UIStateRow::FLOAT, 0.7},
    {L"fEND_SCALE", L"End Scale", UIStateRow::FLOAT, 1.0},
    {L"fSURF_PT_OFFSET", L"SurfPtOffset", UIStateRow::FLOAT, 0.012},
};

// The remembered looks of table, pointer and 2D-instrument cells; the cell code reads the
// integers as its own enumerations, so each takes only its enumeration's values (an arrow only
// the four plain directions). (The table cell's shape is "UIStates.eTableShape".)
const UIStateRow s_aCellRows[] = {
    {L"TableCell", L"Table Cell", UIStateRow::HEADING, 0},
    {L"eTableDesign", L"Table Design", UIStateRow::INTEGER, 0, 0, QV_TABLEDESIGN_COUNT - 1},
    {L"eTableLineWidth", L"Table LineWidth", UIStateRow::INTEGER, 1, 0, QV_TABLELINEWIDTH_COUNT - 1},
    {L"eTableShape", L"Table Shape", UIStateRow::INTEGER, 1, 0, QV_TABLESHAPE_COUNT - 1},
    {L"fTableFill_R", L"Table Fill R", UIStateRow::FLOAT, 0.0},
    {L"fTableFill_G", L"Table Fill G", UIStateRow::FLOAT, 0.0},
    {L"fTableFill_B", L"Table Fill B", UIStateRow::FLOAT, 0.0},
    {L"fTableFill_A", L"Table Fill A", UIStateRow::FLOAT, 0.75},
    {L"PointerCell", L"Pointer Cell", UIStateRow::HEADING, 0},
    {L"eSlidePointer", L"Pointer Type", UIStateRow::INTEGER, 1, 0, QV_SLIDEPOINTER_COUNT - 1},
    {L"ePointerArrowDir", L"Pointer ArrowDir", UIStateRow::INTEGER, 1, 0, QV_DIRECTION_RIGHT},
    {L"ePointerArrowShape", L"Pointer Arrow Shape", UIStateRow::INTEGER, 0, 0, QV_ARROWSHAPE_COUNT - 1},
    {L"ePointerCirclingShape", L"Pointer Circling Shape", UIStateRow::INTEGER, 1, 0, QV_CIRCLINGSHAPE_COUNT - 1},
    {L"ePointerLineWidth", L"Pointer LineWidth", UIStateRow::INTEGER, 6, 0, QV_TABLELINEWIDTH_COUNT - 1},
    {L"fPointerFill_R", L"Pointer Fill R", UIStateRow::FLOAT, 1.0},
    {L"fPointerFill_G", L"Pointer Fill G", UIStateRow::FLOAT, 0.0},
    {L"fPointerFill_B", L"Pointer Fill B", UIStateRow::FLOAT, 0.0},
    {L"fPointerFill_A", L"Pointer Fill A", UIStateRow::FLOAT, 0.8},
    {L"DDInstrCell", L"DDInstr Cell", UIStateRow::HEADING, 0},
    {L"e2dInstrDesign", L"2d Instr Design", UIStateRow::INTEGER, 0, 0, QV_2DINSTRDESIGN_COUNT - 1},
    {L"e2dInstrSource", L"2d Instr Source", UIStateRow::INTEGER, 0, 0, QV_2DINSTRSOURCE_COUNT - 1},
    {L"e2dInstrOctaveStart", L"2d Instr Octave Start", UIStateRow::INTEGER, 4, 0, QV_OCTAVE_COUNT - 1},
    {L"n2dInstrOctaveLength", L"2d Instr Octave Length", UIStateRow::INTEGER, 0, 0, QV_OCTAVE_COUNT},
    {L"zi2dInstrStringedFretStart", L"2d Instr Stringed Fret Start", UIStateRow::INTEGER, 0, 0, kFrets},
    {L"n2dInstrStringedFretLength", L"2d Instr Stringed Fret Length", UIStateRow::INTEGER, 0, 0, kFrets},
    {L"f2dInstrFill_R", L"2dInstr Fill R", UIStateRow::FLOAT, 1.0},
    {L"f2dInstrFill_G", L"2dInstr Fill G", UIStateRow::FLOAT, 0.0},
    {L"f2dInstrFill_B", L"2dInstr Fill B", UIStateRow::FLOAT, 0.0},
    {L"f2dInstrFill_A", L"2dInstr Fill A", UIStateRow::FLOAT, 0.8},
};

boost::shared_ptr<QvControllerPreferences>& Get_rspSingleton() {
  static boost::shared_ptr<QvControllerPreferences> s_spControllerPreferences;
  return s_spControllerPreferences;
}

}  // namespace

// ---- Singleton and copies ----

QvControllerPreferences::QvControllerPreferences() : QvParameterBox(QV_ITEMTYPE_PREFERENCES) {}

QvControllerPreferences::QvControllerPreferences(const QvControllerPreferences& source) : QvParameterBox(source) {}

QvControllerPreferences& QvControllerPreferences::operator=(const QvControllerPreferences& source) {
  QvParameterBox::operator=(source);
  return *this;
}

QvControllerPreferences::~QvControllerPreferences() = default;

boost::shared_ptr<QvControllerPreferences> QvControllerPreferences::Get_spControllerPreferences() {
  boost::shared_ptr<QvControllerPreferences>& rspSingleton = Get_rspSingleton();
  if (!rspSingleton) {
    rspSingleton.reset(new QvControllerPreferences());
    rspSingleton->Declare_Parameters();
  }
  return rspSingleton;
}

boost::shared_ptr<QvItem> QvControllerPreferences::Get_spNewCopy() { return NewCopy_As<QvControllerPreferences>(); }

bool QvControllerPreferences::Assign(boost::shared_ptr<QvItem> spItem) { return static_cast<bool>(spItem); }

void QvControllerPreferences::OnBtn(unsigned ziButton) {
  // "Done" is the close button's work: the box closes and applies the panel's values.
  if (ziButton == 6) ClosePanel();
}

void QvControllerPreferences::Init_Parameters() {
  m_mapChoiceDefaults.clear();
  Declare_General();
  Declare_View();
  Declare_Audio();
  Declare_MIDI();
  Declare_Advanced();
  Declare_OpenGL();
  Declare_UIStates();
}

// ---- Declaring one entry ----

void QvControllerPreferences::Add_Heading(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel) {
  Add_spParameter(wszGroup, wszKey, boost::shared_ptr<QvParameter>(new QvParameter(std::wstring(wszLabel))));
}

void QvControllerPreferences::Add_Bool(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel,
                                       bool bValue) {
  Add_spParameter(wszGroup, wszKey, boost::shared_ptr<QvParameter>(new QvParameter(wszLabel, bValue)));
}

void QvControllerPreferences::Add_Integer(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel,
                                          int iValue, int iMin, int iMax) {
  Add_spParameter(wszGroup, wszKey, boost::shared_ptr<QvParameter>(new QvParameter(wszLabel, iValue, iMin, iMax)));
}

void QvControllerPreferences::Add_Float(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel,
                                        float fValue) {
  Add_spParameter(wszGroup, wszKey, boost::shared_ptr<QvParameter>(new QvParameter(wszLabel, fValue, 0.0f, 0.0f)));
}

void QvControllerPreferences::Add_String(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel,
                                         const std::wstring& wszValue) {
  Add_spParameter(wszGroup, wszKey, boost::shared_ptr<QvParameter>(new QvParameter(wszLabel, wszValue.c_str())));
}

void QvControllerPreferences::Add_Choice(const wchar_t* wszGroup, const wchar_t* wszKey, const wchar_t* wszLabel,
                                         int iValue, const std::vector<std::wstring>& vwszEntries, bool bFilledLater) {
  const int iLast = bFilledLater ? kDeviceListLast : std::max(iValue, static_cast<int>(vwszEntries.size()) - 1);
  const boost::shared_ptr<QvParameter> spParameter(new QvParameter(wszLabel, iValue, 0, std::max(iLast, 1)));
  spParameter->m_vwszPopupEntries = vwszEntries;
  Add_spParameter(wszGroup, wszKey, spParameter);
  m_mapChoiceDefaults[spParameter->m_wszKey] = iValue;
}

// ---- General ----

void QvControllerPreferences::Declare_General() {
  const wchar_t* const G = L"General";
  Add_Heading(G, L"Slides", L"Slides");
  Add_Choice(G, L"SlideShow", L"Slide Show", QV_SLIDESHOW_FULL_SCREEN,
             Names([](int i) { return QvGenericUtils::Get_wszSlideShow(static_cast<qvSlideShow>(i)); }));
  Add_Choice(G, L"Template", L"Template", QV_SLIDETEMPLATE_MOVIE_GUITAR,
             Names([](int i) { return QvGenericUtils::Get_wszSlideTemplate(static_cast<qvSlideTemplate>(i)); }));
  Add_Choice(G, L"Resolution", L"Resolution", QV_MOVIERESOLUTION_HD_720P, Names([](int i) {
               return QvGenericUtils::Get_wszMovieResolution(static_cast<qvMovieResolution>(i), true, false);
             }));
  Add_Heading(G, L"3DInstrument", L"3D Instrument");
  Add_Bool(G, L"ShadedKeys", L"Shaded KB Keys", true);
  Add_Bool(G, L"HilightedStrings", L"Hilighted Strings", true);
  // 2 lies outside the two entries; the instrument draws shaded blue dots for it, as for any value
  // but Flat Red's, and the panel names what it draws rather than a "?".
  Add_Choice(G, L"StringedDots", L"Stringed Dots", 2,
             Names([](int i) { return QvGeoUtils::Get_wszStringedDots(static_cast<qvStringedDots>(i)); }));
  Get_spParameter(L"General.StringedDots")->m_iShownOutsideEntries = QV_STRINGEDDOTS_SHADED_BLUE;
  Add_Choice(G, L"GeoControls", L"Geo Controls", QV_GEOCONTROLS_VIEWING,
             Names([](int i) { return QvGeoUtils::Get_wszGeoControls(static_cast<qvGeoControls>(i)); }));
  // Each kind a slide plays is built with the model its choice keeps ("General.GuitarModel"), the
  // choice named and listed by the kind's row, so a new kind with models has its choice here.
  for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e) {
    const QvInstrumentKind& kind = QvInstrumentKind::Of(static_cast<qvInstrument>(e));
    if (!kind.bSlideInstrument || kind.nModels == 0) continue;
    std::vector<std::wstring> vwszModels;
    for (unsigned zi = 0; zi < kind.nModels; ++zi) vwszModels.emplace_back(kind.Get_Model(zi).wszName);
    const std::wstring wszKind = kind.wszName;
    Add_Choice(G, (wszKind + L"Model").c_str(), (wszKind + L" Model").c_str(), 0, vwszModels);
  }
  Add_Choice(G, L"GeoString", L"Strings Geometry", QV_GEOSTRING_CURVE,
             Names([](int i) { return QvGeoUtils::Get_wszGeoString(static_cast<qvGeoString>(i)); }));
}

// ---- View ----

void QvControllerPreferences::Declare_View() {
  const wchar_t* const V = L"View";
  Add_Heading(V, L"General", L"General");
  Add_Bool(V, L"ShowKBCallout", L"Show Alphanumeric KB HUD", true);
  Add_Bool(V, L"AnimateZoomAndPan", L"Animate Zoom and Pan", true);
  Add_Integer(V, L"AudioExtraBeats", L"Extra Beats At The End", 0, 0, kExtraBeatsMax);
  Add_Bool(V, L"Nashville", L"Use Nashville Notation", false);
  Add_Choice(V, L"TurnStep", L"Turntable Step", QV_TURNSTEP_10,
             Names([](int i) { return QvTurntable::Get_wszTurnStep(static_cast<qvTurnStep>(i)); }));
  // Read by the keyboard diagrams of the 2D instrument cells.
  Add_Bool(V, L"KBDiagramsShaded", L"Shaded KB Diagrams", false);
}

// ---- Audio ----

void QvControllerPreferences::Declare_Audio() {
  const wchar_t* const A = L"Audio";
  Add_String(A, L"Api", L"Audio API", L"Undefined");
  Add_Heading(A, L"Input", L"Input");
  Add_Choice(A, L"InputDevice", L"Input Device", 0, s_vwszUndefined, true);
  Add_Integer(A, L"InputChanels", L"Input Chanels", 0, 0, kDeviceChannelsMax);
  Add_Choice(A, L"InputSampleRate", L"Input Sample Rate", 0, s_vwszUndefined, true);
  Add_Heading(A, L"Output", L"Output");
  Add_Choice(A, L"OutputDevice", L"Output Device", 0, s_vwszUndefined, true);
  Add_Integer(A, L"OutputChanels", L"Output Chanels", 0, 0, kDeviceChannelsMax);
  Add_Choice(A, L"OutputSampleRate", L"Output Sample Rate", 0, s_vwszUndefined, true);
  Add_Heading(A, L"Recording", L"Recording");
  Add_Choice(A, L"RecordingChannels", L"Recording Channels", QV_AUDIOCHANNELS_MONO,
             Names([](int i) { return QvMusicUtils::Get_wszChannels(static_cast<qvAudioChannels>(i)); }));
}

// ---- MIDI ----

void QvControllerPreferences::Declare_MIDI() {
  const wchar_t* const M = L"MIDI";
  Add_Heading(M, L"IO", L"IO");
  Add_Choice(M, L"Input", L"Input Device", 0, s_vwszUndefined, true);
  Add_Choice(M, L"Output", L"Output Device", 0, s_vwszUndefined, true);
  Add_Heading(M, L"SynthChannels", L"Synth Channels");
  for (int n = 0; n < 16; ++n) {
    const std::wstring wszLabel = std::to_wstring(n);
    Add_Choice(M, (L"Channel" + wszLabel).c_str(), wszLabel.c_str(), 0, s_vwszUndefined, true);
  }
  Add_Heading(M, L"SynthFX", L"Synth FX");
  Add_Float(M, L"SynthReverb", L"Synth Reverb", 0.5f);
  Add_Float(M, L"SynthFilterCutoff", L"Synth Filter Cut-off", 0.5f);
}

// ---- Advanced ----

void QvControllerPreferences::Declare_Advanced() {
  const wchar_t* const A = L"Advanced";
  Add_Heading(A, L"Author", L"Author");
  Add_String(A, L"AuthorName", L"Author", s_wszAuthorNameDefault);
  Add_String(A, L"PublisherName", L"Publisher", L"Publisher's Name");
  Add_String(A, L"ArtistName", L"Artist", L"Artist's Name");
  Add_Heading(A, L"DefaultValues", L"Default Values");
  Add_Choice(A, L"InitialSectionSize", L"Initial Section Size", QV_INITIALSECTIONSIZE_1, Names([](int i) {
               return QvMusicUtils::Get_wszInitialSectionSize(static_cast<qvInitialSectionSize>(i));
             }));
  Add_Choice(A, L"SongStructure", L"Song Structure", QV_SONGSTRUCTURE_V_C_V_C, Names([](int i) {
               return QvMusicUtils::Get_wszSongStructure(static_cast<qvSongStructure>(i), false);
             }));
  // The tonics in circle-of-fifths order, with the signs the music names use at this moment.
  const bool bUnicode = QvMusicUtils::m_bUnicode;
  Add_Choice(A, L"Key", L"Key", QV_TONIC_C, Names([bUnicode](int i) {
               return i < QV_TONIC_COUNT ? QvMusicUtils::Get_wszTonic(static_cast<qvTonic>(i), true, bUnicode)
                                         : std::wstring();
             }));
  Add_Choice(A, L"Mode", L"Mode", QV_MODE_MAJOR,
             Names([](int i) { return QvMusicUtils::Get_wszMode(static_cast<qvMode>(i), false); }));
  Add_Choice(A, L"Section", L"Song Section", QV_SECTION_VERSE,
             Names([](int i) { return QvMusicUtils::Get_wszSection(static_cast<qvSection>(i), false); }));
  Add_Integer(A, L"Bpm", L"BPM", QV_BPM_DEFAULT, QV_BPM_MIN, QV_BPM_MAX);
  // The software-update service reads these two switches under their bare names.
  Add_Heading(A, L"SoftwareUpdate", L"Software Update");
  Add_Bool(A, L"AutomaticallyUpdate", L"Automatically Update", true);
  Add_Bool(A, L"CheckAtStartup", L"Check At Startup", true);
  // Read by a media entry when it is selected.
  Add_Bool(A, L"LoadItemUponSongSelect", L"Load Item Upon Song Select", false);
}

// ---- OpenGL ----

void QvControllerPreferences::Declare_OpenGL() {
  const wchar_t* const O = L"OpenGL";
  Add_Heading(O, L"Capabilities", L"GPU Capabilities");
  // Filled, read-only, each time the panel opens; never shown before.
  for (const auto& awszRow : s_awszGLStat) Add_String(O, awszRow[0], awszRow[1], L"");
  Add_Heading(O, L"UserSettings", L"User Settings");
  Add_Choice(O, L"FontDrawing", L"Font Drawing", QV_FONTDRAWING_TEXTURES,
             Names([](int i) { return QvGeoUtils::Get_wszFontDrawing(static_cast<qvFontDrawing>(i)); }));
  Add_Bool(O, L"AntiAliasing", L"Anti Aliasing", true);
  Add_Bool(O, L"DisplayLists", L"Display Lists", true);
  Add_Bool(O, L"ShowGLStats", L"Show GL Stats", false);
}

void QvControllerPreferences::Update_GLStats() {
  for (int i = 0; i < QV_GLSTAT_COUNT; ++i) {
    const qvGLStat eStat = static_cast<qvGLStat>(i);
    Set_wszParameter(std::wstring(L"OpenGL.") + QvGLEW::Get_wszGLStatName(eStat), QvGLEW::Get_wszGLStat(eStat));
  }
}

// ---- UIStates ----

void QvControllerPreferences::Declare_UIStates() {
  const wchar_t* const U = L"UIStates";
  // The panel's tabs are the groups declared before this one, which it never shows.
  std::vector<std::wstring> vwszTabs;
  std::vector<unsigned> vziFirst, vziLast;
  Get_wszCategories_And_Ranges(vwszTabs, vziFirst, vziLast);
  const int nTabs = static_cast<int>(vwszTabs.size());
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  Add_Heading(U, L"DrawModes", L"Draw Modes");
  Add_Integer(U, L"DrawModeGeoDrawMode", L"Geo Draw Mode", QvLibrary::Get_eGeoDrawMode(), 0, QV_GEODRAWMODE_COUNT - 1);
  Add_Bool(U, L"DrawModePanelTabFlipped", L"Panel Tab Flipped", QvSection::m_bTabFlipped);
  Add_Integer(U, L"DrawModeInstrument", L"Instrument", spInstrument->Get_eInstrument(), 0, QV_INSTRUMENT_COUNT - 1);
  Add_Bool(U, L"BillboardInstrumentOn", L"Instrument Visible", false);
  Add_Bool(U, L"SwitchActionOpen", L"Switch Action Open", true);
  const auto& aeModels = spInstrument->Get_aeGeoInstruments();
  Add_String(U, L"DrawModeGeoInstruments", L"Geo Instruments",
             QvGenericUtils::Get_wszIntVector(std::vector<int>(aeModels.begin(), aeModels.end())));
  Add_Integer(U, L"DrawModeTheme", L"Theme", QvFloatingBoxStatics::m_eTheme, 0, QV_THEME_COUNT - 1);
  std::vector<bool> vbTracks = s_vbGeneratorTracks;
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide())
    for (std::size_t zi = 0; zi < vbTracks.size(); ++zi)
      vbTracks[zi] = spSlide->Get_bRowOn(static_cast<qvSectionTrack>(zi));
  Add_String(U, L"DrawModeGeneratorTracks", L"Generator Tracks", QvGenericUtils::Get_wszBoolArray(vbTracks));
  Add_Integer(U, L"DrawModePlaybackRange", L"Playback Range", 0, 0, QV_PLAYBACKRANGE_COUNT - 1);
  Add_Float(U, L"DrawModePlaybackTMin", L"Playback TMin", 0.0f);
  Add_Float(U, L"DrawModePlaybackTMax", L"Playback TMax", 1.0f);
  Add_Heading(U, L"OrganizeView", L"Organize View");
  Add_Float(U, L"OrganizeViewZoom01", L"Zoom01", QvControlView::m_fInitialZoom);
  Add_Float(U, L"OrganizeViewZoom02", L"Zoom02", QvControlView::m_fInitialZoom);
  // The Timeline box keeps the sliders; the preferences are declared before any box exists, so
  // they start at 0 and the box takes the stored values once it is made.
  Add_Float(U, L"OrganizeViewSliderX", L"SliderX", 0.0f);
  Add_Float(U, L"OrganizeViewSliderY", L"SliderY", 0.0f);
  Add_Heading(U, L"ViewsFocus", L"Views Focus");
  Add_Integer(U, L"FocusDashboardFocus", L"Dashboard Focus", QV_DASHBOARDCONTROL_BPM, 0, QV_DASHBOARDCONTROL_COUNT - 1);
  Add_String(U, L"FocusRecentSearches", L"Recent Searches", L"h|c*|s*");
  Add_Integer(U, L"FocusPrefSelTab", L"Pref Sel Tab", 0, 0, nTabs - 1);
  Add_Bool(U, L"FocusSelReferenceTrack", L"Select Master PlayList", false);
  const auto Add_Rows = [this, U](const auto& aRows) {
    for (const UIStateRow& row : aRows) {
      switch (row.eKind) {
        case UIStateRow::HEADING:
          Add_Heading(U, row.wszKey, row.wszLabel);
          break;
        case UIStateRow::BOOL:
          Add_Bool(U, row.wszKey, row.wszLabel, row.fDefault != 0.0);
          break;
        case UIStateRow::INTEGER:
          Add_Integer(U, row.wszKey, row.wszLabel, static_cast<int>(row.fDefault), row.iMin, row.iMax);
          break;
        case UIStateRow::FLOAT:
          Add_Float(U, row.wszKey, row.wszLabel, static_cast<float>(row.fDefault));
          break;
      }
    }
  };
  Add_Rows(s_aGeometryRows);
  Add_Rows(s_aCellRows);
}

// ---- Guards of the readers ----

int QvControllerPreferences::Get_ziChoice(const std::wstring& wszKey) {
  const boost::shared_ptr<QvParameter> spParameter = Get_spParameter(wszKey);
  const auto itDefault = m_mapChoiceDefaults.find(wszKey);
  if (!spParameter || spParameter->m_eParamValue != QV_PARAMVALUE_INTEGER || itDefault == m_mapChoiceDefaults.end())
    return 0;
  const int zi = spParameter->m_iValue;
  return zi >= 0 && static_cast<std::size_t>(zi) < spParameter->m_vwszPopupEntries.size() ? zi : itDefault->second;
}

unsigned QvControllerPreferences::Get_nBpm() {
  return static_cast<unsigned>(QvClampedBpm(Get_iParameter(L"Advanced.Bpm")));
}
