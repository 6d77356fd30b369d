// The tooltip registry and its title table.
#include "glui/BGLUI_TOOLTIP.h"

#include <vector>

#include "basics/QvOSDependent.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"

namespace {

// The titles by id; "\t" is a tab, the shortcut glyphs are stored as themselves. A popup dot says what
// its menu lets the teacher do, never the control's own name ("BPM Popup").
const wchar_t* const s_awszTitles[QV_TOOLTIP_COUNT] = {
    L"Keyframes - click dots to select", L"Create Keyframe \t\t\u2318K", L"Transport *** drag to slide ***",
    L"Back To Start", L"Play/Pause", L"Forward to End \t\t\u2318R", L"Loop \t\t\u2318;", L"Keyframe Types",
    L"New Slide \t\t\u21E7\u2318N", L"New Text Cell",
    // 10
    L"New Image Cell", L"New Table Cell", L"New 2D Instrument Cell", L"New Pointer Cell",
    L"Create Section \t\t\u21E7\u2318P", L"Create VoxLine \t\t\u2318L", L"Create Bar/Chord Change \t\t\u2318B",
    L"Create Note - On Staff or Tablature", L"Create Rest - On Staff Only", L"Create Note Group - On Staff Only",
    // 20
    L"Create Connector \t\t\u2318Y", L"Create Progression Connectors \t\t\u21E7\u2318Y", L"Create Fitted Connection",
    L"Create Arpegiated Connection", L"Trim Region Start", L"Trim Region Middle", L"Trim Region Right",
    L"Split Region", L"All Songs", L"Completed Songs",
    // 30
    L"Songs In Progress", L"Song Ideas", L"Keyboard Instrument", L"Guitar Instrument", L"Bass Instrument",
    L"Drums Instrument", L"Alphanumeric Input Mode \t\t\u23182", L"Show/hide Alphanumeric Callout",
    L"Recording Input Mode", L"Search Term",
    // 40
    L"Slide BPM", L"Tap Tempo", L"Toggle Metronome \t\t\u2318.", L"Count Off", L"Toggle Count Off \t\t\u2318/",
    L"Microphone Status", L"Audio Output", L"Song Pattern Preset", L"Recording Input Mode", L"Zoom View",
    // 50
    L"Icon View \t\t\u2318_", L"List View \t\t\u2318_", L"Timeline View \t\t\u2318_", L"Text View \t\t\u2318_",
    L"Movie View \t\t\u2318_", L"Inspector View \t\t\u2318_", L"Media List View \t\t\u2318_",
    L"Slides List View \t\t\u2318_", L"Shaded View", L"Wireframe View",
    // 60
    L"BBox View", L"Nodes View", L"Modeling", L"Pan View", L"Zoom View", L"Rotate View", L"Active Text Elements",
    L"Filter: Normal or Technical", L"Chord Change Display: Degree or Chord Name", L"Generator Tracks Selection",
    // 70
    L"Movie Frame Layers Visibility", L"Movie Layout Selection", L"Movie Resolution Selection", L"Viewpoint",
    L"Interaction Mode", L"Media Options: Add, Delete or Create Track", L"Show or Hide Generator Tracks",
    L"Choose the Text Elements Shown", L"Choose a Chord Progression", L"Choose the Tonic",
    // 80
    L"Choose the Mode", L"Choose a Variant", L"Search Term", L"Choose a Song Pattern Preset", L"Choose a Tempo",
    L"Choose a Movie or Audio Already in the Lesson", L"Choose an Image Already in the Lesson",
    L"Apply or Clear the Tapped Tempo", L"Choose the Count-Off Length", L"Instrument Selection",
    // 90
    L"Recent Searches", L"Playback Range", L"Options", L"MIDI Sound Category", L"MIDI Sound Program", L"Staff Type",
    L"Step Type", L"Generated Cell Type", L"Fill (click to activate)", L"Stroke (click to activate)",
    // 100
    L"Default Fill and Stroke", L"Swap Fill and Stroke", L"Fill - None", L"Fill - Solid Color",
    L"Fill - Linear Gradient", L"Fill - Radial Gradient", L"Fill - Image", L"Fill - Movie", L"Diffuse color",
    L"Specular color",
    // 110
    L"Ambient color", L"Transparency color", L"Bump color", L"Diffuse texture", L"Specular texture",
    L"Ambient texture", L"Transparency texture", L"Bump texture", L"Preview - Click To Play Slideshow",
    L"Slide Panel\t\t\u2318.",
    // 120
    // One shortcut, one action: the work view's switch (View > Switch Work View) is named once.
    L"Timeline View\t\t\u2318=", L"3D Frame View", L"Object Panel\t\t\u2318/",
    L"Export Movie - Launch Rendering Process", L"Layers", L"Front Layer\t\t\u23183",
    L"3D Instrument Layer\t\t\u23182", L"Back Layer\t\t\u23181", L"Actions", L"Actions of the Slide, Section or Track",
    // 130
    // An action's dot picks what its button makes: a table, an instrument, a note's or a rest's
    // length, a note group.
    L"Choose What This Button Makes", L"Choose the Instrument's Texture",
    // The set-up panel's buttons: the titles of the file panels they open, then their captions.
    L"Save Project", L"Select Reference Movie or Audio", L"Select Notation Score or Guitar/Bass Tablature",
    L"Select Image Files", L"Cancel", L"Choose",
    // The actions' further popup dots, titled as the first.
    L"Choose What This Button Makes", L"Choose What This Button Makes",
    // The zoom buttons and the toggles' badges.
    L"Zoom Out Fully", L"Zoom In Fully", L"This Slide Has Tracks", L"A 3D Scene Is Open",
    // The set-up panel's media signs: what each row holds, and an empty slot.
    L"Reference Movie or Audio", L"Notation Score or Guitar/Bass Tablature", L"Image Files",
    L"No Reference Movie or Audio Chosen", L"No Image Chosen", L"No Image Chosen", L"No Image Chosen",
    L"No Image Chosen",
    // A panel's close button.
    L"Close This Panel"};

// The vector starts empty, and Get_spToolTip takes an empty vector as the sign that the records
// are still to be built. Being a function static, it is made at the first use, so start-up order
// across source files does not matter.
std::vector<boost::shared_ptr<QvToolTip>>& Registry() {
  static std::vector<boost::shared_ptr<QvToolTip>> s_vspToolTips;
  return s_vspToolTips;
}

// Only the id is handed over, so the setters below store their new values in the record before
// they call this.
void Refresh(qvToolTip eToolTip) { QvOSDependent::Get_spOSDependent()->OSUpdateToolTip(eToolTip); }

}  // namespace

// Copies field by field and default-constructs the shared_from_this base. A field added to the
// class must be added here and in operator= as well, or copies and Reset would miss it.
QvToolTip::QvToolTip(const QvToolTip& source)
    : boost::enable_shared_from_this<QvToolTip>(),
      m_eToolTip(source.m_eToolTip),
      m_bActive(source.m_bActive),
      m_wszTitle(source.m_wszTitle),
      m_fX0(source.m_fX0),
      m_fY0(source.m_fY0),
      m_fX1(source.m_fX1),
      m_fY1(source.m_fY1),
      m_eOwner(source.m_eOwner) {}

// Reset assigns a temporary through this onto records that holders already share. The target's own
// weak link is left as it is, so shared_from_this still works on a registered record afterwards.
QvToolTip& QvToolTip::operator=(const QvToolTip& source) {
  m_eToolTip = source.m_eToolTip;
  m_bActive = source.m_bActive;
  m_wszTitle = source.m_wszTitle;
  m_fX0 = source.m_fX0;
  m_fY0 = source.m_fY0;
  m_fX1 = source.m_fX1;
  m_fY1 = source.m_fY1;
  m_eOwner = source.m_eOwner;
  return *this;
}

// The table is built before the id is checked, so even a call with an id out of range builds the
// whole registry. The position in the vector is the id, which is why the records are pushed in id
// order and none is ever taken out.
boost::shared_ptr<QvToolTip> QvToolTip::Get_spToolTip(qvToolTip eToolTip) {
  std::vector<boost::shared_ptr<QvToolTip>>& vspToolTips = Registry();
  if (vspToolTips.empty()) {
    for (int e = 0; e < QV_TOOLTIP_COUNT; ++e)
      vspToolTips.push_back(boost::shared_ptr<QvToolTip>(new QvToolTip(static_cast<qvToolTip>(e), s_awszTitles[e])));
    // Gives the new records their starting boxes, as the constructor leaves them at zero. Reset
    // goes to Registry() directly and not through this method, so there is no recursion.
    Reset();
  }
  // QV_TOOLTIP_COUNT itself is out of range. The empty pointer returned here is what the setters
  // and getters test before they touch a record.
  if (eToolTip < 0 || eToolTip >= QV_TOOLTIP_COUNT) return {};
  return vspToolTips[static_cast<size_t>(eToolTip)];
}

// Before the first Get_spToolTip the vector is empty and this does nothing. The temporary carries
// the member defaults, so the assignment also clears the owner to -1, sets the flag to true and
// drops a title set at run time.
void QvToolTip::Reset() {
  std::vector<boost::shared_ptr<QvToolTip>>& vspToolTips = Registry();
  for (size_t zi = 0; zi < vspToolTips.size(); ++zi) {
    *vspToolTips[zi] = QvToolTip(static_cast<qvToolTip>(zi), s_awszTitles[zi]);
    // Each starts on its own small square of the diagonal, so that no two overlap.
    const float f = 2.0f * static_cast<float>(zi);
    // Record 3 gets the corners (6, 6) and (8, 8), and record 4 starts at (8, 8). The shared
    // corner belongs to neither, because Get_bHit leaves the edges out.
    vspToolTips[zi]->m_fX0 = vspToolTips[zi]->m_fY0 = f;
    vspToolTips[zi]->m_fX1 = vspToolTips[zi]->m_fY1 = f + 2.0f;
  }
}

// The corners are stored as given, without sorting: with x0 above x1 or y0 above y1, Get_bHit can
// answer true for no point. The record's owner is left alone, so a box set here keeps whatever
// floating box was named last.
void QvToolTip::Set_fToolTipBox(qvToolTip eToolTip, float x0, float y0, float x1, float y1, bool bActive) {
  const boost::shared_ptr<QvToolTip> sp = Get_spToolTip(eToolTip);
  if (!sp) return;
  sp->m_fX0 = x0;
  sp->m_fY0 = y0;
  sp->m_fX1 = x1;
  sp->m_fY1 = y1;
  sp->m_bActive = bActive;
  Refresh(eToolTip);
}

namespace {
// Shared by the scopes below: QvScopeOwner writes it and Get_eDrawingOwner reads it. It starts at
// -1, no floating box.
int s_eDrawingOwner = -1;
// A negative owner means the control belongs to no floating box and counts as shown; the test
// comes first, so such a value is not passed to the floating-box lookup.
bool OwnerShown(int eOwner) { return eOwner < 0 || QvFloatingBoxStatics::Get_bShownFloatingBox(eOwner); }
}  // namespace

// Two floating boxes may set the same id in one pass, so this decides who keeps the record before
// it passes the box on to the overload without an owner.
void QvToolTip::Set_fToolTipBox(qvToolTip eToolTip, float x0, float y0, float x1, float y1, bool bActive, int eOwner) {
  const boost::shared_ptr<QvToolTip> sp = Get_spToolTip(eToolTip);
  if (!sp) return;
  // Say box 5 holds the record and hidden box 3 sets it. While 5 shows, the call is dropped whole,
  // flag and corners included. If 5 is hidden too, or the record has no owner, 3 takes it over. A
  // hidden box may still update a record it holds itself, and a caller with owner -1 is not
  // refused.
  if (eOwner >= 0 && !OwnerShown(eOwner) && sp->m_eOwner >= 0 && sp->m_eOwner != eOwner && OwnerShown(sp->m_eOwner))
    return;
  // Stored ahead of the call below, which refreshes the view's area: at that moment the record
  // must already name its new owner.
  sp->m_eOwner = eOwner;
  Set_fToolTipBox(eToolTip, x0, y0, x1, y1, bActive);
}

// Worked out at each call from the floating box's present state. Hiding a box thus withdraws its
// tooltips without touching their flags, and showing it again brings them back.
bool QvToolTip::Get_bToolTipOffered(qvToolTip eToolTip) {
  const boost::shared_ptr<QvToolTip> sp = Get_spToolTip(eToolTip);
  return sp && sp->m_bActive && OwnerShown(sp->m_eOwner);
}

// Outside any scope this is -1; inside nested ones it is the owner given to the innermost.
int QvToolTip::Get_eDrawingOwner() { return s_eDrawingOwner; }

// The former owner is kept in the scope and put back by the destructor, so scopes nest: -1, then
// 2, then 5, back to 2, back to -1. They must end in the reverse order of their making, as locals
// do.
QvToolTip::QvScopeOwner::QvScopeOwner(int eOwner) : m_eWas(s_eDrawingOwner) { s_eDrawingOwner = eOwner; }
QvToolTip::QvScopeOwner::~QvScopeOwner() { s_eDrawingOwner = m_eWas; }

// An id without a record is ignored. The comparison spares the view a refresh when a caller
// repeats the same state, unlike the box setters, which refresh at each accepted call.
void QvToolTip::Set_bToolTipActive(qvToolTip eToolTip, bool bActive) {
  const boost::shared_ptr<QvToolTip> sp = Get_spToolTip(eToolTip);
  if (!sp || sp->m_bActive == bActive) return;
  sp->m_bActive = bActive;
  Refresh(eToolTip);
}

// The stored flag alone. A tooltip whose floating box is hidden can answer true here and false
// from Get_bToolTipOffered.
bool QvToolTip::Get_bToolTipActive(qvToolTip eToolTip) {
  const boost::shared_ptr<QvToolTip> sp = Get_spToolTip(eToolTip);
  return sp && sp->m_bActive;
}

// The new title stands in for the table's until Reset. A null title is stored as an empty string,
// since a std::wstring cannot be built from a null pointer.
void QvToolTip::Set_wszToolTipTitle(qvToolTip eToolTip, const wchar_t* wszTitle, bool bActive) {
  const boost::shared_ptr<QvToolTip> sp = Get_spToolTip(eToolTip);
  if (!sp) return;
  sp->m_wszTitle = wszTitle ? wszTitle : L"";
  sp->m_bActive = bActive;
  Refresh(eToolTip);
}

bool QvToolTip::Get_wszToolTipTitle(qvToolTip eToolTip, std::wstring& wszTitle, bool& bActive) {
  const boost::shared_ptr<QvToolTip> sp = Get_spToolTip(eToolTip);
  if (!sp) return false;
  wszTitle = sp->m_wszTitle;
  bActive = sp->m_bActive;
  return true;
}

// The nine view tooltips form three groups, numbered as the draw-mode cases are, and the group of
// the present case becomes active while the other two go inactive.
void QvToolTip::UpdateDrawModeToolTips() {
  const int eCase = QvLibrary::Get_eDrawModeCase();
  if (eCase < 0 || eCase > 2) return;
  for (const int e : {QV_TOOLTIP_VIEW_ICONS, QV_TOOLTIP_VIEW_LIST, QV_TOOLTIP_VIEW_TIMELINE, QV_TOOLTIP_VIEW_TEXT,
                      QV_TOOLTIP_VIEW_MOVIE, QV_TOOLTIP_VIEW_SHADED, QV_TOOLTIP_VIEW_WIREFRAME, QV_TOOLTIP_VIEW_BBOX,
                      QV_TOOLTIP_VIEW_NODES}) {
    // The group is found by comparing ids, so the enum must keep the icon and list views first,
    // then the timeline, text and movie views, then the 3D modes. In case 1 the text view falls in
    // group 1 and is offered; the list view, group 0, is not.
    const int eGroup = e <= QV_TOOLTIP_VIEW_LIST ? 0 : e <= QV_TOOLTIP_VIEW_MOVIE ? 1 : 2;
    Set_bToolTipActive(static_cast<qvToolTip>(e), eGroup == eCase);
  }
}

// Works on this record's box alone and asks neither the flag nor the owner, so a caller for whom
// these matter tests them first.
bool QvToolTip::TryHitPopupMenu(float x, float y, qvPopupMenu eMenu, float dx, float dy) {
  if (!Get_bHit(x, y)) return false;
  // dx and dy move the menu but not the area that is hit. With m_fX0 at 200 and dx 0 the menu
  // starts at x 80, so its 120 pixels end where the box begins.
  QvOSDependent::Get_spOSDependent()->OSView_PopMenu(eMenu, m_fX0 - 120.0f + dx, m_fY1 + dy, 120.0f, false);
  return true;
}

// Goes through the ids and not the registry, so it needs no record to be built beforehand.
void QvToolTip::CreateToolTips() {
  for (int e = 0; e < QV_TOOLTIP_COUNT; ++e) QvOSDependent::Get_spOSDependent()->OSUpdateToolTip(e);
}
