#ifndef VLMKALIDOR_TESTS_THROWNMESSAGE_H
#define VLMKALIDOR_TESTS_THROWNMESSAGE_H

// The message of the exception a call throws, so that a test compares exact
// texts in one expectation:
//
//   EXPECT_EQ(testsupport::messageOf<TypeNotFoundException>([] { Reflection::getType("x"); }),
//             "type `x' not found");
//
// An exception of another class passes through and fails the test.

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Reflection.h>

#include <exception>
#include <string>
#include <type_traits>

namespace testsupport {

/// The message of the E that `call` throws, or "nothing thrown"; E is one
/// of the library's exceptions or a standard one (std::out_of_range).
template <typename E, typename Call> std::string messageOf(Call&& call)
{
    try
    {
        call();
    }
    catch (const E& e)
    {
        if constexpr (std::is_base_of<std::exception, E>::value)
            return e.what();
        else
            return e.getMessage();
    }
    return "nothing thrown";
}

/// The message of the TypeNotDefinedException that `call` throws, or
/// "nothing thrown".
template <typename Call> std::string notDefinedMessage(Call&& call)
{
    return messageOf<vlmKalidor::TypeNotDefinedException>(call);
}

/// The message of looking up the type called `name`, or "nothing thrown".
inline std::string notFoundMessage(const std::string& name)
{
    return messageOf<vlmKalidor::TypeNotFoundException>([&] { vlmKalidor::Reflection::getType(name); });
}

} // namespace testsupport

#endif
