/*
 * Registers the row that reports what a registry costs per class; its counters come from the
 * registrar's running totals, not from the loop.
 */
#include "support/Growth.h"

namespace bench {

void addRegistryCostRow(const char* column, SyntheticRegistrar& registrar)
{
    benchmark::RegisterBenchmark((std::string(row::registryBytesPerType) + "/" + column).c_str(),
                                 [&registrar](benchmark::State& state) {
                                     // Adds nothing when the classes are registered already, as
                                     // after the growth rows or on a repeated run, so the totals
                                     // still start at the first class.
                                     registrar.reach(syntheticTypeCount);
                                     for (auto _ : state)
                                         benchmark::ClobberMemory();
                                     const auto types = static_cast<double>(registrar.registered());
                                     state.counters["bytes/type"] = registrar.retainedBytes() / types;
                                     state.counters["allocs/type"] =
                                         static_cast<double>(registrar.allocations()) / types;
                                 });
}

} // namespace bench
