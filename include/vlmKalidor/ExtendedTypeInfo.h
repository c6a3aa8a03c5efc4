#ifndef VLMKALIDOR_EXTENDEDTYPEINFO_H
#define VLMKALIDOR_EXTENDEDTYPEINFO_H

#include <vlmKalidor/Export.h>

#include <string>
#include <type_traits>
#include <typeinfo>

/// @file
/// The identity of a reflected type.

namespace vlmKalidor {

namespace detail {
class IdentityTable;
} // namespace detail

/// The identity of a reflected type: the language type information plus the
/// reference and reference-to-const flags that `typeid` drops.
class VLMKALIDOR_API ExtendedTypeInfo
{
public:
    /// @param stdTypeInfo The language type information; it must outlive
    ///        the identity, as every `typeid` result does.
    /// @param referenceFlag The identity denotes a reference (T& or const T&).
    /// @param constReferenceFlag The identity denotes a reference to const;
    ///        the library sets it only together with `referenceFlag`.
    explicit constexpr ExtendedTypeInfo(const std::type_info& stdTypeInfo, bool referenceFlag = false,
                                        bool constReferenceFlag = false)
        : stdType(&stdTypeInfo),
          flags(static_cast<unsigned char>((referenceFlag ? referenceBit : 0u) |
                                           (constReferenceFlag ? constReferenceBit : 0u)))
    {}

    /// @return The language type information, without the reference flags.
    const std::type_info& stdTypeInfo() const { return *stdType; }
    /// @return Whether the identity denotes a reference.
    bool isRef() const { return (flags & referenceBit) != 0; }
    /// @return Whether the identity denotes a reference to const.
    bool isConstRef() const { return (flags & constReferenceBit) != 0; }

    /// Readable name for messages: the demangled type name, decorated as
    /// "const N &" or "N &" for the reference forms. The standard strings
    /// read `std::string` and `std::wstring`, inside other names too.
    /// @return A new string; nothing parses it.
    std::string displayName() const;

    /// The order of the registry's keys: by `std::type_info::before`, then
    /// plain before reference before reference to const.
    /// @param other The identity to compare with.
    /// @return Whether this identity sorts before `other`.
    bool operator<(const ExtendedTypeInfo& other) const;
    /// @param other The identity to compare with.
    /// @return Whether the type information and both flags are equal.
    bool operator==(const ExtendedTypeInfo& other) const;
    /// @param other The identity to compare with.
    /// @return The negation of operator==.
    bool operator!=(const ExtendedTypeInfo& other) const { return !(*this == other); }

private:
    // The registry's table of identities keys them by the address and the
    // flags together.
    friend class detail::IdentityTable;

    static constexpr unsigned referenceBit = 1;
    static constexpr unsigned constReferenceBit = 2;

    const std::type_info* stdType;
    /// referenceBit and constReferenceBit, in one byte.
    unsigned char flags;
};

namespace detail {

/// The identity of T, made when the program is loaded: extendedTypeOf
/// copies it rather than constructing one on every call, which counts in
/// code compiled without optimisation.
template <typename T> inline constexpr ExtendedTypeInfo identityOf{typeid(T), false, false};

template <typename U>
inline constexpr ExtendedTypeInfo identityOf<U&>{typeid(U), true, std::is_const<U>::value};

} // namespace detail

/// The identity of a compile-time type: U& and const U& carry the reference
/// flags, every other type (pointers included) carries none; a top-level
/// const is dropped, as `typeid` drops it.
/// @tparam T The type.
/// @return The identity of T.
template <typename T> ExtendedTypeInfo extendedTypeOf()
{
    return detail::identityOf<T>;
}

} // namespace vlmKalidor

#endif
