// QvMaterial: the surface of a scene's meshes. It keeps its name, its colours and shading values
// as the files carry them, and what the document root binds after loading: per texture slot
// (qvTexture, five) the uuid text of the media entry that the file named and the entry itself. Its
// defaults are those of Reset; the setters hold each value to its range. It draws its own picture,
// a lit sphere wearing it (UpdateFBOPreview), fills the inspector and animates nine values.
// Implemented in GGEO_MATERIAL.cpp (values), GGEO_MATERIAL_LEVELS.cpp (the shading levels),
// GGEO_MATERIAL_PREVIEW.cpp (the picture) and GGEO_MATERIAL_INSPECTOR.cpp (pages and channels).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

constexpr int QV_MATERIAL_TEXTURES = 5;
// The material's picture: 256 x 158, one shared frame buffer for every material.
constexpr unsigned QV_MATERIAL_PREVIEW_WIDTH = 256;
constexpr unsigned QV_MATERIAL_PREVIEW_HEIGHT = 158;

class QvGLTexture;
class QvGLUnit;
class QvGeometry;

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
  // A copy has no picture of its own until one is asked for.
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
  // The five factors from the list's first five values, 0 for those it lacks; not marked modified.
  void Set_vfBlendFactors(const std::vector<float>& vfFactors);

  // ---- The picture (GGEO_MATERIAL_PREVIEW.cpp); main thread, with the GL context current ----
  // Draws the preview scene (made at the first call, "Preview") into the 256 x 158 unit shared by
  // every material, then copies the picture into the material's own texture, so that each
  // thumbnail shows its own material; with bReadBack the texture's bytes receive the pixels.
  // False, the old picture kept, without a GL context or frame buffers, or when the scene cannot
  // be made.
  bool UpdateFBOPreview(bool bReadBack);
  // The material's own picture; empty before the first drawn preview.
  boost::shared_ptr<QvGLTexture> Get_spGLTexturePreview() override { return m_spGLTexturePreview; }
  boost::shared_ptr<QvGLUnit> Get_spGLUnit() override { return m_spGLUnit; }
  void Set_spGLUnit(boost::shared_ptr<QvGLUnit> spUnit) override { m_spGLUnit = spUnit; }
  const boost::shared_ptr<QvGeometry>& Get_spPreviewScene() const { return m_spPreviewScene; }

  // ---- Channel colours ----
  // The colour of a texture slot's channel: diffuse, specular, ambient, transmission, bump; the
  // diffuse for a slot outside the five. (The path-part colours above are the diffuse one, which
  // files and drawing read.)
  QvColorRgba& Get_rkChannelColor(int eTexture);
  // The channel that the inspector's colour page and the colour channels work on; the inspector's
  // preview box chooses it. One value for every material, main thread.
  static qvTexture m_eActiveTexture;
  // A component of the active channel's colour; a changed value marks the material modified.
  double Get_fColor_r() { return Get_rkChannelColor(m_eActiveTexture).m_fR; }
  double Get_fColor_g() { return Get_rkChannelColor(m_eActiveTexture).m_fG; }
  double Get_fColor_b() { return Get_rkChannelColor(m_eActiveTexture).m_fB; }
  double Get_fColor_a() { return Get_rkChannelColor(m_eActiveTexture).m_fA; }
  void Set_fColor_r(double f) { SetActiveComponent(&QvColorRgba::m_fR, f); }
  void Set_fColor_g(double f) { SetActiveComponent(&QvColorRgba::m_fG, f); }
  void Set_fColor_b(double f) { SetActiveComponent(&QvColorRgba::m_fB, f); }
  void Set_fColor_a(double f) { SetActiveComponent(&QvColorRgba::m_fA, f); }

  // ---- Inspector pages "Main", "Color", "Flags", "Texture" and nine channels ----
  // (GGEO_MATERIAL_INSPECTOR.cpp.) Every edit but a rename draws the picture again.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  // "Kn", "Shininess", "Emission", "Fuzz", "Tex Scale" and the four colour components, once.
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override;
  bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;

  // The texture slot's entry, held weakly (the project owns it); empty outside the five slots.
  boost::shared_ptr<QvMediaEntry> Get_spMediaEntry(int eTexture) const;
  void Set_spMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, int eTexture);
  // Empties the slot (true; false outside the five), or all five; the material is not marked
  // modified.
  bool DeleteTexture(int eTexture);
  void DeleteAllTextures();

  // The slot's loaded image item (the library's answer for its entry); empty for an empty slot or
  // one outside the five.
  boost::shared_ptr<QvItem> Get_spImageStl(int eTexture) const;
  // For the first min(5, size) flags whether that slot holds an entry; the number that do.
  int Get_vbMediaEntries(std::vector<bool>& vbFilled) const;
  // The slots the flags keep: for the first min(5, size) flags, a clear flag empties its slot and
  // a set one keeps what the slot holds (a flag cannot make an entry). Marks the material
  // modified.
  void Set_vbMediaEntries(const std::vector<bool>& vbKept);
  // The five blend factors, widened.
  void GetAllBlendFactors(double afFactors[QV_MATERIAL_TEXTURES]) const;

  // ---- Ray directions and the shading model's curves ----
  // The Fresnel and shadowing curves of the Strauss model (k_f 1.12, k_g 1.01): F(0) = 0, F(1) = 1,
  // G(0) = 1, G(1) = 0.
  static double F(double x);
  static double G(double x);
  // Whether this material's object shadows the receiver: when it casts shadows, others always,
  // itself only with self-shadowing.
  bool FinalCastShadow(const void* pCaster, const void* pReceiver) const;
  // d mirrored about the unit normal n: d - 2 (d . n) n, w 1.
  static void SpecularDirection(const QvVector4f* d, const QvVector4f* n, QvVector4f* pOut);
  // d refracted through the unit normal n (facing against d) from the material left into the one
  // entered (Snell, eta = Kn left / Kn entered, a missing material Kn 1). False, out untouched,
  // past the critical angle (total internal reflection).
  static bool TransmissDirection(const boost::shared_ptr<QvMaterial>& spLeft,
                                 const boost::shared_ptr<QvMaterial>& spEntered, const QvVector4f* n,
                                 const QvVector4f* d, QvVector4f* pOut);

  // The uuid texts of the slots' entries as the file reader found them.
  std::array<std::wstring, QV_MATERIAL_TEXTURES> m_awszMediaEntryRefs;
  // The diffuse colour is the material's colour (Get_kColor); the rest of the surface is here.
  qvMaterialSurface m_surface;

private:
  void SetActiveComponent(double QvColorRgba::*pfComponent, double f);
  // What an edited entry changes; true when the picture should be drawn again.
  bool ApplyInspectorEdit(int ziPage, const QvInspectorEntry& entry);

  std::wstring m_wszName;
  QvColorRgba m_kColor{1.0, 1.0, 1.0, 1.0};
  // Not part of the surface: Reset leaves it as it is.
  QvColorRgba m_kBump{0.0, 0.0, 0.0, 1.0};
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  // The shared unit draws; the texture keeps this material's picture; the scene is drawn. The
  // scene is the material's alone (taken out of the library as soon as it is made, and held by
  // no one else), so it goes with the material; its sphere holds the material weakly.
  boost::shared_ptr<QvGLUnit> m_spGLUnit;
  boost::shared_ptr<QvGLTexture> m_spGLTexturePreview;
  boost::shared_ptr<QvGeometry> m_spPreviewScene;
  std::array<boost::weak_ptr<QvMediaEntry>, QV_MATERIAL_TEXTURES> m_awpMediaEntries;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
