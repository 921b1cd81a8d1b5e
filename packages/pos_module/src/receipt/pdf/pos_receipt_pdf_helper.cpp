/*
 * Turns an order into receipt output: PDF bytes, an image for the printer, PNG pages, or a file
 * the user shares or saves. The build methods share one path: a paper layout is chosen,
 * `buildReceiptPdfBlocks` makes the blocks, and a page writer or painter consumes them, with a
 * builder failure handed back as a Left. The share and download flows sit on top and turn a Left
 * into an exception, so that one catch block covers building, rasterizing and writing. Sharing
 * empties the share folder before it writes new files there, and that order has to stay.
 */
#include "pos_module/src/receipt/pdf/pos_receipt_pdf_helper.h"

#include "core_base/src/di/di.h"
#include "core_module/src/helper/share/receipt_share_files.h"
#include "core_module/src/helper/share/share_service.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/exception_text.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_pages.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_raster.h"
#include "pos_module/src/receipt/render/build_receipt_pdf_blocks.h"
#include "pos_module/src/receipt/render/receipt_pdf_resources.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <exception>
#include <stdexcept>

namespace pos_module {

namespace {

// The raster and download kinds name no text scale and so keep the default 1.0; the download grows
// through `contentScale` instead, which enlarges the finished layout.
constexpr double kA4TextScale = 2.2;
constexpr double kShareTextScale = 1.18;
constexpr double kPreviewTextScale = 0.92;

// With no logger registered, the message is dropped and the calling flow carries on to its toast.
void logReceiptError(const QString& message) {
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>()) logger->error(message);
}

// The PDF or the builder's failure as an exception, for the flows that catch everything.
QByteArray pdfOrThrow(PosReceiptPdfHelper::PdfResult result) {
    // The failure is thrown as its own type, and the flows hold it as an `exception_ptr` until
    // `exceptionText` makes the user's message from it.
    if (result.isLeft()) throw result.left();
    return result.right();
}

// How a PDF of one kind lays the receipt out on the template's paper.
struct ReceiptPdfLayout {
    // Page and options are chosen together because they depend on each other: a page widened by
    // `downloadScale` needs its content enlarged by the same factor.
    ReceiptPageFormat format;
    ReceiptPdfOptions options;
};

// The preview ignores `paper` and is laid out on the 58 mm roll, while the other three kinds
// derive their page from it. Download leaves the switch by `break`, so the final return serves it
// and also gives the function a value on the path after the switch.
ReceiptPdfLayout receiptPdfLayout(ReceiptPdfKind kind, const PaperWidth& paper) {
    switch (kind) {
        case ReceiptPdfKind::preview:
            return {receiptRollFormat(QStringLiteral("58mm")),
                    {.isPreview = true, .textScale = kPreviewTextScale}};
        case ReceiptPdfKind::raster:
            return {rasterPageFormat(paper), {.enhanceSmallText = rasterEnhanceSmallText(paper)}};
        case ReceiptPdfKind::share:
            return {sharePageFormat(paper), {.textScale = kShareTextScale}};
        case ReceiptPdfKind::download:
            break;
    }
    // `downloadPageFormat` has already multiplied the margins by `downloadScale`, so passing the
    // same factor as `contentScale` keeps margins and content in proportion.
    return {downloadPageFormat(paper), {.contentScale = downloadScale(paper)}};
}

// Missing text and text of blanks both come out empty, which lets `receiptFileName` skip either
// with a single test.
QString pdfHelperTrimmedText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text).trimmed() : QString();
}

// One chooser for the whole process, created empty on first use. While it is empty,
// `chooseSaveFile` shows the real dialog.
PosReceiptPdfHelper::SaveFileChooser& saveFileChooserSlot() {
    static PosReceiptPdfHelper::SaveFileChooser chooser;
    return chooser;
}

// When no window is active, the first visible top-level widget stands in. With none visible the
// result is null, and the save dialog then opens without a parent.
QWidget* mainWindow() {
    if (auto* active = QApplication::activeWindow()) return active;
    for (auto* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) return widget;
    return nullptr;
}

// `mimeType` is a reference that is kept across suspensions, so the caller's variable has to live
// until the task ends. `shareReceiptFiles` keeps it in its own coroutine frame while it awaits.
QCoro::Task<QStringList> shareFiles(data_module::OrdersVo order, EtimsPrintData printData,
                                    std::optional<QString> baseName,
                                    PosReceiptPdfHelper::Template receiptTemplate, QString& mimeType) {
    // An order without a goods list counts as 0 lines and goes out as images. The limit itself
    // still does too: 25 lines give PNG files, 26 give one PDF.
    const auto lines = order.posInfoList ? order.posInfoList->size() : 0;
    if (lines > std::size_t(PosReceiptPdfHelper::kShareAsPdfAbove)) {
        mimeType = QStringLiteral("application/pdf");
        // The long receipt uses the download layout, not the share one, because it leaves as a
        // document and is not rasterized.
        const auto pdf = pdfOrThrow(co_await PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::download, order,
                                                                             printData, receiptTemplate));
        co_return QStringList{PosReceiptPdfHelper::writeTempPdf(pdf, baseName)};
    }
    mimeType = QStringLiteral("image/png");
    const auto pdf = pdfOrThrow(
        co_await PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::share, order, printData, receiptTemplate));
    co_return co_await PosReceiptPdfHelper::rasterizeToPngFiles(pdf, baseName);
}

// Clearing comes first, since doing it after `shareFiles` would delete the files about to be
// shared. If the folder can't be emptied, the flow stops before anything is built.
QCoro::Task<void> shareReceiptFiles(data_module::OrdersVo order, EtimsPrintData printData,
                                    std::optional<QString> baseName,
                                    PosReceiptPdfHelper::Template receiptTemplate) {
    // The receiving application of the last share has had its time with those files.
    if (!core_module::clearReceiptShareFolder())
        throw std::runtime_error("The receipt share folder cannot be emptied");
    QString mimeType;
    const QStringList files = co_await shareFiles(order, printData, baseName, receiptTemplate, mimeType);
    const auto s = pos_module::PosTexts::current();
#ifdef Q_OS_MACOS
    // On macOS a successful hand-over to WhatsApp ends the flow here. When it returns false, the
    // same files go on to the share sheet below, so the user still gets a way to send them.
    if (co_await openInWhatsApp(files)) {
        core_module::ToastUtils::showMsg(s.operation_successful());
        co_return;
    }
#endif
    // Bare file names go along with the full paths, in the same order, so entry i of both lists is
    // the same file.
    QStringList names;
    for (const auto& file : files) names << QFileInfo(file).fileName();
    // named, not temporaries: GCC 12 loses temporaries of a co_await's full expression
    const auto sheet = core_module::ShareService::instance();
    core_module::ShareRequest request{
        .files = files, .mimeType = mimeType, .text = s.share_receipt(), .fileNames = names};
    const auto status = co_await sheet->share(std::move(request));
    // A dismissed sheet is reported as cancelled; any other status shows the success text.
    core_module::ToastUtils::showMsg(
        status == core_module::ShareResultStatus::dismissed ? s.cancel_t() : s.operation_successful());
}

// The PDF is complete in memory before `target` is touched, so a failing builder leaves an
// existing file at that path as it was.
QCoro::Task<QString> writeDownloadPdf(data_module::OrdersVo order, EtimsPrintData printData,
                                      PosReceiptPdfHelper::Template receiptTemplate, QString target) {
    const auto pdf = pdfOrThrow(co_await PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind::download, order,
                                                                         printData, receiptTemplate));
    if (auto error = core_module::writeReceiptFile(target, pdf))
        throw std::runtime_error(error->toStdString());
    co_return target;
}

}  // namespace

// Arguments of the awaited calls are named: GCC 12 loses braced temporaries of a co_await's
// full expression.
QCoro::Task<PosReceiptPdfHelper::PdfResult> PosReceiptPdfHelper::buildPdf(data_module::OrdersVo order,
                                                                          EtimsPrintData printData,
                                                                          Template receiptTemplate,
                                                                          ReceiptPageFormat format,
                                                                          ReceiptPdfOptions options) {
    // `contentScale` is not among the block parameters: the blocks are built at their own size,
    // and the page writer applies the factor afterwards.
    const ReceiptPdfBlocksParams params{.enhanceSmallText = options.enhanceSmallText,
                                        .isPreview = options.isPreview,
                                        .textScale = options.textScale};
    auto blocks = co_await buildReceiptPdfBlocks(std::move(order), std::move(printData),
                                                 std::move(receiptTemplate), params);
    if (blocks.isLeft()) co_return core_module::Left{blocks.left()};
    co_return core_module::Right{writeReceiptPdfPage(blocks.right(), format, options.contentScale)};
}

QCoro::Task<PosReceiptPdfHelper::PdfResult> PosReceiptPdfHelper::buildPdfOf(ReceiptPdfKind kind,
                                                                            data_module::OrdersVo order,
                                                                            EtimsPrintData printData,
                                                                            Template receiptTemplate) {
    // The layout has to be read before the next statement moves `receiptTemplate` away. `layout`
    // lives in this coroutine's frame until the awaited build is done.
    const auto layout = receiptPdfLayout(kind, templatePaper(receiptTemplate));
    co_return co_await buildPdf(std::move(order), std::move(printData), std::move(receiptTemplate),
                                layout.format, layout.options);
}

// Follows the raster case of `receiptPdfLayout` by hand, with the same page format and small-text
// setting. A change to one belongs in the other too, or the printed image and the raster PDF drift
// apart.
QCoro::Task<data_module::PricingResult<QImage>> PosReceiptPdfHelper::buildRasterImage(
    data_module::OrdersVo order, EtimsPrintData printData, Template receiptTemplate) {
    // Taken before the template is moved into the block builder, because page format and dpi are
    // still needed after the await.
    const auto paper = templatePaper(receiptTemplate);
    const ReceiptPdfBlocksParams params{.enhanceSmallText = rasterEnhanceSmallText(paper)};
    auto blocks = co_await buildReceiptPdfBlocks(std::move(order), std::move(printData),
                                                 std::move(receiptTemplate), params);
    if (blocks.isLeft()) co_return core_module::Left{blocks.left()};
    co_return core_module::Right{
        paintReceiptPage(blocks.right(), rasterPageFormat(paper), paperRasterDpi(paper))};
}

// The template's paper plays no part in the page size here. The blocks are built with the larger
// A4 text scale and flow over fixed pages, where `buildPdf` writes a single page.
QCoro::Task<PosReceiptPdfHelper::PdfResult> PosReceiptPdfHelper::buildA4Pdf(data_module::OrdersVo order,
                                                                            EtimsPrintData printData,
                                                                            Template receiptTemplate) {
    const ReceiptPdfBlocksParams params{.textScale = kA4TextScale};
    auto blocks = co_await buildReceiptPdfBlocks(std::move(order), std::move(printData),
                                                 std::move(receiptTemplate), params);
    if (blocks.isLeft()) co_return core_module::Left{blocks.left()};
    co_return core_module::Right{writeReceiptPdfPages(blocks.right(), receiptA4FlowFormat())};
}

QCoro::Task<QStringList> PosReceiptPdfHelper::rasterizeToPngFiles(QByteArray pdf,
                                                                  std::optional<QString> name) {
    // PDF points are 1/72 inch, so 288 dpi gives 4 pixels per point: a page 200 points wide
    // becomes 800 pixels.
    const auto pages = co_await rasterizePdfPages(std::move(pdf), kShareRasterDpi);
    const QString pngName = core_module::pngFileName(name);
    // Runs when the folder is missing, to have it set up for a direct call. An existing folder is
    // left alone, so files already in it survive.
    if (!QDir(core_module::receiptShareFolder()).exists()) core_module::clearReceiptShareFolder();
    QStringList files;
    // Each page is written before the next name is requested, so `uniqueFile` sees the earlier
    // pages on disk. Page numbers start at 1. A write failure throws and leaves the pages written
    // so far in the folder; a PDF without pages gives an empty list.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const QString path =
            core_module::uniqueFile(core_module::receiptShareFolder(),
                                    core_module::pngPageFileName(pngName, int(i) + 1, int(pages.size())));
        if (auto error = core_module::writeReceiptFile(path, core_module::flattenImageOnWhite(pages[i])))
            throw std::runtime_error(error->toStdString());
        files << path;
    }
    co_return files;
}

// Does not pass failures on: the caller's await completes normally whether the share worked, was
// cancelled or failed.
QCoro::Task<void> PosReceiptPdfHelper::shareReceipt(data_module::OrdersVo order, EtimsPrintData printData,
                                                    std::optional<QString> baseName,
                                                    Template receiptTemplate) {
    core_module::ToastUtils::showLoading(true);
    std::exception_ptr failure;
    try {
        co_await shareReceiptFiles(std::move(order), std::move(printData), std::move(baseName),
                                   std::move(receiptTemplate));
    } catch (...) {
        failure = std::current_exception();
    }
    // Success and failure meet again after the try block, so the loading indicator turned on above
    // is dismissed once for both.
    if (failure) {
        const QString text = exceptionText(failure);
        logReceiptError(QStringLiteral("POS receipt PDF share failed: ") + text + QLatin1Char('\n'));
        core_module::ToastUtils::showMsg(text);
    }
    core_module::ToastUtils::dismissLoading();
}

// Status "2" marks a return, compared as text; a missing form or status counts as a sale, and a
// sale never uses `secondName`. For a return with second name "  " and name "INV-7", the blank is
// passed over and the file is named from "INV-7".
QString PosReceiptPdfHelper::receiptFileName(const data_module::OrdersVo& order,
                                             const std::optional<QString>& name,
                                             const std::optional<QString>& secondName) {
    const bool isReturn = order.form && order.form->status == std::optional<std::string>("2");
    QStringList candidates;
    if (isReturn) candidates << secondName.value_or(QString());
    candidates << name.value_or(QString());
    if (order.form) candidates << pdfHelperTrimmedText(order.form->number);
    for (const auto& candidate : candidates)
        if (!candidate.trimmed().isEmpty()) return core_module::pdfFileName(candidate);
    return core_module::pdfFileName(std::nullopt);
}

QCoro::Task<std::optional<QString>> PosReceiptPdfHelper::downloadPdf(data_module::OrdersVo order,
                                                                     EtimsPrintData printData,
                                                                     std::optional<QString> name,
                                                                     std::optional<QString> secondName,
                                                                     Template receiptTemplate) {
    // The question comes before the loading indicator and before any building, so cancelling costs
    // nothing and shows no toast.
    const auto target = chooseSaveFile(receiptFileName(order, name, secondName));
    if (!target) co_return std::nullopt;
    core_module::ToastUtils::showLoading(true);
    std::exception_ptr failure;
    // Stays empty when the write throws, so the caller gets none for a failure as well as for a
    // cancel; the toast tells the user which it was.
    std::optional<QString> written;
    try {
        written = co_await writeDownloadPdf(std::move(order), std::move(printData),
                                            std::move(receiptTemplate), *target);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString text = exceptionText(failure);
        logReceiptError(QStringLiteral("POS receipt PDF download failed: ") + text + QLatin1Char('\n'));
        core_module::ToastUtils::showMsg(text);
    } else {
        core_module::ToastUtils::showMsg(pos_module::PosTexts::current().download_success_tips() +
                                         QStringLiteral(": ") + *written);
    }
    core_module::ToastUtils::dismissLoading();
    co_return written;
}

QString PosReceiptPdfHelper::writeTempPdf(const QByteArray& pdf, const std::optional<QString>& name) {
    return core_module::writeSharePdf(pdf, name);
}

void PosReceiptPdfHelper::setSaveFileChooser(SaveFileChooser chooser) {
    saveFileChooserSlot() = std::move(chooser);
}

std::optional<QString> PosReceiptPdfHelper::chooseSaveFile(const QString& suggestedName) {
    // An installed chooser replaces the dialog entirely, and its answer is returned unchanged,
    // without the filter or suffix set below.
    if (const auto& chooser = saveFileChooserSlot()) return chooser(suggestedName);
    QFileDialog dialog(mainWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    // Added by the dialog when the typed name has no suffix, so "receipt" is returned as
    // "receipt.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggestedName);
    // `exec` runs its own event loop and returns when the dialog closes. The check for an empty
    // list guards the `first()` below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

QCoro::Task<std::optional<QByteArray>> loadReceiptLogo(
    std::optional<data_module::ReceiptEntity> receiptTemplate) {
    co_return co_await loadReceiptLogoBytes(std::move(receiptTemplate));
}

// Nothing in here is awaited, so the work runs on the calling thread and blocks it until `open`
// exits.
QCoro::Task<bool> openInWhatsApp(QStringList files) {
    if (files.isEmpty()) co_return false;
    QStringList arguments{QStringLiteral("-b"), QStringLiteral("net.whatsapp.WhatsApp")};
    // Absolute paths keep the arguments independent of the working directory.
    for (const auto& file : files) arguments << QFileInfo(file).absoluteFilePath();
    QProcess process;
    process.start(QStringLiteral("/usr/bin/open"), arguments);
    // Each wait uses Qt's default limit of 30 seconds. A program that can't start and one that
    // runs past the limit both end here as false.
    if (!process.waitForStarted() || !process.waitForFinished()) {
        logReceiptError(QStringLiteral("Open WhatsApp failed: ") + process.errorString() + QLatin1Char('\n'));
        co_return false;
    }
    // The exit code has meaning after a normal exit only, so both are checked. A nonzero code,
    // with the reason on standard error, is logged as a warning and returned as false.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) co_return true;
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->warn(QStringLiteral("Open WhatsApp failed: ") +
                     QString::fromUtf8(process.readAllStandardError()));
    co_return false;
}

}  // namespace pos_module
