#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace erp_module {

// A label and a value; emphasised in bold, tappable with a caret after the value. With a label
// icon the row is aligned to its end instead: the label right-aligned in the wider left part with
// the icon after it (the whole left part taps), the value right-aligned in the narrower right part.
class TransferStockDetailSummaryRow : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString value;
        bool emphasised = false;
        bool tappable = false;
        std::function<void()> onTap;
        std::optional<QString> labelIcon;  // an asset
        std::optional<QColor> labelIconColor;
    };
    explicit TransferStockDetailSummaryRow(Params params, QWidget* parent = nullptr);
    // Null unless tappable.
    QWidget* tapArea() const { return tapArea_; }
    QString valueText() const { return value_; }

private:
    void buildSpread(Params params);
    void buildEndAligned(Params params);

    QWidget* tapArea_ = nullptr;
    QString value_;
};

}  // namespace erp_module
