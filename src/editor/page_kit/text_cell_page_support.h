#pragma once
// A cell editor for grids whose cells hold short typed text (phone numbers,
// hexadecimal codes): the editor refuses every keystroke that would leave the
// pattern, so only acceptable text reaches the grid; text the grid still
// refuses is shown as refused.
#include <QRegularExpression>
#include <QStyledItemDelegate>

namespace vxp::editor {

class PatternDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // The pattern must also accept every prefix of acceptable text.
    PatternDelegate(const QRegularExpression& pattern, int maxLength, QObject* parent)
        : QStyledItemDelegate(parent), pattern_(pattern), maxLength_(maxLength) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  private:
    QRegularExpression pattern_;
    int maxLength_;
};

} // namespace vxp::editor
