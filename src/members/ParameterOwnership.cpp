/*
 * Counts the holders of a parameter list and deletes the descriptors along with the record:
 * release destroys the record, whose destructor runs deleteParameters.
 */
#include "members/ParameterOwnership.h"
#include "members/SharedParameters.h"

#include <vlmKalidor/ConstructorInfo.h>

#include <algorithm>

namespace vlmKalidor {
namespace detail {

ParameterOwnership::ParameterOwnership(const ParameterList& parameters) : parameters(parameters) {}

ParameterOwnership::~ParameterOwnership()
{
    deleteParameters(parameters);
}

void ParameterOwnership::share() noexcept
{
    holders.fetch_add(1, std::memory_order_relaxed);
}

void ParameterOwnership::release(ParameterOwnership* ownership) noexcept
{
    // fetch_sub gives the count before the subtraction, so 1 marks the last holder.
    if (ownership->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete ownership;
}

void ParameterOwnership::deleteParameters(const ParameterList& parameters) noexcept
{
    // In {a, b, a} the search for the last entry stops at the first, so a is deleted once.
    for (auto entry = parameters.begin(); entry != parameters.end(); ++entry)
    {
        // Only a first entry is looked at: a later one may be gone already.
        if (std::find(parameters.begin(), entry, *entry) == entry && *entry != nullptr &&
            !SharedParameters::isShared(**entry))
            delete *entry;
    }
}

} // namespace detail
} // namespace vlmKalidor
