#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "core/session.h"

namespace xrv::gui {

// The file dialogs; an empty path means the operator cancelled.
struct FilePicker {
    std::function<QString(QWidget* owner)> openPath;
    std::function<QString(QWidget* owner)> savePath;
    // The standard file dialogs with the edition's filters, titles and extension.
    static FilePicker standard(const Edition& edition);
};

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
    // True when the image was written.
    bool fileSave();
    // True when the image was written; false also when the operator cancelled.
    bool fileSaveAs();
    // Save, or Save as while there is no file path.
    bool saveSomehow();

  private:
    bool running() const { return session_.work.setAllCounter != 0; }
    bool writeTo(const std::string& path);
    void warn(std::string_view text);

    Session& session_;
    FilePicker picker_;
    std::string defaultPassword_;
    QWidget* owner_;
};

}  // namespace xrv::gui
