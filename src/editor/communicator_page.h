#pragma once
// The communicator's two pages, "Geral" and "Avançado": the account the
// communicator sends and the remote connection password with its
// confirmation. Both load from and save into the working copy and mark what
// differs from the reference; a read-only editor disables them whole.
#include "editor/communicator_access.h"

#include <QWidget>

class QLineEdit;

namespace vxp::editor {

class CommunicatorGeneralPage final : public QWidget {
    Q_OBJECT
  public:
    CommunicatorGeneralPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load(); // never reports a change
    void save();
    void setMarking(bool on);
    void loadColours();

    QString account() const;
    QLineEdit& accountBox() { return *account_; }

  signals:
    void changed();

  private:
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    QLineEdit* account_;
    bool marking_ = false;
};

class CommunicatorAdvancedPage final : public QWidget {
    Q_OBJECT
  public:
    CommunicatorAdvancedPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load(); // the stored password goes into both boxes; never reports a change
    void save();
    void setMarking(bool on);
    void loadColours();

    QString password() const;
    QString confirmation() const;
    QLineEdit& passwordBox() { return *password_; }
    QLineEdit& confirmationBox() { return *confirmation_; }

  signals:
    void changed();
    // The confirmation box lost the focus holding another password.
    void problem(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    bool marking_ = false;
};

} // namespace vxp::editor
