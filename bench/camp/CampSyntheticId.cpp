/*
 * Supplies the synthetic class names as C strings, from one table built on first use and never
 * changed, so the pointers stay valid.
 */
#include "camp/CampSynthetic.h"

#include <string>
#include <vector>

namespace bench {
namespace camp_column {

const char* syntheticId(std::size_t n)
{
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> made;
        for (std::size_t i = 0; i < syntheticTypeCount; ++i)
            made.push_back(syntheticName(i));
        return made;
    }();
    // at() throws for an n of syntheticTypeCount or more.
    return ids.at(n).c_str();
}

} // namespace camp_column
} // namespace bench
