// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pdf_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tessaly::test {

namespace {

// An empty result stands for every failure. That covers a missing program (it never starts, so
// `waitForFinished` returns false), a run over 60 seconds, a crash and a nonzero exit.
QByteArray runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return p.readAllStandardOutput();
}

QString pdfInfo(const QString& pdf) {
    return QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}));
}

} // namespace

QImage rasterizePdf(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    // With `-f 1` and `-singlefile`, pdftoppm writes only the first page to `base` plus ".png",
    // with no page number appended. The image is loaded before the temporary folder is deleted on
    // return; when the tool fails no file exists and the null image stays null.
    const QString base = dir.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
}

QString pdfText(const QString& pdf) {
    return QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
}

int pdfPageCount(const QString& pdf) {
    // Multiline mode lets `^` match at every line of pdfinfo's report. A line such as "Pages:
    // 3" gives 3, and no match gives 0.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(pdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QSizeF pdfPageSize(const QString& pdf) {
    // A line like "Page size: 595.276 x 841.89 pts (A4)" gives 595.276 by 841.89. Text after "pts"
    // is ignored, and no match gives an empty size.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                           QRegularExpression::MultilineOption)
            .match(pdfInfo(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace tessaly::test
