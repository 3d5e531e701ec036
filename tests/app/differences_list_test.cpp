/*
 * Checks the grid that lists the settings differing between a stored version and the working copy.
 * SetUp builds both copies of model 65 from one zero-filled report image, changes three bytes
 * between the two extractions and loads the differences into the list. The first test reads every
 * grid cell as source text and checks that the two changed settings appear, with the password
 * masked. The second test builds a read-only programming frame over the same two copies and checks
 * that double-clicking a row moves the frame to that setting's page and cell.
 */
#include "dialog_fixture.h"

#include "app/report/differences_list.h"
#include "app/report/setting_locator.h"
#include "app/report/working_copy_differences.h"
#include "editor/frame/programming_frame.h"

#include <QAbstractItemView>
#include <QTabWidget>
#include <QTableWidget>

namespace vxp::app {
namespace {

constexpr int kClient = 9;
constexpr catalog::ModelCode kModel = 65;
constexpr catalog::FirmwareByte kFirmware = 0x50;

// A stored version of model 65 that differs from the working copy in zone
// 1's type (bit 0 of byte 336, the "Seguidora" map; no map gives "Comum") and
// in the master password (slot 1 at bytes 0..2: 1 2 3 4).
class DifferencesListTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Stops here when the base fixture's setup already failed fatally.
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
        // The stored copy is taken from the all-zero image; the bytes changed after it appear only
        // in the working copy.
        QByteArray image(editor::reportImageSize(kModel), '\0');
        stored_.extractFrom(image);
        image[336] = 0x01;
        image[0] = 0x12;
        image[1] = 0x34;
        current_.extractFrom(image);
        list_.setDifferences(workingCopyDifferences(stored_, current_));
    }

    // One grid row as source texts, column by column.
    QStringList row(int row) {
        QStringList texts;
        for (int column = 0; column < list_.grid().columnCount(); ++column)
            texts << db::sourceText(list_.grid().item(row, column)->text());
        return texts;
    }

    editor::WorkingCopy stored_{kModel, kFirmware};
    editor::WorkingCopy current_{kModel, kFirmware};
    DifferencesList list_;
};

TEST_F(DifferencesListTest, listsExactlyTheZoneTypeAndTheMaskedPassword) {
    QStringList headers;
    for (int column = 0; column < list_.grid().columnCount(); ++column)
        headers << db::sourceText(list_.grid().horizontalHeaderItem(column)->text());
    EXPECT_EQ(headers, (QStringList{"Página", "Configuração", "Item", "Anterior", "Atual"}));
    QStringList all;
    for (int line = 0; line < list_.grid().rowCount(); ++line)
        all << row(line).join(u'|');
    // Every row is shown in the failure message when the count is wrong.
    ASSERT_EQ(list_.grid().rowCount(), 2) << all.join(u'\n').toStdString();
    QStringList rows{row(0).join(u'|'), row(1).join(u'|')};
    // Sorted because the test does not depend on the order in which the grid lists the rows.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"Senhas 4P|Senha|Master|******|******", "Zonas|Tipo|01|Comum|Seguidora"}));
    // No cell may show the new password's digits, "Anterior" and "Atual" columns included.
    for (int line = 0; line < 2; ++line)
        for (int column = 0; column < 5; ++column)
            EXPECT_FALSE(list_.grid().item(line, column)->text().contains(QStringLiteral("1234")));
}

TEST_F(DifferencesListTest, aDoubleClickShowsThePageAndTheCellOfTheSetting) {
    // Frame over the same two copies, loaded and set read-only before it is navigated.
    editor::TFrameProgramacao frame(data(), stored_, current_);
    frame.setClient(kClient);
    frame.iniciaFrame();
    frame.carregaPaginas(0);
    frame.desabilitaEdicao();
    QObject::connect(&list_, &DifferencesList::settingChosen,
                     [&](const QString& page, const QString& setting, const QString& item) {
                         showSetting(frame, page, setting, item);
                     });
    // The zone row is found by its page text, since row order is not fixed.
    const auto zoneRow = db::sourceText(list_.grid().item(0, 0)->text()) == QStringLiteral("Zonas") ? 0 : 1;
    frame.pager().setCurrentIndex(0);
    // The frame starts on a page other than "Zonas", so a switch to it shows that the double-click
    // moved it.
    ASSERT_NE(db::sourceText(frame.pager().tabText(0)), QStringLiteral("Zonas"));

    // The signal is emitted directly on the After column of the zone row instead of simulating
    // mouse input.
    emit list_.grid().cellDoubleClicked(zoneRow, DifferencesList::AfterColumn);

    EXPECT_EQ(db::sourceText(frame.pager().tabText(frame.pager().currentIndex())), QStringLiteral("Zonas"));
    const auto* view = frame.pager().currentWidget()->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex cell = view->currentIndex();
    ASSERT_TRUE(cell.isValid());
    // The current cell must sit in the "Tipo" column of the row whose first column reads "01".
    EXPECT_EQ(db::sourceText(view->model()->headerData(cell.column(), Qt::Horizontal).toString().trimmed()),
              QStringLiteral("Tipo"));
    EXPECT_EQ(db::sourceText(view->model()->index(cell.row(), 0).data().toString()), QStringLiteral("01"));
}

} // namespace
} // namespace vxp::app
