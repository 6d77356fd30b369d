// The library host's answers about layer styles: the look of an instrument scene carried by a
// style, and the slides' guard against writing their own look over a style being applied.
#include "generic/document/GGENERIC_LIBRARY_HOST.h"

#include "generic/slide/GGENERIC_LAYERSTYLE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"

// Carries an instrument's look between a layer style and a plain QvStringedLook, and exposes the
// slides' overwrite guard. The getter and setter mirror each other field by field, so a field
// added to one must be added to the other or it is lost on the way round.
bool QvLibraryItemHost::Get_kLayerStyleLook(const boost::shared_ptr<QvLayerStyle>& spStyle, QvStringedLook* pLook) {
  // On false, *pLook is left untouched, so the caller must test the result before using it.
  if (!spStyle || !pLook) return false;
  const QvLayerStyle& style = *spStyle;
  pLook->eScheme = style.m_eStringedScheme;
  pLook->eFinish = style.m_eStringedFinish;
  pLook->eHardware = style.m_eStringedHardware;
  // Of the style's colours only the fill entry travels with the look.
  pLook->kColor = style.m_kColor[QV_PATHPART_FILL];
  pLook->bMatchHeadstock = style.m_bMatchHeadstock;
  pLook->bMatchNeck = style.m_bMatchNeck;
  pLook->bPickguard = style.m_bPickguard;
  pLook->eUserTex = style.m_eSlideUserTex;
  pLook->eGender = style.m_eErgoGender;
  for (std::size_t a = 0; a < 3; ++a) pLook->afHandSize[a] = style.m_fHandSize[a];
  return true;
}

void QvLibraryItemHost::Set_kLayerStyleLook(const boost::shared_ptr<QvLayerStyle>& spStyle, const QvStringedLook& look) {
  if (!spStyle) return;
  QvLayerStyle& style = *spStyle;
  // Writes go through the style's own Store and Set_kColor, not plain assignment.
  style.Store(style.m_eStringedScheme, look.eScheme);
  style.Store(style.m_eStringedFinish, look.eFinish);
  style.Store(style.m_eStringedHardware, look.eHardware);
  style.Set_kColor(QV_PATHPART_FILL, look.kColor);
  style.Store(style.m_bMatchHeadstock, look.bMatchHeadstock);
  style.Store(style.m_bMatchNeck, look.bMatchNeck);
  style.Store(style.m_bPickguard, look.bPickguard);
  style.Store(style.m_eSlideUserTex, look.eUserTex);
  style.Store(style.m_eErgoGender, look.eGender);
  for (std::size_t a = 0; a < 3; ++a) style.Store(style.m_fHandSize[a], look.afHandSize[a]);
}

bool QvLibraryItemHost::Get_bPreventOverwriteStyle() { return QvSlide::m_bPreventOverwriteStyle; }

// One static flag serves all slides and does not count: after two calls with true, a single false
// switches it off.
void QvLibraryItemHost::Set_bPreventOverwriteStyle(bool bPrevent) { QvSlide::m_bPreventOverwriteStyle = bPrevent; }
