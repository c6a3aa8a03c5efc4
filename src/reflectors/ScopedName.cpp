#include <vlmKalidor/Reflector.h>

namespace vlmKalidor {
namespace detail {

std::string unescapeCommas(const std::string& text)
{
    // " COMMA " is a blank, then "COMMA ". One pass: whenever the text
    // written so far ends in a blank and "COMMA " follows, that blank and
    // the word become ", ". A blank that a replacement wrote counts too, so
    // a token that a replacement brings together is replaced as well.
    static const std::string word = "COMMA ";

    std::string result;
    result.reserve(text.size());
    std::string::size_type i = 0;
    while (i < text.size())
    {
        if (!result.empty() && result.back() == ' ' && text.compare(i, word.size(), word) == 0)
        {
            result.back() = ',';
            result.push_back(' ');
            i += word.size();
        }
        else
        {
            result.push_back(text[i]);
            ++i;
        }
    }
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
