#ifndef VLMKALIDOR_VALUE_H
#define VLMKALIDOR_VALUE_H

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Numbers.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

/// @file
/// The type-erased Value and extract().

namespace vlmKalidor {

template <typename T> T extract(const Value& value);

namespace detail {
template <typename T> const T& extractOrConvert(const Value& value, Value& holder);
template <typename X> X* heldHere(const Value& value);
template <typename X> bool holdsHere(const Value& value);
template <typename X> X& heldKnownHere(const Value& value);
template <typename T> Value boxHere(const T& datum);
struct PointerForm;
class PointerReaderWriter;
struct PointerComparator;
} // namespace detail

namespace registration::detail {
class PointerReinterpreter;
} // namespace registration::detail

/// A type-erased value: holds a private copy of one object, or one pointer,
/// together with the registered `Type` of what it holds.
///
/// Pointers, the fundamental types, the two string classes and every other
/// object that fits and moves without throwing are held inside the Value
/// itself; larger objects live in a heap block of their own. `extract<T>`,
/// `extract<T&>` and `extract<const T&>` all reach the held object without
/// conversion. A Value never holds a reference; copies are deep.
class VLMKALIDOR_API Value
{
    /// What a held pointer carries besides the address. It lives in the
    /// storage behind the pointer, so that a Value of any other type pays
    /// nothing for it.
    struct PointerFacts
    {
        /// For a non-null typed pointer, the type of the object it pointed
        /// to when the Value was made; otherwise null.
        const Type* pointeeType;
        /// For void* and const void*, whether the pointer was null when the
        /// Value was made.
        bool nullPointerFlag;
    };

    /// Where the held object lives.
    union Storage
    {
        /// An object held on the heap.
        void* heap;
        /// An object held in place.
        alignas(std::max_align_t) unsigned char bytes[std::max({sizeof(std::string), sizeof(std::wstring),
                                                                sizeof(long double),
                                                                sizeof(void*) + sizeof(PointerFacts)})];
    };

    static constexpr std::size_t pointerFactsOffset = sizeof(Storage) - sizeof(PointerFacts);
    static_assert(pointerFactsOffset % alignof(PointerFacts) == 0, "PointerFacts are placed aligned");

    static PointerFacts* pointerFactsIn(const Storage& storage)
    {
        return std::launder(
            reinterpret_cast<PointerFacts*>(const_cast<unsigned char*>(storage.bytes) + pointerFactsOffset));
    }

    /// What a Value does with the object it holds; one table per held type.
    struct Operations
    {
        using NullPointerQuery = bool (*)(const Storage& storage);

        const std::type_info* heldClass;
        /// Copies the held object into empty storage; null: copy the bytes.
        void (*copy)(const Storage& source, Storage& target);
        /// Moves the held object into empty storage and ends it in the
        /// source; null: move the bytes.
        void (*relocate)(Storage& source, Storage& target) noexcept;
        /// Null: nothing to destroy.
        void (*destroy)(Storage& storage) noexcept;
        /// The null-pointer answer of a held pointer; null for other types.
        NullPointerQuery pointerIsNull;
        /// Whether PointerFacts follow the held object.
        bool holdsPointer;
        /// For a built-in arithmetic type, one more than its position in
        /// detail::ArithmeticTypes; 0 for every other type.
        unsigned char arithmetic;
    };

    /// The storage and the table of a held X (the object type, or T* for
    /// pointers). The table has default visibility so that modules share it
    /// where the dynamic linker unifies it; a held X is recognised by the
    /// table's type information or by the Value's Type, so identity never
    /// depends on that.
    template <typename X> struct VLMKALIDOR_TEMPLATE_API Held
    {
        static constexpr bool inPlace = sizeof(X) <= sizeof(Storage) && alignof(X) <= alignof(Storage) &&
                                        std::is_nothrow_move_constructible<X>::value;
        static constexpr bool bitwise = inPlace && std::is_trivially_copyable<X>::value;
        static constexpr bool pointer = std::is_pointer<X>::value;
        static constexpr bool typedPointer = pointer && !std::is_void<std::remove_pointer_t<X>>::value;
        static_assert(!pointer || (bitwise && sizeof(X) <= pointerFactsOffset),
                      "a held pointer is followed by its PointerFacts in the storage");

        /// The held object. extract<X&> may write to it even through a
        /// const Value, so it is handed out modifiable.
        static X* object(const Storage& storage)
        {
            if constexpr (inPlace)
                return std::launder(reinterpret_cast<X*>(const_cast<unsigned char*>(storage.bytes)));
            else
                return static_cast<X*>(storage.heap);
        }

        static void make(Storage& storage, const X& datum)
        {
            if constexpr (inPlace)
                ::new (static_cast<void*>(storage.bytes)) X(datum);
            else
                storage.heap = new X(datum);
        }

        static void copy(const Storage& source, Storage& target) { make(target, *object(source)); }

        static void relocate(Storage& source, Storage& target) noexcept
        {
            X* moved = object(source);
            ::new (static_cast<void*>(target.bytes)) X(std::move(*moved));
            moved->~X();
        }

        static void destroy(Storage& storage) noexcept
        {
            if constexpr (inPlace)
                object(storage)->~X();
            else
                delete object(storage);
        }

        /// A typed pointer answers with its current value, a void pointer
        /// with the flag fixed when the Value was made.
        static bool pointerIsNull(const Storage& storage)
        {
            if constexpr (typedPointer)
                return *object(storage) == nullptr;
            else
                return pointerFactsIn(storage)->nullPointerFlag;
        }

        static constexpr Operations::NullPointerQuery nullPointerQuery()
        {
            if constexpr (pointer)
                return &pointerIsNull;
            else
                return nullptr;
        }

        static constexpr Operations operations = {
            &typeid(X),
            bitwise ? nullptr : &copy,
            bitwise || !inPlace ? nullptr : &relocate,
            bitwise ? nullptr : &destroy,
            nullPointerQuery(),
            pointer,
            detail::arithmeticCodeOf<X>(),
        };
    };

public:
    /// An empty Value; its type is the void type.
    Value() : operations(nullptr), type(&typeOf<void>()) {}
    /// A deep copy: the held object is copied, never shared.
    /// @param other The Value copied.
    Value(const Value& other) : operations(nullptr), type(other.type)
    {
        if (other.operations == nullptr)
            return;
        if (other.operations->copy == nullptr)
            storage = other.storage;
        else
            other.operations->copy(other.storage, storage);
        operations = other.operations;
    }
    /// A Value holding an untyped pointer; its type is the `void *` type.
    /// @param pointer The pointer, possibly null.
    Value(void* pointer);
    /// A Value holding an untyped pointer to const; its type is the
    /// `const void *` type.
    /// @param pointer The pointer, possibly null.
    Value(const void* pointer);

    /// A Value holding a copy of `datum`; its type is T's registered type.
    /// @tparam T The held type, registered or only declared.
    /// @param datum The object copied.
    template <typename T> Value(const T& datum) : operations(&Held<T>::operations), type(&typeOf<T>())
    {
        // The type first: its lookup then overlaps the copy, and nothing is
        // left to undo when the lookup fails.
        Held<T>::make(storage, datum);
    }

    /// A string literal, or another array of const char, boxes as the
    /// std::string of its characters up to the first null character.
    /// @param text the characters; nothing beyond its N elements is read
    template <std::size_t N> Value(const char (&text)[N]) : Value(std::string(text, textLength(text, N))) {}

    /// A wide string literal, or another array of const wchar_t, boxes as
    /// the std::wstring of its characters up to the first null character.
    /// @param text the characters; nothing beyond its N elements is read
    template <std::size_t N> Value(const wchar_t (&text)[N]) : Value(std::wstring(text, textLength(text, N)))
    {}

    /// Any other array boxes as a pointer to its first element.
    /// @tparam T The element type.
    /// @tparam N The number of elements.
    /// @param array the array pointed to
    template <typename T, std::size_t N> Value(T (&array)[N]) : Value(static_cast<T*>(array)) {}

    /// A Value holding a typed pointer; its type is the pointer type, its
    /// instance type that of the object pointed to (the most derived class
    /// of a polymorphic one). The object is not copied or owned; a
    /// `const char*` is a pointer like any other, not a string.
    /// @tparam T The pointed-to type; not void.
    /// @param pointer The pointer, possibly null.
    template <typename T> Value(T* const& pointer) : type(&typeOf<T*>())
    {
        static_assert(!std::is_void<T>::value, "Value: only void* and const void* are held as void pointers");
        const Type* pointee = pointeeTypeOf(pointer);
        Held<T*>::make(storage, pointer);
        ::new (static_cast<void*>(pointerFactsIn(storage))) PointerFacts{pointee, false};
        operations = &Held<T*>::operations;
    }

    /// Destroys the held copy; a held pointer's object is left alone.
    ~Value()
    {
        // A std::string, the object boxed most often that needs destroying,
        // is destroyed inline rather than through its table's call.
        if (operations == &Held<std::string>::operations)
            held<std::string>().~basic_string();
        else if (operations != nullptr && operations->destroy != nullptr)
            operations->destroy(storage);
    }

    /// Replaces what this Value holds by a deep copy of what `other` holds.
    /// @param other The Value copied.
    /// @return This Value.
    Value& operator=(const Value& other);
    /// Exchanges the held objects and types of two Values.
    /// @param other The other Value.
    void swap(Value& other);

    /// @return The type of the held value; for a pointer the pointer type;
    ///         for an empty Value the void type.
    const Type& getType() const { return *type; }
    /// @return For a non-null typed pointer the type of the object pointed
    ///         to, otherwise getType().
    const Type& getInstanceType() const;
    /// @return Whether the Value holds a pointer other than `void *` and
    ///         `const void *`.
    bool isTypedPointer() const;
    /// @return Whether the Value holds nothing.
    bool isEmpty() const { return operations == nullptr; }
    /// @return Whether the Value holds a null pointer; false for a value
    ///         that is no pointer.
    /// @throws EmptyValueException for an empty Value.
    bool isNullPointer() const;

    /// The text form through the type's reader-writer, on a stream in the
    /// classic locale whatever the global locale is. A floating number of
    /// a built-in type is written in the shortest form that reads back to
    /// the same value (0.1 as "0.1", 1e20 as "1e+20").
    /// @return the narrow text
    /// @throws EmptyValueException for an empty Value,
    ///         StreamingNotSupportedException when the type has no reader-writer
    ///         or no narrow text, StreamWriteErrorException when the write fails
    std::string toString() const;
    /// The wide text form, as toString makes the narrow one; a type with
    /// narrow text only has it widened.
    /// @return the wide text
    /// @throws EmptyValueException, StreamingNotSupportedException, StreamWriteErrorException as toString
    std::wstring toWString() const;

    /// The value converted to `target`: a copy for its own type, else along
    /// the registered converters, else as a number between two built-in
    /// arithmetic types (a value the target cannot hold does not convert),
    /// else through text in the classic locale: printed by this type's
    /// reader-writer and read by the target's; a std::string target takes
    /// the whole text. A pointer never converts through text.
    /// @param target the type to convert to
    /// @return the converted Value, or an empty Value when no conversion applies
    /// @throws EmptyValueException for an empty Value, TypeNotDefinedException
    ///         for a type declared but not defined, and what a converter or
    ///         reader-writer raises
    Value tryConvertTo(const Type& target) const;
    /// The value converted to `target`, as tryConvertTo converts it.
    /// @param target the type to convert to
    /// @return the converted Value
    /// @throws TypeConversionException when no conversion applies, and what
    ///         tryConvertTo raises
    Value convertTo(const Type& target) const;

    /// Equality by the comparator of this Value's type, `other` converted to
    /// this Value's type first when their comparators differ; without a
    /// comparator there, by the other's comparator, this Value converted.
    /// Two empty Values are equal, an empty and a non-empty one are not.
    /// @param other The right operand.
    /// @return Whether the two are equal.
    /// @throws ComparisonNotPermittedException when neither type has a
    ///         comparator; TypeConversionException when the operand does not
    ///         convert.
    bool operator==(const Value& other) const;
    /// @param other The right operand.
    /// @return The negation of operator==.
    /// @throws ComparisonNotPermittedException, TypeConversionException
    bool operator!=(const Value& other) const;
    /// @param other The right operand.
    /// @return Whether this Value orders before `other`.
    /// @throws ComparisonNotPermittedException, TypeConversionException,
    ///         ComparisonOperatorNotSupportedException for a comparator that
    ///         cannot order.
    bool operator<(const Value& other) const;
    /// @param other The right operand.
    /// @return Whether this Value orders before or equal to `other`.
    /// @throws ComparisonNotPermittedException, TypeConversionException,
    ///         ComparisonOperatorNotSupportedException
    bool operator<=(const Value& other) const;
    /// @param other The right operand.
    /// @return Whether this Value orders after `other`.
    /// @throws ComparisonNotPermittedException, TypeConversionException,
    ///         ComparisonOperatorNotSupportedException
    bool operator>(const Value& other) const;
    /// @param other The right operand.
    /// @return Whether this Value orders after or equal to `other`.
    /// @throws ComparisonNotPermittedException, TypeConversionException,
    ///         ComparisonOperatorNotSupportedException
    bool operator>=(const Value& other) const;

private:
    template <typename T> friend T extract(const Value& value);
    template <typename T> friend const T& detail::extractOrConvert(const Value& value, Value& holder);
    template <typename X> friend X* detail::heldHere(const Value& value);
    template <typename X> friend bool detail::holdsHere(const Value& value);
    template <typename X> friend X& detail::heldKnownHere(const Value& value);
    template <typename T> friend Value detail::boxHere(const T& datum);
    friend class detail::PointerReaderWriter;
    friend struct detail::PointerComparator;
    friend class registration::detail::PointerReinterpreter;

    struct TypeInline
    {};

    /// As Value(const T&), with T's Type looked up inline. Bytes copied
    /// first leave nothing to undo should the lookup fail, and the datum
    /// need not be kept over it.
    template <typename T>
    VLMKALIDOR_INLINE Value(const T& datum, TypeInline) : operations(&Held<T>::operations)
    {
        if constexpr (Held<T>::bitwise)
        {
            Held<T>::make(storage, datum);
            type = &detail::typeHere<T>();
        }
        else
        {
            type = &detail::typeHere<T>();
            Held<T>::make(storage, datum);
        }
    }

    /// The run-time type of the object pointed to: the most-derived class
    /// for a polymorphic one; null for a null pointer.
    template <typename T> static const Type* pointeeTypeOf(T* pointer)
    {
        if (pointer == nullptr)
            return nullptr;
        if constexpr (std::is_polymorphic<T>::value)
        {
            const std::type_info& dynamicClass = typeid(*pointer);
            if (dynamicClass != typeid(T))
                return &Reflection::getType(ExtendedTypeInfo(dynamicClass));
        }
        return &typeOf<std::remove_cv_t<T>>();
    }

    /// The characters before the first null one among the first `size`.
    template <typename C> static std::size_t textLength(const C* text, std::size_t size)
    {
        return static_cast<std::size_t>(std::find(text, text + size, C()) - text);
    }

    void check_empty() const
    {
        if (operations == nullptr)
            throw EmptyValueException();
    }

    /// The facts of a held pointer, or null when the Value holds none.
    const PointerFacts* heldPointerFacts() const;

    /// Moves what `source` holds through the table `held` (null: nothing)
    /// into `target`; `source` then holds nothing.
    static void relocate(const Operations* held, Storage& source, Storage& target) noexcept;

    /// Whether this Value holds an X described by this module's type
    /// information object: the common case, answered without comparing
    /// names. Only the address is compared, so that reading an X back never
    /// needs more of X than its layout (X may be abstract or not copyable).
    template <typename X> bool holdsLocally() const
    {
        // A built-in number made in this module has this module's table,
        // which tells it without a read of the table.
        if constexpr (detail::arithmeticCodeOf<X>() != 0)
        {
            if (operations == &Held<X>::operations)
                return true;
        }
        return operations != nullptr && operations->heldClass == &typeid(X);
    }

    /// Whether this Value holds an X, also when another module made it.
    template <typename X> bool holds() const
    {
        return holdsLocally<X>() || (operations != nullptr && *operations->heldClass == typeid(X));
    }

    /// The held X; only when this Value holds an X.
    template <typename X> X& held() const { return *Held<X>::object(storage); }

    /// extract<T> when holdsLocally does not answer: an X described by
    /// another module's type information, another type, or nothing.
    template <typename T> VLMKALIDOR_COLD static T extractElsewhere(const Value& value)
    {
        using X = std::remove_cv_t<std::remove_reference_t<T>>;
        value.check_empty();
        if constexpr (std::is_reference<T>::value)
        {
            if (value.holds<X>())
                return value.held<X>();
            // A reference into a converted temporary would dangle.
            throw TypeConversionException(value.getType().getExtendedTypeInfo(), extendedTypeOf<T>());
        }
        else
        {
            // Only a Value holding an X has X's Type, and comparing Types is
            // cheaper than comparing the names in the type information.
            const Type& target = typeOf<X>();
            if (value.type == &target)
                return value.held<X>();
            if constexpr (std::is_pointer<X>::value && std::is_object<std::remove_pointer_t<X>>::value)
            {
                // Up a chain of base classes only the address changes, so
                // no Value is made on the way.
                const void* address;
                if (value.addressAlong(target, address))
                    return static_cast<X>(const_cast<void*>(address));
            }
            if constexpr (detail::arithmeticCodeOf<X>() != 0)
            {
                // A number read from a held string's text, made without a
                // Value in between.
                X number{};
                if (value.numberFromString(target, detail::arithmeticCodeOf<X>(), &number))
                    return number;
            }
            if constexpr (std::is_same<X, std::string>::value)
            {
                // An integer's digits, made without a Value in between.
                char digits[detail::decimalTextCapacity];
                if (const std::size_t length = value.decimalTextForString(target, digits))
                    return std::string(digits, length);
            }
            Value converted = value.tryConvertTo(target);
            // The converted object goes with the temporary, so it is moved out.
            if (converted.type == &target)
                return std::move(converted.held<X>());
            // What convertTo raises when no conversion applies.
            if (converted.isEmpty())
                throw TypeConversionException(value.getType().getExtendedTypeInfo(),
                                              target.getExtendedTypeInfo());
            // A converter that yields yet another type does not satisfy the request.
            throw TypeConversionException(converted.getType().getExtendedTypeInfo(), extendedTypeOf<T>());
        }
    }

    /// What tryConvertTo(target) gives for a held pointer, `target` being a
    /// pointer type, when the route there is known and each of its steps
    /// only moves the address (to a base class, or to const): that address
    /// in `address`, and true; false on any other route or before the route
    /// is known.
    bool addressAlong(const Type& target, const void*& address) const;

    /// The address that extract<P> reads, P being the pointer type of
    /// `form`: that of a held P, else that of this Value converted to P.
    const void* addressAs(const detail::PointerForm& form) const;
    /// The address that extract<const P&> reads, `target` being P's Type:
    /// that of a held P only.
    const void* heldAddressAs(const Type& target) const;
    /// The address that detail::extractOrConvert<P> reads, `target` being
    /// P's Type: that of a held P, else that of this Value converted by
    /// convertTo.
    const void* addressOrConvertedAs(const Type& target) const;
    /// The address of a held pointer, kept at the start of the storage.
    const void* heldAddress() const
    {
        const void* address;
        std::memcpy(&address, storage.bytes, sizeof address);
        return address;
    }

    /// What tryConvertTo(target) gives, `target` being the std::string type,
    /// when the route there is the library's decimal text of a built-in
    /// integer or bool: that text in `digits`, and its length; 0 on any other
    /// route or before the route is known.
    std::size_t decimalTextForString(const Type& target, char (&digits)[detail::decimalTextCapacity]) const;

    /// What tryConvertTo(target) gives, `target` being the type of the
    /// built-in arithmetic type whose code (detail::arithmeticCodeOf) is
    /// `arithmetic`, when the route there is the library's own reading of a
    /// std::string's text: the number read into `number`, which points to
    /// an object of that type, and true. False on any other route, before
    /// the route is known, and when the text does not read as such a number:
    /// tryConvertTo decides then.
    bool numberFromString(const Type& target, unsigned char arithmetic, void* number) const;

    template <typename X, typename Y> static bool numberIn(const Storage& storage, X& converted)
    {
        return detail::numberAs(*Held<Y>::object(storage), converted);
    }

    /// Whether this Value holds a number of a built-in arithmetic type that
    /// converts to another one as the number itself, without a route: true
    /// while no registered converter can come first.
    bool holdsDirectlyConvertedNumber() const
    {
        return operations != nullptr && operations->arithmetic != 0 &&
               detail::numbersConvertDirectly.load(std::memory_order_acquire);
    }

    /// The held number, of a built-in arithmetic type, converted to the
    /// arithmetic type X as a number, as tryConvertTo converts it.
    /// @throws TypeConversionException when X does not hold it
    template <typename X, typename... Y> X heldNumberAs(detail::TypeList<Y...>) const
    {
        using Conversion = bool (*)(const Storage& storage, X& converted);
        static constexpr Conversion conversions[] = {&numberIn<X, Y>...};
        X converted{};
        bool held;
        // int and double, the numbers boxed most often, convert inline.
        switch (operations->arithmetic)
        {
        case detail::arithmeticCodeOf<int>():
            held = numberIn<X, int>(storage, converted);
            break;
        case detail::arithmeticCodeOf<double>():
            held = numberIn<X, double>(storage, converted);
            break;
        default:
            held = conversions[operations->arithmetic - 1](storage, converted);
            break;
        }
        if (!held)
            throwNumberNotHeld(extendedTypeOf<X>());
        return converted;
    }

    /// What convertTo raises for a number that the target does not hold.
    [[noreturn]] VLMKALIDOR_COLD void throwNumberNotHeld(const ExtendedTypeInfo& target) const
    {
        throw TypeConversionException(getType().getExtendedTypeInfo(), target);
    }

    Storage storage;
    /// Null exactly when the Value is empty.
    const Operations* operations;
    const Type* type;
};

/// Reads the held object back as a copy (X), a reference (X&) or a const
/// reference (const X&). A copy is converted from another held type as
/// convertTo converts it (a number of a built-in arithmetic type to another
/// such type as the number itself); a reference is only given into the
/// Value's own object.
/// @tparam T X, X& or const X&.
/// @param value the Value read
/// @return the held or converted object, or a reference to the held one
/// @throws EmptyValueException for an empty Value,
///         TypeConversionException when the held type cannot serve T.
template <typename T> inline T extract(const Value& value)
{
    static_assert(!std::is_rvalue_reference<T>::value, "extract<T>: rvalue references are not supported");
    using X = std::remove_cv_t<std::remove_reference_t<T>>;
    // A number made in this module is told by one comparison of its table,
    // tested alone so that the read falls straight through.
    if constexpr (detail::arithmeticCodeOf<X>() != 0)
    {
        if (VLMKALIDOR_LIKELY(value.operations == &Value::Held<X>::operations))
            return value.held<X>();
    }
    if (VLMKALIDOR_LIKELY(value.holdsLocally<X>()))
        return value.held<X>();
    if constexpr (!std::is_reference<T>::value && detail::arithmeticCodeOf<X>() != 0)
    {
        if (value.holdsDirectlyConvertedNumber())
            return value.heldNumberAs<X>(detail::ArithmeticTypes());
    }
    return Value::extractElsewhere<T>(value);
}

namespace detail {

/// The held X, as extract<X&> reaches it, when the Value holds an X
/// described by this module's type information: the common case, answered
/// inline with one comparison. Null otherwise, which says nothing about
/// what extract<X&> would do.
template <typename X> VLMKALIDOR_INLINE X* heldHere(const Value& value)
{
    return value.holdsLocally<X>() ? &value.held<X>() : nullptr;
}

/// Whether the Value holds an X made in this module, for a fast path that
/// leaves every other case to the general one: a built-in number or a
/// pointer is told by its table alone, as heldHere tells it first. A
/// trivially copyable X is tried by its table first too, which needs no
/// more of X than its layout, as its table names no function.
template <typename X> VLMKALIDOR_INLINE bool holdsHere(const Value& value)
{
    if constexpr (detail::arithmeticCodeOf<X>() != 0 || std::is_pointer<X>::value)
        return value.operations == &Value::Held<X>::operations;
    else if constexpr (std::is_trivially_copyable<X>::value)
        return value.operations == &Value::Held<X>::operations || value.holdsLocally<X>();
    else
        return value.holdsLocally<X>();
}

/// The held X; only where holdsHere<X> said so.
template <typename X> VLMKALIDOR_INLINE X& heldKnownHere(const Value& value)
{
    return value.held<X>();
}

/// Value(datum), inline with the lookup of T's Type, for the fast path of a
/// call; T is neither a pointer nor a Value.
template <typename T> VLMKALIDOR_INLINE Value boxHere(const T& datum)
{
    static_assert(!std::is_pointer<T>::value && !std::is_same<T, Value>::value,
                  "boxHere boxes what Value(const T&) boxes");
    return Value(datum, Value::TypeInline());
}

/// The held T by const reference; an operand of another type is converted
/// into `holder`, which keeps it alive for as long as the reference is used.
template <typename T> const T& extractOrConvert(const Value& value, Value& holder)
{
    using X = std::remove_cv_t<T>;
    if (value.holdsLocally<X>())
        return value.held<X>();
    value.check_empty();
    const Type& target = typeOf<X>();
    if (value.type == &target)
        return value.held<X>();
    Value converted = value.convertTo(target);
    holder.swap(converted);
    return extract<const T&>(holder);
}

} // namespace detail

} // namespace vlmKalidor

#endif
