/*
 * Pages of check grids, each grid a PgmMapTableModel over one layout, shown side by side with an
 * optional heading. PgmMapPage forwards load, save, read-only and marking to every model in turn.
 * UserPgmPage chooses its grids by model; on the large panel its rows come from the users in the
 * copy on each load, and atualizaPGMUsuarios rebuilds them when the user list changes.
 * PgmBlockPage holds a single untitled zone grid.
 */
#include "editor/pgm_map/pgm_map_page.h"

#include "catalog/language.h"
#include "catalog/model_catalog.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/users/users_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

std::vector<TitledMapGrid> userOutputGrids(catalog::ModelCode model) {
    std::vector<TitledMapGrid> grids;
    // The two large-panel grids start with no rows.
    if (catalog::isLargePanel(model)) {
        // The rows come with the users of the copy on load.
        grids.push_back({catalog::lookup("PGMs com fio"), largeUserOutputLayout(LargeOutputs::Wired, {})});
        grids.push_back({catalog::lookup("PGMs sem fio"), largeUserOutputLayout(LargeOutputs::Wireless, {})});
    } else {
        grids.push_back({catalog::lookup("PGMs"), mapGridLayout(userOutputGrid())});
    }
    return grids;
}

std::vector<TitledMapGrid> zoneBlockGrids(catalog::ModelCode model) {
    std::vector<TitledMapGrid> grids;
    grids.push_back(
        {QString(), catalog::isLargePanel(model) ? largeZoneBlockLayout() : mapGridLayout(zoneBlockGrid())});
    return grids;
}

} // namespace

PgmMapPage::PgmMapPage(std::vector<TitledMapGrid> grids, WorkingCopy& copy, const WorkingCopy& reference,
                       QWidget* parent)
    : ConfigurationPage(copy, reference, parent) {
    auto* row = new QHBoxLayout(this);
    for (TitledMapGrid& grid : grids) {
        // Each model lives in its own allocation, so the view and connection keep pointing at it
        // as the vector grows.
        auto& model = *models_.emplace_back(
            std::make_unique<PgmMapTableModel>(std::move(grid.layout), copy, reference));
        auto* view = views_.emplace_back(new QTableView(this));
        view->setModel(&model);
        fitColumnsToTexts(*view);
        auto* column = new QVBoxLayout;
        if (!grid.title.isEmpty()) {
            auto* heading = new QLabel(grid.title, this);
            heading->setAlignment(Qt::AlignHCenter);
            column->addWidget(heading);
        }
        column->addWidget(view, 1);
        row->addLayout(column, 1);
        connect(&model, &PgmMapTableModel::changed, this, &PgmMapPage::changed);
    }
}

void PgmMapPage::load() {
    for (auto& model : models_)
        model->load();
}

void PgmMapPage::save() {
    for (auto& model : models_)
        model->save();
}

void PgmMapPage::setReadOnly() {
    for (auto& model : models_)
        model->setReadOnly(true);
}

void PgmMapPage::setMarking(bool on) {
    marking_ = on;
    for (auto& model : models_)
        model->setMarking(on);
}

void PgmMapPage::setRows(const std::vector<MapGridRow>& rows) {
    for (auto& model : models_)
        model->setRows(rows);
}

UserPgmPage::UserPgmPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : PgmMapPage(userOutputGrids(copy.model()), copy, reference, parent) {}

void UserPgmPage::load() {
    // Rows must be set before the base load, because setRows takes effect on the next load.
    if (catalog::isLargePanel(copy_.model()))
        setRows(largeUserOutputRows(userRowTitles(loadUsersSettings(copy_).users)));
    PgmMapPage::load();
}

void UserPgmPage::atualizaPGMUsuarios(const QStringList& userTitles) {
    if (!catalog::isLargePanel(copy_.model())) return;
    // Saving first puts the shown ticks into the copy before it is snapshotted; clearing before
    // the grids save again leaves no bits at slots that lost their row.
    save();
    const WorkingCopy stored = copy_;
    clearLargeUserOutputMaps(copy_);
    setRows(largeUserOutputRows(userTitles));
    for (int index = 0; index < gridCount(); ++index) {
        grid(index).loadFrom(stored);
        grid(index).save();
    }
}

PgmBlockPage::PgmBlockPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : PgmMapPage(zoneBlockGrids(copy.model()), copy, reference, parent) {}

} // namespace vxp::editor
