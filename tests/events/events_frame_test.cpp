/*
 * Drives the events page through a fake transfer. The runner set in SetUp records the requested
 * action, writes two 8-byte event records and write pointer 1 into memory_, and returns answer_ as
 * the transfer outcome. The frame then stores the download, adds it to the combo below the prompt
 * entry, selects it and fills the grid, whose rows are numbered from 1. Later tests check
 * reselection, relisting after a fresh prepare, the Eventos.txt dump, and CSV and HTML export
 * through an injected save-file chooser.
 */
#include "dialog_fixture.h"
#include "screen_fit.h"

#include "catalog/program_folder.h"
#include "db/history.h"
#include "events/event_records.h"
#include "events/event_store.h"
#include "events/events_frame.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>

namespace vxp::events {
namespace {

constexpr int kClient = 7;
constexpr catalog::ModelCode kModel = 24;

class EventsFrame : public app::DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
        // recordingBoxes comes from the fixture; the export test expects its told_ list to stay
        // empty.
        frame_.emplace(data(), recordingBoxes());
        // The panel writes two records; record 0 is the one written last.
        frame_->setTransferRunner([this](link::RequestedAction action, const link::TransferImages&) {
            actions_.append(action);
            // Bytes 0 to 7 of the ring are record 0 and bytes 8 to 15 are record 1.
            memory_.replace(kEventRingAddress, 16,
                            QByteArray::fromHex("800003001EAB1A62"
                                                "9302010200000000"));
            memory_[kWritePointerAddress] = 1;
            return answer_;
        });
        // "Ana" becomes the base of the export file name the frame proposes.
        frame_->iniciaPaginaEventos(memory_, kModel, kClient, QStringLiteral("Ana"), [] { return 0x20; });
        frame_->setDownloadEnabled(true);
    }
    void TearDown() override {
        // The frame goes away before the fixture it was built from is torn down.
        frame_.reset();
        DialogFixture::TearDown();
    }

    // Rows are counted from 1 here and from 0 in the grid, so cell(1, …) reads grid row 0.
    QString cell(int row, EventColumn column) const { return frame_->grid()->item(row - 1, column)->text(); }
    // True when each of the kEventRecordCount rows shows only its number in the Number column and
    // every other cell is empty, which is how the table looks with no download chosen.
    bool onlyRowNumbersShown() const {
        for (int row = 1; row <= kEventRecordCount; ++row)
            for (int column = 0; column < EventColumnCount; ++column)
                if (cell(row, EventColumn(column)) != (column == Number ? QString::number(row) : QString()))
                    return false;
        return true;
    }
    void download() { frame_->downloadButton()->click(); }

    QByteArray memory_ = QByteArray(9215, '\0');
    std::optional<TFrameEventos> frame_;
    QList<link::RequestedAction> actions_;
    // The runner returns this as the transfer result; false makes the download count as broken
    // off.
    bool answer_ = true;
};

TEST_F(EventsFrame, clientWithoutDownloads_showsOnlyThePrompt) {
    ASSERT_EQ(frame_->downloads()->count(), 1);
    EXPECT_EQ(db::sourceText(frame_->downloads()->itemText(0)),
              QStringLiteral("Selecione um registro de eventos"));
    EXPECT_TRUE(onlyRowNumbersShown());
    EXPECT_FALSE(frame_->exportButton()->isEnabled());
}

TEST_F(EventsFrame, download_isStoredListedUnderThePromptSelectedAndShown) {
    download();

    // One click asks for exactly one transfer.
    EXPECT_EQ(actions_, QList{link::RequestedAction::DownloadEvents});
    QComboBox& downloads = *frame_->downloads();
    ASSERT_EQ(downloads.count(), 2);
    EXPECT_EQ(downloads.currentIndex(), 1);
    EXPECT_TRUE(downloads.itemText(1).endsWith(QStringLiteral(" - Administrador")));
    // Record 0, written last, lands in the bottom row, 256, and record 1 lands in row 1; row 2 has
    // no record, so its moment is blank.
    EXPECT_EQ(cell(256, Moment), QStringLiteral("13/08/2024 10:44:30"));
    EXPECT_EQ(cell(256, ZoneOrUser), QStringLiteral("3"));
    EXPECT_EQ(cell(1, Blocked), QStringLiteral("1"));
    // The description of a blocked event is drawn in pure red.
    EXPECT_EQ(frame_->grid()->item(0, Description)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(cell(1, ZoneOrUser), QStringLiteral("201"));
    EXPECT_TRUE(cell(2, Moment).isEmpty());
    EXPECT_TRUE(frame_->exportButton()->isEnabled());
    EXPECT_EQ(lastHistoryRow(), (QVariantList{static_cast<int>(db::HistoryEvent::EventsReceived),
                                              downloads.itemData(1).toInt(), kClient, 1}));

    // A second download is inserted at index 1, pushing the first one to 2, and stays selected;
    // the newer download has the larger code.
    download();
    ASSERT_EQ(downloads.count(), 3);
    EXPECT_EQ(downloads.currentIndex(), 1);
    EXPECT_GT(downloads.itemData(1).toInt(), downloads.itemData(2).toInt());
}

TEST_F(EventsFrame, onALaptopScreen_momentsShowWholeOnOneLine) {
    download();
    frame_->resize(test_support::kLaptopClientArea);
    frame_->show();
    const QTableWidget& grid = *frame_->grid();
    // The column must fit the text plus a focus margin on each side, and wrapping is off, so a
    // moment never splits across two lines.
    const int momentWidth = grid.fontMetrics().horizontalAdvance(QStringLiteral("13/08/2024 10:44:30")) +
                            2 * grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid);
    EXPECT_GE(grid.columnWidth(Moment), momentWidth);
    EXPECT_FALSE(grid.wordWrap());
}

TEST_F(EventsFrame, brokenOffDownload_storesNothing) {
    // The runner still writes memory_, but a false answer must leave both the database and the
    // combo untouched.
    answer_ = false;
    download();
    EXPECT_EQ(frame_->downloads()->count(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM EVENTOORX")).toInt(), 0);
}

TEST_F(EventsFrame, choosingThePrompt_emptiesTheTableAndDisablesExport) {
    download();
    // Index 0 is the prompt: picking it clears the grid, and picking the download again reloads
    // it.
    frame_->downloads()->setCurrentIndex(0);
    EXPECT_TRUE(onlyRowNumbersShown());
    EXPECT_FALSE(frame_->exportButton()->isEnabled());

    frame_->downloads()->setCurrentIndex(1);
    EXPECT_EQ(cell(1, Blocked), QStringLiteral("1"));
}

TEST_F(EventsFrame, preparedAgain_listsStoredDownloadsNewestFirst) {
    download();
    download();
    const int newest = frame_->downloads()->itemData(1).toInt();
    // Preparing the page again rebuilds the combo from the database, with the prompt selected and
    // the grid empty.
    frame_->iniciaPaginaEventos(memory_, kModel, kClient, QStringLiteral("Ana"), [] { return 0x20; });
    ASSERT_EQ(frame_->downloads()->count(), 3);
    EXPECT_EQ(frame_->downloads()->currentIndex(), 0);
    EXPECT_EQ(frame_->downloads()->itemData(1).toInt(), newest);
    EXPECT_TRUE(onlyRowNumbersShown());
}

TEST_F(EventsFrame, dumpSetting_writesEveryRecordToEventosTxt) {
    // Setting Log/Eventos to "1" in the settings file turns on the dump into the program folder.
    ASSERT_TRUE(data().settingsFile().writeString(QStringLiteral("Log"), QStringLiteral("Eventos"), "1"));
    download();
    QFile dump(QDir(folderPath()).filePath(QStringLiteral("Eventos.txt")));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = dump.readAll().split('\n');
    ASSERT_EQ(lines.size(), kEventRecordCount + 1);
    // Each dump line holds the record's eight bytes in hex, two spaces and a word for the record,
    // and ends with CRLF, which leaves the trailing carriage return after splitting on newline.
    EXPECT_EQ(lines.at(1), "93 02 01 02 00 00 00 00  bloqueado\r");
}

TEST_F(EventsFrame, export_writesHeaderAndEveryRowInTheChosenFormat) {
    download();
    // The description gets a comma, angle brackets and a newline. CSV quotes the field and turns
    // the newline into a vertical tab; HTML escapes the brackets and keeps the newline.
    frame_->grid()->item(0, Description)->setText(QStringLiteral("a, <b>\nc"));
    struct Case {
        QAction* action;
        const char* extension;
        QByteArray expectedPart;
    };
    for (const Case& c : {Case{frame_->exportCsvAction(), "CSV",
                               QByteArray("\r\n1,1,00/00/2000 00:00:00,\"a, <b>\x0B"
                                          "c\",201,3,3\r\n")},
                          Case{frame_->exportHtmlAction(), "HTML", QByteArray("<td>a, &lt;b&gt;\nc</td>")}}) {
        QString proposed;
        QString filter;
        // The stub records the proposed path and filter and returns a path without an extension;
        // the frame appends the format's extension, giving saida.CSV or saida.HTML.
        frame_->setSaveFileChooser([&](QWidget*, const QString& path, const QString& shownFilter) {
            proposed = path;
            filter = shownFilter;
            return QDir(folderPath()).filePath(QStringLiteral("saida"));
        });
        c.action->trigger();

        EXPECT_EQ(proposed, catalog::programFilePath(QStringLiteral("Ana.") + QLatin1String(c.extension)));
        EXPECT_TRUE(filter.endsWith(QStringLiteral("(*.") + QLatin1String(c.extension) + u')'));
        QFile file(QDir(folderPath()).filePath(QStringLiteral("saida.") + QLatin1String(c.extension)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.extension;
        const QByteArray content = file.readAll();
        EXPECT_TRUE(content.contains(c.expectedPart)) << content.left(400).toStdString();
        const QByteArray rowMark = QLatin1String(c.extension) == QLatin1String("CSV") ? "\r\n" : "<tr>";
        // One header plus one row per record gives kEventRecordCount + 1 row marks.
        EXPECT_EQ(content.count(rowMark), kEventRecordCount + 1) << c.extension;
    }
    // Neither export recorded a message.
    EXPECT_TRUE(told_.isEmpty());
}

} // namespace
} // namespace vxp::events
