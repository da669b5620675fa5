#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace xrv::gui {

// Where a read-back from several units goes, and which model they are: the protocol cannot
// tell a unit's model, so the operator says it.
class ReadBackTargetDialog : public QDialog {
    Q_OBJECT
  public:
    ReadBackTargetDialog(const QString& folder, int model, QWidget* parent);

    QLineEdit* folderField() const { return folder_; }
    QPushButton* browseButton() const { return browse_; }
    QComboBox* modelList() const { return model_; }
    QPushButton* okButton() const { return ok_; }

    QString folder() const;
    int model() const { return model_->currentIndex(); }

  private:
    QLineEdit* folder_;
    QPushButton* browse_;
    QComboBox* model_;
    QPushButton* ok_;
};

}  // namespace xrv::gui
