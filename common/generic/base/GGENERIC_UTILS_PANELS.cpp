// The panel, menu and editing vocabulary of QvGenericUtils: floating boxes, popup menus,
// preference categories, inspector controls, action popups, parameter kinds, connector and track
// edits, the timeline grid with its step sizes, the parameterised zoom and the short redraw
// animation that follows an opened document.
#include "generic/base/GGENERIC_UTILS.h"

#include "generic/base/GGENERIC_HOST.h"
#include "generic/base/GGENERIC_NAMETABLE.h"

#include <boost/shared_ptr.hpp>

namespace nt = qvnametable;

namespace {

// Gives the names of panels, menus and editing enums, reads five of those enums back from text,
// and works out grid steps, a zoom factor and the redraw after opening. Most names come from a
// table indexed by the enum value and read through nt::Name. The five tables at the top are shared
// by a Get_wsz method and the Get_e method that parses the same words, so writing and reading
// cannot drift apart. Floating box names and the animation come from the QvGenericHost singleton
// instead. The only state kept between calls is the progress value of AnimateAfterOpen.
const wchar_t* const kParamValueNames[QV_PARAMVALUE_COUNT] = {L"Bool", L"Integer", L"Float", L"String", L"Color"};
// "Arpegiate" is the word the connector commands have always been given.
const wchar_t* const kConnectorEditNames[QV_CONNECTOREDIT_COUNT] = {L"Progression", L"Fit", L"Arpegiate", L"Flatten",
                                                                    L"Clear"};
const wchar_t* const kPlaybackRangeNames[QV_PLAYBACKRANGE_COUNT] = {L"All", L"Section", L"Change"};
const wchar_t* const kTrackFocusNames[QV_TRACKFOCUS_COUNT] = {L"Object", L"Region"};
// These words are written without spaces and are also what Get_eTrackEdit compares its text with.
// Rewording one changes the input that is accepted as well as the output.
const wchar_t* const kTrackEditNames[QV_TRACKEDIT_COUNT] = {L"MovePitch",  L"MoveTime", L"ScaleLeft",
                                                            L"ScaleRight", L"Velocity", L"Volume"};

// The length of the control name table is set here and not by an enum count. An eighth name needs
// this number raised too, or the table does not compile.
const int kUIControlCount = 7;

}  // namespace

std::wstring QvGenericUtils::Get_wszFloatingBox(qvFloatingBox eBox) {
  // The host is dereferenced straight away, so it must exist before this is called.
  return QvGenericHost::Get_spGenericHost()->Get_wszFloatingBox(eBox);
}

std::wstring QvGenericUtils::Get_wszPopupMenu(qvPopupMenu eMenu) {
  // Each name sits at the menu it names; the synth preset menu and the instrument, text-element,
  // cell-kind, layer, template, resolution, viewpoint, interaction, focus and media-bay menus
  // carry none.
  static const wchar_t* const s_awszNames[QV_POPUPMENU_COUNT] = {
      L"File",           L"Edit",          L"Song",          L"Panel",         L"Playback",
      L"View",           L"Help",          L"SectionTrack",  L"Context",       L"DrumsTrack",
      L"MelodyTrack",    L"RhythmState",   L"ColumnListing", L"InsptectorControl", L"ParameterControl",
      nullptr,           L"SynthBpm",      L"RefMedia",      L"UserImages",    L"SynthTapTempo",
      L"SynthCountOff",  nullptr,          nullptr,          nullptr,          nullptr,
      nullptr,           nullptr,          nullptr,          nullptr,          nullptr,
      nullptr,           nullptr,          nullptr,          L"GMSounds",      L"GMPercussions",
      L"EditProject",    L"EditSlide",     L"EditSection",   L"EditTrack",     L"Keyframes",
      L"StaffVisibility", L"InstrTex",     L"Dev Menu",      L"Options",       L"Category",
      L"Program",        L"Staff",         L"ExStep",        L"SlideCell"};
  // The null entries hold places: position 15 and positions 21 to 32 have no name. Taking one out
  // would move the later names one menu forward; without the null at 15, "SynthBpm" would slide
  // from 16 to 15.
  return nt::Name(s_awszNames, eMenu);
}

std::wstring QvGenericUtils::Get_wszPrefCategory(qvPrefCategory eCategory) {
  static const wchar_t* const s_awszNames[QV_PREFCATEGORY_COUNT] = {L"General", L"Slide", L"Audio",
                                                                    L"Midi",    L"Image", L"Advanced"};
  return nt::Name(s_awszNames, eCategory);
}

std::wstring QvGenericUtils::Get_wszUIControl(qvUIControl eControl) {
  static const wchar_t* const s_awszNames[kUIControlCount] = {L"Text",    L"Input",   L"Check",   L"Button",
                                                              L"PopupBox", L"ListBox", L"ColorBox"};
  return nt::Name(s_awszNames, eControl);
}

std::wstring QvGenericUtils::Get_wszActionPopup(qvActionPopup ePopup) {
  static const wchar_t* const s_awszNames[QV_ACTIONPOPUP_COUNT] = {
      L"Table",          L"2D Instr",            L"Note",                  L"Rest",          L"NoteGroup",
      L"Keyboard Focus", L"Stringed Focus",      L"Available Ref Media",   L"Available User Images", L"Section Tracks"};
  return nt::Name(s_awszNames, ePopup);
}

std::wstring QvGenericUtils::Get_wszParamValue(qvParamValue eValue) { return nt::Name(kParamValueNames, eValue); }
std::wstring QvGenericUtils::Get_wszConnectorEdit(qvConnectorEdit eEdit) {
  return nt::Name(kConnectorEditNames, eEdit);
}
std::wstring QvGenericUtils::Get_wszPlaybackRange(qvPlaybackRange eRange) {
  return nt::Name(kPlaybackRangeNames, eRange);
}
std::wstring QvGenericUtils::Get_wszTrackFocus(qvTrackFocus eFocus) { return nt::Name(kTrackFocusNames, eFocus); }
std::wstring QvGenericUtils::Get_wszTrackEdit(qvTrackEdit eEdit) { return nt::Name(kTrackEditNames, eEdit); }

// The reverse of Get_wszParamValue, over the same table. The four parsers below work alike, and
// nt::ParseTrimmed decides what counts as a match and what the bool reports.
bool QvGenericUtils::Get_eParamValue(const wchar_t* wszText, qvParamValue* peValue) {
  return nt::ParseTrimmed(wszText, kParamValueNames, peValue);
}
bool QvGenericUtils::Get_eConnectorEdit(const wchar_t* wszText, qvConnectorEdit* peEdit) {
  return nt::ParseTrimmed(wszText, kConnectorEditNames, peEdit);
}
bool QvGenericUtils::Get_ePlaybackRange(const wchar_t* wszText, qvPlaybackRange* peRange) {
  return nt::ParseTrimmed(wszText, kPlaybackRangeNames, peRange);
}
bool QvGenericUtils::Get_eTrackFocus(const wchar_t* wszText, qvTrackFocus* peFocus) {
  return nt::ParseTrimmed(wszText, kTrackFocusNames, peFocus);
}
bool QvGenericUtils::Get_eTrackEdit(const wchar_t* wszText, qvTrackEdit* peEdit) {
  return nt::ParseTrimmed(wszText, kTrackEditNames, peEdit);
}

std::wstring QvGenericUtils::Get_wszTimelineGrid(qvTimelineGrid eGrid) {
  // The fraction in each label is one over the value of Get_nTimelineGridDivisions at the same
  // position, so the order must run from whole to sixty-fourth without gaps.
  static const wchar_t* const s_awszNames[QV_TIMELINEGRID_COUNT] = {
      L"Whole - 1",        L"Half - 1/2",           L"Quarter - 1/4",       L"Eighth - 1/8",
      L"Sixteenth - 1/16", L"Thirty-Second - 1/32", L"Sixty-Fourth - 1/64"};
  return nt::Name(s_awszNames, eGrid);
}

int QvGenericUtils::Get_nTimelineGridDivisions(qvTimelineGrid eGrid) {
  const int i = static_cast<int>(eGrid);
  // Each position halves the step: Whole at 0 gives 1, Quarter at 2 gives 4 and Sixty-Fourth at 6
  // gives 64. A value outside the enum gives 0.
  return (i >= 0 && i < QV_TIMELINEGRID_COUNT) ? 1 << i : 0;
}

double QvGenericUtils::Get_fTimelineGridBeats(qvTimelineGrid eGrid) {
  const int nDivisions = Get_nTimelineGridDivisions(eGrid);
  // Beats are quarter notes, four to a whole: Whole gives 4.0, Quarter 1.0, Eighth 0.5 and
  // Sixty-Fourth 0.0625. The test keeps the 0 of an unknown grid out of the division and passes it
  // on as 0.0, a step on which a loop would not advance.
  return nDivisions ? 4.0 / nDivisions : 0.0;
}

std::wstring QvGenericUtils::Get_wszGeoTrackSize(qvGeoTrackSize eSize) {
  static const wchar_t* const s_awszNames[QV_GEOTRACKSIZE_COUNT] = {L"Merged Dots", L"Dots", L"Icons"};
  return nt::Name(s_awszNames, eSize);
}

std::wstring QvGenericUtils::Get_wszGeoDrawMode(qvGeoDrawMode eMode) {
  // Four places, of which the last two modes have no name.
  static const wchar_t* const s_awszNames[4] = {L"Timeline", L"Nodes", nullptr, nullptr};
  return nt::Name(s_awszNames, eMode);
}

float QvGenericUtils::Get_fParameterizedZoom(float fZoom, bool bParameterized) {
  // The 0.5 is added after the scaling, so it is not scaled itself. A zoom of 1.0 gives 1.5 plain
  // and 2.0 parameterised, and a zoom of 0 gives 0.5 either way.
  return fZoom * (bParameterized ? 1.5f : 1.0f) + 0.5f;
}

// The argument has no name and no effect: the animation is the same for whatever number is passed.
void QvGenericUtils::AnimateAfterOpen(unsigned) {
  // The animator keeps the address for the whole animation, so the value outlives every call.
  static float s_fProgress = 0.0f;
  // The initialiser above runs only on the first call, so later calls need this reset to start
  // from 0 and not from where the last animation left the value. As the value is shared, a call
  // during a running animation sets that one back as well.
  s_fProgress = 0.0f;
  QvGenericHost::Get_spGenericHost()->Animate(QV_FLOATINGBOX_TIMELINE, &s_fProgress, 1.0f, 5, nullptr, false,
                                              boost::shared_ptr<QvItem>());
}
