/*
 * Carries a print or share request from the document map to the print dialog or the share sheet.
 * Both public calls go through one wrapper, which shows the loading overlay, runs the chosen
 * steps, removes the overlay and reports how they ended. The two runs share the rendering step,
 * which asks the server for the module's templates, picks and decodes one, and generates the PDF.
 * An ending without a value means success; otherwise it holds the message to show and whether to
 * record it. Two static functions name the shared file and add party data to a document.
 */
#include "erp_module/src/pdf/print_pdf_helper.h"

#include "core_base/src/di/di.h"
#include "core_module/src/helper/share/receipt_share_files.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/services/crash/crash_repository.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/print_template_record_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/pdf/erp_print_config_api.h"
#include "erp_module/src/pdf/pdf_print_service.h"
#include "erp_module/src/pdf/print_template_source.h"
#include "zq_http_kit/src/api_service.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace erp_module {

namespace {

// The form's "customerType" for a document paid by a store; withPartyData then fills
// "customerData" from "storeDateDTO".
constexpr int kPrintHelperStoreCustomerType = 3;

// How one print ended for the person: a message to show, and whether it is an error to record.
struct PrintHelperEnd {
    QString message;
    // Stays false when the template request fails or no template is found: the person sees the
    // message, but no error is recorded.
    bool record = false;
};

PrintHelperEnd printHelperFailure(QString message) {
    return {.message = std::move(message), .record = true};
}

using PrintHelperPdf = core_module::Either<PrintHelperEnd, QByteArray>;

// The document laid out by its module's chosen template, or how that ended.
QCoro::Task<PrintHelperPdf> printHelperRender(Json document, std::string module, PrintPdfGenParams params) {
    auto api = core_module::DI::get<zq_http_kit::ApiService>();
    auto asking = printConfigByTypeWeb(*api, module);
    auto records = co_await std::move(asking);
    if (records.isLeft())
        co_return core_module::Left(
            PrintHelperEnd{.message = QString::fromStdString(records.left().message)});
    // A reply that holds no list is treated like an empty list, so both reach the same "no data"
    // message when no template can be chosen from it.
    const auto templateValue =
        chosenTemplateValue(records.right().value_or(List<PrintTemplateRecordEntity>{}));
    if (!templateValue)
        co_return core_module::Left(
            PrintHelperEnd{.message = erp_module::ErpTexts::current().data_is_empty()});
    auto decoded = decodePrintTemplate(*templateValue);
    if (decoded.isLeft())
        co_return core_module::Left(printHelperFailure(QString::fromStdString(decoded.left().message)));

    const PrintPdfGen generator(params);
    // The document is given away here, so anything still needed from it has to be read earlier, as
    // printHelperShareRun does with the number.
    auto generating = generator.generate(std::move(document), std::move(decoded.right()));
    auto bytes = co_await std::move(generating);
    if (bytes.isLeft()) co_return core_module::Left(printHelperFailure(bytes.left()));
    co_return core_module::Right(std::move(bytes.right()));
}

// Ends without a value once the dialog closes, whether the person printed or cancelled. A
// rendering that failed is passed on unchanged, with its record flag.
QCoro::Task<std::optional<PrintHelperEnd>> printHelperRun(Json document, std::string module,
                                                          PrintPdfHelperParams params) {
    auto rendering = printHelperRender(std::move(document), std::move(module), params.generator);
    auto pdf = co_await std::move(rendering);
    if (pdf.isLeft()) co_return pdf.left();
    // Kept in a local so that the service lives until the awaited dialog has ended, even when it
    // was made just for this print.
    auto service = params.printService ? params.printService : std::make_shared<DesktopPdfPrintService>();
    auto printing = service->print(documentPrintJob(std::move(pdf.right())));
    co_await std::move(printing);  // a cancelled dialog ends normally
    co_return std::nullopt;
}

// Accepts text or a number, so both "1024" and 1024 give "1024". Any other kind of value, or a
// missing form, gives no number and the file is then named after the module alone.
std::optional<QString> printHelperNumber(const Json& document) {
    if (!document.is_object()) return std::nullopt;
    const auto form = document.find("form");
    if (form == document.end() || !form->is_object()) return std::nullopt;
    const auto number = form->find("number");
    if (number == form->end()) return std::nullopt;
    if (number->is_string()) return QString::fromStdString(number->get<std::string>());
    if (number->is_number()) return QString::fromStdString(number->dump());
    return std::nullopt;
}

QCoro::Task<std::optional<PrintHelperEnd>> printHelperShareRun(Json document, std::string module,
                                                               PrintPdfHelperParams params) {
    // Has to come first: the next statement moves both the document and the module away.
    const QString fileName = PrintPdfHelper::shareFileName(module, printHelperNumber(document));
    auto rendering = printHelperRender(std::move(document), std::move(module), params.generator);
    auto pdf = co_await std::move(rendering);
    if (pdf.isLeft()) co_return pdf.left();
    // documents carry customers' details: only the newest share stays in the folder
    if (!core_module::clearReceiptShareFolder())
        co_return printHelperFailure(QStringLiteral("The share folder cannot be emptied"));
    // shareFileName returns a name ending in ".pdf"; those four characters are cut because
    // writeSharePdf is given the bare name. The request below takes the name from the written
    // path, so it matches the file on disk.
    QString base = fileName;
    base.chop(4);
    const QString path = core_module::writeSharePdf(pdf.right(), base);
    core_module::ShareRequest request{.files = {path},
                                      .mimeType = QStringLiteral("application/pdf"),
                                      .fileNames = {QFileInfo(path).fileName()}};
    auto sharing = core_module::ShareService::instance()->share(std::move(request));
    co_await std::move(sharing);  // a dismissed sheet ends normally
    co_return std::nullopt;
}

using PrintHelperRunner = QCoro::Task<std::optional<PrintHelperEnd>> (*)(Json, std::string,
                                                                         PrintPdfHelperParams);

// Everything is taken by value because the task may outlive the helper that started it. The tag is
// only a pointer kept across the await, so it must be a string literal or live as long as one.
QCoro::Task<> printHelperOutput(PrintHelperRunner runner, const char* tag, Json document, std::string module,
                                PrintPdfHelperParams params) {
    core_module::ToastUtils::showLoading();
    std::optional<PrintHelperEnd> end;
    try {
        auto running = runner(std::move(document), std::move(module), params);
        end = co_await std::move(running);
    } catch (const std::exception& error) {
        end = printHelperFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        // nothing may leave the helper: its callers do not await it
        end = printHelperFailure(QStringLiteral("The document could not be made"));
    }
    // Every path arrives here because both handlers above swallow what was thrown; an exception
    // passing this line would leave the overlay on the screen. It goes before the message shows.
    core_module::ToastUtils::dismissLoading();
    if (!end) co_return;
    if (params.showMessage)
        params.showMessage(end->message);
    else
        core_module::showToast(end->message);
    // The message has been shown by now; recording wraps it in an exception because the crash
    // repository takes an exception pointer. The tag tells print and share apart.
    if (end->record)
        core_module::CrashRepository::instance().recordError(
            std::make_exception_ptr(std::runtime_error(end->message.toStdString())),
            QString::fromLatin1(tag));
}

}  // namespace

PrintPdfHelper::PrintPdfHelper(PrintPdfHelperParams params) : params_(std::move(params)) {}

QCoro::Task<> PrintPdfHelper::print(Json document, std::string module) const {
    return printHelperOutput(&printHelperRun, "PrintPdfHelper.print", std::move(document), std::move(module),
                             params_);
}

QCoro::Task<> PrintPdfHelper::share(Json document, std::string module) const {
    return printHelperOutput(&printHelperShareRun, "PrintPdfHelper.share", std::move(document),
                             std::move(module), params_);
}

// With "sale_order" and no number, the joined name "sale_order_" has nothing after the module but
// a possible "_", so the result is the module name alone. The same happens for a number such as
// "..".
QString PrintPdfHelper::shareFileName(const std::string& module, const std::optional<QString>& number) {
    const QString moduleName = QString::fromStdString(module);
    // pdfFileName drops path, control and refused characters and the outer "_"
    QString name = core_module::pdfFileName(moduleName + QLatin1Char('_') + number.value_or(QString()));
    name.chop(4);
    // What follows the module name, including the joining "_". If cleaning changed the module part
    // itself, the name no longer starts with it and the module name alone is used.
    const QString rest = name.startsWith(moduleName) ? name.mid(moduleName.size()) : name;
    static const QRegularExpression kOnlyDots(QStringLiteral("^[_.\\s]*$"));
    if (kOnlyDots.match(rest).hasMatch() || !name.startsWith(moduleName))
        return core_module::pdfFileName(moduleName);
    return name + QStringLiteral(".pdf");
}

// Works on its own copy and returns it; a document that is no map, or has no "form" map, comes
// back unchanged. Existing "customerData" or "supplierData" is replaced when a new party is given.
Json PrintPdfHelper::withPartyData(Json document, const std::optional<CustomerEntity>& customer,
                                   const std::optional<SupplierRecordEntity>& supplier) {
    if (!document.is_object()) return document;
    const auto found = document.find("form");
    if (found == document.end() || !found->is_object()) return document;
    Json& form = *found;
    if (customer) form["customerData"] = customer->toJson();
    if (supplier) {
        // Both keys are written even when the supplier lacks the value, which then is an explicit
        // null.
        Json party = Json::object();
        party["id"] = supplier->id ? Json(*supplier->id) : Json();
        party["name"] = supplier->name ? Json(*supplier->name) : Json();
        form["supplierData"] = std::move(party);
    }
    // Runs after the customer was added, so for a store payer the store's data wins over the given
    // customer. The type must be a JSON integer: the text "3" does not count, and without a
    // "storeDateDTO" map nothing changes.
    const auto type = form.find("customerType");
    const auto store = form.find("storeDateDTO");
    if (type != form.end() && type->is_number_integer() &&
        type->get<int64_t>() == kPrintHelperStoreCustomerType && store != form.end() && store->is_object()) {
        // A key the store lacks becomes null in the payer.
        const auto text = [&](const char* key) {
            const auto value = store->find(key);
            return value == store->end() ? Json() : *value;
        };
        Json payer = Json::object();
        payer["name"] = text("storeName");
        payer["address"] = text("detailAddress");
        payer["cityName"] = text("cityName");
        payer["provinceName"] = text("provinceName");
        form["customerData"] = std::move(payer);
    }
    return document;
}

}  // namespace erp_module
