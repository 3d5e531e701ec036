/*
 * Loads Qt's qtbase catalogue for the program locale from Qt's translations folder and installs it
 * on the application.
 */
#include "shell/qt_translations.h"

#include "catalog/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vxp::shell {

QTranslator* installQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(catalog::programLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is deleted at once rather than left parented to the
        // application.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace vxp::shell
