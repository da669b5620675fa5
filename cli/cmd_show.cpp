/*
 * Loads one settings file and prints it as aligned text on standard output. runShow picks the
 * edition, loads the image and derives the input count of its model, then hands the same stream
 * and image to the four section printers and writes the lock lines itself. That input count bounds
 * the per-input loops, so entries beyond the model's inputs do not appear. A file that opens but
 * is damaged still goes through the whole printout, marked on the first line, and changes only the
 * exit status.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"

namespace xrv::cli {

namespace {

QString onOff(int value) {
    return value ? "ON" : "OFF";
}

// One character per entry, in groups of eight: "11111111 11110111".
template <typename Table>
QString flags(const Table& table, int count, char on, char off) {
    QString s;
    for (int i = 0; i < count; ++i) {
        // The gap goes in front of entries 8, 16, 24 and so on, so the text has no leading or
        // trailing space: 16 entries give 17 characters.
        if (i > 0 && i % 8 == 0) s += ' ';
        s += table[i] ? on : off;
    }
    return s;
}

// Groups the letters as flags does, but compares with the edition's own value for the top
// position, since that value is not the same constant for every caller. Whatever differs from it
// prints as B.
QString positions(const SettingsImage& image, int inputs, const Edition& edition) {
    QString s;
    for (int i = 0; i < inputs; ++i) {
        if (i > 0 && i % 8 == 0) s += ' ';
        s += image.inputTitlePosition[i] == edition.titlePositionTop ? 'T' : 'B';
    }
    return s;
}

void showPatterns(QTextStream& o, const SettingsImage& image, int inputs) {
    o << "Output patterns (source of outputs 1..16):\n";
    for (int row = 0; row < kPatternRows; ++row) {
        // Row 0 is the free row, so the row index is already the pattern number: row 5 prints as
        // PM05.
        o << "  "
          << (row == 0 ? QString("Free") : "PM" + QString::number(row).rightJustified(2, '0'));
        for (int k = 0; k < kOutputs; ++k) {
            o << ' ' << QString::fromStdString(sourceLabel(image.outputPatterns[row][k], inputs));
        }
        o << '\n';
    }
    o << "Sequence patterns (time of channels 1.." << inputs << ", -- = SKIP):\n";
    for (int p = 0; p < kSequencePatterns; ++p) {
        // Sequence patterns have no free row, so index 0 is SP01.
        o << "  SP" << QString::number(p + 1).rightJustified(2, '0');
        for (int c = 0; c < inputs; ++c) {
            const int t = image.sequencePatterns[p][c];
            // A stored 0 means skip. Other times are padded to two digits, so 5 prints as 05 and
            // the columns stay aligned.
            o << ' ' << (t == 0 ? QString("--") : QString::number(t).rightJustified(2, '0'));
        }
        o << '\n';
    }
}

void showTitles(QTextStream& o, const SettingsImage& image, int inputs, const Edition& edition) {
    o << "Titles:\n";
    int shown = 0;
    for (int i = 0; i < inputs; ++i) {
        // Inputs without a title are left out; shown counts the others, so that a file with no
        // titles prints "(none)" under the heading.
        if (image.titles[i].empty()) continue;
        o << "  IN" << QString::number(i + 1).rightJustified(2, '0') << "  "
          << titleText(image.titles[i]) << '\n';
        ++shown;
    }
    if (shown == 0) o << "  (none)\n";
    // The fine positions are stored from 0 and printed from 1. The + binds tighter than <<, so the
    // sum is formed before it is printed.
    o << "Title display, inputs:     " << flags(image.inputTitleDisplay, inputs, '1', '0') << '\n'
      << "Title display, outputs:    " << flags(image.outputTitleDisplay, kOutputs, '1', '0')
      << '\n'
      << "Title position (T/B):      " << positions(image, inputs, edition) << '\n'
      << "Title fine position:       top " << image.titleFineTop + 1 << ", bottom "
      << image.titleFineBottom + 1 << '\n';
}

void showCalendar(QTextStream& o, const SettingsImage& image, int inputs) {
    // The range is stored from 0: a stored 0 prints as "1 of 8", a stored 7 as "8 of 8".
    o << "Calendar display, inputs:  " << flags(image.inputCalendarDisplay, inputs, '1', '0')
      << '\n'
      << "Calendar display, outputs: " << flags(image.outputCalendarDisplay, kOutputs, '1', '0')
      << '\n'
      << "Calendar range:            " << image.calendarRange + 1 << " of 8\n"
      << "Calendar size:             " << (image.calendarSize ? "Small" : "Normal") << '\n';
}

void showAlarms(QTextStream& o, const SettingsImage& image, int inputs) {
    o << "Alarm duration:            " << image.alarmDuration + 1 << '\n'
      << "Alarm display/buzzer/return: " << onOff(image.alarmDisplay) << '/'
      << onOff(image.alarmBuzzer) << '/' << onOff(image.alarmReturn) << '\n'
      << "Alarm polarity:            " << (image.alarmPolarity ? "BREAK" : "MAKE") << '\n'
      << "Alarm input channels (connector 1..32):\n ";
    for (int k = 0; k < kAlarmConnectors; ++k) {
        // Connectors hold a channel index from 0, so a stored 4 prints as 05.
        o << ' ' << QString::number(image.alarmInputChannel[k] + 1).rightJustified(2, '0');
    }
    o << "\nAlarm outputs 1-4 and terminal signals 1-6 per channel:\n";
    for (int c = 0; c < inputs; ++c) {
        o << "  CH" << QString::number(c + 1).rightJustified(2, '0') << "  "
          << flags(image.alarmOutputs[c], kAlarmOutputs, '1', '0') << "  "
          << flags(image.alarmTerminals[c], kAlarmTerminals, '1', '0') << '\n';
    }
}

}  // namespace

int runShow(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints a readable summary of a settings file: model, patterns, titles, calendar, "
        "alarms and locks. The password number is never printed. Exit status 1 when the file is "
        "missing, or damaged (what could be read is printed first); 2 for a usage error.");
    addEditionOption(parser);
    parser.addPositionalArgument("FILE", "The settings file to read.");
    if (auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (!edition) return 2;

    const QString path = parser.positionalArguments().first();
    SettingsImage image;
    const FileReport report = loadImage(path, *edition, image);
    // Without an opened file there is nothing to print; an opened but incomplete one goes on and
    // ends with 1 below.
    if (!report.opened) return 1;
    const bool complete = report.complete;

    // The count depends on the model in the image, so it can only be taken after the load.
    const int inputs = inputCount(image);
    QTextStream& o = out();
    o << "File:                      " << path << (complete ? "" : "  (incomplete or damaged)")
      << '\n'
      << "Model:                     " << QString::fromUtf8(modelRow(image.model).name) << " ("
      << inputs << " inputs, 16 outputs)\n";
    showPatterns(o, image, inputs);
    showTitles(o, image, inputs, *edition);
    showCalendar(o, image, inputs);
    showAlarms(o, image, inputs);
    // Only whether a password number is present gets printed, never its digits.
    o << "Operation lock:            " << onOff(image.operationLock) << '\n'
      << "Menu lock:                 " << onOff(image.menuLock) << '\n'
      << "Password number:           "
      << (image.passwordNumber.empty() ? "(empty)" : "set (not shown)") << '\n';
    o.flush();
    return complete ? 0 : 1;
}

}  // namespace xrv::cli
