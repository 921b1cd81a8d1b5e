#pragma once

#include "pos_module/src/screen/refund/mto/mto_refund_preparation.h"

#include <QWidget>

#include <functional>

namespace pos_module {

class MtoRefundPreparationView;

// The dialog host of the preparation screen: 760 wide, as high as the window less 48 within
// 520..842. Cancel and Continue report their outcome; the opener closes the dialog.
class MtoRefundPreparationDialog : public QWidget {
    Q_OBJECT
public:
    MtoRefundPreparationDialog(MtoRefundPreparationDraft draft,
                               std::function<void(MtoRefundPreparationOutcome)> onOutcome,
                               QWidget* parent = nullptr);

    MtoRefundPreparationView* view() const { return view_; }
    // The content height for a window of that height.
    static int contentHeight(int windowHeight);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    MtoRefundPreparationView* view_ = nullptr;
};

}  // namespace pos_module
