// QvFloatingBox, an in-view panel. This form carries the boxes' shared state (the UI theme) that
// the document model keeps below this layer; the boxes themselves arrive with the widget layer.
#pragma once

#include "generic/GGENERIC_FLOATINGBOX_STATICS.h"

class QvFloatingBox : public QvFloatingBoxStatics {};
