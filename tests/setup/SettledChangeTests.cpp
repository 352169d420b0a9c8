#include "setup/SettledChange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A file the host is writing changes from one look to the next; it is taken once it has stayed
// the same for one more look, and only once.
TEST(SettledChange, TellsOfAChangeOnceItStayedForOneMoreLookUntilItIsSettled)
{
    SettledChange<std::string> change{"read"};
    const struct
    {
        const char* seen;
        bool tells;
    } looks[] = {
        {"read", false},    {"writing 1", false}, {"writing 2", false}, {"written", false},
        {"written", true},  {"written", true},    {"read", false},      {"read", false},
        {"written", false}, {"written", true},
    };
    std::vector<bool> told;
    std::vector<bool> expected;
    for (const auto& look : looks)
    {
        told.push_back(change.look(look.seen));
        expected.push_back(look.tells);
    }
    EXPECT_EQ(told, expected);

    change.settle("written");
    EXPECT_FALSE(change.look("written"));
    EXPECT_EQ(change.getSettled(), "written");
}
