/*
 * Builds the rows of a customer's past visits and keeps the paged list in step with its bloc. A
 * refresh or a scroll to the end goes to the bloc as an event; each new state comes back over the
 * stream to render, which hands the pages to rows_ and the paging snapshot to the list. The list
 * then asks buildRow for the widget of an index, which is made from the record that rows_ keeps
 * there.
 */
#include "erp_module/src/customer/widget/customer_visit.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/flow_layout.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/bloc/visit_bloc.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kCustomerVisitPhotoSide = 80;

QWidget* customerVisitPhotos(const List<std::string>& photos) {
    QStringList images;
    for (const auto& photo : photos) images << QString::fromStdString(photo);
    auto* box = new QWidget;
    auto* flow = new core_module::FlowLayout(16, 16, box);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < images.size(); ++i) {
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setObjectName(QStringLiteral("customerVisitPhoto"));
        // Counted from 1 for the reader, while the preview counts from 0: the third photo is
        // announced with 3 and opens index 2.
        tap->setAccessibleName(erp_module::ErpTexts::current().photo() + QLatin1Char(' ') +
                               QString::number(i + 1));
        tap->setChild(core_module::ImageUtils::networkImage(
            images[i], {.fit = core_module::ImageFit::cover,
                        .height = kCustomerVisitPhotoSide,
                        .size = core_module::ImageSize::medium,
                        .placeholder = QStringLiteral("images/ic_pavu_k.svg"),
                        .width = kCustomerVisitPhotoSide}));
        tap->setFixedSize(kCustomerVisitPhotoSide, kCustomerVisitPhotoSide);
        // The list and the index are captured by value, so the tap opens the preview at this photo
        // with the others beside it and needs neither the record nor the local list any more.
        tap->setOnTap([images, i] { core_module::PavuImagePreview(i, images).show(); });
        flow->addWidget(tap);
        tap->setVisible(true);  // the flow places shown items only, and the row is not shown yet
    }
    return box;
}

}  // namespace

QString customerVisitArriveText(const VisitLogRecordEntity& record) {
    if (record.arriveTime.empty()) return QStringLiteral("--");
    const QString arrive = QString::fromStdString(record.arriveTime);
    const QString formatted =
        data_module::displayDateEnUsOrEmpty(arrive, config_module::Config::symbol().dateTimeFormat);
    // Only the server's raw text is wrapped as a left-to-right run, so that its digits and signs
    // keep their order in a right-to-left layout.
    return formatted.isEmpty() ? core_module::leftToRightRun(arrive) : formatted;
}

CustomerVisitRecordItem::CustomerVisitRecordItem(const VisitLogRecordEntity& record, QWidget* parent)
    : QWidget(parent), record_(record) {
    const auto s = erp_module::ErpTexts::current();
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    setObjectName(QStringLiteral("customerVisitRecord"));
    // Without this attribute a QWidget subclass does not paint its style sheet background. The
    // selector by object name keeps the white from passing on to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#customerVisitRecord { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    auto* first = new QHBoxLayout;
    auto* name = new core_module::TextView(
        record.userName.empty() ? QStringLiteral("--") : QString::fromStdString(record.userName),
        style.bodyMedium.withColor(colors.text1));
    name->setMaxLines(2);
    first->addWidget(name, 1);
    // The name takes the spare width and may wrap to two lines; the time keeps its own width and
    // stays level with the first of them.
    first->addWidget(
        new core_module::TextView(customerVisitArriveText(record), style.bodySmall.withColor(colors.text1)),
        0, Qt::AlignTop);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    // The label and the colon stay even when the feedback is empty, so the second line is there in
    // each row.
    const QString feedback =
        s.feedback_t() + QLatin1Char(':') + QString::fromStdString(record.feedbackText());
    auto* feedbackText = new core_module::TextView(feedback, style.bodySmall.withColor(colors.text3));
    feedbackText->setObjectName(QStringLiteral("customerVisitFeedback"));
    second->addWidget(feedbackText, 1);
    if (!record.timeStr.empty())
        second->addWidget(
            new core_module::TextView(core_module::leftToRightRun(QString::fromStdString(record.timeStr)),
                                      style.bodySmall.withColor(colors.text3)));
    column->addLayout(second);

    // No photo box at all for an empty list: an empty one would still cost the column's spacing of
    // 8.
    if (!record.visitImageList.empty()) column->addWidget(customerVisitPhotos(record.visitImageList));
}

CustomerVisit::CustomerVisit(int64_t customerId, QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<VisitBloc>(customerId)) {
    setObjectName(QStringLiteral("customerVisit"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildRow(index); },
         .onRefresh = [this] { bloc_->add(VisitRefreshEvent{}); },
         .onLoadMore = [this] { bloc_->add(VisitLoadMoreEvent{}); },
         .separatorBuilder = [](int) -> QWidget* { return erpDivider(); },
         .emptyView =
             new core_module::ListEmptyView({.text = erp_module::ErpTexts::current().tip_empty_visit()})});
    list_->setObjectName(QStringLiteral("customerVisitList"));
    column->addWidget(list_);
    // Drawn once from the state the bloc already has, so the list does not depend on a first
    // stream event. The list must exist by now, as render uses it.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const VisitState& state) { render(state); });
}

// The subscription goes first, so a state sent while the bloc closes cannot reach render in a
// widget that is being destroyed.
CustomerVisit::~CustomerVisit() {
    states_.cancel();
    bloc_->close();
}

void CustomerVisit::render(const VisitState& state) {
    // rows_ takes the pages before the list hears of them, because buildRow reads rows_ and the
    // list may ask for rows as soon as it has the new snapshot. When the state did more than
    // append, the rows already built may stand for other records, so they are made again.
    const bool appended = rows_.take(state.pagingState);
    list_->setPagingState(state.pagingState.snapshot());
    if (!appended) list_->reloadItems();
}

// An index without a record gives no widget. The row copies its record, so it does not point into
// pages that a later state replaces; hold() keeps it under its index, which is how rows() can list
// it.
QWidget* CustomerVisit::buildRow(int index) {
    const VisitLogRecordEntity* record = rows_.item(index);
    if (!record) return nullptr;
    return rows_.hold(index, new CustomerVisitRecordItem(*record));
}

}  // namespace erp_module
