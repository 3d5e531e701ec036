/*
 * Implements the names record as a zero-filled image of the model's stored size, of which only the
 * ranges namesPlaces lists are ever filled or written. entryOffset addresses entries by list and
 * index. The keypad message is gathered from its pieces and scattered back into them. inLayoutOf
 * moves entries between two models' layouts list by list.
 */
#include "names/names_record.h"

#include "names/text_entry.h"

#include <algorithm>

namespace vxp::names {

NamesRecord::NamesRecord(catalog::ModelCode model)
    : model_(model), places_(namesPlaces(model)), image_(places_.imageSize, '\0') {}

NamesRecord NamesRecord::decode(catalog::ModelCode model, const QByteArray& image) {
    NamesRecord record(model);
    for (const ByteRange& range : record.places_.recordRanges()) {
        // The copy is clamped to what the source has. For a 100-byte image and a range at offset
        // 96 of length 16, only 4 bytes are copied and the other 12 stay zero. A range starting
        // past the end copies nothing.
        const qsizetype available = std::clamp<qsizetype>(image.size() - range.offset, 0, range.length);
        std::copy_n(image.constData() + range.offset, available, record.image_.data() + range.offset);
    }
    return record;
}

int NamesRecord::entryOffset(NameList list, int index) const {
    const EntryList& entries = places_.list(list);
    // An index outside the held count yields -1, which text turns into an empty string and setText
    // into no write.
    if (index < 0 || index >= entries.held) return -1;
    return entries.offset + index * kEntrySize;
}

QString NamesRecord::text(NameList list, int index) const {
    const int offset = entryOffset(list, index);
    return offset < 0 ? QString() : readEntry(QByteArrayView(image_).sliced(offset, kEntrySize));
}

void NamesRecord::setText(NameList list, int index, const QString& text) {
    const int offset = entryOffset(list, index);
    if (offset >= 0) image_.replace(offset, kEntrySize, entryBytes(text));
}

QByteArray NamesRecord::keypadMessageBytes() const {
    QByteArray message;
    // Pieces are joined in text order; with no pieces the result is empty.
    for (const ByteRange& piece : places_.keypadMessage)
        message += image_.mid(piece.offset, piece.length);
    return message;
}

QString NamesRecord::keypadMessage() const {
    return readKeypadMessage(keypadMessageBytes());
}

void NamesRecord::setKeypadMessage(const QString& text) {
    putKeypadMessageBytes(names::keypadMessageBytes(text));
}

void NamesRecord::putKeypadMessageBytes(const QByteArray& bytes) {
    // The bytes are cut or zero-padded to the full message length, and each piece then takes the
    // next slice. With two 12-byte halves, the first gets bytes 0–11 and the second bytes 12–23;
    // with no pieces nothing is written.
    const QByteArray message = bytes.leftJustified(kKeypadMessageLength, '\0', true);
    qsizetype from = 0;
    for (const ByteRange& piece : places_.keypadMessage) {
        image_.replace(piece.offset, piece.length, message.mid(from, piece.length));
        from += piece.length;
    }
}

NamesRecord NamesRecord::inLayoutOf(catalog::ModelCode model) const {
    if (model == model_) return *this;
    NamesRecord converted(model);
    for (NameList list : kNameLists) {
        // Each list copies only the entries both layouts hold. Converting 18 held bus devices to a
        // layout holding 16 copies the first 16. Carried bytes are not copied, so they start as
        // zero in the converted record.
        const int common = std::min(places_.list(list).held, converted.places_.list(list).held);
        for (int index = 0; index < common; ++index)
            converted.image_.replace(converted.entryOffset(list, index), kEntrySize,
                                     image_.mid(entryOffset(list, index), kEntrySize));
    }
    if (!places_.keypadMessage.empty()) converted.putKeypadMessageBytes(keypadMessageBytes());
    return converted;
}

QString shownPanelName(const NamesRecord& record) {
    const QString stored = record.text(NameList::PanelName, 0);
    const QString trimmed = stored.trimmed();
    // A name that is not blank is returned as stored, including its padding, since only the
    // comparison uses the trimmed form.
    if (trimmed.isEmpty() || trimmed == QStringLiteral("PGM 01")) return defaultPanelName(record.model());
    return stored;
}

} // namespace vxp::names
