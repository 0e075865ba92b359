/*
 * Checks the command line parser through its result and its error text. Accepted input is compared
 * field by field, defaults included, and refused input must give an exact message.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

// Takes the list by value so that a test can pass a braced list directly.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
    return AppOptions::Parse(args, error);
}

TEST(AppOptions, ReadsEveryOption) {
    std::string error;
    // Everything that can stand together goes into one call, so options that take a value must
    // consume just that one and leave the next option alone.
    auto o = Parse({"--headless", "--data-dir", "/tmp/d", "--script", "s.txt", "--seed", "42",
                    "--max-seconds", "2.5", "--offline", "--gallery", "--size", "360x640"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->gallery);
    EXPECT_EQ(o->dataDir->string(), "/tmp/d");
    EXPECT_EQ(o->script->string(), "s.txt");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_TRUE(o->seedGiven);
    EXPECT_DOUBLE_EQ(*o->maxSeconds, 2.5);
    EXPECT_EQ(o->online, false);
    EXPECT_EQ(o->width, 360);
    EXPECT_EQ(o->height, 640);
    // No --ads was given above, so this is the default.
    EXPECT_EQ(o->ads, Adverts::House) << "house adverts unless told otherwise";
    EXPECT_FALSE(o->monkey);

    // Parsed separately because --monkey and --script exclude each other.
    auto monkey = Parse({"--headless", "--monkey", "90", "--seed", "7"}, error);
    ASSERT_TRUE(monkey) << error;
    EXPECT_DOUBLE_EQ(*monkey->monkey, 90.0);
}

TEST(AppOptions, ChoosesTheAdverts) {
    const std::pair<const char*, Adverts> cases[] = {
        {"house", Adverts::House}, {"none", Adverts::None}, {"fail", Adverts::Fail}};
    for (const auto& [value, ads] : cases) {
        std::string error;
        const auto o = Parse({"--ads", value}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->ads, ads) << value;
    }
}

TEST(AppOptions, HelpAndVersionAreFlags) {
    std::string error;
    auto o = Parse({"--version"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->version);
    EXPECT_FALSE(o->help);
    // The short form of help; the same variable is reused, so the flags come from a new parse.
    o = Parse({"-h"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->help);
}

TEST(AppOptions, RefusesWhatItDoesNotKnow) {
    // The messages quote the refused value. Both nan and inf are spellings that C++ number parsing
    // accepts, so a plain conversion check would let them through. 10x10 has the right form but is
    // below the 64 pixel minimum, and House shows that advert values are case-sensitive.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"--script"}, "--script needs a value"},
        {{"--seed", "x1"}, "--seed needs a whole number: x1"},
        {{"--seed", "-3"}, "--seed needs a whole number: -3"},
        {{"--max-seconds", "0"}, "--max-seconds needs a positive number: 0"},
        {{"--max-seconds", "nan"}, "--max-seconds needs a positive number: nan"},
        {{"--max-seconds", "inf"}, "--max-seconds needs a positive number: inf"},
        {{"headless"}, "unknown option: headless"},
        {{"--size", "720"}, "--size needs WIDTHxHEIGHT in pixels (64 to 8192): 720"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT in pixels (64 to 8192): 10x10"},
        {{"--ads", "House"}, "--ads needs house, none or fail: House"},
        {{"--ads"}, "--ads needs a value"},
        {{"--monkey", "-5"}, "--monkey needs a positive number: -5"},
        {{"--monkey"}, "--monkey needs a value"},
        {{"--monkey", "5", "--script", "s.txt"}, "--monkey plays without a script: give one or the other"},
    };
    for (const auto& [args, message] : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(Parse(args, error));
        EXPECT_EQ(error, message);
    }
}

}  // namespace
