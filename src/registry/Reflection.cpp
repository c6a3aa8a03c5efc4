#include "registry/ReflectionStaticData.h"

#include "registry/NeverDestroyed.h"
#include "registry/RegistryChanges.h"
#include "registry/RegistryLock.h"
#include "value/ConversionRoute.h"
#include "value/NumericConversion.h"

#include <vlmKalidor/Converter.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/TypeEditor.h>

#include <Strandkit/Mutex.h>

#include <algorithm>
#include <map>
#include <memory>

namespace vlmKalidor {

namespace {

/// Holds a Strandkit::Mutex locked for the life of the guard.
class MutexGuard
{
public:
    explicit MutexGuard(Strandkit::Mutex& mutex) : mutex(mutex) { mutex.lock(); }
    ~MutexGuard() { mutex.unlock(); }
    MutexGuard(const MutexGuard&) = delete;
    MutexGuard& operator=(const MutexGuard&) = delete;

private:
    Strandkit::Mutex& mutex;
};

} // namespace

std::recursive_mutex& detail::registryLock()
{
    return neverDestroyed<std::recursive_mutex>();
}

// Starts above 0, the generation of a cache that was never built.
std::atomic<std::uint64_t> detail::registryChanges{1};

Reflection::StaticData* Reflection::_static_data = nullptr;
std::atomic<Reflection::StaticData*> Reflection::StaticData::published{nullptr};

Reflection::StaticData::~StaticData()
{
    for (auto& entry : typeMap)
        delete entry.second;
    for (auto& source : converterMap)
        for (auto& dest : source.second)
            delete dest.second;
}

Reflection::StaticData& Reflection::getOrCreateStaticData()
{
    // Once published the record stays until uninitialize, which never runs
    // concurrently with anything, so readers need no lock.
    if (StaticData* record = StaticData::published.load(std::memory_order_acquire))
        return *record;

    // Constructed on the first call and destroyed when the library unloads.
    static Strandkit::Mutex staticDataMutex;
    MutexGuard guard(staticDataMutex);
    if (_static_data == nullptr)
    {
        // Built completely before it is published, so a failure leaves no
        // record behind.
        std::unique_ptr<StaticData> record(new StaticData());
        const ExtendedTypeInfo voidIdentity = extendedTypeOf<void>();
        std::unique_ptr<Type> voidType = detail::TypeEditor::makeType(voidIdentity);
        record->identities.reserveOneMore();
        record->typeMap.emplace(voidIdentity, voidType.get());
        record->identities.add(voidIdentity, voidType.get());
        record->voidType = voidType.release();
        _static_data = record.release();
        StaticData::published.store(_static_data, std::memory_order_release);
    }
    return *_static_data;
}

Type* Reflection::registerType(const ExtendedTypeInfo& identity)
{
    detail::RegistryGuard guard(detail::registryLock());
    std::unique_ptr<Type> type = detail::TypeEditor::makeType(identity);
    StaticData& record = getOrCreateStaticData();
    record.identities.reserveOneMore();
    auto inserted = record.typeMap.emplace(identity, type.get());
    if (!inserted.second)
        return inserted.first->second;
    record.identities.add(identity, type.get());
    noteRegistryChange();
    return type.release();
}

const Type& Reflection::getType(const ExtendedTypeInfo& identity)
{
    // The published identity table is the current record's: uninitialize
    // unpublishes it before the record goes.
    if (const Type* known = detail::IdentityTable::find(identity))
        return *known;
    return StaticData::findOrDeclare(identity);
}

const Type& Reflection::StaticData::findOrDeclare(const ExtendedTypeInfo& identity)
{
    StaticData& record = current();
    // Declaring an identity changes the registry, and the type map is read
    // only under the lock that guards such changes.
    detail::RegistryGuard guard(detail::registryLock());
    completeDeferred(identity);
    auto found = record.typeMap.find(identity);
    if (found != record.typeMap.end())
        return *found->second;
    return *registerType(identity);
}

Type* Reflection::getOrRegisterType(const ExtendedTypeInfo& identity, bool replaceIfDefined)
{
    detail::RegistryGuard guard(detail::registryLock());
    completeDeferred(identity);
    TypeMap& types = getOrCreateStaticData().typeMap;
    auto found = types.find(identity);
    if (found == types.end())
        return registerType(identity);

    Type* type = found->second;
    if (replaceIfDefined && type->isDefined())
    {
        // Describing a type again replaces its members; its naming survives.
        detail::TypeEditor::resetKeepingNames(*type);
        noteRegistryChange();
    }
    return type;
}

const Type& Reflection::getType(const std::string& name)
{
    // With the record made, nothing put off that could bear the name and the
    // index current, the answer is the index's; every other case, and the
    // failure, leave the lookup through calls that need no registers saved
    // here.
    const StaticData* record = StaticData::published.load(std::memory_order_acquire);
    if (record == nullptr ||
        (record->deferred.anyPending() && detail::DeferredRegistrations::couldName(name)))
        return StaticData::findByNameSlowly(name);
    const detail::TypeNameIndex* index = record->nameLookup.current();
    if (index == nullptr)
        return StaticData::findByNameSlowly(name);
    if (const Type* type = index->find(name))
        return *type;
    StaticData::throwTypeNotFound(name);
}

const Type& Reflection::StaticData::findByNameSlowly(const std::string& name)
{
    StaticData& record = current();
    if (record.deferred.anyPending() && detail::DeferredRegistrations::couldName(name))
    {
        detail::RegistryGuard guard(detail::registryLock());
        completeAllDeferred();
    }
    const Type* type = record.nameLookup.find(record.typeMap, name);
    if (type == nullptr)
        throwTypeNotFound(name);
    return *type;
}

void Reflection::StaticData::throwTypeNotFound(const std::string& name)
{
    throw TypeNotFoundException(name);
}

const Type& Reflection::type_void()
{
    return *StaticData::current().voidType;
}

const Reflection::TypeMap& Reflection::getTypes()
{
    StaticData& record = getOrCreateStaticData();
    if (record.deferred.anyPending())
    {
        detail::RegistryGuard guard(detail::registryLock());
        completeAllDeferred();
    }
    return record.typeMap;
}

bool Reflection::deferRegistration(const ExtendedTypeInfo* identities, std::size_t count,
                                   void (*complete)(const Type& owner), const Type& owner)
{
    detail::RegistryGuard guard(detail::registryLock());
    StaticData& record = getOrCreateStaticData();
    // A type declared or described already is found without asking here,
    // so it must be described now.
    for (std::size_t i = 0; i < count; ++i)
    {
        if (record.typeMap.count(identities[i]) != 0)
            return false;
    }
    record.deferred.file(identities, count, complete, owner);
    return true;
}

void Reflection::completeDeferred(const ExtendedTypeInfo& identity)
{
    StaticData& record = getOrCreateStaticData();
    // Taken before it runs, so that the lookups it makes itself go on; one
    // registration can file another for the same identity (a shared
    // pointer, then its own forms).
    detail::DeferredRegistrations::Deferred taken{};
    while (record.deferred.take(identity, taken))
        taken.complete(*taken.owner);
}

void Reflection::completeAllDeferred()
{
    StaticData& record = getOrCreateStaticData();
    detail::DeferredRegistrations::Deferred taken{};
    while (record.deferred.takeOldest(taken))
        taken.complete(*taken.owner);
}

void Reflection::uninitialize()
{
    // Detached first, so that nothing run by the destructors can reach a
    // record that is half torn down.
    StaticData* record = _static_data;
    StaticData::published.store(nullptr, std::memory_order_release);
    detail::IdentityTable::unpublish();
    _static_data = nullptr;
    noteRegistryChange();
    detail::noteBuiltinTypesReleased();
    // Every Type is about to go: the pointers that typeOf cached are stale.
    detail::typeGeneration.fetch_add(1, std::memory_order_acq_rel);
    // The routes of every generation go too: no lookup runs now, and none
    // of them may lead to a Type about to be deleted.
    detail::conversionCache().clear();
    delete record;
}

void Reflection::noteRegistryChange()
{
    detail::registryChanges.fetch_add(1, std::memory_order_acq_rel);
}

void Reflection::registerConverter(const Type& source, const Type& dest, const Converter* converter)
{
    std::unique_ptr<const Converter> owner(converter);
    detail::RegistryGuard guard(detail::registryLock());
    const Converter*& slot = getOrCreateStaticData().converterMap[&source][&dest];
    const Converter* previous = slot;
    slot = owner.release();
    // A new or replaced converter can open or change a path between any two
    // types, and a replaced one is gone.
    noteRegistryChange();
    detail::noteConverterFrom(source);
    if (previous != converter)
        delete previous;
}

const Converter* Reflection::getConverter(const Type& source, const Type& dest)
{
    detail::RegistryGuard guard(detail::registryLock());
    const StaticData::ConverterMap& converters = getOrCreateStaticData().converterMap;
    auto outer = converters.find(&source);
    if (outer == converters.end())
        return nullptr;
    auto inner = outer->second.find(&dest);
    return inner == outer->second.end() ? nullptr : inner->second;
}

namespace {

/// Whether `source` has a converter of `kind` to any type; a search for a
/// path of that kind cannot start without one.
bool hasConverterOfKind(const std::map<const Type*, std::map<const Type*, const Converter*>>& converters,
                        const Type& source, CastType kind)
{
    const auto outer = converters.find(&source);
    if (outer == converters.end())
        return false;
    for (const auto& target : outer->second)
    {
        if (target.second != nullptr && target.second->castType() == kind)
            return true;
    }
    return false;
}

} // namespace

bool Reflection::getConversionPath(const Type& source, const Type& dest, ConverterList& path)
{
    StaticData& record = getOrCreateStaticData();
    detail::TypePairCache<detail::PairConversion>& conversions = detail::conversionCache();
    const detail::PairConversion* known = conversions.find(source, dest);
    const std::vector<const Converter*>* steps = known == nullptr ? nullptr : known->knownPath();
    std::vector<const Converter*> searched;
    if (steps == nullptr)
    {
        // The converter table is read as registration left it.
        detail::RegistryGuard guard(detail::registryLock());
        // Searches that cannot start fail at once and are not remembered:
        // most types have no converter of the kind, and then the answer
        // costs no allocation.
        const StaticData::ConverterMap& converters = record.converterMap;
        if (!hasConverterOfKind(converters, source, CAST_STATIC) &&
            !(source.isPointer() && dest.isPointer() && hasConverterOfKind(converters, source, CAST_DYNAMIC)))
            return false;
        const std::uint64_t generation = conversions.generationNow();
        ConverterList found;
        if (searchConversionPath(source, dest, found))
            searched.assign(found.begin(), found.end());
        const detail::PairConversion* filed = conversions.file(
            source, dest, generation, [&searched](detail::PairConversion& pair) { pair.filePath(searched); });
        steps = filed == nullptr ? &searched : filed->knownPath();
    }
    if (steps->empty())
        return false;
    ConverterList found(steps->begin(), steps->end());
    path.swap(found);
    return true;
}

bool Reflection::searchConversionPath(const Type& source, const Type& dest, ConverterList& path)
{
    const StaticData::ConverterMap& converters = getOrCreateStaticData().converterMap;
    ConverterList working;
    std::vector<const Type*> visited;
    if (hasConverterOfKind(converters, source, CAST_STATIC) &&
        accum_conv_path(source, dest, working, visited, CAST_STATIC))
    {
        path.swap(working);
        return true;
    }
    if (source.isPointer() && dest.isPointer())
    {
        visited.clear();
        working.clear();
        if (hasConverterOfKind(converters, source, CAST_DYNAMIC) &&
            accum_conv_path(source, dest, working, visited, CAST_DYNAMIC))
        {
            path.swap(working);
            return true;
        }
    }
    return false;
}

bool Reflection::accum_conv_path(const Type& source, const Type& dest, ConverterList& path,
                                 std::vector<const Type*>& visited, CastType kind)
{
    if (std::find(visited.begin(), visited.end(), &source) != visited.end())
        return false;
    // Never removed on the way back: each type is expanded once per search.
    visited.push_back(&source);

    const StaticData::ConverterMap& converters = getOrCreateStaticData().converterMap;
    auto outer = converters.find(&source);
    if (outer == converters.end())
        return false;
    const auto& targets = outer->second;

    auto direct = targets.find(&dest);
    if (direct != targets.end() && direct->second != nullptr && direct->second->castType() == kind)
    {
        path.push_back(direct->second);
        return true;
    }
    for (const auto& target : targets)
    {
        const Converter* converter = target.second;
        if (converter == nullptr || converter->castType() != kind)
            continue;
        if (accum_conv_path(*target.first, dest, path, visited, kind))
        {
            path.push_front(converter);
            return true;
        }
    }
    return false;
}

} // namespace vlmKalidor
