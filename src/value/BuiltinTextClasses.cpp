#include "value/BuiltinText.h"

#include <vlmKalidor/ReaderWriter.h>

#include <cstddef>
#include <locale>
#include <typeinfo>

namespace vlmKalidor {
namespace detail {

namespace {

/// The run-time class of each StdReaderWriter<T>, in the order of BuiltinText.
/// A class compares by the address of its type information: a class of
/// another module with its own copy is then not recognised, and the streams
/// serve it, which is never wrong.
const std::type_info* const builtinClasses[] = {
    &typeid(StdReaderWriter<char>),
    &typeid(StdReaderWriter<signed char>),
    &typeid(StdReaderWriter<unsigned char>),
    &typeid(StdReaderWriter<short>),
    &typeid(StdReaderWriter<unsigned short>),
    &typeid(StdReaderWriter<int>),
    &typeid(StdReaderWriter<unsigned int>),
    &typeid(StdReaderWriter<long>),
    &typeid(StdReaderWriter<unsigned long>),
    &typeid(StdReaderWriter<long long>),
    &typeid(StdReaderWriter<unsigned long long>),
    &typeid(StdReaderWriter<bool>),
    &typeid(StdReaderWriter<float>),
    &typeid(StdReaderWriter<double>),
    &typeid(StdReaderWriter<long double>),
    &typeid(StdReaderWriter<std::string>),
};

static_assert(sizeof builtinClasses / sizeof builtinClasses[0] == static_cast<std::size_t>(BuiltinText::String),
              "one class per built-in text");

} // namespace

BuiltinText builtinTextOf(const ReaderWriter& readerWriter)
{
    const std::type_info* actual = &typeid(readerWriter);
    for (std::size_t i = 0; i < sizeof builtinClasses / sizeof builtinClasses[0]; ++i)
    {
        if (builtinClasses[i] == actual)
            return static_cast<BuiltinText>(i + 1);
    }
    return BuiltinText::None;
}

bool streamsUseClassicLocale()
{
    return std::locale() == std::locale::classic();
}

} // namespace detail
} // namespace vlmKalidor
