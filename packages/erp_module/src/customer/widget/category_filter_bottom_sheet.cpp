/*
 * Shows categories as a tree of rows in a bottom sheet and hands the chosen ones to a callback.
 * frame puts the sheet in its box and starts the loading; when the categories arrive, showTree
 * swaps the loading indicator for one row per category, laid out depth first. From then on toggle
 * and tick change treeState_ and selected_, and refreshRows derives visibility, ticks and arrows
 * from them. Rows are hidden and shown, not rebuilt. CustomerCategoryFilterBottomSheet supplies
 * the categories and opens the sheet.
 */
#include "erp_module/src/customer/widget/category_filter_bottom_sheet.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/http/erp_goods_option_api.h"
#include "erp_module/src/ui/bottom_sheet_footer.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace erp_module {

namespace category_sheet_detail {

constexpr int kCategoryIndentPerLevel = 8;

// The branch arrow: pointing right while closed, turned a quarter clockwise while open; a finger's
// square around the small arrow.
class CategoryBranchArrow : public QWidget {
public:
    // Start and end are both 0.0, so turnTo(0) on a new arrow finds its target already set and
    // does nothing.
    explicit CategoryBranchArrow(QWidget* parent = nullptr)
        : QWidget(parent), turn_(new QVariantAnimation(this)) {
        setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
        turn_->setDuration(BaseCategoryFilterBottomSheet::kArrowTurnMs);
        turn_->setStartValue(0.0);
        turn_->setEndValue(0.0);
        connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            angle_ = value.toReal();
            update();
        });
    }

    // The end value serves as the current target, so asking for the same angle again neither
    // restarts nor disturbs a running turn. A new turn starts from the angle now drawn: an arrow
    // sent back at 40 degrees on its way to 90 runs from 40 to 0 without a jump.
    void turnTo(qreal angle) {
        if (turn_->endValue().toReal() == angle) return;
        turn_->stop();
        turn_->setStartValue(angle_);
        turn_->setEndValue(angle);
        turn_->start();
    }
    // Jumps without a turn. The end value is set as well, so that a later turnTo compares with the
    // angle really shown.
    void setAngle(qreal angle) {
        turn_->stop();
        turn_->setStartValue(angle);
        turn_->setEndValue(angle);
        angle_ = angle;
        update();
    }
    qreal angle() const { return angle_; }
    QVariantAnimation* turn() const { return turn_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre first, so the rotation turns the arrow in place; the 16
        // by 16 picture then starts at -8, -8 to lie around that point. Positive angles turn
        // clockwise, so 90 points down.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(angle_);
        core_module::AssetImage::paint(painter, QStringLiteral("images/arrow_right.svg"),
                                       QRectF(-8, -8, 16, 16));
    }

private:
    QVariantAnimation* turn_;
    qreal angle_ = 0;
};

// Only draws the mark and takes no taps itself; ticking is up to the row around it. The theme
// colour is read on each paint, so a repaint picks up a changed theme.
class CategoryTickBox : public QWidget {
public:
    CategoryTickBox() { setFixedSize(20, 20); }
    void setTicked(bool ticked) {
        ticked_ = ticked;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (ticked_)
            core_module::AssetImage::paint(painter, QStringLiteral("images/checkbox_select.svg"),
                                           QRectF(rect()),
                                           core_module::R::colorThemeExtension().colors->theme);
        else
            core_module::AssetImage::paint(painter, QStringLiteral("images/checkbox_normal.svg"),
                                           QRectF(rect()));
    }

private:
    bool ticked_ = false;
};

}  // namespace category_sheet_detail

using category_sheet_detail::CategoryBranchArrow;
using category_sheet_detail::CategoryTickBox;
using category_sheet_detail::kCategoryIndentPerLevel;

// One category with its widgets. The path is its key in expandedPaths, and the ancestors decide
// whether it is visible. The widgets belong to their Qt parents, hence the QPointers; arrow and
// arrowTap stay null for a category without children.
struct BaseCategoryFilterBottomSheet::Row {
    BaseCategoryEntity category;
    QString path;
    std::vector<QString> ancestors;  // paths of the nodes above, outermost first
    bool hasChildren = false;
    QPointer<zu_devora_zar::SingleGestureDetector> tap;
    QPointer<CategoryBranchArrow> arrow;
    QPointer<zu_devora_zar::SingleGestureDetector> arrowTap;
    QPointer<CategoryTickBox> tickBox;
};

// The id keeps categories of the same name apart: "Shoes" with id 7 gives "/Shoes#7". No parent is
// part of the path, so a single category is enough to compute it, which categoryAncestorPaths
// relies on. Without name and id the result is "/#0".
QString categoryNodePath(const BaseCategoryEntity& category) {
    return QStringLiteral("/") + QString::fromStdString(category.name.slot().value_or(std::string())) +
           QStringLiteral("#") + QString::number(category.id.slot().value_or(0));
}

namespace {
// Turns a category and everything below it into nodes and fills byId on the same walk. If an id
// occurs twice, both nodes stay in the tree while byId keeps the one visited last; categories
// without an id share the key 0.
CategoryTreeNode categoryTreeNodeOf(const BaseCategoryEntity& category, int depth,
                                    std::map<int64_t, BaseCategoryEntity>& byId) {
    CategoryTreeNode node;
    node.path = categoryNodePath(category);
    node.label = QString::fromStdString(category.name.slot().value_or(std::string()));
    node.depth = depth;
    node.ext = CategoryMenuMateExt{category};
    byId.insert_or_assign(category.id.slot().value_or(0), category);
    for (const BaseCategoryEntity& child : category.sub.value_or(List<BaseCategoryEntity>{}))
        node.children.push_back(categoryTreeNodeOf(child, depth + 1, byId));
    return node;
}
}  // namespace

// The root is a bare holder without a category of its own. Its children are the top level, at
// depth 0, and a walk that reads ext has to start with them.
CategoryTreeNode buildCategoryTree(const std::vector<BaseCategoryEntity>& categories,
                                   std::map<int64_t, BaseCategoryEntity>& byId) {
    CategoryTreeNode root;
    for (const BaseCategoryEntity& category : categories)
        root.children.push_back(categoryTreeNodeOf(category, 0, byId));
    return root;
}

// Follows the parent ids upwards and collects the branches that must be open for the chosen
// categories to be seen. If 9 lies under 4, and 4 under 1 with parent 0, the result holds the
// paths of 4 and 1. The path of 9 is not added, so a chosen branch is visible but closed.
std::set<QString> categoryAncestorPaths(const std::vector<BaseCategoryEntity>& chosen,
                                        const std::map<int64_t, BaseCategoryEntity>& byId) {
    std::set<QString> paths;
    for (const BaseCategoryEntity& category : chosen) {
        // Ids already passed on this walk, beginning with the category's own. Without them, parent
        // ids that form a circle, such as 4 under 5 and 5 under 4, would keep the loop running
        // forever.
        std::set<int64_t> met;
        if (category.id.isSet()) met.insert(*category.id);
        int64_t parentId = category.pid.slot().value_or(0);
        while (parentId != 0 && !met.contains(parentId)) {
            const auto parent = byId.find(parentId);
            // A parent that is not in the tree ends this walk; the paths found below it stay in
            // the result.
            if (parent == byId.end()) break;
            met.insert(parentId);
            paths.insert(categoryNodePath(parent->second));
            parentId = parent->second.pid.slot().value_or(0);
        }
    }
    return paths;
}

// Shows the loading indicator only. The loading itself starts in frame, because the derived
// class's loadCategories cannot be reached while the base class is still being constructed.
BaseCategoryFilterBottomSheet::BaseCategoryFilterBottomSheet(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("CategoryFilterBottomSheet"));
    selected_ = params_.initialCategories.value_or(std::vector<BaseCategoryEntity>{});
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    loadingView_ = new core_module::LoadingIndicator;
    column_->addWidget(loadingView_, 1, Qt::AlignCenter);
}

// Defined here because destroying the rows needs the complete Row, which is declared above.
BaseCategoryFilterBottomSheet::~BaseCategoryFilterBottomSheet() = default;

// The footer stands beside the sheet in the box and not inside it, so its callbacks check that the
// sheet still exists. Loading starts last, when the box is complete.
QWidget* BaseCategoryFilterBottomSheet::frame(BaseCategoryFilterBottomSheet* sheet) {
    QPointer<BaseCategoryFilterBottomSheet> self(sheet);
    auto* footer = new BottomSheetFooter({.onConfirm =
                                              [self] {
                                                  if (self) self->confirm();
                                              },
                                          .onCancel =
                                              [self] {
                                                  if (self) self->cancel();
                                              }});
    auto* box = new core_module::BottomSheetBox(sheet, erp_module::ErpTexts().category(), footer);
    auto starting = start(self);
    (void)starting;
    return box;
}

// Static for the same reason as a guarded callback: the sheet may be closed while the categories
// load, and then the result is dropped after the wait.
QCoro::Task<> BaseCategoryFilterBottomSheet::start(QPointer<BaseCategoryFilterBottomSheet> self) {
    if (!self) co_return;
    auto loading = self->loadCategories();
    std::vector<BaseCategoryEntity> categories = co_await std::move(loading);
    if (!self) co_return;
    self->showTree(std::move(categories));
}

void BaseCategoryFilterBottomSheet::showTree(std::vector<BaseCategoryEntity> categories) {
    isLoading_ = false;
    delete loadingView_;
    CategoryTreeState state;
    // Has to run before categoryAncestorPaths, as it fills categoryById_. With the map still empty
    // no parent would be found, and the sheet would open with its branches closed over the chosen
    // category.
    state.root = buildCategoryTree(categories, categoryById_);
    state.expandedPaths = categoryAncestorPaths(selected_, categoryById_);
    treeState_ = std::move(state);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 8, 16, 8);
    rows->setSpacing(0);
    scroll->setWidget(list);
    column_->addWidget(scroll, 1);
    // addRows appends each row before its children, so rows_ has the order of the fully opened
    // tree and hiding rows is enough to close a branch.
    for (const CategoryTreeNode& node : treeState_->root.children) addRows(node, {});
    for (const auto& row : rows_) rows->addWidget(row->tap);
    rows->addStretch(1);
    // Comes after the rows have been put into the layout: making a widget visible while it has no
    // parent would open it as a window of its own.
    refreshRows();
    // refreshRows has just started turning the arrows of open branches. Setting the angle stops
    // that, so the sheet appears with them already turned.
    for (const auto& row : rows_)
        if (row->arrow) row->arrow->setAngle(treeState_->expandedPaths.contains(row->path) ? 90 : 0);
}

// The ancestors come by value, so what one branch adds for its children does not reach its
// siblings.
void BaseCategoryFilterBottomSheet::addRows(const CategoryTreeNode& node, std::vector<QString> ancestors) {
    const auto& colors = core_module::R::color();
    auto row = std::make_unique<Row>();
    row->category = node.ext->category;
    row->path = node.path;
    row->ancestors = ancestors;
    row->hasChildren = !node.children.empty();
    // The tap callbacks keep the id and look the row up again when they run, rather than holding a
    // pointer to it.
    const int64_t id = row->category.id.slot().value_or(0);

    auto* content = new QWidget;
    // every row a finger's height, as tall as a branch's arrow
    content->setMinimumHeight(core_module::kMinTouchTarget);
    auto* line = new QHBoxLayout(content);
    // Depth starts at 0, so a category on the third level has depth 2 and is moved in by 16.
    line->setContentsMargins(kCategoryIndentPerLevel * node.depth, 0, 0, 0);
    line->setSpacing(4);
    QPointer<BaseCategoryFilterBottomSheet> self(this);
    // The arrow has a detector of its own: it opens and closes the branch, while the one around
    // the row ticks the category.
    if (row->hasChildren) {
        row->arrow = new CategoryBranchArrow;
        row->arrowTap = new zu_devora_zar::SingleGestureDetector;
        row->arrowTap->setObjectName(QStringLiteral("categoryArrow"));
        row->arrowTap->setChild(row->arrow);
        row->arrowTap->setOnTap([self, id] {
            if (self) self->toggle(id);
        });
        line->addWidget(row->arrowTap);
    }
    const auto style = row->hasChildren ? core_module::R::style().bodyMedium.bold().withColor(colors.text1)
                                        : core_module::R::style().bodyMedium.withColor(colors.text2);
    line->addWidget(new core_module::TextView(node.label, style), 1);
    row->tickBox = new CategoryTickBox;
    line->addWidget(row->tickBox);

    row->tap = new zu_devora_zar::SingleGestureDetector;
    row->tap->setObjectName(QStringLiteral("categoryRow"));
    row->tap->setChild(content);
    row->tap->setAccessibleName(node.label);
    row->tap->setOnTap([self, id] {
        if (self) self->tick(id);
    });
    rows_.push_back(std::move(row));

    // Added only after the row has taken its own copy. A branch is thus not its own ancestor and
    // stays visible when it closes over its children.
    ancestors.push_back(node.path);
    for (const CategoryTreeNode& child : node.children) addRows(child, ancestors);
}

// Brings each row in line with treeState_ and selected_, and so has to follow a change to either.
// Before the tree exists there is nothing to do.
void BaseCategoryFilterBottomSheet::refreshRows() {
    if (!treeState_) return;
    const auto& expanded = treeState_->expandedPaths;
    for (const auto& row : rows_) {
        bool shown = true;
        // A row needs all branches above it open. If the outer of two nested branches closes, the
        // rows of the inner one vanish too, but the inner path stays in the set, so opening the
        // outer one again brings them back.
        for (const QString& ancestor : row->ancestors) shown = shown && expanded.contains(ancestor);
        row->tap->setVisible(shown);
        const bool ticked = std::find(selected_.begin(), selected_.end(), row->category) != selected_.end();
        row->tickBox->setTicked(ticked);
        row->tap->setAccessibleDescription(ticked ? QStringLiteral("selected") : QString());
        row->tap->setProperty("categoryTicked", ticked);
        if (row->arrowTap) {
            const bool open = expanded.contains(row->path);
            row->arrowTap->setAccessibleName(
                (open ? QStringLiteral("Collapse ") : QStringLiteral("Expand ")) +
                row->tap->accessibleName());
            // Called for each branch, but an arrow already heading for this angle ignores it, so
            // only the toggled one moves.
            row->arrow->turnTo(open ? 90 : 0);
        }
    }
}

// Gives null for an unknown id and also before the tree is built, as rows_ is still empty then. If
// an id occurs twice, the first row in tree order is found.
const BaseCategoryFilterBottomSheet::Row* BaseCategoryFilterBottomSheet::findRow(int64_t categoryId) const {
    for (const auto& row : rows_)
        if (row->category.id.slot().value_or(0) == categoryId) return row.get();
    return nullptr;
}

bool BaseCategoryFilterBottomSheet::isExpanded(int64_t categoryId) const {
    const Row* row = findRow(categoryId);
    return row && treeState_ && treeState_->expandedPaths.contains(row->path);
}

// isHidden asks whether the row itself was hidden, so rows of open branches count even before the
// sheet is on the screen or when they are scrolled out of sight.
std::vector<QWidget*> BaseCategoryFilterBottomSheet::visibleRows() const {
    std::vector<QWidget*> out;
    for (const auto& row : rows_)
        if (row->tap && !row->tap->isHidden()) out.push_back(row->tap);
    return out;
}

QWidget* BaseCategoryFilterBottomSheet::rowOf(int64_t categoryId) const {
    const Row* row = findRow(categoryId);
    return row ? row->tap.data() : nullptr;
}

QWidget* BaseCategoryFilterBottomSheet::arrowOf(int64_t categoryId) const {
    const Row* row = findRow(categoryId);
    return row ? row->arrowTap.data() : nullptr;
}

// An unknown id and a category without children give 0, the same as a closed branch; arrowTurn
// gives null for those two and so tells them apart.
qreal BaseCategoryFilterBottomSheet::arrowAngle(int64_t categoryId) const {
    const Row* row = findRow(categoryId);
    return row && row->arrow ? row->arrow->angle() : 0;
}

QVariantAnimation* BaseCategoryFilterBottomSheet::arrowTurn(int64_t categoryId) const {
    const Row* row = findRow(categoryId);
    return row && row->arrow ? row->arrow->turn() : nullptr;
}

// A branch changes between open and closed. A category without children has nothing to open and
// becomes the active path instead.
void BaseCategoryFilterBottomSheet::toggle(int64_t categoryId) {
    const Row* row = findRow(categoryId);
    if (!row || !treeState_) return;
    if (!row->hasChildren) {
        treeState_->activePath = row->path;
    } else if (treeState_->expandedPaths.contains(row->path)) {
        treeState_->expandedPaths.erase(row->path);
    } else {
        treeState_->expandedPaths.insert(row->path);
    }
    refreshRows();
}

// Replaces the whole selection, so one category remains even if the sheet was opened with several.
// Ticking the same one again keeps it, and a branch is ticked without being opened or closed.
void BaseCategoryFilterBottomSheet::tick(int64_t categoryId) {
    const Row* row = findRow(categoryId);
    if (!row) return;
    selected_ = {row->category};
    if (!row->hasChildren && treeState_) treeState_->activePath = row->path;
    refreshRows();
}

// Selection and callback are copied first, because the pop may destroy the sheet that holds them.
// With nothing ticked the callback receives an empty list.
void BaseCategoryFilterBottomSheet::confirm() {
    const auto chosen = selected_;
    const auto onConfirm = params_.onConfirm;
    core_module::RouteHost::pop(this);
    if (onConfirm) onConfirm(chosen);
}

void BaseCategoryFilterBottomSheet::cancel() {
    core_module::RouteHost::pop(this);
}

// Each failure ends in an empty list and not in an exception, so the loading indicator gives way
// to an empty tree. A failed request also shows its message as a toast; a missing service stays
// silent.
QCoro::Task<std::vector<BaseCategoryEntity>> CustomerCategoryFilterBottomSheet::loadCategories() {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return std::vector<BaseCategoryEntity>{};
    auto loading = customerCategoryStore(*api);
    const auto result = co_await std::move(loading);
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return std::vector<BaseCategoryEntity>{};
    }
    co_return result.right().value_or(std::vector<BaseCategoryEntity>{});
}

void CustomerCategoryFilterBottomSheet::show(Params params) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // The builder keeps its own copy of the parameters, so it does not depend on show still
    // running when it is called.
    auto shown = navigator->showModalBottomSheet(
        [params] { return frame(new CustomerCategoryFilterBottomSheet(params)); }, QColor(Qt::transparent),
        std::nullopt, true, true, true);
    (void)shown;
}

}  // namespace erp_module
