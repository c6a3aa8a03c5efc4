// A client module that the test closes with dlclose after it has registered
// a class. It is built with clang, whose modules the loader would unmap on
// the last dlclose, while the registry still calls their code.

#include <vlmKalidor/vlmKalidor.h>

namespace unloaded {

struct Counter
{
    explicit Counter(int start) : value(start) {}
    int next() { return ++value; }
    int value;
};

} // namespace unloaded

namespace {

const vlmKalidor::ValueClassReflector<unloaded::Counter> counterReflector("unloaded::Counter", [](auto& r) {
    r.template constructor<int>({"start"});
    r.method("next", &unloaded::Counter::next);
});

} // namespace
