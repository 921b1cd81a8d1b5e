#include "erp_module/src/customer/widget/category_filter_bottom_sheet.h"
#include "erp_module/test/erp_served_sheet_fixture.h"

#include "core_module/src/ui/button/touch_target.h"

#include "tests/support/test_paths.h"

#include <QVariantAnimation>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

BaseCategoryEntity erpCategory(int64_t id, int64_t pid, std::string name = {}) {
    BaseCategoryEntity category;
    category.id = id;
    category.pid = pid;
    category.name = std::move(name);
    return category;
}

class ErpCategoryFilterSheetTest : public ErpServedSheetTest {
protected:
    // Opens the customer category sheet with the customer's category, once its tree shows.
    BaseCategoryFilterBottomSheet* openWith(std::optional<BaseCategoryEntity> initial) {
        CustomerCategoryFilterBottomSheet::Params params;
        if (initial) params.initialCategories = std::vector<BaseCategoryEntity>{*initial};
        params.onConfirm = [this](std::vector<BaseCategoryEntity> chosen) {
            ++confirms;
            confirmed.clear();
            for (const auto& category : chosen) confirmed.push_back(*category.id);
        };
        CustomerCategoryFilterBottomSheet::show(params);
        spinUntil([&] { return (sheet = window.findChild<BaseCategoryFilterBottomSheet*>()) != nullptr; });
        spinUntil([&] { return sheet && !sheet->isLoading(); });
        return sheet;
    }
    std::vector<int64_t> expanded() const {
        std::vector<int64_t> ids;
        for (const auto& [id, category] : sheet->categoryById())
            if (sheet->isExpanded(id)) ids.push_back(id);
        return ids;
    }
    std::vector<QString> visibleNames() const {
        std::vector<QString> names;
        for (QWidget* row : sheet->visibleRows()) names.push_back(row->accessibleName());
        return names;
    }
    std::vector<QString> ticked() const {
        std::vector<QString> names;
        for (QWidget* row : sheet->visibleRows())
            if (row->property("categoryTicked").toBool()) names.push_back(row->accessibleName());
        return names;
    }
    bool sheetClosed() {
        return spinUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !sheet;
        });
    }

    QPointer<BaseCategoryFilterBottomSheet> sheet;
    int confirms = 0;
    std::vector<int64_t> confirmed;
};

TEST_F(ErpCategoryFilterSheetTest, TheTickedCategoryOpensWithItsLoadedAncestorsExpanded) {
    struct Case {
        const char* name;
        BaseCategoryEntity initial;
        std::vector<int64_t> expanded;
    };
    const std::vector<Case> cases = {
        {"a grandchild", erpCategory(3, 2, "Kiosks"), {1, 2}},
        {"a top-level category", erpCategory(70, 0, "Wholesale"), {}},
        {"a parent that is not loaded", erpCategory(60, 999, "Orphan"), {}},
        {"a loaded parent whose own parent is not", erpCategory(61, 60, "Orphan child"), {60}},
        {"parent ids in a loop", erpCategory(52, 51, "Loop leaf"), {50, 51}},
        {"A1's child, beside A", erpCategory(24, 23, "A1 child"), {23}},
        {"A's child, beside A1", erpCategory(124, 123, "A child"), {123}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openWith(c.initial), nullptr);
        EXPECT_EQ(expanded(), c.expanded);
        const QString name = QString::fromStdString(*c.initial.name);
        EXPECT_EQ(ticked(), std::vector<QString>{name});
        for (int64_t id : c.expanded) EXPECT_EQ(sheet->arrowAngle(id), 90);
        erpClick(buttonNamed(QStringLiteral("Cancel")));
        ASSERT_TRUE(sheetClosed());
    }
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(requestsTo("/api/base/customerCategory/store").size(), cases.size());
    EXPECT_EQ(requestsTo("/api/base/customerCategory/store")[0].method, "GET");
}

TEST_F(ErpCategoryFilterSheetTest, TheGrandchildShowsInsideItsOpenBranches) {
    openWith(erpCategory(3, 2, "Kiosks"));
    EXPECT_EQ(sheet->treeState()->root.path, QString());
    EXPECT_EQ(sheet->treeState()->root.children.size(), 6u);
    EXPECT_EQ(sheet->treeState()->root.children[0].children[0].children[0].depth, 2);
    EXPECT_EQ(visibleNames(), (std::vector<QString>{"Retail", "Shops", "Kiosks", "Supermarkets", "Online",
                                                    "A1", "A", "Loop one", "Orphan", "Wholesale"}));
    EXPECT_EQ(ticked(), std::vector<QString>{"Kiosks"});
    EXPECT_EQ(sheet->categoryById().size(), 15u);
    pavu_test::drainUntilQuiet();
    EXPECT_TRUE(window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "erp_category_sheet.png").string())));
    EXPECT_NE(categoryNodePath(erpCategory(23, 0, "A1")), categoryNodePath(erpCategory(123, 0, "A")));
}

TEST_F(ErpCategoryFilterSheetTest, TheArrowOpensAndClosesABranchTurningAQuarter) {
    openWith(erpCategory(3, 2, "Kiosks"));
    QWidget* arrow = sheet->arrowOf(1);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->accessibleName(), QStringLiteral("Collapse Retail"));
    EXPECT_EQ(sheet->arrowOf(70), nullptr);  // a leaf has none
    // the arrow and every row, a branch's or a leaf's, are a finger's size
    ASSERT_TRUE(spinUntil([&] { return arrow->isVisible() && arrow->height() > 0; }));
    EXPECT_GE(arrow->width(), core_module::kMinTouchTarget);
    EXPECT_GE(arrow->height(), core_module::kMinTouchTarget);
    for (QWidget* row : sheet->visibleRows()) {
        SCOPED_TRACE(row->accessibleName().toStdString());
        EXPECT_GE(row->height(), core_module::kMinTouchTarget);
    }
    erpClick(arrow);
    EXPECT_FALSE(sheet->isExpanded(1));
    EXPECT_EQ(visibleNames(), (std::vector<QString>{"Retail", "A1", "A", "Loop one", "Orphan", "Wholesale"}));
    EXPECT_EQ(arrow->accessibleName(), QStringLiteral("Expand Retail"));
    QVariantAnimation* turn = sheet->arrowTurn(1);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->duration(), BaseCategoryFilterBottomSheet::kArrowTurnMs);
    turn->pause();
    for (const auto& [ms, angle] : {std::pair{0, 90.0}, std::pair{100, 45.0}, std::pair{200, 0.0}}) {
        SCOPED_TRACE(ms);
        turn->setCurrentTime(ms);
        EXPECT_NEAR(sheet->arrowAngle(1), angle, 1e-6);
    }
    ASSERT_TRUE(tapUntil(arrow, [&] { return sheet->isExpanded(1); }));
    EXPECT_TRUE(sheet->isExpanded(2));  // the inner branch kept its state
    EXPECT_EQ(visibleNames().size(), 10u);
    ASSERT_TRUE(spinUntil([&] { return sheet->arrowAngle(1) == 90; }));
}

TEST_F(ErpCategoryFilterSheetTest, OneCategoryIsTickedAtATimeAndConfirmHandsItOver) {
    openWith(erpCategory(3, 2, "Kiosks"));
    erpClick(sheet->rowOf(2));  // a parent may be ticked
    EXPECT_EQ(ticked(), std::vector<QString>{"Shops"});
    EXPECT_TRUE(sheet->isExpanded(2));  // ticking does not fold
    erpClick(sheet->rowOf(70));
    erpClick(sheet->rowOf(70));
    EXPECT_EQ(ticked(), std::vector<QString>{"Wholesale"});
    EXPECT_EQ(sheet->selected().size(), 1u);
    EXPECT_EQ(confirms, 0);
    erpClick(buttonNamed(QStringLiteral("Confirm")));
    ASSERT_TRUE(sheetClosed());
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(confirmed, std::vector<int64_t>{70});

    // ticked, then cancelled: nothing handed back
    openWith(erpCategory(3, 2, "Kiosks"));
    erpClick(sheet->rowOf(5));
    erpClick(buttonNamed(QStringLiteral("Cancel")));
    ASSERT_TRUE(sheetClosed());
    EXPECT_EQ(confirms, 1);

    // opened without a category and confirmed at once: an empty choice
    openWith(std::nullopt);
    EXPECT_TRUE(expanded().empty());
    erpClick(buttonNamed(QStringLiteral("Confirm")));
    ASSERT_TRUE(sheetClosed());
    EXPECT_EQ(confirms, 2);
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(ErpCategoryFilterSheetTest, AFailedLoadToastsAndConfirmHandsBackTheInitialChoice) {
    refuse("/api/base/customerCategory/store", "Categories are resting");
    openWith(erpCategory(3, 2, "Kiosks"));
    EXPECT_TRUE(sheet->visibleRows().empty());
    pavu_test::drainUntilQuiet();
    EXPECT_EQ(toasts.shown, 1);
    EXPECT_EQ(toasts.lastText, QStringLiteral("Categories are resting"));
    erpClick(buttonNamed(QStringLiteral("Confirm")));
    ASSERT_TRUE(sheetClosed());
    EXPECT_EQ(confirmed, std::vector<int64_t>{3});
}

}  // namespace
}  // namespace erp_module::test
