#ifndef VLMKALIDOR_REGISTRATION_ENUMREADERWRITER_H
#define VLMKALIDOR_REGISTRATION_ENUMREADERWRITER_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <algorithm>
#include <charconv>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <system_error>
#include <type_traits>

namespace vlmKalidor {

namespace detail {

/// The number of an enumeration value, widened so that it prints as a
/// number whatever E's underlying type (a char type would print as a
/// character) and compares with the int keys of the labels.
template <typename E>
using EnumNumber =
    std::conditional_t<std::is_signed<std::underlying_type_t<E>>::value, long long, unsigned long long>;

template <typename E> EnumNumber<E> enumNumber(E value)
{
    return static_cast<EnumNumber<E>>(static_cast<std::underlying_type_t<E>>(value));
}

/// Whether an enumeration number has an int of its own, so that it can
/// carry a label.
template <typename Number> bool fitsInt(Number number)
{
    if constexpr (std::is_signed<Number>::value)
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
    else
        return number <= static_cast<unsigned>(std::numeric_limits<int>::max());
}

/// Whether every value of E's underlying type is a value of E: true when E
/// has a fixed underlying type (scoped, or declared with one), the only
/// enumerations that can be list-initialised from that type.
template <typename E, typename = void> struct HasFixedUnderlyingType : std::false_type
{};

template <typename E>
struct HasFixedUnderlyingType<E, std::void_t<decltype(E{std::underlying_type_t<E>{}})>> : std::true_type
{};

/// Whether `number` is a value of an enumeration without a fixed underlying
/// type whose enumerators include the labelled ones. Such an enumeration
/// holds only the values of the smallest bit-field that holds all its
/// enumerators; any other number stored in it is undefined behaviour.
/// Values beyond the labelled enumerators are refused, which is safe.
inline bool withinLabelledBits(long long number, const std::map<int, std::string>& labels)
{
    long long lowest = 0;
    long long highest = 0;
    if (!labels.empty())
    {
        lowest = std::min<long long>(0, labels.begin()->first);
        highest = std::max<long long>(0, labels.rbegin()->first);
    }
    // The largest value of the bit-field's magnitude bits: 2^k - 1, at least 1.
    const long long magnitude = std::max(highest, -lowest - 1);
    long long mask = 1;
    while (mask < magnitude)
        mask = mask * 2 + 1;
    if (lowest < 0)
        return number >= -mask - 1 && number <= mask;
    return number >= 0 && number <= mask;
}

} // namespace detail

/// Text and binary streaming of an enumeration E whose labels are
/// registered on its type. Writing gives the label of the value, or the
/// number when the options ask for numeric output or the value has no
/// label. Reading takes one word, a label or a number that E can hold (any
/// number of its fixed underlying type; for an enumeration without one, a
/// number within the bits of its labelled values); any other word, and a
/// byte form of a number E cannot hold, sets the stream's fail state and
/// leaves the Value as it was.
template <typename E> class VLMKALIDOR_TEMPLATE_API EnumReaderWriter : public ReaderWriter
{
    static_assert(std::is_enum<E>::value, "EnumReaderWriter<E> needs an enumeration type");

    using Underlying = std::underlying_type_t<E>;
    using Number = detail::EnumNumber<E>;

public:
    using ReaderWriter::readText;
    using ReaderWriter::writeText;

    std::ostream& writeText(std::ostream& stream, const Value& value, const Options* options) const override
    {
        const Number number = detail::enumNumber(extract<E>(value));
        if ((options == nullptr || !options->getNumericOutput()) && detail::fitsInt(number))
        {
            const Type::EnumLabelMap& labels = labelsOfE();
            const auto label = labels.find(static_cast<int>(number));
            if (label != labels.end())
                return stream << label->second;
        }
        return stream << number;
    }

    std::istream& readText(std::istream& stream, Value& value, const Options*) const override
    {
        std::string word;
        if (!(stream >> word))
            return stream;
        Underlying number{};
        int labelled = 0;
        if (readNumber(word, number))
            detail::heldForReading<E>(value) = static_cast<E>(number);
        else if (readLabel(word, labelled))
            detail::heldForReading<E>(value) = static_cast<E>(labelled);
        else
            stream.setstate(std::ios::failbit);
        return stream;
    }

    std::ostream& writeBinary(std::ostream& stream, const Value& value, const Options*) const override
    {
        return detail::writeHeldBinary<E>(stream, value);
    }

    std::istream& readBinary(std::istream& stream, Value& value, const Options*) const override
    {
        if constexpr (detail::HasFixedUnderlyingType<E>::value)
        {
            return detail::readHeldBinary<E>(stream, value);
        }
        else
        {
            Underlying number{};
            detail::BinaryForm<Underlying>::read(stream, number);
            if (!stream)
                return stream;
            if (holds(number))
                detail::heldForReading<E>(value) = static_cast<E>(number);
            else
                stream.setstate(std::ios::failbit);
            return stream;
        }
    }

private:
    static const Type::EnumLabelMap& labelsOfE() { return typeOf<E>().getEnumLabels(); }

    /// True when the whole word is a decimal number that E's underlying
    /// type holds; a larger one would wrap into another value.
    static bool readNumber(const std::string& word, Underlying& number)
    {
        const char* end = word.data() + word.size();
        Number read = 0;
        const std::from_chars_result result = std::from_chars(word.data(), end, read);
        if (result.ec != std::errc() || result.ptr != end)
            return false;
        if (read < static_cast<Number>(std::numeric_limits<Underlying>::min()) ||
            read > static_cast<Number>(std::numeric_limits<Underlying>::max()))
            return false;
        number = static_cast<Underlying>(read);
        return holds(number);
    }

    /// Whether E can hold the number: any number of a fixed underlying type.
    static bool holds(Underlying number)
    {
        if constexpr (detail::HasFixedUnderlyingType<E>::value)
        {
            (void)number;
            return true;
        }
        else
        {
            const Number wide = static_cast<Number>(number);
            if (!detail::fitsInt(wide))
                return false;
            return detail::withinLabelledBits(static_cast<long long>(wide), labelsOfE());
        }
    }

    static bool readLabel(const std::string& word, int& number)
    {
        for (const auto& label : labelsOfE())
        {
            if (label.second == word)
            {
                number = label.first;
                return true;
            }
        }
        return false;
    }
};

} // namespace vlmKalidor

#endif
