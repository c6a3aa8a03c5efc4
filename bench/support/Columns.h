#ifndef KALIDOR_BENCH_COLUMNS_H
#define KALIDOR_BENCH_COLUMNS_H

#include <cstddef>

namespace bench {

/// What one column contributes. main() registers every column's plain rows
/// first, then the growth rows size by size across the columns (the
/// registries only grow), then the registry cost rows.
struct Column
{
    void (*addRows)();
    void (*addGrowthRows)(std::size_t size);
    void (*addRegistryCostRow)();
};

Column directColumn();
Column kalidorColumn();
Column rttrColumn();
Column campColumn();

} // namespace bench

#endif
