// What happens when a reflector's registration fails: the types it was
// describing are put back to declared, and the failure is recorded for the
// host to read, as an exception escaping a static initialiser would end the
// process that loads the module.

#include "registry/ReflectionStaticData.h"
#include "registry/RegistryLock.h"

#include <vlmKalidor/Converter.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/TypeEditor.h>

#include <exception>
#include <iterator>
#include <set>
#include <stdexcept>

namespace vlmKalidor {

namespace {

/// The message of the exception being handled.
std::string currentMessage()
{
    try
    {
        throw;
    }
    catch (const Exception& e)
    {
        return e.getMessage();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

/// The name of a type in a message: its qualified name once described, its
/// identity otherwise.
std::string shownName(const Type& type)
{
    return type.isDefined() ? type.getQualifiedName() : type.getExtendedTypeInfo().displayName();
}

} // namespace

std::vector<Reflection::RegistrationFailure> Reflection::getRegistrationFailures()
{
    detail::RegistryGuard guard(detail::registryLock());
    return getOrCreateStaticData().registrationFailures;
}

void Reflection::abandonRegistration(const std::string& name, const ExtendedTypeInfo* identities,
                                     std::size_t count) noexcept
{
    detail::RegistryGuard guard(detail::registryLock());
    StaticData* record = _static_data;
    if (record == nullptr)
        return;
    noteRegistryChange();
    try
    {
        // What was put off is done first, so that the registry ends as if
        // nothing had been: the types abandoned here then exist, declared.
        completeAllDeferred();
    }
    catch (...)
    {
        // A put-off registration that fails is dropped; the abandoning
        // goes on.
    }
    std::set<const Type*> abandoned;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto found = record->typeMap.find(identities[i]);
        if (found == record->typeMap.end())
            continue;
        detail::TypeEditor::forget(*found->second);
        abandoned.insert(found->second);
    }
    try
    {
        // Nothing may go on converting into or out of a type that is no
        // longer described, nor call converters of the failed module.
        for (auto source = record->converterMap.begin(); source != record->converterMap.end();)
        {
            const bool fromAbandoned = abandoned.count(source->first) != 0;
            for (auto dest = source->second.begin(); dest != source->second.end();)
            {
                if (fromAbandoned || abandoned.count(dest->first) != 0)
                {
                    delete dest->second;
                    dest = source->second.erase(dest);
                }
                else
                {
                    ++dest;
                }
            }
            source = source->second.empty() ? record->converterMap.erase(source) : std::next(source);
        }
        record->registrationFailures.push_back({name, currentMessage()});
    }
    catch (...)
    {
        // Out of memory while recording: the types are back to declared all
        // the same, which is what keeps the host safe.
    }
    noteRegistryChange();
}

void Reflection::checkNewBaseType(const Type& derived, const Type& base)
{
    // Walks the base lists themselves, which undefined types have too, so
    // that the check works whatever has been described so far.
    detail::RegistryGuard guard(detail::registryLock());
    std::vector<const Type*> pending{&base};
    std::set<const Type*> seen;
    while (!pending.empty())
    {
        const Type* type = pending.back();
        pending.pop_back();
        if (type == &derived)
        {
            const std::string derivedName = shownName(derived);
            if (&base == &derived)
                throw std::invalid_argument("registration of `" + derivedName +
                                            "': a type cannot be a base type of itself");
            throw std::invalid_argument("registration of `" + derivedName + "': `" + shownName(base) +
                                        "' cannot be a base type, as `" + derivedName +
                                        "' is already a base type of `" + shownName(base) + "'");
        }
        if (seen.insert(type).second)
        {
            const Type::TypeList& bases = detail::TypeEditor::baseTypesOf(*type);
            pending.insert(pending.end(), bases.begin(), bases.end());
        }
    }
}

} // namespace vlmKalidor
