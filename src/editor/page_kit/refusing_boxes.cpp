/*
 * Marks refused input on any box with a dynamic property, a pink background and a tip.
 * SettingSpinBox lets a number that cannot be in range stay visible as Intermediate instead of
 * dropping the keystroke. Each keystroke is bracketed by run_.keyPressed and run_.keyHandled, and
 * textChanged runs checkText. When a run of typing produces a refused text, checkText restores the
 * value from before the run without reporting an edit and keeps the refused text in view. Leaving
 * the box restores the value's text and beeps if it was refused.
 */
#include "editor/page_kit/refusing_boxes.h"

#include "catalog/language.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolTip>

namespace vxp::editor {
namespace {

// Kept on the widget itself, so any box can be marked without a field of its own.
constexpr char kRefusedProperty[] = "refusedInput";
const QColor kRefusedBackground(255, 205, 205);
// Longer numbers are refused at the keystroke: no setting reaches them.
const QRegularExpression kNumberShape(QStringLiteral(R"(^-?\d{1,9}$)"));

// Base is the background of a text entry.
void setBackground(QWidget& box, const QColor& colour) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, colour);
    box.setPalette(palette);
}

void showTip(QWidget& box, const QString& text) {
    QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), text, &box);
}

} // namespace

void markRefused(QWidget& box, const QString& hint) {
    // The colour is set only on the first mark; the hint is replaced and shown every time.
    if (!showsRefused(box)) {
        box.setProperty(kRefusedProperty, true);
        setBackground(box, kRefusedBackground);
    }
    box.setToolTip(hint);
    showTip(box, hint);
}

void clearRefused(QWidget& box) {
    // A box that is not marked keeps its palette untouched.
    if (!showsRefused(box)) return;
    box.setProperty(kRefusedProperty, false);
    box.setToolTip(QString());
    // Resets Base to the application's colour for this widget, not to any colour the box had
    // before.
    setBackground(box, QApplication::palette(&box).color(QPalette::Base));
    QToolTip::hideText();
}

bool showsRefused(const QWidget& box) {
    return box.property(kRefusedProperty).toBool();
}

QString refusedBoxText() {
    return catalog::lookup("Valor não aceito: o campo mantém o valor anterior");
}

void tellRefusedOnLeaving(QWidget& box) {
    QApplication::beep();
    showTip(box, refusedBoxText());
}

SettingSpinBox::SettingSpinBox(QWidget* parent) : QSpinBox(parent) {
    connect(lineEdit(), &QLineEdit::textChanged, this, &SettingSpinBox::checkText);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { run_.end(); });
}

QValidator::State SettingSpinBox::validate(QString& text, int& pos) const {
    const QValidator::State state = QSpinBox::validate(text, pos);
    // Qt's Invalid becomes Intermediate for a number of up to nine digits. With range 10..30, "45"
    // stays in view to be marked refused, while letters or a ten-digit number are rejected at the
    // keystroke.
    if (state != QValidator::Invalid) return state;
    QString number = text;
    if (number.startsWith(prefix())) number.remove(0, prefix().size());
    if (number.endsWith(suffix())) number.chop(suffix().size());
    return kNumberShape.match(number.trimmed()).hasMatch() ? QValidator::Intermediate : state;
}

QString SettingSpinBox::rangeHint() const {
    return catalog::lookup("Valores aceitos: %1 a %2").arg(minimum()).arg(maximum());
}

void SettingSpinBox::keyPressEvent(QKeyEvent* event) {
    // The value before and after the base class handles the key, for the run to record.
    run_.keyPressed(value());
    QSpinBox::keyPressEvent(event);
    run_.keyHandled(value());
}

void SettingSpinBox::focusInEvent(QFocusEvent* event) {
    run_.end();
    QSpinBox::focusInEvent(event);
}

void SettingSpinBox::focusOutEvent(QFocusEvent* event) {
    // Read before the base class puts the value's text back.
    const bool refused = !hasAcceptableInput();
    run_.end();
    QSpinBox::focusOutEvent(event); // puts the value's text back, unannounced
    // The restored text is acceptable, so this clears the mark.
    checkText(lineEdit()->text());
    if (refused) tellRefusedOnLeaving(*this);
}

void SettingSpinBox::checkText(const QString& text) {
    // Prevents re-entry: the setText below raises textChanged again.
    if (keepingText_) return;
    QString candidate = text;
    int pos = lineEdit()->cursorPosition();
    // What may still become a value (an empty box, "1" of 10..30) is being
    // typed, not refused; leaving the box with it puts the value back.
    if (QSpinBox::validate(candidate, pos) != QValidator::Invalid) {
        clearRefused(*this);
        return;
    }
    // The digits typed before this one may have become the value: the value
    // goes back to what it was, the refused text stays in view.
    if (const std::optional<int> before = run_.heldBefore(); before && value() != *before) {
        keepingText_ = true;
        const int cursor = lineEdit()->cursorPosition();
        {
            // Blocked, so valueChanged does not report an edit.
            const QSignalBlocker block(this);
            setValue(*before);
        }
        // setValue rewrote the text, so the refused text and cursor are put back.
        lineEdit()->setText(text);
        lineEdit()->setCursorPosition(cursor);
        keepingText_ = false;
    }
    markRefused(*this, rangeHint());
}

} // namespace vxp::editor
