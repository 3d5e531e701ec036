/*
 * Builds the PGM19 page: a table view over the output model, with a grid of check boxes below it
 * for the arming partitions A..D of outputs 1..3, one byte per output at armingPartitionAddress.
 * Row 0 of the grid holds the partition labels and rows 1..3 hold the boxes, each row's first box
 * captioned with its output. load fills the model before the boxes so enablePartitions can read
 * the shown events, and save writes the model and then one bit per box. Editing rows 1..3 enables
 * or disables that row's boxes, and unticks them when the event no longer arms or disarms.
 */
#include "editor/pgm19/pgm19_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/zones/zones.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace vxp::editor {

Pgm19Page::Pgm19Page(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), model_(copy, reference), view_(new QTableView(this)),
      partitions_(new QGroupBox(catalog::lookup(" Partições de acionamento "))) {
    view_->setModel(&model_);
    fitColumnsToTexts(*view_);
    view_->setItemDelegate(new ChoiceDelegate(Pgm19TableModel::kChoicesRole, view_));
    auto* grid = new QGridLayout(partitions_);
    // Columns run A..D, matching bits 0..3 of each output's byte.
    const Partition columns[kArmingPartitions]{Partition::A, Partition::B, Partition::C, Partition::D};
    for (int partition = 0; partition < kArmingPartitions; ++partition)
        grid->addWidget(new QLabel(partitionName(columns[partition])), 0, partition);
    for (int output = 1; output <= kNibbleOutputs; ++output) {
        for (int partition = 0; partition < kArmingPartitions; ++partition) {
            auto* box = new QCheckBox;
            // boxes_ is indexed [output - 1][partition].
            boxes_[static_cast<std::size_t>(output - 1)][static_cast<std::size_t>(partition)] = box;
            grid->addWidget(box, output, partition);
            connect(box, &QCheckBox::clicked, this, &Pgm19Page::changed);
        }
        // The first box of each row carries the output's caption, since the grid has no separate
        // row label.
        partitionBox(output, 0).setText(catalog::lookup("PGM") + QLatin1Char(' ') + QString::number(output));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(partitions_);

    connect(&model_, &Pgm19TableModel::changed, this, &Pgm19Page::changed);
    connect(&model_, &Pgm19TableModel::rowEdited, this, [this](int output) {
        // Rows 4..19 have no arming boxes.
        if (output > kNibbleOutputs) return;
        enablePartitions(output);
        // Unticks only when an edit leaves the event outside 2 and 3; ticks on an enabled row
        // stay.
        if (partitionBox(output, 0).isEnabled()) return;
        for (int partition = 0; partition < kArmingPartitions; ++partition)
            partitionBox(output, partition).setChecked(false);
    });
}

QCheckBox& Pgm19Page::partitionBox(int output, int partition) {
    return *boxes_.at(static_cast<std::size_t>(output - 1)).at(static_cast<std::size_t>(partition));
}

void Pgm19Page::enablePartitions(int output) {
    // Uses the shown, unsaved event, so the boxes react before save.
    const bool enabled = armingPartitionsEnabled(model_.shownRow(output).event);
    for (int partition = 0; partition < kArmingPartitions; ++partition)
        partitionBox(output, partition).setEnabled(enabled);
}

void Pgm19Page::load() {
    model_.load();
    for (int output = 1; output <= kNibbleOutputs; ++output) {
        for (int partition = 0; partition < kArmingPartitions; ++partition) {
            const QSignalBlocker block(partitionBox(output, partition));
            partitionBox(output, partition).setChecked(copy_.bit(armingPartitionAddress(output), partition));
        }
        // load only enables or disables the boxes without unticking them, so stored bits stay
        // shown even on a disabled row and save writes them back.
        enablePartitions(output);
    }
    loadColours();
}

void Pgm19Page::save() {
    model_.save();
    for (int output = 1; output <= kNibbleOutputs; ++output)
        for (int partition = 0; partition < kArmingPartitions; ++partition)
            copy_.setBit(armingPartitionAddress(output), partition,
                         partitionBox(output, partition).isChecked());
}

void Pgm19Page::setReadOnly() {
    model_.setReadOnly(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    partitions_->setEnabled(false);
}

void Pgm19Page::setMarking(bool on) {
    marking_ = on;
    model_.setMarking(on);
    loadColours();
}

void Pgm19Page::loadColours() {
    for (int output = 1; output <= kNibbleOutputs; ++output) {
        // Compares stored bytes, not the boxes, so unsaved ticks do not change the colours.
        const int address = armingPartitionAddress(output);
        const std::uint8_t current = copy_.byte(address);
        const std::uint8_t reference = reference_.byte(address);
        // The output's first box stands for its whole byte.
        setFontColour(partitionBox(output, 0), getFontColor(marking_, current == reference));
        // Boxes B..D each compare one bit: a stored 0x03 against a reference 0x01 marks only B.
        for (int partition = 1; partition < kArmingPartitions; ++partition)
            setFontColour(partitionBox(output, partition),
                          bitGetFontColor(marking_, current, reference, partition));
    }
}

void Pgm19Page::commitPendingEdit() {
    commitOpenEditor(*view_);
}

} // namespace vxp::editor
