#pragma once
// The check grids of the outputs: "PGM de usuário" (which users may switch
// each output) and "Bloco PGM" (the zones of each trigger block), of model
// 65 and of the large panel. The large panel's "PGM de Usuário" has two
// grids, wired and wireless PGMs, each with the rows of its "Senhas" page.
// Every map cell is a check box.
#include "editor/page_kit/configuration_page.h"
#include "editor/pgm_map/pgm_map_table_model.h"

#include <QStringList>

#include <memory>
#include <vector>

class QTableView;

namespace vxp::editor {

// A grid and the title shown over its map columns (none when empty).
struct TitledMapGrid {
    QString title;
    MapGridLayout layout;
};

class PgmMapPage : public ConfigurationPage {
    Q_OBJECT
  public:
    void load() override;
    void save() override;
    void setReadOnly() override;
    void setMarking(bool on) override;
    // The grids colour their own cells when they are drawn.
    void loadColours() override {}

    int gridCount() const { return static_cast<int>(models_.size()); }
    PgmMapTableModel& grid(int index = 0) { return *models_.at(static_cast<std::size_t>(index)); }
    QTableView& gridView(int index = 0) { return *views_.at(static_cast<std::size_t>(index)); }

  protected:
    PgmMapPage(std::vector<TitledMapGrid> grids, WorkingCopy& copy, const WorkingCopy& reference,
               QWidget* parent);
    // The same rows in every grid; their cells are read by the next load.
    void setRows(const std::vector<MapGridRow>& rows);

  private:
    std::vector<std::unique_ptr<PgmMapTableModel>> models_;
    std::vector<QTableView*> views_;
};

class UserPgmPage final : public PgmMapPage {
    Q_OBJECT
  public:
    UserPgmPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    // The large panel's rows follow the users of the copy.
    void load() override;

    // AtualizaPGMUsuarios, after the "Senhas" page changed its user list
    // (the large panel only): the cells of the rows shown are stored, both
    // map areas cleared, the rows rebuilt from the titles of the "Senhas"
    // grid and the stored cells of their slots put back, so users that stay
    // keep their ticks and a slot without a row keeps none.
    void atualizaPGMUsuarios(const QStringList& userTitles);
};

class PgmBlockPage final : public PgmMapPage {
    Q_OBJECT
  public:
    PgmBlockPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);
};

} // namespace vxp::editor
