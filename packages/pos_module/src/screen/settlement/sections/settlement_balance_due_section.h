#pragma once

#include <QStringList>
#include <QWidget>

#include <string>

namespace pos_module {

// "Balance Due" of a pre-sale's settlement: what is still owed on it.
class SettlementBalanceDueSection : public QWidget {
    Q_OBJECT
public:
    explicit SettlementBalanceDueSection(std::string amount, QWidget* parent = nullptr);

    QStringList texts() const;
};

}  // namespace pos_module
