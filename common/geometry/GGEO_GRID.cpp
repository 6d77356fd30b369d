// The grid's settings, copies, corners, drawing, snapping and inspector.
//
// Sections:
// ---- Drawing ----
// ---- Snapping ----
// ---- Inspector ----
#include "geometry/GGEO_GRID.h"

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

// The same four values are written out again under kGridDefaults in ApplyInspectorPageEntry, so
// change both together.
QvGrid::QvGrid() : QvGrid(500.0, 50, 2, 500) {}

// Describes the grid by its whole size and counts. The unit fields are filled in from them, with
// the size cut to a whole number: 12.7 gives 12 units.
QvGrid::QvGrid(double fSize, int nLines, int nAccents, int nSnaps)
    : QvItem(QV_ITEMTYPE_GRID),
      m_fSize(fSize),
      m_nLines(nLines),
      m_nAccents(nAccents),
      m_nSnaps(nSnaps),
      m_fUnitSize(1.0f),
      m_fUnitSnapSize(0.5f),
      m_nUnits(static_cast<int>(fSize)),
      m_nUnitAccents(nAccents),
      m_eRefColor(QV_COLORINDEX_GRAY),
      m_eAccentColor(QV_COLORINDEX_BLACK) {
  // The world size belongs to no single grid: constructing a grid here replaces the value left by
  // an earlier one.
  QvItem::m_systemInfo.m_fWorldSize = fSize;
}

// Describes the grid by units, and its size becomes the unit count. The line and accent counts
// stay zero, so DrawLines draws just one edge line in each direction.
QvGrid::QvGrid(float fUnitSize, float fUnitSnapSize, unsigned nUnits, unsigned nUnitAccents)
    : QvItem(QV_ITEMTYPE_GRID),
      m_fSize(static_cast<double>(nUnits)),
      m_nLines(0),
      m_nAccents(0),
      m_nSnaps(0),
      m_fUnitSize(fUnitSize),
      m_fUnitSnapSize(fUnitSnapSize),
      m_nUnits(static_cast<int>(nUnits)),
      m_nUnitAccents(static_cast<int>(nUnitAccents)),
      m_eRefColor(QV_COLORINDEX_GRAY),
      m_eAccentColor(QV_COLORINDEX_BLACK) {
  QvItem::m_systemInfo.m_fWorldSize = m_fSize;
}

// The source is a non-const reference, so a temporary cannot be copied this way. The settings come
// from CopySettings alone, and the shared world size is not written.
QvGrid::QvGrid(QvGrid& source) : QvItem(QV_ITEMTYPE_GRID) { CopySettings(source); }

QvGrid& QvGrid::operator=(QvGrid& source) {
  if (this != &source) CopySettings(source);
  return *this;
}

// Serves both the copy constructor and assignment, so a new setting has to be added here or copies
// will miss it. The boxes in m_bbox are not copied here.
void QvGrid::CopySettings(const QvGrid& source) {
  m_fSize = source.m_fSize;
  m_nLines = source.m_nLines;
  m_nAccents = source.m_nAccents;
  m_nSnaps = source.m_nSnaps;
  m_fUnitSize = source.m_fUnitSize;
  m_fUnitSnapSize = source.m_fUnitSnapSize;
  m_nUnits = source.m_nUnits;
  m_nUnitAccents = source.m_nUnitAccents;
  m_eRefColor = source.m_eRefColor;
  m_eAccentColor = source.m_eAccentColor;
}

boost::shared_ptr<QvItem> QvGrid::Get_spNewCopy() { return NewCopy_As<QvGrid>(); }

// The result is false just for a null pointer. An item of another type changes nothing and still
// gives true.
bool QvGrid::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvGrid> spGrid = boost::dynamic_pointer_cast<QvGrid>(spItem)) *this = *spGrid;
  return true;
}

// Returns a pointer into the grid's own m_bbox, so the caller must not delete it or use it after
// the grid is gone. A kind outside the range gives null.
QvBBox* QvGrid::Get_pbbox(qvItemBBox eKind) {
  const int k = static_cast<int>(eKind);
  if (k < 0 || k >= static_cast<int>(m_bbox.size())) return nullptr;
  return &m_bbox[k];
}

// The corners go round the square in order, centred on the origin. With a size of 500, h is 250
// and the default case runs from (-250, 0, -250) to (-250, 0, 250). Every viewpoint not named here
// gets the floor plane XZ.
void QvGrid::GetCorners(qvViewpoint eViewpoint, QvVector4f avCorners[4]) const {
  const double h = m_fSize * 0.5;
  switch (eViewpoint) {
    case QV_VIEWPOINT_ORTHO_FRONT:
    case QV_VIEWPOINT_ORTHO_BACK:
      avCorners[0].Set(-h, -h, 0.0);
      avCorners[1].Set(h, -h, 0.0);
      avCorners[2].Set(h, h, 0.0);
      avCorners[3].Set(-h, h, 0.0);
      return;
    case QV_VIEWPOINT_ORTHO_LEFT:
    case QV_VIEWPOINT_ORTHO_RIGHT:
      avCorners[0].Set(0.0, -h, -h);
      avCorners[1].Set(0.0, h, -h);
      avCorners[2].Set(0.0, h, h);
      avCorners[3].Set(0.0, -h, h);
      return;
    default:
      avCorners[0].Set(-h, 0.0, -h);
      avCorners[1].Set(h, 0.0, -h);
      avCorners[2].Set(h, 0.0, h);
      avCorners[3].Set(-h, 0.0, h);
      return;
  }
}

// ---- Drawing ----

namespace {

// These values travel through DrawLines as a plain int and are cast back there.
enum qvGridPlane : int { QV_GRIDPLANE_XZ = 0, QV_GRIDPLANE_XY, QV_GRIDPLANE_YZ };

// Must sort the viewpoints as GetCorners does; otherwise Draw_GL would test one plane for
// visibility and draw another.
qvGridPlane PlaneOf(qvViewpoint e) {
  switch (e) {
    case QV_VIEWPOINT_ORTHO_FRONT:
    case QV_VIEWPOINT_ORTHO_BACK:
      return QV_GRIDPLANE_XY;
    case QV_VIEWPOINT_ORTHO_LEFT:
    case QV_VIEWPOINT_ORTHO_RIGHT:
      return QV_GRIDPLANE_YZ;
    default:
      return QV_GRIDPLANE_XZ;
  }
}

// The viewpoint whose corners span the plane.
qvViewpoint ViewpointOf(qvGridPlane e) {
  // The camera viewpoint stands for XZ because GetCorners handles it in its default case.
  return e == QV_GRIDPLANE_XY ? QV_VIEWPOINT_ORTHO_FRONT
                              : e == QV_GRIDPLANE_YZ ? QV_VIEWPOINT_ORTHO_LEFT : QV_VIEWPOINT_CAMERA;
}

void PaletteRgb(qvColorIndex k, float af[3]) {
  af[0] = static_cast<float>(QvColorRgba::fR(k));
  af[1] = static_cast<float>(QvColorRgba::fG(k));
  af[2] = static_cast<float>(QvColorRgba::fB(k));
}

// One line at offset c along the stepping axis of direction A (bA) or B, across the square.
void GridLine(QvGeoLineBatch& kBatch, qvGridPlane e, bool bA, float c, float h, const float af[3]) {
  // p holds the two end points. In the XZ plane with c = 100 and h = 250, direction A runs from
  // (100, 0, -250) to (100, 0, 250), and B from (-250, 0, 100) to (250, 0, 100).
  float p[6];
  switch (e) {
    case QV_GRIDPLANE_XY: {
      const float a[6] = {c, -h, 0, c, h, 0};
      const float b[6] = {-h, c, 0, h, c, 0};
      std::copy(bA ? a : b, (bA ? a : b) + 6, p);
      break;
    }
    case QV_GRIDPLANE_YZ: {
      const float a[6] = {0, c, -h, 0, c, h};
      const float b[6] = {0, -h, c, 0, h, c};
      std::copy(bA ? a : b, (bA ? a : b) + 6, p);
      break;
    }
    default: {
      const float a[6] = {c, 0, -h, c, 0, h};
      const float b[6] = {-h, 0, c, h, 0, c};
      std::copy(bA ? a : b, (bA ? a : b) + 6, p);
      break;
    }
  }
  kBatch.Add3D(af[0], af[1], af[2], 1.0f, p[0], p[1], p[2], p[3], p[4], p[5], 1.0f);
}

}  // namespace

// The offsets are accumulated step by step. A zero count gives no minor lines and, for the
// accents, only the edge line (the steps of a zero count would be infinite).
void QvGrid::DrawLines(int ePlane, const float afMinor[3], const float afAccent[3]) const {
  const qvGridPlane e = static_cast<qvGridPlane>(ePlane);
  const float h = static_cast<float>(m_fSize * 0.5);
  // One draw a colour: the minor lines first, then the accents (one draw when they are alike).
  QvGeoLineBatch kLines(QV_DIMENSION_3D);
  // The offset moves before the first line is added, so the edge at -h is left to the accents. A
  // size of 500 with 50 lines steps by 10 and draws from -240 to 250.
  for (int iDir = 0; iDir < 2; ++iDir) {
    if (m_nLines <= 0) break;
    const float s = static_cast<float>(m_fSize / m_nLines);
    float c = -h;
    for (int i = 1; i <= m_nLines; ++i) {
      c += s;
      GridLine(kLines, e, iDir == 0, c, h, afMinor);
    }
  }
  // m_nAccents is the number of parts the side is divided into, not a spacing in lines: 500 with 2
  // accents gives lines at -250, 0 and 250.
  for (int iDir = 0; iDir < 2; ++iDir) {
    float c = -h;
    GridLine(kLines, e, iDir == 0, c, h, afAccent);
    // Moves on to the other direction rather than leaving the loop, so that one still gets its
    // edge line. It also guards the division below.
    if (m_nAccents <= 0) continue;
    const float s = static_cast<float>(m_fSize / m_nAccents);
    for (int i = 1; i <= m_nAccents; ++i) {
      c += s;
      GridLine(kLines, e, iDir == 0, c, h, afAccent);
    }
  }
}

namespace {

// Judges the whole grid by its four corners for the given viewpoint. Only a visibility result of
// exactly 1 skips the drawing; with bCull false the host is not asked.
bool Culled(const QvGrid& grid, qvViewpoint e, bool bCull) {
  if (!bCull) return false;
  QvVector4f av[4];
  grid.GetCorners(e, av);
  return QvGeoDrawHost::Get_spGeoDrawHost()->GetPtsVisibility(4, av) == 1;
}

}  // namespace

// Draws minor and accent lines alike in black, leaving the grid's two colour settings to
// DrawMapped_GL. The result is true even when the grid was culled, so it does not tell whether
// lines were drawn.
bool QvGrid::Draw_GL(qvViewpoint eViewpoint, bool bCull) {
  if (Culled(*this, eViewpoint, bCull)) return true;
  float afBlack[3];
  PaletteRgb(QV_COLORINDEX_BLACK, afBlack);
  DrawLines(PlaneOf(eViewpoint), afBlack, afBlack);
  return true;
}

bool QvGrid::DrawMapped_GL(int eGridMapMode, bool bCull) {
  // Mode 0 selects XY and any other value XZ; YZ is not reachable from here.
  const qvGridPlane ePlane = eGridMapMode == 0 ? QV_GRIDPLANE_XY : QV_GRIDPLANE_XZ;
  if (Culled(*this, ViewpointOf(ePlane), bCull)) return true;
  float afMinor[3], afAccent[3];
  PaletteRgb(m_eRefColor, afMinor);
  PaletteRgb(m_eAccentColor, afAccent);
  DrawLines(ePlane, afMinor, afAccent);
  return true;
}

// ---- Snapping ----

void QvGrid::Snap3d(int n, QvVector4f* pv) {
  if (!pv) return;
  const double e = Get_fSnapStep();
  auto snap = [e](double v) {
    // trunc rounds towards zero, so the nearest multiple may lie on either side of k, and both
    // neighbours are compared. With a step of 10, 17 has k = 1 and distances 7, 17 and 3, giving
    // 20; -17 has k = -1 and gives -20.
    const double k = std::trunc(v / e);
    const double d0 = std::fabs(v - k * e);
    const double dm = std::fabs(v - (k - 1.0) * e);
    const double dp = std::fabs(v - (k + 1.0) * e);
    // A tie goes away from zero: with a step of 10, 15 becomes 20 and -15 becomes -20.
    if (dp > d0) return dm > d0 ? k * e : (k - 1.0) * e;
    return dm > dp ? (k + 1.0) * e : (k - 1.0) * e;
  };
  for (int i = 0; i < n; ++i) {
    pv[i].m_fX = snap(pv[i].m_fX);
    pv[i].m_fY = snap(pv[i].m_fY);
    pv[i].m_fZ = snap(pv[i].m_fZ);
  }
}

// ---- Inspector ----

namespace {

// One use makes two entries, a label and then its input field, which is why the input fields have
// odd entry numbers.
#define QV_ROW(LABEL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", QV_UICONTROL_INPUT, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}

// The order here fixes the entry numbers listed in the enum below: the four pairs take 0 to 7 and
// the buttons 8 and 9. Adding or moving a row means renumbering the enum.
const qvInspectorRow s_aGridRows[] = {
    QV_ROW(L"Size:", 0),
    QV_ROW(L"nLines:", 1),
    QV_ROW(L"nAccent:", 2),
    QV_ROW(L"nSnaps:", 3),
    {L"Fit Scene", QV_UICONTROL_BUTTON, QV_UIREFRESH_VIEW_SELECTION_BOXES, 5, 2, 8, 10},
    {L"Default Value", QV_UICONTROL_BUTTON, QV_UIREFRESH_VIEW_SELECTION_BOXES, 6, 2, 8, 10},
};

#undef QV_ROW

constexpr int kGridPage = 0;  // "Main", the grid's one page
// The entries of the grid's page.
enum : int {
  kGridSize = 1,     // the grid's size, at least 0.01, shared by the views
  kGridLines = 3,    // the number of lines, at least 1
  kGridAccents = 5,  // every how many lines one is accented, at least 2
  kGridSnaps = 7,    // the snap steps, at least 1
  kGridDefaults = 9  // the button that puts the default values back
};

}  // namespace

bool QvGrid::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  // The page is built just once, on a sheet that has none; later calls only refresh the title and
  // values. It must come before the setters, which address its entries by number.
  if (spSheet->m_nPages == 0)
    spSheet->Add_spPage_FromRows(L"Main", s_aGridRows, static_cast<int>(sizeof(s_aGridRows) / sizeof(s_aGridRows[0])));
  spSheet->m_wszTitle = bMultiple ? L"Multiple Grids" : L"Grid";
  spSheet->SetInspectorPageEntry_f(kGridPage, kGridSize, m_fSize);
  spSheet->SetInspectorPageEntry_i(kGridPage, kGridLines, m_nLines);
  spSheet->SetInspectorPageEntry_i(kGridPage, kGridAccents, m_nAccents);
  spSheet->SetInspectorPageEntry_i(kGridPage, kGridSnaps, m_nSnaps);
  return true;
}

// A size below 0.01 is kept as 0.01, and the shared grid size then takes 0.01 too: the views
// must scale by the grid that is there, not by a size no grid has.
bool QvGrid::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                     boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool /*bSpare*/,
                                     bool /*bFromPanel*/) {
  if (spEntry && ziPage == kGridPage) {
    switch (spEntry->m_ziEntry) {
      case kGridSize:
        // Clamped before it is stored, and the world size then takes the clamped value: an entry
        // of 0 leaves both at 0.01.
        m_fSize = spEntry->m_f < 0.01 ? 0.01 : spEntry->m_f;
        QvItem::m_systemInfo.m_fWorldSize = m_fSize;
        break;
      case kGridLines:
        m_nLines = spEntry->m_i <= 0 ? 1 : spEntry->m_i;
        break;
      case kGridAccents:
        m_nAccents = spEntry->m_i < 2 ? 2 : spEntry->m_i;
        break;
      case kGridSnaps:
        m_nSnaps = spEntry->m_i <= 0 ? 1 : spEntry->m_i;
        break;
      // Restores the size and the three counts, and the shared world size with them; the colours
      // and unit settings stay as they are.
      case kGridDefaults:
        m_fSize = 500.0;
        QvItem::m_systemInfo.m_fWorldSize = 500.0;
        m_nLines = 50;
        m_nAccents = 2;
        m_nSnaps = 500;
        break;
      default:
        break;
    }
  }
  // Writes the stored values back to the sheet, so a field shows what was kept: 0 typed for the
  // lines comes back as 1. This also runs when no entry was given or the page is another one.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
