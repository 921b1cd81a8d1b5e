/*
 * Shows the languages as a scrolling list and keeps it in step with two streams. A tap only sends
 * an event; the mark moves when the language bloc's new state reaches render(). The application's
 * state stream drives retitle(), which rewrites the title and row texts. Rows and options are
 * paired by index, so options() must keep the same order and length on each call.
 */
#include "user_module/src/presentation/screen/language_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/language/language_bloc.h"
#include "user_module/src/presentation/widget/language_item.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

using core_module::LanguageMode;

LanguagePage::LanguagePage(QWidget* parent) : BasePageState(parent) {
    auto* layout = core_module::columnLayout(this, {}, 0);
    appBar_ = new core_module::PavuAppBar({.title = user_module::UserTexts::current().language_t()});
    layout->addWidget(appBar_);

    auto* list = new QWidget;
    auto* column = core_module::columnLayout(list, {16, 16, 16, 16}, 12);
    for (const auto& option : options()) {
        // The mode is copied into the callback because option lasts only for this pass of the
        // loop.
        auto* item = new LanguageItem({.text = option.text, .onTap = [this, mode = option.mode] {
                                           bloc().add(ModifyLanguageEvent{mode});
                                       }});
        column->addWidget(item);
        items_.push_back(item);
    }
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    // Marks the current language at once, without waiting for the stream; the rows must already be
    // in items_.
    render(bloc().state());
    disposeBag().add(bloc().stream().listen([this](const LanguageState& state) { render(state); }));
    // the title follows the language the application shows
    if (auto app = core_module::DI::tryGet<core_module::AppBloc>(); app && !app->isClosed())
        disposeBag().add(app->stream().listen([this](const core_module::AppState&) { retitle(); }));
    initState();
}

LanguagePage::~LanguagePage() {
    // The page is disposed before its bloc is closed. Testing bloc_ directly avoids making a bloc
    // just to close it.
    dispose();
    if (bloc_) bloc_->close();
}

// The constructor already calls this, so the bloc exists from then on.
LanguageBloc& LanguagePage::bloc() {
    if (!bloc_) bloc_ = std::make_shared<LanguageBloc>();
    return *bloc_;
}

std::vector<LanguagePage::Option> LanguagePage::options() {
    // Texts are read afresh on each call, which lets retitle() pick up a new language.
    const auto s = user_module::UserTexts::current();
    return {{LanguageMode::en, s.english_t()},
            {LanguageMode::fr, s.french_t()},
            {LanguageMode::pt, s.portuguese_t()},
            {LanguageMode::zh, s.chinese_t()}};
}

void LanguagePage::render(const LanguageState& state) {
    const auto modes = options();
    // With fr in force only index 1 is selected, and the other rows are cleared in the same pass.
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setSelected(modes[i].mode == state.language);
}

void LanguagePage::retitle() {
    // The cast gives null if the title control is not a TextView, and the title is then left
    // alone.
    if (auto* title = qobject_cast<core_module::TextView*>(appBar_->titleControl()))
        title->setText(user_module::UserTexts::current().language_t());
    const auto shown = options();
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setText(shown[i].text);
}

void LanguagePage::didChangeDependencies() {
    BasePageState::didChangeDependencies();
    // a new theme colour reaches the page through its palette
    for (auto* item : items_) item->refreshColors();
}

}  // namespace user_module
