// Building the main window's controls, area by area.

#include "shell/calendar_layout.h"
#include "books/dialer/dialer_view.h"
#include "books/entries/pim_view.h"
#include "books/scrivlet/scrivlet_view.h"
#include "core/controls.h"
#include "core/design_face.h"
#include "core/keyboard.h"
#include "planner/month_calendar_view.h"
#include "planner/planner_view.h"
#include "shell/common.h"
#include "shell/menu_table.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The buttons of the address book's tool bar: its own, and the dial and fax buttons, which
// stand there too.
bool onPimToolBar(const QToolButton* b) {
    // Goes by object name because these buttons are listed under the main tool bar, so their place
    // does not tell them apart.
    const QString name = b->objectName();
    return name == u"TButton12" || name == u"TButton32" || name == u"TButton24";
}

QWidget* toolRow(const char* name, const QList<QToolButton*>& buttons) {
    auto* bar = named<QWidget>(name);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(0);
    for (QToolButton* b : buttons) {
        b->setIconSize(QSize(18, 18));
        b->setFixedSize(24, 24);
        // Adding a button to the layout makes the bar its parent, so the bar owns it from here on.
        row->addWidget(b);
    }
    row->addStretch();
    return bar;
}

} // namespace

// Keeps the pointers and a reference to the buttons, so all of them must outlive their use here.
// Apart from viewPanels, the public control pointers stay null until build() has run.
CalendarLayout::CalendarLayout(const ToolButtons& buttons, PimView* pim, PlannerView* planner,
                               DialerView* dialer, ScrivletView* editor, QObject* tabFilter)
    : buttons_(buttons), pim_(pim), planner_(planner), dialer_(dialer), editor_(editor),
      tabFilter_(tabFilter) {
    // The same order as the tabs in buildTabs(): index 0 is the planner, 1 the P.I.M. and 2 the
    // dialer, in viewPanels and Picture1 alike.
    viewPanels = {planner_, pim_, dialer_};
}

// The widget comes back without a parent, so the caller takes it over, and with it the controls
// placed inside.
QWidget* CalendarLayout::build() {
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    toolBar_ = buildToolBar();
    editorToolBar_ = buildEditorToolBar();
    column->addWidget(toolBar_);
    column->addWidget(editorToolBar_);
    Line23 = new QFrame;
    Line23->setObjectName(QStringLiteral("Line23"));
    Line23->setFrameShape(QFrame::HLine);
    column->addWidget(Line23);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(4, 2, 4, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(buildTabs());
    // The three views share this column. A layout gives hidden widgets no room, so a view shown
    // alone gets all the height below the tabs; nothing is hidden here.
    for (QWidget* panel : viewPanels)
        left->addWidget(panel, 1);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    // The calendar comes from the planner view but is placed outside its panel, so hiding that
    // panel leaves the calendar on screen.
    top->addWidget(planner_->calendar());
    Picture5 = new QLabel;
    Picture5->setObjectName(QStringLiteral("Picture5"));
    Picture5->setFixedSize(56, 56);
    // Stretches a picture of any size to the fixed square without keeping its proportions: one of
    // 16 by 8 fills it just as one of 100 by 100 does.
    Picture5->setScaledContents(true);
    Picture5->setFrameShape(QFrame::Box);
    Picture5->setAccessibleName(QStringLiteral("Calendar Picture"));
    clickableByKeyboard(Picture5); // a click chooses the picture
    top->addWidget(Picture5, 0, Qt::AlignTop);
    right->addLayout(top);
    right->addWidget(buildEditor(), 1);
    body->addLayout(right, 0);
    // The nested layouts had no parent widget until now; joining the column is what makes their
    // widgets children of central.
    column->addLayout(body, 1);
    column->addWidget(buildStatusBar());
    return central;
}

QWidget* CalendarLayout::buildToolBar() {
    // The views place (and connect) the buttons that stand in them; the rest make the bar.
    QList<QToolButton*> main, pim;
    for (QToolButton* b : buttons_.at(ButtonPlace::MainToolBar))
        (onPimToolBar(b) ? pim : main).append(b);
    // The view's own tools come first, then those taken out of the main bar, so this has to follow
    // the loop that sorts them.
    pim = buttons_.at(ButtonPlace::PimTools) + pim;
    for (QToolButton* b : pim) {
        // These buttons do not pass through toolRow(), so they get the same sizes here.
        b->setIconSize(QSize(18, 18));
        b->setFixedSize(24, 24);
    }
    pim_->placeTools(pim);
    planner_->calendar()->placeArrows(buttons_.at(ButtonPlace::MonthCalendar));
    TButton3 = buttons_.button(ToolButtonId::TButton3);
    return toolRow("toolBar", main);
}

QWidget* CalendarLayout::buildEditorToolBar() {
    // The size buttons stand in the editor's corners; the editor places them.
    QList<QToolButton*> bar;
    for (QToolButton* b : buttons_.at(ButtonPlace::EditorToolBar)) {
        if (b->objectName() != u"TButton34" && b->objectName() != u"TButton35")
            bar.append(b);
    }
    QToolButton* maximize = buttons_.button(ToolButtonId::TButton34);
    QToolButton* normal = buttons_.button(ToolButtonId::TButton35);
    for (QToolButton* b : {maximize, normal}) {
        // Smaller than the 24 pixels toolRow() gives, and set here because these two skip it.
        b->setIconSize(QSize(14, 14));
        b->setFixedSize(18, 18);
    }
    editor_->placeSizeButtons(maximize, normal);
    return toolRow("editorToolBar", bar);
}

QWidget* CalendarLayout::buildTabs() {
    auto* strip = named<QWidget>("tabStrip");
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Each pair names the caption first and its shadow second. The numbers follow no rule (Label9
    // lies over Label10, but Label13 over Label12), so they cannot be worked out from the index.
    const std::array<std::pair<const char*, const char*>, 3> labels = {
        std::pair{"Label9", "Label10"}, {"Label14", "Label15"}, {"Label13", "Label12"}};
    const std::array<const char*, 3> captions = {"Planner", "P.I.M.", "Dialer"};
    std::array<QLabel*, 3> tabLabels{};
    for (int i = 0; i < 3; ++i) {
        // The index becomes part of the object name: the dialer's tab, at 2, is Picture1_2.
        auto* tab = named<QFrame>(controlName("Picture1", i));
        tab->setFrameShape(QFrame::Panel);
        tab->setFrameShadow(QFrame::Raised);
        tab->setMouseTracking(true);
        tab->installEventFilter(tabFilter_);
        tab->setAccessibleName(QString::fromLatin1(captions[i]));
        clickableByKeyboard(tab);
        // The captions are dark blue and black: the tab keeps the light face they need.
        design::lightFaceOnDarkDesktop(tab);
        auto* stack = new QGridLayout(tab);
        stack->setContentsMargins(6, 2, 6, 2);
        // The inert second label lies under the caption, as a shadow.
        auto* shadow = named<QLabel>(labels[i].second, QString::fromLatin1(captions[i]));
        // Lets the pointer's events through to the tab, so the shadow needs no filter of its own.
        shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
        shadow->setStyleSheet(QStringLiteral("color: transparent"));
        auto* caption = named<QLabel>(labels[i].first, QString::fromLatin1(captions[i]));
        caption->setMouseTracking(true);
        // The caption covers part of the tab and receives the mouse events there, so it needs the
        // filter and the tracking as well; otherwise a click on the text could pass the filter by.
        caption->installEventFilter(tabFilter_);
        // Both labels go into the one grid cell; the caption is added second and so lies on top.
        stack->addWidget(shadow, 0, 0, Qt::AlignCenter);
        stack->addWidget(caption, 0, 0, Qt::AlignCenter);
        Picture1[i] = tab;
        tabLabels[i] = caption;
        row->addWidget(tab);
    }
    Label9 = tabLabels[0];
    Label14 = tabLabels[1];
    Label13 = tabLabels[2];
    // The dialer's second Hang Up stands above the views, so that a call placed from the
    // P.I.M. view can be ended there.
    row->addWidget(dialer_->secondHangUpButton());
    row->addStretch();
    Image4 = named<QLabel>("Image4");
    Image4->setPixmap(QIcon::fromTheme(QStringLiteral("document-open")).pixmap(16, 16));
    // Without a matching icon in the desktop's theme the pixmap is null, and the label would be
    // blank but for this sign.
    if (Image4->pixmap().isNull())
        Image4->setText(QStringLiteral("\u2630"));
    Image4->setToolTip(QStringLiteral("Use this as a handle for the Planner or P.I.M."));
    row->addWidget(Image4);
    return strip;
}

QWidget* CalendarLayout::buildEditor() {
    editorPanel_ = named<QWidget>("editorPanel");
    auto* column = new QVBoxLayout(editorPanel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(editor_, 1);
    return editorPanel_;
}

QWidget* CalendarLayout::buildStatusBar() {
    auto* bar = named<QWidget>("statusBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 0, 2, 2);
    Label5 = named<QLabel>("Label5", QStringLiteral("Tavelin"));
    Label5->setFrameShape(QFrame::Panel);
    Label5->setFrameShadow(QFrame::Sunken);
    // An explicit minimum replaces the one a label derives from its text, so a long message is cut
    // off rather than forcing the window wider.
    Label5->setMinimumWidth(100);
    row->addWidget(Label5, 1);
    Label8 = named<QLabel>("Label8");
    Label8->setFrameShape(QFrame::Panel);
    Label8->setFrameShadow(QFrame::Sunken);
    row->addWidget(Label8);
    clickableByKeyboard(Label8); // a click switches the clock's format
    Label20 = named<QLabel>("Label20", QStringLiteral("Free Resources: 99%"));
    Label20->setFrameShape(QFrame::Panel);
    Label20->setFrameShadow(QFrame::Sunken);
    row->addWidget(Label20);
    Image8 = named<QLabel>("Image8");
    Image8->setPixmap(QIcon::fromTheme(QStringLiteral("printer")).pixmap(16, 16));
    Image8->setAccessibleName(QStringLiteral("Cancel Print Job"));
    clickableByKeyboard(Image8);
    // Hidden explicitly, so that showing the window later does not bring it up along with its
    // siblings.
    Image8->hide();
    row->addWidget(Image8);
    // No field keeps this label, so code outside this method has to find it by its object name.
    auto* trash = named<QLabel>("Image2");
    trash->setPixmap(QIcon::fromTheme(QStringLiteral("user-trash")).pixmap(16, 16));
    if (trash->pixmap().isNull())
        trash->setText(QStringLiteral("\u2672"));
    row->addWidget(trash);
    return bar;
}

// Call it after build(), which sets the fields used here, and with the controls already in one
// window, because Qt links the Tab order only between widgets of the same window.
void CalendarLayout::setReadingOrder() {
    // Tab goes as one reads the window: the view tabs, the tool bars, the view shown, the
    // month calendar and its picture, the editor, then the clock and the printer icon.
    QList<QWidget*> order(Picture1.begin(), Picture1.end());
    order.append(dialer_->secondHangUpButton());
    order += tabStops(toolBar_);
    order += tabStops(editorToolBar_);
    // The three views are chained one after another. Tab passes over hidden widgets, so the chain
    // need not be rebuilt when the view changes.
    order.append(planner_->pageText());
    order += pim_->readingOrder();
    order += tabStops(dialer_);
    order += planner_->calendar()->readingOrder();
    order.append(Picture5);
    order += editor_->readingOrder();
    order.append(Label8);
    // Keeps its place in the chain while hidden, for the same reason as the views.
    order.append(Image8);
    chainTabOrder(order);
}
