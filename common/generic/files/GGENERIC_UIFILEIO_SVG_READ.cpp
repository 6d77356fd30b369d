// The SVG reader's walk: the file loaded, its elements recognised and walked in document order,
// groups opened as child scenes, the attributes of each handled element read, and the paint and
// transform each element inherits from its groups.
//
// Sections:
// ---- The reader and its state ----
// ---- Reading a file ----
// ---- Walking the document ----
// ---- Attributes ----
// ---- Paint ----
#include <pugixml.hpp>

#include <boost/algorithm/string.hpp>
#include <boost/make_shared.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cwctype>
#include <map>
#include <set>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvSYSCOLOR8.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/QvSegment.h"
#include "images/QvDrawing.h"

std::wstring QvUIFileIO_SVG::m_wszGroupId;

// ---- The reader and its state ---------------------------------------------------------------------

boost::shared_ptr<QvUIFileIO_SVG> QvUIFileIO_SVG::Get_spUIFileIO_SVG() {
  static boost::shared_ptr<QvUIFileIO_SVG> s_spReader = boost::make_shared<QvUIFileIO_SVG>();
  return s_spReader;
}

void QvUIFileIO_SVG::ResetElementData(qvSvgElement eElement) {
  switch (eElement) {
    case QV_SVGELEMENT_CIRCLE: std::fill(std::begin(m_afCircle), std::end(m_afCircle), 0.0); break;
    case QV_SVGELEMENT_ELLIPSE: std::fill(std::begin(m_afEllipse), std::end(m_afEllipse), 0.0); break;
    case QV_SVGELEMENT_LINE: std::fill(std::begin(m_afLine), std::end(m_afLine), 0.0); break;
    case QV_SVGELEMENT_RECT: std::fill(std::begin(m_afRect), std::end(m_afRect), 0.0); break;
    case QV_SVGELEMENT_PATH:
      m_vspSegments.clear();
      m_vTokens.clear();
      break;
    case QV_SVGELEMENT_POLYGON:
    case QV_SVGELEMENT_POLYLINE: m_vPoints.clear(); break;
    case QV_SVGELEMENT_G: m_wszGroupId.clear(); break;
    case QV_SVGELEMENT_SVG: m_nSvgWidth = m_nSvgHeight = 0; break;
    default: break;
  }
}

void QvUIFileIO_SVG::ResetElementData_All() {
  for (unsigned i = 0; i < QV_NUM_SVG_ELEMENTS; ++i) ResetElementData(static_cast<qvSvgElement>(i));
}

void QvUIFileIO_SVG::Reset() {
  ResetElementData_All();
  m_mElement = qvSvgMatrix();
  // Paint starts as SVG's own defaults at every read: black fill, no stroke, width 1.
  m_styleElement = qvSvgStyle();
  m_vmTransforms.clear();
  m_vStyles.clear();
  m_dqspGroups.clear();
  m_bFailed = false;
  m_wszFailure.clear();
  m_bToldDepth = m_bToldRange = false;
  m_nSegmentsRead = 0;
  ResetBetweenPaths();
}

void QvUIFileIO_SVG::Tell(bool& bTold, const std::wstring& wszText) {
  if (!bTold) QvSystemLog::Warning(L"The SVG file \"" + m_wszPath + L"\": " + wszText);
  bTold = true;
}

// ---- Reading a file -------------------------------------------------------------------------------

boost::shared_ptr<QvGeometry> QvUIFileIO_SVG::Get_spCurrentGeometry() {
  return m_dqspGroups.empty() ? m_spGeometry : m_dqspGroups.back();
}

namespace {

// The items of each root list of a scene; none for no scene.
using qvSvgSceneItems = std::array<std::set<QvItem*>, QV_GEOROOT_COUNT>;
qvSvgSceneItems SvgSceneItems(const boost::shared_ptr<QvGeometry>& spGeometry) {
  qvSvgSceneItems asItems;
  if (spGeometry)
    for (unsigned r = 0; r < QV_GEOROOT_COUNT; ++r)
      for (unsigned zi = 0; zi < spGeometry->Get_nItems(r); ++zi) asItems[r].insert(spGeometry->Get_spItem(r, zi).get());
  return asItems;
}

// The items the scene did not hold before taken away again, and the scene bounded anew.
void SvgRemoveItemsAdded(const boost::shared_ptr<QvGeometry>& spGeometry, const qvSvgSceneItems& asBefore) {
  for (unsigned r = 0; r < QV_GEOROOT_COUNT; ++r)
    for (unsigned zi = spGeometry->Get_nItems(r); zi-- > 0;) {
      const boost::shared_ptr<QvItem> spItem = spGeometry->Get_spItem(r, zi);
      if (spItem && !asBefore[r].count(spItem.get())) spGeometry->Remove(spItem, false);
    }
  spGeometry->UpdateBBox();
}

// The shapes a scene held before a read, taken out of it while the read's own are normalised and
// put back in front of them after: the read's shapes are centred and scaled by their own bounds, and
// nothing the scene held moves. An instrument's template is read into the scene that still shows
// the instrument it replaces: the normalising moved that instrument's string curves (its meshes
// stay as they are), and the instrument, shown again, had lost its strings.
constexpr qvGeoRoot kaSvgShapeRoots[] = {QV_GEOROOT_POINT, QV_GEOROOT_CURVE, QV_GEOROOT_SURFACE, QV_GEOROOT_POLYMESH,
                                         QV_GEOROOT_GEOMETRY};
using qvSvgSetAside = std::array<QvItemVector, QV_GEOROOT_COUNT>;
qvSvgSetAside SvgSetAsideBefore(const boost::shared_ptr<QvGeometry>& spGeometry, const qvSvgSceneItems& asBefore) {
  qvSvgSetAside avsp;
  for (const qvGeoRoot r : kaSvgShapeRoots) {
    QvItemVector* pv = spGeometry->Get_pvspItems(r);
    if (!pv) continue;
    const auto itNew = std::stable_partition(pv->begin(), pv->end(),
                                             [&](const boost::shared_ptr<QvItem>& sp) { return asBefore[r].count(sp.get()) != 0; });
    avsp[r].assign(pv->begin(), itNew);
    pv->erase(pv->begin(), itNew);
  }
  return avsp;
}

void SvgPutBack(const boost::shared_ptr<QvGeometry>& spGeometry, const qvSvgSetAside& avsp) {
  bool bAny = false;
  for (const qvGeoRoot r : kaSvgShapeRoots)
    if (QvItemVector* pv = spGeometry->Get_pvspItems(r); pv && !avsp[r].empty()) {
      pv->insert(pv->begin(), avsp[r].begin(), avsp[r].end());
      bAny = true;
    }
  if (!bAny) return;
  spGeometry->UpdateChildrenIds();
  spGeometry->UpdateBBox();
}

}  // namespace

bool QvUIFileIO_SVG::Read(const std::wstring& wszPath, boost::shared_ptr<QvGeometry> spGeometry,
                          boost::shared_ptr<QvDrawing> spDrawing) {
  if (!spGeometry && !spDrawing) return false;
  if (QvUIFileIO::Get_wszLowerExtension(QvBoostPath(wszPath)) != L".svg") return false;
  Reset();
  m_wszPath = wszPath;
  m_spGeometry = spGeometry;
  m_spDrawing = spGeometry ? boost::shared_ptr<QvDrawing>() : spDrawing;
  const boost::shared_ptr<QvItem> spOwner = spGeometry ? boost::static_pointer_cast<QvItem>(spGeometry) : spDrawing;
  if (spGeometry) m_dqspGroups.push_back(spGeometry);
  else m_spDrawing->Clear(1, 1, 1, 1, false);
  // What the scene held before, so that a refused file takes away what it had added.
  const qvSvgSceneItems asBefore = SvgSceneItems(spGeometry);
  // The grid the shapes are scaled to and the texture shape they are linked with are made now, while
  // the scene is small: each renumbers and bounds the whole scene as it joins, and after a file of
  // many shapes those passes were a fifth of the read. A refused file takes them away with the rest.
  if (spGeometry) {
    spGeometry->Get_spGrid();
    spGeometry->Get_spTexShape();
  }

  m_wszLastRefusal.clear();
  bool bRead = false;
  pugi::xml_document document;
  std::wstring wszWhy;
  if (QvUIFileIO::IOXml_LoadFile(QvBoostPath(wszPath), document, &wszWhy)) {
    m_vmTransforms.push_back(qvSvgMatrix());
    m_vStyles.push_back(qvSvgStyle());
    Read_XmlNode(document.document_element(), 1);
    bRead = !m_bFailed;
    wszWhy = m_wszFailure;
  }
  if (bRead) {
    if (m_spGeometry) {
      const qvSvgSetAside avspBefore = SvgSetAsideBefore(m_spGeometry, asBefore);
      PostProcess_GEOMETRY();
      SvgPutBack(m_spGeometry, avspBefore);
    }
    else if (m_nSvgWidth != 0 && m_nSvgHeight != 0) PostProcess_DRAWING();
    spOwner->Set_wszName(QvWidePath(QvPathFromWide(wszPath).stem()).c_str());
    spOwner->Set_bModified(false);
  } else {
    // One sentence naming the file and the reason: the picture that asked shows it to the user, a
    // template's reader says its own.
    if (wszWhy.empty() || wszWhy.back() != L'.') wszWhy += L'.';
    m_wszLastRefusal = L"The SVG file \"" + wszPath + L"\" cannot be read: " + wszWhy;
    QvSystemLog::Error(m_wszLastRefusal);
    if (spGeometry) SvgRemoveItemsAdded(spGeometry, asBefore);
  }
  ResetElementData_All();
  m_spGeometry.reset();
  m_spDrawing.reset();
  m_dqspGroups.clear();
  m_vmTransforms.clear();
  m_vStyles.clear();
  return bRead;
}

// ---- Walking the document -------------------------------------------------------------------------

void QvUIFileIO_SVG::Read_XmlNode(const pugi::xml_node& node, unsigned nDepth) {
  if (!node || m_bFailed) return;
  if (node.type() == pugi::node_element) {
    qvSvgElement eElement = QV_SVGELEMENT_A;
    const std::wstring wszName = QvUtf8::Decode(node.name());
    // An editor's own elements (another namespace) are passed over with all they hold.
    if (!QvGeoUtils::Get_eSvgElement(wszName.c_str(), eElement)) return;
    if (nDepth > kMaxDepth) {
      Tell(m_bToldDepth, L"its elements are nested more than " + std::to_wstring(kMaxDepth) + L" deep; the deeper ones are left out.");
      return;
    }
    const bool bGroup = eElement == QV_SVGELEMENT_G;
    // The element starts from what its parent gives it.
    m_mElement = m_vmTransforms.back();
    m_styleElement = m_vStyles.back();
    if (bGroup && (m_spGeometry || m_spDrawing)) {
      if (m_spGeometry) {
        const boost::shared_ptr<QvGeometry> spScene =
            boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_GENERIC, static_cast<qvInstrument>(0), 0);
        QvItem::ColorMap_Register(spScene);
        m_dqspGroups.push_back(spScene);
      }
    }
    static const std::set<qvSvgElement> s_handled = {
        QV_SVGELEMENT_CIRCLE, QV_SVGELEMENT_DEFS, QV_SVGELEMENT_ELLIPSE, QV_SVGELEMENT_G, QV_SVGELEMENT_LINE,
        QV_SVGELEMENT_LINEAR_GRADIENT, QV_SVGELEMENT_PATH, QV_SVGELEMENT_POLYGON, QV_SVGELEMENT_POLYLINE,
        QV_SVGELEMENT_RADIAL_GRADIENT, QV_SVGELEMENT_RECT, QV_SVGELEMENT_STOP, QV_SVGELEMENT_SVG};
    if (s_handled.count(eElement)) Read_XmlAttributes(eElement, node);
    // Gradients and their stops paint nothing of their own: nothing inside them is a shape.
    const bool bWalk = eElement != QV_SVGELEMENT_LINEAR_GRADIENT && eElement != QV_SVGELEMENT_RADIAL_GRADIENT;
    if (bWalk) {
      m_vmTransforms.push_back(bGroup ? m_mElement : m_vmTransforms.back());
      m_vStyles.push_back(bGroup ? m_styleElement : m_vStyles.back());
      for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) Read_XmlNode(child, nDepth + 1);
      m_vmTransforms.pop_back();
      m_vStyles.pop_back();
    }
    if (bGroup && m_spGeometry && m_dqspGroups.size() > 1) {
      const boost::shared_ptr<QvGeometry> spScene = m_dqspGroups.back();
      m_dqspGroups.pop_back();
      Adopt(spScene);
    }
    return;
  }
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) Read_XmlNode(child, nDepth);
}

// ---- Attributes -----------------------------------------------------------------------------------

namespace {

// A number attribute as "%lf" reads it ("12.5px" is 12.5); false, nothing stored, for none.
bool AttributeNumber(const std::wstring& wszValue, double* pf) {
  try {
    const double f = QvStringConvert::StringToDouble(wszValue);
    if (!std::isfinite(f)) return false;
    *pf = f;
    return true;
  } catch (const BadConversion&) {
    return false;
  }
}

}  // namespace

unsigned QvUIFileIO_SVG::Read_XmlAttributes(qvSvgElement eElement, const pugi::xml_node& node) {
  unsigned nVisited = 0;
  // The element's transform is applied before its own geometry is read.
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    const std::wstring wszName = boost::algorithm::to_lower_copy(QvUtf8::Decode(a.name()));
    if (wszName == L"transform" && eElement != QV_SVGELEMENT_SVG) Parse_Transform(QvUtf8::Decode(a.value()));
  }
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    ++nVisited;
    const std::wstring wszName = boost::algorithm::to_lower_copy(QvUtf8::Decode(a.name()));
    const std::wstring wszValue = QvUtf8::Decode(a.value());
    Read_ShapeAttribute(eElement, wszName, wszValue);
    if (wszName == L"style") Parse_ColorStyle(wszValue);
    else ApplyStyleProperty(wszName, wszValue, &m_styleElement);
  }
  Commit_Element(eElement, nVisited);
  return nVisited;
}

void QvUIFileIO_SVG::Read_ShapeAttribute(qvSvgElement eElement, const std::wstring& wszName, const std::wstring& wszValue) {
  double f = 0.0;
  // The attribute into the slot of its name: the names in the order of the element's slots.
  const auto numbers = [&](std::initializer_list<const wchar_t*> lwszNames, double* afSlots) {
    std::size_t zi = 0;
    for (const wchar_t* wszSlot : lwszNames) {
      if (wszName == wszSlot && AttributeNumber(wszValue, &f)) afSlots[zi] = f;
      ++zi;
    }
  };
  switch (eElement) {
    case QV_SVGELEMENT_SVG:
      if (wszName == L"width" && AttributeNumber(wszValue, &f)) m_nSvgWidth = static_cast<int>(std::clamp(f, -1e9, 1e9));
      if (wszName == L"height" && AttributeNumber(wszValue, &f)) m_nSvgHeight = static_cast<int>(std::clamp(f, -1e9, 1e9));
      break;
    case QV_SVGELEMENT_CIRCLE: numbers({L"cx", L"cy", L"r"}, m_afCircle); break;
    case QV_SVGELEMENT_ELLIPSE: numbers({L"cx", L"cy", L"rx", L"ry"}, m_afEllipse); break;
    case QV_SVGELEMENT_LINE: numbers({L"x1", L"y1", L"x2", L"y2"}, m_afLine); break;
    case QV_SVGELEMENT_RECT: numbers({L"x", L"y", L"width", L"height", L"rx", L"ry"}, m_afRect); break;
    case QV_SVGELEMENT_G:
      if (wszName == L"id") {
        m_wszGroupId = boost::algorithm::trim_copy(boost::algorithm::replace_all_copy(wszValue, L"_", L" "));
        if (m_spGeometry && m_dqspGroups.size() > 1) m_dqspGroups.back()->Set_wszName(m_wszGroupId.c_str());
      }
      break;
    case QV_SVGELEMENT_PATH:
      if (wszName == L"d") Parse_PathCurves(wszValue);
      break;
    case QV_SVGELEMENT_POLYGON:
    case QV_SVGELEMENT_POLYLINE:
      if (wszName == L"points" && !Parse_PolyPoints(wszValue))
        QvSystemLog::Warning(L"The SVG file \"" + m_wszPath + L"\": the points \"" + wszValue.substr(0, 40) +
                             L"\" cannot be read; the shape is left out.");
      break;
    default: break;
  }
}

void QvUIFileIO_SVG::Commit_Element(qvSvgElement eElement, unsigned nVisited) {
  switch (eElement) {
    case QV_SVGELEMENT_CIRCLE:
    case QV_SVGELEMENT_ELLIPSE:
    case QV_SVGELEMENT_LINE:
    case QV_SVGELEMENT_RECT:
    case QV_SVGELEMENT_PATH:
    case QV_SVGELEMENT_POLYGON:
    case QV_SVGELEMENT_POLYLINE:
      if (nVisited > 0 && !m_bFailed) EmitElement(eElement);
      ResetElementData(eElement);
      break;
    case QV_SVGELEMENT_LINEAR_GRADIENT:
    case QV_SVGELEMENT_RADIAL_GRADIENT:
    case QV_SVGELEMENT_STOP: ResetElementData(eElement); break;
    default: break;
  }
}

// ---- Paint ----------------------------------------------------------------------------------------

namespace {

// "#rgb", "#rrggbb", "rgb(r, g, b)" (numbers or percentages) and the named colours; false for
// anything else (a gradient reference, "currentColor").
bool DecodeColor(std::wstring wsz, std::array<double, 4>& rgba) {
  boost::algorithm::trim(wsz);
  if (wsz.size() == 4 || wsz.size() == 7) {
    if (wsz[0] == L'#' && std::all_of(wsz.begin() + 1, wsz.end(), [](wchar_t c) { return std::iswxdigit(c) != 0; })) {
      const bool bShort = wsz.size() == 4;
      for (int i = 0; i < 3; ++i) {
        const std::wstring h = bShort ? std::wstring(2, wsz[1 + i]) : wsz.substr(1 + 2 * i, 2);
        rgba[i] = std::stoi(h, nullptr, 16) / 255.0;
      }
      rgba[3] = 1.0;
      return true;
    }
  }
  const std::wstring wszLower = boost::algorithm::to_lower_copy(wsz);
  if (boost::algorithm::starts_with(wszLower, L"rgb(") && boost::algorithm::ends_with(wszLower, L")")) {
    std::vector<std::wstring> v;
    boost::algorithm::split(v, wszLower.substr(4, wszLower.size() - 5), [](wchar_t c) { return c == L','; });
    if (v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
      double f = 0.0;
      boost::algorithm::trim(v[i]);
      if (!AttributeNumber(v[i], &f)) return false;
      rgba[i] = std::clamp(boost::algorithm::ends_with(v[i], L"%") ? f / 100.0 : f / 255.0, 0.0, 1.0);
    }
    rgba[3] = 1.0;
    return true;
  }
  // The named colours by their lower-case names, made once: lowering every name at every colour
  // read was an eighth of the profile of a file of many shapes.
  static const std::map<std::wstring, const QvSYSCOLOR8*> s_mapNamed = [] {
    std::map<std::wstring, const QvSYSCOLOR8*> map;
    for (int i = 0; i < QV_SYSCOLOR8_COUNT; ++i)
      if (const QvSYSCOLOR8* p = QvSYSCOLOR8::Get_pSysColor(static_cast<qvSysColor8>(i)))
        map.emplace(boost::algorithm::to_lower_copy(p->m_wszName), p);
    return map;
  }();
  const auto it = s_mapNamed.find(wszLower);
  if (it == s_mapNamed.end()) return false;
  rgba = {it->second->m_iR / 255.0, it->second->m_iG / 255.0, it->second->m_iB / 255.0, 1.0};
  return true;
}

}  // namespace

void QvUIFileIO_SVG::ApplyStyleProperty(const std::wstring& wszName, const std::wstring& wszValue, qvSvgStyle* pStyle) {
  if (wszName == L"fill" || wszName == L"stroke") {
    const qvPathPart ePart = wszName == L"fill" ? QV_PATHPART_FILL : QV_PATHPART_STROKE;
    std::wstring wsz = boost::algorithm::trim_copy(wszValue);
    if (wsz.empty()) return;
    if (wsz == L"none" || wsz == L"transparent") {
      pStyle->aeFill[ePart] = QV_DRAWINGFILL_NONE;
      return;
    }
    pStyle->aeFill[ePart] = QV_DRAWINGFILL_SOLID;
    DecodeColor(wsz, ePart == QV_PATHPART_FILL ? pStyle->afFill : pStyle->afStroke);
  } else if (wszName == L"stroke-width") {
    double f = 0.0;
    if (AttributeNumber(wszValue, &f) && f >= 0.0) pStyle->fStrokeWidth = f;
  }
}

bool QvUIFileIO_SVG::Parse_Color(qvPathPart ePart, const std::wstring& wszValue) {
  if (boost::algorithm::trim_copy(wszValue).empty()) return false;
  ApplyStyleProperty(ePart == QV_PATHPART_FILL ? L"fill" : L"stroke", wszValue, &m_styleElement);
  return true;
}

bool QvUIFileIO_SVG::Parse_ColorStyle(const std::wstring& wszValue) {
  std::vector<std::wstring> vwszProperties;
  boost::algorithm::split(vwszProperties, wszValue, [](wchar_t c) { return c == L';'; });
  for (const std::wstring& wszProperty : vwszProperties) {
    const std::size_t nColon = wszProperty.find(L':');
    if (nColon == std::wstring::npos) continue;
    const std::wstring wszName = boost::algorithm::to_lower_copy(boost::algorithm::trim_copy(wszProperty.substr(0, nColon)));
    ApplyStyleProperty(wszName, wszProperty.substr(nColon + 1), &m_styleElement);
  }
  return true;
}
