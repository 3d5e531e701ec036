#pragma once
// "gbParticoes" of the frames that arm partitions one by one (Novo, large
// panel): a lamp for each partition with its check boxes beside it, and the
// arm button under them.
#include "online/status_model.h"

#include <QGroupBox>

#include <cstdint>
#include <vector>

class QCheckBox;
class QPushButton;

namespace vxp::monitor {

class Lamp;

class PartitionLamps final : public QGroupBox {
    Q_OBJECT
  public:
    // One lamp per caption, named "lampParticao" and the partition's letter;
    // beside it one check box per name prefix (prefix and letter), whose
    // ticks are the bits of checkedMask: bit k·partitions + p for the box of
    // prefix k and partition p.
    PartitionLamps(const QString& title, const QStringList& lampCaptions, const QStringList& boxPrefixes,
                   QPushButton& armButton, QWidget* parent = nullptr);

    int partitions() const { return static_cast<int>(lamps_.size()); }
    Lamp& lamp(int partition) { return *lamps_[static_cast<std::size_t>(partition)]; }
    QCheckBox& box(int prefix, int partition);
    std::uint8_t checkedMask() const;

    // Bit p of the status reply's partition byte lights lamp p; partitions A-D
    // alone say whether the panel counts as armed.
    void showArmed(const online::Flags& armed);
    bool anyArmed() const { return anyArmed_; }

  private:
    std::vector<Lamp*> lamps_;
    std::vector<QCheckBox*> boxes_; // prefix by prefix, partition A first
    bool anyArmed_ = false;
};

} // namespace vxp::monitor
