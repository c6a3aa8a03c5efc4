#ifndef VLMKALIDOR_REGISTRATION_H
#define VLMKALIDOR_REGISTRATION_H

/// @file
/// The typed registration front end: describe real classes and enumerations
/// with one statement per member, from constructors' parameter types and
/// from member function and data member pointers.
///
///     ObjectReflector<T>       classes held by pointer (polymorphic, non-copyable)
///     SharedObjectReflector<T> classes held by std::shared_ptr
///     ValueClassReflector<T>   copyable classes held by value
///     EnumReflector<E>         enumerations with labels
///     destroyInstance(value)   releases what a class held by pointer created
///     overload<Signature>(f)   picks one function of an overloaded name
///     SequenceView, AssociativeView
///                              the items of a Value holding a container
///     VLMKALIDOR_REGISTRATION(f) a module's registration as a function f()

#include <vlmKalidor/registration/ClassBuilder.h>
#include <vlmKalidor/registration/ContainerViews.h>
#include <vlmKalidor/registration/EnumReaderWriter.h>
#include <vlmKalidor/registration/EnumReflector.h>
#include <vlmKalidor/registration/InstanceDeleter.h>
#include <vlmKalidor/registration/ObjectReflector.h>
#include <vlmKalidor/registration/Overload.h>
#include <vlmKalidor/registration/Parameters.h>
#include <vlmKalidor/registration/RegistrationFunction.h>
#include <vlmKalidor/registration/SharedObjectReflector.h>
#include <vlmKalidor/registration/StdTypes.h>
#include <vlmKalidor/registration/ValueClassReflector.h>

#endif
