// The 3D instrument generator's tables and the dressing of its stringed parts: one record per 3D
// model (the look a new instrument starts with and the options of its build), one per stringed
// material (name, colour, shading, texture), the names of the 58 stringed parts, the material a
// part wears for a model and a look, and a material's texture laid on a part scene. Main thread.
//
// Implemented in GGEO_INSTRUMENT.cpp (the two tables and the part names) and
// GGEO_INSTRUMENT_MATERIALS.cpp (the part-to-material mapping, textures and
// QvGeometry::ColorScheme_To_Materials).
#pragma once

#include <boost/shared_ptr.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_ENUMS_DOCUMENT.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

class QvMaterial;
class QvNuCurve;

// The build options of a model's parts, each a choice of two.
// A part of revolution turns about its side-view copy or about its top-view curve.
enum class qvRevolveAbout { SideView, TopView };
// A body's hole open below, or with a closed floor.
enum class qvBodyHole { Open, ClosedFloor };
// The axis the second bridge piece is extruded along.
enum class qvBridgeAxis { AlongY, AlongZ };
// A small part extruded from its outline, or revolved.
enum class qvPartForm { Extruded, Revolved };

// One 3D model's record: its default look, then how its neck is built.
struct QvGeoInstrumentRec {
  qvGeoInstrument m_eGeoInstrument = QV_GEOINSTRUMENT_KEYBOARD;
  // The look a slide starts from (QvStringedLook): scheme, finish, hardware, colour, whether the
  // headstock and the neck wear the body's colour, the pickguard, user texture and hands.
  qvStringedScheme m_eStringedScheme = QV_STRINGEDSCHEME_WHITE_ON_MAPLE;
  qvStringedFinish m_eStringedFinish = QV_STRINGEDFINISH_SOLID;
  qvStringedHardware m_eStringedHardware = QV_STRINGEDHARDWARE_CHROME;
  QvColorRgba m_kColor = QvColorRgba(0.0, 0.0, 0.0, 1.0);
  bool m_bMatchHeadstock = false;
  bool m_bMatchNeck = false;
  bool m_bPickguard = true;
  qvSlideUserTex m_eSlideUserTex = QV_SLIDEUSERTEX_NONE;
  qvErgoGender m_eErgoGender = QV_ERGOGENDER_MALE;
  std::array<float, 3> m_fHandSize = {0.0f, 0.0f, 0.0f};
  // How its parts are built.
  // The connector hole revolves about its side-view copy or its top-view curve.
  qvRevolveAbout m_eConnectorHole = qvRevolveAbout::SideView;
  // The body's hole is open below or has a closed floor.
  qvBodyHole m_eBodyHole = qvBodyHole::Open;
  // The five-step cap lists for the body, headstock, bridge pieces and saddles, pickup cases.
  bool m_bBodyCaps5 = false;
  bool m_bHeadstockCaps5 = false;
  bool m_bBridgeCaps5 = true;
  bool m_bPickupCaseCaps5 = true;
  // Bridge piece 2 is extruded along y or along z.
  qvBridgeAxis m_eBridgeAxis = qvBridgeAxis::AlongY;
  // The pickup poles and the pearl inlays are extruded or revolved.
  qvPartForm m_ePickupPoles = qvPartForm::Extruded;
  qvPartForm m_ePearlInlays = qvPartForm::Extruded;
  // The strap buttons revolve about the side-view copy or the top-view curve.
  qvRevolveAbout m_eStrapButtons = qvRevolveAbout::SideView;
};

// One stringed material's record, and the material the latest guitar or bass generation made of it.
class QvStringedMaterial {
public:
  // A null texture file gives an untextured kind.
  QvStringedMaterial(qvStringedMaterial eKind, const wchar_t* wszName, const QvColorRgba& kColor, qvShadeModel eShadeModel,
                     double fShininess, const wchar_t* wszTexture, qvTexShape eTexShape);
  // Kind 0, "Unnamed", black, Constant, shininess 0, untextured, Plane, no material; the texture
  // file name stays, but without the flag the kind counts as untextured.
  void Reset();
  // True with the flag and a file name.
  bool Get_bTextured() const { return m_bTexture && !m_wszTexture.empty(); }

  qvStringedMaterial m_eStringedMaterial;
  std::wstring m_wszName;
  QvColorRgba m_kColor;
  qvShadeModel m_eShadeModel;
  double m_fShininess;
  bool m_bTexture;
  std::wstring m_wszTexture;
  qvTexShape m_eTexShape;
  boost::shared_ptr<QvMaterial> m_spMaterial;
};

// The records by model and by material kind, filled before main and never changed but for the
// materials' pointers.
extern const std::array<QvGeoInstrumentRec, QV_NUM_GEO_INSTRUMENTS> s_kGeoInstrument;
extern std::array<QvStringedMaterial, QV_STRINGEDMATERIAL_COUNT> s_kStringedMaterial;

// The look a new instrument of the model wears (its record's first fields); the plain default look
// outside the models.
QvStringedLook Get_kGeoInstrumentLook(qvGeoInstrument eModel);

// The part's name, the base name of its scenes; "" outside the 58.
std::wstring Get_wszStringedPart(qvStringedPart ePart);

// The material the part scene (the ziIndex-th of its part) wears for the model and the look. The
// pickguard flag and user texture do not change it. For the body, head and neck it also recolours
// the body material of the model's kept scene (the look's colour; highlight 1.5 × colour for Solid
// Metallic, white for Solid). A body that maps to UserTexture is the caller's to put on Body when
// the slide has no user image.
qvStringedMaterial Get_eStringedPart_To_eStringedMaterial(qvGeoInstrument eModel, qvStringedPart ePart,
                                                          qvStringedScheme eScheme, qvStringedFinish eFinish,
                                                          qvStringedHardware eHardware, const QvColorRgba& kColor,
                                                          bool bMatchHeadstock, bool bMatchNeck, bool bPickguard,
                                                          qvSlideUserTex eUserTex, unsigned ziIndex);

// Lays the kind's texture file (resource folder) into the material's first slot through the top
// scene and fits the part scene's texture shape (the kind's projection; the body's bands for the
// electric models). Nothing for an untextured kind or a missing file.
void LoadMaterialTexture_STRINGED(qvGeoInstrument eModel, qvStringedPart ePart, qvStringedMaterial eKind,
                                  const boost::shared_ptr<QvMaterial>& spMaterial, const boost::shared_ptr<QvGeometry>& spPart,
                                  const boost::shared_ptr<QvGeometry>& spTop);

// What the guitar and bass set-up hands its stages: the model, the instrument scene and the
// container, every template set by the name it was looked up under (a set of several names under
// the first), and the layout that stands the side view up beside the top view.
struct QvStringedSetUp {
  using NuCurveSet = std::vector<boost::shared_ptr<QvNuCurve>>;
  // The set of the name; an empty one when the template lacks it.
  NuCurveSet& Set(const std::wstring& wszName) { return mapSets[wszName]; }

  qvInstrument eInstrument = QV_INSTRUMENT_GUITAR;
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_ACOUSTIC_STEEL;
  unsigned ziModel = 0;
  unsigned nStrings = 0;
  boost::shared_ptr<QvGeometry> spInstrument;
  boost::shared_ptr<QvGeometry> spContainer;
  std::map<std::wstring, NuCurveSet> mapSets;
  QvMatrix4f mSidePivot;
  NuCurveSet vspSideCopies;
  NuCurveSet vspLaminateCopies;
  NuCurveSet vspEmbossCopies;
  double fNeckAngle = 0.0;
  double fHeadstockAngle = 0.0;
  QvVector4f vAxisY = QvVector4f(0, 1, 0);
  QvVector4f vAxisZ = QvVector4f(0, 0, 1);
  // Whether the outlines held two curves each: the side copies were made and the body may be built.
  bool bOutlines = false;
  // The four points of each string's line, which the finish lines the guitar's dot notes up on.
  std::array<std::vector<QvVector4f>, 8> avStringPts;
};
