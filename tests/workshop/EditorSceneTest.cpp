/*
 * Drives the puzzle editor scene through its controller and dialogs, and checks what reaches the
 * puzzle record and what reaches the disk. The fixture stores one puzzle, passes its key to the
 * scene as a load argument, loads the scene and keeps the controller found in it. The tests then
 * call the controller's callbacks or click buttons, and run frames so that the started tasks can
 * advance. The puzzle object is shared between the store and the test, so edits show up in it
 * directly. Singletons are filled before the scene loads and cleared after each test.
 */
#include "scenes/OptionDialogBehavior.h"
#include "workshop/CropImage/ImageCropper.h"
#include "workshop/UGC/Editor/ZuroUgcSceneController.h"

#include "core/CmdOptParser.h"
#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "ui/ErrDialog.h"
#include "ui/UITest.h"

#include "engine/assets/Loader.h"
#include "engine/io/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <unistd.h>

namespace {

/// The editor scene on one of the player's puzzles, with the player's files in a fresh folder.
class EditorScene : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // A process id can come round again, so files left under the same name by an earlier run
        // are removed before the player folder points here.
        std::filesystem::remove_all(folder);
        engine::SetPlayerFolder(folder);
        PersistentUgcData::Reset();
        TmpData::Reset();
        record->PlayerInfo.Name = "小满";
        GlobalData::SetInstance(record);
        puzzle = PersistentUgcInfo::CreateDefault();
        // Differs from the player's own name, so a test can tell which of the two the author card
        // holds.
        puzzle->storyAuthorInfo->Name = "旧笔名";
        auto& store = PersistentUgcData::Instance();
        store.SetDefault();
        (*store.MyUgc)[*puzzle->Key] = puzzle;
        behaviour = &engine::GameObject::Create("Root").AddComponent<GlobalBehavior>();
        // The puzzle to open is named by a colon and its key: for the key "k" the parser gets
        // ":k". It must be the key under which the puzzle was stored above.
        behaviour->LoadArg = CmdOptParser(":" + *puzzle->Key);
        behaviour->SceneName = "ZuroUGC";
        engine::Loader::LoadScene("Scenes/ZuroUGC", engine::SceneManager::Instance().ActiveScene());
        RunFrames(1);
        // Without a match the pointer stays null and the assertion below ends SetUp before it is
        // used; with several roots matching, the last one would win.
        for (auto* root : engine::SceneManager::Instance().ActiveScene().Roots())
            if (auto* found = root->GetComponentInChildren<ZuroUgcSceneController>(true))
                editor = found;
        ASSERT_NE(editor, nullptr);
        behaviour->CurrentSceneController = editor;
        // Preparing is a task that nobody awaits, so the half second that follows is what lets it
        // advance before a test body begins.
        editor->Prepare().Forget();
        RunSeconds(0.5);
    }
    void TearDown() override {
        GlobalData::SetInstance(nullptr);
        PersistentUgcData::Reset();
        engine::SetPlayerFolder({});
        UITest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // The process id keeps test processes running side by side out of each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vrellin-editor-" + std::to_string(::getpid()));
    std::shared_ptr<GlobalData> record = std::make_shared<GlobalData>();
    std::shared_ptr<PersistentUgcInfo> puzzle;
    // Both pointers are borrowed from objects in the scene and are not deleted here.
    GlobalBehavior* behaviour = nullptr;
    ZuroUgcSceneController* editor = nullptr;
};

TEST_F(EditorScene, APickedPictureIsFramedInTheCropperAndWrittenAtTheNextSave) {
    const auto picked = folder / "picked.png";
    const auto png = engine::EncodePng(engine::Bitmap(800, 600));
    engine::WriteFile(picked, std::as_bytes(std::span(png)));
    // An optional path: the assertion says that a path can be formed for this key, not that a file
    // exists there.
    const auto truth = PersistentUgcData::Instance().GetUgcTruthPath(*puzzle->Key, UgcSource::Mine);
    ASSERT_TRUE(truth);

    // A cropper closed without its answer changes nothing.
    editor->onFinalTruthImageFrameBrowserSuccess({picked.string()});
    RunSeconds(0.5);
    EXPECT_EQ(TmpData::Instance().PathTruthSelectionCache, picked.string());
    auto* cropper = UI().GetUI<ImageCropper>();
    ASSERT_NE(cropper, nullptr);
    EXPECT_TRUE(cropper->IsVisible());
    cropper->OnNoClicked();
    RunSeconds(0.5);
    // After a refusal there is nothing to save, so this call must leave no file. An unset truthImg
    // and an empty one both count as no picture.
    editor->PersistTruthImageIfDirty();
    EXPECT_FALSE(std::filesystem::exists(*truth));
    EXPECT_EQ(puzzle->storyFlowData->truthImg.value_or(""), "");

    // The same picture is picked again, and the cropper pointer from the first round is reused,
    // which relies on the UI keeping that instance after it closes.
    editor->onFinalTruthImageFrameBrowserSuccess({picked.string()});
    RunSeconds(0.5);
    cropper->OnYesClicked();
    RunSeconds(0.5);
    // The record names the picture by the puzzle's key, not by the path that was picked. It
    // changes on confirmation, while the file waits for the save.
    EXPECT_EQ(puzzle->storyFlowData->truthImg, puzzle->Key);
    EXPECT_FALSE(std::filesystem::exists(*truth)) << "written only by a save";
    editor->PersistTruthImageIfDirty();
    EXPECT_TRUE(std::filesystem::exists(*truth));
}

TEST_F(EditorScene, TheAuthorCardIsTheStoredOneUntilTheProfileIsConfirmed) {
    EXPECT_EQ(puzzle->storyAuthorInfo->Name, "旧笔名") << "opening the editor changes no author";
    // No frames run between the event and the check, so the author must be updated within Raise
    // itself.
    EventBus::Global().Raise(ConfirmUpdatePlayerInfoEvent(true));
    EXPECT_EQ(puzzle->storyAuthorInfo->Name, "小满");
}

TEST_F(EditorScene, AFailedSaveBeforeLeavingKeepsTheEditorOpenWithItsEdits) {
    // More text than a puzzle file may hold: the write is refused before the file is touched.
    const std::string story(PersistentUgcData::MaxJsonBytes, 'a');
    // The story alone fills the whole limit, so the quotes and field names around it are enough to
    // push the JSON over.
    puzzle->storyFlowData->story = story;
    auto& menu = Load<OptionDialogBehavior>("OptionDialog");
    auto& confirm = Load<PopupCommonUI>("Default/YesNoDialog");
    menu.Show();
    RunSeconds(0.5);
    // Left running rather than awaited, because the test itself has to answer the question that
    // this task brings up.
    menu.OnReturnUgcBtnClicked().Forget();
    RunSeconds(0.5);
    ASSERT_TRUE(confirm.IsVisible());
    Click(*confirm.GetGameObject().Find("Frame/Yes"));
    RunSeconds(0.5);
    EXPECT_EQ(behaviour->SceneName, "ZuroUGC") << "the editor was left although nothing was written";
    EXPECT_EQ(puzzle->storyFlowData->story, story);
    auto* error = UI().GetUI<ErrDialog>("ErrUI");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->IsVisible());
}

} // namespace
