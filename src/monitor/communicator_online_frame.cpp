/*
 * Shows the communicator's status fields and two lamps, and lets the operator flip its output and
 * telephone line. Each status reply fills only the fields it carries, then enables both switch
 * buttons. A press disables its button and queues a command tagged with the reply code, and
 * commandAnswered with that code enables the button again. prepareControls blanks everything and
 * keeps both switches off until the first status arrives.
 */
#include "monitor/communicator_online_frame.h"

#include "catalog/language.h"
#include "link/command_set.h"
#include "monitor/output_lamps.h"
#include "monitor/read_only_field.h"
#include "online/communicator_decoder.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vxp::monitor {

namespace {

// The communicator's commands are known by the code of their reply.
constexpr std::uint8_t kLineSwitched = 29;
// commandAnswered tells the two switches apart only by these codes, so they must stay distinct.
constexpr std::uint8_t kPgmSwitched = 30;

QPushButton* switchButton(const char* caption, const char* name, QWidget* parent) {
    // The caption goes through the language catalogue; the object name is taken as Latin-1.
    auto* button = new QPushButton(catalog::lookup(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TFrameOnlineGPRS::TFrameOnlineGPRS(const link::Clock& clock, db::DataModule& data, editor::WorkingCopy& copy,
                                   online::ConnectedPanel& panel, QWidget* parent)
    : OnlineFrame(clock, data, copy, panel, parent) {
    auto* form = new QFormLayout(this);
    // Each call appends one read-only row to the form, so the rows follow the call order below.
    const auto field = [form](const char* caption, const char* name) {
        return addReadOnlyField(*form, caption, name);
    };
    product_ = field(catalog::programText("Modelo Produto"), "edtModeloProduto");
    firmware_ = field(catalog::programText("Versão Firmware"), "edtVersaoFirmware");
    input_ = field(catalog::programText("Entrada digital"), "edtEntradaDigital");
    gsmLevel_ = field(catalog::programText("Nível GSM %"), "edtNivelGSM");
    line_ = field(catalog::programText("Linha telefônica"), "edtLinha");
    imei_ = field(catalog::programText("IMEI"), "edtIMEI");
    lineSwitchLamp_ = new Lamp(catalog::lookup("Comutação de linha"), QStringLiteral("lampComutacao"), this);
    pgmLamp_ = new Lamp(QStringLiteral("PGM"), QStringLiteral("lampPGM"), this);
    lineButton_ = switchButton(catalog::programText("Comutar"), "btnComuta", this);
    pgmButton_ = switchButton(catalog::programText("Acionar"), "BtnAcionaPGM", this);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(lineSwitchLamp_);
    lineRow->addWidget(lineButton_);
    auto* pgmRow = new QHBoxLayout;
    pgmRow->addWidget(pgmLamp_);
    pgmRow->addWidget(pgmButton_);
    // The lamp-and-button rows come after the six fields.
    form->addRow(lineRow);
    form->addRow(pgmRow);

    // Each switch sends the opposite of what its lamp shows.
    connect(pgmButton_, &QPushButton::clicked, this, [this] {
        pgmButton_->setEnabled(false);
        // A lit lamp sends 0 and a dark one sends 1.
        const auto value = static_cast<std::uint8_t>(pgmLamp_->lit() ? 0 : 1);
        // The reply code travels with the command, so its answer reaches commandAnswered with it.
        queue({kPgmSwitched, link::activatePgm(model(), value, 0), std::nullopt});
    });
    connect(lineButton_, &QPushButton::clicked, this, [this] {
        lineButton_->setEnabled(false);
        const auto value = static_cast<std::uint8_t>(lineSwitchLamp_->lit() ? 0 : 1);
        queue({kLineSwitched, link::switchLine(value), std::nullopt});
    });
}

void TFrameOnlineGPRS::prepareControls() {
    // Blanks every line edit child, all six fields included.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
    lineSwitchLamp_->setLit(false);
    pgmLamp_->setLit(false);
    // The switches send the opposite of their lamps: not before the first status.
    pgmButton_->setEnabled(false);
    lineButton_->setEnabled(false);
}

void TFrameOnlineGPRS::communicatorStatusReceived(const online::CommunicatorStatus& status) {
    // Any product value other than kCommunicatorProduct shows "Desconhecido".
    if (status.product)
        product_->setText(*status.product == online::kCommunicatorProduct ? QStringLiteral("GPRS 700 MX")
                                                                          : catalog::lookup("Desconhecido"));
    if (status.firmwareText) firmware_->setText(*status.firmwareText);
    // A flag reported Unknown leaves its field as it was.
    if (status.digitalInput != online::Flag::Unknown)
        input_->setText(
            catalog::lookup(status.digitalInput == online::Flag::Set ? "Habilitada" : "Desabilitada"));
    if (status.gsmLevelPercent) gsmLevel_->setText(QString::number(*status.gsmLevelPercent));
    if (status.linePresent != online::Flag::Unknown)
        line_->setText(
            catalog::lookup(status.linePresent == online::Flag::Set ? "Linha presente" : "Linha ausente"));
    if (status.lineSwitchLamp != online::Flag::Unknown)
        lineSwitchLamp_->setLit(status.lineSwitchLamp == online::Flag::Set);
    if (status.pgmLamp != online::Flag::Unknown) pgmLamp_->setLit(status.pgmLamp == online::Flag::Set);
    if (status.imei) imei_->setText(*status.imei);
    // Any status reply, even one with every field unknown, enables both switches.
    pgmButton_->setEnabled(true);
    lineButton_->setEnabled(true);
}

void TFrameOnlineGPRS::commandAnswered(std::uint8_t code) {
    // Other codes leave both buttons as they are.
    if (code == kPgmSwitched) pgmButton_->setEnabled(true);
    if (code == kLineSwitched) lineButton_->setEnabled(true);
}

} // namespace vxp::monitor
