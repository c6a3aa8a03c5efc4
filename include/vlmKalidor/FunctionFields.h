#ifndef VLMKALIDOR_FUNCTIONFIELDS_H
#define VLMKALIDOR_FUNCTIONFIELDS_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/HelpTexts.h>

#include <string>

/// @file
/// What constructor and method descriptors hold alike.

namespace vlmKalidor {
namespace detail {

class ParameterOwnership;

/// The declaring type, the parameters and the help texts of a constructor
/// or method descriptor. The descriptor takes ownership of the parameters;
/// copies share them, and the last copy to go deletes them. The record of
/// that sharing is made by the first copy: most descriptors are never
/// copied and delete their parameters themselves.
struct VLMKALIDOR_API FunctionFields
{
    FunctionFields(const Type& declaringType, const ParameterList& parameters, std::string briefHelp,
                   std::string detailedHelp);
    FunctionFields(const FunctionFields& other);
    FunctionFields& operator=(const FunctionFields& other);
    ~FunctionFields();

    const Type* declaringType;
    ParameterList parameters;
    /// Null until the first copy; then counts the descriptors sharing the
    /// parameters (a plain pointer where a shared one would add 8 bytes to
    /// every descriptor).
    mutable ParameterOwnership* parameterOwnership = nullptr;
    HelpTexts help;
};

} // namespace detail
} // namespace vlmKalidor

#endif
