// Loads one module with dlopen and prints, as one JSON object, how long the
// load took and how much heap and resident memory it added: the start-up
// cost of the registrations in the module's static initialisers (and of its
// reflection library, which the module brings in). One load per process, as
// a module registers once.

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

/// The resident memory of this process, in bytes.
long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// The heap the allocator has handed out and not taken back, in bytes.
long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    const long heapBefore = heapInUse();
    const long residentBefore = residentBytes();
    const auto start = std::chrono::steady_clock::now();
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const auto end = std::chrono::steady_clock::now();
    if (module == nullptr)
    {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    const long heap = heapInUse() - heapBefore;
    const long resident = residentBytes() - residentBefore;
    std::printf("{\"seconds\": %.6f, \"heap_bytes\": %ld, \"resident_bytes\": %ld}\n",
                std::chrono::duration<double>(end - start).count(), heap, resident);
    // The module stays loaded: the registries it filled call its code until
    // the process ends.
    return 0;
}
