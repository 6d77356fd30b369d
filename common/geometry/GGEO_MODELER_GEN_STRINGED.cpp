// The guitar and bass generator's frame: the models chosen, the template drawing read and looked
// up by name, the stringed materials made, the side view stood up beside the top view, the stages
// run, and the finished instrument placed, dressed and filed.
//
// Sections:
// ---- Template look-ups, materials and layout ----
// ---- Side copies and dot notes ----
// ---- The generation ----
// ---- Forgetting the kept scenes ----
#include "geometry/GGEO_MODELER.h"

#include <cmath>
#include <set>
#include <string>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvSystemInfo.h"

// ---- Template look-ups, materials and layout ----

namespace {

using Set = QvGeoModeler::NuCurveSet;

// A template that cannot be read is said once per file for the run; later generations of the
// model fail quietly.
std::set<std::wstring>& Reported() {
  static std::set<std::wstring> s_setReported;
  return s_setReported;
}

void ReportUnreadable(const std::wstring& wszFile) {
  if (!Reported().insert(wszFile).second) return;
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The instrument template \"" + wszFile +
                                                        L"\" cannot be read: the instrument is not built.");
}

// The model number of the model asked for, which the preferences then keep for the next
// instrument of the kind built without one (every other neck's preference back to its first
// model); without a model asked for, the preferences' number.
unsigned ModelNumber(qvInstrument eInstrument, const qvGeoInstrument* peModel) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const QvInstrumentKind& kind = QvInstrumentKind::Of(eInstrument);
  if (!peModel) return static_cast<unsigned>(std::max(0, spHost->Get_iPreference(kind.Get_wszModelPreference())));
  qvInstrument eBuilt = QV_INSTRUMENT_KEYBOARD;
  unsigned ziModel = 0;
  QvGeoUtils::Get_eGeoInstrument_To_eInstrument(*peModel, &eBuilt, &ziModel);
  for (int e = 0; e < QV_INSTRUMENT_COUNT; ++e) {
    const QvInstrumentKind& neck = QvInstrumentKind::Of(static_cast<qvInstrument>(e));
    if (neck.bStringed && neck.bSlideInstrument)
      spHost->Set_iPreference(neck.Get_wszModelPreference(), neck.eInstrument == eBuilt ? static_cast<int>(ziModel) : 0);
  }
  return eBuilt == eInstrument ? ziModel : 0u;
}

std::wstring Numbered(const wchar_t* wszStem, int i) { return std::wstring(wszStem) + L" " + std::to_wstring(i); }

// The look-ups of one model's template sets, each set under the name it is looked up by.
struct QvTemplateLookUp {
  QvStringedSetUp& su;

  bool One(const std::wstring& wszName) const {
    return QvGeoModeler::Get_spNamedCurves(su.eModel, wszName, su.Set(wszName), 1);
  }
  void Many(const std::wstring& wszSet, const std::vector<std::wstring>& vwszNames) const {
    QvGeoModeler::Get_spNamedCurves(su.eModel, vwszNames, su.Set(wszSet), 1);
  }
  // Frets, dots, inlays and markers run from the nut (small x) up the neck: fret 0 comes first.
  void Sorted(const std::wstring& wszName, bool bOnlyFound) const {
    if (One(wszName) || !bOnlyFound) QvGeoModeler::SortCurves(QV_AXIS_X, false, su.Set(wszName));
  }
  // "stem 1" to "stem n" as the set "stem 1".
  void Numbered_Many(const wchar_t* wszStem, int iFirst, int iLast) const {
    std::vector<std::wstring> vwszNames;
    for (int i = iFirst; i <= iLast; ++i) vwszNames.push_back(Numbered(wszStem, i));
    Many(Numbered(wszStem, iFirst), vwszNames);
  }
};

// The body, the neck with its frets, and the single parts of the top and side views.
void LookUp_BodyAndNeck(const QvTemplateLookUp& l) {
  l.Many(L"top body", {L"top body", L"top headstock", L"top convex body", L"top convex headstock"});
  l.Many(L"side body", {L"side body", L"side headstock", L"side fretboard", L"side neck"});
  l.One(L"cross frets");
  l.Numbered_Many(L"path fret", 0, 23);
  l.Numbered_Many(L"cross fretboard", 0, 23);
  l.Numbered_Many(L"cross neck", 0, 23);
  l.Sorted(L"top frets", false);
  for (const wchar_t* w : {L"top neck", L"top cap headstock", L"side cap headstock", L"top convex bridge 3", L"side pivot",
                           L"side pickguard", L"side multi pickguard", L"top multi pickguard", L"side extra pickguard",
                           L"side sound hole", L"top sound hole", L"side angle neck", L"side angle headstock",
                           L"side headstock laminate", L"side emboss", L"side chamber", L"top chamber"})
    l.One(w);
}

// The bridge with its saddles, the six pickups with their rings and screws, the pickguards.
void LookUp_BridgeAndPickups(const QvTemplateLookUp& l) {
  l.Numbered_Many(L"top bridge", 1, 3);
  l.Numbered_Many(L"side bridge", 1, 3);
  l.Many(L"side saddle", {L"side saddle", L"side convex saddle"});
  l.Numbered_Many(L"top saddle", 1, 8);
  for (int i = 1; i <= 6; ++i)
    for (const wchar_t* w : {L"top pickup case", L"side pickup case", L"top pickup poles", L"side pickup poles",
                             L"top pickup ring", L"side pickup ring", L"top ring hole", L"side ring hole", L"top ring screws",
                             L"side ring screws"})
      l.One(Numbered(w, i));
  l.Many(L"top pickguard", {L"top pickguard", L"top convex pickguard"});
  l.Many(L"top extra pickguard", {L"top extra pickguard", L"top extra convex pickguard"});
}

// Each string's points in both views and its dot notes; one side drawing of the strings stands
// for all of them.
void LookUp_Strings(const QvTemplateLookUp& l) {
  QvStringedSetUp& su = l.su;
  bool bSideStrings = false;
  for (unsigned i = 1; i <= su.nStrings; ++i) {
    bSideStrings = l.One(Numbered(L"side string pts", static_cast<int>(i))) || bSideStrings;
    l.One(Numbered(L"top string pts", static_cast<int>(i)));
  }
  if (!bSideStrings && QvGeoModeler::Get_spNamedCurves(su.eModel, L"side string pts", su.Set(L"side string pts 1"), 1))
    for (unsigned i = 2; i <= su.nStrings; ++i) {
      Set& v = su.Set(Numbered(L"side string pts", static_cast<int>(i)));
      for (const boost::shared_ptr<QvNuCurve>& sp : su.Set(L"side string pts 1")) v.push_back(sp->NewCopy());
    }
  l.Sorted(L"side dot notes", true);
  for (unsigned i = 1; i <= su.nStrings; ++i) l.Sorted(Numbered(L"top dot notes", static_cast<int>(i)), true);
}

// The locking nut, the embosses and the hardware in both views.
void LookUp_Hardware(const QvTemplateLookUp& l) {
  l.Numbered_Many(L"top lknut base", 1, 3);
  l.Numbered_Many(L"side lknut base", 1, 3);
  l.Numbered_Many(L"top emboss", 1, 2);
  for (const wchar_t* wszStem :
       {L"knobs", L"inner knobs", L"tuner poles", L"tuner knobs", L"tuner washers", L"tuner plates", L"tuner screws",
        L"saddle pins", L"bridge poles", L"bridge tuners", L"screws", L"switch knob", L"switch washer", L"switch ring",
        L"switch blade", L"pickup screws", L"pickup ring screws", L"lknut saddles", L"strap buttons", L"neck plate",
        L"trem cover", L"truss cover", L"truss cover screws", L"neck screws", L"cover screws", L"connector screws",
        L"connector plate", L"connector hole", L"connector washer", L"pearl inlays", L"tuner gear", L"tremolo pts",
        L"tremolo head", L"nut", L"side markers", L"tuner heads"}) {
    const bool bSorted = std::wstring(wszStem) == L"pearl inlays" || std::wstring(wszStem) == L"side markers";
    for (const wchar_t* wszView : {L"side ", L"top "}) {
      const std::wstring wszName = wszView + std::wstring(wszStem);
      if (bSorted)
        l.Sorted(wszName, false);
      else
        l.One(wszName);
    }
  }
}

// Every template set the stages use.
void LookUp(QvStringedSetUp& su) {
  const QvTemplateLookUp l{su};
  LookUp_BodyAndNeck(l);
  LookUp_BridgeAndPickups(l);
  LookUp_Strings(l);
  LookUp_Hardware(l);
}

// The 31 materials of the instrument, also kept in their records and in the container.
void MakeMaterials(QvStringedSetUp& su) {
  for (int k = 0; k < QV_STRINGEDMATERIAL_COUNT; ++k) {
    QvStringedMaterial& rec = s_kStringedMaterial[k];
    const boost::shared_ptr<QvMaterial> spMaterial = Make<QvMaterial>(rec.m_wszName.c_str());
    su.spInstrument->m_spStringedMaterials[k] = spMaterial;
    rec.m_spMaterial = spMaterial;
    if (spMaterial->m_surface.eShadeModel != rec.m_eShadeModel) {
      spMaterial->m_surface.eShadeModel = rec.m_eShadeModel;
      spMaterial->Set_bModified(true);
    }
    spMaterial->Set_fShininess(std::min(128.0, std::max(0.0, rec.m_fShininess)));
    double rgba[4] = {rec.m_kColor.m_fR, rec.m_kColor.m_fG, rec.m_kColor.m_fB, rec.m_kColor.m_fA};
    spMaterial->Set_cColor(static_cast<qvPathPart>(0), rgba);
    spMaterial->Set_fHighlight_t(0.99f);
    spMaterial->Set_fShadow_t(0.2f);
    spMaterial->Set_bInstrument(true);
    // Without a GL context the picture waits for the material's first showing.
    spMaterial->UpdateFBOPreview(false);
    QvGeoModeler::s_mapRecycledStringedMaterials[static_cast<qvStringedMaterial>(k)] = spMaterial;
    // The first material joins with the container's renumbering and bounding (its texture shape is
    // made then, as ever), the others bare: see JoinContainer.
    su.spContainer->Add(spMaterial, k == 0);
  }
}

// The container takes a scene of side copies or cross-sections bare: renumbering and bounding it
// walk the whole container, the template drawing's every curve and every copy made so far, and at
// each of the generation's fifty-odd scenes they grew with scenes times curves. No stage reads the
// container's numbers, links or boxes; the instrument joining it at the finish numbers and bounds
// the whole tree once, and those scenes then leave it (QvGeoModeler::CleanUp).
void JoinContainer(const boost::shared_ptr<QvGeometry>& spContainer, const boost::shared_ptr<QvGeometry>& spScene) {
  spContainer->Add(spScene, false);
}

QvVector4f BoxCentre(const boost::shared_ptr<QvNuCurve>& sp) {
  QvBBox box;
  sp->ContributeToBBox(&box);
  return box.Get_vCenterPt();
}

// The unsigned angle from +x to the line from the first mark's centre to the second's; 0 for
// fewer than two marks.
double MarkAngle(const Set& v) {
  if (v.size() < 2) return 0.0;
  const QvVector4f d = v[1]->Get_vBBoxCenterPt() - v[0]->Get_vBBoxCenterPt();
  if (d.Get_fLength() == 0.0) return 0.0;
  const QvVector4f x(1, 0, 0), u = d.GetUnitVector();
  return x.GetAngle_d(&u);
}

// The quarter turn about x through the side pivot, then along z onto the top neck's middle.
void Layout(QvStringedSetUp& su) {
  su.mSidePivot = QvMatrix4f();
  const Set& vPivot = su.Set(L"side pivot");
  if (vPivot.size() == 1) {
    const QvVector4f c = BoxCentre(vPivot[0]);
    QvMatrix4f P = QvMatrix4f(c.m_fX, c.m_fY, c.m_fZ, QV_TRANSFORM_TRANSLATION) * QvMatrix4f(90.0, 0.0, 0.0, QV_TRANSFORM_ROTATION) *
                   QvMatrix4f(-c.m_fX, -c.m_fY, -c.m_fZ, QV_TRANSFORM_TRANSLATION);
    double dz = 0.0;
    const Set& vSide = su.Set(L"side body");
    const Set& vNeck = su.Set(L"top neck");
    // Without a side body or a top neck the side view stays on the pivot's plane.
    if (!vSide.empty() && !vNeck.empty()) {
      const boost::shared_ptr<QvNuCurve> spMoved = vSide[0]->NewCopy();
      spMoved->Transform(&P);
      QvBBox a, b;
      vNeck[0]->ContributeToBBox(&a);
      spMoved->ContributeToBBox(&b);
      double va[6], vb[6];
      a.GetValues(va);
      b.GetValues(vb);
      dz = (va[4] + (va[5] - va[4]) * 0.5) - (vb[4] + (vb[5] - vb[4]) * 0.5);
    }
    su.mSidePivot = QvMatrix4f(0.0, 0.0, dz, QV_TRANSFORM_TRANSLATION) * P;
  }
  su.fNeckAngle = MarkAngle(su.Set(L"side angle neck"));
  su.fHeadstockAngle = MarkAngle(su.Set(L"side angle headstock"));
}

}  // namespace

std::map<qvStringedMaterial, boost::shared_ptr<QvMaterial>> QvGeoModeler::s_mapRecycledStringedMaterials;

// ---- Side copies and dot notes ----

boost::shared_ptr<QvNuCurve> QvGeoModeler::CopyTransform_SideCurves(bool /*bFlag*/, const QvMatrix4f& m, const NuCurveSet& vspSource,
                                                                   NuCurveSet& vspCopies,
                                                                   const boost::shared_ptr<QvGeometry>& spContainer,
                                                                   NuCurveSet* pvspExtra) {
  const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"SideCopy", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  boost::shared_ptr<QvNuCurve> spLast;
  for (const boost::shared_ptr<QvNuCurve>& spCurve : vspSource) {
    if (!spCurve) continue;
    spLast = spCurve->NewCopy();
    QvMatrix4f mCopy = m;
    spLast->Transform(&mCopy);
    vspCopies.push_back(spLast);
    spScene->Add(spLast, true);
    spLast->Set_eColorIndex(QV_COLORINDEX_GREEN);
    if (pvspExtra) pvspExtra->push_back(spLast);
  }
  if (spContainer) JoinContainer(spContainer, spScene);
  return spLast;
}

void QvGeoModeler::Nudge_STRINGED_DOT_NOTES(const boost::shared_ptr<QvGeometry>& spInstrument, unsigned nStrings,
                                            const std::array<std::vector<QvVector4f>, 8>& avStringPts) {
  if (!spInstrument) return;
  for (unsigned s = 0; s < nStrings && s < 8; ++s) {
    const std::vector<QvVector4f>& v = avStringPts[s];
    if (v.size() != 4) continue;
    const QvVector4f d = (v[2] - v[1]).Get_fLength() > 0.0 ? (v[2] - v[1]).GetUnitVector() : v[2] - v[1];
    for (const auto& entry : spInstrument->m_mapDotNotes[s]) {
      const boost::shared_ptr<QvGeometry>& spDot = entry.second;
      if (!spDot) continue;
      const QvVector4f b = spDot->Get_pbbox(QV_ITEMBBOX_OVERALL)->Get_vBottomCenterPt();
      // The line meets the plane x = b.x where its x has come from v[1].x to b.x.
      if (d.m_fX == 0.0) continue;
      const double t = (b.m_fX - v[1].m_fX) / d.m_fX;
      const QvVector4f h = v[1] + d * t;
      QvMatrix4f m(0.0, h.m_fY - b.m_fY, h.m_fZ - b.m_fZ, QV_TRANSFORM_TRANSLATION);
      spDot->Transform(&m);
    }
  }
}

// ---- The generation ----

namespace {

// The template drawing read into the container, which keeps its own name (the reader names its
// scene after the file). Only a template that was read makes the model's scene: a failed read
// leaves the earlier one.
bool ReadTemplate(QvStringedSetUp& su) {
  const boost::shared_ptr<QvGeometry>& spContainer = su.spContainer;
  const std::wstring wszFile = QvGeoUtils::Get_wszGeoInstrument_Filename(su.eModel);
  const std::wstring wszContainer = spContainer->Get_wszName();
  const bool bRead = QvItemHost::Get_spItemHost()->ReadTemplateDrawing(wszFile, spContainer);
  spContainer->Set_wszName(wszContainer.c_str());
  if (!bRead) {
    ReportUnreadable(wszFile);
    return false;
  }
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  spModeler->Set_spGeometry_eGeoInstrument(su.eModel, su.spInstrument);
  spModeler->UpdateGeometryMap(su.spInstrument->m_mapNamedGeometries, 1, spContainer);
  return true;
}

// The side view stood up beside the top view, with the headstock laminate and the embosses, when
// the template draws both outlines.
void StandSideView(QvStringedSetUp& su) {
  if (su.Set(L"top body").size() < 2 || su.Set(L"side body").size() < 2) return;
  su.bOutlines = true;
  const boost::shared_ptr<QvGeometry> spSide = Make<QvGeometry>(L"SideCopy", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  for (const boost::shared_ptr<QvNuCurve>& spCurve : su.Set(L"side body")) {
    const boost::shared_ptr<QvNuCurve> spCopy = spCurve->NewCopy();
    spCopy->Transform(&su.mSidePivot);
    su.vspSideCopies.push_back(spCopy);
    spSide->Add(spCopy, true);
    spCopy->Set_eColorIndex(QV_COLORINDEX_GREEN);
  }
  JoinContainer(su.spContainer, spSide);
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, su.Set(L"side headstock laminate"), su.vspSideCopies,
                                         su.spContainer, &su.vspLaminateCopies);
  QvGeoModeler::CopyTransform_SideCurves(true, su.mSidePivot, su.Set(L"side emboss"), su.vspSideCopies, su.spContainer,
                                         &su.vspEmbossCopies);
}

// Every part marked as the instrument's and dressed in the material its model's look gives it.
void DressParts(const QvStringedSetUp& su) {
  const boost::shared_ptr<QvGeometry>& spInstrument = su.spInstrument;
  const QvGeoInstrumentRec& rec = s_kGeoInstrument[su.eModel];
  for (int p = 0; p < QV_STRINGEDPART_COUNT; ++p)
    for (const boost::shared_ptr<QvGeometry>& spPart : spInstrument->m_vspStringedParts[p]) {
      if (!spPart) continue;
      if (spPart->Get_eInstrument() != su.eInstrument || spPart->Get_ziInstrModel() != su.ziModel ||
          spPart->m_eStringedPart != p) {
        spPart->Set_eInstrument(su.eInstrument);
        spPart->Set_ziInstrModel(su.ziModel);
        spPart->m_eStringedPart = p;
        spPart->Set_bModified(true);
      }
      qvStringedMaterial k = Get_eStringedPart_To_eStringedMaterial(
          su.eModel, static_cast<qvStringedPart>(p), rec.m_eStringedScheme, rec.m_eStringedFinish, rec.m_eStringedHardware,
          rec.m_kColor, rec.m_bMatchHeadstock, rec.m_bMatchNeck, rec.m_bPickguard, rec.m_eSlideUserTex,
          spPart->Get_ziIndexWithinPart());
      // A body that maps to the slide's own picture wears the body colour while there is none, as
      // the look's later dressing has it: the new bass showed a white body until its slide was
      // entered again.
      if (k == QV_STRINGEDMATERIAL_USER_TEXTURE &&
          !QvItemHost::Get_spItemHost()->Get_spTargetSlideUserImage(rec.m_eSlideUserTex))
        k = QV_STRINGEDMATERIAL_BODY;
      if (k < 0 || k >= QV_STRINGEDMATERIAL_COUNT || !spInstrument->m_spStringedMaterials[k]) continue;
      if (!s_kStringedMaterial[k].Get_bTextured())
        spPart->Set_spTexShapeMaterial(spInstrument->m_spStringedMaterials[k]);
      else
        LoadMaterialTexture_STRINGED(su.eModel, static_cast<qvStringedPart>(p), k, spInstrument->m_spStringedMaterials[k], spPart,
                                     su.spContainer);
    }
}

}  // namespace

bool QvGeoModeler::GenGeometry_STRINGED(qvInstrument eInstrument, qvGeoInstrument* peModel, boost::shared_ptr<QvGeometry>& spResult,
                                        boost::shared_ptr<QvGeometry> spContainer, std::wstring& wszName) {
  if (!spContainer) return false;
  QvStringedSetUp su;
  su.eInstrument = eInstrument;
  su.spContainer = spContainer;
  su.ziModel = ModelNumber(eInstrument, peModel);
  su.eModel = peModel ? *peModel : QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eInstrument, su.ziModel);
  su.nStrings = std::min(8u, QvGeoUtils::Get_nGeoInstrumentStrings(su.eModel));
  wszName = QvGeoUtils::Get_wszGeoInstrument(su.eModel);
  su.spInstrument = Make<QvGeometry>(wszName.c_str(), QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, su.ziModel);
  if (spResult) QvItem::GeoChannels_Copy(spResult, su.spInstrument);
  QvItem::m_systemInfo.m_eNewItemColor = QV_COLORINDEX_BLUE;
  if (!ReadTemplate(su)) return false;
  LookUp(su);
  MakeMaterials(su);
  Layout(su);
  StandSideView(su);
  GenStringedStages(su);

  // The finish.
  const boost::shared_ptr<QvGeometry>& spInstrument = su.spInstrument;
  spContainer->Add(spInstrument, true);
  spContainer->Set_spChildInstrument(spInstrument);
  spResult = spInstrument;
  Get_spGeoModeler()->CleanUp(eInstrument, spInstrument, true, spContainer);
  if (QvInstrumentKind::Of(eInstrument).bDotNotesOnStrings) Nudge_STRINGED_DOT_NOTES(spInstrument, su.nStrings, su.avStringPts);
  spContainer->InitTopContent(QvGeometry::m_bCameraReset_InGenInstrument);
  spInstrument->CopyStringedLook(Get_kGeoInstrumentLook(su.eModel));
  spContainer->Update_mTransformTree(nullptr);
  spInstrument->Update_spInstrTexBBoxes();
  DressParts(su);
  spContainer->Set_bModified(true);
  QvItemHost::Get_spItemHost()->AddToLibrary(spContainer);
  if (peModel) *peModel = su.eModel;
  return true;
}

// ---- Forgetting the kept scenes ----

void QvGeoModeler::Forget_Instruments() {
  Forget_KeptInstruments();
  Reported().clear();
}

void QvGeoModeler::Forget_KeptInstruments() {
  m_mapInstruments.clear();
  s_mapRecycledStringedMaterials.clear();
  for (QvStringedMaterial& rec : s_kStringedMaterial) rec.m_spMaterial.reset();
}
