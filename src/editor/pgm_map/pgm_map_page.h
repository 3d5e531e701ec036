#pragma once
// The check grids of model 65's outputs: "PGM de usuário" (which users may
// switch each output) and "Bloco PGM" (the zones of each trigger block).
// Every map cell is a check box.
#include "editor/page_kit/configuration_page.h"
#include "editor/pgm_map/pgm_map_table_model.h"

class QTableView;

namespace vxp::editor {

class PgmMapPage : public ConfigurationPage {
    Q_OBJECT
  public:
    void load() override;
    void save() override;
    void setReadOnly() override;
    void setMarking(bool on) override;
    // The grid colours its own cells when they are drawn.
    void loadColours() override {}

    PgmMapTableModel& grid() { return model_; }
    QTableView& gridView() { return *view_; }

  protected:
    // A title shown over the map columns, or none.
    PgmMapPage(const OutputMapGrid& layout, const QString& title, WorkingCopy& copy,
               const WorkingCopy& reference, QWidget* parent);

  private:
    PgmMapTableModel model_;
    QTableView* view_;
};

class PgmUsuarioPage final : public PgmMapPage {
    Q_OBJECT
  public:
    PgmUsuarioPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);
};

class BlocoPgmPage final : public PgmMapPage {
    Q_OBJECT
  public:
    BlocoPgmPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);
};

} // namespace vxp::editor
