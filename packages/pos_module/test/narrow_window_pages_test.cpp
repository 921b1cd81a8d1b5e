// The pages a page wrapper holds, opened in a window of a phone's width and of a desktop's: each
// shows the layout made for that width, no text has less room than its longest word, and every
// control lies inside the window or in a scroll area that brings it in.
#include "pos_module/src/screen/settlement/page/settlement_page.h"

#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_layout.h"
#include "pos_module/src/screen/settlement/page/settlement_mobile_layout.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_amount_desk_cell.h"
#include "pos_module/test/settlement_test_fixture.h"
#include "tests/support/design_system_audit.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>

namespace pos_module {
namespace {

using pos_module::testing::spinPastQueued;
using pos_module::testing::spinUntil;
using settlement_test::settleParameter;

QString widthShot(const char* page, int width) {
    const auto folder = pavu_test::binaryDir() / "Testing" / "widths";
    std::filesystem::create_directories(folder);
    return QString::fromStdString(
        (folder / (std::string(page) + "_" + std::to_string(width) + ".png")).string());
}

class SettlementPageWidthTest : public settlement_test::SettlementBlocFixture,
                                public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        window.reset();
        PaymentEditOnlineAmountDeskCell::setFlagHost(QString());  // the desk layout set the static host
        SettlementBlocFixture::TearDown();
    }
    std::unique_ptr<QWidget> window;
};

TEST_P(SettlementPageWidthTest, ShowsTheLayoutOfItsWidthReadableAndInReach) {
    const int width = GetParam();
    storeSeedPayments();
    window = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new SettlementPage(settleParameter({}), blocOptions());
    column->addWidget(page);
    window->resize(width, 800);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(spinUntil(
        [&] { return page->bloc().state().dataLoadingStatus == core_module::DataLoadingStatus::success; }));
    const auto* wrapper = page->findChild<core_module::ResponsiveWrapper*>();
    ASSERT_TRUE(wrapper);
    QWidget* expected = width < core_module::ResponsiveWrapper::kNarrowWidth
                            ? static_cast<QWidget*>(page->mobileLayout())
                            : static_cast<QWidget*>(page->deskLayout());
    ASSERT_TRUE(spinUntil([&] { return wrapper->shown() == expected && expected->isVisible(); }));
    ASSERT_TRUE(spinPastQueued());  // laid out and drawn from the loaded state

    EXPECT_EQ(window->width(), width) << "the page asks for no more than the window";
    EXPECT_TRUE(window->grab().save(widthShot("settlement", width)));
    for (const auto& fault : pavu_test::windowWidthFaults(*window)) ADD_FAILURE() << fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, SettlementPageWidthTest, ::testing::Values(420, 1366));

}  // namespace
}  // namespace pos_module
