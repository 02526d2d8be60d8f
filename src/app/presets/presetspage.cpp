/*
 * Keeps named wall presets as JSON files in a per-user folder and lets the user save, rename,
 * delete, import, export and apply them; reload rebuilds the list from the folder after each
 * change and keeps the chosen name selected. Applying runs as a chain of steps linked by session
 * signals: apply locks the pages, readBefore reads the processor, startSending sends the commands
 * from that state to target, commandSent empties pending front first, readBack reads again, and
 * finishApply compares and reports. The flags applying and phase tell the signal handlers whether,
 * and at which step, an apply is running.
 */
#include "presetspage.h"

#include "commandsender.h"
#include "devicemodel.h"
#include "devicepreset.h"
#include "devicesession.h"
#include "fileaccess.h"
#include "mainwindow.h"
#include "mainwindow_pageswall.h"
#include "mymessagebox.h"
#include "tcpreadback.h"
#include "udplink.h"
#include "walllayers.h"
#include "wallmodel.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolBox>
#include <QUdpSocket>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Every preset file ends in this; reload drops it through completeBaseName and pathOf adds it
// back.
const QString Suffix = QStringLiteral(".json");

// A name that can be a file of its own in the preset folder.
bool usableName(const QString &name)
{
    // Refuses names that would be hidden in the folder or reach outside it through a separator:
    // "a/b" and ".x" are refused, while "a.b" is kept.
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\'));
}

QString defaultChooser(QWidget *parent, bool save, const QString &suggested)
{
    // Default for chooseFile: save opens a Save dialog, otherwise an Open dialog, both starting at
    // suggested.
    const QString filter = PresetsPage::tr("预设文件 (*.json);;所有文件 (*)");
    return save ? QFileDialog::getSaveFileName(parent, PresetsPage::tr("导出预设"), suggested, filter)
                : QFileDialog::getOpenFileName(parent, PresetsPage::tr("导入预设"), suggested, filter);
}

} // namespace

PresetsPage::PresetsPage(MainWindow *mainWindow, QToolBox *toolBox)
    : QWidget(toolBox), host(mainWindow), box(toolBox), list(new QListWidget(this)),
      nameEdit(new QLineEdit(this)), saveButton(new QPushButton(this)), applyButton(new QPushButton(this)),
      renameButton(new QPushButton(this)), deleteButton(new QPushButton(this)),
      importButton(new QPushButton(this)), exportButton(new QPushButton(this)), chooseFile(defaultChooser)
{
    setObjectName(QStringLiteral("presetsPage"));
    list->setObjectName(QStringLiteral("lst_presets"));
    nameEdit->setObjectName(QStringLiteral("ldt_presetName"));
    saveButton->setObjectName(QStringLiteral("ptn_savePreset"));
    applyButton->setObjectName(QStringLiteral("ptn_applyPreset"));
    renameButton->setObjectName(QStringLiteral("ptn_renamePreset"));
    deleteButton->setObjectName(QStringLiteral("ptn_deletePreset"));
    importButton->setObjectName(QStringLiteral("ptn_importPreset"));
    exportButton->setObjectName(QStringLiteral("ptn_exportPreset"));

    // One button a row: two side by side do not fit the tool box's width with
    // the Russian texts.
    auto *column = new QVBoxLayout(this);
    column->addWidget(list);
    column->addWidget(nameEdit);
    for (QPushButton *b : {saveButton, applyButton, renameButton, deleteButton, importButton, exportButton})
        column->addWidget(b);

    connect(saveButton, &QPushButton::clicked, this, &PresetsPage::save);
    connect(applyButton, &QPushButton::clicked, this, &PresetsPage::apply);
    connect(renameButton, &QPushButton::clicked, this, &PresetsPage::rename);
    connect(deleteButton, &QPushButton::clicked, this, &PresetsPage::remove);
    connect(importButton, &QPushButton::clicked, this, &PresetsPage::importFile);
    connect(exportButton, &QPushButton::clicked, this, &PresetsPage::exportFile);
    // Choosing a preset offers its name for a rename.
    connect(list, &QListWidget::currentTextChanged, nameEdit, &QLineEdit::setText);

    w4::DeviceSession *session = host->session();
    // Each sent text is matched against the front of pending, and only an exact match counts, so
    // commands sent by other parts of the program are not counted as the preset's.
    connect(session->sender(), &w4::CommandSender::commandSent, this, [this](const QString &text) {
        if (applying && !pending.isEmpty() && text == pending.first())
            commandLeft();
    });
    connect(session, &w4::DeviceSession::stateChanged, this, [this] {
        if (!applying)
            return;
        // Records that the session changed the status line, so endApply leaves that text rather
        // than restoring the old one.
        stateChanged = true;
        // A link that went away takes the rest of the apply with it.
        if (!host->session()->state().linkUp())
            finishApply(false);
    });
    connect(session->tcpReadBack(), &w4::TcpReadBack::sequenceFinished, this, [this] {
        if (!applying)
            return;
        w4::TcpReadBack *reader = host->session()->tcpReadBack();
        // This is the read that apply started. A complete read that includes its global part
        // becomes the starting state; any other outcome ends the apply with nothing sent.
        if (phase == Phase::ReadingBefore) {
            if (reader->isComplete() && reader->result().globalRead)
                startSending(w4::presetFromModel(*host->session()->model(), w4::StatusOrigin::Tcp));
            else
                finishApply(false);
        } else if (pending.isEmpty()) {
            // After sending, a finished read with nothing left pending is the read back, and its
            // completeness is the result.
            finishApply(reader->isComplete());
        }
    });

    // The page joins the tool box before retranslate, which looks up its own index there to set
    // the title.
    box->addItem(this, QString());
    retranslate();
    reload();
}

QString PresetsPage::presetFolder()
{
    // A per-user application data folder, created on the first write by writePreset.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/presets");
}

void PresetsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void PresetsPage::retranslate()
{
    // indexOf gives -1 if the page is not in the box; the title is then skipped and the other
    // texts still change.
    const int index = box->indexOf(this);
    if (index >= 0)
        box->setItemText(index, tr("场景预设"));
    list->setAccessibleName(tr("已保存的预设"));
    nameEdit->setAccessibleName(tr("预设名称"));
    nameEdit->setPlaceholderText(tr("预设名称"));
    saveButton->setText(tr("保存预设"));
    applyButton->setText(tr("应用预设"));
    renameButton->setText(tr("重命名预设"));
    deleteButton->setText(tr("删除预设"));
    importButton->setText(tr("导入预设"));
    exportButton->setText(tr("导出预设"));
}

// ---- The list ----------------------------------------------------------------

void PresetsPage::reload(const QString &select)
{
    // An empty select keeps the current choice across the rebuild; if that name is gone, nothing
    // is selected.
    const QString keep = select.isEmpty() ? selectedName() : select;
    list->clear();
    // Only regular files ending in .json are listed, sorted by name with case ignored.
    const QFileInfoList files =
        QDir(presetFolder())
            .entryInfoList({QLatin1Char('*') + Suffix}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : files)
        list->addItem(f.completeBaseName());
    const QList<QListWidgetItem *> found = list->findItems(keep, Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

QString PresetsPage::selectedName() const
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->text() : QString();
}

QString PresetsPage::pathOf(const QString &name) const
{
    return presetFolder() + QLatin1Char('/') + name + Suffix;
}

bool PresetsPage::writePreset(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(presetFolder());
    QString error;
    if (w4::saveFileSafely(pathOf(name), bytes, &error))
        return true;
    MyMessageBox::error(this, tr("错误"), tr("无法保存预设：%1").arg(error));
    return false;
}

QString PresetsPage::loadMessage(const QString &file, const w4::PresetLoad &load) const
{
    // Each error kind gets its own text naming the file; None falls through to an empty string.
    switch (load.error) {
    case w4::PresetError::None:
        break;
    case w4::PresetError::NotJson:
        return tr("%1 不是 JSON 文件：%2").arg(file, load.detail);
    case w4::PresetError::NotPreset:
        return tr("%1 不是预设文件").arg(file);
    case w4::PresetError::FutureVersion:
        // %2 takes load.detail and %3 the format number this build reads.
        return tr("%1 来自更新的版本（格式 %2），此版本只能读取格式 %3")
            .arg(file, load.detail)
            .arg(w4::PresetFormatVersion);
    case w4::PresetError::BadValue:
        return tr("%1 中的值无效：%2").arg(file, load.detail);
    }
    return QString();
}

bool PresetsPage::loadPreset(const QString &path, w4::Preset *preset)
{
    // The read is capped at PresetFileMaxBytes, and its own error text is shown unchanged.
    const w4::FileRead file = w4::readRegularFile(path, w4::PresetFileMaxBytes);
    if (!file.ok()) {
        MyMessageBox::error(this, tr("错误"), file.error);
        return false;
    }
    const w4::PresetLoad load = w4::presetFromBytes(file.bytes);
    if (!load.ok()) {
        // Only the file name, not the whole path, goes into the message.
        MyMessageBox::error(this, tr("错误"), loadMessage(QFileInfo(path).fileName(), load));
        return false;
    }
    *preset = load.preset;
    return true;
}

// Builds a preset from what the wall shows: the layout name gives rows and columns, and each of
// the four windows gives its record with its on-screen position scaled to device coordinates;
// layers, audio and video settings follow.
w4::Preset PresetsPage::wallState() const
{
    PagesWall *wall = host->pagesWall();
    w4::Preset p;
    w4::parseLayoutName(wall->layoutName(), &p.rows, &p.columns);
    const w4::DeviceScale scale = w4::deviceScale(wall->wallSize());
    const w4::DeviceModel &read = *host->session()->model();
    std::array<int, 4> layers{};
    for (int i = 0; i < 4; ++i) {
        const w4::WindowRecord &r = *wall->record(i);
        // The position comes from the wall and the size from the record, both in wall units until
        // toDeviceRect scales them.
        const w4::DeviceRect at = w4::toDeviceRect(wall->position(i), r.windowRect.size(), scale, false);
        w4::PresetWindow &w = p.windows[size_t(i)];
        w = w4::presetWindowFromRecord(r, at);
        layers[size_t(i)] = r.layer;

        // The record holds a crop end of "the whole picture" as the picture's
        // size; the processor holds 0 there, and so does the preset, unless the
        // last read found that very number on the processor.
        const QSize shown = wall->sourceResolution(r.inputSourceId);
        // shown is the size of the source the record names, and input the size of the input that
        // w4::windowInput picks for it; an end equal to either counts as the whole picture.
        const QSize input = wall->sourceResolution(w4::windowInput(r));
        const std::optional<w4::WindowStatus> &status = read.window(i);
        const bool cropRead = status && status->hasCrop;
        // Example: a source 1920 wide with cropHEnd 1920 becomes 0, unless the last read found
        // 1920 there; a cropHEnd of 1800 stays 1800. Without a crop read, cropRead is false and
        // only the second test applies.
        auto processorEnd = [&](int end, int shownWhole, int inputWhole, int readEnd) {
            if (cropRead && readEnd == end)
                return end;
            return end == shownWhole || end == inputWhole ? 0 : end;
        };
        w[w4::PresetField::CropHEnd] =
            processorEnd(r.cropHEnd, shown.width(), input.width(), cropRead ? status->cropHEnd : -1);
        w[w4::PresetField::CropVEnd] =
            processorEnd(r.cropVEnd, shown.height(), input.height(), cropRead ? status->cropVEnd : -1);
    }
    // Layers enter the preset only when w4::isLayerPermutation accepts the four values; otherwise
    // p.layers keeps its default.
    if (w4::isLayerPermutation(layers))
        p.layers = layers;
    p.audioMode = wall->model()->audioOutput();
    p.videoGen = wall->model()->videoGen();
    return p;
}

// ---- The buttons ---------------------------------------------------------------

void PresetsPage::save()
{
    // The name is trimmed, so "  a " saves as "a".
    const QString name = nameEdit->text().trimmed();
    if (!usableName(name)) {
        MyMessageBox::warning(this, tr("警告"), tr("请输入有效的预设名称"));
        return;
    }
    // An overwrite needs a yes; a no leaves both the file and the list as they were.
    if (QFile::exists(pathOf(name)) &&
        !MyMessageBox::question(this, tr("警告"), tr("预设“%1”已存在，是否覆盖？").arg(name)))
        return;
    // reload(name) selects the preset just saved.
    if (writePreset(name, w4::presetToBytes(wallState())))
        reload(name);
}

void PresetsPage::rename()
{
    const QString from = selectedName();
    const QString to = nameEdit->text().trimmed();
    if (from.isEmpty()) {
        MyMessageBox::warning(this, tr("警告"), tr("请先选择一个预设"));
        return;
    }
    if (!usableName(to)) {
        MyMessageBox::warning(this, tr("警告"), tr("请输入有效的预设名称"));
        return;
    }
    // The same name is checked before the overwrite question, so the user is never asked to
    // overwrite a preset with itself.
    if (to == from)
        return;
    if (QFile::exists(pathOf(to)) &&
        !MyMessageBox::question(this, tr("警告"), tr("预设“%1”已存在，是否覆盖？").arg(to)))
        return;
    // One step that replaces the other preset only when it succeeds: a rename
    // that fails leaves both files as they were.
    if (std::rename(QFile::encodeName(pathOf(from)).constData(), QFile::encodeName(pathOf(to)).constData()) !=
        0) {
        MyMessageBox::error(this, tr("错误"), tr("无法保存预设：%1").arg(to));
        // After a failure, reload(from) keeps the old preset selected.
        reload(from);
        return;
    }
    reload(to);
}

void PresetsPage::remove()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        MyMessageBox::warning(this, tr("警告"), tr("请先选择一个预设"));
        return;
    }
    if (!MyMessageBox::question(this, tr("警告"), tr("确定要删除预设“%1”吗？").arg(name)))
        return;
    // reload keeps the selection only while that file is still listed.
    QFile::remove(pathOf(name));
    reload();
}

void PresetsPage::importFile()
{
    // The dialog starts in the home folder; an empty path means it was cancelled.
    const QString path = chooseFile(this, false, QDir::homePath());
    if (path.isEmpty())
        return;
    w4::Preset preset;
    if (!loadPreset(path, &preset))
        return;
    // The preset takes the file name without its last suffix, so "my.scene.json" becomes
    // "my.scene".
    const QString name = QFileInfo(path).completeBaseName();
    // A name the list could not show (".hidden") or no name at all (".json").
    if (!usableName(name)) {
        MyMessageBox::warning(
            this, tr("警告"),
            tr("文件名“%1”不能用作预设名称，请重命名文件后再导入").arg(QFileInfo(path).fileName()));
        return;
    }
    if (QFile::exists(pathOf(name)) &&
        !MyMessageBox::question(this, tr("警告"), tr("预设“%1”已存在，是否覆盖？").arg(name)))
        return;
    // Written anew: the folder only ever holds files in the current format.
    if (writePreset(name, w4::presetToBytes(preset)))
        reload(name);
}

void PresetsPage::exportFile()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        MyMessageBox::warning(this, tr("警告"), tr("请先选择一个预设"));
        return;
    }
    // The dialog suggests the preset's name with .json in the home folder.
    const QString path = chooseFile(this, true, QDir::home().filePath(name + Suffix));
    if (path.isEmpty())
        return;
    // The stored bytes are written out as read, not rebuilt. The write is tried only after a good
    // read, and an error from either step is shown.
    const w4::FileRead from = w4::readRegularFile(pathOf(name), w4::PresetFileMaxBytes);
    QString error = from.error;
    if (from.ok())
        w4::saveFileSafely(path, from.bytes, &error);
    if (!error.isEmpty())
        MyMessageBox::error(this, tr("错误"), tr("无法保存预设：%1").arg(error));
}

// ---- Applying --------------------------------------------------------------------

void PresetsPage::apply()
{
    const QString name = selectedName();
    // A click while an apply is running is ignored.
    if (applying)
        return;
    if (name.isEmpty()) {
        MyMessageBox::warning(this, tr("警告"), tr("请先选择一个预设"));
        return;
    }
    // The preset is loaded into target, which startSending and finishApply read until the apply
    // ends.
    if (!loadPreset(pathOf(name), &target))
        return;
    if (!host->session()->state().linkUp()) {
        MyMessageBox::error(this, tr("错误"), tr("请先建立连接！"));
        return;
    }
    if (!MyMessageBox::question(this, tr("警告"), tr("确定要将预设“%1”应用到设备吗？").arg(name)))
        return;

    // State for a new run: sent counts the commands confirmed so far, and pending holds those
    // still awaited.
    sent = 0;
    pending.clear();
    applying = true;
    applyingName = name;
    stateChanged = false;
    statusBefore = host->statusLine();
    // The control pages and this page stay locked until endApply.
    host->lockControlPages();
    setEnabled(false);
    // Over the network the processor is read first, and the apply goes on from readBefore.
    if (host->session()->state().networkConnected()) {
        readBefore();
        return;
    }
    // Over serial nothing can be read: the wall as shown stands for the processor.
    startSending(wallState());
}

// What is sent is measured against the processor as it is now, not as the
// window last saw it: another program may have changed it since.
void PresetsPage::readBefore()
{
    w4::DeviceSession *session = host->session();
    phase = Phase::ReadingBefore;
    host->setStatusText(tr("正在读取设备状态…"));
    // A UDP refresh completes here; a TCP refresh returns at once and goes on in the
    // sequenceFinished handler.
    if (session->state().sendByDatagram()) {
        const QHostAddress local = session->udpLink()->socket()->localAddress();
        if (!session->refreshUdp(local).ok) {
            finishApply(false);
            return;
        }
        // The apply may have ended during the refresh, so commands are sent only if it is still
        // running.
        if (applying)
            startSending(w4::presetFromModel(*session->model(), w4::StatusOrigin::Udp));
        return;
    }
    session->refreshTcp(); // goes on when the read ends
}

void PresetsPage::startSending(const w4::Preset &state)
{
    phase = Phase::Sending;
    // These are the commands that take the read state to target. None means the processor already
    // matches, and the read back follows at once.
    pending = w4::presetCommands(state, target);
    if (pending.isEmpty()) {
        readBack();
        return;
    }
    host->setStatusText(tr("正在应用预设：%1/%2").arg(0).arg(pending.size()));
    // All commands are handed to host->send in a row; progress comes from the commandSent signals,
    // matched in order.
    for (const QString &c : qAsConst(pending))
        host->send(c);
}

void PresetsPage::commandLeft()
{
    // Only the front entry is removed, so commands must be reported in the order they were sent.
    // With five commands, after the second one the status reads 2/5 (sent 2 plus pending 3).
    pending.removeFirst();
    ++sent;
    host->setStatusText(tr("正在应用预设：%1/%2").arg(sent).arg(sent + pending.size()));
    if (pending.isEmpty())
        readBack();
}

// The processor is read again where the link can; the views follow the read.
void PresetsPage::readBack()
{
    w4::DeviceSession *session = host->session();
    const w4::SessionState &state = session->state();
    // Over serial no read is possible; finishApply then reports how many commands went out,
    // without a check.
    if (!state.networkConnected()) {
        finishApply(false);
        return;
    }
    host->setStatusText(tr("正在回读设备状态…"));
    if (state.sendByDatagram()) {
        const QHostAddress local = session->udpLink()->socket()->localAddress();
        finishApply(session->refreshUdp(local).ok);
        return;
    }
    session->refreshTcp(); // finishes on the read's end
}

void PresetsPage::endApply()
{
    applying = false;
    // Keeps the text the session set if its state changed during the apply; otherwise it restores
    // the line from before.
    if (!stateChanged)
        host->setStatusText(statusBefore);
    setEnabled(true);
    // The pages are unlocked only if the session still allows editing.
    if (host->session()->state().editable())
        host->unlockControlPages();
}

void PresetsPage::finishApply(bool readOk)
{
    // Guards against a second end, since the handlers, readBefore and readBack can each call this.
    if (!applying)
        return;
    if (phase == Phase::ReadingBefore) {
        // Nothing was sent: without the processor's state no difference is known.
        endApply();
        MyMessageBox::error(this, tr("错误"), tr("无法读取设备状态，预设未应用"));
        // (0, -1): no commands were sent and no comparison was made.
        emit applyFinished(0, -1);
        return;
    }
    endApply();
    w4::DeviceSession *session = host->session();

    const bool canRead = session->state().networkConnected();
    const int commands = sent;
    // Commands still pending mean the link went down partway through.
    if (!pending.isEmpty()) {
        pending.clear();
        MyMessageBox::error(this, tr("错误"), tr("连接已断开，预设未能全部应用"));
        emit applyFinished(commands, -1);
        return;
    }
    if (!canRead) {
        MyMessageBox::information(this, tr("提示"), tr("已发送 %1 条命令。串口连接无法回读。").arg(commands));
        emit applyFinished(commands, -1);
        return;
    }
    if (!readOk) {
        MyMessageBox::warning(this, tr("警告"), tr("已发送 %1 条命令，但设备没有应答回读。").arg(commands));
        emit applyFinished(commands, -1);
        return;
    }
    // The model is compared according to the link the read came over.
    const w4::StatusOrigin origin = session->sendByDatagram() ? w4::StatusOrigin::Udp : w4::StatusOrigin::Tcp;
    const QVector<w4::PresetDifference> differences =
        w4::presetDifferences(w4::presetFromModel(*session->model(), origin), target, true);
    if (differences.isEmpty()) {
        MyMessageBox::information(this, tr("提示"),
                                  tr("预设已应用（%1 条命令），设备状态与预设一致。").arg(commands));
    } else {
        QStringList lines;
        for (const w4::PresetDifference &d : differences)
            lines << (d.window < 0 ? tr("%1：应为 %2，读到 %3").arg(d.name, d.expected, d.actual)
                                   : tr("窗口 %1 %2：应为 %3，读到 %4")
                                         .arg(d.window + 1)
                                         .arg(d.name, d.expected, d.actual));
        MyMessageBox::warning(
            this, tr("警告"),
            tr("预设已应用，但回读结果与预设不同：\n%1").arg(lines.join(QLatin1Char('\n'))));
    }
    // Reports the number of commands and of differences, which is 0 when the device matches the
    // preset.
    emit applyFinished(commands, differences.size());
}
