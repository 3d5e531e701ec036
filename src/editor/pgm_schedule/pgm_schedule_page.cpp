/*
 * Builds the page as a single table view over a PgmScheduleTableModel, with a ChoiceDelegate that
 * asks the model's no-choices role and input-mask role. load, save, colours and read-only mode are
 * passed straight to the model. The model's changed() becomes the page's changed(), and each
 * refused() message is shown in a critical error box.
 */
#include "editor/pgm_schedule/pgm_schedule_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"

#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

// IniciaPaginaPGMProgramada.
PgmSchedulePage::PgmSchedulePage(WorkingCopy& copy, const WorkingCopy& reference, ui::MessageBoxes boxes,
                                 QWidget* parent)
    : ConfigurationPage(copy, reference, parent), boxes_(std::move(boxes)), model_(copy, reference),
      view_(new QTableView(this)) {
    view_->setObjectName(QStringLiteral("pgmSchedule"));
    view_->setModel(&model_);
    fitColumnsToTexts(*view_);
    auto* cells = new ChoiceDelegate(PgmScheduleTableModel::kNoChoicesRole, view_);
    cells->setInputMaskRole(PgmScheduleTableModel::kInputMaskRole);
    view_->setItemDelegate(cells);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    connect(&model_, &PgmScheduleTableModel::changed, this, &ConfigurationPage::changed);
    // The box comes from boxes_, the MessageBoxes given to the constructor.
    connect(&model_, &PgmScheduleTableModel::refused, this, [this](const QString& message) {
        boxes_.tell(this, catalog::lookup("Erro"), message, ui::MessageIcon::Critical);
    });
}

void PgmSchedulePage::load() {
    model_.load();
}

void PgmSchedulePage::save() {
    model_.save();
}

void PgmSchedulePage::loadColours() {
    model_.setMarking(marking_);
}

void PgmSchedulePage::setReadOnly() {
    // Both layers are locked: the model refuses setData() and the view opens no editor.
    model_.setReadOnly(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void PgmSchedulePage::commitPendingEdit() {
    // Hands an edit still open in the view to the model, so a save() that follows includes it.
    commitOpenEditor(*view_);
}

} // namespace vxp::editor
