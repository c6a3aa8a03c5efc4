#ifndef VLMKALIDOR_TESTS_FIXTUREMETHOD_H
#define VLMKALIDOR_TESTS_FIXTUREMETHOD_H

// A configurable concrete method descriptor for tests, small helpers to name
// types and build parameter lists, and the subjects that show what a copied
// descriptor keeps.

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include "members/ParameterOwnership.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace fixture {

/// The registered type of T (declared if nothing described it yet).
using vlmKalidor::typeOf;

/// One parameter of `params`: name and type, optionally flags and a default.
struct ParamSpec
{
    std::string name;
    const vlmKalidor::Type& type;
    int flags = 0;
    vlmKalidor::Value defaultValue = vlmKalidor::Value();
};

/// New parameter objects, for a descriptor to take ownership of:
/// params({{"x", typeOf<int>()}, {"y", typeOf<int>(), 0, vlmKalidor::Value(7)}}).
inline vlmKalidor::ParameterList params(std::initializer_list<ParamSpec> specs)
{
    vlmKalidor::ParameterList list;
    for (const ParamSpec& spec : specs)
        list.push_back(new vlmKalidor::ParameterInfo(spec.name, spec.type, spec.flags, spec.defaultValue));
    return list;
}

/// Parameter objects owned by the test, for the matching functions and the
/// lookups by signature that take a list without owning it.
struct OwnedParameters
{
    explicit OwnedParameters(const vlmKalidor::ParameterList& list) : list(list), owner(list) {}
    vlmKalidor::ParameterList list;
    vlmKalidor::detail::ParameterOwnership owner;
};

/// Counts live objects, so a test sees when a default value is destroyed.
struct Counted
{
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};

/// An attribute told apart by its id.
struct Marker : vlmKalidor::CustomAttribute
{
    explicit Marker(int id) : id(id) {}
    int id;
};

/// What a FixtureMethod does and answers. A callback left unset keeps the
/// throwing default of MethodInfo for that invoke form.
struct MethodBehaviour
{
    std::function<vlmKalidor::Value(vlmKalidor::ValueList&)> withoutInstance;
    std::function<vlmKalidor::Value(vlmKalidor::Value&, vlmKalidor::ValueList&)> onInstance;
    std::function<vlmKalidor::Value(const vlmKalidor::Value&, vlmKalidor::ValueList&)> onConstInstance;
    bool constQualified = false;
    bool staticMember = false;
    vlmKalidor::MethodInfo::VirtualState virtualState = vlmKalidor::MethodInfo::VS_PLAIN;
    std::string briefHelp;
    std::string detailedHelp;
};

/// A method descriptor whose invoke forms run the behaviour's callbacks.
class FixtureMethod : public vlmKalidor::MethodInfo
{
public:
    FixtureMethod(const std::string& qualifiedName, const vlmKalidor::Type& declaringType,
                  const vlmKalidor::Type& returnType, const vlmKalidor::ParameterList& parameters,
                  MethodBehaviour behaviour = MethodBehaviour())
        : MethodInfo(qualifiedName, declaringType, returnType, parameters, behaviour.virtualState,
                     behaviour.briefHelp, behaviour.detailedHelp),
          behaviour(std::move(behaviour))
    {}

    using MethodInfo::invoke;

    bool isConstQualified() const override { return behaviour.constQualified; }
    bool isStaticMember() const override { return behaviour.staticMember; }

    vlmKalidor::Value invoke(vlmKalidor::ValueList& arguments) const override
    {
        if (!behaviour.withoutInstance)
            return MethodInfo::invoke(arguments);
        return behaviour.withoutInstance(arguments);
    }

    vlmKalidor::Value invoke(vlmKalidor::Value& instance, vlmKalidor::ValueList& arguments) const override
    {
        if (!behaviour.onInstance)
            return MethodInfo::invoke(instance, arguments);
        return behaviour.onInstance(instance, arguments);
    }

    vlmKalidor::Value invoke(const vlmKalidor::Value& instance,
                             vlmKalidor::ValueList& arguments) const override
    {
        if (!behaviour.onConstInstance)
            return MethodInfo::invoke(instance, arguments);
        return behaviour.onConstInstance(instance, arguments);
    }

private:
    MethodBehaviour behaviour;
};

} // namespace fixture

#endif
