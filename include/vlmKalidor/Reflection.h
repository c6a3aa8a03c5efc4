#ifndef VLMKALIDOR_REFLECTION_H
#define VLMKALIDOR_REFLECTION_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>

#include <map>
#include <string>
#include <vector>

namespace vlmKalidor {

/// The process-wide registry of types and converters. Never instantiated.
///
/// Every `Type` handed out stays valid until `uninitialize`. Registration is
/// expected on the thread that loads modules; afterwards lookups only read.
class VLMKALIDOR_API Reflection
{
public:
    using TypeMap = std::map<ExtendedTypeInfo, Type*>;

    Reflection() = delete;

    /// Every known type, ordered by identity.
    static const TypeMap& getTypes();
    /// The type of an identity; an unknown identity is registered as a
    /// declared, not yet defined type.
    static const Type& getType(const ExtendedTypeInfo& identity);
    /// The first type in identity order whose qualified name (if defined) or
    /// one of whose aliases equals `name`.
    /// @throws TypeNotFoundException when no type matches.
    static const Type& getType(const std::string& name);
    /// The type of `void`.
    static const Type& type_void();
    /// Destroys every type and converter. The next registry use starts afresh
    /// with only an undefined `void` type.
    static void uninitialize();

    /// The converter registered for exactly this pair, or null.
    static const Converter* getConverter(const Type& source, const Type& dest);
    /// Searches a chain of static converters, then (between pointer types) of
    /// dynamic ones. On success replaces `path` and returns true; otherwise
    /// leaves `path` untouched.
    static bool getConversionPath(const Type& source, const Type& dest, ConverterList& path);

private:
    struct StaticData;

    template <typename T>
    friend class Reflector;

    static StaticData& getOrCreateStaticData();
    static Type* registerType(const ExtendedTypeInfo& identity);
    static Type* getOrRegisterType(const ExtendedTypeInfo& identity, bool replaceIfDefined);
    static void registerConverter(const Type& source, const Type& dest, const Converter* converter);
    static bool accum_conv_path(const Type& source, const Type& dest, ConverterList& path,
                                std::vector<const Type*>& visited, CastType kind);
    /// Tells the lookup caches that names, definedness, methods or base types
    /// may have changed; the registration front end calls it after each edit.
    static void noteRegistryChange();

    static StaticData* _static_data;
};

} // namespace vlmKalidor

#endif
