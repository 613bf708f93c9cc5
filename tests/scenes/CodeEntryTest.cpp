/*
 * Types lines into the gift dialog and checks what they do to the player's record. Each test gets
 * a fresh record, installed as the global instance, and a small stand-alone table for the
 * database. Commit drives the whole round from text to closed notice, while the line clean-up and
 * the venue state are tested through static functions that need no dialog.
 */
#include "scenes/GiftDialogBehavior.h"

#include "state/GlobalDB.h"
#include "state/GlobalData.h"

#include "Notices.h"
#include "ui/UITest.h"

#include "engine/io/Settings.h"

namespace {

// Serves one table and reports every other name as absent. The entry d has two details, which is
// why its state further down is a string of two digits.
std::optional<std::string> Tables(const std::string& name) {
    if (name != "Config/InventoryConfig")
        return std::nullopt;
    return R"({"d": {"id": "d", "catagroy": 0, "details": [{"token": 0, "tokenCount": 1}, {"token": 0, "tokenCount": 1}]}})";
}

class CodeEntry : public UITest {
protected:
    void SetUp() override {
        record->piece.SilentSet(0);
        GlobalData::SetInstance(record);
        // The setting is stored as JSON text, hence the escaped quotes around the code.
        engine::Settings::Instance().Set("secretCode", "\"47586913\"");
        db.LoadTables();
    }
    void TearDown() override {
        // The scene is torn down while the record is still installed, and only then is the global
        // instance cleared.
        UITest::TearDown();
        GlobalData::SetInstance(nullptr);
    }
    GiftDialogBehavior& Open() {
        auto& root = Build(R"(
<Node name="Gift" transform="RectTransform" size="1000,560">
  <CanvasGroup/>
  <GiftDialogBehavior inputField="Line" commitButton="Commit"/>
  <Node name="Line" size="600,100"><Image/><InputField textComponent="Line/Text"/><Node name="Text"><Label/></Node></Node>
  <Node name="Commit" size="300,96"><Image/><Button/></Node>
</Node>)");
        auto* gift = root.GetComponent<GiftDialogBehavior>();
        gift->ChangeVisibility(true, 0).Forget();
        RunFrames(2);
        return *gift;
    }
    void Commit(GiftDialogBehavior& gift, std::string line) {
        gift.inputField->SetText(std::move(line));
        // The task is not awaited, so the first second lets the answer reach its notice and the
        // second lets the dialog finish after the notice is closed.
        gift.OnCommitButtonClicked().Forget();
        RunSeconds(1);
        // Every answer ends in a notice the player closes.
        CloseNotice();
        RunSeconds(1);
    }
    GlobalDB db{Tables};
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
};

TEST_F(CodeEntry, ALineIsTrimmedAndItsFirstWideColonMadePlain) {
    for (auto [line, read] : {std::pair{"  pwd：47586913 ", "pwd:47586913"},
                              {"\xE3\x80\x80rad\xE3\x80\x80", "rad"},
                              {"a：b：c", "a:b：c"},
                              {"   ", ""}})
        EXPECT_EQ(GiftDialogBehavior::NormaliseLine(line), read) << line;
}

TEST_F(CodeEntry, TheSecretCodePaysOnceAndIsSavedAtOnce) {
    auto& gift = Open();
    Commit(gift, "pwd：47586913");
    EXPECT_EQ(record->GetSwitchState("system", GlobalData::System_PwdUnlocked), '2');
    EXPECT_EQ(record->piece.Value(), 8) << "64 small pieces make 8 pieces";
    // The plain colon gives the same line as the wide one after clean-up, so this is a true repeat
    // and must not pay again.
    Commit(gift, "pwd:47586913");
    EXPECT_EQ(record->piece.Value(), 8);
    EXPECT_TRUE(gift.commitButton->interactable);
}

TEST_F(CodeEntry, AWrongOrMiscapitalisedCodeChangesNothing) {
    auto& gift = Open();
    for (auto line : {"pwd:12345678", "PWD:47586913", "pwd"}) {
        Commit(gift, line);
        EXPECT_EQ(record->GetSwitchState("system", GlobalData::System_PwdUnlocked), '0') << line;
    }
    engine::Settings::Instance().Set("secretCode", "\"\"");
    Commit(gift, "pwd:");
    EXPECT_EQ(record->GetSwitchState("system", GlobalData::System_PwdUnlocked), '0') << "no code set, none accepted";
}

TEST_F(CodeEntry, TheVenueStateTakesOnlyZeroOneOrTwo) {
    for (auto arg : {"3", "-1", "x", "1.5", ""})
        EXPECT_FALSE(GiftDialogBehavior::TryApplyVenueDebugEncyclopediaState(arg, *record)) << arg;
    // The refused arguments must not have created an entry for d either.
    EXPECT_FALSE(record->GetSwitch("d"));
    EXPECT_TRUE(GiftDialogBehavior::TryApplyVenueDebugEncyclopediaState("1", *record));
    EXPECT_EQ(record->GetSwitch("d")->ToString(), "11") << "every detail waits for its price";
}

} // namespace
