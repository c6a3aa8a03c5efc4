#ifndef VLMKALIDOR_EXTENDEDTYPEINFO_H
#define VLMKALIDOR_EXTENDEDTYPEINFO_H

#include <vlmKalidor/Export.h>

#include <string>
#include <type_traits>
#include <typeinfo>

namespace vlmKalidor {

/// The identity of a reflected type: the language type information plus the
/// reference and reference-to-const flags that `typeid` drops.
class VLMKALIDOR_API ExtendedTypeInfo
{
public:
    explicit ExtendedTypeInfo(const std::type_info& stdTypeInfo, bool referenceFlag = false,
                              bool constReferenceFlag = false);

    const std::type_info& stdTypeInfo() const { return *stdType; }
    bool isRef() const { return referenceFlag; }
    bool isConstRef() const { return constReferenceFlag; }

    /// Readable name for messages: the demangled type name, decorated as
    /// "const N &" or "N &" for the reference forms.
    std::string displayName() const;

    bool operator<(const ExtendedTypeInfo& other) const;
    bool operator==(const ExtendedTypeInfo& other) const;
    bool operator!=(const ExtendedTypeInfo& other) const { return !(*this == other); }

private:
    const std::type_info* stdType;
    bool referenceFlag;
    bool constReferenceFlag;
};

namespace detail {

template <typename T>
struct ExtendedTypeOf
{
    static ExtendedTypeInfo get() { return ExtendedTypeInfo(typeid(T), false, false); }
};

template <typename U>
struct ExtendedTypeOf<U&>
{
    static ExtendedTypeInfo get()
    {
        return ExtendedTypeInfo(typeid(U), true, std::is_const<U>::value);
    }
};

} // namespace detail

/// The identity of a compile-time type: U& and const U& carry the reference
/// flags, every other type (pointers included) carries none.
template <typename T>
ExtendedTypeInfo extendedTypeOf()
{
    return detail::ExtendedTypeOf<T>::get();
}

} // namespace vlmKalidor

#endif
