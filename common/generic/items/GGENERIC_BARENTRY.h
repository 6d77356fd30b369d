// The bar table lives with the notation model, which asks for its rebuild; the document layer
// reaches it under its old name.
#pragma once

#include "music/GMUSIC_BARENTRY.h"
