/*
 * Turns w4ctl's argument list into a Request or an error message. parseArguments first sorts
 * arguments into value options, flags and positionals. It then checks the connection choice,
 * W4_DEVICE, numeric limits and which options each command may take. Finally it fills the request
 * for the command: target window values through buildWindow, fixed hex commands (raw, save, mode,
 * factory-reset), or flags that tell the caller to read the state or apply a preset. The remaining
 * functions format messages and JSON and pick the message language.
 */
#include "ctlrequest.h"

#include "codec.h"
#include "commands.h"
#include "divisionmodes.h"
#include "fieldtable.h"
#include "pagefields.h"
#include "wallgeometry.h"
#include "walllayers.h"
#include "windowrecord.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QRegularExpression>

namespace w4ctl {

namespace {

using w4::PresetField;

// Options that take a value, given either as the next argument or after '=' as in --timeout=2000.
const QStringList valueOptions = {"--since",  "--kind", "--journal",   "--at",       "--days",    "--date",
                                  "--preset", "--name", "--workspace", "--device",   "--group",   "--serial",
                                  "--tcp",    "--udp",  "--from",      "--interval", "--timeout", "--lang",
                                  "--x",      "--y",    "--w",         "--h",        "--crop",    "--source",
                                  "--level",  "--audio"};
// Options without a value; written with '=' (--json=1) they fall through to the unknown-option
// error.
const QStringList flagOptions = {"--json", "--pretty", "--dry-run", "--help",   "-h",         "--version",
                                 "-V",     "--show",   "--hide",    "--freeze", "--unfreeze", "--yes"};

struct ModeName
{
    const char *name;
    w4::DivisionMode mode;
};
// Names accepted by the mode command, matched exactly and case-sensitively.
const ModeName modeNames[] = {
    {"single", w4::DivisionMode::Single},
    {"left-right", w4::DivisionMode::TwoLeftRight},
    {"up-down", w4::DivisionMode::TwoUpDown},
    {"four", w4::DivisionMode::Four},
    {"one-big-one-small", w4::DivisionMode::OneBigOneSmall},
    {"one-big-three-small", w4::DivisionMode::OneBigThreeSmall},
};

QString invalid(const QString &what, const QString &value)
{
    // The offending value is cut by shownValue, so a pasted long argument does not flood the
    // message.
    return Ctl::tr("%1 的值无效：%2").arg(what, shownValue(value));
}

QString outOfRange(const QString &what, int minimum, int maximum)
{
    return Ctl::tr("%1 必须在 %2 到 %3 之间").arg(what).arg(minimum).arg(maximum);
}

// A whole number in minimum..maximum, or an error.
bool number(const QString &what, const QString &text, int minimum, int maximum, int *out, QString *error)
{
    // Text that is not an integer, or overflows int, is reported with the text itself; an integer
    // outside the range names the range instead, e.g. --timeout 0 gives the message for 1 to
    // 600000. *out is written only on success.
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok) {
        *error = invalid(what, text);
        return false;
    }
    if (v < minimum || v > maximum) {
        *error = outOfRange(what, minimum, maximum);
        return false;
    }
    *out = v;
    return true;
}

// The value of a link option (or W4_DEVICE, named by `what`).
bool parseLink(Link::Kind kind, const QString &value, const QString &what, Link *link, QString *error)
{
    if (w4::parseLinkValue(kind, value, link))
        return true;
    *error = invalid(what, value);
    return false;
}

// W4_DEVICE: "tcp:HOST[:PORT]", "udp:HOST", "serial:PATH", also written as a
// URL ("tcp://HOST:PORT", "serial:///dev/ttyUSB0").
bool parseEnvironmentDevice(const QString &text, Link *link, QString *error)
{
    if (w4::parseLinkAddress(text, link))
        return true;
    *error = invalid(QStringLiteral("W4_DEVICE"), text);
    return false;
}

// The window number 1..4 of `text` as an index.
bool windowIndex(const QString &text, int *index, QString *error)
{
    // Window numbers are typed 1..4 and stored 0..3, e.g. '3' gives index 2.
    int n = 0;
    if (!number(Ctl::tr("窗口"), text, 1, 4, &n, error))
        return false;
    *index = n - 1;
    return true;
}

// --x, --y, --w, --h, --crop, --source, --level, --show ... into the request.
bool buildWindow(Request &r, const QMap<QString, QString> &options, QString *error)
{
    // Writes into the target window chosen by r.window, which parseArguments sets before calling;
    // each option fills only its own field and leaves the others unset.
    w4::PresetWindow &w = r.target.windows[size_t(r.window)];
    const struct
    {
        const char *option;
        PresetField field;
    } geometry[] = {{"--x", PresetField::X},
                    {"--y", PresetField::Y},
                    {"--w", PresetField::Width},
                    {"--h", PresetField::Height}};
    // Each geometry option is checked against its own preset field's minimum and maximum.
    for (const auto &g : geometry) {
        if (!options.contains(QLatin1String(g.option)))
            continue;
        const w4::PresetFieldInfo info = w4::presetFieldInfo(g.field);
        int v = 0;
        if (!number(QLatin1String(g.option), options.value(QLatin1String(g.option)), info.minimum,
                    info.maximum, &v, error))
            return false;
        w[g.field] = v;
    }

    if (options.contains(QStringLiteral("--crop"))) {
        const QString text = options.value(QStringLiteral("--crop"));
        const QStringList parts = text.split(QLatin1Char(','));
        w4::WindowRecord record;
        // Exactly four comma-separated whole numbers in HS,VS,HE,VE order, e.g. 0,0,1920,1080;
        // '0,0,1920' or a negative part is refused. The values pass through setCropField on a
        // scratch record and are read back from it into the target.
        bool good = parts.size() == 4;
        const w4::CropField order[] = {w4::CropField::HStart, w4::CropField::VStart, w4::CropField::HEnd,
                                       w4::CropField::VEnd};
        for (int i = 0; good && i < 4; ++i) {
            bool ok = false;
            const int v = parts[i].trimmed().toInt(&ok);
            good = ok && v >= 0;
            w4::setCropField(record, order[i], v);
        }
        if (!good) {
            *error = invalid(QStringLiteral("--crop"), text);
            return false;
        }
        w[PresetField::CropHStart] = record.cropHStart;
        w[PresetField::CropVStart] = record.cropVStart;
        w[PresetField::CropHEnd] = record.cropHEnd;
        w[PresetField::CropVEnd] = record.cropVEnd;
    }
    // The same checks as the typed fields and a preset's windows.
    switch (w4::checkPresetWindow(w).refusal) {
    // Runs on every window field set so far, the geometry values included; both crop refusals
    // share one message.
    case w4::PresetWindowRefusal::None:
        break;
    case w4::PresetWindowRefusal::OutsideWall:
        *error = Ctl::tr("窗口位置和大小超出 3840 x 2160");
        return false;
    case w4::PresetWindowRefusal::CropStartNotBelowEnd:
    case w4::PresetWindowRefusal::CropEndBeyondSource:
        *error = Ctl::tr("裁剪的起点必须小于终点，终点不能超出 3840 x 2160");
        return false;
    }

    int v = 0;
    if (options.contains(QStringLiteral("--source"))) {
        // Inputs counted from 1, as on the processor's panel; "none" is no input to pick.
        const w4::FieldInfo &input = w4::windowFieldInfo(PresetField::InputSource);
        // Typed from 1 up to w4::NoInputSource and stored one lower, e.g. --source 2 stores 1.
        if (!number(QStringLiteral("--source"), options.value(QStringLiteral("--source")), input.minimum + 1,
                    w4::NoInputSource, &v, error))
            return false;
        w[PresetField::InputSource] = v - 1;
    }
    if (options.contains(QStringLiteral("--level"))) {
        const w4::DeviceFieldInfo &stacking = w4::deviceFieldInfo(w4::DeviceField::Stacking);
        if (!number(QStringLiteral("--level"), options.value(QStringLiteral("--level")), stacking.minimum,
                    stacking.maximum, &v, error))
            return false;
        r.level = v; // the other windows make way: the stacking read decides how
        r.needsState = true;
    }
    const struct
    {
        const char *on, *off;
        PresetField field;
    } flags[] = {{"--show", "--hide", PresetField::IsShown},
                 {"--freeze", "--unfreeze", PresetField::IsFrozen}};
    // --show with --hide, or --freeze with --unfreeze, is refused; giving neither leaves the field
    // unset.
    for (const auto &f : flags) {
        const bool on = options.contains(QLatin1String(f.on)), off = options.contains(QLatin1String(f.off));
        if (on && off) {
            *error = invalid(QLatin1String(f.on), QLatin1String(f.off));
            return false;
        }
        if (on || off)
            w[f.field] = on ? 1 : 0;
    }
    if (options.contains(QStringLiteral("--audio"))) {
        const QString a = options.value(QStringLiteral("--audio"));
        if (a != QLatin1String("on") && a != QLatin1String("off")) {
            *error = invalid(QStringLiteral("--audio"), a);
            return false;
        }
        w[PresetField::AudioEnabled] = a == QLatin1String("on");
        r.audioOn = a == QLatin1String("on");
        // The audio command names the window's input: read it unless given.
        r.needsState = r.needsState || (r.audioOn && !w[PresetField::InputSource]);
    }
    // At least one setting must be given. r.level counts although it is not a window value, so
    // 'window 2 --level 1' passes while 'window 2' alone is refused.
    bool any = r.level != 0;
    for (const std::optional<int> &value : w.values)
        any = any || value.has_value();
    if (!any) {
        *error = Ctl::tr("缺少参数，请参阅 w4ctl %1 --help").arg(r.command);
        return false;
    }
    return true;
}

// A whole command as `raw` takes it: four bytes in hexadecimal, together or
// as spaced bytes, optionally with the check byte as --dry-run prints it
// (which must then be the right one). The text to send, or an empty one.
QString rawCommand(const QString &text)
{
    // together takes 8 or 10 hex digits, spaced takes 4 or 5 two-digit groups separated by single
    // spaces; simplified() first trims the ends and folds whitespace runs into one space.
    static const QRegularExpression together(QStringLiteral("^([0-9A-Fa-f]{2}){4,5}$"));
    static const QRegularExpression spaced(QStringLiteral("^[0-9A-Fa-f]{2}( [0-9A-Fa-f]{2}){3,4}$"));
    const QString trimmed = text.simplified();
    if (!together.match(trimmed).hasMatch() && !spaced.match(trimmed).hasMatch())
        return QString();
    const QString hex = QString(trimmed).remove(QLatin1Char(' '));
    const QString command = hex.left(8);
    // A fifth byte must equal the last byte encodeCommand produces for the first four, or the
    // whole command is refused.
    if (hex.size() == 10 && w4::encodeCommand(command).right(1) != QByteArray::fromHex(hex.mid(8).toLatin1()))
        return QString();
    // Only the first eight hex digits are returned, in the case typed; the caller uppercases them.
    return command;
}

} // namespace

Parsed parseArguments(const QStringList &arguments, const QString &environmentDevice, const QString &language)
{
    // On error p.error is set and the function returns at once, so the request holds only what was
    // parsed before it.
    Parsed p;
    Request &r = p.request;
    QString &error = p.error;
    QMap<QString, QString> options;
    QStringList positional;
    QStringList linkOptions; // in the order given
    r.lang = language;

    // After '--' every argument is positional, even one that looks like an option.
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        if (optionsEnded) {
            positional << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString value;
        bool hasValue = false;
        // Only double-dash options split, at the first '=', so a value may itself contain '=':
        // --tcp=host:23 gives option --tcp with value host:23.
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            value = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
            arg = arg.left(arg.indexOf(QLatin1Char('=')));
            hasValue = true;
        }
        // Without '=', the next argument is taken as the value even if it starts with '-'. A
        // repeated option keeps its last value, since QMap::insert replaces; linkOptions lists
        // each link option once, so repeating the same one is no conflict.
        if (valueOptions.contains(arg)) {
            if (!hasValue) {
                if (i + 1 >= arguments.size()) {
                    error = Ctl::tr("选项 %1 需要一个值").arg(arg);
                    return p;
                }
                value = arguments[++i];
            }
            options.insert(arg, value);
            if ((arg == QLatin1String("--serial") || arg == QLatin1String("--tcp") ||
                 arg == QLatin1String("--udp") || arg == QLatin1String("--device") ||
                 arg == QLatin1String("--group")) &&
                !linkOptions.contains(arg))
                linkOptions << arg;
        } else if (flagOptions.contains(arg) && !hasValue) {
            options.insert(arg, QString());
        } else if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1 && !arg.at(1).isDigit()) {
            error = Ctl::tr("未知选项：%1").arg(arguments[i]);
            return p;
        } else {
            positional << arguments[i];
        }
    }

    // --help and --version take effect before the link and command checks, though unknown options
    // and a bad --lang have already been refused.
    r.help = options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"));
    r.version = options.contains(QStringLiteral("--version")) || options.contains(QStringLiteral("-V"));
    r.json = options.contains(QStringLiteral("--json"));
    r.pretty = options.contains(QStringLiteral("--pretty"));
    r.dryRun = options.contains(QStringLiteral("--dry-run"));
    r.command = positional.value(0);
    if (options.contains(QStringLiteral("--lang"))) {
        r.lang = options.value(QStringLiteral("--lang"));
        if (r.lang != QLatin1String("en") && r.lang != QLatin1String("zh") && r.lang != QLatin1String("ru")) {
            r.lang = language;
            error = invalid(QStringLiteral("--lang"), options.value(QStringLiteral("--lang")));
            return p;
        }
    }
    if (r.help || r.version)
        return p;

    // One link: which of two the user meant is not for w4ctl to guess.
    if (linkOptions.size() > 1) {
        error = Ctl::tr("只能指定一种连接，但同时给出了 %1").arg(linkOptions.join(QStringLiteral(", ")));
        return p;
    }
    const struct
    {
        const char *option;
        Link::Kind kind;
    } links[] = {{"--serial", Link::Serial}, {"--tcp", Link::Tcp}, {"--udp", Link::Udp}};
    // At most one of these is present after the check above; a bad value stops parsing.
    for (const auto &l : links)
        if (options.contains(QLatin1String(l.option)) &&
            !parseLink(l.kind, options.value(QLatin1String(l.option)), QLatin1String(l.option), &r.link,
                       &error))
            return p;
    r.workspaceFile = options.value(QStringLiteral("--workspace"));
    r.deviceName = options.value(QStringLiteral("--device"));
    r.groupName = options.value(QStringLiteral("--group"));
    // An empty --workspace, --device or --group (e.g. --device=) is refused rather than taken as
    // absent.
    for (const char *name : {"--workspace", "--device", "--group"})
        if (options.contains(QLatin1String(name)) && options.value(QLatin1String(name)).isEmpty()) {
            error = invalid(QLatin1String(name), QString());
            return p;
        }
    const bool fromWorkspace = !r.deviceName.isEmpty() || !r.groupName.isEmpty();
    // W4_DEVICE is consulted only when no link option, --device or --group was given, so a
    // malformed variable fails only a run that would use it.
    if (r.link.kind == Link::None && !fromWorkspace && !environmentDevice.isEmpty() &&
        !parseEnvironmentDevice(environmentDevice, &r.link, &error))
        return p;
    if (options.contains(QStringLiteral("--from"))) {
        const QHostAddress from(options.value(QStringLiteral("--from")));
        // --from must be an IPv4 address; it is stored in the form QHostAddress prints.
        if (from.protocol() != QAbstractSocket::IPv4Protocol) {
            error = invalid(QStringLiteral("--from"), options.value(QStringLiteral("--from")));
            return p;
        }
        r.from = from.toString();
    }
    // Limits in milliseconds: --interval 0..60000, --timeout 1..600000.
    if (options.contains(QStringLiteral("--interval")) &&
        !number(QStringLiteral("--interval"), options.value(QStringLiteral("--interval")), 0, 60000,
                &r.intervalMs, &error))
        return p;
    if (options.contains(QStringLiteral("--timeout")) &&
        !number(QStringLiteral("--timeout"), options.value(QStringLiteral("--timeout")), 1, 600000,
                &r.timeoutMs, &error))
        return p;

    const bool journal = r.command == QLatin1String("journal");
    const bool schedule = r.command == QLatin1String("schedule");
    r.offDevice = journal || schedule;
    const QStringList journalOptions = {"--since", "--kind", "--journal"};
    const QStringList scheduleOptions = {"--at", "--days", "--date", "--preset", "--name"};
    // journal and schedule options are refused for other commands and copied into fileOptions for
    // their own.
    for (const QString &o : options.keys()) {
        if ((journalOptions.contains(o) && !journal) || (scheduleOptions.contains(o) && !schedule)) {
            error = Ctl::tr("未知选项：%1").arg(o);
            return p;
        }
        if (journalOptions.contains(o) || scheduleOptions.contains(o))
            r.fileOptions.insert(o, options.value(o));
    }

    // Options that belong to one command only.
    const QStringList windowOptions = {"--x",     "--y",    "--w",    "--h",      "--crop",     "--source",
                                       "--level", "--show", "--hide", "--freeze", "--unfreeze", "--audio"};
    // Window options outside 'window', and --yes outside 'factory-reset', are reported as unknown.
    for (const QString &o : options.keys()) {
        const bool forWindow = windowOptions.contains(o) && r.command == QLatin1String("window");
        const bool forReset = o == QLatin1String("--yes") && r.command == QLatin1String("factory-reset");
        if ((windowOptions.contains(o) || o == QLatin1String("--yes")) && !forWindow && !forReset) {
            error = Ctl::tr("未知选项：%1").arg(o);
            return p;
        }
    }

    const QStringList args = positional.mid(1);
    // Sets an error for too few or too many positionals after the command; true only when the
    // count is exact and no error is set.
    auto wantArgs = [&](int count) {
        if (args.size() < count)
            error = Ctl::tr("缺少参数，请参阅 w4ctl %1 --help").arg(r.command);
        else if (args.size() > count)
            error = Ctl::tr("参数过多：%1").arg(args.mid(count).join(QLatin1Char(' ')));
        return error.isEmpty();
    };

    if (r.command.isEmpty()) {
        // The caller shows the usage.
    } else if (r.command == QLatin1String("search")) {
        // search cannot use a workspace processor and needs --from; it takes no further
        // positionals.
        if (fromWorkspace)
            error = Ctl::tr("%1 不能用于 search")
                        .arg(r.deviceName.isEmpty() ? QStringLiteral("--group") : QStringLiteral("--device"));
        else if (wantArgs(0) && r.from.isEmpty())
            error = Ctl::tr("缺少参数，请参阅 w4ctl %1 --help").arg(r.command);
    } else if (r.command == QLatin1String("status") || r.command == QLatin1String("save")) {
        wantArgs(0);
        if (r.command == QLatin1String("save"))
            r.fixedCommands << QStringLiteral("04140000");
        else
            r.needsState = true;
    } else if (r.command == QLatin1String("layout")) {
        // The argument must be exactly three characters, so '2x2' passes this check while '10x1'
        // does not; parseLayoutName decides the rest.
        if (wantArgs(1) &&
            (args[0].size() != 3 || !w4::parseLayoutName(args[0], &r.target.rows, &r.target.columns)))
            error = invalid(r.command, args[0]);
    } else if (r.command == QLatin1String("mode")) {
        if (!wantArgs(1))
            return p;
        const ModeName *found = nullptr;
        for (const ModeName &m : modeNames)
            if (args[0] == QLatin1String(m.name))
                found = &m;
        if (!found) {
            error = invalid(r.command, args[0]);
            return p;
        }
        // As the window's mode buttons: the mode, the windows it leaves out
        // closed, the stacking back to window k on level k.
        const w4::DivisionLayout layout =
            w4::divisionLayout(found->mode, QSizeF(w4::DeviceMaxWidth, w4::DeviceMaxHeight));
        r.fixedCommands << layout.command;
        for (int i = 0; i < 4; ++i) {
            r.target.windows[size_t(i)][PresetField::IsShown] = layout.windows[size_t(i)].shown;
            if (!layout.windows[size_t(i)].shown)
                r.fixedCommands << w4::windowParameterCommand(
                    i, w4::windowFieldInfo(PresetField::IsShown).code, 0);
        }
        r.target.layers = std::array<int, 4>{1, 2, 3, 4};
        r.fixedCommands << w4::layerOrderCommand(*r.target.layers);
        // The read-back checks what the mode shows and the stacking; the
        // processor places the windows itself.
        r.sendTarget = false;
    } else if (r.command == QLatin1String("window")) {
        // The window number is checked before the argument count, so 'window 5 --x 0' reports the
        // number; with no arguments the missing-argument message is used.
        if (args.isEmpty() || !windowIndex(args[0], &r.window, &error)) {
            if (error.isEmpty())
                error = Ctl::tr("缺少参数，请参阅 w4ctl %1 --help").arg(r.command);
            return p;
        }
        // Only the window number may follow; any further positional is reported as too many.
        if (wantArgs(1))
            buildWindow(r, options, &error);
    } else if (r.command == QLatin1String("picture")) {
        if (!wantArgs(3) || !windowIndex(args[0], &r.window, &error))
            return p;
        std::optional<PresetField> field;
        // Names are matched ignoring case; picture fields are taken as consecutive from
        // PictureFirst in picture index order.
        for (int i = 0; i < w4::PictureValueCount; ++i)
            if (args[1].compare(QLatin1String(w4::pictureValueInfo(i).name), Qt::CaseInsensitive) == 0)
                field = PresetField(int(PresetField::PictureFirst) + i);
        if (!field) {
            error = Ctl::tr("未知的图像参数：%1").arg(args[1]);
            return p;
        }
        const w4::PresetFieldInfo info = w4::presetFieldInfo(*field);
        int v = 0;
        // The range is the preset field's; a refused value leaves the target untouched and the
        // error comes from number.
        if (number(QLatin1String(info.name), args[2], info.minimum, info.maximum, &v, &error))
            r.target.windows[size_t(r.window)][*field] = v;
    } else if (r.command == QLatin1String("factory-reset")) {
        if (!wantArgs(0))
            return p;
        if (!options.contains(QStringLiteral("--yes")))
            error = Ctl::tr("恢复出厂设置需要 --yes 确认");
        r.fixedCommands << QStringLiteral("08070000");
    } else if (r.command == QLatin1String("raw")) {
        if (args.isEmpty())
            error = Ctl::tr("缺少参数，请参阅 w4ctl %1 --help").arg(r.command);
        // One line of --dry-run pasted without quotes: its bytes are one command.
        static const QRegularExpression byte(QStringLiteral("^[0-9A-Fa-f]{2}$"));
        // Four or five arguments that are each one hex byte, as a --dry-run line pasted unquoted,
        // are joined into one command: 'raw 01 02 03 04' is one command, 'raw 01020304 05060708'
        // two.
        bool bytes = args.size() == 4 || args.size() == 5;
        for (const QString &a : args)
            bytes = bytes && byte.match(a).hasMatch();
        for (const QString &a : bytes ? QStringList{args.join(QLatin1Char(' '))} : args) {
            const QString command = rawCommand(a);
            if (command.isEmpty()) {
                error = Ctl::tr("不是完整的十六进制命令（4 个字节，可带校验字节）：%1").arg(shownValue(a));
                return p;
            }
            // Uppercased so the queued text does not depend on how it was typed.
            r.fixedCommands << command.toUpper();
        }
    } else if (journal) {
        wantArgs(0);
    } else if (schedule) {
        static const QStringList verbs = {"list", "add", "remove", "enable", "disable"};
        if (args.isEmpty() || !verbs.contains(args[0])) {
            error = args.isEmpty() ? Ctl::tr("缺少参数，请参阅 w4ctl %1 --help").arg(r.command)
                                   : Ctl::tr("未知命令：%1").arg(QStringLiteral("schedule ") + args[0]);
            return p;
        }
        // list and add take nothing more; remove, enable and disable take one N, the number from
        // list or a schedule name. For list and add, entry stays empty.
        if (wantArgs(args[0] == QLatin1String("list") || args[0] == QLatin1String("add") ? 1 : 2)) {
            r.command = QStringLiteral("schedule ") + args[0];
            r.entry = args.value(1);
        }
    } else if (r.command == QLatin1String("preset")) {
        if (!wantArgs(2))
            return p;
        r.file = args[1];
        if (args[0] == QLatin1String("save"))
            r.needsState = true;
        else if (args[0] == QLatin1String("apply"))
            r.applyPreset = true;
        else
            error = Ctl::tr("未知命令：%1").arg(QStringLiteral("preset ") + args[0]);
        // The command name is set even for an unknown verb; the error set above still stands.
        r.command = QStringLiteral("preset ") + args[0];
    } else {
        error = Ctl::tr("未知命令：%1").arg(r.command);
    }
    return p;
}

// The first non-empty of LC_ALL, LC_MESSAGES and LANG decides by prefix alone, so LC_ALL=C with
// LANG=zh_CN.UTF-8 gives en, and ru_RU gives ru.
QString languageFromLocale(const QString &lcAll, const QString &lcMessages, const QString &lang)
{
    QString locale = lcAll;
    if (locale.isEmpty())
        locale = lcMessages;
    if (locale.isEmpty())
        locale = lang;
    if (locale.startsWith(QLatin1String("zh")))
        return QStringLiteral("zh");
    if (locale.startsWith(QLatin1String("ru")))
        return QStringLiteral("ru");
    return QStringLiteral("en");
}

// Scans the raw arguments only up to '--' and matches --json exactly, so --json=1 does not count.
bool wantsJson(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        if (a == QLatin1String("--"))
            return false;
        if (a == QLatin1String("--json"))
            return true;
    }
    return false;
}

QString shownValue(const QString &value)
{
    // Values longer than 64 characters are cut to 64, and the message gives the full length, with
    // %n choosing the plural form.
    constexpr int Longest = 64;
    if (value.size() <= Longest)
        return value;
    return Ctl::tr("%1…（共 %n 个字符）", nullptr, value.size()).arg(value.left(Longest));
}

QString errorLine(const QString &message)
{
    return QStringLiteral("w4ctl: ") + message;
}

QByteArray jsonText(const QJsonObject &object, bool pretty)
{
    QByteArray text = QJsonDocument(object).toJson(pretty ? QJsonDocument::Indented : QJsonDocument::Compact);
    // A newline is added only where toJson left none, so the text always ends with one.
    if (!text.endsWith('\n'))
        text += '\n';
    return text;
}

QString helpHint()
{
    return Ctl::tr("请尝试 'w4ctl --help'。");
}

QString presetLoadMessage(const QString &file, const w4::PresetLoad &load)
{
    // None gives an empty message; FutureVersion shows the file's format from load.detail next to
    // PresetFormatVersion.
    switch (load.error) {
    case w4::PresetError::None:
        return QString();
    case w4::PresetError::NotJson:
        return Ctl::tr("%1 不是 JSON 文件：%2").arg(file, load.detail);
    case w4::PresetError::NotPreset:
        return Ctl::tr("%1 不是预设文件").arg(file);
    case w4::PresetError::FutureVersion:
        return Ctl::tr("%1 来自更新的版本（格式 %2），此版本只能读取格式 %3")
            .arg(file, load.detail)
            .arg(w4::PresetFormatVersion);
    case w4::PresetError::BadValue:
        return Ctl::tr("%1 中的值无效：%2").arg(file, load.detail);
    }
    // Reached only by a value outside the listed enumerators.
    return QString();
}

} // namespace w4ctl
