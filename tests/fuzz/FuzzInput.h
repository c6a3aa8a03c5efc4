#ifndef VLMKALIDOR_TESTS_FUZZ_FUZZINPUT_H
#define VLMKALIDOR_TESTS_FUZZ_FUZZINPUT_H

// What every fuzz target shares: a reader over the fuzzer's bytes, the
// built-in value types, and a check that stops the run on a broken promise.

#include <vlmKalidor/vlmKalidor.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

/// Takes bytes from the front of the input; past the end it gives zeros and
/// empty texts, so that every input is a valid one.
class Input
{
public:
    Input(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool empty() const { return position >= size; }

    std::uint8_t byte() { return position < size ? data[position++] : 0; }

    /// Up to `count` bytes as text.
    std::string text(std::size_t count)
    {
        const std::size_t taken = count < size - position ? count : size - position;
        std::string result(reinterpret_cast<const char*>(data) + position, taken);
        position += taken;
        return result;
    }

    /// A text whose length is the next byte.
    std::string shortText() { return text(byte()); }

    /// Everything that is left.
    std::string rest() { return text(size - position); }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

/// The types the library registers that hold values (not void, pointers or
/// references), in a fixed order.
inline const std::vector<const vlmKalidor::Type*>& builtinValueTypes()
{
    using vlmKalidor::typeOf;
    static const std::vector<const vlmKalidor::Type*> types = {
        &typeOf<char>(),          &typeOf<wchar_t>(),
        &typeOf<signed char>(),   &typeOf<unsigned char>(),
        &typeOf<int>(),           &typeOf<unsigned int>(),
        &typeOf<long>(),          &typeOf<long long>(),
        &typeOf<unsigned long>(), &typeOf<unsigned long long>(),
        &typeOf<short>(),         &typeOf<unsigned short>(),
        &typeOf<bool>(),          &typeOf<float>(),
        &typeOf<double>(),        &typeOf<long double>(),
        &typeOf<std::string>(),   &typeOf<std::wstring>()};
    return types;
}

/// Every registered type that has a reader-writer, the pointer types
/// included, in identity order.
inline const std::vector<const vlmKalidor::Type*>& readableTypes()
{
    static const std::vector<const vlmKalidor::Type*> types = [] {
        std::vector<const vlmKalidor::Type*> found;
        for (const auto& entry : vlmKalidor::Reflection::getTypes())
        {
            if (entry.second->isDefined() && entry.second->getReaderWriter() != nullptr)
                found.push_back(entry.second);
        }
        return found;
    }();
    return types;
}

/// Ends the run with a report when a promise of the library is broken; the
/// fuzzer keeps the input that did it.
inline void check(bool holds, const char* promise)
{
    if (!holds)
    {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace fuzz

#endif
