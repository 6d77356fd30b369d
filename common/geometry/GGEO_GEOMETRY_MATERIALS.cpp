// QvGeometry's material services and hyperlink: the texture shape's material, the names of the
// material list, the link a scene carries and the shop links of the instrument models.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_UTILS.h"

#include <array>

void QvGeometry::Set_spTexShapeMaterial(const boost::shared_ptr<QvMaterial>& spMaterial) {
  const boost::shared_ptr<QvTexShape> spShape = Get_spTexShape();
  if (!spShape || spShape->Get_spMaterial() == spMaterial) return;
  spShape->Set_spMaterial(spMaterial);
  spShape->Set_bModified(true);
}

boost::shared_ptr<QvMaterial> QvGeometry::Get_spTexShapeMaterial() {
  const QvItemVector& vspShapes = m_avspRoots[QV_GEOROOT_TEXSHAPE];
  const boost::shared_ptr<QvTexShape> spShape =
      vspShapes.empty() ? nullptr : boost::dynamic_pointer_cast<QvTexShape>(vspShapes.front());
  return spShape ? spShape->Get_spMaterial() : nullptr;
}

unsigned QvGeometry::Get_wszMaterials(const boost::shared_ptr<QvMaterial>& spMaterial,
                                      std::vector<std::wstring>* pvwszNames) {
  unsigned ziFound = 0;
  bool bFound = false;
  const QvItemVector& vspMaterials = m_avspRoots[QV_GEOROOT_MATERIAL];
  for (std::size_t zi = 0; zi < vspMaterials.size(); ++zi) {
    const boost::shared_ptr<QvItem>& spSlot = vspMaterials[zi];
    if (pvwszNames) pvwszNames->push_back(spSlot ? spSlot->Get_wszName() : L"Nil");
    if (!bFound && spSlot && spMaterial && spSlot == spMaterial) {
      ziFound = static_cast<unsigned>(zi);
      bFound = true;
    }
  }
  return ziFound;
}

// The keyboard, the ten guitar and the three bass models have a shop page; the hands, path shapes
// and the two further models have none.
std::wstring QvGeometry::Get_wszShopLink(int eGeoInstrument) {
  static const std::array<const wchar_t*, 14> kLinks = {
      L"https://qvlb.co/geo/00", L"https://qvlb.co/geo/01", L"https://qvlb.co/geo/02", L"https://qvlb.co/geo/03",
      L"https://qvlb.co/geo/04", L"https://qvlb.co/geo/05", L"https://qvlb.co/geo/06", L"https://qvlb.co/geo/07",
      L"https://qvlb.co/geo/08", L"https://qvlb.co/geo/09", L"https://qvlb.co/geo/10", L"https://qvlb.co/geo/11",
      L"https://qvlb.co/geo/12", L"https://qvlb.co/geo/13"};
  if (eGeoInstrument < 0 || eGeoInstrument >= static_cast<int>(kLinks.size())) return {};
  return kLinks[static_cast<std::size_t>(eGeoInstrument)];
}

// An instrument's link is its model's shop page, answered fresh each time: the link the scene
// was given stays as it was, so a scene saved with its own link keeps it.
std::wstring QvGeometry::Get_wszHyperlink() {
  if (Get_bInstrument())
    return Get_wszShopLink(static_cast<int>(QvGeoUtils::Get_eInstrument_To_eGeoInstrument(m_eInstrument, m_ziInstrModel)));
  return m_wszHyperlink;
}

void QvGeometry::Set_wszHyperlink(const wchar_t* wszHyperlink) {
  const std::wstring wsz = wszHyperlink ? wszHyperlink : L"";
  if (wsz == m_wszHyperlink) return;
  m_wszHyperlink = wsz;
  Set_bModified(true);
}

void QvGeometry::Set_bEnableHyperlink(bool bEnable) {
  if (bEnable == m_bEnableHyperlink) return;
  m_bEnableHyperlink = bEnable;
  Set_bModified(true);
}
