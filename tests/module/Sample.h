#ifndef KALIDOR_TEST_MODULE_SAMPLE_H
#define KALIDOR_TEST_MODULE_SAMPLE_H

// The class that the test client module registers, and the C entry points
// it exports. Both the module and the test that loads it include this file;
// the class carries no visibility attribute, so inside the module (built
// with hidden visibility, like a real client) it is hidden.

#include <vlmKalidor/Value.h>

#include <istream>
#include <ostream>
#include <string>

namespace modtest {

/// A small value class, streamed as "<id> <label>".
struct Sample
{
    int id = 0;
    std::string label;

    bool operator==(const Sample& other) const { return id == other.id && label == other.label; }
};

inline std::ostream& operator<<(std::ostream& stream, const Sample& sample)
{
    return stream << sample.id << ' ' << sample.label;
}

inline std::istream& operator>>(std::istream& stream, Sample& sample)
{
    return stream >> sample.id >> sample.label;
}

} // namespace modtest

// The module's exports. Values cross the boundary by pointer; a Value made
// by the module is deleted by the module. The readers report a failure of
// the library as its message instead of letting it cross the C interface.
extern "C" {

using MakeSampleFunction = vlmKalidor::Value* (*)(int id, const char* label);
using MakeIntFunction = vlmKalidor::Value* (*)(int number);
using DeleteValueFunction = void (*)(vlmKalidor::Value* value);
using ReadSampleFunction = bool (*)(const vlmKalidor::Value* value, modtest::Sample* sample,
                                    std::string* error);
using ReadIntFunction = bool (*)(const vlmKalidor::Value* value, int* number, std::string* error);
using TypeQueryFunction = const vlmKalidor::Type* (*)();
}

#endif
