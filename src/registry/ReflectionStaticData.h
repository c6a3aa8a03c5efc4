#ifndef VLMKALIDOR_SRC_REGISTRY_REFLECTIONSTATICDATA_H
#define VLMKALIDOR_SRC_REGISTRY_REFLECTIONSTATICDATA_H

#include "registry/DeferredRegistrations.h"
#include "registry/HiddenStatic.h"
#include "registry/IdentityTable.h"
#include "registry/TypeNameIndex.h"

#include <vlmKalidor/Reflection.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace vlmKalidor {

/// The registry's whole state. It owns every type of `typeMap` and every
/// converter of `converterMap` and deletes them when destroyed.
struct Reflection::StaticData
{
    using ConverterMap = std::map<const Type*, std::map<const Type*, const Converter*>>;

    StaticData() = default;
    StaticData(const StaticData&) = delete;
    StaticData& operator=(const StaticData&) = delete;
    /// Deletes the types in identity order, then the converters per source
    /// in address order.
    ~StaticData();

    TypeMap typeMap;
    Type* voidType = nullptr;
    ConverterMap converterMap;
    detail::IdentityTable identities;
    detail::TypeNameLookup nameLookup;
    /// Registrations that run when one of their types is first needed.
    detail::DeferredRegistrations deferred;
    /// What getRegistrationFailures reports.
    std::vector<RegistrationFailure> registrationFailures;

    /// The record once it is complete, for lookups that need no lock; null
    /// before first use and after `uninitialize`, like `_static_data`.
    /// Hidden, although its class is exported, so that the library reaches
    /// it directly rather than through its global offset table.
    VLMKALIDOR_HIDDEN static std::atomic<StaticData*> published;

    /// The record, created on first use. Inline, as every lookup starts
    /// here and the record is nearly always published already.
    static StaticData& current()
    {
        if (StaticData* record = published.load(std::memory_order_acquire))
            return *record;
        return getOrCreateStaticData();
    }

    /// getType for an identity that the published identity table does not
    /// hold: one made from another module's type information, one not
    /// registered yet, or any before the first record is made. Apart, so
    /// that the lookup that finds its identity saves no registers.
    VLMKALIDOR_COLD static const Type& findOrDeclare(const ExtendedTypeInfo& identity);

    /// getType by name when the name index is not current, put-off
    /// registrations could bear the name, or no record is made yet.
    VLMKALIDOR_COLD static const Type& findByNameSlowly(const std::string& name);
    /// @throws TypeNotFoundException for `name`, always.
    [[noreturn]] VLMKALIDOR_COLD static void throwTypeNotFound(const std::string& name);
};

} // namespace vlmKalidor

#endif
