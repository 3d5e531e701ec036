#pragma once
// Finding a text in the cells of a grid, one match after the other.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vxp::ui {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool operator==(const SearchOptions&) const = default;
};

struct CellPosition {
    int row = 0;
    int column = 0;
    bool operator==(const CellPosition&) const = default;
};

class GridSearch {
  public:
    // The next cell, row by row, that holds text. A new text or new options
    // start from the top; the same ones continue after the last match. After
    // a search that found nothing the next one starts from the top again.
    std::optional<CellPosition> next(const QList<QStringList>& rows, const QString& text,
                                     SearchOptions options);

  private:
    QString text_;
    SearchOptions options_;
    std::optional<CellPosition> last_;
};

} // namespace vxp::ui
