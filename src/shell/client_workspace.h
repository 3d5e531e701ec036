#pragma once
// The client open in the main window and everything made for it: the facts of
// its record, the configuration image the panel link fills and sends, the
// working copy and the pages over it, the live view of its session and the
// stored versions opened beside them. Opening a client makes one, closing it
// drops it, so nothing of one client reaches the next.
//
// The members go in the reverse order of their declaration: every frame
// before the working copies, the configuration image and the connected panel
// it works on.
#include "catalog/model_catalog.h"
#include "link/link_kind.h"
#include "online/online_loop.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace vxp::editor {
class TFrameProgramacao;
class WorkingCopy;
} // namespace vxp::editor
namespace vxp::monitor {
class OnlineFrame;
}
namespace vxp::names {
class TFrameMensagens;
}
namespace vxp::devices {
class TFrameDispRF;
}
namespace vxp::events {
class TFrameEventos;
}
namespace vxp::app {
class DifferencesList;
}

namespace vxp::shell {

// The stored versions opened beside the current ones: a read-only editor of
// an older configuration with its "Diferenças", and older names.
struct BackupView {
    ~BackupView();

    int configurationCode = 0;
    int namesCode = 0;
    std::unique_ptr<editor::WorkingCopy> copy;
    std::unique_ptr<editor::TFrameProgramacao> editor;
    std::unique_ptr<app::DifferencesList> differences;
    std::unique_ptr<names::TFrameMensagens> names;
};

struct ClientWorkspace {
    ClientWorkspace(int code, QString name);
    ~ClientWorkspace();
    ClientWorkspace(const ClientWorkspace&) = delete;
    ClientWorkspace& operator=(const ClientWorkspace&) = delete;

    const int code;
    // The customer, as the selection gave it.
    const QString name;
    // From the client's record.
    catalog::ModelCode model = 0;
    bool autoDownload = false;
    link::LinkKind lastLinkKind = link::LinkKind::LanTcp;

    QByteArray configurationImage;
    online::ConnectedPanel panel;
    std::unique_ptr<editor::WorkingCopy> copy;
    std::unique_ptr<editor::TFrameProgramacao> editor;
    std::unique_ptr<names::TFrameMensagens> names;
    std::unique_ptr<devices::TFrameDispRF> devices;
    std::unique_ptr<events::TFrameEventos> events;
    // Made per session, for the client's model.
    std::unique_ptr<monitor::OnlineFrame> online;
    BackupView backup;
};

} // namespace vxp::shell
