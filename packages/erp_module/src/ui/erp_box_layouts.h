#pragma once

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace erp_module {

// The column or row that lays out `holder` edge to edge, its items `spacing` apart: how the ERP
// sections and cards put their parts together.
QVBoxLayout* erpColumn(QWidget* holder, int spacing);
QHBoxLayout* erpRow(QWidget* holder, int spacing);

}  // namespace erp_module
