#include <vlmKalidor/Reflector.h>

namespace vlmKalidor {
namespace detail {

std::string unescapeCommas(const std::string& text)
{
    static const std::string token = " COMMA ";
    static const std::string comma = ", ";

    std::string result = text;
    // Every search starts from the beginning again, so a token that a
    // replacement brings together is replaced as well.
    for (auto at = result.find(token); at != std::string::npos; at = result.find(token))
        result.replace(at, token.size(), comma);
    return result;
}

std::pair<std::string, std::string> splitScopedName(const std::string& text)
{
    // Signed on purpose: an unmatched '>' may take the depth below zero, and
    // then no "::" splits until the brackets balance again.
    long depth = 0;
    std::string::size_type split = std::string::npos;
    for (std::string::size_type i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        if (depth == 0 && c == ':' && i + 1 < text.size() && text[i + 1] == ':')
            split = i;
    }

    if (split == std::string::npos)
        return {std::string(), text};
    return {text.substr(0, split), text.substr(split + 2)};
}

} // namespace detail
} // namespace vlmKalidor
