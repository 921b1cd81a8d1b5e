#pragma once

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace core_module {
class TextView;
}

namespace erp_module {

// The statistic strip above an ERP list: each (label, value) pair an equal share of the row,
// the label in grey above the value in bold, thin dividers between the pairs.
class StatCardView : public QWidget {
    Q_OBJECT
public:
    using Items = std::vector<std::pair<QString, QString>>;

    explicit StatCardView(Items items, QWidget* parent = nullptr);

    // Replaces the values, pair by pair (the labels stay).
    void setValues(const std::vector<QString>& values);
    QString valueText(int index) const;

private:
    std::vector<core_module::TextView*> values_;
    std::vector<QString> labels_;
};

}  // namespace erp_module
