// The narrow eTIMS box by push status: its chip, sign, text, badge, details, failure box and push button.
#include "core_module/src/ui/widget/etims_detail_mobile_box.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/button_box.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "data_module/generated/json/json_convert.h"
#include "pos_module/src/screen/order_detail/order_etims_record.h"
#include "pos_module/test/pos_test_support.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using EtimsMobileJson = nlohmann::ordered_json;
using EtimsMobileRows = std::vector<std::pair<QString, QString>>;

using core_module::EtimsDetailMobileBox;
using View = EtimsDetailMobileBox::View;

// Goes through the JSON converter and orderEtimsRecord(), so the cases also cover how a raw record
// is mapped. A null JSON gives no record at all, and the refund flag is passed on to the mapping.
std::optional<core_module::EtimsBoxRecord> etimsMobileRecord(const EtimsMobileJson& json, bool refund) {
    if (json.is_null()) return std::nullopt;
    const auto info = data_module::jsonConvert().convert<data_module::EtimsInfoEntity>(json);
    if (!info) return std::nullopt;
    return orderEtimsRecord(*info, refund);
}

// Names the one sign a box shows, with the spinner looked for first. Only the two listed images
// count, so a failed box gives an empty string even though its chip has an icon.
QString etimsMobileSign(const EtimsDetailMobileBox& box) {
    if (box.findChild<core_module::LoadingIndicator*>()) return QStringLiteral("spinner");
    for (auto* icon : box.findChildren<core_module::AssetImage*>())
        if (icon->path() == "images/note.svg" || icon->path() == "images/ic_check_circle.svg")
            return icon->path();
    return {};
}

TEST(EtimsDetailMobileBox, EachStatusShowsItsBody) {
    // Loaded before a box is built, since the expected strings are the English ones; being static,
    // the texts stay loaded after the test body ends.
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // The two dates differ so that a row shows which one was read: the sale expects 2026-12-01 and
    // the refund 2026-12-02. The internal data is present but empty, which is not the same as
    // missing.
    const EtimsMobileJson full = {{"serialNumber", "SCU9"},   {"invoiceNumber", "77"},
                                  {"saleDate", "2026-12-01"}, {"creditNoteDate", "2026-12-02"},
                                  {"internalData", ""},       {"receiptSignature", "SIG"}};
    const QString pending =
        "eTIMS verification is taking longer than expected. The invoice will be verified automatically once "
        "a "
        "response is received.";
    // One row of input followed by all that the box should show for it. An empty badge, detail
    // list or failure text means the box should report none.
    struct Case {
        const char* name;
        std::optional<int64_t> status;
        EtimsMobileJson record;
        bool refund;
        std::optional<std::string> failure;
        View body;
        QString chip;
        bool chipIcon;
        QString sign;
        QString message;
        QString badge;
        EtimsMobileRows details;
        QString failureText;
        bool push;
    };
    // What a box without a record lists: the same four rows in the same order, each with a
    // placeholder.
    const EtimsMobileRows missing = {
        {"Date & Time", "--"}, {"Internal Data", "--"}, {"Receipt Signature", "--"}, {"SCU ID", "--"}};
    // Status 1, 2 and 3 each have their own body, while 0, 5 and no status at all share the
    // pending one. The same empty internal data is expected as an empty string for the sale but as
    // "--" for the refund.
    const std::vector<Case> cases{
        {"not pushed",
         1,
         full,
         false,
         std::nullopt,
         View::notPushed,
         "Yet to be pushed",
         false,
         "images/note.svg",
         "Order has not been pushed to eTIMS yet.",
         "",
         {},
         "",
         true},
        {"pushed without a record", 2, nullptr, false, std::nullopt, View::completed, "COMPLETED", false,
         "images/ic_check_circle.svg", "Order has been successfully pushed to eTIMS.",
         "SCU Invoice No: --/--", missing, "", false},
        {"pushed sale",
         2,
         full,
         false,
         std::nullopt,
         View::completed,
         "COMPLETED",
         false,
         "images/ic_check_circle.svg",
         "Order has been successfully pushed to eTIMS.",
         "SCU Invoice No: SCU9/77",
         {{"Date & Time", "2026-12-01"},
          {"Internal Data", ""},
          {"Receipt Signature", "SIG"},
          {"SCU ID", "SCU9"}},
         "",
         false},
        {"failed without a reason",
         3,
         nullptr,
         false,
         std::nullopt,
         View::failed,
         "FAILED",
         true,
         "",
         "Push to eTIMS failed.",
         "",
         {},
         "Failure Reason\n--",
         true},
        {"failed with a reason",
         3,
         nullptr,
         false,
         std::string("Bad TIN"),
         View::failed,
         "FAILED",
         true,
         "",
         "Push to eTIMS failed.",
         "",
         {},
         "Failure Reason\nBad TIN",
         true},
        {"pending refund (0)",
         0,
         full,
         true,
         std::nullopt,
         View::pending,
         "PENDING",
         false,
         "spinner",
         pending,
         "SCU Invoice No: SCU9/77",
         {{"Date & Time", "2026-12-02"},
          {"Internal Data", "--"},
          {"Receipt Signature", "SIG"},
          {"SCU ID", "SCU9"}},
         "",
         false},
        {"pending (5)", 5, nullptr, false, std::nullopt, View::pending, "PENDING", false, "spinner", pending,
         "SCU Invoice No: --/--", missing, "", false},
        {"no status", std::nullopt, nullptr, false, std::nullopt, View::pending, "PENDING", false, "spinner",
         pending, "SCU Invoice No: --/--", missing, "", false},
    };
    for (const auto& c : cases) {
        // Adds the case name to each failure, as the checks below are shared by all rows.
        SCOPED_TRACE(c.name);
        // Counted afresh for each case, and declared before the box so that it outlives the
        // callback that refers to it.
        int pushes = 0;
        // The details flag is on for every case, and the pending rows expect a badge and details
        // even without a record.
        EtimsDetailMobileBox box({.status = c.status,
                                  .record = etimsMobileRecord(c.record, c.refund),
                                  .failRemark = c.failure,
                                  .onPush = [&pushes] { ++pushes; },
                                  .pendingAlwaysShowsDetails = true});
        EXPECT_EQ(box.view(), c.body);
        auto* chip = box.findChild<core_module::EtimsStatusChip*>();
        // The chip is used on the next line, so a missing one has to end the test here; the
        // remaining cases then do not run.
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->text(), c.chip);
        EXPECT_EQ(!chip->iconName().isEmpty(), c.chipIcon);
        EXPECT_EQ(etimsMobileSign(box), c.sign);
        EXPECT_EQ(box.message(), c.message);
        EXPECT_EQ(box.scuTag(), c.badge);
        EXPECT_EQ(box.details(), c.details);
        EXPECT_EQ(box.failure(), c.failureText);
        // Checks both ways: a button that should not be there fails just as a missing one does.
        // Cases without a button have nothing to tap and move on.
        ASSERT_EQ(box.pushButton() != nullptr, c.push);
        if (!box.pushButton()) continue;
        auto* tap = box.pushButton()->gestureDetector();
        // The two taps follow at once, so throttling is turned off to let both count.
        tap->setThrottle(false);
        ASSERT_TRUE(tap->tap());
        ASSERT_TRUE(tap->tap());
        EXPECT_EQ(pushes, 2);  // once per tap
    }
}

// Compares the badge of a pushed box with that of a waiting one through their style sheets.
TEST(EtimsDetailMobileBox, TheBadgeTakesTheThemeOnlyWhenPushed) {
    static const auto texts = testing::loadTexts("en");
    (void)texts;
    // Read from the current theme, so the test holds no fixed colour of its own.
    const QString theme = core_module::R::colorThemeExtension().colors->theme.name();
    EtimsDetailMobileBox pushed({.status = 2});
    // Status 4 is one more value outside 1 to 3. The flag is set here because the test needs a
    // badge in this box too.
    EtimsDetailMobileBox waiting({.status = 4, .pendingAlwaysShowsDetails = true});
    auto* shownBadge = pushed.findChild<QWidget*>(QStringLiteral("etimsBoxScuTag"));
    auto* greyBadge = waiting.findChild<QWidget*>(QStringLiteral("etimsBoxScuTag"));
    // Both pointers are used below, so a badge that was not found stops the test first.
    ASSERT_TRUE(shownBadge && greyBadge);
    EXPECT_TRUE(shownBadge->styleSheet().contains("background: " + theme));
    EXPECT_TRUE(greyBadge->styleSheet().contains("border: 1px solid"));
    // Looks for the colour anywhere in the style sheet, so a border or text in the theme colour
    // would fail as well.
    EXPECT_FALSE(greyBadge->styleSheet().contains(theme));
    // With no record both parts are placeholders, and the tooltip holds the number alone, without
    // the label that scuTag() puts before it.
    EXPECT_EQ(shownBadge->toolTip(), "--/--");
}

}  // namespace
}  // namespace pos_module
