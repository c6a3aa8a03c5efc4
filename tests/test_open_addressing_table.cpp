/*
 * Exercises hash storage at two levels: a raw slot table with its published, growing wrapper,
 * driven through a tiny integer slot, and a string-keyed table driven through its own interface.
 * At the lower level the caller first asks for room, then takes a free slot for a hash and fills
 * it; a lookup starts from the same hash and lets a predicate pick the occupant. Replaced tables
 * stay readable, which is checked by holding a pointer across growth and a restart.
 */
#include "registry/NameTable.h"
#include "registry/OpenAddressingTable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using vlmKalidor::detail::NameTable;
using vlmKalidor::detail::OpenAddressingTable;
using vlmKalidor::detail::PublishedTable;

// The number is both key and content. Zero marks a free slot, so the tests store numbers from 1
// upwards.
struct NumberSlot
{
    int number = 0;

    int occupant() const { return number; }
};

// Returns the number itself on a hit and 0 on a miss. The hash is passed separately so that a test
// can force collisions.
int findNumber(const OpenAddressingTable<NumberSlot>& table, std::uint64_t hash, int number)
{
    return table.find(hash, [number](const NumberSlot&, int occupant) { return occupant == number; });
}

// Keys that all hash to the last slot fill the table by wrapping around to
// its start, and each is still found along that one path.
TEST(OpenAddressingTable, CollidingKeysWrapAroundTheEndAndAreAllFound)
{
    OpenAddressingTable<NumberSlot> table(8);
    // 8007 modulo 8 slots is 7, so this hash lands on the last slot.
    const std::uint64_t lastSlot = 7 + 8 * 1000;
    for (int number = 1; number <= 4; ++number)
    {
        ASSERT_TRUE(table.fits(static_cast<std::size_t>(number)));
        table.freeSlot(lastSlot).number = number;
    }
    // Eight slots take four entries but not a fifth, so free slots always remain to end a failed
    // search.
    EXPECT_FALSE(table.fits(5));
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(findNumber(table, lastSlot, number), number);
    EXPECT_EQ(findNumber(table, lastSlot, 5), 0);
    EXPECT_EQ(table.begin()[7].number, 1);
    EXPECT_EQ(table.begin()[0].number, 2);
}

// Growth publishes a larger copy; a reader still holding the table it
// replaced keeps finding what that table held.
TEST(OpenAddressingTable, APublishedTableKeepsWhatGrowthReplaced)
{
    PublishedTable<NumberSlot> tables(2);
    std::size_t count = 0;
    auto add = [&](int number) {
        // Room is requested for the entry about to be added, and the slot must come from the
        // returned table, since growth may have replaced the earlier one.
        OpenAddressingTable<NumberSlot>& table =
            tables.roomFor(count + 1, [&tables](OpenAddressingTable<NumberSlot>& larger) {
                if (const OpenAddressingTable<NumberSlot>* old = tables.current())
                {
                    for (const NumberSlot& slot : *old)
                    {
                        // Free slots are skipped; the others are placed anew, because a position
                        // depends on the slot count.
                        if (slot.number != 0)
                            larger.freeSlot(static_cast<std::uint64_t>(slot.number)).number = slot.number;
                    }
                }
            });
        table.freeSlot(static_cast<std::uint64_t>(number)).number = number;
        ++count;
    };
    add(1);
    const OpenAddressingTable<NumberSlot>* first = tables.current();
    for (int number = 2; number <= 40; ++number)
        add(number);

    EXPECT_NE(tables.current(), first);
    EXPECT_EQ(first->slotCount(), 2u);
    EXPECT_EQ(findNumber(*first, 1, 1), 1);
    // At half full, 64 slots would hold only 32 of the 40 numbers.
    EXPECT_EQ(tables.current()->slotCount(), 128u);
    for (int number = 1; number <= 40; ++number)
        EXPECT_EQ(findNumber(*tables.current(), static_cast<std::uint64_t>(number), number), number);

    const OpenAddressingTable<NumberSlot>& fresh = tables.startOver();
    EXPECT_EQ(tables.current(), &fresh);
    EXPECT_EQ(findNumber(fresh, 1, 1), 0);
    EXPECT_EQ(findNumber(*first, 1, 1), 1);
}

TEST(NameTable, GrowsWithoutLosingANameAndKeepsTheFirstValue)
{
    NameTable<int> table;
    EXPECT_EQ(table.find("anything"), nullptr);
    for (int i = 0; i < 1000; ++i)
        table.add("name" + std::to_string(i), i);
    // Adding a known name returns the value already stored, here 7, and drops the new one.
    EXPECT_EQ(table.add("name7", -1), 7);
    for (int i = 0; i < 1000; ++i)
    {
        const int* found = table.find("name" + std::to_string(i));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, i);
    }
    EXPECT_EQ(table.find("name1000"), nullptr);
    EXPECT_EQ(table.find(""), nullptr);
    EXPECT_EQ(table.valueOr("name7", -1), 7);
    EXPECT_EQ(table.valueOr("name1000", -1), -1);
}

// Names are hashed and compared in words that overlap for some lengths, so
// every length up to a few words is tried, each with names that differ in
// one byte only, at each position.
TEST(NameTable, TellsApartNamesOfEveryLengthThatDifferInOneByte)
{
    NameTable<std::size_t> table;
    std::vector<std::string> names;
    for (std::size_t size = 0; size <= 40; ++size)
    {
        const std::string plain(size, 'a');
        names.push_back(plain);
        for (std::size_t at = 0; at < size; ++at)
        {
            std::string changed = plain;
            changed[at] = 'b';
            names.push_back(changed);
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(table.add(names[i], i), i) << "`" << names[i] << "'";
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const std::size_t* found = table.find(names[i]);
        ASSERT_NE(found, nullptr) << "`" << names[i] << "'";
        EXPECT_EQ(*found, i) << "`" << names[i] << "'";
        EXPECT_EQ(table.find(names[i] + "c"), nullptr) << "`" << names[i] << "c'";
    }
    EXPECT_EQ(table.find(std::string(41, 'a')), nullptr);

    // Equality must not depend on insertion order, so the same pairs go in backwards.
    NameTable<std::size_t> reversed;
    for (std::size_t i = names.size(); i-- > 0;)
        reversed.add(names[i], i);
    EXPECT_TRUE(table == reversed);
    NameTable<std::size_t> changed;
    // Only index 7, the name "baa", gets a different value, which is enough to make the tables
    // unequal.
    for (std::size_t i = 0; i < names.size(); ++i)
        changed.add(names[i], i == 7 ? 0 : i);
    EXPECT_FALSE(table == changed);
}

} // namespace
