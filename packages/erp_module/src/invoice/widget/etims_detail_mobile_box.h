#pragma once

#include "erp_module/src/entity/etims_info_entity.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// "eTIMS Details" of a sales document: by its push status, not pushed (1), completed (2, with the
// SCU tag and the authority's data), failed (3, with the reason) or pending (any other, the tag
// and data only when there is a record). It only shows what it is given.
class EtimsDetailMobileBox : public QWidget {
    Q_OBJECT
public:
    enum class View { notPushed, completed, failed, pending };

    struct Params {
        std::optional<int64_t> status;
        std::optional<EtimsInfoEntity> record;
        std::optional<std::string> failRemark;
        QMargins margin;
        QString notPushedText;
        QString successText;
        QString pendingText;
    };

    explicit EtimsDetailMobileBox(Params params, QWidget* parent = nullptr);

    static View viewOf(std::optional<int64_t> status);

    View view() const { return view_; }
    // The status block's text under the chip.
    const QString& message() const { return message_; }
    // "SCU Invoice No: serial/number", empty without the tag.
    const QString& scuTag() const { return scuTag_; }
    // The four rows of the details block, label to value; empty without it.
    const std::vector<std::pair<QString, QString>>& details() const { return details_; }
    // "Failure Reason", a line break and the remark; empty but for a failed push.
    const QString& failure() const { return failure_; }

private:
    QWidget* statusBlock(const QString& message, bool chipIcon, bool whiteChip, QWidget* sign);
    QWidget* scuTagView(bool completed);
    QWidget* detailsBlock(bool emptyIsMissing);
    QWidget* failurePanel();

    Params params_;
    View view_ = View::pending;
    QString message_;
    QString scuTag_;
    QString failure_;
    std::vector<std::pair<QString, QString>> details_;
};

}  // namespace erp_module
