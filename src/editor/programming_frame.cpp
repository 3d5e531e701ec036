/*
 * Builds the editor's tab pages once, then loads, checks, saves and recolours them over one
 * working copy, and reads and stores configuration versions and their comments through the
 * database module. ConfigurationPage pages are kept in settingsPages_ and handled as a group,
 * filtered by handles() for the current model; the two password pages and the comments memo are
 * handled separately. Their change signals set configurationChanged_ or commentsChanged_ and raise
 * changed(). salvarConfiguracoes() uses these flags to decide whether to write a new version,
 * comments or both. iniciaFrame() must run before the page methods, which dereference the pointers
 * it sets.
 */
#include "editor/programming_frame.h"

#include "catalog/language.h"
#include "db/configuration_store.h"
#include "db/data_module.h"
#include "editor/communicator_page.h"
#include "editor/geral1_page.h"
#include "editor/page_factory.h"
#include "editor/passwords_page.h"
#include "editor/zones_page.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

// The image has the size of the editor's address space.
constexpr int kImageSize = kEditorAddressSpace;

// Models with the Model52 or Model65 layout use the four-partition page; all others use Senhas.
bool usesFourPartitionPasswords(catalog::ModelCode model) {
    const PasswordLayout layout = passwordLayout(model);
    return layout == PasswordLayout::Model52 || layout == PasswordLayout::Model65;
}

} // namespace

TFrameProgramacao::TFrameProgramacao(db::DataModule& data, WorkingCopy& copy, const WorkingCopy& reference,
                                     QWidget* parent)
    : QWidget(parent), data_(data), copy_(copy), reference_(reference), image_(kImageSize, '\0'),
      messageSink_([this](const QString& message) {
          // Validation problems and communicator problems are shown through this sink, as
          // information boxes.
          QMessageBox::information(this, catalog::lookup("Aviso"), message);
      }),
      pager_(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pager_);
}

void TFrameProgramacao::iniciaFrame() {
    // A second call does nothing, so the pages are built only once.
    if (!pages_.empty()) return;
    for (const EditorPage& page : editorPages()) {
        QWidget* widget = nullptr;
        switch (page.id) {
        case EditorPageId::Zonas:
            widget = zones_ = new ZonesPage(copy_, reference_);
            addSettingsPage(page.id, zones_);
            break;
        case EditorPageId::Senhas:
        // Password pages are not in settingsPages_, so the group loops skip them; their changed()
        // is connected here instead.
        case EditorPageId::Senhas4P: {
            auto* passwords = new PasswordsPage(copy_, reference_);
            (page.id == EditorPageId::Senhas ? passwords_ : passwords4P_) = passwords;
            connect(passwords, &PasswordsPage::changed, this, &TFrameProgramacao::markConfigurationChanged);
            widget = passwords;
            break;
        }
        case EditorPageId::CommunicatorGeral:
            widget = communicatorGeneral_ = new CommunicatorGeneralPage(copy_, reference_);
            addSettingsPage(page.id, communicatorGeneral_);
            break;
        case EditorPageId::CommunicatorAvancado:
            widget = communicatorAdvanced_ = new CommunicatorAdvancedPage(copy_, reference_);
            addSettingsPage(page.id, communicatorAdvanced_);
            connect(communicatorAdvanced_, &CommunicatorAdvancedPage::problem, this,
                    [this](const QString& message) { messageSink_(message); });
            break;
        case EditorPageId::Comentarios:
            widget = commentsMemo_ = new QPlainTextEdit;
            // Comment edits set commentsChanged_ rather than configurationChanged_, so on their
            // own they do not store a new image version.
            connect(commentsMemo_, &QPlainTextEdit::textChanged, this, [this] {
                commentsChanged_ = true;
                emit changed();
            });
            break;
        default:
            // When the factory has no page for an id, an empty widget takes its place, so pages_
            // still gets an entry for that id.
            if (ConfigurationPage* settings = createConfigurationPage(page.id, copy_, reference_)) {
                addSettingsPage(page.id, settings);
                widget = settings;
            } else {
                widget = new QWidget;
            }
            break;
        }
        // Each page belongs to the frame and stays hidden until it is added as a tab.
        widget->setParent(this);
        widget->hide();
        pages_[page.id] = widget;
    }
    // settingsPages_.at() throws if no Geral1 page was built.
    for (PasswordsPage* passwords : {passwords_, passwords4P_})
        connect(static_cast<Geral1Page*>(settingsPages_.at(EditorPageId::Geral1)),
                &Geral1Page::sixDigitPasswordsClicked, passwords, &PasswordsPage::setSixDigits);
}

void TFrameProgramacao::addSettingsPage(EditorPageId id, ConfigurationPage* page) {
    // Registers the page for the group loops and for change marking.
    settingsPages_[id] = page;
    connect(page, &ConfigurationPage::changed, this, &TFrameProgramacao::markConfigurationChanged);
}

bool TFrameProgramacao::handles(EditorPageId id) const {
    // Communicator pages apply only to communicator models; every other page applies only to the
    // main family.
    const bool communicatorPage = id == EditorPageId::CommunicatorGeral || id == EditorPageId::CommunicatorAvancado;
    return communicatorPage ? catalog::isCommunicator(copy_.model()) : catalog::isMainFamily(copy_.model());
}

PasswordsPage& TFrameProgramacao::passwordsPage() {
    return usesFourPartitionPasswords(copy_.model()) ? *passwords4P_ : *passwords_;
}

void TFrameProgramacao::markConfigurationChanged() {
    configurationChanged_ = true;
    emit changed();
}

void TFrameProgramacao::lerConfiguracoes(int version) {
    // The image is zeroed first. When no stored version is found (version 0 or less), the copy
    // keeps its contents.
    image_ = QByteArray(kImageSize, '\0');
    const db::StoredConfiguration stored = db::lerConfiguracoes(data_, client_, version);
    if (stored.version > 0) {
        image_ = imageFromBlob(copy_.model(), stored.image);
        copy_.extractFrom(image_);
    }
    version_ = stored.version;
    // Comments are read only for a version that was actually stored.
    comments_ = version_ > 0 ? db::lerComentarios(data_, version_) : QStringList();
}

void TFrameProgramacao::salvarConfiguracoes() {
    // The image is rebuilt from the copy even when nothing is written.
    image_ = copy_.rebuildImage();
    bool newVersion = false;
    if (configurationChanged_) {
        // A result of 0 or less means no version was stored, and version_ stays unchanged.
        if (const int stored = db::salvarConfiguracoes(data_, client_, image_); stored > 0) {
            version_ = stored;
            newVersion = true;
        }
    }
    // Comments are written for a new version or after comment edits alone, and only once some
    // version exists.
    if ((newVersion || commentsChanged_) && version_ > 0)
        db::salvarComentarios(data_, client_, version_, newVersion, comments_);
    clearChangedFlags();
}

void TFrameProgramacao::ajustaAbas() {
    if (handles(EditorPageId::Zonas)) zones_->load();
    pager_->clear();
    // The tabs depend on the model, the firmware and the operator's profile. pages_.at() throws
    // for an id that has no page.
    for (EditorPageId id : editor::ajustaAbas(copy_.model(), copy_.firmware(), data_.currentOperator().profile))
        pager_->addTab(pages_.at(id), pageTabText(id, copy_.model()));
}

void TFrameProgramacao::loadComments() {
    // The blocker keeps filling the memo from marking the comments as changed.
    const QSignalBlocker block(commentsMemo_);
    commentsMemo_->setPlainText(comments_.join(u'\n'));
}

void TFrameProgramacao::carregaPaginas(int page) {
    // kAllPages reloads every page and returns to the first tab; any other value reloads the
    // single page with that number.
    if (page == kAllPages) {
        ajustaAbas();
        if (passwordLayout(copy_.model()) != PasswordLayout::None) passwordsPage().load();
        for (const auto& [id, settings] : settingsPages_)
            if (handles(id)) settings->load();
        loadComments();
        // Read-only mode is applied again after loading.
        if (readOnly_) desabilitaEdicao();
        pager_->setCurrentIndex(0);
        return;
    }
    const EditorPage* loaded = pageByNumber(page);
    if (loaded == nullptr) return;
    // A page is reloaded only if it is a settings page that applies to this model.
    if (const auto found = settingsPages_.find(loaded->id); found != settingsPages_.end() && handles(loaded->id))
        found->second->load();
    if (loaded->id == EditorPageId::Senhas || loaded->id == EditorPageId::Senhas4P) passwordsPage().load();
}

void TFrameProgramacao::carregaCoresPaginas() {
    for (const auto& [id, settings] : settingsPages_)
        if (handles(id)) settings->loadColours();
}

std::optional<QString> TFrameProgramacao::validationProblem() {
    // For communicator models only the access fields are checked; the password pages are not.
    if (catalog::isCommunicator(copy_.model()))
        return communicatorAccessProblem({communicatorAdvanced_->password(),
                                          communicatorAdvanced_->confirmation(),
                                          communicatorGeneral_->account()});
    if (passwordLayout(copy_.model()) == PasswordLayout::None) return std::nullopt;
    if (const std::optional<PasswordProblem> problem = passwordsPage().check())
        return passwordProblemMessage(*problem);
    return std::nullopt;
}

bool TFrameProgramacao::salvaPaginas() {
    // When a problem is found, nothing is saved: the message is shown and false is returned.
    if (const std::optional<QString> problem = validationProblem()) {
        messageSink_(*problem);
        return false;
    }
    for (const auto& [id, settings] : settingsPages_)
        if (handles(id)) settings->save();
    if (passwordLayout(copy_.model()) != PasswordLayout::None) passwordsPage().save();
    const QString memo = commentsMemo_->toPlainText();
    // An empty memo gives no comments, rather than one empty line.
    comments_ = memo.isEmpty() ? QStringList() : memo.split(u'\n');
    return true;
}

void TFrameProgramacao::reiniciaPaginasVersionadas(catalog::FirmwareByte firmware, bool& firmwarePagesStale) {
    // Runs only for extended-bus models whose firmware pages are stale. The flag is reset so one
    // firmware change leads to one rebuild.
    if (!firmwarePagesStale || !catalog::isExtendedBus(copy_.model())) return;
    firmwarePagesStale = false;
    // Reloading would drop what was typed and not yet saved into the copy.
    if (configurationChanged_) {
        // Each handled page first commits and saves its edits, before firmwareChanged() resets the
        // pages.
        for (const auto& [id, settings] : settingsPages_) {
            if (!handles(id)) continue;
            settings->commitPendingEdit();
            settings->save();
        }
    }
    // The shown page is remembered so the same tab is selected again after the rebuild, if it is
    // still present.
    QWidget* shown = pager_->currentWidget();
    copy_.setFirmware(firmware);
    for (const auto& [id, settings] : settingsPages_)
        if (handles(id)) settings->firmwareChanged();
    ajustaAbas();
    if (const int index = pager_->indexOf(shown); index >= 0) pager_->setCurrentIndex(index);
}

int TFrameProgramacao::currentPageTabIndex() const {
    const QWidget* shown = pager_->currentWidget();
    // Gives the transfer number of the page whose widget is shown.
    for (const auto& [id, widget] : pages_)
        if (widget == shown) return transferNumber(id);
    return 1; // no page shown yet: as for a page without a number
}

void TFrameProgramacao::desabilitaEdicao() {
    readOnly_ = true;
    for (const auto& [id, widget] : pages_) {
        // These pages get their own read-only mode below; every other page is disabled entirely.
        if (settingsPages_.contains(id) || id == EditorPageId::Senhas || id == EditorPageId::Senhas4P
            || id == EditorPageId::Comentarios)
            continue;
        widget->setEnabled(false);
    }
    for (const auto& [id, settings] : settingsPages_) settings->setReadOnly();
    // Both password pages are set read-only, whatever the model.
    passwords_->setReadOnly();
    passwords4P_->setReadOnly();
    commentsMemo_->setReadOnly(true);
}

void TFrameProgramacao::setMarking(bool on) {
    for (const auto& [id, settings] : settingsPages_)
        if (handles(id)) settings->setMarking(on);
    passwords_->setMarking(on);
    passwords4P_->setMarking(on);
}

void TFrameProgramacao::commitPendingEdits() {
    // Every settings page commits its open edit, whether it applies to the model or not.
    for (const auto& [id, settings] : settingsPages_) settings->commitPendingEdit();
    passwords_->commitPendingEdit();
    passwords4P_->commitPendingEdit();
}

} // namespace vxp::editor
