#pragma once
// The communicator's two pages, "Geral" and "Avançado": the account the
// communicator sends and the remote connection password with its
// confirmation. Both load from and save into the working copy and mark what
// differs from the reference; a read-only editor disables them whole.
#include "editor/communicator_access.h"
#include "editor/configuration_page.h"

class QLineEdit;

namespace vxp::editor {

class CommunicatorGeneralPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    CommunicatorGeneralPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override;

    QString account() const;
    QLineEdit& accountBox() { return *account_; }

  private:
    QLineEdit* account_;
};

class CommunicatorAdvancedPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    CommunicatorAdvancedPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override; // the stored password goes into both boxes
    void save() override;
    void loadColours() override;

    QString password() const;
    QString confirmation() const;
    QLineEdit& passwordBox() { return *password_; }
    QLineEdit& confirmationBox() { return *confirmation_; }

  signals:
    // The confirmation box lost the focus holding another password.
    void problem(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* password_;
    QLineEdit* confirmation_;
};

} // namespace vxp::editor
