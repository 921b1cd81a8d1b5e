#pragma once

#include "data_module/src/entity/etims_info_entity.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core_module {
class TWElevatedButton;
}

namespace pos_module {

// "eTIMS Details" of a narrow order or refund detail: by the push status, not pushed (1) or failed (3)
// with the push button, pushed (2) or pending (any other, none too) with the invoice badge and the
// record's details.
class EtimsDetailMobileBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 361;

    struct Params {
        std::optional<int64_t> status;
        std::optional<data_module::EtimsInfoEntity> record;
        std::optional<std::string> failureMessage;
        QMargins margin;
        bool isRefund = false;
        std::function<void()> onPush;
    };

    explicit EtimsDetailMobileBox(Params params, QWidget* parent = nullptr);

    // The body the status chose: 1, 2, 3, or 4 for pending.
    int body() const { return body_; }
    // Null unless not pushed or failed.
    core_module::TWElevatedButton* pushButton() const { return push_; }
    // The badge's text, empty without one.
    QString badgeText() const { return badge_; }
    // The details rows, label to value; empty without the panel.
    const std::vector<std::pair<QString, QString>>& details() const { return details_; }
    QString failureText() const { return failure_; }
    QString message() const { return message_; }

private:
    QWidget* statusPanel(const QString& message, QWidget* sign, bool chipIcon, bool whiteChip);
    QWidget* invoiceBadge(bool pushed);
    QWidget* detailsPanel(bool pending);
    QWidget* failureBox();
    QWidget* pushButton(std::function<void()> onPush);

    Params params_;
    int body_ = 0;
    core_module::TWElevatedButton* push_ = nullptr;
    QString badge_;
    QString failure_;
    QString message_;
    std::vector<std::pair<QString, QString>> details_;
};

}  // namespace pos_module
