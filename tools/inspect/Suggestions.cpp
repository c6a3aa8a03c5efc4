/*
 * Ranks registered names by how few edits separate them from a misspelt one, and words a list of
 * names as a question. Each candidate is scored against the lower-cased input by its full name and
 * by its last part, and the smaller score counts. Names within a limit that grows with the input's
 * length are kept, nearest first.
 */
#include "Suggestions.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <utility>

namespace inspect {

namespace {

constexpr std::size_t mostSuggestions = 3;

std::string folded(const std::string& text)
{
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold for non-ASCII text.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

/// Edits between two texts: insertions, deletions, replacements and swaps
/// of neighbouring characters.
std::size_t editDistance(const std::string& from, const std::string& to)
{
    // Three rows of the distance table are enough: `row` for the prefix one shorter than the
    // current one, `previous` for two shorter, which a swap of neighbours looks back to, and
    // `current` being filled.
    const std::size_t columns = to.size() + 1;
    std::vector<std::size_t> previous(columns);
    std::vector<std::size_t> row(columns);
    std::vector<std::size_t> current(columns);
    for (std::size_t j = 0; j < columns; ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i)
    {
        current[0] = i;
        for (std::size_t j = 1; j < columns; ++j)
        {
            const std::size_t replaced = row[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
            current[j] = std::min({row[j] + 1, current[j - 1] + 1, replaced});
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
                current[j] = std::min(current[j], previous[j - 2] + 1);
        }
        // Rotates the rows: the finished one becomes `row`, the one before it `previous`, and the
        // oldest is reused as `current` and overwritten.
        std::swap(previous, row);
        std::swap(row, current);
    }
    return row[to.size()];
}

/// A name's last part after a "::" outside template arguments, or the name
/// itself: "Circle" of "geo::Circle", "shared_ptr<geo::Circle>" of
/// "std::shared_ptr<geo::Circle>".
std::string lastPart(const std::string& name)
{
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name.compare(i, 2, "::") == 0)
            start = i + 2;
    }
    return name.substr(start);
}

} // namespace

std::vector<std::string> closestNames(const std::string& wanted, const std::vector<std::string>& names)
{
    const std::string key = folded(wanted);
    // About one edit in four characters, and never more than three.
    const std::size_t allowed = std::min<std::size_t>(3, std::max<std::size_t>(1, key.size() / 4));
    // Pairs sort by distance and then by name, so ties come out alphabetically and a repeated name
    // is stored once.
    std::set<std::pair<std::size_t, std::string>> ranked;
    for (const std::string& name : names)
    {
        const std::size_t distance =
            std::min(editDistance(key, folded(name)), editDistance(key, folded(lastPart(name))));
        // Keys of up to 7 characters allow one edit, 8 to 11 two, longer ones three. The
        // comparison with `wanted` heeds case, so "circle" can still be answered with "Circle".
        if (distance <= allowed && name != wanted)
            ranked.emplace(distance, name);
    }
    std::vector<std::string> closest;
    for (const auto& entry : ranked)
    {
        if (closest.size() == mostSuggestions)
            break;
        if (std::find(closest.begin(), closest.end(), entry.second) == closest.end())
            closest.push_back(entry.second);
    }
    return closest;
}

std::string didYouMean(const std::vector<std::string>& names)
{
    if (names.empty())
        return std::string();
    std::string text = "did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // Three names read "`a', `b' or `c'".
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += '`' + names[i] + '\'';
    }
    return text + '?';
}

} // namespace inspect
