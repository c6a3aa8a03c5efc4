// The registrations of one chunk of vlmKalidor's synthetic classes,
// Synthetic<N> for N in [SYNTHETIC_FIRST, SYNTHETIC_FIRST + SYNTHETIC_COUNT).
// Built with optimisation, unlike the rest of the chunk: unoptimised, every
// inline function a registration instantiates stays in the object as a
// function of its own, about four times the bytes per class, and the link
// of the 10,000-type build needs memory in proportion.

#include "kalidor/KalidorSynthetic.h"
#include "support/Synthetic.h"

#include <vlmKalidor/Reflector.h>

#include <array>
#include <utility>

namespace bench {
namespace kalidor {
namespace {

template <int N> void define()
{
    vlmKalidor::ValueReflector<Synthetic<N>> reflector(syntheticName(N));
}

template <std::size_t... I>
constexpr std::array<SyntheticDefinition, sizeof...(I)> definitions(std::index_sequence<I...>)
{
    return {{&define<SYNTHETIC_FIRST + static_cast<int>(I)>...}};
}

} // namespace

template <> SyntheticDefinition syntheticDefinition<SYNTHETIC_FIRST>(std::size_t i)
{
    static constexpr std::array<SyntheticDefinition, SYNTHETIC_COUNT> chunk =
        definitions(std::make_index_sequence<SYNTHETIC_COUNT>());
    return chunk.at(i);
}

} // namespace kalidor
} // namespace bench
