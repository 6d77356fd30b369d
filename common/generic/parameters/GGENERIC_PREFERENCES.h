// The former home of the preferences: the parameters are in GGENERIC_PARAMETER.h and the
// preferences in GGENERIC_CONTROLLER_PREFERENCES.h. Include those.
#pragma once

#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
