/*
 * Drives the address-book view through its real buttons and checks what comes out: the listed
 * names, the entry detail, the status text, the shared state and the bytes of the letter files.
 * Each test first calls start(), which writes the given files, builds the view and lists letter A
 * of the Yellow Pages, so ANAMES.DAT or its equivalent is in play before the test's own first
 * click. A letter click picks the file, a book button keeps the letter and changes the book, and
 * detail and editing then work on the selected name. Because a listing also writes the entry
 * count, merely visiting a letter can create a file, and the expected file lists allow for that.
 */
#include "books/entries/pim_view_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

using books_testing::PimViewTest;
using books_testing::testdata;

namespace {

// Three names are indexed out of order, but only "Smith, John" has a section of its own. This lets
// one file serve both the sorting check and the case of an indexed name without details.
const QByteArray smithFile = "[SName]\r\nSmith, John=Smith, John\r\nstone, al=stone, al\r\n"
                             "Simms, Sue=Simms, Sue\r\n"
                             "[Smith, John]\r\nTitle=Mr.\r\nLast=Smith\r\nFirst=John\r\nOS=\r\n"
                             "Company=\r\nStreet=12 Elm St\r\nStreet2=Springfield\r\nWork=\r\n"
                             "Country=\r\nPhone=555-0100\r\nFax=\r\nNote=\r\nPSal=\r\n"
                             "Class=Business\r\n[Number]\r\nSNu= 3\r\n";

TEST_F(PimViewTest, StartUpListsLetterAOfTheYellowPages) {
    start();
    EXPECT_EQ(state.CurrentBook, 1);
    EXPECT_EQ(state.LetterFilePath, file(QStringLiteral("ANAMES.DAT")));
    EXPECT_EQ(state.IndexSection, QStringLiteral("AName"));
    EXPECT_EQ(state.CountKey, QStringLiteral("ANu"));
    EXPECT_EQ(list()->count(), 0);
    // Listing a letter without entries leaves only its count.
    EXPECT_EQ(files(), QStringList{"ANAMES.DAT"});
    // The number is stored with a blank in front. Reading it back through the store drops the
    // blank, which is why the rolodex test compares with a bare "3".
    EXPECT_EQ(bytes(QStringLiteral("ANAMES.DAT")), QByteArray("[Number]\r\nANu= 0\r\n"));
}

TEST_F(PimViewTest, RolodexAndBookButtonsChooseTheList) {
    start({{"SNAMES.DAT", smithFile},
           {"MNAMES.DAT", "[MName]\r\nMoss, Kay=Moss, Kay\r\n"},
           {"MNAMES.DAB", "[MName]\r\nMay, Ed=May, Ed\r\nmarsh, Di=marsh, Di\r\n"}});
    // The steps run in order on one view, and each depends on the letter and book left by the one
    // before. TButton27 lists M because Command23_12 was clicked just before it. The names are
    // expected in an order that ignores case: "marsh, Di" comes before "May, Ed", although by
    // character code the capital M would come first.
    const struct {
        const char* control;
        int book;
        const char* file;
        QStringList names;
    } steps[] = {{"Command23_18", 1, "SNAMES.DAT", {"Simms, Sue", "Smith, John", "stone, al"}},
                 {"Command23_12", 1, "MNAMES.DAT", {"Moss, Kay"}},
                 {"TButton27", 2, "MNAMES.DAB", {"marsh, Di", "May, Ed"}},
                 {"Command23_25", 2, "ZNAMES.DAB", {}},
                 {"Command23_12", 2, "MNAMES.DAB", {"marsh, Di", "May, Ed"}},
                 {"TButton26", 1, "MNAMES.DAT", {"Moss, Kay"}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.control);
        // Old text is planted so that the empty detail expected below proves the click cleared it;
        // without this the label could have been empty all along.
        control<QLabel>(QStringLiteral("Label17"))->setText(QStringLiteral("old detail"));
        click(QString::fromLatin1(step.control));
        EXPECT_EQ(listed(), step.names);
        EXPECT_EQ(state.CurrentBook, step.book);
        EXPECT_EQ(state.LetterFilePath, file(QString::fromLatin1(step.file)));
        EXPECT_EQ(detail(), QString());
        EXPECT_EQ(!control(QStringLiteral("Label18"))->isHidden(), step.book == 1);
        EXPECT_EQ(!control(QStringLiteral("Label19"))->isHidden(), step.book == 2);
    }
    // The count of each listed letter is the number of its names.
    EXPECT_EQ(store.readString(file(QStringLiteral("SNAMES.DAT")), QStringLiteral("Number"),
                               QStringLiteral("SNu")),
              QStringLiteral("3"));
    // This file started without a count, so the 2 can only come from listing it. It was listed
    // twice, which also shows that the count is replaced and not added up.
    EXPECT_EQ(store.readString(file(QStringLiteral("MNAMES.DAB")), QStringLiteral("Number"),
                               QStringLiteral("MNu")),
              QStringLiteral("2"));
}

TEST_F(PimViewTest, ClickOnAnEntryShowsItsDetail) {
    start({{"SNAMES.DAT", smithFile}});
    clickLetter(18);
    QListWidgetItem* item = list()->findItems(QStringLiteral("Smith, John"), Qt::MatchExactly)[0];
    // The click goes to the viewport because that is the widget in which the list draws its items
    // and receives the mouse.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      list()->visualItemRect(item).center());
    EXPECT_EQ(list()->currentItem(), item);
    // Title, first and last name are joined by two blanks. The empty OS and Company still take a
    // line each, hence the two empty lines before the street, while empty Country, Work, Fax and
    // Note leave no line.
    EXPECT_EQ(detail(), QStringLiteral("Class: Business\nMr.  John  Smith\n\n\n12 Elm St\n"
                                       "Springfield\nPhone: 555-0100"));
    // An indexed name without a section shows a single blank.
    select(QStringLiteral("Simms, Sue"));
    EXPECT_EQ(detail(), QStringLiteral(" "));
}

TEST_F(PimViewTest, RolodexCaptionsAndHint) {
    start({{"ONAMES.DAT", "[OName]\r\nOwen, Bo=Owen, Bo\r\n"}});
    EXPECT_EQ(control<QPushButton>(QStringLiteral("Command23_0"))->text(), QStringLiteral("&A"));
    // Position 14 is the letter O, but its caption carries the digit zero, so Alt+0 is the key
    // that reaches it.
    EXPECT_EQ(control<QPushButton>(QStringLiteral("Command23_14"))->text(), QStringLiteral("&0"));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("Command23_26"))->text(), QStringLiteral("&#"));
    // Qt matches mnemonics only in the active window, so the key press below would do nothing
    // without this.
    QApplication::setActiveWindow(view.get());
    QTest::keyClick(view.get(), Qt::Key_0, Qt::AltModifier);
    // A mnemonic clicks its button a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list()->count() > 0; }, 2000));
    EXPECT_EQ(listed(), QStringList{"Owen, Bo"});
    auto* letter = control<QPushButton>(QStringLiteral("Command23_3"));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), letter->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(letter, &move);
    EXPECT_EQ(status(), QStringLiteral("Click a letter of the virtual rolodex."));
}

TEST_F(PimViewTest, CountThatCannotBeWrittenIsReported) {
    start();
    {
        // The limit is set after start(), which has to write ANAMES.DAT first, and is confined to
        // the block so that the checks run without it. The section line "[Number]" with its CR LF
        // already takes 10 bytes, so no count fits into 8.
        books_testing::FileSizeLimit limit(8);
        clickLetter(25);
    }
    EXPECT_EQ(listed(), QStringList{});
    EXPECT_TRUE(status().contains(QStringLiteral("ZNAMES.DAT"))) << status().toStdString();
    // The failed write must not leave an empty or partial ZNAMES.DAT behind.
    EXPECT_EQ(files(), QStringList{"ANAMES.DAT"});
}

// A data folder as the old program left it: file names in any case, Windows-1252 text, CR LF.
TEST_F(PimViewTest, OldWindowsFolderListsShowsAndEdits) {
    const QByteArray yellowA = testing_support::TempFolders::read(testdata("oldfolder/ANames.dat"));
    const QByteArray whiteM = testing_support::TempFolders::read(testdata("oldfolder/mnames.dab"));
    ASSERT_FALSE(yellowA.isEmpty() || whiteM.isEmpty());
    start({{"ANames.dat", yellowA}, {"mnames.dab", whiteM}});
    EXPECT_EQ(listed(), (QStringList{"Abel, Käthe", "Adams, Al"}));
    select(QStringLiteral("Abel, Käthe"));
    EXPECT_EQ(detail(), QStringLiteral("Class: Personal\nFrau  Käthe  Abel\nÄrztin\nPraxis Abel\n"
                                       "Hauptstraße 5\n80331 München\nDeutschland\n"
                                       "Phone: 089 123\nGrüße an Jörg"));
    // Listing and showing leave the files as they were.
    EXPECT_EQ(bytes(QStringLiteral("ANames.dat")), yellowA);

    // Passing through M of the Yellow Pages creates MNAMES.DAT with just a count, which is why
    // that file appears in the list checked further down. The book button then moves to the same
    // letter of the White Pages.
    clickLetter(12);
    click(QStringLiteral("TButton27"));
    EXPECT_EQ(listed(), QStringList{"Müller, Jürgen"});
    select(QStringLiteral("Müller, Jürgen"));
    click(QStringLiteral("TButton8"));
    EntryDialog* form = view->addForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->entry().Street, QStringLiteral("Bäckerweg 2"));
    form->findChild<QLineEdit*>(QStringLiteral("Text9"))->setText(QStringLiteral("01 999"));
    form->save();
    // Deferred deletion needs an event loop, and none runs here. Once the dialog is destroyed, the
    // view's QPointer reads null, and `form` must not be used any more.
    settle();
    EXPECT_EQ(view->addForm(), nullptr);
    EXPECT_EQ(listed(), QStringList{"Müller, Jürgen"});
    // The file keeps its name and its code page.
    EXPECT_EQ(files(), (QStringList{"ANames.dat", "MNAMES.DAT", "mnames.dab"}));
    // Latin-1 decoding works because these umlauts have the same codes in Windows-1252: ü is the
    // single byte FC in both. Had the file been saved as UTF-8, ü would be read as two characters
    // and the comparisons would fail.
    const QString text = QString::fromLatin1(bytes(QStringLiteral("mnames.dab")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Müller, Jürgen]\r\nTitle=\r\nLast=Müller\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Street=Bäckerweg 2\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Phone=01 999\r\n")));
    // Only the index line has the name followed by "=", so a count of 1 shows that saving the edit
    // did not index the entry a second time.
    EXPECT_EQ(text.count(QStringLiteral("Müller, Jürgen=")), 1);
}

// The dial buttons stand on the address-book tool bar; what they dial is the dialer's.
TEST_F(PimViewTest, DialButtonsAskTheDialerAndFollowItsCall) {
    start();
    int phone = 0, work = 0;
    QObject::connect(view.get(), &PimView::dialPhoneClicked, [&] { ++phone; });
    QObject::connect(view.get(), &PimView::dialWorkClicked, [&] { ++work; });
    auto* phoneButton = control<QToolButton>(QStringLiteral("TButton12"));
    auto* workButton = control<QToolButton>(QStringLiteral("TButton32"));
    // Handed over disabled, as the window makes them: placing them connects and enables them.
    EXPECT_TRUE(phoneButton->isEnabled() && workButton->isEnabled());
    phoneButton->click();
    // The two buttons are clicked a different number of times, so swapped signals would show up in
    // the counts.
    workButton->click();
    workButton->click();
    EXPECT_EQ(phone, 1);
    EXPECT_EQ(work, 2);
    view->setDialButtonsEnabled(false);
    EXPECT_FALSE(phoneButton->isEnabled());
    EXPECT_FALSE(workButton->isEnabled());
    view->setDialButtonsEnabled(true);
    EXPECT_TRUE(phoneButton->isEnabled() && workButton->isEnabled());
}

TEST_F(PimViewTest, TheSelectedEntryIsTheHighlightedOne) {
    start({{"ANAMES.DAT", "[AName]\r\nAdams, Al=Adams, Al\r\nAbel, Bo=Abel, Bo\r\n"}});
    EXPECT_EQ(view->selectedEntry(), QString());
    select(QStringLiteral("Adams, Al"));
    EXPECT_EQ(view->selectedEntry(), QStringLiteral("Adams, Al"));
    // Deselecting leaves the item current, so this tells apart a selection-based answer from one
    // that relies on currentItem().
    list()->currentItem()->setSelected(false);
    EXPECT_EQ(view->selectedEntry(), QString());
}

// Other parts of the program and the tests know the view's controls by these names.
TEST_F(PimViewTest, ControlsCarryTheirNames) {
    start();
    const std::pair<const char*, const char*> controls[] = {
        {"Picture2", "QWidget"},      {"TButton7", "QToolButton"},  {"TButton8", "QToolButton"},
        {"TButton9", "QToolButton"},  {"TButton26", "QToolButton"}, {"TButton27", "QToolButton"},
        {"TButton30", "QToolButton"}, {"TButton12", "QToolButton"}, {"TButton32", "QToolButton"},
        {"Label18", "QLabel"},        {"Label19", "QLabel"},        {"Command26", "QPushButton"},
        {"List1", "QListWidget"},     {"Picture4", "QWidget"},      {"Label17", "QLabel"}};
    for (const auto& [name, type] : controls) {
        QWidget* w = control(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        // inherits() compares class names along the base classes, so a control may be replaced by
        // a subclass of the listed type.
        EXPECT_TRUE(w->inherits(type)) << name;
    }
    for (int i = 0; i < books::LetterPositions; ++i)
        EXPECT_NE(control<QPushButton>(controlName("Command23", i)), nullptr) << i;
}

} // namespace
