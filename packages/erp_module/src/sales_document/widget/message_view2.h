#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

namespace erp_module {

// A label-value line of the sales-order detail: the label at the left in the secondary colour,
// the value right-aligned in the rest of the width, at most two lines.
class MessageView2 : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString label;
        QString value;
        QMargins margin;
    };
    explicit MessageView2(Params params, QWidget* parent = nullptr);
};

}  // namespace erp_module
