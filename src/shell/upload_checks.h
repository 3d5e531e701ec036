#pragma once
// The checks made before a configuration is sent to the panel.
#include "catalog/model_catalog.h"

#include <QByteArray>
#include <QString>

namespace vxp::editor {
class WorkingCopy;
}

namespace vxp::shell {

// The four bytes both checks read: the account and its neighbours.
int consistencyCheckAddress(catalog::ModelCode model);

// Bytes as the editor shows account digits: two hexadecimal digits each, a
// digit 10 (the panel's zero) read as 0.
QString accountDigitsText(const QByteArray& bytes);

// The rebuilt image must hold what the working copy holds at the four bytes;
// when not, the client is closed rather than sending a wrong image.
bool imageMatchesWorkingCopy(const QByteArray& image, const editor::WorkingCopy& copy);

// The account configured in the image (first two bytes of the four) against
// the account the connection used (four hexadecimal digits).
bool configuredAccountDiffers(const QByteArray& image, catalog::ModelCode model,
                              const QString& connectionAccount);

} // namespace vxp::shell
