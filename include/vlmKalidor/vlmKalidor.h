#ifndef VLMKALIDOR_VLMKALIDOR_H
#define VLMKALIDOR_VLMKALIDOR_H

/// @file
/// The whole public interface of vlmKalidor.

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Converter.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Registration.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/Version.h>

#endif
