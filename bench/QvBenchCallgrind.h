#pragma once
// Under callgrind a benchmark marks where its counts end (a save, a frame) with a dump of its own,
// so that each is counted apart, exactly; elsewhere the request does nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(name)
#endif
