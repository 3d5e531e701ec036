/*
 * Two program-side rigs share SessionRecorder, which keeps every status line, failure, completion
 * and close. CableProgram drives the session engine directly over a 9600 baud serial port.
 * ModemProgram puts a Modem between the port and the engine and starts the engine only when the
 * modem reports a connection. wireSession holds the wiring both rigs use. Members are declared so
 * that each object is built after the ones it takes by reference.
 */
#pragma once
// The program's side of the serial cable and of the modem line, wired as the
// connection dialog wires it (serial port, modem layer, session engine, real
// time and a ticker), and writing down what it shows.
#include "../support/core_application.h"
#include "link/clock.h"
#include "link/modem.h"
#include "link/serial_transport.h"
#include "link/session_engine.h"
#include "link/transfer_plan.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace vxp::sim::testing {

class SessionRecorder : public link::SessionListener {
  public:
    // Status lines carry the "Situação: " prefix, so showed takes only the text after it and
    // matches the whole line exactly.
    bool showed(const char* text) const {
        const QString line = QString::fromUtf8("Situação: ") + QString::fromUtf8(text);
        return std::find(statusLines.begin(), statusLines.end(), line) != statusLines.end();
    }
    // Returns an empty QString when no line has arrived yet.
    QString lastStatus() const { return statusLines.empty() ? QString() : statusLines.back(); }

    void statusChanged(const QString& line) override { statusLines.push_back(line); }
    void progressChanged(std::int64_t, std::int64_t) override {}
    void actionCompleted() override { ++completed; }
    void sessionFailed(link::SessionEnd reason) override { failures.push_back(reason); }
    void showMessage(const link::LinkMessage&) override {}
    void monitoringEnded(bool) override {}
    void linkClosed() override { ++closed; }

    std::vector<QString> statusLines;
    std::vector<link::SessionEnd> failures;
    int completed = 0;
    int closed = 0;
};

// The session's configuration for a model 24 panel with password 123456,
// its transport's bytes and end going to the engine, and a 10 ms ticker.
inline void wireSession(link::SessionConfig& config, link::LinkKind kind, link::Transport& transport,
                        link::SessionEngine& engine, QTimer& ticker, const std::function<void()>& tick) {
    // Model 24 and password 123456 are the same for every rig.
    config.kind = kind;
    config.model = 24;
    config.remotePassword = QStringLiteral("123456");
    QObject::connect(&transport, &link::Transport::bytesReceived,
                     [&engine](const QByteArray& chunk) { engine.onBytesReceived(chunk); });
    QObject::connect(&transport, &link::Transport::closed, [&engine] { engine.onTransportClosed(); });
    // The ticker runs the given tick every 10 ms; it is what lets time-outs in the engine and
    // modem fire.
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, tick);
    ticker.start();
}

class CableProgram final : public SessionRecorder {
  public:
    explicit CableProgram(const QString& device) : port({device, 9600}) {
        // Only the engine is ticked; there is no modem layer on a cable.
        wireSession(config, link::LinkKind::SerialCable, port, engine, ticker, [this] { engine.tick(); });
        // The engine works on the image buffer held by this rig.
        engine.setImages({&image});
    }

    link::SteadyClock clock;
    link::SerialTransport port;
    link::SessionConfig config;
    // A zero-filled buffer sized by configurationImageSize for model 24, the model wireSession
    // sets.
    QByteArray image{link::configurationImageSize(24), '\0'};
    // Declared after clock, port, config and image, so all of them exist when the engine is built.
    link::SessionEngine engine{clock, port, *this};
    QTimer ticker;
};

class ModemProgram final : public SessionRecorder, public link::ModemListener {
  public:
    // The port opens at the modem baud rate; setup enables the modem with the init string ATE0,
    // and the same setup is reused whenever the modem asks to reinitialise.
    explicit ModemProgram(const QString& device) : port({device, link::kModemBaudRate}) {
        setup.enabled = true;
        setup.initString = QStringLiteral("ATE0");
        // The engine's transport is modem.call(), not the port, so session bytes pass through the
        // modem. Each tick runs the modem first and then the engine.
        wireSession(config, link::LinkKind::Modem, modem.call(), engine, ticker, [this] {
            modem.tick();
            engine.tick();
        });
    }

    // True only when the latest reported state is Ready; an earlier Ready followed by another
    // state does not count.
    bool ready() const { return !states.empty() && states.back() == link::ModemStateCode::Ready; }

    // What the dialog does when the session ends for a call back.
    void sessionFailed(link::SessionEnd reason) override {
        SessionRecorder::sessionFailed(reason);
        // A session that ended for a call back tells the modem to expect the incoming call.
        if (reason == link::SessionEnd::CallBack) modem.setCallBackExpected(true);
    }
    // Modem lines go into the same list as session lines, so showed and lastStatus see both.
    void modemStatusChanged(const QString& line) override { statusLines.push_back(line); }
    void modemStateChanged(link::ModemStateCode code) override { states.push_back(code); }
    void modemConnected(bool answeredCallBack) override {
        config.callBackExpected = answeredCallBack;
        // The engine is started only here, once the modem has a connection. For an answered call
        // back, the flag goes into config first and then the engine is asked to answer.
        engine.start(config);
        if (answeredCallBack) engine.requestAction(link::RequestedAction::AnswerCallBack);
    }
    void modemLinkEnded(const QString& reason) override { linkEnds.push_back(reason); }
    // Counts only the rings the modem answered.
    void modemRing(bool, bool answering) override { answeredRings += answering ? 1 : 0; }
    void modemReinitialisationDue() override { modem.initialise(setup); }

    link::SteadyClock clock;
    link::SerialTransport port;
    // Built after clock and port and before the engine, which takes modem.call() as its transport.
    link::Modem modem{clock, port, *this};
    link::ModemSetup setup;
    link::SessionConfig config;
    link::SessionEngine engine{clock, modem.call(), *this};
    QTimer ticker;
    std::vector<link::ModemStateCode> states;
    std::vector<QString> linkEnds;
    int answeredRings = 0;
};

} // namespace vxp::sim::testing
