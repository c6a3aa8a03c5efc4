#ifndef VLMKALIDOR_JSON_TEXTMAP_H
#define VLMKALIDOR_JSON_TEXTMAP_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vlmKalidor {
namespace json {
namespace detail {

/// What a reading call remembers per text (the class a type key names, the
/// value of a label). The first few texts are found by comparing them in
/// turn, which for the handful that a document repeats costs less than
/// hashing each; any beyond them go to a hash map.
template <typename V> class TextMap
{
public:
    /// The value of `text`, or null.
    const V* find(std::string_view text) const
    {
        for (const auto& entry : first)
        {
            if (entry.first == text)
                return &entry.second;
        }
        if (rest.empty())
            return nullptr;
        const auto found = rest.find(std::string(text));
        return found == rest.end() ? nullptr : &found->second;
    }

    /// Keeps `value` for `text`, which find() did not know.
    void add(std::string_view text, V value)
    {
        if (first.size() < compared)
            first.emplace_back(std::string(text), std::move(value));
        else
            rest.emplace(std::string(text), std::move(value));
    }

private:
    static constexpr std::size_t compared = 8;
    std::vector<std::pair<std::string, V>> first;
    std::unordered_map<std::string, V> rest;
};

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
