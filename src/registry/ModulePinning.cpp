// Keeping the modules that register types loaded: the registry goes on
// calling their code after their last handle is closed.

#include <vlmKalidor/Reflection.h>

#include <cstdint>

#if defined(__linux__) || defined(__FreeBSD__)
#  include <dlfcn.h>
#  include <link.h>

#  include <algorithm>
#  include <cstddef>
#  include <mutex>
#  include <vector>
#  define VLMKALIDOR_PIN_BY_RANGE
#elif defined(__unix__) || defined(__APPLE__)
#  include <dlfcn.h>
#endif

namespace vlmKalidor {

namespace {

#if defined(VLMKALIDOR_PIN_BY_RANGE)

// Every reflector pins the module it is compiled into, and a module holds
// many; the modules pinned so far are remembered by the addresses their
// segments span, which stay theirs as a pinned module is never unloaded, so
// that each module costs the loader one search and one dlopen.

struct AddressRange
{
    std::uintptr_t begin;
    std::uintptr_t end;
};

struct PinnedModules
{
    std::mutex mutex;
    std::vector<AddressRange> ranges;
};

PinnedModules& pinnedModules()
{
    static PinnedModules pinned;
    return pinned;
}

bool isPinned(std::uintptr_t address)
{
    PinnedModules& pinned = pinnedModules();
    const std::lock_guard<std::mutex> lock(pinned.mutex);
    for (const AddressRange& range : pinned.ranges)
    {
        if (address >= range.begin && address < range.end)
            return true;
    }
    return false;
}

void rememberPinned(const AddressRange& range) noexcept
{
    PinnedModules& pinned = pinnedModules();
    const std::lock_guard<std::mutex> lock(pinned.mutex);
    try
    {
        pinned.ranges.push_back(range);
    }
    catch (...)
    {
        // Out of memory: the module is pinned all the same, and its next
        // reflector pins it again.
    }
}

/// The loaded module whose segments hold `address`: what it spans and its
/// file name, empty for the program itself.
struct ModuleSearch
{
    std::uintptr_t address;
    AddressRange range;
    const char* name;
};

int findModule(dl_phdr_info* info, std::size_t, void* data)
{
    auto& search = *static_cast<ModuleSearch*>(data);
    AddressRange span{UINTPTR_MAX, 0};
    for (std::size_t i = 0; i < info->dlpi_phnum; ++i)
    {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        span.begin = std::min(span.begin, begin);
        span.end = std::max(span.end, static_cast<std::uintptr_t>(begin + segment.p_memsz));
    }
    if (search.address < span.begin || search.address >= span.end)
        return 0;
    search.range = span;
    search.name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    return 1;
}

#endif

} // namespace

void Reflection::pinModule(void (*anchor)()) noexcept
{
#if defined(VLMKALIDOR_PIN_BY_RANGE)
    // A function's address as an integer, to compare with segment bounds.
    const auto address = reinterpret_cast<std::uintptr_t>(anchor);
    if (isPinned(address))
        return;
    ModuleSearch search{address, {0, 0}, nullptr};
    if (dl_iterate_phdr(findModule, &search) == 0)
        return;
    // The program itself (no name) is never unloaded. A module is opened
    // again, only if it is loaded already, with RTLD_NODELETE, which marks
    // it to stay mapped when its last handle closes; this extra handle
    // itself is not needed afterwards.
    if (search.name[0] != '\0')
    {
        void* handle = dlopen(search.name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        if (handle == nullptr)
            return;
        dlclose(handle);
    }
    rememberPinned(search.range);
#elif defined(__unix__) || defined(__APPLE__)
    Dl_info info;
    // A function's address as the void* that dladdr takes, through an
    // integer, as the language has no direct cast between the two.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (dladdr(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(anchor)), &info) == 0 ||
        info.dli_fname == nullptr)
        return;
    // Opening the module again, only if it is loaded already, with
    // RTLD_NODELETE marks it to stay mapped when its last handle closes;
    // this extra handle itself is not needed afterwards.
    if (void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
        dlclose(handle);
#else
    (void)anchor;
#endif
}

} // namespace vlmKalidor
