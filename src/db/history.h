#pragma once
// The activity history: who did what and when. Recording never reports a
// failure: a history row that cannot be written never stops the operation
// that records it.
#include <QString>

namespace vxp::db {

class DataModule;

// HST_EVENTO codes. Codes up to kLastProgramRecordEvent concern the program's
// own records and are stored without a client.
enum class HistoryEvent : int {
    Login = 1,
    Logout = 2,
    ClientInserted = 16,
    ClientRemoved = 17,
    ClientChanged = 18,
    OperatorInserted = 32,
    OperatorRemoved = 33,
    OperatorChanged = 34,
    ClientConnected = 48,
    ClientDisconnected = 49,
    ConfigurationSent = 64,
    ConfigurationReceived = 66,
    ConfigurationChanged = 67,
    BackupRestored = 68,
    NamesChanged = 70,
    NamesRestored = 71,
    EventsReceived = 72,
    NamesReceived = 73,
    NamesSent = 74,
    ClockChanged = 75,
    UploadVerificationFailed = 76, // the panel did not give back what an upload wrote
    ArmedFull = 80,
    ArmedNight = 81,
    ArmedPartitionA = 82,
    ArmedPartitionB = 83,
    ArmedPartitionAB = 84,
    DisarmedFull = 85,
    DisarmedNight = 86,
    DisarmedPartitionA = 87,
    DisarmedPartitionB = 88,
    DisarmedPartitionAB = 89,
    TriggersCleared = 90,
    ZoneBypassed = 91,
    DevicesReceived = 92,
    DevicesSent = 93,
    BackupRemoved = 94,
    // The operator's answer to the unsaved edits of a client being closed.
    EditsSavedOnClose = 96,
    EditsDiscarded = 97,
    // "Relatório" of the configuration being edited (item: its version).
    ReportExported = 98,
    ReportPrinted = 99,
    // "Diferenças" of a stored version (item: the stored version).
    DifferencesShown = 100,
};
inline constexpr int kLastProgramRecordEvent = 34;

// DEL_OCORRENCIA of a deleted-item record.
enum class DeletedItem : int { Client = 17, Operator = 33 };

// One row of HISTORICO (RegistraHistorico): now, the operator logged in, the
// open client (0 for the program's own records), the event and its item.
void registraHistorico(DataModule& data, HistoryEvent event, int itemCode);

// Keeps the description of a deleted client or the name of a deleted
// operator (RegistraItemRemovido), so that old history rows can still name it.
void registraItemRemovido(DataModule& data, DeletedItem kind, int itemCode, const QString& description);

// The operator's name, or the name kept when it was deleted; empty for code 0
// and on failure.
QString operatorName(DataModule& data, int code);
// The client's customer name, or the description kept when it was deleted;
// empty for code 0 and on failure.
QString clientName(DataModule& data, int code);

} // namespace vxp::db
