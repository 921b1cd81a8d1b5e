#pragma once

// The specification step: the chosen dimensions with their values, the picker that changes them,
// the generation of the SKU rows and the rows themselves with their numbers. It keeps no state of
// its own and acts only through its callbacks.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"
#include "erp_module/src/goods_wizard/widget/specification_picker_sheet.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace core_module {
class PavuInputField;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

struct GoodsCreateEditState;
class FormSection;

struct SpecificationStepCallbacks {
    std::function<void(std::vector<GoodsSpecificationDimensionFormData>)> onReplaceDimensions;
    SpecificationValueLoader loadValues;
    std::function<void(int64_t dimensionId)> onRemoveDimension;
    std::function<void()> onGenerateSkus;
    std::function<void(const std::string& rowKey, const std::string& value)> onSkuCodeChanged;
    std::function<void(const std::string& rowKey)> onDeleteSku;
};

// A chosen dimension: its name, "%s values", the trash icon and the values as chips; a tap
// anywhere but the icon opens the picker on it.
class SpecificationDimensionCard : public QWidget {
    Q_OBJECT
public:
    explicit SpecificationDimensionCard(QWidget* parent = nullptr);
    void render(const GoodsSpecificationDimensionFormData& dimension, std::function<void()> onOpen,
                std::function<void()> onRemove);
    QString title() const;
    QString countText() const;
    std::vector<QString> chipTexts() const;
    zu_devora_zar::SingleGestureDetector* openArea() const { return open_; }
    zu_devora_zar::SingleGestureDetector* removeButton() const { return remove_; }

private:
    zu_devora_zar::SingleGestureDetector* open_;
    zu_devora_zar::SingleGestureDetector* remove_;
    QLabel* name_;
    QLabel* count_;
    QWidget* chips_;
    std::vector<QLabel*> chipLabels_;
    std::vector<GoodsSpecificationValueFormData> shownValues_;
};

// One SKU row of the joined list: the delete icon, "SKU n" with its specification text, and its
// number. The first card rounds the top corners, the last the bottom ones and has no divider.
class SpecificationSkuCard : public QWidget {
    Q_OBJECT
public:
    explicit SpecificationSkuCard(QWidget* parent = nullptr);
    void render(const Immutable<GoodsSpecificationSkuFormData>& row, int index, int count,
                const SpecificationStepCallbacks& callbacks);
    QString title() const;
    QString specificationText() const;
    bool isFirst() const { return first_; }
    bool isLast() const { return last_; }
    bool hasDivider() const { return !last_; }
    core_module::PavuInputField* codeInput() const { return code_; }
    zu_devora_zar::SingleGestureDetector* deleteButton() const { return delete_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    zu_devora_zar::SingleGestureDetector* delete_;
    QLabel* title_;
    QLabel* spec_;
    QLabel* codeLabel_;
    core_module::PavuInputField* code_;
    Immutable<GoodsSpecificationSkuFormData> row_;
    std::string rowKey_;
    QString shownCode_;
    std::function<void(const std::string&, const std::string&)> onChanged_;
    std::function<void(const std::string&)> onDelete_;
    bool first_ = false;
    bool last_ = false;
};

class SpecificationStep : public QWidget {
    Q_OBJECT
public:
    explicit SpecificationStep(QWidget* parent = nullptr);
    void render(const GoodsCreateEditState& state, bool isEditMode, SpecificationStepCallbacks callbacks);

    bool showsEmptyView() const;
    bool showsGeneratedPanel() const;
    const std::vector<SpecificationDimensionCard*>& dimensionCards() const { return dimensionCards_; }
    const std::vector<SpecificationSkuCard*>& skuCards() const { return skuCards_; }
    QWidget* addButton() const { return add_; }
    // The generate button of the moment (it is made again when its look changes).
    QWidget* generateButton() const { return generate_; }
    bool generateEnabled() const { return generateEnabled_; }
    bool showsGenerateSpinner() const { return generateSpinner_; }
    int64_t expectedSkuCount() const { return expectedCount_; }

    // The picker over the current page, on that dimension or on the first offered one.
    void showPicker(std::optional<GoodsSpecificationDimensionFormData> preselected = std::nullopt);

private:
    static QCoro::Task<> pickAndReplace(QPointer<SpecificationStep> self,
                                        std::optional<GoodsSpecificationDimensionFormData> preselected);
    void renderDimensions(const GoodsCreateEditState& state);
    void renderGenerateButton(bool generating);
    void renderSkus(const GoodsCreateEditState& state);

    SpecificationStepCallbacks callbacks_;
    std::vector<GoodsSpecificationDimensionFormData> offered_;
    std::vector<GoodsSpecificationDimensionFormData> current_;

    FormSection* dimensionsPanel_;
    QWidget* add_;
    QWidget* empty_;
    QVBoxLayout* dimensionColumn_;
    std::vector<SpecificationDimensionCard*> dimensionCards_;
    FormSection* generatedPanel_;
    QWidget* generateSlot_;
    QWidget* generate_ = nullptr;
    QString generateShape_;
    bool generateEnabled_ = false;
    bool generateSpinner_ = false;
    int64_t expectedCount_ = 0;
    QWidget* skuGap_;
    QVBoxLayout* skuColumn_;
    std::vector<SpecificationSkuCard*> skuCards_;
};

}  // namespace erp_module
