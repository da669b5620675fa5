#pragma once

#include <QFileDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "core/session.h"

namespace xrv::gui {

// The file dialogs, given the current file path (empty when there is none); an empty path
// means the operator cancelled.
struct FilePicker {
    using Pick = std::function<QString(QWidget* owner, const std::string& current)>;
    Pick openPath;
    Pick savePath;
    // The standard file dialogs with the edition's filters, titles and extension.
    static FilePicker standard(const Edition& edition);
};

// Where a file dialog starts: in the folder of `current` (else the user's home); Save as
// offers the name of `current` (else "*.dat").
void startFileDialog(QFileDialog& dialog, const std::string& current);

// New, Open, Save and Save as of a main window, with their questions. All four are ignored
// while a run is under way: a run reads or writes the image tick by tick.
class FileCommands {
  public:
    FileCommands(Session& session, FilePicker picker, std::string defaultPassword, QWidget* owner)
        : session_(session),
          picker_(std::move(picker)),
          defaultPassword_(std::move(defaultPassword)),
          owner_(owner) {}

    void fileNew();
    void fileOpen();
    // Reads the file into the image, as Open does once a file is chosen (a settings file given
    // at start-up).
    void openFile(const std::string& path);
    // True when the image was written; with no file path yet this is Save as.
    bool fileSave();
    // True when the image was written; false also when the operator cancelled.
    bool fileSaveAs();

  private:
    bool running() const { return session_.work.setAllCounter != 0; }
    bool writeTo(const std::string& path);
    void warn(const Message& text);

    Session& session_;
    FilePicker picker_;
    std::string defaultPassword_;
    QWidget* owner_;
};

}  // namespace xrv::gui
