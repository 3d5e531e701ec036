#pragma once
// A Hayes-style telephone modem on a pseudo-terminal with the panel at the
// far end of the line. In command mode it takes AT command lines (echoing
// them until ATE0) and answers OK or ERROR; ATD dials and, after a short
// delay, answers CONNECT (the simulated panel is then on the line), BUSY or
// NO CARRIER as configured; "+++" after a quiet guard time goes back to
// command mode with the call still up, and ATH hangs up. When the panel hangs
// up, the modem reports NO CARRIER.
//
// A panel set for call back answers the password of a call made to it with
// code 67; once that call is over the modem rings (RING lines) and an ATA
// connects the panel's own call, on which it authenticates normally.
//
// The escape is taken as a Hayes modem takes it: "+++" after a quiet guard
// time, and then a guard time of quiet again; a byte inside that second
// guard time makes the pluses data. Its OK follows the second guard time.
// The quiet is measured on a line clock, so a test can let the guard time
// pass on a manual clock and call tick() instead of waiting for it.
#include "panel_behaviour.h"
#include "panel_memory.h"
#include "pty_pair.h"
#include "serial_panel.h"
#include "sim_counters.h"

#include "link/clock.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

namespace vxp::sim {

struct HayesOptions {
    bool busy = false;                  // every dial answers BUSY
    bool noCarrier = false;             // every dial answers NO CARRIER
    std::optional<int> callBackDelayMs; // the panel calls back; rings start this long after the call
    int ringIntervalMs = 2000;
    int maxRings = 8;
    int guardMs = 200; // quiet time before and after "+++"
    bool panelKeepsLine =
        false;                // the panel's hang-up request leaves the line up: only ATH or ATZ ends the call
    int connectDelayMs = 100; // from the dial or the answer to its result
};

struct HayesCounters {
    std::uint64_t dials = 0;
    std::uint64_t answers = 0;
    std::uint64_t rings = 0;
    std::uint64_t escapes = 0;
    std::uint64_t hangUps = 0;        // calls ended by the program
    std::uint64_t onHookCommands = 0; // ATH, with or without a call up
    std::uint64_t panelHangUps = 0;   // calls ended by the panel

    QJsonObject toJson() const;
};

class HayesModem : public QObject {
    Q_OBJECT
  public:
    enum class Mode {
        Command,    // on hook, taking AT commands
        Connecting, // a dial or an answer waits for its result
        Online,     // bytes go to the panel
        Escaped,    // command mode with the call still up
    };

    // lineClock: the time the guard times are measured on; the modem's own
    // steady clock when null.
    HayesModem(PtyPair& line, PanelConfig panel, PanelMemory& memory, SimCounters& counters,
               HayesOptions options, PanelBehaviour::WallClock clock = {},
               const link::Clock* lineClock = nullptr, QObject* parent = nullptr);
    ~HayesModem() override;

    // Acts on the time passed on the line clock: "+++" whose guard time after
    // has passed in quiet becomes the escape. Runs by itself when the guard
    // time is due in real time.
    void tick();

    Mode mode() const { return mode_; }
    bool ringing() const { return ringing_; }
    const HayesCounters& counters() const { return hayesCounters_; }

  private:
    enum class Result { Ok, Error, Pending };

    void received(const QByteArray& chunk);
    void commandBytes(QByteArrayView bytes);
    void executeLine(const QByteArray& line);
    Result executeCommand(QByteArrayView command);
    Result dial(QByteArrayView dialString);
    Result answer();
    void connectionResult();
    void startCall(bool panelCalling);
    void onlineBytes(QByteArrayView bytes);
    void armGuardTimer();
    std::int64_t quietMs() const;
    void toPanel(QByteArrayView bytes);
    void endCall(bool byPanel);
    void ringTimeout();
    void respond(const char* text);

    PtyPair& line_;
    PanelConfig panelConfig_;
    PanelMemory& memory_;
    SimCounters& counters_;
    HayesOptions options_;
    PanelBehaviour::WallClock clock_;
    link::SteadyClock steadyClock_;
    const link::Clock& lineClock_;
    HayesCounters hayesCounters_;

    std::unique_ptr<PanelBehaviour> behaviour_;
    std::unique_ptr<SerialPanel> panel_;
    Mode mode_ = Mode::Command;
    bool echo_ = true;
    QByteArray commandLine_;
    bool answering_ = false; // the pending connection is an answered call
    QTimer connectTimer_;
    QTimer ringTimer_;
    QTimer guardTimer_;
    int ringsLeft_ = 0;
    bool ringing_ = false;
    std::int64_t lastByteMs_ = 0; // on the line clock
    int plusCount_ = 0;
};

} // namespace vxp::sim
