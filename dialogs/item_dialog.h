#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "core/session.h"
#include "dialogs/item_grid.h"

namespace xrv::gui {

// What every item dialog needs from the program that opens it.
struct DialogEnv {
    Session& session;
    // XRVSET: opening a dialog starts the hidden gesture's count again.
    std::function<void()> onOpened;
    // XRVNET: the destination peer's address text, empty when none is chosen.
    std::function<std::string()> peerAddress;
};

// The captions of one item dialog in both programs.
struct DialogTitles {
    QString title;         // the dialog's own title
    QString xrvsetPrefix;  // followed directly by the file path
    QString xrvnetText;    // followed directly by the destination peer's address
};

// A timed Set-all run as the catalogue drives it: start() refuses (and has told the operator)
// or arms the run; tick() performs one step and says whether the run goes on.
struct RunHooks {
    std::function<bool()> start;
    std::function<bool()> tick;
    std::function<std::string()> progress;  // the progress field's text after a tick
};

// The common build of the item dialogs: grid, the dialog's own lists, the slave address list
// (XRVSET), Set, Set all with its timer and progress field, OK and CLOSE. While a run is under
// way neither OK, CLOSE, Escape nor the close box leaves the dialog.
class ItemDialog : public QDialog {
    Q_OBJECT
  public:
    ~ItemDialog() override;

    ItemGrid* grid() const { return grid_; }
    QComboBox* slaveList() const { return slaveList_; }
    QPushButton* setButton() const { return setButton_; }
    QPushButton* setAllButton() const { return setAllButton_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QLineEdit* progressField() const { return progressField_; }
    const QTimer& runTimer() const { return runTimer_; }
    bool runActive() const;

    QString captionText() const;

  public slots:
    void reject() override;
    void accept() override;

  protected:
    ItemDialog(DialogEnv& env, DialogTitles titles, QWidget* parent);

    Session& session() const { return env_.session; }
    const Edition& edition() const { return env_.session.edition; }

    // Built by the dialog in this order: grid (optional), its own rows, then the buttons.
    void addGrid(int columnWidth);
    QHBoxLayout* addRow();
    // `extraButtons` stand before "設定" (for example "切換え").
    void addButtons(const QList<QPushButton*>& extraButtons, bool withSetAll, int intervalMs,
                    const QString& setAllCaption = QStringLiteral("全設定"));

    void setRunHooks(RunHooks hooks) { run_ = std::move(hooks); }

    // Shows the logic's state in every widget; called after each handler.
    virtual void refresh() = 0;
    virtual void onSet() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void onSetAll();
    void onTick();
    void endRun();
    void fillSlaveList();

    DialogEnv& env_;
    DialogTitles titles_;
    QVBoxLayout* layout_;
    ItemGrid* grid_ = nullptr;
    QComboBox* slaveList_ = nullptr;
    QPushButton* setButton_ = nullptr;
    QPushButton* setAllButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLineEdit* progressField_ = nullptr;
    QTimer runTimer_;
    RunHooks run_;
    bool inTick_ = false;
};

}  // namespace xrv::gui
