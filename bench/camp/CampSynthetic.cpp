// One chunk of CAMP's synthetic classes, Synthetic<N> for N in
// [SYNTHETIC_FIRST, SYNTHETIC_FIRST + SYNTHETIC_COUNT); the build compiles
// this file once per chunk.

#include "camp/CampSynthetic.h"

#include <camp/classbuilder.hpp>
#include <camp/classget.hpp>

#include <array>
#include <utility>

namespace bench {
namespace camp_column {
namespace {

template <int N> void define()
{
    camp::Class::declare<Synthetic<N>>(syntheticId(static_cast<std::size_t>(N)));
}

template <int N> const camp::Class& identify()
{
    return camp::classByType<Synthetic<N>>();
}

template <std::size_t... I> std::array<SyntheticEntry, sizeof...(I)> chunk(std::index_sequence<I...>)
{
    return {{{&define<SYNTHETIC_FIRST + static_cast<int>(I)>,
              &identify<SYNTHETIC_FIRST + static_cast<int>(I)>}...}};
}

struct ChunkFiller
{
    ChunkFiller()
    {
        SyntheticTable<SyntheticEntry>::fill(SYNTHETIC_FIRST,
                                             chunk(std::make_index_sequence<SYNTHETIC_COUNT>()));
    }
} filler;

} // namespace
} // namespace camp_column
} // namespace bench
