#include "names/text_entry.h"

#include "catalog/panel_conversions.h"
#include "names/names_places.h"

namespace vxp::names {
namespace {

std::span<const std::uint8_t> unsignedBytes(QByteArrayView bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

} // namespace

QString readEntry(QByteArrayView entry) {
    return catalog::panelFieldToText(
        unsignedBytes(entry.first(std::min<qsizetype>(entry.size(), kEntrySize))));
}

QByteArray entryBytes(const QString& text) {
    return catalog::textToPanelField(text, kEntrySize);
}

QString readKeypadMessage(QByteArrayView message) {
    return catalog::panelFieldToText(unsignedBytes(message));
}

QByteArray keypadMessageBytes(const QString& text) {
    // A panel field keeps its last byte as a terminator; the keypad message
    // fills all 24 bytes, so it is written into a field one byte longer.
    return catalog::textToPanelField(text, kKeypadMessageLength + 1).first(kKeypadMessageLength);
}

} // namespace vxp::names
