#pragma once
// The open client's pages in the main window's tabs, and its name above
// them. Each page is a holder made once with the window; the frames of a
// client are placed into the holders and go with the client. A page the
// client or the operator has no use for is hidden, never removed; the tabs
// show while any page is shown.
class QLineEdit;
class QString;
class QTabWidget;
class QWidget;

namespace vxp::shell {

struct ClientPages {
    // The widgets are the parent's until the window lays them out.
    explicit ClientPages(QWidget& parent);

    QLineEdit* clientName = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* editor = nullptr;  // "Edição"
    QWidget* names = nullptr;   // "Mensagens"
    QWidget* devices = nullptr; // "Dispositivos sem fio"
    QWidget* online = nullptr;
    QWidget* events = nullptr;
    // The stored versions opened beside the current ones.
    QWidget* backupConfiguration = nullptr;
    QWidget* backupNames = nullptr;

    bool shown(const QWidget* page) const;
    void setShown(QWidget* page, bool shown);
    bool current(const QWidget* page) const;
    void setCaption(QWidget* page, const QString& caption);
    // The page to the front, when it is shown.
    void activate(QWidget* page);
    // The tabs shown, with the page at the front.
    void bringForward(QWidget* page);
    // The tabs while any page is shown, on a shown page.
    void showArea();
    // The client's own pages and its stored versions; the online page stays
    // while its session hangs up.
    void hideClientPages();
};

// Puts the content into a scroll area filling the holder page (made at the
// first call); the content stays owned by its owner.
void placeScrolled(QWidget& holder, QWidget& content);

} // namespace vxp::shell
