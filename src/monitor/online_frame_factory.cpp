/*
 * Picks the frame class for a panel model through frameKindFor, then sets the model on the new
 * frame before returning it, so the model is known before iniciaFrameOnline builds the loop's
 * configuration from it.
 */
#include "monitor/communicator_online_frame.h"
#include "monitor/novo_online_frame.h"
#include "monitor/orx330net_online_frame.h"
#include "monitor/orx600_online_frame.h"
#include "monitor/standard_online_frame.h"

namespace vxp::monitor {

std::unique_ptr<OnlineFrame> createOnlineFrame(catalog::ModelCode model, const link::Clock& clock,
                                               db::DataModule& data, editor::WorkingCopy& copy,
                                               online::ConnectedPanel& panel, QWidget* parent) {
    std::unique_ptr<OnlineFrame> frame;
    // Each of the five frame kinds maps to exactly one frame class.
    switch (online::frameKindFor(model)) {
    case online::FrameKind::Novo:
        frame = std::make_unique<TFrameOnlineNovo>(clock, data, copy, panel, parent);
        break;
    case online::FrameKind::Orx330Net:
        frame = std::make_unique<TFrameOnlineORX330NET>(clock, data, copy, panel, parent);
        break;
    case online::FrameKind::Communicator:
        frame = std::make_unique<TFrameOnlineGPRS>(clock, data, copy, panel, parent);
        break;
    case online::FrameKind::Large:
        frame = std::make_unique<TFrameOnlineORX600>(clock, data, copy, panel, parent);
        break;
    case online::FrameKind::Standard:
        frame = std::make_unique<TFrameOnline>(clock, data, copy, panel, parent);
        break;
    }
    // Constructors run while model() is still 0; the real code is set only here.
    frame->setModel(model);
    return frame;
}

} // namespace vxp::monitor
