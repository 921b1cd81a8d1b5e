// The change-password page's phone frame: the padded scrolling card and the fixed button bar.
#include "user_module/src/application/modify_password/modify_password_bloc.h"
#include "user_module/src/presentation/screen/modify_password/modify_password_mobile.h"
#include "user_module/test/account_fixture.h"

#include <QLayout>
#include <QScrollArea>

namespace user_module::testing {
namespace {

class PasswordMobileFrameTest : public AccountFixture {};

TEST_F(PasswordMobileFrameTest, TheCardAndTheBarHaveTheirPadding) {
    ModifyPasswordBloc bloc;
    ModifyPasswordMobile mobile(bloc);
    mobile.resize(390, 800);
    mobile.show();
    settleAccount();
    auto* card = mobile.findChild<QWidget*>(QStringLiteral("modifyPasswordCard"));
    auto* bar = mobile.findChild<QWidget*>(QStringLiteral("modifyPasswordBar"));
    ASSERT_TRUE(card);
    ASSERT_TRUE(bar);
    EXPECT_EQ(card->layout()->contentsMargins(), QMargins(16, 24, 16, 24));
    EXPECT_EQ(bar->layout()->contentsMargins(), QMargins(32, 15, 32, 15));
    EXPECT_TRUE(card->isAncestorOf(mobile.form()));
    EXPECT_TRUE(bar->isAncestorOf(mobile.form()->buttonSlot()));
    // the scrolling area: 16 at the sides, 8 above and below, the card 18 lower
    auto* area = card->parentWidget();
    EXPECT_EQ(area->layout()->contentsMargins(), QMargins(16, 8, 16, 8));
    EXPECT_EQ(card->geometry().top(), 8 + 18);
    EXPECT_EQ(card->geometry().left(), 16);
    EXPECT_EQ(bar->geometry().bottom(), mobile.height() - 1);
    bloc.close();
}

}  // namespace
}  // namespace user_module::testing
