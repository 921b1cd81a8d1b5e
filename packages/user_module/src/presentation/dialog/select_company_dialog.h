#pragma once

#include "data_module/src/entity/company_entity.h"

#include <QWidget>

#include <functional>
#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace user_module {

class SelectCompanyBloc;

// The company sheet: "Company" over the user's companies, the current one highlighted. A tap hands
// the company to the sheet's own bloc; when the session switched in place the sheet calls back
// and closes. The bloc lives as long as the sheet.
class SelectCompanyDialog : public QWidget {
    Q_OBJECT
public:
    explicit SelectCompanyDialog(std::function<void(const data_module::CompanyEntity&)> onSelected,
                                 QWidget* parent = nullptr);
    ~SelectCompanyDialog() override;

    SelectCompanyBloc& bloc() const { return *bloc_; }
    QWidget* loadingView() const { return loading_; }
    // The company rows in list order.
    const std::vector<QWidget*>& rows() const { return rows_; }
    // Whether the row at the index is drawn as the current company.
    bool isHighlighted(size_t index) const;
    void tapRow(size_t index);

private:
    void render();

    std::function<void(const data_module::CompanyEntity&)> onSelected_;
    std::unique_ptr<SelectCompanyBloc> bloc_;
    QStackedLayout* stack_;
    QWidget* loading_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
    std::vector<QWidget*> rows_;
    std::vector<data_module::CompanyEntity> companies_;
    std::vector<bool> highlighted_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace user_module
