/*
 * Stores a brief and a detailed help text behind one pointer, so that an object without help costs
 * no allocation. The pointer is null when both texts are empty, and the getters then return a
 * shared empty string.
 */
#include <vlmKalidor/HelpTexts.h>

#include <utility>

namespace vlmKalidor {
namespace detail {

// The destructor and the move operations are defined below this point because deleting a Texts
// needs its complete type.
struct HelpTexts::Texts
{
    std::string brief;
    std::string detailed;
};

namespace {

const std::string& noText() noexcept
{
    static const std::string empty;
    return empty;
}

} // namespace

HelpTexts::HelpTexts() noexcept = default;

HelpTexts::HelpTexts(std::string brief, std::string detailed)
{
    set(std::move(brief), std::move(detailed));
}

HelpTexts::HelpTexts(const HelpTexts& other)
    : texts(other.texts ? std::make_unique<Texts>(*other.texts) : nullptr)
{}

HelpTexts::HelpTexts(HelpTexts&& other) noexcept = default;

HelpTexts& HelpTexts::operator=(const HelpTexts& other)
{
    // Self-assignment is skipped, and other objects get their own copy of the texts.
    if (this != &other)
        texts = other.texts ? std::make_unique<Texts>(*other.texts) : nullptr;
    return *this;
}

HelpTexts& HelpTexts::operator=(HelpTexts&& other) noexcept = default;

HelpTexts::~HelpTexts() = default;

const std::string& HelpTexts::brief() const noexcept
{
    return texts ? texts->brief : noText();
}

const std::string& HelpTexts::detailed() const noexcept
{
    return texts ? texts->detailed : noText();
}

void HelpTexts::set(std::string brief, std::string detailed)
{
    // Two empty texts free the storage, which ends the life of strings that brief() or detailed()
    // returned by reference earlier. One non-empty text is enough to keep both stored.
    if (brief.empty() && detailed.empty())
        texts.reset();
    else if (texts)
        *texts = Texts{std::move(brief), std::move(detailed)};
    else
        texts = std::make_unique<Texts>(Texts{std::move(brief), std::move(detailed)});
}

} // namespace detail
} // namespace vlmKalidor
