/*
 * Searches a snapshot of cell texts row by row, left to right. The text, the options and the last
 * hit are kept between calls, so a repeated call resumes one cell past that hit.
 */
#include "ui/grid_search.h"

#include <QRegularExpression>

namespace vxp::ui {
namespace {

bool holds(const QString& cell, const QString& text, SearchOptions options) {
    if (!options.wholeWord)
        return cell.contains(text, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // Whole word: the escaped text may have no word character just before or after it, so "ab"
    // matches in "x ab." but not in "cab".
    const QRegularExpression word(
        QStringLiteral("(?<!\\w)") + QRegularExpression::escape(text) + QStringLiteral("(?!\\w)"),
        options.matchCase ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
    return word.match(cell).hasMatch();
}

} // namespace

std::optional<CellPosition> GridSearch::next(const QList<QStringList>& rows, const QString& text,
                                             SearchOptions options) {
    if (text != text_ || options != options_) last_.reset();
    text_ = text;
    options_ = options;
    if (text.isEmpty()) return std::nullopt;

    // Resuming at column + 1 may run past the row's end; the inner loop then simply moves on to
    // the next row.
    const CellPosition start = last_ ? CellPosition{last_->row, last_->column + 1} : CellPosition{};
    last_.reset();
    for (int row = start.row; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        for (int column = row == start.row ? start.column : 0; column < cells.size(); ++column)
            if (holds(cells.at(column), text, options)) {
                last_ = CellPosition{row, column};
                return last_;
            }
    }
    return std::nullopt;
}

} // namespace vxp::ui
