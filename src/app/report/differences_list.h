#pragma once
// "Diferenças": the settings in which a stored version differs from the
// configuration being edited, one row each (page, setting, item, old value,
// new value), passwords and PINs masked. A double click asks for the setting
// to be shown.
#include "editor/report/configuration_diff.h"

#include <QWidget>

#include <vector>

class QTableWidget;

namespace vxp::app {

class DifferencesList final : public QWidget {
    Q_OBJECT
  public:
    enum Column { PageColumn, SettingColumn, ItemColumn, BeforeColumn, AfterColumn };

    explicit DifferencesList(QWidget* parent = nullptr);

    void setDifferences(const std::vector<editor::Difference>& differences);
    QTableWidget& grid() { return *grid_; }
    // As wide as its columns need, so that every row reads whole.
    QSize sizeHint() const override;

  signals:
    // The page's caption, the setting's caption and the row's title (empty
    // for a setting outside a grid).
    void settingChosen(const QString& page, const QString& setting, const QString& item);

  private:
    QTableWidget* grid_;
    int columnsWidth_ = 0;
};

} // namespace vxp::app
