#pragma once
// The "Mensagens" page (TFrameMensagens): the texts a panel's keypads show,
// in one grid per list, downloaded from and uploaded to the connected panel
// and kept as stored copies. A second, read-only instance shows a stored
// copy for comparison and recovery.
//
// The main window opens a client with setModel, setClient, lerMensagens(0),
// iniciaPaginaMensagens, carregaPaginaMensagens and setNamesChanged(false),
// and stores the page with salvarMensagens while namesChanged() holds.
#include "catalog/model_catalog.h"
#include "link/transfer_runner.h"
#include "names/names_record.h"
#include "ui/message_boxes.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vxp::db {
class DataModule;
}

namespace vxp::names {

class TFrameMensagens final : public QWidget {
    Q_OBJECT
  public:
    TFrameMensagens(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent = nullptr);

    // The open client's model; the page starts an empty record of its layout
    // and shows the rows iniciaPaginaMensagens builds until names are loaded.
    void setModel(catalog::ModelCode model);
    void setClient(int clientCode);
    void setTransferRunner(link::RunTransfer run);

    // LerMensagens: stored copy code, 0 = the client's newest. Without a
    // stored copy the record stays as it is and the code becomes 0.
    void lerMensagens(int code);
    // Rows and default texts of the model's grids.
    void iniciaPaginaMensagens();
    // Record -> grids (a record no names were loaded into leaves the default texts).
    void carregaPaginaMensagens();
    // Grids -> record.
    void salvaPaginaMensagens();
    // Stores the page as a new copy; the changed flag stays set, and the
    // operator is told, when it could not be stored.
    void salvarMensagens();

    bool namesChanged() const { return namesChanged_; }
    void setNamesChanged(bool changed);
    int storedCode() const { return storedCode_; }

    // "Baixar mensagens" and "Enviar mensagens", while a panel is connected.
    void setTransferEnabled(bool enabled);
    // The backup view: no editing, no transfers.
    void desabilitaEdicao();
    // Hands a cell still being typed into to its grid (before a save or a transfer).
    void commitPendingEdits();

    // Restores a backup: the other page's record, put in this page's layout,
    // replaces this one and the grids are reloaded. True (and the changed flag
    // set) when the two differed.
    bool copyRecordFrom(const TFrameMensagens& other);

    const NamesRecord& record() const { return record_; }
    QTableWidget& grid(NameList list) const { return *grids_[static_cast<std::size_t>(list)]; }
    QGroupBox& group(NameList list) const { return *groups_[static_cast<std::size_t>(list)]; }
    QGroupBox& keypadMessageGroup() const { return *keypadGroup_; }
    QLineEdit& keypadMessageBox() const { return *keypadMessage_; }
    QPushButton& downloadButton() const { return *download_; }
    QPushButton& uploadButton() const { return *upload_; }

  signals:
    // namesChanged() turned.
    void namesEditStateChanged();

  private:
    void btnBaixarMensagensClick();
    void btnEnviarMensagensClick();
    bool keypadMessageKept() const { return !record_.places().keypadMessage.empty(); }
    QString shownText(NameList list, int row) const;

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    link::RunTransfer run_;
    catalog::ModelCode model_ = 0;
    int client_ = 0;
    NamesRecord record_;
    bool recordLoaded_ = false; // names were read, downloaded, restored or saved into the record
    bool namesChanged_ = false;
    bool editingDisabled_ = false;
    int storedCode_ = 0;

    QGroupBox* messages_;
    std::array<QGroupBox*, kNameLists.size()> groups_{};
    std::array<QTableWidget*, kNameLists.size()> grids_{};
    QGroupBox* keypadGroup_;
    QLineEdit* keypadMessage_;
    QPushButton* download_;
    QPushButton* upload_;
};

} // namespace vxp::names
