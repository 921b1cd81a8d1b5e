#pragma once

#include <QString>
#include <QWidget>

namespace erp_module {

struct SaleItemViewModel;

// What differs between a record's list cell and its detail header.
struct SaleItemCardLines {
    QString title;  // bold at the left of the first line, up to two lines
    QString titleName;
    QString moneyName;
    QWidget* secondLeft = nullptr;  // at the left of the second line
    QString dateName;
    bool dateAtTop = false;  // the date stays on the first of the second line's lines
    bool showAll = false;    // of the status tags
};

// A record's card content: the title and the amount, the second line and the date, the status tags.
QWidget* saleItemCardContent(const SaleItemViewModel& model, const SaleItemCardLines& lines);

}  // namespace erp_module
