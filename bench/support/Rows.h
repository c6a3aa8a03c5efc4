#ifndef KALIDOR_BENCH_ROWS_H
#define KALIDOR_BENCH_ROWS_H

// Names of the rows and columns. A benchmark is named "<row>/<column>", so
// that report.py can lay the results out as a table.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace bench {

namespace column {
constexpr const char* direct = "direct";
constexpr const char* kalidor = "vlmKalidor";
constexpr const char* rttr = "RTTR";
constexpr const char* camp = "CAMP";
} // namespace column

namespace row {
constexpr const char* boxInt = "BM_BoxInt";
constexpr const char* boxString = "BM_BoxString";
constexpr const char* boxShortString = "BM_BoxShortString";
constexpr const char* copyStringValue = "BM_CopyStringValue";
constexpr const char* readIntByValue = "BM_ReadIntByValue";
constexpr const char* readIntByReference = "BM_ReadIntByReference";
constexpr const char* typeByIdentityInt = "BM_TypeByIdentityInt";
constexpr const char* typeByIdentityClass = "BM_TypeByIdentityClass";
constexpr const char* typeByNameInt = "BM_TypeByNameInt";
constexpr const char* typeByNameClass = "BM_TypeByNameClass";
constexpr const char* createDefaultInstance = "BM_CreateDefaultInstance";
constexpr const char* invokeByName = "BM_InvokeByName";
constexpr const char* invokeOverloaded = "BM_InvokeOverloaded";
constexpr const char* invokeConverted = "BM_InvokeConverted";
constexpr const char* invokeLookedUp = "BM_InvokeLookedUp";
constexpr const char* invokeByNameDeep = "BM_InvokeByNameDeep";
constexpr const char* propertyGetMember = "BM_PropertyGetMember";
constexpr const char* propertySetMember = "BM_PropertySetMember";
constexpr const char* propertyGetAccessor = "BM_PropertyGetAccessor";
constexpr const char* propertySetAccessor = "BM_PropertySetAccessor";
constexpr const char* convertIntToDouble = "BM_ConvertIntToDouble";
constexpr const char* convertIntToString = "BM_ConvertIntToString";
constexpr const char* convertStringToInt = "BM_ConvertStringToInt";
constexpr const char* convertDoubleToInt = "BM_ConvertDoubleToInt";
constexpr const char* convertStringToDouble = "BM_ConvertStringToDouble";
constexpr const char* convertDoubleToString = "BM_ConvertDoubleToString";
constexpr const char* printDouble = "BM_PrintDouble";
constexpr const char* iterateVector = "BM_IterateVector";
constexpr const char* mapEntryByKey = "BM_MapEntryByKey";
constexpr const char* typeByNameGrowth = "BM_TypeByName";
constexpr const char* typeByIdentityGrowth = "BM_TypeByIdentity";
constexpr const char* registryBytesPerType = "BM_RegistryBytesPerType";
constexpr const char* jsonWriteScene = "BM_JsonWriteScene";
constexpr const char* jsonReadScene = "BM_JsonReadScene";
} // namespace row

using RowFunction = void (*)(benchmark::State&);

/// Registers the benchmark "<row>/<column>".
void addRow(const char* row, const char* column, RowFunction function);

/// The growth rows carry the registry size: "<row>_<size>".
std::string sizedRow(const char* row, std::size_t size);

/// Records that `column` cannot do `row`; report.py prints `reason` in the cell.
void markUnsupported(const char* row, const char* column, const std::string& reason);

/// Records that `column` was not built; report.py prints `reason` in its cells.
void markColumnMissing(const char* column, const std::string& reason);

} // namespace bench

#endif
