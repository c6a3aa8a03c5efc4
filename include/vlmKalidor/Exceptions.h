#ifndef VLMKALIDOR_EXCEPTIONS_H
#define VLMKALIDOR_EXCEPTIONS_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>

#include <string>

/// @file
/// The exceptions the library throws: Exception, ReflectionException and the
/// concrete classes below it, each with a fixed message. Every name inserted
/// into a message is opened by a backtick and closed by an apostrophe; a type
/// is named by ExtendedTypeInfo::displayName().

namespace vlmKalidor {

/// Root of every exception the library throws. It deliberately does not
/// derive from std::exception; the message is complete once constructed.
class VLMKALIDOR_API Exception
{
public:
    /// @param message The complete message.
    explicit Exception(const std::string& message);

    /// @return The message, as composed when the exception was made.
    const std::string& getMessage() const { return message; }

private:
    std::string message;
};

/// The base of every concrete exception of the library; never thrown as such.
class VLMKALIDOR_API ReflectionException : public Exception
{
public:
    /// @param message The complete message, handed to Exception.
    explicit ReflectionException(const std::string& message);
};

/// Thrown by an operation that needs a defined type (one a reflector has
/// described) on a type that is only declared.
///
/// Message: "type `N' is declared but not defined", N the display name of the
/// type, for example "type `int' is declared but not defined".
class VLMKALIDOR_API TypeNotDefinedException : public ReflectionException
{
public:
    /// @param type The identity of the type that is not defined.
    explicit TypeNotDefinedException(const ExtendedTypeInfo& type);
};

/// Thrown by the invoke operations of a method descriptor that does not
/// implement them (the defaults of MethodInfo).
///
/// Message: "invoke() not implemented".
class VLMKALIDOR_API InvokeNotImplementedException : public ReflectionException
{
public:
    /// Composes the fixed message.
    InvokeNotImplementedException();
};

/// Thrown by a reader-writer operation that the type's reader-writer does not
/// implement, and by the text conversion of a value whose type has no
/// reader-writer.
///
/// Message: "W is not supported on type `N'", W the words of the operation
/// (see StreamingOperation), N the display name of the type, for example
/// "streaming is not supported on type `geo::Line'" for the text of a value
/// whose type has no reader-writer.
class VLMKALIDOR_API StreamingNotSupportedException : public ReflectionException
{
public:
    /// The operation that is not supported, and the words naming it in the
    /// message; any other value reads as SO_ANY.
    enum StreamingOperation : int
    {
        SO_ANY = 0,          ///< "streaming"
        SO_WRITE_TEXT = 1,   ///< "writing to text stream"
        SO_READ_TEXT = 2,    ///< "reading from text stream"
        SO_WRITE_BINARY = 3, ///< "writing to binary stream"
        SO_READ_BINARY = 4   ///< "reading from binary stream"
    };

    /// @param operation The operation that is not supported.
    /// @param type The identity of the type.
    StreamingNotSupportedException(StreamingOperation operation, const ExtendedTypeInfo& type);
};

/// Thrown by a comparator that cannot order values of its type.
///
/// Message: "comparison operator `O' is not supported on type `N'", O the
/// operator name as given (the library gives "less than or equal to"), N the
/// display name of the type.
class VLMKALIDOR_API ComparisonOperatorNotSupportedException : public ReflectionException
{
public:
    /// @param type The identity of the type.
    /// @param operatorName The name of the operator, inserted unchanged.
    ComparisonOperatorNotSupportedException(const ExtendedTypeInfo& type, const std::string& operatorName);
};

/// Thrown by a property access for which the property has neither the
/// accessor method nor a handler.
///
/// Message: "value for property `P' cannot be W", P the property name as
/// given (the library gives the qualified property name, such as
/// "geo::Scene::count"), W the words of the operation (see
/// PropertyOperation), for example "value for property `geo::Scene::count'
/// cannot be set".
class VLMKALIDOR_API PropertyAccessException : public ReflectionException
{
public:
    /// The access that failed, and the words naming it in the message; any
    /// other value reads as "?".
    enum PropertyOperation : int
    {
        PO_GET = 0,         ///< "retrieved"
        PO_SET = 1,         ///< "set"
        PO_INDEXED_GET = 2, ///< "retrieved with indices"
        PO_INDEXED_SET = 3, ///< "set with indices"
        PO_ARRAY_GET = 4,   ///< "retrieved with array index"
        PO_ARRAY_SET = 5,   ///< "set with array index"
        PO_ADD = 6,         ///< "added"
        PO_INSERT = 7,      ///< "inserted"
        PO_REMOVE = 8,      ///< "removed"
        PO_ARRAY_COUNT = 9  ///< "counted"
    };

    /// @param propertyName The name of the property, inserted unchanged.
    /// @param operation The access that failed.
    PropertyAccessException(const std::string& propertyName, PropertyOperation operation);
};

/// Thrown by PropertyInfo::getIndexValueSet when the values of an index
/// cannot be enumerated.
///
/// Message: "couldn't determine a finite set of values for index `I' of
/// property `P'. Make sure that either: 1) the index is an enumeration, or 2)
/// a valid custom indexing attribute was assigned to the property.", I the
/// index name, P the property name.
class VLMKALIDOR_API IndexValuesNotDefinedException : public ReflectionException
{
public:
    /// @param propertyName The name of the property, inserted unchanged.
    /// @param indexName The name of the index, inserted unchanged (first in
    ///        the message).
    IndexValuesNotDefinedException(const std::string& propertyName, const std::string& indexName);
};

/// Thrown by Reflection::getType(const std::string&) when no type has that
/// name or alias.
///
/// Message: "type `N' not found", N the name looked up, for example "type
/// `long' not found".
class VLMKALIDOR_API TypeNotFoundException : public ReflectionException
{
public:
    /// @param name The name that was looked up, inserted unchanged.
    explicit TypeNotFoundException(const std::string& name);
};

/// Thrown by Type::createInstance on an abstract type.
///
/// Message: "cannot create instances of abstract type `N'", N the display
/// name of the type.
class VLMKALIDOR_API TypeIsAbstractException : public ReflectionException
{
public:
    /// @param type The identity of the abstract type.
    explicit TypeIsAbstractException(const ExtendedTypeInfo& type);
};

/// Thrown by Type::createInstance when no constructor accepts the arguments.
///
/// Message: "could not find a suitable constructor in type `N'", N the
/// display name of the type.
class VLMKALIDOR_API ConstructorNotFoundException : public ReflectionException
{
public:
    /// @param type The identity of the type.
    explicit ConstructorNotFoundException(const ExtendedTypeInfo& type);
};

/// Thrown by Type::invokeMethod when no method of that name accepts the
/// arguments.
///
/// Message: "could not find a suitable method of name `M' in class `C'", M
/// the method name, C the class name as given (the library gives the
/// unqualified type name, such as "Circle").
class VLMKALIDOR_API MethodNotFoundException : public ReflectionException
{
public:
    /// @param methodName The name of the method, inserted unchanged.
    /// @param className The name of the class, inserted unchanged.
    MethodNotFoundException(const std::string& methodName, const std::string& className);
};

/// Thrown when an empty Value is used where a value is needed: extracting,
/// printing or converting it.
///
/// Message: "cannot retrieve an empty value".
class VLMKALIDOR_API EmptyValueException : public ReflectionException
{
public:
    /// Composes the fixed message.
    EmptyValueException();
};

/// Thrown by the text conversion of a value when the output stream fails.
///
/// Message: "an error occured while trying to write to a stream" (the
/// spelling is part of the message).
class VLMKALIDOR_API StreamWriteErrorException : public ReflectionException
{
public:
    /// Composes the fixed message.
    StreamWriteErrorException();
};

/// Thrown by Value::convertTo, and so by extract(), when no registered
/// conversion and no conversion through text leads to the target type.
///
/// Message: "cannot convert from type `S' to type `T'", S and T the display
/// names of the source and target types, for example "cannot convert from
/// type `std::string' to type `int'".
class VLMKALIDOR_API TypeConversionException : public ReflectionException
{
public:
    /// @param from The identity of the source type.
    /// @param to The identity of the target type.
    TypeConversionException(const ExtendedTypeInfo& from, const ExtendedTypeInfo& to);
};

/// Thrown when two values are compared and neither type has a comparator.
///
/// Message: "comparison not permitted on type `N'", N the display name of the
/// left operand's type.
class VLMKALIDOR_API ComparisonNotPermittedException : public ReflectionException
{
public:
    /// @param type The identity of the type.
    explicit ComparisonNotPermittedException(const ExtendedTypeInfo& type);
};

} // namespace vlmKalidor

#endif
