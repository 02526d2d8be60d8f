<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Ctl</name>
    <message>
        <source>用法：w4ctl search --from LOCAL_ADDRESS
从本机地址向其网段广播查找处理器，列出地址、MAC、端口、版本和 DHCP。
只在你自己的网络中使用。
</source>
        <translation>Usage: w4ctl search --from LOCAL_ADDRESS
Looks for processors by a broadcast into the network of the local address and lists
their address, MAC, port, version and DHCP. Use it only on a network of your own.
</translation>
    </message>
    <message>
        <source>用法：w4ctl status [--json]
读回处理器的状态并打印；--json 的格式与预设文件相同（见 docs/w4ctl.md）。
</source>
        <translation>Usage: w4ctl status [--json]
Reads the processor's state back and prints it; --json prints it in the preset
file format (see docs/w4ctl.md).
</translation>
    </message>
    <message>
        <source>用法：w4ctl layout ROWSxCOLS
设置拼接模式，行数乘列数不大于 9，例如 2x2。
</source>
        <translation>Usage: w4ctl layout ROWSxCOLS
Sets the wall layout; rows times columns at most 9, e.g. 2x2.
</translation>
    </message>
    <message>
        <source>用法：w4ctl mode single|left-right|up-down|four|one-big-one-small|one-big-three-small
按预设分割模式排列四个窗口，层级恢复为窗口 k 在第 k 层。
</source>
        <translation>Usage: w4ctl mode single|left-right|up-down|four|one-big-one-small|one-big-three-small
Arranges the four windows in a division mode; window k goes back to level k.
</translation>
    </message>
    <message>
        <source>用法：w4ctl window N [选项]
  --x --y --w --h V          位置和大小（设备像素，最大 3840 x 2160）
  --crop HS,VS,HE,VE         裁剪（信号源像素）
  --source 1..4              输入源
  --level 1..4               层级（1 在最上）
  --show / --hide            打开或关闭窗口
  --freeze / --unfreeze      冻结或解冻
  --audio on|off             此窗口的音频
</source>
        <translation>Usage: w4ctl window N [options]
  --x --y --w --h V          position and size (device pixels, at most 3840 x 2160)
  --crop HS,VS,HE,VE         crop (source pixels)
  --source 1..4              input
  --level 1..4               stacking level (1 on top)
  --show / --hide            open or close the window
  --freeze / --unfreeze      freeze or unfreeze
  --audio on|off             the window's audio
</translation>
    </message>
    <message>
        <source>用法：w4ctl picture N NAME VALUE
设置窗口 N 的图像参数。名称和范围：
</source>
        <translation>Usage: w4ctl picture N NAME VALUE
Sets a picture value of window N. Names and ranges:
</translation>
    </message>
    <message>
        <source>用法：w4ctl save
保存处理器的所有配置。
</source>
        <translation>Usage: w4ctl save
Saves all settings of the processor.
</translation>
    </message>
    <message>
        <source>用法：w4ctl factory-reset --yes
恢复出厂设置，之后请手动重启设备。
</source>
        <translation>Usage: w4ctl factory-reset --yes
Returns the processor to factory settings; restart it by hand afterwards.
</translation>
    </message>
    <message>
        <source>用法：w4ctl preset save FILE | preset apply FILE
save 把读回的状态写入预设文件；apply 只发送与当前状态不同的设置，然后读回并比较。
</source>
        <translation>Usage: w4ctl preset save FILE | preset apply FILE
save writes the state read back to a preset file; apply sends only what differs from
the current state, then reads back and compares.
</translation>
    </message>
    <message>
        <source>用法：w4ctl [选项] 命令 [参数]
命令：search status layout mode window picture save factory-reset raw preset schedule journal
w4ctl 命令 --help 显示该命令的说明。
</source>
        <translation>Usage: w4ctl [options] COMMAND [arguments]
Commands: search status layout mode window picture save factory-reset raw preset schedule journal
w4ctl COMMAND --help explains a command.
</translation>
    </message>
    <message>
        <source>%1 的值无效：%2</source>
        <translation>Invalid value for %1: %2</translation>
    </message>
    <message>
        <source>%1 必须在 %2 到 %3 之间</source>
        <translation>%1 must lie between %2 and %3</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>window</translation>
    </message>
    <message>
        <source>窗口位置和大小超出 3840 x 2160</source>
        <translation>The window's position and size exceed 3840 x 2160</translation>
    </message>
    <message>
        <source>裁剪的起点必须小于终点，终点不能超出 3840 x 2160</source>
        <translation>A crop must start before it ends and end within 3840 x 2160</translation>
    </message>
    <message>
        <source>缺少参数，请参阅 w4ctl %1 --help</source>
        <translation>Missing arguments, see w4ctl %1 --help</translation>
    </message>
    <message>
        <source>选项 %1 需要一个值</source>
        <translation>Option %1 needs a value</translation>
    </message>
    <message>
        <source>未知选项：%1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>参数过多：%1</source>
        <translation>Too many arguments: %1</translation>
    </message>
    <message>
        <source>未知的图像参数：%1</source>
        <translation>Unknown picture value: %1</translation>
    </message>
    <message>
        <source>恢复出厂设置需要 --yes 确认</source>
        <translation>A factory reset needs --yes</translation>
    </message>
    <message>
        <source>未知命令：%1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <source>%1 不是 JSON 文件：%2</source>
        <translation>%1 is not a JSON file: %2</translation>
    </message>
    <message>
        <source>%1 不是预设文件</source>
        <translation>%1 is not a preset file</translation>
    </message>
    <message>
        <source>%1 来自更新的版本（格式 %2），此版本只能读取格式 %3</source>
        <translation>%1 comes from a newer version (format %2); this version reads format %3</translation>
    </message>
    <message>
        <source>%1 中的值无效：%2</source>
        <translation>%1 holds an invalid value: %2</translation>
    </message>
    <message>
        <source>%1：应为 %2，读到 %3</source>
        <translation>%1: expected %2, read %3</translation>
    </message>
    <message>
        <source>窗口 %1 %2：应为 %3，读到 %4</source>
        <translation>window %1 %2: expected %3, read %4</translation>
    </message>
    <message>
        <source>无法读取文件 %1：%2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>此命令需要读取设备状态，不能与 --dry-run 一起使用</source>
        <translation>This command needs the device's state and cannot run with --dry-run</translation>
    </message>
    <message>
        <source>未指定设备：请使用 --serial、--tcp、--udp 或环境变量 W4_DEVICE</source>
        <translation>No device given: use --serial, --tcp, --udp or W4_DEVICE</translation>
    </message>
    <message>
        <source>此命令需要读取设备状态，串口连接无法读取</source>
        <translation>This command needs the device's state, which a serial link cannot read</translation>
    </message>
    <message>
        <source>无法写入文件 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>状态已保存到 %1</source>
        <translation>State saved to %1</translation>
    </message>
    <message>
        <source>设备没有应答</source>
        <translation>The device does not answer</translation>
    </message>
    <message>
        <source>设置均已相同，未发送任何命令</source>
        <translation>Everything already matches; nothing was sent</translation>
    </message>
    <message>
        <source>回读结果与预期不符：</source>
        <translation>The state read back differs:</translation>
    </message>
    <message>
        <source>无法连接设备：%1</source>
        <translation>Cannot connect to the device: %1</translation>
    </message>
    <message>
        <source>无法确定 %1 的本地地址，请使用 --from</source>
        <translation>Cannot tell the local address for %1; give --from</translation>
    </message>
    <message>
        <source>连接已断开</source>
        <translation>The connection was lost</translation>
    </message>
    <message>
        <source>命令未能全部发出</source>
        <translation>Not every command could be written</translation>
    </message>
    <message>
        <source>无法绑定本地地址 %1</source>
        <translation>Cannot bind the local address %1</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>窗口 %1 没有输入源，不能打开音频</source>
        <translation>Window %1 has no input; its audio cannot be switched on</translation>
    </message>
    <message>
        <source>未找到设备</source>
        <translation>No processor found</translation>
    </message>
    <message>
        <source>连接与选项：
  --serial PATH        串口
  --tcp HOST[:PORT]    TCP（端口默认 23）；IPv6 地址写作 [ADDRESS]:PORT
  --udp ADDRESS        UDP，处理器的 IPv4 地址；--from LOCAL_ADDRESS 指定本机地址
  W4_DEVICE            环境变量，例如 tcp:198.51.100.20:23 或 tcp://198.51.100.20:23
  --device NAME        工作区中的处理器（--workspace FILE，默认 ~/.config/w4control/workspace.json）
  --group NAME         对工作区中一个组的每台处理器同时执行命令，每台一行结果
  --interval MS        命令之间的最小间隔
  --timeout MS         连接和每个应答的等待时间（默认 5000）
  --json               以 JSON 输出结果（加 --pretty 则分行缩进）
  --dry-run            只打印要发送的字节，不发送
  --lang zh|en|ru      消息语言（默认按 LC_ALL、LC_MESSAGES、LANG）
  --version, -V        显示版本
  --                   其后的参数都不是选项
只能指定一种连接。
退出码：0 成功，1 设备未接受或回读不符，2 输入有误（未发送任何内容）。
</source>
        <translation>Connection and options:
  --serial PATH        serial port
  --tcp HOST[:PORT]    TCP (port 23 unless given); an IPv6 address as [ADDRESS]:PORT
  --udp ADDRESS        UDP, the processor's IPv4 address; --from LOCAL_ADDRESS names this machine's address
  W4_DEVICE            environment, e.g. tcp:198.51.100.20:23 or tcp://198.51.100.20:23
  --device NAME        a processor of the workspace (--workspace FILE, default ~/.config/w4control/workspace.json)
  --group NAME         run the command on every processor of a workspace group at once, a line each
  --interval MS        least time between two commands
  --timeout MS         wait for the connection and for each answer (default 5000)
  --json               results as JSON (indented with --pretty)
  --dry-run            print the bytes, send nothing
  --lang zh|en|ru      language of the messages (default: from LC_ALL, LC_MESSAGES, LANG)
  --version, -V        print the version
  --                   no option follows
Give one link only.
Exit codes: 0 done, 1 the device did not take it or reads back otherwise, 2 bad input (nothing sent).
</translation>
    </message>
    <message>
        <source>用法：w4ctl raw HEX...
发送任意十六进制命令，每个参数一条完整的命令：4 个字节，可用空格分开，
也可以带上 --dry-run 打印的校验字节。校验字节自动添加。查询命令的应答会打印出来。
</source>
        <translation>Usage: w4ctl raw HEX...
Sends any command text, one whole command per argument: 4 bytes, spaced or not,
optionally with the check byte as --dry-run prints it. The check byte is added.
The answers to status queries are printed.
</translation>
    </message>
    <message>
        <source>不是完整的十六进制命令（4 个字节，可带校验字节）：%1</source>
        <translation>Not a whole hexadecimal command (4 bytes, optionally with the check byte): %1</translation>
    </message>
    <message numerus="yes">
        <source>已发送 %n 条命令</source>
        <translation><numerusform>%n command sent</numerusform><numerusform>%n commands sent</numerusform></translation>
    </message>
    <message numerus="yes">
        <source>%1…（共 %n 个字符）</source>
        <translation><numerusform>%1… (%n character in all)</numerusform><numerusform>%1… (%n characters in all)</numerusform></translation>
    </message>
    <message>
        <source>请尝试 'w4ctl --help'。</source>
        <translation>Try 'w4ctl --help'.</translation>
    </message>
    <message>
        <source>只能指定一种连接，但同时给出了 %1</source>
        <translation>Only one link can be used; given: %1</translation>
    </message>
    <message>
        <source>缺少命令</source>
        <translation>Missing command</translation>
    </message>
    <message>
        <source>窗口 %1 将超出 3840 x 2160：x %2 + 宽 %3 = %4，y %5 + 高 %6 = %7</source>
        <translation>Window %1 would exceed 3840 x 2160: x %2 + width %3 = %4, y %5 + height %6 = %7</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>已发送 %1/%2</source>
        <translation>Sent %1 of %2</translation>
    </message>
    <message>
        <source>%1 不能用于 search</source>
        <translation>%1 cannot be used with search</translation>
    </message>
    <message>
        <source>%1 不是工作区文件</source>
        <translation>%1 is not a workspace file</translation>
    </message>
    <message>
        <source>工作区中没有名为 %1 的设备</source>
        <translation>No processor named %1 in the workspace</translation>
    </message>
    <message>
        <source>工作区中没有名为 %1 的组</source>
        <translation>No group named %1 in the workspace</translation>
    </message>
    <message>
        <source>组 %1 中没有设备</source>
        <translation>Group %1 has no processors</translation>
    </message>
    <message>
        <source>无法启动：%1</source>
        <translation>Cannot start: %1</translation>
    </message>
    <message>
        <source>未得到结果（退出码 %1）</source>
        <translation>No result (exit code %1)</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>enabled</translation>
    </message>
    <message>
        <source>停用</source>
        <translation>disabled</translation>
    </message>
    <message>
        <source>--days 和 --date 只能指定一个</source>
        <translation>Give --days or --date, not both</translation>
    </message>
    <message>
        <source>请用 --device 或 --group 指定一个目标</source>
        <translation>Name one target with --device or --group</translation>
    </message>
    <message>
        <source>没有这条计划：%1</source>
        <translation>No such schedule entry: %1</translation>
    </message>
    <message>
        <source>用法：w4ctl journal [--since TIME] [--device NAME] [--kind KIND] [--journal FILE]
列出日志中的事件（连接、预设、回读、输入信号……），从早到晚；TIME 写作 2026-12-12 或 2026-12-12T08:00（本地时间，也可带时区）。
类型：link-up link-down reconnecting link-back preset-applied read-back input-signal command-refused schedule-run
日志文件默认为 ~/.local/share/w4control/journal.sqlite。
</source>
        <translation>Usage: w4ctl journal [--since TIME] [--device NAME] [--kind KIND] [--journal FILE]
Lists the journal's events (links, presets, read-backs, input signals ...), oldest first; TIME as 2026-12-12 or 2026-12-12T08:00 (local time, or with a zone).
Kinds: link-up link-down reconnecting link-back preset-applied read-back input-signal command-refused schedule-run
The journal file is ~/.local/share/w4control/journal.sqlite unless given.
</translation>
    </message>
    <message>
        <source>用法：w4ctl schedule list | add | remove N | enable N | disable N
  add --at HH:MM [--days mon,tue,...|--date YYYY-MM-DD] --device NAME|--group NAME --preset NAME|FILE [--name NAME]
编辑工作区文件中的计划（不给 --days 和 --date 则每天执行）；N 为 list 显示的序号或计划的名称。
</source>
        <translation>Usage: w4ctl schedule list | add | remove N | enable N | disable N
  add --at HH:MM [--days mon,tue,...|--date YYYY-MM-DD] --device NAME|--group NAME --preset NAME|FILE [--name NAME]
Edits the schedule of the workspace file (every day without --days or --date); N is the number list shows or the entry's name.
</translation>
    </message>
    <message>
        <source>日志无法写入：%1</source>
        <translation>The journal cannot be written: %1</translation>
    </message>
</context>
</TS>
