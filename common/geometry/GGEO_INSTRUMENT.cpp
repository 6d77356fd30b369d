// The 3D instrument generator's two tables, by model and by stringed material, and the names of
// the stringed parts. Colour constants are single-precision values widened, as the models were
// tuned with them.
#include "geometry/GGEO_INSTRUMENT.h"

QvStringedMaterial::QvStringedMaterial(qvStringedMaterial eKind, const wchar_t* wszName, const QvColorRgba& kColor,
                                       qvShadeModel eShadeModel, double fShininess, const wchar_t* wszTexture,
                                       qvTexShape eTexShape) {
  Reset();
  m_eStringedMaterial = eKind;
  m_wszName = wszName ? wszName : L"Unnamed";
  m_kColor = kColor;
  m_eShadeModel = eShadeModel;
  m_fShininess = fShininess;
  if (wszTexture) {
    m_wszTexture = wszTexture;
    m_bTexture = true;
  }
  m_eTexShape = eTexShape;
}

void QvStringedMaterial::Reset() {
  m_eStringedMaterial = static_cast<qvStringedMaterial>(0);
  m_wszName = L"Unnamed";
  m_kColor = QvColorRgba(0.0, 0.0, 0.0, 1.0);
  m_eShadeModel = QV_SHADEMODEL_CONSTANT;
  m_fShininess = 0.0;
  m_bTexture = false;
  m_eTexShape = static_cast<qvTexShape>(0);
  m_spMaterial.reset();
}

// Scheme, finish, hardware, colour, match headstock, match neck, pickguard, user texture, gender,
// hand sizes; then connector, body hole, body/headstock/bridge/pickup-case caps, bridge axis,
// pickup poles, pearl inlays, strap buttons.
const std::array<QvGeoInstrumentRec, QV_NUM_GEO_INSTRUMENTS> s_kGeoInstrument = {{
    {static_cast<qvGeoInstrument>(0), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0, 0, 0, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 0, false, false, true, true, 1, 0, 0, 0},
    {static_cast<qvGeoInstrument>(1), static_cast<qvStringedScheme>(8), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.8f, 0.5f, 0.1f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 1, true, true, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(2), static_cast<qvStringedScheme>(8), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.8f, 0.5f, 0.1f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 1, true, true, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(3), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0, 0, 1, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     1, 0, false, false, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(4), static_cast<qvStringedScheme>(0), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.97f, 0.72f, 0.28f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 0, false, false, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(5), static_cast<qvStringedScheme>(6), static_cast<qvStringedFinish>(1), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.53f, 0.27f, 0.007f, 1), false, true, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 0, true, true, false, false, 2, 2, 0, 1},
    {static_cast<qvGeoInstrument>(6), static_cast<qvStringedScheme>(3), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 0, 0, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 3, true, true, true, true, 2, 0, 2, 0},
    {static_cast<qvGeoInstrument>(7), static_cast<qvStringedScheme>(0), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.8f, 0.8f, 0.8f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 0, false, false, true, true, 2, 0, 2, 0},
    {static_cast<qvGeoInstrument>(8), static_cast<qvStringedScheme>(3), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.62f, 0.68f, 0.8f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 3, true, true, true, true, 2, 0, 2, 0},
    {static_cast<qvGeoInstrument>(9), static_cast<qvStringedScheme>(3), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(2),
     QvColorRgba(0.8f, 0.8f, 0.8f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 0, true, true, true, true, 2, 0, 2, 0},
    {static_cast<qvGeoInstrument>(10), static_cast<qvStringedScheme>(3), static_cast<qvStringedFinish>(1), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 0, 0, 1), false, true, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 0, false, true, false, false, 2, 2, 0, 0},
    {static_cast<qvGeoInstrument>(11), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 0, 0, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     2, 0, false, false, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(12), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0, 0, 1, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     2, 0, false, false, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(13), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.1f, 0.8f, 0.1f, 1), true, true, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 0, false, false, true, true, 1, 0, 0, 0},
    {static_cast<qvGeoInstrument>(14), static_cast<qvStringedScheme>(0), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.8f, 0.8f, 0.8f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 2, false, false, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(15), static_cast<qvStringedScheme>(0), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.8f, 0.8f, 0.8f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 2, false, false, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(16), static_cast<qvStringedScheme>(0), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.8f, 0.8f, 0.8f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 2, false, false, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(17), static_cast<qvStringedScheme>(0), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(0.8f, 0.8f, 0.8f, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     3, 2, false, false, true, true, 1, 0, 2, 0},
    {static_cast<qvGeoInstrument>(18), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 1, 1, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 0, false, false, true, true, 1, 0, 0, 0},
    {static_cast<qvGeoInstrument>(19), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 1, 1, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 0, false, false, true, true, 1, 0, 0, 0},
    {static_cast<qvGeoInstrument>(20), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 1, 1, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 0, false, false, true, true, 1, 0, 0, 0},
    {static_cast<qvGeoInstrument>(21), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 1, 1, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 0, false, false, true, true, 1, 0, 0, 0},
    {static_cast<qvGeoInstrument>(22), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 1, 1, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 0, false, false, true, true, 1, 0, 0, 0},
    {static_cast<qvGeoInstrument>(23), static_cast<qvStringedScheme>(1), static_cast<qvStringedFinish>(0), static_cast<qvStringedHardware>(0),
     QvColorRgba(1, 1, 1, 1), false, false, true, QV_SLIDEUSERTEX_NONE, QV_ERGOGENDER_MALE, {0.0f, 0.0f, 0.0f},
     0, 0, false, false, true, true, 1, 0, 0, 0},
}};

std::array<QvStringedMaterial, QV_STRINGEDMATERIAL_COUNT> s_kStringedMaterial = {{
    QvStringedMaterial(static_cast<qvStringedMaterial>(0), L"NoteTonic", QvColorRgba(0.6f, 0.37f, 0.98f, 1), static_cast<qvShadeModel>(1), 0, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(1), L"Note", QvColorRgba(0.37f, 0.61f, 0.98f, 1), static_cast<qvShadeModel>(1), 0, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(2), L"NoteRed", QvColorRgba(0.9f, 0, 0, 1), static_cast<qvShadeModel>(1), 0, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(3), L"MetChrome", QvColorRgba(0.5, 0.5, 0.5, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(4), L"MetGold", QvColorRgba(0.83f, 0.68f, 0.21f, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(5), L"MetBlack", QvColorRgba(0.5, 0.5, 0.5, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(6), L"WhitePlastic", QvColorRgba(0.9f, 0.9f, 0.9f, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(7), L"BlackPlastic", QvColorRgba(0, 0, 0, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(8), L"AgedPlastic", QvColorRgba(0.98f, 0.96f, 0.88f, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(9), L"Body", QvColorRgba(0, 0, 1, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(10), L"Maple", QvColorRgba(0.96f, 0.84f, 0.55f, 1), static_cast<qvShadeModel>(2), 100, L"kd_instr_fretboard_maple.jpg",
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(11), L"Ebony", QvColorRgba(0.24f, 0.18f, 0.15f, 1), static_cast<qvShadeModel>(2), 5, L"kd_instr_fretboard_mahogany.jpg",
                       QV_TEXSHAPE_CYLINDER),
    QvStringedMaterial(static_cast<qvStringedMaterial>(12), L"InlayBlack", QvColorRgba(0, 0, 0, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(13), L"InlayWhite", QvColorRgba(1, 1, 1, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(14), L"SideMarkerBlack", QvColorRgba(0, 0, 0, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(15), L"SideMarkerWhite", QvColorRgba(1, 1, 1, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(16), L"PickupPole", QvColorRgba(0.4f, 0.4f, 0.4f, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(17), L"String", QvColorRgba(0.4f, 0.4f, 0.4f, 1), static_cast<qvShadeModel>(2), 5, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(18), L"Fret", QvColorRgba(0.4f, 0.4f, 0.4f, 1), static_cast<qvShadeModel>(2), 5, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(19), L"Nut", QvColorRgba(0.92f, 0.9f, 0.71f, 1), static_cast<qvShadeModel>(2), 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(20), L"AcsBodyLight", QvColorRgba(0.4f, 0.4f, 0.4f, 1), static_cast<qvShadeModel>(2), 100, L"kd_stringed_acoustic.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(static_cast<qvStringedMaterial>(21), L"AcsBodyDark", QvColorRgba(0.4f, 0.4f, 0.4f, 1), static_cast<qvShadeModel>(2), 100, L"kd_instr_neck_headstock.jpg",
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(22), L"AcsFretboard", QvColorRgba(0.8f, 0.8f, 0.8f, 1), static_cast<qvShadeModel>(2), 100, L"kd_texture_wood_03.jpg",
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(23), L"AcsNeck", QvColorRgba(0.8f, 0.8f, 0.8f, 1), static_cast<qvShadeModel>(2), 100, L"kd_texture_wood_03.jpg",
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(24), L"AcsChamber", QvColorRgba(0.12f, 0.09f, 0.07f, 1), static_cast<qvShadeModel>(1), 5, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(static_cast<qvStringedMaterial>(25), L"UserTexture", QvColorRgba(0.8f, 0.8f, 0.8f, 1), static_cast<qvShadeModel>(2), 100, L"kd_stringed_user.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(static_cast<qvStringedMaterial>(26), L"SBurstSStyle", QvColorRgba(0.8f, 0.8f, 0.8f, 1), static_cast<qvShadeModel>(2), 100, L"kd_stringed_gtr_strat.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(static_cast<qvStringedMaterial>(27), L"SBurstTStyle", QvColorRgba(0.8f, 0.8f, 0.8f, 1), static_cast<qvShadeModel>(2), 100, L"kd_stringed_gtr_tele.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(static_cast<qvStringedMaterial>(28), L"SBurstSingleCut", QvColorRgba(0.8f, 0.8f, 0.8f, 1), static_cast<qvShadeModel>(2), 100, L"kd_stringed_gtr_lespaul.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(static_cast<qvStringedMaterial>(29), L"SBurstPStyle", QvColorRgba(0.8f, 0.8f, 0.8f, 1), static_cast<qvShadeModel>(2), 100, L"kd_stringed_bass_precision.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(static_cast<qvStringedMaterial>(30), L"SBurstJStyle", QvColorRgba(0.8f, 0.8f, 0.8f, 1), static_cast<qvShadeModel>(2), 100, L"kd_stringed_bass_jazz.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
}};

QvStringedLook Get_kGeoInstrumentLook(qvGeoInstrument eModel) {
  QvStringedLook look;
  if (eModel < 0 || static_cast<unsigned>(eModel) >= QV_NUM_GEO_INSTRUMENTS) return look;
  const QvGeoInstrumentRec& rec = s_kGeoInstrument[eModel];
  look.eScheme = rec.m_eStringedScheme;
  look.eFinish = rec.m_eStringedFinish;
  look.eHardware = rec.m_eStringedHardware;
  look.kColor = rec.m_kColor;
  look.bMatchHeadstock = rec.m_bMatchHeadstock;
  look.bMatchNeck = rec.m_bMatchNeck;
  look.bPickguard = rec.m_bPickguard;
  look.eUserTex = rec.m_eSlideUserTex;
  look.eGender = rec.m_eErgoGender;
  look.afHandSize = rec.m_fHandSize;
  return look;
}

std::wstring Get_wszStringedPart(qvStringedPart ePart) {
  static const std::wstring s_names[] = {
      L"DotNoteTonic", L"DotNote", L"Body", L"Headstock", L"Fretboard", L"Neck",
      L"Fret", L"HeadstockCap", L"Bridge", L"Saddle", L"Pickguard", L"MultiPickguard",
      L"ExtraPickguard", L"PickupCase", L"PickupPole", L"PickupScrew", L"PickupRing", L"PickupRingScrew",
      L"Knob", L"InnerKnob", L"SaddlePin", L"TunerPole", L"TunerKnob", L"TunerWasher",
      L"TunerPlate", L"TunerScrew", L"BridgePole", L"Screw", L"SwitchKnob", L"SwitchBlade",
      L"SwitchWasher", L"SwitchRing", L"ConnectPlate", L"ConnectHole", L"ConnectWasher", L"StrapButton",
      L"String", L"PearlInlay", L"SideMarker", L"TunerHead", L"TunerGear", L"TremoloBar",
      L"TremoloHead", L"PartNut", L"NeckPlate", L"TremCover", L"NeckScrew", L"CoverScrew",
      L"ConnectorScrew", L"BridgeTuner", L"TrussRodCover", L"TrussCoverScrew", L"RectRGBY", L"NutBase",
      L"NutSaddle", L"NutScrew", L"HSLaminate", L"Chamber",
  };
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == QV_STRINGEDPART_COUNT, "one name per part");
  const int i = static_cast<int>(ePart);
  return i >= 0 && i < QV_STRINGEDPART_COUNT ? s_names[i] : std::wstring();
}
