// QvGeometry's instrument look beyond the plain setters: the colour, the fill a scene answers, the
// look carried by layer styles, the copy from another instrument, the look of its model and the copy
// to the slide.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"

namespace {

// Whatever happens while a style is applied, the slides' guard goes back to what it was, so an
// applied style never lowers a guard that an opening project raised.
class QvPreventOverwriteStyle {
public:
  QvPreventOverwriteStyle() : m_pHost(QvItemHost::Get_spItemHost()), m_bWas(m_pHost->Get_bPreventOverwriteStyle()) {
    m_pHost->Set_bPreventOverwriteStyle(true);
  }
  ~QvPreventOverwriteStyle() { m_pHost->Set_bPreventOverwriteStyle(m_bWas); }
  QvPreventOverwriteStyle(const QvPreventOverwriteStyle&) = delete;
  QvPreventOverwriteStyle& operator=(const QvPreventOverwriteStyle&) = delete;

private:
  boost::shared_ptr<QvItemHost> m_pHost;
  bool m_bWas;
};

}  // namespace

void QvGeometry::Set_kColor(qvPathPart, QvColorRgba& kColor) {
  const QvColorRgba& k = m_look.Get().kColor;
  if (k.m_fR == kColor.m_fR && k.m_fG == kColor.m_fG && k.m_fB == kColor.m_fB) return;
  m_look.Edit().kColor = kColor;
  ColorScheme_To_Materials();
  Set_bModified(true);
}

void QvGeometry::Get_cColor(qvPathPart, double* rgba) {
  if (!rgba) return;
  const QvColorRgba& k = m_look.Get().kColor;
  rgba[0] = k.m_fR;
  rgba[1] = k.m_fG;
  rgba[2] = k.m_fB;
  rgba[3] = k.m_fA;
}

void QvGeometry::Set_cColor(qvPathPart, double* rgba) {
  if (!rgba) return;
  const QvColorRgba& k = m_look.Get().kColor;
  if (k.m_fR == rgba[0] && k.m_fG == rgba[1] && k.m_fB == rgba[2] && k.m_fA == rgba[3]) return;
  m_look.Edit().kColor = QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
  ColorScheme_To_Materials();
  Set_bModified(true);
}

// 1 is Solid and 0 None in the drawing fills.
qvDrawingFill QvGeometry::Get_eFill(qvPathPart ePart) {
  return static_cast<qvDrawingFill>(static_cast<int>(ePart) == 0 ? 1 : 0);
}

void QvGeometry::Get_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle) {
  if (spStyle) QvItemHost::Get_spItemHost()->Set_kLayerStyleLook(spStyle, m_look.Get());
}

void QvGeometry::Set_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle) {
  QvStringedLook look;
  if (!spStyle || !QvItemHost::Get_spItemHost()->Get_kLayerStyleLook(spStyle, &look)) return;
  const QvPreventOverwriteStyle guard;
  CopyStringedLook(look);
  ColorScheme_To_Materials();
}

void QvGeometry::CopyStringedLook(const QvGeometry& source) { CopyStringedLook(source.m_look.Get()); }

void QvGeometry::CopyStringedLook(const QvStringedLook& look) {
  Set_eStringedScheme(look.eScheme);
  Set_eStringedFinish(look.eFinish);
  Set_eStringedHardware(look.eHardware);
  QvColorRgba kColor = look.kColor;
  Set_kColor(QV_PATHPART_FILL, kColor);
  Set_bMatchHeadstock(look.bMatchHeadstock);
  Set_bMatchNeck(look.bMatchNeck);
  Set_bPickguard(look.bPickguard);
  Set_eSlideUserTex(look.eUserTex);
  Set_eErgoGender(look.eGender);
  for (int a = 0; a < 3; ++a) Set_fHandSize(static_cast<qvAxis>(a), look.afHandSize[static_cast<std::size_t>(a)]);
}

void QvGeometry::Wear_ModelLook() {
  const qvInstrument eInstrument = Get_eInstrument();
  if (!QvInstrumentKind::Get_bSlideInstrument(eInstrument)) return;
  CopyStringedLook(Get_kGeoInstrumentLook(QvGeoUtils::Get_eInstrument_To_eGeoInstrument(eInstrument, Get_ziInstrModel())));
}

void QvGeometry::CopyStyleToAssociatedSlide() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (spHost->Get_bPreventOverwriteStyle()) return;
  if (const boost::shared_ptr<QvSlide> spSlide = Get_spAssociatedSlide()) spHost->GeoInstrument_To_Slide(spSlide);
}
