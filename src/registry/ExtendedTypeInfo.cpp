#include <vlmKalidor/ExtendedTypeInfo.h>

#include <cxxabi.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace vlmKalidor {

namespace {

// The standard strings as the demangler spells them out, with and without
// the inline namespace of the C++11 library ABI, and as people write them.
struct UsualName
{
    std::string_view spelled;
    std::string_view usual;
};

constexpr UsualName usualNames[] = {
    {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"},
    {"std::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"},
    {"std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> >",
     "std::wstring"},
    {"std::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> >", "std::wstring"},
};

// Every occurrence, so that the strings read naturally inside other types'
// names too (std::vector<std::string, ...>, std::string const*). The space
// that kept the spelled-out name's closing ">" apart from the next one goes.
void useUsualNames(std::string& name)
{
    for (const UsualName& entry : usualNames)
    {
        for (std::size_t at = name.find(entry.spelled); at != std::string::npos;
             at = name.find(entry.spelled, at))
        {
            name.replace(at, entry.spelled.size(), entry.usual);
            at += entry.usual.size();
            if (name.compare(at, 2, " >") == 0)
                name.erase(at, 1);
        }
    }
}

// The platform name of a type in readable form; the raw name when it cannot
// be decoded.
std::string readableName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled)
        return type.name();
    std::string name = demangled.get();
    useUsualNames(name);
    return name;
}

} // namespace

std::string ExtendedTypeInfo::displayName() const
{
    // The const-reference flag wins whatever the reference flag says.
    if (isConstRef())
        return "const " + readableName(*stdType) + " &";
    if (isRef())
        return readableName(*stdType) + " &";
    return readableName(*stdType);
}

bool ExtendedTypeInfo::operator<(const ExtendedTypeInfo& other) const
{
    if (stdType->before(*other.stdType))
        return true;
    if (other.stdType->before(*stdType))
        return false;
    if (isRef() != other.isRef())
        return !isRef();
    return !isConstRef() && other.isConstRef();
}

bool ExtendedTypeInfo::operator==(const ExtendedTypeInfo& other) const
{
    return *stdType == *other.stdType && flags == other.flags;
}

} // namespace vlmKalidor
