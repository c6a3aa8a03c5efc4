#ifndef VLMKALIDOR_EXCEPTIONS_H
#define VLMKALIDOR_EXCEPTIONS_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>

#include <string>

namespace vlmKalidor {

/// Root of every exception the library throws. It deliberately does not
/// derive from std::exception; the message is complete once constructed.
class VLMKALIDOR_API Exception
{
public:
    explicit Exception(const std::string& message);

    const std::string& getMessage() const { return message; }

private:
    std::string message;
};

class VLMKALIDOR_API ReflectionException : public Exception
{
public:
    explicit ReflectionException(const std::string& message);
};

class VLMKALIDOR_API TypeNotDefinedException : public ReflectionException
{
public:
    explicit TypeNotDefinedException(const ExtendedTypeInfo& type);
};

class VLMKALIDOR_API InvokeNotImplementedException : public ReflectionException
{
public:
    InvokeNotImplementedException();
};

class VLMKALIDOR_API StreamingNotSupportedException : public ReflectionException
{
public:
    enum StreamingOperation : int
    {
        SO_ANY = 0,
        SO_WRITE_TEXT = 1,
        SO_READ_TEXT = 2,
        SO_WRITE_BINARY = 3,
        SO_READ_BINARY = 4
    };

    StreamingNotSupportedException(StreamingOperation operation, const ExtendedTypeInfo& type);
};

class VLMKALIDOR_API ComparisonOperatorNotSupportedException : public ReflectionException
{
public:
    ComparisonOperatorNotSupportedException(const ExtendedTypeInfo& type,
                                            const std::string& operatorName);
};

class VLMKALIDOR_API PropertyAccessException : public ReflectionException
{
public:
    enum PropertyOperation : int
    {
        PO_GET = 0,
        PO_SET = 1,
        PO_INDEXED_GET = 2,
        PO_INDEXED_SET = 3,
        PO_ARRAY_GET = 4,
        PO_ARRAY_SET = 5,
        PO_ADD = 6,
        PO_INSERT = 7,
        PO_REMOVE = 8,
        PO_ARRAY_COUNT = 9
    };

    PropertyAccessException(const std::string& propertyName, PropertyOperation operation);
};

class VLMKALIDOR_API IndexValuesNotDefinedException : public ReflectionException
{
public:
    IndexValuesNotDefinedException(const std::string& propertyName, const std::string& indexName);
};

class VLMKALIDOR_API TypeNotFoundException : public ReflectionException
{
public:
    explicit TypeNotFoundException(const std::string& name);
};

class VLMKALIDOR_API TypeIsAbstractException : public ReflectionException
{
public:
    explicit TypeIsAbstractException(const ExtendedTypeInfo& type);
};

class VLMKALIDOR_API ConstructorNotFoundException : public ReflectionException
{
public:
    explicit ConstructorNotFoundException(const ExtendedTypeInfo& type);
};

class VLMKALIDOR_API MethodNotFoundException : public ReflectionException
{
public:
    MethodNotFoundException(const std::string& methodName, const std::string& className);
};

class VLMKALIDOR_API EmptyValueException : public ReflectionException
{
public:
    EmptyValueException();
};

class VLMKALIDOR_API StreamWriteErrorException : public ReflectionException
{
public:
    StreamWriteErrorException();
};

class VLMKALIDOR_API TypeConversionException : public ReflectionException
{
public:
    TypeConversionException(const ExtendedTypeInfo& from, const ExtendedTypeInfo& to);
};

class VLMKALIDOR_API ComparisonNotPermittedException : public ReflectionException
{
public:
    explicit ComparisonNotPermittedException(const ExtendedTypeInfo& type);
};

} // namespace vlmKalidor

#endif
