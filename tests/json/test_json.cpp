/*
 * Smoke test that an integer Value becomes the bare JSON number 5.
 */
#include <vlmKalidor/Json.h>

#include <gtest/gtest.h>

TEST(Json, Builds)
{
    EXPECT_EQ(vlmKalidor::json::toJson(vlmKalidor::Value(5)).dump(), "5");
}
