// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_run.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tessaly::test {

// What one run of the collage maker said and returned.
struct CliRun {
    int code;
    QString out;
    QString err;
};

// Runs the collage maker in this process; `input` stands for its standard input when given.
inline CliRun run(const QStringList& args, const QByteArray& input = {}) {
    QString out, err;
    QTextStream o(&out), e(&err);
    QByteArray bytes = input;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const int code =
        input.isNull() ? runCliArguments(args, o, e) : runCliArguments(args, o, e, nullptr, {&in, false});
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace tessaly::test
