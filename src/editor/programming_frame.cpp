#include "editor/programming_frame.h"

#include "catalog/language.h"
#include "db/configuration_store.h"
#include "db/data_module.h"
#include "editor/communicator_page.h"
#include "editor/passwords_page.h"
#include "editor/zones_page.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

constexpr int kImageSize = kEditorAddressSpace;

bool usesFourPartitionPasswords(catalog::ModelCode model) {
    const PasswordLayout layout = passwordLayout(model);
    return layout == PasswordLayout::Model52 || layout == PasswordLayout::Model65;
}

} // namespace

TFrameProgramacao::TFrameProgramacao(db::DataModule& data, WorkingCopy& copy, const WorkingCopy& reference,
                                     QWidget* parent)
    : QWidget(parent), data_(data), copy_(copy), reference_(reference), image_(kImageSize, '\0'),
      messageSink_([this](const QString& message) {
          QMessageBox::information(this, catalog::lookup("Aviso"), message);
      }),
      pager_(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pager_);
}

void TFrameProgramacao::iniciaFrame() {
    if (!pages_.empty()) return;
    for (const EditorPage& page : editorPages()) {
        QWidget* widget = nullptr;
        switch (page.id) {
        case EditorPageId::Zonas:
            widget = zones_ = new ZonesPage(copy_, reference_);
            connect(zones_, &ZonesPage::changed, this, &TFrameProgramacao::markConfigurationChanged);
            break;
        case EditorPageId::Senhas:
        case EditorPageId::Senhas4P: {
            auto* passwords = new PasswordsPage(copy_, reference_);
            (page.id == EditorPageId::Senhas ? passwords_ : passwords4P_) = passwords;
            connect(passwords, &PasswordsPage::changed, this, &TFrameProgramacao::markConfigurationChanged);
            widget = passwords;
            break;
        }
        case EditorPageId::CommunicatorGeral:
            widget = communicatorGeneral_ = new CommunicatorGeneralPage(copy_, reference_);
            connect(communicatorGeneral_, &CommunicatorGeneralPage::changed, this,
                    &TFrameProgramacao::markConfigurationChanged);
            break;
        case EditorPageId::CommunicatorAvancado:
            widget = communicatorAdvanced_ = new CommunicatorAdvancedPage(copy_, reference_);
            connect(communicatorAdvanced_, &CommunicatorAdvancedPage::changed, this,
                    &TFrameProgramacao::markConfigurationChanged);
            connect(communicatorAdvanced_, &CommunicatorAdvancedPage::problem, this,
                    [this](const QString& message) { messageSink_(message); });
            break;
        case EditorPageId::Comentarios:
            widget = commentsMemo_ = new QPlainTextEdit;
            connect(commentsMemo_, &QPlainTextEdit::textChanged, this, [this] {
                commentsChanged_ = true;
                emit changed();
            });
            break;
        default: widget = new QWidget; break;
        }
        widget->setParent(this);
        widget->hide();
        pages_[page.id] = widget;
    }
}

PasswordsPage& TFrameProgramacao::passwordsPage() {
    return usesFourPartitionPasswords(copy_.model()) ? *passwords4P_ : *passwords_;
}

// The communicator's memory at the zone addresses means other things.
bool TFrameProgramacao::hasZonePage() const {
    return catalog::isMainFamily(copy_.model());
}

void TFrameProgramacao::markConfigurationChanged() {
    configurationChanged_ = true;
    emit changed();
}

void TFrameProgramacao::lerConfiguracoes(int version) {
    image_ = QByteArray(kImageSize, '\0');
    const db::StoredConfiguration stored = db::lerConfiguracoes(data_, client_, version);
    if (stored.version > 0) {
        image_ = imageFromBlob(copy_.model(), stored.image);
        copy_.extractFrom(image_);
    }
    version_ = stored.version;
    comments_ = version_ > 0 ? db::lerComentarios(data_, version_) : QStringList();
}

void TFrameProgramacao::salvarConfiguracoes() {
    image_ = copy_.rebuildImage();
    bool newVersion = false;
    if (configurationChanged_) {
        if (const int stored = db::salvarConfiguracoes(data_, client_, image_); stored > 0) {
            version_ = stored;
            newVersion = true;
        }
    }
    if ((newVersion || commentsChanged_) && version_ > 0)
        db::salvarComentarios(data_, client_, version_, newVersion, comments_);
    clearChangedFlags();
}

void TFrameProgramacao::ajustaAbas() {
    if (hasZonePage()) zones_->load();
    pager_->clear();
    for (EditorPageId id : editor::ajustaAbas(copy_.model(), copy_.firmware(), data_.currentOperator().profile))
        pager_->addTab(pages_.at(id), editorPage(id).tabText());
}

void TFrameProgramacao::loadComments() {
    const QSignalBlocker block(commentsMemo_);
    commentsMemo_->setPlainText(comments_.join(u'\n'));
}

void TFrameProgramacao::carregaPaginas(int page) {
    if (page == kAllPages) {
        ajustaAbas();
        if (passwordLayout(copy_.model()) != PasswordLayout::None) passwordsPage().load();
        if (catalog::isCommunicator(copy_.model())) {
            communicatorGeneral_->load();
            communicatorAdvanced_->load();
        }
        loadComments();
        if (readOnly_) desabilitaEdicao();
        pager_->setCurrentIndex(0);
        return;
    }
    const EditorPage* loaded = pageByNumber(page);
    if (loaded == nullptr) return;
    if (loaded->id == EditorPageId::Zonas && hasZonePage()) zones_->load();
    if (loaded->id == EditorPageId::Senhas || loaded->id == EditorPageId::Senhas4P) passwordsPage().load();
}

void TFrameProgramacao::carregaCoresPaginas() {
    if (hasZonePage()) zones_->loadColours();
    communicatorGeneral_->loadColours();
    communicatorAdvanced_->loadColours();
}

std::optional<QString> TFrameProgramacao::validationProblem() {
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
    if (const std::optional<QString> problem = validationProblem()) {
        messageSink_(*problem);
        return false;
    }
    if (hasZonePage()) zones_->save();
    if (passwordLayout(copy_.model()) != PasswordLayout::None) passwordsPage().save();
    const QString memo = commentsMemo_->toPlainText();
    comments_ = memo.isEmpty() ? QStringList() : memo.split(u'\n');
    // The communicator's pages are written last, so 0..270 hold what they show.
    if (catalog::isCommunicator(copy_.model())) {
        communicatorGeneral_->save();
        communicatorAdvanced_->save();
    }
    return true;
}

void TFrameProgramacao::reiniciaPaginasVersionadas(catalog::FirmwareByte firmware, bool& firmwarePagesStale) {
    if (!firmwarePagesStale || !catalog::isExtendedBus(copy_.model())) return;
    firmwarePagesStale = false;
    // Reloading would drop what was typed and not yet saved into the copy.
    if (configurationChanged_) {
        zones_->commitPendingEdit();
        zones_->save();
    }
    QWidget* shown = pager_->currentWidget();
    copy_.setFirmware(firmware);
    ajustaAbas();
    if (const int index = pager_->indexOf(shown); index >= 0) pager_->setCurrentIndex(index);
}

int TFrameProgramacao::currentPageTabIndex() const {
    const QWidget* shown = pager_->currentWidget();
    for (const auto& [id, widget] : pages_)
        if (widget == shown) return transferNumber(id);
    return 1; // no page shown yet: as for a page without a number
}

void TFrameProgramacao::desabilitaEdicao() {
    readOnly_ = true;
    for (const auto& [id, widget] : pages_) {
        if (id == EditorPageId::Zonas || id == EditorPageId::Senhas || id == EditorPageId::Senhas4P
            || id == EditorPageId::Comentarios)
            continue;
        widget->setEnabled(false);
    }
    zones_->setReadOnly();
    passwords_->setReadOnly();
    passwords4P_->setReadOnly();
    commentsMemo_->setReadOnly(true);
}

void TFrameProgramacao::setMarking(bool on) {
    if (hasZonePage()) zones_->setMarking(on);
    communicatorGeneral_->setMarking(on);
    communicatorAdvanced_->setMarking(on);
    passwords_->setMarking(on);
    passwords4P_->setMarking(on);
}

void TFrameProgramacao::commitPendingEdits() {
    zones_->commitPendingEdit();
    passwords_->commitPendingEdit();
    passwords4P_->commitPendingEdit();
}

} // namespace vxp::editor
