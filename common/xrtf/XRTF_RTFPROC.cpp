/*
 * The begin and end callbacks reach the output through the context pointer and write nothing when
 * it or its write function is null, so the output must outlive those calls.
 */
#include "xrtf/XRTF_RTFPROC.h"

namespace xrtf {

namespace {
void rtf_begin(__processor* p) {
  __output* out = static_cast<__output*>(p->context);
  if (out && out->write) out->write(out, "{\\rtf1");
}
void rtf_end(__processor* p) {
  __output* out = static_cast<__output*>(p->context);
  if (out && out->write) out->write(out, "}");
}
}  // namespace

__processor* create_rtf_processor(__output* output) {
  __processor* p = new __processor();
  p->context = output;
  p->begin = rtf_begin;
  p->end = rtf_end;
  return p;
}

void destroy_rtf_processor(__processor* processor) { delete processor; }

}  // namespace xrtf
