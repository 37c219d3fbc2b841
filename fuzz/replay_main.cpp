// SPDX-License-Identifier: GPL-3.0-or-later
// Without libFuzzer: runs every kept input of a target (its corpus and the crashes found
// before), then a fixed number of random mutations of them, so the suite replays them quickly.
#include "fuzz_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

std::vector<QByteArray> keptInputs(const char* const* paths, int count) {
    std::vector<QByteArray> inputs;
    for (int i = 0; i < count; ++i) {
        const QString path = QString::fromLocal8Bit(paths[i]);
        QStringList files;
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.push_back(it.next());
            files.sort();
        } else if (QFileInfo(path).isFile()) {
            files.push_back(path);
        }
        for (const QString& f : files) {
            QFile file(f);
            if (file.open(QIODevice::ReadOnly)) inputs.push_back(file.readAll());
        }
    }
    return inputs;
}

QByteArray mutate(QByteArray bytes, std::mt19937& random) {
    const int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits; ++e) {
        const auto at = [&] { return bytes.isEmpty() ? 0 : qsizetype(random() % bytes.size()); };
        switch (random() % 5) {
        case 0: // flip a bit
            if (!bytes.isEmpty()) bytes[at()] = char(bytes[at()] ^ (1 << (random() % 8)));
            break;
        case 1: // a byte of an edge value
            if (!bytes.isEmpty()) bytes[at()] = "\x00\xff\x7f\x80\x01"[random() % 5];
            break;
        case 2: // insert a few bytes
            bytes.insert(at(), QByteArray(int(1 + random() % 4), char(random())));
            break;
        case 3: // remove a run
            if (!bytes.isEmpty()) bytes.remove(at(), qsizetype(1 + random() % 16));
            break;
        default: // cut off the end
            bytes.truncate(at());
            break;
        }
    }
    return bytes;
}

} // namespace

// Usage: <target> [--mutations N] FILE_OR_FOLDER...
int main(int argc, char** argv) {
    int mutations = 300;
    int first = 1;
    if (argc > 2 && QByteArray(argv[1]) == "--mutations") {
        mutations = std::atoi(argv[2]);
        first = 3;
    }
    const std::vector<QByteArray> inputs = keptInputs(argv + first, argc - first);
    if (inputs.empty()) {
        std::fprintf(stderr, "no kept inputs found\n");
        return 1;
    }
    for (const QByteArray& input : inputs)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    std::mt19937 random(24);
    for (int i = 0; i < mutations; ++i) {
        const QByteArray m = mutate(inputs[size_t(i) % inputs.size()], random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(m.constData()), size_t(m.size()));
    }
    std::printf("%zu kept inputs and %d mutations ran\n", inputs.size(), mutations);
    return 0;
}
