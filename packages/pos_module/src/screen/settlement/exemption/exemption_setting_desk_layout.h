#pragma once

#include "pos_module/src/screen/settlement/exemption/exemption_setting_frame.h"

#include <QStringList>

#include <vector>

namespace pos_module {

// The desktop form of "Exemption Settings": the toggle row, a table of the lines with their tax,
// then Close and Confirm.
class ExemptionSettingDeskLayout : public ExemptionSettingFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 800;

    explicit ExemptionSettingDeskLayout(ExemptionSettingValues values, QWidget* parent = nullptr);

    // The five column texts of each listed line, in list order.
    std::vector<QStringList> rowTexts() const;
    QWidget* closeTextButton() const { return closeText_; }

private:
    QWidget* tableHeader();
    QWidget* tableRow(const data_module::SkuVoItem& line, int index, bool last);

    std::vector<QWidget*> rows_;
    QWidget* closeText_ = nullptr;
};

}  // namespace pos_module
