#pragma once

#include "core_module/src/base/base_page_state.h"

class QPushButton;

namespace user_module {

// The page of "/application": tells the user there is no permission. In the dev and uat builds
// a tap on the text goes on to the goods list.
class ApplicationPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr const char* kNoPermissionText = "没有权限";
    static constexpr const char* kGoodsListPath = "/posGoodsList";

    explicit ApplicationPage(QWidget* parent = nullptr);
    ~ApplicationPage() override;

    QPushButton* noPermissionControl() const { return text_; }

private:
    void onTapText();

    QPushButton* text_ = nullptr;
};

}  // namespace user_module
