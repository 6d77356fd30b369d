// The floating boxes' shared state.
#include "generic/GGENERIC_FLOATINGBOX_STATICS.h"

qvTheme QvFloatingBoxStatics::m_eTheme = QV_THEME_WHITE_ON_BLACK;
