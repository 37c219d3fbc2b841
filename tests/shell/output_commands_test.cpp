// SPDX-License-Identifier: GPL-3.0-or-later
// The print commands and the full-screen preview as the main window runs them: the print
// preview's own Print and Close reached through the ribbon, F11 and a double-click beside the
// page.
#include "output/full_screen_preview.h"
#include "shell/output_commands.h"
#include "shell_test_support.h"
#include "support/pdf_tools.h"
#include "support/session_access.h"

#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Print dialogs that choose a PDF file and count how often they were asked.
struct PrintAnswers {
    QString file;
    int asked = 0;
    QStringList failed;

    PrintDialogs dialogs() {
        PrintDialogs d;
        d.choosePrinter = [this](QPrinter& p) {
            ++asked;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
            p.setResolution(100);
            return true;
        };
        d.pageSetup = [](QPrinter&) { return true; };
        d.failed = [this](const QString& why) { failed << why; };
        return d;
    }
};

} // namespace

TEST(OutputCommands, PrintPreviewIsCheckedWhileShownAndTheRibbonReachesItsPrintAndClose) {
    QTemporaryDir dir;
    Shell s;
    PrintAnswers answers;
    answers.file = dir.filePath("from-preview.pdf");
    CollagePrinting& printing = s.frame->outputCommands().printing();
    printing.setDialogs(answers.dialogs());

    ASSERT_TRUE(s.run(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(printing.previewShown());
    EXPECT_TRUE(s.frame->commands().isChecked(ID_FILE_PRINT_PREVIEW).value_or(false));
    EXPECT_TRUE(s.ribbon().commandAction(ID_FILE_PRINT_PREVIEW)->isChecked());
    // Pressing it again closes the preview, which is then gone for good.
    QPointer<PrintPreview> first = printing.previewWindow();
    ASSERT_TRUE(s.run(ID_FILE_PRINT_PREVIEW));
    settle();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(s.frame->commands().isChecked(ID_FILE_PRINT_PREVIEW).value_or(true));
    EXPECT_FALSE(s.ribbon().commandAction(ID_FILE_PRINT_PREVIEW)->isChecked());

    // "Print" while the preview is shown prints from it, and the preview's work is done.
    ASSERT_TRUE(s.run(ID_FILE_PRINT_PREVIEW));
    QPointer<PrintPreview> second = printing.previewWindow();
    ASSERT_TRUE(s.run(ID_FILE_PRINT));
    settle();
    EXPECT_EQ(answers.asked, 1);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(pdfPageCount(answers.file), 1);
    EXPECT_TRUE(answers.failed.isEmpty());
}

TEST(OutputCommands, QuickPrintUsesThePrinterAsItIs) {
    QTemporaryDir dir;
    Shell s;
    PrintAnswers answers;
    answers.file = dir.filePath("quick.pdf");
    CollagePrinting& printing = s.frame->outputCommands().printing();
    printing.setDialogs(answers.dialogs());
    QPrinter& printer = printing.printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answers.file);
    printer.setResolution(100);
    ASSERT_TRUE(s.run(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(answers.asked, 0);
    EXPECT_EQ(pdfPageCount(answers.file), 1);
    // With nowhere to print to, it asks where instead of failing.
    printer.setOutputFileName(QString());
    answers.file = dir.filePath("asked.pdf");
    ASSERT_TRUE(s.run(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(answers.asked, 1);
    EXPECT_EQ(pdfPageCount(answers.file), 1);
}

TEST(OutputCommands, F11AndADoubleClickBesideThePageOpenOneFullScreenPreview) {
    Shell s;
    s.frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.frame.get()));
    OutputCommands& output = s.frame->outputCommands();

    QTest::keySequence(s.frame.get(), QKeySequence(Qt::Key_F11));
    settle();
    QPointer<FullScreenPreview> preview = output.fullScreen();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    // Opening again shows the same window, not a second one.
    ASSERT_TRUE(s.run(ID_BUTTON_PREVIEW));
    EXPECT_EQ(output.fullScreen(), preview.data());
    QTest::mouseDClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    settle();
    EXPECT_TRUE(preview.isNull());

    // Beside the canvas, inside the view's grey surround.
    QTest::mouseDClick(&s.frame->view(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    preview = output.fullScreen();
    ASSERT_TRUE(preview);
    // Closing the main window takes the preview with it.
    s.frame->close();
    settle();
    EXPECT_TRUE(preview.isNull());
}

TEST(OutputCommands, NoPreviewWithoutACollage) {
    Shell s;
    documentOf(s.session()).style = CollageStyle::None;
    EXPECT_FALSE(s.enabled(ID_BUTTON_PREVIEW));
    QTest::mouseDClick(&s.frame->view(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    settle();
    EXPECT_EQ(s.frame->outputCommands().fullScreen(), nullptr);
}
