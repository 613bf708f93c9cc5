/*
 * Checks that a state map survives the trip through JSON text and that JSON of a wrong shape is
 * refused with an exception.
 */
#include "novel/state/StateMap.h"

#include <gtest/gtest.h>

using namespace novel;

namespace {

struct FontRecord {
    static constexpr std::string_view StateKey = "Fonts";
    std::string name;
    int size = -1;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(FontRecord, name, size)
};

} // namespace

TEST(StateMap, KeepsOneRecordPerServiceAndReadsBackWhatItWrote) {
    GameStateMap map;
    EXPECT_FALSE(map.GetState<FontRecord>());
    map.SetState(FontRecord{"WenKai", 30});
    // Both records share one state key, so this one replaces the first and "Noto" is what must be
    // read back.
    map.SetState(FontRecord{"Noto", 28});
    map.variables.Set("score", 3);
    map.variables.Set("met", true);
    map.variables.Set("name", "Lin");
    map.spot = PlaybackSpot{"Day", 4, 1};
    map.gosubStack.push_back({"Night", 9, 2});

    GameStateMap read;
    // Goes through real text, as a save file would, so types lost in writing would show.
    read.FromJson(Json::parse(map.ToJson().dump()));
    EXPECT_EQ(read.GetState<FontRecord>()->name, "Noto");
    EXPECT_EQ(read.variables.Get("score"), Value(3));
    EXPECT_TRUE(read.variables.Get("met")->IsBool());
    // The variable set last is also the last one read, so their order is kept.
    EXPECT_EQ(read.variables.Entries().back().first, "name");
    EXPECT_EQ(read.spot, (PlaybackSpot{"Day", 4, 1}));
    EXPECT_EQ(read.gosubStack.at(0), (PlaybackSpot{"Night", 9, 2}));
}

TEST(StateMap, RejectsJsonOfAnotherShape) {
    GlobalStateMap map;
    // The empty object fails too: a missing member is an error and does not stand for an empty
    // map.
    for (auto text : {"null", "[]", "{\"records\": 3}", "{}"})
        EXPECT_THROW(map.FromJson(Json::parse(text)), Json::exception) << text;
}
