/*
 * Holds the editor's pages as tabs and moves data between them, the working copy and the database.
 * Pages are built for the model, firmware and operator profile; pages_ keeps every page widget,
 * settingsPages_ only the ConfigurationPage ones, while the passwords page and the comments memo
 * are handled beside them. Loading runs iniciaFrame, then carregaPaginas, which reads the copy
 * into the pages; saving runs salvaPaginas, which writes the pages into the copy, then
 * salvarConfiguracoes, which stores the image and comments. configurationChanged_ and
 * commentsChanged_ decide what salvarConfiguracoes stores.
 */
#include "editor/frame/programming_frame.h"

#include "catalog/language.h"
#include "db/configuration_store.h"
#include "db/data_module.h"
#include "editor/communicator/communicator_page.h"
#include "editor/frame/page_factory.h"
#include "editor/geral1/geral1_page.h"
#include "editor/geral3/geral3_page.h"
#include "editor/passwords/passwords_page.h"
#include "editor/pgm_map/pgm_map_page.h"
#include "editor/users/users_page.h"
#include "editor/zones/zones_page.h"
#include "link/transfer_plan.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vxp::editor {

TFrameProgramacao::TFrameProgramacao(db::DataModule& data, WorkingCopy& copy, const WorkingCopy& reference,
                                     QWidget* parent)
    : QWidget(parent), data_(data), copy_(copy), reference_(reference),
      image_(link::configurationImageSize(copy.model()), '\0'), messageSink_([this](const QString& message) {
          QMessageBox::information(this, catalog::lookup("Aviso"), message);
      }),
      errorSink_(
          [this](const QString& message) { QMessageBox::critical(this, catalog::lookup("Erro"), message); }),
      pager_(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pager_);
}

void TFrameProgramacao::iniciaFrame() {
    // Builds pages only on the first call; later changes of the shown set go through ajustaAbas.
    if (pages_.empty()) makeShownPages(shownPages());
}

std::vector<EditorPageId> TFrameProgramacao::shownPages() const {
    return editor::ajustaAbas(copy_.model(), copy_.firmware(), data_.currentOperator().profile);
}

void TFrameProgramacao::makeShownPages(const std::vector<EditorPageId>& shown) {
    std::vector<EditorPageId> gone;
    for (const auto& [id, widget] : pages_)
        if (std::find(shown.begin(), shown.end(), id) == shown.end()) gone.push_back(id);
    for (EditorPageId id : gone)
        removePage(id);
    for (EditorPageId id : shown) {
        if (pages_.contains(id)) continue;
        QWidget* widget = newPage(id);
        widget->setParent(this);
        widget->hide();
        // A page built after desabilitaEdicao or setMarking still gets the frame's current
        // read-only and marking state.
        pages_[id] = widget;
        if (const auto settings = settingsPages_.find(id); settings != settingsPages_.end()) {
            settings->second->setMarking(marking_);
            if (readOnly_) settings->second->setReadOnly();
        }
        if (widget == passwords_) {
            passwords_->setMarking(marking_);
            if (readOnly_) passwords_->setReadOnly();
        }
    }
    // The six-digit box of "Geral 1" reformats the password grid at once.
    const auto geral1 = settingsPages_.find(EditorPageId::Geral1);
    if (geral1 != settingsPages_.end() && passwords_)
        connect(static_cast<Geral1Page*>(geral1->second), &Geral1Page::sixDigitPasswordsClicked, passwords_,
                &PasswordsPage::setSixDigits, Qt::UniqueConnection);
    if (geral1 != settingsPages_.end() && users_)
        connect(static_cast<Geral1Page*>(geral1->second), &Geral1Page::sixDigitPasswordsClicked, users_,
                &UserPasswordsPage::setSixDigits, Qt::UniqueConnection);
}

QWidget* TFrameProgramacao::newPage(EditorPageId id) {
    switch (id) {
    case EditorPageId::Zonas:
        zones_ = new ZonesPage(copy_, reference_);
        addSettingsPage(id, zones_);
        return zones_;
    case EditorPageId::Senhas:
        // On the large panel "Senhas" is the users page; otherwise it falls through to the plain
        // passwords page.
        if (catalog::isLargePanel(copy_.model())) {
            users_ = new UserPasswordsPage(copy_, reference_);
            addSettingsPage(id, users_);
            connect(users_, &UserPasswordsPage::usersChanged, this, &TFrameProgramacao::atualizaPGMUsuarios);
            return users_;
        }
        [[fallthrough]];
    case EditorPageId::Senhas4P:
        passwords_ = new PasswordsPage(copy_, reference_);
        // The passwords page is not in settingsPages_, so it gets its own change connection.
        connect(passwords_, &PasswordsPage::changed, this, &TFrameProgramacao::markConfigurationChanged);
        return passwords_;
    case EditorPageId::CommunicatorGeral:
        communicatorGeneral_ = new CommunicatorGeneralPage(copy_, reference_);
        addSettingsPage(id, communicatorGeneral_);
        return communicatorGeneral_;
    case EditorPageId::CommunicatorAvancado:
        communicatorAdvanced_ = new CommunicatorAdvancedPage(copy_, reference_, data_.settingsFile());
        addSettingsPage(id, communicatorAdvanced_);
        connect(communicatorAdvanced_, &CommunicatorAdvancedPage::problem, this,
                [this](const QString& message) { messageSink_(message); });
        return communicatorAdvanced_;
    case EditorPageId::Comentarios:
        commentsMemo_ = new QPlainTextEdit;
        commentsMemo_->setReadOnly(readOnly_);
        connect(commentsMemo_, &QPlainTextEdit::textChanged, this, [this] {
            // Marks only the comments; the configuration flag keeps its value.
            setChangedFlags(configurationChanged_, true);
            emit changed();
        });
        return commentsMemo_;
    default: {
        // Every identity that gives nullptr is handled by a case above, so the default branch
        // always gets a page.
        ConfigurationPage* settings = createConfigurationPage(id, copy_, reference_);
        addSettingsPage(id, settings);
        if (auto* geral3 = qobject_cast<Geral3Page*>(settings))
            connect(geral3, &Geral3Page::manualBusScanChanged, this,
                    &TFrameProgramacao::manualBusScanChanged);
        return settings;
    }
    }
}

void TFrameProgramacao::addSettingsPage(EditorPageId id, ConfigurationPage* page) {
    settingsPages_[id] = page;
    connect(page, &ConfigurationPage::changed, this, &TFrameProgramacao::markConfigurationChanged);
}

void TFrameProgramacao::removePage(EditorPageId id) {
    QWidget* widget = pages_.at(id);
    pager_->removeTab(pager_->indexOf(widget));
    settingsPages_.erase(id);
    pages_.erase(id);
    // Cleared so later checks skip a deleted page.
    if (widget == passwords_) passwords_ = nullptr;
    if (widget == users_) users_ = nullptr;
    delete widget;
}

QWidget* TFrameProgramacao::page(EditorPageId id) const {
    const auto found = pages_.find(id);
    return found == pages_.end() ? nullptr : found->second;
}

PasswordsPage* TFrameProgramacao::passwordsPage() const {
    return passwords_;
}

void TFrameProgramacao::setChangedFlags(bool configuration, bool comments) {
    // Emits editStateChanged only when a flag actually changes.
    if (configuration == configurationChanged_ && comments == commentsChanged_) return;
    configurationChanged_ = configuration;
    commentsChanged_ = comments;
    emit editStateChanged();
}

void TFrameProgramacao::atualizaPGMUsuarios() {
    const auto grids = settingsPages_.find(EditorPageId::PgmUsuario);
    if (grids != settingsPages_.end() && users_ != nullptr)
        static_cast<UserPgmPage*>(grids->second)->atualizaPGMUsuarios(users_->userTitles());
}

void TFrameProgramacao::markConfigurationChanged() {
    setChangedFlags(true, commentsChanged_);
    emit changed();
}

void TFrameProgramacao::lerConfiguracoes(int version) {
    // Reset first, so a missing stored version leaves a zeroed image and version 0, and the copy
    // is not extracted.
    image_ = QByteArray(link::configurationImageSize(copy_.model()), '\0');
    const db::StoredConfiguration stored = db::lerConfiguracoes(data_, client_, version);
    if (stored.version > 0) {
        image_ = imageFromBlob(copy_.model(), stored.image);
        copy_.extractFrom(image_);
    }
    version_ = stored.version;
    comments_ = version_ > 0 ? db::lerComentarios(data_, version_) : QStringList();
}

bool TFrameProgramacao::salvarConfiguracoes() {
    // The image is rebuilt on every save, even when only the comments are stored.
    image_ = copy_.rebuildImage();
    bool newVersion = false;
    if (configurationChanged_) {
        const db::SaveOutcome stored = db::salvarConfiguracoes(data_, client_, image_);
        if (!stored.saved) {
            errorSink_(stored.message);
            return false;
        }
        // The code returned by the store becomes the current version, so new comments attach to
        // it.
        version_ = stored.code;
        newVersion = true;
        setChangedFlags(false, commentsChanged_);
    }
    if ((newVersion || commentsChanged_) && version_ > 0) {
        // A new configuration version always rewrites the comments under it.
        if (const db::SaveOutcome stored =
                db::salvarComentarios(data_, client_, version_, newVersion, comments_);
            !stored.saved) {
            // The configuration may already be stored; only the comments stay marked as changed.
            setChangedFlags(configurationChanged_, true);
            errorSink_(stored.message);
            return false;
        }
    }
    setChangedFlags(configurationChanged_, false);
    return true;
}

void TFrameProgramacao::ajustaAbas() {
    const std::vector<EditorPageId> shown = shownPages();
    makeShownPages(shown);
    // The zones page is reloaded here because the shown set may have changed.
    if (zones_ != nullptr && pages_.contains(EditorPageId::Zonas)) zones_->load();
    // clear() removes the tabs but not their widgets, which are added back in the shown order.
    pager_->clear();
    for (EditorPageId id : shown)
        pager_->addTab(pages_.at(id), pageTabText(id, copy_.model()));
}

void TFrameProgramacao::loadComments() {
    const QSignalBlocker block(commentsMemo_);
    commentsMemo_->setPlainText(comments_.join(u'\n'));
}

void TFrameProgramacao::carregaPaginas(int page) {
    if (page == kAllPages) {
        ajustaAbas();
        // The passwords page loads on its own because it is not in settingsPages_.
        if (passwords_ != nullptr) passwords_->load();
        for (const auto& [id, settings] : settingsPages_)
            settings->load();
        loadComments();
        if (readOnly_) desabilitaEdicao();
        pager_->setCurrentIndex(0);
        return;
    }
    const EditorPage* loaded = pageByNumber(page);
    // An unknown page number is ignored.
    if (loaded == nullptr) return;
    if (const auto found = settingsPages_.find(loaded->id); found != settingsPages_.end())
        found->second->load();
    // Reloads the passwords page only when it is the page of this number.
    if (passwords_ != nullptr && this->page(loaded->id) == passwords_) passwords_->load();
}

void TFrameProgramacao::carregaCoresPaginas() {
    for (const auto& [id, settings] : settingsPages_)
        settings->loadColours();
}

std::optional<QString> TFrameProgramacao::validationProblem() {
    if (catalog::isCommunicator(copy_.model()))
        return communicatorAccessProblem({communicatorAdvanced_->password(),
                                          communicatorAdvanced_->confirmation(),
                                          communicatorGeneral_->account()});
    // The users page, when present, takes the place of the passwords check.
    if (users_ != nullptr) return users_->validationProblem();
    if (passwords_ == nullptr) return std::nullopt;
    if (const std::optional<PasswordProblem> problem = passwords_->check())
        return passwordProblemMessage(*problem);
    return std::nullopt;
}

bool TFrameProgramacao::salvaPaginas() {
    // The check runs before any page writes, so a problem leaves the copy untouched.
    if (const std::optional<QString> problem = validationProblem()) {
        messageSink_(*problem);
        return false;
    }
    for (const auto& [id, settings] : settingsPages_)
        settings->save();
    if (passwords_ != nullptr) passwords_->save();
    const QString memo = commentsMemo_->toPlainText();
    // An empty memo gives no lines instead of one empty line.
    comments_ = memo.isEmpty() ? QStringList() : memo.split(u'\n');
    return true;
}

void TFrameProgramacao::reiniciaPaginasVersionadas(catalog::FirmwareByte firmware, bool& firmwarePagesStale) {
    // Runs once per stale mark and only for extended-bus models.
    if (!firmwarePagesStale || !catalog::isExtendedBus(copy_.model())) return;
    firmwarePagesStale = false;
    // Reloading would drop what was typed and not yet saved into the copy.
    if (configurationChanged_) {
        for (const auto& [id, settings] : settingsPages_) {
            settings->commitPendingEdit();
            settings->save();
        }
        if (passwords_ != nullptr) {
            passwords_->commitPendingEdit();
            passwords_->save();
        }
    }
    QWidget* shown = pager_->currentWidget();
    copy_.setFirmware(firmware);
    for (const auto& [id, settings] : settingsPages_)
        settings->firmwareChanged();
    // A copy of the map, so pages created by ajustaAbas can be found and loaded.
    const auto before = settingsPages_;
    ajustaAbas();
    for (const auto& [id, settings] : settingsPages_)
        if (!before.contains(id)) settings->load();
    // Returns to the tab that was open, if that page still exists.
    if (const int index = pager_->indexOf(shown); index >= 0) pager_->setCurrentIndex(index);
}

int TFrameProgramacao::currentPageTabIndex() const {
    const QWidget* shown = pager_->currentWidget();
    for (const auto& [id, widget] : pages_)
        if (widget == shown) return transferNumber(id);
    return 1; // no page shown yet: as for a page without a number
}

void TFrameProgramacao::desabilitaEdicao() {
    // Remembered so that pages built later by makeShownPages are also read-only.
    readOnly_ = true;
    for (const auto& [id, settings] : settingsPages_)
        settings->setReadOnly();
    if (passwords_ != nullptr) passwords_->setReadOnly();
    commentsMemo_->setReadOnly(true);
}

void TFrameProgramacao::setMarking(bool on) {
    // Remembered so that pages built later by makeShownPages get the same marking.
    marking_ = on;
    for (const auto& [id, settings] : settingsPages_)
        settings->setMarking(on);
    if (passwords_ != nullptr) passwords_->setMarking(on);
}

void TFrameProgramacao::commitPendingEdits() {
    for (const auto& [id, settings] : settingsPages_)
        settings->commitPendingEdit();
    if (passwords_ != nullptr) passwords_->commitPendingEdit();
}

} // namespace vxp::editor
