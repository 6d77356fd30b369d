// The vector drawing: a document item of layers of paths, effects and drawing objects, with an
// RGBA image of a fixed size into which the layers are rasterised through a 2D canvas. Drawings
// are built through an immediate drawing API and shape generators, which take every layer, path,
// effect and vertex from the drawing's own pools; a process-wide drawing context (the open layer,
// the source item new paths are drawn for, the slide cell) is read while a drawing is built.
//
// Drawing coordinates are the pixel coordinates of the image: x counts columns, y rows from the
// image's first row. Building and rasterising drawings happen on the main thread only: the
// drawing context, the pen of the drawing API and the rasteriser's blur buffer are process-wide.
//
// Sections:
// ---- QvDrawingVertex ----
// ---- QvDrawingPath ----
// ---- QvDrawingLayer ----
// ---- QvDrawingEffect ----
// ---- QvDrawingObject ----
// ---- QvDrawing ----
// ---- Item, size and pixels (QvDrawing.cpp) ----
// ---- Drawing context (QvDrawing.cpp) ----
// ---- Pools and drawing objects (QvDrawing_POOLS.cpp) ----
// ---- Shape generators (QvDrawing_SHAPES.cpp) ----
// ---- Drawing API (QvDrawing_API.cpp) ----
// ---- Rasterising (QvDrawing_AGG.cpp) ----
#pragma once

#include <array>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "images/QvDrawingEnums.h"
#include "maths/MVECTOR.h"

class QvAgg2d;
class QvImageStl;
class QvSegment;
class QvTextAttributes;
class QvDrawing;
class QvDrawingEffect;

// ---- QvDrawingVertex ----
// One point of a path: reached by a line, or (three in a row) as the control points and end of a
// cubic segment from the vertex before them. z is kept but not drawn.
class QvDrawingVertex : public QvItem {
public:
  // The inspector's "Main" page of the class (QvDrawing_INSPECTOR.cpp): built once a sheet, then
  // refreshed; an applied entry of page 0 stores its value when it differs.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  QvDrawingVertex();
  QvDrawingVertex(qvDrawingStatus eStatus, float x, float y, float z);
  QvDrawingVertex(const QvDrawingVertex& source);
  QvDrawingVertex& operator=(const QvDrawingVertex& source);
  ~QvDrawingVertex() override;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Reset();

  int Get_xpts() override { return 1; }
  int Get_ypts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) override;
  void Set_bModified(bool bModified) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParent.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParent = spParent; }
  // Stores each of the six values that differs, marking the vertex modified for each change.
  void Set(qvDrawingStatus eStatus, float x, float y, float z, float a, float b);

  qvDrawingStatus m_eStatus = QV_DRAWINGSTATUS_LINE;
  float m_fX = 0, m_fY = 0, m_fZ = 0;
  float m_fExtraA = 0, m_fExtraB = 0;
  boost::weak_ptr<QvItem> m_wpParent;
};

// ---- QvDrawingPath ----
// A filled and stroked outline of vertices, or a generated shape (which records what made it);
// its fill may be a gradient of colour stops or an image.
class QvDrawingPath : public QvItem {
public:
  // The inspector's "Main" page of the class (QvDrawing_INSPECTOR.cpp): built once a sheet, then
  // refreshed; an applied entry of page 0 stores its value when it differs.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  QvDrawingPath();
  QvDrawingPath(qvDrawingFill eFill, qvDrawingFill eStroke, float fr, float fg, float fb, float fa, float sr,
                float sg, float sb, float sa, float fWidth, qvDrawingShape eShape);
  QvDrawingPath(qvDrawingFill eFill, qvDrawingFill eStroke, const double* pfFillColor, const double* pfStrokeColor,
                float fWidth, qvDrawingShape eShape);
  QvDrawingPath(const QvDrawingPath& source);
  QvDrawingPath& operator=(const QvDrawingPath& source);
  ~QvDrawingPath() override;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Every field to its default; the drawing source and the parent stay.
  void Reset();

  int Get_xpts() override { return int(m_vspVertices.size()); }
  int Get_ypts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) override;
  void Set_bModified(bool bModified) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParent.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParent = spParent; }

  qvDrawingShape Get_eDrawingShape() override { return m_eDrawingShape; }
  void Set_eDrawingShape(qvDrawingShape eShape) override;
  qvDrawingFill Get_eFill(qvPathPart ePart) override;
  void Set_eFill(qvPathPart ePart, qvDrawingFill eFill) override;
  const QvColorRgba& Get_kColor(qvPathPart ePart) override;
  void Set_kColor(qvPathPart ePart, QvColorRgba& kColor) override;
  // The part's colour through the item interface as Get_kColor gives it (the preview and the
  // colour command read it so); a part outside Fill and Stroke writes nothing.
  void Get_cColor(qvPathPart ePart, double* rgba) override;
  void Set_cColor(qvPathPart ePart, double* rgba) override;
  float Get_kColor_r(qvPathPart ePart) override;
  float Get_kColor_g(qvPathPart ePart) override;
  float Get_kColor_b(qvPathPart ePart) override;
  float Get_kColor_a(qvPathPart ePart) override;
  void Set_kColor_r(qvPathPart ePart, float f) override;
  void Set_kColor_g(qvPathPart ePart, float f) override;
  void Set_kColor_b(qvPathPart ePart, float f) override;
  void Set_kColor_a(qvPathPart ePart, float f) override;
  void Set_fLineWidth(float fWidth);

  unsigned Get_nGradientColors() override { return unsigned(m_vkGradientColors.size()); }
  const QvColorRgba& Get_cGradientColor(unsigned zi) override;
  void Get_cGradientColor(unsigned zi, double* rgba) override;
  void Set_cGradientColor(unsigned zi, double* rgba) override;
  void Add_cGradientColor(QvColorRgba& kColor) override { m_vkGradientColors.push_back(kColor); }
  std::vector<QvColorRgba>* Get_pvpGradientColors() override { return &m_vkGradientColors; }
  unsigned Get_nGradientTs() override { return unsigned(m_vfGradientTs.size()); }
  float Get_fGradientT(unsigned zi) override { return zi < m_vfGradientTs.size() ? m_vfGradientTs[zi] : 0.0f; }
  // A position past the list is not kept.
  void Set_fGradientT(unsigned zi, float t) override {
    if (zi < m_vfGradientTs.size()) m_vfGradientTs[zi] = t;
  }
  void Add_fGradientT(float t) override { m_vfGradientTs.push_back(t); }
  std::vector<float>* Get_pvpGradientTs() override { return &m_vfGradientTs; }
  void Get_fGradientPts(float* x0, float* y0, float* x1, float* y1) override;
  void Set_fGradientPts(float x0, float y0, float x1, float y1) override;

  void Set_spDrawingSrc(const boost::shared_ptr<QvItem>& spItem, unsigned ziIndex);
  boost::shared_ptr<QvItem> Get_spDrawingSrc() const { return m_wpDrawingSrc.lock(); }
  // Appends the vertex; nothing else happens.
  void Add_spVertex(const boost::shared_ptr<QvDrawingVertex>& spVertex) { m_vspVertices.push_back(spVertex); }

  qvDrawingFill m_eFill[2] = {QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_NONE};  // by qvPathPart
  QvColorRgba m_kColor[2];
  float m_fLineWidth = 1;
  bool m_bClosed = false;
  qvDrawingShape m_eDrawingShape = QV_DRAWINGSHAPE_NONE;
  float m_fShapeX0 = 0, m_fShapeY0 = 0, m_fShapeX1 = 1, m_fShapeY1 = 1;
  float m_fShapeRadius = 0;
  int m_iShapeParam = 0;
  float m_fShapeParamA = 0, m_fShapeParamB = 0;
  std::wstring m_wszShapeText;
  QvItemVector m_vspVertices;
  std::vector<QvColorRgba> m_vkGradientColors;
  std::vector<float> m_vfGradientTs;
  float m_fGradientX0 = 0, m_fGradientY0 = 0, m_fGradientX1 = 0, m_fGradientY1 = 1;
  boost::shared_ptr<QvImageStl> m_spImageStl;
  qvDrawingBlend m_eBlend = QV_DRAWINGBLEND_ALPHA;
  float m_fImageAlpha = 1;
  bool m_bBlur = false;
  float m_fBlurX = 1, m_fBlurY = 1;
  float m_fBlurAlpha = 0.5f;
  boost::weak_ptr<QvItem> m_wpDrawingSrc;
  unsigned m_ziIndexInSrc = 0;
  boost::weak_ptr<QvItem> m_wpParent;
};

// ---- QvDrawingLayer ----
// The paths and effects of one layer, or a text: a layer whose text attributes are set is a text
// layer and is rasterised as its text, in its text box.
class QvDrawingLayer : public QvItem {
public:
  // The inspector's "Main" page of the class (QvDrawing_INSPECTOR.cpp): built once a sheet, then
  // refreshed; an applied entry of page 0 stores its value when it differs.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  QvDrawingLayer();
  QvDrawingLayer(const QvDrawingLayer& source);
  QvDrawingLayer& operator=(const QvDrawingLayer& source);
  ~QvDrawingLayer() override;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Reset();

  // Index 1 is the text box's first corner, 2 its second.
  int Get_xpts() override { return 2; }
  int Get_ypts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) override;
  void Set_bModified(bool bModified) override;
  std::wstring Get_wszName() override { return m_wszName; }
  std::wstring Get_wszText() const override { return m_wszText; }
  void Set_wszText(const wchar_t* wszText) override { m_wszText = wszText ? wszText : L""; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParent.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParent = spParent; }
  bool Get_bLocked() override { return m_bLocked; }
  void Set_bLocked(bool bLocked) override { m_bLocked = bLocked; }
  void UpdateChildrenIds() override;

  // An effect or a path joins the layer (a path also the innermost open drawing object of the
  // layer's drawing); false for an empty pointer or any other kind.
  bool Add(const boost::shared_ptr<QvItem>& spItem);
  // The entry of the effect or path list at the index as an effect or a path; empty when the index
  // is not below the list's length or the entry is of another kind.
  boost::shared_ptr<QvDrawingEffect> Get_spDrawingEffect(unsigned ziIndex) const;
  boost::shared_ptr<QvDrawingPath> Get_spDrawingPath(unsigned ziIndex) const;
  // The path (type 111) or effect (type 113) of that id; vertices are not searched.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id);
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId&) { return {}; }
  // Visits the paths and their vertices and draws nothing: false without a texture.
  using QvItem::Draw_GL;
  bool Draw_GL(float, float, float, float, float, const boost::shared_ptr<QvGLTexture>& spTexture);

  std::wstring m_wszName;
  bool m_bVisible = true;
  bool m_bLocked = true;
  QvColorRgba m_kColor;
  QvItemVector m_vspPaths;
  QvItemVector m_vspEffects;
  std::wstring m_wszText;
  boost::shared_ptr<QvTextAttributes> m_spTextAttributes;
  float m_fTextX0 = 0, m_fTextY0 = 0, m_fTextX1 = 1, m_fTextY1 = 1;
  bool m_bBlur = false;
  float m_fBlurX = 1, m_fBlurY = 1;
  float m_fBlurAlpha = 0.5f;
  boost::weak_ptr<QvItem> m_wpParent;

private:
  // One child's links to this layer and to its list.
  void LinkChild(const boost::shared_ptr<QvItem>& spChild, QvItemVector& vspChildren, const boost::shared_ptr<QvItem>& spThis);
};

// ---- QvDrawingEffect ----
// One effect setting of a layer (kept and edited; the rasteriser does not draw it).
class QvDrawingEffect : public QvItem {
public:
  // The inspector's "Main" page of the class (QvDrawing_INSPECTOR.cpp): built once a sheet, then
  // refreshed; an applied entry of page 0 stores its value when it differs.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  QvDrawingEffect();
  QvDrawingEffect(qvDrawingEffect eEffect, int iMix, float fRadius, float fAngle);
  QvDrawingEffect(const QvDrawingEffect& source);
  QvDrawingEffect& operator=(const QvDrawingEffect& source);
  ~QvDrawingEffect() override;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Reset();
  void Set(qvDrawingEffect eEffect, int iMix, float fRadius, float fAngle);
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParent.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParent = spParent; }

  qvDrawingEffect m_eDrawingEffect = QV_DRAWINGEFFECT_NONE;
  int m_iMix = 50;
  float m_fRadius = 10;
  float m_fAngle = 35;
  boost::weak_ptr<QvItem> m_wpParent;
};

// ---- QvDrawingObject ----
// The layers and paths drawn for one document item while it was the innermost open object, with
// the offset it was drawn at and a box per kind of item box.
class QvDrawingObject : public QvItem {
public:
  QvDrawingObject();
  QvDrawingObject(qvDrawingObject eKind, const boost::shared_ptr<QvItem>& spItem, float x, float y, float z);
  QvDrawingObject(const QvDrawingObject& source);
  QvDrawingObject& operator=(const QvDrawingObject& source);
  ~QvDrawingObject() override;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Reset();
  void ContributeToBBox(QvBBox* pBBox) override;
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParent.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParent = spParent; }

  qvDrawingObject m_eDrawingObject = QV_DRAWINGOBJECT_NONE;
  boost::shared_ptr<QvItem> m_spItem;
  QvVector4f m_vOffset;
  QvItemVector m_vspItems;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
  boost::weak_ptr<QvItem> m_wpParent;
};

// ---- QvDrawing ----
// The door to the SVG reader and writer of drawings, which live with the document's files above
// this layer; the library installs them. The default reads and writes nothing, so that an SVG
// picture fails cleanly until then.
class QvDrawingSvgFormat {
public:
  virtual ~QvDrawingSvgFormat() = default;
  virtual bool Read(const std::wstring& /*wszPath*/, const boost::shared_ptr<QvDrawing>& /*spDrawing*/) { return false; }
  virtual bool Write(const std::wstring& /*wszPath*/, const boost::shared_ptr<QvDrawing>& /*spDrawing*/) { return false; }
  // Never empty: an empty pointer puts the default back.
  static boost::shared_ptr<QvDrawingSvgFormat> Get_spFormat();
  static void Set_spFormat(const boost::shared_ptr<QvDrawingSvgFormat>& spFormat);
};

class QvDrawing : public QvItem {
public:
  // The inspector's "Main" page of the class (QvDrawing_INSPECTOR.cpp): built once a sheet, then
  // refreshed; an applied entry of page 0 stores its value when it differs.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  QvDrawing();
  // A fresh item with new copies of the source's layers and pools, its size without pixels, a new
  // canvas.
  QvDrawing(const QvDrawing& source);
  QvDrawing& operator=(const QvDrawing& source);
  ~QvDrawing() override;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Empty again, with a new canvas; the drawing objects stay.
  void Reset();

  // ---- Item, size and pixels (QvDrawing.cpp) ----
  unsigned Get_nNx() override { return m_nNx; }
  void Set_nNx(unsigned nNx) override;
  unsigned Get_nNy() override { return m_nNy; }
  void Set_nNy(unsigned nNy) override;
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParent.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParent = spParent; }
  void UpdateChildrenIds() override;

  // A buffer of nx x ny pixels, cleared to opaque white when asked; an existing buffer of that size
  // is kept as it is.
  bool Init(unsigned nx, unsigned ny, bool bClear);
  // Pixels are addressed from (1, 1) to (Get_nNx(), Get_nNy()); outside that, or without a
  // buffer, nothing is read or written.
  void Get_cPixel(unsigned x, unsigned y, double* rgba) override;
  void Get_cPixel(unsigned x, unsigned y, float* r, float* g, float* b, float* a);
  void GetPixelByte(unsigned x, unsigned y, std::uint8_t* r, std::uint8_t* g, std::uint8_t* b, std::uint8_t* a);
  void Set_cPixel(double* rgba, unsigned x, unsigned y) override;
  void Set_cPixel(float r, float g, float b, float a, unsigned x, unsigned y);
  void SetPixelByte(unsigned x, unsigned y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  // Every pixel to the colour, or a checkerboard of 8 x 8 cells of white and the colour; false
  // without a buffer.
  bool Clear(float r, float g, float b, float a, bool bCheckerboard);
  // The drawing from and to an SVG file, through the installed SVG format (QvDrawingSvgFormat);
  // false when it could not be read or written (QvDrawing_API.cpp).
  bool ReadSVG(const wchar_t* wszPath);
  bool WriteSVG(const wchar_t* wszPath);
  std::uint8_t* Get_pBytes() { return m_pBytes.get(); }
  // Whether the pixel buffer is of the drawing's size: Set_nNx and Set_nNy change the size without
  // a new buffer, and until Init makes one nothing reads or writes the old one.
  bool Get_bPixelsFit() const;
  static constexpr unsigned kMaxSide = 16384;

  // Adds a layer (its parent, ids, the innermost open drawing object); false for anything else.
  bool Add(const boost::shared_ptr<QvItem>& spItem);
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id);
  boost::shared_ptr<QvItem> Get_spIdOwnerParent(const QvId& id);

  // ---- Drawing context (QvDrawing.cpp) ----
  static void dwDrawingSrc(const boost::shared_ptr<QvItem>& spItem);
  static boost::shared_ptr<QvItem> dwDrawingSrc();
  static void dwZiIndexInSrc(unsigned zi);
  static unsigned dwZiIndexInSrc();
  static unsigned dwZindexInSrc_And_Step();
  static void dwSet_spSlideCell(const boost::shared_ptr<QvSlideCell>& spCell);
  static boost::shared_ptr<QvSlideCell> dwGet_spSlideCell();
  static boost::shared_ptr<QvDrawingLayer> dwDrawingLayer();

  // ---- Pools and drawing objects (QvDrawing_POOLS.cpp) ----
  boost::shared_ptr<QvDrawingLayer> Pool_NewDrawingLayer(const boost::shared_ptr<QvDrawing>& spDrawing);
  boost::shared_ptr<QvDrawingEffect> Pool_NewDrawingEffect(qvDrawingEffect eEffect, int iMix, float fRadius,
                                                           float fAngle,
                                                           const boost::shared_ptr<QvDrawingLayer>& spLayer);
  boost::shared_ptr<QvDrawingVertex> Pool_NewDrawingVertex(qvDrawingStatus eStatus, float x, float y, float z,
                                                           const boost::shared_ptr<QvDrawingPath>& spPath);
  boost::shared_ptr<QvDrawingPath> Pool_NewDrawingPath(qvDrawingFill eFill, qvDrawingFill eStroke, float fr, float fg,
                                                       float fb, float fa, float sr, float sg, float sb, float sa,
                                                       float fWidth, qvDrawingShape eShape,
                                                       const boost::shared_ptr<QvDrawingLayer>& spLayer);
  boost::shared_ptr<QvDrawingPath> Pool_NewDrawingPath(qvDrawingFill eFill, qvDrawingFill eStroke,
                                                       const double* pfFillColor, const double* pfStrokeColor,
                                                       float fWidth, qvDrawingShape eShape,
                                                       const boost::shared_ptr<QvDrawingLayer>& spLayer);
  boost::shared_ptr<QvDrawingLayer> Pool_Get_spDrawingLayer(int zi);
  boost::shared_ptr<QvDrawingEffect> Pool_Get_spDrawingEffect(int zi);
  boost::shared_ptr<QvDrawingPath> Pool_Get_spDrawingPath(int zi);
  boost::shared_ptr<QvDrawingVertex> Pool_Get_spDrawingVertex(int zi);
  // Rewinds the four pools and resets their parts for a rebuild in place.
  void Clear_spLayers();
  void Get_spDrawingPaths(std::vector<boost::shared_ptr<QvDrawingPath>>& vspPaths);
  // Appends the layer; no parent, ids, drawing object or modified flag.
  void Add_spLayer(const boost::shared_ptr<QvDrawingLayer>& spLayer) { m_vspLayers.push_back(spLayer); }
  void Push_spDrawingObject(qvDrawingObject eKind, const boost::shared_ptr<QvItem>& spItem, float x, float y, float z);
  void Pop_spDrawingObject();
  void AddTo_spTargetDrawingObject(const boost::shared_ptr<QvItem>& spItem);
  void Add_spDrawingObject(const boost::shared_ptr<QvDrawingObject>& spObject) {
    m_vspDrawingObjects.push_back(spObject);
  }

  // ---- Shape generators (QvDrawing_SHAPES.cpp) ----
  // The last path of the shape, or empty for the Polyhedron and shapes outside 1 to 10. Paths go
  // into the open layer of the drawing context, else each into a new layer of its own.
  boost::shared_ptr<QvDrawingPath> GenShape(qvDrawingShape eShape, qvDrawingFill eFill, qvDrawingFill eStroke,
                                            float fWidth, float fr, float fg, float fb, float fa, float sr, float sg,
                                            float sb, float sa, float x0, float y0, float x1, float y1, float r, int n,
                                            float a, float b, const wchar_t* wszText,
                                            const std::vector<QvVector4f>* pvPoints);
  boost::shared_ptr<QvDrawingPath> GenShape(qvDrawingShape eShape, qvDrawingFill eFill, qvDrawingFill eStroke,
                                            float fWidth, const double* pfFillColor, const double* pfStrokeColor,
                                            float x0, float y0, float x1, float y1, float r, int n, float a, float b,
                                            const wchar_t* wszText, const std::vector<QvVector4f>* pvPoints);
  bool GenShadow(qvDrawingShadow eShadow, qvShadowMethod eMethod, qvDrawingShape eShape, bool bFlag, float s,
                 float x0, float y0, float x1, float y1, float r);
  boost::shared_ptr<QvDrawingPath> GenGradientShape(qvDrawingShape eShape, qvDrawingFill eFill,
                                                    const double* pfStrokeColor, qvDrawingFill eStroke, float fWidth,
                                                    float x0, float y0, float x1, float y1, float r,
                                                    std::vector<QvColorRgba>& vColors, std::vector<float> vfTs,
                                                    float gx0, float gy0, float gx1, float gy1,
                                                    const std::vector<QvVector4f>* pvPoints);
  boost::shared_ptr<QvDrawingPath> GenImageShape(qvDrawingShape eShape, const boost::shared_ptr<QvImageStl>& spImage,
                                                 qvDrawingBlend eBlend, float fAlpha, const double* pfStrokeColor,
                                                 qvDrawingFill eStroke, float fWidth, float x0, float y0, float x1,
                                                 float y1, float r);
  boost::shared_ptr<QvDrawingLayer> GenLayer_Text(const std::wstring& wszText, const std::wstring& wszFontName,
                                                  float fSize, qvTextAlign eAlign, bool bBold, bool bOblique,
                                                  bool bThird, const double* pfColor, int eSizeMethod, float x0,
                                                  float y0, float x1, float y1, const boost::shared_ptr<QvItem>& spItem);
  boost::shared_ptr<QvDrawingLayer> GenCircleOfFifths(int i, int j, float x0, float y0, float x1, float y1);

  // ---- Drawing API (QvDrawing_API.cpp) ----
  // The pen and the pending primitive are process-wide, shared by all drawings.
  static void dwFill(qvPathPart ePart, qvDrawingFill eFill);
  static void dwColor4f(qvPathPart ePart, float r, float g, float b, float a);
  static void dwLineWidth(float fWidth);
  static void dwPointSize(float fSize);
  static void dwCornerRadius(float fRadius);
  static void dwDrawingPoint(dwPoint ePoint);
  static void dwDrawingShadow(qvDrawingShadow) {}
  static void dwShadowMethod(qvShadowMethod) {}
  static void dwLineJoint(qvDrawingLineJoint) {}
  static void dwLineCap(qvDrawingLineCap) {}
  static void dwBlend(qvDrawingBlend) {}
  void dwBeginLayer();
  boost::shared_ptr<QvDrawingLayer> dwEndLayer();
  static void dwBegin(dwMode eMode);
  static void dwVertex2f(float x, float y);
  static void dwLine2f(float x, float y);
  static void dwCurve2f(float x1, float y1, float x2, float y2, float x3, float y3);
  static void dwTransform(qvTransform eKind, float a, float b, float c);
  boost::shared_ptr<QvDrawingPath> dwEnd();
  // The cubic segments as outlines with the fill and stroke: one path a chain of joined segments,
  // placed as GenShape places its paths; the last path, empty for no segments.
  boost::shared_ptr<QvDrawingPath> GenSegmentedPath(const std::vector<boost::shared_ptr<QvSegment>>& vspSegments,
                                                    qvDrawingFill eFill, qvDrawingFill eStroke, float fWidth,
                                                    const double* pfFillColor, const double* pfStrokeColor);

  // ---- Rasterising (QvDrawing_AGG.cpp) ----
  // Paints the background and the layers into the image; false without pixels, size or canvas.
  bool UpdateImage(float a = 0, float b = 0, float c = 0, float d = 0, float e = 1);
  bool UpdateImage_Layer_PATHS(const boost::shared_ptr<QvDrawingLayer>& spLayer, float a, float b, float c, float d);
  bool UpdateImage_Layer_TEXT(const boost::shared_ptr<QvDrawingLayer>& spLayer, float a, float b, float c, float d);
  bool UpdateImage_DIRECT(float a = 0, float b = 0, float c = 0, float d = 0, float e = 1);
  void GenDefaultData(int eKind, bool bBackground, int nWidth, int nHeight);
  // The image after a fresh rasterising pass over a transparent buffer of the drawing's size, row
  // after row from drawing row 0: the picture the drawing's owners upload or compare.
  bool Render(std::vector<std::uint8_t>& vRGBA);

  std::wstring m_wszName;
  qvDrawingFill m_eFill = QV_DRAWINGFILL_NONE;
  QvColorRgba m_kColor;
  int m_ziLayer = 0;
  QvItemVector m_vspLayers;
  boost::shared_ptr<QvAgg2d> m_spAgg2d;
  QvItemVector m_vspDrawingObjects;
  bool m_bUpdateImage = true;
  unsigned m_nNx = 0, m_nNy = 0;
  std::unique_ptr<std::uint8_t[]> m_pBytes;
  unsigned m_nBufferNx = 0, m_nBufferNy = 0;  // the size m_pBytes was made for
  int m_ziPoolLayer = 0, m_ziPoolEffect = 0, m_ziPoolPath = 0, m_ziPoolVertex = 0;
  QvItemVector m_vspPoolLayers, m_vspPoolEffects, m_vspPoolPaths, m_vspPoolVertices;
  boost::weak_ptr<QvItem> m_wpParent;
  std::deque<boost::shared_ptr<QvDrawingObject>> m_dspDrawingObjects;

private:
  // One layer's links to this drawing and to its list.
  void LinkLayer(const boost::shared_ptr<QvItem>& spLayer, const boost::shared_ptr<QvItem>& spThis);
  // Places a finished generated path: into the open layer, else into a new layer of its own.
  void PlacePath(const boost::shared_ptr<QvDrawingPath>& spPath);
  // The vertices of one of the rounded shapes about a centre.
  void AddCircle(const boost::shared_ptr<QvDrawingPath>& spPath, float cx, float cy, float fRadius, bool bReverse,
                 bool bFirstLine);
  // A rectangle's vertices with its corners rounded at radius fr2.
  void AddRoundedRectangle(const boost::shared_ptr<QvDrawingPath>& spPath, float x0, float y0, float x1, float y1,
                           float fr2);
};
