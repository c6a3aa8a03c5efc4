// A client module whose registered class has members of standard container
// types, so that the front end registers those types while the module
// loads. test_std_types_boundary loads it with dlopen.

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <map>
#include <string>
#include <vector>

namespace modtest {

struct Inventory
{
    std::vector<int> counts{4, 5};
    std::map<std::string, int> stock{{"bolt", 7}};
    std::vector<int> doubled() const { return {counts[0] * 2, counts[1] * 2}; }
};

} // namespace modtest

namespace {

const vlmKalidor::ObjectReflector<modtest::Inventory>
    inventory("modtest::Inventory", [](vlmKalidor::ObjectBuilder<modtest::Inventory>& r) {
        r.constructor<>();
        r.arrayProperty("counts", &modtest::Inventory::counts);
        r.indexedProperty("stock", &modtest::Inventory::stock);
        r.method("doubled", &modtest::Inventory::doubled);
    });

} // namespace
