// The slide templates: the page a slide gets from its template (which cells, where, how they look,
// which instrument), the template kept on the slide's canvas, single new cells of every kind and
// their link to the active exercise step, and the template's notation cells laid beside the 3D
// instrument within the step that applies the template.
//
// Sections:
// ---- The template on the canvas ----
// ---- Applying a template ----
// ---- New cells ----
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_NOTATION.h"

namespace {

// Single-precision greys widened to double, as the page colours are kept.
const double s_cWhite[4] = {static_cast<double>(0.9f), static_cast<double>(0.9f), static_cast<double>(0.9f), 1.0};
const double s_cRed[4] = {1.0, 0.0, 0.0, 1.0};
const double s_cBlack[4] = {static_cast<double>(0.1f), static_cast<double>(0.1f), static_cast<double>(0.1f), 1.0};

}  // namespace

// ---- The template on the canvas -------------------------------------------------------------------

boost::shared_ptr<QvSlideCanvas> QvSlide::Get_spSlideCanvas() {
  if (m_avspRoots[QV_SLIDEROOT_SLIDECANVAS].empty()) return ApplySlideTemplate(false);
  return boost::dynamic_pointer_cast<QvSlideCanvas>(m_avspRoots[QV_SLIDEROOT_SLIDECANVAS].front());
}

qvSlideTemplate QvSlide::Get_eSlideTemplate() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  return spCanvas ? spCanvas->m_eSlideTemplate : QV_SLIDETEMPLATE_TITLE_GUITAR;
}

void QvSlide::Set_eSlideTemplate(qvSlideTemplate eTemplate) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  if (!spCanvas || spCanvas->m_eSlideTemplate == eTemplate) return;
  spCanvas->m_eSlideTemplate = eTemplate;
  spCanvas->Set_bModified(true);
}

qvInstrument QvSlide::Get_eSlideTemplateInstrument() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  return spCanvas ? spCanvas->Get_eSlideTemplateInstrument()
                  : QvGenericUtils::Get_eSlideTemplate_To_eInstrument(QV_SLIDETEMPLATE_TITLE_GUITAR);
}

qvSlideTemplate QvSlide::Get_eTargetSlideTemplate() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide ? spSlide->Get_eSlideTemplate() : QV_SLIDETEMPLATE_TITLE_GUITAR;
}

qvSlideNumberColor QvSlide::Get_eSlideNumberColor() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  return spCanvas ? spCanvas->m_eSlideNumberColor : QV_SLIDENUMBERCOLOR_BLACK;
}

qvSlideNumberColor QvSlide::Get_eKeptSlideNumberColor() const {
  const QvItemVector& vspCanvases = m_avspRoots[QV_SLIDEROOT_SLIDECANVAS];
  const boost::shared_ptr<QvSlideCanvas> spCanvas =
      vspCanvases.empty() ? nullptr : boost::dynamic_pointer_cast<QvSlideCanvas>(vspCanvases.front());
  return spCanvas ? spCanvas->m_eSlideNumberColor : QV_SLIDENUMBERCOLOR_BLACK;
}

void QvSlide::Set_eSlideNumberColor(qvSlideNumberColor eColor) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  if (!spCanvas || spCanvas->m_eSlideNumberColor == eColor) return;
  spCanvas->m_eSlideNumberColor = eColor;
  spCanvas->Set_bModified(true);
}

boost::shared_ptr<QvSlideCell> QvSlide::Get_spSlideCell_NOTATION() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  if (!spCanvas) return {};
  for (const boost::shared_ptr<QvItem>& spItem : spCanvas->m_vspSlideCells)
    if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem)) {
      if (QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell())) return spCell;
    }
  return {};
}

// ---- Applying a template --------------------------------------------------------------------------

namespace {

// The three looks of template cells.
enum class qvCellStyle { Text, Notation, Movie };

// One cell of a template: its kind (-1: the notation kind of the template's instrument), text,
// box, look and, for the titles, its alignment and text size.
struct qvTemplateCell {
  int eKind;
  const wchar_t* wszText;
  float afBox[4];
  qvCellStyle eStyle;
  int eTextAlign;  // -1: left as made
  int eTextSize;
};

constexpr int kNotation = -1;

const std::vector<qvTemplateCell>& TemplateCells(qvSlideTemplateType eType, bool bMovie) {
  static const std::vector<qvTemplateCell> s_vTitle = {
      {QV_SLIDECELL_TEXT, L"Title", {0.33f, 0.5f, 0.66f, 0.75f}, qvCellStyle::Text, 1, 18},
      {QV_SLIDECELL_TEXT, L"Subtitle", {0.2f, 0.4f, 0.8f, 0.5f}, qvCellStyle::Text, 1, 14}};
  static const std::vector<qvTemplateCell> s_vMovie = {
      {QV_SLIDECELL_MOVIE_IMAGE, L"Untitled", {0.25f, 0.55f, 0.75f, 1.0f}, qvCellStyle::Movie, -1, 0},
      {kNotation, L"Untitled", {0.0f, 0.25f, 1.0f, 0.6f}, qvCellStyle::Notation, -1, 0},
      {QV_SLIDECELL_TEXT, L"Untitled", {0.0f, 0.85f, 0.25f, 1.0f}, qvCellStyle::Text, -1, 0}};
  static const std::vector<qvTemplateCell> s_vAudio = {
      {kNotation, L"Untitled", {0.0f, 0.15f, 1.0f, 0.5f}, qvCellStyle::Notation, -1, 0},
      {QV_SLIDECELL_TEXT, L"Untitled", {0.0f, 0.85f, 0.4f, 1.0f}, qvCellStyle::Text, -1, 0}};
  if (eType == QV_SLIDETEMPLATETYPE_MOVIE) return s_vMovie;
  return bMovie ? s_vTitle : s_vAudio;
}

qvSlideCell NotationKind(qvInstrument eInstrument) { return QvSlideCellKind::Get_eNotationOf(eInstrument); }

boost::shared_ptr<QvSlideCell> AddTemplateCell(QvSlideCanvas& canvas, qvSlideCell eKind, const qvTemplateCell& cell, float fLift) {
  const bool bMovie = cell.eStyle == qvCellStyle::Movie;
  const double* pcColor = cell.eStyle == qvCellStyle::Text ? s_cWhite : s_cBlack;
  const float fPadSide = bMovie ? 0.025f : 0.0125f;
  return canvas.Add_spSlideCell(0, eKind, cell.wszText, cell.afBox[0], cell.afBox[1] + fLift, cell.afBox[2],
                                cell.afBox[3] + fLift, QV_DRAWINGSHAPE_ROUND_RECTANGLE,
                                bMovie ? QV_DRAWINGFILL_IMAGE : QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_NONE,
                                boost::shared_ptr<QvTrack>(), false, bMovie, bMovie ? 0.72f : 0.9f, fPadSide, fPadSide, 0.025f,
                                0.025f, 0.02f, 0.025f, bMovie ? QV_DRAWINGSHADOW_RADIATE_SHADOW : QV_DRAWINGSHADOW_NONE, 0.09f,
                                pcColor, pcColor);
}

}  // namespace

bool QvSlide::Get_bPlaceholderText(const std::wstring& wszText) {
  // A new cell's own text, and every text a template's cells start with.
  if (wszText == L"Untitled") return true;
  for (const qvSlideTemplateType eType : {QV_SLIDETEMPLATETYPE_MOVIE, QV_SLIDETEMPLATETYPE_TITLE_AUDIO})
    for (const bool bTitle : {false, true})
      for (const qvTemplateCell& cell : TemplateCells(eType, bTitle))
        if (cell.eKind == QV_SLIDECELL_TEXT && wszText == cell.wszText) return true;
  return false;
}

namespace {

// The slide's canvas, remembered for new slides (bRemember), or a new one of the stored choice when
// the slide has none; empty when its canvas root holds something else.
boost::shared_ptr<QvSlideCanvas> CanvasForTemplate(QvSlide& slide, bool bRemember) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  QvItemVector& vspCanvases = slide.m_avspRoots[QV_SLIDEROOT_SLIDECANVAS];
  boost::shared_ptr<QvSlideCanvas> spCanvas =
      vspCanvases.empty() ? nullptr : boost::dynamic_pointer_cast<QvSlideCanvas>(vspCanvases.front());
  if (spCanvas) {
    // New slides follow the slide whose template was applied last.
    if (bRemember) {
      spPreferences->Set_iParameter(L"General.Template", spCanvas->m_eSlideTemplate);
      spPreferences->Set_iParameter(L"General.Resolution", spCanvas->m_eMovieResolution);
    }
    return spCanvas;
  }
  if (!vspCanvases.empty()) return {};
  // The stored choice as the readers take it: a number past the templates is the default's.
  const int eTemplate = spPreferences->Get_ziChoice(L"General.Template");
  const int eResolution = spPreferences->Get_iParameter(L"General.Resolution");
  spCanvas = Make<QvSlideCanvas>(
      static_cast<qvSlideTemplate>(eTemplate >= 0 ? eTemplate : 0),
      static_cast<qvMovieResolution>(eResolution >= 0 && eResolution < QV_MOVIERESOLUTION_COUNT ? eResolution : 0));
  slide.Add(spCanvas, false);
  return spCanvas;
}

// A title cell's alignment and size as its template gives them.
void ApplyTemplateTextLook(QvSlideCell& cell, const qvTemplateCell& tc) {
  if (tc.eTextAlign < 0) return;
  const qvTextAlign eAlign = static_cast<qvTextAlign>(tc.eTextAlign);
  const qvTextSize eSize = static_cast<qvTextSize>(tc.eTextSize);
  if (cell.m_eTextAlign == eAlign && cell.m_eTextSize == eSize) return;
  cell.m_eTextAlign = eAlign;
  cell.m_eTextSize = eSize;
  cell.Set_bModified(true);
}

bool Get_bTitleTemplate(qvSlideTemplate eTemplate) { return eTemplate <= QV_SLIDETEMPLATE_TITLE_BASS; }

// How far up the template lays its titles: over the keyboard, which stands low on the page.
float TitleLift(qvSlideTemplate eTemplate) {
  return Get_bTitleTemplate(eTemplate) && eTemplate == QV_SLIDETEMPLATE_TITLE_KEYBOARD ? 0.15f : 0.0f;
}

qvSlideCell TemplateCellKind(QvSlideCanvas& canvas, const qvTemplateCell& cell) {
  return cell.eKind == kNotation ? NotationKind(canvas.Get_eSlideTemplateInstrument()) : static_cast<qvSlideCell>(cell.eKind);
}

// The template's cells on the canvas, each linked to the active exercise step.
void AddTemplateCells(QvSlide& slide, QvSlideCanvas& canvas, qvSlideTemplate eTemplate) {
  const qvSlideTemplateType eType = QvGenericUtils::Get_eSlideTemplateType(eTemplate);
  const boost::shared_ptr<QvSlide> spThis = boost::dynamic_pointer_cast<QvSlide>(slide.weak_from_this().lock());
  for (const qvTemplateCell& cell : TemplateCells(eType, Get_bTitleTemplate(eTemplate))) {
    const boost::shared_ptr<QvSlideCell> spCell = AddTemplateCell(canvas, TemplateCellKind(canvas, cell), cell, TitleLift(eTemplate));
    ApplyTemplateTextLook(*spCell, cell);
    QvSlide::New_spSlideCell_spExCell(spThis, spCell);
  }
}

// The slide's camera looks at the template's instrument, once the slide asks for it (a new slide,
// a set-up of another instrument): its own scene's camera, never the scene targeted last, which
// may be another slide's. A slide without its scene yet keeps asking.
void FocusSlideCamera(QvSlide& slide, QvSlideCanvas& canvas) {
  const boost::shared_ptr<QvGeometry> spTop = slide.Get_spInstrumentScene();
  if (!slide.m_bTargetMovieNeedsFocusUpdate || !spTop) return;
  // The scene's first camera key is the pose a playback puts the camera back to: left at the
  // former template's, a play turned the camera away from the page's instrument.
  if (const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera()) {
    spCamera->ApplyDefaultFocus(canvas.Get_eSlideTemplateInstrument(), false, spTop);
    spTop->ReSave_CameraGeoPole();
  }
  slide.m_bTargetMovieNeedsFocusUpdate = false;
}

// The cells a new layout takes off the page take their exercise cells out of their steps, as a
// deleted cell's go: a set-up of another template listed the former titles beside the new ones in
// the object panel and saved them. The cells keep their links, for an undo that puts them back.
void DropExCells(const QvItemVector& vspCells) {
  for (const boost::shared_ptr<QvItem>& spItem : vspCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    const boost::shared_ptr<QvExCell> spExCell = spCell ? spCell->m_spExCell : nullptr;
    if (const boost::shared_ptr<QvExStep> spStep = spExCell ? spExCell->Get_spParentExStep() : nullptr)
      spStep->Del_spExCell(spExCell);
  }
}

// The canvas's staves and movie pictures, which the template laid across the instrument's place.
std::vector<boost::weak_ptr<QvSlideCell>> TemplateCellsToPlace(const QvSlideCanvas& canvas) {
  std::vector<boost::weak_ptr<QvSlideCell>> vwpCells;
  for (const boost::shared_ptr<QvItem>& spItem : canvas.m_vspSlideCells)
    if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem)) {
      if (QvSlideCellKind::Of(spCell->Get_eSlideCell()).bLaidAcrossInstrument) vwpCells.push_back(spCell);
    }
  return vwpCells;
}

}  // namespace

boost::shared_ptr<QvSlideCanvas> QvSlide::ApplySlideTemplate(bool bUpdateInstrument, bool bRemember) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = CanvasForTemplate(*this, bRemember);
  if (!spCanvas) return {};
  const QvItemVector vspOldCells = spCanvas->m_vspSlideCells;
  spCanvas->m_vspSlideCells.clear();
  DropExCells(vspOldCells);
  const qvSlideTemplate eTemplate = spCanvas->m_eSlideTemplate;
  // While a file is read the page comes from the file: its cells would only give way to the file's,
  // and their exercise links would stay behind in the step.
  if (eTemplate >= 0 && eTemplate < QV_SLIDETEMPLATE_COUNT && QvItem::m_bGenDefaultChildren)
    AddTemplateCells(*this, *spCanvas, eTemplate);
  // The score of the slide shows the rows its new template asks for.
  if (const boost::shared_ptr<QvNotation> spNotation = Get_spSlideMedia_NOTATION())
    spNotation->Set_bNotationRows_FromSlideTemplate(boost::dynamic_pointer_cast<QvSlide>(weak_from_this().lock()));
  spCanvas->UpdateLayoutBBoxes(true);
  UpdateChildrenIds();
  Retarget_CellKeys(vspOldCells, spCanvas->m_vspSlideCells);
  if (bUpdateInstrument) UpdateGeoInstrument();
  FocusSlideCamera(*this, *spCanvas);
  m_vwpTemplateNotation.clear();
  if (QvItem::m_bGenDefaultChildren) {
    m_vwpTemplateNotation = TemplateCellsToPlace(*spCanvas);
    PlaceTemplateNotation_ClearOfInstrument();
  }
  return spCanvas;
}

// Left on the cell taken away, a key was saved driving no cell of any page, and read back driving
// nothing.
void QvSlide::Retarget_CellKeys(const QvItemVector& vspOld, const QvItemVector& vspNew) {
  const boost::shared_ptr<QvGeometry> spScene = Get_spSlideMedia_GEOMETRY();
  if (!spScene || vspOld.empty() || vspNew.empty()) return;
  for (const boost::shared_ptr<QvItem>& spItem : spScene->m_avspRoots[QV_GEOROOT_KEYFRAME]) {
    const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::dynamic_pointer_cast<QvGeoKeyframe>(spItem);
    const boost::shared_ptr<QvItem> spDriven = spKeyframe ? spKeyframe->Get_spItemToDrive() : nullptr;
    const auto it = spDriven ? std::find(vspOld.begin(), vspOld.end(), spDriven) : vspOld.end();
    if (it == vspOld.end() || std::find(vspNew.begin(), vspNew.end(), spDriven) != vspNew.end()) continue;
    const std::size_t zi = static_cast<std::size_t>(it - vspOld.begin());
    const boost::shared_ptr<QvItem> spHeir = zi < vspNew.size() ? vspNew[zi] : vspNew.front();
    if (!spHeir) continue;
    if (spHeir->Get_nGeoChannels() == 0) QvItem::GeoChannels_Move(spDriven, spHeir);
    spKeyframe->Set_spItemToDrive(spHeir);
    spHeir->GeoChannels_Update(QV_CHANNELOP_RECORD, spKeyframe->Get_fTime(), spKeyframe);
    spScene->Set_bModified(true);
  }
}


namespace {

// Whether the item's channels hold a key at time 0.
bool Get_bStartKey(QvItem& item) {
  const std::vector<boost::shared_ptr<QvGeoChannel>>* pvspChannels = item.Get_pvspGeoChannels();
  return pvspChannels && std::any_of(pvspChannels->begin(), pvspChannels->end(), [](const boost::shared_ptr<QvGeoChannel>& sp) {
           return sp && sp->Get_spGeoPole_ByKey(0.0);
         });
}

}  // namespace

bool QvSlide::PlaceTemplateNotation_ClearOfInstrument() {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  std::array<double, 4> afInstrument{};
  if (m_vwpTemplateNotation.empty() || !spCanvas || !Get_bInstrumentPageBox(afInstrument.data())) return false;
  const std::vector<boost::weak_ptr<QvSlideCell>> vwpCells = std::exchange(m_vwpTemplateNotation, {});
  bool bMoved = false;
  // The staves first, beside the instrument; the movie cells then where they hide neither it nor
  // the staves (a movie template's picture stood over the guitar's neck).
  std::vector<boost::shared_ptr<QvSlideCell>> vspMovies;
  for (const boost::weak_ptr<QvSlideCell>& wpCell : vwpCells) {
    const boost::shared_ptr<QvSlideCell> spCell = wpCell.lock();
    // Still on this page: a file read since has put its own cells in their place.
    if (!spCell || std::find(spCanvas->m_vspSlideCells.begin(), spCanvas->m_vspSlideCells.end(), spCell) ==
                       spCanvas->m_vspSlideCells.end())
      continue;
    if (spCell->Get_eSlideCell() == QV_SLIDECELL_MOVIE_IMAGE) {
      vspMovies.push_back(spCell);
      continue;
    }
    std::array<double, 4> afBox{};
    if (!QvSlideCanvas::Get_bBoxBeside({spCell->tx0, spCell->ty0, spCell->tx1, spCell->ty1}, afInstrument, &afBox)) continue;
    spCell->tx0 = afBox[0], spCell->ty0 = afBox[1], spCell->tx1 = afBox[2], spCell->ty1 = afBox[3];
    // The scene's start key of the cell holds the template's box, which entering the slide would
    // give back: it takes the new one (a cell never recorded has no key to follow).
    if (Get_bStartKey(*spCell)) spCell->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, boost::shared_ptr<QvGeoKeyframe>());
    spCell->Set_bModified(true);
    bMoved = true;
  }
  for (const boost::shared_ptr<QvSlideCell>& spCell : vspMovies) {
    if (!spCanvas->PlaceApart(*spCell, {afInstrument})) continue;
    if (Get_bStartKey(*spCell)) spCell->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, boost::shared_ptr<QvGeoKeyframe>());
    spCell->Set_bModified(true);
    bMoved = true;
  }
  if (bMoved) spCanvas->UpdateLayoutBBoxes(true);
  return bMoved;
}

namespace {

std::array<double, 4> CellBox(const QvSlideCell& cell) {
  return {std::min(cell.tx0, cell.tx1), std::min(cell.ty0, cell.ty1), std::max(cell.tx0, cell.tx1),
          std::max(cell.ty0, cell.ty1)};
}

// The cell's box as it stands, for putting it back.
std::array<double, 4> RawBox(const QvSlideCell& cell) { return {cell.tx0, cell.ty0, cell.tx1, cell.ty1}; }

bool Get_bBoxesMeet(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// The cell moved from one box to another, its start key (the pose entering the slide gives it)
// moved with it: each edge's pole at time 0 by as much as that edge moved. A text cell's key keeps
// the box its template laid, which the fit to its text narrows round the same centre: recorded
// from the box, the key lost the template's, and the undo of the move (a switch of instrument, a
// new scene put the cells clear of it) left it lost.
void PutCellBox(QvSlideCell& cell, const std::array<double, 4>& afFrom, const std::array<double, 4>& afTo) {
  cell.tx0 = afTo[0], cell.ty0 = afTo[1], cell.tx1 = afTo[2], cell.ty1 = afTo[3];
  cell.Move_StartKeyWithBox(afFrom);
  cell.Set_bModified(true);
}

// Whether the cell stands where its page's template laid it, as the template made it and no one
// moved it since: one of the template's cells of its kind has its centre there (a text cell's box is
// fitted again to its lines round its centre).
bool Get_bAtTemplatePlace(QvSlideCanvas& canvas, const QvSlideCell& cell) {
  const qvSlideTemplate eTemplate = canvas.m_eSlideTemplate;
  if (eTemplate < 0 || eTemplate >= QV_SLIDETEMPLATE_COUNT) return false;
  const std::array<double, 4> afBox = RawBox(cell);
  const double fLift = TitleLift(eTemplate);
  for (const qvTemplateCell& tc : TemplateCells(QvGenericUtils::Get_eSlideTemplateType(eTemplate), Get_bTitleTemplate(eTemplate))) {
    if (TemplateCellKind(canvas, tc) != cell.Get_eSlideCell()) continue;
    if (std::abs(afBox[0] + afBox[2] - tc.afBox[0] - tc.afBox[2]) <= 1e-3 &&
        std::abs(afBox[1] + afBox[3] - tc.afBox[1] - tc.afBox[3] - 2.0 * fLift) <= 1e-3)
      return true;
  }
  return false;
}

bool Get_bOnPage(const QvSlideCanvas& canvas, const boost::shared_ptr<QvSlideCell>& spCell) {
  return std::find(canvas.m_vspSlideCells.begin(), canvas.m_vspSlideCells.end(), spCell) != canvas.m_vspSlideCells.end();
}

// The cells an earlier switch moved, where it put them still, back where they were when the
// instrument now shown (eShown, its page box afInstrument) leaves that place free; the others'
// record is dropped (the user moved the cell since, or it left the page). The record keeps the
// moves that stand; the moves back made are returned.
std::vector<QvSlide::qvCellMove> PutBackMovedCells(const QvSlideCanvas& canvas, const std::array<double, 4>& afInstrument,
                                                   int eShown, std::vector<QvSlide::qvCellMove>& vRecord) {
  std::vector<QvSlide::qvCellMove> vMoves, vKept;
  for (auto it = vRecord.rbegin(); it != vRecord.rend(); ++it) {
    const QvSlide::qvCellMove& move = *it;
    // Where it was put: its centre (a text cell's box is fitted again to its lines round it).
    if (!move.spCell || !Get_bOnPage(canvas, move.spCell)) continue;
    const std::array<double, 4> afNow = RawBox(*move.spCell);
    if (std::abs(afNow[0] + afNow[2] - move.afTo[0] - move.afTo[2]) > 1e-4 ||
        std::abs(afNow[1] + afNow[3] - move.afTo[1] - move.afTo[3]) > 1e-4)
      continue;
    const std::array<double, 4> afBack = {std::min(move.afFrom[0], move.afFrom[2]), std::min(move.afFrom[1], move.afFrom[3]),
                                          std::max(move.afFrom[0], move.afFrom[2]), std::max(move.afFrom[1], move.afFrom[3])};
    // Or the instrument it stood with there is back.
    const bool bWithBack = move.eWith >= 0 && move.eWith == eShown;
    if (!bWithBack && Get_bBoxesMeet(afBack, afInstrument)) {
      vKept.insert(vKept.begin(), move);
      continue;
    }
    PutCellBox(*move.spCell, move.afTo, move.afFrom);
    vMoves.push_back({move.spCell, move.afTo, move.afFrom, -1});
  }
  vRecord = vKept;
  return vMoves;
}

// The page's cells the instrument lies under, to be moved clear of it: the staves apart from the
// others. Backgrounds (half the page or more) and groups stay, and so does a cell over the former
// instrument too (pafFormer) that the teacher placed there: not one of the template's still
// waiting (vwpWaiting) nor, when the instrument now shown (eShown) is not the template's own,
// standing where the template laid it.
void CellsUnderInstrument(QvSlideCanvas& canvas, const std::array<double, 4>& afInstrument, qvInstrument eShown,
                          const std::array<double, 4>* pafFormer, const std::vector<boost::weak_ptr<QvSlideCell>>& vwpWaiting,
                          std::vector<boost::shared_ptr<QvSlideCell>>& vspNotation,
                          std::vector<boost::shared_ptr<QvSlideCell>>& vspOthers) {
  for (const boost::shared_ptr<QvItem>& spItem : canvas.m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    // A group's box is its cells': they keep theirs.
    if (!spCell || spCell->Get_eSlideCell() == QV_SLIDECELL_GROUP) continue;
    const std::array<double, 4> afBox = CellBox(*spCell);
    if ((afBox[2] - afBox[0]) * (afBox[3] - afBox[1]) >= 0.5 || !Get_bBoxesMeet(afBox, afInstrument)) continue;
    // A cell over the former instrument stays where it stands, unless it is a template's cell
    // still waiting for the instrument's place (the slide was made with the Timeline the work view)
    // or one the template laid over it and nobody moved, now that another instrument than the
    // template's shows (a title over the guitar's body, which the keyboard's keys then lay under;
    // over the template's own instrument it stands as laid).
    const bool bWaiting = std::any_of(vwpWaiting.begin(), vwpWaiting.end(),
                                      [&](const boost::weak_ptr<QvSlideCell>& wp) { return wp.lock() == spCell; });
    const bool bLaidForAnother = eShown != canvas.Get_eSlideTemplateInstrument() && Get_bAtTemplatePlace(canvas, *spCell);
    if (pafFormer && !bWaiting && Get_bBoxesMeet(afBox, *pafFormer) && !bLaidForAnother) continue;
    (QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell()) ? vspNotation : vspOthers).push_back(spCell);
  }
}

// The template's cells laid for another instrument than the one shown (bAnother) move as one
// block, so that a title that must leave the keyboard's keys does not land under its subtitle: the
// ones the instrument lies under (from vspOthers) with the template's other cells still where it
// laid them, to a free place of their joint box at its size. Those moved leave vspOthers and join
// vMoves; where there is no such place each goes its own way after.
void MoveTemplateCellsTogether(QvSlideCanvas& canvas, const std::array<double, 4>& afInstrument, bool bAnother,
                               std::vector<boost::shared_ptr<QvSlideCell>>& vspOthers, int eFormer,
                               std::vector<QvSlide::qvCellMove>& vMoves) {
  if (!bAnother) return;
  std::vector<boost::shared_ptr<QvSlideCell>> vspBlock;
  for (const boost::shared_ptr<QvSlideCell>& spCell : vspOthers)
    if (Get_bAtTemplatePlace(canvas, *spCell)) vspBlock.push_back(spCell);
  if (vspBlock.empty()) return;
  for (const boost::shared_ptr<QvItem>& spItem : canvas.m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || spCell->Get_eSlideCell() == QV_SLIDECELL_GROUP) continue;
    if (std::find(vspOthers.begin(), vspOthers.end(), spCell) != vspOthers.end()) continue;
    const std::array<double, 4> afBox = CellBox(*spCell);
    if ((afBox[2] - afBox[0]) * (afBox[3] - afBox[1]) >= 0.5 || !Get_bAtTemplatePlace(canvas, *spCell)) continue;
    if (QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell())) continue;
    vspBlock.push_back(spCell);
  }
  if (vspBlock.size() < 2) return;
  std::array<double, 4> afJoint = CellBox(*vspBlock.front());
  std::vector<const QvSlideCell*> vpBlock;
  for (const boost::shared_ptr<QvSlideCell>& spCell : vspBlock) {
    const std::array<double, 4> af = CellBox(*spCell);
    afJoint = {std::min(afJoint[0], af[0]), std::min(afJoint[1], af[1]), std::max(afJoint[2], af[2]),
               std::max(afJoint[3], af[3])};
    vpBlock.push_back(spCell.get());
  }
  std::array<double, 4> afTo = afJoint;
  if (!canvas.PlaceBoxApart(afTo, {afInstrument}, vpBlock)) return;
  // Only at its own size: shrunk, the texts fitted again round their middles could meet.
  if (std::abs((afTo[2] - afTo[0]) - (afJoint[2] - afJoint[0])) > 1e-9 ||
      std::abs((afTo[3] - afTo[1]) - (afJoint[3] - afJoint[1])) > 1e-9)
    return;
  const double dx = afTo[0] - afJoint[0], dy = afTo[1] - afJoint[1];
  for (const boost::shared_ptr<QvSlideCell>& spCell : vspBlock) {
    const std::array<double, 4> afFrom = RawBox(*spCell);
    PutCellBox(*spCell, afFrom, {afFrom[0] + dx, afFrom[1] + dy, afFrom[2] + dx, afFrom[3] + dy});
    vMoves.push_back({spCell, afFrom, RawBox(*spCell), eFormer});
    vspOthers.erase(std::remove(vspOthers.begin(), vspOthers.end(), spCell), vspOthers.end());
  }
}

// The staves beside the instrument, then the other cells where they hide neither it nor the
// staves; each move made joins vMoves, standing with the former instrument eFormer.
void MoveCellsClear(QvSlideCanvas& canvas, const std::array<double, 4>& afInstrument,
                    const std::vector<boost::shared_ptr<QvSlideCell>>& vspNotation,
                    const std::vector<boost::shared_ptr<QvSlideCell>>& vspOthers, int eFormer,
                    std::vector<QvSlide::qvCellMove>& vMoves) {
  for (const boost::shared_ptr<QvSlideCell>& spCell : vspNotation) {
    const std::array<double, 4> afFrom = RawBox(*spCell);
    std::array<double, 4> afTo{};
    if (!QvSlideCanvas::Get_bBoxBeside(CellBox(*spCell), afInstrument, &afTo)) continue;
    PutCellBox(*spCell, afFrom, afTo);
    vMoves.push_back({spCell, afFrom, afTo, eFormer});
  }
  for (const boost::shared_ptr<QvSlideCell>& spCell : vspOthers) {
    const std::array<double, 4> afFrom = RawBox(*spCell);
    if (!canvas.PlaceApart(*spCell, {afInstrument})) continue;
    const std::array<double, 4> afTo = RawBox(*spCell);
    PutCellBox(*spCell, afFrom, afTo);
    vMoves.push_back({spCell, afFrom, afTo, eFormer});
  }
}

}  // namespace

bool QvSlide::Lift_TemplateTextsOver(const QvSlideCell& cell) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  if (!spCanvas) return false;
  const std::array<double, 4> afCell = CellBox(cell);
  std::vector<boost::shared_ptr<QvSlideCell>> vspBlock, vspOthers;
  bool bMeets = false;
  for (const boost::shared_ptr<QvItem>& spItem : spCanvas->m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spEach = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spEach || spEach.get() == &cell) continue;
    const std::array<double, 4> afBox = CellBox(*spEach);
    if ((afBox[2] - afBox[0]) * (afBox[3] - afBox[1]) >= 0.5 && !QvSlideCellKind::Get_bNotation(spEach->Get_eSlideCell()))
      continue;  // a background
    if (spEach->Get_eSlideCell() == QV_SLIDECELL_TEXT && Get_bAtTemplatePlace(*spCanvas, *spEach)) {
      vspBlock.push_back(spEach);
      bMeets = bMeets || Get_bBoxesMeet(afBox, afCell);
    } else {
      vspOthers.push_back(spEach);
    }
  }
  if (!bMeets) return false;
  double fBottom = 1.0, fTop = 0.0;
  for (const boost::shared_ptr<QvSlideCell>& spEach : vspBlock) {
    fBottom = std::min(fBottom, CellBox(*spEach)[1]);
    fTop = std::max(fTop, CellBox(*spEach)[3]);
  }
  const double dy = afCell[3] - fBottom;
  if (dy <= 0.0 || fTop + dy > 1.0 + 1e-9) return false;
  for (const boost::shared_ptr<QvSlideCell>& spEach : vspBlock) {
    std::array<double, 4> afTo = CellBox(*spEach);
    afTo[1] += dy, afTo[3] += dy;
    for (const boost::shared_ptr<QvSlideCell>& spOther : vspOthers)
      if (Get_bBoxesMeet(afTo, CellBox(*spOther))) return false;
  }
  for (const boost::shared_ptr<QvSlideCell>& spEach : vspBlock) {
    const std::array<double, 4> af = RawBox(*spEach);
    PutCellBox(*spEach, af, {af[0], af[1] + dy, af[2], af[3] + dy});
  }
  spCanvas->UpdateLayoutBBoxes(true);
  return true;
}

std::vector<QvSlide::qvCellMove> QvSlide::PlaceCells_ClearOfShownInstrument(int eFormer, const std::array<double, 4>* pafFormer) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  std::array<double, 4> afInstrument{};
  if (!spCanvas || !Get_bInstrumentPageBox(afInstrument.data())) return {};
  std::vector<qvCellMove> vMoves =
      PutBackMovedCells(*spCanvas, afInstrument, static_cast<int>(Get_eInstrument()), m_vInstrumentCellMoves);
  std::vector<boost::shared_ptr<QvSlideCell>> vspNotation, vspOthers;
  CellsUnderInstrument(*spCanvas, afInstrument, Get_eInstrument(), pafFormer, m_vwpTemplateNotation, vspNotation, vspOthers);
  const std::size_t nBack = vMoves.size();
  MoveTemplateCellsTogether(*spCanvas, afInstrument, Get_eInstrument() != spCanvas->Get_eSlideTemplateInstrument(), vspOthers,
                            eFormer, vMoves);
  MoveCellsClear(*spCanvas, afInstrument, vspNotation, vspOthers, eFormer, vMoves);
  m_vInstrumentCellMoves.insert(m_vInstrumentCellMoves.end(), vMoves.begin() + static_cast<std::ptrdiff_t>(nBack), vMoves.end());
  if (!vMoves.empty()) spCanvas->UpdateLayoutBBoxes(true);
  return vMoves;
}

void QvSlide::Put_CellMoves(const std::vector<qvCellMove>& vMoves, bool bBack) {
  if (vMoves.empty()) return;
  // Undone, the last move first: a cell moved twice ends at its first box.
  if (bBack)
    for (auto it = vMoves.rbegin(); it != vMoves.rend(); ++it) PutCellBox(*it->spCell, it->afTo, it->afFrom);
  else
    for (const qvCellMove& move : vMoves) PutCellBox(*move.spCell, move.afFrom, move.afTo);
  if (const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas()) spCanvas->UpdateLayoutBBoxes(true);
}

// ---- New cells ------------------------------------------------------------------------------------

void QvSlide::GrowToItsStaves(const boost::shared_ptr<QvSlideCell>& spCell) {
  // Laid out on the 478-unit height of the page, which the page's drawing scales.
  constexpr float kPage = 478.0f;
  QvSlideCell& cell = *spCell;
  const double fBox = std::fabs(cell.ty1 - cell.ty0), fPads = cell.m_fPad_t[0] + cell.m_fPad_t[1];
  const qvNotationCellLayout layout =
      Lay_OutNotationCell(QvLibrary::Get_spTargetNotation(), spCell, QvGenericUtils::Get_eSlideCell_To_eInstrument(cell.m_eSlideCell),
                          kPage, static_cast<float>((fBox - fPads) * kPage));
  const double fNeed = std::min(1.0, layout.fContentCy / kPage + fPads);
  if (layout.fContentCy <= 0.0f || fNeed <= fBox) return;
  const double cy = std::clamp(0.5 * (cell.ty0 + cell.ty1), fNeed / 2.0, 1.0 - fNeed / 2.0);
  const bool bUp = cell.ty0 <= cell.ty1;
  cell.ty0 = bUp ? cy - fNeed / 2.0 : cy + fNeed / 2.0;
  cell.ty1 = bUp ? cy + fNeed / 2.0 : cy - fNeed / 2.0;
}

boost::shared_ptr<QvSlideCell> QvSlide::New_spSlideCell(int eSlideCell, int iValue) {
  if (eSlideCell < 0 || eSlideCell >= QV_SLIDECELL_COUNT) return {};
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  if (!spCanvas) return {};
  const qvSlideCell eKind = static_cast<qvSlideCell>(eSlideCell);
  const QvSlideCellKind& kind = QvSlideCellKind::Of(eKind);
  const bool bSolid = kind.bSolidFill;
  const double* pcColor =
      kind.eNewInk == QV_NEWCELLINK_RED ? s_cRed : kind.eNewInk == QV_NEWCELLINK_WHITE ? s_cWhite : s_cBlack;
  float afBox[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  spCanvas->Get_fNewCellBBox(eKind, afBox[0], afBox[1], afBox[2], afBox[3]);
  const boost::shared_ptr<QvSlideCell> spCell = Make<QvSlideCell>(
      eKind, L"Untitled", afBox[0], afBox[1], afBox[2], afBox[3],
      eKind == QV_SLIDECELL_SHAPE ? static_cast<qvDrawingShape>(iValue) : QV_DRAWINGSHAPE_ROUND_RECTANGLE,
      bSolid ? QV_DRAWINGFILL_SOLID : QV_DRAWINGFILL_IMAGE, QV_DRAWINGFILL_NONE, boost::shared_ptr<QvTrack>(), false, true, 0.9f,
      0.025f, 0.025f, 0.025f, 0.025f, 0.02f, 0.025f, QV_DRAWINGSHADOW_NONE, 0.09f, pcColor, pcColor);
  spCell->Set_spParentItem(spCanvas);
  if (kind.eVariant == QV_SLIDECELLVARIANT_POINTER) {
    // A new pointer looks like the one last edited, but is of the variant its create asked for.
    spCell->Apply_PointerPreferences();
    spCell->Set_iVariant(iValue);
    spCell->Rebuild_Variant(true);
  } else if (kind.eVariant == QV_SLIDECELLVARIANT_TABLE) {
    spCell->Apply_TablePreferences();
    if (iValue == QV_SLIDETABLE_CIRCLE_OF_FIFTHS) {
      const QvScopeNoModifiedFlag noMarks;
      spCell->m_eTableShape = QV_TABLESHAPE_CIRCULAR;
    }
    spCell->Update_TABLE(static_cast<qvSlideTable>(iValue), QV_TABLETONIC_C, static_cast<qvTableMode>(1),
                         QV_NOTE_PITCHCLASS_C, QV_SCALE_MAJOR, QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, true);
  } else if (kind.b2DInstrument) {
    // A new 2D instrument looks like the one last edited, as tables and pointers do.
    spCell->Apply_2dInstrPreferences();
    spCell->Update_2DINSTR_BBOX_t();
  } else if (QvSlideCellKind::Get_bNotation(eKind)) {
    GrowToItsStaves(spCell);
  }
  // Cells made one after the other would otherwise share the page's middle (a table and a 2D
  // instrument are proposed the same box), each hiding the one beneath; and the 3D instrument in
  // the page's middle hid one placed over it, on every slide.
  // Nor does one ever go over the slide's number at the foot of the page (a second text cell of a
  // Title + Keyboard page lay over it, and so did its new staves, where no place was free).
  std::vector<std::array<double, 4>> vKeepClear, vNeverCover;
  std::array<double, 4> afInstrument{}, afNumber{};
  if (Get_bInstrumentPageBox(afInstrument.data())) vKeepClear.push_back(afInstrument);
  if (Get_bSlideNumberPageBox(afNumber.data())) vNeverCover.push_back(afNumber);
  spCanvas->PlaceApart(*spCell, vKeepClear, vNeverCover);
  spCanvas->Add_spSlideCell(spCell);
  spCanvas->UpdateChildrenIds();
  // A picture or a shape shows its look by its frame meshes, made for the box it was given when it
  // is next drawn; else only the next layout of the whole page made them.
  if (kind.bFramed) spCell->UpdateFrameMeshes();
  spCanvas->m_bNeedsPreviewRefresh = true;
  New_spSlideCell_spExCell(boost::dynamic_pointer_cast<QvSlide>(weak_from_this().lock()), spCell);
  Set_bModified(true);
  return spCell;
}

boost::shared_ptr<QvExCell> QvSlide::New_spSlideCell_spExCell(const boost::shared_ptr<QvSlide>& spSlide,
                                                              const boost::shared_ptr<QvSlideCell>& spCell) {
  if (!spSlide || !spCell) return {};
  const boost::shared_ptr<QvExStep> spStep = spSlide->Get_spActiveExStep();
  if (!spStep) return {};
  const boost::shared_ptr<QvExCell> spExCell = Make<QvExCell>(spCell->Get_eCreatedSlideCell());
  spStep->Add_spExCell(spExCell);
  spExCell->Set_spSlideCell_GENERATED(spCell);
  if (spCell->m_spExCell != spExCell) {
    spCell->m_spExCell = spExCell;
    spCell->Set_bModified(true);
  }
  // The object panel selects it once the create it asked for is done.
  QvControllerObjectPanel::Get_spControllerObjectPanel()->Set_spCreatedExCell(spExCell);
  return spExCell;
}

bool QvSlide::Follow_eInstrument(qvInstrument eInstrument) {
  if (!QvInstrumentKind::Get_bSlideInstrument(eInstrument)) return false;
  // Only a change of instrument switches: the reverse lookup gives a Title slide the Audio template,
  // so a guitar tab set up on a Title + Guitar slide made it an Audio + Guitar one unasked.
  if (Get_eSlideTemplateInstrument() == eInstrument) return false;
  const boost::shared_ptr<QvSlide> spThis = boost::dynamic_pointer_cast<QvSlide>(weak_from_this().lock());
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  const boost::shared_ptr<QvSlideCell> spText = spCanvas ? spCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
  const qvSlideTemplate eCurrent = Get_eSlideTemplate();
  const qvSlideTemplate eWanted =
      QvGenericUtils::Get_eSlideTemplate(QvGenericUtils::Get_eSlideTemplateType(eCurrent), eInstrument);
  if (eWanted == eCurrent) return false;
  const boost::shared_ptr<QvNotation> spNotation = Get_spSlideMedia_NOTATION();
  {
    const QvScopeSlideCell keepText(spText);
    const QvOSDependentProgress progress(L"Switching Instrument...");
    Set_eSlideTemplate(eWanted);
    ApplySlideTemplate(true);
    if (spNotation) {
      spNotation->KeepValidActiveStaffGroup(eWanted);
      QvBarEntry::s_bNeedsUpdate = true;
      QvBarEntry::Update_vBarEntries(spThis, spNotation);
    }
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_GEOMETRY_PREVIEW, 0);
  }
  // The template makes new cells: its first Text cell takes the kept one's content.
  const boost::shared_ptr<QvSlideCanvas> spNewCanvas = Get_spSlideCanvas();
  const boost::shared_ptr<QvSlideCell> spNewText =
      spNewCanvas ? spNewCanvas->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0) : nullptr;
  if (spText && spNewText && spNewText != spText) spNewText->Assign(spText);
  if (const boost::shared_ptr<QvSlideCell> spNotationCell = spNewCanvas ? spNewCanvas->Get_spNotationSlideCell() : nullptr)
    QvLibrary::SelectAfterCreation(spNotationCell, true, false);
  return true;
}
