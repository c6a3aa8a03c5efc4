// Lookups by hostile names, plain and in the scoped, pointer and reference
// forms that qualified names take, and the splitting and comma unescaping
// that a registration applies to its name.
//
// Input: the name.

#include "FuzzInput.h"

using namespace vlmKalidor;

namespace {

/// Looks `name` up; a type found must answer to that name.
void lookUp(const std::string& name)
{
    try
    {
        const Type& found = Reflection::getType(name);
        fuzz::check(found.isDefined() ? found.matchesName(name) : found.getNumAliases() > 0,
                    "a type found by name answers to it");
    }
    catch (const TypeNotFoundException&)
    {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::string name = input.rest();

    for (const std::string& form :
         {name, "std::" + name, name + " *", "const " + name + " *", name + " &", "const " + name + " &"})
        lookUp(form);

    const std::string unescaped = detail::unescapeCommas(name);
    fuzz::check(unescaped.find(" COMMA ") == std::string::npos, "no comma token survives unescaping");
    fuzz::check(unescaped.size() <= name.size(), "unescaping never lengthens a name");

    const auto scoped = detail::splitScopedName(unescaped);
    if (scoped.first.empty() && scoped.second == unescaped)
        return 0;
    fuzz::check(scoped.first + "::" + scoped.second == unescaped,
                "the namespace, \"::\" and the name make the whole text");
    return 0;
}
