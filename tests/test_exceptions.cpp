// The exception family: the exact message of every class, the words for
// operation values outside their enumerations, and how the classes are
// caught and copied.

#include <vlmKalidor/Exceptions.h>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

using namespace vlmKalidor;

namespace exceptions_test {

// The fold over && is true when no listed class has std::exception among its bases, and one that
// does turns the whole result false. An empty list would also give true, so the check covers no
// more than the classes that are named.
template <typename... Classes> constexpr bool noneDeriveFromStdException()
{
    return (!std::is_base_of<std::exception, Classes>::value && ...);
}

// Also true for ReflectionException itself, because is_base_of counts a class as its own base.
// Naming it in the list would therefore prove nothing.
template <typename... Classes> constexpr bool allDeriveFromReflectionException()
{
    return (std::is_base_of<ReflectionException, Classes>::value && ...);
}

// Checked while compiling, so a class that gained std::exception as a base would stop the build
// before any test ran. A new exception class has to be added here and to the next list by hand, or
// neither check sees it.
static_assert(
    noneDeriveFromStdException<
        Exception, ReflectionException, TypeNotDefinedException, InvokeNotImplementedException,
        StreamingNotSupportedException, ComparisonOperatorNotSupportedException, PropertyAccessException,
        IndexValuesNotDefinedException, TypeNotFoundException, TypeIsAbstractException,
        ConstructorNotFoundException, MethodNotFoundException, EmptyValueException, StreamWriteErrorException,
        TypeConversionException, ComparisonNotPermittedException>(),
    "the exception classes stay apart from std::exception");
static_assert(allDeriveFromReflectionException<
                  TypeNotDefinedException, InvokeNotImplementedException, StreamingNotSupportedException,
                  ComparisonOperatorNotSupportedException, PropertyAccessException,
                  IndexValuesNotDefinedException, TypeNotFoundException, TypeIsAbstractException,
                  ConstructorNotFoundException, MethodNotFoundException, EmptyValueException,
                  StreamWriteErrorException, TypeConversionException, ComparisonNotPermittedException>(),
              "every concrete class derives from ReflectionException");
// Together with the check above this gives the chain from each concrete class through
// ReflectionException to Exception. is_base_of ignores private and ambiguous inheritance, which
// would keep a handler from matching, so the tests below throw and catch as well.
static_assert(std::is_base_of<Exception, ReflectionException>::value, "ReflectionException is an Exception");

// These three identities show how a type is spelled inside a message: `int', `const int &' and
// `double &', with the const kept in front and a space before the ampersand.
const ExtendedTypeInfo intType = extendedTypeOf<int>();
const ExtendedTypeInfo constIntRef = extendedTypeOf<const int&>();
const ExtendedTypeInfo doubleRef = extendedTypeOf<double&>();

// One row of the message table: how to produce a text and what it must be.
struct MessageCase
{
    const char* label;
    // Called from the loop and not while the table is built, so the exception is constructed under
    // the trace that names its row.
    std::function<std::string()> message;
    std::string expected;
};

// E is given explicitly and Args are deduced by value. The lambda keeps its own copies, which stay
// valid after this function returns and the caller's temporaries are gone. With no arguments it
// default-constructs E.
template <typename E, typename... Args> std::function<std::string()> messageOf(Args... args)
{
    // The captured copies are const here, so E must accept const arguments. The exception is a
    // temporary, but the lambda returns its text by value, so nothing refers to the exception once
    // it is destroyed.
    return [=] { return E(args...).getMessage(); };
}

// Expected texts are written out in full instead of being assembled from parts, so a change to a
// single space or quote in a message shows up.
TEST(Exceptions, EveryClassComposesItsExactMessage)
{
    using SO = StreamingNotSupportedException;
    using PO = PropertyAccessException;
    // Names and types stand between a backquote and an apostrophe, and an empty name still gets
    // both, as in type `' not found. Streaming and property operations have a row for each
    // wording. The conversion message names the source type first and the target second: intType
    // and constIntRef read as from `int' to `const int &'.
    const std::vector<MessageCase> cases = {
        {"Exception", messageOf<Exception>(std::string("plain text")), "plain text"},
        {"ReflectionException", messageOf<ReflectionException>(std::string("as given")), "as given"},
        {"TypeNotDefined", messageOf<TypeNotDefinedException>(intType),
         "type `int' is declared but not defined"},
        {"TypeNotDefined const ref", messageOf<TypeNotDefinedException>(constIntRef),
         "type `const int &' is declared but not defined"},
        {"InvokeNotImplemented", messageOf<InvokeNotImplementedException>(), "invoke() not implemented"},
        {"Streaming any", messageOf<SO>(SO::SO_ANY, intType), "streaming is not supported on type `int'"},
        {"Streaming write text", messageOf<SO>(SO::SO_WRITE_TEXT, intType),
         "writing to text stream is not supported on type `int'"},
        {"Streaming read text", messageOf<SO>(SO::SO_READ_TEXT, doubleRef),
         "reading from text stream is not supported on type `double &'"},
        {"Streaming write binary", messageOf<SO>(SO::SO_WRITE_BINARY, intType),
         "writing to binary stream is not supported on type `int'"},
        {"Streaming read binary", messageOf<SO>(SO::SO_READ_BINARY, intType),
         "reading from binary stream is not supported on type `int'"},
        {"ComparisonOperatorNotSupported",
         messageOf<ComparisonOperatorNotSupportedException>(intType, std::string("less than or equal to")),
         "comparison operator `less than or equal to' is not supported on type `int'"},
        {"PropertyAccess get", messageOf<PO>(std::string("size"), PO::PO_GET),
         "value for property `size' cannot be retrieved"},
        {"PropertyAccess set", messageOf<PO>(std::string("size"), PO::PO_SET),
         "value for property `size' cannot be set"},
        {"PropertyAccess indexed get", messageOf<PO>(std::string("size"), PO::PO_INDEXED_GET),
         "value for property `size' cannot be retrieved with indices"},
        {"PropertyAccess indexed set", messageOf<PO>(std::string("size"), PO::PO_INDEXED_SET),
         "value for property `size' cannot be set with indices"},
        {"PropertyAccess array get", messageOf<PO>(std::string("size"), PO::PO_ARRAY_GET),
         "value for property `size' cannot be retrieved with array index"},
        {"PropertyAccess array set", messageOf<PO>(std::string("size"), PO::PO_ARRAY_SET),
         "value for property `size' cannot be set with array index"},
        {"PropertyAccess add", messageOf<PO>(std::string("items"), PO::PO_ADD),
         "value for property `items' cannot be added"},
        {"PropertyAccess insert", messageOf<PO>(std::string("items"), PO::PO_INSERT),
         "value for property `items' cannot be inserted"},
        {"PropertyAccess remove", messageOf<PO>(std::string("items"), PO::PO_REMOVE),
         "value for property `items' cannot be removed"},
        {"PropertyAccess count", messageOf<PO>(std::string("items"), PO::PO_ARRAY_COUNT),
         "value for property `items' cannot be counted"},
        {"IndexValuesNotDefined",
         messageOf<IndexValuesNotDefinedException>(std::string("cells"), std::string("row")),
         "couldn't determine a finite set of values for index `row' of property `cells'. Make sure that "
         "either: "
         "1) the index is an enumeration, or 2) a valid custom indexing attribute was assigned to the "
         "property."},
        {"TypeNotFound", messageOf<TypeNotFoundException>(std::string("Missing")),
         "type `Missing' not found"},
        {"TypeNotFound empty", messageOf<TypeNotFoundException>(std::string()), "type `' not found"},
        {"TypeIsAbstract", messageOf<TypeIsAbstractException>(intType),
         "cannot create instances of abstract type `int'"},
        {"ConstructorNotFound", messageOf<ConstructorNotFoundException>(intType),
         "could not find a suitable constructor in type `int'"},
        {"MethodNotFound",
         messageOf<MethodNotFoundException>(std::string("resize"), std::string("geo::Shape")),
         "could not find a suitable method of name `resize' in class `geo::Shape'"},
        {"EmptyValue", messageOf<EmptyValueException>(), "cannot retrieve an empty value"},
        {"StreamWriteError", messageOf<StreamWriteErrorException>(),
         "an error occured while trying to write to a stream"},
        {"TypeConversion", messageOf<TypeConversionException>(intType, constIntRef),
         "cannot convert from type `int' to type `const int &'"},
        {"ComparisonNotPermitted", messageOf<ComparisonNotPermittedException>(doubleRef),
         "comparison not permitted on type `double &'"},
    };
    for (const MessageCase& c : cases)
    {
        // All rows share the one expectation below, so without the label a failure would not say
        // which class it concerns. EXPECT_EQ lets the remaining rows run after a mismatch.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.message(), c.expected);
    }
}

// An operation value with no wording of its own must still give a readable message, and the
// general streaming text serves for that.
TEST(Exceptions, StreamingOperationOutsideItsValuesReadsAsAnyStreaming)
{
    // The reference text comes from the library itself, so the loop tests that the messages are
    // equal and does not depend on their wording.
    const std::string any =
        StreamingNotSupportedException(StreamingNotSupportedException::SO_ANY, intType).getMessage();
    for (int value : {5, 7, -1})
    {
        SCOPED_TRACE(value);
        // The cast is the way to get such a value past the type system, as an int does not convert
        // to an enumeration implicitly.
        const auto operation = static_cast<StreamingNotSupportedException::StreamingOperation>(value);
        EXPECT_EQ(StreamingNotSupportedException(operation, intType).getMessage(), any);
    }
    // Searching backwards from position 0 can match at the very start or not at all, so this is a
    // starts-with test. It rules out that all the messages compared above agree on some other
    // text, such as an empty one.
    EXPECT_EQ(any.rfind("streaming", 0), 0u);
}

// Unlike the streaming class, this one has no general operation to fall back on, so a question
// mark takes the place of the verb.
TEST(Exceptions, PropertyOperationOutsideItsValuesReadsAsQuestionMark)
{
    // The values lie on both sides of the enumerators, so a lookup that checks just its upper or
    // just its lower limit would be noticed.
    for (int value : {10, -1, 100})
    {
        SCOPED_TRACE(value);
        const auto operation = static_cast<PropertyAccessException::PropertyOperation>(value);
        // The property name must survive; what follows "cannot be" is all that is replaced.
        EXPECT_EQ(PropertyAccessException("size", operation).getMessage(),
                  "value for property `size' cannot be ?");
    }
}

// Throws E and reports which handler caught it.
template <typename E> std::string handlerCatching(const E& thrown)
{
    // Handlers are tried in order. With std::exception first, a class that derived from both
    // families would be reported as "std::exception" and fail its expectation.
    try
    {
        // The thrown object is a copy whose type is E as deduced from the argument, so the
        // concrete class is thrown. A parameter of a base type would slice it before any handler
        // saw it.
        throw thrown;
    }
    catch (const std::exception&)
    {
        return "std::exception";
    }
    catch (const ReflectionException& caught)
    {
        // The comparison shows that the text survives the copy into the exception object and the
        // view through the base class. A lost message gives a different result from a wrong
        // handler.
        return caught.getMessage() == thrown.getMessage() ? "ReflectionException" : "wrong message";
    }
    catch (...)
    {
        // Keeps a class outside both families from escaping, so the mismatch is reported as an
        // ordinary failed comparison.
        return "other";
    }
}

// Reaches the message through the root class alone. There is no catch-all, so a type that is not
// an Exception leaves this function and fails the test. No return is needed after the handler, as
// the try block can only be left by the throw.
template <typename E> std::string handlerCatchingAsException(const E& thrown)
{
    try
    {
        throw thrown;
    }
    catch (const Exception& caught)
    {
        return caught.getMessage();
    }
}

TEST(Exceptions, CaughtAsReflectionExceptionOrExceptionNeverAsStdException)
{
    // One throw for each concrete class of the static check above, fourteen in all. The arguments
    // are short because the handler matters here, not the wording.
    EXPECT_EQ(handlerCatching(TypeNotDefinedException(intType)), "ReflectionException");
    EXPECT_EQ(handlerCatching(InvokeNotImplementedException()), "ReflectionException");
    EXPECT_EQ(handlerCatching(
                  StreamingNotSupportedException(StreamingNotSupportedException::SO_READ_TEXT, intType)),
              "ReflectionException");
    EXPECT_EQ(handlerCatching(ComparisonOperatorNotSupportedException(intType, "<")), "ReflectionException");
    EXPECT_EQ(handlerCatching(PropertyAccessException("p", PropertyAccessException::PO_SET)),
              "ReflectionException");
    EXPECT_EQ(handlerCatching(IndexValuesNotDefinedException("p", "i")), "ReflectionException");
    EXPECT_EQ(handlerCatching(TypeNotFoundException("n")), "ReflectionException");
    EXPECT_EQ(handlerCatching(TypeIsAbstractException(intType)), "ReflectionException");
    EXPECT_EQ(handlerCatching(ConstructorNotFoundException(intType)), "ReflectionException");
    EXPECT_EQ(handlerCatching(MethodNotFoundException("m", "c")), "ReflectionException");
    EXPECT_EQ(handlerCatching(EmptyValueException()), "ReflectionException");
    EXPECT_EQ(handlerCatching(StreamWriteErrorException()), "ReflectionException");
    EXPECT_EQ(handlerCatching(TypeConversionException(intType, doubleRef)), "ReflectionException");
    EXPECT_EQ(handlerCatching(ComparisonNotPermittedException(intType)), "ReflectionException");

    // Two composed messages and one given as it stands: ReflectionException adds nothing to "raw",
    // and the root class returns all three unchanged.
    EXPECT_EQ(handlerCatchingAsException(TypeNotFoundException("n")), "type `n' not found");
    EXPECT_EQ(handlerCatchingAsException(EmptyValueException()), "cannot retrieve an empty value");
    EXPECT_EQ(handlerCatchingAsException(ReflectionException("raw")), "raw");
}

TEST(Exceptions, CopiesCarryTheSameMessage)
{
    const MethodNotFoundException original("resize", "geo::Shape");
    const MethodNotFoundException copy(original);
    EXPECT_EQ(copy.getMessage(), original.getMessage());

    // Assignment must replace the old text completely: nothing of "first" may remain in the
    // result.
    TypeNotFoundException assigned("first");
    assigned = TypeNotFoundException("second");
    EXPECT_EQ(assigned.getMessage(), "type `second' not found");

    // Copying into an Exception drops the derived part. The full text can still be read only
    // because it is held by the root class and not composed by the derived one on request.
    const Exception sliced = TypeConversionException(intType, doubleRef);
    EXPECT_EQ(sliced.getMessage(), "cannot convert from type `int' to type `double &'");
}

} // namespace exceptions_test
