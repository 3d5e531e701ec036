#pragma once
// The buffers a names download fills or a names upload sends, and the names
// image they make. Most models move one buffer of the whole names image; the
// large panel moves its text memory and, in a second buffer, its bus-device
// block, which its stored names image keeps right after the text memory.
#include "catalog/model_catalog.h"
#include "link/transfer_walk.h"

#include <QByteArray>

namespace vxp::names {

struct NamesTransferBuffers {
    QByteArray names;
    QByteArray secondNames; // the large panel's bus-device block; empty otherwise

    // Pointers into these buffers for the link; the configuration image is
    // the main window's to add.
    link::TransferImages images();
};

// Zero-filled buffers for a download: 10000 bytes, or the large panel's text
// memory and 640 bytes for its device block.
NamesTransferBuffers downloadBuffers(catalog::ModelCode model);
// The buffers of an upload of a names image; the same sizes as a download.
NamesTransferBuffers uploadBuffers(catalog::ModelCode model, const QByteArray& image);
// The names image of what a download brought.
QByteArray namesImage(catalog::ModelCode model, const NamesTransferBuffers& buffers);

} // namespace vxp::names
