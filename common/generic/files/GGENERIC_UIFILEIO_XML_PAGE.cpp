// The slide page in the native XML files: the canvas and its cells. Both share the drawing and
// image attributes of a rectangle's background; a cell adds its text, placement, instrument,
// table, pointer and 2D-instrument settings, its member cells and its notes. Floating values are
// kept in single precision, and a colour that does not read becomes opaque black.
//
// Sections:
// ---- Helpers ----
// ---- Drawing attributes ----
// ---- Canvas ----
// ---- Cell ----
// ---- Dispatch ----

#include <cmath>
#include <cwctype>

#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_XML_BLOCKS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_NOTES.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_TABLES.h"

namespace xv = QvXmlValue;
using QvXmlBlock::qvXmlAttribute;
using QvXmlBlock::qvXmlAttributes;
using QvXmlBlock::Read_EnumNumber;
using QvXmlBlock::Read_Single;
using QvXmlBlock::Store;
using QvXmlBlock::Write_Child;

namespace {

// ---- Helpers ----

constexpr int kMidiNotes = 128;

// Every caller tests the result before it uses the number, so a text that does not read leaves the
// field with the value it had.
bool Read_Int(const qvXmlAttribute& a, int* pi) { return xv::Read_Integer(a.szValue, pi); }

// The field is touched only when the text reads, so a damaged number keeps the item's current
// value instead of turning it into 0.
void Read_Float(QvItem& item, float& fField, const qvXmlAttribute& a) {
  float f = 0.0f;
  if (Read_Single(a, &f)) Store(item, fField, f);
}

// The text is read as a float and only then widened, so the double field holds the
// single-precision value: "0.1" is stored as about 0.100000001490, not as the nearest double to
// 0.1. Reading straight into a double would give a value that differs from the rounded one.
void Read_Double(QvItem& item, double& fField, const qvXmlAttribute& a) {
  float f = 0.0f;
  if (Read_Single(a, &f)) Store(item, fField, static_cast<double>(f));
}

template <class E>
void Read_Enum(QvItem& item, E& eField, int nCount, const qvXmlAttribute& a) {
  // Starts from the current value, so e is never uninitialised. nCount is the number of values the
  // enum has, and the field changes only when Read_EnumNumber accepts the number against it.
  E e = eField;
  if (Read_EnumNumber(a, nCount, &e)) Store(item, eField, e);
}

// An integer-valued setting kept in an enum field of its own.
template <class E>
void Read_IntAs(QvItem& item, E& eField, const qvXmlAttribute& a) {
  // No count is checked here, unlike in Read_Enum: the integer is cast as it stands. A setting
  // whose number has to stay below a count belongs with Read_Enum.
  int i = 0;
  if (Read_Int(a, &i)) Store(item, eField, static_cast<E>(i));
}

// A colour that starts as opaque black: an unreadable text stores black.
QvColorRgba Read_Color(const qvXmlAttribute& a) {
  QvColorRgba k;
  k.m_fR = k.m_fG = k.m_fB = 0.0;
  k.m_fA = 1.0;
  if (!QvGenericUtils::Get_kColor(a.wszValue().c_str(), k)) {
    // Get_kColor fills k in place, so a text that fails part of the way may have changed some
    // channels already. All four are set again to make the fallback exactly opaque black.
    k.m_fR = k.m_fG = k.m_fB = 0.0;
    k.m_fA = 1.0;
  }
  return k;
}

// The four channels are compared exactly, and the item is marked as modified only when one
// differs. Reading a file that repeats the current colour therefore leaves the item unmarked,
// while an unreadable text over a red field stores black and marks it.
void Read_StoredColor(QvItem& item, QvColorRgba& kField, const qvXmlAttribute& a) {
  const QvColorRgba k = Read_Color(a);
  if (k.m_fR == kField.m_fR && k.m_fG == kField.m_fG && k.m_fB == kField.m_fB && k.m_fA == kField.m_fA) return;
  kField = k;
  item.Set_bModified(true);
}

// The id text of the track inside the slide ("track=" and its index); empty when it is not the
// slide's.
std::wstring Get_wszTrackRef(const boost::shared_ptr<QvTrack>& spTrack) {
  // The slide is the static s_spParentSlide, shared by reading and writing, so it has to be set
  // before an item with an image track is handled. Without it the result is empty and
  // Write_TrackRef leaves the attribute out.
  const boost::shared_ptr<QvSlide>& spSlide = QvUIFileIO::s_spParentSlide;
  std::wstring wszPath;
  if (!spSlide || !spTrack || !spSlide->Get_spIdOwner(spTrack->m_id, &wszPath)) return std::wstring();
  return wszPath;
}

// The slide's track that such a text names; empty for any other text.
boost::shared_ptr<QvTrack> Get_spTrack_ByRef(const std::wstring& wszRef) {
  const boost::shared_ptr<QvSlide>& spSlide = QvUIFileIO::s_spParentSlide;
  const std::wstring wszKey = L"track=";
  // Three cases end here: no parent slide, a text that does not begin with the key (a shorter text
  // compares unequal too), and the bare key with no index after it.
  if (!spSlide || wszRef.compare(0, wszKey.size(), wszKey) != 0 || wszRef.size() == wszKey.size()) return {};
  int i = 0;
  for (std::size_t zi = wszKey.size(); zi < wszRef.size(); ++zi) {
    // Checked before each digit is added, so i is at most 100000 when it is multiplied and can
    // reach no more than 1000009, well inside an int. "track=12" goes 0, 1, 12; "track=1234567"
    // stops at the seventh digit because i is already 123456; "track=-1" stops at the sign.
    if (!std::iswdigit(wszRef[zi]) || i > 100000) return {};
    i = i * 10 + (wszRef[zi] - L'0');
  }
  return spSlide->Get_spTrack(i);
}

// ---- Drawing attributes ----

const char* const kPads[4] = {"pad_t_up", "pad_t_down", "pad_t_left", "pad_t_right"};
// The position of a name is the index into m_fGradientPts, for the writer and for Read_Drawing
// alike. Reordering the names would send the numbers of existing files to other coordinates. kPads
// is tied to m_fPad_t in the same way.
const char* const kGradientPts[4] = {"x0_gradient", "y0_gradient", "x1_gradient", "y1_gradient"};

// From "shape" to "y1_gradient", then "trackref": the background of a canvas or a cell.
void Write_Drawing(QvSlideAppearance& look, QvXmlOut* pElement) {
  // The names written here are the ones Read_Drawing looks for, so a new attribute needs a line in
  // both. Colours, the gradient's colour list and its float list travel as text made by
  // QvGenericUtils; everything else is a plain number.
  xv::Write_Integer(pElement, "shape", look.m_eDrawingShape);
  for (int zi = 0; zi < 4; ++zi) xv::Write_Float(pElement, kPads[zi], look.m_fPad_t[zi]);
  xv::Write_Float(pElement, "strokewidth_t", look.m_fStrokeWidth_t);
  xv::Write_Float(pElement, "cornerradius_t", look.m_fCornerRadius_t);
  xv::Write_Integer(pElement, "fill_fill", look.m_eFill[QV_PATHPART_FILL]);
  xv::Write_Integer(pElement, "fill_stroke", look.m_eFill[QV_PATHPART_STROKE]);
  xv::Write_Text(pElement, "color_fill", QvGenericUtils::Get_wszColor(look.m_kColor[QV_PATHPART_FILL]));
  xv::Write_Text(pElement, "color_stroke", QvGenericUtils::Get_wszColor(look.m_kColor[QV_PATHPART_STROKE]));
  xv::Write_Text(pElement, "gradientcolors", QvGenericUtils::Get_wszColorVector(look.m_vGradientColors));
  xv::Write_Text(pElement, "gradient_t", QvGenericUtils::Get_wszFloatVector(look.m_vGradientTs));
  xv::Write_Float(pElement, "gradientangle", look.m_fGradientAngle);
  xv::Write_Float(pElement, "gradientcenter_t_x", look.m_vGradientCenter_t.m_fX);
  xv::Write_Float(pElement, "gradientcenter_t_y", look.m_vGradientCenter_t.m_fY);
  xv::Write_Float(pElement, "gradientradius_t", look.m_fGradientRadius_t);
  for (int zi = 0; zi < 4; ++zi) xv::Write_Float(pElement, kGradientPts[zi], look.m_fGradientPts[zi]);
}

// Separate from Write_Drawing because the canvas puts "color_slidenb" between the two, while a
// cell calls them one after the other. A look without a track, or with a track that is not in the
// parent slide, gets no attribute at all.
void Write_TrackRef(QvSlideAppearance& look, QvXmlOut* pElement) {
  const std::wstring wszRef = Get_wszTrackRef(look.Get_spImageTrack());
  if (!wszRef.empty()) xv::Write_Text(pElement, "trackref", wszRef);
}

// The image attributes from "imageblur" (the canvas) or "imagelogo" (a cell) to "shadowsize_t".
void Write_Image(QvSlideAppearance& look, QvXmlOut* pElement, bool bLogoFirst) {
  // Exactly one of the two "imagelogo" lines runs, so the flag is written once: before "imageblur"
  // for a cell, after "imagevignettealpha" for a canvas. Read_Image finds it by name, so the
  // position makes no difference to reading.
  if (bLogoFirst) xv::Write_Flag(pElement, "imagelogo", look.m_bImageLogo);
  xv::Write_Flag(pElement, "imageblur", look.m_bImageBlur);
  xv::Write_Flag(pElement, "imagevignette", look.m_bImageVignette);
  xv::Write_Float(pElement, "imagevignettealpha", look.m_fImageVignetteAlpha);
  if (!bLogoFirst) xv::Write_Flag(pElement, "imagelogo", look.m_bImageLogo);
  xv::Write_Integer(pElement, "slideusertex", look.m_eSlideUserTex);
  xv::Write_Float(pElement, "vignettecenter_t_x", look.m_vVignetteCenter_t.m_fX);
  xv::Write_Float(pElement, "vignettecenter_t_y", look.m_vVignetteCenter_t.m_fY);
  xv::Write_Float(pElement, "vignetteradius_t", look.m_fVignetteRadius_t);
  xv::Write_Integer(pElement, "drawingshadow", look.m_eDrawingShadow);
  xv::Write_Float(pElement, "shadowsize_t", look.m_fShadowSize_t);
}

// The result says whether the name belongs to this group, not whether the value could be read: a
// known name with a bad number still returns true. Callers use it to stop, or to try the next
// group of names.
bool Read_Drawing(QvSlideAppearance& look, const qvXmlAttribute& a) {
  int i = 0;
  float f = 0.0f;
  for (int zi = 0; zi < 4; ++zi) {
    // The comma runs the reader first and then returns true, so a match ends the search at once.
    // One loop serves both name arrays because each has four entries.
    if (a.Is(kPads[zi])) return Read_Float(look, look.m_fPad_t[zi], a), true;
    if (a.Is(kGradientPts[zi])) return Read_Float(look, look.m_fGradientPts[zi], a), true;
  }
  if (a.Is("shape")) {
    // A negative or unreadable number keeps the current shape. The shape goes through its setter
    // rather than Store, as do the fills, the colours, the gradient's angle and radius, and the
    // image track.
    if (Read_Int(a, &i) && i >= 0) look.Set_eDrawingShape(static_cast<qvDrawingShape>(i));
  } else if (a.Is("strokewidth_t")) {
    Read_Float(look, look.m_fStrokeWidth_t, a);
  } else if (a.Is("cornerradius_t")) {
    Read_Float(look, look.m_fCornerRadius_t, a);
  } else if (a.Is("fill_fill") || a.Is("fill_stroke")) {
    if (Read_Int(a, &i) && i >= 0)
      look.Set_eFill(a.Is("fill_fill") ? QV_PATHPART_FILL : QV_PATHPART_STROKE, static_cast<qvDrawingFill>(i));
  } else if (a.Is("color_fill") || a.Is("color_stroke")) {
    // Read_Color has no failure result, so the setter runs in every case and an unreadable text
    // paints that part opaque black instead of keeping its colour.
    QvColorRgba k = Read_Color(a);
    look.Set_kColor(a.Is("color_fill") ? QV_PATHPART_FILL : QV_PATHPART_STROKE, k);
  } else if (a.Is("gradientcolors")) {
    std::vector<QvColorRgba> vk;
    QvGenericUtils::Get_kColorVector(a.wszValue().c_str(), vk);
    // The whole list is replaced by what was parsed, and nothing is appended to the colours the
    // look had.
    look.m_vGradientColors = vk;
  } else if (a.Is("gradient_t")) {
    std::vector<float> vf;
    // The list is read into a local vector first, so a text that does not read leaves the existing
    // gradient positions whole.
    if (QvXmlBlock::Read_FloatList(a, &vf)) look.m_vGradientTs = vf;
  } else if (a.Is("gradientangle")) {
    if (Read_Single(a, &f)) look.Set_fGradientAngle(f);
  } else if (a.Is("gradientcenter_t_x")) {
    if (Read_Single(a, &f)) look.m_vGradientCenter_t.m_fX = f;
  } else if (a.Is("gradientcenter_t_y")) {
    if (Read_Single(a, &f)) look.m_vGradientCenter_t.m_fY = f;
  } else if (a.Is("gradientradius_t")) {
    if (Read_Single(a, &f)) look.Set_fGradientRadius_t(f);
  } else if (a.Contains("trackref")) {
    // A reference that names no track of the parent slide keeps the image track the look already
    // has; it does not clear it.
    if (const boost::shared_ptr<QvTrack> spTrack = Get_spTrack_ByRef(a.wszValue())) look.Set_spImageTrack(spTrack, false);
  } else {
    // The name is not one of the drawing attributes. Read_CANVAS and Read_CellImage both go on to
    // Read_Image on this answer.
    return false;
  }
  return true;
}

// Same contract as Read_Drawing: true for a known name, whatever its value was worth. Numbers that
// do not read are skipped, but a flag has no such case, since what Read_Flag returns is stored
// directly.
bool Read_Image(QvSlideAppearance& look, const qvXmlAttribute& a) {
  int i = 0;
  float f = 0.0f;
  if (a.Is("imageblur")) {
    Store(look, look.m_bImageBlur, xv::Read_Flag(a.szValue));
  } else if (a.Is("imagevignette")) {
    Store(look, look.m_bImageVignette, xv::Read_Flag(a.szValue));
  } else if (a.Is("imagevignettealpha")) {
    Read_Float(look, look.m_fImageVignetteAlpha, a);
  } else if (a.Is("imagelogo")) {
    Store(look, look.m_bImageLogo, xv::Read_Flag(a.szValue));
  } else if (a.Is("slideusertex")) {
    if (Read_Int(a, &i) && i >= 0) look.Set_eSlideUserTex(static_cast<qvSlideUserTex>(i));
  } else if (a.Is("vignettecenter_t_x")) {
    if (Read_Single(a, &f)) look.m_vVignetteCenter_t.m_fX = f;
  } else if (a.Is("vignettecenter_t_y")) {
    if (Read_Single(a, &f)) look.m_vVignetteCenter_t.m_fY = f;
  } else if (a.Is("vignetteradius_t")) {
    if (Read_Single(a, &f)) look.Set_fVignetteRadius_t(f);
  } else if (a.Is("drawingshadow")) {
    Read_IntAs(look, look.m_eDrawingShadow, a);
  } else if (a.Is("shadowsize_t")) {
    Read_Float(look, look.m_fShadowSize_t, a);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// ---- Canvas ----

void QvXmlBlock::Write_CANVAS(QvUIFileIO& io, const boost::shared_ptr<QvSlideCanvas>& spCanvas, QvXmlOut* pElement,
                              int iDepth) {
  // Attributes come first, then the channels, then one "moviecell" child for each cell. The
  // canvas's own names stand around the two shared groups, and Read_CANVAS tests them before it
  // hands a name on to Read_Drawing and Read_Image.
  QvSlideCanvas& canvas = *spCanvas;
  xv::Write_Integer(pElement, "layout", canvas.m_eSlideTemplate);
  xv::Write_Integer(pElement, "resolution", canvas.m_eMovieResolution);
  xv::Write_Integer(pElement, "postrender", canvas.m_eMoviePostRender);
  xv::Write_Integer(pElement, "completion", canvas.m_eMovieCompletion);
  Write_Drawing(canvas, pElement);
  xv::Write_Text(pElement, "color_slidenb", QvGenericUtils::Get_wszColor(canvas.m_kColorSlideNb));
  Write_TrackRef(canvas, pElement);
  Write_Image(canvas, pElement, false);
  QvXmlBlock::Write_Channels(io, spCanvas, pElement, iDepth);
  // The cast is only a filter: an empty pointer or an item that is not a QvSlideCell is skipped,
  // and the pointer from the list is what Write_Child gets.
  for (const boost::shared_ptr<QvItem>& spCell : canvas.m_vspSlideCells)
    if (boost::dynamic_pointer_cast<QvSlideCell>(spCell)) Write_Child(io, spCell, "moviecell", pElement, iDepth);
}

namespace {

void Read_CANVAS(QvSlideCanvas& canvas, const qvXmlAttribute& a) {
  if (a.Is("layout")) {
    // The cells are dropped whenever this attribute is present, even if its number does not read
    // or equals the current one. A canvas element without "layout" keeps the cells it has, and
    // cells read from the file afterwards are added to them.
    Read_Enum(canvas, canvas.m_eSlideTemplate, QV_SLIDETEMPLATE_COUNT, a);
    // The cells the slide's template made give way to the cells of the file.
    canvas.m_vspSlideCells.clear();
  } else if (a.Is("resolution")) {
    Read_Enum(canvas, canvas.m_eMovieResolution, QV_MOVIERESOLUTION_COUNT, a);
  } else if (a.Is("postrender")) {
    Read_IntAs(canvas, canvas.m_eMoviePostRender, a);
  } else if (a.Is("completion")) {
    Read_IntAs(canvas, canvas.m_eMovieCompletion, a);
  } else if (a.Is("color_slidenb")) {
    Read_StoredColor(canvas, canvas.m_kColorSlideNb, a);
  } else if (!Read_Drawing(canvas, a)) {
    Read_Image(canvas, a);  // "nchannels" and unknown names change nothing
  }
}

// ---- Cell ----

const char* const kInstrLooks[5] = {"kb_model", "gtr_model", "bass_model", "viewpoint", "str_focus"};
// Like kInstrLooks, this array pairs names with indices: entry zi belongs to m_fRot[zi] in
// Write_CellPlace and in Read_CellPlace. Both loops have the array's length written out, so adding
// a name means changing them too.
const char* const kRotations[3] = {"xrot", "yrot", "zrot"};

void Write_CellText(QvSlideCell& cell, QvXmlOut* pElement) {
  xv::Write_Integer(pElement, "cell", cell.m_eSlideCell);
  xv::Write_Integer(pElement, "purpose", cell.m_ePurpose);
  xv::Write_Integer(pElement, "cellbackground", cell.m_eCellBackground);
  xv::Write_Float(pElement, "itemalpha", cell.m_fItemAlpha);
  // The flag is derived from the link and is not a field of its own. "exstepref" follows only when
  // there is a linked cell, so a cell without one is written with a false flag and no reference.
  xv::Write_Flag(pElement, "exercisegenerated", static_cast<bool>(cell.m_spExCell));
  if (cell.m_spExCell) xv::Write_Text(pElement, "exstepref", cell.m_spExCell->Get_wszUuid());
  xv::Write_Text(pElement, "text", cell.m_wszText);
  xv::Write_Text(pElement, "textfont", cell.m_wszTextFont);
  xv::Write_Flag(pElement, "textbold", cell.m_bTextBold);
  xv::Write_Flag(pElement, "textitalic", cell.m_bTextItalic);
  xv::Write_Flag(pElement, "textunderline", cell.m_bTextUnderline);
  xv::Write_Integer(pElement, "textauto", cell.m_eTextAuto);
  xv::Write_Integer(pElement, "textsymbol", cell.m_eTextSymbol);
  xv::Write_Integer(pElement, "textsize", cell.m_eTextSize);
  xv::Write_Integer(pElement, "textalign", cell.m_eTextAlign);
}

void Write_CellPlace(QvSlideCell& cell, QvXmlOut* pElement) {
  xv::Write_Float(pElement, "tx0", cell.tx0);
  xv::Write_Float(pElement, "ty0", cell.ty0);
  xv::Write_Float(pElement, "tx1", cell.tx1);
  xv::Write_Float(pElement, "ty1", cell.ty1);
  for (int zi = 0; zi < 3; ++zi) xv::Write_Float(pElement, kRotations[zi], cell.m_fRot[zi]);
  for (int zi = 0; zi < 5; ++zi) xv::Write_Integer(pElement, kInstrLooks[zi], cell.m_aiInstrLook[zi]);
  xv::Write_Text(pElement, "color_instr", QvGenericUtils::Get_wszColor(cell.m_kColorInstr));
}

void Write_CellTable(QvSlideCell& cell, QvXmlOut* pElement) {
  // Each name here must also be known to Read_CellTable, either in its table of integer fields or
  // in the chain of tests after it. "zitablesel" does more than carry a number: its presence makes
  // Read_CELL rebuild the variant, and since it is written for every cell, each cell saved by this
  // code is rebuilt once when it is read.
  xv::Write_Integer(pElement, "movietable", cell.m_eSlideTable);
  xv::Write_Integer(pElement, "tabletonic", cell.m_eTableTonic);
  xv::Write_Integer(pElement, "tablemode", cell.m_eTableMode);
  xv::Write_Integer(pElement, "tableshape", cell.m_eTableShape);
  xv::Write_Flag(pElement, "follownotation", cell.m_bFollowNotation);
  xv::Write_Integer(pElement, "interval", cell.m_eInterval);
  xv::Write_Integer(pElement, "rootnote", cell.m_eRootNote);
  xv::Write_Integer(pElement, "scale", cell.m_eScale);
  xv::Write_Integer(pElement, "chord", cell.m_eChord);
  xv::Write_Integer(pElement, "progression", cell.m_eChordProgression);
  xv::Write_Integer(pElement, "tabledesign", cell.m_iTableDesign);
  xv::Write_Integer(pElement, "linewidth", cell.m_iLineWidth);
  xv::Write_Integer(pElement, "tablepage", cell.m_iTablePage);
  xv::Write_Integer(pElement, "tableselect", cell.m_iTableSelect);
  xv::Write_Integer(pElement, "zitablesel", cell.m_ziTableSel);
  xv::Write_Integer(pElement, "moviepointer", cell.m_eSlidePointer);
  xv::Write_Integer(pElement, "arrowdir", cell.m_iArrowDir);
  xv::Write_Integer(pElement, "arrowshape", cell.m_iArrowShape);
  xv::Write_Integer(pElement, "circlingshape", cell.m_iCirclingShape);
  xv::Write_Integer(pElement, "pointerlinewidth", cell.m_iPointerLineWidth);
  xv::Write_Integer(pElement, "stepnumber", cell.m_iStepNumber);
  xv::Write_Integer(pElement, "dd_instrdesign", cell.m_iInstrDesign);
  xv::Write_Integer(pElement, "dd_instrsource", cell.m_iInstrSource);
  xv::Write_Integer(pElement, "octave_start", cell.m_eOctaveStart);
  xv::Write_Integer(pElement, "octave_length", cell.m_nOctaveLength);
  xv::Write_Integer(pElement, "fret_start", cell.m_iFretStart);
  xv::Write_Integer(pElement, "fret_length", cell.m_nFretLength);
}

}  // namespace

void QvXmlBlock::Write_CELL(QvUIFileIO& io, const boost::shared_ptr<QvSlideCell>& spCell, QvXmlOut* pElement,
                            int iDepth) {
  // The cell's attributes are complete before any child is written. Children follow in a fixed
  // order: channels, camera, transform, member cells, notes.
  QvSlideCell& cell = *spCell;
  Write_CellText(cell, pElement);
  Write_CellPlace(cell, pElement);
  Write_Drawing(cell, pElement);
  Write_TrackRef(cell, pElement);
  xv::Write_Integer(pElement, "imageshape", cell.m_eImageShape);
  // An integer field written as a floating number. Read_CellImage therefore reads it as one and
  // rounds it back.
  xv::Write_Float(pElement, "aspectratio", cell.m_iAspectRatio);
  Write_Image(cell, pElement, true);
  xv::Write_Integer(pElement, "textdrawingshadow", cell.m_eTextDrawingShadow);
  xv::Write_Text(pElement, "textshadowcolor", QvGenericUtils::Get_wszColor(cell.m_kTextShadowColor));
  Write_CellTable(cell, pElement);
  QvXmlBlock::Write_Channels(io, spCell, pElement, iDepth);
  Write_Child(io, boost::shared_ptr<QvItem>(cell.Get_spCamera()), "camera", pElement, iDepth);
  Write_Child(io, boost::shared_ptr<QvItem>(cell.Get_spTransform()), "transform", pElement, iDepth);
  // Get_nItems takes the kind of child: 0 counts the member cells and 1 the notes. The index of
  // each loop has to go with the getter of the same kind, or it would run over the wrong count.
  for (unsigned zi = 0; zi < cell.Get_nItems(0); ++zi)
    Write_Child(io, boost::shared_ptr<QvItem>(cell.Get_spSlideCell(zi)), "moviecell", pElement, iDepth);
  for (unsigned zi = 0; zi < cell.Get_nItems(1); ++zi)
    Write_Child(io, boost::shared_ptr<QvItem>(cell.Get_spNote(zi)), "note", pElement, iDepth);
}

namespace {

// First of four readers that Read_CELL tries in turn. True means that the name was claimed, even
// if nothing was stored, as with "exercisegenerated"; false passes the attribute on to
// Read_CellPlace.
bool Read_CellText(QvSlideCell& cell, const qvXmlAttribute& a) {
  if (a.Is("cell")) {
    Read_Enum(cell, cell.m_eSlideCell, QV_SLIDECELL_COUNT, a);
  } else if (a.Is("purpose")) {
    Read_IntAs(cell, cell.m_ePurpose, a);
  } else if (a.Is("cellbackground")) {
    Read_IntAs(cell, cell.m_eCellBackground, a);
  } else if (a.Is("itemalpha")) {
    Read_Double(cell, cell.m_fItemAlpha, a);
  } else if (a.Is("exercisegenerated")) {
    // The link is not restored from this flag; "exstepref" keeps the linked cell's uuid.
  } else if (a.Is("exstepref")) {
    // Only the uuid text is kept here. m_spExCell is not touched, so after this call the reference
    // is known but the link itself is not yet made.
    cell.m_wszExStepRef_IO = a.wszValue();
  } else if (a.Is("text")) {
    cell.Set_wszText(a.wszValue().c_str());
  } else if (a.Is("textfont")) {
    Store(cell, cell.m_wszTextFont, a.wszValue());
  } else if (a.Is("textbold") || a.Is("textitalic") || a.Is("textunderline")) {
    // The outer test admits just these three names, so the last branch can only be
    // "textunderline". The reference lets one Store call serve all three flags.
    bool& bField = a.Is("textbold") ? cell.m_bTextBold : (a.Is("textitalic") ? cell.m_bTextItalic : cell.m_bTextUnderline);
    Store(cell, bField, xv::Read_Flag(a.szValue));
  } else if (a.Is("textauto")) {
    Read_IntAs(cell, cell.m_eTextAuto, a);
  } else if (a.Is("textsymbol")) {
    Read_Enum(cell, cell.m_eTextSymbol, QV_NOTATIONSYMBOL_COUNT, a);
  } else if (a.Is("textsize")) {
    Read_IntAs(cell, cell.m_eTextSize, a);
  } else if (a.Is("textalign")) {
    Read_IntAs(cell, cell.m_eTextAlign, a);
  } else {
    return false;
  }
  return true;
}

bool Read_CellPlace(QvSlideCell& cell, const qvXmlAttribute& a) {
  // The two arrays run in parallel: entry 2 pairs "tx1" with cell.tx1. The pointers refer to the
  // cell passed in, so they are built anew on each call.
  double* const apCorners[4] = {&cell.tx0, &cell.ty0, &cell.tx1, &cell.ty1};
  const char* const aszCorners[4] = {"tx0", "ty0", "tx1", "ty1"};
  for (int zi = 0; zi < 4; ++zi)
    if (a.Is(aszCorners[zi])) return Read_Double(cell, *apCorners[zi], a), true;
  for (int zi = 0; zi < 3; ++zi)
    if (a.Is(kRotations[zi])) return Read_Double(cell, cell.m_fRot[zi], a), true;
  int i = 0;
  for (int zi = 0; zi < 5; ++zi)
    if (a.Is(kInstrLooks[zi])) {
      if (Read_Int(a, &i)) Store(cell, cell.m_aiInstrLook[zi], i);
      // Returned even when the number did not read, because the name is this group's and no later
      // reader should see it.
      return true;
    }
  // The last name of this group; anything else goes on to Read_CellTable.
  if (!a.Is("color_instr")) return false;
  Read_StoredColor(cell, cell.m_kColorInstr, a);
  return true;
}

bool Read_CellImage(QvSlideCell& cell, const qvXmlAttribute& a) {
  double f = 0.0;
  if (a.Is("imageshape")) {
    Read_IntAs(cell, cell.m_eImageShape, a);
  } else if (a.Is("aspectratio")) {
    // Rounds to the nearest integer with halves away from zero, so "1.5" becomes 2 and "-1.5"
    // becomes -2. The limit of 1e9 keeps the result inside a 32-bit int, whose maximum is
    // 2147483647, and it also turns away NaN, for which the comparison is false.
    if (xv::Read_Float(a.szValue, &f) && std::fabs(f) < 1e9) Store(cell, cell.m_iAspectRatio, static_cast<int>(std::lround(f)));
  } else if (a.Is("textdrawingshadow")) {
    Read_IntAs(cell, cell.m_eTextDrawingShadow, a);
  } else if (a.Is("textshadowcolor")) {
    Read_StoredColor(cell, cell.m_kTextShadowColor, a);
  } else {
    // Names that are not the cell's own image settings go to the two groups shared with the
    // canvas, and Read_Image is asked only if Read_Drawing does not know the name.
    return Read_Drawing(cell, a) || Read_Image(cell, a);
  }
  return true;
}

bool Read_CellTable(QvSlideCell& cell, const qvXmlAttribute& a) {
  struct qvIntField {
    const char* szName;
    int QvSlideCell::*piField;
  };
  // Maps a name to the int member it fills, so a plain integer setting needs one entry here and no
  // branch below. Two names lead to m_iLineWidth: "linewidth" is the one Write_CellTable writes,
  // and "tablelinewidth" is accepted on reading only. If an element has both, the one that comes
  // later wins.
  static const qvIntField kInts[] = {{"tabledesign", &QvSlideCell::m_iTableDesign},
                                     {"linewidth", &QvSlideCell::m_iLineWidth},
                                     {"tablelinewidth", &QvSlideCell::m_iLineWidth},
                                     {"tablepage", &QvSlideCell::m_iTablePage},
                                     {"tableselect", &QvSlideCell::m_iTableSelect},
                                     {"zitablesel", &QvSlideCell::m_ziTableSel},
                                     {"arrowdir", &QvSlideCell::m_iArrowDir},
                                     {"arrowshape", &QvSlideCell::m_iArrowShape},
                                     {"circlingshape", &QvSlideCell::m_iCirclingShape},
                                     {"pointerlinewidth", &QvSlideCell::m_iPointerLineWidth},
                                     {"stepnumber", &QvSlideCell::m_iStepNumber},
                                     {"dd_instrdesign", &QvSlideCell::m_iInstrDesign},
                                     {"dd_instrsource", &QvSlideCell::m_iInstrSource},
                                     {"octave_length", &QvSlideCell::m_nOctaveLength},
                                     {"fret_start", &QvSlideCell::m_iFretStart},
                                     {"fret_length", &QvSlideCell::m_nFretLength}};
  int i = 0;
  for (const qvIntField& field : kInts)
    if (a.Is(field.szName)) {
      // Stored as read: the 2D-instrument ranges are not clamped while reading.
      if (Read_Int(a, &i)) Store(cell, cell.*field.piField, i);
      return true;
    }
  if (a.Is("movietable")) {
    Read_Enum(cell, cell.m_eSlideTable, QV_SLIDETABLE_COUNT, a);
  } else if (a.Is("tabletonic")) {
    Read_Enum(cell, cell.m_eTableTonic, QV_TABLETONIC_COUNT, a);
  } else if (a.Is("tablemode")) {
    Read_Enum(cell, cell.m_eTableMode, QV_TABLEMODE_COUNT, a);
  } else if (a.Is("tableshape")) {
    // m_eTableShape takes the integer without a cast or a count, unlike the settings around it
    // that go through Read_Enum.
    if (Read_Int(a, &i)) Store(cell, cell.m_eTableShape, i);
  } else if (a.Is("follownotation")) {
    Store(cell, cell.m_bFollowNotation, xv::Read_Flag(a.szValue));
  } else if (a.Is("interval")) {
    Read_Enum(cell, cell.m_eInterval, QV_INTERVAL_COUNT, a);
  } else if (a.Is("rootnote")) {
    // The count is the 128 note numbers of MIDI, 0 to 127, instead of an enum's own count.
    Read_Enum(cell, cell.m_eRootNote, kMidiNotes, a);
  } else if (a.Is("scale")) {
    Read_Enum(cell, cell.m_eScale, QV_SCALE_COUNT, a);
  } else if (a.Is("chord")) {
    Read_Enum(cell, cell.m_eChord, QV_CHORD_COUNT, a);
  } else if (a.Is("progression")) {
    Read_Enum(cell, cell.m_eChordProgression, QV_CHORDPROGRESSION_COUNT, a);
  } else if (a.Is("moviepointer")) {
    Read_Enum(cell, cell.m_eSlidePointer, QV_SLIDEPOINTER_COUNT, a);
  } else if (a.Is("octave_start")) {
    // Stored as read, like the other 2D-instrument ranges.
    if (Read_Int(a, &i) && i >= 0) Store(cell, cell.m_eOctaveStart, static_cast<qvOctave>(i));
  } else {
    return false;
  }
  return true;
}

void Read_CELL(QvSlideCell& cell, const qvXmlAttributes& vAttributes) {
  // Remembers that "zitablesel" was seen anywhere in the element. The rebuild has to wait for the
  // end of the loop, because attributes that come after it, such as "moviepointer", would
  // otherwise be missing from the variant.
  bool bRebuild = false;
  for (const qvXmlAttribute& a : vAttributes) {
    bRebuild = bRebuild || a.Is("zitablesel");
    // The readers are tried in order, and the first that knows the name ends the chain.
    // Read_CellImage comes last and its result is dropped, so an unknown name is ignored.
    if (!Read_CellText(cell, a) && !Read_CellPlace(cell, a) && !Read_CellTable(cell, a)) Read_CellImage(cell, a);
  }
  // Once, after every attribute, with the values and the pointer kind the element gave.
  if (bRebuild) cell.Rebuild_Variant(false);
}

}  // namespace

// ---- Dispatch ----

namespace QvXmlBlock {

// True means that the item type belongs to this page, so a caller can offer the item elsewhere on
// false. It is also true when the cast fails, in which case nothing is read.
bool Read_Page(const qvXmlAttributes& vAttributes, const boost::shared_ptr<QvItem>& spItem) {
  switch (spItem->Get_eItemType()) {
    case QV_ITEMTYPE_CANVAS:
      if (const auto sp = boost::dynamic_pointer_cast<QvSlideCanvas>(spItem))
        for (const qvXmlAttribute& a : vAttributes) Read_CANVAS(*sp, a);
      return true;
    case QV_ITEMTYPE_CELL:
      // A cell gets the whole list at once, while a canvas is fed one attribute at a time:
      // Read_CELL has work left to do after the last attribute.
      if (const auto sp = boost::dynamic_pointer_cast<QvSlideCell>(spItem)) Read_CELL(*sp, vAttributes);
      return true;
    default:
      return false;
  }
}

}  // namespace QvXmlBlock
