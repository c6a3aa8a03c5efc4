#ifndef VLMKALIDOR_REGISTRATION_ENUMREFLECTOR_H
#define VLMKALIDOR_REGISTRATION_ENUMREFLECTOR_H

#include <vlmKalidor/Comparator.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/registration/EnumReaderWriter.h>

#include <cctype>
#include <charconv>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

/// @file
/// The reflector and builder of enumerations.

namespace vlmKalidor {
namespace registration {

/// Describes an enumeration: its labels, attributes and help.
/// @tparam E The enumeration.
template <typename E> class EnumBuilder
{
public:
    /// Made by EnumReflector, which hands it to the registration function.
    /// @param reflector The reflector registering E.
    explicit EnumBuilder(Reflector<E>& reflector) : reflector(reflector) {}

    EnumBuilder(const EnumBuilder&) = delete;
    EnumBuilder& operator=(const EnumBuilder&) = delete;

    /// The label of one value. Labels are read back as single words, so a
    /// label must be a non-empty word without blanks that does not read as
    /// a number and that no other value has; the labelled value must fit an
    /// int, as the labels of a type are keyed by int.
    /// @param value the labelled value.
    /// @param label its text.
    /// @return this builder.
    /// @throws std::invalid_argument for a label that breaks these rules.
    EnumBuilder& label(E value, const std::string& label)
    {
        checkLabel(label);
        const auto number = vlmKalidor::detail::enumNumber(value);
        if (!vlmKalidor::detail::fitsInt(number))
            throw std::invalid_argument("enumeration `" + reflector.getDescribedType().getQualifiedName() +
                                        "': the value " + std::to_string(number) + " of label `" + label +
                                        "' does not fit an int");
        for (const auto& existing : reflector.getDescribedType().getEnumLabels())
        {
            // A second value under the same text would read back as the first.
            if (existing.second == label && existing.first != static_cast<int>(number))
                throw std::invalid_argument("enumeration `" +
                                            reflector.getDescribedType().getQualifiedName() +
                                            "': the values " + std::to_string(existing.first) + " and " +
                                            std::to_string(number) + " have the same label `" + label + "'");
        }
        reflector.addEnumLabel(static_cast<int>(number), label);
        return *this;
    }

    /// Attaches an attribute to the enumeration's type, which owns it.
    /// @param attribute The attribute, made with `new`.
    /// @return This builder.
    EnumBuilder& attribute(const CustomAttribute* attribute)
    {
        reflector.addAttribute(attribute);
        return *this;
    }

    /// Help texts of the enumeration.
    /// @param brief The one-line help text.
    /// @param detailed The long help text.
    /// @return This builder.
    EnumBuilder& help(const std::string& brief, const std::string& detailed = "")
    {
        reflector.setBriefHelp(brief);
        reflector.setDetailedHelp(detailed);
        return *this;
    }

    /// The source file that declares the enumeration, typically __FILE__.
    /// @param file The file, as Type::getDeclaringFile() gives it.
    /// @return This builder.
    EnumBuilder& declaringFile(const std::string& file)
    {
        reflector.setDeclaringFile(file);
        return *this;
    }

private:
    void checkLabel(const std::string& label) const
    {
        int number = 0;
        const char* end = label.data() + label.size();
        const bool readsAsNumber = std::from_chars(label.data(), end, number).ptr == end;
        bool hasBlank = false;
        for (const char c : label)
            hasBlank = hasBlank || std::isspace(static_cast<unsigned char>(c)) != 0;
        if (label.empty() || hasBlank || readsAsNumber)
            throw std::invalid_argument(
                "enumeration `" + reflector.getDescribedType().getQualifiedName() + "': label `" + label +
                "' must be a non-empty word without blanks that does not read as a number");
    }

    Reflector<E>& reflector;
};

} // namespace registration

/// Registers an enumeration E as a value type with its labels, an
/// EnumReaderWriter, equality and a constructor giving E's zero value. An
/// E Value then converts to and from int and std::string through text, and
/// an index of type E has a finite set of values.
///
///     static const vlmKalidor::EnumReflector<geo::Color> color("geo::Color", [](auto& r) {
///         r.label(geo::Color::Red, "Red").label(geo::Color::Green, "Green");
///     });
template <typename E> class VLMKALIDOR_TEMPLATE_API EnumReflector : public ValueReflector<E>
{
    static_assert(std::is_enum<E>::value, "EnumReflector<E> registers enumerations");

public:
    /// What the registration function receives.
    using Builder = registration::EnumBuilder<E>;

    /// Registers E under `name`, then lets `describe` add its labels through
    /// a Builder. A failure undoes the registration and is recorded, as for
    /// every reflector.
    /// @param name The qualified name, such as "geo::Colour".
    /// @param describe Called once with a Builder&.
    template <typename Describe>
    EnumReflector(const std::string& name, Describe&& describe)
        : ValueReflector<E>(name, [&describe](Reflector<E>& reflector) {
              detail::attachValueServices<E, EnumReaderWriter<E>>(reflector);
              Builder builder(reflector);
              std::forward<Describe>(describe)(builder);
          })
    {}

    /// The labels alone: `{{geo::Color::Red, "Red"}, {geo::Color::Green, "Green"}}`.
    /// @param name The qualified name, such as "geo::Colour".
    /// @param labels The enumerators and their labels.
    EnumReflector(const std::string& name, std::initializer_list<std::pair<E, const char*>> labels)
        : EnumReflector(name, [labels](Builder& builder) {
              for (const auto& label : labels)
                  builder.label(label.first, label.second);
          })
    {}
};

} // namespace vlmKalidor

#endif
