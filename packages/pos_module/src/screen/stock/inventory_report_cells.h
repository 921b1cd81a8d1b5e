#pragma once

#include "core_module/src/ui/table/pluto_column.h"

#include <QString>
#include <QVariantMap>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace data_module {
struct InventoryReportEntity;
}

namespace pos_module {

using InventoryReportRecords = std::shared_ptr<const std::vector<data_module::InventoryReportEntity>>;

// A record's JSON map as a table row: texts, numbers and flags as they are, other values as
// their JSON text, null as an empty value.
QVariantMap stockRowMap(const nlohmann::ordered_json& record);

// The cells of the desk report table; each carries its value (or address) as its tooltip.
QWidget* inventoryTextCell(const QString& value);
QWidget* inventoryQuantityCell(const QString& value);
// A date text from the server, one left-to-right run inside right-to-left text.
QWidget* inventoryDateCell(const QString& value);
// A 22 x 22 picture of the address; a tap previews it, and does nothing without an address.
QWidget* inventoryImageCell(const QString& url);
// The reserved quantity: above 0 a link that calls onTap, else plain text.
QWidget* inventoryReservedCell(const QString& value, std::function<void()> onTap);
QWidget* inventoryOperationCell(const QString& operation);

// The twelve columns of the desk table over the records of one search; the reserved cell opens
// the reserved-stock window of its row's record.
core_module::PlutoColumnList inventoryReportColumns(InventoryReportRecords records);

}  // namespace pos_module
