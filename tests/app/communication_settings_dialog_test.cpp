/*
 * Tests the communication settings dialog: loading and saving the MDMCONFIG row's duration, serial
 * cable and modem settings, the init string a modem kind puts in, and the IP receiver list with
 * its new, edit and remove actions. SetUp makes a fresh dialog per test with a fixed serial port
 * list, so results never depend on the computer's ports. failOn installs a trigger that makes the
 * database refuse a change, to check how the dialog reports failures.
 */
#include "client_dialog_fixture.h"

#include "app/link_dialogs/communication_settings_dialog.h"
#include "app/link_dialogs/receiver_edit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTableWidget>

namespace vxp::app {
namespace {

// Ports are stored as numbers: COM12 is stored as 12, as the stored rows show.
const QStringList kPorts = {QStringLiteral("COM1"), QStringLiteral("COM12"), QStringLiteral("COM3")};

class CommunicationSettings : public ClientDialogFixture {
  protected:
    void SetUp() override {
        ClientDialogFixture::SetUp();
        dialog_ = std::make_unique<TFormConfig>(data(), recordingBoxes());
        // Set before any carregaConfig, so stored port numbers are matched against this list.
        dialog_->setSerialPortSource([] { return kPorts; });
    }
    TFormConfig& dialog() { return *dialog_; }
    QComboBox* list(const char* name) { return child<QComboBox>(*dialog_, name); }
    QCheckBox* box(const char* name) { return child<QCheckBox>(*dialog_, name); }
    // MDM_DURACAO, MDM_HABSERIAL, MDM_PRTSERIAL, MDM_HABILITADO and MDM_PORTA joined by "|".
    QString storedPorts() {
        // For example "10|0|1|0|1" is the row each save case starts from.
        return scalar(QStringLiteral("SELECT MDM_DURACAO || '|' || MDM_HABSERIAL || '|' || MDM_PRTSERIAL || "
                                     "'|' || MDM_HABILITADO || '|' || MDM_PORTA FROM MDMCONFIG"))
            .toString();
    }
    // The receiver rows without their code.
    QStringList receiverCells() {
        QStringList cells;
        for (const QString& row : rows(*dialog_, 4))
            cells << row.section(u'|', 1);
        return cells;
    }
    // The database refuses every change of this kind to the table.
    void failOn(const char* table, const char* change) {
        // The exception and trigger names are fixed, so a test can call this once only.
        ASSERT_TRUE(exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused'")));
        ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER T_REFUSE FOR %1 %2 AS BEGIN EXCEPTION E_REFUSED; END")
                             .arg(QString::fromLatin1(table), QString::fromLatin1(change))));
    }

  private:
    // Made in SetUp, once the fixture's data exists.
    std::unique_ptr<TFormConfig> dialog_;
};

struct SaveCase {
    const char* scenario;
    int duration;
    bool serial;
    const char* serialPort; // nullptr: no choice
    bool modem;
    const char* modemPort;
    const char* message; // nullptr: saved
    const char* stored;  // the row afterwards
};

TEST_F(CommunicationSettings, ok_checksThePortsAndStoresTheSettings) {
    // A duration of 5 is stored as 10 and 90 as 60, so values are held to 10..60; ports are stored
    // even when disabled; refused cases leave the start row unchanged.
    const SaveCase cases[] = {
        {"short duration", 5, false, "COM3", false, "COM12", nullptr, "10|0|3|0|12"},
        {"long duration", 90, true, "COM12", true, "COM1", nullptr, "60|1|12|1|1"},
        {"both enabled, no port", 30, true, nullptr, true, nullptr, "Selecione a porta serial do modem",
         "10|0|1|0|1"},
        {"cable enabled, no port", 30, true, nullptr, false, "COM3", "Selecione a porta serial",
         "10|0|1|0|1"},
        {"both disabled, no port", 30, false, nullptr, false, nullptr, nullptr, "30|0|1|0|1"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        // The row is reset before each case so the stored text compares with known values.
        ASSERT_TRUE(exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_DURACAO = 10, MDM_HABSERIAL = 0, "
                                        "MDM_PRTSERIAL = 1, MDM_HABILITADO = 0, MDM_PORTA = 1")));
        told_.clear();
        // Reset so an earlier case's accept can't stand for this one.
        dialog().setResult(QDialog::Rejected);
        dialog().carregaConfig();
        child<QSpinBox>(dialog(), "duration")->setValue(c.duration);
        box("serialEnabled")->setChecked(c.serial);
        box("modemEnabled")->setChecked(c.modem);
        // A null port looks up empty text, which findText doesn't find, so the index is -1 and no
        // port is chosen.
        list("serialPort")->setCurrentIndex(list("serialPort")->findText(QString::fromLatin1(c.serialPort)));
        list("modemPort")->setCurrentIndex(list("modemPort")->findText(QString::fromLatin1(c.modemPort)));
        // With both enabled and no ports the modem's message comes first.
        click(dialog(), "ok");

        EXPECT_EQ(toldTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        EXPECT_EQ(dialog().result(), c.message ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(storedPorts(), QString::fromLatin1(c.stored));
    }
}

TEST_F(CommunicationSettings, storedPortTheComputerLacks_leavesNoChoiceAndOkAsksForIt) {
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_DURACAO = 25, MDM_HABILITADO = 1, MDM_PORTA = 7, "
                            "MDM_FABRICA = 3, MDM_INITSTR = 'ATZ', MDM_HABSERIAL = 0, "
                            "MDM_PRTSERIAL = 12")));
    // Port 7 isn't offered, so the modem port has no choice; COM12 is shown but disabled because
    // the cable is off, and modemKind takes 3 from MDM_FABRICA.
    dialog().carregaConfig();

    EXPECT_EQ(child<QSpinBox>(dialog(), "duration")->value(), 25);
    EXPECT_EQ(list("modemPort")->currentIndex(), -1);
    EXPECT_EQ(list("serialPort")->currentText(), QStringLiteral("COM12"));
    EXPECT_FALSE(list("serialPort")->isEnabled());
    EXPECT_TRUE(list("modemPort")->isEnabled());
    EXPECT_EQ(list("modemKind")->currentIndex(), 3);
    EXPECT_EQ(child(dialog(), "initString")->text(), QStringLiteral("ATZ"));

    // The modem is enabled with no port chosen, so ok is refused with a critical error.
    click(dialog(), "ok");
    EXPECT_EQ(toldTexts(), QStringList{QStringLiteral("Selecione a porta serial do modem")});
    EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
    EXPECT_EQ(told_.first().icon, ui::MessageIcon::Critical);
    EXPECT_EQ(dialog().result(), QDialog::Rejected);
}

TEST_F(CommunicationSettings, modemKind_putsItsCommandAndCustomKeepsTheText) {
    dialog().carregaConfig();
    QComboBox* kind = list("modemKind");
    QLineEdit* init = child(dialog(), "initString");
    EXPECT_EQ(kind->count(), 9);
    EXPECT_EQ(db::sourceText(kind->currentText()), QStringLiteral("Padrão"));
    // The init string is disabled until the modem is enabled.
    EXPECT_EQ(init->text(), QStringLiteral("ATQ0V1E0S7=180"));
    EXPECT_FALSE(init->isEnabled());
    box("modemEnabled")->setChecked(true);
    EXPECT_TRUE(init->isEnabled());
    EXPECT_TRUE(kind->isEnabled());

    kind->setCurrentIndex(5);
    EXPECT_EQ(db::sourceText(kind->currentText()), QStringLiteral("Motorola SM56 2"));
    EXPECT_EQ(init->text(), QStringLiteral("AT*MM1*LS1S0=1%C0\\Q0&I15M1L3S7=180"));
    // Index 0 keeps whatever text is in the box, and saving with it stores MDM_FABRICA 0.
    kind->setCurrentIndex(0);
    EXPECT_EQ(init->text(), QStringLiteral("AT*MM1*LS1S0=1%C0\\Q0&I15M1L3S7=180"));

    // The spaces typed are dropped on save, and choosing a modem port lets ok pass.
    type(dialog(), "initString", QStringLiteral("  ATX1  "));
    list("modemPort")->setCurrentIndex(0);
    click(dialog(), "ok");
    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT MDM_INITSTR || '|' || MDM_FABRICA FROM MDMCONFIG")).toString(),
              QStringLiteral("ATX1|0"));
}

TEST_F(CommunicationSettings, refusedUpdate_isReportedAndTheDialogStaysOpen) {
    // Every update is refused, so the message is told, the dialog stays rejected and the row keeps
    // its reset values.
    failOn("MDMCONFIG", "BEFORE UPDATE");
    dialog().carregaConfig();
    child<QSpinBox>(dialog(), "duration")->setValue(40);
    click(dialog(), "ok");

    EXPECT_EQ(toldTexts(),
              QStringList{QStringLiteral("Não foi possível salvar informações da configuração do modem")});
    EXPECT_EQ(dialog().result(), QDialog::Rejected);
    EXPECT_EQ(storedPorts(), QStringLiteral("10|0|1|0|1"));
}

TEST_F(CommunicationSettings, apagar_asksAndRemovesTheSelectedReceiverOnlyOnYes) {
    const QString north = QStringLiteral("Norte|10.1.1.1|9010");
    const QString south = QStringLiteral("Sul|10.1.1.1|9010");
    const struct {
        bool answer;
        QStringList rowsAfter;
    } cases[] = {{false, {north, south}}, {true, {south}}};
    // Norte is added last yet is first in the grid, and remove acts on that row.
    addReceiver("Sul");
    addReceiver("Norte");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        asked_.clear();
        // What the recorded question answers.
        answer_ = c.answer;
        // Reloaded per case: after no both rows stay, after yes only Sul is left.
        dialog().carregaItens();
        click(dialog(), "remove");

        EXPECT_EQ(asked_, QStringList{QStringLiteral("Confirmação|Confirma exclusão de Norte ?")});
        EXPECT_EQ(receiverCells(), c.rowsAfter);
        EXPECT_TRUE(told_.isEmpty());
    }
}

TEST_F(CommunicationSettings, refusedDeletion_isReportedAndTheListStays) {
    addReceiver("Norte");
    // Every delete is refused, so the message is told and the reloaded row stays.
    failOn("RECEPTORIP", "BEFORE DELETE");
    dialog().carregaItens();
    click(dialog(), "remove");

    EXPECT_EQ(toldTexts(),
              QStringList{QStringLiteral("Não foi possível remover informações do receptor IP")});
    EXPECT_EQ(receiverCells(), QStringList{QStringLiteral("Norte|10.1.1.1|9010")});
}

TEST_F(CommunicationSettings, emptyList_editAndDeleteDoNothingAndNovoProposesTheFirstReceiver) {
    dialog().carregaItens();
    // With no rows, edit and remove are disabled and the Return and Delete keys on the grid ask
    // nothing.
    EXPECT_FALSE(child<QPushButton>(dialog(), "edit")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(dialog(), "remove")->isEnabled());
    QTableWidget* grid = child<QTableWidget>(dialog(), "grid");
    dialog().show();
    dialog().activateWindow();
    grid->setFocus();
    // The keys reach the grid only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_TRUE(asked_.isEmpty());

    QString proposedAddress;
    whenModal<TFormEdRecIP>([&](TFormEdRecIP& editor) {
        proposedAddress = child(editor, "address")->text();
        type(editor, "description", QStringLiteral("Central"));
        click(editor, "ok");
    });
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(proposedAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(receiverCells(), QStringList{QStringLiteral("Central|127.0.0.1|9010")});
    EXPECT_TRUE(child<QPushButton>(dialog(), "edit")->isEnabled());
}

TEST_F(CommunicationSettings, editar_replacesTheRowWithTheStoredReceiver) {
    addReceiver("Norte");
    dialog().carregaItens();
    whenModal<TFormEdRecIP>([](TFormEdRecIP& editor) {
        // The spaces are dropped, so the row reads "Leste" with the new address and port.
        type(editor, "description", QStringLiteral(" Leste "));
        type(editor, "address", QStringLiteral("10.2.2.2"));
        type(editor, "port", QStringLiteral("9020"));
        click(editor, "ok");
    });
    click(dialog(), "edit");
    EXPECT_EQ(receiverCells(), QStringList{QStringLiteral("Leste|10.2.2.2|9020")});
}

} // namespace
} // namespace vxp::app
