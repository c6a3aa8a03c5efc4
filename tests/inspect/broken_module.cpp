// A module that cannot load: it calls a function that nothing defines, so
// that loading it with RTLD_NOW fails with the loader's reason.

void kalidorInspectTestMissingFunction();

extern "C" __attribute__((visibility("default"))) void kalidorInspectTestBroken()
{
    kalidorInspectTestMissingFunction();
}
