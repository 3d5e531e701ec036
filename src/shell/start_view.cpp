/*
 * Lays out the start screen as one column whose width is capped at kViewWidth. The column holds a
 * box with the recent-clients grid, or a placeholder label when there are none, then the select
 * button, then a box listing the connection kinds. fill replaces all of this content at once and
 * keeps a copy of the list it shows, so a double-clicked row maps back to the RecentClient it came
 * from. Both user actions leave the view only as signals.
 */
#include "shell/start_view.h"

#include "catalog/language.h"
#include "shell/program_formats.h"
#include "ui/dialog_layout.h"
#include "ui/record_grid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vxp::shell {

using catalog::displayText;
using catalog::lookup;

namespace {

// The grid's column order. It must match the order of the header titles given to recordGrid in the
// constructor.
enum Column { DescriptionColumn, CustomerColumn, LastUseColumn };

// The view keeps to a readable width in the middle of a wide window.
constexpr int kViewWidth = 720;

} // namespace

StartView::StartView(QWidget* parent)
    : QWidget(parent),
      recent_(ui::recordGrid(this,
                             {displayText("Descrição"), displayText("Cliente"), displayText("Último uso")},
                             "recentClients")),
      noRecent_(new QLabel(lookup("Nenhum cliente usado ainda."), this)),
      select_(ui::dialogButton(this, lookup("Selecionar cliente"), "selectClient")),
      kinds_(new QLabel(this)) {
    setObjectName(QStringLiteral("startView"));
    select_->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    kinds_->setObjectName(QStringLiteral("connectionKinds"));
    // The row comes from the grid. The bounds check keeps a stale or out-of-range row from
    // indexing shown_, for example when shown_ is empty after a fill with no clients.
    connect(recent_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 0 && row < shown_.size()) emit recentClientChosen(shown_.at(row));
    });
    connect(select_, &QPushButton::clicked, this, &StartView::selectClientRequested);

    auto* recentBox = new QGroupBox(displayText("Clientes usados recentemente"), this);
    auto* recentLayout = new QVBoxLayout(recentBox);
    recentLayout->addWidget(recent_);
    recentLayout->addWidget(noRecent_);
    recentLayout->addWidget(new QLabel(lookup("Clique duas vezes em um cliente para abri-lo."), recentBox));
    auto* kindsBox = new QGroupBox(displayText("Meios de conexão configurados"), this);
    (new QVBoxLayout(kindsBox))->addWidget(kinds_);

    auto* column = new QVBoxLayout;
    column->addWidget(recentBox, 1);
    column->addWidget(select_, 0, Qt::AlignLeft);
    column->addWidget(kindsBox);
    auto* panel = new QWidget(this);
    panel->setLayout(column);
    panel->setMaximumWidth(kViewWidth);
    // An outer horizontal layout holds the width-capped panel, so the extra width of a wide window
    // stays outside the panel.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(panel);
}

void StartView::fill(const QList<RecentClient>& recent, const QStringList& connectionKinds,
                     bool clientsExist) {
    shown_ = recent;
    recent_->setRowCount(int(recent.size()));
    for (int row = 0; row < recent.size(); ++row) {
        const RecentClient& client = recent.at(row);
        recent_->setItem(row, DescriptionColumn, new QTableWidgetItem(client.description));
        recent_->setItem(row, CustomerColumn, new QTableWidgetItem(client.customer));
        recent_->setItem(row, LastUseColumn, new QTableWidgetItem(dateTimeText(client.lastUse)));
    }
    ui::fitColumns(*recent_);
    // Selecting row 0 highlights the newest client. The grid and the placeholder label are shown
    // alternately, so exactly one of them is visible.
    if (!recent.isEmpty()) recent_->selectRow(0);
    recent_->setVisible(!recent.isEmpty());
    noRecent_->setVisible(recent.isEmpty());
    select_->setEnabled(clientsExist);
    kinds_->setText(connectionKinds.join(u'\n'));
}

} // namespace vxp::shell
