// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the ribbon's texts as lupdate markers: they live in a table of data, where lupdate
// cannot see them. tools/update-translations.sh feeds the output to lupdate beside src/.
#include "commands/collage_ribbon.h"

#include <cstdio>

int main() {
    using namespace tessaly;
    RibbonDescription d = englishRibbonDescription();
    QStringList seen;
    forEachText(d, [&](QString& text) {
        if (text.isEmpty() || seen.contains(text)) return;
        seen.push_back(text);
    });
    for (const QString& text : seen) {
        QString quoted = text;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('"'), QLatin1String("\\\""));
        quoted.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        std::printf("QT_TRANSLATE_NOOP(\"%s\", \"%s\");\n", kRibbonContext, quoted.toUtf8().constData());
    }
    return 0;
}
