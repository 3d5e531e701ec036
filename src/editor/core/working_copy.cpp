#include "editor/core/working_copy.h"

#include "editor/core/user_password_list.h"
#include "link/transfer_plan.h"

#include <QTime>

#include <algorithm>

namespace vxp::editor {
namespace {

constexpr int kPartitionSwitch = 675;

std::size_t index(int address) {
    return static_cast<std::size_t>(address);
}

} // namespace

WorkingCopy::WorkingCopy(catalog::ModelCode model, catalog::FirmwareByte firmware)
    : map_(model, firmware), bytes_(index(map_.addressSpace()), 0),
      userPasswords_(catalog::isLargePanel(model) ? index(kUserSlots) : 0, kNoUserPassword) {}

void WorkingCopy::setFirmware(catalog::FirmwareByte firmware) {
    map_ = RetainedMap(model(), firmware);
    clearUnheld();
}

void WorkingCopy::clearUnheld() {
    for (int address = 0; address < map_.addressSpace(); ++address)
        if (!map_.isHeld(address)) bytes_[index(address)] = 0;
}

void WorkingCopy::extractFrom(QByteArrayView image) {
    std::fill(bytes_.begin(), bytes_.end(), 0);
    // Ascending order: where two panel addresses hold one setting, the higher
    // one is what the setting takes.
    for (int address = 0; address < map_.addressSpace(); ++address) {
        if (!map_.isHeld(address)) continue;
        const auto value =
            address < image.size() ? static_cast<std::uint8_t>(image[address]) : std::uint8_t{0};
        bytes_[index(map_.canonicalAddress(address))] = value;
    }
    if (!userPasswords_.empty()) userPasswords_ = readUserPasswords(image);
}

QByteArray WorkingCopy::rebuildImage() const {
    return rebuildImage(QTime::currentTime().minute());
}

QByteArray WorkingCopy::rebuildImage(int stampMinute) const {
    QByteArray image(link::configurationImageSize(model()), '\0');
    const int end = std::min<int>(map_.addressSpace(), static_cast<int>(image.size()));
    for (int address = 0; address < end; ++address)
        if (map_.isWritable(address))
            image[address] = static_cast<char>(bytes_[index(map_.canonicalAddress(address))]);
    if (!userPasswords_.empty()) writeUserPasswords(userPasswords_, stampMinute, image);
    return image;
}

PasswordBytes WorkingCopy::userPassword(int slot) const {
    return slot >= 0 && slot < userSlotCount() ? userPasswords_[index(slot)] : kNoUserPassword;
}

void WorkingCopy::setUserPassword(int slot, const PasswordBytes& password) {
    if (slot >= 0 && slot < userSlotCount()) userPasswords_[index(slot)] = password;
}

std::uint8_t WorkingCopy::byte(int address) const {
    return map_.isHeld(address) ? bytes_[index(map_.canonicalAddress(address))] : 0;
}

void WorkingCopy::setByte(int address, std::uint8_t value) {
    if (map_.isWritable(address)) bytes_[index(map_.canonicalAddress(address))] = value;
}

bool WorkingCopy::bit(int address, int bit) const {
    return bit >= 0 && bit < 8 && (byte(address) >> bit & 1) != 0;
}

void WorkingCopy::setBit(int address, int bit, bool on) {
    if (bit < 0 || bit >= 8) return;
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    const std::uint8_t current = byte(address);
    setByte(address, static_cast<std::uint8_t>(on ? current | mask : current & ~mask));
}

void WorkingCopy::setPartitionSwitchBit0(bool on) {
    setBit(kPartitionSwitch, 0, on);
}

void WorkingCopy::replaceBytes(int address, std::span<const std::uint8_t> bytes) {
    if (address < 0 || address >= map_.addressSpace()) return;
    const std::size_t room = index(map_.addressSpace() - address);
    const std::size_t count = std::min(bytes.size(), room);
    for (std::size_t i = 0; i < count; ++i)
        setByte(address + static_cast<int>(i), bytes[i]);
}

} // namespace vxp::editor
