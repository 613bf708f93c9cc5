/*
 * Checks the workshop card when it is filled from a puzzle held locally and when its preview
 * picture cannot be fetched. The fixture builds one card from its template and captures the log,
 * where both kinds of failure are reported. A scripted client takes the place of the network, so
 * the download tests need no server.
 */
#include "workshop/UGC/SteamZuroItem.h"

#include "net/QKNetwork/Http.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "ui/UITest.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"

namespace {

class ZuroCard : public UITest {
protected:
    ZuroCard() {
        auto& root = Build(R"(<Node name="Card" from="Templates/SteamZuroItem" anchor="center"/>)");
        card = root.GetComponent<SteamZuroItem>();
    }
    // The difficulty is shown by the number of active children in the panel, so counting them
    // gives the value the card displays.
    int marksShown() const {
        int shown = 0;
        for (const engine::GameObject* mark : card->difficultyPanel->GetGameObject().Children())
            shown += mark->ActiveSelf() ? 1 : 0;
        return shown;
    }

    SteamZuroItem* card = nullptr;
    // Members are set up before the constructor body runs, so the capture already covers the
    // building of the card.
    engine::LogCapture log;
};

TEST_F(ZuroCard, ADownloadedPuzzleNamesItsAuthorAndOneWithoutAWorkshopIdShowsOnlyItsDifficulty) {
    auto info = std::make_shared<PersistentUgcInfo>();
    info->SteamItemId = "item-7";
    info->storyFlowData->title = "开着的窗";
    info->storyFlowData->difficult = 2;
    info->storyFlowData->narrator = StoryNarrator::Night;
    info->storyAuthorInfo->Name = "小满";
    card->ResetState();
    card->InitLocal(info);
    EXPECT_EQ(card->titleLabel->text, "开着的窗");
    EXPECT_EQ(card->authorNameLabel->text, "作者：小满");
    // No picture in its download folder: the night host's placeholder.
    EXPECT_EQ(card->previewImage->texture.name, card->bgNightPreview.name);
    EXPECT_EQ(marksShown(), 2);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "没有Steam File ID"));

    auto unbound = std::make_shared<PersistentUgcInfo>();
    unbound->storyFlowData->title = "无名";
    unbound->storyFlowData->difficult = 3;
    card->ResetState();
    card->InitLocal(unbound);
    // Without a workshop id the error is logged and the title stays empty although the puzzle has
    // one, yet the three difficulty marks are still set.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "没有Steam File ID"));
    EXPECT_EQ(card->titleLabel->text, "");
    EXPECT_EQ(marksShown(), 3);
}

/// Answers every request with one scripted response.
class AnsweringHttp : public QKNetwork::IHttpClient {
public:
    // Registers itself by address and unregisters in the destructor, so it has to stay in scope
    // until the download is done, and only one should exist at a time.
    explicit AnsweringHttp(QKNetwork::HttpResponse answer) : answer(std::move(answer)) { QKNetwork::InstallHttp(this); }
    ~AnsweringHttp() override { QKNetwork::InstallHttp(nullptr); }
    engine::Task<QKNetwork::HttpResponse> Send(QKNetwork::HttpRequest) override { co_return answer; }

private:
    QKNetwork::HttpResponse answer;
};

TEST_F(ZuroCard, AFailedPreviewDownloadLogsTheAddressAndTheRequestsErrorOnOneLine) {
    struct Case {
        long status;
        std::string error;
        std::string line;
    };
    const std::string url = "http://127.0.0.1:9/cos/p.png";
    // The line is the fixed prefix, the address and the error, joined without a separator. A
    // status of 404 with no error text becomes "HTTP 404"; with status 0 the client's own error
    // text is used.
    const Case cases[] = {
        {404, "", "dowload from: " + url + "HTTP 404"},
        {0, "Couldn't connect to server", "dowload from: " + url + "Couldn't connect to server"},
    };
    for (const auto& [status, error, line] : cases) {
        QKNetwork::HttpResponse answer;
        answer.status = status;
        answer.error = error;
        AnsweringHttp http(answer);
        // The fixture's capture spans both cases, so it is emptied to keep a line from the first
        // from satisfying the second.
        log.Clear();
        card->GetGameObject().SetName("story-1");
        auto download = card->DownloadAndCache("story-1", url);
        RunFrames(2);
        // The scripted answer is ready at once, so two frames are enough; the task must be
        // finished before the log is searched.
        ASSERT_TRUE(download.IsDone());
        const auto& entries = log.Entries();
        EXPECT_TRUE(std::ranges::any_of(entries, [&](const engine::LogEntry& entry) {
            return entry.level == engine::LogLevel::Error && entry.text == line;
        })) << line;
    }
}

} // namespace
