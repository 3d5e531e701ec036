#pragma once
// TFrameProgramacao: the configuration editor, a pager of the registry's
// pages over one working copy. The large panel's editor,
// TFrameProgramacaoORX600, is this frame over the large panel's rows of the
// registry: its users page, its PGM grid and three pages of its own. The main
// editor edits the current configuration of the open installation; a read-only instance (the backup
// viewer) shows a stored version with the main editor's working copy as its
// reference and marks what differs.
//
// Order of use: the shell gives the working copy, the reference and the
// installation, then iniciaFrame(), lerConfiguracoes(0), carregaPaginas(0),
// clearChangedFlags(). Saving: commitPendingEdits(), then when a flag is set
// salvaPaginas() and, when it passed, salvarConfiguracoes(). On every page
// change of the main window: reiniciaPaginasVersionadas().
#include "editor/core/page_registry.h"
#include "editor/core/working_copy.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QTabWidget;

namespace vxp::db {
class DataModule;
}

namespace vxp::editor {

class CommunicatorAdvancedPage;
class ConfigurationPage;
class CommunicatorGeneralPage;
class PasswordsPage;
class UserPasswordsPage;
class ZonesPage;

class TFrameProgramacao final : public QWidget {
    Q_OBJECT
  public:
    // Shows a validation failure; an information box "Aviso" unless replaced.
    using MessageSink = std::function<void(const QString& message)>;

    TFrameProgramacao(db::DataModule& data, WorkingCopy& copy, const WorkingCopy& reference,
                      QWidget* parent = nullptr);

    void setClient(int client) { client_ = client; }
    void setMessageSink(MessageSink sink) { messageSink_ = std::move(sink); }
    // Shows a failed store; an error box "Erro" unless replaced.
    void setErrorSink(MessageSink sink) { errorSink_ = std::move(sink); }

    // Builds the pages that the registry shows for the copy's model and
    // firmware and the operator's profile; no other page exists, so no other
    // page loads or saves and the bytes of the pages not shown pass through
    // the working copy untouched.
    void iniciaFrame();
    // Loads a stored version (0: the newest) into the image and the working copy.
    void lerConfiguracoes(int version);
    // Rebuilds the image; stores a new version when the configuration
    // changed, the comments when either changed. Clears the flags of what was
    // stored; a failed store is reported to the error sink and keeps its flag
    // (and the working copy), so the edits can still be saved. False then.
    bool salvarConfiguracoes();
    // Page 0: every page, the comments, read-only state, first page shown;
    // 1..21 that page only.
    void carregaPaginas(int page);
    void carregaCoresPaginas();
    // The translated message of the first failure of the checks that guard
    // every save and send: the communicator's remote access, else the
    // password grid of the model (which then moves to a repeated password).
    std::optional<QString> validationProblem();
    // Validates (the password grid, or the communicator's remote access),
    // then copies every page shown into the working copy; false (after
    // showing the message) when validation failed, nothing copied and no
    // flag touched then.
    bool salvaPaginas();
    // Models 52 and 65, when live monitoring flagged a firmware that differs
    // from the stored one: the unsaved edits of the pages go into the working
    // copy, the copy takes the firmware, the pages of the new firmware are
    // made (and those it no longer shows removed), shown and loaded; the flag
    // is cleared. Nothing otherwise.
    void reiniciaPaginasVersionadas(catalog::FirmwareByte firmware, bool& firmwarePagesStale);
    // Makes the pages shown for the copy's model, firmware and the operator's
    // profile (removing any other), then puts them in the pager in order.
    void ajustaAbas();
    void desabilitaEdicao();
    void setMarking(bool on);
    // Closes open cell editors so their values reach the grids.
    void commitPendingEdits();

    bool configurationChanged() const { return configurationChanged_; }
    bool commentsChanged() const { return commentsChanged_; }
    void clearChangedFlags() { setChangedFlags(false, false); }
    // A download makes a new version even when nothing differs.
    void setConfigurationChanged() { setChangedFlags(true, commentsChanged_); }
    bool isReadOnly() const { return readOnly_; }
    int version() const { return version_; }
    // The transfer number of the page shown: 1..21, or 1 for a page without
    // a number of its own ("Comentários", the communicator's pages).
    int currentPageTabIndex() const;
    const QStringList& comments() const { return comments_; }
    const WorkingCopy& workingCopy() const { return copy_; }
    const QByteArray& image() const { return image_; }

    QTabWidget& pager() { return *pager_; }
    // The page when it is shown; nullptr for a page the model, firmware or
    // profile does not show.
    QWidget* page(EditorPageId id) const;
    ZonesPage& zonesPage() { return *zones_; }
    // The password page shown ("Senhas 4P" for 52 and 65); nullptr when the
    // profile does not show one, and on the large panel.
    PasswordsPage* passwordsPage() const;
    // The large panel's "Senhas" (its users); nullptr on other models and
    // when the profile does not show it.
    UserPasswordsPage* usersPage() const { return users_; }
    QPlainTextEdit& commentsMemo() { return *commentsMemo_; }
    CommunicatorGeneralPage& communicatorGeneralPage() { return *communicatorGeneral_; }
    CommunicatorAdvancedPage& communicatorAdvancedPage() { return *communicatorAdvanced_; }

  signals:
    void changed();
    // configurationChanged() or commentsChanged() turned: the window's save
    // button follows this instead of asking.
    void editStateChanged();
    // "Varredura manual do barramento" of "Geral 3" was clicked.
    void manualBusScanChanged(bool on);

  private:
    void setChangedFlags(bool configuration, bool comments);
    // The large panel's users changed: its PGM user grids get a row per user.
    void atualizaPGMUsuarios();
    void markConfigurationChanged();
    void loadComments();
    // The pages shown for the copy and the profile exist, no other.
    void makeShownPages(const std::vector<EditorPageId>& shown);
    QWidget* newPage(EditorPageId id);
    void addSettingsPage(EditorPageId id, ConfigurationPage* page);
    void removePage(EditorPageId id);
    std::vector<EditorPageId> shownPages() const;

    db::DataModule& data_;
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    int client_ = 0;
    int version_ = 0;
    bool configurationChanged_ = false;
    bool commentsChanged_ = false;
    bool readOnly_ = false;
    bool marking_ = false;
    QStringList comments_;
    QByteArray image_;
    MessageSink messageSink_;
    MessageSink errorSink_;

    QTabWidget* pager_;
    // The pages shown, and nothing else.
    std::map<EditorPageId, QWidget*> pages_;
    // Those loaded, saved and coloured alike (every page but the passwords
    // and the comments).
    std::map<EditorPageId, ConfigurationPage*> settingsPages_;
    ZonesPage* zones_ = nullptr;
    PasswordsPage* passwords_ = nullptr;
    UserPasswordsPage* users_ = nullptr;
    QPlainTextEdit* commentsMemo_ = nullptr;
    CommunicatorGeneralPage* communicatorGeneral_ = nullptr;
    CommunicatorAdvancedPage* communicatorAdvanced_ = nullptr;
};

// The large panel's editor: the same frame, its pages chosen by the registry.
using TFrameProgramacaoORX600 = TFrameProgramacao;

} // namespace vxp::editor
