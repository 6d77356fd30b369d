// A minimal processor that writes RTF back: the document's frame only, through an output table.
#pragma once

#include "xrtf/XRTF_RTF.h"

namespace xrtf {
// A processor table whose context is the output; only begin ("{\rtf1") and end ("}") are set.
__processor* create_rtf_processor(__output* output);
void destroy_rtf_processor(__processor* processor);
}  // namespace xrtf
