#pragma once
// Counting instructions under callgrind (valgrind --tool=callgrind
// --instr-atstart=no): only what lies between START and STOP is counted.
// Without valgrind's header the requests do nothing.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KVT_CALLGRIND_START() CALLGRIND_START_INSTRUMENTATION
#define KVT_CALLGRIND_STOP() CALLGRIND_STOP_INSTRUMENTATION
#define KVT_CALLGRIND_DUMP(what) CALLGRIND_DUMP_STATS_AT(what)  // the counts so far, under a name
#else
#define KVT_CALLGRIND_START() ((void)0)
#define KVT_CALLGRIND_STOP() ((void)0)
#define KVT_CALLGRIND_DUMP(what) ((void)0)
#endif
