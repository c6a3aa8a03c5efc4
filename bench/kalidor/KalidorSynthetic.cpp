// One chunk of vlmKalidor's synthetic classes, Synthetic<N> for N in
// [SYNTHETIC_FIRST, SYNTHETIC_FIRST + SYNTHETIC_COUNT); the build compiles
// this file once per chunk, and KalidorSyntheticDefinitions.cpp, which
// registers the classes, with it.

#include "kalidor/KalidorSynthetic.h"
#include "support/Synthetic.h"

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Reflection.h>

#include <array>
#include <utility>

namespace bench {
namespace kalidor {

template <> SyntheticDefinition syntheticDefinition<SYNTHETIC_FIRST>(std::size_t i);

namespace {

template <int N> const vlmKalidor::Type& identify()
{
    return vlmKalidor::Reflection::getType(vlmKalidor::extendedTypeOf<Synthetic<N>>());
}

template <std::size_t... I> std::array<SyntheticEntry, sizeof...(I)> chunk(std::index_sequence<I...>)
{
    return {{{syntheticDefinition<SYNTHETIC_FIRST>(I), &identify<SYNTHETIC_FIRST + static_cast<int>(I)>}...}};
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
} // namespace kalidor
} // namespace bench
