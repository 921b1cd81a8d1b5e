#pragma once

#include "erp_module/src/entity/base_category_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QVariantAnimation;
class QVBoxLayout;

namespace erp_module {

// What a tree node carries besides its label: the category itself.
struct CategoryMenuMateExt {
    BaseCategoryEntity category;
};

struct CategoryTreeNode {
    QString path;  // "" for the root
    QString label;
    int depth = 0;
    std::optional<CategoryMenuMateExt> ext;  // none for the root
    std::vector<CategoryTreeNode> children;
};

// The tree the sheet shows: the root, the open branches by path, the active leaf.
struct CategoryTreeState {
    CategoryTreeNode root;
    std::set<QString> expandedPaths;
    std::optional<QString> activePath;
};

// "/" + name + "#" + id: no name and id can run together into another category's path.
QString categoryNodePath(const BaseCategoryEntity& category);
// The nodes of the categories and their "sub", to any depth; every category met goes into byId.
CategoryTreeNode buildCategoryTree(const std::vector<BaseCategoryEntity>& categories,
                                   std::map<int64_t, BaseCategoryEntity>& byId);
// The paths of every loaded ancestor of the chosen categories. The walk up the parent ids stops
// at a parent that is not loaded and at one already met (parent ids may form a loop).
std::set<QString> categoryAncestorPaths(const std::vector<BaseCategoryEntity>& chosen,
                                        const std::map<int64_t, BaseCategoryEntity>& byId);

// The bottom sheet with a category tree: branches open and close, one category is ticked, Confirm
// hands it to the caller. A concrete sheet supplies the categories.
class BaseCategoryFilterBottomSheet : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::optional<std::vector<BaseCategoryEntity>> initialCategories;
        std::function<void(std::vector<BaseCategoryEntity>)> onConfirm;
    };
    static constexpr int kArrowTurnMs = 200;

    explicit BaseCategoryFilterBottomSheet(Params params, QWidget* parent = nullptr);
    ~BaseCategoryFilterBottomSheet() override;

    // The categories to show; a failure toasts and answers an empty list.
    virtual QCoro::Task<std::vector<BaseCategoryEntity>> loadCategories() = 0;

    // The sheet in its frame with Cancel and Confirm, its loading started.
    static QWidget* frame(BaseCategoryFilterBottomSheet* sheet);

    bool isLoading() const { return isLoading_; }
    const std::vector<BaseCategoryEntity>& selected() const { return selected_; }
    const std::map<int64_t, BaseCategoryEntity>& categoryById() const { return categoryById_; }
    const std::optional<CategoryTreeState>& treeState() const { return treeState_; }
    bool isExpanded(int64_t categoryId) const;
    // The rows now shown (inside open branches), top to bottom.
    std::vector<QWidget*> visibleRows() const;
    QWidget* rowOf(int64_t categoryId) const;
    QWidget* arrowOf(int64_t categoryId) const;
    // The arrow's turn, 0 (right) to 90 (down), and the animation that turns it.
    qreal arrowAngle(int64_t categoryId) const;
    QVariantAnimation* arrowTurn(int64_t categoryId) const;

    // As tall as the sheet may be: its frame limits it to five sixths of the window.
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), QWIDGETSIZE_MAX / 4}; }

    void toggle(int64_t categoryId);
    void tick(int64_t categoryId);
    void confirm();
    void cancel();

private:
    struct Row;
    static QCoro::Task<> start(QPointer<BaseCategoryFilterBottomSheet> self);
    void showTree(std::vector<BaseCategoryEntity> categories);
    void addRows(const CategoryTreeNode& node, std::vector<QString> ancestors);
    void refreshRows();
    const Row* findRow(int64_t categoryId) const;

    Params params_;
    bool isLoading_ = true;
    std::vector<BaseCategoryEntity> selected_;
    std::map<int64_t, BaseCategoryEntity> categoryById_;
    std::optional<CategoryTreeState> treeState_;
    QVBoxLayout* column_ = nullptr;
    QWidget* loadingView_ = nullptr;
    std::vector<std::unique_ptr<Row>> rows_;
};

// The customer editor's category: the customer categories of the store.
class CustomerCategoryFilterBottomSheet : public BaseCategoryFilterBottomSheet {
    Q_OBJECT
public:
    using BaseCategoryFilterBottomSheet::BaseCategoryFilterBottomSheet;
    QCoro::Task<std::vector<BaseCategoryEntity>> loadCategories() override;

    // Over the current page; the choice reaches onConfirm only.
    static void show(Params params);
};

}  // namespace erp_module
