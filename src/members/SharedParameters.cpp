#include "members/SharedParameters.h"
#include "registry/NeverDestroyed.h"

#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace vlmKalidor {
namespace detail {

namespace {

using Key = std::pair<const Type*, std::size_t>;

struct KeyHash
{
    std::size_t operator()(const Key& key) const noexcept
    {
        return std::hash<const Type*>()(key.first) ^ (key.second * 0x9e3779b97f4a7c15U);
    }
};

struct Table
{
    std::mutex mutex;
    // Nodes keep their place as the table grows, so the descriptors handed
    // out stay where they are.
    std::unordered_map<Key, ParameterInfo, KeyHash> parameters;
};

} // namespace

const ParameterInfo& SharedParameters::plain(const Type& type, std::size_t position)
{
    // Never destroyed, so that it outlives every member that lists one of
    // its descriptors.
    Table& shared = neverDestroyed<Table>();
    const Key key(&type, position);
    std::lock_guard<std::mutex> guard(shared.mutex);
    auto found = shared.parameters.find(key);
    if (found == shared.parameters.end())
    {
        found = shared.parameters
                    .emplace(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple("arg" + std::to_string(position), type))
                    .first;
        found->second.shared = true;
    }
    return found->second;
}

} // namespace detail
} // namespace vlmKalidor
