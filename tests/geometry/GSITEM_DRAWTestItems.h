// Stand-ins for the document and mesh classes that previews, node drawing and frame meshes reach
// only by name (chord change, slide canvas, polygon mesh), an item that keeps a GL unit, frame
// meshes and the drawing properties of its own, and a host over them.
#pragma once

#include "GSITEMTestItems.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_FBO_PREVIEW.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"

#include <array>

class QvChange : public QvTestItem {
public:
  QvChange() : QvTestItem(QV_ITEMTYPE_CHANGE) {}
};

class QvSlideCanvas : public QvTestItem {
public:
  QvSlideCanvas() : QvTestItem(QV_ITEMTYPE_CANVAS) {}
};

// A mesh that keeps what the frame mesh upkeep did to it.
class QvTestPolyMesh : public QvPolyMesh {
public:
  int m_iFill = 0;
  boost::shared_ptr<QvGLTexture> m_spTexture;
  bool m_bTextureSet = false;
  QvMatrix4f m_mTransform;
  int m_nTransforms = 0;
  float m_fTexScale = 0.0f;
  unsigned m_nTexW = 0;
  unsigned m_nTexH = 0;
  int m_iTexPlane = -1;
  int m_nTexCoordRuns = 0;
  int m_iColorFill = -1;
  int m_iColorMesh = -1;
  QvItem* m_pColorItem = nullptr;
  int m_nColorRuns = 0;
};

// The recording of a mesh the test made.
inline QvTestPolyMesh& Rec(const boost::shared_ptr<QvPolyMesh>& sp) { return static_cast<QvTestPolyMesh&>(*sp); }

// An item that keeps what the base only reports: its unit and resolution, its frame meshes, its
// drawing shape, fill, image entry and box aspect ratio, and its node-drawing state.
class QvDrawnItem : public QvNamedItem {
public:
  explicit QvDrawnItem(qvItemType eType, const std::wstring& wszName = L"Item") : QvNamedItem(eType, wszName) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvDrawnItem>(*this); }

  qvMovieResolution Get_eMovieResolution() override { return static_cast<qvMovieResolution>(m_iResolution); }
  boost::shared_ptr<QvGLUnit> Get_spGLUnit() override { return m_spUnit; }
  void Set_spGLUnit(boost::shared_ptr<QvGLUnit> sp) override { m_spUnit = sp; }

  boost::shared_ptr<QvPolyMesh> Get_spFrameMesh(qvFrameMesh e) override {
    return (e == 0 || e == 1) ? m_aspMeshes[e] : boost::shared_ptr<QvPolyMesh>();
  }
  void Set_spFrameMesh(qvFrameMesh e, boost::shared_ptr<QvPolyMesh> sp) override {
    if (e == 0 || e == 1) m_aspMeshes[e] = sp;
  }
  qvDrawingShape Get_eDrawingShape() override { return static_cast<qvDrawingShape>(m_iShape); }
  qvDrawingFill Get_eFill(qvPathPart) override { return static_cast<qvDrawingFill>(m_iFill); }
  boost::shared_ptr<QvMediaEntry> Get_spImageMediaEntry() override { return m_spImageEntry; }
  float Get_fBBoxAspectRatio(qvItemBBox, qvAxisPlane) override { return m_fAspect; }

  bool Get_bNodeOpen() override { return m_bOpen; }
  void Set_bNodeOpen(bool b) override { m_bOpen = b; }
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned) override { return static_cast<unsigned>(m_vspChildren.size()); }
  boost::shared_ptr<QvItem> Get_spItem(unsigned, unsigned zi) override {
    return zi < m_vspChildren.size() ? m_vspChildren[zi] : boost::shared_ptr<QvItem>();
  }
  QvBBox* Get_pbbox(qvItemBBox e) override {
    return (static_cast<int>(e) >= 0 && static_cast<int>(e) < 2) ? &m_aBoxes[e] : nullptr;
  }
  bool Get_bInstrument() override { return m_bInstrument; }
  void Get_cColor(qvPathPart, double* rgba) override {
    for (int i = 0; i < 4; ++i) rgba[i] = m_cColor[i];
  }

  int m_iResolution = 0;
  boost::shared_ptr<QvGLUnit> m_spUnit;
  std::array<boost::shared_ptr<QvPolyMesh>, 2> m_aspMeshes;
  int m_iShape = 0;
  int m_iFill = 1;
  boost::shared_ptr<QvMediaEntry> m_spImageEntry;
  float m_fAspect = 1.0f;
  bool m_bOpen = false;
  std::array<QvBBox, 2> m_aBoxes;
  bool m_bInstrument = false;
  double m_cColor[4] = {0.0, 0.0, 0.0, 1.0};
};
