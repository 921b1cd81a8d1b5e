#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace erp_module {

// A figure of the customer header: the label (it may hold a line break) in small grey text over
// the value in bold, left-aligned. Rows of them share their width equally.
class StatisticsText : public QWidget {
    Q_OBJECT
public:
    StatisticsText(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString label() const { return label_; }
    QString value() const { return value_; }

    // Lays the figures out in `row` with equal shares, 1-wide dividers between them.
    static QWidget* row(const std::vector<StatisticsText*>& figures);

private:
    QString label_;
    QString value_;
};

}  // namespace erp_module
