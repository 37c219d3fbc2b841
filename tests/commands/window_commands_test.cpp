// SPDX-License-Identifier: GPL-3.0-or-later
// The View and Export tabs' handlers on a window that only records what it was asked: looks,
// the photo list and status bar boxes, help and about, the wallpaper and printing.
#include "support/session_access.h"
#include "command_fixture.h"
#include "commands/export_commands.h"
#include "commands/frame_window.h"
#include "commands/view_commands.h"
#include "output/collage_printing.h"
#include "output/print_preview.h"
#include "support/pdf_tools.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A window that keeps its state in fields and counts the dialogs it was asked for.
struct RecordingWindow : FrameWindow {
    // The print subject is built by a lambda that holds the session by reference, so the session
    // must outlive this window. Each print reads the document and page size as they are at that
    // moment. The dialogs start empty, and the print tests swap them for PrintAnswers through
    // setDialogs.
    explicit RecordingWindow(CollageSession& session)
        : printer(
              nullptr,
              [&session] {
                  return PrintSubject{session.document(), session.getPageSize()};
              },
              PrintDialogs{}) {}

    // Only three looks exist here, so the Silver command is disabled in the first test. Running
    // Black sets 216.
    bool hasLook(int id) const override { return id == 205 || id == 215 || id == 216; }
    int look() const override { return currentLook; }
    void setLook(int id) override { currentLook = id; }
    bool photoListShown() const override { return photoList; }
    void setPhotoListShown(bool shown) override { photoList = shown; }
    bool statusBarShown() const override { return statusBar; }
    void setStatusBarShown(bool shown) override { statusBar = shown; }
    void showHelp() override { ++helps; }
    void showAbout() override { ++abouts; }
    void closeWindow() override { ++closes; }
    // Empty bundles are enough because no test here runs Save as image or Wallpaper; they only
    // check that these commands are enabled.
    SaveAsImageDialogs saveAsImageDialogs() override { return {}; }
    WallpaperServices wallpaperServices() override { return {}; }
    CollagePrinting& printing() override { return printer; }
    void openFullScreen() override { ++fullScreens; }

    // The look starts at 215, so after switching to Black the test can see 215 unchecked. Both
    // panes start shown, which matches the boxes being checked at the start.
    int currentLook = 215;
    bool photoList = true;
    bool statusBar = true;
    int helps = 0, abouts = 0, closes = 0, fullScreens = 0;
    // The window owns the printer. WindowHandlers listens to its previewToggled signal, and the
    // export tests reach it directly to set dialogs and the output file.
    CollagePrinting printer;
};

// The collage's handlers with the View and Export tabs on a recording window.
struct WindowHandlers : Handlers {
    // Members are built in declaration order. The window needs the session from Handlers, and both
    // command sets take the window, so the window must come first.
    RecordingWindow window{session};
    ViewCommands view{window};
    ExportCommands exports{session, window};

    // Both command sets are bound before the first refreshStates, so the ribbon's first states
    // already come from their handlers.
    WindowHandlers() {
        view.bind(table);
        exports.bind(table);
        // The Print Preview action is made checkable so it can show a check while the preview is
        // open. If the ribbon has no such action, this step is skipped.
        if (QAction* a = ribbon.commandAction(ID_FILE_PRINT_PREVIEW)) a->setCheckable(true);
        // The preview can close without a command, for example after printing from it. Refreshing
        // on every toggle keeps the ribbon's check in step.
        QObject::connect(&window.printer, &CollagePrinting::previewToggled, &ribbon,
                         [this] { ribbon.refreshStates(table); });
        ribbon.refreshStates(table);
    }
};

// Objects closed with deleteLater are not deleted by processEvents alone when no event loop is
// running. So deferred deletes are sent first, and then the rest of the events are handled. After
// this, a QPointer to a closed preview reads null.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Print dialogs that choose a PDF file and count how often they were asked.
struct PrintAnswers {
    QString file;
    int asked = 0;
    QStringList failed;

    // Each answer accepts the dialog, so printing always goes ahead.
    PrintDialogs dialogs() {
        PrintDialogs d;
        // The printer is switched to a 100 dpi PDF written to `file`, so pdfPageCount can check
        // the output. The path is read when the dialog is asked, so changing `file` later still
        // takes effect.
        d.choosePrinter = [this](QPrinter& p) {
            ++asked;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
            p.setResolution(100);
            return true;
        };
        d.pageSetup = [](QPrinter&) { return true; };
        // Failures are collected rather than shown, so a test can assert that none happened.
        d.failed = [this](const QString& why) { failed << why; };
        return d;
    }
};

} // namespace

TEST(ViewCommands, LooksAreOneOfAKindAndOnlyKnownOnesAreOffered) {
    WindowHandlers h;
    EXPECT_FALSE(h.enabled(ID_VIEW_APPLOOK_OFF_2007_SILVER)); // a look the window does not have
    ASSERT_TRUE(h.run(ID_VIEW_APPLOOK_OFF_2007_BLACK));
    EXPECT_EQ(h.window.currentLook, 216);
    EXPECT_EQ(h.table.isChecked(216), std::optional<bool>(true));
    EXPECT_EQ(h.table.isChecked(215), std::optional<bool>(false));
    QAction* black = h.ribbon.commandAction(ID_VIEW_APPLOOK_OFF_2007_BLACK);
    ASSERT_TRUE(black->actionGroup());
    EXPECT_TRUE(black->actionGroup()->isExclusive());
    // The group is exclusive, so exactly one look should be checked, and it should be Black.
    int checked = 0;
    for (QAction* a : black->actionGroup()->actions())
        checked += a->isChecked();
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(black->isChecked());
}

TEST(ViewCommands, TheBoxesSayWhatIsShownAndAMenuEntryTurnsItOver) {
    WindowHandlers h;
    struct Case {
        int id;
        bool* shown;
    };
    // Pointers to the window's own fields let the same steps check both the photo list box and the
    // status bar box.
    for (const Case c :
         {Case{ID_CHECK_PHOTO_LIST, &h.window.photoList}, Case{ID_VIEW_STATUS_BAR, &h.window.statusBar}}) {
        EXPECT_TRUE(h.ribbon.isControlChecked(c.id)) << c.id;
        h.run(c.id); // the box reports its new state
        EXPECT_FALSE(*c.shown) << c.id;
        EXPECT_FALSE(h.ribbon.isControlChecked(c.id)) << c.id;
        h.run(c.id, true);
        EXPECT_TRUE(*c.shown) << c.id;
        // With no value, the command toggles the state: true becomes false here.
        h.run(c.id, QVariant()); // a menu entry carries no value
        EXPECT_FALSE(*c.shown) << c.id;
        // Hidden by other means (the pane's own close box), the box follows on the next refresh.
        *c.shown = true;
        h.ribbon.refreshStates(h.table);
        EXPECT_TRUE(h.ribbon.isControlChecked(c.id)) << c.id;
    }
}

TEST(ViewCommands, HelpAboutAndExitReachTheWindow) {
    WindowHandlers h;
    for (int id : {ID_HELP_ONLINE, ID_APP_ABOUT, ID_APP_EXIT})
        EXPECT_TRUE(h.run(id)) << id;
    EXPECT_EQ(h.window.helps, 1);
    EXPECT_EQ(h.window.abouts, 1);
    EXPECT_EQ(h.window.closes, 1);
}

TEST(ExportCommands, PrintingIsAlwaysThereTheOutputsOnlyWithACollage) {
    WindowHandlers h;
    const int always[] = {ID_FILE_PRINT,       ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW,
                          ID_FILE_PRINT_SETUP, ID_APP_ABOUT,         ID_HELP_ONLINE};
    const int withCollage[] = {ID_BUTTON_PREVIEW, ID_WALLPAPER, ID_SAVE_AS_IMAGE};
    for (int id : always)
        EXPECT_TRUE(h.enabled(id)) << id;
    for (int id : withCollage) {
        // A collage-only command is checked in two ways: the handler's enabled state and the
        // ribbon control itself.
        EXPECT_TRUE(h.enabled(id)) << id; // the start shows a grid
        EXPECT_TRUE(h.ribbon.isControlEnabled(id)) << id;
    }
    EXPECT_TRUE(h.run(ID_BUTTON_PREVIEW));
    EXPECT_EQ(h.window.fullScreens, 1);

    // The style is changed on the document directly, not through a command. Nothing refreshes the
    // ribbon by itself, so refreshStates is called by hand.
    documentOf(h.session).style = CollageStyle::None;
    h.ribbon.refreshStates(h.table);
    for (int id : withCollage)
        EXPECT_FALSE(h.enabled(id)) << id;
    // With no collage, the command reports failure and never reaches the window, so the
    // full-screen count stays 1.
    EXPECT_FALSE(h.run(ID_BUTTON_PREVIEW));
    EXPECT_EQ(h.window.fullScreens, 1);
    for (int id : always)
        EXPECT_TRUE(h.enabled(id)) << id;
}

TEST(ExportCommands, PrintPreviewIsCheckedWhileShownAndTheRibbonReachesItsPrintAndClose) {
    QTemporaryDir dir;
    WindowHandlers h;
    PrintAnswers answers;
    answers.file = dir.filePath("from-preview.pdf");
    CollagePrinting& printing = h.window.printer;
    // The dialogs are set before any command runs, so printing from the preview uses these
    // answers.
    printing.setDialogs(answers.dialogs());

    ASSERT_TRUE(h.run(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(printing.previewShown());
    EXPECT_TRUE(h.table.isChecked(ID_FILE_PRINT_PREVIEW).value_or(false));
    EXPECT_TRUE(h.ribbon.commandAction(ID_FILE_PRINT_PREVIEW)->isChecked());
    // Pressing it again closes the preview, which is then gone for good.
    QPointer<PrintPreview> first = printing.previewWindow();
    ASSERT_TRUE(h.run(ID_FILE_PRINT_PREVIEW));
    // settle must run before the null check, or the deferred delete would not have happened yet.
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(h.table.isChecked(ID_FILE_PRINT_PREVIEW).value_or(true));
    EXPECT_FALSE(h.ribbon.commandAction(ID_FILE_PRINT_PREVIEW)->isChecked());

    // "Print" while the preview is shown prints from it, and the preview's work is done.
    ASSERT_TRUE(h.run(ID_FILE_PRINT_PREVIEW));
    QPointer<PrintPreview> second = printing.previewWindow();
    // Printing from the open preview asks the printer dialog once, writes a one-page PDF and
    // deletes the preview.
    ASSERT_TRUE(h.run(ID_FILE_PRINT));
    settle();
    EXPECT_EQ(answers.asked, 1);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(pdfPageCount(answers.file), 1);
    EXPECT_TRUE(answers.failed.isEmpty());
}

TEST(ExportCommands, QuickPrintUsesThePrinterAsItIs) {
    QTemporaryDir dir;
    WindowHandlers h;
    PrintAnswers answers;
    answers.file = dir.filePath("quick.pdf");
    CollagePrinting& printing = h.window.printer;
    printing.setDialogs(answers.dialogs());
    // The printer is set up before the command, with a PDF file already named, so a direct print
    // needs no dialog: asked stays 0.
    QPrinter& printer = printing.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answers.file);
    printer.setResolution(100);
    ASSERT_TRUE(h.run(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(answers.asked, 0);
    EXPECT_EQ(pdfPageCount(answers.file), 1);
    // With nowhere to print to, it asks where instead of failing.
    printer.setOutputFileName(QString());
    answers.file = dir.filePath("asked.pdf");
    ASSERT_TRUE(h.run(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(answers.asked, 1);
    EXPECT_EQ(pdfPageCount(answers.file), 1);
}

TEST(RibbonMenu, RecentDocumentsShowOnlyWithDocuments) {
    // Plain Handlers are used here, without the window commands, since only the ribbon's own menu
    // is under test.
    Handlers h;
    QMenu* menu = h.ribbon.applicationButton()->menu();
    auto visibleTexts = [&] {
        QStringList out;
        // Separators and hidden entries are skipped, so only the heading and the entry add to the
        // count.
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator()) out << a->text();
        return out;
    };
    const int before = int(visibleTexts().size());
    h.ribbon.setRecentDocuments({"/photos/summer.tsp"});
    // The spy is made after the list is set, so it counts only the trigger below.
    QSignalSpy chosen(&h.ribbon, &Ribbon::recentDocumentChosen);
    QStringList now = visibleTexts();
    EXPECT_EQ(now.size(), before + 2); // the heading and the document
    const QList<QAction*> actions = menu->actions();
    // The entry is found by a text that contains the file name, so its label need not equal the
    // full path.
    const auto entry = std::find_if(actions.begin(), actions.end(),
                                    [](QAction* a) { return a->text().contains("summer.tsp"); });
    ASSERT_NE(entry, actions.end());
    (*entry)->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), "/photos/summer.tsp");
    // An empty list hides the heading again, so the count returns to where it began.
    h.ribbon.setRecentDocuments({});
    EXPECT_EQ(int(visibleTexts().size()), before);
}

TEST(RibbonClicks, RealClicksAndTypedNumbersReachTheHandlers) {
    Handlers h;
    // The ribbon is shown so the simulated mouse clicks reach real, visible buttons.
    h.ribbon.show();
    auto* classic = qobject_cast<QToolButton*>(h.ribbon.control(ID_BUTTON_CLASSIC));
    ASSERT_TRUE(classic);
    QTest::mouseClick(classic, Qt::LeftButton);
    EXPECT_EQ(documentOf(h.session).style, CollageStyle::Classic);

    auto* grid = qobject_cast<QToolButton*>(h.ribbon.control(ID_BUTTON_GRID));
    QTest::mouseClick(grid, Qt::LeftButton);
    ASSERT_EQ(documentOf(h.session).style, CollageStyle::Grid);
    auto* rows = h.ribbon.control(ID_EDIT_ROW)->findChild<QLineEdit*>();
    ASSERT_TRUE(rows);
    // All the text is selected first, so the typed digit replaces the current row count instead of
    // being appended to it.
    rows->selectAll();
    QTest::keyClicks(rows, "2");
    // The value is committed on Return, not while typing.
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_EQ(documentOf(h.session).rows, 2);
    EXPECT_EQ(h.session.cellCount(), 10);
}
