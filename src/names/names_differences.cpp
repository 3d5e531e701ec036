/*
 * Compares two names images of one model. Both are decoded, and every held entry whose bytes
 * differ is reported with its list caption, row number, old text and new text, followed by the
 * keypad message. The covered vector marks each byte these reports account for. A final pass
 * reports every other differing byte by its offset, so no change goes unlisted.
 */
#include "names/names_differences.h"

#include "catalog/language.h"
#include "names/names_defaults.h"
#include "names/names_record.h"

namespace vxp::names {
namespace {

QString trimmedText(const char* source) {
    return catalog::lookup(QString::fromUtf8(source)).trimmed();
}

// Turns byte ranges into one place per byte, so they can be compared and marked like an entry's
// bytes.
std::vector<editor::PanelBits> offsetsOf(const std::vector<ByteRange>& ranges) {
    std::vector<editor::PanelBits> places;
    for (const ByteRange& range : ranges) {
        const auto bytes = editor::wholeBytes(range.offset, range.length);
        places.insert(places.end(), bytes.begin(), bytes.end());
    }
    return places;
}

// True when any listed byte differs; each address must lie inside both images.
bool bytesDiffer(const QByteArray& a, const QByteArray& b, const std::vector<editor::PanelBits>& places) {
    return std::any_of(places.begin(), places.end(),
                       [&](const editor::PanelBits& p) { return a.at(p.address) != b.at(p.address); });
}

} // namespace

std::vector<editor::Difference> namesDifferences(catalog::ModelCode model, const QByteArray& before,
                                                 const QByteArray& after) {
    const NamesRecord old = NamesRecord::decode(model, before);
    const NamesRecord now = NamesRecord::decode(model, after);
    const NamesPlaces& places = old.places();
    const RowTexts rows(model);
    const QString textCaption = catalog::lookup("Mensagem");
    std::vector<editor::Difference> differences;
    // Sized from before, so every place an entry reports must fall inside that image.
    std::vector<bool> covered(static_cast<std::size_t>(before.size()), false);
    // Marks the entry's bytes before storing it, so the byte pass below skips them.
    const auto add = [&](editor::ReportEntry entry, const QString& newText) {
        for (const editor::PanelBits& place : entry.places)
            covered[static_cast<std::size_t>(place.address)] = true;
        differences.push_back({std::move(entry), newText});
    };
    for (NameList list : kNameLists) {
        const EntryList& entries = places.list(list);
        // Only the held entries are compared; differing bytes past them are caught by the byte
        // pass.
        for (int index = 0; index < entries.held; ++index) {
            auto bytes = editor::wholeBytes(entries.offset + index * kEntrySize, kEntrySize);
            if (!bytesDiffer(before, after, bytes)) continue;
            add({trimmedText(nameListCaptions(list).title), textCaption, rows.number(list, index),
                 old.text(list, index), std::move(bytes)},
                now.text(list, index));
        }
    }
    auto message = offsetsOf(places.keypadMessage);
    // The keypad message has no row number, so nullopt is passed.
    if (bytesDiffer(before, after, message))
        add({trimmedText(" Mensagem do teclado "), textCaption, std::nullopt, old.keypadMessage(),
             std::move(message)},
            now.keypadMessage());
    const editor::AddressEntries byteEntry;
    // Bounded by the shorter image. Both byte values are reported as unsigned decimal numbers.
    for (int offset = 0; offset < before.size() && offset < after.size(); ++offset)
        if (before[offset] != after[offset] && !covered[static_cast<std::size_t>(offset)])
            differences.push_back({byteEntry(offset, static_cast<std::uint8_t>(before[offset])),
                                   QString::number(static_cast<std::uint8_t>(after[offset]))});
    return differences;
}

} // namespace vxp::names
