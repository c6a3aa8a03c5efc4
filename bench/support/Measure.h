#ifndef KALIDOR_BENCH_MEASURE_H
#define KALIDOR_BENCH_MEASURE_H

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>

namespace bench {

/// Makes the compiler assume that `value` is read and changed here, so that
/// it can neither drop the work that made it nor hoist the work that reads
/// it. Google Benchmark 1.7's DoNotOptimize on a modifiable object lets
/// GCC 12 miscompile its "+m,r" constraint (a captured double read as
/// garbage), so the benchmarks keep their values in memory instead.
template <typename T> inline void keep(T& value)
{
    asm volatile("" : "+m"(value) : : "memory");
}

template <typename T> inline void keep(const T& value)
{
    asm volatile("" : : "m"(value) : "memory");
}

/// Measures `operation`, run once per iteration: what it returns is kept
/// from the optimiser and destroyed within the iteration. Inputs the
/// operation reads should pass through `keep` inside it, so that the
/// compiler cannot hoist the work out of the loop.
///
/// First the operation runs once and `isRight` checks it: with what it
/// returned, or without an argument for an operation that returns nothing.
/// A false answer ends the row with an error, so that a column that fails
/// quietly (RTTR answers a failed call with an invalid variant) cannot look
/// fast.
template <typename Operation, typename Check>
void measure(benchmark::State& state, Operation operation, Check isRight)
{
    bool right;
    if constexpr (std::is_void<decltype(operation())>::value)
    {
        operation();
        right = isRight();
    }
    else
    {
        right = isRight(operation());
    }
    if (!right)
    {
        state.SkipWithError("the operation gave a wrong result");
        return;
    }

    AllocationMeter meter(state);
    for (auto _ : state)
    {
        if constexpr (std::is_void<decltype(operation())>::value)
        {
            operation();
            benchmark::ClobberMemory();
        }
        else
        {
            auto result = operation();
            keep(result);
        }
    }
}

/// How many operations measureSeveral runs per iteration.
constexpr std::size_t operationsPerIteration = 8;

/// The inputs of measureSeveral, one per operation of an iteration.
template <typename Input> using SeveralInputs = std::array<Input, operationsPerIteration>;

/// Measures an operation so short that, run once per iteration, the row
/// would time the benchmark loop around it: each iteration passes all of
/// `inputs` through `keep`, runs `operation(input)` on each, independently
/// of the others, and keeps the results. The counter
/// "operations/iteration" tells report.py to divide the time by their
/// number; the allocation counters are per operation too.
///
/// First `isRight(operation(inputs[i]), i)` checks every i, as measure does.
template <typename Input, typename Operation, typename Check>
void measureSeveral(benchmark::State& state, SeveralInputs<Input>& inputs, Operation operation, Check isRight)
{
    for (std::size_t i = 0; i < operationsPerIteration; ++i)
    {
        if (!isRight(operation(inputs[i]), i))
        {
            state.SkipWithError("the operation gave a wrong result");
            return;
        }
    }
    const auto runAll = [&operation](Input& first, auto&... others) {
        return std::array<decltype(operation(first)), operationsPerIteration>{
            {operation(first), operation(others)...}};
    };
    {
        AllocationMeter meter(state, operationsPerIteration);
        for (auto _ : state)
        {
            keep(inputs);
            auto results = std::apply(runAll, inputs);
            keep(results);
        }
    }
    state.counters["operations/iteration"] = static_cast<double>(operationsPerIteration);
}

/// The printed form of the sample double carries its first six digits.
inline bool printsSampleDouble(const std::string& text)
{
    return text.compare(0, 7, "3.14159") == 0;
}

/// A text that reads back as `number` (peers differ in how many digits
/// they print).
inline bool readsBackAs(const std::string& text, double number)
{
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0' && read == number;
}

} // namespace bench

#endif
