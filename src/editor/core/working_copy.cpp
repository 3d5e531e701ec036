/*
 * Holds one byte per address of the model's address space plus, on the large panel, one password
 * per user slot. RetainedMap decides which addresses are held and writable, and which canonical
 * address backs each one. extractFrom fills the bytes from an image and rebuildImage writes them
 * back. Both resolve the map's mirror so that a setting kept at two addresses lives only at its
 * setting address. Page reads and writes go through byte and setByte, and the bit helpers build on
 * those.
 */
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

// userPasswords_ is non-empty only on the large panel; extractFrom and rebuildImage test its
// emptiness to decide whether to touch the user list.
WorkingCopy::WorkingCopy(catalog::ModelCode model, catalog::FirmwareByte firmware)
    : map_(model, firmware), bytes_(index(map_.addressSpace()), 0),
      userPasswords_(catalog::isLargePanel(model) ? index(kUserSlots) : 0, kNoUserPassword) {}

// byte() already reads zero for unheld addresses. Zeroing the Dropped runs also clears bytes_,
// which operator== compares whole, of values kept under the old map.
void WorkingCopy::setFirmware(catalog::FirmwareByte firmware) {
    map_ = RetainedMap(model(), firmware);
    clearUnheld();
}

void WorkingCopy::clearUnheld() {
    for (const RetainedRange& run : map_.runs())
        if (run.role == AddressRole::Dropped)
            std::fill(bytes_.begin() + run.first, bytes_.begin() + run.last + 1, std::uint8_t{0});
}

void WorkingCopy::extractFrom(QByteArrayView image) {
    // Everything is zeroed first, so a short image or a Dropped run leaves zeros rather than
    // earlier contents.
    std::fill(bytes_.begin(), bytes_.end(), 0);
    const auto imageByte = [&image](int address) {
        return address < image.size() ? static_cast<std::uint8_t>(image[address]) : std::uint8_t{0};
    };
    for (const RetainedRange& run : map_.runs()) {
        if (run.role == AddressRole::Dropped || run.first >= image.size()) continue;
        // Runs are clipped to the image: a run from 100 to 199 in a 150-byte image copies 100..149
        // and leaves 150..199 zero.
        const int end = std::min<int>(run.last + 1, static_cast<int>(image.size()));
        std::copy(image.begin() + run.first, image.begin() + end, bytes_.begin() + run.first);
    }
    // A setting kept twice takes the copy's value (the higher address); the
    // copy's own bytes are never read.
    if (const auto& mirror = map_.mirror()) {
        for (int i = 0; i < mirror->count; ++i) {
            const int copyAddress = mirror->copy + i;
            // The setting's byte is read from the image at the copy address, and the copy's slot
            // in bytes_ is zeroed so the value lives once.
            if (!map_.isHeld(copyAddress)) continue;
            bytes_[index(mirror->setting + i)] = imageByte(copyAddress);
            bytes_[index(copyAddress)] = 0;
        }
    }
    if (!userPasswords_.empty()) userPasswords_ = readUserPasswords(image);
}

QByteArray WorkingCopy::rebuildImage() const {
    return rebuildImage(QTime::currentTime().minute());
}

QByteArray WorkingCopy::rebuildImage(int stampMinute) const {
    // Only Retained runs are copied, so any other held run comes out as zeros in the image.
    QByteArray image(link::configurationImageSize(model()), '\0');
    for (const RetainedRange& run : map_.runs()) {
        if (run.role != AddressRole::Retained || run.first >= image.size()) continue;
        const int end = std::min<int>(run.last + 1, static_cast<int>(image.size()));
        std::copy(bytes_.begin() + run.first, bytes_.begin() + end, image.begin() + run.first);
    }
    if (const auto& mirror = map_.mirror()) {
        for (int i = 0; i < mirror->count; ++i) {
            const int copyAddress = mirror->copy + i;
            // The copy address gets the setting's byte, restoring the value at both addresses
            // whenever the copy address is writable.
            if (copyAddress < image.size() && map_.isWritable(copyAddress))
                image[copyAddress] = static_cast<char>(bytes_[index(mirror->setting + i)]);
        }
    }
    if (!userPasswords_.empty()) writeUserPasswords(userPasswords_, stampMinute, image);
    return image;
}

PasswordBytes WorkingCopy::userPassword(int slot) const {
    // On models without user slots the count is 0, so every slot reads as having no password.
    return slot >= 0 && slot < userSlotCount() ? userPasswords_[index(slot)] : kNoUserPassword;
}

void WorkingCopy::setUserPassword(int slot, const PasswordBytes& password) {
    if (slot >= 0 && slot < userSlotCount()) userPasswords_[index(slot)] = password;
}

std::uint8_t WorkingCopy::byte(int address) const {
    // Reading through canonicalAddress makes addresses that share a canonical address read the
    // same byte.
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
    // Read-modify-write through byte and setByte, so an unwritable address stays unchanged.
    // Setting bit 3 over 0x01 uses mask 0x08 and stores 0x09.
    const std::uint8_t current = byte(address);
    setByte(address, static_cast<std::uint8_t>(on ? current | mask : current & ~mask));
}

void WorkingCopy::setPartitionSwitchBit0(bool on) {
    setBit(kPartitionSwitch, 0, on);
}

void WorkingCopy::replaceBytes(int address, std::span<const std::uint8_t> bytes) {
    if (address < 0 || address >= map_.addressSpace()) return;
    // Clips to the address space: with a space of 1000, five bytes at 998 write only 998 and 999.
    // Each byte still passes setByte's writability check.
    const std::size_t room = index(map_.addressSpace() - address);
    const std::size_t count = std::min(bytes.size(), room);
    for (std::size_t i = 0; i < count; ++i)
        setByte(address + static_cast<int>(i), bytes[i]);
}

} // namespace vxp::editor
