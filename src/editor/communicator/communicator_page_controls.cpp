/*
 * Supplies the controls both communicator pages share: line edits whose validators refuse what
 * their field cannot store, an upper-casing hook, a key filter for the event boxes, and
 * ChoiceButtons, which shows a CommunicatorChoice's options as radio buttons. ChoiceButtons reads
 * and writes its byte through chosenOption() and writeChoice(), and each button's id equals its
 * option index, so the group's checked id is the chosen index.
 */
#include "editor/communicator/communicator_page_controls.h"

#include "catalog/cp1252.h"
#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace vxp::editor {
namespace {

// Refuses characters the panel's code page has no byte for, and control
// characters: they would be stored as something else than what was typed.
class CodePageValidator final : public QValidator {
  public:
    using QValidator::QValidator;
    // Returning Invalid rather than Intermediate refuses the whole edit when one character cannot
    // be stored; an empty text passes all_of and is Acceptable.
    State validate(QString& input, int&) const override {
        const bool storable = std::ranges::all_of(
            input, [](QChar c) { return c.unicode() >= 0x20 && catalog::unicodeToCp1252(c.unicode()) >= 0; });
        return storable ? Acceptable : Invalid;
    }
};

class EventKeyFilter final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning true swallows the key press before the box sees it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only keys that type a character (backspace among them) are filtered;
        // moving the cursor, Delete and the shortcuts stay as they are.
        const QString text = key->text();
        const bool typesCharacter =
            key->key() == Qt::Key_Backspace ||
            (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier));
        // Backspace hands acceptsEventKey a control or null character, which it refuses, so
        // backspace is always swallowed.
        return typesCharacter && !acceptsEventKey(text.isEmpty() ? QChar() : text[0]);
    }
};

} // namespace

QLineEdit* newTextFieldBox(int width, QObject* owner) {
    auto* box = new QLineEdit;
    box->setMaxLength(width);
    // The validator's parent is owner, not the box, so its lifetime follows the page.
    box->setValidator(new CodePageValidator(owner));
    return box;
}

QLineEdit* newPatternBox(const QRegularExpression& pattern, int maxLength, QObject* owner) {
    auto* box = new QLineEdit;
    box->setMaxLength(maxLength);
    box->setValidator(new QRegularExpressionValidator(pattern, owner));
    return box;
}

void showUpperCase(QLineEdit& box) {
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box](const QString& text) {
        if (text == text.toUpper()) return;
        // setText moves the cursor to the end, so the position is saved and restored; setText does
        // not emit textEdited, so this handler does not run again.
        const int at = box.cursorPosition();
        box.setText(text.toUpper());
        box.setCursorPosition(at);
    });
}

void filterEventKeys(QLineEdit& box) {
    // The filter is a child of the box and is deleted with it.
    box.installEventFilter(new EventKeyFilter(&box));
}

ChoiceButtons::ChoiceButtons(const CommunicatorChoice& choice, QBoxLayout& into, QObject* owner)
    : choice_(choice), group_(new QButtonGroup(owner)) {
    for (std::size_t i = 0; i < choice.options.size(); ++i) {
        auto* button = new QRadioButton(catalog::lookup(choice.options[i].caption));
        // The id is the option index, which chosen() turns back into an index; -1 means none
        // checked.
        group_->addButton(button, static_cast<int>(i));
        into.addWidget(button);
        buttons_.push_back(button);
    }
}

void ChoiceButtons::load(const WorkingCopy& copy) {
    const QSignalBlocker block(group_);
    // A value no button stands for shows none chosen.
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_)
        button->setChecked(false);
    group_->setExclusive(true);
    if (const std::optional<std::size_t> option = chosenOption(choice_, copy))
        buttons_[*option]->setChecked(true);
}

std::optional<std::size_t> ChoiceButtons::chosen() const {
    const int id = group_->checkedId();
    if (id < 0) return std::nullopt;
    return static_cast<std::size_t>(id);
}

void ChoiceButtons::save(WorkingCopy& copy) const {
    writeChoice(choice_, copy, chosen());
}

void ChoiceButtons::loadColour(const WorkingCopy& copy, const WorkingCopy& reference, bool marking) {
    const FontColour colour =
        getFontColor(marking, copy.byte(choice_.address) == reference.byte(choice_.address));
    for (QRadioButton* button : buttons_)
        setFontColour(*button, colour);
}

void ChoiceButtons::onPick(const std::function<void()>& picked) {
    // idClicked fires only on user clicks, so load()'s setChecked never calls picked.
    QObject::connect(group_, &QButtonGroup::idClicked, group_, [picked] { picked(); });
}

} // namespace vxp::editor
