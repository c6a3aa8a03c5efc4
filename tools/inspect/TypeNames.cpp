/*
 * Puts types and attributes into words for the descriptions. typeName and kindOf both deal first
 * with a type that is only declared, so their later questions are put to defined types alone.
 */
#include "TypeNames.h"

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/ContainerAttributes.h>
#include <vlmKalidor/registration/SmartPointerAttribute.h>

#include <typeinfo>

namespace inspect {

std::string typeName(const vlmKalidor::Type& type)
{
    if (!type.isDefined())
        return type.getExtendedTypeInfo().displayName();
    return type.getQualifiedName();
}

std::string kindOf(const vlmKalidor::Type& type)
{
    if (!type.isDefined())
        return "undefined";
    // Pointer types and enumerations have reader-writers too, so they are
    // told apart before atomic types.
    if (type.isPointer())
        return "pointer";
    if (type.isReference())
        return "reference";
    if (type.isEnum())
        return "enumeration";
    if (type.isAtomic())
        return "atomic";
    // Order still matters from here on: an abstract type with a sequence attribute is a
    // "sequence", not "abstract".
    if (type.getAttribute<vlmKalidor::SmartPointerAttribute>(false) != nullptr)
        return "smart pointer";
    for (const vlmKalidor::CustomAttribute* attribute : type.getCustomAttributes())
    {
        // The cast also accepts classes derived from the attribute.
        if (dynamic_cast<const vlmKalidor::SequenceAttribute*>(attribute) != nullptr)
            return "sequence";
        if (dynamic_cast<const vlmKalidor::AssociativeAttribute*>(attribute) != nullptr)
            return "associative";
    }
    if (type.isAbstract())
        return "abstract";
    return "class";
}

std::string attributeName(const vlmKalidor::CustomAttribute& attribute)
{
    // CustomAttribute is polymorphic, so typeid gives the attribute's actual class, not the base
    // class.
    return vlmKalidor::ExtendedTypeInfo(typeid(attribute)).displayName();
}

} // namespace inspect
