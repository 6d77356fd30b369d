// Slide cells: construction, reset, copying and assignment, the child lists, the table grid as a
// container, the uuid, names, the automatic text and its size on screen, the media a cell shows,
// the private camera and the shared instrument controller.
//
// Sections:
// ---- Construction, reset and copying ----
// ---- Item services ----
// ---- Child lists ----
// ---- Table grid ----
// ---- Identity, names and text ----
// ---- Media ----
// ---- Camera and the shared instrument controller ----
// ---- Layer styles ----
#include "generic/slide/GGENERIC_SLIDE_CELL.h"

#include <boost/format.hpp>
#include <boost/make_shared.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cmath>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_LAYERSTYLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvImageStl.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"

namespace {

// Colours and texts of the defaults are single-precision constants, as the stored files have them.
QvColorRgba Grey(float f) { return QvColorRgba(f, f, f, 1.0); }

// Copies through the virtual Get_spNewCopy, so the copy has the source's real class. Null stays
// null, and a copy that isn't a T gives null too.
template <class T>
boost::shared_ptr<T> NewCopyOf(const boost::shared_ptr<T>& spSource) {
  return spSource ? boost::dynamic_pointer_cast<T>(spSource->Get_spNewCopy()) : nullptr;
}

// The box a cell is given until it is placed: off the page, so that an unplaced cell shows nowhere.
constexpr double kUnplaced = 400.0;

}  // namespace

// One controller for all cells, made on first use by Get_spTempControllerInstrument.
boost::shared_ptr<QvControllerInstrument> QvSlideCell::s_spTempControllerInstrument;

// ---- Construction, reset and copying --------------------------------------------------------------

QvSlideCell::QvSlideCell() : QvSlideAppearance(QV_ITEMTYPE_CELL) { Reset(); }

// Only the base is built here; Set resets the rest before it stores the arguments.
QvSlideCell::QvSlideCell(qvSlideCell eSlideCell, const wchar_t* wszText, float fx0, float fy0, float fx1, float fy1,
                         qvDrawingShape eShape, qvDrawingFill eFillFill, qvDrawingFill eFillStroke,
                         boost::shared_ptr<QvTrack> spImageTrack, bool bImageBlur, bool bImageVignette,
                         float fImageVignetteAlpha, float fPadUp, float fPadDown, float fPadLeft, float fPadRight,
                         float fStrokeWidth, float fCornerRadius, qvDrawingShadow eShadow, float fShadowSize,
                         const double* pcFill, const double* pcStroke)
    : QvSlideAppearance(QV_ITEMTYPE_CELL) {
  Set(eSlideCell, wszText, fx0, fy0, fx1, fy1, eShape, eFillFill, eFillStroke, spImageTrack, bImageBlur,
      bImageVignette, fImageVignetteAlpha, fPadUp, fPadDown, fPadLeft, fPadRight, fStrokeWidth, fCornerRadius,
      eShadow, fShadowSize, pcFill, pcStroke);
}

// The base is built afresh instead of being copied, and Reset runs first so that whatever
// CopyContent leaves out has a defined value. That includes a new uuid: the copy is a cell of its
// own.
QvSlideCell::QvSlideCell(const QvSlideCell& source) : QvSlideAppearance(QV_ITEMTYPE_CELL) {
  Reset();
  CopyContent(source);
}

// No Reset here, unlike in the copy constructor, so what CopyContent leaves out, such as the uuid,
// stays this cell's own. The self test matters because the copying clears lists that it would then
// read from.
QvSlideCell& QvSlideCell::operator=(const QvSlideCell& source) {
  if (this != &source) CopyContent(source);
  return *this;
}

void QvSlideCell::Reset_TextAndPlace() {
  m_eSlideCell = QV_SLIDECELL_TEXT;
  m_ePurpose = 0;
  m_eCellBackground = QV_CELLBACKGROUND_NONE;
  m_fItemAlpha = 1.0;
  m_spExCell.reset();
  // Each reset makes a new identity, so a reader of stored cells must set the saved uuid after the
  // reset.
  m_uuid = QvGenericUtilsParser::Get_NewUuid();
  m_wszText = L"Untitled";
  m_wszTextFont = L"Helvetica";
  m_bTextBold = m_bTextItalic = m_bTextUnderline = false;
  m_eTextAuto = QV_TEXTAUTO_CUSTOM;
  m_eTextSymbol = QV_NOTATIONSYMBOL_TREBLE_CLEF;
  m_eTextSize = QV_TEXTSIZE_32;
  m_eTextAlign = QV_TEXTALIGN_LEFT;
  // The corners coincide, so the box has no size. Places are fractions of the page's inner box,
  // which puts 400 at four hundred page heights away.
  tx0 = 0.0;
  ty0 = kUnplaced;
  tx1 = 0.0;
  ty1 = kUnplaced;
  m_fRot = {0.0, 0.0, 0.0};
  m_aiInstrLook = {0, 1, 0, 0, 0};
  // Blue above 1 is how the stored files have it.
  m_kColorInstr = QvColorRgba(0.0, 0.0, 1.8, 1.0);
}

void QvSlideCell::Reset_Look() {
  m_eDrawingShape = QV_DRAWINGSHAPE_ROUND_RECTANGLE;
  // Up, down, left, right, the order in which Set fills them.
  m_fPad_t = {0.05f, 0.05f, 0.05f, 0.05f};
  m_fStrokeWidth_t = 0.009f;
  m_fCornerRadius_t = 0.025f;
  // This pair and the colours below are indexed by path part: the fill first, then the stroke.
  m_eFill = {QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_NONE};
  m_kColor = {QvColorRgba(0.5f, 0.5f, 0.8f, 1.0), QvColorRgba(1.0, 1.0, 1.0, 1.0)};
  // Colours and positions are parallel lists: light grey at 0, dark grey at 1. Both must keep the
  // same length.
  m_vGradientColors = {Grey(0.9f), Grey(0.1f)};
  m_vGradientTs = {0.0f, 1.0f};
  m_fGradientAngle = 0.0f;
  m_vGradientCenter_t = QvVector4f(0.5, 0.5, 0.0, 1.0);
  m_fGradientRadius_t = 1.0f;
  m_fGradientPts = {0.0f, 0.0f, 0.0f, 1.0f};
  m_vVignetteCenter_t = QvVector4f(0.5, 0.5, 0.0, 1.0);
  m_fVignetteRadius_t = 1.0f;
  // The cell holds the track weakly, so it neither keeps it alive nor deletes it.
  m_wpImageTrack.reset();
  // A movie image cell takes its outline from this field and not from m_eDrawingShape; see
  // Get_eDrawingShape.
  m_eImageShape = QV_IMAGESHAPE_ROUND_RECTANGLE;
  m_iAspectRatio = 0;
  m_bImageBlur = false;
  m_bImageVignette = false;
  m_fImageVignetteAlpha = 0.9f;
  m_bImageLogo = false;
  m_eSlideUserTex = QV_SLIDEUSERTEX_NONE;
  m_bEnableHyperlink = false;
  m_wszHyperlink.clear();
  m_eDrawingShadow = QV_DRAWINGSHADOW_NONE;
  m_fShadowSize_t = 0.047f;
  m_eTextDrawingShadow = 0;
  m_kTextShadowColor = QvColorRgba(1.0, 1.0, 1.0, 1.0);
}

void QvSlideCell::Reset_Table() {
  m_eSlideTable = QV_SLIDETABLE_CIRCLE_OF_FIFTHS;
  m_eTableTonic = QV_TABLETONIC_F_FLAT;
  m_eTableMode = QV_TABLEMODE_LYDIAN;
  m_eTableShape = 0;
  m_bFollowNotation = false;
  m_eInterval = QV_INTERVAL_PERFECT_UNISON;
  m_eRootNote = QV_NOTE_PITCHCLASS_C;
  m_eScale = QV_SCALE_MAJOR;
  m_eChord = QV_CHORD_MAJOR;
  m_eChordProgression = QV_CHORDPROGRESSION_MAJOR_MINOR_1;
  m_kTableColors = {QvColorRgba(1.0, 1.0, 1.0, 1.0),          Grey(0.77f),
                    QvColorRgba(0.69f, 0.81f, 0.93f, 1.0),     QvColorRgba(0.93f, 0.7f, 0.69f, 1.0),
                    QvColorRgba(0.69f, 0.93f, 0.8f, 1.0),      QvColorRgba(0.99f, 0.41f, 0.99f, 1.0),
                    QvColorRgba(0.75f, 0.65f, 0.96f, 1.0),     QvColorRgba(0.0, 0.0, 0.0, 0.0),
                    QvColorRgba(0.0, 0.0, 0.0, 1.0)};
  m_iTableDesign = 2;
  m_iLineWidth = m_iTablePage = m_iTableSelect = m_ziTableSel = 0;
  m_spTableCellHilighted.reset();
}

void QvSlideCell::Reset_PointerAndInstrument() {
  m_eSlidePointer = QV_SLIDEPOINTER_CIRCLING;
  m_iArrowDir = 1;
  m_iArrowShape = 0;
  m_iCirclingShape = 0;
  m_iPointerLineWidth = 5;
  m_iStepNumber = 0;
  m_iInstrDesign = 0;
  m_iInstrSource = 0;
  m_eOctaveStart = QV_OCTAVE_3;
  m_nOctaveLength = 2;
  m_iFretStart = 0;
  m_nFretLength = 5;
}

// Empties the child lists but keeps the lists themselves, as other methods index them directly:
// list 0 holds the child cells, list 1 the notes. The camera is dropped and made again by the next
// Camera_Reset.
void QvSlideCell::Reset_Scene() {
  for (QvItemVector& vspList : m_vvspItems) vspList.clear();
  m_spCamera.reset();
  m_spTransform.reset();
  m_fCameraWindow = {0.0f, 0.0f, 0.0f, 0.0f};
  m_vCameraCenter = QvVector4f(0.0, 0.0, 0.0, 1.0);
  m_fCameraDistance = 0.0f;
  m_wpCameraOwner.reset();
  // Filled only when empty, so positions already there survive a reset.
  if (m_vfFretPositions.empty()) m_vfFretPositions.assign(m_nFretPositions, 0.0f);
}

// Page by page, in the order the inspector shows them.
void QvSlideCell::Reset() {
  Reset_TextAndPlace();
  Reset_Look();
  Reset_Table();
  Reset_PointerAndInstrument();
  Reset_Scene();
  Init_fBeats();
}

// Starts from a full Reset, so everything without an argument returns to its default, children are
// dropped and the uuid is new. To change a cell that should keep these, set its fields instead.
void QvSlideCell::Set(qvSlideCell eSlideCell, const wchar_t* wszText, float fx0, float fy0, float fx1, float fy1,
                      qvDrawingShape eShape, qvDrawingFill eFillFill, qvDrawingFill eFillStroke,
                      boost::shared_ptr<QvTrack> spImageTrack, bool bImageBlur, bool bImageVignette,
                      float fImageVignetteAlpha, float fPadUp, float fPadDown, float fPadLeft, float fPadRight,
                      float fStrokeWidth, float fCornerRadius, qvDrawingShadow eShadow, float fShadowSize,
                      const double* pcFill, const double* pcStroke) {
  Reset();
  m_eSlideCell = eSlideCell;
  m_ePurpose = 0;
  // A null text is stored as an empty one, not as the default "Untitled".
  m_wszText = wszText ? wszText : L"";
  tx0 = fx0;
  ty0 = fy0;
  tx1 = fx1;
  ty1 = fy1;
  m_fPad_t = {fPadUp, fPadDown, fPadLeft, fPadRight};
  m_fStrokeWidth_t = fStrokeWidth;
  m_fCornerRadius_t = fCornerRadius;
  m_eDrawingShape = eShape;
  m_eFill = {eFillFill, eFillStroke};
  m_wpImageTrack = spImageTrack;
  m_bImageBlur = bImageBlur;
  m_bImageVignette = bImageVignette;
  m_fImageVignetteAlpha = fImageVignetteAlpha;
  m_eDrawingShadow = eShadow;
  m_fShadowSize_t = fShadowSize;
  // Each colour pointer must lead to four doubles, red, green, blue and alpha; null keeps the
  // default colour set by the reset.
  if (pcFill) m_kColor[QV_PATHPART_FILL] = QvColorRgba(pcFill[0], pcFill[1], pcFill[2], pcFill[3]);
  if (pcStroke) m_kColor[QV_PATHPART_STROKE] = QvColorRgba(pcStroke[0], pcStroke[1], pcStroke[2], pcStroke[3]);
}

void QvSlideCell::Copy_TextAndLook(const QvSlideCell& source) {
  m_eSlideCell = source.m_eSlideCell;
  m_ePurpose = source.m_ePurpose;
  m_eCellBackground = source.m_eCellBackground;
  m_fItemAlpha = source.m_fItemAlpha;
  // The link to an exercise cell isn't passed on. Without it Get_bStepVisible is true, so a copy
  // shows whichever step is active.
  m_spExCell.reset();
  m_wszText = source.m_wszText;
  m_wszTextFont = source.m_wszTextFont;
  m_bTextBold = source.m_bTextBold;
  m_bTextItalic = source.m_bTextItalic;
  m_bTextUnderline = source.m_bTextUnderline;
  m_eTextAuto = source.m_eTextAuto;
  m_eTextSymbol = source.m_eTextSymbol;
  m_eTextSize = source.m_eTextSize;
  m_eTextAlign = source.m_eTextAlign;
  tx0 = source.tx0;
  ty0 = source.ty0;
  tx1 = source.tx1;
  ty1 = source.ty1;
  m_fRot = source.m_fRot;
  m_aiInstrLook = source.m_aiInstrLook;
  m_kColorInstr = source.m_kColorInstr;
  CopyAppearance(source);
  m_eImageShape = source.m_eImageShape;
  m_iAspectRatio = source.m_iAspectRatio;
  m_bEnableHyperlink = source.m_bEnableHyperlink;
  m_wszHyperlink = source.m_wszHyperlink;
  m_eTextDrawingShadow = source.m_eTextDrawingShadow;
  m_kTextShadowColor = source.m_kTextShadowColor;
}

void QvSlideCell::Copy_Table(const QvSlideCell& source) {
  m_eSlideTable = source.m_eSlideTable;
  m_eTableTonic = source.m_eTableTonic;
  m_eTableMode = source.m_eTableMode;
  m_eTableShape = source.m_eTableShape;
  m_bFollowNotation = source.m_bFollowNotation;
  // Brings the grid to the source's size and copies its entries one by one, so the two cells share
  // none.
  Copy_mtaTableCells(source);
  m_eInterval = source.m_eInterval;
  m_eRootNote = source.m_eRootNote;
  m_eScale = source.m_eScale;
  m_eChord = source.m_eChord;
  m_eChordProgression = source.m_eChordProgression;
  m_kTableColors = source.m_kTableColors;
  m_iTableDesign = source.m_iTableDesign;
  m_iLineWidth = source.m_iLineWidth;
  m_iTablePage = source.m_iTablePage;
  m_iTableSelect = source.m_iTableSelect;
  m_ziTableSel = source.m_ziTableSel;
  // The source's pointer would name an entry of the source's grid, not of this one.
  m_spTableCellHilighted.reset();
}

void QvSlideCell::Copy_PointerAndInstrument(const QvSlideCell& source) {
  m_eSlidePointer = source.m_eSlidePointer;
  m_iArrowDir = source.m_iArrowDir;
  m_iArrowShape = source.m_iArrowShape;
  m_iCirclingShape = source.m_iCirclingShape;
  m_iPointerLineWidth = source.m_iPointerLineWidth;
  m_iStepNumber = source.m_iStepNumber;
  m_iInstrDesign = source.m_iInstrDesign;
  m_iInstrSource = source.m_iInstrSource;
  m_eOctaveStart = source.m_eOctaveStart;
  m_nOctaveLength = source.m_nOctaveLength;
  m_iFretStart = source.m_iFretStart;
  m_nFretLength = source.m_nFretLength;
}

// Copies the children, the camera and the channels. The camera's window, centre, distance and
// owner aren't copied; Camera_Reset sets them for the cell it is called on.
void QvSlideCell::Copy_Scene(const QvSlideCell& source) {
  for (unsigned ziRoot = 0; ziRoot < m_vvspItems.size(); ++ziRoot) {
    // CopyItem takes a pointer to a list that isn't const, so it is given a local copy of the
    // list. That copies the pointers only; the children are still the source's.
    QvItemVector vspSource(source.m_vvspItems[ziRoot]);
    QvItem::CopyItem(&vspSource, &m_vvspItems[ziRoot], true, true);
  }
  m_spCamera = NewCopyOf(source.m_spCamera);
  // The transform item has no class of its own yet, so none can exist to be copied: a copy names
  // the same (empty) one until the transforms arrive.
  m_spTransform = source.m_spTransform;
  // Channels are copied with their poles and bound to this cell.
  m_vspGeoChannels.clear();
  // Within a constructor no shared pointer owns the cell yet, so the lock gives null and the
  // channels are left out. Get_spNewCopy adds them once the copy is owned.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  const boost::shared_ptr<QvItem> spSource = const_cast<QvSlideCell&>(source).weak_from_this().lock();
  if (spThis && spSource) QvItem::GeoChannels_Copy(spSource, spThis);
}

void QvSlideCell::CopyContent(const QvSlideCell& source) {
  Copy_TextAndLook(source);
  Copy_Table(source);
  Copy_PointerAndInstrument(source);
  Copy_Scene(source);
}

// Channels need an owned cell on both sides, so they are copied after Make has returned, not by
// the copy constructor. A source that no shared pointer owns gives a copy without channels.
boost::shared_ptr<QvItem> QvSlideCell::Get_spNewCopy() {
  const boost::shared_ptr<QvSlideCell> spCopy = Make<QvSlideCell>(*this);
  if (const boost::shared_ptr<QvItem> spThis = weak_from_this().lock()) QvItem::GeoChannels_Copy(spThis, spCopy);
  return spCopy;
}

bool QvSlideCell::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvSlideCell>(spItem); }

// Copies the table grid in two passes over the flat lists: first the contents of each entry, then
// the lists of overlapped cells. The second pass is given both flat lists, in which an entry and
// its counterpart have the same index.
void QvSlideCell::Copy_mtaTableCells(const QvSlideCell& source) {
  const unsigned nColumns = source.Get_nTableColumns();
  const unsigned nRows = source.Get_nTableRows();
  // A source without a grid passes on only its column widths.
  if (nColumns == 0 || nRows == 0) {
    m_vnColumnWidths = source.m_vnColumnWidths;
    return;
  }
  AllocTableEntries_And_Reset(nColumns, nRows, source.m_vnColumnWidths);
  m_vnColumnWidths = source.m_vnColumnWidths;
  // Entries are matched by their place in the lists; lists of different lengths keep the reset.
  if (m_vspTableCells.size() != source.m_vspTableCells.size()) return;
  for (std::size_t zi = 0; zi < m_vspTableCells.size(); ++zi) {
    const boost::shared_ptr<QvSlideTableCell> spOwn = boost::dynamic_pointer_cast<QvSlideTableCell>(m_vspTableCells[zi]);
    const boost::shared_ptr<QvSlideTableCell> spTheirs =
        boost::dynamic_pointer_cast<QvSlideTableCell>(source.m_vspTableCells[zi]);
    if (spOwn && spTheirs) *spOwn = *spTheirs;
  }
  for (std::size_t zi = 0; zi < m_vspTableCells.size(); ++zi) {
    const boost::shared_ptr<QvSlideTableCell> spOwn = boost::dynamic_pointer_cast<QvSlideTableCell>(m_vspTableCells[zi]);
    const boost::shared_ptr<QvSlideTableCell> spTheirs =
        boost::dynamic_pointer_cast<QvSlideTableCell>(source.m_vspTableCells[zi]);
    // Done after every content is copied, since the assignment in the first pass would otherwise
    // follow and could overwrite it.
    if (spOwn && spTheirs) spOwn->Copy_vspOverlappedCells(*spTheirs, m_vspTableCells, source.m_vspTableCells);
  }
}

// ---- Item services --------------------------------------------------------------------------------

void QvSlideCell::Move_StartKeyWithBox(const std::array<double, 4>& afFrom) {
  static const wchar_t* const s_awszEdges[4] = {L"tx0", L"ty0", L"tx1", L"ty1"};
  const std::array<double, 4> afTo = {tx0, ty0, tx1, ty1};
  for (unsigned zi = 0; zi < 4; ++zi) {
    const boost::shared_ptr<QvGeoChannel> spEdge = Get_spGeoChannel_ByName(s_awszEdges[zi]);
    const boost::shared_ptr<QvGeoPole> spStart = spEdge ? spEdge->Get_spGeoPole_ByKey(0.0) : nullptr;
    // An edge without a channel or without a key at 0 has nothing to carry, and an edge that
    // didn't move must not mark its key modified.
    if (!spStart || afTo[zi] == afFrom[zi]) continue;
    // A key that was the box takes the box itself: the sum of a move would round it apart.
    spStart->m_fValue = spStart->m_fValue == afFrom[zi] ? afTo[zi] : spStart->m_fValue + afTo[zi] - afFrom[zi];
    spStart->Set_bModified(true);
  }
}

// Reaches beyond the cell: the keyframe kind belongs to the library as a whole, so the last call
// for any cell decides it, and the transport box is refreshed each time, even if the state is
// unchanged.
void QvSlideCell::Set_bSelected(bool bSelected) {
  m_bSelected = bSelected;
  QvLibrary::m_eKeyframe = bSelected ? QV_KEYFRAME_CELL : QV_KEYFRAME_COLOR;
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_TRANSPORT);
}

// Setting the flag passes it up through the parents, so that they know something below them
// changed. Clearing it affects this cell alone: parents and children keep theirs. While
// m_bUseModifiedFlag is off, both do nothing.
void QvSlideCell::Set_bModified(bool bModified) {
  if (!QvItem::m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

std::wstring QvSlideCell::Get_wszName() { return QvGenericUtils::Get_wszSlideCell(m_eSlideCell, true) + L" Cell"; }

// The pointer leads into the cell, so it must not outlive it. A kind out of range gives null.
QvBBox* QvSlideCell::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_abbox[k] : nullptr;
}

// Looks only one level up: a cell held by another cell gets null, and so does Get_spParentSlide
// for it.
boost::shared_ptr<QvSlideCanvas> QvSlideCell::Get_spParentSlideCanvas() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  return spParent && spParent->Get_eItemType() == QV_ITEMTYPE_CANVAS ? boost::dynamic_pointer_cast<QvSlideCanvas>(spParent)
                                                                    : nullptr;
}

boost::shared_ptr<QvSlide> QvSlideCell::Get_spParentSlide() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spParentSlideCanvas();
  return spCanvas ? spCanvas->Get_spParentSlide() : nullptr;
}

// Movie image cells have only two outlines: a rectangle, or a round rectangle for every other
// image shape.
qvDrawingShape QvSlideCell::Get_eDrawingShape() {
  if (m_eSlideCell != QV_SLIDECELL_MOVIE_IMAGE) return m_eDrawingShape;
  return m_eImageShape == QV_IMAGESHAPE_RECTANGLE ? QV_DRAWINGSHAPE_RECTANGLE : QV_DRAWINGSHAPE_ROUND_RECTANGLE;
}

qvInstrument QvSlideCell::Get_eInstrument() const { return QvSlideCellKind::Of(m_eSlideCell).eInstrument; }

// The kind's table entry decides which field holds the variant. Kinds without one give 0, which is
// also a possible value for the others, so 0 alone doesn't tell them apart.
int QvSlideCell::Get_iVariant() const {
  switch (QvSlideCellKind::Of(m_eSlideCell).eVariant) {
    case QV_SLIDECELLVARIANT_TABLE: return m_eSlideTable;
    case QV_SLIDECELLVARIANT_POINTER: return m_eSlidePointer;
    case QV_SLIDECELLVARIANT_NONE: break;
  }
  return 0;
}

// A value out of range is ignored and the old variant stays. This stores the choice only;
// Rebuild_Variant makes the content follow it.
void QvSlideCell::Set_iVariant(int iVariant) {
  switch (QvSlideCellKind::Of(m_eSlideCell).eVariant) {
    case QV_SLIDECELLVARIANT_TABLE:
      if (iVariant >= 0 && iVariant < QV_SLIDETABLE_COUNT) m_eSlideTable = static_cast<qvSlideTable>(iVariant);
      break;
    case QV_SLIDECELLVARIANT_POINTER:
      if (iVariant >= 0 && iVariant < QV_SLIDEPOINTER_COUNT) m_eSlidePointer = static_cast<qvSlidePointer>(iVariant);
      break;
    case QV_SLIDECELLVARIANT_NONE: break;
  }
}

// Builds the table or pointer again from the fields as they stand, so they must be set before.
// Cells of other kinds have nothing to rebuild.
void QvSlideCell::Rebuild_Variant(bool bUpdateBox) {
  switch (QvSlideCellKind::Of(m_eSlideCell).eVariant) {
    case QV_SLIDECELLVARIANT_TABLE:
      Update_TABLE(m_eSlideTable, m_eTableTonic, m_eTableMode, m_eRootNote, m_eScale, m_eChord, m_eChordProgression,
                   bUpdateBox);
      break;
    case QV_SLIDECELLVARIANT_POINTER: Update_POINTER(m_eSlidePointer, bUpdateBox); break;
    case QV_SLIDECELLVARIANT_NONE: break;
  }
}

qvCreatedSlideCell QvSlideCell::Get_eCreatedSlideCell() { return QvSlideCellKind::Get_eCreated(m_eSlideCell, Get_iVariant()); }

// ---- Child lists ----------------------------------------------------------------------------------

unsigned QvSlideCell::Get_nItems(unsigned ziRoot) {
  // A list number that doesn't exist counts as empty, so loops over it simply end.
  return ziRoot < m_vvspItems.size() ? static_cast<unsigned>(m_vvspItems[ziRoot].size()) : 0;
}

boost::shared_ptr<QvItem> QvSlideCell::Get_spItem(unsigned ziRoot, unsigned zi) {
  return ziRoot < m_vvspItems.size() && zi < m_vvspItems[ziRoot].size() ? m_vvspItems[ziRoot][zi] : nullptr;
}

// Gives the list itself. Changes made through it skip the parent link and the modified flag that
// Add_spSlideCell and Add_spNote take care of.
QvItemVector* QvSlideCell::Get_pvspItems(unsigned ziRoot) {
  return ziRoot < m_vvspItems.size() ? &m_vvspItems[ziRoot] : nullptr;
}

// Goes over the table entries only, not the child cells or notes. Each gets this cell's type and
// index as its parent id, the flat list as its container and the cell as its parent. Needed again
// when the cell's own index changes or entries are added, as Add_spTableCell sets none of this.
void QvSlideCell::UpdateChildrenIds() {
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (unsigned ziRow = 0; ziRow < Get_nTableRows(); ++ziRow) {
    for (unsigned ziColumn = 0; ziColumn < Get_nTableColumns(); ++ziColumn) {
      const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(ziColumn, ziRow);
      if (!spEntry) continue;
      spEntry->m_id.m_eParentType = m_id.m_eType;
      spEntry->m_id.m_ziParentIndex = m_id.m_ziIndex;
      spEntry->Set_pvpParentContainer(&m_vspTableCells);
      spEntry->Set_spParentItem(spThis);
    }
  }
}

// The assert stops a debug build; with asserts compiled out, an empty child is silently ignored by
// the test after it. The parent is set from weak_from_this, so the cell must already be owned by a
// shared pointer, or the child gets a null parent.
void QvSlideCell::Add_spSlideCell(const boost::shared_ptr<QvItem>& spCell) {
  assert(spCell && "a cell cannot hold an empty child");
  if (!spCell) return;
  spCell->Set_spParentItem(weak_from_this().lock());
  m_vvspItems[0].push_back(spCell);
  Set_bModified(true);
}

void QvSlideCell::Add_spNote(const boost::shared_ptr<QvItem>& spNote) {
  assert(spNote && "a cell cannot hold an empty note");
  if (!spNote) return;
  spNote->Set_spParentItem(weak_from_this().lock());
  m_vvspItems[1].push_back(spNote);
  Set_bModified(true);
}

// Looks for the child first, so that a cell which isn't here returns false and marks nothing
// modified.
bool QvSlideCell::Del_spSlideCell(const boost::shared_ptr<QvItem>& spCell) {
  if (!spCell || !QvItem::Find_spItem(spCell, &m_vvspItems[0])) return false;
  QvItem::Remove_spItem(spCell, &m_vvspItems[0]);
  Set_bModified(true);
  return true;
}

bool QvSlideCell::Del_spNote(const boost::shared_ptr<QvItem>& spNote) {
  if (!spNote || !QvItem::Find_spItem(spNote, &m_vvspItems[1])) return false;
  QvItem::Remove_spItem(spNote, &m_vvspItems[1]);
  Set_bModified(true);
  return true;
}

// Null both for an index past the end and for a child that isn't a slide cell, so callers need
// just one test.
boost::shared_ptr<QvSlideCell> QvSlideCell::Get_spSlideCell(unsigned zi) {
  return boost::dynamic_pointer_cast<QvSlideCell>(Get_spItem(0, zi));
}

boost::shared_ptr<QvNote> QvSlideCell::Get_spNote(unsigned zi) { return boost::dynamic_pointer_cast<QvNote>(Get_spItem(1, zi)); }

// ---- Table grid -----------------------------------------------------------------------------------

void QvSlideCell::Add_spTableCell(unsigned ziColumn, unsigned ziRow, const boost::shared_ptr<QvSlideTableCell>& spEntry) {
  // The grid doesn't grow here; AllocTableEntries_And_Reset sizes it first, and an entry outside
  // it is dropped.
  if (ziColumn >= Get_nTableColumns() || ziRow >= Get_nTableRows()) return;
  // The grid is indexed by column, then by row. The same entry also goes into the flat list, which
  // the copying and the container links use.
  m_mtaTableCells[ziColumn][ziRow] = spEntry;
  m_vspTableCells.push_back(spEntry);
}

boost::shared_ptr<QvSlideTableCell> QvSlideCell::Get_spTableCell(unsigned ziColumn, unsigned ziRow) {
  if (ziColumn >= Get_nTableColumns() || ziRow >= Get_nTableRows()) return {};
  return m_mtaTableCells[ziColumn][ziRow];
}

boost::shared_ptr<const QvSlideTableCell> QvSlideCell::Get_spTableCell(unsigned ziColumn, unsigned ziRow) const {
  if (ziColumn >= Get_nTableColumns() || ziRow >= Get_nTableRows()) return {};
  return m_mtaTableCells[ziColumn][ziRow];
}

// Sizes the grid and resets every entry in it, making those that are missing. Entries already
// there are reused, so pointers to them stay valid. New ones are made column by column: in a fresh
// grid of 3 columns and 2 rows, the entry at column 1, row 0 is number 2 of the flat list.
void QvSlideCell::AllocTableEntries_And_Reset(unsigned nColumns, unsigned nRows,
                                              const std::vector<unsigned>& vnColumnWidths) {
  // Must come before the loop, because Add_spTableCell refuses a place outside the grid.
  m_mtaTableCells.resize(nColumns);
  for (auto& vspColumn : m_mtaTableCells) vspColumn.resize(nRows);
  m_vnColumnWidths = vnColumnWidths;
  for (unsigned ziColumn = 0; ziColumn < nColumns; ++ziColumn) {
    for (unsigned ziRow = 0; ziRow < nRows; ++ziRow) {
      boost::shared_ptr<QvSlideTableCell>& spEntry = m_mtaTableCells[ziColumn][ziRow];
      if (spEntry) {
        spEntry->Reset(false, ziColumn, ziRow);
        continue;
      }
      const boost::shared_ptr<QvSlideTableCell> spNew = Make<QvSlideTableCell>();
      spNew->Reset(false, ziColumn, ziRow);
      Add_spTableCell(ziColumn, ziRow, spNew);
    }
  }
}

// ---- Identity, names and text ---------------------------------------------------------------------

std::wstring QvSlideCell::Get_wszUuid() const { return Get_wszUuidText(m_uuid); }

bool QvSlideCell::Set_wszUuid(const std::wstring& wszUuid) { return Set_uuid_FromText(m_uuid, wszUuid); }

// A line past the end gives the word "Error" as its text, not an empty string.
std::wstring QvSlideCell::Get_wszTextLine(unsigned n) const {
  return n < m_vwszTextLines.size() ? m_vwszTextLines[n] : L"Error";
}

// Works the text out anew on each call and stores nothing. A cell without a slide gives "error"
// even when its text is its own, as the slide is looked up first.
std::wstring QvSlideCell::Get_wszText_FromAuto() {
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  if (!spSlide) return L"error";
  switch (m_eTextAuto) {
    case QV_TEXTAUTO_CUSTOM:
      return Get_wszText();
    case QV_TEXTAUTO_TITLE:
      return spSlide->Get_wszName();
    case QV_TEXTAUTO_STAFF_GROUP: {
      // Read from the target notation, not from anything this cell holds, so the name changes with
      // the target.
      const boost::shared_ptr<QvStaffGroup> spGroup = QvLibrary::Get_spTargetNotation_spActiveStaffGroup();
      return spGroup ? spGroup->Get_wszName() : L"";
    }
    case QV_TEXTAUTO_STAFF_TUNING:
      // The tuning of the group's last tablature staff arrives with the notation model.
      return L"Tuning: ";
    case QV_TEXTAUTO_BPM:
      return (boost::wformat(L"%i") % spSlide->Get_nBpm()).str();
    case QV_TEXTAUTO_CHORD_NAME: {
      // The chord is the one being played now; between chords the text is empty.
      const boost::shared_ptr<QvChange> spChange = QvItemHost::Get_spItemHost()->Get_spPlayingChange();
      return spChange ? spChange->Get_wszName() : L"";
    }
    default:
      return L"";
  }
}

// Scales the text size from the movie's pixels to the screen: sizes are meant for the movie's
// shorter side, and fHeight is the length that side has here. A size of 32 in a movie of 1920 by
// 1080, drawn with fHeight = 540, gives 32 / 1080 * 540 = 16. A cell that isn't directly on a
// canvas gets a fixed 18.
float QvSlideCell::Get_fTextSize_ForScreen(float fHeight) const {
  // Read from a drawing, which holds the cell read-only: the canvas is reached without a writable path.
  const boost::shared_ptr<const QvItem> spParent = m_wpParentItem.lock();
  const QvSlideCanvas* pCanvas = spParent && spParent->Get_eItemType() == QV_ITEMTYPE_CANVAS
                                     ? dynamic_cast<const QvSlideCanvas*>(spParent.get())
                                     : nullptr;
  if (!pCanvas) return 18.0f;
  unsigned nWidth = 512, nHeight = 512, nRate = 30;
  QvGenericUtils::Get_nMovieResolution(pCanvas->m_eMovieResolution, &nWidth, &nHeight, &nRate);
  const float fShorter = static_cast<float>(std::min(nWidth, nHeight));
  // The lower limit keeps the result above zero for any positive height.
  const float fSize = std::max(QvGenericUtils::Get_fTextSize(m_eTextSize), 0.01f);
  return fShorter > 0.0f ? fSize / fShorter * fHeight : 18.0f;
}

// A cell outside an exercise is visible in every step. One that belongs to an exercise cell shows
// only while its step is active, and is hidden if that step is gone.
bool QvSlideCell::Get_bStepVisible() {
  if (!m_spExCell) return true;
  const boost::shared_ptr<QvExStep> spStep = m_spExCell->Get_spParentExStep();
  return spStep && spStep->Get_bActiveExStep();
}

// ---- Media ----------------------------------------------------------------------------------------

boost::shared_ptr<QvMediaEntry> QvSlideCell::Get_spTargetProjectMediaEntry(qvMedia eMedia, bool bLoad) {
  // Nothing is given without an open project, even if the cell still refers to an entry.
  if (!QvLibrary::Get_spTargetProject()) return {};
  if (eMedia != QV_MEDIA_IMAGE && eMedia != QV_MEDIA_NOTATION && eMedia != QV_MEDIA_MOVIE) return {};
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  // Loads only on request and only if the entry has no item yet, so repeated calls cost no second
  // load.
  if (spEntry && bLoad && !spEntry->Get_spItem()) {
    // A load asked for by a cell never changes which media item is current.
    const QvScopeEditableTarget keep;
    spEntry->ForceLoadItem();
  }
  return spEntry;
}

// The entry's kind is checked before anything is loaded, so asking an image cell for its notation
// doesn't load the image.
boost::shared_ptr<QvNotation> QvSlideCell::Get_spTargetProjectNotation(bool bLoad) {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  if (!spEntry || spEntry->Get_eMedia() != QV_MEDIA_NOTATION) return {};
  const boost::shared_ptr<QvMediaEntry> spLoaded = Get_spTargetProjectMediaEntry(QV_MEDIA_NOTATION, bLoad);
  return spLoaded ? boost::dynamic_pointer_cast<QvNotation>(spLoaded->Get_spItem()) : nullptr;
}

// Movies are images too, so one cast serves both kinds. Null if the entry isn't loaded and bLoad
// is false, or if its item is no image.
boost::shared_ptr<QvImageStl> QvSlideCell::Get_spTargetProjectImage(qvMedia eMedia, bool bLoad) {
  if (eMedia != QV_MEDIA_IMAGE && eMedia != QV_MEDIA_MOVIE) return {};
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spTargetProjectMediaEntry(eMedia, bLoad);
  return spEntry ? boost::dynamic_pointer_cast<QvImageStl>(spEntry->Get_spItem()) : nullptr;
}

// ---- Camera and the shared instrument controller --------------------------------------------------

void QvSlideCell::Camera_Reset(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1) {
  // The window is cut to whole pixels, size and origin separately: x from 10.6 to 110.2 gives a
  // width of 99 and an origin of 10, so the centre is at 59.5. The distance is twice the longer
  // side, 198 if that is the width.
  const float fWidth = std::trunc(x1 - x0);
  const float fHeight = std::trunc(y1 - y0);
  m_fCameraWindow = {fWidth, fHeight, std::trunc(x0), std::trunc(y0)};
  m_vCameraCenter = QvVector4f(m_fCameraWindow[2] + 0.5 * fWidth, m_fCameraWindow[3] + 0.5 * fHeight, 0.0, 1.0);
  m_fCameraDistance = 2.0f * std::max(fWidth, fHeight);
  // Held weakly, so the camera doesn't keep the item alive; once it is gone, Camera_ApplyTransfo
  // leaves its points alone.
  m_wpCameraOwner = spItem;
  // A camera already there is reused, so other holders of it see the new pose.
  if (!m_spCamera) {
    m_spCamera = Make<QvCamera>();
  }
  // The camera's setters mark it modified when a value changes.
  m_spCamera->Set_fFov(30.0);
  // The eye stands on the negative z side, straight in front of the window's centre, and looks at
  // the plane z = 0 with y up.
  m_spCamera->Set_vPose(QvVector4f(m_vCameraCenter.m_fX, m_vCameraCenter.m_fY, -m_fCameraDistance),
                        QvVector4f(m_vCameraCenter.m_fX, m_vCameraCenter.m_fY, 0.0), QvVector4f(0.0, 1.0, 0.0, 0.0));
  m_spCamera->m_SafeFrame.m_bEnabled = false;
}

// Maps n window points in place as if their plane were tilted back in space: each is unprojected
// by the cell's camera, turned by -45 degrees about the horizontal line through the owner's box
// centre, and projected again. Camera_Reset must have run before. If the owner, the camera or its
// movie box is missing, or the window is under two pixels either way, the points stay unchanged.
void QvSlideCell::Camera_ApplyTransfo(unsigned n, QvVector4f* pts) {
  const boost::shared_ptr<QvItem> spOwner = m_wpCameraOwner.lock();
  if (!spOwner || !m_spCamera || !pts || n == 0) return;
  const QvBBox* pBox = spOwner->Get_pbbox(QV_ITEMBBOX_MOVIE);
  if (!pBox) return;
  const int nNx = static_cast<int>(m_fCameraWindow[0]), nNy = static_cast<int>(m_fCameraWindow[1]);
  if (nNx < 2 || nNy < 2) return;
  // The camera's unprojection and its pipeline for the cell's window serve this mapping only: the
  // frame being drawn keeps its own pipeline.
  const QvPipelineQV frame = QvItem::m_pipelineQV;
  double v[6];
  pBox->GetValues(v);
  // The box values come as minimum and maximum for each axis in turn, so this is the middle of the
  // x and y pairs.
  QvVector4f vCentre(v[0] + 0.5 * (v[1] - v[0]), v[2] + 0.5 * (v[3] - v[2]), 0.0, 1.0);
  // The centre goes through the same unprojection as the points, so that the tilt's axis lies in
  // their space.
  m_spCamera->Get_2d_To_3d(nNx, nNy, 1, &vCentre);
  m_spCamera->Get_2d_To_3d(nNx, nNy, static_cast<int>(n), pts);
  // Read from right to left: move the centre to the origin, turn, move back. The centre therefore
  // stays where it was.
  const QvMatrix4f mTilt = QvMatrix4f(vCentre.m_fX, vCentre.m_fY, vCentre.m_fZ, QV_TRANSFORM_TRANSLATION) *
                           QvMatrix4f(-45.0, QV_AXIS_X) *
                           QvMatrix4f(-vCentre.m_fX, -vCentre.m_fY, -vCentre.m_fZ, QV_TRANSFORM_TRANSLATION);
  // Divides by w after each matrix, as the projection gives points whose w isn't 1. A w of 0 can't
  // be divided by, and such a point is stored as it came out.
  const auto MapThrough = [pts, n](const QvMatrix4f& m) {
    for (unsigned zi = 0; zi < n; ++zi) {
      QvVector4f p;
      m.MultVec(&pts[zi], &p);
      if (p.m_fW != 0.0) p.Set(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
      pts[zi] = p;
    }
  };
  MapThrough(mTilt);
  if (m_spCamera->GenCurrentTransform_GDI(1, 1, nNx, nNy, nNx, nNy, 0, 0)) MapThrough(QvItem::m_pipelineQV.m_mGlobal);
  // Every path after the pipeline was saved must pass here; a return added in between would leave
  // the frame being drawn with the cell's pipeline.
  QvItem::m_pipelineQV = frame;
}

// All callers get the same object, so settings made through it by one cell are still there for the
// next. Init runs once, right after it is made.
boost::shared_ptr<QvControllerInstrument> QvSlideCell::Get_spTempControllerInstrument() {
  if (!s_spTempControllerInstrument) {
    s_spTempControllerInstrument = boost::make_shared<QvControllerInstrument>();
    s_spTempControllerInstrument->Init();
  }
  return s_spTempControllerInstrument;
}

// ---- Layer styles ---------------------------------------------------------------------------------

void QvSlideCell::Get_spLayerStyle_Own(QvLayerStyle& style) {
  // Writes the cell's own look into the style; Set_spLayerStyle_Own reads the same fields back. A
  // field added to one must be added to the other, or a style taken from one cell won't carry it
  // to the next.
  style.Store(style.m_fItemAlpha, m_fItemAlpha);
  style.Store(style.m_bTextBold, m_bTextBold);
  style.Store(style.m_bTextItalic, m_bTextItalic);
  style.Store(style.m_bTextUnderline, m_bTextUnderline);
  style.Store(style.m_eTextSize, m_eTextSize);
  style.Store(style.m_eTextAlign, m_eTextAlign);
  style.StoreColor(style.m_kColorInstr, m_kColorInstr);
  style.Store(style.m_eTextDrawingShadow, m_eTextDrawingShadow);
  style.StoreColor(style.m_kTextShadowColor, m_kTextShadowColor);
  style.Store(style.m_iTableDesign, m_iTableDesign);
  style.Store(style.m_iLineWidth, m_iLineWidth);
  style.Store(style.m_iCirclingShape, m_iCirclingShape);
  style.Store(style.m_iPointerLineWidth, m_iPointerLineWidth);
  style.Store(style.m_iInstrDesign, m_iInstrDesign);
}

// Applies a style to the cell. Text, place, kind and children aren't among the fields, so a styled
// cell keeps its content and only changes its look.
void QvSlideCell::Set_spLayerStyle_Own(QvLayerStyle& style) {
  Store(m_fItemAlpha, style.m_fItemAlpha);
  Store(m_bTextBold, style.m_bTextBold);
  Store(m_bTextItalic, style.m_bTextItalic);
  Store(m_bTextUnderline, style.m_bTextUnderline);
  Store(m_eTextSize, style.m_eTextSize);
  Store(m_eTextAlign, style.m_eTextAlign);
  StoreColor(m_kColorInstr, style.m_kColorInstr);
  Store(m_eTextDrawingShadow, style.m_eTextDrawingShadow);
  StoreColor(m_kTextShadowColor, style.m_kTextShadowColor);
  Store(m_iTableDesign, style.m_iTableDesign);
  Store(m_iLineWidth, style.m_iLineWidth);
  Store(m_iCirclingShape, style.m_iCirclingShape);
  Store(m_iPointerLineWidth, style.m_iPointerLineWidth);
  Store(m_iInstrDesign, style.m_iInstrDesign);
}
