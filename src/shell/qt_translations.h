#pragma once
// Qt's own texts (standard dialog buttons, file dialogs) in the program's
// language instead of English.
class QTranslator;

namespace vxp::shell {

// Installs Qt's translation for catalog::programLocale(); once, at start,
// before any window shows. Returns the translator, owned by the application,
// or nullptr when Qt ships no translation for that language.
QTranslator* installQtTranslations();

} // namespace vxp::shell
