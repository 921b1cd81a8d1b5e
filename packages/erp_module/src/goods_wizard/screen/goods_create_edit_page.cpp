/*
 * Turns the states of the goods bloc into widgets and sends user input back to it as events. A
 * state passes through `render`, which picks the body page, draws the step header and the step
 * content, and keeps the bottom bar in step. Changes that could lose entered prices, barcodes or
 * SKU rows pass a confirm dialog before their event is sent. Saving, leaving and the dialogs are
 * static coroutines that hold the page by `QPointer`, because it can be destroyed while they wait.
 * `isSaving_`, `allowPop_` and `isDiscardDialogShowing_` are the flags these flows share.
 */
#include "erp_module/src/goods_wizard/screen/goods_create_edit_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods/bloc/goods_refresh_event.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_bloc.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_checks.h"
#include "erp_module/src/goods_wizard/screen/goods_create_edit_flow.h"
#include "erp_module/src/goods_wizard/widget/step_header.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace erp_module {

namespace ev = goods_create_edit;

namespace {

constexpr int kWizardBarButtonHeight = 46;

// "Waits for the end of the frame", "one turn of the event loop": a zero-delay single shot.
QCoro::Task<> wizardNextTurn() {
    // Even a zero delay resumes from the event loop, so the caller's stack has unwound before the
    // code after the `co_await` runs.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

// Gives the dimension back unchanged, but as a task, so both branches of the choice in
// `loadValues` have the same type.
QCoro::Task<GoodsSpecificationDimensionFormData> goodsSameDimension(
    GoodsSpecificationDimensionFormData dimension) {
    co_return dimension;
}

// The label has no parent here; the button it is handed to places it. The colour goes into the
// style sheet as its hex name, so white text becomes `#ffffff`.
QLabel* wizardButtonText(const QString& text, const QColor& color) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-size: 16px; font-weight: 700; background: transparent; }")
            .arg(color.name()));
    return label;
}

}  // namespace

// Builds the whole widget tree once; later states only update it. The widget pointers have no
// initial value in the class, so all of them must be set before the first `render`. The bloc is a
// shared pointer because `askThenSend` and `runSave` keep their own copies across a wait.
GoodsCreateEditPage::GoodsCreateEditPage(std::optional<int64_t> goodsId, QWidget* parent)
    : QWidget(parent), goodsId_(goodsId), bloc_(std::make_shared<GoodsCreateEditBloc>(goodsId)) {
    const auto s = erp_module::ErpTexts::current();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* back = new zu_devora_zar::SingleGestureDetector;
    back->setThrottle(false);
    auto* backBox = new QWidget;
    auto* backRow = new QHBoxLayout(backBox);
    backRow->setContentsMargins(12, 12, 12, 12);
    backRow->addWidget(new core_module::AssetImage(QStringLiteral("images/back.svg"), {24, 24}));
    back->setChild(backBox);
    back->setFixedSize(48, 48);
    back->setAccessibleName(s.back_t());
    back->setOnTap([this] { this->back(); });
    back_ = back;
    // Without an id the title is the "add" text, a space and the "product" text; with an id the
    // first word is the "edit" text.
    const QString title = (isEditMode() ? s.edit() : s.add()) + QStringLiteral(" ") + s.product();
    column->addWidget(new core_module::PavuAppBar({.title = title, .leading = back}));

    body_ = new QStackedWidget;
    loading_ = core_module::loadingBox();
    // Retry sends the `Initial` event again; the page then follows whatever status the bloc
    // reports.
    failure_ = new core_module::ErrorRetryWidget([this] { send(ev::Initial{}); });
    form_ = new QWidget;
    auto* formColumn = new QVBoxLayout(form_);
    formColumn->setContentsMargins(0, 0, 0, 0);
    formColumn->setSpacing(0);
    header_ = new StepHeader;
    header_->setStyleSheet(QStringLiteral("background: white;"));
    formColumn->addWidget(header_);
    scroller_ = new QScrollArea;
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidgetResizable(true);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* scrolled = new QWidget;
    auto* scrolledColumn = new QVBoxLayout(scrolled);
    // In edit mode the top margin is dropped, so the content starts directly under the header
    // tabs; in create mode it keeps 12 pixels.
    scrolledColumn->setContentsMargins(12, isEditMode() ? 0 : 12, 12, 12);
    content_ = new StepContent(bloc_->imagePickerController());
    scrolledColumn->addWidget(content_);
    scroller_->setWidget(scrolled);
    formColumn->addWidget(scroller_, 1);
    // All three pages stay in the stack for the life of the widget, so switching to loading or
    // failure and back does not rebuild the form.
    for (QWidget* page : {loading_, static_cast<QWidget*>(failure_), form_}) body_->addWidget(page);
    column->addWidget(body_, 1);

    bar_ = new QWidget;
    bar_->setObjectName(QStringLiteral("goodsWizardBar"));
    bar_->setAttribute(Qt::WA_StyledBackground);
    bar_->setStyleSheet(QStringLiteral("#goodsWizardBar { background: white; }"));
    barRow_ = new QHBoxLayout(bar_);
    barRow_->setContentsMargins(16, 10, 16, 10);
    barRow_->setSpacing(12);
    column->addWidget(bar_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    // Drawn directly from the current state, so the page has its content and bar before the stream
    // delivers anything.
    render(bloc_->state());
    // The listener holds a bare `this`, so the subscription must not outlive the page; the
    // destructor cancels it.
    states_ = bloc_->stream().listen([this](const GoodsCreateEditState& state) { render(state); });
}

// The subscription is cancelled before the bloc is closed, so that closing cannot call `render` on
// a page being destroyed. A waiting coroutine may still hold the bloc afterwards, but then it is a
// closed one.
GoodsCreateEditPage::~GoodsCreateEditPage() {
    states_.cancel();
    bloc_->close();
}

void GoodsCreateEditPage::send(GoodsCreateEditEvent event) {
    bloc_->add(std::move(event));
}

// Safe to repeat for the same state in the sense that it only sets widgets from it: header and
// content are given their values anew each time, while the bar's buttons are rebuilt only when
// their shape changes.
void GoodsCreateEditPage::render(const GoodsCreateEditState& state) {
    switch (state.pageStatus) {
        case DataLoadingStatus::loading:
            body_->setCurrentWidget(loading_);
            break;
        case DataLoadingStatus::failure:
            body_->setCurrentWidget(failure_);
            break;
        // Any status other than loading and failure shows the form, while the bottom bar asks for
        // `success` itself.
        default:
            body_->setCurrentWidget(form_);
            break;
    }
    const auto steps = goodsVisibleSteps(state);
    // Tabs can be picked freely, so edit mode takes `currentTab` as it is. Create mode asks
    // `goodsCurrentVisibleStep`, the same source that `renderBar` and `previous` use, so header,
    // bar and navigation agree.
    const GoodsCreateEditStep shown = isEditMode() ? state.currentTab : goodsCurrentVisibleStep(state);
    QPointer<GoodsCreateEditPage> self(this);
    // In create mode the tap handler is an empty function: there the steps change through Next and
    // Previous, which keeps the checks of `next` in the path.
    header_->render({.steps = steps,
                     .current = shown,
                     .isTabMode = isEditMode(),
                     .onStepTap = isEditMode() ? StepHeader::OnStepTap([self](GoodsCreateEditStep step) {
                         if (self) self->send(ev::ChangeTab{step});
                     })
                                               : StepHeader::OnStepTap()});
    // The callbacks are made anew for each render, but those with a question read the bloc's state
    // when they are called, not the state drawn here.
    content_->render(state, shown, callbacks());
    renderBar(state);
}

// Keeps the bar in line with the step, the mode and `isSaving_`. Call it after changing
// `isSaving_`, since a change of that flag alone sends no state through the stream.
void GoodsCreateEditPage::renderBar(const GoodsCreateEditState& state) {
    const auto s = erp_module::ErpTexts::current();
    // Set before the shape comparison below, so the bar appears and disappears with the status
    // even when its buttons stay the same.
    bar_->setVisible(state.pageStatus == DataLoadingStatus::success);
    const auto steps = goodsVisibleSteps(state);
    const GoodsCreateEditStep shown = goodsCurrentVisibleStep(state);
    // The mode is tested first, so edit mode never reads `front()` or `back()`. In create mode the
    // list of visible steps must not be empty.
    const bool first = !isEditMode() && shown == steps.front();
    const bool last = isEditMode() || shown == steps.back();
    // Three digits describe the buttons: first step, last step, saving. The first of several steps
    // while idle gives "100", a middle step "000", the last one "010", and the last one during a
    // save "011".
    const QString shape = QStringLiteral("%1%2%3").arg(first).arg(last).arg(isSaving_);
    // With the same digits the existing buttons stay, so typing in a form, which brings new
    // states, does not replace them. Anything new that changes how the buttons look or act has to
    // go into this key.
    if (shape == barShape_) return;
    barShape_ = shape;
    // Deleting a widget also takes it out of `barRow_`. `previous_` is cleared because the first
    // step and edit mode create no new one; `primary_` is assigned again below in every case.
    delete previous_;
    delete primary_;
    previous_ = nullptr;
    const auto& colors = core_module::R::color();
    if (!first && !isEditMode()) {
        // During a save the tap handler is empty, so the user cannot change steps while the
        // request runs.
        auto* previous = new core_module::TWOutlineButton(
            wizardButtonText(s.previous_t(), colors.text1),
            {.onTap = isSaving_ ? std::function<void()>() : [this] { this->previous(); },
             .height = kWizardBarButtonHeight});
        previous->setAccessibleName(s.previous_t());
        barRow_->addWidget(previous, 1);
        previous_ = previous;
    }
    const QString primaryText = last ? s.save() : s.next();
    // One button serves as Next or Save. The spinner needs both `isSaving_` and `last`, so it
    // appears only where the button means Save.
    auto* primary = new core_module::TWElevatedButton(
        wizardButtonText(primaryText, Qt::white),
        {.onTap = isSaving_ ? std::function<void()>()
                            : (last ? std::function<void()>([this] { save(); })
                                    : std::function<void()>([this] { next(); })),
         .height = kWizardBarButtonHeight,
         .loading = isSaving_ && last});
    primary->setAccessibleName(primaryText);
    // The stretch factors are 1 for Previous and 2 for this button, so it gets twice the share of
    // the row; without Previous it takes the full width.
    barRow_->addWidget(primary, 2);
    primary_ = primary;
}

// Two kinds of callback are made here. Those built with `to` send their event at once; those that
// may discard input first work out whether to ask and go through `sendAfterQuestion`. A new change
// that can drop price, barcode or SKU rows belongs to the second kind.
StepContentCallbacks GoodsCreateEditPage::callbacks() {
    QPointer<GoodsCreateEditPage> self(this);
    // Wraps a function that makes an event into a callback that sends it. The weak page pointer
    // turns a late call, for example from a sheet that outlived the page, into nothing.
    const auto to = [self](auto make) {
        return [self, make](auto&&... args) {
            if (self) self->send(make(std::forward<decltype(args)>(args)...));
        };
    };
    // This holds a bare `this`, so a callback must test `self` before it calls `state()`; the ones
    // below all do so in their first line.
    const auto state = [this] { return bloc_->state(); };
    StepContentCallbacks c;
    c.basic.onMultiUnitsChanged = [self, state](bool enabled) {
        if (!self) return;
        // Only switching off can ask. With `enabled` true the left side is false, so the state is
        // not read and the event goes out directly.
        self->sendAfterQuestion(!enabled && goodsMultiUnitQuestionNeeded(state()),
                                ev::ChangeMultiUnits{enabled});
    };
    c.basic.onMultiSpecificationChanged = [self, state](bool enabled) {
        if (!self) return;
        // The same rule as for multiple units: switching on never asks, switching off asks when
        // there are SKU rows or prices per specification.
        self->sendAfterQuestion(!enabled && goodsStructureQuestionNeeded(state()),
                                ev::ChangeMultiSpecification{enabled});
    };
    c.basic.onSerialNumberManagementChanged =
        to([](bool v) { return GoodsCreateEditEvent(ev::ChangeSerialNumberManagement{v}); });
    c.basic.onMarkAsGiftChanged = to([](bool v) { return GoodsCreateEditEvent(ev::ChangeMarkAsGift{v}); });
    c.basic.onProductNameChanged =
        to([](const std::string& v) { return GoodsCreateEditEvent(ev::ChangeProductName{v}); });
    c.basic.onProductNumberChanged =
        to([](const std::string& v) { return GoodsCreateEditEvent(ev::ChangeProductNumber{v}); });
    c.basic.onCategoryChanged =
        to([](const BaseCategoryEntity& v) { return GoodsCreateEditEvent(ev::ChangeCategory{v}); });
    c.basic.onBrandChanged =
        to([](const BrandEntity& v) { return GoodsCreateEditEvent(ev::ChangeBrand{v}); });
    c.basic.onUnitChanged = [self, state](const GoodsUnitData& unit) {
        if (!self) return;
        // The question is decided from the state before the change, because it compares the new
        // unit's id with the one still set.
        self->sendAfterQuestion(goodsBaseUnitQuestionNeeded(state(), unit.goodUnitId), ev::ChangeUnit{unit});
    };
    c.basic.onDescriptionChanged =
        to([](const std::string& v) { return GoodsCreateEditEvent(ev::ChangeDescription{v}); });
    c.basic.onCustomFieldChanged = to([](const CustomFieldEntity& field, const std::string& v) {
        return GoodsCreateEditEvent(ev::ChangeCustomField{field, v});
    });
    c.basic.onConversionUnitChanged = [self, state](int index, const GoodsUnitData& unit) {
        if (!self) return;
        self->sendAfterQuestion(goodsConversionQuestionNeeded(state(), index, unit.goodUnitId),
                                ev::ChangeUnitConversionUnit{index, unit});
    };
    c.basic.onConversionQuantityChanged = to([](int index, const std::string& v) {
        return GoodsCreateEditEvent(ev::ChangeUnitConversionQuantity{index, v});
    });
    c.basic.onConversionCleared = [self, state](int index) {
        if (!self) return;
        // `nullopt` stands for "no unit any more", so clearing a row is judged by the same
        // function as choosing another unit for it.
        self->sendAfterQuestion(goodsConversionQuestionNeeded(state(), index, std::nullopt),
                                ev::ClearUnitConversion{index});
    };
    c.etims.onProductTypeChanged =
        to([](const std::string& v) { return GoodsCreateEditEvent(ev::ChangeEtimsProductType{v}); });
    c.etims.onPackagingUnitChanged = to(
        [](const GoodsEtimsOptionData& v) { return GoodsCreateEditEvent(ev::ChangeEtimsPackagingUnit{v}); });
    c.etims.onQuantityUnitChanged = to(
        [](const GoodsEtimsOptionData& v) { return GoodsCreateEditEvent(ev::ChangeEtimsQuantityUnit{v}); });
    c.etims.onOriginCountryChanged = to(
        [](const GoodsEtimsOptionData& v) { return GoodsCreateEditEvent(ev::ChangeEtimsOriginCountry{v}); });
    c.etims.onItemClassificationCodeChanged = to([](const GoodsEtimsOptionData& v) {
        return GoodsCreateEditEvent(ev::ChangeEtimsItemClassificationCode{v});
    });
    c.specification.onReplaceDimensions = to([](std::vector<GoodsSpecificationDimensionFormData> picked) {
        return GoodsCreateEditEvent(ev::ReplaceSpecificationDimensions{std::move(picked)});
    });
    // held weakly: a sheet still open when the page goes gets the dimension back as it was
    c.specification.loadValues =
        [bloc = std::weak_ptr<GoodsCreateEditBloc>(bloc_)](GoodsSpecificationDimensionFormData dimension) {
            const auto held = bloc.lock();
            return held ? held->loadSpecificationDimensionValues(std::move(dimension))
                        : goodsSameDimension(std::move(dimension));
        };
    c.specification.onRemoveDimension =
        to([](int64_t id) { return GoodsCreateEditEvent(ev::RemoveSpecificationDimension{id}); });
    c.specification.onGenerateSkus = [self, state] {
        if (!self) return;
        // Generating asks as well, since it can replace SKU rows that already exist; with no rows
        // and no prices per specification it runs at once.
        self->sendAfterQuestion(goodsStructureQuestionNeeded(state()), ev::GenerateSpecificationSkus{});
    };
    c.specification.onSkuCodeChanged = to([](const std::string& key, const std::string& v) {
        return GoodsCreateEditEvent(ev::ChangeSpecificationSkuCode{key, v});
    });
    c.specification.onDeleteSku = [self, state](const std::string& key) {
        if (!self) return;
        self->sendAfterQuestion(goodsStructureQuestionNeeded(state()), ev::DeleteSpecificationSku{key});
    };
    c.price.onSetPriceBySpecificationChanged =
        to([](bool v) { return GoodsCreateEditEvent(ev::ChangeSetPriceBySpecification{v}); });
    c.price.onSetPriceByLevelChanged =
        to([](bool v) { return GoodsCreateEditEvent(ev::ChangeSetPriceByLevel{v}); });
    c.price.onSaleTaxChanged =
        to([](const SaleTaxSelection& v) { return GoodsCreateEditEvent(ev::ChangeSaleTaxRate{v}); });
    c.price.onPurchaseTaxChanged =
        to([](const TaxTypeEntity& v) { return GoodsCreateEditEvent(ev::ChangePurchaseTaxRate{v}); });
    c.price.onPurchasePriceChanged = to([](const std::string& key, const std::string& v) {
        return GoodsCreateEditEvent(ev::ChangePriceRowPurchasePrice{key, v});
    });
    c.price.onWholesalePriceChanged = to([](const std::string& key, const std::string& v) {
        return GoodsCreateEditEvent(ev::ChangePriceRowWholesalePrice{key, v});
    });
    c.price.onRetailPriceChanged = to([](const std::string& key, const std::string& v) {
        return GoodsCreateEditEvent(ev::ChangePriceRowRetailPrice{key, v});
    });
    c.price.onLevelPriceChanged = to([](const std::string& key, int64_t level, const std::string& v) {
        return GoodsCreateEditEvent(ev::ChangePriceRowLevelPrice{key, level, v});
    });
    c.inventory.onBatchManagementChanged =
        to([](bool v) { return GoodsCreateEditEvent(ev::ChangeBatchManagement{v}); });
    c.inventory.onShelfLifeManagementChanged =
        to([](bool v) { return GoodsCreateEditEvent(ev::ChangeShelfLifeManagement{v}); });
    c.inventory.onShelfLifeDaysChanged =
        to([](const std::string& v) { return GoodsCreateEditEvent(ev::ChangeShelfLifeDays{v}); });
    c.inventory.onEarlyWarningDaysChanged =
        to([](const std::string& v) { return GoodsCreateEditEvent(ev::ChangeEarlyWarningDays{v}); });
    c.inventory.onBarcodeChanged = to([](const std::string& key, const std::string& v) {
        return GoodsCreateEditEvent(ev::ChangeInventoryBarcode{key, v});
    });
    return c;
}

// Passes the bloc along with the weak page, so a confirmed event can still be handed over when the
// page is gone by then.
void GoodsCreateEditPage::sendAfterQuestion(bool ask, GoodsCreateEditEvent event) {
    if (!ask) {
        send(std::move(event));
        return;
    }
    askThenSend(QPointer<GoodsCreateEditPage>(this), bloc_, std::move(event));
}

// The parameters are taken by value because they must live in the coroutine's frame: the caller
// returns at the first wait, and its own objects are gone when the dialog is answered.
QCoro::Task<> GoodsCreateEditPage::askThenSend(QPointer<GoodsCreateEditPage> page,
                                               std::shared_ptr<GoodsCreateEditBloc> bloc,
                                               GoodsCreateEditEvent event) {
    // The callback of the switch or sheet that led here returns before the dialog opens.
    co_await wizardNextTurn();
    const auto s = erp_module::ErpTexts::current();
    const core_module::PavuConfirmDialog dialog{.title = s.warning(),
                                                .content = s.product_structure_change_tip()};
    // The page may have gone during the turn above, and then the dialog gets no parent window. A
    // dialog closed without an answer gives `nullopt`, which counts as no, so the event is
    // dropped.
    const std::optional<bool> confirmed = co_await dialog.show(page ? page->window() : nullptr);
    // a closed bloc drops the event by itself
    if (confirmed.value_or(false)) bloc->add(std::move(event));
}

// Goes back without checking the current step. The target comes from the visible steps, so a
// hidden step is skipped: with visible steps A, C, D and C current, it sends A.
void GoodsCreateEditPage::previous() {
    const auto state = bloc_->state();
    const auto steps = goodsVisibleSteps(state);
    const auto it = std::find(steps.begin(), steps.end(), goodsCurrentVisibleStep(state));
    // Both tests come before `it - 1` is read: on the first step there is nothing before it, and
    // `end()` means the current step is not in the list.
    if (it != steps.begin() && it != steps.end()) send(ev::ChangeStep{*(it - 1)});
}

// `goodsNextStep` decides on a failure or a target. A failure wins and only shows its text; with
// neither of them nothing happens.
void GoodsCreateEditPage::next() {
    const GoodsNextStep step = goodsNextStep(bloc_->state());
    if (step.failure) {
        core_module::showToast(*step.failure);
        return;
    }
    if (step.target) send(ev::ChangeStep{*step.target});
}

// The flag is tested here and again at the start of `runSave`, so a second call during a save has
// no effect.
void GoodsCreateEditPage::save() {
    if (isSaving_) return;
    runSave(QPointer<GoodsCreateEditPage>(this));
}

// Runs in a fixed order: check the form, block the bar, collect the image URLs, save, then leave.
// Each early exit after `isSaving_` is set must reset it and redraw the bar, or the buttons stay
// dead; the exit for a destroyed page has nothing to reset.
QCoro::Task<> GoodsCreateEditPage::runSave(QPointer<GoodsCreateEditPage> page) {
    if (!page || page->isSaving_) co_return;
    // Checked before the flag is set, so a form that fails needs no clean-up of the bar.
    const GoodsSaveCheck check = goodsSaveCheck(page->bloc_->state());
    if (check.failure) {
        core_module::showToast(*check.failure);
        // edit mode shows the failing tab; the create steps stay where they are
        if (page->isEditMode() && check.failingStep && *check.failingStep != page->bloc_->state().currentTab)
            page->send(ev::ChangeTab{*check.failingStep});
        co_return;
    }
    // Placed after the check, so a failed check does not itself take the focus from the field
    // being typed in.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    // Must come before `renderBar`, which reads the flag and puts in buttons without a tap
    // handler.
    page->isSaving_ = true;
    page->renderBar(page->bloc_->state());
    std::vector<std::string> urls;
    // Asking for the URLs throws `ImageNotUploaded` when an image has no upload yet. The save is
    // then given up before any request, and the user can try again.
    try {
        for (const QString& url : page->bloc_->imagePickerController()->uploadedUrls())
            urls.push_back(url.toStdString());
    } catch (const core_module::ImageNotUploaded&) {
        core_module::showToast(erp_module::ErpTexts::current().tip_file_uploading());
        page->isSaving_ = false;
        page->renderBar(page->bloc_->state());
        co_return;
    }
    // A copy of the shared pointer keeps the bloc alive through the wait below, even when the page
    // is destroyed meanwhile and lets go of its own.
    const auto bloc = page->bloc_;
    const GoodsCreateEditSaveResult result = co_await bloc->save(std::move(urls));
    // The user can discard and leave through the app bar during a save, so the page has to be
    // tested again before any member is used.
    if (!page) co_return;
    if (!result.success) {
        // Only a failed save gives the buttons back. After a success `isSaving_` stays true, so
        // the bar remains blocked until the page has gone.
        page->isSaving_ = false;
        page->renderBar(page->bloc_->state());
        co_return;
    }
    core_module::EventHub::fire(GoodsRefreshEvent{});
    // saved: the page never stays for a second Save, which would create the goods twice
    const bool opensDetail = !page->isEditMode() && result.goodsId != 0;
    co_await leave(page, opensDetail ? std::optional<int64_t>(result.goodsId) : std::nullopt);
}

// The common way out after a save and after a confirmed discard. With `detailId` the wizard is
// replaced by the detail page; without it the page is popped.
QCoro::Task<> GoodsCreateEditPage::leave(QPointer<GoodsCreateEditPage> page,
                                         std::optional<int64_t> detailId) {
    if (!page) co_return;
    // Set before the route changes, because the state may still be dirty and `allowsSystemPop`
    // would otherwise refuse and ask again.
    page->allowPop_ = true;
    // Lets the call that led here, such as the end of a dialog, unwind before the page is taken
    // away; the page is tested again because it may go during that turn.
    co_await wizardNextTurn();
    if (!page) co_return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    if (detailId) {
        GoodsDetailRouteArgs args;
        args.goodsID = *detailId;
        // Replacing instead of pushing keeps the finished wizard out of the way back from the
        // detail page. The result is not awaited, so this coroutine ends while the detail page is
        // open.
        auto replacing = navigator->replace(core_module::argsRoute(kGoodsDetailRouteName, std::move(args)));
        (void)replacing;
        co_return;
    }
    core_module::RouteHost::pop(page);
}

// Must answer at once, while the question takes time. It therefore refuses the pop and starts the
// dialog; if the user confirms, `leave` sets `allowPop_` and closes the page itself.
bool GoodsCreateEditPage::allowsSystemPop() {
    if (allowPop_ || !bloc_->state().isDirty) return true;
    if (!isSaving_) confirmDiscard(QPointer<GoodsCreateEditPage>(this));
    return false;
}

// An unchanged state needs no `allowPop_`, since the guard lets it through as well. There is no
// test of `isSaving_` here, unlike in `allowsSystemPop`.
void GoodsCreateEditPage::back() {
    if (!bloc_->state().isDirty) {
        core_module::RouteHost::pop(this);
        return;
    }
    confirmDiscard(QPointer<GoodsCreateEditPage>(this));
}

// The flag keeps a second back, by button or system, from opening another dialog on top of the
// first.
QCoro::Task<> GoodsCreateEditPage::confirmDiscard(QPointer<GoodsCreateEditPage> page) {
    if (!page || page->isDiscardDialogShowing_) co_return;
    page->isDiscardDialogShowing_ = true;
    const auto s = erp_module::ErpTexts::current();
    const core_module::PavuConfirmDialog dialog{
        .title = s.tips_t(), .content = s.confirm_discard_changes(), .confirmText = s.discard_t()};
    const std::optional<bool> confirmed = co_await dialog.show(page->window());
    if (!page) co_return;
    // Reset before the answer is looked at, so that after a "no" or a dismissed dialog the next
    // back can ask again.
    page->isDiscardDialogShowing_ = false;
    if (!confirmed.value_or(false)) co_return;
    co_await leave(page, std::nullopt);
}

}  // namespace erp_module
