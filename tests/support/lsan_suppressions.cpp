// The Firebird client library and its embedded engine keep process-lifetime
// allocations (character-set converters, big-number contexts) that they never
// free; they are no leak of this program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfbclient.so\n"
           "leak:libEngine12.so\n"
           "leak:libtommath.so\n";
}
