#ifndef VLMKALIDOR_HELPTEXTS_H
#define VLMKALIDOR_HELPTEXTS_H

#include <vlmKalidor/Export.h>

#include <memory>
#include <string>

/// @file
/// The help texts a member descriptor keeps.

namespace vlmKalidor {
namespace detail {

/// A brief and a detailed help text, kept on the heap only when one of them
/// is not empty. Most members have no help, and every descriptor holding
/// two empty strings of its own would cost 64 bytes each; this costs one
/// pointer.
class VLMKALIDOR_API HelpTexts
{
public:
    HelpTexts() noexcept;
    /// @param brief The one-line help text.
    /// @param detailed The long help text.
    HelpTexts(std::string brief, std::string detailed);
    HelpTexts(const HelpTexts& other);
    HelpTexts(HelpTexts&& other) noexcept;
    HelpTexts& operator=(const HelpTexts& other);
    HelpTexts& operator=(HelpTexts&& other) noexcept;
    ~HelpTexts();

    /// @return The brief help text, empty when none was given.
    const std::string& brief() const noexcept;
    /// @return The detailed help text, empty when none was given.
    const std::string& detailed() const noexcept;
    /// Replaces both texts.
    /// @param brief The one-line help text.
    /// @param detailed The long help text.
    void set(std::string brief, std::string detailed);

private:
    struct Texts;
    std::unique_ptr<Texts> texts;
};

} // namespace detail
} // namespace vlmKalidor

#endif
