#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"

#include "core_module/src/helper/image_cache.h"
#include "core_module/src/helper/image_utils.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkReply>

#include <functional>

using namespace pos_module;

namespace {

constexpr char kGreenFlag[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18"><rect width="18" height="18" fill="#00A050"/></svg>)";

bool flagWaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) pavu_test::awaitEvents();
    return done();
}

// The flags load through ImageCache, on a manager the application object owns: once none of its
// replies is unfinished, every load has taken its answer and the server has seen its request.
bool flagLoadsDone() {
    for (auto* reply : QCoreApplication::instance()->findChildren<QNetworkReply*>())
        if (!reply->isFinished()) return false;
    return true;
}

// The flag host for one test, and none before or after it: a settlement page shown by an earlier
// test of the program sets it.
class FlagHostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PaymentEditOnlineAmountDeskCell::setFlagHost(QString());
        core_module::ImageCache::instance().clear();
        ASSERT_NE(server.start(), 0);
        server.addFault({.method = "GET",
                         .path = "/common/flags/1x1/ke.svg",
                         .body = std::string(kGreenFlag),
                         .contentType = "image/svg+xml"});
    }
    void TearDown() override {
        PaymentEditOnlineAmountDeskCell::setFlagHost(QString());
        core_module::ImageCache::instance().clear();
    }

    static PaymentEditOnlineAmountDeskCell::Params onlineParams(
        std::optional<service_module::OpenCountry> country) {
        return {
            .payment = {.id = 5, .name = "M-Pesa", .paymentType = 1}, .amount = "100", .country = country};
    }

    static const core_module::PictureView* pictureOf(const PaymentEditOnlineAmountDeskCell& cell) {
        return cell.flag()->findChild<core_module::PictureView*>("networkPicture");
    }

    int flagRequests() const {
        int count = 0;
        for (const auto& request : server.requests())
            if (request.path.starts_with("/common/flags/")) ++count;
        return count;
    }

    devserver::DevServer server;
    const service_module::OpenCountry kenya{
        .id = 1, .name = "Kenya", .countryCode = "KE", .mobileCode = "+254"};
};

TEST_F(FlagHostFixture, TheChipLoadsTheCountrysFlagFromTheStaticHost) {
    PaymentEditOnlineAmountDeskCell::setFlagHost(QString::fromStdString(server.origin()));
    EXPECT_EQ(PaymentEditOnlineAmountDeskCell::flagUrl(kenya),
              QString::fromStdString(server.origin()) + "/common/flags/1x1/ke.svg");
    PaymentEditOnlineAmountDeskCell cell(onlineParams(kenya));
    cell.resize(420, cell.sizeHint().height());
    cell.show();
    const auto* picture = pictureOf(cell);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(flagWaitFor([&] { return picture->hasPicture(); }));
    EXPECT_TRUE(picture->isSvg());
    EXPECT_EQ(cell.mobileCodeText(), "+254");
    EXPECT_EQ(cell.flag()->size(), QSize(18, 18));
    const QImage shown = cell.flag()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(9, 9), QColor(0, 160, 80));
    EXPECT_EQ(flagRequests(), 1);

    // an update with the same country keeps the shown flag; no second download
    const QWidget* before = cell.flag();
    cell.update(onlineParams(kenya));
    EXPECT_EQ(cell.flag(), before);
    ASSERT_TRUE(flagWaitFor(flagLoadsDone));
    EXPECT_EQ(flagRequests(), 1);
}

TEST_F(FlagHostFixture, WithoutAHostOrWithAMissingPictureTheChipShowsNoFlag) {
    PaymentEditOnlineAmountDeskCell cell(onlineParams(kenya));
    cell.show();
    EXPECT_EQ(pictureOf(cell), nullptr);
    EXPECT_EQ(cell.mobileCodeText(), "+254");
    ASSERT_TRUE(flagWaitFor(flagLoadsDone));  // a load started would have been answered
    EXPECT_EQ(flagRequests(), 0);

    PaymentEditOnlineAmountDeskCell::setFlagHost(QString::fromStdString(server.origin()));
    const service_module::OpenCountry unknown{
        .id = 2, .name = "Nowhere", .countryCode = "ZZ", .mobileCode = "+0"};
    cell.update(onlineParams(unknown));
    const auto* picture = pictureOf(cell);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(flagWaitFor([&] { return flagRequests() == 1; }));
    ASSERT_TRUE(flagWaitFor(flagLoadsDone));  // the answer has arrived
    EXPECT_FALSE(picture->hasPicture());      // the answer is no picture: the empty placeholder stays
    EXPECT_EQ(cell.mobileCodeText(), "+0");

    cell.update(onlineParams(std::nullopt));  // no country at all
    EXPECT_EQ(cell.mobileCodeText(), "");
}

}  // namespace
