#include "erp_api_fixture.h"
#include "print_pdf_fixture.h"
#include "zq_http_kit/src/api_error.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/helper/share/receipt_share_files.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/print_template_record_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/pdf/erp_print_config_api.h"
#include "erp_module/src/pdf/layout/pdf_pages.h"
#include "erp_module/src/pdf/pdf_print_service.h"
#include "erp_module/src/pdf/print_pdf_document.h"
#include "erp_module/src/pdf/print_pdf_helper.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace erp_module::test {
namespace {

constexpr const char* kPrintConfigPath = "/api/base/printConfig/getConfigByTypeWeb";

// Keeps each job it is given and answers as told.
class RecordingPrintService : public PdfPrintService {
public:
    // The overlay state is taken at the moment of the call, because the helper dismisses the
    // overlay before the test can look again. The job is kept whatever the answer is, so a
    // cancelled print is recorded too.
    QCoro::Task<PdfPrintOutcome> print(PdfPrintJob job) override {
        overlayDuringPrint = core_module::ToastUtils::isLoadingShown();
        jobs.push_back(std::move(job));
        co_return answer;
    }
    std::vector<PdfPrintJob> jobs;
    PdfPrintOutcome answer = PdfPrintOutcome::printed;
    bool overlayDuringPrint = false;
};

class RecordingCrash : public core_module::CrashProvider {
public:
    QCoro::Task<> init() override { co_return; }
    void recordError(const std::exception_ptr& error, const QString&) override {
        try {
            // The error inside an exception_ptr can only be reached by throwing it again. Its
            // what() text is kept, to be compared with the message shown to the user.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors.push_back(QString::fromUtf8(e.what()));
        }
    }
    void setUser(const std::optional<core_module::CrashReporter>&) override {}
    void setTag(const QString&, const QString&) override {}
    QStringList errors;
};

// The static makes the provider join the repository once per process; later tests get the same
// object, and SetUp empties its list.
std::shared_ptr<RecordingCrash> recordingCrash() {
    static const auto crash = [] {
        auto c = std::make_shared<RecordingCrash>();
        core_module::CrashRepository::instance().addProvider(c);
        return c;
    }();
    return crash;
}

// A template record whose template is the full fixture titled `title`.
Json recordOf(const char* id, std::optional<bool> isDefault, std::optional<std::string> title) {
    // A nullopt leaves the key out altogether, which is different from false or an empty text: the
    // tests use it for records without a default mark and for records without a template.
    Json record = Json::object();
    record["id"] = id;
    record["module"] = "sale_order_invoice";
    record["type"] = 1;
    if (isDefault) record["isDefault"] = *isDefault;
    if (title) {
        Json t = printFixture("full_template.json");
        t["document"]["documentTitle"]["value"] = *title;
        // The template travels as a text that itself contains JSON, not as a nested object, so the
        // helper has to parse it a second time.
        record["templateValue"] = t.dump();
    }
    return record;
}

std::string envelopeOf(Json info) {
    Json body = Json::object();
    body["code"] = zq_http_kit::kSuccessCode;
    body["message"] = "success";
    body["info"] = std::move(info);
    return body.dump();
}

// Keeps the overlay state from the moment the message appeared, so a test can tell whether the
// overlay was gone before it and not merely at the end.
struct Shown {
    QString message;
    bool overlayShown;
};

class PrintPdfHelperTest : public ErpApiTest {
protected:
    void SetUp() override {
        ErpApiTest::SetUp();
        usePrintPdfTexts();
        // Registered after the base SetUp, which prepares the api object; TearDown removes it
        // before the base class takes its own parts down.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
        crash = recordingCrash();
        crash->errors.clear();
    }
    void TearDown() override {
        core_module::DI::unregister<zq_http_kit::ApiService>();
        ErpApiTest::TearDown();
    }

    void answerTemplates(const std::string& module, Json records) {
        // The answer is tied to the module in the query, so one test can prepare different answers
        // for several modules. A module without one gets the server's own data.
        server.addFault({.path = kPrintConfigPath,
                         .body = envelopeOf(std::move(records)),
                         .query = {{"module", module}}});
    }
    PrintPdfHelper helper() {
        // A new helper is made for each call, but all of them share the printer and the list of
        // messages, so results add up over several calls in one test.
        return PrintPdfHelper(
            {.printService = printer,
             .generator = {.logoTimeout = std::chrono::milliseconds(400),
                           .fontAssetPath = QString::fromStdString(pavu_test::shippedFont().string()),
                           .downloadedFont = [] { return std::optional<QByteArray>(); }},
             .showMessage = [this](const QString& m) {
                 shown.push_back({m, core_module::ToastUtils::isLoadingShown()});
             }});
    }
    void print(Json document, std::string module) {
        // A failure has to end inside the helper as a message; an exception that reaches this line
        // fails the test.
        EXPECT_NO_THROW(pavu_test::await(helper().print(std::move(document), std::move(module))));
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());  // dismissed on every path
    }
    QString printedText(std::size_t job) const {
        const QString path = QDir(QString::fromStdString(pavu_test::binaryDir().string()))
                                 .filePath("print_pdf_helper_job.pdf");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(printer->jobs.at(job).pdf);
        // Closed first, so that pdftotext finds the complete file. The file name is the same for
        // each job, so a later call replaces the earlier PDF.
        file.close();
        QProcess process;
        process.start("pdftotext", {path, "-"});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    std::shared_ptr<RecordingPrintService> printer = std::make_shared<RecordingPrintService>();
    std::shared_ptr<RecordingCrash> crash;
    std::vector<Shown> shown;
};

TEST_F(PrintPdfHelperTest, TheEndpointAsksForTheModuleWithTypeOne) {
    const auto answer = pavu_test::await(printConfigByTypeWeb(*api, "receipt_order"));
    ASSERT_TRUE(answer.isRight() && answer.right());
    EXPECT_EQ(answer.right()->size(), 2u);
    const auto request = onlyRequest();
    EXPECT_EQ(request.path, kPrintConfigPath);
    // The whole query is compared, so an additional parameter fails the test just as a missing one
    // does.
    EXPECT_EQ(request.query,
              (std::map<std::string, std::string>{{"module", "receipt_order"}, {"type", "1"}}));
}

TEST_F(PrintPdfHelperTest, PrintsWithTheDefaultTemplateElseTheFirst) {
    // The record marked as default is second, so taking the first record would print the wrong
    // title.
    answerTemplates("sale_order_invoice",
                    Json::array({recordOf("1", false, "First Title"), recordOf("2", true, "Second Title"),
                                 recordOf("3", std::nullopt, "Third Title")}));
    // Neither record is marked: one lacks the key, the other says false. The first one is then
    // used.
    answerTemplates("receipt_order", Json::array({recordOf("4", std::nullopt, "Fourth Title"),
                                                  recordOf("5", false, "Fifth Title")}));
    print(printFixture("invoice.json"), "sale_order_invoice");
    print(printFixture("receipt.json"), "receipt_order");
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_TRUE(printedText(0).contains("Second Title"));
    EXPECT_TRUE(printedText(1).contains("Fourth Title"));
    // The overlay is still up when the print service is called, and the print wrapper has checked
    // that it is gone at the end.
    EXPECT_TRUE(printer->overlayDuringPrint);
    const auto& job = printer->jobs[0];
    EXPECT_EQ(job.jobName, "Document");
    EXPECT_EQ(job.pageLayout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(job.pageLayout.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(job.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 20));
    EXPECT_TRUE(job.pdf.startsWith("%PDF"));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(crash->errors.isEmpty());

    // The job still reaches the service, which raises the count to 3, but the user's own
    // cancelling is not a failure and shows no message.
    printer->answer = PdfPrintOutcome::cancelled;  // a cancelled dialog ends quietly
    print(printFixture("invoice.json"), "sale_order_invoice");
    EXPECT_EQ(printer->jobs.size(), 3u);
    EXPECT_TRUE(shown.empty());
}

TEST_F(PrintPdfHelperTest, TheShippedSeedPrintsItsDefaultTemplate) {
    // No answers are prepared here, so the templates come from the data the server starts with.
    print(printFixture("delivery.json"), "sale_outbound_order");
    print(printFixture("delivery.json"), "transfers_order");
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_TRUE(printedText(1).contains("Stock Transfer")) << printedText(1).toStdString();
    EXPECT_TRUE(shown.empty());
}

TEST_F(PrintPdfHelperTest, EveryFailureShowsItsMessageOnceAfterTheOverlayIsGone) {
    const QString empty = erp_module::ErpTexts::current().data_is_empty();
    // The default record wins even though it has no template: the helper reports empty data and
    // does not fall back to the second record, which could be printed.
    answerTemplates("sale_order",
                    Json::array({recordOf("1", true, std::nullopt), recordOf("2", false, "Other")}));
    answerTemplates("sale_outbound_order", Json::array());
    Json invalid = recordOf("3", true, std::nullopt);
    // This is valid JSON but an array, so parsing succeeds and the check for an object has to stop
    // it.
    invalid["templateValue"] = "[1, 2]";
    answerTemplates("receipt_order", Json::array({invalid}));
    answerTemplates("sale_order_invoice", Json::array({recordOf("4", true, "Fine")}));
    server.addFault({.path = kPrintConfigPath,
                     .body = R"({"code": "500", "message": "Template service down", "info": null})",
                     .query = {{"module", "other_inbound_order"}}});

    struct Case {
        const char* name;
        Json document;
        const char* module;
        QString message;
        // Empty data and an error answered by the server are shown to the user only; a broken
        // template or a generator error goes to the crash provider as well, with the same text.
        bool recorded;
    };
    const std::vector<Case> cases = {
        {"a default record without templateValue", printFixture("invoice.json"), "sale_order", empty, false},
        {"an empty list", printFixture("invoice.json"), "sale_outbound_order", empty, false},
        {"a failed request", printFixture("invoice.json"), "other_inbound_order", "Template service down",
         false},
        {"a template that is no JSON object", printFixture("invoice.json"), "receipt_order",
         "The print template is not a JSON object", true},
        {"a generator error: no document loaded", Json::object(), "sale_order_invoice", kPrintPdfNoFormError,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lists are emptied for each case, so that the counts and texts below belong to this
        // case alone.
        shown.clear();
        crash->errors.clear();
        print(c.document, c.module);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message.toStdString(), c.message.toStdString());
        // The message must come after the overlay is dismissed, not while it still covers the
        // window.
        EXPECT_FALSE(shown[0].overlayShown);
        EXPECT_EQ(crash->errors.join("|").toStdString(), c.recorded ? c.message.toStdString() : "");
    }
    EXPECT_TRUE(printer->jobs.empty());
}

class PrintPdfShareTest : public PrintPdfHelperTest {
protected:
    void SetUp() override {
        PrintPdfHelperTest::SetUp();
        // The service instance is global, so TearDown puts it back to null; otherwise later tests
        // would still share into this fixture's recorder.
        core_module::ShareService::setInstance(sheet);
    }
    void TearDown() override {
        core_module::ShareService::setInstance(nullptr);
        PrintPdfHelperTest::TearDown();
    }
    void share(Json document, std::string module) {
        EXPECT_NO_THROW(pavu_test::await(helper().share(std::move(document), std::move(module))));
        EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());  // dismissed on every path
    }
    static Json invoiceNumbered(const QString& number) {
        Json document = printFixture("invoice.json");
        // Sets the number that becomes part of the shared file name.
        document["form"]["number"] = number.toStdString();
        return document;
    }
    QString sharedText(const QString& path) const {
        QProcess process;
        process.start("pdftotext", {path, "-"});
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    std::shared_ptr<core_module::RecordingShareService> sheet =
        std::make_shared<core_module::RecordingShareService>();
};

TEST_F(PrintPdfShareTest, SharesThePdfOfTheChosenTemplateUnderTheModuleAndTheNumber) {
    answerTemplates("sale_order",
                    Json::array({recordOf("1", false, "First Title"), recordOf("2", true, "Second Title")}));
    // Neither record is the default, so the first title is expected in the shared file, by the
    // same choice as for printing.
    answerTemplates("sale_order_invoice",
                    Json::array({recordOf("3", false, "Third Title"), recordOf("4", false, "Fourth Title")}));
    share(invoiceNumbered("SO-7001"), "sale_order");
    share(printFixture("invoice.json"), "sale_order_invoice");
    ASSERT_EQ(sheet->requests.size(), 2u);
    const QDir folder(core_module::receiptShareFolder());
    const auto& first = sheet->requests[0];
    EXPECT_EQ(first.mimeType, "application/pdf");
    EXPECT_EQ(first.fileNames, QStringList{"sale_order_SO-7001.pdf"});
    // the folder is emptied before each share, so only the newest file is left
    EXPECT_FALSE(QFileInfo::exists(first.files.value(0)));
    const auto& second = sheet->requests[1];
    // The whole path is compared, which covers both the folder and the name built from module and
    // number.
    EXPECT_EQ(second.files, QStringList{folder.filePath("sale_order_invoice_INV-2026-0042.pdf")});
    const QString text = sharedText(second.files.value(0));
    EXPECT_TRUE(text.contains("Third Title")) << text.toStdString();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(crash->errors.isEmpty());
}

TEST_F(PrintPdfShareTest, HostileNumbersGiveANameInsideTheShareFolder) {
    struct Case {
        std::optional<QString> number;
        QString name;
    };
    // The cases show the rules together: separators and other special characters become an
    // underscore, and neighbouring ones share a single one, so "C:\Windows\a" gives "C_Windows_a".
    // Dots may stay inside a longer name, but a number with nothing else in it, like ".." or
    // "/..", or one that is blank or absent, leaves the module name alone.
    const Case cases[] = {
        {"SO-1", "sale_order_SO-1.pdf"},
        {"../../etc/passwd", "sale_order_.._.._etc_passwd.pdf"},
        {"..\\..\\x", "sale_order_.._.._x.pdf"},
        {"C:\\Windows\\a", "sale_order_C_Windows_a.pdf"},
        {"a<b>c|d?e*f\"g", "sale_order_a_b_c_d_e_f_g.pdf"},
        {QString("line") + QChar('\n') + "two", "sale_order_line_two.pdf"},
        {"..", "sale_order.pdf"},
        {"/..", "sale_order.pdf"},
        {"   ", "sale_order.pdf"},
        {"", "sale_order.pdf"},
        {std::nullopt, "sale_order.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.value_or("(none)").toStdString());
        EXPECT_EQ(PrintPdfHelper::shareFileName("sale_order", c.number).toStdString(), c.name.toStdString());
    }

    answerTemplates("transfers_order", Json::array({recordOf("1", true, "Transfer Title")}));
    // The same rules through a whole share: ":\" turns into one underscore and the dots stay,
    // which gives "transfers_order_.._C_x_.._.._y.pdf".
    share(invoiceNumbered("../C:\\x/../..\\y"), "transfers_order");
    Json numberless = printFixture("invoice.json");
    numberless["form"].erase("number");
    share(numberless, "transfers_order");
    ASSERT_EQ(sheet->requests.size(), 2u);
    const QString folder = QFileInfo(core_module::receiptShareFolder()).absoluteFilePath();
    for (const auto& request : sheet->requests) {
        ASSERT_EQ(request.files.size(), 1);
        // The folder is compared after the path is made absolute, so a name that still worked as a
        // path into another folder would show here.
        EXPECT_EQ(QFileInfo(request.files[0]).absolutePath(), folder);
    }
    EXPECT_EQ(sheet->requests[0].fileNames, QStringList{"transfers_order_.._C_x_.._.._y.pdf"});
    EXPECT_EQ(sheet->requests[1].fileNames, QStringList{"transfers_order.pdf"});
    EXPECT_TRUE(QFileInfo::exists(sheet->requests[1].files[0]));
}

TEST_F(PrintPdfShareTest, EveryFailureShowsItsMessageAndSharesNothing) {
    const QString empty = erp_module::ErpTexts::current().data_is_empty();
    answerTemplates("sale_outbound_order", Json::array());
    Json invalid = recordOf("3", true, std::nullopt);
    // A JSON text this time: it parses, but it is no object either.
    invalid["templateValue"] = "\"a text\"";
    answerTemplates("receipt_order", Json::array({invalid}));
    answerTemplates("sale_order_invoice", Json::array({recordOf("4", true, "Fine")}));
    server.addFault({.path = kPrintConfigPath,
                     .body = R"({"code": "500", "message": "Template service down", "info": null})",
                     .query = {{"module", "sale_order"}}});
    struct Case {
        const char* name;
        Json document;
        const char* module;
        QString message;
        bool recorded;
    };
    const std::vector<Case> cases = {
        {"an empty list", printFixture("invoice.json"), "sale_outbound_order", empty, false},
        {"a failed request", printFixture("invoice.json"), "sale_order", "Template service down", false},
        {"a template that is no JSON object", printFixture("invoice.json"), "receipt_order",
         "The print template is not a JSON object", true},
        {"a render error: an empty map", Json::object(), "sale_order_invoice", kPrintPdfNoFormError, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        crash->errors.clear();
        share(c.document, c.module);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message.toStdString(), c.message.toStdString());
        EXPECT_FALSE(shown[0].overlayShown);
        EXPECT_EQ(crash->errors.join("|").toStdString(), c.recorded ? c.message.toStdString() : "");
    }
    // Checked after all the cases: each of them failed before a file was offered to the share
    // sheet.
    EXPECT_TRUE(sheet->requests.empty());

    // a failing share sheet ends in the helper too
    shown.clear();
    crash->errors.clear();
    // The template answer for this module still holds from above, so the PDF is made and the
    // request recorded; the failure comes only from the sheet.
    sheet->answer = core_module::RecordingShareService::Answer::fail;
    share(printFixture("invoice.json"), "sale_order_invoice");
    EXPECT_EQ(sheet->requests.size(), 1u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "The share sheet failed");
    EXPECT_EQ(crash->errors, QStringList{"The share sheet failed"});
}

}  // namespace
}  // namespace erp_module::test

namespace erp_module::test {
namespace {

// The dialog is created inside the service, so the test finds it among the top-level widgets.
// Hidden ones are passed over, since a closed dialog can exist until its deletion is processed.
// Returns null while none is open.
QPrintDialog* openPrintDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

TEST(DesktopPdfPrintService, TheDialogOffersTheJobAndPrintsItsPagesWhenAccepted) {
    const QByteArray pdf =
        writePdfPages({std::make_shared<PdfText>(QStringLiteral("One printed page"), PdfTextStyle{},
                                                 Qt::AlignLeft, QString())},
                      nullptr);
    QTemporaryDir dir;
    const QString out = dir.filePath("printed.pdf");
    // The rejected run comes first, so the output file can only be the work of the accepted one.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        DesktopPdfPrintService service;
        // The task is kept and not awaited yet: it finishes only after the dialog is answered, and
        // that happens further down in this same function.
        auto printing = service.print(documentPrintJob(pdf));
        // Runs the event loop until the dialog is visible; its printer can be examined from then
        // on.
        ASSERT_TRUE(pavu_test::spinUntil([] { return openPrintDialog() != nullptr; }));
        QPrintDialog* dialog = openPrintDialog();
        QPrinter* printer = dialog->printer();
        EXPECT_EQ(printer->docName(), "Document");
        EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
        if (accept) {
            // Redirects the accepted job into a file, so that no printer is needed and the pages
            // can be counted afterwards.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(out);
            dialog->done(QDialog::Accepted);
        } else {
            dialog->reject();
        }
        const auto outcome = pavu_test::await(std::move(printing));
        EXPECT_EQ(outcome, accept ? PdfPrintOutcome::printed : PdfPrintOutcome::cancelled);
    }
    // a closed dialog waits for its deletion as the active window: the next test's overlays would
    // open on it and go with it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A dialog left over here would get in the way of the tests that follow.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QPrintDialog*>(w), nullptr);
    QProcess info;
    info.start("pdfinfo", {out});
    info.waitForFinished(30000);
    // The word boundary after the 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\b")));
}

}  // namespace
}  // namespace erp_module::test
