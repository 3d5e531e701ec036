/*
 * Binds the event-code grid to the working copy: each row reads and writes one byte through
 * eventCodeAddress, and the title column comes from eventCodeTitle.
 */
#include "editor/event_codes/event_codes_table_model.h"

#include "catalog/language.h"

#include <QColor>

namespace vxp::editor {
namespace {

const QColor kTitleBackground(0xC0, 0xC0, 0xC0); // silver

} // namespace

QString EventCodeTableModel::storedText(const WorkingCopy& copy, int row) const {
    // Rows start at 0 and codes at 1, so row 0 reads the byte at 5888.
    return eventCodeText(copy.byte(eventCodeAddress(row + 1)));
}

void EventCodeTableModel::writeText(WorkingCopy& copy, int row, const QString& text) const {
    // Empty text saves 00.
    copy.setByte(eventCodeAddress(row + 1), eventCodeFromText(text).value_or(0));
}

std::optional<QString> EventCodeTableModel::accepted(const QString& typed) const {
    if (!isEventCodeText(typed)) return std::nullopt;
    // Typed "a" is kept as "A".
    return typed.toUpper();
}

bool EventCodeTableModel::storesSame(int row, const QString& text) const {
    // Compares values, not text: "0a", "0A" and "A" all equal a stored 10, and an empty cell
    // equals a stored 0.
    return eventCodeFromText(text) == copy().byte(eventCodeAddress(row + 1));
}

QString EventCodeTableModel::header(int column) const {
    return column == EventColumn ? catalog::lookup("Evento") : catalog::lookup("Código");
}

QVariant EventCodeTableModel::describingData(int row, int column, int role) const {
    const bool title = column == EventColumn;
    switch (role) {
    case Qt::DisplayRole:
        return title ? eventCodeTitle(row + 1) : QVariant();
    case Qt::BackgroundRole:
        return title ? QVariant(kTitleBackground) : QVariant();
    case Qt::TextAlignmentRole:
        // Only the code column gets centred text and only the title column gets the silver
        // background.
        return title ? QVariant() : QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

} // namespace vxp::editor
