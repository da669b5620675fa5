#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

#include "catalogue/link_forms.h"

namespace xrv::gui {

// The interface, serial, model and client/server dialogs: a group with a drop-down list for each
// of the logic's lists, OK and the logic's close button (if it has one). A choice goes to the
// logic at once; OK lets it finish. A list with notes shows each entry's note in a column of
// its drop-down and the shown entry's note under it.
class ChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    ChoiceDialog(xrv::ChoiceForm& logic, std::function<void()> onOpened, QWidget* parent);

    QComboBox* list(int index) const { return lists_.at(static_cast<std::size_t>(index)); }
    // None when the list has no notes.
    QLabel* note(int index) const { return notes_.at(static_cast<std::size_t>(index)); }
    QPushButton* okButton() const { return okButton_; }
    // None when the logic has no close button.
    QPushButton* closeButton() const { return closeButton_; }

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showSelections();

    xrv::ChoiceForm& logic_;
    std::function<void()> onOpened_;
    std::vector<QComboBox*> lists_;
    std::vector<QLabel*> notes_;
    QPushButton* okButton_;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace xrv::gui
