// The slide-cell, drawing and text vocabulary of QvGenericUtils, with the number tables that go
// with it: text sizes, the instrument of each cell kind and template, template focus presets and
// types, and the skin element of each cell background.
//
// Sections:
// ---- Slide cells ----
// ---- Slide templates and instruments ----
// ---- 2D vector drawing ----
// ---- Text ----
#include "generic/base/GGENERIC_UTILS.h"

#include "generic/base/GGENERIC_NAMETABLE.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "music/GMUSIC_UTILS.h"

namespace nt = qvnametable;

namespace {

// Five of these tables are read both ways: a Get_wsz function writes the word and a Get_e function
// looks text up in the same array, so rewording an entry also changes which text is recognised. A
// name is found by position alone. The bound is the enum's count, so a surplus name fails to
// compile, but a missing one compiles and leaves a null pointer at the end.
const wchar_t* const kTextBracketNames[QV_TEXTBRACKET_COUNT] = {L"None", L"Parenthesis", L"Square", L"Asterisk"};
const wchar_t* const kTextCaseNames[QV_TEXTCASE_COUNT] = {L"None", L"Upper-Case", L"Lower-Case", L"Camel-Case"};
const wchar_t* const kTextAlignNames[QV_TEXTALIGN_COUNT] = {L"Left", L"Centered", L"Right", L"Justified"};
const wchar_t* const kTextElementNames[QV_TEXTELEMENT_COUNT] = {
    L"Tempo",   L"Section", L"Guitar Diagram", L"Keyboard Diagram", L"Harmony",   L"Chord",  L"Lyrics",
    L"Melody",  L"Drums",   L"Comment",        L"Title",            L"Author",    L"Publisher", L"BPM Diagram"};
const wchar_t* const kStringDataNames[QV_STRINGDATA_COUNT] = {L"Title",   L"Copyright", L"Software",
                                                              L"Artist",  L"Comment",   L"Date"};

// The steps are uneven: by 2 up to 20, by 4 up to 32, then 40 and on by 10 up to 200. An
// enumerator is thus an index and not a size; index 9 holds 24. Get_wszTextSize relies on the
// entries being whole numbers.
const float kTextSizes[QV_TEXTSIZE_COUNT] = {4,  6,  8,  10, 12,  14,  16,  18,  20,  24,  28,  32,  40,  50,  60,
                                             70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200};

// One row answers the name, instrument, focus, type and picture lookups, so these cannot fall out
// of step. Rows are filled by position, so moving a field means moving it in each row too.
struct qvTemplateRow {
  const wchar_t* wszName;
  qvInstrument eInstrument;
  // Read it together with eInstrument of the same row, since 5 for a guitar and 0 for a keyboard
  // index different preset lists.
  unsigned ziFocus;  // a keyboard focus preset for Keyboard, a stringed one otherwise
  qvSlideTemplateType eType;
  // Its picture in the set-up panel's templates gallery: a title icon (QV_SUBTEX_CELL_ICONS) or a
  // layout picture (QV_SUBTEX_GALLERY_LAYOUTS) and its frame. A row written without one shows none.
  qvGLSubTexture ePicture = QV_SUBTEX_NONE;
  // Frame 0 is a real picture, so -1 has to mark the lack of one.
  int ziPicture = -1;
};

constexpr qvGLSubTexture kTitleIcon = QV_SUBTEX_CELL_ICONS, kLayout = QV_SUBTEX_GALLERY_LAYOUTS;

// The index is the qvSlideTemplate value, and the order also decides Get_eSlideTemplate, where the
// later of two rows with equal type and instrument wins. Rows 0 and 6 are such a pair: both are
// guitar and title audio, but their focus is 5 and 14 and their pictures differ.
const qvTemplateRow kTemplates[QV_SLIDETEMPLATE_COUNT] = {
    {L"Title + Guitar", QV_INSTRUMENT_GUITAR, 5, QV_SLIDETEMPLATETYPE_TITLE_AUDIO, kTitleIcon, 36},
    {L"Title + Keyboard", QV_INSTRUMENT_KEYBOARD, 0, QV_SLIDETEMPLATETYPE_TITLE_AUDIO, kTitleIcon, 37},
    {L"Title + Bass", QV_INSTRUMENT_BASS, 5, QV_SLIDETEMPLATETYPE_TITLE_AUDIO, kTitleIcon, 38},
    {L"Movie + Guitar", QV_INSTRUMENT_GUITAR, 6, QV_SLIDETEMPLATETYPE_MOVIE, kLayout, 0},
    {L"Movie + Keyboard", QV_INSTRUMENT_KEYBOARD, 2, QV_SLIDETEMPLATETYPE_MOVIE, kLayout, 1},
    {L"Movie + Bass", QV_INSTRUMENT_BASS, 6, QV_SLIDETEMPLATETYPE_MOVIE, kLayout, 2},
    {L"Audio + Guitar", QV_INSTRUMENT_GUITAR, 14, QV_SLIDETEMPLATETYPE_TITLE_AUDIO, kLayout, 3},
    {L"Audio + Keyboard", QV_INSTRUMENT_KEYBOARD, 10, QV_SLIDETEMPLATETYPE_TITLE_AUDIO, kLayout, 4},
    {L"Audio + Bass", QV_INSTRUMENT_BASS, 14, QV_SLIDETEMPLATETYPE_TITLE_AUDIO, kLayout, 5},
};

// Gives null for a value outside the table, so a stray enumerator never indexes it. Each caller
// tests for null and picks its own fallback.
const qvTemplateRow* Template(qvSlideTemplate e) {
  const int i = static_cast<int>(e);
  return (i >= 0 && i < QV_SLIDETEMPLATE_COUNT) ? &kTemplates[i] : nullptr;
}

}  // namespace

// ---- Slide cells ------------------------------------------------------------------------------------

std::wstring QvGenericUtils::Get_wszSlideCell(qvSlideCell eCell, bool bShort) {
  // The kind record also supplies the instrument in Get_eSlideCell_To_eInstrument, so a cell's
  // words and its instrument are kept in one place.
  const QvSlideCellKind& kind = QvSlideCellKind::Of(eCell);
  return bShort ? kind.wszShortName : kind.wszName;
}

std::wstring QvGenericUtils::Get_wszCreatedSlideCell(qvCreatedSlideCell eCell) {
  return QvSlideCellKind::Get_wszCreatedName(eCell);
}

std::wstring QvGenericUtils::Get_wszCellPurpose(qvCellPurpose ePurpose, bool bShort) {
  // The second column is the short form, so Reference becomes Ref. Normal has no shorter word and
  // is repeated to keep both columns filled.
  static const wchar_t* const s_awszNames[QV_CELLPURPOSE_COUNT][2] = {{L"Normal", L"Normal"},
                                                                      {L"Reference", L"Ref"},
                                                                      {L"Generated Generic", L"Gen Gen"},
                                                                      {L"Generated Exercise", L"Gen Ex"}};
  return nt::Name(s_awszNames, ePurpose, bShort);
}

std::wstring QvGenericUtils::Get_wszCellBackground(qvCellBackground eBackground) {
  static const wchar_t* const s_awszNames[QV_CELLBACKGROUND_COUNT] = {
      L"None",         L"HUD Black",     L"HUD White",  L"Shaded White",  L"Shaded Black",
      L"Shaded Grey",  L"Shaded Blue",   L"Shaded Cobalt", L"Flat White", L"Flat Black",
      L"Flat Grey",    L"Light Grey",    L"Outline Black", L"Outline White"};
  return nt::Name(s_awszNames, eBackground);
}

// The table runs parallel to the names in Get_wszCellBackground, so a new background needs an
// entry at the same index in both. Shaded Blue is index 6 there and gives 115 here.
qvGLSubTexture QvGenericUtils::Get_eCellBackground_To_eGLSubTexture(qvCellBackground eBackground) {
  // "None" previews as the black HUD.
  static const int s_aiSubTextures[QV_CELLBACKGROUND_COUNT] = {72, 72, 1,   79,  80, 81,  115,
                                                                116, 83, 84, 117, 85, 113, 114};
  // The entries are plain ints until this cast, so the compiler does not check them against
  // qvGLSubTexture. Renumbering that enum means going through the table by hand.
  return static_cast<qvGLSubTexture>(nt::Value(s_aiSubTextures, eBackground));
}

std::wstring QvGenericUtils::Get_wszSlidePointer(qvSlidePointer ePointer) {
  static const wchar_t* const s_awszNames[QV_SLIDEPOINTER_COUNT] = {L"Arrow", L"Circling"};
  return nt::Name(s_awszNames, ePointer);
}

std::wstring QvGenericUtils::Get_wszArrowShape(qvArrowShape eShape) {
  static const wchar_t* const s_awszNames[QV_ARROWSHAPE_COUNT] = {L"Thin", L"Medium", L"Thick"};
  return nt::Name(s_awszNames, eShape);
}

std::wstring QvGenericUtils::Get_wszCirclingShape(qvCirclingShape eShape) {
  static const wchar_t* const s_awszNames[QV_CIRCLINGSHAPE_COUNT] = {L"Square", L"Circle"};
  return nt::Name(s_awszNames, eShape);
}

std::wstring QvGenericUtils::Get_wszDirection(qvDirection eDirection) {
  static const wchar_t* const s_awszNames[QV_DIRECTION_COUNT] = {L"Up",   L"Down",    L"Left",
                                                                 L"Right", L"Page Up", L"Page Down"};
  return nt::Name(s_awszNames, eDirection);
}

std::wstring QvGenericUtils::Get_wszStepNumber(qvStepNumber eStep) {
  const int i = static_cast<int>(eStep);
  // Apart from None the text is the enumerator's own number, so there is no table to bound the
  // value. Without this test std::to_wstring would print a number for a step that does not exist.
  if (i < 0 || i >= QV_STEPNUMBER_COUNT) return std::wstring();
  return i == QV_STEPNUMBER_NONE ? std::wstring(L"None") : std::to_wstring(i);
}

std::wstring QvGenericUtils::Get_wszSlideNumberColor(qvSlideNumberColor eColor) {
  static const wchar_t* const s_awszNames[QV_SLIDENUMBERCOLOR_COUNT] = {L"Black", L"White"};
  return nt::Name(s_awszNames, eColor);
}

std::wstring QvGenericUtils::Get_wszDexterity(qvDexterity eDexterity) {
  static const wchar_t* const s_awszNames[QV_DEXTERITY_COUNT] = {L"Right Handed", L"Left Handed"};
  return nt::Name(s_awszNames, eDexterity);
}

std::wstring QvGenericUtils::Get_wszStepSign(qvStepSign eSign) {
  static const wchar_t* const s_awszNames[QV_STEPSIGN_COUNT] = {L"Plus", L"Minus", L"Start", L"End"};
  return nt::Name(s_awszNames, eSign);
}

std::wstring QvGenericUtils::Get_wszAxisDir(qvAxisDir eAxis) {
  // The opposite of a direction lies three places further on: Y is index 1 and -Y is index 4.
  static const wchar_t* const s_awszNames[QV_AXISDIR_COUNT] = {L"X", L"Y", L"Z", L"-X", L"-Y", L"-Z"};
  return nt::Name(s_awszNames, eAxis);
}

// ---- Slide templates and instruments ----------------------------------------------------------------

std::wstring QvGenericUtils::Get_wszSlideTemplate(qvSlideTemplate eTemplate) {
  // An unknown template shows here as an empty string. The instrument, focus and type lookups
  // instead answer keyboard, 0 and title audio, the same values as the Title + Keyboard row, so
  // their results do not reveal a bad template.
  const qvTemplateRow* pRow = Template(eTemplate);
  return pRow ? std::wstring(pRow->wszName) : std::wstring();
}

qvInstrument QvGenericUtils::Get_eSlideCell_To_eInstrument(qvSlideCell eCell) {
  return QvSlideCellKind::Of(eCell).eInstrument;
}

qvInstrument QvGenericUtils::Get_eSlideTemplate_To_eInstrument(qvSlideTemplate eTemplate) {
  const qvTemplateRow* pRow = Template(eTemplate);
  // This fallback and the 0 from Get_ziInstrFocus belong together, because that 0 is read as a
  // keyboard preset. Change them as a pair.
  return pRow ? pRow->eInstrument : QV_INSTRUMENT_KEYBOARD;
}

unsigned QvGenericUtils::Get_ziInstrFocus(qvSlideTemplate eTemplate) {
  const qvTemplateRow* pRow = Template(eTemplate);
  return pRow ? pRow->ziFocus : 0u;
}

qvGLSubTexture QvGenericUtils::Get_eTemplatePicture(qvSlideTemplate eTemplate, int* pziFrame) {
  const qvTemplateRow* pRow = Template(eTemplate);
  // The frame is written for an unknown template too, so the caller's variable never keeps an old
  // frame beside QV_SUBTEX_NONE. Pass null when only the sheet matters.
  if (pziFrame) *pziFrame = pRow ? pRow->ziPicture : -1;
  return pRow ? pRow->ePicture : QV_SUBTEX_NONE;
}

qvSlideTemplateType QvGenericUtils::Get_eSlideTemplateType(qvSlideTemplate eTemplate) {
  const qvTemplateRow* pRow = Template(eTemplate);
  return pRow ? pRow->eType : QV_SLIDETEMPLATETYPE_TITLE_AUDIO;
}

// The last template of the type and the instrument: the audio templates, listed after the title
// ones, are the ones a new slide of its type takes.
qvSlideTemplate QvGenericUtils::Get_eSlideTemplate(qvSlideTemplateType eType, qvInstrument eInstrument) {
  // Counting down puts the audio rows ahead of the title rows. Title audio with bass matches at
  // once at i = 8, while movie with bass passes 8, 7 and 6 and stops at 5. The three title
  // templates are therefore never returned. The index must stay signed, or the test i >= 0 would
  // never end the loop.
  for (int i = QV_SLIDETEMPLATE_COUNT - 1; i >= 0; --i)
    if (kTemplates[i].eType == eType && kTemplates[i].eInstrument == eInstrument) return static_cast<qvSlideTemplate>(i);
  // Reached when no row has both the type and the instrument, for example an instrument other than
  // the three listed. The answer is an audio template even if a movie was asked for.
  return QV_SLIDETEMPLATE_AUDIO_KEYBOARD;
}

// ---- 2D vector drawing ------------------------------------------------------------------------------

std::wstring QvGenericUtils::Get_wszDrawingBlend(qvDrawingBlend eBlend) {
  // Order matters most among the look-alike pairs: SrcIn, index 6, keeps the source where the
  // destination covers it, and DstIn, index 7, does the reverse. A swap would compile and simply
  // show the wrong word.
  static const wchar_t* const s_awszNames[QV_DRAWINGBLEND_COUNT] = {
      L"Alpha",    L"Clear",      L"Src",       L"Dst",       L"SrcOver",   L"DstOver",    L"SrcIn",
      L"DstIn",    L"SrcOut",     L"DstOut",    L"SrcAtop",   L"DstAtop",   L"Xor",        L"Add",
      L"Sub",      L"Multiply",   L"Screen",    L"Overlay",   L"Darken",    L"Lighten",    L"ColorDodge",
      L"ColorBurn", L"HardLight", L"SoftLight", L"Difference", L"Exclusion", L"Contras"};
  return nt::Name(s_awszNames, eBlend);
}

std::wstring QvGenericUtils::Get_wszDrawingLineCap(qvDrawingLineCap eCap) {
  // Round is index 2 here but index 1 among the line joints, so a value cannot be cast from one
  // enum to the other.
  static const wchar_t* const s_awszNames[QV_DRAWINGLINECAP_COUNT] = {L"Butt", L"Square", L"Round"};
  return nt::Name(s_awszNames, eCap);
}

std::wstring QvGenericUtils::Get_wszDrawingLineJoint(qvDrawingLineJoint eJoint) {
  static const wchar_t* const s_awszNames[QV_DRAWINGLINEJOINT_COUNT] = {L"Miter", L"Round", L"Bevel"};
  return nt::Name(s_awszNames, eJoint);
}

// The drawing's inspector offers these names below this layer.
std::wstring QvGenericUtils::Get_wszDrawingEffect(qvDrawingEffect eEffect) {
  return QvDrawingNames::Get_wszDrawingEffect(eEffect);
}

// Forwarded like the effect and fill names, so a wording change belongs in QvDrawingNames.
std::wstring QvGenericUtils::Get_wszDrawingStatus(qvDrawingStatus eStatus) {
  return QvDrawingNames::Get_wszDrawingStatus(eStatus);
}

std::wstring QvGenericUtils::Get_wszLayerRoot(qvLayerRoot eRoot) {
  static const wchar_t* const s_awszNames[QV_LAYERROOT_COUNT] = {L"Path", L"Effect"};
  return nt::Name(s_awszNames, eRoot);
}

std::wstring QvGenericUtils::Get_wszPathPart(qvPathPart ePart) {
  static const wchar_t* const s_awszNames[QV_PATHPART_COUNT] = {L"Fill", L"Stroke"};
  return nt::Name(s_awszNames, ePart);
}

std::wstring QvGenericUtils::Get_wszDrawingFill(qvDrawingFill eFill) { return QvDrawingNames::Get_wszDrawingFill(eFill); }

std::wstring QvGenericUtils::Get_wszDrawingShape(qvDrawingShape eShape) {
  // None takes index 0, which makes Rectangle 1 here but 0 in Get_wszImageShape. Shape values do
  // not carry over between the two enums.
  static const wchar_t* const s_awszNames[QV_DRAWINGSHAPE_COUNT] = {
      L"None",    L"Rectangle",    L"Round Rectangle", L"Round Slab", L"Ellipse", L"Cross X",
      L"Taurus",  L"Text Outline", L"Polyhedron",      L"Curve",      L"Polygon"};
  return nt::Name(s_awszNames, eShape);
}

std::wstring QvGenericUtils::Get_wszDrawingShadow(qvDrawingShadow eShadow) {
  static const wchar_t* const s_awszNames[QV_DRAWINGSHADOW_COUNT] = {L"None", L"Drop Shadow", L"Radiate Shadow"};
  return nt::Name(s_awszNames, eShadow);
}

std::wstring QvGenericUtils::Get_wszDrawingArrange(qvDrawingArrange eArrange) {
  static const wchar_t* const s_awszNames[QV_DRAWINGARRANGE_COUNT] = {L"Bring to Front", L"Bring Forward",
                                                                      L"Send Backward", L"Send to Back"};
  return nt::Name(s_awszNames, eArrange);
}

std::wstring QvGenericUtils::Get_wszImageShape(qvImageShape eShape) {
  static const wchar_t* const s_awszNames[QV_IMAGESHAPE_COUNT] = {L"Rectangle", L"Round Rectangle"};
  return nt::Name(s_awszNames, eShape);
}

std::wstring QvGenericUtils::Get_wszStipplePattern(qvStipplePattern ePattern) {
  // Inserting a pattern in the middle shifts each later name, so the enumerator and its word have
  // to go in at the same place.
  static const wchar_t* const s_awszNames[QV_STIPPLEPATTERN_COUNT] = {
      L"None",              L"Halftone Light",     L"Halftone Heavy",   L"Halftone Medium",  L"Diag Bar Heavy",
      L"Dot Grid Light",    L"Dot Grid Medium",    L"Dot Regular Light", L"Dot Regular Medium",
      L"Dot Regular Dense", L"Vert Bar Heavy",     L"Horz Bar Heavy",   L"Diag Bar Medium",  L"Grid Medium",
      L"Dot Random Heavy",  L"Vert Bar Light",     L"Horz Bar Light",   L"Diag Bar Light",   L"Grid Light",
      L"Steel Light",       L"Sin Curve Light",    L"Indian Medium",    L"Diag Tiles",       L"Dotted Drid",
      L"Vee Shapes",        L"Rooftop",            L"Brick Wall",       L"Diag Driveway",    L"Woffles",
      L"Circled Grid",      L"Doghouse Roof",      L"Armor Mesh",       L"Metal Mesh Fence", L"Diamond Grid",
      L"Black Dotted Grid", L"White",              L"Black"};
  return nt::Name(s_awszNames, ePattern);
}

// ---- Text -----------------------------------------------------------------------------------------

std::wstring QvGenericUtils::Get_wszTextSize(qvTextSize eSize) {
  const int i = static_cast<int>(eSize);
  // kTextSizes is indexed directly below, so the range is tested first and a bad value gives an
  // empty string. The cast to int then yields "24", where std::to_wstring on the float would give
  // "24.000000".
  if (i < 0 || i >= QV_TEXTSIZE_COUNT) return std::wstring();
  return std::to_wstring(static_cast<int>(kTextSizes[i]));
}

float QvGenericUtils::Get_fTextSize(qvTextSize eSize) { return nt::Value(kTextSizes, eSize); }

std::wstring QvGenericUtils::Get_wszTextAuto(qvTextAuto eAuto) {
  static const wchar_t* const s_awszNames[QV_TEXTAUTO_COUNT] = {
      L"Custom",         L"Title",      L"Staff Group", L"Staff Tuning", L"BPM",
      L"Key Signature",  L"Time Signature", L"Chord Name", L"Note Name", L"Symbol"};
  return nt::Name(s_awszNames, eAuto);
}

std::wstring QvGenericUtils::Get_wszTextBracket(qvTextBracket eBracket) { return nt::Name(kTextBracketNames, eBracket); }
std::wstring QvGenericUtils::Get_wszTextCase(qvTextCase eCase) { return nt::Name(kTextCaseNames, eCase); }
std::wstring QvGenericUtils::Get_wszTextAlign(qvTextAlign eAlign) { return nt::Name(kTextAlignNames, eAlign); }

std::wstring QvGenericUtils::Get_wszTextFilter(qvTextFilter eFilter) {
  static const wchar_t* const s_awszNames[QV_TEXTFILTER_COUNT] = {L"Technical", L"Normal"};
  return nt::Name(s_awszNames, eFilter);
}

std::wstring QvGenericUtils::Get_wszTextElement(qvTextElement eElement) {
  return nt::Name(kTextElementNames, eElement);
}

std::wstring QvGenericUtils::Get_wszStringData(qvStringData eData) { return nt::Name(kStringDataNames, eData); }

// The text parsers report a match through the return value, so a caller can tell unknown text from
// the first enumerator, here None. The table is the one Get_wszTextBracket writes from, so its
// words can be read back.
bool QvGenericUtils::Get_eTextBracket(const wchar_t* wszText, qvTextBracket* peBracket) {
  return nt::ParseTrimmed(wszText, kTextBracketNames, peBracket);
}

bool QvGenericUtils::Get_eTextCase(const wchar_t* wszText, qvTextCase* peCase) {
  return nt::ParseTrimmed(wszText, kTextCaseNames, peCase);
}

bool QvGenericUtils::Get_eTextAlign(const wchar_t* wszText, qvTextAlign* peAlign) {
  return nt::ParseTrimmed(wszText, kTextAlignNames, peAlign);
}

bool QvGenericUtils::Get_eTextElement(const wchar_t* wszText, qvTextElement* peElement) {
  return nt::ParseTrimmed(wszText, kTextElementNames, peElement);
}

bool QvGenericUtils::Get_eStringData(const wchar_t* wszText, qvStringData* peData) {
  return nt::ParseTrimmed(wszText, kStringDataNames, peData);
}

std::wstring QvGenericUtils::Get_wszTextSymbol(qvNotationSymbol eSymbol, bool bShort) {
  // The music layer owns these words, so both forms are changed there.
  return QvMusicUtils::Get_wszNotationSymbol(eSymbol, bShort);
}
