#pragma once
// Controls the communicator's two pages share: boxes that take only what
// their field can store, the radio buttons of a choice, the event boxes' key
// filter.
#include "editor/communicator/communicator_settings.h"
#include "editor/core/change_marking.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QRegularExpression;

namespace vxp::editor {

// A box for a text field: at most `width` characters, each one the panel's
// code page holds.
QLineEdit* newTextFieldBox(int width, QObject* owner);
// A box that takes only what matches the pattern.
QLineEdit* newPatternBox(const QRegularExpression& pattern, int maxLength, QObject* owner);
// The box shows what is typed in upper case.
void showUpperCase(QLineEdit& box);
// The event boxes' key filter: keys acceptsEventKey() refuses never reach the box.
void filterEventKeys(QLineEdit& box);

// The radio buttons of a choice, one per option in its order.
class ChoiceButtons {
  public:
    ChoiceButtons(const CommunicatorChoice& choice, QBoxLayout& into, QObject* owner);

    void load(const WorkingCopy& copy); // never reports a pick
    void save(WorkingCopy& copy) const;
    void loadColour(const WorkingCopy& copy, const WorkingCopy& reference, bool marking);
    void onPick(const std::function<void()>& picked);

    QRadioButton& button(std::size_t option) const { return *buttons_.at(option); }
    std::optional<std::size_t> chosen() const;

  private:
    const CommunicatorChoice& choice_;
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
};

} // namespace vxp::editor
