/*
 * Gives the printing code its log lines, its toast and two localized failure texts. The logger is
 * looked up anew on each call, so a message sent while none is registered is dropped without an
 * error.
 */
#include "pos_module/src/receipt/printing/printing_feedback.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zq_logger_kit/src/app_logger.h"

namespace pos_module::detail {

void printingLogInfo(const QString& message) {
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>()) logger->info(message);
}

void printingLogError(const QString& message) {
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>()) logger->error(message);
}

void printingToast(const QString& text) {
    core_module::ToastUtils::showMsg(text);
}

// The text is read from the current texts on each call and not cached here, so callers ask for it
// just before they show it.
QString unableToOpenPrinterText() {
    return pos_module::PosTexts::current().unable_to_open_the_printer();
}

QString unableToStartPrintingText() {
    return pos_module::PosTexts::current().unable_to_start_printing_document();
}

}  // namespace pos_module::detail
