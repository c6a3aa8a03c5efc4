#ifndef VLMKALIDOR_JSON_PATH_H
#define VLMKALIDOR_JSON_PATH_H

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vlmKalidor {
namespace json {
namespace detail {

/// The JSON pointer of the place being written or read, kept as the keys
/// and positions that lead there; the text is made only when asked for. A
/// step that ends by an exception fixes the text first (the keys it refers
/// to may go with the unwinding), so that the pointer names where the
/// failure happened when the exception reaches the public call.
class Path
{
public:
    /// One token for as long as it lives; the key must outlive the step.
    /// A step ends by an exception when more are in flight than when the
    /// path was made: steps are made only while the call runs normally or
    /// inside its handlers, where the count is back to the call's own.
    class Step
    {
    public:
        Step(Path& path, std::string_view key) : path(path) { path.tokens.push_back(Token{key, 0, 0}); }

        Step(Path& path, std::size_t position) : path(path)
        {
            path.tokens.push_back(Token{std::string_view(), position, 0});
        }

        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

        ~Step()
        {
            if (!path.fixed && std::uncaught_exceptions() > path.entered)
            {
                path.text = path.pointer();
                path.fixed = true;
            }
            path.tokens.pop_back();
        }

    private:
        Path& path;
    };

    /// Runs `work` with one more token. Where an exception leaves it, the
    /// text is fixed first as a Step's end does, but the normal end costs
    /// no check of the exceptions in flight, which the steps of the
    /// per-item and per-key loops would pay thousands of times a call.
    template <typename Work> decltype(auto) within(std::string_view key, Work&& work)
    {
        tokens.push_back(Token{key, 0, 0});
        return finish(std::forward<Work>(work));
    }

    template <typename Work> decltype(auto) within(std::size_t position, Work&& work)
    {
        tokens.push_back(Token{std::string_view(), position, 0});
        return finish(std::forward<Work>(work));
    }

    /// Runs `work`, which makes no steps of its own, as within() would, but
    /// adds the token only where an exception leaves it, to fix the text:
    /// the normal end of the work of a key costs nothing here.
    template <typename Work> decltype(auto) at(std::string_view key, Work&& work)
    {
        try
        {
            return work();
        }
        catch (...)
        {
            if (!fixed)
            {
                tokens.push_back(Token{key, 0, 0});
                text = pointer();
                fixed = true;
                tokens.pop_back();
            }
            throw;
        }
    }

    /// A place kept by remember(): one more than the position of its last
    /// token among the kept ones, 0 for the whole document.
    struct Place
    {
        std::size_t last;
    };

    /// The pointer, "" for the whole document.
    std::string pointer() const { return fixed ? text : build(tokens.data(), tokens.size()); }

    /// Keeps the current place, to be named later by pointerOf() without
    /// making its text now; its keys must outlive the path. The places
    /// kept share the tokens they have in common (the items of one list
    /// keep one token each), as each token keeps the one before it.
    Place remember()
    {
        std::size_t parent = 0;
        for (Token& token : tokens)
        {
            if (token.keptAt == 0)
            {
                kept.push_back(KeptToken{token, parent});
                token.keptAt = kept.size();
            }
            parent = token.keptAt;
        }
        return Place{parent};
    }

    /// The pointer of a place that remember() kept.
    std::string pointerOf(const Place& place) const
    {
        std::vector<Token> chain;
        for (std::size_t at = place.last; at != 0; at = kept[at - 1].parent)
            chain.push_back(kept[at - 1].token);
        std::reverse(chain.begin(), chain.end());
        return build(chain.data(), chain.size());
    }

private:
    struct Token
    {
        /// Empty for a position.
        std::string_view key;
        std::size_t position;
        /// One more than its position among the kept tokens, once kept.
        std::size_t keptAt;
    };

    struct KeptToken
    {
        Token token;
        /// The keptAt of the token before it, 0 for none.
        std::size_t parent;
    };

    template <typename Work> decltype(auto) finish(Work&& work)
    {
        try
        {
            if constexpr (std::is_void<decltype(work())>::value)
            {
                work();
                tokens.pop_back();
            }
            else
            {
                decltype(auto) result = work();
                tokens.pop_back();
                return result;
            }
        }
        catch (...)
        {
            if (!fixed)
            {
                text = pointer();
                fixed = true;
            }
            tokens.pop_back();
            throw;
        }
    }

    static std::string build(const Token* first, std::size_t count)
    {
        std::string built;
        for (const Token* token = first; token != first + count; ++token)
        {
            built += '/';
            if (token->key.data() == nullptr)
            {
                built += std::to_string(token->position);
                continue;
            }
            for (const char c : token->key)
            {
                if (c == '~')
                    built += "~0";
                else if (c == '/')
                    built += "~1";
                else
                    built += c;
            }
        }
        return built;
    }

    std::vector<Token> tokens;
    /// The tokens of the places remember() kept.
    std::vector<KeptToken> kept;
    std::string text;
    bool fixed = false;
    /// The exceptions in flight when the call began.
    int entered = std::uncaught_exceptions();
};

/// A failure found by the JSON component itself; the public calls add the
/// pointer and raise it as JsonException.
struct Refusal
{
    std::string reason;
};

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
