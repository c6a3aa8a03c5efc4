/*
 * Builds the names that tie a row to a column and hands them to the benchmark library, as
 * benchmarks or as notes.
 */
#include "support/Rows.h"

namespace bench {

void addRow(const char* row, const char* column, RowFunction function)
{
    benchmark::RegisterBenchmark((std::string(row) + "/" + column).c_str(), function);
}

std::string sizedRow(const char* row, std::size_t size)
{
    return std::string(row) + "_" + std::to_string(size);
}

void markUnsupported(const char* row, const char* column, const std::string& reason)
{
    // The note becomes part of the run's context, so no benchmark has to run for it.
    benchmark::AddCustomContext("n/a " + std::string(row) + "/" + column, reason);
}

void markColumnMissing(const char* column, const std::string& reason)
{
    benchmark::AddCustomContext("missing " + std::string(column), reason);
}

} // namespace bench
