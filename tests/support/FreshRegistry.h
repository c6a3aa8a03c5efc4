#ifndef VLMKALIDOR_TESTS_FRESHREGISTRY_H
#define VLMKALIDOR_TESTS_FRESHREGISTRY_H

// A fixture whose tests each start from the registry that the library's load
// leaves, and may tear it down themselves:
//
//   class Converters : public testsupport::FreshRegistry {};
//   TEST_F(Converters, ...) { ... }
//
// Before each test and after it, the registry is released with
// Reflection::uninitialize and the built-in types are registered again, so
// that a test sees only what it registers itself and the tests after it in
// the same process find the built-in types.

#include "reflectors/BuiltinTypes.h"

#include <vlmKalidor/Reflection.h>

#include <gtest/gtest.h>

namespace testsupport {

/// Releases the registry and registers the built-in types again.
inline void restartRegistry()
{
    vlmKalidor::Reflection::uninitialize();
    vlmKalidor::detail::registerBuiltinTypes();
}

class FreshRegistry : public ::testing::Test
{
protected:
    void SetUp() override { restartRegistry(); }
    void TearDown() override { restartRegistry(); }
};

} // namespace testsupport

#endif
