// The cashier's message for a damaged sales database that was set aside at start-up.
#include "pos_module/src/screen/dashboard/damaged_data_notice.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"

#include "core_module/src/ui/common/text_view.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace pos_module {
namespace {

bool damagedNoticeShows(const QWidget& dialog, const QString& text) {
    const auto* message = dialog.findChild<core_module::TextView*>(QStringLiteral("message"));
    return message && message->text() == text && message->isVisibleTo(&dialog);
}

// In plain words: what was damaged, how many unsent sales were kept, how many could not be read,
// and where the damaged file lies; a file that gave nothing says so instead of counts.
TEST(DamagedDataNoticeTest, TheCashierIsToldWhatWasKeptAndWhereTheDamagedFileLies) {
    const QString aside = QStringLiteral("/data/databases/pos_user.db.corrupt-20261229T101500000");
    const QString salvaged =
        damagedSalesDataText({.aside = aside, .kept = 2, .unreadable = 1, .nothingRead = false});
    EXPECT_EQ(
        salvaged,
        QStringLiteral("The sales data on this device was damaged and has been set aside. 2 unsent sales "
                       "were kept and will be uploaded; 1 could not be read. The damaged file is kept for "
                       "your support at: ") +
            aside);
    const QString unreadable = damagedSalesDataText({.aside = aside, .nothingRead = true});
    EXPECT_TRUE(unreadable.contains(QStringLiteral("could not be read"))) << unreadable.toStdString();
    EXPECT_TRUE(unreadable.endsWith(aside));
    EXPECT_FALSE(unreadable.contains(QStringLiteral("%")));

    CustomCommonDialog dialog({.content = salvaged});
    dialog.show();
    EXPECT_TRUE(damagedNoticeShows(dialog, salvaged));
    ASSERT_NE(dialog.okayButton(), nullptr);
    EXPECT_FALSE(dialog.cancelButton() && dialog.cancelButton()->isVisibleTo(&dialog))
        << "nothing to decide: the cashier reads it and goes on";
}

// Without a sync worker there is nothing to tell, and nothing is shown.
TEST(DamagedDataNoticeTest, NothingIsShownWhenNoDatabaseWasSetAside) {
    int shown = 0;
    pavu_test::await(tellDamagedSalesData([&shown](const QString&) { ++shown; }));
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace pos_module
