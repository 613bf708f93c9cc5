/*
 * Plays memories on a two-scene strip and checks their titles, the translated titles and when a
 * waiting script is released. A memory's offset selects its character in the record's "memory"
 * switch, and spawn parameters name the one to play. Tests wait on the strip through AwaitSpawn
 * and move time on until the sequence and the title after it are over.
 */
#include "scenes/MemoryUI.h"

#include "state/GlobalData.h"

#include "ui/UITest.h"

#include "novel/text/ManagedText.h"

#include <map>

namespace {

// Each scene's offset is its position in the "memory" switch, so 欲求 at 7 is the one that the tests
// mark as seen. Every sequence lasts two seconds and reports its end to its scene through onEnd.
constexpr const char* StripXml = R"(
<Node name="Memories" transform="RectTransform" size="1920,1080">
  <CanvasGroup/>
  <MemoryUI rootTransform="Strip" memoryScenes="Strip/时雨;Strip/欲求"/>
  <Node name="Strip" size="2400,700">
    <Node name="时雨" anchor="left" size="1000,700" position="1200,0">
      <MemoryScene sequenceDirector="Strip/时雨/Sequence" titleAnimator="Strip/时雨/Title" offset="1" memoryTitle="时雨"/>
      <Node name="Sequence"><SequenceDirector duration="2" onEnd="MemoryScene.OnSequenceEnd"/><Node name="Shot"><CanvasGroup/></Node></Node>
      <Node name="Title"><Label/></Node>
    </Node>
    <Node name="欲求" anchor="left" size="1000,700" position="2200,0">
      <MemoryScene sequenceDirector="Strip/欲求/Sequence" titleAnimator="Strip/欲求/Title" offset="7" memoryTitle="欲求"/>
      <Node name="Sequence"><SequenceDirector duration="2" onEnd="MemoryScene.OnSequenceEnd"/><Node name="Shot"><CanvasGroup/></Node></Node>
      <Node name="Title"><Label/></Node>
    </Node>
  </Node>
</Node>)";

class Memories : public UITest {
protected:
    void SetUp() override { GlobalData::SetInstance(record); }
    // The scene is taken down while the record is still published, and the shared instance is
    // cleared afterwards.
    void TearDown() override {
        UITest::TearDown();
        GlobalData::SetInstance(nullptr);
    }
    std::string Title(engine::GameObject& root, std::string_view memory) {
        return root.Find(std::string("Strip/") + std::string(memory) + "/Title")->GetComponent<engine::Label>()->text;
    }
    /// Waits on the strip as the script's spawn does; `done` turns true when the spawn ends.
    static void AwaitSpawn(MemoryUI& strip, bool& done) {
        // The strip and the flag go in as parameters because the lambda is a temporary that is
        // gone when the coroutine resumes. Both must outlive the wait.
        [](MemoryUI* panel, bool* flag) -> engine::Task<> {
            co_await panel->AwaitSpawn();
            *flag = true;
        }(&strip, &done)
                                               .Forget();
    }
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
};

TEST_F(Memories, AMemoryPlaysThenShowsItsTitleWhileSeenOnesStandOnTheirLastFrame) {
    // Offset 7 belongs to 欲求, so that scene shows its title from the start, while 时雨 at offset 1
    // is unseen and has to be played.
    record->SetSwitchState("memory", 7, '2');
    auto& root = Build(StripXml);
    auto* strip = root.GetComponent<MemoryUI>();
    bool done = false;
    // The wait begins before the parameters arrive, so it must hold until the named memory has
    // finished rather than end for lack of one.
    AwaitSpawn(*strip, done);
    strip->SetSpawnParameters({"时雨"}, false);
    RunFrames(2);
    EXPECT_EQ(Title(root, "时雨"), "已删除");
    EXPECT_EQ(Title(root, "欲求"), "欲求");
    // Eight seconds leave ample room for the two-second sequence and the title change that follows
    // it.
    RunSeconds(8);
    EXPECT_TRUE(done);
    EXPECT_EQ(Title(root, "时雨"), "时雨");
}

TEST_F(Memories, TitlesShowInThePlayersLanguage) {
    const std::map<std::string, std::string> english{{"时雨", "Passing Rain"}, {"欲求", "Wanting"}};
    novel::ManagedTextFields::Assign([&english](const std::string& key) -> std::optional<std::string> {
        auto found = english.find(key);
        return found == english.end() ? std::nullopt : std::optional(found->second);
    });
    // The text source is global and the lookup above refers to a local map. This object is
    // declared after the map and so destroyed before it, which replaces the lookup while the map
    // still exists, even if the test returns early.
    struct BackToChinese {
        ~BackToChinese() {
            novel::ManagedTextFields::Assign([](const std::string&) { return std::nullopt; });
        }
    } backToChinese;
    record->SetSwitchState("memory", 7, '2');
    auto& root = Build(StripXml);
    auto* strip = root.GetComponent<MemoryUI>();
    strip->SetSpawnParameters({"时雨"}, false);
    RunFrames(2);
    EXPECT_EQ(Title(root, "欲求"), "Wanting") << "a seen memory";
    RunSeconds(8);
    EXPECT_EQ(Title(root, "时雨"), "Passing Rain") << "the memory just played";
}

TEST_F(Memories, ASpawnWithoutAKnownMemoryEndsRatherThanHoldingTheScript) {
    auto& root = Build(StripXml);
    auto* strip = root.GetComponent<MemoryUI>();
    // Covers an empty list and a name that matches no scene. Here the wait starts after the
    // parameters are set, so a spawn that has already ended must release a late waiter as well.
    for (std::vector<std::string> parameters : {std::vector<std::string>{}, {"无名"}}) {
        strip->SetSpawnParameters(parameters, false);
        bool done = false;
        AwaitSpawn(*strip, done);
        RunFrames(2);
        EXPECT_TRUE(done) << (parameters.empty() ? "no name" : parameters[0]);
    }
}

} // namespace
