#pragma once

// How a goods-receipt status shows in the receiving list, its filter, the progress bar and the
// detail. The colours come from the palette, which is set up before any status is shown.

#include "data_module/src/entity/receipt_status.h"

#include <string_view>

class QColor;
class QString;

namespace data_module {

QString label(ReceiptStatus status);
std::string_view icon(ReceiptStatus status);
QColor textColor(ReceiptStatus status);
QColor backgroundColor(ReceiptStatus status);

}  // namespace data_module
