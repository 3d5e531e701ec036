/*
 * Builds the partition group as a grid: row p holds lamp p followed by one check box per prefix,
 * and the arm button spans a last row. The boxes are stored prefix by prefix, so checkedMask reads
 * them in store order as bits. showArmed lights the lamps from the status flags and keeps a lamp's
 * last state wherever its flag is Unknown.
 */
#include "monitor/partition_lamps.h"

#include "catalog/language.h"
#include "monitor/output_lamps.h"
#include "online/arm_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace vxp::monitor {

PartitionLamps::PartitionLamps(const QString& title, const QStringList& lampCaptions,
                               const QStringList& boxPrefixes, QPushButton& armButton, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(QStringLiteral("gbParticoes"));
    auto* grid = new QGridLayout(this);
    const auto count = static_cast<int>(lampCaptions.size());
    // The vector is sized up front because the loop walks partition by partition while the store
    // is ordered prefix by prefix. For example, with 4 partitions and 2 prefixes, the box of
    // prefix 1 and partition C goes to index 1·4+2 = 6.
    boxes_.resize(static_cast<std::size_t>(count * boxPrefixes.size()));
    // Row by row, so that the focus moves along a partition's boxes first.
    for (int p = 0; p < count; ++p) {
        const QString letter(QChar('A' + p));
        auto* lamp = new Lamp(lampCaptions[p], QStringLiteral("lampParticao") + letter, this);
        lamps_.push_back(lamp);
        grid->addWidget(lamp, p, 0);
        for (int k = 0; k < boxPrefixes.size(); ++k) {
            auto* box = new QCheckBox(this);
            box->setObjectName(boxPrefixes[k] + letter);
            boxes_[static_cast<std::size_t>(k * count + p)] = box;
            grid->addWidget(box, p, k + 1);
        }
    }
    armButton.setText(catalog::lookup("Alterar estado"));
    // partitions() already counts the lamps just added, so the button takes the row below the last
    // lamp and spans the lamp column plus every box column.
    grid->addWidget(&armButton, partitions(), 0, 1, static_cast<int>(boxPrefixes.size() + 1));
}

QCheckBox& PartitionLamps::box(int prefix, int partition) {
    return *boxes_[static_cast<std::size_t>(prefix * partitions() + partition)];
}

std::uint8_t PartitionLamps::checkedMask() const {
    std::uint8_t mask = 0;
    // A box's store index is its bit in the byte. With 4 partitions and 2 prefixes, prefix 1 for
    // partition B is bit 1·4+1 = 5.
    for (std::size_t bit = 0; bit < boxes_.size(); ++bit)
        if (boxes_[bit]->isChecked()) mask = static_cast<std::uint8_t>(mask | 1 << bit);
    return mask;
}

void PartitionLamps::showArmed(const online::Flags& armed) {
    for (std::size_t p = 0; p < lamps_.size(); ++p) {
        const online::Flag lamp = online::flagAt(armed, p);
        // An Unknown flag leaves the lamp as it was.
        if (lamp != online::Flag::Unknown) lamps_[p]->setLit(lamp == online::Flag::Set);
    }
    const online::Flag any = online::anyOfFirstFourArmed(armed);
    // anyArmed_ also changes only when the first four partitions give a known answer.
    if (any != online::Flag::Unknown) anyArmed_ = any == online::Flag::Set;
}

} // namespace vxp::monitor
