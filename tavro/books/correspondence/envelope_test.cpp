// Envelopes: the address from an entry, the return address, the printed envelope in its three
// positions, the dialog's handlers (bar code, fonts, save, print), and real bars in a PDF.

#include "books/correspondence/envelope.h"
#include "books/correspondence/envelope_dialog.h"
#include "books/correspondence/postnet.h"
#include "books/printing/print_test_fixture.h"
#include "core/job_table.h"
#include "platform/qt_printer.h"
#include "testing/pdf_text.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

#include <gtest/gtest.h>

using books::JobResult;

namespace {

// Checks which layout an entry gets: a person's name, job and company, street, town and country,
// or a company name with the remaining lines moved up.
TEST(EnvelopeAddress, PersonAndCompanyLayouts) {
    struct Case {
        const char* what;
        books::Entry entry;
        std::array<QString, 5> lines;
    };
    books::Entry full = PrintFixture::person("Smith", "John");
    // Without first name and title the last name must still select the person layout.
    books::Entry lastOnly = full;
    lastOnly.First.clear();
    lastOnly.Title.clear();
    books::Entry noJob = full;
    // The person layout keeps its second line even when nothing fills it, so the street stays on
    // line three.
    noJob.OS.clear();
    noJob.Company.clear();
    books::Entry zeroFirst = full;
    // A string holding one zero character is not empty to Qt, so a plain isEmpty check would take
    // it for a first name. With no last name either, the company layout is expected, without title
    // or job.
    zeroFirst.First = QString(QChar(0));
    zeroFirst.Last.clear();
    // The spaces around the name must be gone in the result. The country is set so that the fourth
    // line is filled and the fifth is empty.
    books::Entry company = PrintFixture::company("  Acme Tools ");
    company.Country = "USA";
    const Case cases[] = {
        {"person",
         full,
         {"Mr. John Smith", "Buyer, Acme", "1 Main St", "Springfield IL 62701", "USA"}},
        {"a last name alone is a person",
         lastOnly,
         {"Smith", "Buyer, Acme", "1 Main St", "Springfield IL 62701", "USA"}},
        {"no job, no company",
         noJob,
         {"Mr. John Smith", "", "1 Main St", "Springfield IL 62701", "USA"}},
        {"company only", company, {"Acme Tools", "9 Mill Rd", "Dover", "USA", ""}},
        {"a zero character is no first name",
         zeroFirst,
         {"Acme", "1 Main St", "Springfield IL 62701", "USA", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(books::envelopeAddress(c.entry), c.lines) << c.what;
}

struct EnvelopePrint : PrintFixture {
    // Fonts and colours keep their defaults here, so the expected records show size 12 and no font
    // name or colour. The fourth return line is left empty on purpose, to show that it prints
    // nothing.
    books::EnvelopeContent content(const QString& barCode = QString()) {
        books::EnvelopeContent c;
        const char* back[4] = {"Jo Sender", "5 Elm St", "Hauppauge NY", ""};
        for (int i = 0; i < 4; ++i)
            c.returnLines[i].text = QString::fromLatin1(back[i]);
        c.barCodeText = barCode;
        const char* to[5] = {"Mr. John Smith", "Buyer, Acme", "1 Main St", "Springfield", "USA"};
        for (int i = 0; i < 5; ++i)
            c.addressLines[i].text = QString::fromLatin1(to[i]);
        return c;
    }
    void position(const char* where) {
        // A failed ASSERT leaves this helper, not the test that called it; the test is still
        // marked as failed.
        ASSERT_TRUE(store.writeString(state.settingsFile(), "Envelope", "Print", where));
    }
};

TEST_F(EnvelopePrint, TheThreePositionsAndTheBarCode) {
    struct Case {
        const char* position;
        // Inches from the top of the page to the first return line and to the address block.
        double returnY, addressY;
    };
    // A 12-point line is 0.2" on the recording printer, a 16-point line 0.267".
    const Case cases[] = {{"Center", 2.1, 4.1},
                          {"Left", 0.1, 2.1},
                          {"Right", 4.4, 6.6},
                          {" Left ", 0.1, 2.1},
                          {"Top", 0.0, 0.8}};
    // The spaces in " Left " must not matter. "Top" is outside the three named positions and has
    // its own expected heights.
    for (const Case& c : cases) {
        position(c.position);
        // The recording printer is shared by all rounds, so old records would shift the indexes
        // below.
        printer.records.clear();
        int asked = 0;
        const books::PrintOutcome o =
            books::PrintEnvelope(env, content("s123455s"), [&] { ++asked; });
        EXPECT_EQ(o.result, JobResult::Printed) << c.position;
        // The insert-envelope callback must run exactly once for a job that prints.
        EXPECT_EQ(asked, 1);
        const QStringList texts = printer.texts();
        ASSERT_EQ(texts.size(), 8) << c.position; // the empty fourth line prints nothing
        EXPECT_EQ(
            texts.at(0),
            QStringLiteral("p1 %1 %2 12 Jo Sender").arg(1.45, 0, 'f', 3).arg(c.returnY, 0, 'f', 3));
        // Two 12-point lines below the first: for Center 2.1 + 0.4 = 2.5.
        EXPECT_EQ(texts.at(2),
                  QStringLiteral("p1 1.450 %1 12 Hauppauge NY").arg(c.returnY + 0.4, 0, 'f', 3));
        // The bars at the block's y, the first address line one 16-point line lower.
        const auto box = std::find_if(printer.records.begin(), printer.records.end(),
                                      [](const testing_support::PrintRecord& r) {
                                          return r.kind == testing_support::PrintRecord::Kind::Box;
                                      });
        ASSERT_NE(box, printer.records.end());
        // The first bar starts at the left edge of the address text.
        EXPECT_NEAR(box->x, 5, 1e-9);
        EXPECT_NEAR(box->y, c.addressY, 1e-9) << c.position;
        // The text s123455s has six digits of five bars each between two frame bars: 6 × 5 + 2 =
        // 32. The last 5 is the check digit, since 1 + 2 + 3 + 4 + 5 = 15 and 5 more makes 20.
        EXPECT_EQ(printer.count(testing_support::PrintRecord::Kind::Box), 32);
        // Index 3 is the first address line because three return lines come before it. For Left it
        // stands at 2.1 + 0.267 = 2.367.
        EXPECT_EQ(
            texts.at(3),
            QStringLiteral("p1 5.000 %1 12 Mr. John Smith").arg(c.addressY + 16.0 / 60, 0, 'f', 3))
            << c.position;
        // The fifth address line lies four 12-point lines below the first, 4 × 0.2 = 0.8.
        EXPECT_EQ(
            texts.at(7),
            QStringLiteral("p1 5.000 %1 12 USA").arg(c.addressY + 16.0 / 60 + 0.8, 0, 'f', 3));
    }
}

TEST_F(EnvelopePrint, WithoutBarCodeTheAddressStartsAtTheBlock) {
    // The orientation is set before the records are cleared, so the first record left is the
    // change made by PrintEnvelope itself.
    printer.setOrientation(1);
    printer.records.clear();
    EXPECT_EQ(books::PrintEnvelope(env, content()).result, JobResult::Printed);
    EXPECT_EQ(printer.count(testing_support::PrintRecord::Kind::Box), 0);
    // No position is written in this test, and the address lands at 4.1, the height used for
    // Center. Without bars it starts there directly, not one 16-point line lower.
    EXPECT_EQ(printer.texts().at(3), QStringLiteral("p1 5.000 4.100 12 Mr. John Smith"));
    // Landscape for the envelope, the orientation back afterwards; no icon, no cancel.
    EXPECT_EQ(printer.table().mid(0, 1), QStringList{"orient 2"});
    EXPECT_EQ(printer.orientation(), 1);
    EXPECT_EQ(statuses,
              (QStringList{"Printing Envelope", "Printing Envelope", "Tavelin", "Tavelin"}));
    EXPECT_FALSE(icon.contains(true));
}

TEST_F(EnvelopePrint, FontsAndColoursOfTheLines) {
    books::EnvelopeContent c = content();
    c.addressLines[0].fontName = "Courier";
    c.addressLines[0].fontSize = 14;
    c.addressLines[1].colour = Qt::red;
    // The printer starts out bold and italic, and the expected records below mention neither.
    printer.setFontBold(true);
    printer.setFontItalic(true);
    EXPECT_EQ(books::PrintEnvelope(env, c).result, JobResult::Printed);
    const QStringList texts = printer.texts();
    EXPECT_EQ(texts.at(3), QStringLiteral("p1 5.000 4.100 14 Courier Mr. John Smith"));
    // The first line is 14 points high, 14 / 60 = 0.233 inches, so the second starts at 4.1 +
    // 0.233 = 4.333: each line advances by its own size.
    EXPECT_EQ(texts.at(4), QStringLiteral("p1 5.000 4.333 12 #ff0000 Buyer, Acme"));
}

TEST_F(EnvelopePrint, RefusedWhileAnotherJobRuns) {
    // The handle is held in a local for the whole test, since the other job must still be running
    // when the envelope is tried.
    const core::JobHandle other =
        core::jobs().start(core::Job::PrintJob, QStringLiteral("the complete report"));
    int asked = 0;
    EXPECT_EQ(books::PrintEnvelope(env, content(), [&] { ++asked; }).result, JobResult::Refused);
    // The refusal has to come before the prompt, so nobody is told to insert an envelope for a job
    // that will not run.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(printer.records.empty());
}

TEST_F(EnvelopePrint, ReturnAddressRoundTrip) {
    ASSERT_TRUE(books::saveReturnAddress(store, state.settingsFile(),
                                         {"  Jo Sender ", "5 Elm St", "", "Hauppauge NY"}));
    // With the cache cleared, the values have to come back from the settings file. The empty third
    // line must keep its place, so the fourth does not move up.
    store.clearCache();
    EXPECT_EQ(books::readReturnAddress(store, state.settingsFile()),
              (std::array<QString, 4>{"Jo Sender", "5 Elm St", "", "Hauppauge NY"}));
    // Other settings stay.
    ASSERT_TRUE(store.writeString(state.settingsFile(), "Envelope", "Print", "Left"));
    ASSERT_TRUE(books::saveReturnAddress(store, state.settingsFile(), {"A", "B", "C", "D"}));
    EXPECT_EQ(store.readString(state.settingsFile(), "Envelope", "Print"), "Left");
}

// The dialog, its handlers called as its buttons call them.
struct EnvelopeForm : EnvelopePrint {
    testing_support::MessageBoxes boxes;
    // The dialog takes its printer as a shared pointer, so these tests look at shared and not at
    // the fixture's own printer.
    std::shared_ptr<testing_support::RecordingPrinter> shared =
        std::make_shared<testing_support::RecordingPrinter>();
    QString selected = "Smith, John";
    QStringList answers; // of the ZIP box; an empty list answers Cancel
    QStringList prompts;
    // No value stands for a cancelled font dialog.
    std::optional<QFont> fontChoice;
    int setups = 0;
    // Declared last and so destroyed first, while the members its callbacks use still exist.
    std::unique_ptr<EnvelopeDialog> dialog;

    EnvelopeForm() {
        EnvelopeDialog::Wiring w;
        w.printer = [this] { return shared; };
        w.setStatus = [this](const QString& s) { statuses.append(s); };
        w.showPrinterIcon = [this](bool shown) { icon.append(shown); };
        w.selectedEntry = [this] { return selected; };
        w.showSetup = [this] { ++setups; };
        w.askText = [this](const QString& prompt, const QString& title) -> std::optional<QString> {
            // The ZIP box records its title and prompt, the font box its title alone, both in the
            // same list.
            prompts.append(title + u'|' + prompt);
            // Running out of answers counts as Cancel, which also ends the asking loop in
            // clickBarcode; a test with too few answers cannot hang.
            if (answers.isEmpty())
                return std::nullopt;
            return answers.takeFirst();
        };
        w.chooseFont = [this](const QFont&, const QString& title) -> std::optional<QFont> {
            prompts.append(title);
            return fontChoice;
        };
        dialog = std::make_unique<EnvelopeDialog>(state, store, w);
    }
    template <typename T> T* child(const char* name) {
        // Looks a child up by object name and type, and gives null when either does not match.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(EnvelopeForm, FilledFromTheEntryAndTheSavedReturnAddress) {
    add(1, person("Smith", "John"));
    // The dialog reads from the current letter file, so the file with the new entry is made
    // current before opening.
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 18, 1));
    ASSERT_TRUE(books::saveReturnAddress(store, state.settingsFile(),
                                         {"Jo Sender  ", "5 Elm St", "", "Hauppauge NY"}));
    dialog->openForSelectedEntry();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(child<QLineEdit>("Text2")->text(), "Mr. John Smith");
    EXPECT_EQ(child<QLineEdit>("Text3")->text(), "Buyer, Acme");
    EXPECT_EQ(child<QLineEdit>("Text6")->text(), "USA");
    EXPECT_EQ(child<QLineEdit>("Text1")->text(), "Jo Sender");
    EXPECT_EQ(child<QLineEdit>("Text9")->text(), "Hauppauge NY");

    // A company-only entry next: no line of the person remains.
    add(1, company("Acme Tools"));
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 0, 1));
    selected = "Acme Tools";
    // Typed text that was not saved must give way to the saved return address.
    child<QLineEdit>("Text1")->setText("typed");
    dialog->openForSelectedEntry();
    EXPECT_EQ(dialog->addressLine(1), "Acme Tools");
    // This company has no country, so its address ends after three lines; lines four and five held
    // the person's town and country before.
    EXPECT_EQ(dialog->addressLine(4), "");
    EXPECT_EQ(dialog->addressLine(5), "");
    EXPECT_EQ(dialog->returnLine(1), "Jo Sender");
}

TEST_F(EnvelopeForm, SaveReturnAddressThenTheNextEnvelopeShowsIt) {
    dialog->openForSelectedEntry();
    child<QLineEdit>("Text1")->setText("  Jo Sender");
    child<QLineEdit>("Text7")->setText("5 Elm St  ");
    child<QPushButton>("Command3")->click();
    // Reads the stored value directly, to show that the surrounding spaces are gone and under
    // which section and key it is kept.
    EXPECT_EQ(store.readString(state.settingsFile(), "Return", "1"), "Jo Sender");
    // Changed after saving, so the next opening has to bring back the saved line.
    child<QLineEdit>("Text7")->setText("changed");
    dialog->openForSelectedEntry();
    EXPECT_EQ(dialog->returnLine(1), "Jo Sender");
    EXPECT_EQ(dialog->returnLine(2), "5 Elm St");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EnvelopeForm, TheHiddenBarCodeCommand) {
    // Opened first because children of a window that is not shown report themselves invisible
    // anyway; the check below would prove nothing.
    dialog->openForSelectedEntry();
    QPushButton* command1 = child<QPushButton>("Command1");
    ASSERT_NE(command1, nullptr);
    EXPECT_FALSE(command1->isVisible());
    EXPECT_EQ(command1->text(), "&Barcode Zipcode");

    // A wrong length and a letter ask again silently; a missing dash says so; then a good one.
    answers = {"1234", "1174a", "11741 0189", "11741-0189"};
    dialog->clickBarcode();
    // One question for each of the four answers: three are turned down and the last ends the loop.
    EXPECT_EQ(prompts.size(), 4);
    EXPECT_EQ(prompts.at(0),
              "Barcode Formatter|Please enter a 5 or 9 digit ZIP code:\nEx: 11741-0189");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Invalid ZIP Code! Make sure that you include the dash");
    EXPECT_EQ(boxes.shown[0].title, "I N V A L I D");
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Exclamation);
    // The digits of 11741-0189 add up to 32, so the check digit is 8, which makes 40. An s at
    // either end stands for a frame bar.
    EXPECT_EQ(dialog->barCodeText(), "s1174101898s");
    EXPECT_EQ(child<BarCodeLabel>("Label1")->text(), "s1174101898s");

    // Cancel keeps the bar code; the next envelope command empties it.
    answers.clear();
    // With no answers left the box is cancelled at once.
    dialog->clickBarcode();
    EXPECT_EQ(dialog->barCodeText(), "s1174101898s");
    dialog->openForSelectedEntry();
    EXPECT_EQ(dialog->barCodeText(), "");
    EXPECT_EQ(child<BarCodeLabel>("Label1")->text(), "");
}

TEST_F(EnvelopeForm, Label1DrawsTheBars) {
    answers = {"12345"};
    dialog->clickBarcode();
    BarCodeLabel* label = child<BarCodeLabel>("Label1");
    // The dialog is never shown here, so the label gets its size by hand before it is drawn.
    label->resize(label->sizeHint());
    const QImage image = label->grab().toImage();
    // The grabbed image is in device pixels, so the resolution is scaled by the pixel ratio.
    const double dpi = label->logicalDpiX() * image.devicePixelRatio();
    int bars = 0;
    bool in = false;
    // The row lies two pixels above the foot of the bars, where short and full bars are both dark.
    // With ratio 1, 96 dpi and a full bar of 0.125 inches it is 4 + 12 - 2 = 14.
    const int y = int(4 * image.devicePixelRatio() + books::postnetFullBar * dpi - 2);
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = qGray(image.pixel(x, y)) < 160;
        // Counts the changes from light to dark, so a bar several pixels wide counts once.
        bars += dark && !in;
        in = dark;
    }
    EXPECT_EQ(bars, 32);
}

TEST_F(EnvelopeForm, PrintPrintsWhatTheBoxesHoldWithTheBarCode) {
    add(1, person("Smith", "John"));
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 18, 1));
    dialog->openForSelectedEntry();
    child<QLineEdit>("Text1")->setText("Jo Sender");
    // Typed over the entry's street, to prove that the edit lines are printed and not the stored
    // entry.
    child<QLineEdit>("Text4")->setText("2 Other St");
    answers = {"12345"};
    dialog->clickBarcode();
    child<QToolButton>("TButton1")->click();
    EXPECT_FALSE(dialog->isVisible());
    // The insert prompt is the sole box, so the job brought back no messages to show.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Please insert an envelope in your manual feed tray, or select your envelope "
              "feeder.");
    EXPECT_EQ(boxes.shown[0].title, "Envelope");
    EXPECT_EQ(boxes.shown[0].icon, platform::Icon::Information);
    EXPECT_EQ(shared->texts().at(0), "p1 1.450 2.100 12 Jo Sender");
    // Just one return line is filled, so index 3 is the third address line: 4.1 + 0.267 for the
    // bars + 0.4 for two lines = 4.767.
    EXPECT_EQ(shared->texts().at(3), "p1 5.000 4.767 12 2 Other St");
    EXPECT_EQ(shared->count(testing_support::PrintRecord::Kind::Box), 32);
    // The dialog sets its own status after PrintEnvelope returns, so it is the last one.
    EXPECT_EQ(statuses.last(), "Printing envelope.");
}

TEST_F(EnvelopeForm, ACompanyOnlyEnvelopePrintsFourAddressLines) {
    books::Entry acme = company("Acme Tools");
    acme.Country = "USA";
    add(1, acme);
    books::makeCurrent(state, books::LetterFile::of(dirs.folders.program, 0, 1));
    selected = "Acme Tools";
    ASSERT_TRUE(store.writeString(state.settingsFile(), "Envelope", "Print", "Left"));
    dialog->openForSelectedEntry();
    dialog->clickPrint();
    EXPECT_EQ(shared->texts(),
              (QStringList{"p1 5.000 2.100 12 Acme Tools", "p1 5.000 2.300 12 9 Mill Rd",
                           "p1 5.000 2.500 12 Dover", "p1 5.000 2.700 12 USA"}));
    EXPECT_EQ(shared->orientation(), 1);
}

TEST_F(EnvelopeForm, EachFontButtonChangesOnlyItsLine) {
    // Listed in the order of the buttons, so button index belongs to lines[index - 1].
    const char* lines[9] = {"Text1", "Text7", "Text8", "Text9", "Text2",
                            "Text3", "Text4", "Text5", "Text6"};
    for (int index = 1; index <= 9; ++index) {
        // Every round starts from the same font, otherwise the line changed in the round before
        // would look like a fault of this button.
        for (const char* l : lines)
            child<QLineEdit>(l)->setFont(QFont("Arial", 12));
        // 20 points and bold are both more than a line accepts, so the clamp and the dropped style
        // are tested together.
        QFont chosen("Courier", 20);
        chosen.setBold(true);
        fontChoice = chosen;
        child<QToolButton>(QStringLiteral("TButton2_%1").arg(index).toLatin1().constData())
            ->click();
        for (int i = 0; i < 9; ++i) {
            const QFont f = child<QLineEdit>(lines[i])->font();
            if (i == index - 1) {
                EXPECT_EQ(f.family(), "Courier") << index;
                EXPECT_EQ(f.pointSizeF(), 14) << "sizes stop at 14 points";
                EXPECT_FALSE(f.bold()) << "styles are not applied";
            } else {
                EXPECT_EQ(f.family(), "Arial") << index << " changed " << lines[i];
            }
        }
    }
    EXPECT_EQ(prompts.last(), "Select a Font for the Envelope:");
    // The fifth button belongs to Text2, which the last round left in Arial; a cancelled choice
    // must not change it.
    fontChoice.reset();
    child<QToolButton>("TButton2_5")->click();
    EXPECT_EQ(child<QLineEdit>("Text2")->font().family(), "Arial");
}

TEST_F(EnvelopeForm, CancelAndSetup) {
    dialog->openForSelectedEntry();
    child<QPushButton>("Command4")->click();
    EXPECT_EQ(setups, 1);
    child<QPushButton>("Command2")->click();
    EXPECT_FALSE(dialog->isVisible());
    // Neither setup nor cancel may send anything to the printer.
    EXPECT_TRUE(shared->records.empty());
}

// The printed envelope as a real PDF, rendered and measured.
TEST_F(EnvelopePrint, BarsInThePrintedPdf) {
    // Without the renderer there is nothing to measure, so the test is skipped instead of failing.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (scripts/install-deps.sh installs it)";
    platform::QtPrinter::Sources s;
    s.pdfFolder = dirs.folders.program;
    platform::QtPrinter pdf(s);
    // The empty braces leave the callbacks unset, so this also shows that an envelope prints
    // without them.
    books::PrintEnvironment penv{state, store, pdf, {}, {}, {}, platform::CivilDate{2026, 12, 27}};
    ASSERT_EQ(books::PrintEnvelope(penv, content("s1174101898s")).result, JobResult::Printed);
    const QString file = pdf.lastPdfFile();
    ASSERT_FALSE(file.isEmpty());

    const int dpi = 300;
    const QString png = dirs.program("envelope");
    QProcess p;
    // With -singlefile the tool adds .png to the given name and no page number, which is the name
    // loaded below.
    p.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", file, png});
    ASSERT_TRUE(p.waitForFinished(30000));
    QImage image(png + ".png");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), image.height()) << "landscape";

    // Find the bars: the dark columns in the band right of x = 5".
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // A band 0.3 inches wide holds the first few bars, among them the full-height frame bar,
        // so top and bottom measure a full bar.
        for (int x = int(5 * dpi); x < int(5.3 * dpi); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
        }
        // A blank gap of more than 0.05 inches, 15 rows at 300 dpi, ends the search before the
        // address text below can stretch the measured height.
        if (bottom >= 0 && y > bottom + int(0.05 * dpi))
            break;
    }
    ASSERT_GE(bottom, 0);
    // 0.125 inches is 37.5 pixels at this resolution, so two pixels of rounding are allowed.
    EXPECT_NEAR((bottom - top + 1) / double(dpi), 0.125, 2.0 / dpi);
    // Returns the start and width of each dark stretch in one pixel row. It scans the whole page
    // width, so the row must cross nothing but bars.
    const auto runs = [&](int y) {
        std::vector<int> starts, widths;
        bool in = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool dark = qGray(image.pixel(x, y)) < 128;
            if (dark && !in) {
                starts.push_back(x);
                widths.push_back(0);
            }
            if (dark)
                ++widths.back();
            in = dark;
        }
        return std::make_pair(starts, widths);
    };
    const auto [starts, widths] = runs(bottom - 2);
    // Ten digits of five bars each and two frame bars make 52; near the foot all of them are dark.
    ASSERT_EQ(starts.size(), 52u);
    for (int w : widths)
        EXPECT_NEAR(w / double(dpi), 0.020, 2.0 / dpi);
    // 52 bars have 51 gaps between their starts, at 22 bars to the inch about 2.318 inches.
    EXPECT_NEAR((starts.back() - starts.front()) / double(dpi), 51.0 / 22, 2.0 / dpi);
    // Near the top just the full bars are left: two in each of the ten digits and the two frame
    // bars, 22 in all.
    EXPECT_EQ(runs(top + 2).first.size(), 22u);
    // The two rows lie on either side of the short bars' tops: 0.06 inches above the foot they are
    // already gone, at 0.04 they are still there.
    EXPECT_EQ(runs(bottom - int(0.06 * dpi)).first.size(), 22u);
    EXPECT_EQ(runs(bottom - int(0.04 * dpi)).first.size(), 52u);

    const std::optional<QString> text = testing_support::pdfText(file);
    // The text checks run only when text could be read from the PDF; the bar measurements above do
    // not depend on it.
    if (text) {
        EXPECT_TRUE(text->contains("Jo Sender"));
        EXPECT_TRUE(text->contains("Mr. John Smith"));
    }
}

} // namespace
