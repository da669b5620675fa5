#pragma once

#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "catalogue/item_form.h"
#include "catalogue/timed_run.h"
#include "core/session.h"
#include "dialogs/qt_text.h"
#include "dialogs/item_grid.h"

namespace xrv {
struct RunOptions;
class SettingsStore;
}  // namespace xrv

namespace xrv::gui {

// What every item dialog needs from the program that opens it.
struct DialogEnv {
    Session& session;
    // XRVSET: opening a dialog starts the hidden gesture's count again.
    std::function<void()> onOpened;
    // XRVNET: the destination peer's address text, empty when none is chosen.
    std::function<std::string()> peerAddress;
    // The run dialogs' options and where they are remembered; none: kept by the dialog alone.
    RunOptions* runOptions = nullptr;
    SettingsStore* store = nullptr;
};

// The caption a dialog's logic gives for the destination peer in force (none when no peer is
// chosen).
using CaptionSource = std::function<std::string(std::optional<std::string_view> peerAddress)>;
QString dialogCaption(const DialogEnv& env, const CaptionSource& captionOf);
// The caption of `texts` with its texts in the chosen language (`shown`), composed as the
// catalogue composes it, for the destination peer in force.
QString dialogCaption(const DialogEnv& env, const Caption& texts, const std::string& filePath,
                      const std::function<QString(std::string_view)>& shown);
// Keeps `dialog`'s caption as `caption` gives it, so a dialog open when its destination peer
// goes stops naming it.
void followCaption(QDialog& dialog, std::function<QString()> caption);

// The common build of the item dialogs: grid, the dialog's own lists, the slave address list
// (XRVSET), Set, Set all with its timer and progress field, OK and CLOSE. The widgets show the
// catalogue's dialog logic and hand every change to it. While a run is under way neither OK,
// CLOSE, Escape nor the close box leaves the dialog.
class ItemDialog : public QDialog {
    Q_OBJECT
  public:
    ~ItemDialog() override;

    ItemGrid* grid() const { return grid_; }
    QComboBox* slaveList() const { return slaveList_; }
    QPushButton* setButton() const { return setButton_; }
    QPushButton* setAllButton() const { return setAllButton_; }
    // "中止", shown while the Set all is under way.
    QPushButton* stopButton() const { return stopButton_; }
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
    ItemDialog(DialogEnv& env, QWidget* parent);

    Session& session() const { return env_.session; }
    const Edition& edition() const { return env_.session.edition; }
    // A list's entries, each in the chosen language.
    void setShownEntries(QComboBox* list, const std::vector<std::string>& entries) const;
    // A catalogue text of this dialog in the chosen language.
    QString shown(std::string_view text) const {
        return dialogText(edition().programName, "ItemDialog", text);
    }

    // Built by the dialog in this order: the logic it shows, grid (optional), its own rows,
    // then the buttons.
    void attach(xrv::ItemForm& logic) { logic_ = &logic; }
    void addGrid(const GridGeometry& geometry);
    void addGrid(int columnWidth) { addGrid(columnsOf(columnWidth)); }
    QHBoxLayout* addRow();
    // `extraButtons` stand before "設定" (for example "切換え"); `run` adds Set all.
    void addButtons(const QList<QPushButton*>& extraButtons, TimedRun* run,
                    const QString& setAllCaption = QCoreApplication::translate("ItemDialog", "全設定"));
    // For dialogs whose groups carry their own "設定": `extraButtons`, OK (when `withOk`)
    // and CLOSE.
    void addCloseButtons(const QList<QPushButton*>& extraButtons, bool withOk);
    // A list in a group box captioned `caption` on `row`; choosing an entry runs `choose`,
    // then refresh(). `group`, when given, receives the group box.
    QComboBox* addList(QHBoxLayout* row, std::string_view caption,
                       const std::vector<std::string>& entries, std::function<void(int)> choose,
                       QGroupBox** group = nullptr);
    // A "設定" at the foot of `group` that runs `set`, then refresh().
    QPushButton* addGroupSetButton(QGroupBox* group, std::function<void()> set);
    void redrawGrid(const std::vector<std::string>& cells);
    void redrawGrid(const QStringList& shownCells);  // already in the chosen language

    // Shows the logic's state in every widget; called after each handler.
    virtual void refresh() = 0;
    // The one "設定" of the button row; dialogs with a "設定" per group have none.
    virtual void onSet() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void onSetAll();
    void onTick();
    void onStop();
    void showRunState();
    void fillSlaveList();
    void addSlaveList();
    QHBoxLayout* addButtonRow(const QList<QPushButton*>& extraButtons);
    void addOkAndClose(QHBoxLayout* row, bool withOk);
    QPushButton* newButton(const QString& caption);

    DialogEnv& env_;
    xrv::ItemForm* logic_ = nullptr;
    TimedRun* run_ = nullptr;
    QVBoxLayout* layout_;
    QSpacerItem* captionRoom_;  // keeps the dialog as wide as its caption needs
    QHBoxLayout* lastRow_ = nullptr;
    ItemGrid* grid_ = nullptr;
    QComboBox* slaveList_ = nullptr;
    QPushButton* setButton_ = nullptr;
    QPushButton* setAllButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLineEdit* progressField_ = nullptr;
    QTimer runTimer_;
};

}  // namespace xrv::gui
