/*
 * Turns one ERP document and its print template into the bytes of a PDF. A single coroutine first
 * gathers the font, logo and QR code, then builds the page blocks from them, and last writes the
 * pages on a worker thread. Failures come back as a Left with a message, and the first one ends
 * the run. The public class only holds the parameters and hands copies to that coroutine, so calls
 * share no state.
 */
#include "erp_module/src/pdf/print_pdf_gen.h"

#include "core_module/src/download/dynamic_font_manager.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/pdf/layout/pdf_pages.h"
#include "erp_module/src/pdf/print_pdf_document.h"
#include "erp_module/src/pdf/print_pdf_resources.h"
#include "erp_module/src/pdf/print_pdf_values.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

using PrintPdfGenResult = core_module::Either<QString, QByteArray>;

// Takes the layout by value because it runs on a thread pool thread and must own its blocks while
// the coroutine is suspended.
QByteArray printPdfGenWrite(PrintPdfLayout layout) {
    return writePdfPages(layout.body, layout.footer);
}

QString printPdfGenFont(const PrintPdfGenParams& params) {
    const auto downloaded = params.downloadedFont ? params.downloadedFont()
                                                  : core_module::DynamicFontManager::instance().fontData();
    return loadPrintPdfFont(downloaded,
                            params.fontAssetPath.isEmpty() ? printPdfFontAssetPath() : params.fontAssetPath);
}

// No value means there is nothing to load: the template has no company block, its logo entry is
// off, or the address is empty.
std::optional<QString> printPdfGenLogoUrl(const PrintTemplateEntity& t) {
    if (!t.company || !printEntryOn(t.company->companyLogo)) return std::nullopt;
    const QString url = printEntryValue(t.company->companyLogo);
    if (url.isEmpty()) return std::nullopt;
    return url;
}

// The result points into the given document, so it is valid only while that document lives and
// stays unchanged.
const Json* printPdfGenEtims(const Json& document) {
    if (!document.is_object()) return nullptr;
    const auto form = document.find("form");
    if (form == document.end() || !form->is_object()) return nullptr;
    const auto etims = form->find("etimsInfo");
    return etims != form->end() && etims->is_object() ? &*etims : nullptr;
}

QCoro::Task<PrintPdfGenResult> printPdfGenerate(Json document, PrintTemplateEntity t,
                                                PrintPdfGenParams params) {
    // Checked before any loading, so a document that cannot be printed does not wait for the logo
    // first.
    if (!document.is_object() || !document.contains("form") || !document["form"].is_object())
        co_return core_module::Left(QString::fromLatin1(kPrintPdfNoFormError));
    PrintPdfAssets assets;
    assets.fontFamily = printPdfGenFont(params);
    if (const auto url = printPdfGenLogoUrl(t)) {
        auto loading = loadPrintPdfLogo(*url, params.logoTimeout);
        auto logo = co_await std::move(loading);
        if (logo.isLeft()) co_return core_module::Left(logo.left());
        assets.logo = logo.right();
    }
    if (const Json* etims = printPdfGenEtims(document))
        if (const QString qrText = printEtimsQrText(*etims); !qrText.isEmpty()) {
            auto qr = printPdfQrImage(qrText);
            if (qr.isLeft()) co_return core_module::Left(qr.left());
            assets.qrCode = qr.right();
        }
    assets.printTime = QDateTime::currentDateTime();

    // Must stay ahead of the worker call, since the texts and the currency format are read here on
    // the caller's thread.
    auto layout = buildPrintPdfLayout(document, t, assets);
    if (layout.isLeft()) co_return core_module::Left(layout.left());
    auto writing = QtConcurrent::run(&printPdfGenWrite, std::move(layout.right()));
    QByteArray bytes = co_await writing;
    co_return core_module::Right(std::move(bytes));
}

}  // namespace

PrintPdfGen::PrintPdfGen(PrintPdfGenParams params) : params_(std::move(params)) {}

// Not a coroutine itself: params_ is copied into the task, which therefore does not depend on this
// object living on.
QCoro::Task<PrintPdfGenResult> PrintPdfGen::generate(Json document, PrintTemplateEntity printTemplate) const {
    return printPdfGenerate(std::move(document), std::move(printTemplate), params_);
}

QString PrintPdfGen::valueAtPath(const Json& map, std::string_view path) {
    return printValueAtPath(map, path);
}

}  // namespace erp_module
