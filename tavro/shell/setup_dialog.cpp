/*
 * Builds the setup dialog in code, fills it from the stored settings and writes them back on OK.
 * The constructor makes the controls first and loads afterwards, because loading sets the controls
 * and relies on the scroll bar connections to rewrite the hour labels. On OK the controls are
 * gathered into one SetupSettings, which is saved in one go; if that fails, the dialog stays open.
 * The hour labels, not the scroll bars, hold the text that is saved.
 */
#include "shell/setup_dialog.h"

#include "core/app_state.h"
#include "core/controls.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/profile_store.h"
#include "platform/vb_strings.h"
#include "shell/setup_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Word wrap lets the long explanatory texts break over several lines instead of widening the
// dialog.
QLabel* label(const char* name, const QString& text) {
    QLabel* l = named<QLabel>(name, text);
    l->setWordWrap(true);
    return l;
}

} // namespace

SetupDialog::SetupDialog(AppState& state, platform::ProfileStore& store, QWidget* parent)
    : QDialog(parent), state_(state), store_(store) {
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Setup"));
    // The dialog deletes itself when it is closed, by OK or by Cancel. It has to be created with
    // new, and a plain pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    load();
}

// Object names such as "Option1" or "Text5" are the handles by which the tests find the controls,
// so renaming one breaks them. The names do not follow the order on screen.
void SetupDialog::build() {
    auto* top = new QVBoxLayout(this);

    auto* portBox = new QGroupBox(QStringLiteral("Modem Port:"));
    auto* portGrid = new QGridLayout(portBox);
    auto* portGroup = new QButtonGroup(this);
    // The eight ports fill two rows of four. For i = 5 the button is "COM 6", named Option6, in
    // row 1 and column 1.
    for (int i = 0; i < 8; ++i) {
        ports_[i] = new QRadioButton(QStringLiteral("COM %1").arg(i + 1));
        ports_[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        portGroup->addButton(ports_[i]);
        portGrid->addWidget(ports_[i], i / 4, i % 4);
    }
    // No port may be selected at all (a stored port that is none of the eight).
    portGroup->setExclusive(true);

    // Tone and Pulse exclude each other because they share this box as parent; Qt groups radio
    // buttons by parent. The envelope buttons rely on the same rule in their own box, so moving
    // either set into a common parent would join the two choices.
    auto* typeBox = named<QGroupBox>("Frame1", QStringLiteral("Phone Type:"));
    auto* typeRow = new QHBoxLayout(typeBox);
    tone_ = named<QRadioButton>("Option9", QStringLiteral("&Tone"));
    pulse_ = named<QRadioButton>("Option10", QStringLiteral("&Pulse"));
    typeRow->addWidget(tone_);
    typeRow->addWidget(pulse_);

    auto* portRow = new QHBoxLayout;
    portRow->addWidget(portBox, 2);
    portRow->addWidget(typeBox, 1);
    // Both boxes were made without a parent. They become children of the dialog here, when their
    // row joins a layout that belongs to it.
    top->addLayout(portRow);

    QLabel* prefixLabel = label("Label6", QStringLiteral("Dialing Prefix:"));
    top->addWidget(prefixLabel);
    prefix_ = named<QLineEdit>("Text5");
    prefixLabel->setBuddy(prefix_);
    top->addWidget(prefix_);
    QLabel* initLabel = label(
        "Label2",
        QStringLiteral("Modem Initialization String (If Necessary) (Used to Reset the Modem):"));
    top->addWidget(initLabel);
    // This initial text does not last: load() replaces it with the stored string, which is empty
    // when nothing is stored.
    init_ = named<QLineEdit>("Text1", QStringLiteral("ATZ"));
    initLabel->setBuddy(init_);
    top->addWidget(init_);

    log_ = named<QCheckBox>("Check3", QStringLiteral("&Log Phone Calls"));
    top->addWidget(log_);
    top->addWidget(label("Label1", QStringLiteral("In PHONELOG.TXT. To view log, simply choose "
                                                  "Scrivlet Open, and in the PIM directory "
                                                  "choose PHONELOG.TXT.")));
    telephone_ = named<QCheckBox>("Check1", QStringLiteral("Include &Phone Number With Reports"));
    fax_ = named<QCheckBox>("Check2", QStringLiteral("Include &Fax Number With Reports"));
    tab_ = named<QCheckBox>("Check4", QStringLiteral("&Tab Before Inserting Salutation"));
    top->addWidget(telephone_);
    top->addWidget(fax_);
    top->addWidget(tab_);
    QLabel* salutationLabel = label("Label7", QStringLiteral("Default Salutation:"));
    top->addWidget(salutationLabel);
    salutation_ = named<QLineEdit>("Text6");
    salutationLabel->setBuddy(salutation_);
    top->addWidget(salutation_);

    top->addWidget(label("Label9", QStringLiteral("Start and End Times for Inserting of Times:")));
    auto* hours = new QHBoxLayout;
    start_ = named<QScrollBar>("VScroll1", Qt::Vertical);
    end_ = named<QScrollBar>("VScroll2", Qt::Vertical);
    start_->setAccessibleName(QStringLiteral("Start Time"));
    end_->setAccessibleName(QStringLiteral("End Time"));
    // The range keeps the bars to valid hours, and the page step of 1 makes a click beside the
    // slider move by one hour instead of Qt's default of ten.
    for (QScrollBar* bar : {start_, end_}) {
        bar->setRange(0, 23);
        bar->setPageStep(1);
        bar->setFixedHeight(40);
    }
    startLabel_ = named<QLabel>("Label4", QStringLiteral("00"));
    endLabel_ = named<QLabel>("Label5", QStringLiteral("23"));
    hours->addWidget(startLabel_);
    hours->addWidget(start_);
    hours->addWidget(named<QLabel>("Label8", QStringLiteral("to:")));
    hours->addWidget(endLabel_);
    hours->addWidget(end_);
    hours->addStretch();
    top->addLayout(hours);
    // valueChanged comes only when the value really changes. Setting a bar to the value it already
    // has leaves its label alone, which load() and showStoredHour() have to allow for.
    connect(start_, &QScrollBar::valueChanged, this, [this](int v) { showHour(startLabel_, v); });
    connect(end_, &QScrollBar::valueChanged, this, [this](int v) { showHour(endLabel_, v); });
    always_ = named<QCheckBox>("Check9", QStringLiteral("&Always Insert Times"));
    top->addWidget(always_);

    auto* envelopeBox = named<QGroupBox>("Frame2", QStringLiteral("Envelope Printing:"));
    auto* envelopeRow = new QHBoxLayout(envelopeBox);
    envelopeRow->addWidget(named<QLabel>("Label3", QStringLiteral("Print the Envelope:")));
    left_ = named<QRadioButton>("Option11", QStringLiteral("&Left"));
    right_ = named<QRadioButton>("Option12", QStringLiteral("&Right"));
    center_ = named<QRadioButton>("Option13", QStringLiteral("&Center"));
    envelopeRow->addWidget(left_);
    envelopeRow->addWidget(right_);
    envelopeRow->addWidget(center_);
    top->addWidget(envelopeBox);

    auto* buttons = new QHBoxLayout;
    auto* ok = named<QPushButton>("Command1", QStringLiteral("OK"));
    auto* cancel = named<QPushButton>("Command2", QStringLiteral("Cancel"));
    auto* help = named<QPushButton>("Command3", QStringLiteral("&Help"));
    // Enter in a text field acts as OK, and so saves.
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &SetupDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &SetupDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        platform::showHelp(this, state_.helpFile(), platform::HelpCommand::Context, 6);
    });
}

// Pads to two digits, so 7 becomes "07" and 18 stays "18". As the label is what gets saved, this
// is also the format in the settings file.
void SetupDialog::showHour(QLabel* label, int value) {
    label->setText(QString::number(value).rightJustified(2, u'0'));
}

// The label shows the stored text; setting the bar rewrites it as two digits when the value
// moves the bar. An hour outside 0 to 23 is shown (and written back) as the nearest one.
void SetupDialog::showStoredHour(QScrollBar* bar, QLabel* label, const QString& stored) {
    // The label has to be set before the bar. In the other order the raw text would replace the
    // two digits that the bar's signal has just written: "7" on a bar at 0 is shown first as "7"
    // and then as "07".
    label->setText(stored);
    const double hour = std::nearbyint(platform::Val(stored)); // halves to even
    // The limits are applied while the hour is still a double, because a stored "1e12" would not
    // fit an int. Both 24 and 1e12 give 23, and -1 gives 0.
    const int clamped = hour < 0 ? 0 : hour > 23 ? 23 : int(hour);
    bar->setValue(clamped);
    // The bar may already stand at the limit and then sends no signal. With "24" on the end bar at
    // 23 the label would otherwise keep showing "24".
    if (hour < 0 || hour > 23)
        showHour(label, clamped);
}

void SetupDialog::load() {
    if (const QScreen* screen = this->screen()) {
        const QRect r = screen->availableGeometry();
        // The size has to be settled before the move, since the dialog's own centre is subtracted.
        // On an area of 1920 by 1040 at the origin, a dialog of 400 by 600 goes to (760, 220).
        adjustSize();
        move(r.center() - rect().center());
    }
    // Known starting values decide which stored hours move a bar. The labels are written
    // explicitly because setting a new bar to 0 changes nothing and sends no signal.
    start_->setValue(0);
    end_->setValue(23);
    showHour(startLabel_, 0);
    showHour(endLabel_, 23);

    const SetupSettings s = SetupSettings::load(store_, state_.settingsFile(), state_.winIniFile());
    init_->setText(s.init);
    showStoredHour(start_, startLabel_, s.startHour);
    showStoredHour(end_, endLabel_, s.endHour);
    // Any type other than exactly "Pulse" selects Tone, and OK then writes "Tone" in its place.
    log_->setChecked(s.log);
    (s.type == QStringLiteral("Pulse") ? pulse_ : tone_)->setChecked(true);
    prefix_->setText(s.prefix);
    telephone_->setChecked(s.telephone);
    fax_->setChecked(s.fax);
    salutation_->setText(s.salutation);
    tab_->setChecked(s.tab);
    always_->setChecked(s.always);
    // A result of 0 means none of the eight ports, and no button is selected; otherwise COM4, for
    // example, selects ports_[3].
    if (const int n = comPortNumber(s.port))
        ports_[n - 1]->setChecked(true);
    // An unknown value falls to Left, whereas a missing key arrives here as "Center", the default
    // given by SetupSettings::load().
    if (s.envelopePrint == QStringLiteral("Center"))
        center_->setChecked(true);
    else if (s.envelopePrint == QStringLiteral("Right"))
        right_->setChecked(true);
    else
        left_->setChecked(true);
}

// A choice without a selected button gives an empty string, which save() takes as a sign to leave
// the stored key as it is.
SetupSettings SetupDialog::shownSettings() const {
    SetupSettings s;
    for (int i = 0; i < 8; ++i)
        if (ports_[i]->isChecked())
            s.port = QStringLiteral("COM%1").arg(i + 1);
    s.type = pulse_->isChecked()  ? QStringLiteral("Pulse")
             : tone_->isChecked() ? QStringLiteral("Tone")
                                  : QString();
    s.prefix = prefix_->text();
    s.init = init_->text();
    s.telephone = telephone_->isChecked();
    s.fax = fax_->isChecked();
    s.log = log_->isChecked();
    s.tab = tab_->isChecked();
    s.salutation = salutation_->text();
    // The hours come from the labels, so a stored "0" that did not move its bar is written back as
    // "0" and not as "00".
    s.startHour = startLabel_->text();
    s.endHour = endLabel_->text();
    s.envelopePrint = left_->isChecked()     ? QStringLiteral("Left")
                      : right_->isChecked()  ? QStringLiteral("Right")
                      : center_->isChecked() ? QStringLiteral("Center")
                                             : QString();
    s.always = always_->isChecked();
    return s;
}

void SetupDialog::accept() {
    // Returning without calling the base class keeps the dialog open with everything the user
    // typed, so OK can be tried again.
    if (!shownSettings().save(store_, state_.settingsFile())) {
        platform::messageBox(
            QStringLiteral("The settings could not be saved.\n%1").arg(store_.lastError()),
            platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Setup"), this);
        return;
    }
    QDialog::accept();
}
