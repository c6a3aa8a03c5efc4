#ifndef VLMKALIDOR_REGISTRATION_REGISTRATIONFUNCTION_H
#define VLMKALIDOR_REGISTRATION_REGISTRATIONFUNCTION_H

/// @file
/// A module's registration as a function that a program calls by name.
///
/// Reflectors defined as namespace-scope objects register while their
/// object file is loaded. When that object file sits in a static library
/// and nothing else refers to it, the linker leaves it out and its types are
/// never registered ("type `...' not found"). A registration function cannot
/// be dropped that way: the program that calls it links its object file in.

/// Defines `void function()`, whose body registers a module's types; the
/// reflectors are local objects of the body:
///
///     // shop/registration.cpp
///     namespace shop {
///     VLMKALIDOR_REGISTRATION(registerTypes)
///     {
///         vlmKalidor::EnumReflector<Size> size("shop::Size", {...});
///         vlmKalidor::ObjectReflector<Drink> drink("shop::Drink", [](auto& r) {...});
///     }
///     }
///
///     // shop/registration.h: void registerTypes(); in namespace shop
///     // main.cpp:            shop::registerTypes();
///
/// The body runs once per process, however often the function is called:
/// when the function is first called, or while its object file is loaded
/// if that comes first. So the same source serves a static library, which
/// the program calls, and a module loaded with dlopen, which registers
/// while it loads. A body that throws runs again at the next call.
#define VLMKALIDOR_REGISTRATION(function)                                                                    \
  static void function##_vlmKalidorRegistrationBody();                                                       \
  void function()                                                                                            \
  {                                                                                                          \
    static const bool registered = (function##_vlmKalidorRegistrationBody(), true);                          \
    static_cast<void>(registered);                                                                           \
  }                                                                                                          \
  namespace {                                                                                                \
  [[maybe_unused]] const bool function##_vlmKalidorRegisteredAtLoad = (function(), true);                    \
  }                                                                                                          \
  static void function##_vlmKalidorRegistrationBody()

#endif
