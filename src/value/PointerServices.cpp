// The constructor, reader-writer, comparator and reinterpreting converters
// that every registered pointer type gets, and the reads of a held address
// they share. They work on addresses alone, whatever the pointer type, so
// that a module registering a class does not compile them again for each of
// its pointers.

#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/BaseConverters.h>

#include <functional>
#include <istream>
#include <ostream>

namespace vlmKalidor {

const void* Value::addressAs(const detail::PointerForm& form) const
{
    check_empty();
    const Type& target = form.type();
    if (type == &target)
        return heldAddress();
    const void* address;
    if (form.pointsToObject && addressAlong(target, address))
        return address;
    const Value converted = tryConvertTo(target);
    if (converted.type == &target)
        return converted.heldAddress();
    // No conversion names this Value's type; a converter that gave another
    // type names that one.
    const Value& refused = converted.isEmpty() ? *this : converted;
    throw TypeConversionException(refused.getType().getExtendedTypeInfo(), target.getExtendedTypeInfo());
}

const void* Value::heldAddressAs(const Type& target) const
{
    check_empty();
    if (type == &target)
        return heldAddress();
    // As extract<const P&>, which never converts, since its reference into
    // a converted temporary would dangle.
    throw TypeConversionException(getType().getExtendedTypeInfo(),
                                  ExtendedTypeInfo(target.getExtendedTypeInfo().stdTypeInfo(), true, true));
}

const void* Value::addressOrConvertedAs(const Type& target) const
{
    check_empty();
    if (type == &target)
        return heldAddress();
    return convertTo(target).heldAddressAs(target);
}

namespace detail {

NullPointerConstructor::NullPointerConstructor(const Type& pointerType, const PointerForm& form)
    : ConstructorInfo(pointerType, ParameterList(), "", ""), form(&form)
{}

Value NullPointerConstructor::instantiate(ValueList&) const
{
    return form->box(nullptr);
}

std::ostream& PointerReaderWriter::writeText(std::ostream& stream, const Value& value, const Options*) const
{
    stream << value.addressAs(*form);
    return stream;
}

std::istream& PointerReaderWriter::readText(std::istream& stream, Value& value, const Options*) const
{
    void* address = nullptr;
    stream >> address;
    value = form->box(address);
    return stream;
}

std::ostream& PointerReaderWriter::writeBinary(std::ostream& stream, const Value& value, const Options*) const
{
    BinaryForm<const void*>::write(stream, value.heldAddressAs(form->type()));
    return stream;
}

std::istream& PointerReaderWriter::readBinary(std::istream& stream, Value& value, const Options*) const
{
    const void* address = nullptr;
    BinaryForm<const void*>::read(stream, address);
    value = form->box(address);
    return stream;
}

bool PointerComparator::equals(const Value& left, const Value& right) const
{
    const Type& target = form->type();
    const void* l = left.addressOrConvertedAs(target);
    return l == right.addressOrConvertedAs(target);
}

bool PointerComparator::lessOrEqual(const Value& left, const Value& right) const
{
    const Type& target = form->type();
    const void* l = left.addressOrConvertedAs(target);
    return !std::less<const void*>()(right.addressOrConvertedAs(target), l);
}

} // namespace detail

namespace registration::detail {

PointerReinterpreter::PointerReinterpreter(const vlmKalidor::detail::PointerForm& from,
                                           const vlmKalidor::detail::PointerForm& to) noexcept
    : from(&from), to(&to)
{}

CastType PointerReinterpreter::castType() const
{
    return CAST_REINTERPRET;
}

Value PointerReinterpreter::apply(const Value& source) const
{
    return to->box(source.addressAs(*from));
}

} // namespace registration::detail

} // namespace vlmKalidor
