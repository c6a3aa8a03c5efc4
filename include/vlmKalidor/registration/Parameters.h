#ifndef VLMKALIDOR_REGISTRATION_PARAMETERS_H
#define VLMKALIDOR_REGISTRATION_PARAMETERS_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/StdTraits.h>
#include <vlmKalidor/registration/StdTypeOf.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace vlmKalidor {
namespace registration {

/// The name and optional default value of one registered parameter.
/// A default may be of any type that converts to the parameter's type.
struct Parameter
{
    Parameter(const char* name) : name(name) {}
    Parameter(std::string name) : name(std::move(name)) {}
    Parameter(std::string name, const Value& defaultValue) : name(std::move(name)), defaultValue(defaultValue)
    {}
    /// A text default is held as a std::string.
    Parameter(std::string name, const char* defaultText)
        : name(std::move(name)), defaultValue(std::string(defaultText))
    {}

    std::string name;
    Value defaultValue;
};

/// Names and defaults for the leading parameters of a registered function,
/// written as a braced list: `{"x", {"y", 0.0}}`. Parameters left out are
/// named after their role and position and have no default.
class Parameters
{
public:
    Parameters() = default;
    Parameters(std::initializer_list<Parameter> parameters) : entries(parameters) {}

    std::size_t size() const { return entries.size(); }
    const Parameter& operator[](std::size_t i) const { return entries[i]; }

    /// These parameters followed by `last`.
    Parameters followedBy(const Parameter& last) const
    {
        Parameters extended(*this);
        extended.entries.push_back(last);
        return extended;
    }

private:
    std::vector<Parameter> entries;
};

namespace detail {

template <typename... P> struct TypeList
{
    static constexpr std::size_t size = sizeof...(P);
    template <std::size_t I> using At = std::tuple_element_t<I, std::tuple<P...>>;
};

/// The type that describes a parameter taken as a copy: the plain type, or
/// for a std::optional the type it holds.
template <typename P, bool = OptionalTraits<P>::value> struct CopiedParameter
{
    using Described = P;
};
template <typename P> struct CopiedParameter<P, true>
{
    using Described = typename OptionalTraits<P>::Inner;
};

/// The registered type of a parameter. By-value and const-reference
/// parameters are described by the plain type (for a std::optional, the
/// type it holds), so that argument matching accepts what converts to it; a
/// non-const reference keeps its reference type, to which nothing converts,
/// so only an exact argument matches.
template <typename P>
using DescribedParameter = std::conditional_t<std::is_lvalue_reference<P>::value &&
                                                  !std::is_const<std::remove_reference_t<P>>::value,
                                              P, typename CopiedParameter<std::decay_t<P>>::Described>;

/// Owns parameter descriptors until a member descriptor takes them over.
class ParameterListBuilder
{
public:
    template <typename... P>
    ParameterListBuilder(TypeList<P...>, const Parameters& given, [[maybe_unused]] const char* unnamedPrefix,
                         const std::string& memberName)
    {
        if (given.size() > sizeof...(P))
            throw std::invalid_argument("registration of `" + memberName +
                                        "': " + std::to_string(given.size()) + " parameter names given for " +
                                        std::to_string(sizeof...(P)) + " parameters");
        (append(registeredTypeOf<DescribedParameter<P>>(), given, unnamedPrefix), ...);
    }

    /// Hands the descriptors over; the caller's member descriptor owns them.
    ParameterList release()
    {
        ParameterList list;
        list.reserve(owned.size());
        for (auto& parameter : owned)
            list.push_back(parameter.get());
        for (auto& parameter : owned)
            parameter.release();
        return list;
    }

private:
    void append(const Type& type, const Parameters& given, const char* unnamedPrefix)
    {
        const std::size_t position = owned.size();
        if (position < given.size())
            owned.emplace_back(
                new ParameterInfo(given[position].name, type, 0, given[position].defaultValue));
        else
            owned.emplace_back(new ParameterInfo(unnamedPrefix + std::to_string(position), type));
    }

    std::vector<std::unique_ptr<ParameterInfo>> owned;
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
