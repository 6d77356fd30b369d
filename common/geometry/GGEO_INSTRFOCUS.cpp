// QvInstrFocus: construction and copies, the focus context of a scene, and the preset tables.
//
// ---- Construction and copies ----
// ---- Focus context ----
// ---- Preset tables ----
#include "geometry/GGEO_INSTRFOCUS.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

#include <cwchar>
#include <vector>

namespace {

// Stands in for a missing name. Both constructors that use it call it from their bodies, when the
// QvItem base is already built with its type, so the count is read after that.
std::wstring DefaultName() {
  wchar_t wszName[32];
  // Two digits at least, zero-padded: a count of 7 gives Focus07 and 100 gives Focus100. Five
  // letters and the longest int fit well inside the 32 characters.
  std::swprintf(wszName, 32, L"Focus%02i", QvItem::m_nNameCount[QV_ITEMTYPE_INSTRFOCUS]);
  return wszName;
}

}  // namespace

// ---- Construction and copies --------------------------------------------------------------------

QvInstrFocus::QvInstrFocus() : QvItem(QV_ITEMTYPE_INSTRFOCUS) {
  // Reset also writes the name "Unnamed", so the default name has to be set after it.
  Reset();
  m_wszName = DefaultName();
}

// Starts from the Reset values and then overwrites each of them. Pose and boxes arrive as floats
// and are widened, so a value such as 96.3216f keeps its single-precision rounding in the double
// fields. The grid size alone comes in as a double.
QvInstrFocus::QvInstrFocus(const wchar_t* wszName, unsigned ziFocus, float px, float py, float pz, float tx, float ty,
                           float tz, float ux, float uy, float uz, float fFov, float fRoll,
                           qvMovieResolution eResolution, double fGridSize, float ixmin, float ixmax, float iymin,
                           float iymax, float izmin, float izmax, float fxmin, float fxmax, float fymin, float fymax,
                           float fzmin, float fzmax)
    : QvItem(QV_ITEMTYPE_INSTRFOCUS) {
  Reset();
  // Only a null pointer asks for the default name; an empty string is kept as an empty name.
  m_wszName = wszName ? std::wstring(wszName) : DefaultName();
  m_ziFocus = ziFocus;
  // Position and target are points, so w is 1 and a matrix with a translation moves them.
  m_vPos.Set(px, py, pz, 1.0);
  m_vTarget.Set(tx, ty, tz, 1.0);
  // A direction, as a camera's up is (w 0): a preset posing the camera hands it its up whole, and
  // the undo of the pose gave back the camera's x, y and z beside the preset's w.
  m_vUp.Set(ux, uy, uz, 0.0);
  m_fFov = fFov;
  m_fRoll = fRoll;
  m_eMovieResolution = eResolution;
  m_fGridSize = fGridSize;
  m_bboxInstrument = QvBBox(ixmin, ixmax, iymin, iymax, izmin, izmax);
  m_bboxFretboard = QvBBox(fxmin, fxmax, fymin, fymax, fzmin, fzmax);
}

// The base is built anew from the type and not from the source, so the copy is an item of its own.
// Reset supplies the name, because the assignment that follows leaves names alone.
QvInstrFocus::QvInstrFocus(const QvInstrFocus& source) : QvItem(QV_ITEMTYPE_INSTRFOCUS) {
  Reset();
  *this = source;
}

// Copies the focus number, the pose and the recorded context. The name, the parent link, the
// modified and selected flags and the m_bbox array stay as they were, so assigning into an item
// held by a scene does not detach or rename it. A field added to the class has to be added here
// too, or copies will lack it.
QvInstrFocus& QvInstrFocus::operator=(const QvInstrFocus& source) {
  if (this == &source) return *this;
  m_ziFocus = source.m_ziFocus;
  m_vPos = source.m_vPos;
  m_vTarget = source.m_vTarget;
  m_vUp = source.m_vUp;
  m_fFov = source.m_fFov;
  m_fRoll = source.m_fRoll;
  m_eMovieResolution = source.m_eMovieResolution;
  m_fGridSize = source.m_fGridSize;
  m_bboxInstrument = source.m_bboxInstrument;
  m_bboxFretboard = source.m_bboxFretboard;
  return *this;
}

// Puts back the name and the focus values only; the parent link and the m_bbox array are not
// touched. It writes the fields directly, so no modified flag is raised.
void QvInstrFocus::Reset() {
  m_wszName = L"Unnamed";
  m_ziFocus = 0;
  m_vPos.Set(0.0, 0.0, 0.0, 1.0);
  // Ten units along z from the position, so that the default pose has a view direction, and one at
  // right angles to the up vector.
  m_vTarget.Set(0.0, 0.0, 10.0, 1.0);
  m_vUp.Set(0.0, 1.0, 0.0, 0.0);
  m_fFov = 20.0;
  m_fRoll = 0.0;
  m_eMovieResolution = QV_MOVIERESOLUTION_SD_PAL_DV;
  m_fGridSize = 100.0;
  m_bboxInstrument.Reset();
  m_bboxFretboard.Reset();
}

// Differs from NewCopy only in passing the copy through Make_Registered.
boost::shared_ptr<QvItem> QvInstrFocus::Get_spNewCopy() { return Make_Registered(NewCopy()); }

boost::shared_ptr<QvInstrFocus> QvInstrFocus::NewCopy() { return boost::shared_ptr<QvInstrFocus>(new QvInstrFocus(*this)); }

bool QvInstrFocus::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvInstrFocus>(spItem); }

void QvInstrFocus::Set_wszName(const wchar_t* wszName) {
  // Null counts as the empty name here, unlike in the constructor, where it asks for the default
  // one.
  const std::wstring wszNew = wszName ? wszName : L"";
  // An unchanged name ends here, so that setting it again does not mark this item and its parents
  // modified.
  if (wszNew == m_wszName) return;
  m_wszName = wszNew;
  Set_bModified(true);
}

void QvInstrFocus::Set_bModified(bool bModified) {
  // With modified flags out of use the call does nothing at all: a set flag is not cleared either,
  // and the parent is not told.
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Clearing stays local, since the parent may have other modified children. Only setting travels
  // upwards.
  if (!bModified) return;
  // The parent is held weakly, so it may be gone already; the mark then stops at this item.
  if (const boost::shared_ptr<QvItem> spParent = m_wpParentItem.lock()) spParent->Set_bModified(true);
}

// Gives a pointer into this item's own array, good only while the item lives, or null for a kind
// outside the array. These boxes are separate from m_bboxInstrument and m_bboxFretboard, which are
// part of the preset's recorded context.
QvBBox* QvInstrFocus::Get_pbbox(qvItemBBox eKind) {
  const int zi = static_cast<int>(eKind);
  return zi >= 0 && zi < static_cast<int>(m_bbox.size()) ? &m_bbox[zi] : nullptr;
}

// ---- Focus context ------------------------------------------------------------------------------

bool QvInstrFocus::Get_bxFocusContext(boost::shared_ptr<QvGeometry> spScene, qvMovieResolution& eResolution,
                                      float& fGridSize, QvBBox& bboxInstrument, QvBBox& bboxFretboard) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // The host is asked for its target scene only when the caller passes none.
  const boost::shared_ptr<QvGeometry> spOwner = spScene ? spScene : spHost->Get_spTarget_Top_Geometry();
  if (!spOwner) return false;
  const boost::shared_ptr<QvGrid> spGrid = spOwner->Get_spGrid();
  if (!spGrid) return false;
  const boost::shared_ptr<QvGeometry> spInstrument = spOwner->Get_spChildInstrument();
  if (!spInstrument) return false;
  // Comes before the read of the fretboard list below, so that the list is taken as this call
  // leaves it.
  spInstrument->Restore_StringedTables(spOwner);
  const std::vector<boost::shared_ptr<QvGeometry>>& vspFretboard =
      spInstrument->m_vspStringedParts[QV_STRINGEDPART_FRETBOARD];
  // Only the first fretboard part is used. An instrument without one leaves this pointer empty,
  // and bboxFretboard then keeps what the caller put in it.
  const boost::shared_ptr<QvGeometry> spFretboard = vspFretboard.empty() ? nullptr : vspFretboard.front();
  const boost::shared_ptr<QvItem> spCanvas = spHost->Get_spTargetSlideCanvasItem();
  // The last check that can fail. The outputs are written only from here on, so a false result
  // leaves all four as the caller passed them.
  if (!spCanvas) return false;
  eResolution = spCanvas->Get_eMovieResolution();
  // The size is read from this scene's own grid and not from the shared grid size, which another
  // grid made later may have overwritten.
  fGridSize = static_cast<float>(spGrid->m_fSize);
  // A box not measured yet (a model put in the node since it was made) is measured now: read
  // empty, the fit gave up and the template's preset stayed, head down at the page's corner.
  QvBBox* pbboxOwn = spInstrument->Get_pbbox(QV_ITEMBBOX_OVERALL);
  // Filled as x, y and z pairs of minimum and maximum, so a[1] - a[0] is the width in x and a[5] -
  // a[4] the depth in z.
  double a[6];
  pbboxOwn->Get(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
  // Height is not looked at, and both other spans must be at most 1 for the box to count as
  // unmeasured. A guitar about 86.9 by 28.2, as in kBoxesA, is left alone.
  if (a[1] - a[0] <= 1.0 && a[5] - a[4] <= 1.0) spInstrument->UpdateBBox();
  bboxInstrument = *pbboxOwn;
  if (spFretboard) bboxFretboard = *spFretboard->Get_pbbox(QV_ITEMBBOX_OVERALL);
  // The boxes where the scene holds them: the generated model is moved to stand centred on the
  // grid, and its own box, read as it was, put the camera's target a hand's width off along the
  // neck, the body's end out of the frame.
  if (const boost::shared_ptr<QvTransform> spTransform = spInstrument->Get_spTransform(0)) {
    // Both boxes go through the same matrix, so the fretboard keeps its place within the
    // instrument.
    QvMatrix4f m;
    spTransform->GetLocalTransfoMatrix(false, &m);
    // An identity leaves the boxes exact (a carried box grows by its margin).
    QvMatrix4f mIdentity;
    if (!(m == mIdentity.Identity())) {
      bboxInstrument.Transform(&m);
      if (spFretboard) bboxFretboard.Transform(&m);
    }
  }
  return true;
}

// ---- Preset tables ------------------------------------------------------------------------------

namespace {

// Filled together by CreateInstrFocuses and kept until the program ends. A preset's index here
// equals its m_ziFocus.
std::vector<boost::shared_ptr<QvInstrFocus>> s_vspKeyboardFocuses;
std::vector<boost::shared_ptr<QvInstrFocus>> s_vspStringedFocuses;

constexpr qvMovieResolution kHD720p = QV_MOVIERESOLUTION_HD_720P;
constexpr qvMovieResolution kPreview3x = QV_MOVIERESOLUTION_PREVIEW_3X;

// The boxes a preset was recorded with: instrument, then fretboard, each x, y, z minimum and maximum.
struct qvFocusBoxes {
  // Written in the order the QvInstrFocus constructor takes its box arguments; MakePreset passes
  // the six values on by index.
  float afInstrument[6];
  float afFretboard[6];
};
// The keyboard has no fretboard, so its second box is a tiny cube about the origin, 0.002 on a
// side.
constexpr qvFocusBoxes kBoxesK = {{-37.0046f, 276.2032f, -7.3941f, 11.2644f, -5.2246f, 43.6395f},
                                  {-0.0010f, 0.0010f, -0.0010f, 0.0010f, -0.0010f, 0.0010f}};
// The two stringed sets differ mainly in the instrument's top, 8.4848 here against 5.5793 in
// kBoxesB.
constexpr qvFocusBoxes kBoxesA = {{-42.4984f, 44.3740f, -0.3005f, 8.4848f, -6.0872f, 22.1248f},
                                  {-13.6340f, 28.4412f, 4.0817f, 4.4378f, 5.5979f, 10.6343f}};
constexpr qvFocusBoxes kBoxesB = {{-42.4984f, 43.8397f, -0.3005f, 5.5793f, -6.1315f, 22.3559f},
                                  {-13.0456f, 28.4412f, 4.0817f, 4.4378f, 5.6215f, 10.6579f}};

// Holds only what varies between presets; MakePreset adds the up vector, field of view, roll and
// grid size they share. pBoxes must be set, since MakePreset reads through it unchecked.
struct qvFocusRow {
  float afPos[3];
  float afTarget[3];
  const qvFocusBoxes* pBoxes;
  qvMovieResolution eResolution;
};

// In enum order: a preset's position is its value.
const qvFocusRow s_aKeyboardRows[QV_NUM_KEYBOARD_FOCUSES] = {
    {{-96.3216f, 322.8762f, 416.8854f}, {123.5904f, 13.8901f, 0.4190f}, &kBoxesK, kHD720p},
    {{430.4895f, 282.2080f, 297.0250f}, {93.8835f, -54.2297f, -39.5810f}, &kBoxesK, kHD720p},
    {{119.4200f, 364.2800f, 377.0400f}, {119.6000f, 53.0200f, -12.3400f}, &kBoxesK, kHD720p},
    {{45.3276f, 205.9340f, 201.7230f}, {45.4102f, 36.1883f, 23.5225f}, &kBoxesK, kHD720p},
    {{59.3276f, 205.9340f, 201.7230f}, {59.4102f, 36.1883f, 23.5225f}, &kBoxesK, kHD720p},
    {{72.2403f, 205.9340f, 201.7290f}, {72.3229f, 36.1883f, 23.5285f}, &kBoxesK, kHD720p},
    {{112.6874f, 205.9340f, 201.7478f}, {112.7700f, 36.1883f, 23.5473f}, &kBoxesK, kHD720p},
    {{165.6675f, 206.0715f, 201.6413f}, {165.7500f, 36.3258f, 23.4408f}, &kBoxesK, kHD720p},
    {{213.9000f, 205.7965f, 201.9256f}, {213.9826f, 36.0508f, 23.7251f}, &kBoxesK, kHD720p},
    {{228.1419f, 205.6590f, 202.0632f}, {228.2245f, 35.9133f, 23.8627f}, &kBoxesK, kHD720p},
    {{119.0420f, 331.5189f, 406.7399f}, {119.5872f, -29.0750f, 50.1388f}, &kBoxesK, kHD720p},
    {{25.3195f, 163.6674f, 82.3096f}, {99.9186f, -0.3578f, 15.2692f}, &kBoxesK, kPreview3x},
};

// Position is identity here, so a row may not be dropped for being a repeat: rows 6 and 15 hold
// the same pose and differ only in the number they get. A row left out at the end would still
// compile, but with a null pBoxes.
const qvFocusRow s_aStringedRows[QV_NUM_STRINGED_FOCUSES] = {
    {{84.3401f, 82.4597f, 80.4618f}, {1.9391f, 0.1000f, -1.9391f}, &kBoxesA, kHD720p},
    {{-52.7760f, 107.3354f, 78.0787f}, {-2.9489f, -3.7709f, 0.3502f}, &kBoxesA, kHD720p},
    {{121.2184f, 61.8273f, 43.2486f}, {1.9391f, 0.1000f, -1.9391f}, &kBoxesA, kHD720p},
    {{-125.7161f, 53.2984f, 41.9673f}, {-2.8046f, 0.6842f, -4.3298f}, &kBoxesA, kHD720p},
    {{-1.1035f, 107.3578f, -103.1115f}, {-1.0186f, -14.3811f, 36.6299f}, &kBoxesA, kHD720p},
    {{-78.4199f, 250.7981f, 54.7556f}, {-2.1334f, 0.7420f, 57.7283f}, &kBoxesA, kHD720p},
    {{7.1048f, 62.7643f, -52.1811f}, {7.1587f, -14.5061f, 36.5160f}, &kBoxesA, kHD720p},
    {{-22.7955f, 62.5241f, -52.3722f}, {-22.7416f, -14.7464f, 36.3248f}, &kBoxesA, kHD720p},
    {{17.8001f, 30.5465f, -24.3035f}, {17.8346f, -19.0122f, 32.5839f}, &kBoxesA, kHD720p},
    {{9.8812f, 30.5274f, -24.3153f}, {9.9157f, -19.0313f, 32.5721f}, &kBoxesA, kHD720p},
    {{0.3430f, 30.4320f, -24.3926f}, {0.3776f, -19.1267f, 32.4948f}, &kBoxesA, kHD720p},
    {{-8.0313f, 30.4320f, -24.3875f}, {-7.9967f, -19.1267f, 32.4999f}, &kBoxesA, kHD720p},
    {{-13.8503f, 30.4320f, -24.3840f}, {-13.8157f, -19.1267f, 32.5034f}, &kBoxesA, kHD720p},
    {{7.3314f, 83.3058f, -24.4903f}, {7.5022f, -4.8121f, -8.4580f}, &kBoxesB, kHD720p},
    {{-0.8189f, 138.3885f, -36.3662f}, {-0.0944f, -4.8462f, -8.4639f}, &kBoxesB, kHD720p},
    {{7.1048f, 62.7643f, -52.1811f}, {7.1587f, -14.5061f, 36.5160f}, &kBoxesA, kHD720p},
    {{-43.1734f, 123.9494f, 35.1414f}, {-21.1843f, -6.0976f, -1.1705f}, &kBoxesB, kPreview3x},
};

// Expands a row into a full preset: up along y, field of view 20, roll 0, grid size 100. The null
// name gives each preset a default name, and zi becomes its m_ziFocus.
boost::shared_ptr<QvInstrFocus> MakePreset(unsigned zi, const qvFocusRow& row) {
  const float* i = row.pBoxes->afInstrument;
  const float* f = row.pBoxes->afFretboard;
  return boost::shared_ptr<QvInstrFocus>(new QvInstrFocus(
      nullptr, zi, row.afPos[0], row.afPos[1], row.afPos[2], row.afTarget[0], row.afTarget[1], row.afTarget[2], 0.0f,
      1.0f, 0.0f, 20.0f, 0.0f, row.eResolution, 100.0, i[0], i[1], i[2], i[3], i[4], i[5], f[0], f[1], f[2], f[3],
      f[4], f[5]));
}

}  // namespace

void CreateInstrFocuses() {
  // The keyboard table stands for both, as one call fills the two; later calls return here and the
  // presets handed out before stay valid.
  if (!s_vspKeyboardFocuses.empty()) return;
  for (unsigned zi = 0; zi < QV_NUM_KEYBOARD_FOCUSES; ++zi)
    s_vspKeyboardFocuses.push_back(MakePreset(zi, s_aKeyboardRows[zi]));
  for (unsigned zi = 0; zi < QV_NUM_STRINGED_FOCUSES; ++zi)
    s_vspStringedFocuses.push_back(MakePreset(zi, s_aStringedRows[zi]));
}

// Builds the tables on first use. The result is the table's own preset and not a copy, so a change
// made through it is seen by the next caller; take NewCopy to edit one. Index 12 is past the end
// for the keyboard but valid for the stringed table, and a negative number turned unsigned is past
// the end of both.
boost::shared_ptr<QvInstrFocus> Get_spInstrFocus_FromTable(bool bKeyboard, unsigned zi) {
  if (s_vspKeyboardFocuses.empty() || s_vspStringedFocuses.empty()) CreateInstrFocuses();
  const std::vector<boost::shared_ptr<QvInstrFocus>>& vsp = bKeyboard ? s_vspKeyboardFocuses : s_vspStringedFocuses;
  return zi < vsp.size() ? vsp[zi] : nullptr;
}
