#ifndef KALIDOR_BENCH_SYNTHETICREGISTRAR_H
#define KALIDOR_BENCH_SYNTHETICREGISTRAR_H

#include <cstddef>
#include <functional>

namespace bench {

/// Registers one column's synthetic classes in order, as far as a row
/// needs, and keeps the allocations and heap that the registrations took.
class SyntheticRegistrar
{
public:
    explicit SyntheticRegistrar(std::function<void(std::size_t)> registerOne);

    /// Registers classes until `count` are registered. False when more are
    /// registered already, so that a row cannot report a smaller registry
    /// than it measured.
    bool reach(std::size_t count);
    std::size_t registered() const { return count; }
    /// Allocations made by the registrations so far.
    std::size_t allocations() const { return allocationCount; }
    /// Heap that the registrations so far still hold.
    double retainedBytes() const { return retained; }

private:
    std::function<void(std::size_t)> registerOne;
    std::size_t count = 0;
    std::size_t allocationCount = 0;
    double retained = 0;
};

} // namespace bench

#endif
