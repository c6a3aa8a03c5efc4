// kalidor-bench: the same operations done directly in C++, through
// vlmKalidor, through RTTR and through CAMP, one benchmark per row and
// column ("<row>/<column>"). report.py runs it and prints the table.

#include "support/Columns.h"
#include "support/Rows.h"
#include "support/Synthetic.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    std::vector<bench::Column> columns = {bench::directColumn(), bench::kalidorColumn()};
#ifdef VLMKALIDOR_BENCH_RTTR
    columns.push_back(bench::rttrColumn());
#else
    bench::markColumnMissing(bench::column::rttr, VLMKALIDOR_BENCH_RTTR_MISSING);
#endif
#ifdef VLMKALIDOR_BENCH_CAMP
    columns.push_back(bench::campColumn());
#else
    bench::markColumnMissing(bench::column::camp, VLMKALIDOR_BENCH_CAMP_MISSING);
#endif

    for (const bench::Column& column : columns)
        column.addRows();
    for (std::size_t size : bench::growthSizes)
    {
        if (size > bench::syntheticTypeCount)
            continue;
        for (const bench::Column& column : columns)
            column.addGrowthRows(size);
    }
    for (const bench::Column& column : columns)
        column.addRegistryCostRow();
    benchmark::AddCustomContext("synthetic types", std::to_string(bench::syntheticTypeCount));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
