// The page of a slide: construction, reset and copies, its cells and the boxes proposed for new
// ones, grouping, relinking, layout boxes and the movie images of its cells.
//
// Sections:
// ---- Construction, reset and copying ----
// ---- Item services ----
// ---- Cells ----
// ---- Grouping ----
// ---- Boxes and movie images ----
// ---- Layer styles ----
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"

#include <boost/make_shared.hpp>

#include <algorithm>

#include "generic/slide/GGENERIC_LAYERSTYLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvImageStl.h"

namespace {

// A box of a repeated kind moves a tenth towards the middle on each axis; a centre exactly in the
// middle moves down and left.
void ShiftTowardsMiddle(float& f0, float& f1) {
  const float fCenter = f0 + (f1 - f0) * 0.5f;
  const float d = fCenter < 0.5f ? 0.1f : -0.1f;
  f0 += d;
  f1 += d;
}

}  // namespace

// ---- Construction, reset and copying --------------------------------------------------------------

QvSlideCanvas::QvSlideCanvas() : QvSlideAppearance(QV_ITEMTYPE_CANVAS) { Reset(); }

QvSlideCanvas::QvSlideCanvas(qvSlideTemplate eTemplate, qvMovieResolution eResolution)
    : QvSlideAppearance(QV_ITEMTYPE_CANVAS) {
  Reset();
  m_eSlideTemplate = eTemplate;
  m_eMovieResolution = eResolution;
}

QvSlideCanvas::QvSlideCanvas(const QvSlideCanvas& source) : QvSlideAppearance(QV_ITEMTYPE_CANVAS) {
  Reset();
  *this = source;
}

QvSlideCanvas& QvSlideCanvas::operator=(const QvSlideCanvas& source) {
  if (this == &source) return *this;
  m_eSlideTemplate = source.m_eSlideTemplate;
  CopySettings(source);
  QvItemVector vspSource(source.m_vspSlideCells);
  QvItem::CopyItem(&vspSource, &m_vspSlideCells, true, false);
  return *this;
}

// Everything but the template, the cells and the channels.
void QvSlideCanvas::CopySettings(const QvSlideCanvas& source) {
  m_eMovieResolution = source.m_eMovieResolution;
  m_eMoviePostRender = source.m_eMoviePostRender;
  m_eMovieCompletion = source.m_eMovieCompletion;
  m_bNodeOpen = source.m_bNodeOpen;
  CopyAppearance(source);
  m_kColorSlideNb = source.m_kColorSlideNb;
  m_eSlideNumberColor = source.m_eSlideNumberColor;
}

bool QvSlideCanvas::Copy_For_NEWSLIDE(const QvSlideCanvas& source) {
  if (this != &source) CopySettings(source);
  return true;
}

void QvSlideCanvas::Reset() {
  m_eSlideTemplate = QV_SLIDETEMPLATE_MOVIE_GUITAR;
  m_eMovieResolution = QV_MOVIERESOLUTION_HD_720P;
  m_eMoviePostRender = QV_MOVIEPOSTRENDER_BEEP_LOAD_MOVIE;
  m_eMovieCompletion = QV_MOVIECOMPLETION_EVERY_FRAME;
  m_bNodeOpen = false;
  m_vspSlideCells.clear();
  m_eDrawingShape = QV_DRAWINGSHAPE_RECTANGLE;
  m_fPad_t = {0.0f, 0.0f, 0.0f, 0.0f};
  ResetPageLook(*this);
  m_bNeedsPreviewRefresh = false;
  Init_fBeats();
}

boost::shared_ptr<QvItem> QvSlideCanvas::Get_spNewCopy() { return NewCopy_As<QvSlideCanvas>(); }

bool QvSlideCanvas::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvSlideCanvas>(spItem); }

// ---- Item services --------------------------------------------------------------------------------

void QvSlideCanvas::Set_bModified(bool bModified) {
  if (!QvItem::m_bUseModifiedFlag) return;
  m_bModified = bModified;
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

QvBBox* QvSlideCanvas::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  return k >= 0 && k < QV_ITEMBBOX_COUNT ? &m_abbox[k] : nullptr;
}

boost::shared_ptr<QvSlide> QvSlideCanvas::Get_spParentSlide() {
  const boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  return spParent && spParent->Get_eItemType() == QV_ITEMTYPE_SLIDE ? boost::dynamic_pointer_cast<QvSlide>(spParent)
                                                                   : nullptr;
}

boost::shared_ptr<QvItem> QvSlideCanvas::Get_spItem(unsigned, unsigned zi) {
  return zi < m_vspSlideCells.size() ? m_vspSlideCells[zi] : nullptr;
}

void QvSlideCanvas::UpdateChildrenIds() {
  GeoChannels_UpdateChildrenIds();
  const boost::shared_ptr<QvSlide> spSlide = Get_spParentSlide();
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell) continue;
    spCell->m_id.m_eParentType = m_id.m_eType;
    spCell->m_id.m_ziParentIndex = m_id.m_ziIndex;
    spCell->Set_pvpParentContainer(&m_vspSlideCells);
    spCell->GeoChannels_UpdateChildrenIds();
    spCell->Set_spParentItem(spThis);
    if (spSlide) spCell->Set_eSlideUserTex(spSlide->Get_spImageTrack_To_eSlideUserTex(spCell->Get_spImageTrack()));
    spCell->UpdateChildrenIds();
  }
}

qvInstrument QvSlideCanvas::Get_eSlideTemplateInstrument() {
  return QvGenericUtils::Get_eSlideTemplate_To_eInstrument(m_eSlideTemplate);
}

bool QvSlideCanvas::OnKeyArrow(unsigned, unsigned) { return true; }

// ---- Cells ----------------------------------------------------------------------------------------

void QvSlideCanvas::Add_spSlideCell(const boost::shared_ptr<QvItem>& spCell) {
  if (!spCell || QvItem::Find_spItem(spCell, &m_vspSlideCells)) return;
  m_vspSlideCells.push_back(spCell);
  Make_Registered(spCell);
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Add_spSlideCell(
    unsigned, qvSlideCell eSlideCell, const wchar_t* wszText, float fx0, float fy0, float fx1, float fy1,
    qvDrawingShape eShape, qvDrawingFill eFillFill, qvDrawingFill eFillStroke, boost::shared_ptr<QvTrack> spImageTrack,
    bool bImageBlur, bool bImageVignette, float fImageVignetteAlpha, float fPadUp, float fPadDown, float fPadLeft,
    float fPadRight, float fStrokeWidth, float fCornerRadius, qvDrawingShadow eShadow, float fShadowSize,
    const double* pcFill, const double* pcStroke) {
  const boost::shared_ptr<QvSlideCell> spCell = Make<QvSlideCell>(
      eSlideCell, wszText, fx0, fy0, fx1, fy1, eShape, eFillFill, eFillStroke, spImageTrack, bImageBlur,
      bImageVignette, fImageVignetteAlpha, fPadUp, fPadDown, fPadLeft, fPadRight, fStrokeWidth, fCornerRadius,
      eShadow, fShadowSize, pcFill, pcStroke);
  Add_spSlideCell(spCell);
  // The exercise link comes with the slide templates' cell creation (New_spSlideCell_spExCell).
  return spCell;
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Add_spSlideCell(qvSlideCell eSlideCell, int iValue) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->m_eSlideCell = eSlideCell;
  spCell->Set_iVariant(iValue);
  float afBox[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  Get_fNewCellBBox(eSlideCell, afBox[0], afBox[1], afBox[2], afBox[3]);
  spCell->tx0 = afBox[0];
  spCell->ty0 = afBox[1];
  spCell->tx1 = afBox[2];
  spCell->ty1 = afBox[3];
  Add_spSlideCell(spCell);
  UpdateChildrenIds();
  m_bNeedsPreviewRefresh = true;
  return spCell;
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Get_spSlideCell(unsigned zi) {
  return boost::dynamic_pointer_cast<QvSlideCell>(Get_spItem(0, zi));
}

boost::shared_ptr<QvItem> QvSlideCanvas::Get_spIdOwner(const QvId& id) {
  for (const boost::shared_ptr<QvItem>& spCell : m_vspSlideCells)
    if (spCell && spCell->m_id == id) return spCell;
  return {};
}

void QvSlideCanvas::Get_fNewCellBBox(qvSlideCell eSlideCell, float& fx0, float& fy0, float& fx1, float& fy1) {
  for (auto it = m_vspSlideCells.rbegin(); it != m_vspSlideCells.rend(); ++it) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(*it);
    if (!spCell || spCell->m_eSlideCell != eSlideCell) continue;
    fx0 = static_cast<float>(spCell->tx0);
    fy0 = static_cast<float>(spCell->ty0);
    fx1 = static_cast<float>(spCell->tx1);
    fy1 = static_cast<float>(spCell->ty1);
    ShiftTowardsMiddle(fx0, fx1);
    ShiftTowardsMiddle(fy0, fy1);
    return;
  }
  const QvSlideCellKind& kind = QvSlideCellKind::Of(eSlideCell);
  if (!kind.bNewPlace) return;
  fx0 = kind.afNewBox[0];
  fy0 = kind.afNewBox[1];
  fx1 = kind.afNewBox[2];
  fy1 = kind.afNewBox[3];
}

namespace {

struct qvPageBox {
  double x0, y0, x1, y1;
};

double CoveredArea(const qvPageBox& a, const std::vector<qvPageBox>& vOthers) {
  double f = 0.0;
  for (const qvPageBox& b : vOthers) {
    const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    // Boxes that only meet along an edge (to the rounding of fortieths) cover nothing.
    if (w > 1e-9 && h > 1e-9) f += w * h;
  }
  return f;
}

// The places a box of this extent may take along one axis of the page: every fortieth from 0 to
// where it reaches the far edge; a box larger than the page keeps its place.
std::vector<double> PlaceStarts(double f0, double f1) {
  const double fExtent = f1 - f0;
  if (fExtent >= 1.0) return {f0};
  std::vector<double> v;
  for (int i = 0; i <= 40; ++i) {
    const double f = i / 40.0;
    if (f + fExtent > 1.0 + 1e-9) break;
    v.push_back(f);
  }
  v.push_back(1.0 - fExtent);
  return v;
}

// The place of a box w x h on the page that none of vKeep touches and vOthers cover least, the
// nearest such (centre to centre) to the box's own place, of places as near the first found (left,
// then low); with bStay the box's own place (of its size) is the one to beat. False, *pBest
// untouched, when every place touches vKeep.
bool BestPlace(const qvPageBox& own, double w, double h, const std::vector<qvPageBox>& vKeep,
               const std::vector<qvPageBox>& vOthers, bool bStay, qvPageBox* pBest) {
  const double cx = (own.x0 + own.x1) / 2.0, cy = (own.y0 + own.y1) / 2.0;
  const double x0Own = cx - w / 2.0, y0Own = cy - h / 2.0;
  bool bFound = bStay;
  double fBestCover = bStay ? CoveredArea(own, vOthers) : 0.0, fBestDistance = 0.0;
  if (bStay) *pBest = own;
  for (const double x0 : PlaceStarts(x0Own, x0Own + w)) {
    for (const double y0 : PlaceStarts(y0Own, y0Own + h)) {
      const qvPageBox b{x0, y0, x0 + w, y0 + h};
      if (CoveredArea(b, vKeep) > 0.0) continue;
      const double fCover = CoveredArea(b, vOthers);
      const double fDistance = (x0 - x0Own) * (x0 - x0Own) + (y0 - y0Own) * (y0 - y0Own);
      // Less covered wins; alike (to a ten-thousandth of the page) the nearer wins.
      if (!bFound || fCover < fBestCover - 1e-4 || (fCover < fBestCover + 1e-4 && fDistance < fBestDistance - 1e-9)) {
        *pBest = b;
        fBestCover = fCover;
        fBestDistance = fDistance;
        bFound = true;
      }
    }
  }
  return bFound;
}

// The boxes of the page's cells but those placed together, and but the backgrounds (half the page
// or more); a notation cell is as high as its staves, and no background however much it takes.
std::vector<qvPageBox> OtherCellBoxes(const std::vector<boost::shared_ptr<QvItem>>& vspCells,
                                      const std::vector<const QvSlideCell*>& vpTogether) {
  std::vector<qvPageBox> v;
  for (const boost::shared_ptr<QvItem>& spItem : vspCells) {
    const boost::shared_ptr<QvSlideCell> spOther = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spOther || std::find(vpTogether.begin(), vpTogether.end(), spOther.get()) != vpTogether.end()) continue;
    const qvPageBox b{std::min(spOther->tx0, spOther->tx1), std::min(spOther->ty0, spOther->ty1),
                      std::max(spOther->tx0, spOther->tx1), std::max(spOther->ty0, spOther->ty1)};
    if ((b.x1 - b.x0) * (b.y1 - b.y0) >= 0.5 && !QvSlideCellKind::Get_bNotation(spOther->m_eSlideCell)) continue;
    v.push_back(b);
  }
  return v;
}

std::vector<qvPageBox> PageBoxes(const std::vector<std::array<double, 4>>& vaf) {
  std::vector<qvPageBox> v;
  for (const std::array<double, 4>& af : vaf) v.push_back({af[0], af[1], af[2], af[3]});
  return v;
}

}  // namespace

bool QvSlideCanvas::Get_bBoxBeside(const std::array<double, 4>& afOwn, const std::array<double, 4>& afKeep,
                                   std::array<double, 4>* pOut) {
  const double x0 = afOwn[0], y0 = afOwn[1], x1 = afOwn[2], y1 = afOwn[3];
  const bool bMeet = x0 < afKeep[2] && afKeep[0] < x1 && y0 < afKeep[3] && afKeep[1] < y1;
  if (!bMeet) return false;
  // Beside it, at the box's own height: a staff reads along the page.
  const double fLeft = afKeep[0], fRight = 1.0 - afKeep[2];
  if (std::max(fLeft, fRight) >= 0.3) {
    *pOut = fLeft >= fRight ? std::array<double, 4>{0.0, y0, afKeep[0], y1} : std::array<double, 4>{afKeep[2], y0, 1.0, y1};
    return true;
  }
  // Below or above it, across the box's own width.
  const double fBelow = afKeep[1], fAbove = 1.0 - afKeep[3];
  const double fBand = std::max(fBelow, fAbove);
  if (fBand < 0.1) return false;
  const double b0 = fBelow >= fAbove ? 0.0 : afKeep[3], b1 = b0 + fBand;
  const double h = std::min(y1 - y0, fBand);
  const double c = std::clamp((y0 + y1) / 2.0, b0 + h / 2.0, b1 - h / 2.0);
  *pOut = {x0, c - h / 2.0, x1, c + h / 2.0};
  return true;
}

bool QvSlideCanvas::PlaceApart(QvSlideCell& cell, const std::vector<std::array<double, 4>>& vKeepClear,
                              const std::vector<std::array<double, 4>>& vNeverCover) const {
  std::array<double, 4> afBox = {std::min(cell.tx0, cell.tx1), std::min(cell.ty0, cell.ty1), std::max(cell.tx0, cell.tx1),
                                 std::max(cell.ty0, cell.ty1)};
  // A notation cell keeps its height for its staves, which draw at their own size: made lower, they
  // ran past its box over the cells above and below it.
  if (!PlaceBoxApart(afBox, vKeepClear, {&cell}, QvSlideCellKind::Get_bNotation(cell.m_eSlideCell), vNeverCover))
    return false;
  cell.tx0 = afBox[0];
  cell.ty0 = afBox[1];
  cell.tx1 = afBox[2];
  cell.ty1 = afBox[3];
  return true;
}

bool QvSlideCanvas::PlaceBoxApart(std::array<double, 4>& afBox, const std::vector<std::array<double, 4>>& vKeepClear,
                                  const std::vector<const QvSlideCell*>& vpTogether, bool bStaves,
                                  const std::vector<std::array<double, 4>>& vNeverCover) const {
  const std::vector<qvPageBox> vOthers = OtherCellBoxes(m_vspSlideCells, vpTogether), vNever = PageBoxes(vNeverCover);
  std::vector<qvPageBox> vKeep = PageBoxes(vKeepClear);
  const qvPageBox own{afBox[0], afBox[1], afBox[2], afBox[3]};
  const double fw = own.x1 - own.x0, fh = own.y1 - own.y0;
  if (fw <= 0.0 || fh <= 0.0) return false;
  const bool bBackground = fw * fh >= 0.5 && !bStaves;
  const bool bOverNever = CoveredArea(own, vNever) > 0.0;
  const bool bOverKeep = bOverNever || CoveredArea(own, vKeep) > 0.0;
  if (!bOverKeep && CoveredArea(own, vOthers) <= 0.0) return false;
  // What the instrument's place is kept clear of holds the boxes never covered too.
  vKeep.insert(vKeep.end(), vNever.begin(), vNever.end());
  std::vector<qvPageBox> vAll = vOthers;
  vAll.insert(vAll.end(), vKeep.begin(), vKeep.end());
  qvPageBox best = own;
  bool bFound = false;
  // A free place of the page, clear of the instrument and of every cell: at its size where there
  // is one, else as large as one holds it, down to half its size. A background (half the page or
  // more) is none of the cells a new cell keeps clear of, nor keeps clear of them.
  if (!bBackground)
    for (int k = 20; k >= 10 && !bFound; --k) {
      const double s = k / 20.0;
      bFound = BestPlace(own, fw * s, bStaves ? fh : fh * s, vAll, {}, false, &best);
    }
  // Staves with no free place keep their whole size and lie across the instrument, as the
  // templates lay theirs, where it covers them least, clear of the cells (half a keyboard's staves
  // under a Title + Keyboard page's titles lay over the slide's number).
  if (bStaves && !bFound) {
    std::vector<qvPageBox> vCells = vOthers;
    vCells.insert(vCells.end(), vNever.begin(), vNever.end());
    bFound = BestPlace(own, fw, fh, vCells, vKeep, false, &best);
  }
  // No free place: clear of the instrument, at half its size (a background at its own) where there
  // is room, else as large as fits beside it (a notation cell across the page beside a guitar
  // standing in its middle), down to 0.3 of it, where the cells cover it least; kept at its size
  // it covered them more than it had to.
  for (int k = bBackground ? 20 : 10; k >= 6 && !bFound && !vKeep.empty(); --k) {
    const double s = k / 20.0;
    bFound = BestPlace(own, fw * s, bStaves ? fh : fh * s, vKeep, vOthers, k == 20 && !bOverKeep, &best);
  }
  // No room clear of it at all: the place the instrument and the cells cover least, at half its
  // size (a background at its own), never over the boxes no cell covers (the slide's number).
  if (!bFound) {
    const double s = bBackground ? 1.0 : 0.5;
    BestPlace(own, fw * s, bStaves ? fh : fh * s, vNever, vAll, s == 1.0 && !bOverNever, &best);
  }
  if (best.x0 == own.x0 && best.y0 == own.y0 && best.x1 == own.x1 && best.y1 == own.y1) return false;
  afBox = {best.x0, best.y0, best.x1, best.y1};
  return true;
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Get_spUnassignedSlideCell() {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (spCell && spCell->m_eSlideCell == QV_SLIDECELL_MOVIE_IMAGE && !spCell->Get_spImageTrack()) return spCell;
  }
  return {};
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Get_spNotationSlideCell() {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell) continue;
    if (QvSlideCellKind::Get_bNotation(spCell->m_eSlideCell)) return spCell;
  }
  return {};
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Get_spSlideCellByType(qvSlideCell eSlideCell, unsigned n) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || spCell->m_eSlideCell != eSlideCell) continue;
    if (n == 0) return spCell;
    --n;
  }
  return {};
}

unsigned QvSlideCanvas::Get_nSlideCellsByType(qvSlideCell eSlideCell) {
  unsigned n = 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (spCell && spCell->m_eSlideCell == eSlideCell) ++n;
  }
  return n;
}

// ---- Grouping -------------------------------------------------------------------------------------

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Group_vspSlideCells(const QvItemVector& vspItems) {
  if (vspItems.empty()) return {};
  const boost::shared_ptr<QvSlideCell> spGroup = Make<QvSlideCell>();
  if (spGroup->m_eSlideCell != QV_SLIDECELL_GROUP) {
    spGroup->m_eSlideCell = QV_SLIDECELL_GROUP;
    spGroup->Set_bModified(true);
  }
  Add_spSlideCell(spGroup);
  for (const boost::shared_ptr<QvItem>& spItem : vspItems) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell) continue;
    QvItem::Remove_spItem(spCell, &m_vspSlideCells);
    spGroup->Add_spSlideCell(spCell);
  }
  return spGroup;
}

unsigned QvSlideCanvas::Ungroup_spSlideCell(const boost::shared_ptr<QvSlideCell>& spGroup, const QvItemVector&) {
  if (!spGroup) return 0;
  const QvItemVector vspMembers = *spGroup->Get_pvspItems(0);
  unsigned nMoved = 0;
  for (const boost::shared_ptr<QvItem>& spMember : vspMembers) {
    if (!spMember) continue;
    spGroup->Del_spSlideCell(spMember);
    Add_spSlideCell(spMember);
    ++nMoved;
  }
  QvItem::Remove_spItem(spGroup, &m_vspSlideCells);
  return nMoved;
}

// ---- Boxes and movie images -----------------------------------------------------------------------

void QvSlideCanvas::UpdateLayoutBBoxes(bool bFrameMeshes) {
  unsigned nWidth = 512, nHeight = 512, nRate = 30;
  QvGenericUtils::Get_nMovieResolution(m_eMovieResolution, &nWidth, &nHeight, &nRate);
  const double w = nWidth, h = nHeight, s = std::min(w, h);
  m_abbox[QV_ITEMBBOX_SCREEN].Set(0.0, w, 0.0, h, 0.0, 0.0);
  // Pads up, down, left, right, as fractions of the shorter side.
  const double x0 = m_fPad_t[2] * s, x1 = w - m_fPad_t[3] * s, y0 = m_fPad_t[1] * s, y1 = h - m_fPad_t[0] * s;
  m_abbox[QV_ITEMBBOX_MOVIE].Set(x0, x1, y0, y1, 0.0, 0.0);
  if (bFrameMeshes) UpdateFrameMeshes();
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell) continue;
    const double cx0 = x0 + spCell->tx0 * (x1 - x0), cx1 = x0 + spCell->tx1 * (x1 - x0);
    const double cy0 = y0 + spCell->ty0 * (y1 - y0), cy1 = y0 + spCell->ty1 * (y1 - y0);
    spCell->Get_pbbox(QV_ITEMBBOX_SCREEN)->Set(cx0, cx1, cy0, cy1, 0.0, 0.0);
    // The cell's fill and vignette follow its new box: made where missing, recoloured otherwise.
    if (bFrameMeshes) spCell->UpdateFrameMeshes();
  }
}

void QvSlideCanvas::Get_fMovieImages(std::vector<boost::shared_ptr<QvImageStl>>& vspImages) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || spCell->Get_spImageMediaEntry_eMedia() != QV_MEDIA_MOVIE) continue;
    const boost::shared_ptr<QvImageStl> spImage = spCell->Get_spTargetProjectImage(QV_MEDIA_MOVIE, true);
    if (spImage && spImage->Get_eImage() == QV_IMAGE_MOVIE) vspImages.push_back(spImage);
  }
}

// UdpateMovieImages: GGENERIC_SLIDE_CANVAS_MOVIES.cpp.

// ---- Layer styles ---------------------------------------------------------------------------------

void QvSlideCanvas::Get_spLayerStyle_Own(QvLayerStyle& style) {
  style.StoreColor(style.m_kColorSlideNb, m_kColorSlideNb);
  style.Store(style.m_eSlideNumberColor, m_eSlideNumberColor);
  style.Store(style.m_eSlideUserTex, m_eSlideUserTex);
}

void QvSlideCanvas::Set_spLayerStyle_Own(QvLayerStyle& style) {
  StoreColor(m_kColorSlideNb, style.m_kColorSlideNb);
  Store(m_eSlideNumberColor, style.m_eSlideNumberColor);
  Set_eSlideUserTex(style.m_eSlideUserTex);
}
