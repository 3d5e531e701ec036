#pragma once
// What every page of the configuration editor does: copy the working copy
// into its controls, copy the controls back, colour the settings that differ
// from the reference, become read-only. The editor frame drives its pages
// through this one interface.
#include "editor/core/working_copy.h"

#include <QWidget>

namespace vxp::editor {

class ConfigurationPage : public QWidget {
    Q_OBJECT
  public:
    ConfigurationPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr)
        : QWidget(parent), copy_(copy), reference_(reference) {}

    // Working copy -> controls; never reports a change.
    virtual void load() = 0;
    // Controls -> working copy.
    virtual void save() = 0;
    // The marking colours of the controls (grids colour their own cells).
    virtual void loadColours() = 0;
    // The backup viewer's instance: nothing can be changed.
    virtual void setReadOnly() { setEnabled(false); }
    // Hands a value still in an open cell editor to its grid.
    virtual void commitPendingEdit() {}
    // The copy's firmware changed: pages whose layout depends on it rebuild
    // themselves (and load again).
    virtual void firmwareChanged() {}

    // Marking on: settings that differ from the reference are drawn red.
    virtual void setMarking(bool on);

  signals:
    // The operator changed a setting.
    void changed();

  protected:
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    bool marking_ = false;
};

} // namespace vxp::editor
