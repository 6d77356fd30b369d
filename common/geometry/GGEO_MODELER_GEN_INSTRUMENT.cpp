// The instrument generators' shared services: template groups entered by name, their curves
// collected, ordered and flattened, and the container cleared around the finished instrument.
#include "geometry/GGEO_MODELER.h"

#include <boost/pointer_cast.hpp>

#include <map>
#include <utility>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

// Finds an instrument's template curves by group name, puts them in order or flattens them for the
// generators, then clears and places the finished instrument. UpdateGeometryMap must fill the
// instrument's name map before Get_spNamedCurves can find anything. The curve sets hold shared
// pointers, so flattening changes the template's own curves, while sorting only reorders the set.
// The key pivot is shared state: the keyboard generator sets it, and CleanUp reads it to place a
// keyboard.
QvVector4f QvGeoModeler::s_vKeyPivot;

// Walks the scenes depth first, entering each before its children. Names share one flat map, so a
// repeated name keeps the scene visited last. The depth is only counted and sets no limit.
void QvGeoModeler::UpdateGeometryMap(std::map<std::wstring, boost::shared_ptr<QvGeometry>>& mapNamed, int iDepth,
                                     const boost::shared_ptr<QvGeometry>& spScene) {
  if (!spScene) return;
  for (unsigned zi = 0; zi < spScene->Get_nItems(QV_GEOROOT_GEOMETRY); ++zi) {
    const boost::shared_ptr<QvGeometry> spChild = spScene->Get_spGeometry(zi);
    if (!spChild) continue;
    mapNamed[spChild->Get_wszName()] = spChild;
    UpdateGeometryMap(mapNamed, iDepth + 1, spChild);
  }
}

namespace {

void AppendCurves(const boost::shared_ptr<QvGeometry>& spScene, QvGeoModeler::NuCurveSet& vspCurves) {
  const QvItemVector* pvspCurves = spScene->Get_pvspItems(QV_GEOROOT_CURVE);
  if (!pvspCurves) return;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspCurves)
    if (const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(spItem)) vspCurves.push_back(spCurve);
}

// The low end of the curve's control-point box along the axis.
double LowEnd(const boost::shared_ptr<QvNuCurve>& spCurve, qvAxis eAxis) {
  QvBBox box;
  spCurve->ContributeToBBox(&box);
  double v[6];
  box.GetValues(v);
  return v[eAxis == QV_AXIS_X ? 0 : eAxis == QV_AXIS_Y ? 2 : 4];
}

}  // namespace

// Appends to the set without clearing it: the group's own curves first, then those of its direct
// children, no deeper. True means the group was found, even if it held no curves.
bool QvGeoModeler::Get_spNamedCurves(qvGeoInstrument eModel, const std::wstring& wszName, NuCurveSet& vspCurves, int /*iDepth*/) {
  const boost::shared_ptr<QvGeometry> spInstrument = Get_spGeoModeler()->Get_spGeometry_eGeoInstrument(eModel);
  if (!spInstrument) return false;
  const auto it = spInstrument->m_mapNamedGeometries.find(wszName);
  if (it == spInstrument->m_mapNamedGeometries.end() || !it->second) return false;
  const boost::shared_ptr<QvGeometry>& spGroup = it->second;
  AppendCurves(spGroup, vspCurves);
  for (unsigned zi = 0; zi < spGroup->Get_nItems(QV_GEOROOT_GEOMETRY); ++zi)
    if (const boost::shared_ptr<QvGeometry> spChild = spGroup->Get_spGeometry(zi)) AppendCurves(spChild, vspCurves);
  return true;
}

bool QvGeoModeler::Get_spNamedCurves(qvGeoInstrument eModel, const std::vector<std::wstring>& vwszNames, NuCurveSet& vspCurves,
                                     int iDepth) {
  bool bAll = true;
  // The call stands before bAll so that a missing name doesn't stop the later names from being
  // collected.
  for (const std::wstring& wszName : vwszNames) bAll = Get_spNamedCurves(eModel, wszName, vspCurves, iDepth) && bAll;
  return bAll;
}

// Descending order comes from negated keys: low ends 3, 1, 2 become -3, -1, -2 and come out as 3,
// 2, 1. Empty pointers have no box to measure and go last in either direction.
void QvGeoModeler::SortCurves(qvAxis eAxis, bool bDescending, NuCurveSet& vspCurves) {
  std::multimap<double, boost::shared_ptr<QvNuCurve>> mapSorted;
  NuCurveSet vspEmpty;
  for (const boost::shared_ptr<QvNuCurve>& spCurve : vspCurves) {
    if (!spCurve) {
      vspEmpty.push_back(spCurve);
      continue;
    }
    const double fKey = LowEnd(spCurve, eAxis);
    // A multimap puts an equal key after the ones already there: equal curves keep their order.
    mapSorted.emplace(bDescending ? -fKey : fKey, spCurve);
  }
  vspCurves.clear();
  for (const auto& entry : mapSorted) vspCurves.push_back(entry.second);
  vspCurves.insert(vspCurves.end(), vspEmpty.begin(), vspEmpty.end());
}

void QvGeoModeler::SplatCurves(NuCurveSet& vspCurves, qvAxis eAxis, double fValue) {
  for (const boost::shared_ptr<QvNuCurve>& spCurve : vspCurves) {
    if (!spCurve) continue;
    // Control points are numbered from 1, so the last index is the count itself.
    for (int i = 1; i <= spCurve->Get_xpts(); ++i) {
      QvVector4f v;
      spCurve->Get_vVertex(&v, i);
      (eAxis == QV_AXIS_X ? v.m_fX : eAxis == QV_AXIS_Y ? v.m_fY : v.m_fZ) = fValue;
      spCurve->Set_vVertex(&v, i);
    }
  }
}

void QvGeoModeler::CleanUp(qvInstrument eInstrument, const boost::shared_ptr<QvGeometry>& spInstrument, bool bNoConstruction,
                           const boost::shared_ptr<QvGeometry>& spContainer) {
  if (!spContainer || !spInstrument) return;
  boost::shared_ptr<QvGeometry> spConstruction;
  if (!bNoConstruction) spConstruction = Make<QvGeometry>(L"Construction", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  // The scenes are gathered first because removing them while walking the container would shift
  // the indexes. These pointers also keep each scene alive between its removal and its move into
  // the construction scene.
  std::vector<boost::shared_ptr<QvGeometry>> vspOthers;
  for (unsigned zi = 0; zi < spContainer->Get_nItems(QV_GEOROOT_GEOMETRY); ++zi) {
    const boost::shared_ptr<QvGeometry> spChild = spContainer->Get_spGeometry(zi);
    if (spChild && spChild != spInstrument) vspOthers.push_back(spChild);
  }
  for (const boost::shared_ptr<QvGeometry>& spOther : vspOthers) {
    QvItem::Remove_spItem(spOther, spContainer->Get_pvspItems(QV_GEOROOT_GEOMETRY));
    if (spConstruction) spConstruction->Add(spOther, true);
  }
  // The box is refreshed before its centre is read, and the construction scene joins only after
  // placement, so its drawings can't shift the centre.
  spInstrument->UpdateBBox();
  const QvVector4f c = spInstrument->Get_pbbox(QV_ITEMBBOX_OVERALL)->Get_vCenterPt();
  if (eInstrument == QV_INSTRUMENT_KEYBOARD) {
    // A keyboard moves in z alone, by its centre less the pivot: centre 7 and pivot 5 move it by
    // 2.
    QvMatrix4f m(0.0, 0.0, c.m_fZ - s_vKeyPivot.m_fZ, QV_TRANSFORM_TRANSLATION);
    spInstrument->Transform(&m);
  } else {
    double v[6];
    spInstrument->Get_pbbox(QV_ITEMBBOX_OVERALL)->GetValues(v);
    spInstrument->Set_vTranslation(-0.5 * c.m_fX, v[2], -c.m_fZ, false);
  }
  if (spConstruction) {
    spInstrument->Add(spConstruction, true);
    // The construction scene is kept but hidden, and marked modified only if that changes its
    // state.
    if (spConstruction->m_bVisible) {
      spConstruction->m_bVisible = false;
      spConstruction->Set_bModified(true);
    }
  }
  spContainer->UpdateChildrenIds();
  spContainer->Set_eViewpoint(QV_VIEWPOINT_CAMERA, true);
  spContainer->Get_spGrid();
}
