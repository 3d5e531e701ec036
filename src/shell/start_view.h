#pragma once
// The window's work area while no client is open: the clients used last (a
// double click opens one), "Selecionar cliente", and the kinds of connection
// the settings offer. What it lists comes from start_overview.h.
#include "shell/start_overview.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vxp::shell {

class StartView final : public QWidget {
    Q_OBJECT
  public:
    explicit StartView(QWidget* parent);

    // Shows the lists; the button is enabled only when a client exists.
    void fill(const QList<RecentClient>& recent, const QStringList& connectionKinds, bool clientsExist);

    QTableWidget& recentGrid() { return *recent_; }
    QPushButton& selectButton() { return *select_; }
    QLabel& connectionKinds() { return *kinds_; }

  signals:
    void recentClientChosen(const vxp::shell::RecentClient& client);
    void selectClientRequested();

  private:
    QTableWidget* recent_;
    QLabel* noRecent_;
    QPushButton* select_;
    QLabel* kinds_;
    QList<RecentClient> shown_;
};

} // namespace vxp::shell
