#ifndef VLMKALIDOR_REGISTRATION_PARAMETERS_H
#define VLMKALIDOR_REGISTRATION_PARAMETERS_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/StdTraits.h>
#include <vlmKalidor/registration/StdTypeOf.h>

#include <cstddef>
#include <initializer_list>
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

/// Writes the registered types of the parameters P... to `types`, in order.
template <typename... P> void describedParameterTypes([[maybe_unused]] const Type** types)
{
    ((*types++ = &registeredTypeOf<DescribedParameter<P>>()), ...);
}

/// The descriptors of a registered member's parameters: `given` names the
/// leading ones and gives their defaults, which the member's descriptor owns;
/// the others are called "arg0", "arg1", ... and are the library's shared
/// descriptors of plain parameters, which no member deletes. The types are
/// registered (by `typesOf`, which writes `count` of them) only once the
/// names are known to fit.
/// @param typesOf Writes the parameters' types, as describedParameterTypes.
/// @param count The number of parameters.
/// @param given The names and defaults registered with the member.
/// @param declaringType The type that declares the member.
/// @param memberName The member's name, or null for a constructor.
/// @throws std::invalid_argument when more names are given than there are
///         parameters
VLMKALIDOR_API ParameterList describeParameters(void (*typesOf)(const Type**), std::size_t count,
                                                const Parameters& given, const Type& declaringType,
                                                const std::string* memberName);

/// The descriptors of the parameters P... of a registered member, as the
/// function above makes them.
template <typename... P>
ParameterList describeParameters(TypeList<P...>, const Parameters& given, const Type& declaringType,
                                 const std::string* memberName)
{
    return describeParameters(&describedParameterTypes<P...>, sizeof...(P), given, declaringType, memberName);
}

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
