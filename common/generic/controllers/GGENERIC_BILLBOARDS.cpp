/*
 * Hands out one shared instrument billboard, made on first use, and counts the instrument as
 * visible only while its flag and the Instrument floating box agree.
 */
#include "generic/controllers/GGENERIC_BILLBOARDS.h"

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"

boost::shared_ptr<QvBillboardInstrument> QvBillboardInstrument::Get_spBillboardInstrument() {
  static const boost::shared_ptr<QvBillboardInstrument> s_spBillboard(new QvBillboardInstrument());
  return s_spBillboard;
}

bool QvBillboardInstrument::Get_bVisible() const {
  return m_bVisible && QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
}
