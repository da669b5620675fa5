#include "dialogs/title_dialog.h"

#include <QShowEvent>
#include <QValidator>

#include "dialogs/input_method.h"
#include "dialogs/japanese_look.h"
#include "dialogs/item_lists.h"
#include "dialogs/qt_text.h"
#include "dialogs/title_text.h"

namespace xrv::gui {

namespace {

constexpr int kTitleCharacters = kMaxTitleBytes / 2;

// Takes into the field only what a title can hold, shown in its stored form (a typed ASCII
// space or tab appears as the full-width space it is stored as).
class TitleFieldValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        const std::optional<SjisString> typed = titleFromText(input);
        if (!typed) return Invalid;
        const std::optional<SjisString> stored = xrv::TitleForm::storedForm(*typed);
        if (!stored) return Invalid;
        input = titleText(*stored);  // one character for one: the cursor stays valid
        return Acceptable;
    }
};

}  // namespace

TitleDialog::TitleDialog(DialogEnv& env, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session, setInputMethodOpen) {
    setFont(fixedTitleFont());

    attach(logic_);
    addGrid(xrv::TitleForm::kGridColumnWidth);

    QHBoxLayout* row = addRow();
    QGroupBox* group = nullptr;
    channelList_ = addListGroup(QStringLiteral("Channel no."), &group, this);
    row->addWidget(group);
    setShownEntries(channelList_, logic_.channelEntries());

    group = new QGroupBox(QStringLiteral("Title"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(6, 4, 6, 4);
    titleField_ = new QLineEdit(group);
    titleField_->setValidator(new TitleFieldValidator(titleField_));
    titleField_->setMinimumWidth(
        titleField_->fontMetrics().horizontalAdvance(QString(kTitleCharacters, QChar(0x6F22))) +
        16);
    groupLayout->addWidget(titleField_);
    row->addWidget(group);

    onChoice(channelList_, this, [this](int index) {
        logic_.chooseChannel(index);
        refresh();
    });
    connect(titleField_, &QLineEdit::textEdited, this, [this] {
        logic_.editText(fieldText());
        refresh();
    });

    addButtons({}, &logic_.run(), shown(logic_.setAllLabel()));
}

SjisString TitleDialog::fieldText() const {
    // The validator keeps out what code page 932 cannot hold.
    return titleFromText(titleField_->text()).value_or(logic_.text());
}

void TitleDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) logic_.open();
    ItemDialog::showEvent(event);
}

void TitleDialog::accept() {
    if (logic_.close(fieldText())) ItemDialog::accept();
}

void TitleDialog::reject() {
    if (logic_.close(fieldText())) ItemDialog::reject();
}

void TitleDialog::refresh() {
    showSelection(channelList_, logic_.channelIndex());
    // Filled by the program: no edit, and the stored bytes stay as they are.
    const QString stored = titleText(logic_.text());
    if (titleField_->text() != stored) titleField_->setText(stored);
    QStringList cells;
    for (const TitleCell& cell : logic_.gridCells()) {
        cells << QString::fromLatin1(cell.label.data(), static_cast<qsizetype>(cell.label.size())) +
                     titleText(cell.title);
    }
    grid()->setCells(cells);
}

}  // namespace xrv::gui
