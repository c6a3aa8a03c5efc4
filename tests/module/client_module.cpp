// A client module as a real one is written: it registers its class with a
// reflector in a static object while it loads, and works with Values of
// that class and of built-in types. The test loads it with dlopen.

#include "Sample.h"

#include <vlmKalidor/vlmKalidor.h>

#include <string>

#define KALIDOR_TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const vlmKalidor::AtomicValueReflector<modtest::Sample> sampleReflector("modtest::Sample");

} // namespace

KALIDOR_TEST_EXPORT vlmKalidor::Value* kalidorTestMakeSample(int id, const char* label)
{
    return new vlmKalidor::Value(modtest::Sample{id, label});
}

KALIDOR_TEST_EXPORT vlmKalidor::Value* kalidorTestMakeInt(int number)
{
    return new vlmKalidor::Value(number);
}

KALIDOR_TEST_EXPORT void kalidorTestDeleteValue(vlmKalidor::Value* value)
{
    delete value;
}

/// Reads the Sample by value and by const reference; both must agree.
KALIDOR_TEST_EXPORT bool kalidorTestReadSample(const vlmKalidor::Value* value, modtest::Sample* sample,
                                               std::string* error)
{
    try
    {
        const modtest::Sample copy = vlmKalidor::extract<modtest::Sample>(*value);
        const modtest::Sample& held = vlmKalidor::extract<const modtest::Sample&>(*value);
        if (!(copy == held))
        {
            *error = "the copy and the held object differ";
            return false;
        }
        *sample = copy;
        return true;
    }
    catch (const vlmKalidor::Exception& e)
    {
        *error = e.getMessage();
        return false;
    }
}

KALIDOR_TEST_EXPORT bool kalidorTestReadInt(const vlmKalidor::Value* value, int* number, std::string* error)
{
    try
    {
        *number = vlmKalidor::extract<const int&>(*value);
        return true;
    }
    catch (const vlmKalidor::Exception& e)
    {
        *error = e.getMessage();
        return false;
    }
}

/// The Type the module's own identity of Sample leads to.
KALIDOR_TEST_EXPORT const vlmKalidor::Type* kalidorTestSampleType()
{
    return &vlmKalidor::Reflection::getType(vlmKalidor::extendedTypeOf<modtest::Sample>());
}

KALIDOR_TEST_EXPORT const vlmKalidor::Type* kalidorTestIntType()
{
    return &vlmKalidor::Reflection::getType(vlmKalidor::extendedTypeOf<int>());
}
