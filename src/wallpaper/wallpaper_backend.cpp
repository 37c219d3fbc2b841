// SPDX-License-Identifier: GPL-3.0-or-later
#include "wallpaper/wallpaper_backend.h"

#include "wallpaper/wallpaper_portal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace tessaly {

namespace {

// Receives the portal's Response signal for one request.
class PortalAnswer : public QObject {
    Q_OBJECT
public:
    // Stays empty until the portal's Response arrives; after that it holds the response code.
    std::optional<uint> code;
public slots:
    // Stores the response code and wakes any event loop waiting on arrived. The results map is
    // ignored.
    void response(uint answer, const QVariantMap&) {
        code = answer;
        emit arrived();
    }
signals:
    void arrived();
};

} // namespace

CommandResult ProcessRunner::run(const QString& program, const QStringList& args) {
    CommandResult r;
    QProcess p;
    p.start(program, args);
    // A program that cannot be started leaves started false, with Qt's reason in error.
    if (!p.waitForStarted(timeoutMs)) {
        r.error = p.errorString();
        return r;
    }
    // Closing stdin gives a tool that reads it end of file instead of a wait.
    p.closeWriteChannel();
    r.started = true;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // After the kill, a short wait lets the process be reaped. The message gives whole
        // seconds, so 20000 ms reads as 20.
        p.waitForFinished(2000);
        r.error = QCoreApplication::translate("Wallpaper", "it did not finish within %1 seconds")
                      .arg(timeoutMs / 1000);
        return r;
    }
    r.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    // A crash reports exit code -1 and, when stderr was empty, "it crashed".
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    if (p.exitStatus() != QProcess::NormalExit && r.error.isEmpty())
        r.error = QCoreApplication::translate("Wallpaper", "it crashed");
    return r;
}

CommandResult ProcessRunner::callDBus(const DBusCall& call) {
    CommandResult r;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // The bus could not be reached, so started stays false.
        r.error = QStringLiteral("no session bus: %1").arg(bus.lastError().message());
        return r;
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
    for (const QString& a : call.args)
        message << a;
    // QDBus::Block waits without running the event loop, for at most timeoutMs.
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
    r.started = true;
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // An error reply means the service was reached, so started is true and exitCode is 1.
        r.exitCode = 1;
        r.error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
        return r;
    }
    r.exitCode = 0;
    // Only the first reply argument is kept, turned into a string.
    if (!reply.arguments().isEmpty()) r.output = reply.arguments().first().toString();
    return r;
}

CommandResult ProcessRunner::callPortal(const DBusCall& call) {
    CommandResult r;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        r.error = QStringLiteral("no session bus: %1").arg(bus.lastError().message());
        return r;
    }
    // The answer comes on a Request object whose path we know from our token: listening there
    // before calling leaves no moment in which it could be missed.
    const QString token = QStringLiteral("tessaly%1").arg(QRandomGenerator::global()->generate());
    const QString requestPath = portalRequestPath(bus.baseService(), token);
    PortalAnswer answer;
    bus.connect(call.service, requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), &answer, SLOT(response(uint, QVariantMap)));
    QDBusMessage message =
        QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
    for (const QString& a : call.args)
        message << a;
    // The options dictionary goes after the string arguments. handle_token sets the Request path
    // that was connected to above.
    message << QVariantMap{{QStringLiteral("handle_token"), token},
                           {QStringLiteral("show-preview"), false},
                           {QStringLiteral("set-on"), QStringLiteral("background")}};
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
    r.started = true;
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Exit code 2 here and on timeout below is handled like any response code other than 0 or
        // 1 by the portal caller.
        r.exitCode = 2;
        r.error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
        return r;
    }
    // During the blocking call no events were delivered, so the Response is normally handled in
    // this loop. The loop ends on arrival or after timeoutMs.
    if (!answer.code) {
        QEventLoop wait;
        QObject::connect(&answer, &PortalAnswer::arrived, &wait, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    // The connection is removed before answer goes out of scope, so no later Response reaches a
    // destroyed object.
    bus.disconnect(call.service, requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                   QStringLiteral("Response"), &answer, SLOT(response(uint, QVariantMap)));
    if (!answer.code) {
        r.exitCode = 2;
        r.error = QCoreApplication::translate("Wallpaper", "the portal did not answer within %1 seconds")
                      .arg(timeoutMs / 1000);
        return r;
    }
    // 0 is success and 1 is a cancel, as setWallpaperThroughPortal reads them.
    r.exitCode = int(*answer.code);
    return r;
}

bool ProcessRunner::offersPortal(const QString& interface) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    // A portal that is not running is started by the bus: a short wait is enough for it.
    return bus.call(get, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

QString gvariantStringLiteral(const QString& s) {
    QString out = QStringLiteral("'");
    for (const QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('\'');
}

QString jsStringLiteral(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        // U+2028 and U+2029 end a line inside older JavaScript string literals.
        else if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString fileUri(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

namespace {

Result failure(const QString& why) {
    return Result::failure(
        QCoreApplication::translate("Wallpaper", "The wallpaper could not be set: %1").arg(why));
}

// Empty when the tool ran and succeeded; otherwise what went wrong, naming the tool.
QString problemOf(const CommandResult& r, const QString& tool) {
    // The not-started case comes first because exitCode still holds -1 there.
    if (!r.started)
        return QCoreApplication::translate("Wallpaper", "%1 could not be run (%2). Is it installed?")
            .arg(tool, r.error);
    // A crash also lands here as exit code -1, followed by the tool's stderr or "it crashed".
    if (r.exitCode != 0) {
        QString why =
            QCoreApplication::translate("Wallpaper", "%1 failed (exit code %2)").arg(tool).arg(r.exitCode);
        if (!r.error.isEmpty()) why += QStringLiteral(": ") + r.error;
        return why;
    }
    return {};
}

// Trims each line and drops blank ones: "a\n  \n b \n" gives a and b.
QStringList lines(const QString& text) {
    QStringList out;
    for (const QString& l : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!l.trimmed().isEmpty()) out.push_back(l.trimmed());
    return out;
}

// Desktops that read their background from GSettings keys. Keys in `optionalKeys` are set
// where the installed schema has them (GNOME 42 added the dark-style picture).
class GSettingsWallpaper : public WallpaperBackend {
public:
    GSettingsWallpaper(CommandRunner& r, QString desktop, QString schemaId, QStringList pictureKeys,
                       QStringList extraKeys, bool uri)
        : runner(r)
        , name(std::move(desktop))
        , schema(std::move(schemaId))
        , keys(std::move(pictureKeys))
        , optionalKeys(std::move(extraKeys))
        , asUri(uri) {}

    QString desktopName() const override { return name; }

    Result setWallpaper(const QString& file) override {
        const QString gsettings = QStringLiteral("gsettings");
        // The keys are listed first, so a missing required key fails before any key is written.
        const CommandResult listed = runner.run(gsettings, {QStringLiteral("list-keys"), schema});
        if (const QString p = problemOf(listed, gsettings); !p.isEmpty()) return failure(p);
        const QStringList present = lines(listed.output);
        QStringList toSet;
        for (const QString& k : keys) {
            if (!present.contains(k))
                return failure(
                    QCoreApplication::translate("Wallpaper", "the settings schema %1 has no key %2")
                        .arg(schema, k));
            toSet.push_back(k);
        }
        for (const QString& k : optionalKeys)
            if (present.contains(k)) toSet.push_back(k);
        // The same quoted value goes to every key. Depending on the schema it is a URI or a plain
        // path.
        const QString value = gvariantStringLiteral(asUri ? fileUri(file) : file);
        for (const QString& k : toSet) {
            // The keys are set in order and the loop stops at the first failure; keys already set
            // stay set.
            const CommandResult r = runner.run(gsettings, {QStringLiteral("set"), schema, k, value});
            if (const QString p = problemOf(r, gsettings); !p.isEmpty()) return failure(p);
        }
        return Result::success();
    }

private:
    CommandRunner& runner;
    QString name, schema;
    QStringList keys, optionalKeys;
    bool asUri;
};

// Plasma runs a desktop script; the file's URI enters it only as an escaped string literal.
class PlasmaWallpaper : public WallpaperBackend {
public:
    explicit PlasmaWallpaper(CommandRunner& r)
        : runner(r) {}
    QString desktopName() const override { return QStringLiteral("KDE Plasma"); }

    Result setWallpaper(const QString& file) override {
        const QString script =
            QStringLiteral(
                "var image = %1;\n"
                "var all = desktops();\n"
                "for (var i = 0; i < all.length; ++i) {\n"
                "    var d = all[i];\n"
                "    if (d.wallpaperPlugin !== \"org.kde.image\") d.wallpaperPlugin = \"org.kde.image\";\n"
                "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                "    d.writeConfig(\"Image\", image);\n"
                "}\n")
                .arg(jsStringLiteral(fileUri(file)));
        const CommandResult r = runner.callDBus({QStringLiteral("org.kde.plasmashell"),
                                                 QStringLiteral("/PlasmaShell"),
                                                 QStringLiteral("org.kde.PlasmaShell"),
                                                 QStringLiteral("evaluateScript"),
                                                 {script}});
        // An error reply from plasmashell arrives as exit code 1 and becomes a failure naming
        // evaluateScript.
        if (const QString p = problemOf(r, QStringLiteral("Plasma's evaluateScript")); !p.isEmpty())
            return failure(p);
        return Result::success();
    }

private:
    CommandRunner& runner;
};

// XFCE keeps one backdrop per monitor and workspace; every one of them gets the picture.
class XfceWallpaper : public WallpaperBackend {
public:
    explicit XfceWallpaper(CommandRunner& r)
        : runner(r) {}
    QString desktopName() const override { return QStringLiteral("XFCE"); }

    Result setWallpaper(const QString& file) override {
        const QString tool = QStringLiteral("xfconf-query");
        const QString channel = QStringLiteral("xfce4-desktop");
        // -l lists every property name in the channel, one per line.
        const CommandResult listed = runner.run(tool, {QStringLiteral("-c"), channel, QStringLiteral("-l")});
        if (const QString p = problemOf(listed, tool); !p.isEmpty()) return failure(p);
        QStringList properties;
        for (const QString& l : lines(listed.output))
            if (l.endsWith(QLatin1String("/last-image"))) properties.push_back(l);
        if (properties.isEmpty())
            return failure(QCoreApplication::translate(
                "Wallpaper", "the xfce4-desktop settings name no monitor backdrop (last-image)"));
        for (const QString& property : properties) {
            const CommandResult r = runner.run(tool, {QStringLiteral("-c"), channel, QStringLiteral("-p"),
                                                      property, QStringLiteral("-s"), file});
            if (const QString p = problemOf(r, tool); !p.isEmpty()) return failure(p);
        }
        return Result::success();
    }

private:
    CommandRunner& runner;
};

// GNOME's own portal sets its background, and is the only way out of a sandbox; where the
// session has none, the settings keys are written directly.
class PortalFirstWallpaper : public WallpaperBackend {
public:
    PortalFirstWallpaper(CommandRunner& r, std::unique_ptr<WallpaperBackend> otherwise)
        : runner(r)
        , fallback(std::move(otherwise)) {}
    // fallback is never null in the one place this class is built, so the name is always the
    // settings desktop's name.
    QString desktopName() const override { return fallback->desktopName(); }

    Result setWallpaper(const QString& file) override {
        // The portal is checked on every call. A runner that keeps the base offersPortal always
        // takes the fallback.
        if (runner.offersPortal(QString::fromLatin1(kWallpaperInterface)))
            return setWallpaperThroughPortal(runner, file);
        return fallback->setWallpaper(file);
    }

private:
    CommandRunner& runner;
    std::unique_ptr<WallpaperBackend> fallback;
};

} // namespace

std::unique_ptr<WallpaperBackend> wallpaperBackendFor(const QString& currentDesktop, CommandRunner& runner) {
    const QString gnomeSchema = QStringLiteral("org.gnome.desktop.background");
    const QString pictureUri = QStringLiteral("picture-uri");
    // Entries are compared trimmed and in lower case, and the first known entry wins.
    // "ubuntu:GNOME" picks the GNOME-family backend named "ubuntu", keeping the entry's own case.
    for (const QString& entry : currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString d = entry.trimmed().toLower();
        if (d == QLatin1String("gnome") || d == QLatin1String("ubuntu") || d == QLatin1String("budgie") ||
            d == QLatin1String("pantheon") || d == QLatin1String("unity"))
            return std::make_unique<PortalFirstWallpaper>(
                runner, std::make_unique<GSettingsWallpaper>(
                            runner, entry.trimmed(), gnomeSchema, QStringList{pictureUri},
                            QStringList{QStringLiteral("picture-uri-dark")}, true));
        if (d == QLatin1String("x-cinnamon") || d == QLatin1String("cinnamon"))
            return std::make_unique<GSettingsWallpaper>(runner, QStringLiteral("Cinnamon"),
                                                        QStringLiteral("org.cinnamon.desktop.background"),
                                                        QStringList{pictureUri}, QStringList{}, true);
        if (d == QLatin1String("mate"))
            return std::make_unique<GSettingsWallpaper>(
                runner, QStringLiteral("MATE"), QStringLiteral("org.mate.background"),
                QStringList{QStringLiteral("picture-filename")}, QStringList{}, false);
        if (d == QLatin1String("kde")) return std::make_unique<PlasmaWallpaper>(runner);
        if (d == QLatin1String("xfce")) return std::make_unique<XfceWallpaper>(runner);
    }
    // An empty value or one with no known entry gives null.
    return nullptr;
}

} // namespace tessaly

#include "wallpaper_backend.moc"
