#pragma once
// How an online frame tells the operator something and runs its modal
// dialog: real message boxes in the program, something that answers at once
// in tests.
#include "link/session_listener.h"

#include <functional>

class QDialog;
class QWidget;

namespace vxp::monitor {

struct OperatorPrompts {
    std::function<void(QWidget* parent, const link::LinkMessage& message)> tell;
    // Shows the dialog modally and returns its result.
    std::function<int(QDialog& dialog)> runModal;
};

OperatorPrompts standardOperatorPrompts();

} // namespace vxp::monitor
