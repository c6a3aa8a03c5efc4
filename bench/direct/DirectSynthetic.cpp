// One chunk of the direct column's synthetic classes, Synthetic<N> for N in
// [SYNTHETIC_FIRST, SYNTHETIC_FIRST + SYNTHETIC_COUNT); the build compiles
// this file once per chunk.

#include "direct/DirectSynthetic.h"
#include "support/Synthetic.h"

#include <array>
#include <utility>

namespace bench {
namespace {

template <int N> const std::type_info& identify()
{
    return typeid(Synthetic<N>);
}

template <std::size_t... I> std::array<DirectSyntheticEntry, sizeof...(I)> chunk(std::index_sequence<I...>)
{
    return {{{&identify<SYNTHETIC_FIRST + static_cast<int>(I)>}...}};
}

struct ChunkFiller
{
    ChunkFiller()
    {
        SyntheticTable<DirectSyntheticEntry>::fill(SYNTHETIC_FIRST,
                                                   chunk(std::make_index_sequence<SYNTHETIC_COUNT>()));
    }
} filler;

} // namespace
} // namespace bench
