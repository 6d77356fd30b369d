// What a generated guitar or bass part wears: the part's material for a model and a look, a
// material's texture laid on a part scene, and an instrument scene dressed again after its look
// changed (the keyboard only recolours its case).
#include "geometry/GGEO_INSTRUMENT.h"

#include <utility>
#include <algorithm>
#include <array>
#include <fstream>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_HOST.h"

namespace {

using Row = std::array<qvStringedMaterial, 9>;

// Gives a part the same material in all nine colour schemes, for parts whose look does not depend
// on the scheme.
Row Same(int k) {
  Row r;
  r.fill(static_cast<qvStringedMaterial>(k));
  return r;
}

// Spells out a part's material scheme by scheme, as enumerator numbers in column order. The list
// must hold exactly nine: the length is not checked, and a shorter one would leave the last
// columns unset.
Row By(std::initializer_list<int> l) {
  Row r;
  std::size_t i = 0;
  for (const int k : l) r[i++] = static_cast<qvStringedMaterial>(k);
  return r;
}

// The material of each part under each colour scheme, before the model, hardware and finish have
// their say.
const std::array<Row, QV_STRINGEDPART_COUNT>& BaseTable() {
  // Built once, on the first call, and shared by every later one, so nothing that depends on a
  // model, finish or instrument may go in here.
  static const std::array<Row, QV_STRINGEDPART_COUNT> s_table = [] {
    std::array<Row, QV_STRINGEDPART_COUNT> t;
    // Chrome is the fallback: a part without a line of its own below, such as a tuner or a screw,
    // keeps it, and so does a newly added part until it gets a line.
    t.fill(Same(QV_STRINGEDMATERIAL_MET_CHROME));
    t[QV_STRINGEDPART_DOTNOTETONIC] = Same(QV_STRINGEDMATERIAL_NOTE_TONIC);
    t[QV_STRINGEDPART_DOTNOTE] = Same(QV_STRINGEDMATERIAL_NOTE);
    t[QV_STRINGEDPART_FRET] = Same(QV_STRINGEDMATERIAL_FRET);
    t[QV_STRINGEDPART_PICKUPPOLE] = Same(QV_STRINGEDMATERIAL_PICKUP_POLE);
    t[QV_STRINGEDPART_STRING] = Same(QV_STRINGEDMATERIAL_STRING);
    t[QV_STRINGEDPART_PARTNUT] = Same(QV_STRINGEDMATERIAL_NUT);
    t[QV_STRINGEDPART_HSLAMINATE] = Same(QV_STRINGEDMATERIAL_BLACK_PLASTIC);
    t[QV_STRINGEDPART_CHAMBER] = Same(QV_STRINGEDMATERIAL_ACS_CHAMBER);
    // Columns are schemes 0 to 8 from left to right: a body is material 25 in schemes 0 to 6 and
    // material 20 in schemes 7 and 8.
    t[QV_STRINGEDPART_BODY] = By({25, 25, 25, 25, 25, 25, 25, 20, 20});
    t[QV_STRINGEDPART_HEADSTOCK] = By({10, 10, 10, 10, 10, 10, 10, 11, 11});
    t[QV_STRINGEDPART_FRETBOARD] = By({10, 11, 10, 11, 10, 11, 11, 11, 11});
    t[QV_STRINGEDPART_NECK] = By({10, 10, 10, 10, 10, 10, 10, 11, 11});
    t[QV_STRINGEDPART_HEADSTOCKCAP] = By({10, 10, 10, 10, 10, 10, 10, 11, 11});
    t[QV_STRINGEDPART_BRIDGE] = By({3, 3, 3, 3, 3, 3, 3, 11, 11});
    t[QV_STRINGEDPART_PICKGUARD] = By({6, 6, 7, 7, 7, 7, 8, 7, 7});
    t[QV_STRINGEDPART_MULTIPICKGUARD] = By({6, 6, 7, 7, 8, 7, 8, 7, 7});
    t[QV_STRINGEDPART_PICKUPCASE] = By({6, 6, 7, 7, 6, 6, 3, 7, 7});
    t[QV_STRINGEDPART_PICKUPRING] = By({3, 3, 3, 3, 3, 3, 8, 3, 3});
    t[QV_STRINGEDPART_KNOB] = By({6, 6, 7, 7, 6, 6, 8, 7, 7});
    t[QV_STRINGEDPART_SADDLEPIN] = By({3, 3, 3, 3, 3, 3, 3, 6, 6});
    t[QV_STRINGEDPART_SWITCHKNOB] = By({6, 6, 7, 7, 7, 7, 8, 7, 7});
    t[QV_STRINGEDPART_SWITCHRING] = By({6, 6, 7, 7, 7, 7, 8, 7, 7});
    t[QV_STRINGEDPART_PEARLINLAY] = By({12, 13, 12, 13, 12, 13, 13, 13, 13});
    t[QV_STRINGEDPART_SIDEMARKER] = By({14, 15, 14, 15, 14, 15, 15, 15, 15});
    t[QV_STRINGEDPART_TREMOLOHEAD] = By({6, 6, 7, 7, 6, 6, 8, 7, 7});
    t[QV_STRINGEDPART_TREMCOVER] = By({6, 6, 7, 7, 7, 7, 7, 7, 7});
    t[QV_STRINGEDPART_TRUSSRODCOVER] = By({6, 6, 7, 7, 7, 7, 7, 7, 7});
    return t;
  }();
  return s_table;
}

// Names the parts that follow the hardware choice instead of the colour scheme. The caller narrows
// this further by model, so a part listed here can still keep its table material. Frets, strings
// and pickup poles are not listed and stay as the table has them.
bool Get_bHardwarePart(qvStringedPart ePart) {
  switch (ePart) {
    case QV_STRINGEDPART_BRIDGE: case QV_STRINGEDPART_SADDLE: case QV_STRINGEDPART_PICKUPRING:
    case QV_STRINGEDPART_PICKUPRINGSCREW: case QV_STRINGEDPART_KNOB: case QV_STRINGEDPART_SADDLEPIN:
    case QV_STRINGEDPART_TUNERPOLE: case QV_STRINGEDPART_TUNERKNOB: case QV_STRINGEDPART_TUNERWASHER:
    case QV_STRINGEDPART_TUNERPLATE: case QV_STRINGEDPART_TUNERSCREW: case QV_STRINGEDPART_BRIDGEPOLE:
    case QV_STRINGEDPART_SCREW: case QV_STRINGEDPART_CONNECTPLATE: case QV_STRINGEDPART_CONNECTHOLE:
    case QV_STRINGEDPART_CONNECTWASHER: case QV_STRINGEDPART_STRAPBUTTON: case QV_STRINGEDPART_TUNERHEAD:
    case QV_STRINGEDPART_TUNERGEAR: case QV_STRINGEDPART_TREMOLOBAR: case QV_STRINGEDPART_NECKPLATE:
    case QV_STRINGEDPART_NECKSCREW: case QV_STRINGEDPART_COVERSCREW: case QV_STRINGEDPART_CONNECTORSCREW:
    case QV_STRINGEDPART_BRIDGETUNER: case QV_STRINGEDPART_NUTBASE: case QV_STRINGEDPART_NUTSADDLE:
    case QV_STRINGEDPART_NUTSCREW:
      return true;
    default:
      return false;
  }
}

// The colour goes on when red, green or blue differ; the highlight (specular) is 1.5 × the colour
// for a metallic finish and white otherwise, written when it differs.
void Recolour(QvMaterial& material, const QvColorRgba& kColor, qvStringedFinish eFinish) {
  // Both halves of this function write only on a difference, so dressing an instrument again in
  // the same look leaves the material unmarked. Alpha is not compared; it goes along when one of
  // the other three channels changes.
  const QvColorRgba& kOld = material.Get_kColor(static_cast<qvPathPart>(0));
  if (kOld.m_fR != kColor.m_fR || kOld.m_fG != kColor.m_fG || kOld.m_fB != kColor.m_fB) {
    double rgba[4] = {kColor.m_fR, kColor.m_fG, kColor.m_fB, kColor.m_fA};
    material.Set_cColor(static_cast<qvPathPart>(0), rgba);
    material.Set_bModified(true);
  }
  // Clamped because 1.5 times a bright channel passes 1: 0.5 becomes 0.75, while 0.8 gives 1.2 and
  // is held at 1.
  const auto Clamp = [](double f) { return std::min(1.0, std::max(0.0, 1.5 * f)); };
  const QvColorRgba kHighlight = eFinish == QV_STRINGEDFINISH_SOLID_METALLIC
                                     ? QvColorRgba(Clamp(kColor.m_fR), Clamp(kColor.m_fG), Clamp(kColor.m_fB), 1.0)
                                     : QvColorRgba(1.0, 1.0, 1.0, 1.0);
  // A reference, so the assignment below lands in the material's own surface.
  QvColorRgba& kSpecular = material.m_surface.kSpecular;
  if (kSpecular.m_fR != kHighlight.m_fR || kSpecular.m_fG != kHighlight.m_fG || kSpecular.m_fB != kHighlight.m_fB) {
    kSpecular = kHighlight;
    material.Set_bModified(true);
  }
}

// Reaches the material on the instrument the modeller keeps for this model, not on a scene in the
// lesson. The result is empty when no instrument is kept, when the kind is out of range (the "no
// material" answer QV_STRINGEDMATERIAL_COUNT included), or when the slot itself is empty, so
// callers must test it.
boost::shared_ptr<QvMaterial> KeptMaterial(qvGeoInstrument eModel, qvStringedMaterial eKind) {
  const boost::shared_ptr<QvGeometry> spKept = QvGeoModeler::Get_spGeoModeler()->Get_spGeometry_eGeoInstrument(eModel);
  if (!spKept || eKind < 0 || eKind >= QV_STRINGEDMATERIAL_COUNT) return {};
  return spKept->m_spStringedMaterials[eKind];
}

}  // namespace

// Settles a part's material in layers, each overriding the one before: the scheme's table row, the
// model's exceptions, the hardware choice, and last the finish, which touches only body, headstock
// and neck. QV_STRINGEDMATERIAL_COUNT means no material. It is more than a lookup: asked about a
// body in a solid finish, it also recolours the modeller's kept material.
qvStringedMaterial Get_eStringedPart_To_eStringedMaterial(qvGeoInstrument eModel, qvStringedPart ePart,
                                                          qvStringedScheme eScheme, qvStringedFinish eFinish,
                                                          qvStringedHardware eHardware, const QvColorRgba& kColor,
                                                          bool bMatchHeadstock, bool bMatchNeck, bool /*bPickguard*/,
                                                          qvSlideUserTex /*eUserTex*/, unsigned ziIndex) {
  // A part or scheme from a damaged file reads no table row it does not have.
  if (ePart < 0 || ePart >= QV_STRINGEDPART_COUNT) return QV_STRINGEDMATERIAL_COUNT;
  // A scheme outside 0 to 8 reads column 0.
  const int iScheme = eScheme >= 0 && eScheme < 9 ? static_cast<int>(eScheme) : 0;
  const int m = static_cast<int>(eModel);
  qvStringedMaterial k = BaseTable()[ePart][iScheme];
  // Some models fix their pickup covers whatever the scheme, and two of them by the pickup's
  // index: on model 4 index 0 is black plastic and the others chrome, on model 13 the reverse.
  // Models not named here, such as 3, keep the scheme's choice.
  if (ePart == QV_STRINGEDPART_PICKUPCASE) {
    if (m == 6 || m == 7 || m == 8 || m == 9 || m == 11 || m == 12)
      k = QV_STRINGEDMATERIAL_BLACK_PLASTIC;
    else if (m == 4)
      k = ziIndex == 0 ? QV_STRINGEDMATERIAL_BLACK_PLASTIC : QV_STRINGEDMATERIAL_MET_CHROME;
    else if (m == 13)
      k = ziIndex == 0 ? QV_STRINGEDMATERIAL_MET_CHROME : QV_STRINGEDMATERIAL_BLACK_PLASTIC;
  }
  if (m == 4 && ePart == QV_STRINGEDPART_SWITCHKNOB) k = QV_STRINGEDMATERIAL_BLACK_PLASTIC;
  // Runs after the table so that hardware wins over the scheme: a bridge in scheme 7 starts as
  // material 11, but on model 4 with gold hardware it ends as gold. Model 3's knobs are exempt and
  // stay with the scheme. Any hardware value other than chrome or gold gives black plastic.
  if (m >= 3 && m <= 13 && Get_bHardwarePart(ePart) && !(m == 3 && ePart == QV_STRINGEDPART_KNOB))
    k = eHardware == QV_STRINGEDHARDWARE_CHROME ? QV_STRINGEDMATERIAL_MET_CHROME
        : eHardware == QV_STRINGEDHARDWARE_GOLD ? QV_STRINGEDMATERIAL_MET_GOLD
                                                : QV_STRINGEDMATERIAL_BLACK_PLASTIC;
  // The finish concerns only these three parts; all others are settled here.
  if (ePart != QV_STRINGEDPART_BODY && ePart != QV_STRINGEDPART_HEADSTOCK && ePart != QV_STRINGEDPART_NECK) return k;

  // Two values from here on: k remembers that the table asked for the user's picture, while c is
  // the real material to colour or to test, the plain body one in that case.
  qvStringedMaterial c = k == QV_STRINGEDMATERIAL_USER_TEXTURE ? QV_STRINGEDMATERIAL_BODY : k;
  if (eFinish == QV_STRINGEDFINISH_SOLID || eFinish == QV_STRINGEDFINISH_SOLID_METALLIC) {
    // Matching works by sharing: the headstock or neck is given the body's material, so it takes
    // the body's colour without being recoloured itself. It applies only to the two solid
    // finishes.
    if ((ePart == QV_STRINGEDPART_HEADSTOCK && bMatchHeadstock) || (ePart == QV_STRINGEDPART_NECK && bMatchNeck))
      c = QV_STRINGEDMATERIAL_BODY;
    // Only the body triggers the recolouring; the other parts that share its material follow.
    if (ePart == QV_STRINGEDPART_BODY)
      if (const boost::shared_ptr<QvMaterial> spBody = KeptMaterial(eModel, c)) Recolour(*spBody, kColor, eFinish);
  } else if (eFinish == QV_STRINGEDFINISH_SUNBURST && ePart == QV_STRINGEDPART_BODY && KeptMaterial(eModel, c)) {
    // Each sunburst picture belongs to a body shape, with models 3 and 7 sharing one. A model
    // without a case falls through and keeps its ordinary material. The branch is entered only if
    // the modeller's kept instrument has the body material.
    switch (m) {
      case 3: case 7: return QV_STRINGEDMATERIAL_SBURST_S_STYLE;
      case 4: return QV_STRINGEDMATERIAL_SBURST_T_STYLE;
      case 5: return QV_STRINGEDMATERIAL_SBURST_SINGLE_CUT;
      case 11: return QV_STRINGEDMATERIAL_SBURST_P_STYLE;
      case 12: return QV_STRINGEDMATERIAL_SBURST_J_STYLE;
      default: break;
    }
  }
  // The user's picture outlives a solid finish and matching, since k is returned in place of c;
  // only a sunburst returned above takes precedence over it.
  return k == QV_STRINGEDMATERIAL_USER_TEXTURE ? k : c;
}

void LoadMaterialTexture_STRINGED(qvGeoInstrument eModel, qvStringedPart ePart, qvStringedMaterial eKind,
                                  const boost::shared_ptr<QvMaterial>& spMaterial, const boost::shared_ptr<QvGeometry>& spPart,
                                  const boost::shared_ptr<QvGeometry>& spTop) {
  // Also turns away QV_STRINGEDMATERIAL_COUNT, which would index past the material records.
  if (eKind < 0 || eKind >= QV_STRINGEDMATERIAL_COUNT || !spPart || !spTop) return;
  const QvStringedMaterial& rec = s_kStringedMaterial[eKind];
  if (!rec.Get_bTextured()) return;
  // The texture becomes an image entry of the project as the instrument is built, also in a lesson
  // not yet saved (whose first save takes the picture into its folder): a part without it wore its
  // material's bare colour, a white neck and headstock.
  const std::wstring wszFile =
      QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, rec.m_wszTexture.c_str());
  // Tested before anything is assigned, so a missing or unreadable picture leaves the material and
  // the part's texture shape as they were.
  if (wszFile.empty() || !std::ifstream(QvUtf8::EncodeName(wszFile), std::ios::binary).good()) return;
  spTop->AssignNewTexturedMaterial(wszFile, QV_TEXTURE_DIFFUSE, spPart, spMaterial, false);
  const boost::shared_ptr<QvTexShape> spShape = spPart->Get_spTexShape();
  if (spShape) {
    // The material's record decides how its picture is projected. The rotations are then zeroed,
    // so a turn left from an earlier material does not carry over to this one.
    if (spShape->m_eShape != rec.m_eTexShape) {
      spShape->m_eShape = rec.m_eTexShape;
      spShape->Set_bModified(true);
    }
    spShape->Set_fRot_x(0.0);
    spShape->Set_fRot_y(0.0);
    spShape->Set_fRot_z(0.0);
    // Only a body projected along an axis of its box gets bands. Model 5 is tested first because
    // it also lies within 3 to 12: it gets 0.33 at the top and 0.075 at the bottom, the others in
    // that range 0.15 at both. For any other model the band settings are left untouched.
    if (ePart == QV_STRINGEDPART_BODY && rec.m_eTexShape == QV_TEXSHAPE_AXIS_BBOX) {
      const int m = static_cast<int>(eModel);
      float fTop = 0.0f, fBottom = 0.0f;
      bool bBands = true;
      if (m == 5) {
        fTop = 0.33f;
        fBottom = 0.075f;
      } else if (m >= 3 && m <= 12) {
        fTop = fBottom = 0.15f;
      } else {
        bBands = false;
      }
      if (bBands && (!spShape->m_bBandFit || spShape->m_fBandTop != fTop || spShape->m_fBandBottom != fBottom)) {
        spShape->m_bBandFit = true;
        spShape->m_fBandTop = fTop;
        spShape->m_fBandBottom = fBottom;
        spShape->Set_bModified(true);
      }
    }
  }
  // The order matters: the shape's kind, rotation and bands are settled first, then it is fitted
  // to the part's box, and the texture coordinates are worked out last from the fitted shape.
  spPart->FitTexShapeToBBox();
  spPart->Update_TexCoords(nullptr);
}

// ---- An instrument scene dressed again ----

namespace {

// The part a child scene's name makes it: the longest part name that is the whole name or is
// followed by its number ("Fret01", "PickupCase_01_02", "DotNote_3_"); -1 for none.
int Get_iPartOfName(const std::wstring& wszName) {
  int iBest = -1;
  std::size_t nBest = 0;
  for (int p = 0; p < QV_STRINGEDPART_COUNT; ++p) {
    const std::wstring wszPart = Get_wszStringedPart(static_cast<qvStringedPart>(p));
    // A candidate must be a prefix of the name and longer than the best so far, so the result does
    // not depend on the order of the part enumerators.
    if (wszPart.empty() || wszName.compare(0, wszPart.size(), wszPart) != 0 || wszPart.size() <= nBest) continue;
    const wchar_t c = wszName.size() > wszPart.size() ? wszName[wszPart.size()] : L'\0';
    // The character after the prefix guards against a part name that merely begins another word:
    // "Fret" matches "Fret01" because a digit follows, but not "Fretboard", where a letter does.
    if (c == L'\0' || c == L'_' || (c >= L'0' && c <= L'9')) {
      iBest = p;
      nBest = wszPart.size();
    }
  }
  return iBest;
}

}  // namespace

// Refills the lists of parts and materials from the scene's own children and names when they are
// empty, which the dressing loop needs because it works from those lists alone. Parts are restored
// all or nothing, materials slot by slot, and entries already present are not replaced, so calling
// it again is harmless.
void QvGeometry::Restore_StringedTables(const boost::shared_ptr<QvGeometry>& spTop) {
  if (!QvInstrumentKind::Get_bStringed(Get_eInstrument())) return;
  bool bParts = false;
  for (const std::vector<boost::shared_ptr<QvGeometry>>& vspParts : std::as_const(m_vspStringedParts))
    bParts = bParts || !vspParts.empty();
  // One filled list is enough to count the parts as known; searching again would then add the same
  // scenes twice.
  if (!bParts) {
    // Looks only at direct children. One that is no geometry, or whose name matches no part, is
    // passed over.
    for (const boost::shared_ptr<QvItem>& spChild : m_avspRoots[QV_GEOROOT_GEOMETRY]) {
      const boost::shared_ptr<QvGeometry> spPart = boost::dynamic_pointer_cast<QvGeometry>(spChild);
      const int iPart = spPart ? Get_iPartOfName(spPart->Get_wszName()) : -1;
      if (iPart < 0) continue;
      m_vspStringedParts[static_cast<std::size_t>(iPart)].push_back(spPart);
      m_mapNamedGeometries[spPart->Get_wszName()] = spPart;
    }
  }
  // Materials are looked up by name under the top geometry when there is one, else under this
  // instrument.
  QvGeometry& holder = spTop ? *spTop : *this;
  for (int k = 0; k < QV_STRINGEDMATERIAL_COUNT; ++k) {
    if (std::as_const(m_spStringedMaterials)[static_cast<std::size_t>(k)]) continue;
    const std::wstring& wszName = s_kStringedMaterial[static_cast<std::size_t>(k)].m_wszName;
    // A name that is not found leaves its slot empty, and the dressing loop skips parts that would
    // wear it.
    if (const boost::shared_ptr<QvMaterial> spMaterial =
            boost::dynamic_pointer_cast<QvMaterial>(holder.Get_spNameOwner(wszName.c_str(), QV_ITEMTYPE_MATERIAL, true)))
      m_spStringedMaterials[static_cast<std::size_t>(k)] = spMaterial;
  }
}

// Applies the instrument's present look to its existing parts without building them again: it
// restores the tables, asks for each part's material, loads a missing texture, and then puts the
// material on. Instruments that are neither a keyboard nor stringed are left alone.
void QvGeometry::ColorScheme_To_Materials() {
  const qvGeoInstrument eModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(Get_eInstrument(), Get_ziInstrModel());
  const QvColorRgba kColor = Get_kColor(static_cast<qvPathPart>(0));
  if (Get_eInstrument() == QV_INSTRUMENT_KEYBOARD) {
    // On a keyboard, slot 4 of the same material array holds the case.
    if (const boost::shared_ptr<QvMaterial> spCase = m_spStringedMaterials[4]) Recolour(*spCase, kColor, Get_eStringedFinish());
    return;
  }
  if (!QvInstrumentKind::Get_bStringed(Get_eInstrument())) return;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const boost::shared_ptr<QvMediaEntry> spUserImage = spHost->Get_spTargetSlideUserImage(Get_eSlideUserTex());
  const boost::shared_ptr<QvGeometry> spTop = spHost->Get_spTarget_Top_Geometry();
  // Must come before the loop, which would otherwise find no parts when the lists are empty.
  Restore_StringedTables(spTop);
  for (int p = 0; p < QV_STRINGEDPART_COUNT; ++p) {
    for (const boost::shared_ptr<QvGeometry>& spPart : m_vspStringedParts[p]) {
      if (!spPart) continue;
      qvStringedMaterial k = Get_eStringedPart_To_eStringedMaterial(
          eModel, static_cast<qvStringedPart>(p), Get_eStringedScheme(), Get_eStringedFinish(), Get_eStringedHardware(), kColor,
          Get_bMatchHeadstock(), Get_bMatchNeck(), Get_bPickguard(), Get_eSlideUserTex(), spPart->Get_ziIndexWithinPart());
      // With no user image to show, the part falls back to the body material.
      if (k == QV_STRINGEDMATERIAL_USER_TEXTURE && !spUserImage) k = QV_STRINGEDMATERIAL_BODY;
      if (k < 0 || k >= QV_STRINGEDMATERIAL_COUNT) continue;
      const boost::shared_ptr<QvMaterial> spMaterial = m_spStringedMaterials[k];
      if (!spMaterial) continue;
      // Loads a picture only for a material that has no image yet; one that already carries its
      // image skips the load and the shape fitting that goes with it.
      if (s_kStringedMaterial[k].Get_bTextured() && !spMaterial->Get_spMediaEntry(0) && spTop)
        spHost->KeepingSelection([&] {
          LoadMaterialTexture_STRINGED(eModel, static_cast<qvStringedPart>(p), k, spMaterial, spPart, spTop);
        });
      spPart->Set_spTexShapeMaterial(spMaterial);
      // Set on the material, not the part, so all parts wearing the user texture show the same
      // image.
      if (k == QV_STRINGEDMATERIAL_USER_TEXTURE) spMaterial->Set_spMediaEntry(spUserImage, 0);
      // The pickguard switch acts through visibility, not through the choice of material, which
      // ignores that argument. Parts of the kind QV_STRINGEDPART_SCREW are shown and hidden
      // together with the pickguard.
      if (p == QV_STRINGEDPART_PICKGUARD || p == QV_STRINGEDPART_MULTIPICKGUARD || p == QV_STRINGEDPART_SCREW) {
        if (spPart->m_bVisible != Get_bPickguard()) {
          spPart->m_bVisible = Get_bPickguard();
          spPart->Set_bModified(true);
        }
      }
    }
  }
}
