// The 3D instrument generator's two tables, by model and by stringed material, and the names of
// the stringed parts. Colour constants are single-precision values widened, as the models were
// tuned with them.
//
// Sections:
// ---- Materials ----
// ---- Looks ----
// ---- Tables ----
// ---- Parts ----
#include "geometry/GGEO_INSTRUMENT.h"

#include <cstddef>
#include <utility>

// ---- Materials ----

QvStringedMaterial::QvStringedMaterial(qvStringedMaterial eKind, const wchar_t* wszName, const QvColorRgba& kColor,
                                       qvShadeModel eShadeModel, double fShininess, const wchar_t* wszTexture,
                                       qvTexShape eTexShape) {
  // Gives the fields without an argument a known state first: no texture and no built material.
  Reset();
  m_eStringedMaterial = eKind;
  m_wszName = wszName ? wszName : L"Unnamed";
  m_kColor = kColor;
  m_eShadeModel = eShadeModel;
  m_fShininess = fShininess;
  // A null texture name leaves m_bTexture false. The shape below is stored either way, so an
  // untextured material has one as well.
  if (wszTexture) {
    m_wszTexture = wszTexture;
    m_bTexture = true;
  }
  m_eTexShape = eTexShape;
}

// The defaults the constructor builds on: opaque black, constant shading, no shininess.
// m_wszTexture is not cleared, so m_bTexture is what tells whether the name counts.
void QvStringedMaterial::Reset() {
  m_eStringedMaterial = QV_STRINGEDMATERIAL_NOTE_TONIC;
  m_wszName = L"Unnamed";
  m_kColor = QvColorRgba(0.0, 0.0, 0.0, 1.0);
  m_eShadeModel = QV_SHADEMODEL_CONSTANT;
  m_fShininess = 0.0;
  m_bTexture = false;
  m_eTexShape = QV_TEXSHAPE_PLANE;
  // Lets go of this entry's share of the built material; it is destroyed only if nobody else holds
  // it.
  m_spMaterial.reset();
}

// ---- Looks ----

namespace {

// One row a model, made field by field by the model's own function (the form of the formats' and
// the boxes' tables): what a row leaves out is QvGeoInstrumentRec's default, and a model without a
// row does not link.
template <qvGeoInstrument E>
QvGeoInstrumentRec LookRow();

// A row's look: the model, its colour scheme and its colour; finish solid, hardware chrome.
QvGeoInstrumentRec Look(qvGeoInstrument eModel, qvStringedScheme eScheme, const QvColorRgba& kColor) {
  // Starts from the record's own defaults, so a row states only where its model departs from them.
  // A changed default in QvGeoInstrumentRec therefore reaches each row that does not set that
  // field.
  QvGeoInstrumentRec r;
  r.m_eGeoInstrument = eModel;
  r.m_eStringedScheme = eScheme;
  r.m_kColor = kColor;
  return r;
}

// The teaching models (the TV guitars and the hands): grey on maple, built alike.
QvGeoInstrumentRec TeachingLook(qvGeoInstrument eModel) {
  // Shared by four rows, so an edit here changes both TV guitars and both hands. The part settings
  // are the same as in the T style row; only the colour differs.
  QvGeoInstrumentRec r = Look(eModel, QV_STRINGEDSCHEME_WHITE_ON_MAPLE, QvColorRgba(0.8f, 0.8f, 0.8f, 1));
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// The models drawn from a path (spiral, rounded rectangle, butterfly, lion, tiger): white on rosewood.
QvGeoInstrumentRec DrawingLook(qvGeoInstrument eModel) {
  // Sets no part forms, so the six models that use it keep the record's defaults for those.
  QvGeoInstrumentRec r = Look(eModel, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD, QvColorRgba(1, 1, 1, 1));
  return r;
}

// The acoustic guitars: dark on their own wood, the body and headstock in five-step caps.
QvGeoInstrumentRec AcousticLook(qvGeoInstrument eModel) {
  // Used by the steel and the classical row, which differ in nothing but the model value.
  QvGeoInstrumentRec r = Look(eModel, QV_STRINGEDSCHEME_ACOUSTIC_DARK, QvColorRgba(0.8f, 0.5f, 0.1f, 1));
  r.m_bBodyCaps5 = true;
  r.m_bHeadstockCaps5 = true;
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// The keyboard has no strings, yet it needs a row because the table holds one entry for each
// enumerator. Its scheme is the one the drawing models use, with black as the colour.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_KEYBOARD>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_KEYBOARD, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD, QvColorRgba(0, 0, 0, 1));
  return r;
}

// The model is named twice in a row, as template argument and as the value stored in the record.
// The argument decides the table position and nothing compares the two, so they must be kept equal
// by hand when a row is copied.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_ACOUSTIC_STEEL>() {
  return AcousticLook(QV_GEOINSTRUMENT_ACOUSTIC_STEEL);
}

// To make this model differ from the steel one, set fields on the record that AcousticLook
// returns; a change inside AcousticLook would move both.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_ACOUSTIC_CLASSICAL>() {
  return AcousticLook(QV_GEOINSTRUMENT_ACOUSTIC_CLASSICAL);
}

// Blue with a white on rosewood scheme, and the inlays as the single change of form. The J style
// bass row has the same settings.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_S_STYLE>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_S_STYLE, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD, QvColorRgba(0, 0, 1, 1));
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// Built like the teaching models but in its own colour, so it is spelled out here and does not
// follow edits to TeachingLook.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_T_STYLE>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_T_STYLE, QV_STRINGEDSCHEME_WHITE_ON_MAPLE, QvColorRgba(0.97f, 0.72f, 0.28f, 1));
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// The row with the most departures from the defaults. It shares its metallic finish, matched neck,
// plain bridge and pickup case caps and revolved pickup poles with the double cut, and adds
// five-step body caps and its own strap button axis. The inlays stay at the default form.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_SINGLE_CUT>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_SINGLE_CUT, QV_STRINGEDSCHEME_VINTAGE, QvColorRgba(0.53f, 0.27f, 0.007f, 1));
  r.m_eStringedFinish = QV_STRINGEDFINISH_SOLID_METALLIC;
  r.m_bMatchNeck = true;
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  r.m_bBodyCaps5 = true;
  r.m_bHeadstockCaps5 = true;
  // Switched off explicitly here and in the double cut row, the only two that turn a cap setting
  // off.
  r.m_bBridgeCaps5 = false;
  r.m_bPickupCaseCaps5 = false;
  r.m_eBridgeAxis = qvBridgeAxis::AlongZ;
  r.m_ePickupPoles = qvPartForm::Revolved;
  r.m_eStrapButtons = qvRevolveAbout::TopView;
  return r;
}

// Same settings as the seven-string apart from the colour. These two are the only rows that give
// the body hole a form of their own.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_SUPER_S_STYLE>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_SUPER_S_STYLE, QV_STRINGEDSCHEME_BLACK_ON_ROSEWOOD, QvColorRgba(1, 0, 0, 1));
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  r.m_eBodyHole = qvBodyHole::ClosedFloor;
  r.m_bBodyCaps5 = true;
  r.m_bHeadstockCaps5 = true;
  r.m_eBridgeAxis = qvBridgeAxis::AlongZ;
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// The teaching look, grey included, with one more change: the bridge axis lies along z.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_HOT_ROD_S_STYLE>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_HOT_ROD_S_STYLE, QV_STRINGEDSCHEME_WHITE_ON_MAPLE, QvColorRgba(0.8f, 0.8f, 0.8f, 1));
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  r.m_eBridgeAxis = qvBridgeAxis::AlongZ;
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// Black on rosewood with a closed body hole floor and five-step caps on body and headstock, as in
// the super S style. A change of build meant for both has to be made in both rows.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_SEVEN_STRING>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_SEVEN_STRING, QV_STRINGEDSCHEME_BLACK_ON_ROSEWOOD, QvColorRgba(0.62f, 0.68f, 0.8f, 1));
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  r.m_eBodyHole = qvBodyHole::ClosedFloor;
  r.m_bBodyCaps5 = true;
  r.m_bHeadstockCaps5 = true;
  r.m_eBridgeAxis = qvBridgeAxis::AlongZ;
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// Close to the seven-string, but it keeps the default body hole, and it is the only row that
// replaces the chrome hardware.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_EIGHT_STRING>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_EIGHT_STRING, QV_STRINGEDSCHEME_BLACK_ON_ROSEWOOD, QvColorRgba(0.8f, 0.8f, 0.8f, 1));
  r.m_eStringedHardware = QV_STRINGEDHARDWARE_BLACK;
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  r.m_bBodyCaps5 = true;
  r.m_bHeadstockCaps5 = true;
  r.m_eBridgeAxis = qvBridgeAxis::AlongZ;
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// Unlike the single cut it sets five-step caps for the headstock only and leaves the body caps and
// the strap buttons at their defaults.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_DOUBLE_CUT>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_DOUBLE_CUT, QV_STRINGEDSCHEME_BLACK_ON_ROSEWOOD, QvColorRgba(1, 0, 0, 1));
  r.m_eStringedFinish = QV_STRINGEDFINISH_SOLID_METALLIC;
  r.m_bMatchNeck = true;
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  r.m_bHeadstockCaps5 = true;
  r.m_bBridgeCaps5 = false;
  r.m_bPickupCaseCaps5 = false;
  r.m_eBridgeAxis = qvBridgeAxis::AlongZ;
  r.m_ePickupPoles = qvPartForm::Revolved;
  return r;
}

// The S style settings in red.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_P_STYLE_BASS>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_P_STYLE_BASS, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD, QvColorRgba(1, 0, 0, 1));
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// Equal to the S style row in all but the model, blue included.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_J_STYLE_BASS>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_J_STYLE_BASS, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD, QvColorRgba(0, 0, 1, 1));
  r.m_ePearlInlays = qvPartForm::Revolved;
  return r;
}

// The only row that matches the headstock to the body as well as the neck. Its inlays keep the
// default form, unlike those of the other two basses.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_NECK_THROUGH_BASS>() {
  QvGeoInstrumentRec r = Look(QV_GEOINSTRUMENT_NECK_THROUGH_BASS, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD, QvColorRgba(0.1f, 0.8f, 0.1f, 1));
  r.m_bMatchHeadstock = true;
  r.m_bMatchNeck = true;
  r.m_eConnectorHole = qvRevolveAbout::TopView;
  return r;
}

// Takes the teaching look whole and not the S style row, so it is grey on maple and does not
// follow changes made to that row.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_TV_S>() {
  return TeachingLook(QV_GEOINSTRUMENT_TV_S);
}

template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_TV_T>() {
  return TeachingLook(QV_GEOINSTRUMENT_TV_T);
}

// Goes through the same function as the TV guitars, though what it shows is a hand; the stringed
// fields are filled in all the same.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_LEFT_HAND>() {
  return TeachingLook(QV_GEOINSTRUMENT_LEFT_HAND);
}

template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_RIGHT_HAND>() {
  return TeachingLook(QV_GEOINSTRUMENT_RIGHT_HAND);
}

// The first of six rows that hand straight over to DrawingLook and so differ only in their model
// value.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_PATHS_SPIRAL>() {
  return DrawingLook(QV_GEOINSTRUMENT_PATHS_SPIRAL);
}

template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_ROUND_RECT>() {
  return DrawingLook(QV_GEOINSTRUMENT_ROUND_RECT);
}

template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_PATHS_RELATIVE>() {
  return DrawingLook(QV_GEOINSTRUMENT_PATHS_RELATIVE);
}

template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_PATHS_BUTTERFLY>() {
  return DrawingLook(QV_GEOINSTRUMENT_PATHS_BUTTERFLY);
}

template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_PATHS_LION>() {
  return DrawingLook(QV_GEOINSTRUMENT_PATHS_LION);
}

template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_PATHS_TIGER>() {
  return DrawingLook(QV_GEOINSTRUMENT_PATHS_TIGER);
}

#ifdef QV_UKULELE_NECK
// The row and its enumerator have to come and go under the same switch: an enumerator without a
// row does not link, and a row without an enumerator does not compile.
template <>
QvGeoInstrumentRec LookRow<QV_GEOINSTRUMENT_SOPRANO_UKULELE>() {
  return Look(QV_GEOINSTRUMENT_SOPRANO_UKULELE, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD, QvColorRgba(0.8f, 0.55f, 0.3f, 1));
}
#endif

// Expands the index sequence 0, 1, 2 and so on into one LookRow call for each model, so entry i
// comes from the row whose model has the value i. The order of the rows above does not matter, but
// the models must be numbered from 0 without gaps. New rows belong above this function, because a
// specialisation has to be declared before its first use. The outer braces are for std::array and
// the inner ones for the array inside it.
template <std::size_t... I>
std::array<QvGeoInstrumentRec, QV_NUM_GEO_INSTRUMENTS> Make_LookTable(std::index_sequence<I...>) {
  return {{LookRow<static_cast<qvGeoInstrument>(I)>()...}};
}

}  // namespace

// ---- Tables ----

const std::array<QvGeoInstrumentRec, QV_NUM_GEO_INSTRUMENTS> s_kGeoInstrument =
    Make_LookTable(std::make_index_sequence<QV_NUM_GEO_INSTRUMENTS>{});

// Unlike the look table this one is positional: each row also carries its kind, but nothing checks
// that the kind fits the place, so rows must be kept in enum order. It is not const, so entries
// can change at run time, m_spMaterial among them. The three note materials use Gouraud shading
// with no shininess. Both tables are built at program start, so static objects in other source
// files should not read them while being constructed.
std::array<QvStringedMaterial, QV_STRINGEDMATERIAL_COUNT> s_kStringedMaterial = {{
    QvStringedMaterial(QV_STRINGEDMATERIAL_NOTE_TONIC, L"NoteTonic", QvColorRgba(0.6f, 0.37f, 0.98f, 1), QV_SHADEMODEL_GOURAUD, 0, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_NOTE, L"Note", QvColorRgba(0.37f, 0.61f, 0.98f, 1), QV_SHADEMODEL_GOURAUD, 0, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_NOTE_RED, L"NoteRed", QvColorRgba(0.9f, 0, 0, 1), QV_SHADEMODEL_GOURAUD, 0, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_MET_CHROME, L"MetChrome", QvColorRgba(0.5, 0.5, 0.5, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_MET_GOLD, L"MetGold", QvColorRgba(0.83f, 0.68f, 0.21f, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_MET_BLACK, L"MetBlack", QvColorRgba(0.5, 0.5, 0.5, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_WHITE_PLASTIC, L"WhitePlastic", QvColorRgba(0.9f, 0.9f, 0.9f, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_BLACK_PLASTIC, L"BlackPlastic", QvColorRgba(0, 0, 0, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_AGED_PLASTIC, L"AgedPlastic", QvColorRgba(0.98f, 0.96f, 0.88f, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_BODY, L"Body", QvColorRgba(0, 0, 1, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_MAPLE, L"Maple", QvColorRgba(0.96f, 0.84f, 0.55f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_instr_fretboard_maple.jpg",
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_EBONY, L"Ebony", QvColorRgba(0.24f, 0.18f, 0.15f, 1), QV_SHADEMODEL_PHONG, 5, L"kd_instr_fretboard_mahogany.jpg",
                       QV_TEXSHAPE_CYLINDER),
    QvStringedMaterial(QV_STRINGEDMATERIAL_INLAY_BLACK, L"InlayBlack", QvColorRgba(0, 0, 0, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_INLAY_WHITE, L"InlayWhite", QvColorRgba(1, 1, 1, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_SIDEMARKER_BLACK, L"SideMarkerBlack", QvColorRgba(0, 0, 0, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_SIDEMARKER_WHITE, L"SideMarkerWhite", QvColorRgba(1, 1, 1, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_PICKUP_POLE, L"PickupPole", QvColorRgba(0.4f, 0.4f, 0.4f, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_STRING, L"String", QvColorRgba(0.4f, 0.4f, 0.4f, 1), QV_SHADEMODEL_PHONG, 5, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_FRET, L"Fret", QvColorRgba(0.4f, 0.4f, 0.4f, 1), QV_SHADEMODEL_PHONG, 5, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_NUT, L"Nut", QvColorRgba(0.92f, 0.9f, 0.71f, 1), QV_SHADEMODEL_PHONG, 100, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_ACS_BODY_LIGHT, L"AcsBodyLight", QvColorRgba(0.4f, 0.4f, 0.4f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_stringed_acoustic.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(QV_STRINGEDMATERIAL_ACS_BODY_DARK, L"AcsBodyDark", QvColorRgba(0.4f, 0.4f, 0.4f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_instr_neck_headstock.jpg",
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_ACS_FRETBOARD, L"AcsFretboard", QvColorRgba(0.8f, 0.8f, 0.8f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_texture_wood_03.jpg",
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_ACS_NECK, L"AcsNeck", QvColorRgba(0.8f, 0.8f, 0.8f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_texture_wood_03.jpg",
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_ACS_CHAMBER, L"AcsChamber", QvColorRgba(0.12f, 0.09f, 0.07f, 1), QV_SHADEMODEL_GOURAUD, 5, nullptr,
                       QV_TEXSHAPE_SPHERE),
    QvStringedMaterial(QV_STRINGEDMATERIAL_USER_TEXTURE, L"UserTexture", QvColorRgba(0.8f, 0.8f, 0.8f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_stringed_user.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(QV_STRINGEDMATERIAL_SBURST_S_STYLE, L"SBurstSStyle", QvColorRgba(0.8f, 0.8f, 0.8f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_stringed_gtr_strat.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(QV_STRINGEDMATERIAL_SBURST_T_STYLE, L"SBurstTStyle", QvColorRgba(0.8f, 0.8f, 0.8f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_stringed_gtr_tele.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(QV_STRINGEDMATERIAL_SBURST_SINGLE_CUT, L"SBurstSingleCut", QvColorRgba(0.8f, 0.8f, 0.8f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_stringed_gtr_lespaul.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(QV_STRINGEDMATERIAL_SBURST_P_STYLE, L"SBurstPStyle", QvColorRgba(0.8f, 0.8f, 0.8f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_stringed_bass_precision.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
    QvStringedMaterial(QV_STRINGEDMATERIAL_SBURST_J_STYLE, L"SBurstJStyle", QvColorRgba(0.8f, 0.8f, 0.8f, 1), QV_SHADEMODEL_PHONG, 100, L"kd_stringed_bass_jazz.jpg",
                       QV_TEXSHAPE_AXIS_BBOX),
}};

// Copies the appearance half of a model's record into a look that the caller owns and may change
// without touching the table. The build settings, such as caps, axes and part forms, are not
// carried over. For the single cut it gives the vintage scheme, the solid metallic finish and a
// matched neck.
QvStringedLook Get_kGeoInstrumentLook(qvGeoInstrument eModel) {
  QvStringedLook look;
  // A value outside the table, such as -1 or the model count itself, gives the default look and
  // not an error. The check has to come before the table is indexed, as the array's operator[]
  // does no checking of its own.
  if (eModel < 0 || static_cast<unsigned>(eModel) >= QV_NUM_GEO_INSTRUMENTS) return look;
  const QvGeoInstrumentRec& rec = s_kGeoInstrument[eModel];
  look.eScheme = rec.m_eStringedScheme;
  look.eFinish = rec.m_eStringedFinish;
  look.eHardware = rec.m_eStringedHardware;
  look.kColor = rec.m_kColor;
  look.bMatchHeadstock = rec.m_bMatchHeadstock;
  look.bMatchNeck = rec.m_bMatchNeck;
  look.bPickguard = rec.m_bPickguard;
  // The last three fields concern the user texture and the hands. No row in this table sets them,
  // so they come from the record's defaults.
  look.eUserTex = rec.m_eSlideUserTex;
  look.eGender = rec.m_eErgoGender;
  look.afHandSize = rec.m_fHandSize;
  return look;
}

// ---- Parts ----

std::wstring Get_wszStringedPart(qvStringedPart ePart) {
  // Indexed by the part's enum value, so the names must stand in enum order: 0 is DotNoteTonic, 4
  // is Fretboard and 57 is Chamber. A new part needs its name at the same place in this list. The
  // array is built once, on the first call.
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
  // Stops the build when a part is added without a name or the other way round. It compares counts
  // only, so two swapped names would pass.
  static_assert(sizeof(s_names) / sizeof(s_names[0]) == QV_STRINGEDPART_COUNT, "one name per part");
  // Taken as a signed int so that a negative value can be caught by the range check below.
  const int i = static_cast<int>(ePart);
  // Returns a copy of the name, or an empty string for a value outside the list, such as 58.
  return i >= 0 && i < QV_STRINGEDPART_COUNT ? s_names[i] : std::wstring();
}
