#ifndef VLMKALIDOR_REGISTRATION_ENUMREADERWRITER_H
#define VLMKALIDOR_REGISTRATION_ENUMREADERWRITER_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/ReaderWriter.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <charconv>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>
#include <type_traits>

namespace vlmKalidor {

/// Text and binary streaming of an enumeration E whose labels are
/// registered on its type. Writing gives the label of the value, or the
/// number when the options ask for numeric output or the value has no
/// label. Reading takes one word, a label or a number; any other word sets
/// the stream's fail state and leaves the Value as it was.
template <typename E> class VLMKALIDOR_TEMPLATE_API EnumReaderWriter : public ReaderWriter
{
    static_assert(std::is_enum<E>::value, "EnumReaderWriter<E> needs an enumeration type");

public:
    using ReaderWriter::readText;
    using ReaderWriter::writeText;

    std::ostream& writeText(std::ostream& stream, const Value& value, const Options* options) const override
    {
        const int number = static_cast<int>(extract<E>(value));
        if (options == nullptr || !options->getNumericOutput())
        {
            const Type::EnumLabelMap& labels = labelsOfE();
            const auto label = labels.find(number);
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
        int number = 0;
        if (readNumber(word, number) || readLabel(word, number))
            detail::heldForReading<E>(value) = static_cast<E>(number);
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
        return detail::readHeldBinary<E>(stream, value);
    }

private:
    static const Type::EnumLabelMap& labelsOfE() { return typeOf<E>().getEnumLabels(); }

    /// True when the whole word is a decimal int.
    static bool readNumber(const std::string& word, int& number)
    {
        const char* end = word.data() + word.size();
        const std::from_chars_result read = std::from_chars(word.data(), end, number);
        return read.ec == std::errc() && read.ptr == end;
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
