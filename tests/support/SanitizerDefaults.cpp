// The sanitizers' defaults for the test programs. A crash sweep forks a
// child at every cut, and each child's first writes to the allocation
// stacks the parent recorded are copy-on-write faults: with ten frames a
// stack instead of thirty the stacks are fewer and so are the faults (a
// start-up sweep's page faults fall by almost half). Every check stays on;
// only an allocation's stack in a report is shorter. ASAN_OPTIONS set by
// hand (malloc_context_size=30 for the whole stack) go over these.

extern "C" const char* __asan_default_options() { return "malloc_context_size=10"; }
