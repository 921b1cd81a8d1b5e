#pragma once

#include "core_base/src/base/either.h"
#include "zq_json_kit/src/json_value.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace erp_module {

struct PrintTemplateEntity;

using zq_json_kit::Json;

struct PrintPdfGenParams {
    // How long generation waits for the company logo before it prints without it.
    std::chrono::milliseconds logoTimeout{10000};
    // The packaged font; empty: "assets/fonts/Inter-Regular.ttf" of the data folder.
    QString fontAssetPath;
    // The downloaded font's bytes; unset: DynamicFontManager's, none when missing or damaged.
    std::function<std::optional<QByteArray>()> downloadedFont;
};

// One ERP document ("form", "info", "shippingAddress") laid out by its print template into the
// bytes of a PDF. Every printable kind goes through it; it keeps no state between calls.
class PrintPdfGen {
public:
    explicit PrintPdfGen(PrintPdfGenParams params = {});

    // Loads the font, the logo and the QR code, then lays the pages out and writes them off the
    // UI thread. Fails (no bytes) for a map without "form", a logo address that cannot be
    // loaded and a QR text too long for a code.
    QCoro::Task<core_module::Either<QString, QByteArray>> generate(Json document,
                                                                   PrintTemplateEntity printTemplate) const;

    static QString valueAtPath(const Json& map, std::string_view path);

private:
    PrintPdfGenParams params_;
};

}  // namespace erp_module
