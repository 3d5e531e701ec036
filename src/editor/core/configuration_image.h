#pragma once
// The configuration image as the editor sees it: which panel addresses the
// editor keeps for a model and firmware (the retained-address map), which of
// them are only read, and where a setting that the panel keeps twice lives in
// the working copy.
//
// The working copy is image-shaped, so settings that share one panel byte
// (the keyswitch zone at 1400 / 216 inside kept ranges, the protocol bytes
// 535..536 inside the old chime map) are one byte there and need no rule of
// their own: whatever a page wrote last is what the rebuilt image holds.
#include "catalog/model_catalog.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

namespace vxp::editor {

// Every address the editor keeps for the main family and the communicator
// lies below this; the large panel's editor keeps addresses of its whole image.
inline constexpr int kEditorAddressSpace = 9215;
int editorAddressSpace(catalog::ModelCode model);

enum class AddressRole : std::uint8_t {
    Dropped,  // not kept: zero after a rebuild
    Retained, // extracted, editable, written back
    ReadOnly, // extracted for reading, never written back (zero after a rebuild)
};

// An inclusive range of panel addresses and what the editor does with it.
struct RetainedRange {
    int first;
    int last;
    AddressRole role = AddressRole::Retained;
};

// A setting the panel keeps twice: `count` bytes at `setting` and a copy at
// `copy`. The copy is what an opened image gives the setting; a rebuild
// writes both places.
struct MirroredRange {
    int setting;
    int copy;
    int count;
};

class RetainedMap {
  public:
    RetainedMap(catalog::ModelCode model, catalog::FirmwareByte firmware);

    catalog::ModelCode model() const { return model_; }
    catalog::FirmwareByte firmware() const { return firmware_; }

    int addressSpace() const { return static_cast<int>(roles_.size()); }
    // Dropped for every address outside the editor's address space.
    AddressRole role(int address) const;
    bool isHeld(int address) const { return role(address) != AddressRole::Dropped; }
    bool isWritable(int address) const { return role(address) == AddressRole::Retained; }

    // Where the working copy keeps the value of a held address. Models 52 and
    // 65 keep the PGM modes twice (567..582 and 8613..8628), the large panel
    // those of PGMs 2..17 (565..580 and 8613..8628); the working copy holds
    // them once, at the setting's place, and the rebuild writes both places.
    int canonicalAddress(int address) const;
    // The setting kept twice, if any (see canonicalAddress).
    const std::optional<MirroredRange>& mirror() const { return mirror_; }

    // The address space as consecutive runs of one role, ascending, so that
    // whole ranges move as blocks: the large panel's image is a quarter of a
    // megabyte, of which the editor keeps a few tens of kilobytes.
    const std::vector<RetainedRange>& runs() const { return runs_; }

  private:
    catalog::ModelCode model_;
    catalog::FirmwareByte firmware_;
    std::vector<AddressRole> roles_;
    std::vector<RetainedRange> runs_;
    std::optional<MirroredRange> mirror_;
};

// The image of a model filled from a stored blob of any length: the blob's
// bytes from address 0 as far as the image reaches, zero after a shorter blob;
// the bytes of a longer blob past the image are left out.
QByteArray imageFromBlob(catalog::ModelCode model, QByteArrayView blob);

} // namespace vxp::editor
