// The page cell kinds' rows. A kind is added by its enumerator and its Row here; the table is made
// from the rows in kind order, a kind without a row does not link, and the check below holds each
// row to its place and its fields to one another.
//
// Sections:
// ---- Rows ----
// ---- Table ----
// ---- Questions ----
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cwchar>
#include <utility>

#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "music/GMUSIC_UTILS_TABLES.h"

namespace {

// ---- Rows ----

// The fields every kind starts from: a cell of no instrument, nothing on the page, no place.
constexpr QvSlideCellKind Kind(qvSlideCell eSlideCell, const wchar_t* wszName, const wchar_t* wszShortName,
                               qvCreatedSlideCell eCreated, qvCellInspectorPage ePage) {
  return {eSlideCell, wszName, wszShortName, true, QV_INSTRUMENT_KEYBOARD, false, false, false, true, false, false,
          QV_NEWCELLINK_BLACK, false, {0.0f, 0.0f, 1.0f, 1.0f}, QV_SLIDECELLVARIANT_NONE, eCreated, ePage};
}

// The create command's one name of a kind, and the Edit menu's entry.
constexpr QvSlideCellKind Named(QvSlideCellKind r, const wchar_t* wszCreateName, const char* szEditAction,
                                int iEditPlace) {
  r.aCreateNames[0] = {wszCreateName, 0};
  r.szEditAction = szEditAction;
  r.iEditPlace = iEditPlace;
  return r;
}

// Its created kinds' icon in the lists of them: a skin element and frame (by variant, a table's).
constexpr QvSlideCellKind Pictured(QvSlideCellKind r, qvGLSubTexture eElement, int iFrame, bool bByVariant = false) {
  r.icon = {eElement, iFrame};
  r.bIconByVariant = bByVariant;
  return r;
}

constexpr QvSlideCellKind Placed(QvSlideCellKind r, float x0, float y0, float x1, float y1) {
  r.bNewPlace = true;
  r.afNewBox[0] = x0;
  r.afNewBox[1] = y0;
  r.afNewBox[2] = x1;
  r.afNewBox[3] = y1;
  return r;
}

// Staves for an instrument: laid across its place, the lower middle of the page for a new one.
constexpr QvSlideCellKind Notation(qvSlideCell eSlideCell, const wchar_t* wszName, qvInstrument eInstrument,
                                   const wchar_t* wszCreateName, const char* szEditAction, int iEditPlace) {
  QvSlideCellKind r = Named(Kind(eSlideCell, wszName, L"Notation", QV_CREATEDSLIDECELL_NOTATION, QV_CELLINSPECTORPAGE_NOTATION),
                            wszCreateName, szEditAction, iEditPlace);
  r.eInstrument = eInstrument;
  r.bNotation = true;
  r.bLaidAcrossInstrument = true;
  return Placed(Pictured(r, QV_SUBTEX_MISC_ICONS, 139), 0.0f, 0.15f, 1.0f, 0.5f);
}

// A flat instrument: a page cell filled solid in white, in the page's middle, and its icon's frame
// of the cells' icons.
constexpr QvSlideCellKind Flat(qvSlideCell eSlideCell, const wchar_t* wszName, const wchar_t* wszShortName,
                               qvInstrument eInstrument, qvCreatedSlideCell eCreated, const wchar_t* wszCreateName,
                               const char* szEditAction, int iEditPlace, int iIconFrame) {
  QvSlideCellKind r = Named(Kind(eSlideCell, wszName, wszShortName, eCreated, QV_CELLINSPECTORPAGE_2DINSTR),
                            wszCreateName, szEditAction, iEditPlace);
  r.eInstrument = eInstrument;
  r.b2DInstrument = true;
  r.bPageCell = true;
  r.ePageDraw = QV_PAGECELLDRAW_2DINSTR;
  r.bSolidFill = true;
  r.eNewInk = QV_NEWCELLINK_WHITE;
  return Placed(Pictured(r, QV_SUBTEX_CELL_ICONS, iIconFrame), 0.2f, 0.3f, 0.8f, 0.7f);
}

// Declared only: a kind without a row of its own is found at link time.
template <qvSlideCell E>
constexpr QvSlideCellKind Row();

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_TEXT>() {
  QvSlideCellKind r = Named(Kind(QV_SLIDECELL_TEXT, L"Text", L"Text", QV_CREATEDSLIDECELL_TEXT, QV_CELLINSPECTORPAGE_TEXT),
                            L"text", "TEXT", 1);
  r.bPageCell = true;
  r.ePageDraw = QV_PAGECELLDRAW_TEXT;
  r.eNewInk = QV_NEWCELLINK_WHITE;
  return Placed(Pictured(r, QV_SUBTEX_CELL_ICONS, 0), 0.0f, 0.85f, 0.25f, 1.0f);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_MOVIE_IMAGE>() {
  // The Edit menu offers it first.
  QvSlideCellKind r = Named(Kind(QV_SLIDECELL_MOVIE_IMAGE, L"Movie Image", L"Image", QV_CREATEDSLIDECELL_MOVIE_IMAGE,
                                 QV_CELLINSPECTORPAGE_MOVIEIMAGE),
                            L"movieimage", "MOVIEIMAGE", 0);
  r.bContent = false;
  r.bFramed = true;
  r.bLaidAcrossInstrument = true;
  return Placed(Pictured(r, QV_SUBTEX_CELL_ICONS, 1), 0.25f, 0.55f, 0.75f, 1.0f);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_KEYBOARD_NOTATION>() {
  return Notation(QV_SLIDECELL_KEYBOARD_NOTATION, L"Keyboard Notation", QV_INSTRUMENT_KEYBOARD, L"notation_kb",
                  "NOTATION_KEYBOARD", 2);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_GUITAR_NOTATION>() {
  return Notation(QV_SLIDECELL_GUITAR_NOTATION, L"Guitar Notation", QV_INSTRUMENT_GUITAR, L"notation_gtr",
                  "NOTATION_GUITAR", 3);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_BASS_NOTATION>() {
  return Notation(QV_SLIDECELL_BASS_NOTATION, L"Bass Notation", QV_INSTRUMENT_BASS, L"notation_bass", "NOTATION_BASS", 4);
}

// A table's variant is its table kind: the created kinds and the Inspector's pages of the tables
// follow qvSlideTable's order.
template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_TABLE>() {
  QvSlideCellKind r = Kind(QV_SLIDECELL_TABLE, L"Table", L"Table", QV_CREATEDSLIDECELL_TABLE_CIRCLE_OF_FIFTHS,
                           QV_CELLINSPECTORPAGE_TABLE_CIRCLEOFFIFTHS);
  r.bPageCell = true;
  r.ePageDraw = QV_PAGECELLDRAW_TABLE;
  r.bSolidFill = true;
  r.eNewInk = QV_NEWCELLINK_WHITE;
  r.eVariant = QV_SLIDECELLVARIANT_TABLE;
  const qvCellCreateName aNames[] = {{L"table_circle", QV_SLIDETABLE_CIRCLE_OF_FIFTHS},
                                     {L"table_key", QV_SLIDETABLE_KEY},
                                     {L"table_scale", QV_SLIDETABLE_SCALE},
                                     {L"table_chord", QV_SLIDETABLE_CHORD},
                                     {L"table_progression", QV_SLIDETABLE_PROGRESSION},
                                     {L"table_intervals", QV_SLIDETABLE_INTERVAL},
                                     {L"table_scaleformulas", QV_SLIDETABLE_SCALE_FORMULA},
                                     {L"table_chordformulas", QV_SLIDETABLE_CHORD_FORMULA}};
  static_assert(sizeof(aNames) / sizeof(aNames[0]) == QV_SLIDETABLE_COUNT, "one create name a table kind");
  for (int i = 0; i < QV_SLIDETABLE_COUNT; ++i) r.aCreateNames[i] = aNames[i];
  r.szEditAction = "TABLE";
  r.iEditPlace = 5;
  return Placed(Pictured(r, QV_SUBTEX_CELL_ICONS, 3, true), 0.2f, 0.3f, 0.8f, 0.7f);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_POINTER>() {
  // Each pointer variant has its name, so that the created kinds "Pointer Arrow" and "Pointer
  // Circling" each make their own.
  QvSlideCellKind r = Named(
      Kind(QV_SLIDECELL_POINTER, L"Pointer", L"Pointer", QV_CREATEDSLIDECELL_POINTER_ARROW, QV_CELLINSPECTORPAGE_POINTER),
      L"pointer", "POINTER", 6);
  r.aCreateNames[0].iSubKind = QV_SLIDEPOINTER_ARROW;
  r.aCreateNames[1] = {L"circling", QV_SLIDEPOINTER_CIRCLING};
  r.bPageCell = true;
  r.ePageDraw = QV_PAGECELLDRAW_POINTER;
  r.eNewInk = QV_NEWCELLINK_RED;
  r.eVariant = QV_SLIDECELLVARIANT_POINTER;
  return Placed(Pictured(r, QV_SUBTEX_CELL_ICONS, 14), 0.4f, 0.4f, 0.6f, 0.6f);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_2D_KEYBOARD>() {
  return Flat(QV_SLIDECELL_2D_KEYBOARD, L"2D Keyboard", L"2D Keyboard", QV_INSTRUMENT_KEYBOARD,
              QV_CREATEDSLIDECELL_2D_KEYBOARD, L"2d_kb", "2D_KEYBOARD", 7, 11);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_2D_GUITAR>() {
  return Flat(QV_SLIDECELL_2D_GUITAR, L"2D Guitar", L"2D Guitar Fretboard", QV_INSTRUMENT_GUITAR,
              QV_CREATEDSLIDECELL_2D_GUITAR, L"2d_gtr", "2D_GUITAR", 8, 12);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_2D_BASS>() {
  return Flat(QV_SLIDECELL_2D_BASS, L"2D Bass", L"2D Bass Fretboard", QV_INSTRUMENT_BASS, QV_CREATEDSLIDECELL_2D_BASS,
              L"2d_bass", "2D_BASS", 9, 13);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_SHAPE>() {
  QvSlideCellKind r = Kind(QV_SLIDECELL_SHAPE, L"Shape", L"Shape", QV_CREATEDSLIDECELL_SHAPE, QV_CELLINSPECTORPAGE_SHAPE);
  r.bTitledByKind = false;
  r.bContent = false;
  r.bFramed = true;
  r.bSolidFill = true;
  r.eNewInk = QV_NEWCELLINK_WHITE;
  r.aCreateNames[0] = {L"shape_rect", QV_DRAWINGSHAPE_RECTANGLE};
  r.aCreateNames[1] = {L"shape_ellipse", QV_DRAWINGSHAPE_ELLIPSE};
  // Listed by the text cell's icon, as the exercises have always shown a shape.
  return Pictured(r, QV_SUBTEX_CELL_ICONS, 0);
}

template <>
constexpr QvSlideCellKind Row<QV_SLIDECELL_GROUP>() {
  QvSlideCellKind r = Kind(QV_SLIDECELL_GROUP, L"Group", L"Group", QV_CREATEDSLIDECELL_TEXT, QV_CELLINSPECTORPAGE_GENERIC);
  r.bTitledByKind = false;
  r.bContent = false;
  return r;
}

// ---- Table ----

template <std::size_t... I>
constexpr std::array<QvSlideCellKind, sizeof...(I)> Make_Table(std::index_sequence<I...>) {
  return {{Row<static_cast<qvSlideCell>(I)>()...}};
}

constexpr std::array<QvSlideCellKind, QV_SLIDECELL_COUNT> kKinds = Make_Table(std::make_index_sequence<QV_SLIDECELL_COUNT>{});

// What answers a value outside the kinds: nothing.
constexpr QvSlideCellKind kNoKind = {QV_SLIDECELL_COUNT, L"", L"", false, QV_INSTRUMENT_KEYBOARD, false, false, false,
                                     false, false, false, QV_NEWCELLINK_BLACK, false, {0.0f, 0.0f, 1.0f, 1.0f},
                                     QV_SLIDECELLVARIANT_NONE, QV_CREATEDSLIDECELL_TEXT, QV_CELLINSPECTORPAGE_NONE};

// Each row stands in its place; staves and flat instruments are each other's opposite and hold
// content, a page cell holds content, and a kind with variants has the places its variants take.
constexpr bool Get_bRowsHold() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    const QvSlideCellKind& r = kKinds[i];
    if (static_cast<std::size_t>(r.eSlideCell) != i) return false;
    if (r.bNotation && (r.b2DInstrument || r.bPageCell)) return false;
    if ((r.bNotation || r.bPageCell) && !r.bContent) return false;
    if (r.eVariant == QV_SLIDECELLVARIANT_TABLE &&
        (r.eCreated + QV_SLIDETABLE_COUNT - 1 != QV_CREATEDSLIDECELL_TABLE_CHORD_FORMULA ||
         r.eInspectorPage + QV_SLIDETABLE_COUNT - 1 != QV_CELLINSPECTORPAGE_TABLE_CHORDFORMULAS))
      return false;
    if (r.eVariant == QV_SLIDECELLVARIANT_POINTER && r.eCreated + QV_SLIDEPOINTER_COUNT - 1 != QV_CREATEDSLIDECELL_POINTER_CIRCLING)
      return false;
    // A page cell has its drawing, and only a page cell; a framed kind shows only its look.
    if (r.bPageCell != (r.ePageDraw != QV_PAGECELLDRAW_NONE)) return false;
    if (r.bFramed && (r.bContent || r.bPageCell)) return false;
    // Every kind but the group is made by a name; an Edit entry has its action and its place.
    if (r.eSlideCell != QV_SLIDECELL_GROUP && !r.aCreateNames[0].wszName) return false;
    // A kind made by a name is listed by its icon; a group, made by none, has none.
    if ((r.icon.eElement != QV_SUBTEX_NONE) != (r.aCreateNames[0].wszName != nullptr)) return false;
    if (r.bIconByVariant && r.eVariant == QV_SLIDECELLVARIANT_NONE) return false;
    if ((r.szEditAction == nullptr) != (r.iEditPlace < 0)) return false;
  }
  // The Edit menu's places are 0, 1, 2 ... each taken once.
  int nEdit = 0;
  for (const QvSlideCellKind& r : kKinds) nEdit += r.iEditPlace >= 0;
  for (int iPlace = 0; iPlace < nEdit; ++iPlace) {
    int nAt = 0;
    for (const QvSlideCellKind& r : kKinds) nAt += r.iEditPlace == iPlace;
    if (nAt != 1) return false;
  }
  return true;
}
static_assert(Get_bRowsHold(), "every row in its place, its fields agreeing");

// The created kinds' names, in their order.
constexpr const wchar_t* kCreatedNames[] = {
    L"Text",          L"Movie Image",      L"Notation",           L"Table Circle Of Fifths",
    L"Table Key",     L"Table Scale",      L"Table Chord",        L"Table Progression",
    L"Table Interval", L"Table Scale Formula", L"Table Chord Formula", L"Pointer Arrow",
    L"Pointer Circling", L"2D Keyboard",   L"2D Guitar",          L"2D Bass",
    L"Shape"};
static_assert(sizeof(kCreatedNames) / sizeof(kCreatedNames[0]) == QV_CREATEDSLIDECELL_COUNT, "one name per created kind");

// The notation cell of an instrument without a notation kind of its own (the drums): the bass's
// staves and tablature, as the menus and the object panel have always made.
constexpr qvSlideCell kNotationOfOtherInstruments = QV_SLIDECELL_BASS_NOTATION;

// The number of variants a kind's cells take.
int VariantCount(qvSlideCellVariant eVariant) {
  switch (eVariant) {
    case QV_SLIDECELLVARIANT_TABLE: return QV_SLIDETABLE_COUNT;
    case QV_SLIDECELLVARIANT_POINTER: return QV_SLIDEPOINTER_COUNT;
    case QV_SLIDECELLVARIANT_NONE: break;
  }
  return 1;
}

}  // namespace

// ---- Questions ----

const QvSlideCellKind& QvSlideCellKind::Of(qvSlideCell eSlideCell) {
  const int i = static_cast<int>(eSlideCell);
  return i >= 0 && i < QV_SLIDECELL_COUNT ? kKinds[static_cast<std::size_t>(i)] : kNoKind;
}

bool QvSlideCellKind::Get_b2DNeck(qvSlideCell eSlideCell) {
  const QvSlideCellKind& r = Of(eSlideCell);
  return r.b2DInstrument && QvInstrumentKind::Get_bStringed(r.eInstrument);
}

qvCreatedSlideCell QvSlideCellKind::Get_eCreated(qvSlideCell eSlideCell, int iVariant) {
  const QvSlideCellKind& r = Of(eSlideCell);
  if (r.eVariant == QV_SLIDECELLVARIANT_NONE) return r.eCreated;
  if (iVariant < 0 || iVariant >= VariantCount(r.eVariant)) return QV_CREATEDSLIDECELL_TEXT;
  return static_cast<qvCreatedSlideCell>(r.eCreated + iVariant);
}

qvCellInspectorPage QvSlideCellKind::Get_eInspectorPage(qvSlideCell eSlideCell, int iVariant) {
  const QvSlideCellKind& r = Of(eSlideCell);
  // Only the tables have a page per variant; both pointers share theirs.
  if (r.eVariant != QV_SLIDECELLVARIANT_TABLE) return r.eInspectorPage;
  if (iVariant < 0 || iVariant >= VariantCount(r.eVariant)) return QV_CELLINSPECTORPAGE_NONE;
  return static_cast<qvCellInspectorPage>(r.eInspectorPage + iVariant);
}

const wchar_t* QvSlideCellKind::Get_wszCreatedName(qvCreatedSlideCell eCreated) {
  const int i = static_cast<int>(eCreated);
  return i >= 0 && i < QV_CREATEDSLIDECELL_COUNT ? kCreatedNames[i] : L"";
}

qvSkinIcon QvSlideCellKind::Get_iconCreated(qvCreatedSlideCell eCreated) {
  for (const QvSlideCellKind& r : kKinds) {
    if (r.icon.eElement == QV_SUBTEX_NONE) continue;
    for (int iVariant = 0; iVariant < VariantCount(r.eVariant); ++iVariant)
      if (Get_eCreated(r.eSlideCell, iVariant) == eCreated)
        return {r.icon.eElement, r.icon.iFrame + (r.bIconByVariant ? iVariant : 0)};
  }
  return {QV_SUBTEX_NONE, 0};
}

bool QvSlideCellKind::Get_bCreatedKind(qvCreatedSlideCell eCreated, qvSlideCell* peSlideCell, int* piVariant) {
  for (const QvSlideCellKind& r : kKinds) {
    if (r.eSlideCell == QV_SLIDECELL_GROUP) continue;
    for (int iVariant = 0; iVariant < VariantCount(r.eVariant); ++iVariant) {
      if (Get_eCreated(r.eSlideCell, iVariant) != eCreated) continue;
      if (peSlideCell) *peSlideCell = r.eSlideCell;
      if (piVariant) *piVariant = iVariant;
      return true;
    }
  }
  return false;
}

const std::vector<qvCreatedSlideCell>& QvSlideCellKind::Get_veCreatedDrawnBy(qvPageCellDraw eDraw) {
  // Asked at every draw of the switch bar: the lists are made once, from the rows.
  static const std::array<std::vector<qvCreatedSlideCell>, QV_PAGECELLDRAW_COUNT> s_aveCreated = [] {
    std::array<std::vector<qvCreatedSlideCell>, QV_PAGECELLDRAW_COUNT> ave;
    for (int i = 0; i < QV_CREATEDSLIDECELL_COUNT; ++i) {
      qvSlideCell eSlideCell = QV_SLIDECELL_TEXT;
      const qvCreatedSlideCell eCreated = static_cast<qvCreatedSlideCell>(i);
      if (Get_bCreatedKind(eCreated, &eSlideCell, nullptr)) ave[Of(eSlideCell).ePageDraw].push_back(eCreated);
    }
    return ave;
  }();
  static const std::vector<qvCreatedSlideCell> s_veNone;
  return eDraw >= 0 && eDraw < QV_PAGECELLDRAW_COUNT ? s_aveCreated[eDraw] : s_veNone;
}

bool QvSlideCellKind::Get_bCreateName(const wchar_t* wszName, qvSlideCell* peSlideCell, int* piSubKind) {
  if (!wszName) return false;
  for (const QvSlideCellKind& r : kKinds)
    for (const qvCellCreateName& name : r.aCreateNames)
      if (name.wszName && std::wcscmp(name.wszName, wszName) == 0) {
        *peSlideCell = r.eSlideCell;
        *piSubKind = name.iSubKind;
        return true;
      }
  return false;
}

qvSlideCell QvSlideCellKind::Get_eNotationOf(qvInstrument eInstrument) {
  for (const QvSlideCellKind& r : kKinds)
    if (r.bNotation && r.eInstrument == eInstrument) return r.eSlideCell;
  return kNotationOfOtherInstruments;
}

const wchar_t* QvSlideCellKind::Get_wszCreateName(qvCreatedSlideCell eCreated, qvInstrument eInstrument) {
  if (eCreated == QV_CREATEDSLIDECELL_NOTATION) return Of(Get_eNotationOf(eInstrument)).aCreateNames[0].wszName;
  // The first name whose kind and variant answer the created kind: a table's and a pointer's
  // sub-kind is its variant; a shape's first name is its rectangle.
  for (const QvSlideCellKind& r : kKinds) {
    if (r.eSlideCell == QV_SLIDECELL_GROUP) continue;
    for (const qvCellCreateName& name : r.aCreateNames)
      if (name.wszName && Get_eCreated(r.eSlideCell, r.eVariant == QV_SLIDECELLVARIANT_NONE ? 0 : name.iSubKind) == eCreated)
        return name.wszName;
  }
  return L"";
}

std::vector<qvSlideCell> QvSlideCellKind::Get_veEditKinds() {
  std::vector<qvSlideCell> ve;
  for (int iPlace = 0;; ++iPlace) {
    const auto it = std::find_if(kKinds.begin(), kKinds.end(),
                                 [iPlace](const QvSlideCellKind& r) { return r.iEditPlace == iPlace; });
    if (it == kKinds.end()) return ve;
    ve.push_back(it->eSlideCell);
  }
}

std::vector<std::pair<const char*, int>> QvSlideCellKind::Get_vEditActions() {
  std::vector<std::pair<const char*, int>> v;
  for (const QvSlideCellKind& r : kKinds)
    if (r.szEditAction) v.emplace_back(r.szEditAction, static_cast<int>(r.eSlideCell));
  return v;
}
