#include <vlmKalidor/Reflection.h>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Release the registry so that leak checkers see a clean exit.
    vlmKalidor::Reflection::uninitialize();
    return result;
}
