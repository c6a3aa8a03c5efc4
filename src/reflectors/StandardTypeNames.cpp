#include <vlmKalidor/registration/StdTypes.h>

namespace vlmKalidor {
namespace registration {
namespace detail {

// Out of line, so that each standard type a registration meets costs it a
// table of the parts' name functions, not the building of the text.
std::string standardTypeName(const char* templateName, const NamePart* parts, std::size_t count)
{
    std::string name = std::string("std::") + templateName + "<";
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i > 0)
            name += ", ";
        name += parts[i]();
    }
    return name + ">";
}

} // namespace detail
} // namespace registration
} // namespace vlmKalidor
