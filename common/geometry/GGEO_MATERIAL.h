// QvMaterial: the surface of a scene's meshes. This first form keeps its name, its colours and
// shading values as the files carry them, and what the document root binds after loading: per
// texture slot (qvTexture, five) the uuid text of the media entry that the file named and the entry
// itself. Its defaults are those of Reset; the setters hold each value to its range.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

constexpr int QV_MATERIAL_TEXTURES = 5;

// The shading values of a material beside its diffuse colour: the other colours, the shade model
// and texture function, the lighting factors (held to their ranges by the file reader: kn 1 to 2,
// shininess 0 to 128, emission and fuzz 0 to 1, map scale at least 0.001), the shadow and ray flags,
// the texture repeat and blend factors and the program number.
struct qvMaterialSurface {
  // The single-precision defaults widened, as the inspector's levels compare them.
  QvColorRgba kSpecular = QvColorRgba(0.85f, 0.85f, 0.85f, 1.0);
  QvColorRgba kAmbient = QvColorRgba(0.4f, 0.4f, 0.4f, 1.0);
  // Any red, green or blue makes the material transparent.
  QvColorRgba kTransparent = QvColorRgba(0.0, 0.0, 0.0, 1.0);
  qvShadeModel eShadeModel = QV_SHADEMODEL_GOURAUD;
  qvTexFunction eTexFunction = QV_TEXFUNCTION_MODULATE;
  double fKn = 1.0;
  double fShininess = 60.0;
  double fEmission = 0.0;
  double fFuzz = 0.0;
  bool bRayTraced = true;
  bool bSelfShadow = true;
  bool bCastShadow = true;
  bool bReceiveShadow = true;
  bool bInstrument = false;
  bool bMetallic = false;
  int iTexRepeat = 0;  // qvTexRepeat: 0 Clamp, 1 Repeat
  double fTexScale = 1.0;
  std::vector<float> vfBlendFactors = std::vector<float>(5, 1.0f);
  int iProgram = 0;
};

class QvMaterial : public QvItem {
public:
  QvMaterial();
  // A material of that name (null: "Unnamed").
  explicit QvMaterial(const wchar_t* wszName);
  QvMaterial(const QvMaterial& source);
  QvMaterial& operator=(const QvMaterial& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  // The colour of every path part; setting another one marks the material modified.
  const QvColorRgba& Get_kColor(qvPathPart ePart) override;
  void Get_cColor(qvPathPart ePart, double* rgba) override;
  void Set_cColor(qvPathPart ePart, double* rgba) override;
  // Whether the material belongs to a generated instrument (the generator makes it again).
  bool Get_bInstrument() override { return m_surface.bInstrument; }
  void Set_bInstrument(bool bInstrument) override;
  // The inspector's levels, 0 to 1: the shadow (ambient) and highlight (specular) colours as grey
  // levels, the shininess as a fraction of 128. A level the material has already changes nothing;
  // another marks it modified (GGEO_MATERIAL_LEVELS.cpp).
  float Get_fShadow_t() const { return static_cast<float>(m_surface.kAmbient.m_fR); }
  void Set_fShadow_t(float t);
  float Get_fHighlight_t() const { return static_cast<float>(m_surface.kSpecular.m_fR); }
  void Set_fHighlight_t(float t);
  float Get_fShininess_t() const { return static_cast<float>(m_surface.fShininess * 0.0078125); }
  void Set_fShininess_t(float t);
  bool Get_bMetallic() const { return m_surface.bMetallic; }
  void Set_bMetallic(bool bMetallic);
  // Every value as Reset leaves it: the name "Unnamed", white diffuse, highlight 0.85, shadow 0.4,
  // no transmission, Gouraud, kn 1, shininess 60, no emission or fuzz, ray traced and shadowed,
  // Modulate and Clamp at scale 1, no textures, blend factors 1. Not marked modified.
  void Reset();
  // Each held to its range (kn 1 to 2, shininess 0 to 128, emission and fuzz 0 to 1, scale at
  // least 0.001); a value equal to the stored one (as passed) changes nothing, another marks the
  // material modified.
  void Set_fKn(double f);
  void Set_fShininess(double f);
  void Set_fEmission(double f);
  void Set_fFuzz(double f);
  void Set_fTexScale(double f);
  double Get_fKn() const { return m_surface.fKn; }
  double Get_fShininess() const { return m_surface.fShininess; }
  double Get_fEmission() const { return m_surface.fEmission; }
  double Get_fFuzz() const { return m_surface.fFuzz; }
  double Get_fTexScale() const { return m_surface.fTexScale; }
  bool Get_bTransparent() const;
  void Set_vfBlendFactors(const std::vector<float>& vfFactors);

  // A material's picture needs the material-preview scene, which the scene materials bring; until
  // then there is no picture and the answer is false.
  bool UpdateFBOPreview(bool /*bReadBack*/) { return false; }

  // The texture slot's entry, held weakly (the project owns it); empty outside the five slots.
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntry(int eTexture) const;
  void Set_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, int eTexture);

  // The uuid texts of the slots' entries as the file reader found them.
  std::array<std::wstring, QV_MATERIAL_TEXTURES> m_awszMediaEntryRefs;
  // The diffuse colour is the material's colour (Get_kColor); the rest of the surface is here.
  qvMaterialSurface m_surface;

private:
  std::wstring m_wszName;
  QvColorRgba m_kColor{1.0, 1.0, 1.0, 1.0};
  std::array<boost::weak_ptr<QvMediaEntry>, QV_MATERIAL_TEXTURES> m_awpMediaEntries;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
