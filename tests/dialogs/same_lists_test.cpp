/*
 * Tests the combo boxes that set a whole group of items to one value. The table from sameLists
 * says for each list how to open its dialog and where its group lies in the settings image, and
 * both tests walk through that table. A choice by the user must write the group even when the
 * entry is already shown, and must mark the settings as modified if an item changed. A selection
 * made by the program must write nothing.
 */
#include <QTest>
#include <memory>

#include "dialogs/alarm_dialogs.h"
#include "dialogs/channel_value_dialog.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/sequence_pattern_dialog.h"
#include "session_fixture.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::choose;
using testing::SessionFixture;

// One Same list: the dialog that holds it, and the first `count` items of the group it writes.
struct SameList {
    const char* name;
    // Returns the dialog and hands back its list through the second parameter. The list belongs to
    // the dialog, so the pointer is good for as long as the dialog lives.
    std::function<std::unique_ptr<ItemDialog>(DialogEnv&, QComboBox*&)> open;
    std::function<std::int32_t*(SettingsImage&)> group;
    int count;
};

// The dialog type is deduced from the accessor. Extra arguments go between the environment and the
// parent: InputTitleDisplay leads to ChannelValueDialog(env, InputTitleDisplay, nullptr). They are
// captured by value because the returned function outlives this call.
template <typename Dialog, typename... Args>
std::function<std::unique_ptr<ItemDialog>(DialogEnv&, QComboBox*&)> opener(
    QComboBox* (Dialog::*list)() const, Args... args) {
    return [list, args...](DialogEnv& env, QComboBox*& same) {
        auto dialog = std::make_unique<Dialog>(env, args..., nullptr);
        same = (dialog.get()->*list)();
        return dialog;
    };
}

const std::vector<SameList>& sameLists() {
    // Built once, on the first call, and shared by both tests. The output pattern entry points at
    // row 3, so the tests must set currentPattern to 3 before they open the dialog.
    static const std::vector<SameList> lists{
        {"output pattern", opener(&OutputPatternDialog::sameSourceList),
         [](SettingsImage& i) { return i.outputPatterns[3].data(); }, kOutputs},
        {"sequence pattern", opener(&SequencePatternDialog::sameTimeList),
         [](SettingsImage& i) { return i.sequencePatterns[0].data(); }, 32},
        {"title display",
         opener(&ChannelValueDialog::sameList, ChannelValueKind::InputTitleDisplay),
         [](SettingsImage& i) { return i.inputTitleDisplay.data(); }, 32},
        {"calendar display",
         opener(&ChannelValueDialog::sameList, ChannelValueKind::OutputCalendarDisplay),
         [](SettingsImage& i) { return i.outputCalendarDisplay.data(); }, kOutputs},
        {"alarm input", opener(&AlarmInputDialog::sameChannelList),
         [](SettingsImage& i) { return i.alarmInputChannel.data(); }, kAlarmConnectors},
    };
    return lists;
}

class SameListTest : public QObject {
    Q_OBJECT
  private slots:
    void choosingTheShownEntryWritesTheGroupAgain_data() {
        QTest::addColumn<bool>("net");
        QTest::newRow("XRVSET") << false;
        QTest::newRow("XRVNET") << true;
    }
    void choosingTheShownEntryWritesTheGroupAgain() {
        QFETCH(bool, net);
        for (const SameList& same : sameLists()) {
            SessionFixture f(net ? kXrvnetEdition : kXrvsetEdition);
            f.work.currentPattern = 3;
            DialogEnv env{f.session, {}, {}};
            QComboBox* list = nullptr;
            const auto dialog = same.open(env, list);
            dialog->show();
            std::int32_t* items = same.group(f.image);

            choose(list, 1);
            // Read back instead of fixed in the table, because entry 1 may stand for a different
            // value in each list.
            const std::int32_t value = items[0];
            // The last item is given a value that surely differs: 1 if the group holds 0,
            // otherwise 0. Being the last, it also shows that the write reaches the end of the
            // group.
            items[same.count - 1] = value == 0 ? 1 : 0;  // an item edited since
            f.work.modified = 0;
            QCOMPARE(list->currentIndex(), 1);
            // The index stays at 1, so QComboBox emits no currentIndexChanged. The dialog has to
            // react to the user's choice itself.
            choose(list, 1);
            for (int k = 0; k < same.count; ++k) QVERIFY2(items[k] == value, same.name);
            QVERIFY2(f.work.modified == 1, same.name);

            f.work.modified = 0;
            choose(list, 1);  // every item holds it already
            QVERIFY2(f.work.modified == 0, same.name);
        }
    }

    void theProgramSelectingAnEntryWritesNothing() {
        for (const SameList& same : sameLists()) {
            SessionFixture f;
            f.work.currentPattern = 3;
            DialogEnv env{f.session, {}, {}};
            QComboBox* list = nullptr;
            const auto dialog = same.open(env, list);
            dialog->show();
            std::int32_t* items = same.group(f.image);
            const std::vector<std::int32_t> before(items, items + same.count);
            // Picks an entry other than the current one, so that the index really changes;
            // otherwise the test would prove nothing.
            list->setCurrentIndex(list->currentIndex() == 1 ? 0 : 1);
            QVERIFY2(std::vector<std::int32_t>(items, items + same.count) == before, same.name);
            QVERIFY2(f.work.modified == 0, same.name);
        }
    }
};

XRV_REGISTER_TEST(SameListTest);

}  // namespace
}  // namespace xrv::gui

#include "same_lists_test.moc"
