// Keyboard and screen-reader use of the main window and the windows it opens: the order Tab
// goes in, the names and roles a screen reader is told, and the contrast of the texts on a
// light and on a dark desktop palette.

#include "books/import/data_import.h"
#include "core/design_face.h"
#include "shell/calendar_window.h"
#include "shell/main_window_fixture.h"
#include "shell/menu_table.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace testing_support;
using platform::CivilDate;

namespace {

// A dark desktop palette, as Breeze Dark has it.
QPalette darkPalette() {
    QPalette p;
    const QColor window(0x20, 0x23, 0x26), base(0x14, 0x16, 0x18), button(0x29, 0x2c, 0x30);
    const QColor text(0xfc, 0xfc, 0xfc), disabled(0x6e, 0x71, 0x75);
    // Active and inactive windows get the same colours, so measured contrasts do not depend on
    // which window has the focus.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, window);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::Button, button);
        p.setColor(g, QPalette::ButtonText, text);
        p.setColor(g, QPalette::BrightText, Qt::white);
        p.setColor(g, QPalette::Light, QColor(0x40, 0x45, 0x4a));
        p.setColor(g, QPalette::Midlight, QColor(0x35, 0x39, 0x3d));
        p.setColor(g, QPalette::Mid, QColor(0x1b, 0x1d, 0x20));
        p.setColor(g, QPalette::Dark, QColor(0x10, 0x11, 0x12));
        p.setColor(g, QPalette::Shadow, Qt::black);
        p.setColor(g, QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
        p.setColor(g, QPalette::HighlightedText, text);
        p.setColor(g, QPalette::ToolTipBase, button);
        p.setColor(g, QPalette::ToolTipText, text);
        p.setColor(g, QPalette::PlaceholderText, QColor(0xa1, 0xa9, 0xb1));
        p.setColor(g, QPalette::Link, QColor(0x1d, 0x99, 0xf3));
    }
    // The disabled group is not covered by the loop above. It takes its backgrounds from the
    // active group and a dimmer grey for its texts.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// Null is allowed, as QApplication::focusWidget() can return it.
QString nameOf(const QWidget* w) {
    return w ? w->objectName() : QStringLiteral("(none)");
}

// The search begins with the control itself, so a tool bar lies within its own name.
bool within(const QWidget* w, const char* ancestor) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->objectName() == QLatin1StringView(ancestor))
            return true;
    return false;
}

// The part of the window a control belongs to, as a reader of the window would name it.
QString areaOf(const QWidget* w) {
    const QString name = nameOf(w);
    if (name.startsWith(u"Picture1_"))
        return QStringLiteral("tabs");
    if (within(w, "toolBar"))
        return QStringLiteral("toolBar");
    if (within(w, "editorToolBar"))
        return QStringLiteral("editorToolBar");
    if (within(w, "Picture2"))
        return QStringLiteral("pimTools");
    if (name.startsWith(u"Command23_"))
        return QStringLiteral("rolodex");
    if (name.startsWith(u"DAYs_"))
        return QStringLiteral("days");
    if (name.startsWith(u"Command3_"))
        return QStringLiteral("months");
    // This check comes after those for day and month names, so such a button keeps its own area
    // even if it sits in the same panel. Command1 is left out because the tests expect it as a
    // separate stop.
    if (within(w, "calendarPanel") && name != u"Command1")
        return QStringLiteral("arrows");
    // A control of no group is an area by itself, for example "Text1".
    return name;
}

// The number of a member of a control array ("DAYs_12" is 12).
int indexOf(const QWidget* w) {
    // A name without an underscore is taken whole and gives 0, since it is not a number.
    return nameOf(w).section(u'_', -1).toInt();
}

class AccessTest : public MainWindowTest {
protected:
    // The file chooser and the application palette belong to the whole process, so a test that
    // changed them would otherwise affect the next one.
    void TearDown() override {
        ImportWizard::setFileChooser({});
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }

    // The import wizard opens on a small text file, without a file dialog.
    void importFromTextFile() {
        const QString source = temp.program(QStringLiteral("import.txt"));
        TempFolders::write(source, QByteArray("Last\tFirst\tPhone\r\n"));
        // The lambda keeps its own copy of the path, because it is called after this method has
        // returned.
        ImportWizard::setFileChooser([source](QWidget*) { return source; });
    }

    void activate() {
        window->activateWindow();
        window->raise();
        // Key presses move the focus only in an active window; without this wait the Tab tests
        // would depend on the window system's speed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Presses Tab from `first` until the focus comes back to it: the controls in between.
    std::vector<QWidget*> tabRound(QWidget* first) {
        first->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> round{first};
        // The limit ends the round when the focus never returns to the first control, for instance
        // because it circles among a few others. Without it such a mistake would hang the test.
        for (int i = 0; i < 400; ++i) {
            // The key goes to whichever control has the focus now, so each one, text boxes
            // included, handles Tab in its own way.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            // Without a focused widget there is nothing to send the next key to, so the round ends
            // here too.
            if (now == first || !now)
                break;
            round.push_back(now);
        }
        return round;
    }

    // The areas in the order Tab visits them, each once (the round must not come back to an
    // area it has left).
    static QStringList areas(const std::vector<QWidget*>& round) {
        QStringList seen;
        for (QWidget* w : round) {
            const QString area = areaOf(w);
            // Neighbours of the same area are merged: three tabs followed by two tool buttons give
            // "tabs", "toolBar". An area met again after another one is a failure, but the walk
            // goes on and the complete order can still be compared.
            if (seen.isEmpty() || seen.last() != area) {
                EXPECT_FALSE(seen.contains(area)) << "Tab comes back to " << area.toStdString();
                seen.append(area);
            }
        }
        return seen;
    }

    // Keeps the order of the round and does not sort, so comparing with a rising list also checks
    // the direction Tab takes.
    static std::vector<int> indexesIn(const std::vector<QWidget*>& round, const char* area) {
        std::vector<int> indexes;
        for (QWidget* w : round)
            if (areaOf(w) == QLatin1StringView(area))
                indexes.push_back(indexOf(w));
        return indexes;
    }

    // Opens each of the other windows through its menu item; the window's object names.
    QWidget* openWindow(const char* item, const char* name) {
        QAction* a = action(item);
        // An ASSERT cannot be used in a function that returns a value, so a missing action is
        // recorded as a failure and the search below ends in null.
        EXPECT_NE(a, nullptr) << item;
        if (a)
            a->trigger();
        // The name alone is not enough, since a window that was closed can still exist; it must be
        // visible too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1StringView(name) && w->isVisible())
                return w;
        ADD_FAILURE() << name << " did not open from " << item;
        return nullptr;
    }
};

// Only the middle part differs between the views. What comes before and after is the same for
// each, so the caller passes just the areas of its view.
QStringList expectedAreas(const QStringList& view) {
    return QStringList{"tabs", "toolBar", "editorToolBar"} + view +
           QStringList{"Command1", "arrows",    "days",  "months",
                       "Picture5", "TButton34", "Text4", "Label8"};
}

TEST_F(AccessTest, TabGoesThroughThePlannerViewInReadingOrder) {
    start(CivilDate{1995, 7, 5});
    activate();
    const auto round = tabRound(control("Picture1_0"));
    EXPECT_EQ(areas(round), expectedAreas({"Text1"}));
    EXPECT_EQ(indexesIn(round, "tabs"), (std::vector<int>{0, 1, 2}));
    // July 1995 starts on a Saturday: the empty cells are passed over.
    std::vector<int> days;
    // With the week starting on Sunday, a Saturday the 1st falls on index 6, and 31 days end at 6
    // + 30 = 36.
    for (int i = 6; i <= 36; ++i)
        days.push_back(i);
    EXPECT_EQ(indexesIn(round, "days"), days);
    EXPECT_EQ(indexesIn(round, "months"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(AccessTest, TabGoesThroughThePimViewInReadingOrder) {
    start();
    activate();
    window->ShowView(Calendar::Pim);
    const auto round = tabRound(control("Picture1_0"));
    EXPECT_EQ(areas(round),
              expectedAreas({"pimTools", "Command26", "rolodex", "List1", "entryDetail"}));
    std::vector<int> letters;
    // The strip has 27 buttons, with indexes 0 to 26, and Tab must visit them in that order.
    for (int i = 0; i < 27; ++i)
        letters.push_back(i);
    EXPECT_EQ(indexesIn(round, "rolodex"), letters);
}

TEST_F(AccessTest, TheViewTabsAreTakenWithSpaceOrEnter) {
    start();
    activate();
    // The window starts in the Planner view, so each row switches to a view that is not the
    // current one, and a key without effect is noticed. Return and Enter are separate keys in Qt,
    // the second being the one on the number pad.
    const struct {
        const char* tab;
        Qt::Key key;
        int view;
    } cases[] = {{"Picture1_1", Qt::Key_Space, Calendar::Pim},
                 {"Picture1_2", Qt::Key_Return, Calendar::Dialer},
                 {"Picture1_0", Qt::Key_Enter, Calendar::Planner}};
    for (const auto& c : cases) {
        QWidget* tab = control(c.tab);
        tab->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(tab->hasFocus()) << c.tab;
        QTest::keyClick(tab, c.key);
        EXPECT_EQ(window->currentView(), c.view) << c.tab;
        // Changing the view must not take the focus from the tab, or a keyboard user would lose
        // their place.
        EXPECT_TRUE(tab->hasFocus()) << c.tab;
    }
}

TEST_F(AccessTest, AFocusRingShowsWhichTabHasTheFocus) {
    start();
    activate();
    QWidget* strip = control("tabStrip");
    // Text4 lies outside the strip, so this picture shows the tabs without a focus mark and can
    // serve as the reference.
    control("Text4")->setFocus(Qt::TabFocusReason);
    const QImage unfocused = strip->grab().toImage();
    control("Picture1_1")->setFocus(Qt::TabFocusReason);
    const QImage focused = strip->grab().toImage();
    EXPECT_NE(focused, unfocused);
    control("Text4")->setFocus(Qt::TabFocusReason);
    // The mark must vanish again completely: the strip has to match the reference pixel for pixel.
    EXPECT_EQ(strip->grab().toImage(), unfocused);
}

TEST_F(AccessTest, TabLeavesTheTextBoxesAndCtrlTabTypesATab) {
    start();
    activate();
    for (const char* name : {"Text1", "Text4"}) {
        auto* box = control<QPlainTextEdit>(name);
        box->setFocus(Qt::TabFocusReason);
        box->setPlainText(QStringLiteral("ab"));
        // setPlainText leaves the cursor at the start; without this move the tab character would
        // land before "ab".
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("ab\t")) << name;
        EXPECT_TRUE(box->hasFocus()) << name;
        // Plain Tab has to do both: leave the text as it is and move the focus on.
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->toPlainText(), QStringLiteral("ab\t")) << name;
        EXPECT_FALSE(box->hasFocus()) << name;
    }
}

// What a screen reader says a control is called: the label it is labelled by, else its name.
QString announcedName(QAccessibleInterface* iface) {
    // relations gives pairs of an interface and its relation to this one. The first label with a
    // name that is not empty wins; a field without such a label falls back to its own name.
    for (const auto& [other, relation] : iface->relations(QAccessible::Label))
        if (other && !other->text(QAccessible::Name).isEmpty())
            return other->text(QAccessible::Name);
    return iface->text(QAccessible::Name);
}

QAccessibleInterface* accessible(QWidget* w) {
    // The interface stays in Qt's keeping, so callers must not delete it. A null is recorded as a
    // failure here but still returned, and callers that go on to use it check for themselves.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    EXPECT_NE(iface, nullptr) << nameOf(w).toStdString();
    return iface;
}

TEST_F(AccessTest, TheMainWindowsControlsHaveTheirNamesAndRoles) {
    start(CivilDate{2026, 12, 28});
    const struct {
        const char* control;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {"Picture1_0", QAccessible::PageTab, "Planner"},
        {"Picture1_1", QAccessible::PageTab, "P.I.M."},
        {"Picture1_2", QAccessible::PageTab, "Dialer"},
        {"Text1", QAccessible::EditableText, "Daily Planner:"},
        {"Text4", QAccessible::EditableText, "Scrivlet"},
        {"List1", QAccessible::List, "P.I.M. List"},
        // December 2026 starts on a Tuesday: DAYs_2 is the first, DAYs_29 the 28th.
        {"DAYs_2", QAccessible::Button, "Tuesday, 1 December 2026"},
        {"DAYs_29", QAccessible::Button, "Monday, 28 December 2026"},
        {"Command3_0", QAccessible::Button, "January"},
        {"Command1", QAccessible::Button, "Today"},
        {"Command4", QAccessible::Button, "Advance Month"},
        {"Command23_14", QAccessible::Button, "0"},
        {"TButton7", QAccessible::Button, "Add Entry"},
        {"TButton30", QAccessible::Button, "Search Database"},
        {"Picture5", QAccessible::StaticText, "Calendar Picture"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* iface = accessible(control(c.control));
        if (!iface)
            continue;
        EXPECT_EQ(iface->role(), c.role) << c.control;
        EXPECT_EQ(announcedName(iface), QString::fromLatin1(c.name)) << c.control;
    }
    // The empty cells of the grid are no buttons, and the reader does not show them.
    for (const char* cell : {"DAYs_0", "DAYs_1", "DAYs_33", "DAYs_41"}) {
        // December's 31 days fill the indexes 2 to 32. The cells chosen are the two before them,
        // the first one after them, and the last of the 42.
        QAccessibleInterface* iface = accessible(control(cell));
        ASSERT_NE(iface, nullptr);
        EXPECT_NE(iface->role(), QAccessible::Button) << cell;
        EXPECT_TRUE(iface->state().invisible) << cell;
        EXPECT_TRUE(iface->text(QAccessible::Name).isEmpty()) << cell;
    }
    // A month later the same cells tell the new days.
    window->findChild<QToolButton*>(QStringLiteral("Command4"))->click();
    QAccessibleInterface* first = accessible(control("DAYs_5")); // 1 January 2027, a Friday
    EXPECT_EQ(first->role(), QAccessible::Button);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Friday, 1 January 2027"));
    // DAYs_2 held 1 December a moment ago and is empty in January. Its interface was already asked
    // for above, so this shows that the role is worked out anew and not remembered.
    EXPECT_NE(accessible(control("DAYs_2"))->role(), QAccessible::Button);
}

TEST_F(AccessTest, EveryOtherWindowIsToldAsAWindowWithItsTitleAndNamesItsFields) {
    start();
    window->ShowView(Calendar::Pim);
    const struct {
        const char* item; // the menu item that opens it; "" for the window shown at start
        const char* window;
    } windows[] = {
        {"", "Form8"},
        {"addmnu", "AddForm"},
        {"Weekview", "Form2"},
        {"TaskList", "Form3"},
        {"evmnu", "Form7"},
        {"searchi_0", "Form4"},
        {"Importmnu", "DataImport"},
        {"alset", "Alarm"},
        {"Setupmnu", "Setup"},
        {"calcmnu", "Calculator"},
        {"runmnu", "Form5"},
        {"repprnt", "Form6"},
        {"envmnu", "Envelope"},
        {"searchtxtmnu", "TextSearch"},
    };
    // The chooser must be in place before the loop reaches Importmnu, which would otherwise wait
    // for an answer in a file dialog.
    importFromTextFile();
    for (const auto& entry : windows) {
        QWidget* w = nullptr;
        if (*entry.item) {
            w = openWindow(entry.item, entry.window);
        } else {
            // Form8 is open from the start and has no menu item in the table, so it is looked up
            // among the visible top-level windows.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1StringView(entry.window) && top->isVisible())
                    w = top;
        }
        ASSERT_NE(w, nullptr) << entry.window;
        QAccessibleInterface* iface = accessible(w);
        ASSERT_NE(iface, nullptr);
        // Either role will do, since some of these windows are dialogs and others plain windows.
        // What must not come out is a role that says nothing, as a bare widget would give.
        EXPECT_TRUE(iface->role() == QAccessible::Dialog || iface->role() == QAccessible::Window)
            << entry.window << " is told as role " << int(iface->role());
        // The envelope's window has no title by design; it has a name.
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << entry.window;
        if (!w->windowTitle().isEmpty()) {
            EXPECT_EQ(iface->text(QAccessible::Name), w->windowTitle()) << entry.window;
        }

        // Every field a user types into or chooses from has a name.
        for (QWidget* field : w->findChildren<QWidget*>()) {
            // The base classes cover their descendants: QAbstractSpinBox also stands for date and
            // time fields, and QAbstractItemView for lists, tables and trees.
            const bool input =
                qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
                qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QTextEdit*>(field) ||
                qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QAbstractItemView*>(field);
            // The line edit and the list of a combo box are the box's own.
            bool insideCombo = false;
            // Climbs from the field to the window, so a combo box is found at any depth above it
            // and not only as the direct parent.
            for (QWidget* p = field->parentWidget(); p && p != w; p = p->parentWidget())
                insideCombo = insideCombo || qobject_cast<QComboBox*>(p);
            if (!input || insideCombo)
                continue;
            QAccessibleInterface* f = accessible(field);
            ASSERT_NE(f, nullptr);
            // The name is trimmed first, so one made of blanks counts as missing.
            EXPECT_FALSE(announcedName(f).trimmed().isEmpty())
                << entry.window << " / " << nameOf(field).toStdString() << " has no name";
        }
    }
}

TEST_F(AccessTest, TheEntryDialogsFourteenFieldsAreNamedByTheirLabels) {
    start();
    action("addmnu")->trigger();
    QWidget* form = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"AddForm")
            form = top;
    ASSERT_NE(form, nullptr);
    const std::pair<const char*, const char*> fields[] = {
        {"Text12", "Salutation:"},
        {"Text1", "Title: (ie. Mr.)"},
        {"Text2", "First Name (+ Middle Initial):"},
        {"Text3", "Last Name:"},
        {"Text4", "Title:"},
        {"Text5", "Company name:"},
        {"Text6", "Address Information, Postal Code, Attn:, Country, Appt. #, etc.:"},
        {"Text7", "Address Information, second line"},
        {"Text8", "Address Information, third line"},
        {"Text9", "Telephone Number:"},
        {"Text10", "Fax Number:"},
        {"Text14", "Work/Pager Number (Use, for Pauses):"},
        {"Combo1", "Class (i.e. Business; Personal; etc.):"},
        {"Text11", "Memo:"},
    };
    for (const auto& [name, label] : fields) {
        // The search begins at the form because names repeat: the main window has a Text1 and a
        // Text4 of its own.
        QWidget* field = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(announcedName(accessible(field)), QString::fromLatin1(label)) << name;
    }
}

TEST_F(AccessTest, TheImportsFileDialogOpensInTheHomeFolder) {
    start();
    // The environment belongs to the process, so the old value is kept and put back after the
    // dialog has closed. No file chooser is set in this test, as the real dialog is what it looks
    // at.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", temp.root.path().toUtf8());
    QString opened;
    // The dialog is answered as soon as it waits for the user.
    QTimer::singleShot(0, window.get(), [&opened] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
                // The folder is read before reject(), which ends the dialog's event loop and lets
                // trigger() below return.
                opened = dialog->directory().absolutePath();
                dialog->reject();
            }
        }
    });
    // This call blocks while the dialog is open. The timer was started beforehand and fires inside
    // the dialog's own event loop, which is the only chance to answer it.
    action("Importmnu")->trigger();
    qputenv("HOME", home);
    // If no dialog appeared, opened is still empty and the comparison fails.
    EXPECT_EQ(opened, QDir(temp.root.path()).absolutePath());
}

// ---- Colours

// The colour a control's text is drawn in, and what it stands on.
QColor textColour(const QWidget* w) {
    // The role is asked from the widget because a control may draw its text in another role than
    // WindowText.
    return w->palette().color(w->foregroundRole());
}

QColor backgroundOf(const QWidget* w) {
    // A push button paints its own face, so the colour of the window behind it does not count.
    if (qobject_cast<const QPushButton*>(w))
        return w->palette().color(QPalette::Button);
    // Other controls are transparent unless they fill their background. The search climbs to the
    // first one that does, or to the window, which paints itself in any case.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return QApplication::palette().color(QPalette::Window);
}

QString shownText(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    // A tool button with an icon is taken to show no text, so its caption is not measured.
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return qobject_cast<const QToolButton*>(w) && !b->icon().isNull() ? QString() : b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    // Input fields end here with an empty text, so the contrast test skips what is typed into
    // them.
    return QString();
}

struct LowContrast {
    QString window, control;
    double ratio;
};

// Every text shown in the window whose colours give less than 4.5:1.
std::vector<LowContrast> lowContrast(QWidget* window) {
    std::vector<LowContrast> low;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    // findChildren does not include the window itself.
    all.prepend(window);
    for (QWidget* w : all) {
        if (w->window() != window)
            continue; // a window of its own, checked by itself
        // Style settings are normally applied when a widget is first shown; this brings the
        // palette up to date for those that have not been.
        w->ensurePolished();
        // isVisibleTo asks whether the control would show if the window did, so parts of a view
        // that is not chosen are skipped. Disabled controls are left out too, as their texts are
        // dimmed on purpose.
        if (!w->isVisibleTo(window) || !w->isEnabled() || shownText(w).trimmed().isEmpty())
            continue;
        const QColor text = textColour(w);
        if (text.alpha() == 0)
            continue; // a shadow drawn in no colour
        // The ratio runs from 1 for equal colours to 21 for black on white. Exactly 4.5 passes.
        const double ratio = design::contrast(text, backgroundOf(w));
        if (ratio < 4.5)
            low.push_back({window->objectName(), w->objectName(), ratio});
    }
    return low;
}

// Where the design itself gives a text little contrast.
const std::set<std::pair<QString, QString>> designedLowContrast = {
    // Yellow and white on the white band of the print dialog (checked below).
    {QStringLiteral("Form6"), QStringLiteral("Option1")},
    {QStringLiteral("Form6"), QStringLiteral("Option2")},
    // The tip's white engraving beside its black text.
    {QStringLiteral("Form6"), QStringLiteral("Label1_1")},
    // The heading's cyan shadow over its blue text.
    {QStringLiteral("Form8"), QStringLiteral("Label2")},
    // The About box's large red title on its light grey.
    {QStringLiteral("frmAbout"), QStringLiteral("Label2")},
};

// Adds a parameter to the fixture: true runs the test on the dark palette, false on the style's
// standard one.
class ContrastTest : public AccessTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ContrastTest, EveryTextCanBeReadOnTheDesktopsPalette) {
    const bool dark = GetParam();
    // Set before start(), so the windows are built under this palette, just as when the program
    // starts on such a desktop.
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
    start();
    const std::pair<const char*, const char*> windows[] = {
        {"addmnu", "AddForm"},  {"Weekview", "Form2"},  {"TaskList", "Form3"},
        {"evmnu", "Form7"},     {"searchi_0", "Form4"}, {"Importmnu", "DataImport"},
        {"alset", "Alarm"},     {"Setupmnu", "Setup"},  {"calcmnu", "Calculator"},
        {"runmnu", "Form5"},    {"repprnt", "Form6"},   {"envmnu", "Envelope"},
        {"abtmnu", "frmAbout"},
    };
    importFromTextFile();
    // Gathers the windows once and leaves them open, so each can be measured again in every view
    // below.
    std::vector<QWidget*> shown{window.get()};
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"Form8" && top->isVisible())
            shown.push_back(top);
    // openWindow reports a window that did not appear; the null is left out here and the others
    // are still checked.
    for (const auto& [item, name] : windows)
        if (QWidget* w = openWindow(item, name))
            shown.push_back(w);

    // Texts of a hidden view do not pass isVisibleTo, so one pass would measure only the view that
    // happens to be open.
    for (const int view : {Calendar::Planner, Calendar::Pim, Calendar::Dialer}) {
        window->ShowView(view);
        for (QWidget* w : shown) {
            for (const LowContrast& l : lowContrast(w)) {
                // An exception holds for a window and control together, so a Label2 in any other
                // window must still reach 4.5.
                if (!designedLowContrast.count({l.window, l.control}))
                    ADD_FAILURE() << l.window.toStdString() << " / " << l.control.toStdString()
                                  << ": " << l.ratio << ":1 in view " << view;
            }
        }
    }
    // The print dialog's yellow and white choices stand on its white band, as designed.
    for (const char* option : {"Option1", "Option2"}) {
        auto* b = window->findChild<QWidget*>(QStringLiteral("Form6"))
                      ->findChild<QAbstractButton*>(QString::fromLatin1(option));
        ASSERT_NE(b, nullptr);
        // If the option filled its own background, the white band would not show through and the
        // exception above would have no ground.
        EXPECT_FALSE(b->autoFillBackground()) << option;
        // The band is looked up from the option's own parent, so both rectangles can be compared
        // in the same coordinates.
        const QRect band =
            b->parentWidget()->findChild<QWidget*>(QStringLiteral("Shape1"))->geometry();
        EXPECT_TRUE(band.contains(b->geometry())) << option;
    }
}

// The last argument names the two runs Light and Dark instead of 0 and 1 in the test report.
INSTANTIATE_TEST_SUITE_P(LightAndDark, ContrastTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

TEST_F(AccessTest, TheFixedColoursTakeTheirLightFaceOnlyOnADarkDesktop) {
    start();
    QWidget* tab = control("Picture1_1");
    QWidget* title = control("calendarTitle");
    // Dark comes twice, so the test sees the light face being put on, taken off and put on again,
    // not only its first state.
    for (const bool dark : {true, false, true}) {
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        QApplication::processEvents(); // the widgets hear of the new palette after the program
        for (QWidget* w : {tab, title}) {
            // On a light desktop the controls must not fill their background, so that the window's
            // own colour shows behind the text.
            EXPECT_EQ(w->autoFillBackground(), dark) << nameOf(w).toStdString();
            if (dark) {
                EXPECT_EQ(w->palette().color(QPalette::Window), design::lightGrey);
            }
        }
        // The text of Yr is measured on both kinds of palette and has to reach the usual ratio
        // each time.
        EXPECT_GE(design::contrast(textColour(control("Yr")), backgroundOf(control("Yr"))), 4.5);
    }
}

TEST(IconTheme, TheFallbackThemeFollowsThePalettesLightness) {
    // Only the palette is passed in, so no window is needed. The first case relies on the style's
    // standard palette being a light one.
    EXPECT_EQ(fallbackIconThemeFor(QApplication::style()->standardPalette()),
              QStringLiteral("breeze"));
    EXPECT_EQ(fallbackIconThemeFor(darkPalette()), QStringLiteral("breeze-dark"));
}

} // namespace
