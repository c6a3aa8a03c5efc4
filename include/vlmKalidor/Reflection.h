#ifndef VLMKALIDOR_REFLECTION_H
#define VLMKALIDOR_REFLECTION_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// @file
/// The registry of types and converters, and typeOf().

namespace vlmKalidor {

namespace detail {
class TypeEditor;
} // namespace detail

/// The process-wide registry of types and converters. Never instantiated.
///
/// Every `Type` handed out stays valid until `uninitialize`. Lookups may run
/// on any number of threads, also while another thread registers types (a
/// module loading): a registration holds the registry's lock from start to
/// end, declaring an unknown identity takes it too, and a lookup sees either
/// the registry as it was before a registration or as it is after it.
/// `getTypes` is the exception: its map must not be walked while types are
/// registered or declared.
class VLMKALIDOR_API Reflection
{
public:
    /// The registry's types by identity.
    using TypeMap = std::map<ExtendedTypeInfo, Type*>;

    Reflection() = delete;

    /// @return Every known type, declared or defined, ordered by identity.
    static const TypeMap& getTypes();
    /// The type of an identity; an unknown identity is registered as a
    /// declared, not yet defined type.
    /// @param identity The identity, as extendedTypeOf() forms it.
    /// @return The type, valid until uninitialize().
    static const Type& getType(const ExtendedTypeInfo& identity);
    /// The first type in identity order whose qualified name (if defined) or
    /// one of whose aliases equals `name`, byte for byte.
    /// @param name A qualified name such as "geo::Point *", or an alias.
    /// @return The type, valid until uninitialize().
    /// @throws TypeNotFoundException when no type matches.
    static const Type& getType(const std::string& name);
    /// @return The type of `void`.
    static const Type& type_void();
    /// Destroys every type and converter. The next registry use starts afresh
    /// with only an undefined `void` type; the built-in types are not
    /// registered again.
    static void uninitialize();

    /// @param source The type converted from.
    /// @param dest The type converted to.
    /// @return The converter registered for exactly this pair, or null.
    static const Converter* getConverter(const Type& source, const Type& dest);
    /// Searches a chain of static converters, then (between pointer types) of
    /// dynamic ones.
    /// @param source The type converted from.
    /// @param dest The type converted to.
    /// @param path Replaced by the steps of the path, first step first, on
    ///        success; left untouched otherwise.
    /// @return Whether a path was found.
    static bool getConversionPath(const Type& source, const Type& dest, ConverterList& path);

    /// A registration that failed while its reflector ran.
    struct RegistrationFailure
    {
        /// The name the reflector was given.
        std::string name;
        /// What went wrong: the message of the exception that stopped it.
        std::string message;
    };

    /// The registrations that failed since the registry was created, oldest
    /// first. A reflector never lets a failure escape, so that a module
    /// whose registration fails cannot end the host that loads it; it puts
    /// the types it was describing back to declared, drops their
    /// converters, and records the failure here. A host that loads modules
    /// compares this list before and after a load to learn what did not
    /// register and why. `uninitialize` empties it.
    /// @return a copy of the list.
    static std::vector<RegistrationFailure> getRegistrationFailures();

private:
    struct StaticData;

    // Registration reaches the registry's private operations through it.
    friend class detail::TypeEditor;

    static StaticData& getOrCreateStaticData();
    static Type* registerType(const ExtendedTypeInfo& identity);
    static Type* getOrRegisterType(const ExtendedTypeInfo& identity, bool replaceIfDefined);
    static void registerConverter(const Type& source, const Type& dest, const Converter* converter);
    /// Puts off `complete`, which defines the types of `identities` for
    /// `owner`, until one of them is first needed.
    /// @return false, filing nothing, when one of them is known already:
    ///         the caller completes at once then.
    static bool deferRegistration(const ExtendedTypeInfo* identities, std::size_t count,
                                  void (*complete)(const Type& owner), const Type& owner);
    /// Runs the put-off registrations that define `identity`. Under the lock.
    static void completeDeferred(const ExtendedTypeInfo& identity);
    /// Runs every put-off registration. Under the lock.
    static void completeAllDeferred();
    static bool accum_conv_path(const Type& source, const Type& dest, ConverterList& path,
                                std::vector<const Type*>& visited, CastType kind);
    /// getConversionPath's search itself, without the cache of its answers.
    static bool searchConversionPath(const Type& source, const Type& dest, ConverterList& path);
    /// Tells the lookup caches that names, definedness, methods or base types
    /// may have changed; every edit of the registry ends with it.
    static void noteRegistryChange();
    /// Run by a reflector when its registration fails, from inside its
    /// handler: the types of the `count` identities go back to declared and
    /// undescribed, the converters from and to them are deleted, and the
    /// current exception is recorded under `name`. Never throws.
    static void abandonRegistration(const std::string& name, const ExtendedTypeInfo* identities,
                                    std::size_t count) noexcept;
    /// Keeps the module whose code holds `anchor` loaded for the rest of the
    /// process, as the registry goes on calling code of a module that
    /// registered types. Nothing happens for code outside a loaded module.
    static void pinModule(void (*anchor)()) noexcept;
    /// @throws std::invalid_argument when `base` is `derived` or already has
    /// `derived` among its direct or indirect base types.
    static void checkNewBaseType(const Type& derived, const Type& base);

    static StaticData* _static_data;
};

namespace detail {

/// Advanced by Reflection::uninitialize, the only operation that destroys
/// `Type` objects. Between two advances the `Type` of an identity stays the
/// same object, so a cached pointer is valid while this number is unchanged.
VLMKALIDOR_API extern std::atomic<std::uint64_t> typeGeneration;

/// A cached `Type` and the generation it was looked up in. Zero is never a
/// generation, so a cache that was never filled is never taken as valid.
struct TypeCache
{
    std::atomic<std::uint64_t> generation{0};
    std::atomic<const Type*> type{nullptr};
};

/// Looks `identity` up in the registry and stores the answer in `cache`.
VLMKALIDOR_API VLMKALIDOR_COLD const Type& refillTypeCache(TypeCache& cache,
                                                           const ExtendedTypeInfo& identity);

/// The cache of T's `Type`; constant-initialised, so it is ready before any
/// static initialiser runs.
template <typename T> struct TypeCacheOf
{
    static inline TypeCache cache;
};

/// typeOf<T>, kept inline wherever it is called, for the fast path of a
/// call, where the compiler's budget for inlining may have run out.
template <typename T> VLMKALIDOR_INLINE const Type& typeHere()
{
    TypeCache& cache = TypeCacheOf<T>::cache;
    if (cache.generation.load(std::memory_order_acquire) == typeGeneration.load(std::memory_order_acquire))
        return *cache.type.load(std::memory_order_relaxed);
    return refillTypeCache(cache, identityOf<T>);
}

} // namespace detail

/// The registered `Type` of T, as Reflection::getType(extendedTypeOf<T>())
/// gives it, looked up once per registry lifetime. Safe for concurrent
/// callers.
/// @tparam T The type.
/// @return The type, declared if nothing has described it yet.
template <typename T> inline const Type& typeOf()
{
    return detail::typeHere<T>();
}

} // namespace vlmKalidor

#endif
