// A fixture for the driver's plays: the profile editor, the player's face and the two ranking boards, on boards made
// here rather than downloaded.
#include "app/Boot.h"

#include "state/GlobalData.h"
#include "state/UIStrings.h"
#include "workshop/UGC/Profile/AvatarEditUI.h"
#include "workshop/UGC/Profile/AvatarPanel.h"
#include "workshop/UI/Popup/Leaderboard/LeaderboardView.h"

#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

namespace drive {

using namespace QKNetwork::RemoteResources;

/// Buttons of the fixture scene open the panels; the player's face follows the saved profile.
class ProfileFixture : public engine::Component {
public:
    // May be empty; showFace then leaves without drawing.
    engine::Handle<AvatarPanel> face;

    void OnEditProfile() { AvatarEditUI::EditProfile().Forget(); }
    void OnPlayers();
    void OnCreators();
    void OnEnglish();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> run();
    void showFace();
    // The event's own content is ignored. showFace reads the global record again, so the record
    // has to hold the new profile before the event goes out.
    void onProfileConfirmed(ConfirmUpdatePlayerInfoEvent) { showFace(); }
};

VRELLIN_COMPONENT(ProfileFixture) {
    VRELLIN_FIELD(face);
    VRELLIN_METHOD(OnEditProfile);
    VRELLIN_METHOD(OnPlayers);
    VRELLIN_METHOD(OnCreators);
    VRELLIN_METHOD(OnEnglish);
}

namespace {

// Twenty-four names, as many as the players' board has rows, so no name appears twice on it.
const char* const Names[] = {"阿澄",     "Maple",    "小满",   "雾里看花", "Juniper", "老周", "Quill",    "糖炒栗子",
                             "Nightjar", "一页书",   "Pebble", "北岛",     "Saffron", "青柠", "Wren",     "不吃香菜",
                             "Tamsin",   "早睡早起", "Basil",  "山茶",     "Otto",    "阿福", "Marigold", "七七"};

// Wraps round at the end of the table: index 24 gives the first name again.
std::string NameOf(int index) {
    return Names[index % std::size(Names)];
}

// The board keeps its entries in details, keyed by uid, and its order in stageClearRankIds. Each
// uid has to go into both, or the order would name a player without an entry.
std::shared_ptr<MobilePlayerLeaderboard> PlayersBoard() {
    auto board = std::make_shared<MobilePlayerLeaderboard>();
    for (int i = 0; i < 24; ++i) {
        const std::string uid = "fixture-player-" + std::to_string(i);
        // The remainders vary the rows so that filled and empty texts and different ids stand side
        // by side. Row 5 gets an empty text, "203", "102", 75, 0.85 and 25. The last row, 23,
        // still has sensible figures: 201, 0.49 and 7.
        PlayerLeaderboardEntry entry{uid,
                                     NameOf(i),
                                     i % 3 == 0 ? "今天也在阁楼里等一个好问题。" : "",
                                     i % 4 == 0 ? "202" : (i % 4 == 1 ? "203" : "201"),
                                     std::to_string(101 + i % 4),
                                     40 + i * 7,
                                     0.95f - static_cast<float>(i) * 0.02f,
                                     30 - i};
        board->details.insert_or_assign(uid, entry);
        board->stageClearRankIds.push_back(uid);
    }
    // Has to be changed together with the loop's bound above.
    board->total = 24;
    return board;
}

// Here the order is simply that of the details list. Names start at index 5, so the two boards do
// not open with the same ones. The falling figures stay positive to the last row: i = 11 gives
// 130, 21 and 4.
std::shared_ptr<CreatorLeaderboard> CreatorsBoard() {
    auto board = std::make_shared<CreatorLeaderboard>();
    for (int i = 0; i < 12; ++i)
        board->details.push_back({"fixture-creator-" + std::to_string(i), NameOf(i + 5), std::to_string(101 + i % 4),
                                  i % 2 ? "202" : "203", i == 0 ? "写一个让人脊背发凉的故事。" : "", 900 - i * 70,
                                  120 - i * 9, 9 - i / 2, 0});
    board->total = static_cast<int>(board->details.size());
    return board;
}

} // namespace

void ProfileFixture::Start() {
    run().Forget();
}

void ProfileFixture::OnDestroy() {
    // The listener is built anew from the same object and method that run registered, so the two
    // places must go on naming the same pair.
    EventBus::Global().Unregister(
        EventListener<ConfirmUpdatePlayerInfoEvent>(*this, &ProfileFixture::onProfileConfirmed));
}

engine::Task<> ProfileFixture::run() {
    // A fixture scene loads before the services start.
    co_await engine::WaitUntil(app::GameStarted);
    // The made-up profile is written before showFace reads it below. Without a record this step is
    // skipped, and showFace then returns early as well.
    if (auto* record = GlobalData::Instance()) {
        record->PlayerInfo.UID = "fixture-me";
        record->PlayerInfo.Name = "小满的朋友";
        record->PlayerInfo.Comment = "喜欢会拐弯的故事。";
        record->KeywordAskCount = 120;
        // Eight successes out of ten, so the part stays within the whole.
        record->JudgeCount = 10;
        record->JudgeSuccessCount = 8;
        // Eighteen equal entries: code that counts the list sees 18, code that drops duplicates
        // would see 1.
        record->UgcClearRecords = std::vector<std::string>(18, "fixture");
    }
    (void)EventBus::Global().Register(
        EventListener<ConfirmUpdatePlayerInfoEvent>(*this, &ProfileFixture::onProfileConfirmed));
    // The listener only hears later confirmations, so the first drawing is asked for here.
    showFace();
}

// Runs once at the end of run and again after each confirmed edit. A portrait, mark or name that
// is not set is passed on as an empty string.
void ProfileFixture::showFace() {
    auto* record = GlobalData::Instance();
    if (!face || !record)
        return;
    face->SetPortrait(record->PlayerInfo.Portriat.value_or(""));
    face->SetMark(record->PlayerInfo.Mark.value_or(""));
    face->SetName(record->PlayerInfo.Name.value_or(""));
}

void ProfileFixture::OnPlayers() {
    // The board is built inside the task, so each run of it makes a new one. The lambda captures
    // nothing, which matters for a coroutine: captures live in the lambda object and not in the
    // coroutine's frame, so they could be gone when it resumes.
    Utils::ShowLeaderboard(
        []() -> engine::Task<ILeaderboardDataProvider*> {
            co_return &LeaderboardDataProviderFactory::GetMobilePlayerLeaderboardDataProvider(PlayersBoard());
        },
        "", "SteamPlayerLeaderboard", UIStrings::玩家排行榜)
        .Forget();
}

void ProfileFixture::OnCreators() {
    Utils::ShowLeaderboard(
        []() -> engine::Task<ILeaderboardDataProvider*> {
            // The factory answers with a reference, so only a plain pointer goes back and this
            // code does not own the provider.
            co_return &LeaderboardDataProviderFactory::GetCreatorLeaderboardDataProvider(CreatorsBoard());
        },
        "", "CommonLeaderboard", UIStrings::创作者排行榜)
        .Forget();
}

void ProfileFixture::OnEnglish() {
    // Pressed before the services are up, the button does nothing.
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* locales = services->TryGet<novel::LocalizationService>())
            locales->SelectLocale("en").Forget();
}

} // namespace drive
