// The computer-keyboard HUD's map (modes, captions, colour classes and lit state of the 64 keys)
// and its layout inside the callout.
//
// Sections:
// ---- Keys and rows ----
// ---- Mode and visibility ----
// ---- Captions ----
// ---- Layout and hits ----
// ---- Drawing ----
#include "generic/controllers/GGENERIC_BILLBOARDS.h"

#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "images/QvUniDrawer.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// ---- Keys and rows ----

struct qvRowRange {
  int ziFirst;
  int ziLast;
};
constexpr qvRowRange kRows[QV_ALPHANUMROW_COUNT] = {{0, 13}, {14, 27}, {28, 40}, {41, 52}, {53, 63}};

// Unshifted and shifted character of every key, two bytes a key in key order; blank keys hold two
// spaces, the last key two zero bytes.
constexpr char kKeyChars[] =
    "`~1!2@3#4$5%6^7&8*9(0)-_=+  "
    "  qQwWeErRtTyYuUiIoOpP[L]R |"
    "  aAsSdDfFgGhHjJkKlL;;    "
    "  zZxXcCvVbBnNmM,<.>/?  "
    "                    \0";
static_assert(sizeof(kKeyChars) == 2 * QV_ALPHANUMKEY_COUNT, "two characters a key");

// The first playing key of each string row of the necks (the digit, "q", "a" and "z" rows) and
// their fret counts.
constexpr int kStringRowFirst[4] = {1, 15, 29, 42};
constexpr int kStringRowFrets[4] = {12, 12, 11, 10};

// The keyboard mode: the MIDI note each key plays (0 plays nothing). White keys on the "q" and
// "z" rows, the black keys between them on the digit and "a" rows.
int KeyboardNote(int ziKey) {
  static const int kNotes[QV_ALPHANUMKEY_COUNT] = {
      0,  32, 34, 0,  37, 39, 0,  42, 44, 46, 0,  49, 51, 0,   // digit row
      0,  33, 35, 36, 38, 40, 41, 43, 45, 47, 48, 50, 52, 0,   // "q" row
      0,  0,  49, 51, 0,  54, 56, 58, 0,  61, 63, 0,  0,       // "a" row
      0,  48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 0,           // "z" row
      0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};              // bottom row
  return ziKey >= 0 && ziKey < QV_ALPHANUMKEY_COUNT ? kNotes[ziKey] : 0;
}

struct qvDrumKey {
  const wchar_t* wszCaption;
  qvPatternTrack eTrack;
  qvAlphaKeyColor eColor;
};
// Keys "1" to "-" in order.
constexpr qvDrumKey kDrumKeys[] = {
    {L"BD", QV_PATTERNTRACK_KICK_DRUM, QV_ALPHAKEYCOLOR_FAMILY_B},
    {L"RIM", QV_PATTERNTRACK_RIM_SHOT, QV_ALPHAKEYCOLOR_FAMILY_B},
    {L"SD", QV_PATTERNTRACK_SNARE_DRUM, QV_ALPHAKEYCOLOR_FAMILY_B},
    {L"LTOM", QV_PATTERNTRACK_LOW_TOM, QV_ALPHAKEYCOLOR_FAMILY_A},
    {L"MTOM", QV_PATTERNTRACK_MID_TOM, QV_ALPHAKEYCOLOR_FAMILY_A},
    {L"HTOM", QV_PATTERNTRACK_HIGH_TOM, QV_ALPHAKEYCOLOR_FAMILY_A},
    {L"CLAP", QV_PATTERNTRACK_HAND_CLAP, QV_ALPHAKEYCOLOR_FAMILY_B},
    {L"CRSH", QV_PATTERNTRACK_CRASH_CYMBAL, QV_ALPHAKEYCOLOR_FAMILY_A},
    {L"RIDE", QV_PATTERNTRACK_RIDE_CYMBAL, QV_ALPHAKEYCOLOR_FAMILY_A},
    {L"OPEN", QV_PATTERNTRACK_OPEN_HIHAT, QV_ALPHAKEYCOLOR_FAMILY_A},
    {L"CLOS", QV_PATTERNTRACK_CLOSED_HIHAT, QV_ALPHAKEYCOLOR_FAMILY_A},
};

const wchar_t* const kDegrees[7] = {L"I", L"II", L"III", L"IV", L"V", L"VI", L"VII"};

// Where a key of a string row lies on the neck: false for a key that is no fret of a row.
bool StringRowFret(int ziKey, int* pziRow, int* pziFret) {
  for (int r = 0; r < 4; ++r) {
    const int ziFret = ziKey - kStringRowFirst[r];
    if (ziFret >= 0 && ziFret < kStringRowFrets[r]) {
      *pziRow = r;
      *pziFret = ziFret;
      return true;
    }
  }
  return false;
}

// The string a row plays: 5 to 2 on the top strings, 3 to 0 on the bottom strings and the bass.
int RowString(int eMode, int ziRow) {
  return (eMode == QvBillboardAlphaKB::QV_MODE_GUITAR_TOP_STRINGS ? 5 : 3) - ziRow;
}

qvInstrument ModeInstrument(int eMode) {
  return eMode == QvBillboardAlphaKB::QV_MODE_BASS ? QV_INSTRUMENT_BASS : QV_INSTRUMENT_GUITAR;
}

bool FretColorIsA(int ziFret) { return ziFret == 0 || ziFret == 3 || ziFret == 5 || ziFret == 7 || ziFret == 9 || ziFret == 11; }

bool Get_bStringMode(int eMode) {
  return eMode == QvBillboardAlphaKB::QV_MODE_GUITAR_TOP_STRINGS ||
         eMode == QvBillboardAlphaKB::QV_MODE_GUITAR_BOTTOM_STRINGS || eMode == QvBillboardAlphaKB::QV_MODE_BASS;
}

}  // namespace

boost::shared_ptr<QvBillboardAlphaKB> QvBillboardAlphaKB::Get_spBillboardAlphaKB() {
  static const boost::shared_ptr<QvBillboardAlphaKB> s_spBillboardAlphaKB = [] {
    boost::shared_ptr<QvBillboardAlphaKB> sp(new QvBillboardAlphaKB());
    sp->Init_AlphaKeys();
    return sp;
  }();
  return s_spBillboardAlphaKB;
}

void QvBillboardAlphaKB::Reset() {
  m_eMode = QV_MODE_CIRCLE_OF_FIFTHS;
  m_vspKeys.clear();
  m_bModifiedPicture = true;
}

void QvBillboardAlphaKB::Init_AlphaKeys() {
  for (int i = 0; i < QV_ALPHANUMKEY_COUNT; ++i)
    Add_spAlphaKey(boost::shared_ptr<QvAlphaKey>(new QvAlphaKey(static_cast<qvAlphanumKey>(i))));
}

boost::shared_ptr<QvAlphaKey> QvBillboardAlphaKB::Get_spAlphaKey(unsigned ziKey) const {
  return ziKey < m_vspKeys.size() ? m_vspKeys[ziKey] : boost::shared_ptr<QvAlphaKey>();
}

bool QvBillboardAlphaKB::Get_RowRange(int eRow, qvAlphanumKey* peFirst, qvAlphanumKey* peLast) {
  if (eRow < 0 || eRow >= QV_ALPHANUMROW_COUNT) return false;
  if (peFirst) *peFirst = static_cast<qvAlphanumKey>(kRows[eRow].ziFirst);
  if (peLast) *peLast = static_cast<qvAlphanumKey>(kRows[eRow].ziLast);
  return true;
}

char QvBillboardAlphaKB::Get_eAlphanumKey_To_czChars(qvAlphanumKey eKey, bool bShifted) {
  if (eKey < 0 || eKey >= QV_ALPHANUMKEY_COUNT) return '\0';
  return kKeyChars[2 * eKey + (bShifted ? 1 : 0)];
}

// ---- Mode and visibility ----

std::wstring QvBillboardAlphaKB::Get_wszMode(int eMode) {
  static const wchar_t* const kNames[QV_MODE_COUNT] = {
      L"Circle Of Fifths", L"Keyboard", L"Guitar - Top Strings", L"Guitar - Bottom Strings", L"Bass", L"Drums"};
  return eMode >= 0 && eMode < QV_MODE_COUNT ? kNames[eMode] : L"";
}

namespace {
// The strings the computer keys' rows play unshifted.
constexpr unsigned kAlphaKBStringRows = 4;
}  // namespace

int QvBillboardAlphaKB::Get_eModeNow() const {
  if (!QvControllerInstrument::Get_bAlphanumericInput()) return QV_MODE_CIRCLE_OF_FIFTHS;
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  // By how the instrument's row says it is played, so that a new kind has its mode: the computer
  // keys' four rows play the top four strings of a neck, and a neck of more has two modes, Shift
  // taking the rows to six strings.
  const QvInstrumentKind& kind = QvInstrumentKind::Of(spInstrument->Get_eInstrument());
  switch (kind.ePlayedOn) {
    case QV_PLAYEDON_KEYS: return QV_MODE_KEYBOARD;
    case QV_PLAYEDON_NECK:
      if (kind.strings.nStrings <= kAlphaKBStringRows) return QV_MODE_BASS;
      return spInstrument->m_bShiftedKey ? QV_MODE_GUITAR_TOP_STRINGS : QV_MODE_GUITAR_BOTTOM_STRINGS;
    case QV_PLAYEDON_PADS: return QV_MODE_DRUMS;
    case QV_PLAYEDON_NONE: return QV_MODE_CIRCLE_OF_FIFTHS;
  }
  return QV_MODE_CIRCLE_OF_FIFTHS;
}

void QvBillboardAlphaKB::UpdateInstrumentImage() {
  const int eMode = Get_eModeNow();
  if (eMode != m_eMode) {
    m_eMode = eMode;
    m_bModified = true;
  }
  m_bModifiedPicture = true;
}

void QvBillboardAlphaKB::Set_bWindowVisible(bool /*bVisible*/) {
  if (QvControllerInstrument::Get_bAlphanumericInput()) UpdateInstrumentImage();
}

bool QvBillboardAlphaKB::Get_bVisible() const {
  return QvControllerInstrument::Get_bAlphanumericInput() &&
         QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible() &&
         QvControllerPreferences::Get_spControllerPreferences()->Get_bParameter(L"View.ShowKBCallout");
}

// ---- Captions ----

std::wstring QvBillboardAlphaKB::Get_wszKeyCaption(qvAlphanumKey eKey, qvAlphaKeyColor* peColor, bool* pbUsed) const {
  std::wstring wszCaption;
  qvAlphaKeyColor eColor = QV_ALPHAKEYCOLOR_UNUSED;
  const int k = eKey;
  if (m_eMode == QV_MODE_CIRCLE_OF_FIFTHS) {
    // Root position on the digit row, the inversions on the two letter rows below it.
    static const struct {
      int ziFirst;
      qvAlphaKeyColor eColor;
    } kDegreeRows[3] = {{1, QV_ALPHAKEYCOLOR_FAMILY_A}, {15, QV_ALPHAKEYCOLOR_FAMILY_C}, {29, QV_ALPHAKEYCOLOR_FAMILY_B}};
    for (const auto& row : kDegreeRows)
      if (k >= row.ziFirst && k < row.ziFirst + 7) {
        wszCaption = kDegrees[k - row.ziFirst];
        eColor = row.eColor;
      }
  } else if (m_eMode == QV_MODE_KEYBOARD) {
    if (const int nNote = KeyboardNote(k)) {
      wszCaption = QvMusicUtils::Get_wszNote(static_cast<qvNote>(nNote), false, false);
      eColor = wszCaption.size() > 1 ? QV_ALPHAKEYCOLOR_FAMILY_B : QV_ALPHAKEYCOLOR_FAMILY_A;
    }
  } else if (Get_bStringMode(m_eMode)) {
    int ziRow = 0, ziFret = 0;
    qvNote eNote{};
    if (StringRowFret(k, &ziRow, &ziFret) &&
        QvMusicUtils::Get_eStringedStringNote(ModeInstrument(m_eMode), RowString(m_eMode, ziRow),
                                              static_cast<unsigned>(ziFret), &eNote)) {
      wszCaption = QvMusicUtils::Get_wszNote(eNote, false, false);
      eColor = FretColorIsA(ziFret) ? QV_ALPHAKEYCOLOR_FAMILY_A : QV_ALPHAKEYCOLOR_FAMILY_B;
    }
  } else if (m_eMode == QV_MODE_DRUMS) {
    const int i = k - QV_ALPHANUMKEY_1;
    if (i >= 0 && i < static_cast<int>(std::size(kDrumKeys))) {
      wszCaption = kDrumKeys[i].wszCaption;
      eColor = kDrumKeys[i].eColor;
    }
  }
  const bool bUsed = eColor != QV_ALPHAKEYCOLOR_UNUSED;
  if (bUsed && m_eMode != QV_MODE_CIRCLE_OF_FIFTHS && Get_bLit(eKey)) eColor = QV_ALPHAKEYCOLOR_LIT;
  if (peColor) *peColor = eColor;
  if (pbUsed) *pbUsed = bUsed;
  return wszCaption;
}

// The controller's cells are read under its own lock: the MIDI-input and display-link threads
// switch them while the HUD draws.
bool QvBillboardAlphaKB::Get_bLit(qvAlphanumKey eKey) const {
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  const int k = eKey;
  if (m_eMode == QV_MODE_KEYBOARD) return spInstrument->Get_bOn_kb(KeyboardNote(k));
  if (m_eMode == QV_MODE_DRUMS) return spInstrument->Get_bOn_drums(kDrumKeys[k - QV_ALPHANUMKEY_1].eTrack, 0);
  int ziRow = 0, ziFret = 0;
  if (!StringRowFret(k, &ziRow, &ziFret)) return false;
  const int ziString = RowString(m_eMode, ziRow);
  return m_eMode == QV_MODE_BASS ? spInstrument->Get_bOn_bass(ziFret, ziString) : spInstrument->Get_bOn_gtr(ziFret, ziString);
}

// ---- Layout and hits ----

namespace {

struct qvInsets {
  float l, b, r, t;
};

// The side the callout's pointer is on gets the wide inset.
qvInsets InsetsOf(int eDirection) {
  switch (eDirection) {
    case QV_DIRECTION_UP: return {11, 8, 12, 22};
    case QV_DIRECTION_LEFT: return {22, 11, 8, 12};
    case QV_DIRECTION_RIGHT: return {8, 11, 22, 12};
    default: return {11, 22, 12, 8};
  }
}

void SetRect(QvBBox* pBox, double x0, double y0, double x1, double y1) {
  const double v[6] = {x0, x1, y0, y1, 0.0, 0.0};
  pBox->SetValues(v);
  pBox->m_bEmpty = false;
}

// Width of a key of fixed width, else its size factor times the key size.
float KeyWidth(int k, float fFactor, float W) {
  switch (k) {
    case QV_ALPHANUMKEY_BACKSPACE:
    case QV_ALPHANUMKEY_TAB: return 1.5f * W + 2.0f;
    case QV_ALPHANUMKEY_CAPSLOCK:
    case QV_ALPHANUMKEY_RETURN: return 1.74f * W + 4.0f;
    case QV_ALPHANUMKEY_LEFTSHIFT:
    case QV_ALPHANUMKEY_RIGHTSHIFT: return 2.0f * W + 12.0f;
    case QV_ALPHANUMKEY_LEFT_OF_SPACE:
    case QV_ALPHANUMKEY_RIGHT_OF_SPACE: return 1.25f * W;
    case QV_ALPHANUMKEY_SPACE: return 5.0f * W + 16.0f;
    default: return fFactor * W;
  }
}

bool Get_bRowEnd(int k) {
  return k == QV_ALPHANUMKEY_BACKSPACE || k == QV_ALPHANUMKEY_BACKSLASH || k == QV_ALPHANUMKEY_RETURN ||
         k == QV_ALPHANUMKEY_RIGHTSHIFT;
}

}  // namespace

void QvBillboardAlphaKB::Layout(int eDirection, float x0, float y0, float x1, float y1) {
  const qvInsets in = InsetsOf(eDirection);
  const float wx0 = x0 + 1.0f + in.l, wy0 = y0 + in.b, wx1 = x1 - in.r, wy1 = y1 - 1.0f - in.t;
  UpdateInstrumentImage();
  SetRect(&m_abbWindow[QV_WINDOWBOX_WINDOW], wx0, wy0, wx1, wy1);
  SetRect(&m_abbWindow[QV_WINDOWBOX_TITLE], wx0, wy1 - 24.0f, wx1, wy1);
  const float kx0 = wx0 + 8.0f, ky0 = wy0 + 8.0f, kx1 = wx1 - 8.0f, ky1 = wy1 - 24.0f;
  SetRect(&m_abbWindow[QV_WINDOWBOX_KEYS], kx0, ky0, kx1, ky1);
  const float W = (ky1 - ky0 - 16.0f) / 5.0f;
  m_fKeySize = W;
  for (int r = 0; r < QV_ALPHANUMROW_COUNT; ++r) {
    const float yb = ky1 - static_cast<float>(r + 1) * (W + 4.0f) + 4.0f;
    SetRect(&m_abbRows[r], kx0, yb, kx1, yb + W);
    float x = kx0;
    for (int k = kRows[r].ziFirst; k <= kRows[r].ziLast; ++k) {
      const boost::shared_ptr<QvAlphaKey> spKey = Get_spAlphaKey(static_cast<unsigned>(k));
      if (!spKey) continue;
      const float fFactor = spKey->Get_fSizeFactor();
      float w = KeyWidth(k, fFactor, W);
      float kb = yb, kt = yb + fFactor * W;
      if (k >= QV_ALPHANUMKEY_ARROW_LEFT) kt = yb + 0.5f * W;
      // The up arrow sits over the down arrow, in the same column.
      if (k == QV_ALPHANUMKEY_ARROW_UP) {
        kb = yb + 0.5f * W;
        kt = yb + W;
      }
      if (Get_bRowEnd(k)) w = kx1 - x;
      SetRect(spKey->Get_pbbox(), x, kb, x + w, kt);
      if (k != QV_ALPHANUMKEY_ARROW_UP) x += w + 4.0f;
    }
  }
}

bool QvBillboardAlphaKB::OnHitBBox(float x, float y, int eMouseAction) const {
  constexpr int kPress = 1, kDoubleClickPress = 3;
  if (eMouseAction != kPress && eMouseAction != kDoubleClickPress) return false;
  const QvBBox& box = m_abbWindow[QV_WINDOWBOX_WINDOW];
  return !box.m_bEmpty && box.Get_b2DPointInside(x, y);
}

// ---- Drawing ----

namespace {

boost::shared_ptr<QvAlphaKBHost>& HostSlot() {
  static boost::shared_ptr<QvAlphaKBHost> s_spHost(new QvAlphaKBHost());
  return s_spHost;
}

// Skin element of a key face by colour class.
constexpr int kFaceElement[QV_ALPHAKEYCOLOR_COUNT] = {QV_SUBTEX_PLATE_PLAIN,       QV_SUBTEX_PLATE_FOCUSED,
                                                      QV_SUBTEX_PLATE_UNFOCUSED, QV_SUBTEX_FACE_FAMILY_A,
                                                      QV_SUBTEX_FACE_FAMILY_B,   QV_SUBTEX_FACE_FAMILY_C};
constexpr int kCalloutFrame = 148;
constexpr float kTextSize = 11.0f;
const wchar_t* const kRowLabels[3] = {L"Root", L"1st Inversion", L"2nd Inversion"};

}  // namespace

boost::shared_ptr<QvAlphaKBHost> QvAlphaKBHost::Get_spHost() { return HostSlot(); }

void QvAlphaKBHost::Set_spHost(const boost::shared_ptr<QvAlphaKBHost>& spHost) {
  HostSlot() = spHost ? spHost : boost::shared_ptr<QvAlphaKBHost>(new QvAlphaKBHost());
}

void QvBillboardAlphaKB::DrawAsBillboard() {
  if (!Get_bVisible()) return;
  const boost::shared_ptr<QvAlphaKBHost> spHost = QvAlphaKBHost::Get_spHost();
  float w = 0.0f, h = 0.0f;
  if (!spHost->Get_bViewSize(&w, &h)) return;
  // The callout is widened by 30 on the side away from its pointer, which points left at the
  // instrument's callout button.
  float x0 = w / 2 - 280.0f, y0 = h / 2 - 120.0f, x1 = w / 2 + 310.0f, y1 = h / 2 + 120.0f;
  float t = 0.5f;
  int eFrame = kCalloutFrame;
  constexpr int kAlignTop = 2;
  spHost->Place_Callout(QV_DIRECTION_LEFT, kAlignTop, &QvControllerInstrument::Get_spControllerInstrument()->m_bboxCalloutBtn,
                        t, eFrame, x0, y0, x1, y1);
  spHost->Draw_CalloutFrame(eFrame, t, x0, y0, x1, y1);
  Draw_GL(QV_DIRECTION_LEFT, x0, y0, x1, y1);
}

void QvBillboardAlphaKB::Draw_GL(int eDirection, float x0, float y0, float x1, float y1) {
  Layout(eDirection, x0, y0, x1, y1);
  const QvBBox& title = m_abbWindow[QV_WINDOWBOX_TITLE];
  QvUniDrawer::Draw_TextRect(Get_wszName().c_str(), QV_TEXTALIGN_CENTERED, static_cast<float>(title.m_fXMin),
                             static_cast<float>(title.m_fYMin), static_cast<float>(title.m_fXMax),
                             static_cast<float>(title.m_fYMax), 0.9f, 0.9f, 0.9f, 1.0f, nullptr, kTextSize);
  // The faces go first, gathered by element and state, one call a kind: some sixty keys were as
  // many draws. No key overlaps another, so a caption drawn after every face covers the same pixels
  // as one drawn after its own.
  struct qvCaption {
    std::wstring wsz;
    float x0, y0, x1, y1, g;
  };
  std::vector<qvCaption> vCaptions;
  std::vector<float> avfFaces[QV_ALPHAKEYCOLOR_COUNT][2];
  for (int r = 0; r < QV_ALPHANUMROW_COUNT; ++r) {
    for (int k = kRows[r].ziFirst; k <= kRows[r].ziLast; ++k) {
      const boost::shared_ptr<QvAlphaKey> spKey = Get_spAlphaKey(static_cast<unsigned>(k));
      if (!spKey) continue;
      qvAlphaKeyColor eColor = QV_ALPHAKEYCOLOR_UNUSED;
      bool bUsed = false;
      std::wstring wszCaption = Get_wszKeyCaption(static_cast<qvAlphanumKey>(k), &eColor, &bUsed);
      const QvBBox& b = spKey->Get_bbox();
      const float kx0 = static_cast<float>(b.m_fXMin), ky0 = static_cast<float>(b.m_fYMin);
      const float kx1 = static_cast<float>(b.m_fXMax), ky1 = static_cast<float>(b.m_fYMax);
      avfFaces[eColor][bUsed ? 1 : 0].insert(avfFaces[eColor][bUsed ? 1 : 0].end(), {kx0, ky0, kx1, ky1});
      // Dark text on the light face of the first family, light text on the others.
      const float g = eColor == QV_ALPHAKEYCOLOR_FAMILY_A ? 0.1f : 0.9f;
      vCaptions.push_back({std::move(wszCaption), kx0, ky0, kx1, ky1, g});
    }
  }
  const boost::shared_ptr<QvUISkinHost> spSkin = QvUISkinHost::Get_spHost();
  for (int e = 0; e < QV_ALPHAKEYCOLOR_COUNT; ++e)
    for (int iUsed = 0; iUsed < 2; ++iUsed)
      if (!avfFaces[e][iUsed].empty())
        spSkin->Draw_GLTextureUIs(kFaceElement[e], 0, static_cast<int>(avfFaces[e][iUsed].size() / 4),
                                  avfFaces[e][iUsed].data(), iUsed, 0.5f);
  for (const qvCaption& c : vCaptions)
    QvUniDrawer::Draw_TextRect(c.wsz.c_str(), QV_TEXTALIGN_CENTERED, c.x0, c.y0, c.x1, c.y1, c.g, c.g, c.g, 1.0f,
                               nullptr, kTextSize);
  if (m_eMode == QV_MODE_CIRCLE_OF_FIFTHS)
    for (int r = 0; r < 3 && r < QV_ALPHANUMROW_COUNT; ++r) {
      const QvBBox& row = m_abbRows[r];
      QvUniDrawer::Draw_TextRect(kRowLabels[r], QV_TEXTALIGN_RIGHT, static_cast<float>(row.m_fXMin),
                                 static_cast<float>(row.m_fYMin), static_cast<float>(row.m_fXMax),
                                 static_cast<float>(row.m_fYMax), 0.9f, 0.9f, 0.9f, 0.8f, nullptr, kTextSize);
    }
}
