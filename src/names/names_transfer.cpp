/*
 * Splits a stored names image into the buffers the link transfers, and joins them back after a
 * download. Main-family models use one buffer of the stored image size. The large panel uses its
 * text-memory buffer plus a second, 640-byte buffer for the device block. namesImage trims that
 * block back to 464 bytes, so the joined image is again 86928 bytes.
 */
#include "names/names_transfer.h"

#include "names/names_places.h"

namespace vxp::names {
namespace {

// The link reads the device block in whole blocks that may run past it.
constexpr int kLargeDeviceBuffer = 640;

} // namespace

link::TransferImages NamesTransferBuffers::images() {
    link::TransferImages images;
    images.names = &names;
    // The second buffer is offered to the link only when it exists, which is only for the large
    // layout.
    if (!secondNames.isEmpty()) images.secondNames = &secondNames;
    return images;
}

NamesTransferBuffers downloadBuffers(catalog::ModelCode model) {
    const NamesPlaces places = namesPlaces(model);
    if (places.layout != NamesLayout::L) return {QByteArray(places.imageSize, '\0'), {}};
    return {QByteArray(kLargeTextMemorySize, '\0'), QByteArray(kLargeDeviceBuffer, '\0')};
}

NamesTransferBuffers uploadBuffers(catalog::ModelCode model, const QByteArray& image) {
    NamesTransferBuffers buffers = downloadBuffers(model);
    // Copies at most the buffer's size from the image starting at the given offset; bytes the
    // image lacks stay zero.
    const auto fill = [&image](QByteArray& buffer, qsizetype from) {
        const QByteArray part = image.mid(from, buffer.size());
        buffer.replace(0, part.size(), part);
    };
    fill(buffers.names, 0);
    // The device block starts at byte 86464 of the stored image. Only 464 bytes follow it there,
    // so the last 176 bytes of the 640-byte buffer stay zero.
    if (!buffers.secondNames.isEmpty()) fill(buffers.secondNames, kLargeTextMemorySize);
    return buffers;
}

QByteArray namesImage(catalog::ModelCode model, const NamesTransferBuffers& buffers) {
    if (namesPlaces(model).layout != NamesLayout::L) return buffers.names;
    // The text memory and the first 464 bytes of the device buffer are joined, giving the
    // 86928-byte stored layout.
    return buffers.names.left(kLargeTextMemorySize) + buffers.secondNames.left(kLargeDeviceBlockSize);
}

} // namespace vxp::names
