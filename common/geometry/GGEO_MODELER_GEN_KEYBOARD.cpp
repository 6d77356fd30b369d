// The keyboard generator: 76 keys from E1 to G7, a note dot on every key and a case, from the
// template drawing's named curves. Only the template octave (C1 to B1) and the two end keys are
// extruded; the other keys are copies moved by whole octaves, so the generation stays quick.
//
// Sections:
// ---- Keys: the template octave and the two end keys ----
// ---- Note dots: one revolved dot, copied onto each template key ----
// ---- The 76 keys: copies of the template octave moved by whole octaves ----
// ---- The case: a base under the keys and a handle at each end ----
// ---- Finish: the keyboard leaves the template for the container and takes its materials ----
#include "geometry/GGEO_MODELER.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER_GEN_KEY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "maths/MMATRIXH.h"

namespace {

using NuCurveSet = std::vector<boost::shared_ptr<QvNuCurve>>;

constexpr qvGeoInstrument kModel = QV_GEOINSTRUMENT_KEYBOARD;
// The template octave, C1 to B1, and the keyboard's range, E1 to G7.
constexpr int kTemplateC = 24, kLowestKey = 28, kHighestKey = 103, kKeys = kHighestKey - kLowestKey + 1;

double Single(float f) { return static_cast<double>(f); }

// The keyboard's five materials: name, colour, shade model, shininess.
struct qvKbMaterialRec {
  const wchar_t* wszName;
  float afColor[3];
  qvShadeModel eShade;
  double fShininess;
};
const qvKbMaterialRec s_akKbMaterials[QV_KBMATERIAL_COUNT] = {
    {L"Ebony", {0.0f, 0.0f, 0.0f}, QV_SHADEMODEL_PHONG, 5.0},
    {L"Ivory", {0.95f, 0.95f, 0.95f}, QV_SHADEMODEL_GOURAUD, 0.0},
    {L"NoteTonic", {0.6f, 0.37f, 0.98f}, QV_SHADEMODEL_GOURAUD, 0.0},
    {L"Note", {0.37f, 0.61f, 0.98f}, QV_SHADEMODEL_GOURAUD, 0.0},
    {L"Case", {0.0f, 0.0f, 0.0f}, QV_SHADEMODEL_PHONG, 5.0},
};

bool Sharp(int n) {
  const int k = ((n % 12) + 12) % 12;
  return k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
}

NuCurveSet Named(std::initializer_list<const wchar_t*> names) {
  NuCurveSet v;
  std::vector<std::wstring> vwsz;
  for (const wchar_t* wsz : names) vwsz.emplace_back(wsz);
  QvGeoModeler::Get_spNamedCurves(kModel, vwsz, v, 1);
  return v;
}

QvBBox BoxOfSet(const NuCurveSet& v) {
  QvBBox box;
  for (const auto& sp : v)
    if (sp) sp->ContributeToBBox(&box);
  return box;
}

boost::shared_ptr<QvNuCurve> MovedCopy(const boost::shared_ptr<QvNuCurve>& sp, const QvMatrix4f& m) {
  if (!sp) return {};
  const boost::shared_ptr<QvNuCurve> spCopy = sp->NewCopy();
  QvMatrix4f mCopy(m);
  if (spCopy) spCopy->Transform(&mCopy);
  return spCopy;
}

void SetX(const boost::shared_ptr<QvNuCurve>& sp, double fX) {
  for (int i = 1; i <= sp->m_npts; ++i) {
    QvVector4f v;
    sp->Get_vVertex(&v, i);
    v.m_fX = fX;
    sp->Set_vVertex(&v, i);
  }
}

void MakeMaterials(QvGeometry& keyboard, QvGeometry& container) {
  for (int e = 0; e < QV_KBMATERIAL_COUNT; ++e) {
    const qvKbMaterialRec& rec = s_akKbMaterials[e];
    const boost::shared_ptr<QvMaterial> spMaterial = Make<QvMaterial>(rec.wszName);
    if (spMaterial->m_surface.eShadeModel != rec.eShade) {
      spMaterial->m_surface.eShadeModel = rec.eShade;
      spMaterial->Set_bModified(true);
    }
    spMaterial->Set_fShininess(rec.fShininess);
    double rgba[4] = {Single(rec.afColor[0]), Single(rec.afColor[1]), Single(rec.afColor[2]), 1.0};
    spMaterial->Set_cColor(static_cast<qvPathPart>(0), rgba);
    spMaterial->Set_fHighlight_t(0.99f);
    spMaterial->Set_fShadow_t(0.2f);
    spMaterial->Set_bInstrument(true);
    // Without GL (tests, no display) the picture waits for the first drawn preview.
    spMaterial->UpdateFBOPreview(false);
    keyboard.m_spStringedMaterials[static_cast<std::size_t>(e)] = spMaterial;
    QvKeyboardGen::s_mapRecycledKbMaterials[static_cast<qvKbMaterial>(e)] = spMaterial;
    container.Add(spMaterial, true);
  }
}

// What the keyboard's steps share: the modeller, the keyboard being built, the template's
// quarter turn, the octave's width and the keys and case parts made so far.
struct qvKeyboardBuild {
  boost::shared_ptr<QvGeoModeler> spModeler;
  boost::shared_ptr<QvGeometry> spKeyboard;
  QvMatrix4f M;  // identity unless the keys are built
  double W = 0.0;
  std::vector<boost::shared_ptr<QvGeometry>> vspOctave;
  boost::shared_ptr<QvGeometry> spLowest, spHighest;
  std::vector<boost::shared_ptr<QvGeometry>> vspCaseParts;
};

// ---- Keys: the template octave and the two end keys ----
void KbGen_TemplateKeys(qvKeyboardBuild& kb, const NuCurveSet& vPivot, const NuCurveSet& vSideKeys,
                        const NuCurveSet& vTopKeys) {
  if (vPivot.size() != 1 || vSideKeys.size() != 3 || vTopKeys.size() != 19) return;
  const QvVector4f c = BoxOfSet(vPivot).Get_vCenterPt();
  // The side views lie on their side in the ground plane: a quarter turn about z stands them up.
  kb.M = QvMatrix4f(c.m_fX, c.m_fY, c.m_fZ, QV_TRANSFORM_TRANSLATION) * QvMatrix4f(90.0, QV_AXIS_Z) *
         QvMatrix4f(-c.m_fX, -c.m_fY, -c.m_fZ, QV_TRANSFORM_TRANSLATION);
  const NuCurveSet vUpright = {MovedCopy(vSideKeys[0], kb.M), MovedCopy(vSideKeys[1], kb.M), MovedCopy(vSideKeys[2], kb.M)};
  std::size_t k = 0;
  for (int n = kTemplateC; n < kTemplateC + 12 && k < vTopKeys.size(); ++n) {
    if (Sharp(n)) {
      kb.vspOctave.push_back(QvKeyboardGen::GenGeometry_KEY(static_cast<qvNote>(n), QV_KBSPECIALKEY_NONE, {vUpright[0]}, {vTopKeys[k]}));
      k += 1;
    } else if (k + 1 < vTopKeys.size()) {
      kb.vspOctave.push_back(QvKeyboardGen::GenGeometry_KEY(static_cast<qvNote>(n), QV_KBSPECIALKEY_NONE, {vUpright[1], vUpright[2]},
                                                            {vTopKeys[k], vTopKeys[k + 1]}));
      k += 2;
    }
  }
  // The construction's side copies only show the template; the keys' pivot is the pivot mark,
  // whose z the quarter turn keeps.
  QvGeoModeler::s_vKeyPivot = c;
  kb.spLowest = QvKeyboardGen::GenGeometry_KEY(static_cast<qvNote>(kLowestKey), QV_KBSPECIALKEY_LOWEST, {vUpright[1], vUpright[2]},
                                               {vTopKeys[6], vTopKeys[7]});
  kb.spHighest = QvKeyboardGen::GenGeometry_KEY(static_cast<qvNote>(kHighestKey), QV_KBSPECIALKEY_HIGHEST, {vUpright[1], vUpright[2]},
                                                {vTopKeys[11], vTopKeys[12]});
}

// ---- Note dots: one revolved dot, copied onto each template key ----
void KbGen_NoteDots(qvKeyboardBuild& kb, const NuCurveSet& vTopDots, const NuCurveSet& vSideDot) {
  if (vTopDots.empty() || vSideDot.empty() || !vTopDots[0] || !vSideDot[0]) return;
  const boost::shared_ptr<QvNuCurve> spProfile = vSideDot[0]->NewCopy();
  QvMatrix4f mTurn(90.0, QV_AXIS_X);
  spProfile->Transform(&mTurn);
  QvBBox b1;
  spProfile->ContributeToBBox(&b1);
  QvMatrix4f mDown(-b1.m_fXMin, -b1.m_fYMin, -b1.m_fZMin, QV_TRANSFORM_TRANSLATION);
  spProfile->Transform(&mDown);
  QvBBox bTop;
  vTopDots[0]->ContributeToBBox(&bTop);
  const double r = bTop.Get_fLargestSize() * 0.5, s = b1.Get_fLargestSize();
  if (s > 0.0 && r != s) {
    QvMatrix4f mScale(r / s, r / s, r / s, QV_TRANSFORM_SCALE);
    spProfile->Transform(&mScale);
  }
  const boost::shared_ptr<QvGeometry> spDot = Make<QvGeometry>(L"Dot", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  QvVector4f avAxis[2] = {QvVector4f(0, 0, 0), QvVector4f(0, 10, 0)};
  const bool bDot = static_cast<bool>(kb.spModeler->GenRevolve(avAxis, spProfile, true, spDot));
  if (!bDot || kb.vspOctave.size() != vTopDots.size()) return;
  for (std::size_t i = 0; i < kb.vspOctave.size(); ++i) {
    const boost::shared_ptr<QvGeometry>& spKey = kb.vspOctave[i];
    const boost::shared_ptr<QvGeometry> spCopy = spKey ? spDot->NewCopy() : nullptr;
    if (!spCopy || !vTopDots[i]) continue;
    QvBBox bDotTop;
    vTopDots[i]->ContributeToBBox(&bDotTop);
    const QvVector4f c = bDotTop.Get_vCenterPt(), t = spKey->Get_vTranslation();
    const QvBBox* pOwn = spKey->Get_pbbox(QV_ITEMBBOX_MODEL);
    spCopy->Set_vTranslation(c.m_fX - t.m_fX, pOwn ? pOwn->m_fYMax : 0.0, c.m_fZ - t.m_fZ, false);
    spKey->Add(spCopy, true);
    const boost::shared_ptr<QvGeometry>& spEnd = i == 4 ? kb.spLowest : i == 7 ? kb.spHighest : kb.spLowest;
    if ((i == 4 || i == 7) && spEnd) {
      const boost::shared_ptr<QvGeometry> spEndDot = spCopy->NewCopy();
      if (spEndDot) spEnd->Add(spEndDot, true);
    }
  }
}

// ---- The 76 keys: copies of the template octave moved by whole octaves ----
// Renumbering and bounding the keyboard walk every key filed so far, every vertex: at each key
// they grew with keys times vertices. Only the first key joins with them (the keyboard's texture
// shape is made with it, as ever); the others join bare, and the keyboard is numbered and bounded
// once after the last, before the case reads its box.
void KbGen_AllKeys(qvKeyboardBuild& kb) {
  if (kb.vspOctave.size() != 12 || !kb.spLowest || !kb.spHighest) return;
  QvGeometry& keyboard = *kb.spKeyboard;
  for (int k = 0; k < kKeys; ++k) {
    const int n = kLowestKey + k;
    const boost::shared_ptr<QvGeometry>& spSource =
        k == 0 ? kb.spLowest : k == kKeys - 1 ? kb.spHighest : kb.vspOctave[static_cast<std::size_t>(n % 12)];
    const boost::shared_ptr<QvGeometry> spKey = spSource ? spSource->NewCopy() : nullptr;
    if (!spKey) continue;
    spKey->Set_wszName(QvKeyboardGen::Get_wszKeyName(static_cast<qvNote>(n)).c_str());
    spKey->Set_eNote(static_cast<qvNote>(n));
    QvMatrix4f mOctave((n / 12 - kLowestKey / 12) * kb.W, 0.0, 0.0, QV_TRANSFORM_TRANSLATION);
    spKey->Transform(&mOctave);
    keyboard.Add(spKey, keyboard.Get_nItems(QV_GEOROOT_GEOMETRY) == 0);
    keyboard.m_mapNoteGeometries[static_cast<qvNote>(n)] = spKey;
  }
  if (keyboard.Get_nItems(QV_GEOROOT_GEOMETRY) > 1) {
    keyboard.UpdateChildrenIds();
    keyboard.UpdateChildrenMaterials();
    keyboard.UpdateBBox();
  }
}

// ---- The case: a base under the keys and a handle at each end ----
void KbGen_Case(qvKeyboardBuild& kb, const NuCurveSet& vCaseSides, const NuCurveSet& vCaseTops) {
  if (vCaseSides.size() != 2 || vCaseTops.size() != 3) return;
  const boost::shared_ptr<QvGeometry> spCase = Make<QvGeometry>(L"Case", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  const QvBBox* pAll = kb.spKeyboard->Get_pbbox(QV_ITEMBBOX_OVERALL);
  const double x0 = pAll ? pAll->m_fXMin : 0.0, x1 = pAll ? pAll->m_fXMax : 0.0, L = x1 - x0;
  const double a = Single(0.33f) * kb.W, b = Single(0.33f) * a;
  const boost::shared_ptr<QvNuCurve> spBase = MovedCopy(vCaseSides[0], kb.M), spHandle = MovedCopy(vCaseSides[1], kb.M);
  struct Part {
    const wchar_t* wszName;
    boost::shared_ptr<QvNuCurve> spProfile;
    double fStart, fWidth;
  };
  const Part aParts[] = {{L"Base", spBase, x0 - b, L + 2 * b}, {L"HandleL", spHandle, x0 - a, a}, {L"HandleR", spHandle, x1, a}};
  std::vector<double> vfStart = {Single(0.01f), 0.5, 0.75, Single(0.95f), Single(0.99f)};
  std::vector<double> vfEnd = {Single(0.99f), Single(0.95f), 0.75, 0.5, Single(0.01f)};
  QvVector4f vAcross(1.0, 0.0, 0.0, 0.0);
  unsigned zi = 0;
  for (const Part& part : aParts) {
    if (!part.spProfile) continue;
    SetX(part.spProfile, part.fStart);
    const boost::shared_ptr<QvGeometry> spPart =
        Make<QvGeometry>(part.wszName, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
    kb.spModeler->GenExtrude_single(part.spProfile, {}, &vAcross, part.fWidth, 0.0, vfStart, vfEnd, {}, 0.0, false,
                                    nullptr, 0.0, true, 2, spPart);
    spCase->Add(spPart, true);
    spPart->Set_nNy(zi++);
    kb.vspCaseParts.push_back(spPart);
  }
  kb.spKeyboard->Add(spCase, true);
}

// ---- Finish: the keyboard leaves the template for the container and takes its materials ----
void KbGen_Finish(qvKeyboardBuild& kb, const boost::shared_ptr<QvGeometry>& spTemplate,
                  const boost::shared_ptr<QvGeometry>& spContainer, boost::shared_ptr<QvGeometry>& spOut) {
  const boost::shared_ptr<QvGeometry>& spKeyboard = kb.spKeyboard;
  spTemplate->Add(spKeyboard, true);
  kb.spModeler->CleanUp(QV_INSTRUMENT_KEYBOARD, spKeyboard, true, spTemplate);
  QvItem::Remove_spItem(spKeyboard, spTemplate->Get_pvspItems(QV_GEOROOT_GEOMETRY));
  spContainer->Add(spKeyboard, true);
  spContainer->Set_spChildInstrument(spKeyboard);
  spContainer->UpdateChildrenIds();
  spContainer->Set_eViewpoint(QV_VIEWPOINT_CAMERA, true);
  spContainer->Get_spGrid();
  spOut = spKeyboard;
  spContainer->InitTopContent(QvGeometry::m_bCameraReset_InGenInstrument);
  const auto Material = [&spKeyboard](int e) { return spKeyboard->m_spStringedMaterials[static_cast<std::size_t>(e)]; };
  for (const auto& entry : spKeyboard->m_mapNoteGeometries) {
    if (!entry.second) continue;
    entry.second->Set_spTexShapeMaterial(Material(Sharp(entry.first) ? QV_KBMATERIAL_EBONY : QV_KBMATERIAL_IVORY));
    const boost::shared_ptr<QvGeometry> spDot = entry.second->Get_spGeometry(0);
    if (!spDot) continue;
    spDot->Set_spTexShapeMaterial(Material(QV_KBMATERIAL_NOTE));
    if (spDot->m_bVisible) {
      spDot->m_bVisible = false;
      spDot->Set_bModified(true);
    }
  }
  for (const auto& spPart : kb.vspCaseParts) spPart->Set_spTexShapeMaterial(Material(QV_KBMATERIAL_CASE));
  spContainer->Set_bModified(true);
  QvItemHost::Get_spItemHost()->AddToLibrary(spContainer);
}

}  // namespace

std::map<qvKbMaterial, boost::shared_ptr<QvMaterial>> QvKeyboardGen::s_mapRecycledKbMaterials;

bool QvGeoModeler::GenGeometry_KEYBOARD(qvGeoInstrument* peModel, boost::shared_ptr<QvGeometry>& spOut,
                                        boost::shared_ptr<QvGeometry> spContainer, std::wstring& wszName) {
  if (!spContainer) return false;
  (void)peModel;  // every model is the one keyboard
  qvKeyboardBuild kb;
  kb.spModeler = QvGeoModeler::Get_spGeoModeler();
  kb.spKeyboard = Make<QvGeometry>(L"Keyboard", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, 0u);
  // Its look's colour is its case's black: the plain white look, recorded by its slide and put back
  // at Play, turned the case white.
  kb.spKeyboard->Wear_ModelLook();
  if (spOut) QvItem::GeoChannels_Copy(spOut, kb.spKeyboard);
  wszName = L"Keyboard";

  QvItem::m_systemInfo.m_eNewItemColor = QV_COLORINDEX_BLUE;
  // The drawing is read into a scene of its own: the reader names its scene after the file and the
  // clean-up takes every other scene out of it, and the container is the slide's scene, whose own
  // scenes (models the teacher added) must stay.
  const boost::shared_ptr<QvGeometry> spTemplate =
      Make<QvGeometry>(L"Template", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  if (!QvInstrumentTemplateReader::Get_spReader()->Read(QvGeoUtils::Get_wszGeoInstrument_Filename(kModel), spTemplate))
    return false;
  kb.spModeler->Set_spGeometry_eGeoInstrument(kModel, kb.spKeyboard);
  kb.spModeler->UpdateGeometryMap(kb.spKeyboard->m_mapNamedGeometries, 1, spTemplate);

  const NuCurveSet vPivot = Named({L"side pivot"});
  const NuCurveSet vAngles = Named({L"side angle up", L"side angle down"});
  const NuCurveSet vSideKeys = Named({L"side key black", L"side key white 1", L"side key white 2"});
  const NuCurveSet vTopKeys = Named({L"top key C 1", L"top key C 2", L"top key C sharp", L"top key D 1", L"top key D 2",
                                     L"top key D sharp", L"top key E 1", L"top key E 2", L"top key F 1", L"top key F 2",
                                     L"top key F sharp", L"top key G 1", L"top key G 2", L"top key G sharp",
                                     L"top key A 1", L"top key A 2", L"top key A sharp", L"top key B 1", L"top key B 2"});
  NuCurveSet vTopDots = Named({L"top dot notes"});
  const NuCurveSet vSideDot = Named({L"side dot note"});
  const NuCurveSet vCaseSides = Named({L"side case base", L"side case handle"});
  const NuCurveSet vCaseTops = Named({L"top case base", L"top case handle l", L"top case handle r"});
  const NuCurveSet vOctave = Named({L"top key C 2", L"top key B 1"});
  QvGeoModeler::SortCurves(QV_AXIS_X, false, vTopDots);

  MakeMaterials(*kb.spKeyboard, *spContainer);

  const QvBBox boxOctave = BoxOfSet(vOctave);
  kb.W = boxOctave.m_bEmpty ? 0.0 : boxOctave.m_fXMax - boxOctave.m_fXMin;
  if (vPivot.size() == 1 && vAngles.size() == 2) QvItem::m_systemInfo.m_eNewItemColor = QV_COLORINDEX_RED;

  KbGen_TemplateKeys(kb, vPivot, vSideKeys, vTopKeys);
  QvItem::m_systemInfo.m_eNewItemColor = QV_COLORINDEX_GREEN;
  KbGen_NoteDots(kb, vTopDots, vSideDot);
  KbGen_AllKeys(kb);
  KbGen_Case(kb, vCaseSides, vCaseTops);
  KbGen_Finish(kb, spTemplate, spContainer, spOut);
  return true;
}
