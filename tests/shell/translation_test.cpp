// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/translations.h"
#include "shell_test_support.h"
#include "support/inner_run.h"

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// One entry of a Qt Linguist .ts file: the context's name, the English source and the translation.
// `finished` is true only when the translation is both final and non-empty.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// Streams the XML once. A name element updates the current context, which each following message
// copies. Inside a message, reading stops at its closing tag or at the end of input. A file that
// cannot be opened yields an empty list, which callers catch with their size checks.
std::vector<Message> readTs(const QString& path) {
    std::vector<Message> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QXmlStreamReader xml(&f);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m{context, {}, {}, false};
            while (
                !(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("message")) &&
                !xml.atEnd()) {
                if (!xml.isStartElement()) continue;
                if (xml.name() == QLatin1String("source")) {
                    m.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    // Any type attribute, such as unfinished or vanished, marks the translation as
                    // not done. IncludeChildElements also gathers the text of nested forms.
                    const QString type = xml.attributes().value(QLatin1String("type")).toString();
                    m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    m.finished = type.isEmpty() && !m.translation.isEmpty();
                }
            }
            out.push_back(m);
        }
    }
    return out;
}

// TESSALY_SOURCE_DIR is a build-time string macro; the test reads the file kept in the source
// tree, not a built copy.
QString germanFile() {
    return QStringLiteral(TESSALY_SOURCE_DIR "/translations/tessaly_de.ts");
}

// Collects %1 and %L1 style markers and sorts them, so a translation may reorder them. The set
// must match: "%1 of %2" against "%2 von %1" passes, while dropping %2 fails.
QStringList placeholders(const QString& text) {
    QStringList out;
    for (const auto& m : QRegularExpression(QStringLiteral("%L?\\d")).globalMatch(text))
        out.push_back(m.captured());
    out.sort();
    return out;
}

// Runs of three or more ASCII letters. Shorter runs, and parts split off by accented letters, are
// ignored.
QSet<QString> words(const QString& text) {
    QSet<QString> out;
    for (const auto& m : QRegularExpression(QStringLiteral("[A-Za-z]{3,}")).globalMatch(text))
        out.insert(m.captured());
    return out;
}

} // namespace

// At most one fault is reported per message, in the order unfinished, placeholders, access key. An
// access key is an ampersand followed by anything but another ampersand or a space, so "&&" and "&
// " do not count.
TEST(Translation, GermanIsComplete) {
    const std::vector<Message> german = readTs(germanFile());
    ASSERT_GT(german.size(), 200u) << "cannot read " << germanFile().toStdString();
    QStringList faults;
    for (const Message& m : german) {
        if (!m.finished)
            faults << QStringLiteral("untranslated: %1 \"%2\"").arg(m.context, m.source);
        else if (placeholders(m.source) != placeholders(m.translation))
            faults << QStringLiteral("placeholders differ: \"%1\" / \"%2\"").arg(m.source, m.translation);
        else if (m.source.contains(QRegularExpression(QStringLiteral("&[^& ]"))) &&
                 !m.translation.contains(QRegularExpression(QStringLiteral("&[^& ]"))))
            faults << QStringLiteral("no access key: \"%1\" / \"%2\"").arg(m.source, m.translation);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(Translation, EveryTextOfTheCodeIsInTheGermanFile) {
    // The same extraction as tools/update-translations.sh, into a scratch file.
    QTemporaryDir dir;
    // First the program that prints the ribbon's texts as C++ writes them to a scratch file. Then
    // lupdate scans the sources and that file into a fresh .ts, so ribbon texts are checked too.
    QProcess ribbon;
    ribbon.setStandardOutputFile(dir.filePath("ribbon_texts.cpp"));
    ribbon.start(QStringLiteral(TESSALY_RIBBON_TEXTS), {});
    ASSERT_TRUE(ribbon.waitForFinished(30000) && ribbon.exitCode() == 0);
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TESSALY_LUPDATE),
                  {"-silent", "-locations", "none", "-extensions", "cpp,h",
                   QStringLiteral(TESSALY_SOURCE_DIR "/src"), dir.filePath("ribbon_texts.cpp"), "-ts",
                   dir.filePath("fresh_de.ts")});
    ASSERT_TRUE(lupdate.waitForFinished(120000) && lupdate.exitCode() == 0)
        << lupdate.readAll().toStdString();
    const std::vector<Message> fresh = readTs(dir.filePath("fresh_de.ts"));
    ASSERT_GT(fresh.size(), 200u);
    QSet<QString> translated;
    for (const Message& m : readTs(germanFile()))
        if (m.finished) translated.insert(m.context + QLatin1Char('\x1f') + m.source);
    QStringList missing;
    for (const Message& m : fresh)
        if (!translated.contains(m.context + QLatin1Char('\x1f') + m.source))
            missing << QStringLiteral("%1 \"%2\"").arg(m.context, m.source);
    EXPECT_TRUE(missing.isEmpty())
        << "not translated in translations/tessaly_de.ts (run make translations):\n"
        << missing.join(QLatin1Char('\n')).toStdString();
}

// Every text the window shows in German holds no word that only the English texts use.
TEST(Translation, TheGermanWindowHasNoEnglishLeft) {
    // Without the flag, the test reruns itself in a child process with a German locale and reports
    // whether the child passed. With the flag set, it is that child and does the checking.
    if (qEnvironmentVariableIsEmpty("TESSALY_GERMAN_WINDOW")) {
        // Its own process: the window's texts are translated once, when it is first built.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TESSALY_GERMAN_WINDOW", "1");
        env.insert("LANG", "de_DE.UTF-8");
        env.insert("LC_ALL", "de_DE.UTF-8");
        env.insert("LANGUAGE", "de");
        const InnerRun inner = runSelfUnder("env", {}, "Translation.TheGermanWindowHasNoEnglishLeft", env);
        EXPECT_TRUE(inner.passedOne()) << inner.log.toStdString();
        return;
    }
    // Both must hold before any window is built, since the window translates its texts once at
    // construction.
    ASSERT_EQ(QLocale().language(), QLocale::German);
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), QLocale()));
    // Qt's own dialogs speak German too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    QSet<QString> englishOnly;
    QSet<QString> germanWords;
    for (const Message& m : readTs(germanFile())) {
        // A word counts as English-only when it appears in some source but in no translation at
        // all. More than a hundred such words shows the set is useful.
        englishOnly.unite(words(m.source));
        germanWords.unite(words(m.translation));
    }
    englishOnly.subtract(germanWords);
    ASSERT_GT(englishOnly.size(), 100);

    Shell shell;
    QStringList texts;
    auto add = [&](const QString& text, const QObject* where) {
        // Each text is tagged with four spaces, "[" and the owner's class name. The tag is
        // stripped again with lastIndexOf before checking, so words in the class name are not
        // tested.
        if (!text.isEmpty()) texts << text + QStringLiteral("    [") + where->metaObject()->className() + "]";
    };
    QList<QWidget*> widgets = shell.frame->findChildren<QWidget*>();
    widgets.push_back(shell.frame.get());
    for (QWidget* w : widgets) {
        add(w->toolTip(), w);
        add(w->statusTip(), w);
        add(w->accessibleName(), w);
        add(w->accessibleDescription(), w);
        if (w->isWindow() || qobject_cast<QDockWidget*>(w)) add(w->windowTitle(), w);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text(), w);
        if (auto* l = qobject_cast<QLabel*>(w)) add(l->text(), w);
        if (auto* m = qobject_cast<QMenu*>(w)) add(m->title(), w);
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) {
                add(t->tabText(i), w);
                add(t->tabToolTip(i), w);
            }
    }
    for (QAction* a : shell.frame->findChildren<QAction*>()) {
        add(a->text(), a);
        add(a->toolTip(), a);
        add(a->statusTip(), a);
    }
    ASSERT_GT(texts.size(), 100);
    QStringList english;
    for (const QString& text : texts) {
        const QString shown = text.left(text.lastIndexOf(QStringLiteral("    [")));
        for (const QString& w : words(shown))
            if (englishOnly.contains(w)) {
                english << QStringLiteral("\"%1\" in %2").arg(w, text);
                break;
            }
    }
    EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
}
