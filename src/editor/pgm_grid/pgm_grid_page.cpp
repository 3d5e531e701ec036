/*
 * Builds an output grid page from a PgmGrid description: a table view over PgmGridTableModel, with
 * a group of check boxes below it for the arming partitions of outputs 1..partitionOutputs. The
 * model keeps the grid's event and mode rows, while the page reads and writes the partition bits
 * directly in the working copy. Whether a box is enabled follows the model's shown event, so
 * load() fills the model before it enables or ticks any box. When a row is edited, the page
 * rechecks its boxes and unticks them if they became disabled.
 */
#include "editor/pgm_grid/pgm_grid_page.h"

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

PgmGridPage::PgmGridPage(const PgmGrid& grid, WorkingCopy& copy, const WorkingCopy& reference,
                         QWidget* parent)
    : ConfigurationPage(copy, reference, parent), description_(grid), model_(grid, copy, reference),
      view_(new QTableView(this)), partitions_(new QGroupBox(catalog::lookup(" Partições de acionamento "))) {
    view_->setModel(&model_);
    fitColumnsToTexts(*view_);
    view_->setItemDelegate(new ChoiceDelegate(PgmGridTableModel::kChoicesRole, view_));
    layBoxesOut();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(partitions_);

    connect(&model_, &PgmGridTableModel::changed, this, &PgmGridPage::changed);
    // Only outputs that have boxes are handled. Box 0 stands for the whole row because
    // enablePartitions sets every box alike. setChecked does not emit clicked, so these unticks
    // report no change of their own.
    connect(&model_, &PgmGridTableModel::rowEdited, this, [this](int output) {
        if (output > description_.partitionOutputs) return;
        enablePartitions(output);
        if (partitionBox(output, 0).isEnabled()) return;
        for (int partition = 0; partition < description_.partitions; ++partition)
            partitionBox(output, partition).setChecked(false);
    });
}

// Boxes are appended output by output, then partition by partition, which is the order
// partitionBox indexes. In PerOutputRows row 0 holds the partition names, so output n sits on row
// n; in NamedRow output 1 sits on row 0.
void PgmGridPage::layBoxesOut() {
    auto* boxes = new QGridLayout(partitions_);
    const bool perOutputRows = description_.boxes == PartitionBoxes::PerOutputRows;
    if (perOutputRows)
        for (int partition = 0; partition < description_.partitions; ++partition)
            boxes->addWidget(new QLabel(partitionName(static_cast<Partition>(partition))), 0, partition);
    for (int output = 1; output <= description_.partitionOutputs; ++output) {
        const int row = perOutputRows ? output : output - 1;
        for (int partition = 0; partition < description_.partitions; ++partition) {
            auto* box = new QCheckBox;
            if (!perOutputRows) box->setText(partitionName(static_cast<Partition>(partition)));
            boxes_.push_back(box);
            boxes->addWidget(box, row, partition);
            connect(box, &QCheckBox::clicked, this, &PgmGridPage::changed);
        }
        if (perOutputRows)
            partitionBox(output, 0).setText(catalog::lookup("PGM") + QLatin1Char(' ') +
                                            QString::number(output));
    }
}

// Flat index: with 4 partitions, output 3 and partition 1 give (3 - 1) * 4 + 1 = 9. at() throws
// for a pair outside the laid-out boxes.
QCheckBox& PgmGridPage::partitionBox(int output, int partition) {
    return *boxes_.at(static_cast<std::size_t>((output - 1) * description_.partitions + partition));
}

void PgmGridPage::enablePartitions(int output) {
    const bool enabled = armingPartitionsEnabled(model_.shownRow(output).event);
    for (int partition = 0; partition < description_.partitions; ++partition)
        partitionBox(output, partition).setEnabled(enabled);
}

void PgmGridPage::load() {
    model_.load();
    for (int output = 1; output <= description_.partitionOutputs; ++output) {
        const int address = description_.partitionByte(output);
        enablePartitions(output);
        // When the grid asks for it, a disabled output loads unticked whatever its bits hold. The
        // stored bits stay until save writes the unticked boxes back.
        const bool unticked = description_.loadUnticksDisabledBoxes && !partitionBox(output, 0).isEnabled();
        for (int partition = 0; partition < description_.partitions; ++partition) {
            // Signals are blocked so that filling the boxes fires no box signal.
            const QSignalBlocker block(partitionBox(output, partition));
            partitionBox(output, partition).setChecked(!unticked && copy_.bit(address, partition));
        }
    }
    loadColours();
}

// Every box is written, so a box unticked on load clears its bit on save.
void PgmGridPage::save() {
    model_.save();
    for (int output = 1; output <= description_.partitionOutputs; ++output)
        for (int partition = 0; partition < description_.partitions; ++partition)
            copy_.setBit(description_.partitionByte(output), partition,
                         partitionBox(output, partition).isChecked());
}

// Disabling the group box disables every partition box inside it.
void PgmGridPage::setReadOnly() {
    model_.setReadOnly(true);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    partitions_->setEnabled(false);
}

void PgmGridPage::setMarking(bool on) {
    marking_ = on;
    model_.setMarking(on);
    loadColours();
}

void PgmGridPage::loadColours() {
    // In PerOutputRows the first box compares the whole byte, so it shows a change when any
    // partition bit differs, for example bit 3. The other boxes compare only their own bit.
    const bool firstMarksByte = description_.boxes == PartitionBoxes::PerOutputRows;
    for (int output = 1; output <= description_.partitionOutputs; ++output) {
        const int address = description_.partitionByte(output);
        const std::uint8_t current = copy_.byte(address);
        const std::uint8_t reference = reference_.byte(address);
        for (int partition = 0; partition < description_.partitions; ++partition)
            setFontColour(partitionBox(output, partition),
                          partition == 0 && firstMarksByte
                              ? getFontColor(marking_, current == reference)
                              : bitGetFontColor(marking_, current, reference, partition));
    }
}

// Pushes the value of an open drop-down into setData so that a later save sees it.
void PgmGridPage::commitPendingEdit() {
    commitOpenEditor(*view_);
}

} // namespace vxp::editor
