#ifndef VLMKALIDOR_SRC_MEMBERS_BESTCANDIDATE_H
#define VLMKALIDOR_SRC_MEMBERS_BESTCANDIDATE_H

#include <cstddef>
#include <vector>

namespace vlmKalidor {
namespace detail {

/// The member of `members` that `accepts` takes with the highest score;
/// among equal scores the one at the lowest position; null when none is
/// accepted. `accepts(member, score)` returns whether the member fits and,
/// if so, sets its score; null entries are skipped. Only the best so far is kept, so the search
/// allocates nothing of its own.
template <typename Member, typename Accepts>
const Member* bestCandidate(const std::vector<const Member*>& members, Accepts accepts)
{
    const Member* best = nullptr;
    std::size_t bestPosition = 0;
    float bestScore = 0.0f;
    for (std::size_t position = 0; position < members.size(); ++position)
    {
        float score = 0.0f;
        if (members[position] == nullptr || !accepts(*members[position], score))
            continue;
        const bool better =
            best == nullptr || score > bestScore || (score == bestScore && position < bestPosition);
        if (better)
        {
            best = members[position];
            bestPosition = position;
            bestScore = score;
        }
    }
    return best;
}

} // namespace detail
} // namespace vlmKalidor

#endif
