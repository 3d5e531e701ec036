#pragma once
// How the operator dialogs tell and ask the operator something: real message
// boxes in the program, something that answers at once in tests.
#include "link/session_listener.h"

#include <QString>

#include <functional>

class QWidget;

namespace vxp::ui {

enum class MessageIcon { Information, Warning, Critical };

struct MessageBoxes {
    std::function<void(QWidget* parent, const QString& caption, const QString& text, MessageIcon icon)> tell;
    // A Yes/No question; true for Yes.
    std::function<bool(QWidget* parent, const QString& caption, const QString& question)> ask;
};

MessageBoxes standardMessageBoxes();

// The box icon of a message the panel link asks to show.
MessageIcon boxIconOf(link::MessageIcon icon);

} // namespace vxp::ui
