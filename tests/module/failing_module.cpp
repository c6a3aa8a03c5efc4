// A client module whose registration fails while it loads: the second of its
// two static reflectors names more parameters than its method has. Loading
// it must succeed, keep the first type, leave nothing of the second, and
// tell the host why.

#include <vlmKalidor/vlmKalidor.h>

namespace failing {

struct Kept
{
    int count = 0;
};

struct Broken
{
    void poke() {}
};

} // namespace failing

namespace {

const vlmKalidor::ValueClassReflector<failing::Kept> keptReflector("failing::Kept", [](auto& r) {
    r.template constructor<>();
    r.property("count", &failing::Kept::count);
});

const vlmKalidor::ObjectReflector<failing::Broken>
    brokenReflector("failing::Broken", [](vlmKalidor::ObjectBuilder<failing::Broken>& r) {
        r.constructor<>();
        r.method("poke", &failing::Broken::poke, {"hard", "twice"});
    });

} // namespace
