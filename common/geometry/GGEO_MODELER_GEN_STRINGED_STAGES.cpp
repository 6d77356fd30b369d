// The guitar and bass generator's building stages: body, sound-hole panel, fretboard, neck,
// frets and headstock cap, bridge, saddles and pickups, hardware, strings, tremolo bar and dot
// notes, each a part scene of the instrument filed under its part. The set-up hands them its
// template sets and layout.
//
// A stage whose template sets are missing or too short is skipped quietly: a drawing decides
// which parts a model has, and a model without, say, a tremolo is not an error.
//
// Sections:
// ---- Part scenes and the shared helpers ----
// ---- Body, panel, fretboard, neck, frets and cap ----
// ---- Bridge, saddles and pickups ----
// ---- Hardware ----
// ---- Strings, tremolo bar and dot notes ----
// ---- The stages in order ----
#include "geometry/GGEO_MODELER.h"

#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvSystemInfo.h"

// ---- Part scenes and the shared helpers ----

namespace {

using Set = QvGeoModeler::NuCurveSet;
using CurveP = boost::shared_ptr<QvNuCurve>;
using GeoP = boost::shared_ptr<QvGeometry>;

// The cap rings' scales; the odd values are the single-precision ones widened.
const std::vector<double> kFourStart = {0.01f, 0.5, 0.75, 0.95f};
const std::vector<double> kFourEnd = {0.95f, 0.75, 0.5, 0.01f};
const std::vector<double> kFiveStart = {0.01f, 0.5, 0.75, 0.95f, 0.99f};
const std::vector<double> kFiveEnd = {0.99f, 0.95f, 0.75, 0.5, 0.01f};

// Which curve of a pair the revolving helper turns: the moved side copy, or the top curve.
enum qvRevolvingCurve : int { QV_REVOLVING_SIDE = 0, QV_REVOLVING_TOP = 1 };

constexpr qvRevolvingCurve Curve(qvRevolveAbout eAbout) {
  return eAbout == qvRevolveAbout::TopView ? QV_REVOLVING_TOP : QV_REVOLVING_SIDE;
}

// The path of a tube: a smooth curve through the points, or a polyline.
enum qvGeoTube : int { QV_GEOTUBE_SMOOTH = 0, QV_GEOTUBE_POLYLINE = 1 };
// "General.GeoString": strings as tubes (0) or as plain curves (1).
constexpr int kGeoStringCurve = 1;

QvBBox Box(const CurveP& sp) {
  QvBBox box;
  if (sp) sp->ContributeToBBox(&box);
  return box;
}

struct Extent {
  double xmin, xmax, ymin, ymax, zmin, zmax;
  explicit Extent(const QvBBox& box) { box.Get(&xmin, &xmax, &ymin, &ymax, &zmin, &zmax); }
  double XCentre() const { return xmin + (xmax - xmin) * 0.5; }
  double YMid() const { return ymin + (ymax - ymin) * 0.5; }
};

void Move(const CurveP& sp, double x, double y, double z) {
  QvMatrix4f m(x, y, z, QV_TRANSFORM_TRANSLATION);
  sp->Transform(&m);
}

// The curve's control point (1-based) and its count.
QvVector4f Vertex(const CurveP& sp, int i) {
  QvVector4f v;
  sp->Get_vVertex(&v, i);
  return v;
}
int Points(const CurveP& sp) { return sp ? sp->Get_xpts() : 0; }

// The stem and a suffix of literal letters and numbers: "%i" the next number, "%02i" it in two
// digits at least ("_%02i_%02i" with 3 and 12 gives "_03_12").
std::wstring Suffixed(const std::wstring& wszStem, const char* szFormat, int a, int b = 0) {
  std::wstring wsz = wszStem;
  const int an[2] = {a, b};
  int zi = 0;
  for (const char* p = szFormat; *p; ++p) {
    if (*p != '%') {
      wsz += static_cast<wchar_t>(*p);
      continue;
    }
    const bool bTwo = p[1] == '0' && p[2] == '2';
    p += bTwo ? 3 : 1;  // now at the 'i'
    const int n = zi < 2 ? an[zi++] : 0;
    const std::wstring wszNumber = std::to_wstring(n);
    if (bTwo && n >= 0 && n < 10) wsz += L'0';
    wsz += wszNumber;
  }
  return wsz;
}

std::wstring PartName(qvStringedPart ePart) { return Get_wszStringedPart(ePart); }

GeoP NewPart(const std::wstring& wszName) {
  return Make<QvGeometry>(wszName.c_str(), QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
}

// The instrument takes the part scene as a child, by name (a later scene of the name wins) and in
// its part's list. Renumbering and bounding walk the whole instrument, every vertex of every part
// filed so far, so at each part they grew with parts times vertices: only the first part joins
// with them (the instrument's texture shape is made with it, as ever) and the others join bare.
// No stage reads the instrument's numbers or boxes; the instrument joining the container at the
// finish numbers and bounds the whole tree once, the parts the headstock's tilt moved with it.
void File(QvStringedSetUp& su, qvStringedPart ePart, const GeoP& spPart) {
  su.spInstrument->Add(spPart, su.spInstrument->Get_nItems(QV_GEOROOT_GEOMETRY) == 0);
  su.spInstrument->m_mapNamedGeometries[spPart->Get_wszName()] = spPart;
  su.spInstrument->m_vspStringedParts[ePart].push_back(spPart);
}

CurveP At(const Set& v, std::size_t zi) { return zi < v.size() ? v[zi] : CurveP(); }

// One top profile and one side profile made one part: the top outline pushed up by the side
// profile's height (direction y), or the side profile pushed across the top outline's width.
struct ExtrudeArgs {
  CurveP spTop, spConvex, spSide, spReference;
  QvVector4f vDirection = QvVector4f(0, 1, 0, 0);
  bool bFiveStep = true;
  CurveP spHole;
  double fHoleDepth = 0.0;
  bool bClosedHole = false;
  Set* pvspEmboss = nullptr;
  double fEmbossHeight = 0.0;
};

GeoP GenGeometry_STRINGED_EXTRUDE_SINGLE(qvStringedPart ePart, const std::wstring& wszName, ExtrudeArgs a) {
  const GeoP spPart = NewPart(wszName);
  const Extent bT(Box(a.spTop)), bS(Box(a.spSide)), bR(Box(a.spReference));
  const bool bAlongY = a.vDirection.m_fY == 1.0;
  const double fDepth = bAlongY ? bS.ymax - bS.ymin : bT.zmax - bT.zmin;
  const CurveP spProfile = bAlongY ? a.spTop : a.spSide;
  const double fLift = bS.ymin - bR.ymin;
  const bool bAligned = (a.vDirection.m_fZ == 1.0 && ePart == QV_STRINGEDPART_BRIDGE) || ePart == QV_STRINGEDPART_SIDEMARKER;
  if (bAligned) Move(a.spSide, 0.0, 0.0, bT.zmin - bS.zmin);
  std::vector<double> vStart = a.bFiveStep ? kFiveStart : kFourStart;
  std::vector<double> vEnd = a.bFiveStep ? kFiveEnd : kFourEnd;
  QvVector4f vDirection = a.vDirection;
  const boost::shared_ptr<QvItem> spItem = QvGeoModeler::Get_spGeoModeler()->GenExtrude_single(
      spProfile, a.spConvex, &vDirection, fDepth, 0.0, vStart, vEnd, a.spHole, a.fHoleDepth, a.bClosedHole, a.pvspEmboss,
      a.fEmbossHeight, true, 2, spPart);
  const bool bNeverLifted =
      ePart == QV_STRINGEDPART_HEADSTOCKCAP || ePart == QV_STRINGEDPART_SADDLE || ePart == QV_STRINGEDPART_SIDEMARKER;
  if (spItem && fLift != 0.0 && !bAligned && !bNeverLifted) {
    QvMatrix4f m(0.0, fLift, 0.0, QV_TRANSFORM_TRANSLATION);
    spItem->Transform(&m);
  }
  return spPart;
}

// Each string index's open note is the model's strings' (its tablature staff's): the six-string
// tuning E2 A2 D3 G3 B3 E4 with B1 below it on a seven-string and F#1 and B1 on an eight-string;
// the bass E1 A1 D2 G2. Frets 0 to 24.
bool DotNote(const QvStringedSetUp& su, unsigned s, unsigned nFret, qvNote* peNote) {
  const QvStrings& strings =
      QvInstrumentKind::Get_TabStrings(QvGeoUtils::Get_eInstrumentModel_To_eStaffTab(su.eInstrument, su.ziModel));
  int nNote = 0;
  if (!QvInstrumentKind::Get_bStringed(su.eInstrument) || s >= su.nStrings ||
      !strings.Get_nNote(static_cast<int>(s), nFret, &nNote))
    return false;
  *peNote = static_cast<qvNote>(nNote);
  return true;
}

// One revolved part per top curve. A single side profile serves every top curve (carried to each
// top centre); one profile per top curve keeps its own x. With a string index the parts are that
// string's dot notes: hidden, by fret, with their notes.
void GenGeometry_STRINGED_REV_MULTI(QvStringedSetUp& su, qvStringedPart ePart, const std::wstring& wszName, qvRevolvingCurve eRevolve, Set& vTop,
              Set& vSide, const unsigned* pziString = nullptr) {
  if (vTop.empty() || vSide.empty()) return;
  const std::size_t nTop = vTop.size(), nSide = vSide.size(), m = su.vspSideCopies.size();
  while (vSide.size() < vTop.size()) vSide.push_back(vSide.front()->NewCopy());
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSide, su.vspSideCopies, su.spContainer, nullptr);
  for (std::size_t i = 0; i < nTop; ++i) {
    const CurveP spTop = vTop[i];
    const CurveP spSide = At(su.vspSideCopies, m + i);
    // A part needs both of its curves.
    if (!spTop || !spSide) continue;
    const QvVector4f c = spTop->Get_vBBoxCenterPt();
    const Extent bS(Box(spSide));
    Move(spSide, nTop == nSide ? 0.0 : c.m_fX - bS.xmin, 0.0, c.m_fZ - bS.zmin);
    if (eRevolve == QV_REVOLVING_TOP) {
      const Extent bT(Box(spTop));
      Move(spTop, 0.0, Extent(Box(spSide)).YMid() - bT.YMid(), 0.0);
    }
    const CurveP spTurned = eRevolve == QV_REVOLVING_SIDE ? spSide : spTop;
    if (Points(spTurned) < 2) continue;
    QvVector4f avAxis[2] = {Vertex(spTurned, 1), Vertex(spTurned, Points(spTurned))};
    const GeoP spPart = NewPart(Suffixed(wszName, "%02i", static_cast<int>(i + 1)));
    QvGeoModeler::Get_spGeoModeler()->GenRevolve(avAxis, spTurned, true, spPart);
    spPart->Set_ziIndexWithinPart(static_cast<unsigned>(i));
    File(su, ePart, spPart);
    if (!pziString || *pziString >= su.spInstrument->m_mapDotNotes.size()) continue;
    const unsigned s = *pziString;
    su.spInstrument->m_mapDotNotes[s][static_cast<unsigned>(i)] = spPart;
    if (spPart->m_bVisible) {
      spPart->m_bVisible = false;
      spPart->Set_bModified(true);
    }
    qvNote eNote;
    if (DotNote(su, s, static_cast<unsigned>(i), &eNote)) {
      spPart->Set_eNote(eNote);
      spPart->Set_ziFret(static_cast<unsigned>(i));
      spPart->Set_ziString(s);
    }
  }
}

// One extruded part per top curve, or one part with a convex outline when the pair gives one.
void GenGeometry_STRINGED_EXTRUDE_SINGLE_MULTI(QvStringedSetUp& su, qvStringedPart ePart, const std::wstring& wszName, const QvVector4f& vDirection,
                  Set& vTop, Set& vSide, bool bFiveStep) {
  if (vTop.empty() || vSide.empty()) return;
  const std::size_t m = su.vspSideCopies.size();
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSide, su.vspSideCopies, su.spContainer, nullptr);
  CurveP spConvex;
  if (vSide.size() == 1 && vTop.size() == 2) spConvex = vTop[1];
  if (vSide.size() == 2 && vTop.size() == 1) spConvex = vSide[1];
  const std::size_t n = spConvex ? 1 : vTop.size();
  for (std::size_t i = 0; i < n; ++i) {
    ExtrudeArgs a;
    a.spTop = vTop[i];
    a.spConvex = spConvex;
    a.spSide = m + i < su.vspSideCopies.size() ? su.vspSideCopies[m + i] : su.vspSideCopies[m];
    a.spReference = su.vspSideCopies.front();
    a.vDirection = QvVector4f(vDirection.m_fX, vDirection.m_fY, vDirection.m_fZ, 0.0);
    a.bFiveStep = bFiveStep;
    const GeoP spPart = GenGeometry_STRINGED_EXTRUDE_SINGLE(ePart, Suffixed(wszName, "%02i", static_cast<int>(i + 1)), a);
    spPart->Set_ziIndexWithinPart(static_cast<unsigned>(i));
    File(su, ePart, spPart);
  }
}

// Turns the first surface (else the first mesh) of each of the part's scenes about the pivot, or
// about its own centre when none is given.
void OrientSurfaces(QvStringedSetUp& su, qvStringedPart ePart, const QvVector4f* pvPivot, double ax, double ay, double az) {
  for (const GeoP& spPart : su.spInstrument->m_vspStringedParts[ePart]) {
    if (!spPart) continue;
    boost::shared_ptr<QvItem> spItem =
        spPart->Get_nItems(QV_GEOROOT_SURFACE) ? spPart->Get_spItem(QV_GEOROOT_SURFACE, 0) : boost::shared_ptr<QvItem>();
    if (!spItem && spPart->Get_nItems(QV_GEOROOT_POLYMESH)) spItem = spPart->Get_spItem(QV_GEOROOT_POLYMESH, 0);
    if (!spItem) continue;
    QvVector4f vPivot = pvPivot ? *pvPivot : spItem->Get_vBBoxCenterPt();
    QvVector4f::OrientPts(&vPivot, ax, ay, az, spItem, nullptr);
  }
}

// A tube (or, for a string with "General.GeoString" at Curve, the white polyline itself) along
// the points.
GeoP GenGeometry_STRINGED_TUBE(qvStringedPart ePart, const std::wstring& wszName, std::vector<QvVector4f>& vPts, double fRadius, qvGeoTube eKind) {
  const GeoP spPart = NewPart(wszName);
  QvGeoModeler& modeler = *QvGeoModeler::Get_spGeoModeler();
  boost::shared_ptr<QvItem> spPath;
  if (eKind == QV_GEOTUBE_POLYLINE)
    spPath = modeler.GenLineString(vPts, false, {});
  else if (eKind == QV_GEOTUBE_SMOOTH)
    spPath = modeler.GenCurve(vPts, false, {});
  const CurveP spCurve = boost::dynamic_pointer_cast<QvNuCurve>(spPath);
  if (!spCurve) return spPart;
  if (ePart == QV_STRINGEDPART_STRING && QvItemHost::Get_spItemHost()->Get_iPreference(L"General.GeoString") == kGeoStringCurve) {
    spCurve->Set_eColorIndex(QV_COLORINDEX_WHITE);
    spPart->Add(spCurve, true);
    if (spCurve->m_eShape != QV_CURVESHAPE_POLYGON) {
      spCurve->m_eShape = QV_CURVESHAPE_POLYGON;
      spCurve->Set_bModified(true);
    }
  } else {
    modeler.GenTube(spCurve, fRadius, true, 2, spPart);
  }
  return spPart;
}

// ---- Body, panel, fretboard, neck, frets and cap ----

void BodyStage(QvStringedSetUp& su) {
  if (!su.bOutlines || su.vspSideCopies.size() < 2) return;
  const QvGeoInstrumentRec& rec = s_kGeoInstrument[su.eModel];
  const Set& vTop = su.Set(L"top body");
  Set& vTopHole = su.Set(L"top sound hole");
  const Set& vSideHole = su.Set(L"side sound hole");
  Set& vTopEmboss = su.Set(L"top emboss 1");
  const Set& vSideEmboss = su.Set(L"side emboss");
  ExtrudeArgs body;
  body.spTop = vTop[0];
  body.spConvex = At(vTop, 2);
  body.spSide = su.vspSideCopies[0];
  body.spReference = su.vspSideCopies[0];
  body.bFiveStep = rec.m_bBodyCaps5;
  body.spHole = At(vTopHole, 0);
  body.fHoleDepth = !vTopHole.empty() && !vSideHole.empty() ? Extent(Box(vSideHole[0])).zmax - Extent(Box(vSideHole[0])).zmin : 1.0;
  body.bClosedHole = rec.m_eBodyHole == qvBodyHole::ClosedFloor;
  const bool bEmboss = !vTopEmboss.empty() && !vSideEmboss.empty();
  body.pvspEmboss = bEmboss ? &vTopEmboss : nullptr;
  body.fEmbossHeight = bEmboss ? Extent(Box(vSideEmboss[0])).zmax - Extent(Box(vSideEmboss[0])).zmin : 1.0;
  File(su, QV_STRINGEDPART_BODY, GenGeometry_STRINGED_EXTRUDE_SINGLE(QV_STRINGEDPART_BODY, PartName(QV_STRINGEDPART_BODY), body));

  ExtrudeArgs head;
  head.spTop = vTop[1];
  head.spConvex = At(vTop, 3);
  head.spSide = su.vspSideCopies[1];
  head.spReference = su.vspSideCopies[0];
  head.bFiveStep = rec.m_bHeadstockCaps5;
  File(su, QV_STRINGEDPART_HEADSTOCK, GenGeometry_STRINGED_EXTRUDE_SINGLE(QV_STRINGEDPART_HEADSTOCK, PartName(QV_STRINGEDPART_HEADSTOCK), head));
  if (su.Set(L"side headstock laminate").empty() || su.vspLaminateCopies.empty()) return;
  ExtrudeArgs laminate = head;
  laminate.spSide = su.vspLaminateCopies[0];
  laminate.bFiveStep = true;
  File(su, QV_STRINGEDPART_HSLAMINATE,
       GenGeometry_STRINGED_EXTRUDE_SINGLE(QV_STRINGEDPART_HSLAMINATE, PartName(QV_STRINGEDPART_HSLAMINATE), laminate));
}

void SoundHolePanel(QvStringedSetUp& su) {
  if (su.eModel != QV_GEOINSTRUMENT_TV_S && su.eModel != QV_GEOINSTRUMENT_TV_T) return;
  const Set& vSide = su.Set(L"side sound hole");
  const Set& vTop = su.Set(L"top sound hole");
  if (vSide.empty() || vTop.empty()) return;
  Set vCopies;
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSide, su.vspSideCopies, su.spContainer, &vCopies);
  if (vCopies.empty()) return;
  const Extent bS(Box(vCopies[0])), bT(Box(vTop[0]));
  const QvVector4f c = vTop[0]->Get_vBBoxCenterPt();
  const GeoP spPart = NewPart(PartName(QV_STRINGEDPART_RECTRGBY));
  QvVector4f vCentre(c.m_fX, bS.ymin + (bS.ymax - bS.ymin) * static_cast<double>(-0.15f), c.m_fZ, 1.0);
  // Every later item of this generation takes the panel's colour index too.
  QvItem::m_systemInfo.m_eNewItemColor = QV_COLORINDEX_MAGENTA;
  const double g = 1.05f;
  QvGeoModeler::Get_spGeoModeler()->GenPolyShape(QV_POLYSHAPE_RECT_RGBY, QV_POLYGON_QUADS, &vCentre, 1.0,
                                                 (bT.xmax - bT.xmin) * g, (bT.zmax - bT.zmin) * g, true, true,
                                                 QV_AXISPLANE_XZ, spPart);
  spPart->Set_ziIndexWithinPart(0);
  File(su, QV_STRINGEDPART_RECTRGBY, spPart);
}

// Sections a loft can take: at least four, all of one control-point count. Anything else the
// modeller refuses with an alert; here the template simply has no such part.
bool Loftable(const Set& v) {
  if (v.size() < 4) return false;
  for (const CurveP& sp : v)
    if (!sp || Points(sp) != Points(v[0])) return false;
  return true;
}

void FretboardAndNeck(QvStringedSetUp& su, Set& vFretPathCopies) {
  const Set& vBoard = su.Set(L"cross fretboard 0");
  const Set& vNeck = su.Set(L"cross neck 0");
  const Set& vPaths = su.Set(L"path fret 0");
  if (vBoard.size() < 2 || vNeck.size() < 2 || vPaths.size() < 2) return;
  const GeoP spSections = Make<QvGeometry>(L"CrossSections", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  QvMatrix4f mQuarter(0.0, 90.0, 0.0, QV_TRANSFORM_ROTATION);
  const auto Turned = [&](const Set& vSource, Set& vOut) {
    for (const CurveP& spCurve : vSource) {
      const CurveP spCopy = spCurve->NewCopy();
      spCopy->Transform(&su.mSidePivot);
      vOut.push_back(spCopy);
      const QvVector4f c = spCopy->Get_vBBoxCenterPt();
      QvMatrix4f m = QvMatrix4f(c.m_fX, c.m_fY, c.m_fZ, QV_TRANSFORM_TRANSLATION) * mQuarter *
                     QvMatrix4f(-c.m_fX, -c.m_fY, -c.m_fZ, QV_TRANSFORM_TRANSLATION);
      spCopy->Transform(&m);
      spSections->Add(spCopy, true);
      spCopy->Set_eColorIndex(QV_COLORINDEX_GREEN);
    }
  };
  const auto Loft = [&](qvStringedPart ePart, Set& vSections) {
    if (!Loftable(vSections)) return;
    std::vector<double> vStart = kFiveStart, vEnd = kFiveEnd;
    QvGeoModeler& modeler = *QvGeoModeler::Get_spGeoModeler();
    const boost::shared_ptr<QvNuSurf> spSurface =
        boost::dynamic_pointer_cast<QvNuSurf>(modeler.GenExtrude_multi_direct(vSections, {}, vStart, vEnd, 2, {}));
    if (!spSurface) return;
    const GeoP spPart = NewPart(PartName(ePart));
    modeler.GenExtract_SurfacePolyMesh(spSurface, 2, 2, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, false, spPart);
    File(su, ePart, spPart);
  };
  Set vBoardSections, vNeckSections;
  Turned(vBoard, vBoardSections);
  Loft(QV_STRINGEDPART_FRETBOARD, vBoardSections);
  Turned(vNeck, vNeckSections);
  Loft(QV_STRINGEDPART_NECK, vNeckSections);
  Turned(vPaths, vFretPathCopies);
  // Bare, as the side copies' scenes join the container (CopyTransform_SideCurves).
  su.spContainer->Add(spSections, false);
}

// Each fret wire follows the first fret path blended towards the last by its place between the
// first and the last fret, at its own fret's x.
void Frets(QvStringedSetUp& su, const Set& vFretPathCopies) {
  const Set& vCross = su.Set(L"cross frets");
  const Set& vTop = su.Set(L"top frets");
  if (vCross.empty() || vTop.size() < 8 || su.Set(L"path fret 0").empty() || vFretPathCopies.empty()) return;
  const CurveP spFirst = vFretPathCopies.front(), spLast = vFretPathCopies.back();
  // The blend reads every control point of both paths, and needs a span to divide by.
  if (Points(spFirst) != Points(spLast) || Points(spFirst) < 2) return;
  const float x0 = static_cast<float>(Extent(Box(vTop.front())).XCentre());
  const float fSpan = static_cast<float>(Extent(Box(vTop.back())).XCentre()) - x0;
  if (fSpan == 0.0f) return;
  const double fRadius = 0.5 * Box(vCross[0]).Get_fLargestSize();
  for (std::size_t j = 0; j < vTop.size(); ++j) {
    const CurveP spPath = spFirst->NewCopy();
    const float xj = static_cast<float>(Extent(Box(vTop[j])).XCentre());
    const double t = static_cast<double>((xj - x0) / fSpan);
    for (int k = 1; k <= Points(spPath); ++k) {
      const QvVector4f p = Vertex(spFirst, k), q = Vertex(spLast, k);
      QvVector4f r = p.Lerp(t, &q);
      r.m_fW = 1.0;
      r.m_fX = xj;
      spPath->Set_vVertex(&r, k);
    }
    const GeoP spPart = NewPart(Suffixed(PartName(QV_STRINGEDPART_FRET), "%02i", static_cast<int>(j + 1)));
    std::vector<double> vStart = {0.01f, 0.9f}, vEnd = {0.9f, 0.01f};
    QvGeoModeler::Get_spGeoModeler()->GenTube(spPath, fRadius, vStart, vEnd, true, 2, spPart);
    File(su, QV_STRINGEDPART_FRET, spPart);
  }
}

void HeadstockCap(QvStringedSetUp& su) {
  const Set& vTop = su.Set(L"top cap headstock");
  const Set& vSide = su.Set(L"side cap headstock");
  if (vTop.empty() || vSide.empty()) return;
  const std::size_t n = su.vspSideCopies.size();
  const CurveP spLast = QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSide, su.vspSideCopies, su.spContainer, nullptr);
  if (!spLast || n >= su.vspSideCopies.size()) return;
  Move(spLast, 0.0, 0.0, Extent(Box(vTop[0])).zmin - Extent(Box(spLast)).zmin);
  ExtrudeArgs a;
  a.spTop = vTop[0];
  a.spSide = su.vspSideCopies[n];
  a.spReference = su.vspSideCopies[0];
  a.vDirection = QvVector4f(0, 0, 1, 0);
  const std::wstring wszName = PartName(QV_STRINGEDPART_HEADSTOCKCAP);
  File(su, QV_STRINGEDPART_HEADSTOCKCAP, GenGeometry_STRINGED_EXTRUDE_SINGLE(QV_STRINGEDPART_HEADSTOCKCAP, wszName, a));
}

// ---- Bridge, saddles and pickups ----

void Bridge(QvStringedSetUp& su) {
  const Set& vTop = su.Set(L"top bridge 1");
  const Set& vSide = su.Set(L"side bridge 1");
  if (vTop.size() < 2 || vSide.size() < 2) return;
  const QvGeoInstrumentRec& rec = s_kGeoInstrument[su.eModel];
  const std::size_t n = su.vspSideCopies.size();
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSide, su.vspSideCopies, su.spContainer, nullptr);
  const Set& vConvex = su.Set(L"top convex bridge 3");
  // Three pieces have a direction; a piece without a side copy of its own has no profile.
  for (std::size_t i = 0; i < vTop.size() && i < 3; ++i) {
    const CurveP spSide = At(su.vspSideCopies, n + i);
    if (!spSide) continue;
    ExtrudeArgs a;
    a.spTop = vTop[i];
    a.spConvex = i == 2 ? At(vConvex, 0) : CurveP();
    a.spSide = spSide;
    a.spReference = su.vspSideCopies[0];
    a.vDirection = i == 1 && rec.m_eBridgeAxis == qvBridgeAxis::AlongZ ? QvVector4f(0, 0, 1, 0) : QvVector4f(0, 1, 0, 0);
    a.bFiveStep = rec.m_bBridgeCaps5;
    const std::wstring wszName = Suffixed(PartName(QV_STRINGEDPART_BRIDGE), "%02i", static_cast<int>(i + 1));
    File(su, QV_STRINGEDPART_BRIDGE, GenGeometry_STRINGED_EXTRUDE_SINGLE(QV_STRINGEDPART_BRIDGE, wszName, a));
  }
}

void Saddles(QvStringedSetUp& su) {
  const Set& vSide = su.Set(L"side saddle");
  const Set& vTop = su.Set(L"top saddle 1");
  if (vSide.empty() || vTop.size() < 4) return;
  const QvGeoInstrumentRec& rec = s_kGeoInstrument[su.eModel];
  std::vector<std::size_t> vFirst;
  for (const CurveP& spTop : vTop) {
    vFirst.push_back(su.vspSideCopies.size());
    Set vCopies;
    QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSide, su.vspSideCopies, su.spContainer, &vCopies);
    if (vCopies.empty()) continue;
    const Extent bT(Box(spTop)), bC(Box(vCopies[0]));
    for (const CurveP& sp : vCopies) Move(sp, bT.xmin - bC.xmin, 0.0, bT.zmin - bC.zmin);
  }
  for (std::size_t i = 0; i < vTop.size(); ++i) {
    ExtrudeArgs a;
    a.spTop = vTop[i];
    a.spConvex = vSide.size() >= 2 ? At(su.vspSideCopies, vFirst[i] + 1) : CurveP();
    a.spSide = su.vspSideCopies[vFirst[i]];
    a.spReference = su.vspSideCopies[0];
    a.bFiveStep = rec.m_bBridgeCaps5;
    const std::wstring wszName = Suffixed(PartName(QV_STRINGEDPART_SADDLE), "%02i", static_cast<int>(i + 1));
    File(su, QV_STRINGEDPART_SADDLE, GenGeometry_STRINGED_EXTRUDE_SINGLE(QV_STRINGEDPART_SADDLE, wszName, a));
  }
}

void Pickup(QvStringedSetUp& su, int p) {
  const QvGeoInstrumentRec& rec = s_kGeoInstrument[su.eModel];
  const auto Named = [&](const wchar_t* wszStem) -> Set& { return su.Set(std::wstring(wszStem) + L" " + std::to_wstring(p + 1)); };
  Set& vTopCase = Named(L"top pickup case");
  Set& vSideCase = Named(L"side pickup case");
  if (!vTopCase.empty() && !vSideCase.empty()) {
    const std::size_t n = su.vspSideCopies.size();
    QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSideCase, su.vspSideCopies, su.spContainer, nullptr);
    for (std::size_t k = 0; k < vTopCase.size(); ++k) {
      // A case outline beyond the side profiles drawn for it has none of its own.
      const CurveP spSide = At(su.vspSideCopies, n + k);
      if (!spSide || k >= vSideCase.size()) continue;
      ExtrudeArgs a;
      a.spTop = vTopCase[k];
      a.spSide = spSide;
      a.spReference = su.vspSideCopies[0];
      a.bFiveStep = rec.m_bPickupCaseCaps5;
      const GeoP spPart = GenGeometry_STRINGED_EXTRUDE_SINGLE(
          QV_STRINGEDPART_PICKUPCASE, Suffixed(PartName(QV_STRINGEDPART_PICKUPCASE), "_%02i_%02i", p + 1, static_cast<int>(k + 1)), a);
      spPart->Set_ziIndexWithinPart(static_cast<unsigned>(p));
      File(su, QV_STRINGEDPART_PICKUPCASE, spPart);
    }
  }
  Set& vTopPoles = Named(L"top pickup poles");
  Set& vSidePoles = Named(L"side pickup poles");
  if (!vTopPoles.empty() && !vSidePoles.empty()) {
    if (rec.m_ePickupPoles == qvPartForm::Revolved)
      GenGeometry_STRINGED_REV_MULTI(su, QV_STRINGEDPART_PICKUPPOLE, PartName(QV_STRINGEDPART_PICKUPPOLE), QV_REVOLVING_SIDE, vTopPoles, vSidePoles);
    else
      GenGeometry_STRINGED_EXTRUDE_SINGLE_MULTI(su, QV_STRINGEDPART_PICKUPPOLE, PartName(QV_STRINGEDPART_PICKUPPOLE), su.vAxisY, vTopPoles, vSidePoles, true);
  }
  Set& vTopRing = Named(L"top pickup ring");
  Set& vSideRing = Named(L"side pickup ring");
  const Set& vTopHole = Named(L"top ring hole");
  const Set& vSideHole = Named(L"side ring hole");
  // A ring is a hole's surround: without both hole curves there is no ring to make.
  if (!vTopRing.empty() && !vSideRing.empty() && !vTopHole.empty() && !vSideHole.empty()) {
    const std::size_t n = su.vspSideCopies.size();
    QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSideRing, su.vspSideCopies, su.spContainer, nullptr);
    ExtrudeArgs a;
    a.spTop = vTopRing[0];
    a.spSide = su.vspSideCopies[n];
    a.spReference = su.vspSideCopies[0];
    a.spHole = vTopHole[0];
    a.fHoleDepth = Extent(Box(vSideHole[0])).zmax - Extent(Box(vSideHole[0])).zmin;
    const GeoP spPart =
        GenGeometry_STRINGED_EXTRUDE_SINGLE(QV_STRINGEDPART_PICKUPRING, Suffixed(PartName(QV_STRINGEDPART_PICKUPRING), "_%02i", p + 1), a);
    spPart->Set_ziIndexWithinPart(static_cast<unsigned>(p));
    File(su, QV_STRINGEDPART_PICKUPRING, spPart);
  }
  GenGeometry_STRINGED_REV_MULTI(su, QV_STRINGEDPART_PICKUPRINGSCREW, PartName(QV_STRINGEDPART_PICKUPRINGSCREW), QV_REVOLVING_SIDE,
           Named(L"top ring screws"), Named(L"side ring screws"));
}

// ---- Hardware ----

// A side profile swept along the line between two top marks.
void ConnectorWasher(QvStringedSetUp& su) {
  Set& vSide = su.Set(L"side connector washer");
  const Set& vTop = su.Set(L"top connector washer");
  if (vSide.empty() || vTop.size() < 2) return;
  const std::size_t m = su.vspSideCopies.size();
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSide, su.vspSideCopies, su.spContainer, nullptr);
  const CurveP spS = At(su.vspSideCopies, m);
  if (!spS) return;
  const QvVector4f s = spS->Get_vBBoxCenterPt();
  QvVector4f t0 = vTop[0]->Get_vBBoxCenterPt(), t1 = vTop[1]->Get_vBBoxCenterPt();
  t0.m_fY = s.m_fY;
  t1.m_fY = s.m_fY;
  QvVector4f d(t0.m_fX - t1.m_fX, 0.0, t0.m_fZ - t1.m_fZ, 1.0);
  const double fLen = d.Get_fLength();
  if (fLen != 0.0) d = QvVector4f(d.m_fX / fLen, 0.0, d.m_fZ / fLen, 1.0);
  Move(spS, 0.0, 0.0, t1.m_fZ - s.m_fZ);
  QvVector4f::OrientPts(&t1, &d, 1.0, spS);
  const GeoP spPart = NewPart(PartName(QV_STRINGEDPART_CONNECTWASHER));
  std::vector<double> vStart = kFourStart, vEnd = kFourEnd;
  QvGeoModeler::Get_spGeoModeler()->GenExtrude_single(spS, {}, &d, fLen, 0.0, vStart, vEnd, {}, 0.0, false, nullptr, 0.0, true, 2,
                                                      spPart);
  spPart->Set_ziIndexWithinPart(0);
  File(su, QV_STRINGEDPART_CONNECTWASHER, spPart);
}

void HeadstockTilt(QvStringedSetUp& su) {
  if (su.fHeadstockAngle == 0.0) return;
  Set vCopies;
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, su.Set(L"side angle headstock"), su.vspSideCopies, su.spContainer,
                                         &vCopies);
  if (vCopies.empty()) return;
  const QvVector4f P = vCopies[0]->Get_vBBoxCenterPt();
  OrientSurfaces(su, QV_STRINGEDPART_HEADSTOCK, &P, 0.0, 0.0, -su.fHeadstockAngle);
  OrientSurfaces(su, QV_STRINGEDPART_HSLAMINATE, &P, 0.0, 0.0, -su.fHeadstockAngle);
  const double a = -(su.fNeckAngle + su.fHeadstockAngle);
  OrientSurfaces(su, QV_STRINGEDPART_TUNERWASHER, nullptr, 0.0, 0.0, a);
  OrientSurfaces(su, QV_STRINGEDPART_TUNERPLATE, &P, 0.0, 0.0, a);
}

// ---- Strings, tremolo bar and dot notes ----

double StringFactor(unsigned nStrings, unsigned s) {
  static const double k8[8] = {0.75, 0.7f, 0.6f, 0.53f, 0.46f, 0.39f, 0.32f, 0.25};
  const unsigned nTable = nStrings == 8 ? 8 : nStrings == 7 ? 7 : 6;
  return s < nTable ? k8[8 - nTable + s] : k8[7];
}

// The top view gives each point's place along and across the neck, the side view its height.
std::vector<QvVector4f> PathPoints(const Set& vTop, const Set& vSideMoved) {
  std::vector<QvVector4f> v;
  for (std::size_t j = 0; j < vTop.size() && j < vSideMoved.size(); ++j) {
    const QvVector4f a = vTop[j]->Get_vBBoxCenterPt(), b = vSideMoved[j]->Get_vBBoxCenterPt();
    v.emplace_back(a.m_fX, b.m_fY, a.m_fZ, 1.0);
  }
  return v;
}

void Strings(QvStringedSetUp& su) {
  for (std::vector<QvVector4f>& v : su.avStringPts) v.clear();
  const auto SideSet = [&](unsigned k) -> Set& { return su.Set(L"side string pts " + std::to_wstring(k)); };
  const auto TopSet = [&](unsigned k) -> Set& { return su.Set(L"top string pts " + std::to_wstring(k)); };
  if (SideSet(1).size() != 4) return;
  const double r0 = 0.5 * Box(SideSet(1)[0]).Get_fLargestSize();
  for (unsigned k = 1; k <= su.nStrings; ++k) {
    // Four points from each view; a string drawn short in either has no line.
    if (TopSet(k).size() != 4 || SideSet(k).size() != 4) continue;
    const unsigned s = su.nStrings - k;
    Set vMoved;
    QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, SideSet(k), su.vspSideCopies, su.spContainer, &vMoved);
    std::vector<QvVector4f> vPath = PathPoints(TopSet(k), vMoved);
    su.avStringPts[s] = vPath;
    const GeoP spPart = GenGeometry_STRINGED_TUBE(QV_STRINGEDPART_STRING, Suffixed(PartName(QV_STRINGEDPART_STRING), "%02i", static_cast<int>(k)), vPath,
                             r0 * StringFactor(su.nStrings, s), QV_GEOTUBE_POLYLINE);
    File(su, QV_STRINGEDPART_STRING, spPart);
    const CurveP spCurve =
        spPart->Get_nItems(QV_GEOROOT_CURVE) ? boost::dynamic_pointer_cast<QvNuCurve>(spPart->Get_spItem(QV_GEOROOT_CURVE, 0)) : CurveP();
    if (spCurve) su.spInstrument->m_mapStringCurves[s] = spCurve;
  }
}

void TremoloBar(QvStringedSetUp& su) {
  const Set& vSide = su.Set(L"side tremolo pts");
  const Set& vTop = su.Set(L"top tremolo pts");
  if (vSide.size() < 4 || vTop.size() != vSide.size()) return;
  Set vMoved;
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, vSide, su.vspSideCopies, su.spContainer, &vMoved);
  std::vector<QvVector4f> vPath = PathPoints(vTop, vMoved);
  const double fRadius = 0.5 * Box(vSide[0]).Get_fLargestSize();
  const std::wstring wszName = PartName(QV_STRINGEDPART_TREMOLOBAR);
  File(su, QV_STRINGEDPART_TREMOLOBAR, GenGeometry_STRINGED_TUBE(QV_STRINGEDPART_TREMOLOBAR, wszName, vPath, fRadius, QV_GEOTUBE_SMOOTH));
}

// The inner strings' dots, on the straight line from string 1's dot to the last string's, at
// string 1's height.
void InterpolatedDots(QvStringedSetUp& su) {
  if (su.nStrings < 3) return;
  const auto DotSet = [&](unsigned k) -> Set& { return su.Set(L"top dot notes " + std::to_wstring(k)); };
  Set& vFirst = DotSet(1);
  const Set& vLast = DotSet(su.nStrings);
  if (vLast.size() != vFirst.size()) return;
  const GeoP spNewDots = Make<QvGeometry>(L"NewDots", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  const double f = static_cast<double>(1.0f / static_cast<float>(su.nStrings - 1));
  // A string the drawing gives its own dots keeps them; only the inner strings drawn without are
  // filled, so that no string gets a second row of dots past its frets.
  std::vector<bool> vbFill(su.nStrings + 1, false);
  for (unsigned u = 1; u + 1 < su.nStrings; ++u) vbFill[u + 1] = DotSet(u + 1).empty();
  for (std::size_t j = 0; j < vFirst.size(); ++j) {
    const QvVector4f p0 = vFirst[j]->Get_vBBoxCenterPt(), p1 = vLast[j]->Get_vBBoxCenterPt();
    for (unsigned u = 1; u + 1 < su.nStrings; ++u) {
      if (!vbFill[u + 1]) continue;
      const QvVector4f q = p0.Lerp(u * f, &p1);
      const CurveP spCopy = vFirst[j]->NewCopy();
      Move(spCopy, q.m_fX - p0.m_fX, 0.0, q.m_fZ - p0.m_fZ);
      spCopy->Set_eColorIndex(QV_COLORINDEX_RED);
      DotSet(u + 1).push_back(spCopy);
      spNewDots->Add(spCopy, true);
    }
  }
  // Bare, as the side copies' scenes join the container (CopyTransform_SideCurves).
  su.spContainer->Add(spNewDots, false);
}

void DotNotes(QvStringedSetUp& su) {
  const Set& vSide = su.Set(L"side dot notes");
  if (vSide.empty()) return;
  for (unsigned k = 1; k <= su.nStrings; ++k) {
    Set& vTop = su.Set(L"top dot notes " + std::to_wstring(k));
    const unsigned s = su.nStrings - k;
    Set vProfiles;
    if (vTop.size() == vSide.size())
      for (const CurveP& sp : vSide) vProfiles.push_back(sp->NewCopy());
    else
      vProfiles.push_back(vSide[0]->NewCopy());
    GenGeometry_STRINGED_REV_MULTI(su, QV_STRINGEDPART_DOTNOTE, Suffixed(PartName(QV_STRINGEDPART_DOTNOTE), "_%i_", static_cast<int>(k)), QV_REVOLVING_SIDE,
             vTop, vProfiles, &s);
  }
}

}  // namespace

// ---- The stages in order ----

namespace {

// The small parts, each revolved or extruded from its top and side curves, named after its part.
struct QvSmallParts {
  QvStringedSetUp& su;

  void Rev(qvStringedPart ePart, const wchar_t* wszStem, qvRevolvingCurve eRevolve) const {
    GenGeometry_STRINGED_REV_MULTI(su, ePart, PartName(ePart), eRevolve, su.Set(std::wstring(L"top ") + wszStem),
                                   su.Set(std::wstring(L"side ") + wszStem));
  }
  void Ext(qvStringedPart ePart, const wchar_t* wszTop, const wchar_t* wszSide, const QvVector4f& vAxis, bool bFive) const {
    GenGeometry_STRINGED_EXTRUDE_SINGLE_MULTI(su, ePart, PartName(ePart), vAxis, su.Set(wszTop), su.Set(wszSide), bFive);
  }
  void ExtPair(qvStringedPart ePart, const wchar_t* wszStem, const QvVector4f& vAxis, bool bFive) const {
    Ext(ePart, (std::wstring(L"top ") + wszStem).c_str(), (std::wstring(L"side ") + wszStem).c_str(), vAxis, bFive);
  }
};

// Pickup screws, pickguards, knobs, tuners, bridge hardware and the switch.
void Stage_Controls(const QvSmallParts& k) {
  const QvStringedSetUp& su = k.su;
  k.Rev(QV_STRINGEDPART_PICKUPSCREW, L"pickup screws", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_PICKUPRINGSCREW, L"pickup ring screws", QV_REVOLVING_SIDE);
  k.Ext(QV_STRINGEDPART_PICKGUARD, L"top pickguard", L"side pickguard", su.vAxisY, true);
  k.Ext(QV_STRINGEDPART_MULTIPICKGUARD, L"top multi pickguard", L"side multi pickguard", su.vAxisY, true);
  k.Ext(QV_STRINGEDPART_EXTRAPICKGUARD, L"top extra pickguard", L"side extra pickguard", su.vAxisY, true);
  k.Rev(QV_STRINGEDPART_KNOB, L"knobs", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_INNERKNOB, L"inner knobs", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_TUNERPOLE, L"tuner poles", QV_REVOLVING_SIDE);
  k.ExtPair(QV_STRINGEDPART_TUNERKNOB, L"tuner knobs", su.vAxisY, false);
  k.ExtPair(QV_STRINGEDPART_TUNERWASHER, L"tuner washers", su.vAxisY, false);
  k.ExtPair(QV_STRINGEDPART_TUNERPLATE, L"tuner plates", su.vAxisY, false);
  k.Rev(QV_STRINGEDPART_TUNERSCREW, L"tuner screws", QV_REVOLVING_SIDE);
  if (k.su.Set(L"top saddle pins").size() == k.su.Set(L"side saddle pins").size())
    k.Rev(QV_STRINGEDPART_SADDLEPIN, L"saddle pins", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_BRIDGEPOLE, L"bridge poles", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_BRIDGETUNER, L"bridge tuners", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_SCREW, L"screws", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_SWITCHKNOB, L"switch knob", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_SWITCHWASHER, L"switch washer", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_SWITCHRING, L"switch ring", QV_REVOLVING_SIDE);
  k.ExtPair(QV_STRINGEDPART_SWITCHBLADE, L"switch blade", su.vAxisY, true);
}

// Strap buttons, plates, covers and their screws, the connector.
void Stage_Plates(const QvSmallParts& k, const QvGeoInstrumentRec& rec) {
  const QvStringedSetUp& su = k.su;
  k.Rev(QV_STRINGEDPART_STRAPBUTTON, L"strap buttons", Curve(rec.m_eStrapButtons));
  k.ExtPair(QV_STRINGEDPART_NECKPLATE, L"neck plate", su.vAxisY, true);
  k.ExtPair(QV_STRINGEDPART_TREMCOVER, L"trem cover", su.vAxisY, true);
  k.ExtPair(QV_STRINGEDPART_TRUSSRODCOVER, L"truss cover", su.vAxisY, true);
  k.Rev(QV_STRINGEDPART_TRUSSCOVERSCREW, L"truss cover screws", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_NECKSCREW, L"neck screws", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_COVERSCREW, L"cover screws", QV_REVOLVING_SIDE);
  k.Rev(QV_STRINGEDPART_CONNECTORSCREW, L"connector screws", QV_REVOLVING_TOP);
  k.ExtPair(QV_STRINGEDPART_CONNECTPLATE, L"connector plate", su.vAxisY, true);
  k.Rev(QV_STRINGEDPART_CONNECTHOLE, L"connector hole", Curve(rec.m_eConnectorHole));
  ConnectorWasher(k.su);
}

// The locking nut, the pearl inlays (turned with the neck) and the tuner gears.
void Stage_NutAndInlays(const QvSmallParts& k, const QvGeoInstrumentRec& rec) {
  const QvStringedSetUp& su = k.su;
  k.Ext(QV_STRINGEDPART_NUTBASE, L"top lknut base 1", L"side lknut base 1", su.vAxisY, true);
  k.ExtPair(QV_STRINGEDPART_NUTSADDLE, L"lknut saddles", su.vAxisY, true);
  k.Rev(QV_STRINGEDPART_NUTSCREW, L"lknut screws", QV_REVOLVING_SIDE);
  if (rec.m_ePearlInlays == qvPartForm::Revolved)
    k.Rev(QV_STRINGEDPART_PEARLINLAY, L"pearl inlays", QV_REVOLVING_SIDE);
  else
    k.ExtPair(QV_STRINGEDPART_PEARLINLAY, L"pearl inlays", su.vAxisY, true);
  if (su.fNeckAngle != 0.0) OrientSurfaces(k.su, QV_STRINGEDPART_PEARLINLAY, nullptr, 0.0, 0.0, -su.fNeckAngle);
  k.Rev(QV_STRINGEDPART_TUNERGEAR, L"tuner gear", QV_REVOLVING_TOP);
}

}  // namespace

void QvGeoModeler::GenStringedStages(QvStringedSetUp& su) {
  if (!su.spInstrument || !su.spContainer) return;
  const QvGeoInstrumentRec& rec = s_kGeoInstrument[su.eModel];
  BodyStage(su);
  SoundHolePanel(su);
  Set vFretPathCopies;
  FretboardAndNeck(su, vFretPathCopies);
  Frets(su, vFretPathCopies);
  HeadstockCap(su);
  Bridge(su);
  Saddles(su);
  for (int p = 0; p < 6; ++p) Pickup(su, p);
  const QvSmallParts k{su};
  Stage_Controls(k);
  Stage_Plates(k, rec);
  Stage_NutAndInlays(k, rec);
  Strings(su);
  TremoloBar(su);
  k.Rev(QV_STRINGEDPART_TREMOLOHEAD, L"tremolo head", QV_REVOLVING_SIDE);
  k.ExtPair(QV_STRINGEDPART_PARTNUT, L"nut", su.vAxisY, true);
  k.ExtPair(QV_STRINGEDPART_SIDEMARKER, L"side markers", su.vAxisZ, true);
  k.Rev(QV_STRINGEDPART_CHAMBER, L"chamber", QV_REVOLVING_SIDE);
  HeadstockTilt(su);
  InterpolatedDots(su);
  DotNotes(su);
}
