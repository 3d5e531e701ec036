#pragma once
// The line of a window that says how the operator's last save, transfer,
// export or deletion ended ("Configuração enviada: 2137 bytes, 21 blocos,
// 0,4 s", "Cliente excluído: Demonstração"). No timer takes the text away: it
// stays until the window's next action replaces or clears it, so a result
// read late is still there. Hidden while it has nothing to say.
#include <QLabel>

namespace vxp::ui {

class ResultLine final : public QLabel {
    Q_OBJECT
  public:
    explicit ResultLine(QWidget* parent);

    // What the action did; empty hides the line.
    void report(const QString& text);
    // A new action starts: the last one's result no longer applies.
    void clearResult() { report({}); }
};

// "Cliente excluído: Demonstração": the translated `what` and the name of
// what was deleted.
QString removedText(const char* what, const QString& name);
// "Histórico exportado: 42 linhas em /pasta/Historico.CSV".
QString exportedText(const char* what, int rows, const QString& path);
// "Relatório exportado: /pasta/Relatorio.html", for a file that is no table.
QString exportedText(const char* what, const QString& path);

} // namespace vxp::ui
