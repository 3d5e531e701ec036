#include "editor/pgm_map/pgm_map_page.h"

#include "catalog/language.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

PgmMapPage::PgmMapPage(const OutputMapGrid& layout, const QString& title, WorkingCopy& copy,
                       const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), model_(layout, copy, reference),
      view_(new QTableView(this)) {
    view_->setModel(&model_);
    auto* box = new QVBoxLayout(this);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title);
        heading->setAlignment(Qt::AlignHCenter);
        box->addWidget(heading);
    }
    box->addWidget(view_, 1);
    connect(&model_, &PgmMapTableModel::changed, this, &PgmMapPage::changed);
}

void PgmMapPage::load() {
    model_.load();
}

void PgmMapPage::save() {
    model_.save();
}

void PgmMapPage::setReadOnly() {
    model_.setReadOnly(true);
}

void PgmMapPage::setMarking(bool on) {
    marking_ = on;
    model_.setMarking(on);
}

PgmUsuarioPage::PgmUsuarioPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : PgmMapPage(userOutputGrid(), catalog::lookup("PGMs"), copy, reference, parent) {}

BlocoPgmPage::BlocoPgmPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : PgmMapPage(zoneBlockGrid(), QString(), copy, reference, parent) {}

} // namespace vxp::editor
