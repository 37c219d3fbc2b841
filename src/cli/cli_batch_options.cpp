// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_options.h"

#include "io/image_writer.h"

namespace tessaly {

namespace {

std::optional<int> intIn(const QString& text, int lo, int hi) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < lo || v > hi) return std::nullopt;
    return v;
}

} // namespace

std::optional<ImageFormat> outputFormat(const CliOptions& o) {
    if (!o.format.isEmpty()) return imageFormatNamed(o.format);
    return imageFormatForPath(o.output);
}

// Returns true when `arg` is one of the batch options, even if its value was refused; the refusal
// is then in `*error` and the caller fails the parse. Returns false when `arg` is not a batch
// option, so the caller goes on matching it. `value` yields the inline "=VALUE" or else takes the
// next argument.
bool parseBatchOption(CliOptions& o, const QString& arg, const std::function<std::optional<QString>()>& value,
                      bool hasInlineValue, QString* error) {
    auto is = [&arg](const char* name) { return arg == QLatin1String(name); };
    // Switches.
    if (is("--allow-empty")) {
        o.allowEmpty = true;
    } else if (is("-0") || is("--null")) {
        o.nullSeparated = true;
    } else if (is("-r") || is("--recursive")) {
        o.recursive = true;
    } else if (is("--keep-template-photos")) {
        o.keepTemplatePhotos = true;
    } else if (is("--json")) {
        // Only "--json=FILE" takes a file: a bare --json is followed by photos.
        o.json = hasInlineValue ? *value() : QString();
        if (hasInlineValue && o.json->isEmpty()) *error = QStringLiteral("--json= needs a file name");
    } else if (is("--photos-from") || is("--format") || is("--sort") || is("--framing") || is("--quality") ||
               is("--dpi") || is("--per-page") || is("--pages")) {
        // nullopt means the list ended before a value could be read.
        const std::optional<QString> v = value();
        if (!v) {
            *error = QStringLiteral("option %1 needs a value").arg(arg);
            return true;
        }
        // Only records the message and does not return; the option still counts as recognised, and
        // the caller fails on the non-empty error.
        auto refuse = [&](const QString& range) {
            *error = QStringLiteral("invalid value \"%1\" for %2: %3").arg(*v, arg, range);
        };
        if (is("--photos-from")) {
            if (v->isEmpty()) refuse(QStringLiteral("a file name or - is needed"));
            // The same list argument as "@FILE" ("-": standard input).
            o.photos.push_back(*v == QLatin1String("-") ? *v : QLatin1Char('@') + *v);
        } else if (is("--format")) {
            // Stored in lower case before the lookup, so "PNG" and "png" are the same format.
            o.format = v->toLower();
            if (!imageFormatNamed(o.format))
                refuse(QStringLiteral("jpg, jpeg, bmp, png, gif, tif, tiff or pdf"));
        } else if (is("--framing")) {
            const QString f = v->toLower();
            if (f == QLatin1String("smart"))
                o.smartFraming = true;
            else if (f == QLatin1String("centre") || f == QLatin1String("center"))
                o.smartFraming = false;
            else
                refuse(QStringLiteral("smart or centre"));
        } else if (is("--sort")) {
            o.sort = v->toLower();
            if (o.sort != QLatin1String("name") && o.sort != QLatin1String("date") &&
                o.sort != QLatin1String("random"))
                refuse(QStringLiteral("name, date or random"));
        } else {
            // Each numeric option with its inclusive bounds and the field it writes. The loop acts
            // only on the one entry whose name matches `arg`.
            struct Range {
                const char* name;
                int lo, hi;
                int* target;
            };
            // --dpi goes through this local so that o.dpi is set only when the value is accepted.
            // 0 lies below the lower bound of 18, so it can mean "not given": "--dpi 300" sets
            // o.dpi to 300, while "--dpi 5" is refused and leaves o.dpi as it was.
            int dpi = 0;
            const Range ranges[] = {{"--quality", 1, 100, &o.quality},
                                    {"--dpi", 18, 4800, &dpi},
                                    {"--per-page", 1, 100, &o.perPage},
                                    {"--pages", 1, 10000, &o.pages}};
            for (const Range& r : ranges) {
                if (!is(r.name)) continue;
                const std::optional<int> n = intIn(*v, r.lo, r.hi);
                if (!n)
                    refuse(QStringLiteral("%1..%2").arg(r.lo).arg(r.hi));
                else
                    *r.target = *n;
            }
            if (dpi) o.dpi = dpi;
        }
    } else {
        return false;
    }
    return true;
}

// Checks that need every option at once, so it runs after the whole list is read. Returns the
// first problem found in this order, or an empty string when there is none.
QString batchOptionsProblem(const CliOptions& o) {
    // Either count being positive makes the run a photo book.
    const bool book = o.perPage > 0 || o.pages > 0;
    const bool toStdout = o.output == QLatin1String("-");
    if (o.perPage > 0 && o.pages > 0) return QStringLiteral("--per-page and --pages exclude each other");
    if (toStdout && o.format.isEmpty())
        return QStringLiteral("-o - needs --format to tell the format (jpg, png, tif, bmp, gif or pdf)");
    // A bare --json, which is an empty value, is refused only when the collage goes to standard
    // output.
    if (toStdout && o.json && o.json->isEmpty())
        return QStringLiteral("--json needs a file (--json=FILE) when the collage goes to standard output");
    if (book) {
        if (o.output.isEmpty()) return QStringLiteral("a photo book needs -o NAME.pdf or -o NAME.jpg");
        if (o.wallpaper || !o.saveProject.isEmpty() || o.fill)
            return QStringLiteral("--wallpaper, --save-project and --fill make one page, not a photo book");
        // In this case --format must be present because of the earlier check, so outputFormat
        // gives the named format rather than guessing it from "-".
        if (toStdout && outputFormat(o) != ImageFormat::Pdf)
            return QStringLiteral("a photo book goes to standard output only as a PDF (--format pdf)");
    }
    if (o.keepTemplatePhotos && o.project.isEmpty())
        return QStringLiteral("--keep-template-photos needs a project (.tsp) as the template");
    return {};
}

} // namespace tessaly
