#ifndef VLMKALIDOR_REFLECTOR_H
#define VLMKALIDOR_REFLECTOR_H

#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Converter.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PointerForm.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/BaseConverters.h>
#include <vlmKalidor/registration/TypeEditor.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// @file
/// The reflector core, and the reflectors of value and abstract types.

namespace vlmKalidor {

namespace detail {

/// The constructor of the pointer type of a PointerForm: a null pointer.
/// What every Reflector<T>::PtrConstructor and ConstPtrConstructor does, in
/// the library's code.
struct VLMKALIDOR_API NullPointerConstructor : ConstructorInfo
{
    /// @param pointerType The pointer type, which declares the constructor.
    /// @param form Its form; it outlives the constructor.
    NullPointerConstructor(const Type& pointerType, const PointerForm& form);

    /// @return A Value holding a null pointer of the type.
    Value instantiate(ValueList&) const override;

private:
    const PointerForm* form;
};

} // namespace detail

/// Registers T under a name when constructed: fills T's `Type`, defines
/// `T*`, `const T*`, `T&` and `const T&`, gives the pointer types a
/// constructor, a reader-writer and a comparator, and registers the
/// reinterpret converters between `T*`/`const T*` and `void*`/`const void*`.
/// For a class, the pointer and reference forms and their converters are
/// made when one of them is first looked up, all types are listed, or a
/// name is looked up that one of them could bear; every answer is the same
/// as if they had been made at once, and classes never asked for that way
/// keep one Type.
/// Registering T again clears its members and services and adds the new name
/// as an alias. The reflector owns nothing; destroying it unregisters
/// nothing. The member-adding operations hand ownership to the type.
/// @tparam T The registered type: not a reference, not cv-qualified.
template <typename T> class VLMKALIDOR_TEMPLATE_API Reflector
{
    static_assert(!std::is_reference<T>::value && !std::is_const<T>::value && !std::is_volatile<T>::value,
                  "Reflector<T> registers plain types: T must not be a reference or cv-qualified");

public:
    /// The constructor of `T*`: a null pointer.
    struct PtrConstructor : detail::NullPointerConstructor
    {
        /// @param pointerType The type of `T*`.
        explicit PtrConstructor(const Type& pointerType)
            : NullPointerConstructor(pointerType, detail::pointerFormOf<T*>)
        {}
    };

    /// The constructor of `const T*`: a null pointer.
    struct ConstPtrConstructor : detail::NullPointerConstructor
    {
        /// @param pointerType The type of `const T*`.
        explicit ConstPtrConstructor(const Type& pointerType)
            : NullPointerConstructor(pointerType, detail::pointerFormOf<const T*>)
        {}
    };

    /// Registers T under `name`, abstract or not. A failure is not thrown,
    /// as a reflector is a static object of a module and an exception would
    /// end the process loading it: T and its pointer and reference types go
    /// back to declared and undescribed, and the failure is recorded (see
    /// Reflection::getRegistrationFailures).
    /// @param name the qualified name; " COMMA " stands for ", ".
    /// @param isAbstract whether no instance of T can be created.
    Reflector(const std::string& name, bool isAbstract) : Reflector(name, isAbstract, [](Reflector&) {}) {}

    /// Unregisters nothing.
    virtual ~Reflector() = default;

    Reflector(const Reflector&) = delete;
    Reflector& operator=(const Reflector&) = delete;

    /// @return T's type.
    const Type& getDescribedType() const { return *describedType; }

    /// Appends a direct base type.
    /// @param base The base type's Type.
    /// @throws std::invalid_argument when `base` is T itself or already
    /// has T among its base types, which would make a cycle.
    void addBaseType(const Type& base) { detail::TypeEditor::addBaseType(*describedType, base); }

    /// @param constructor The constructor, made with `new`; the type owns it
    ///        (deleted here if the append fails).
    /// @param category Which of the type's two constructor lists.
    /// @return `constructor`.
    ConstructorInfo* addConstructor(ConstructorInfo* constructor,
                                    Type::FunctionCategory category = Type::PRIMARY_FUNCTIONS)
    {
        return detail::TypeEditor::addConstructor(*describedType, constructor, category);
    }

    /// @param method The method, made with `new`; the type owns it.
    /// @param category Which of the type's two method lists.
    /// @return `method`.
    MethodInfo* addMethod(MethodInfo* method, Type::FunctionCategory category = Type::PRIMARY_FUNCTIONS)
    {
        return detail::TypeEditor::addMethod(*describedType, method, category);
    }

    /// @param property The property, made with `new`; the type owns it. Its
    ///        accessor methods must be among the type's methods.
    /// @return `property`.
    PropertyInfo* addProperty(PropertyInfo* property)
    {
        return detail::TypeEditor::addProperty(*describedType, property);
    }

    /// Makes T an enumeration, or adds to its labels; a label for a value
    /// already labelled replaces it.
    /// @param value The enumerator's value.
    /// @param label The enumerator's label.
    void addEnumLabel(int value, const std::string& label)
    {
        detail::TypeEditor::addEnumLabel(*describedType, value, label);
    }

    /// @param readerWriter The reader-writer, made with `new`, or null; the
    ///        type owns it and deletes the one it had.
    void setReaderWriter(const ReaderWriter* readerWriter)
    {
        detail::TypeEditor::setReaderWriter(*describedType, readerWriter);
    }

    /// @param comparator The comparator, made with `new`, or null; the type
    ///        owns it and deletes the one it had.
    void setComparator(const Comparator* comparator)
    {
        detail::TypeEditor::setComparator(*describedType, comparator);
    }

    /// @param attribute An attribute of the type, made with `new`; the type
    ///        owns it.
    void addAttribute(const CustomAttribute* attribute)
    {
        detail::TypeEditor::addAttribute(*describedType, attribute);
    }

    /// @param file The file that declares T, as Type::getDeclaringFile() gives it.
    void setDeclaringFile(const std::string& file)
    {
        detail::TypeEditor::setDeclaringFile(*describedType, file);
    }
    /// @param text The one-line help text.
    void setBriefHelp(const std::string& text) { detail::TypeEditor::setBriefHelp(*describedType, text); }
    /// @param text The long help text.
    void setDetailedHelp(const std::string& text)
    {
        detail::TypeEditor::setDetailedHelp(*describedType, text);
    }

    /// Registers a converter between two types; the registry owns it.
    /// @param source The type converted from.
    /// @param dest The type converted to.
    /// @param converter The converter, made with `new`; it replaces one
    ///        registered for the same pair.
    void addConverter(const Type& source, const Type& dest, const Converter* converter)
    {
        detail::TypeEditor::addConverter(source, dest, converter);
    }

protected:
    /// Registers T as the public constructor does, then lets the reflector
    /// kind add its part with `describe(*this)`; a failure in either undoes
    /// the whole registration and is recorded.
    /// @param name The qualified name, as for the public constructor.
    /// @param isAbstract Whether no instance of T can be created.
    /// @param describe Called once with this reflector, after T is registered.
    template <typename Describe>
    Reflector(const std::string& name, bool isAbstract, Describe&& describe) : describedType(nullptr)
    {
        // First of all: what is registered from here on runs this module's
        // code, which must stay mapped for it.
        detail::TypeEditor::pinModule(&moduleAnchor);
        // The whole registration, its undoing included, is one edit that
        // lookups on other threads see either before or after.
        detail::TypeEditor::Guard guard;
        try
        {
            describedType = &detail::TypeEditor::beginRegistration(extendedTypeOf<T>(), name, isAbstract);
            finishRegistration();
            std::forward<Describe>(describe)(*this);
            Editor::trimMembers(*describedType);
        }
        catch (...)
        {
            abandon(name);
        }
    }

private:
    using Editor = detail::TypeEditor;

    /// An address in the code of the module that instantiates this reflector.
    static void moduleAnchor() {}

    void abandon(const std::string& name) noexcept
    {
        if constexpr (std::is_void<T>::value)
        {
            const ExtendedTypeInfo identities[] = {extendedTypeOf<T>(), extendedTypeOf<T*>(),
                                                   extendedTypeOf<const T*>()};
            Editor::abandonRegistration(name, identities, 3);
        }
        else
        {
            const ExtendedTypeInfo identities[] = {extendedTypeOf<T>(), extendedTypeOf<T*>(),
                                                   extendedTypeOf<const T*>(), extendedTypeOf<T&>(),
                                                   extendedTypeOf<const T&>()};
            Editor::abandonRegistration(name, identities, 5);
        }
    }

    void finishRegistration()
    {
        // The pointer and reference forms of a class are made when first
        // asked for. Those of void and of pointer types are made at once:
        // a pointer type's name and forms can change when its pointee is
        // registered, and what is put off must come out as it would now.
        if constexpr (std::is_void<T>::value || std::is_pointer<T>::value)
        {
            defineForms(*describedType);
        }
        else
        {
            const ExtendedTypeInfo forms[] = {extendedTypeOf<T*>(), extendedTypeOf<const T*>(),
                                              extendedTypeOf<T&>(), extendedTypeOf<const T&>()};
            if (!Editor::deferRegistration(forms, 4, &defineForms, *describedType))
                defineForms(*describedType);
        }
        Editor::markDefined(*describedType);
    }

    /// Defines the pointer and reference forms of T, whose type is
    /// `described`, and the converters between its pointers and void's.
    static void defineForms(const Type& described)
    {
        const Editor::DerivedForms forms = Editor::formsToDefine(described);
        if (forms.pointer)
        {
            Type& pointer = Editor::derivedType(described, extendedTypeOf<T*>());
            Editor::definePointer(pointer, described, false,
                                  std::unique_ptr<ConstructorInfo>(new PtrConstructor(pointer)),
                                  std::unique_ptr<const ReaderWriter>(new PtrReaderWriter<T*>()),
                                  std::unique_ptr<const Comparator>(new TotalOrderComparator<T*>()));
        }
        if (forms.constPointer)
        {
            Type& pointer = Editor::derivedType(described, extendedTypeOf<const T*>());
            Editor::definePointer(pointer, described, true,
                                  std::unique_ptr<ConstructorInfo>(new ConstPtrConstructor(pointer)),
                                  std::unique_ptr<const ReaderWriter>(new PtrReaderWriter<const T*>()),
                                  std::unique_ptr<const Comparator>(new TotalOrderComparator<const T*>()));
        }
        if constexpr (!std::is_void<T>::value)
        {
            if (forms.reference)
                Editor::defineReference(Editor::derivedType(described, extendedTypeOf<T&>()), described,
                                        false);
            if (forms.constReference)
                Editor::defineReference(Editor::derivedType(described, extendedTypeOf<const T&>()), described,
                                        true);
            registerPointerConverters();
        }
    }

    static void registerPointerConverters()
    {
        addReinterpreter<T*, void*>();
        addReinterpreter<const T*, const void*>();
        addReinterpreter<T*, const void*>();
        addReinterpreter<void*, T*>();
        addReinterpreter<const void*, const T*>();
        addReinterpreter<void*, const T*>();
    }

    /// One library class that works on the pair's forms, rather than a
    /// converter class or function of this module's per pair.
    template <typename From, typename To> static void addReinterpreter()
    {
        Editor::addConverter(typeOf<From>(), typeOf<To>(),
                             new registration::detail::PointerReinterpreter(detail::pointerFormOf<From>,
                                                                            detail::pointerFormOf<To>));
    }

    Type* describedType;
};

/// Creates a value-initialised T.
/// @tparam T The created type.
template <typename T> struct ValueInstanceCreator
{
    /// @return A Value holding `T()`.
    static Value makeValue() { return Value(T()); }
};

/// A constructor that ignores its arguments and returns `IC::makeValue()`.
/// @tparam C The constructed type.
/// @tparam IC The instance creator, such as ValueInstanceCreator<C>.
template <typename C, typename IC> struct VLMKALIDOR_TEMPLATE_API TypedConstructorInfo0 : ConstructorInfo
{
    /// @param parameters The parameters it is listed with (their defaults
    ///        are never used).
    /// @param briefHelp One-line help text.
    /// @param detailedHelp Long help text.
    TypedConstructorInfo0(const ParameterList& parameters, std::string briefHelp, std::string detailedHelp)
        : ConstructorInfo(typeOf<C>(), parameters, std::move(briefHelp), std::move(detailedHelp))
    {}

    /// @return `IC::makeValue()`.
    Value instantiate(ValueList&) const override { return IC::makeValue(); }
};

/// A concrete value type.
template <typename T> struct VLMKALIDOR_TEMPLATE_API ValueReflector : Reflector<T>
{
    /// @param name The qualified name, as for Reflector.
    explicit ValueReflector(const std::string& name) : Reflector<T>(name, false) {}

protected:
    /// Registers T, then runs `describe` on the reflector, as one
    /// registration that fails or succeeds as a whole.
    /// @param name The qualified name, as for Reflector.
    /// @param describe Called once with the reflector.
    template <typename Describe>
    ValueReflector(const std::string& name, Describe&& describe)
        : Reflector<T>(name, false, std::forward<Describe>(describe))
    {}
};

namespace detail {

/// What a value type read and written as a whole receives: a reader-writer
/// RW, equality and order, and a constructor giving a value-initialised T.
template <typename T, typename RW> void attachValueServices(Reflector<T>& reflector)
{
    reflector.setReaderWriter(new RW());
    reflector.setComparator(new PartialOrderComparator<T>());
    reflector.addConstructor(new TypedConstructorInfo0<T, ValueInstanceCreator<T>>(ParameterList(), "", ""));
}

/// The value kinds that stream as a whole: a reader-writer RW, equality and
/// a parameterless constructor.
template <typename T, typename RW> struct VLMKALIDOR_TEMPLATE_API StreamedValueReflector : ValueReflector<T>
{
    explicit StreamedValueReflector(const std::string& name)
        : ValueReflector<T>(name, [](Reflector<T>& reflector) { attachValueServices<T, RW>(reflector); })
    {}
};

} // namespace detail

/// A value type read, written and compared as a whole on narrow streams.
template <typename T>
struct VLMKALIDOR_TEMPLATE_API AtomicValueReflector : detail::StreamedValueReflector<T, StdReaderWriter<T>>
{
    /// Registers T with a StdReaderWriter, a PartialOrderComparator and a
    /// parameterless constructor of a value-initialised T.
    /// @param name The qualified name, as for Reflector.
    explicit AtomicValueReflector(const std::string& name)
        : detail::StreamedValueReflector<T, StdReaderWriter<T>>(name)
    {}
};

/// A value type read, written and compared as a whole on wide streams.
template <typename T>
struct VLMKALIDOR_TEMPLATE_API WAtomicValueReflector : detail::StreamedValueReflector<T, StdWReaderWriter<T>>
{
    /// Registers T with a StdWReaderWriter, a PartialOrderComparator and a
    /// parameterless constructor of a value-initialised T.
    /// @param name The qualified name, as for Reflector.
    explicit WAtomicValueReflector(const std::string& name)
        : detail::StreamedValueReflector<T, StdWReaderWriter<T>>(name)
    {}
};

/// An abstract type: no instance can be created.
template <typename T> struct VLMKALIDOR_TEMPLATE_API AbstractObjectReflector : Reflector<T>
{
    /// @param name The qualified name, as for Reflector.
    explicit AbstractObjectReflector(const std::string& name) : Reflector<T>(name, true) {}
};

} // namespace vlmKalidor

#endif
