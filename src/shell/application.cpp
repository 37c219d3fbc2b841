// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/application.h"

#include "io/project_file.h"
#include "io/thumbnail_cache.h"
#include "library/library_browser.h"
#include "library/library_pane.h"
#include "session/picture_arrivals.h"
#include "shell/document_file.h"
#include "shell/editor_arguments.h"
#include "shell/line_log.h"
#include "shell/main_frame.h"
#include "shell/open_timings.h"
#include "shell/translations.h"
#include "shell/user_files.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QSet>

#include <csignal>

namespace tessaly {

namespace {

// The photos of the project's shown cells first, then those the other styles keep.
std::vector<PictureArrivals::Want> projectPhotos(const QString& project) {
    std::vector<PictureArrivals::Want> wants;
    const ProjectLoad load = readProject(project, PhotoLoading::HeadersOnly);
    if (!load.document) return wants;
    QSet<QString> seen;
    const auto add = [&](const CellList& cells) {
        for (const Cell& c : cells)
            if (c.hasPhoto() && c.imageWidth > 0 && c.imageHeight > 0 && !seen.contains(c.path)) {
                seen.insert(c.path);
                wants.push_back({c.path, QSize(c.imageWidth, c.imageHeight)});
            }
    };
    if (const CellList* shown = load.document->currentCells()) add(*shown);
    for (const CellList* cells : load.document->allCellLists())
        add(*cells);
    return wants;
}

} // namespace

int runApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    OpenTimings* timings = OpenTimings::start(&app);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tessaly"));
    const EditorArguments parsed = parseEditorArguments(QApplication::arguments().mid(1));
    if (const std::optional<int> answered = answerWithoutWindow(parsed)) return *answered;
    keepUserFilesPrivate();
    // A file-size limit fails the write with the usual message instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    installTranslations(app, QLocale());
    LineLog::write(QStringLiteral("Start Tessaly  %1").arg(QStringLiteral(TESSALY_VERSION)));

    // A project's photos start decoding now, while the window is built.
    if (!parsed.project.isEmpty())
        PictureArrivals::startEarly(ThumbnailCache(),
                                    [project = parsed.project] { return projectPhotos(project); });
    MainFrame frame;
    // Photos take their cells at once and their pictures follow from worker threads.
    frame.session().setPicturesArriveLater(true, ThumbnailCache());
    frame.show();
    frame.photoLibrary().shellFolder().openStartFolder();
    // A project given opens; photo files start a grid with them; with neither, work a crash
    // left unsaved is offered back.
    const QStringList& photos = parsed.photos;
    const QString& project = parsed.project;
    QApplication::processEvents(); // the canvas takes its size before anything is laid into it
    if (timings) timings->windowShown();
    if (!project.isEmpty())
        frame.documentFile().openPath(project, false);
    else if (!photos.isEmpty())
        frame.placePhotos(photos);
    else
        frame.documentFile().offerRecoveries();
    if (timings) timings->collageLaid(frame.session(), frame.view().canvasWindow());
    return app.exec();
}

} // namespace tessaly
