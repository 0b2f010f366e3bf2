/*
 * Shows the day's alarm times in a fixed-size dialog and adds, changes or removes them through an
 * AlarmFile. The constructor calls build() before load(), which fills the widgets made there. The
 * scroll bars drive the big hour and minute labels, and it is the labels that timeToSet() reads.
 * Adding and removing go to the file first and touch the list only when that worked, so a failed
 * change leaves the list as it was and brings up a message box.
 */
#include "planner/alarm_form.h"

#include "core/controls.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/vb_strings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace planner {

namespace {

// Twips are 15 to a pixel.
constexpr int twips(int value) {
    // A whole division. The measures used here are multiples of 15, so 5325 gives exactly 355;
    // another value would lose its fraction.
    return value / 15;
}

QString twoDigits(int n) {
    // Width 2, base 10, filled with zeros: 5 gives "05" and 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QLabel* bigLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = named<QLabel>(name, text, parent);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPointSize(24);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

AlarmForm::AlarmForm(platform::ProfileStore& store, platform::Folders folders,
                     const platform::Clock* clock, QWidget* parent)
    : QDialog(parent), file_(store, std::move(folders)), clock_(clock) {
    setObjectName(QStringLiteral("Alarm"));
    setWindowTitle(QStringLiteral("Alarms..."));
    // The dialog deletes itself when closed, so it must be made with new, and a pointer to it is
    // no good after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    build();
    load();
}

void AlarmForm::build() {
    setFixedSize(twips(5325), twips(3465));
    List1 = named<QListWidget>("List1", this);
    List1->setGeometry(twips(240), twips(240), twips(3495), twips(1395));
    List1->setAccessibleName(QStringLiteral("Alarms"));
    // itemClicked comes from the mouse, not from a change of the current row, so setCurrentRow()
    // in chooseTime() does not lead back here.
    connect(List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseTime(List1->row(item)); });

    Command1 = named<QPushButton>("Command1", QStringLiteral("&Remove"), this);
    Command2 = named<QPushButton>("Command2", QStringLiteral("&Add/Change"), this);
    Command3 = named<QPushButton>("Command3", QStringLiteral("&Close"), this);
    const int tops[] = {240, 720, 1200};
    QPushButton* buttons[] = {Command1, Command2, Command3};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setGeometry(twips(3960), twips(tops[i]), twips(1215), twips(375));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the
        // message line would then press one of them.
        buttons[i]->setAutoDefault(false);
    }
    connect(Command1, &QPushButton::clicked, this, &AlarmForm::removeAlarm);
    connect(Command2, &QPushButton::clicked, this, &AlarmForm::addOrChange);
    connect(Command3, &QPushButton::clicked, this, &AlarmForm::close);

    Label4 = named<QLabel>("Label4", QStringLiteral("Time to set:"), this);
    Label4->setGeometry(twips(240), twips(1680), twips(1500), twips(255));

    const int rowTop = twips(1950), rowHeight = twips(615);
    VScroll1 = named<QScrollBar>("VScroll1", Qt::Vertical, this);
    VScroll1->setRange(0, 23);
    VScroll1->setValue(12);
    VScroll1->setAccessibleName(QStringLiteral("Hour"));
    VScroll1->setGeometry(twips(360), rowTop, twips(255), rowHeight);
    Label1 = bigLabel("Label1", QStringLiteral("12"), this);
    Label1->setGeometry(twips(720), rowTop, twips(600), rowHeight);
    Label3 = bigLabel("Label3", QStringLiteral(":"), this);
    Label3->setGeometry(twips(1320), rowTop, twips(240), rowHeight);
    VScroll2 = named<QScrollBar>("VScroll2", Qt::Vertical, this);
    VScroll2->setRange(0, 59);
    VScroll2->setValue(30);
    VScroll2->setAccessibleName(QStringLiteral("Minute"));
    VScroll2->setGeometry(twips(1560), rowTop, twips(255), rowHeight);
    Label2 = bigLabel("Label2", QStringLiteral("30"), this);
    Label2->setGeometry(twips(1920), rowTop, twips(600), rowHeight);
    // Connected after the start values were set, so the labels bring their own "12" and "30".
    // Those texts must match the bars' values: setTime(12, 30) on a fresh dialog changes nothing,
    // sends no signal and would not put a different label right.
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Label1->setText(twoDigits(v)); });
    connect(VScroll2, &QScrollBar::valueChanged, this,
            [this](int v) { Label2->setText(twoDigits(v)); });

    Label5 = named<QLabel>("Label5", QStringLiteral("Message:"), this);
    Label5->setGeometry(twips(240), twips(2760), twips(1500), twips(255));
    Text1 = named<QLineEdit>("Text1", QStringLiteral("Alarm triggered"), this);
    Text1->setGeometry(twips(240), twips(3000), twips(4935), twips(315));
    Label5->setBuddy(Text1);
}

platform::CivilDate AlarmForm::today() const {
    return (clock_ ? clock_->now() : platform::clock().now()).date;
}

void AlarmForm::load() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The free area may not begin at 0, 0 (a panel, a second screen), so its own corner is
        // added to the centring.
        const QRect s = screen->availableGeometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    // One reading serves the bars and the three file calls, so midnight cannot fall between them.
    const platform::CivilDateTime now = clock_ ? clock_->now() : platform::clock().now();
    setTime(now.hour, now.minute);

    // A failed step does not stop the next one: the list is still filled when the index entry
    // could not be written.
    QStringList problems;
    if (const platform::Status s = file_.writeIndexEntry(now.date); !s)
        problems << s.error();
    if (const platform::Status s = file_.markStart(now.date); !s)
        problems << s.error();
    const platform::Result<QStringList> alarms = file_.alarms(now.date);
    if (alarms)
        List1->addItems(*alarms);
    else
        problems << alarms.error();
    // Steps that fail for the same reason may give the same text, which is shown once.
    problems.removeDuplicates();
    if (!problems.isEmpty())
        platform::messageBox(QStringLiteral("Today's alarms could not be read or noted.\r") +
                                 problems.join(u'\r'),
                             platform::Buttons::Ok, platform::Icon::Exclamation, QString(), this);
}

QStringList AlarmForm::times() const {
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i)
        lines << List1->item(i)->text();
    return lines;
}

QString AlarmForm::timeToSet() const {
    // The seconds are fixed at 00, so labels "09" and "05" give "09:05:00".
    return platform::Trim(Label1->text()) + u':' + platform::Trim(Label2->text()) +
           QStringLiteral(":00");
}

QString AlarmForm::message() const {
    return Text1->text();
}

void AlarmForm::setTime(int hour, int minute) {
    // The labels follow through valueChanged, and the bars hold the values to 0 to 23 and 0 to 59.
    VScroll1->setValue(hour);
    VScroll2->setValue(minute);
}

void AlarmForm::setMessage(const QString& message) {
    Text1->setText(message);
}

void AlarmForm::chooseTime(int row) {
    // Null for a row outside the list, which makes -1 harmless here.
    QListWidgetItem* item = List1->item(row);
    if (!item)
        return;
    List1->setCurrentRow(row);
    const QString t = item->text();
    Text1->setText(file_.message(today(), t));
    // A line without a colon shows its message but leaves the time to set alone.
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0)
        return;
    // For "09:05:00" the colon is at 2, so the labels get "09" and "05" and Val() makes 9 and 5 of
    // them. The labels come first because the bars take their values from them; a bar that moves
    // then writes its label again in two digits.
    Label1->setText(t.left(colon));
    Label2->setText(t.mid(colon + 1, 2));
    VScroll1->setValue(int(platform::Val(Label1->text())));
    VScroll2->setValue(int(platform::Val(Label2->text())));
}

void AlarmForm::addOrChange() {
    const platform::CivilDate date = today();
    // Kept for later: a failed index entry does not stop the alarm from being stored, and it is
    // reported only once the alarm is set.
    const platform::Status indexed = file_.writeIndexEntry(date);
    const QString t = timeToSet();
    const platform::Status stored = file_.set(date, t, Text1->text());
    if (!stored) {
        // A time listed but not stored would never ring.
        platform::messageBox(QStringLiteral("The alarm could not be set.\r") + stored.error(),
                             platform::Buttons::Ok, platform::Icon::Exclamation, QString(), this);
        return;
    }
    List1->addItem(t);
    if (!indexed)
        platform::messageBox(
            QStringLiteral("The alarm is set, but the planner index could not be updated.\r") +
                indexed.error(),
            platform::Buttons::Ok, platform::Icon::Exclamation, QString(), this);
}

void AlarmForm::removeAlarm() {
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    // -1 stands for an empty list, where there is nothing to remove.
    int row = !chosen.isEmpty() ? List1->row(chosen.first()) : List1->count() > 0 ? 0 : -1;
    if (row < 0)
        return;
    const QString name = platform::Trim(List1->item(row)->text());
    const platform::Status removed = file_.remove(today(), name);
    if (!removed) {
        platform::messageBox(QStringLiteral("The alarm could not be removed.\r") + removed.error(),
                             platform::Buttons::Ok, platform::Icon::Exclamation, QString(), this);
        return;
    }
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete List1->takeItem(row);
    Text1->clear();
}

} // namespace planner
