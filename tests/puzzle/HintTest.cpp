#include "ui/UITest.h"

#include "puzzle/HintUI.h"
#include "state/GlobalData.h"
#include "state/StateFixture.h"
#include "state/TmpData.h"

#include <tuple>

namespace {

TEST(HintPayment, TheDaysFreeHintComesFirstThenPiecesWithinTheirAllowanceThenAnAd) {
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
