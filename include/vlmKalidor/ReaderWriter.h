#ifndef VLMKALIDOR_READERWRITER_H
#define VLMKALIDOR_READERWRITER_H

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/PointerForm.h>
#include <vlmKalidor/Value.h>

#include <cstddef>
#include <cstring>
#include <ios>
#include <istream>
#include <locale>
#include <ostream>
#include <string>
#include <type_traits>

/// @file
/// The reader-writers that print Values as text, parse them back, and copy
/// them to and from byte streams.

namespace vlmKalidor {

/// Prints a Value of one type to text, parses it back, and copies it to and
/// from byte streams. Every operation not overridden throws
/// StreamingNotSupportedException naming the Value's type. Parse failures
/// are not exceptions: they leave the stream's fail state set.
class VLMKALIDOR_API ReaderWriter
{
public:
    /// Hints for writers; `numericOutput` asks an enumeration writer for the
    /// number rather than the label.
    class VLMKALIDOR_API Options
    {
    public:
        /// Labels, not numbers.
        Options();
        /// Options may be subclassed for writers of other types.
        virtual ~Options();

        /// @return Whether an enumeration is written as its number.
        bool getNumericOutput() const;
        /// @param numericOutput Whether an enumeration is written as its number.
        void setNumericOutput(bool numericOutput);

    private:
        bool numericOutput;
    };

    /// Writes through the narrow writeText, widening each character; a failed
    /// narrow write also fails `stream`. The narrow text is written with the
    /// locale, format flags and precision of `stream`.
    /// @param stream the stream written to
    /// @param value the value written
    /// @param options hints for the narrow writer; may be null
    /// @return `stream`
    /// @throws what the narrow writeText raises
    virtual std::wostream& writeText(std::wostream& stream, const Value& value, const Options* options) const;
    /// Writes the value as text.
    /// @param stream The stream written to.
    /// @param value A Value of the reader-writer's type.
    /// @param options Writing hints, or null.
    /// @return `stream`.
    /// @throws StreamingNotSupportedException unless overridden.
    virtual std::ostream& writeText(std::ostream& stream, const Value& value, const Options* options) const;
    /// Parses a value from wide text; a failure sets the stream's fail state.
    /// @param stream The stream read from.
    /// @param value Receives the value read.
    /// @param options Reading hints, or null.
    /// @return `stream`.
    /// @throws StreamingNotSupportedException unless overridden.
    virtual std::wistream& readText(std::wistream& stream, Value& value, const Options* options) const;
    /// Parses a value from text; a failure sets the stream's fail state.
    /// @param stream The stream read from.
    /// @param value Receives the value read.
    /// @param options Reading hints, or null.
    /// @return `stream`.
    /// @throws StreamingNotSupportedException unless overridden.
    virtual std::istream& readText(std::istream& stream, Value& value, const Options* options) const;
    /// Copies the value to a byte stream.
    /// @param stream The stream written to.
    /// @param value A Value of the reader-writer's type.
    /// @param options Writing hints, or null.
    /// @return `stream`.
    /// @throws StreamingNotSupportedException unless overridden.
    virtual std::ostream& writeBinary(std::ostream& stream, const Value& value, const Options* options) const;
    /// Reads a value from a byte stream; a short read sets the stream's fail
    /// state and leaves the value as it was.
    /// @param stream The stream read from.
    /// @param value Receives the value read.
    /// @param options Reading hints, or null.
    /// @return `stream`.
    /// @throws StreamingNotSupportedException unless overridden.
    virtual std::istream& readBinary(std::istream& stream, Value& value, const Options* options) const;
    /// The type that owns the reader-writer deletes it through this base.
    virtual ~ReaderWriter();
};

namespace detail {

/// Binary form of std::string and std::wstring: a 64-bit count of
/// characters in machine byte order, then the characters as stored.
VLMKALIDOR_API void writeBinaryString(std::ostream& stream, const std::string& text);
VLMKALIDOR_API void writeBinaryString(std::ostream& stream, const std::wstring& text);
/// Reads what writeBinaryString wrote. The target changes only on success;
/// a short stream fails without allocating the claimed count up front.
VLMKALIDOR_API void readBinaryString(std::istream& stream, std::string& text);
VLMKALIDOR_API void readBinaryString(std::istream& stream, std::wstring& text);

/// The byte form of a T: its object representation for trivially copyable
/// types, a counted string for the two string types.
template <typename T, typename = void> struct BinaryForm
{
    static constexpr bool supported = std::is_trivially_copyable<T>::value;

    static void write(std::ostream& stream, const T& datum)
    {
        stream.write(reinterpret_cast<const char*>(&datum), sizeof(T));
    }

    /// Reads all bytes before touching `datum`, so a short read leaves it as
    /// it was; a bool accepts only the representations of false and true.
    static void read(std::istream& stream, T& datum)
    {
        alignas(T) char bytes[sizeof(T)];
        if (!stream.read(bytes, sizeof(T)))
            return;
        if constexpr (std::is_same<T, bool>::value)
        {
            if (bytes[0] != 0 && bytes[0] != 1)
            {
                stream.setstate(std::ios::failbit);
                return;
            }
        }
        std::memcpy(&datum, bytes, sizeof(T));
    }
};

template <typename C>
struct BinaryForm<std::basic_string<C>,
                  std::enable_if_t<std::is_same<C, char>::value || std::is_same<C, wchar_t>::value>>
{
    static constexpr bool supported = true;
    static void write(std::ostream& stream, const std::basic_string<C>& text)
    {
        writeBinaryString(stream, text);
    }
    static void read(std::istream& stream, std::basic_string<C>& text) { readBinaryString(stream, text); }
};

/// The held T by reference for an in-place read; an empty Value first
/// receives a value-initialised T.
template <typename T> T& heldForReading(Value& value)
{
    if (value.isEmpty())
        value = Value(T());
    return extract<T&>(value);
}

template <typename T> std::ostream& writeHeldBinary(std::ostream& stream, const Value& value)
{
    if constexpr (BinaryForm<T>::supported)
        BinaryForm<T>::write(stream, extract<const T&>(value));
    else
        throw StreamingNotSupportedException(StreamingNotSupportedException::SO_WRITE_BINARY,
                                             value.getType().getExtendedTypeInfo());
    return stream;
}

template <typename T> std::istream& readHeldBinary(std::istream& stream, Value& value)
{
    if constexpr (BinaryForm<T>::supported)
        BinaryForm<T>::read(stream, heldForReading<T>(value));
    else
        throw StreamingNotSupportedException(StreamingNotSupportedException::SO_READ_BINARY,
                                             value.getType().getExtendedTypeInfo());
    return stream;
}

/// Reads a bool in either of its text forms, chosen by the first character
/// after white space: a number (1 or 0) when it is a digit or a sign,
/// otherwise a word of the stream's locale ("true" or "false" in the classic
/// one). The stream's format flags are as they were afterwards.
/// @param stream the stream read from; its fail state tells a failed read
/// @param datum receives the value read
/// @return `stream`
template <typename CharT, typename Traits>
std::basic_istream<CharT, Traits>& readEitherBoolForm(std::basic_istream<CharT, Traits>& stream, bool& datum)
{
    const std::ios_base::fmtflags flags = stream.flags();
    if ((flags & std::ios_base::skipws) != 0)
        stream >> std::ws;
    const typename Traits::int_type next = stream.peek();
    bool numeric = Traits::eq_int_type(next, Traits::eof());
    if (!numeric)
    {
        const CharT c = Traits::to_char_type(next);
        numeric = std::use_facet<std::ctype<CharT>>(stream.getloc()).is(std::ctype_base::digit, c) ||
                  Traits::eq(c, stream.widen('+')) || Traits::eq(c, stream.widen('-'));
    }
    stream.setf(numeric ? std::ios_base::fmtflags() : std::ios_base::boolalpha, std::ios_base::boolalpha);
    try
    {
        stream >> datum;
    }
    catch (...)
    {
        stream.flags(flags);
        throw;
    }
    stream.flags(flags);
    return stream;
}

/// Text streaming of a T with its standard stream operators on streams of
/// CharT, and its byte form: the body of StdReaderWriter and
/// StdWReaderWriter. A bool reads both of its text forms.
template <typename T, typename CharT>
class VLMKALIDOR_TEMPLATE_API StreamOperatorReaderWriter : public ReaderWriter
{
public:
    using ReaderWriter::readText;
    using ReaderWriter::writeText;

    std::basic_ostream<CharT>& writeText(std::basic_ostream<CharT>& stream, const Value& value,
                                         const Options*) const override
    {
        stream << extract<T>(value);
        return stream;
    }
    /// Reads a T in place with the stream's own locale and flags; a bool in
    /// either text form (1 or 0, or the words of the stream's locale).
    /// @param stream the stream read from; a failed read sets its fail state
    /// @param value an empty Value, which first receives a value-initialised
    ///        T, or a Value holding a T
    /// @return `stream`
    /// @throws TypeConversionException when `value` holds another type
    std::basic_istream<CharT>& readText(std::basic_istream<CharT>& stream, Value& value,
                                        const Options*) const override
    {
        if constexpr (std::is_same<T, bool>::value)
            readEitherBoolForm(stream, heldForReading<T>(value));
        else
            stream >> heldForReading<T>(value);
        return stream;
    }
    std::ostream& writeBinary(std::ostream& stream, const Value& value, const Options*) const override
    {
        return writeHeldBinary<T>(stream, value);
    }
    std::istream& readBinary(std::istream& stream, Value& value, const Options*) const override
    {
        return readHeldBinary<T>(stream, value);
    }
};

} // namespace detail

/// Narrow text and binary streaming of a T with its standard stream
/// operators. Reads happen in place in the held T; binary and in-place
/// operations need a Value that is empty or holds exactly T
/// (TypeConversionException otherwise).
template <typename T>
class VLMKALIDOR_TEMPLATE_API StdReaderWriter : public detail::StreamOperatorReaderWriter<T, char>
{};

/// Wide text and binary streaming of a T (wchar_t, std::wstring, ...).
template <typename T>
class VLMKALIDOR_TEMPLATE_API StdWReaderWriter : public detail::StreamOperatorReaderWriter<T, wchar_t>
{};

namespace detail {

/// Streaming of the pointer type of a PointerForm as an address: what every
/// PtrReaderWriter does, in the library's code.
class VLMKALIDOR_API PointerReaderWriter : public ReaderWriter
{
public:
    using ReaderWriter::readText;
    using ReaderWriter::writeText;

    /// @param form The pointer type's form; it outlives the reader-writer.
    explicit PointerReaderWriter(const PointerForm& form) : form(&form) {}

    std::ostream& writeText(std::ostream& stream, const Value& value, const Options* options) const override;
    std::istream& readText(std::istream& stream, Value& value, const Options* options) const override;
    std::ostream& writeBinary(std::ostream& stream, const Value& value,
                              const Options* options) const override;
    std::istream& readBinary(std::istream& stream, Value& value, const Options* options) const override;

private:
    const PointerForm* form;
};

} // namespace detail

/// Streaming of a pointer type as an address. Reads always replace the
/// Value with a new one holding the address read.
template <typename T> class VLMKALIDOR_TEMPLATE_API PtrReaderWriter : public detail::PointerReaderWriter
{
    static_assert(std::is_pointer<T>::value, "PtrReaderWriter<T> needs a pointer type T");

public:
    PtrReaderWriter() : detail::PointerReaderWriter(detail::pointerFormOf<T>) {}
};

} // namespace vlmKalidor

#endif
