/*
 * Builds the large panel's PGM page: a table view over the 33-row model, with a row of eight check
 * boxes below it for PGM 1's arming partitions, which live in byte 8944. load fills the model
 * before the boxes, so followFirstPgmFunction can read PGM 1's shown function. save writes the
 * model rows first and then one bit per box. Edits in either part raise changed, and an edit of
 * row 1 runs followFirstPgmFunction again.
 */
#include "editor/pgm/pgm_large_panel_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/zones/zones.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

LargePanelPgmPage::LargePanelPgmPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), model_(copy, reference), view_(new QTableView(this)),
      partitions_(new QGroupBox(catalog::lookup(" Partições de acionamento "))) {
    view_->setModel(&model_);
    fitColumnsToTexts(*view_);
    // The delegate builds each cell's list from kChoicesRole, so function and mode cells open as
    // lists of the texts the model offers.
    view_->setItemDelegate(new ChoiceDelegate(LargePanelPgmTableModel::kChoicesRole, view_));
    auto* row = new QHBoxLayout(partitions_);
    for (int partition = 0; partition < kLargePanelPgmPartitions; ++partition) {
        auto* box = new QCheckBox(partitionName(static_cast<Partition>(partition)));
        boxes_[static_cast<std::size_t>(partition)] = box;
        row->addWidget(box);
        // clicked fires only on user clicks, so the ticks set by load and followFirstPgmFunction
        // do not raise changed.
        connect(box, &QCheckBox::clicked, this, &LargePanelPgmPage::changed);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(partitions_);

    connect(&model_, &LargePanelPgmTableModel::changed, this, &LargePanelPgmPage::changed);
    // Only row 1 governs the boxes; edits of PGMs 2..33 leave them as they are.
    connect(&model_, &LargePanelPgmTableModel::rowEdited, this, [this](int pgm) {
        if (pgm == 1) followFirstPgmFunction();
    });
}

QCheckBox& LargePanelPgmPage::partitionBox(int partition) {
    return *boxes_.at(static_cast<std::size_t>(partition));
}

void LargePanelPgmPage::followFirstPgmFunction() {
    // Reads the shown, possibly unsaved row rather than the copy, so the boxes react before save:
    // function 2 enables them, while function 4 disables and unticks them.
    const bool enabled = armingPartitionsEnabled(model_.shownRow(1).event);
    for (QCheckBox* box : boxes_) {
        box->setEnabled(enabled);
        if (!enabled) box->setChecked(false);
    }
}

void LargePanelPgmPage::load() {
    model_.load();
    for (int partition = 0; partition < kLargePanelPgmPartitions; ++partition)
        partitionBox(partition).setChecked(copy_.bit(kLargePanelPgmPartitionByte, partition));
    followFirstPgmFunction();
    loadColours();
}

void LargePanelPgmPage::save() {
    model_.save();
    for (int partition = 0; partition < kLargePanelPgmPartitions; ++partition)
        copy_.setBit(kLargePanelPgmPartitionByte, partition, partitionBox(partition).isChecked());
}

void LargePanelPgmPage::setReadOnly() {
    model_.setReadOnly(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    partitions_->setEnabled(false);
}

void LargePanelPgmPage::setMarking(bool on) {
    marking_ = on;
    model_.setMarking(on);
    loadColours();
}

void LargePanelPgmPage::loadColours() {
    // Compares the stored bytes, not the boxes, so the colours follow the copy rather than unsaved
    // ticks.
    const std::uint8_t current = copy_.byte(kLargePanelPgmPartitionByte);
    const std::uint8_t reference = reference_.byte(kLargePanelPgmPartitionByte);
    for (int partition = 0; partition < kLargePanelPgmPartitions; ++partition)
        setFontColour(partitionBox(partition), bitGetFontColor(marking_, current, reference, partition));
}

void LargePanelPgmPage::commitPendingEdit() {
    commitOpenEditor(*view_);
}

} // namespace vxp::editor
