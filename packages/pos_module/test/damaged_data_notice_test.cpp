// The cashier's message for a damaged sales database that was set aside at start-up.
#include "pos_module/src/screen/dashboard/damaged_data_notice.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pos_module {
namespace {

// A sync worker over the dev flavour's sales database in a data home of its own, restored after.
struct DevSalesDatabase {
    // Points XDG_DATA_HOME at the temporary folder for as long as it lives. The worker's database
    // then lands in the test's own folder, and code that runs later in the same process sees the
    // old value again.
    struct DataHome {
        // The old value is read in the initialiser, before the body overwrites the variable; the
        // other way round the destructor would restore the temporary path.
        explicit DataHome(const QTemporaryDir& dir) : saved(qgetenv("XDG_DATA_HOME")) {
            qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        }
        ~DataHome() {
            // qgetenv gives an empty array for an unset variable, so an empty saved value is put
            // back as unset rather than as an empty string.
            if (saved.isEmpty())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", saved);
        }
        QByteArray saved;
    };

    // The members are complete before this body runs, so XDG_DATA_HOME already points into the
    // temporary folder when the worker starts. The flavour is told before InitDbMessage, and the
    // tests below open the resulting file by its name, pos_user_dev.db.
    DevSalesDatabase() {
        data_module::initDataJsonConvert();
        pavu_test::await(worker.start());
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
    }
    template <class Message>
    void tell(Message message) {
        // Each message is awaited before the next is sent, so the steps of a test run strictly in
        // turn. A refusal fails the test with the worker's message but does not stop it.
        const auto answer = pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        EXPECT_TRUE(answer.isRight()) << (answer.isLeft() ? answer.left().message : "");
    }

    // The order of these three members matters. The folder must exist before the variable names
    // it, and the variable must be set before the worker is built. Destruction runs backwards: the
    // worker goes first, then the variable is restored, then the folder is deleted.
    QTemporaryDir home;
    DataHome dataHome{home};
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
};

bool damagedNoticeShows(const QWidget& dialog, const QString& text) {
    // The label is found by its object name at any depth. isVisibleTo asks whether it would show
    // whenever the dialog does, so a label that is present but hidden counts as not shown.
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
    // With nothingRead set the counts carry no meaning, so only the wording and the path at the
    // end are checked. A leftover "%" would betray a placeholder such as %1 that was not filled
    // in.
    const QString unreadable = damagedSalesDataText({.aside = aside, .nothingRead = true});
    EXPECT_TRUE(unreadable.contains(QStringLiteral("could not be read"))) << unreadable.toStdString();
    EXPECT_TRUE(unreadable.endsWith(aside));
    EXPECT_FALSE(unreadable.contains(QStringLiteral("%")));

    CustomCommonDialog dialog({.content = salvaged});
    dialog.show();
    EXPECT_TRUE(damagedNoticeShows(dialog, salvaged));
    ASSERT_NE(dialog.okayButton(), nullptr);
    // Passes both when the dialog has no cancel button and when it has one that is hidden.
    EXPECT_FALSE(dialog.cancelButton() && dialog.cancelButton()->isVisibleTo(&dialog))
        << "nothing to decide: the cashier reads it and goes on";
}

// The sales whose rows no longer read are named, each with what its row still tells, after the
// set-aside file when there is one as well.
TEST(DamagedDataNoticeTest, TheSalesThatCouldNotBeSentAreNamed) {
    // The second sale has a number only: its entry must come out as the bare "PS1210009", with no
    // empty brackets after it.
    const std::vector<UnsentDamagedSale> unsent = {
        {.number = "PS1210007", .time = "2026-12-17 09:17:00", .amount = "107.00"},
        {.number = "PS1210009"},
    };
    const QString alone = damagedSalesDataText({.unsent = unsent});
    EXPECT_EQ(alone, QStringLiteral("The sales below could not be read on this device and were not sent: "
                                    "PS1210007 (2026-12-17 09:17:00, 107.00); PS1210009. They stay on this "
                                    "device for your support."));
    const QString aside = QStringLiteral("/data/databases/pos_user.db.corrupt-20261229T101500000");
    // The two parts are joined in one text: the set-aside notice opens it, and the list of unsent
    // sales closes it word for word as it reads alone.
    const QString both = damagedSalesDataText({.aside = aside, .kept = 2, .unsent = unsent});
    EXPECT_TRUE(both.startsWith(QStringLiteral("The sales data on this device was damaged")))
        << both.toStdString();
    EXPECT_TRUE(both.endsWith(alone)) << both.toStdString();
    // Nothing set aside and no unsent sale gives an empty text, which is how a caller can tell
    // that there is nothing to report.
    EXPECT_TRUE(damagedSalesDataText({}).isEmpty());
}

// What of a damaged sale's body still reads follows its number: the lines read, "…" where the rest
// could not be, and the payments; a list that gave nothing is left out.
TEST(DamagedDataNoticeTest, TheLinesAndPaymentsThatStillReadFollowTheSale) {
    // The first sale leaves linesWhole unset, so "…" follows its two lines, while paymentsWhole
    // keeps its payments free of it. The second has whole lines and no payments, time or amount,
    // so its brackets hold just "1 × Milk". Commas part the items of a group, semicolons the
    // groups.
    const std::vector<UnsentDamagedSale> unsent = {
        {.number = "PS1210031",
         .time = "2026-12-17 10:31:00",
         .amount = "57.00",
         .lines = {"2 \u00d7 #41 10.00", "1 \u00d7 #42 10.00"},
         .payments = {"Cash 50.00", "M-Pesa 7.00"},
         .paymentsWhole = true},
        {.number = "PS1210032", .lines = {"1 \u00d7 Milk"}, .linesWhole = true},
    };
    EXPECT_EQ(damagedSalesDataText({.unsent = unsent}),
              QStringLiteral(
                  "The sales below could not be read on this device and were not sent: "
                  "PS1210031 (2026-12-17 10:31:00, 57.00; 2 \u00d7 #41 10.00, 1 \u00d7 #42 10.00, \u2026; "
                  "Cash 50.00, M-Pesa 7.00); PS1210032 (1 \u00d7 Milk). They stay on this device "
                  "for your support."));
}

// 64 bytes damaged inside one waiting sale's row of a real sales database, in a page SQLite still
// reads: the cashier's notice at the start names the sale, and names it again at the next start.
TEST(DamagedDataNoticeTest, ARowDamagedInsideAReadablePageIsNamedAtTheStart) {
    DevSalesDatabase sales;
    ASSERT_TRUE(sales.home.isValid());
    auto& worker = sales.worker;
    const auto tell = [&sales](auto message) { sales.tell(std::move(message)); };
    // Twenty sales, PS1210001 to PS1210020, each with 2600 filler characters behind a marker that
    // holds its own number. The marker lets the test find one sale's bytes in the raw file.
    for (int n = 1; n <= 20; ++n) {
        const std::string number = "PS12" + std::to_string(10000 + n);
        data_module::OrderInsertOrderMessage insert;
        insert.storeId = 12;
        insert.order =
            data_module::JsonMap(nlohmann::json{{"form",
                                                 {{"number", number},
                                                  {"subNumber", "R-" + number},
                                                  {"paymentRequestId", "12-" + number},
                                                  {"time", "2026-12-17 09:30:00"},
                                                  {"actual", "250.00"},
                                                  {"data", "MARK-" + number + std::string(2600, '.')}}}});
        tell(std::move(insert));
    }
    // The database is closed before its file is read and rewritten as plain bytes, so the worker
    // does not have it open while it changes underneath.
    tell(data_module::CloseDbMessage{});
    const auto file = zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto at = bytes.find("MARK-PS1210013");
    ASSERT_NE(at, std::string::npos);
    // The marker "MARK-PS1210013" is 14 characters long, so the damage starts 6 characters into
    // the filler and covers 64 of its 2600. Number, time and amount stay whole, and the file keeps
    // its length. The byte 0xFF occurs in no valid UTF-8 text, so the row's JSON no longer parses.
    for (std::size_t i = 0; i < 64; ++i) bytes[at + 20 + i] = '\xff';
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // worker opens the file again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    // The worker belongs to the fixture on the stack, so the shared pointer gets a deleter that
    // does nothing; an ordinary one would destroy the worker a second time.
    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
        std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    std::vector<QString> told;
    // Two full starts over the same file. The second shows that telling the cashier once does not
    // use the notice up.
    for (int start = 0; start < 2; ++start) {
        tell(data_module::InitDbMessage{});
        pavu_test::await(tellDamagedSalesData([&told](QString text) { told.push_back(std::move(text)); }));
        tell(data_module::CloseDbMessage{});
    }
    // Taken out before the fixture goes out of scope, since the registered pointer does not keep
    // the worker alive.
    core_module::DI::unregister<data_module::AbsSyncWorker>();
    worker.stop();

    ASSERT_EQ(told.size(), 2u);
    // The expected text comes from the same function, so this compares which facts were found in
    // the row; the check after it pins the wording of the refusal.
    EXPECT_EQ(told[0], damagedSalesDataText({.unsent = {{.number = "PS1210013",
                                                         .time = "2026-12-17 09:30:00",
                                                         .amount = "250.00",
                                                         .refusal = QStringLiteral("lines")}}}));
    EXPECT_TRUE(told[0].contains(QStringLiteral("PS1210013 cannot be sent: the goods, quantity or total")))
        << "why it is not offered for sending";
    EXPECT_EQ(told[1], told[0]);
}

// A waiting sale of a real sales database damaged in its third line's note: the start names it, then
// asks whether to send it as it was read, naming the part left out. Kept at the first start, it is
// asked again; confirmed, it waits for the upload as a sale that reads, and is never offered again.
TEST(DamagedDataNoticeTest, ADamagedSaleThatStillBooksIsSentOnlyOnceTheCashierConfirmsIt) {
    DevSalesDatabase sales;
    ASSERT_TRUE(sales.home.isValid());
    auto& worker = sales.worker;
    const auto tell = [&sales](auto message) { sales.tell(std::move(message)); };
    // Each line is one piece at 10.00. Three of them make the 30.00 of both the form and the cash
    // payment, so the sale still adds up once only a note is damaged.
    const auto line = [](int64_t goods, const std::string& note) {
        return nlohmann::json{{"goodsId", goods}, {"nums", "1"}, {"total", "10.00"}, {"data", note}};
    };
    data_module::OrderInsertOrderMessage insert;
    insert.storeId = 12;
    insert.order = data_module::JsonMap(nlohmann::json{
        {"form",
         {{"number", "PS1210031"},
          {"subNumber", "R-PS1210031"},
          {"paymentRequestId", "12-PS1210031"},
          {"time", "2026-12-17 10:31:00"},
          {"actual", "30.00"}}},
        {"posInfoList",
         nlohmann::json::array({line(41, ""), line(42, ""), line(43, "NOTE-" + std::string(400, 'n'))})},
        {"settlementList", nlohmann::json::array({{{"paymentTypeDesc", "Cash"}, {"amount", "30.00"}}})}});
    tell(std::move(insert));
    tell(data_module::CloseDbMessage{});
    const auto file = zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    {
        // A connection of the test's own, in a block so that it is closed before the worker opens
        // the file. The table holds a single sale, which is why front() and an UPDATE without a
        // WHERE clause are enough.
        auto db = zq_database_kit::Database::open(file);
        auto meta = *db->rawQuery("SELECT meta FROM `order`").front().value("meta").toText();
        const auto at = meta.find("NOTE-nnn");
        ASSERT_NE(at, std::string::npos);
        // The note is 405 characters long, "NOTE-" and 400 times "n", so positions 100 to 131 lie
        // well inside it and the JSON around it keeps its quotes and brackets.
        for (std::size_t i = 0; i < 32; ++i) meta[at + 100 + i] = '\xff';
        db->execute("UPDATE `order` SET meta = ?", {meta});
    }

    core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
        std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
    std::vector<QString> told;
    std::vector<QString> asked;
    // One start of the till: open the database, then let the notice run with a teller that records
    // and a question that records and answers `send`. The caller closes the database afterwards,
    // so that it can query it first.
    const auto start = [&](bool send) {
        tell(data_module::InitDbMessage{});
        pavu_test::await(tellDamagedSalesData([&told](QString text) { told.push_back(std::move(text)); },
                                              [&asked, send](QString question) -> QCoro::Task<bool> {
                                                  asked.push_back(std::move(question));
                                                  co_return send;
                                              }));
    };
    start(false);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              QStringLiteral(
                  "Sale PS1210031 could be read from the damaged data: 1 \u00d7 #41 10.00, "
                  "1 \u00d7 #42 10.00, 1 \u00d7 #43 10.00; Cash 30.00. Left out: line 3: data. Send it to "
                  "the server as it was read? It is booked once."));
    // The one text told is the notice that names the sale; declining the question adds no second
    // one.
    ASSERT_EQ(told.size(), 1u) << "kept: nothing more is told";
    tell(data_module::CloseDbMessage{});
    start(true);
    ASSERT_EQ(asked.size(), 2u) << "asked again at the next start";
    // One text from the first start, then two from this one: the notice again at index 1 and the
    // confirmation at index 2.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2], QStringLiteral("Sale PS1210031 will be uploaded."));
    data_module::OrderQueryAllByStoreIdMessage waiting;
    waiting.storeId = 12;
    waiting.includePosInfoList = true;
    const auto orders =
        pavu_test::await(worker.sendMessage<std::vector<data_module::JsonMap>>(std::move(waiting)));
    ASSERT_TRUE(orders.isRight() && orders.right());
    ASSERT_EQ(orders.right()->size(), 1u) << "it waits for the upload as a sale that reads";
    // The third line is still there: only its unreadable note was dropped, not the goods or the
    // amount.
    EXPECT_EQ((*orders.right())[0].json()["posInfoList"].size(), 3u);
    tell(data_module::CloseDbMessage{});
    // The answer would again be yes, so a renewed offer would show in both lists. Unchanged counts
    // mean neither the notice nor the question came.
    start(true);
    EXPECT_EQ(asked.size(), 2u) << "never offered again";
    EXPECT_EQ(told.size(), 3u);
    tell(data_module::CloseDbMessage{});
    core_module::DI::unregister<data_module::AbsSyncWorker>();
    worker.stop();
}

// Without a sync worker there is nothing to tell, and nothing is shown.
TEST(DamagedDataNoticeTest, NothingIsShownWhenNoDatabaseWasSetAside) {
    // No worker is registered in this test. Besides leaving the counter at zero, the task has to
    // finish, or the await would not come back.
    int shown = 0;
    pavu_test::await(tellDamagedSalesData([&shown](const QString&) { ++shown; }));
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace pos_module
