#pragma once

#include "pos_module/src/receipt/render/receipt_render_document.h"

#include <QString>

namespace pos_module {

// Plain-text form of a receipt document for comparisons and log lines: one line per node, texts
// quoted with \", \\, \n, \r and \t escaped, so two documents dump alike exactly when they are equal.
//   Text role=title bold=true "Sales Receipt"
//   KeyValue style=balanced bold=false "Total" "KSh10.00"
//   Divider style=dotted
//   Table header=[("Item" flex=2 left), ("Qty" flex=1 right)] rows=[{cells=[...] specification=none
//     serials=["SN1"] subRows=[(supporting bold=false "x")]}]        (on one line)
//   PaymentGroup title="Payment 1" time="--" lines=[(balanced bold=false "Cash" "10.00")]
//   QrCode data="https://..."
//   CompanyLogo
// A document with logo bytes starts with "Logo bytes=N".
QString dumpReceiptNode(const ReceiptRenderNode& node);
QString dumpReceiptDocument(const ReceiptRenderDocument& document);

QString toString(ReceiptTextRole role);
QString toString(ReceiptKeyValueStyle style);
QString toString(ReceiptDividerStyle style);
QString toString(ReceiptTableCellAlignment alignment);

}  // namespace pos_module
