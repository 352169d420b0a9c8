// The live setup compiled in: where the slices' triangles of a reading are built. The host's start
// only registers faders, which needs their names, so the reading made for a new object builds no
// area; the first instance builds them, or the worker when instances already run.

#include "plugin/LiveSetup.h"
#include "tests/support/HostFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
std::vector<fixtures::ScreenSpec> rectangles(int slices)
{
    fixtures::ScreenSpec screen{"Fader", {}};
    for (int i = 0; i < slices; ++i)
        screen.slices.push_back(fixtures::sliceAt(100.0f * static_cast<float>(i), 0, 100, 100,
                                                  "Slice " + std::to_string(i + 1)));
    return {screen};
}

TEST(LiveSetup, AReadingForANewObjectBuildsNoAreaUntilAnInstanceAsks)
{
    const fixtures::TemporaryHome home;
    home.writeSetup(rectangles(2));
    LiveSetup live{std::chrono::hours(1)};

    const auto reading = live.readingForNewObject();
    EXPECT_EQ(reading->sliceIds.size(), 2u);
    EXPECT_EQ(reading->parameters.parameters.size(), 2u + ParameterTable::spareCount);
    EXPECT_FALSE(reading->hasTriangles());

    const auto& triangles = reading->triangles();
    EXPECT_TRUE(reading->hasTriangles());
    ASSERT_EQ(triangles.indexOffsets.size(), 2u);
    EXPECT_EQ(triangles.indices.size(), 12u) << "two rectangles, two triangles each";
    EXPECT_EQ(live.readingForNewObject(), reading) << "a later object takes it as it is";
}

TEST(LiveSetup, WhileInstancesRunTheWorkerBuildsTheAreasOfAReadingANewObjectMade)
{
    const fixtures::TemporaryHome home;
    home.writeSetup(rectangles(2));
    const auto live = std::make_shared<LiveSetup>(std::chrono::nanoseconds(0));
    const auto first = live->readingForNewObject();
    first->triangles();
    const LiveSetup::Follower instance{live};

    home.writeSetup(rectangles(3));
    const auto second = live->readingForNewObject();
    ASSERT_NE(second, first);
    EXPECT_EQ(live->current(), second);
    EXPECT_FALSE(second->hasTriangles());

    // Frames look for changes; the worker builds the triangles of the reading in use meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!second->hasTriangles() && std::chrono::steady_clock::now() < giveUp)
    {
        live->checkForChanges();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(second->hasTriangles());
    EXPECT_EQ(second->triangles().indexOffsets.size(), 3u);
}
} // namespace
