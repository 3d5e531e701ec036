#pragma once
// The main window's status bar: who is logged in ("Usuário: Ana"), the open
// client with an icon that says whether one is open ("Cliente: Demonstração"),
// and what the link or the database is doing ("Modem: Iniciado", "Tempo de
// conexão: 00:01:12", "Situação: Desconectado").
#include <QString>

class QLabel;
class QMainWindow;

namespace vxp::shell {

class StatusPanels {
  public:
    // Adds the panels to the window's status bar, with their labels only.
    explicit StatusPanels(QMainWindow& window);

    void showOperator(const QString& name);
    void showClient(const QString& customer);
    void showClientOpen(bool open);
    // The third panel: a value under its label.
    void showSituation(const char* label, const QString& value);
    // The third panel: the connection dialog's own words, as they come.
    void showLinkText(const QString& text);

  private:
    QLabel* operatorName_ = nullptr;
    QLabel* clientIcon_ = nullptr;
    QLabel* client_ = nullptr;
    QLabel* situation_ = nullptr;
};

} // namespace vxp::shell
