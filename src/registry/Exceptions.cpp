/*
 * Builds the error texts of the library's exceptions. The specific constructors put a whole
 * sentence together from their arguments and hand it through ReflectionException to Exception,
 * which keeps it. Types are turned into text by displayName while the exception is being
 * constructed, so the message needs no later look at the type. Two helpers turn operation codes
 * into phrases worded to fit one particular sentence each.
 */
#include <vlmKalidor/Exceptions.h>

namespace vlmKalidor {

namespace {

// The phrase opens the message, so it has to read well before " is not supported on type":
// SO_READ_TEXT with int gives "reading from text stream is not supported on type `int'".
const char* streamingWords(StreamingNotSupportedException::StreamingOperation operation)
{
    // With no default label, a compiler that checks switches can warn about an enumerator left
    // without a phrase.
    switch (operation)
    {
    case StreamingNotSupportedException::SO_WRITE_TEXT:
        return "writing to text stream";
    case StreamingNotSupportedException::SO_READ_TEXT:
        return "reading from text stream";
    case StreamingNotSupportedException::SO_WRITE_BINARY:
        return "writing to binary stream";
    case StreamingNotSupportedException::SO_READ_BINARY:
        return "reading from binary stream";
    case StreamingNotSupportedException::SO_ANY:
        break;
    }
    // SO_ANY and any value outside the enumeration.
    return "streaming";
}

// The phrase ends the message right after "cannot be ", so it has to be a participle, with any
// detail behind it.
const char* propertyWords(PropertyAccessException::PropertyOperation operation)
{
    switch (operation)
    {
    case PropertyAccessException::PO_GET:
        return "retrieved";
    case PropertyAccessException::PO_SET:
        return "set";
    case PropertyAccessException::PO_INDEXED_GET:
        return "retrieved with indices";
    case PropertyAccessException::PO_INDEXED_SET:
        return "set with indices";
    case PropertyAccessException::PO_ARRAY_GET:
        return "retrieved with array index";
    case PropertyAccessException::PO_ARRAY_SET:
        return "set with array index";
    case PropertyAccessException::PO_ADD:
        return "added";
    case PropertyAccessException::PO_INSERT:
        return "inserted";
    case PropertyAccessException::PO_REMOVE:
        return "removed";
    case PropertyAccessException::PO_ARRAY_COUNT:
        return "counted";
    }
    // Reached only by a value that matches no case; the message then ends in "cannot be ?".
    return "?";
}

} // namespace

// The outer name is the member, the one in parentheses the parameter that hides it.
Exception::Exception(const std::string& message) : message(message) {}

ReflectionException::ReflectionException(const std::string& message) : Exception(message) {}

TypeNotDefinedException::TypeNotDefinedException(const ExtendedTypeInfo& type)
    : ReflectionException("type `" + type.displayName() + "' is declared but not defined")
{}

InvokeNotImplementedException::InvokeNotImplementedException()
    : ReflectionException("invoke() not implemented")
{}

// The phrase is made a std::string first, as + cannot join two plain character pointers.
StreamingNotSupportedException::StreamingNotSupportedException(StreamingOperation operation,
                                                               const ExtendedTypeInfo& type)
    : ReflectionException(std::string(streamingWords(operation)) + " is not supported on type `" +
                          type.displayName() + "'")
{}

ComparisonOperatorNotSupportedException::ComparisonOperatorNotSupportedException(
    const ExtendedTypeInfo& type, const std::string& operatorName)
    : ReflectionException("comparison operator `" + operatorName + "' is not supported on type `" +
                          type.displayName() + "'")
{}

PropertyAccessException::PropertyAccessException(const std::string& propertyName, PropertyOperation operation)
    : ReflectionException("value for property `" + propertyName + "' cannot be " + propertyWords(operation))
{}

// The property comes first in the parameters but second in the text. Both are strings, so swapped
// arguments would compile and only the message would be wrong.
IndexValuesNotDefinedException::IndexValuesNotDefinedException(const std::string& propertyName,
                                                               const std::string& indexName)
    : ReflectionException("couldn't determine a finite set of values for index `" + indexName +
                          "' of property `" + propertyName +
                          "'. Make sure that either: 1) the index is an enumeration, or 2) a valid custom "
                          "indexing attribute was assigned to the property.")
{}

TypeNotFoundException::TypeNotFoundException(const std::string& name)
    : ReflectionException("type `" + name + "' not found")
{}

TypeIsAbstractException::TypeIsAbstractException(const ExtendedTypeInfo& type)
    : ReflectionException("cannot create instances of abstract type `" + type.displayName() + "'")
{}

ConstructorNotFoundException::ConstructorNotFoundException(const ExtendedTypeInfo& type)
    : ReflectionException("could not find a suitable constructor in type `" + type.displayName() + "'")
{}

// The class arrives as a string and is quoted as given, so its spelling is up to the caller, not
// to displayName.
MethodNotFoundException::MethodNotFoundException(const std::string& methodName, const std::string& className)
    : ReflectionException("could not find a suitable method of name `" + methodName + "' in class `" +
                          className + "'")
{}

EmptyValueException::EmptyValueException() : ReflectionException("cannot retrieve an empty value") {}

StreamWriteErrorException::StreamWriteErrorException()
    : ReflectionException("an error occured while trying to write to a stream")
{}

// Reference flags show in both names, so types that differ only in them stay distinct: "from type
// `int' to type `const int &'".
TypeConversionException::TypeConversionException(const ExtendedTypeInfo& from, const ExtendedTypeInfo& to)
    : ReflectionException("cannot convert from type `" + from.displayName() + "' to type `" +
                          to.displayName() + "'")
{}

ComparisonNotPermittedException::ComparisonNotPermittedException(const ExtendedTypeInfo& type)
    : ReflectionException("comparison not permitted on type `" + type.displayName() + "'")
{}

} // namespace vlmKalidor
