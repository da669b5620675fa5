#include "dialogs/file_commands.h"

#include <QDir>
#include <QFileInfo>

#include "catalogue/item_form.h"
#include "core/settings_file.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

namespace {

QString pickFile(QWidget* owner, const Edition& edition, QFileDialog::AcceptMode mode,
                 const std::string& current) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    startFileDialog(dialog, current);
    dialog.setNameFilters(qtText(edition.fileFilters).split(QStringLiteral(";;")));
    if (!edition.fileDefaultSuffix.empty()) dialog.setDefaultSuffix(qtText(edition.fileDefaultSuffix));
    const bool opening = mode == QFileDialog::AcceptOpen;
    const std::string_view title = opening ? edition.openDialogTitle : edition.saveDialogTitle;
    if (!title.empty()) dialog.setWindowTitle(qtText(title));
    if (opening) dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // Kept, shown in captions and named in messages with the system's separators.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

}  // namespace

void startFileDialog(QFileDialog& dialog, const std::string& current) {
    const QFileInfo file(QString::fromStdString(current));
    // The folder has to exist, not the file. The test for an empty path is needed because
    // QFileInfo gives the current directory for it, which would pass as known and keep the dialog
    // from starting at home.
    const bool known = !current.empty() && file.dir().exists();
    dialog.setDirectory(known ? file.dir() : QDir::home());
    if (dialog.acceptMode() == QFileDialog::AcceptSave) {
        dialog.selectFile(known ? file.fileName() : QStringLiteral("*.dat"));
    }
}

FilePicker FilePicker::standard(const Edition& edition) {
    // The lambdas hold a reference to the edition, so it must outlive the picker and its copies.
    const auto picker = [&edition](QFileDialog::AcceptMode mode) {
        return [&edition, mode](QWidget* owner, const std::string& current) {
            return pickFile(owner, edition, mode, current);
        };
    };
    return {picker(QFileDialog::AcceptOpen), picker(QFileDialog::AcceptSave)};
}

void FileCommands::warn(const Message& message) {
    session_.notifier.show(session_.edition.warningBox, message);
}

void FileCommands::fileNew() {
    WorkingValues& w = session_.work;
    if (running()) return;
    if (w.modified == 1 &&
        !session_.notifier.ask(session_.edition.questionCaption,
                               "データを保存せずに新規作成しますか？")) {
        return;
    }
    resetToDefaults(session_.image, w, session_.edition, defaultPassword_);
}

void FileCommands::fileOpen() {
    WorkingValues& w = session_.work;
    if (running()) return;
    if (w.modified == 1 &&
        !session_.notifier.ask(session_.edition.questionCaption,
                               "データを保存せずに別のファイルを開きますか？")) {
        return;
    }
    const QString path = picker_.openPath(owner_, w.filePath);
    if (!path.isEmpty()) openFile(path.toStdString());
}

void FileCommands::openFile(const std::string& path) {
    const FileReport report = readSettingsFile(path, session_.image, session_.edition);
    if (!report.opened) {
        warn(kCantOpenText);
        return;
    }
    // Only a file that was read becomes the file a later Save overwrites.
    session_.work.filePath = path;
    session_.work.modified = 0;
    if (!report.complete) warn(damagedFileNotice(report, path));
}

bool FileCommands::writeTo(const std::string& path) {
    std::string error;
    if (!writeSettingsFile(path, session_.image, &error)) {
        // The file and the system's reason, the last part of what the writer said.
        const std::size_t reason = error.rfind(": ");
        warn(Message::joined(
            {kCantOpenText, path + (reason == std::string::npos ? std::string() : error.substr(reason))}));
        return false;
    }
    session_.work.modified = 0;
    return true;
}

bool FileCommands::fileSave() {
    WorkingValues& w = session_.work;
    if (running()) return false;
    return w.filePath.empty() ? fileSaveAs() : writeTo(w.filePath);
}

bool FileCommands::fileSaveAs() {
    WorkingValues& w = session_.work;
    if (running()) return false;
    const QString path = picker_.savePath(owner_, w.filePath);
    if (path.isEmpty()) return false;
    const std::string chosen = path.toStdString();
    // In such an edition the new path stays current even if the write fails; otherwise a failed
    // write keeps the old path.
    if (session_.edition.saveAsTakesPathFirst) w.filePath = chosen;
    if (!writeTo(chosen)) return false;
    w.filePath = chosen;
    return true;
}

}  // namespace xrv::gui
