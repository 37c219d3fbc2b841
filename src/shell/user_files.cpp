// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/user_files.h"

#include "io/private_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace tessaly {

namespace {

void makeSettingsPrivate() {
    QSettings settings;
    settings.sync();
    const QString file = settings.fileName();
    const QString folder = QFileInfo(file).absolutePath();
    makePrivateFolder(folder);
    // The folder is the program's own (~/.config/Tessaly): it may predate this rule.
    if (QFileInfo(folder).fileName() == QCoreApplication::organizationName())
        QFile::setPermissions(folder, kOwnerFolder);
    if (!QFileInfo::exists(file)) {
        // Made empty and private first: later writes keep the mode of the file they replace.
        QFile empty(file);
        if (empty.open(QIODevice::WriteOnly)) empty.setPermissions(kOwnerOnly);
    }
    makePrivateFile(file);
}

} // namespace

void keepUserFilesPrivate() {
    makeSettingsPrivate();
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, makeSettingsPrivate);
}

} // namespace tessaly
