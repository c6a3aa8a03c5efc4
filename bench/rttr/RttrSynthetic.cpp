// One chunk of RTTR's synthetic classes, Synthetic<N> for N in
// [SYNTHETIC_FIRST, SYNTHETIC_FIRST + SYNTHETIC_COUNT); the build compiles
// this file once per chunk.

#include "rttr/RttrSynthetic.h"
#include "support/Synthetic.h"

#include <rttr/registration>

#include <array>
#include <utility>

namespace bench {
namespace rttr_column {
namespace {

template <int N> void define()
{
    rttr::registration::class_<Synthetic<N>>(syntheticName(N).c_str());
}

template <int N> rttr::type identify()
{
    return rttr::type::get<Synthetic<N>>();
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
} // namespace rttr_column
} // namespace bench
