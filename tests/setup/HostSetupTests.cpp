/*
 * Checks the layer and group names that HostSetup draws from the composition the host's
 * configuration points to. Each test fills a temporary home first and constructs its HostSetup
 * afterwards, then compares the maps from number to name whole, so that an extra entry fails just
 * as a missing one does.
 */
#include "setup/HostSetup.h"
#include "tests/support/HostFiles.h"

#include <gtest/gtest.h>

namespace
{
TEST(HostSetup, TheCompositionNamesEachLayerByTheNumberTheHostShowsItUnder)
{
    fixtures::TemporaryHome home;
    // The file counts layers from 0 and the map from 1, so layerIndex="4" is found under 5. An
    // empty name, "Layer #" or no name at all gives the numbered name: layerIndex="2" becomes
    // "Layer 3". A layer without a usable index, or one inside a Deck, adds no entry.
    home.writeConfiguration(home.write("Show.avc", R"(<Composition>
        <Layer layerIndex="0"><Params name="Params"><Param name="Name" value="BG"/></Params></Layer>
        <Layer layerIndex="2"><Params name="Params"><Param name="Name" default="Layer #"
          value="Layer #"/></Params></Layer>
        <LAYER layerIndex="3"><Params name="Params"><Param name="Name" value=""/></Params></LAYER>
        <Layer layerIndex="4"><Params name="Other"><Param name="Name" value="not it"/></Params>
          <Params name="Params"><Param name="Name" value="Lights"/></Params></Layer>
        <Layer layerIndex="1"/>
        <Layer><Params name="Params"><Param name="Name" value="no index"/></Params></Layer>
        <Layer layerIndex="-1"/><Layer layerIndex="x"/>
        <Deck><Layer layerIndex="6"/></Deck>
      </Composition>)")
                                .string());
    HostSetup setup;
    const std::map<int, juce::String> expected{
        {1, "BG"}, {2, "Layer 2"}, {3, "Layer 3"}, {4, "Layer 4"}, {5, "Lights"}};
    EXPECT_EQ(setup.getComposition().layerNames, expected);
}

TEST(HostSetup, TheCompositionNumbersItsGroupsInTheFilesOrder)
{
    fixtures::TemporaryHome home;
    // Groups carry no index, so their place among the composition's own children numbers them: the
    // empty third one still counts, which puts "All" at 4.
    home.writeConfiguration(home.write("Show.avc", R"(<Composition>
        <Layer layerIndex="0" layerGroup="1"/>
        <Group><Params name="Params"><Param name="Name" value="Lat&#233;raux"/></Params></Group>
        <GROUP><Params name="Params"><Param name="Name" default="Group #" value="Group #"/>
          </Params></GROUP>
        <Group/>
        <Group><Params name="Other"><Param name="Name" value="not it"/></Params>
          <Params name="Params"><Param name="Name" value="All"/></Params></Group>
        <Deck><Group><Params name="Params"><Param name="Name" value="deep"/></Params></Group></Deck>
      </Composition>)")
                                .string());
    HostSetup setup;
    const std::map<int, juce::String> expected{
        {1, juce::String::fromUTF8("Lat\xc3\xa9raux")}, {2, "Group 2"}, {3, "Group 3"}, {4, "All"}};
    EXPECT_EQ(setup.getComposition().groupNames, expected);
}

TEST(HostSetup, WithoutACompositionThereAreNoLayersNorGroups)
{
    fixtures::TemporaryHome home;
    // The configuration names a composition that was never written.
    home.writeConfiguration((home.documents() / "missing.avc").string());
    HostSetup setup;
    EXPECT_TRUE(setup.getComposition().layerNames.empty());
    EXPECT_TRUE(setup.getComposition().groupNames.empty());
}
} // namespace
