#pragma once
// What a fresh installation shows: a program folder holding only the shipped
// language file, read-only as in a folder the operator may not write, so a
// text the file lacks shows its "LA(...)" mark every time.
#include "catalog/language.h"
#include "catalog/program_language_file.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>

namespace vxp::test_support {

// Into the program folder of the test; the next lookup opens it.
inline bool installShippedLanguageFile(const QString& programFolder) {
    const QString installed = programFolder + u'/' + QString::fromLatin1(catalog::kLanguageFileName);
    QFile::remove(installed);
    const bool installedReadOnly =
        QFile::copy(QStringLiteral(VXP_SOURCE_DIR "/resources/") +
                        QString::fromLatin1(catalog::kLanguageFileName),
                    installed) &&
        QFile::setPermissions(installed, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    catalog::closeProgramLanguageFile();
    return installedReadOnly;
}

// The marks of a text without an entry ("LA(...)") or with a blank one
// ("ST(...)").
inline bool lacksEntry(const QString& shown) {
    return shown.contains(QStringLiteral("LA(")) || shown.contains(QStringLiteral("ST("));
}

// The texts of every control, group, tab, list entry and grid header under
// root (and the first rows of each grid).
inline QStringList shownTexts(const QWidget& root) {
    QStringList texts;
    for (const auto* label : root.findChildren<QLabel*>())
        texts << label->text();
    for (const auto* button : root.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const auto* group : root.findChildren<QGroupBox*>())
        texts << group->title();
    for (const auto* tabs : root.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    for (const auto* box : root.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    for (const auto* view : root.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr) continue;
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < qMin(model->rowCount(), 3); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data().toString();
    }
    return texts;
}

} // namespace vxp::test_support
