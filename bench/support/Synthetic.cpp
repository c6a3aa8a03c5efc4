/*
 * Names the synthetic classes and picks the ones to look up.
 */
#include "support/Synthetic.h"

namespace bench {

std::string syntheticName(std::size_t n)
{
    return "bench::Synthetic" + std::to_string(n);
}

std::vector<std::size_t> sampledSyntheticIndices(std::size_t size, std::size_t count)
{
    std::vector<std::size_t> indices;
    // Takes the middle of each of `count` equal slices: size 1000 and count 64 give 7, 22 and so
    // on up to 991.
    for (std::size_t i = 0; i < count; ++i)
        indices.push_back(i * size / count + size / (2 * count));
    return indices;
}

std::vector<std::string> sampledSyntheticNames(std::size_t size, std::size_t count)
{
    std::vector<std::string> names;
    // Keeps the order of the indices, so names[i] belongs to indices[i].
    for (std::size_t index : sampledSyntheticIndices(size, count))
        names.push_back(syntheticName(index));
    return names;
}

} // namespace bench
