#pragma once
// The editor's working copy: the retained addresses of one configuration
// image, read and written by panel address. The pages never touch the image;
// opening an image extracts the working copy from it, storing or sending
// rebuilds the image from it.
//
// The copy holds exactly the retained addresses of its model and firmware:
// every other address reads zero and ignores writes, read-only ranges ignore
// writes too, so what a page reads back is what a rebuilt image will hold.
// The large panel's copy also holds the passwords of its 4000 user slots,
// which its image keeps as a sorted list (user_password_list.h).
// The panel link refreshes the partition bytes through PartitionTarget.
#include "editor/core/configuration_image.h"
#include "editor/core/password_bytes.h"
#include "link/command_set.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <span>
#include <vector>

namespace vxp::editor {

class WorkingCopy final : public link::PartitionTarget {
  public:
    // An empty configuration: every address zero, no user slot with a password.
    WorkingCopy(catalog::ModelCode model, catalog::FirmwareByte firmware);

    catalog::ModelCode model() const { return map_.model(); }
    catalog::FirmwareByte firmware() const { return map_.firmware(); }

    // A firmware learnt later changes what is retained; addresses that are no
    // longer retained read zero from then on.
    void setFirmware(catalog::FirmwareByte firmware);

    // Replaces the whole copy by the retained addresses of an image of any
    // length; addresses past its end read zero.
    void extractFrom(QByteArrayView image);
    // The image of the model's size: zero everywhere, then every retained
    // address written back (read-only ranges stay zero); the large panel's
    // user list with its count, and the minute of the rebuild in the stamps.
    QByteArray rebuildImage() const;
    QByteArray rebuildImage(int stampMinute) const;

    std::uint8_t byte(int address) const;
    void setByte(int address, std::uint8_t value);
    bool bit(int address, int bit) const;
    void setBit(int address, int bit, bool on);
    // Bit n (0-based) of a bit map that starts at base, bit 0 the least
    // significant of the first byte: zone and user maps.
    bool mapBit(int base, int index) const { return bit(base + index / 8, index % 8); }
    void setMapBit(int base, int index, bool on) { setBit(base + index / 8, index % 8, on); }

    // User slots 0..3999 of the large panel (none on other models): a slot
    // without a password holds 0xFF 0xFF 0xFF; out-of-range slots read so and
    // ignore writes.
    int userSlotCount() const { return static_cast<int>(userPasswords_.size()); }
    PasswordBytes userPassword(int slot) const;
    void setUserPassword(int slot, const PasswordBytes& password);

    // Live partition replies of the panel link.
    void setPartitionSwitchBit0(bool on) override;
    void replaceBytes(int address, std::span<const std::uint8_t> bytes) override;

    friend bool operator==(const WorkingCopy& a, const WorkingCopy& b) {
        return a.model() == b.model() && a.firmware() == b.firmware() && a.bytes_ == b.bytes_ &&
               a.userPasswords_ == b.userPasswords_;
    }

  private:
    void clearUnheld();

    RetainedMap map_;
    std::vector<std::uint8_t> bytes_;
    std::vector<PasswordBytes> userPasswords_;
};

} // namespace vxp::editor
