/*
 * Runs the connection settings window: it lists the local IPv4 card addresses, broadcasts a search
 * from the chosen card and fills the device table from the replies the main window hands to
 * handleSearchReply, then connects or disconnects through the NetworkDialogHost. A search lasts
 * three ticks of a one-second timer, and the find button also stops it early. While it runs, the
 * other link and card controls are disabled. Search replies are written under fillingRow; a user
 * typing an IP or port into an empty row turns it into a TCP row through onCellChanged. Each call
 * on mainWindow is checked for null first.
 */
#include "networkdialog.h"

#include "addresses.h"
#include "interfacelanguage.h"
#include "localaddresses.h"
#include "mymessagebox.h"
#include "networkdialoghost.h"
#include "networkhelp.h"
#include "networklog.h"
#include "searchreply.h"
#include "sessionstate.h"
#include "ui_networkdialog.h"
#include "waitingwidget.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QHostAddress>
#include <QSignalBlocker>
#include <QTimer>
#include <QUdpSocket>

// With QtInfoMsg as the default threshold, debug messages in this category, such as the address
// change trace, are hidden unless logging rules enable them.
Q_LOGGING_CATEGORY(lcNetwork, "w4.network", QtInfoMsg)

NetworkDialog::NetworkDialog(NetworkDialogHost *host, QWidget *parent)
    : QWidget(parent), ui(new Ui::NetworkDialog), mainWindow(host), searchTimer(new QTimer(this)),
      help(nullptr)
{
    ui->setupUi(this);
    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    ui->pushButton->hide();

    setUpTable();
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &NetworkDialog::onCellChanged);

    // With a countdown starting at 3, one tick per second makes a search run about three seconds
    // before upDatatimer ends it.
    searchTimer->setInterval(1000);
    connect(searchTimer, &QTimer::timeout, this, &NetworkDialog::upDatatimer);

    // The serial port list here is kept current by the main window's poll,
    // whether this window is shown or not.

    help = new NetworkHelp(this);

    if (mainWindow)
        showReconnectEnabled(mainWindow->reconnectEnabled());
    // The box only forwards the user's choice; showReconnectEnabled blocks its signals, so
    // host-driven updates do not come back here.
    connect(ui->reconnectCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (mainWindow)
            mainWindow->setReconnectEnabled(on);
    });

    // Offer the cards at once, so a search needs no extra click.
    on_ptn_refresh_clicked();
}

NetworkDialog::~NetworkDialog()
{
    // searchTimer was created with this window as parent and is deleted with it.
    delete ui;
}

void NetworkDialog::setUpTable()
{
    QTableWidget *table = ui->tableWidget;
    // Adds four rows to those the form defines, and every cell of every row gets an item, so
    // item() is not null in rows made here.
    table->setRowCount(table->rowCount() + 4);
    table->setEditTriggers(QAbstractItemView::CurrentChanged);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The number column takes only the width its text needs; the others share the rest.
    table->horizontalHeader()->setSectionResizeMode(NumberColumn, QHeaderView::ResizeToContents);
    for (int row = 0; row < table->rowCount(); ++row)
        fillRowItems(row);
}

// Creates only the missing cells, so existing items keep their text and flags; after clearContents
// every cell is missing and all are rebuilt. Only the IP, MAC and port cells stay editable.
void NetworkDialog::fillRowItems(int row)
{
    for (int column = 0; column < ColumnCount; ++column) {
        if (ui->tableWidget->item(row, column))
            continue;
        auto *item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        // The port is typed as well: with an address it is a device to reach
        // over TCP that no search found.
        if (column != IpColumn && column != MacColumn && column != PortColumn)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        ui->tableWidget->setItem(row, column, item);
    }
}

int NetworkDialog::selectedRow() const
{
    // selectedRows lists only rows whose every column is selected; with several, the first one
    // listed is used.
    const QModelIndexList rows = ui->tableWidget->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString NetworkDialog::cellText(int row, int column) const
{
    const QTableWidgetItem *item = ui->tableWidget->item(row, column);
    // A missing item reads as an empty string, so callers test text without null checks.
    return item ? item->text() : QString();
}

QStringList NetworkDialog::listLocalIPv4Addresses()
{
    return localIPv4Addresses(localInterfaces());
}

void NetworkDialog::on_ptn_refresh_clicked()
{
    // After clearing and refilling, the first address becomes current; with no cards the text is
    // empty, and searching or changing addresses then warns.
    ui->cbx_ipAddress->clear();
    ui->cbx_ipAddress->addItems(listLocalIPv4Addresses());
}

// --- Device search ---

void NetworkDialog::on_ptn_findDevice_clicked()
{
    // Decided by state rather than by the button text, which a language
    // change rewrites while a search runs.
    if (searching) {
        // Also reached from upDatatimer when the countdown runs out, so every search ends through
        // here.
        endSearch();
        return;
    }

    foundDevices = 0;
    results.clear();
    // clearContents deletes the items, so each row is filled again to keep every cell present for
    // cellText and the replies.
    ui->tableWidget->clearContents();
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row)
        fillRowItems(row);

    // Checked after clearing, so a search that cannot start still leaves an empty table.
    const QString card = localAddress();
    if (card.isEmpty()) {
        warn(tr("必须选择网卡"));
        return;
    }
    // Without a host or socket nothing is sent, but the countdown still runs.
    sendSearchRequest(card);

    searchCountdown = 3;
    searchTimer->start();
    showSearchCountdown();
    setSearchControlsEnabled(false);
    // Set last; until then handleSearchReply ignores whatever arrives.
    searching = true;
}

void NetworkDialog::sendSearchRequest(const QString &card)
{
    if (!mainWindow)
        return;
    // The socket is bound to the chosen card's address before the broadcast is sent.
    mainWindow->rebindUdpSocket(QHostAddress(card));
    QUdpSocket *socket = mainWindow->udpSocket();
    if (!socket)
        return;
    // The query already ends in its check byte.
    const QByteArray query = QByteArray::fromHex("08080000E1");
    // The broadcast address is derived from the card's address.
    const QHostAddress broadcast(w4::subnetBroadcast(card));
    socket->writeDatagram(query, broadcast, 23);
    // The same query goes to both ports.
    socket->writeDatagram(query, broadcast, 68);
}

void NetworkDialog::endSearch()
{
    searchTimer->stop();
    searching = false;
    // The button text is restored from tr here, so it matches the language in force.
    ui->ptn_findDevice->setText(tr("查找设备"));
    setSearchControlsEnabled(true);
    // The first dropped reply was logged as it came; the rest only here, in
    // one line, however many a flood brought.
    if (results.droppedTotal() > 1)
        qCWarning(lcNetwork).noquote() << "search:" << results.found() << "devices,"
                                     << results.droppedSummary();
}

void NetworkDialog::upDatatimer()
{
    --searchCountdown;
    showSearchCountdown();
    // Trace: the button shows 3, then 2 and 1 after one and two seconds, and at three seconds 0;
    // the timer stops and the find slot, seeing searching still set, calls endSearch.
    if (searchCountdown <= 0) {
        searchTimer->stop();
        on_ptn_findDevice_clicked();
    }
}

void NetworkDialog::showSearchCountdown()
{
    // Rebuilt from tr each time, so retranslate can call it during a search.
    ui->ptn_findDevice->setText(tr("停止查找(") + QString::number(searchCountdown) + QLatin1Char(')'));
}

void NetworkDialog::setSearchControlsEnabled(bool enabled)
{
    // The find button is not listed: it must stay usable to stop the search.
    for (QWidget *w : {static_cast<QWidget *>(ui->cbx_ipAddress), static_cast<QWidget *>(ui->ptn_refresh),
                       static_cast<QWidget *>(ui->changeIP), static_cast<QWidget *>(ui->ptn_connectDevice),
                       static_cast<QWidget *>(ui->ptn_disconnectDevice)})
        w->setEnabled(enabled);
}

bool NetworkDialog::handleSearchReply(const QByteArray &datagram)
{
    // Outside a search the datagram counts as handled and is ignored.
    if (!searching)
        return true;
    w4::SearchReply device;
    // results keeps one device per hardware address, up to its maximum; a repeat, an overflow or a
    // malformed reply is dropped and counted.
    const w4::SearchResults::Outcome outcome = results.add(datagram, &device);
    if (outcome != w4::SearchResults::Outcome::Added) {
        // droppedTotal is 1 just after the first drop, so only that one is logged in full.
        if (results.droppedTotal() == 1)
            qCWarning(lcNetwork) << "search reply dropped," << w4::describe(outcome)
                               << "(further ones are counted):" << datagram.left(64);
        return outcome != w4::SearchResults::Outcome::Malformed;
    }
    const w4::SearchReply *reply = &device;

    QTableWidget *table = ui->tableWidget;
    // Keep an empty row below the last device, made like the others.
    if (foundDevices + 1 >= table->rowCount()) {
        table->insertRow(table->rowCount());
        fillRowItems(table->rowCount() - 1);
    }
    const int row = foundDevices;
    fillRowItems(row);
    // setText emits itemChanged; the flag makes onCellChanged ignore these writes.
    fillingRow = true;

    const bool dhcp = reply->dhcp();
    table->item(row, NumberColumn)->setText(QString::number(row + 1));
    table->item(row, IpColumn)->setText(reply->ip());
    table->item(row, MacColumn)->setText(reply->mac());
    table->item(row, PortColumn)->setText(reply->port());
    table->item(row, VersionColumn)->setText(reply->beta());
    table->item(row, ProtocolColumn)->setText(dhcp ? QStringLiteral("DHCP") : QStringLiteral("UDP"));
    // A device that takes its address by DHCP cannot be given one.
    for (int column : {IpColumn, MacColumn}) {
        QTableWidgetItem *item = table->item(row, column);
        // Set either way, so a row's editability follows only its latest reply.
        item->setFlags(dhcp ? item->flags() & ~Qt::ItemIsEditable : item->flags() | Qt::ItemIsEditable);
    }
    fillingRow = false;
    // Advanced only after the row is written, so foundDevices stays the index of the next free
    // row.
    ++foundDevices;
    return true;
}

// --- Connecting and disconnecting ---

void NetworkDialog::on_ptn_connectDevice_clicked()
{
    const int row = selectedRow();
    if (row < 0) {
        warn(tr("请先选择要连接的设备！"));
        return;
    }
    // Checked untrimmed here; the TCP path below checks again with trimming.
    if (cellText(row, IpColumn).isEmpty() || cellText(row, PortColumn).isEmpty()) {
        warn(tr("IP地址、TCP端口号为必填！"));
        return;
    }
    // Only one network link at a time; the current one must be taken down first.
    if (linkState().networkConnected()) {
        warn(tr("您已建立连接，若要建立新的连接，请先断开连接！"));
        return;
    }
    const QString protocol = cellText(row, ProtocolColumn);
    // A row the user typed: the address and port to reach over TCP.
    if (protocol == QLatin1String("TCP")) {
        QString address;
        quint16 port = 0;
        if (!checkedTcpEndpoint(&address, &port))
            return;
        if (mainWindow)
            mainWindow->connectTcpDevice(address, port);
        // Re-times the send timers for the link just requested.
        updateRefreshInterval();
        return;
    }
    const AddressProblem problem = checkConnectAddresses(cellText(row, IpColumn), cellText(row, MacColumn));
    if (problem != AddressProblem::None) {
        warn(problemText(problem));
        return;
    }
    // Searched rows hold DHCP or UDP; any other text means the row's protocol is unknown.
    if (protocol != QLatin1String("DHCP") && protocol != QLatin1String("UDP")) {
        warn(tr("未确定连接协议，无法连接"));
        return;
    }
    if (mainWindow)
        mainWindow->connectNetworkDevice(protocol == QLatin1String("DHCP"));
    updateRefreshInterval();
}

bool NetworkDialog::checkedTcpEndpoint(QString *address, quint16 *port)
{
    const int row = selectedRow();
    if (row < 0) {
        warn(tr("请先选择要连接的设备！"));
        return false;
    }
    const QString ip = cellText(row, IpColumn);
    const QString portText = cellText(row, PortColumn);
    // Trimmed here because this is also called by the main window, without the connect slot's
    // earlier checks.
    if (ip.trimmed().isEmpty() || portText.trimmed().isEmpty()) {
        warn(tr("IP地址、TCP端口号为必填！"));
        return false;
    }
    // On success checkTcpEndpoint also writes the parsed port through the pointer.
    const AddressProblem problem = checkTcpEndpoint(ip, portText, port);
    if (problem != AddressProblem::None) {
        warn(problemText(problem));
        return false;
    }
    *address = w4::ipForConnecting(ip.trimmed());
    return true;
}

// A row no search filled becomes a device to reach over TCP as soon as the
// user types its address or port, and an empty row again when both are cleared.
void NetworkDialog::onCellChanged(QTableWidgetItem *item)
{
    // MAC edits never change the protocol; only the IP and port mark a row as typed.
    if (fillingRow || (item->column() != IpColumn && item->column() != PortColumn))
        return;
    const int row = item->row();
    QTableWidgetItem *protocol = ui->tableWidget->item(row, ProtocolColumn);
    if (!protocol)
        return;
    // One filled cell is enough: typing just a port into an empty row also makes it TCP.
    const bool typed =
        !cellText(row, IpColumn).trimmed().isEmpty() || !cellText(row, PortColumn).trimmed().isEmpty();
    // Only an empty protocol becomes TCP, so editing a DHCP or UDP row keeps its protocol; a TCP
    // row goes back to empty only when both cells are cleared.
    if (protocol->text().isEmpty() && typed)
        protocol->setText(QStringLiteral("TCP"));
    else if (protocol->text() == QLatin1String("TCP") && !typed)
        protocol->setText(QString());
}

void NetworkDialog::on_ptn_disconnectDevice_clicked()
{
    // A lost link being made again is given up the same way.
    const bool reconnecting = linkState().reconnectingNetwork();
    if (!linkState().networkConnected() && !reconnecting) {
        warn(tr("您还未建立连接！"));
        return;
    }
    // on_connect_clicked toggles the link; the guard above ensures it is up or reconnecting, so
    // the toggle takes it down.
    if (mainWindow)
        mainWindow->on_connect_clicked();
    updateRefreshInterval();
    // The link may refuse to go down (it reports why itself); do not claim it did.
    if (linkState().networkConnected())
        return;
    MyMessageBox::information(nullptr, tr("提示"), tr("连接已断开"));
}

void NetworkDialog::updateRefreshInterval()
{
    // With no link the timers run every 100 ms; the network interval wins over the serial one when
    // both links are up.
    int interval = 100;
    if (linkState().networkConnected() && mainWindow)
        interval = mainWindow->networkSendIntervalText().toInt();
    else if (linkState().serialConnected() && mainWindow)
        interval = mainWindow->serialSendIntervalText().toInt();
    // An emptied or zero field would make both timers fire without pause.
    if (interval <= 0)
        interval = 100;
    if (mainWindow)
        mainWindow->restartSendTimers(interval);
}

// --- Serial port, language, help ---

void NetworkDialog::on_openButton_clicked()
{
    if (mainWindow)
        mainWindow->on_openButton_clicked();
    // The serial link may have just opened or closed, which changes the interval chosen.
    updateRefreshInterval();
}

void NetworkDialog::on_Button_EN_clicked()
{
    chooseLanguage(1);
}

void NetworkDialog::on_Button_RU_clicked()
{
    chooseLanguage(2);
}

void NetworkDialog::on_Button_CN_clicked()
{
    chooseLanguage(0);
}

void NetworkDialog::chooseLanguage(int index)
{
    // The host re-labels every window, this one included, which then runs retranslate.
    if (mainWindow)
        mainWindow->changeLanguage(index);
}

const w4::SessionState &NetworkDialog::linkState() const
{
    // A default session stands for no host: nothing reads as connected.
    static const w4::SessionState nothing;
    return mainWindow ? mainWindow->linkState() : nothing;
}

int NetworkDialog::languageIndex() const
{
    return mainWindow ? mainWindow->language().index() : 0;
}

QSize NetworkDialog::waitingDialogSize() const
{
    return mainWindow ? mainWindow->language().waitingDialogSize() : WaitingWidget::NarrowSize;
}

void NetworkDialog::on_pushButtonHelp_clicked()
{
    // raise and activateWindow bring an already open help window to the front.
    help->show();
    help->raise();
    help->activateWindow();
}

void NetworkDialog::showReconnectEnabled(bool on)
{
    // Blocks toggled, so showing the host's value does not call setReconnectEnabled back.
    const QSignalBlocker silent(ui->reconnectCheck);
    ui->reconnectCheck->setChecked(on);
}

void NetworkDialog::retranslate()
{
    // retranslateUi resets texts to the form's defaults, so the countdown and open button texts
    // set at run time are written again after it.
    ui->retranslateUi(this);
    if (searching)
        showSearchCountdown();
    if (linkState().serialConnected())
        ui->openButton->setText(tr("关闭串口"));
    // Russian button texts need the room.
    const int language = languageIndex();
    // Spacing per language index: 1 gives 30, 2 gives 25, any other 40.
    const int spacing = language == 1 ? 30 : language == 2 ? 25 : 40;
    ui->languageSpacer->changeSize(spacing, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    ui->languageLayout->invalidate();
    help->retranslate();
    // Longer texts may have widened the window; shorter ones give the room back.
    layout()->activate();
    // Only shrinks, and never below FormWidth: at 1400 wide, a hint of 1300 gives 1300 and a hint
    // of 1100 gives 1260.
    const int width = qMax(FormWidth, minimumSizeHint().width());
    if (this->width() > width)
        resize(width, height());
}

// --- What the main window reads ---

QString NetworkDialog::localAddress() const
{
    return ui->cbx_ipAddress->currentText();
}

QString NetworkDialog::selectedDeviceAddress() const
{
    const int row = selectedRow();
    // The cell text goes through ipForConnecting, the same conversion the TCP endpoint uses.
    return row < 0 ? QString() : w4::ipForConnecting(cellText(row, IpColumn));
}

QString NetworkDialog::selectedDevicePort() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : cellText(row, PortColumn);
}

QComboBox *NetworkDialog::serialPortComboBox() const
{
    return ui->serialPortComboBox;
}

QPushButton *NetworkDialog::openButton() const
{
    return ui->openButton;
}

QTableWidget *NetworkDialog::deviceTable() const
{
    return ui->tableWidget;
}

void NetworkDialog::warn(const QString &text)
{
    MyMessageBox::warning(nullptr, tr("警告"), text);
}

QString NetworkDialog::problemText(AddressProblem problem)
{
    switch (problem) {
    case AddressProblem::BadIp:
        return tr("请输入正确的IP地址");
    case AddressProblem::BadMac:
        return tr("请输入正确的MAC地址");
    case AddressProblem::OddMacByte:
        return tr("要求MAC第一和第二位必须是偶数");
    case AddressProblem::BadPort:
        return tr("请输入正确的端口号（1～65535）");
    case AddressProblem::None:
        break;
    }
    // Only None reaches here; callers show text only for other problems.
    return QString();
}
