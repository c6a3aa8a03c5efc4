#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include "members/BestCandidate.h"
#include "members/ParameterMatching.h"
#include "registry/MethodNameIndex.h"
#include "registry/TypeState.h"

#include <atomic>
#include <string>

namespace vlmKalidor {

namespace {

const MethodInfo* bestMethod(const Type::MethodList& candidates, const std::string& name,
                             const ValueList& arguments)
{
    return detail::bestCandidate(candidates, [&name, &arguments](const MethodInfo& method, float& score) {
        return method.getName() == name &&
               detail::areArgumentsAccepted(arguments, method.getParameters(), score);
    });
}

const MethodInfo* bestForArguments(const Type::MethodList& candidates, const ValueList& arguments)
{
    // A name with one method, the common case, needs no score to compare.
    if (candidates.size() == 1)
    {
        float score;
        const MethodInfo* only = candidates.front();
        return only != nullptr && detail::areArgumentsAccepted(arguments, only->getParameters(), score)
                   ? only
                   : nullptr;
    }
    return detail::bestCandidate(candidates, [&arguments](const MethodInfo& method, float& score) {
        return detail::areArgumentsAccepted(arguments, method.getParameters(), score);
    });
}

/// The best method of `type` for the name and arguments: among `own` (the
/// type's primary methods), or with `inherit` among the methods of that name
/// in the index held by `slot`. Those keep the order of the flattened list
/// (this type's own, then each base's depth first), so position still
/// breaks ties in favour of the nearer method.
const MethodInfo* compatibleMethod(const Type& type, const Type::MethodList& own,
                                   std::atomic<const detail::MethodNameIndex*>& slot, const std::string& name,
                                   const ValueList& arguments, bool inherit)
{
    if (!inherit)
        return bestMethod(own, name, arguments);
    const Type::MethodList* named = detail::MethodNameIndex::current(type, slot).find(name);
    return named == nullptr ? nullptr : bestForArguments(*named, arguments);
}

} // namespace

const Type::MethodList& Type::getMethods(FunctionCategory category) const
{
    check_defined();
    return methodList(category);
}

const MethodInfo* Type::getMethod(const std::string& name, const ParameterList& parameters,
                                  bool inherit) const
{
    check_defined();
    for (const MethodInfo* method : state->primaryMethods)
    {
        if (method != nullptr && method->getName() == name &&
            detail::areSameParameters(parameters, method->getParameters()))
            return method;
    }
    if (!inherit)
        return nullptr;
    for (const Type* base : state->baseTypes)
    {
        if (const MethodInfo* inherited = base->getMethod(name, parameters, true))
            return inherited;
    }
    return nullptr;
}

void Type::getAllMethods(MethodList& methods, FunctionCategory category) const
{
    check_defined();
    const MethodList& own = methodList(category);
    methods.insert(methods.end(), own.begin(), own.end());
    for (const Type* base : state->baseTypes)
        base->getAllMethods(methods, category);
}

void Type::getMethodsMap(MethodsMap& methods, FunctionCategory category) const
{
    check_defined();
    methods[this] = methodList(category);
    for (const Type* base : state->baseTypes)
        base->getMethodsMap(methods, category);
}

const MethodInfo* Type::getCompatibleMethod(const std::string& name, const ValueList& arguments,
                                            bool inherit) const
{
    check_defined();
    return compatibleMethod(*this, state->primaryMethods, state->methodNameIndex, name, arguments, inherit);
}

namespace {

/// Invokes the best method for the arguments on a const or a modifiable
/// instance, reaching the method's matching form.
template <typename Instance>
Value invokeBest(const Type& type, const MethodInfo* method, const std::string& name, Instance& instance,
                 ValueList& arguments)
{
    if (method == nullptr)
        throw MethodNotFoundException(name, type.getName());
    return method->invoke(instance, arguments);
}

} // namespace

Value Type::invokeMethod(const std::string& name, const Value& instance, ValueList& arguments,
                         bool inherit) const
{
    check_defined();
    return invokeBest(
        *this,
        compatibleMethod(*this, state->primaryMethods, state->methodNameIndex, name, arguments, inherit),
        name, instance, arguments);
}

Value Type::invokeMethod(const std::string& name, Value& instance, ValueList& arguments, bool inherit) const
{
    check_defined();
    return invokeBest(
        *this,
        compatibleMethod(*this, state->primaryMethods, state->methodNameIndex, name, arguments, inherit),
        name, instance, arguments);
}

} // namespace vlmKalidor
