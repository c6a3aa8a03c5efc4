#ifndef VLMKALIDOR_VALUE_H
#define VLMKALIDOR_VALUE_H

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>

#include <string>
#include <type_traits>
#include <typeinfo>

namespace vlmKalidor {

template <typename T>
T extract(const Value& value);

namespace detail {
template <typename T>
const T& extractOrConvert(const Value& value, Value& holder);
}

/// A type-erased value: holds a private copy of one object, or one pointer,
/// together with the registered `Type` of what it holds.
///
/// The held object lives in a box that also offers a reference view and a
/// const-reference view of it, so `extract<T>`, `extract<T&>` and
/// `extract<const T&>` all read it without conversion. A Value never holds a
/// reference; copies are deep.
class VLMKALIDOR_API Value
{
public:
    /// One view of the held object.
    class VLMKALIDOR_API Instance_base
    {
    public:
        virtual Instance_base* duplicate() const = 0;
        virtual ~Instance_base();
    };

    /// Stores a T: the object itself for a plain T, a reference into the
    /// value view of the same box for T& and const T&.
    template <typename T>
    class VLMKALIDOR_TEMPLATE_API Instance final : public Instance_base
    {
    public:
        explicit Instance(const T& datum) : stored(datum) {}
        Instance_base* duplicate() const override { return new Instance(stored); }

        T stored;
    };

    /// Owns the value view and the two reference views of one held object.
    class VLMKALIDOR_API Instance_box_base
    {
    public:
        virtual ~Instance_box_base();
        /// A new box of the same class holding a copy of the held object.
        virtual Instance_box_base* duplicate() const = 0;
        virtual const Type& heldType() const = 0;
        virtual const Type* heldPointeeType() const;
        virtual bool holdsNullPointer() const = 0;

        /// The first view (value, reference, const reference) whose dynamic
        /// class is exactly `instanceClass`, or null.
        Instance_base* findInstance(const std::type_info& instanceClass) const;

        Instance_box_base(const Instance_box_base&) = delete;
        Instance_box_base& operator=(const Instance_box_base&) = delete;

    protected:
        Instance_box_base();

        /// Makes the value view from `datum` and the two reference views
        /// into it. A failure leaves the views made so far to the destructor.
        template <typename X>
        void makeViews(const X& datum)
        {
            auto* held = new Instance<X>(datum);
            valueInstance = held;
            referenceInstance = new Instance<X&>(held->stored);
            constReferenceInstance = new Instance<const X&>(held->stored);
        }

        /// Makes this box's views from a copy of `source`'s held object.
        template <typename X>
        void copyViews(const Instance_box_base& source)
        {
            makeViews<X>(static_cast<const Instance<X>*>(source.valueInstance)->stored);
        }

        Instance_base* valueInstance;
        Instance_base* referenceInstance;
        Instance_base* constReferenceInstance;
    };

    /// Box of a non-pointer T, and of void* and const void*.
    template <typename T>
    class VLMKALIDOR_TEMPLATE_API Instance_box final : public Instance_box_base
    {
    public:
        Instance_box(const T& datum, bool nullPointer) : nullPointerFlag(nullPointer)
        {
            makeViews<T>(datum);
        }
        Instance_box() : nullPointerFlag(false) {}

        Instance_box_base* duplicate() const override
        {
            auto* copy = new Instance_box();
            try
            {
                copy->template copyViews<T>(*this);
            }
            catch (...)
            {
                delete copy;
                throw;
            }
            copy->nullPointerFlag = nullPointerFlag;
            return copy;
        }
        const Type& heldType() const override { return Reflection::getType(extendedTypeOf<T>()); }
        bool holdsNullPointer() const override { return nullPointerFlag; }

    private:
        bool nullPointerFlag;
    };

    /// Box of a typed pointer T* (T not void); it also knows the run-time
    /// type of the object pointed to.
    template <typename P>
    class Ptr_instance_box;

    template <typename T>
    class VLMKALIDOR_TEMPLATE_API Ptr_instance_box<T*> final : public Instance_box_base
    {
    public:
        explicit Ptr_instance_box(T* datum) { makeViews<T*>(datum); }
        Ptr_instance_box() = default;

        Instance_box_base* duplicate() const override
        {
            auto* copy = new Ptr_instance_box();
            try
            {
                copy->template copyViews<T*>(*this);
            }
            catch (...)
            {
                delete copy;
                throw;
            }
            return copy;
        }
        const Type& heldType() const override { return Reflection::getType(extendedTypeOf<T*>()); }
        const Type* heldPointeeType() const override
        {
            T* pointer = held();
            if (pointer == nullptr)
                return nullptr;
            return &Reflection::getType(ExtendedTypeInfo(typeid(*pointer)));
        }
        bool holdsNullPointer() const override { return held() == nullptr; }

    private:
        T* held() const { return static_cast<const Instance<T*>*>(valueInstance)->stored; }
    };

    /// An empty Value; its type is the void type.
    Value();
    Value(const Value& other);
    Value(void* pointer);
    Value(const void* pointer);

    template <typename T>
    Value(const T& datum) : Value(AdoptBox(), new Instance_box<T>(datum, false))
    {
        type = &box->heldType();
    }

    template <typename T>
    Value(T* pointer) : Value(AdoptBox(), new Ptr_instance_box<T*>(pointer))
    {
        type = &box->heldType();
        pointeeType = box->heldPointeeType();
    }

    ~Value();

    Value& operator=(const Value& other);
    void swap(Value& other);

    /// The type of the held value; for a pointer the pointer type.
    const Type& getType() const;
    /// For a non-null typed pointer the type of the object pointed to,
    /// otherwise getType().
    const Type& getInstanceType() const;
    bool isTypedPointer() const;
    bool isEmpty() const;
    /// @throws EmptyValueException for an empty Value.
    bool isNullPointer() const;

    /// The text form through the type's reader-writer.
    /// @throws EmptyValueException, StreamingNotSupportedException, StreamWriteErrorException
    std::string toString() const;
    std::wstring toWString() const;

    /// The value converted to `target`, or an empty Value when no conversion applies.
    Value tryConvertTo(const Type& target) const;
    /// @throws TypeConversionException when no conversion applies.
    Value convertTo(const Type& target) const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const;
    bool operator<(const Value& other) const;
    bool operator<=(const Value& other) const;
    bool operator>(const Value& other) const;
    bool operator>=(const Value& other) const;

private:
    template <typename T>
    friend T extract(const Value& value);
    template <typename T>
    friend const T& detail::extractOrConvert(const Value& value, Value& holder);

    struct AdoptBox
    {
    };

    /// Takes ownership of `adopted`. The public constructors delegate here
    /// and look up the types in their own bodies, so that a failing lookup
    /// runs the destructor, which frees the box.
    Value(AdoptBox, Instance_box_base* adopted) noexcept : box(adopted), type(nullptr), pointeeType(nullptr) {}

    void check_empty() const;

    /// The datum of the view of class Instance<S>, or null when this Value
    /// holds another type.
    template <typename S>
    std::remove_reference_t<S>* findStored() const
    {
        auto* view = box->findInstance(typeid(Instance<S>));
        return view != nullptr ? &static_cast<Instance<S>*>(view)->stored : nullptr;
    }

    Instance_box_base* box;
    const Type* type;
    const Type* pointeeType;
};

/// Reads the held object back as a copy (X), a reference (X&) or a const
/// reference (const X&). A copy is converted from another held type with
/// convertTo; a reference is only given into the Value's own object.
/// @throws EmptyValueException for an empty Value,
///         TypeConversionException when the held type cannot serve T.
template <typename T>
T extract(const Value& value)
{
    static_assert(!std::is_reference<T>::value || !std::is_rvalue_reference<T>::value,
                  "extract<T>: rvalue references are not supported");
    value.check_empty();
    using Stored = std::conditional_t<std::is_reference<T>::value, T, std::remove_cv_t<T>>;
    if (auto* stored = value.findStored<Stored>())
        return *stored;

    const ExtendedTypeInfo target = extendedTypeOf<T>();
    if constexpr (std::is_reference<T>::value)
    {
        // A reference into a converted temporary would dangle.
        throw TypeConversionException(value.getType().getExtendedTypeInfo(), target);
    }
    else
    {
        const Value converted = value.convertTo(Reflection::getType(target));
        if (auto* stored = converted.findStored<Stored>())
            return *stored;
        // A converter that yields yet another type does not satisfy the request.
        throw TypeConversionException(converted.getType().getExtendedTypeInfo(), target);
    }
}

namespace detail {

/// The held T by const reference; an operand of another type is converted
/// into `holder`, which keeps it alive for as long as the reference is used.
template <typename T>
const T& extractOrConvert(const Value& value, Value& holder)
{
    value.check_empty();
    if (auto* stored = value.findStored<const T&>())
        return *stored;
    holder = value.convertTo(Reflection::getType(extendedTypeOf<T>()));
    return extract<const T&>(holder);
}

} // namespace detail

} // namespace vlmKalidor

#endif
