// The finder dialog against hosts on loopback addresses (all of 127.0.0.0/8
// is the loopback interface on Linux; every host not listening refuses at once).
#include "client_dialog_fixture.h"

#include "app/link_dialogs/finder_dialog.h"

#include "../link/identifying_listener.h"
#include "../link/recording_frame_listener.h"

#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

#include <memory>
#include <vector>

namespace vxp::app {
namespace {

using link::testing::hexBytes;
using link::testing::IdentifyingListener;
using link::testing::ListenerBehaviour;

constexpr int kSearchTimeoutMs = 10'000;
// Well below the time after which an unanswered probe gives up by itself.
constexpr int kPromptlyMs = 1000;
const QString kFinished = QStringLiteral("Informação|Busca finalizada");
const QString kWait = QStringLiteral("Informação|Aguarde encerramento");

class FinderDialog : public ClientDialogFixture {
  protected:
    // Listeners on the first free port of the first host, all on that port,
    // and the dialog that searches them.
    void listen(const QList<std::pair<const char*, ListenerBehaviour>>& hosts) {
        quint16 port = 0;
        for (const auto& [address, behaviour] : hosts) {
            listeners_.push_back(
                std::make_unique<IdentifyingListener>(QString::fromLatin1(address), port, behaviour));
            ASSERT_TRUE(listeners_.back()->listening()) << address;
            port = listeners_.back()->port();
        }
        dialog_ = std::make_unique<TFormBuscaIP>(recordingBoxes());
        dialog_->setOwnAddress(QStringLiteral("127.0.0.10"));
        dialog_->setPort(port);
    }
    QTableWidget* grid() { return child<QTableWidget>(*dialog_, "grid"); }
    QProgressBar* progress() { return child<QProgressBar>(*dialog_, "progress"); }
    // The result line with its translated parts given as their source texts.
    QString result() { return db::sourceTexts(child<QLabel>(*dialog_, "result")->text()); }
    // Which of the start and stop buttons can be pressed, as "start|stop".
    QString pressable() {
        return QStringLiteral("%1|%2").arg(child<QPushButton>(*dialog_, "start")->isEnabled() ? "start" : "",
                                           child<QPushButton>(*dialog_, "stop")->isEnabled() ? "stop" : "");
    }
    // Every information box told, as "caption|text".
    QStringList information() const {
        QStringList texts;
        for (const ShownMessage& message : told_) {
            EXPECT_EQ(message.icon, ui::MessageIcon::Information);
            texts << message.caption + u'|' + message.text;
        }
        return texts;
    }

    std::vector<std::unique_ptr<IdentifyingListener>> listeners_;
    std::unique_ptr<TFormBuscaIP> dialog_;
};

TEST_F(FinderDialog, show_listsPanelsByHostNumberAndSaysFinished) {
    listen({
        // .20 answers later than .30, so sorting puts it first.
        {"127.0.0.20", {{hexBytes("01 C4 00 1A"), hexBytes("2B 3C 4D 5E")}}},
        {"127.0.0.30", {{hexBytes("01 C4 AA BB CC DD EE FF 00")}}},
        {"127.0.0.21", {{hexBytes("01 C5 AA BB CC DD EE FF 00")}}},
    });
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told_.isEmpty(); }, kSearchTimeoutMs));

    EXPECT_EQ(information(), QStringList{kFinished});
    EXPECT_EQ(db::sourceText(dialog_->windowTitle()), QStringLiteral("Buscador"));
    EXPECT_TRUE(grid()->isColumnHidden(0));
    QStringList headers;
    for (int column = 1; column < grid()->columnCount(); ++column)
        headers << db::sourceText(grid()->horizontalHeaderItem(column)->text());
    EXPECT_EQ(headers, (QStringList{QStringLiteral("IP"), QStringLiteral("MAC"), QStringLiteral("Nome"),
                                    QStringLiteral("Fabricante")}));
    EXPECT_EQ(rows(*dialog_, grid()->columnCount()),
              (QStringList{QStringLiteral("020|127.0.0.20|00-1A-2B-3C-4D-5E||Vantrel"),
                           QStringLiteral("030|127.0.0.30|AA-BB-CC-DD-EE-FF||Vantrel")}));
    EXPECT_EQ(progress()->value(), 254);
    EXPECT_EQ(progress()->maximum(), 254);
    EXPECT_EQ(result(), QStringLiteral("Centrais encontradas: 2"));
    EXPECT_EQ(pressable(), QStringLiteral("start|"));

    click(*dialog_, "close");
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(information(), QStringList{kFinished});
}

TEST_F(FinderDialog, searchWithoutAPanel_saysNoneWasFound) {
    listen({{"127.0.0.21", {{hexBytes("01 C5 AA BB CC DD EE FF 00")}}}}); // answers, but is no panel
    dialog_->show();
    EXPECT_EQ(pressable(), QStringLiteral("|stop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told_.isEmpty(); }, kSearchTimeoutMs));

    EXPECT_EQ(information(), QStringList{kFinished});
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(result(), QStringLiteral("Nenhuma central encontrada"));
    EXPECT_EQ(pressable(), QStringLiteral("start|"));
}

TEST_F(FinderDialog, stopAndStart_endTheSearchAndSearchAgain) {
    listen({
        {"127.0.0.20", {{hexBytes("01 C4 00 1A 2B 3C 4D 5E")}}},
        {"127.0.0.30", {{}, false}}, // accepts and never answers
    });
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress()->value() == 253; }, kSearchTimeoutMs));

    click(*dialog_, "stop");
    EXPECT_TRUE(QTest::qWaitFor([&] { return listeners_[1]->disconnections() == 1; }, kPromptlyMs));
    EXPECT_EQ(result(), QStringLiteral("Busca interrompida - Centrais encontradas: 1"));
    EXPECT_EQ(pressable(), QStringLiteral("start|"));

    // A listener answers only its first connection: both hosts stay silent now.
    click(*dialog_, "start");
    EXPECT_EQ(pressable(), QStringLiteral("|stop"));
    EXPECT_EQ(grid()->rowCount(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress()->value() == 252; }, kSearchTimeoutMs));
    EXPECT_EQ(listeners_[0]->connections(), 2);
    EXPECT_EQ(listeners_[1]->connections(), 2);
    EXPECT_EQ(result(), QStringLiteral("Buscando centrais..."));
    EXPECT_TRUE(told_.isEmpty());

    click(*dialog_, "close");
    EXPECT_EQ(information(), QStringList{kWait});
    EXPECT_FALSE(dialog_->isVisible());
}

TEST_F(FinderDialog, closeWhileProbesLeft_saysWaitAndStopsTheSearch) {
    listen({{"127.0.0.30", {{}, false}}}); // accepts and never answers
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress()->value() == 253; }, kSearchTimeoutMs));

    dialog_->close();

    EXPECT_EQ(information(), QStringList{kWait});
    EXPECT_TRUE(QTest::qWaitFor([&] { return listeners_[0]->disconnections() == 1; }, kPromptlyMs));
    EXPECT_EQ(progress()->value(), 253);
}

} // namespace
} // namespace vxp::app
