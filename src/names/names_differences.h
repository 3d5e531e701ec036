#pragma once
// What differs between two names images of one model, as the "Mensagens"
// page shows them: each name whose text differs (list, row number, old and
// new text), the keypad message, then every differing byte no name holds, by
// its offset in the names image. Every differing byte belongs to at least
// one difference.
#include "editor/report/configuration_diff.h"

#include <QByteArray>

#include <vector>

namespace vxp::names {

// Both images must have the model's names image size.
std::vector<editor::Difference> namesDifferences(catalog::ModelCode model, const QByteArray& before,
                                                 const QByteArray& after);

} // namespace vxp::names
