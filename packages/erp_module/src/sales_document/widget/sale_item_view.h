#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace erp_module {

struct SaleItemViewModel;

// The list cell of one sales or delivery record; a tap anywhere runs onTap.
class SaleItemView : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QColor background = Qt::white;
        bool showAll = false;
        std::function<void()> onTap;
    };
    SaleItemView(const SaleItemViewModel& model, Params params, QWidget* parent = nullptr);
};

}  // namespace erp_module
