#pragma once
// Boxes that refuse what their setting cannot hold. The operator may type
// it: the box keeps the text, is marked and says what it takes, but the text
// never becomes the box's value, so a page stores the last value the box
// accepted, never a cut or clamped one. Leaving the box puts that value back
// and says the typed one was not taken.
#include <QSpinBox>

#include <optional>

namespace vxp::editor {

// A marked box: pale red behind its text and the hint as its tip, shown at
// once. Clearing takes both away.
void markRefused(QWidget& box, const QString& hint);
void clearRefused(QWidget& box);
bool showsRefused(const QWidget& box);
// The tip at a box whose refused text was replaced by its value.
QString refusedBoxText();
void tellRefusedOnLeaving(QWidget& box);

// The operator's run of typing in a box, from the first key after the box
// was loaded, entered or left: what the box held before it, which a refused
// text puts back, so no digit typed on the way is kept. A value the page sets
// meanwhile starts a new run.
template <typename Value> class TypingRun {
  public:
    void keyPressed(const Value& held) {
        if (!running_ || held != afterLastKey_) before_ = held;
        running_ = true;
    }
    void keyHandled(const Value& held) { afterLastKey_ = held; }
    void end() { running_ = false; }
    // What to hold when the typed text is refused; nothing outside a run.
    std::optional<Value> heldBefore() const { return running_ ? std::optional(before_) : std::nullopt; }

  private:
    Value before_{};
    Value afterLastKey_{};
    bool running_ = false;
};

// A spin box for a setting's range: a number outside it may be typed (and is
// refused as above) instead of being cut at the keystroke that overflows.
class SettingSpinBox final : public QSpinBox {
    Q_OBJECT
  public:
    explicit SettingSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    // "Valores aceitos: 0 a 99".
    QString rangeHint() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void checkText(const QString& text);

    TypingRun<int> run_;
    bool keepingText_ = false;
};

} // namespace vxp::editor
