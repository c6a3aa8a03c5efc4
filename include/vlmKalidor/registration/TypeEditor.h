#ifndef VLMKALIDOR_REGISTRATION_TYPEEDITOR_H
#define VLMKALIDOR_REGISTRATION_TYPEEDITOR_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

/// @file
/// The registry edits that reflectors make.

namespace vlmKalidor {
namespace detail {

/// Replaces every " COMMA " by ", ", so that a registered name can spell
/// template arguments where a comma would split a macro argument.
VLMKALIDOR_API std::string unescapeCommas(const std::string& text);

/// Splits at the last "::" outside angle brackets into namespace and name.
VLMKALIDOR_API std::pair<std::string, std::string> splitScopedName(const std::string& text);

/// Every change a reflector makes to the registry, compiled into the
/// library, so that a module knows neither the layout of `Type` nor which
/// edit invalidates which lookup cache. Each edit holds the registry lock
/// and, on every way out, tells the lookup caches that the registry changed.
class VLMKALIDOR_API TypeEditor
{
public:
    TypeEditor() = delete;

    /// The forms of a registered type that its registration defines too.
    struct DerivedForms
    {
        bool pointer;
        bool constPointer;
        bool reference;
        bool constReference;
    };

    /// Holds the registry lock, which is recursive, for its life: a
    /// reflector holds it for the whole of its registration, so that
    /// lookups on other threads see a registration either not yet begun or
    /// finished. Releasing it tells the lookup caches that the registry
    /// changed.
    class VLMKALIDOR_API Guard
    {
    public:
        Guard() noexcept;
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

    /// The type filed under `identity`, registered if absent, its members
    /// and services cleared if it was described; then named `name` (" COMMA "
    /// standing for ", "), or given `name` as an alias when it had a name.
    static Type& beginRegistration(const ExtendedTypeInfo& identity, const std::string& name,
                                   bool isAbstract);
    /// Which of its pointer and reference types the registration of
    /// `described` defines: none of a pointer or reference type's own, and
    /// only the non-const forms of a const one.
    static DerivedForms formsToDefine(const Type& described);
    /// The type of `identity`, a pointer or reference form of `described`,
    /// cleared and named after it.
    static Type& derivedType(const Type& described, const ExtendedTypeInfo& identity);
    /// Defines `pointer` as a pointer to `pointee` with its null-pointer
    /// constructor, reader-writer and comparator.
    static void definePointer(Type& pointer, const Type& pointee, bool toConst,
                              std::unique_ptr<ConstructorInfo> constructor,
                              std::unique_ptr<const ReaderWriter> readerWriter,
                              std::unique_ptr<const Comparator> comparator);
    /// Defines `reference` as a reference to `referee`.
    static void defineReference(Type& reference, const Type& referee, bool toConst);
    /// Defines types for `owner` that its registration puts off.
    using Completion = void (*)(const Type& owner);
    /// Puts off `complete`, which defines the `count` types of `identities`
    /// for `owner`, until one of them is first looked up, all types are
    /// listed or a name is looked up that one of them could bear (a pointer
    /// or reference form's, or one with template arguments): most programs
    /// never ask for the pointer and reference forms of most classes.
    /// @return false, putting nothing off, when one of the types is known
    ///         already; the caller runs `complete` at once then.
    static bool deferRegistration(const ExtendedTypeInfo* identities, std::size_t count, Completion complete,
                                  const Type& owner);
    /// Marks `described` defined: the last step of its registration.
    static void markDefined(Type& described);
    /// Puts the types of `identities` back to declared, drops their
    /// converters and records the current exception under `name`.
    static void abandonRegistration(const std::string& name, const ExtendedTypeInfo* identities,
                                    std::size_t count) noexcept;
    /// Keeps the module whose code holds `anchor` loaded for the rest of
    /// the process.
    static void pinModule(void (*anchor)()) noexcept;

    /// @throws std::invalid_argument when the base would make a cycle.
    static void addBaseType(Type& derived, const Type& base);
    /// Hands `constructor` to `type`, which deletes it if the append fails.
    static ConstructorInfo* addConstructor(Type& type, ConstructorInfo* constructor,
                                           Type::FunctionCategory category);
    /// Hands `method` to `type`, which deletes it if the append fails.
    static MethodInfo* addMethod(Type& type, MethodInfo* method, Type::FunctionCategory category);
    /// Hands `property` to `type`, which deletes it if the append fails.
    static PropertyInfo* addProperty(Type& type, PropertyInfo* property);
    /// Hands `property` to its declaring type, which deletes it if the
    /// append fails, with its getter and setter put off: two places are
    /// kept for them among the type's secondary methods, filled when one
    /// of its put-off accessors is first asked for.
    static PropertyInfo* addPropertyPuttingOffAccessors(PropertyInfo* property);
    /// Makes the put-off getters and setters of the properties of `type`
    /// and puts them in their places; nothing where none is put off.
    static void makeAccessorMethods(const Type& type);
    /// Gives back the room that the member lists of `type` keep for growth:
    /// called once a registration has described its members.
    static void trimMembers(Type& type) noexcept;
    /// Attaches a NoDefaultValueAttribute to `property`, which its accesses
    /// know to pass over: it has no say in how the property is read or written.
    static void addNoDefaultValue(PropertyInfo& property);
    /// Labels `value`, replacing a label it had.
    static void addEnumLabel(Type& type, int value, const std::string& label);
    /// Replaces and deletes the reader-writer `type` had.
    static void setReaderWriter(Type& type, const ReaderWriter* readerWriter);
    /// Replaces and deletes the comparator `type` had.
    static void setComparator(Type& type, const Comparator* comparator);
    /// Hands `attribute` to `type`.
    static void addAttribute(Type& type, const CustomAttribute* attribute);
    static void setDeclaringFile(Type& type, const std::string& file);
    static void setBriefHelp(Type& type, const std::string& text);
    static void setDetailedHelp(Type& type, const std::string& text);
    /// Hands `converter` to the registry; it replaces, and deletes, the one
    /// registered for the same pair.
    static void addConverter(const Type& source, const Type& dest, const Converter* converter);

    /// The registry's own use: a new declared type, not filed anywhere.
    static std::unique_ptr<Type> makeType(const ExtendedTypeInfo& identity);
    /// The registry's own use: clears a described type's members and
    /// services, keeping its naming.
    static void resetKeepingNames(Type& type);
    /// The registry's own use: back to declared and undescribed.
    static void forget(Type& type) noexcept;
    /// The registry's own use: the base list, undefined types included.
    static const Type::TypeList& baseTypesOf(const Type& type);

    /// Defined by the library's tests, to reach what no caller may.
    struct TestAccess;
};

} // namespace detail
} // namespace vlmKalidor

#endif
