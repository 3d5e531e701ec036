/*
 * Builds the dialog that offers a newer version: a message, the current version, the available
 * version shown as a clickable link, and a download button. Clicking either the link or the button
 * accepts the dialog, which tells the caller to start the download. Closing it any other way
 * rejects it.
 */
#include "app/update/update_dialog.h"

#include "catalog/language.h"
#include "ui/dialog_layout.h"

#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace vxp::app {

using catalog::lookup;

namespace {

// A label that looks and acts like a link: underlined with a hand cursor
// while the mouse is over it, and a left click runs `clicked`.
class LinkLabel final : public QLabel {
  public:
    LinkLabel(const QString& text, std::function<void()> clicked, QWidget* parent)
        : QLabel(text, parent), clicked_(std::move(clicked)) {
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void enterEvent(QEnterEvent* event) override {
        setUnderline(true);
        QLabel::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        setUnderline(false);
        QLabel::leaveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The click counts only when the left button is released inside the label, so pressing and
        // then dragging off it cancels, as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) clicked_();
        QLabel::mouseReleaseEvent(event);
    }

  private:
    void setUnderline(bool on) {
        // Changing a copy of the font and setting it back applies the underline to this label
        // alone.
        QFont shown = font();
        shown.setUnderline(on);
        setFont(shown);
    }

    std::function<void()> clicked_;
};

} // namespace

TFormAtualiza::TFormAtualiza(const QString& currentVersion, const QString& availableVersion, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(lookup("Atualização"));

    auto* message = new QLabel(lookup("Existe uma versão disponível para atualização desta aplicação"), this);
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    auto* current = new QLabel(currentVersion, this);
    current->setObjectName(QStringLiteral("current"));
    auto* available = new LinkLabel(
        availableVersion, [this] { accept(); }, this);
    available->setObjectName(QStringLiteral("available"));

    auto* download = ui::dialogButton(this, lookup("&Clique aqui para baixar"), "download");
    // Being the default button, it also answers Enter.
    download->setDefault(true);
    connect(download, &QPushButton::clicked, this, &QDialog::accept);

    auto* versions = new QFormLayout;
    versions->addRow(lookup("Versão atual"), current);
    versions->addRow(lookup("Versão disponível"), available);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addLayout(versions);
    layout->addLayout(ui::buttonRow({}, {download}));
    ui::keepTitleVisible(this);
}

} // namespace vxp::app
