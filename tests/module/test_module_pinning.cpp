// A module is pinned once, however many reflectors it holds: the library
// remembers what it has pinned instead of asking the loader again for each.
// This executable stands in for the loader's dlopen to count the requests
// that pin a module; they are the ones made with RTLD_NOLOAD.

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

namespace {

int pinRequests = 0;

} // namespace

extern "C" void* dlopen(const char* file, int mode)
{
    using Open = void* (*)(const char*, int);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if ((mode & RTLD_NOLOAD) != 0 && file != nullptr &&
        std::strstr(file, "kalidor_test_std_types") != nullptr)
        ++pinRequests;
    return next(file, mode);
}

TEST(ModulePinning, AModuleWithSeveralReflectorsIsPinnedOnce)
{
    void* module = dlopen(KALIDOR_STD_TYPES_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();

    // The module's class, and the container and shared pointer types that
    // its reflector registers, each through a reflector of its own.
    for (const char* name : {"modtest::Inventory", "std::vector<int>", "std::map<std::string, int>",
                             "std::shared_ptr<modtest::Inventory>"})
        EXPECT_TRUE(vlmKalidor::Reflection::getType(name).isDefined()) << name;
    EXPECT_EQ(pinRequests, 1);
}
