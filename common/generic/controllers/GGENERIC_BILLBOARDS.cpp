#include "generic/controllers/GGENERIC_BILLBOARDS.h"

bool QvControllerSwitchbar::m_bOpen = false;

void QvControllerSwitchbar::Set_bOpen(bool bOpen, bool /*bAnimate*/) { m_bOpen = bOpen; }

boost::shared_ptr<QvBillboardInstrument> QvBillboardInstrument::Get_spBillboardInstrument() {
  static const boost::shared_ptr<QvBillboardInstrument> s_spBillboard(new QvBillboardInstrument());
  return s_spBillboard;
}

boost::shared_ptr<QvBillboardAlphaKB> QvBillboardAlphaKB::Get_spBillboardAlphaKB() {
  static const boost::shared_ptr<QvBillboardAlphaKB> s_spBillboard(new QvBillboardAlphaKB());
  return s_spBillboard;
}

void QvBillboardInstrument::DrawAsBillboard() {}

void QvBillboardAlphaKB::DrawAsBillboard() {}
