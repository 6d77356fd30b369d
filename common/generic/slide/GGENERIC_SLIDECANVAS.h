// The page of a slide and the cells on it, for code that works with both.
#pragma once

#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
