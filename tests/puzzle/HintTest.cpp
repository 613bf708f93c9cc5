/*
 * Checks which payment is offered for a puzzle hint and how the popup that asks the player keeps
 * the answer until it is read.
 */
#include "ui/UITest.h"

#include "puzzle/HintUI.h"
#include "state/GlobalData.h"
#include "state/StateFixture.h"
#include "state/TmpData.h"

#include <tuple>

namespace {

TEST(HintPayment, TheDaysFreeHintComesFirstThenPiecesWithinTheirAllowanceThenAnAd) {
    // The call below sets the price to 4 pieces: 4 are just enough, 3 leave only the ad, and 10 do
    // not help once the daily allowance is used up or pieces are not allowed.
    const std::tuple<bool, bool, int, bool, HintPayment> cases[] = {
        // free left, pieces allowed, pieces, daily pieces left
        {true, false, 0, false, HintPayment::Free},    {false, true, 4, true, HintPayment::PiecesOrAd},
        {false, true, 3, true, HintPayment::AdOnly},   {false, true, 10, false, HintPayment::AdOnly},
        {false, false, 10, true, HintPayment::AdOnly},
    };
    for (const auto& [free, allowed, pieces, dailyLeft, payment] : cases)
        EXPECT_EQ(ChooseHintPayment(free, allowed, pieces, 4, dailyLeft), payment) << pieces << " pieces";
}

} // namespace

#include "puzzle/HintPopupUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

class HintPopupTest : public UITest {};

TEST_F(HintPopupTest, KeepsTheChoiceUntilTheNextQuestionAndGoesBackUnderTheScenesUI) {
    auto& sceneUI = engine::GameObject::Create("UI");
    auto& popup = Load<HintPopupUI>("HintPopupUI");
    const std::pair<engine::Button*, int> answers[] = {
        {popup.yesButton.Get(), HintPopupUI::Yes},
        {popup.noButton.Get(), HintPopupUI::No},
        {popup.cancelButton.Get(), HintPopupUI::None},
    };
    // One popup serves all three rounds, so the second round would still read Yes right after Init
    // if the earlier answer were not cleared.
    for (const auto& [button, choice] : answers) {
        popup.Init("用碎片解锁？", "今天还能用 2 次", nullptr);
        EXPECT_EQ(popup.desc->text, "用碎片解锁？");
        EXPECT_EQ(popup.extraText->text, "今天还能用 2 次");
        EXPECT_EQ(popup.CatchResult(), HintPopupUI::None) << "a new question forgets the last answer";
        popup.Show();
        RunSeconds(0.5);
        ASSERT_TRUE(popup.cancelButton->GetGameObject().ActiveSelf()) << "cancelling is allowed";
        Click(button->GetGameObject());
        RunSeconds(0.5);
        // Cancelling gives None, the same value as no answer yet, so a caller cannot tell the two
        // apart by the result alone.
        EXPECT_EQ(popup.CatchResult(), choice);
        EXPECT_FALSE(popup.IsVisible());
        EXPECT_EQ(popup.GetGameObject().Parent(), &sceneUI);
    }
}

} // namespace
