#ifndef VLMKALIDOR_TESTS_REGISTRATIONFAILURE_H
#define VLMKALIDOR_TESTS_REGISTRATIONFAILURE_H

// The failure that a registration records, so that a test compares the
// exact text in one expectation:
//
//   EXPECT_EQ(testsupport::registrationFailureOf([] { EnumReflector<Mode> m("Mode", {...}); }),
//             "Mode: enumeration `Mode': ...");
//
// A reflector never throws; what went wrong is read from the registry.

#include <vlmKalidor/Reflection.h>

#include <string>

namespace testsupport {

/// "name: message" of the one failure that `registration` recorded,
/// "nothing recorded", or "several recorded".
template <typename Registration> std::string registrationFailureOf(Registration&& registration)
{
    const std::size_t before = vlmKalidor::Reflection::getRegistrationFailures().size();
    registration();
    const auto failures = vlmKalidor::Reflection::getRegistrationFailures();
    if (failures.size() == before)
        return "nothing recorded";
    if (failures.size() > before + 1)
        return "several recorded";
    return failures.back().name + ": " + failures.back().message;
}

} // namespace testsupport

#endif
