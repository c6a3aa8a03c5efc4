#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include "members/BestCandidate.h"
#include "members/ParameterMatching.h"
#include "registry/TypeState.h"

#include <algorithm>

namespace vlmKalidor {

namespace {

/// The constructor that scoring picks for no arguments: the first one
/// without parameters, which scores highest, else the first whose every
/// parameter has a default. Nothing is converted without arguments, so the
/// search may stop at the first constructor without parameters.
const ConstructorInfo* searchDefaultConstructor(const Type::ConstructorList& constructors)
{
    const ConstructorInfo* allDefaulted = nullptr;
    for (const ConstructorInfo* constructor : constructors)
    {
        if (constructor == nullptr)
            continue;
        const ParameterList& parameters = constructor->getParameters();
        if (parameters.empty())
            return constructor;
        if (allDefaulted == nullptr &&
            std::all_of(parameters.begin(), parameters.end(), [](const ParameterInfo* parameter) {
                return !parameter->getDefaultValue().isEmpty();
            }))
            allDefaulted = constructor;
    }
    return allDefaulted;
}

/// searchDefaultConstructor, with the common case inline: a first
/// constructor without parameters.
inline const ConstructorInfo* defaultConstructor(const Type::ConstructorList& constructors)
{
    if (!constructors.empty())
    {
        const ConstructorInfo* first = constructors.front();
        if (first != nullptr && first->getParameters().empty())
            return first;
    }
    return searchDefaultConstructor(constructors);
}

const ConstructorInfo* compatibleConstructor(const Type::ConstructorList& constructors,
                                             const ValueList& arguments)
{
    if (arguments.empty())
        return defaultConstructor(constructors);
    return detail::bestCandidate(
        constructors, [&arguments](const ConstructorInfo& constructor, float& score) {
            return detail::areArgumentsAccepted(arguments, constructor.getParameters(), score);
        });
}

} // namespace

const Type::ConstructorList& Type::getConstructors(FunctionCategory category) const
{
    check_defined();
    return constructorList(category);
}

const ConstructorInfo* Type::getConstructor(const ParameterList& parameters) const
{
    check_defined();
    for (const ConstructorInfo* constructor : state->primaryConstructors)
    {
        if (constructor != nullptr && detail::areSameParameters(parameters, constructor->getParameters()))
            return constructor;
    }
    return nullptr;
}

const ConstructorInfo* Type::getCompatibleConstructor(const ValueList& arguments) const
{
    check_defined();
    return compatibleConstructor(state->primaryConstructors, arguments);
}

namespace {

/// Makes an instance of the type with `identity` and the state `state`, for
/// both forms of createInstance, so that neither calls the other through
/// the library's exported entry.
Value instantiateFrom(const detail::TypeState& state, const ExtendedTypeInfo& identity, ValueList& arguments)
{
    if (state.abstractFlag)
        throw TypeIsAbstractException(identity);
    const ConstructorInfo* constructor = compatibleConstructor(state.primaryConstructors, arguments);
    if (constructor == nullptr)
        throw ConstructorNotFoundException(identity);
    return constructor->instantiate(arguments);
}

} // namespace

Value Type::createInstance() const
{
    check_defined();
    // As instantiateFrom with no arguments, through the constructor's entry
    // that needs no list.
    if (state->abstractFlag)
        throw TypeIsAbstractException(identity);
    const ConstructorInfo* constructor = defaultConstructor(state->primaryConstructors);
    if (constructor == nullptr)
        throw ConstructorNotFoundException(identity);
    return constructor->instantiateWithoutArguments();
}

Value Type::createInstance(ValueList& arguments) const
{
    check_defined();
    return instantiateFrom(*state, identity, arguments);
}

} // namespace vlmKalidor
