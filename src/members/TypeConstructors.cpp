#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include "members/BestCandidate.h"
#include "members/ParameterMatching.h"
#include "registry/TypeState.h"

namespace vlmKalidor {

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
    return detail::bestCandidate(
        state->primaryConstructors, [&arguments](const ConstructorInfo& constructor, float& score) {
            return detail::areArgumentsAccepted(arguments, constructor.getParameters(), score);
        });
}

Value Type::createInstance() const
{
    ValueList noArguments;
    return createInstance(noArguments);
}

Value Type::createInstance(ValueList& arguments) const
{
    check_defined();
    if (state->abstractFlag)
        throw TypeIsAbstractException(identity);
    const ConstructorInfo* constructor = getCompatibleConstructor(arguments);
    if (constructor == nullptr)
        throw ConstructorNotFoundException(identity);
    return constructor->instantiate(arguments);
}

} // namespace vlmKalidor
