#pragma once

#include "core_module/src/download/document_font.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace data_module {
struct ReceiptEntity;
}

namespace pos_module {

// The font every receipt PDF is written with.
using ReceiptFont = core_module::DocumentFont;

// "assets/fonts/Inter-Regular.ttf" in the program's data folder.
QString receiptFontAssetPath();

// The downloaded document font when DynamicFontManager has an intact file, else the shipped
// Inter Regular.
ReceiptFont loadReceiptFont();
// The same rule with its inputs given: the downloaded font's bytes (none when absent or damaged)
// and the shipped font's path. Bytes that are no font count as absent.
ReceiptFont loadReceiptFont(const std::optional<QByteArray>& downloadedFont, const QString& assetPath);

// The template's company logo for a PDF: downloaded when its companyLogo item is on and names an
// address. A failed download is logged as "Load receipt company logo failed: " and gives none;
// without the item nothing is asked.
QCoro::Task<std::optional<QByteArray>> loadReceiptLogoBytes(
    std::optional<data_module::ReceiptEntity> receiptTemplate);

}  // namespace pos_module
