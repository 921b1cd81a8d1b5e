#pragma once

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/services/language/language_mode.h"

#include <memory>
#include <vector>

namespace core_module {
class PavuAppBar;
}

namespace user_module {

class LanguageBloc;
struct LanguageState;
class LanguageItem;

// Lists the four languages offered here (English, French, Portuguese, Chinese), marks the one in
// force and asks for another on a tap. Arabic, Swahili and Hausa are not offered: with one of
// them in force no row is marked.
class LanguagePage : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Option {
        core_module::LanguageMode mode;
        QString text;
    };

    explicit LanguagePage(QWidget* parent = nullptr);
    ~LanguagePage() override;

    // The page's own bloc, made at first read.
    LanguageBloc& bloc();
    // In the order shown.
    static std::vector<Option> options();
    const std::vector<LanguageItem*>& items() const { return items_; }
    core_module::PavuAppBar* appBar() const { return appBar_; }

protected:
    void didChangeDependencies() override;

private:
    void render(const LanguageState& state);
    // The texts in the language now shown.
    void retitle();

    std::shared_ptr<LanguageBloc> bloc_;
    core_module::PavuAppBar* appBar_ = nullptr;
    std::vector<LanguageItem*> items_;
};

}  // namespace user_module
