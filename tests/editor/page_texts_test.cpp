// Every text the editor's pages show has an entry in the shipped language
// file: texts kept in tables are not seen by the language file's sync, so
// the pages of every model are opened with the shipped file and searched for
// the marks of a missing entry.
#include "editor_fixture.h"

#include "catalog/language.h"
#include "editor/programming_frame.h"
#include "editor/working_copy.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

class PageTexts : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        QFile::remove(folderPath() + u'/' + QString::fromLatin1(catalog::kLanguageFileName));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VXP_SOURCE_DIR "/resources/") +
                                    QString::fromLatin1(catalog::kLanguageFileName),
                                folderPath() + u'/' + QString::fromLatin1(catalog::kLanguageFileName)));
    }
};

// The texts of every control, group, tab, list entry and grid header.
QStringList shownTexts(const QWidget& root) {
    QStringList texts;
    for (const auto* label : root.findChildren<QLabel*>()) texts << label->text();
    for (const auto* button : root.findChildren<QAbstractButton*>()) texts << button->text();
    for (const auto* group : root.findChildren<QGroupBox*>()) texts << group->title();
    for (const auto* tabs : root.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    for (const auto* box : root.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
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

TEST_F(PageTexts, everyModelsPagesShowOnlyTextsOfTheShippedFile) {
    for (const catalog::ModelCode model : {8, 24, 30, 32, 46, 48, 49, 50, 52, 65, 81, 97}) {
        for (const catalog::FirmwareByte firmware : {0x10, 0x51}) {
            WorkingCopy copy(model, firmware);
            TFrameProgramacao frame(data(), copy, copy);
            frame.setClient(kClient);
            frame.iniciaFrame();
            frame.carregaPaginas(0);
            QStringList missing;
            for (const QString& text : shownTexts(frame))
                if (text.contains(QStringLiteral("LA(")) || text.contains(QStringLiteral("ST(")))
                    missing << text;
            missing.removeDuplicates();
            EXPECT_TRUE(missing.isEmpty()) << "model " << int(model) << " firmware " << int(firmware) << ": "
                                           << missing.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

} // namespace
} // namespace vxp::editor
