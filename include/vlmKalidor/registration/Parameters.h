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

/// @file
/// The names and defaults of registered parameters.

namespace vlmKalidor {
/// The typed registration front end: the builders that the reflectors hand
/// to registration code, and what they take.
namespace registration {

/// The name and optional default value of one registered parameter.
/// A default may be of any type that converts to the parameter's type; a
/// text default is held as a std::string.
struct Parameter
{
    /// A parameter without default.
    /// @param name The parameter's name.
    /// @throws std::invalid_argument for a null name.
    Parameter(const char* name) : name(checkedName(name)) {}
    /// A parameter without default.
    /// @param name The parameter's name.
    Parameter(std::string name) : name(std::move(name)) {}

    /// A parameter with a default: a Value, a text, or any other value,
    /// which is held as it is (`{"count", 0}` holds the int 0).
    /// @param name The parameter's name.
    /// @param defaultValue The value used when the argument is left out.
    /// @throws std::invalid_argument for a null name or a null text.
    template <typename D>
    Parameter(const char* name, const D& defaultValue)
        : name(checkedName(name)), defaultValue(heldDefault(defaultValue))
    {}

    /// As the constructor that takes the name as a text.
    /// @param name The parameter's name.
    /// @param defaultValue The value used when the argument is left out.
    /// @throws std::invalid_argument for a null text.
    template <typename D>
    Parameter(std::string name, const D& defaultValue)
        : name(std::move(name)), defaultValue(heldDefault(defaultValue))
    {}

    /// The parameter's name.
    std::string name;
    /// The default, or the empty Value for none.
    Value defaultValue;

private:
    static std::string checkedName(const char* name)
    {
        if (name == nullptr)
            throw std::invalid_argument("a parameter name must be a text, not a null pointer");
        return name;
    }

    template <typename D> static Value heldDefault(const D& given)
    {
        if constexpr (std::is_same<D, Value>::value)
        {
            return given;
        }
        else if constexpr (std::is_convertible<const D&, const char*>::value &&
                           !std::is_null_pointer<D>::value)
        {
            const char* text = given;
            if (text == nullptr)
                throw std::invalid_argument("a parameter default must be a text, not a null pointer");
            return Value(std::string(text));
        }
        else
        {
            return Value(given);
        }
    }
};

/// Names and defaults for the leading parameters of a registered function,
/// written as a braced list: `{"x", {"y", 0.0}}`. Parameters left out are
/// named after their role and position and have no default.
class Parameters
{
public:
    /// No names given.
    Parameters() = default;
    /// @param parameters The leading parameters, in order.
    Parameters(std::initializer_list<Parameter> parameters) : entries(parameters) {}

    /// @return The number of parameters given; more than the function takes
    ///         is a registration error (std::invalid_argument).
    std::size_t size() const { return entries.size(); }
    /// @param i A position below size().
    /// @return The parameter at that position.
    const Parameter& operator[](std::size_t i) const { return entries[i]; }

    /// @param last The parameter to append.
    /// @return These parameters followed by `last`.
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
