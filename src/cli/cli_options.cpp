// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_options.h"

#include "io/image_writer.h"
#include "model/caption.h"
#include "model/collage_document.h"
#include "model/page_size.h"

#include <QColor>
#include <QRegularExpression>

namespace tessaly {

namespace {

// Reads the argument list front to back. `error` holds the message for the last option whose value
// was missing.
class ArgReader {
public:
    explicit ArgReader(const QStringList& a)
        : args(a) {}
    bool atEnd() const { return pos >= args.size(); }
    // Callers check atEnd first.
    QString next() { return args[pos++]; }
    // The value of option `name`, given as "--name VALUE" or "--name=VALUE".
    std::optional<QString> value(const QString& name, const QString& inlineValue) {
        // Only a null inline value, meaning no '=' was seen, makes it read the next argument
        // instead.
        if (!inlineValue.isNull()) return inlineValue;
        if (atEnd()) {
            error = QStringLiteral("option %1 needs a value").arg(name);
            return std::nullopt;
        }
        return next();
    }
    QString error;

private:
    QStringList args;
    qsizetype pos = 0;
};

std::optional<int> parseInt(const QString& text, int lo, int hi) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < lo || v > hi) return std::nullopt;
    return v;
}

// Needs exactly `count` comma-separated integers, each within lo..hi: "--margins 10,20,10,20"
// gives four values, while "10,20" is refused.
std::optional<QList<int>> parseIntList(const QString& text, int count, int lo, int hi) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count) return std::nullopt;
    QList<int> out;
    for (const QString& p : parts) {
        const auto v = parseInt(p, lo, hi);
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

std::optional<QSize> parseSize(const QString& text) {
    // At most nine digits a side, so toInt cannot overflow; spaces around the numbers and either x
    // or X are accepted, as in "1920 x 1080".
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,9})\\s*[xX]\\s*(\\d{1,9})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

// Colours are drawn opaque: one that asks for transparency ("transparent", #AARRGGBB) is
// refused rather than drawn as its opaque twin.
std::optional<QRgb> parseColor(const QString& text) {
    // Invalid names are turned away before fromString is called.
    if (!QColor::isValidColorName(text)) return std::nullopt;
    const QColor c = QColor::fromString(text);
    if (c.alpha() != 255) return std::nullopt;
    return c.rgb() | 0xFF000000u;
}

// Why a value of an option with a range was refused.
QString rangeError(const QString& option, const QString& value, const QString& range) {
    return QStringLiteral("invalid value \"%1\" for %2: %3").arg(value, option, range);
}

// Why a page or view size cannot be used; empty when it can.
QString sizeBoundError(const QString& option, QSize s) {
    // The product is computed in long long, so very large sides cannot overflow int before the
    // pixel limit is checked.
    if (s.width() > kMaxPageSide || s.height() > kMaxPageSide ||
        static_cast<long long>(s.width()) * s.height() > kMaxPagePixels)
        return QStringLiteral("%1 %2x%3 is too large: at most %4 pixels a side and %5 megapixels")
            .arg(option)
            .arg(s.width())
            .arg(s.height())
            .arg(kMaxPageSide)
            .arg(kMaxPagePixels / 1'000'000);
    return {};
}

// These options style the last --text given, so they are valid only after one.
bool isTextOption(const QString& arg) {
    static const QStringList names{"--text-at",       "--font",     "--font-size",   "--text-color",
                                   "--bold",          "--italic",   "--underline",   "--strikeout",
                                   "--align",         "--text-box", "--text-shadow", "--text-shadow-color",
                                   "--no-text-shadow"};
    return names.contains(arg);
}

// Returns false to refuse a value. The caller then fails the whole parse, so any field already
// written here does not survive.
bool applyTextOption(CliText& t, const QString& arg, const QString& v) {
    if (arg == QLatin1String("--text-at")) {
        // For example, "--text-at 10.5,20" places the text at (10.5, 20).
        const QStringList xy = v.split(QLatin1Char(','));
        bool okX = false, okY = false;
        if (xy.size() != 2) return false;
        t.at = QPointF(xy[0].toDouble(&okX), xy[1].toDouble(&okY));
        return okX && okY;
    }
    if (arg == QLatin1String("--font")) {
        t.font = v;
        return !v.trimmed().isEmpty();
    }
    if (arg == QLatin1String("--font-size")) {
        const auto n = parseInt(v, 0, kMaxFontSize);
        if (n) t.size = *n;
        return n.has_value();
    }
    if (arg == QLatin1String("--text-color") || arg == QLatin1String("--text-shadow-color")) {
        const auto c = parseColor(v);
        if (c) (arg == QLatin1String("--text-color") ? t.color : t.shadowColor) = *c;
        return c.has_value();
    }
    if (arg == QLatin1String("--align")) {
        static const QStringList aligns{"left", "center", "right"};
        const int i = int(aligns.indexOf(v.toLower()));
        if (i >= 0) t.align = i;
        return i >= 0;
    }
    if (arg == QLatin1String("--text-box")) {
        const QStringList parts = v.split(QLatin1Char(','));
        // split always returns at least one part, so parts[0] exists. An optional opacity from 0
        // to 255 may follow the colour, as in "black,128".
        const auto c = parseColor(parts[0]);
        if (!c || parts.size() > 2) return false;
        t.boxColor = *c;
        if (parts.size() == 2) {
            const auto o = parseInt(parts[1], 0, 255);
            if (!o) return false;
            t.boxOpacity = *o;
        }
        return true;
    }
    if (arg == QLatin1String("--text-shadow")) {
        const auto m = parseIntList(v, 2, 0, 10);
        if (m) {
            t.shadowDx = (*m)[0];
            t.shadowDy = (*m)[1];
        }
        return m.has_value();
    }
    return false;
}

} // namespace

// A single pass over the arguments, where any error returns at once with its message. Checks that
// need the full set of options run after the loop.
CliParse parseCliArguments(const QStringList& args) {
    CliOptions o;
    ArgReader r(args);
    auto fail = [](const QString& why) { return CliParse{std::nullopt, why}; };
    bool pageGiven = false;

    while (!r.atEnd()) {
        QString arg = r.next();
        QString inlineValue;
        // Only long options are split at their first '=': "--page=800x600" gives the value
        // "800x600", while "-o=x" is left as it is.
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            const int eq = int(arg.indexOf(QLatin1Char('=')));
            inlineValue = arg.mid(eq + 1);
            arg = arg.left(eq);
        }
        auto val = [&]() { return r.value(arg, inlineValue); };
        // Records every option as written, with -o stored as --output. Later code looks in `given`
        // to tell --count, --rows and --cols that were typed apart from their defaults.
        if (arg.startsWith(QLatin1Char('-')))
            o.given.insert(arg == QLatin1String("-o") ? QStringLiteral("--output") : arg);
        auto badValue = [&](const QString& v) {
            return fail(QStringLiteral("invalid value \"%1\" for %2").arg(v, arg));
        };

        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            o.help = true;
        } else if (arg == QLatin1String("--version")) {
            o.version = true;
        } else if (arg == QLatin1String("-q") || arg == QLatin1String("--quiet")) {
            o.quiet = true;
        } else if (arg == QLatin1String("--wallpaper")) {
            o.wallpaper = true;
        } else if (arg == QLatin1String("--wallpaper-folder")) {
            // Naming a wallpaper folder also turns on --wallpaper.
            const auto v = val();
            if (!v) return fail(r.error);
            if (v->isEmpty()) return badValue(*v);
            o.wallpaper = true;
            o.wallpaperFolder = *v;
        } else if (arg == QLatin1String("--transparent")) {
            o.transparent = true;
        } else if (arg == QLatin1String("--no-border")) {
            o.noBorder = true;
        } else if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            const auto v = val();
            if (!v) return fail(r.error);
            o.output = *v;
        } else if (arg == QLatin1String("--style")) {
            const auto v = val();
            if (!v) return fail(r.error);
            o.style = v->toLower();
            static const QStringList styles{"grid", "classic", "free", "circular", "heart", "fit"};
            if (!styles.contains(o.style)) return fail(QStringLiteral("unknown style \"%1\"").arg(*v));
        } else if (arg == QLatin1String("--count")) {
            const auto v = val();
            if (!v) return fail(r.error);
            // Accepts up to the Fit style's limit here; the limit of 100 for other styles is
            // checked after the loop, because --style may come later.
            const auto n = parseInt(*v, 0, kMaxFitPhotos);
            if (!n) return badValue(*v);
            o.count = *n;
        } else if (arg == QLatin1String("--crop-tolerance")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto n = parseInt(*v, 0, kMaxFitCrop);
            if (!n) return fail(rangeError(arg, *v, QStringLiteral("a percentage 0..%1").arg(kMaxFitCrop)));
            o.cropTolerance = *n;
        } else if (arg == QLatin1String("--save-project")) {
            const auto v = val();
            if (!v) return fail(r.error);
            if (v->isEmpty()) return badValue(*v);
            o.saveProject = *v;
        } else if (arg == QLatin1String("--fill")) {
            o.fill = true;
        } else if (arg == QLatin1String("--rows") || arg == QLatin1String("--cols")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto n = parseInt(*v, 1, 100);
            if (!n) return badValue(*v);
            (arg == QLatin1String("--rows") ? o.rows : o.cols) = *n;
        } else if (arg == QLatin1String("--page") || arg == QLatin1String("--view")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto s = parseSize(*v);
            // Refuses a size that does not parse and one with a zero side, such as "0x600".
            if (!s || s->isEmpty()) return badValue(*v);
            const QString tooLarge = sizeBoundError(arg, *s);
            if (!tooLarge.isEmpty()) return fail(tooLarge);
            if (arg == QLatin1String("--page")) {
                o.page = *s;
                pageGiven = true;
            } else {
                o.view = *s;
            }
        } else if (arg == QLatin1String("--preset")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto n = parseInt(*v, 0, kPresetCount - 1);
            if (!n) return badValue(*v);
            // kPresetCustom lies inside the accepted range but is refused on its own.
            if (*n == kPresetCustom)
                return fail(
                    QStringLiteral("preset %1 (Customize) has no size of its own: use --page WxH").arg(*n));
            o.preset = *n;
        } else if (arg == QLatin1String("--margins")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto m = parseIntList(*v, 4, 0, 100);
            if (!m) return badValue(*v);
            o.marginLeft = (*m)[0];
            o.marginTop = (*m)[1];
            o.marginRight = (*m)[2];
            o.marginBottom = (*m)[3];
        } else if (arg == QLatin1String("--spacing")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto n = parseInt(*v, 0, 100);
            if (!n) return badValue(*v);
            o.spacing = *n;
        } else if (arg == QLatin1String("--border")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto n = parseInt(*v, 0, 20);
            if (!n) return badValue(*v);
            o.border = *n;
        } else if (arg == QLatin1String("--shadow")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto m = parseIntList(*v, 2, -30, 30);
            if (!m) return badValue(*v);
            o.shadow = true;
            o.shadowDx = (*m)[0];
            o.shadowDy = (*m)[1];
        } else if (arg == QLatin1String("--background") || arg == QLatin1String("--border-color") ||
                   arg == QLatin1String("--shadow-color")) {
            const auto v = val();
            if (!v) return fail(r.error);
            const auto c = parseColor(*v);
            // Tells a real colour that is not opaque apart from text that is no colour at all, so
            // each gets its own message.
            if (!c && QColor::isValidColorName(*v)) {
                const bool page = arg == QLatin1String("--background");
                return fail(rangeError(arg, *v,
                                       page ? QStringLiteral("an opaque colour is needed (--transparent "
                                                             "makes a transparent page)")
                                            : QStringLiteral("an opaque colour is needed")));
            }
            if (!c) return badValue(*v);
            if (arg == QLatin1String("--background"))
                o.background = *c;
            else if (arg == QLatin1String("--border-color"))
                o.borderColor = *c;
            else
                o.shadowColor = *c;
        } else if (arg == QLatin1String("--background-image") || arg == QLatin1String("--pattern") ||
                   arg == QLatin1String("--folder")) {
            const auto v = val();
            if (!v) return fail(r.error);
            if (arg == QLatin1String("--background-image"))
                o.backgroundImage = *v;
            else if (arg == QLatin1String("--pattern"))
                o.pattern = *v;
            else
                o.folders.push_back(*v);
        } else if (arg == QLatin1String("--text")) {
            const auto v = val();
            if (!v) return fail(r.error);
            CliText t;
            // A literal backslash followed by n becomes a line break: "A\nB" gives two lines.
            t.text = QString(*v).replace(QLatin1String("\\n"), QLatin1String("\n"));
            o.texts.push_back(t);
        } else if (isTextOption(arg)) {
            // "--text A --bold --text B" makes only A bold.
            if (o.texts.empty()) return fail(QStringLiteral("%1 must follow a --text").arg(arg));
            CliText& t = o.texts.back();
            if (arg == QLatin1String("--bold") || arg == QLatin1String("--italic") ||
                arg == QLatin1String("--underline") || arg == QLatin1String("--strikeout")) {
                (arg == QLatin1String("--bold")        ? t.bold
                 : arg == QLatin1String("--italic")    ? t.italic
                 : arg == QLatin1String("--underline") ? t.underline
                                                       : t.strikeout) = true;
                // Flags take no value, so val() is never called and no argument is consumed.
                continue;
            }
            if (arg == QLatin1String("--no-text-shadow")) {
                t.shadowDx = t.shadowDy = 0;
                continue;
            }
            const auto v = val();
            if (!v) return fail(r.error);
            if (!applyTextOption(t, arg, *v)) {
                if (arg == QLatin1String("--font-size"))
                    return fail(
                        rangeError(arg, *v, QStringLiteral("a size in pixels 0..%1").arg(kMaxFontSize)));
                if (arg == QLatin1String("--text-color") || arg == QLatin1String("--text-shadow-color"))
                    return fail(rangeError(arg, *v, QStringLiteral("an opaque colour is needed")));
                return badValue(*v);
            }
        } else if (arg == QLatin1String("--seed")) {
            const auto v = val();
            if (!v) return fail(r.error);
            bool ok = false;
            const qulonglong n = v->toULongLong(&ok);
            if (!ok || n > 0xFFFFFFFFull) return badValue(*v);
            o.seed = static_cast<std::uint32_t>(n);
        } else if (QString batchError; parseBatchOption(o, arg, val, !inlineValue.isNull(), &batchError)) {
            if (!batchError.isEmpty()) return fail(batchError);
        } else if (arg == QLatin1String("--")) {
            // Every argument after "--" is a photo, even one that starts with '-' or ends in .tsp;
            // literalFrom marks where these begin.
            o.literalFrom = o.photos.size();
            while (!r.atEnd())
                o.photos.push_back(r.next());
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
            return fail(QStringLiteral("unknown option %1").arg(arg));
        } else if (arg.endsWith(QLatin1String(".tsp"), Qt::CaseInsensitive)) {
            if (!o.project.isEmpty())
                return fail(QStringLiteral("only one project can be rendered at a time"));
            o.project = arg;
        } else {
            o.photos.push_back(arg);
        }
    }

    // --help and --version skip every later check.
    if (o.help || o.version) return {o, {}};
    if (o.output.isEmpty() && !o.wallpaper && o.saveProject.isEmpty())
        return fail(QStringLiteral("no output file given (-o FILE, --wallpaper or --save-project FILE)"));
    if (!o.project.isEmpty() && o.fill)
        return fail(
            QStringLiteral("--fill cannot be used with a project; its photos replace the project's in "
                           "order"));
    // Output to "-" skips this check; batchOptionsProblem requires --format for it instead.
    if (!o.output.isEmpty() && o.output != QLatin1String("-") && !outputFormat(o))
        return fail(
            QStringLiteral("cannot tell the format of \"%1\": use .jpg, .jpeg, .bmp, .png, .gif, .tif, "
                           ".tiff or .pdf")
                .arg(o.output));
    // Only the Fit style holds more than a hundred photos.
    if (o.count > 100 && o.style != QLatin1String("fit") && o.project.isEmpty())
        return fail(rangeError(QStringLiteral("--count"), QString::number(o.count),
                               QStringLiteral("0..100, or up to %1 with --style fit").arg(kMaxFitPhotos)));
    // Only a --page actually given conflicts with --preset; the default page size does not.
    if (o.preset && pageGiven) return fail(QStringLiteral("--page and --preset exclude each other"));
    if (!o.backgroundImage.isEmpty() && !o.pattern.isEmpty())
        return fail(QStringLiteral("--background-image and --pattern exclude each other"));
    if (const QString problem = batchOptionsProblem(o); !problem.isEmpty()) return fail(problem);
    return {o, {}};
}

} // namespace tessaly
