/*
 * Lists the companies held by a bloc and passes a tapped one back to that bloc. Each state leads
 * to render(), which shows either the loading page or a freshly built list with the current
 * company marked. A tap sends an event with a completion callback, and that callback reports the
 * company and pops the sheet. Rows, companies and highlight flags are parallel lists joined by
 * index, so they must be rebuilt together.
 */
#include "user_module/src/presentation/dialog/select_company_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/app_theme.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/company/select_company_bloc.h"
#include "user_module/src/manager/user_manager.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace user_module {

namespace {

QWidget* selectCompanyRow(const data_module::CompanyEntity& company, bool highlighted) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("companyRow"));
    const auto colors = core_module::colorsOf(*row);
    row->setAttribute(Qt::WA_StyledBackground);
    // The selector names the row, so the border and background do not spread to the labels inside
    // it.
    row->setStyleSheet(
        QStringLiteral("#companyRow { background: %1; border: 1px solid %2; border-radius: 8px; }")
            .arg(highlighted ? colors->theme5.name() : colors->grey10.name(),
                 highlighted ? colors->theme.name() : colors->grey100.name()));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 10, 12, 10);
    core_module::NetworkImageOptions logo;
    // A radius of half the 36 pixel side makes the logo round.
    logo.width = 36;
    logo.height = 36;
    logo.radius = 18;
    logo.placeholder = QStringLiteral("images/company.svg");
    line->addWidget(core_module::ImageUtils::networkImage(
        QString::fromStdString(company.companyLogoImage.value_or("")), logo));
    auto* name = new QLabel(QString::fromStdString(company.companyName));
    name->setWordWrap(true);
    // Caps the name at two lines: with a line spacing of 17 the limit is 34 pixels, and a longer
    // name is cut off.
    name->setMaximumHeight(QFontMetrics(name->font()).lineSpacing() * 2);
    line->addWidget(name, 1);
    if (highlighted)
        line->addWidget(new core_module::AssetImage(QStringLiteral("images/item_selected.svg"),
                                                    QSizeF(20, 20), colors->theme));
    return row;
}

}  // namespace

SelectCompanyDialog::SelectCompanyDialog(std::function<void(const data_module::CompanyEntity&)> onSelected,
                                         QWidget* parent)
    : QWidget(parent),
      onSelected_(std::move(onSelected)),
      bloc_(std::make_unique<SelectCompanyBloc>()),
      loading_(new core_module::LoadingIndicator),
      list_(new QWidget) {
    auto* content = new QWidget;
    stack_ = new QStackedLayout(content);
    // The order of insertion matters: render() selects the pages by number, 0 for loading and 1
    // for the list.
    stack_->addWidget(loading_);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setSpacing(8);
    // The stretch stays the last item and pushes a short list to the top.
    listLayout_->addStretch();
    scroll->setWidget(list_);
    stack_->addWidget(scroll);
    content->setMinimumHeight(240);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new core_module::BottomSheetBox(content, user_module::UserTexts::current().company()));

    // The listener goes through a guarded pointer, so a state that arrives after the sheet is gone
    // does nothing. The subscription is shared with the handler of destroyed, which keeps it alive
    // past this constructor and cancels it at the end.
    QPointer<SelectCompanyDialog> guard(this);
    auto subscription = std::make_shared<core_module::StreamSubscription>();
    *subscription = bloc_->stream().listen([guard](const SelectCompanyState&) {
        if (guard) guard->render();
    });
    connect(this, &QObject::destroyed, [subscription] { subscription->cancel(); });
    render();
}

SelectCompanyDialog::~SelectCompanyDialog() {
    bloc_->close();
}

bool SelectCompanyDialog::isHighlighted(size_t index) const {
    // An index past the end counts as not highlighted: with three rows, index 3 gives false.
    return index < highlighted_.size() && highlighted_[index];
}

void SelectCompanyDialog::render() {
    const auto* initial = std::get_if<SelectCompanyInitial>(&bloc_->state());
    // Any state other than SelectCompanyInitial shows the loading page and leaves the old rows
    // untouched behind it.
    if (!initial) {
        stack_->setCurrentIndex(0);
        return;
    }
    stack_->setCurrentIndex(1);
    for (auto* row : rows_) {
        // Hidden at once because deleteLater() only acts when control returns to the event loop;
        // until then the old rows would be visible beside the new ones.
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    highlighted_.clear();
    // A copy, so that tapRow() can still find its company once the bloc has moved to another
    // state.
    companies_ = initial->companies;
    const auto& current = core_module::DI::get<UserManager>()->company();
    for (size_t i = 0; i < companies_.size(); ++i) {
        // Companies are matched by id. With no current company, no row is highlighted.
        const bool highlighted = current && current->id == companies_[i].id;
        auto* tapArea = core_module::namedTapArea(
            selectCompanyRow(companies_[i], highlighted), QString::fromStdString(companies_[i].companyName),
            [this, i] { tapRow(i); }, list_);
        // Inserts before the closing stretch. With two rows and the stretch the count is 3, so the
        // new row goes to position 2 and list order is kept.
        listLayout_->insertWidget(listLayout_->count() - 1, tapArea);
        rows_.push_back(tapArea);
        highlighted_.push_back(highlighted);
    }
}

void SelectCompanyDialog::tapRow(size_t index) {
    if (index >= companies_.size()) return;
    // Copied because a new render can replace companies_ before the callback runs.
    const auto company = companies_[index];
    // The token expires together with the sheet. The callback tests this captured copy first,
    // without touching the sheet, and only then uses its members.
    std::weak_ptr<int> shown = lifetime_;
    bloc_->add(CompanyDidSelectedEvent{company, [this, shown, company] {
                                           // the user may have closed the sheet meanwhile
                                           if (shown.expired()) return;
                                           // Called before the pop, while the sheet that owns this
                                           // function still exists.
                                           if (onSelected_) onSelected_(company);
                                           core_module::DI::get<core_module::AppNavigator>()->pop();
                                       }});
}

}  // namespace user_module
