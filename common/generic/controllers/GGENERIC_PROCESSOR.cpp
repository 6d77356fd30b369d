// The processor's singleton; its modes and ticks are the animator's.
#include "generic/controllers/GGENERIC_PROCESSOR.h"

boost::shared_ptr<QvProcessor> QvProcessor::Get_spProcessor() {
  static const boost::shared_ptr<QvProcessor> s_spProcessor(new QvProcessor());
  return s_spProcessor;
}
