// The two C functions that identify the library.

#include <vlmKalidor/vlmKalidor.h>

#include <vlm/Version.h>

#include <gtest/gtest.h>

#include <string>

TEST(Version, LibraryNameIsTheSameConstantTextOnEveryCall)
{
    const char* first = vlmKalidorGetLibraryName();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first), "Velmora Kalidor Library");
    // Pointers are compared, not text: each call must return the same storage, not a freshly built
    // string.
    EXPECT_EQ(vlmKalidorGetLibraryName(), first);
}

TEST(Version, VersionIsWhatTheCoreLibraryReports)
{
    const char* version = vlmKalidorGetVersion();
    ASSERT_NE(version, nullptr);
    // Address equality shows that the core library's own string is passed through, not a copy with
    // equal text.
    EXPECT_EQ(version, vlmGetVersion());
    EXPECT_EQ(std::string(version), std::string(vlmGetVersion()));
}
