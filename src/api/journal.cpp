/*
 * Keeps a journal of events in an SQLite file. add() stamps each record in UTC, emits recorded,
 * and queues it while a file is open; a single-shot timer then has flush() write the whole queue
 * in one write transaction and prune old and surplus rows. records() and count() flush first, so
 * queued records are part of what they read. Kinds are stored as text through the kindNames table,
 * and toCsv() turns records into a spreadsheet-safe export.
 */
#include "journal.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <utility>

namespace w4 {

namespace {

// Cap on queued records; once reached, add() drops the oldest queued one for each new one.
constexpr int MaxPending = 10000;

struct KindName
{
    JournalKind kind;
    const char *name;
};
// One table serves both directions of the kind/name mapping, searched linearly; a kind missing
// here gets an empty name.
const KindName kindNames[] = {
    {JournalKind::LinkUp, "link-up"},
    {JournalKind::LinkDown, "link-down"},
    {JournalKind::Reconnecting, "reconnecting"},
    {JournalKind::LinkBack, "link-back"},
    {JournalKind::PresetApplied, "preset-applied"},
    {JournalKind::ReadBack, "read-back"},
    {JournalKind::InputSignal, "input-signal"},
    {JournalKind::CommandRefused, "command-refused"},
    {JournalKind::ScheduleRun, "schedule-run"},
};

// The formula guard comes before the quoting test, so "=SUM(A1)" becomes "'=SUM(A1)", while a,"b"
// becomes "a,""b""" with inner quotes doubled.
QString csvField(QString text)
{
    // A spreadsheet takes a field starting with these for a formula.
    static const QString formula = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formula.contains(text.at(0)))
        text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// SQLite does not wait for another writer everywhere (making a new file
// write-ahead, for one): such a statement is tried again for up to `waitMs`.
bool execWaiting(QSqlQuery &q, const QString &statement, int waitMs)
{
    // Native codes 5 and 6 are SQLite's busy and locked; with waitMs 100 the statement is tried up
    // to eleven times, 10 ms apart, and any other error returns at once.
    for (int waited = 0;; waited += 10) {
        if (q.exec(statement))
            return true;
        const QString code = q.lastError().nativeErrorCode();
        const bool busy = code == QLatin1String("5") || code == QLatin1String("6");
        if (!busy || waited >= waitMs)
            return false;
        QThread::msleep(10);
    }
}

QString errorText(const QSqlError &e)
{
    return e.text().trimmed();
}

} // namespace

QString journalKindName(JournalKind kind)
{
    for (const KindName &k : kindNames)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return QString();
}

// An unknown name gives nullopt; records() reads such a stored kind back as LinkUp.
std::optional<JournalKind> journalKindByName(const QString &name)
{
    for (const KindName &k : kindNames)
        if (name == QLatin1String(k.name))
            return k.kind;
    return std::nullopt;
}

// differences above zero is stored as a count, below zero as "checked": false, and zero adds
// neither key.
JournalRecord presetAppliedRecord(const QString &processor, const QString &preset, const QString &source,
                                  bool ok, int sent, int differences, const QString &error)
{
    JournalRecord r;
    r.processor = processor;
    r.kind = JournalKind::PresetApplied;
    r.source = source;
    r.details = QJsonObject{{"preset", preset}, {"ok", ok}, {"sent", sent}};
    if (differences > 0)
        r.details.insert(QStringLiteral("differences"), differences);
    else if (differences < 0) // not read back: a serial line, or the link failed
        r.details.insert(QStringLiteral("checked"), false);
    if (!error.isEmpty())
        r.details.insert(QStringLiteral("error"), error);
    return r;
}

Journal::Journal(QObject *parent) : QObject(parent)
{
    // Registration lets JournalRecord travel through queued signal connections.
    qRegisterMetaType<JournalRecord>();
    // Each journal has a connection of its own (several may be open in tests).
    static std::atomic<int> serial{0};
    // The counter is shared by all instances, giving names w4journal-1, w4journal-2 and so on, so
    // each journal's connection is distinct.
    connection = QStringLiteral("w4journal-%1").arg(++serial);
    writeTimer.setSingleShot(true);
    writeTimer.setInterval(writeDelayMs);
    // add() only starts this timer, so records arriving within writeDelayMs share one transaction.
    connect(&writeTimer, &QTimer::timeout, this, [this] { flush(); });
}

Journal::~Journal()
{
    close();
}

QString Journal::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/w4control/journal.sqlite");
}

// Any earlier file is closed first. Every failure removes the connection so isOpen() turns false;
// on success the result is prune()'s, and a failed prune returns false with the file still open.
bool Journal::open(const QString &path, QString *error)
{
    close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The handle lives only in this block so that no copy exists when removeDatabase() runs
        // below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            if (error)
                *error = errorText(db.lastError());
        } else {
            QSqlQuery q(db);
            const char *setup[] = {
                // The log makes a write whole or absent, whatever kills us; a
                // commit waits for the disk only at checkpoints.
                "PRAGMA journal_mode=WAL",
                "PRAGMA synchronous=NORMAL",
                "CREATE TABLE IF NOT EXISTS records (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                "at_ms INTEGER NOT NULL, processor TEXT NOT NULL, kind TEXT NOT NULL, "
                "source TEXT NOT NULL, details TEXT NOT NULL)",
                "CREATE INDEX IF NOT EXISTS records_at ON records (at_ms)",
            };
            // Several programs may write at once (windows, w4ctl runs): a
            // writer waits its turn for a while, then tries again later.
            bool ok = execWaiting(q, QStringLiteral("PRAGMA busy_timeout=%1").arg(lockWaitMs), lockWaitMs);
            // After the first failing statement the rest are skipped, and the error text is that
            // statement's.
            for (const char *statement : setup)
                if (ok && !execWaiting(q, QLatin1String(statement), lockWaitMs)) {
                    ok = false;
                    if (error)
                        *error = errorText(q.lastError());
                }
            if (ok)
                return prune(error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return false;
}

bool Journal::isOpen() const
{
    return QSqlDatabase::contains(connection) && QSqlDatabase::database(connection, false).isOpen();
}

void Journal::close()
{
    // Closing a journal that was never opened does nothing.
    if (!QSqlDatabase::contains(connection))
        return;
    // Queued records are written before the connection goes; if that write fails they stay queued
    // and go out with the first flush after a later open().
    flush();
    writeTimer.stop();
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

// The timer is not restarted while running, so repeated failures retry at most once per
// writeDelayMs.
void Journal::retryLater()
{
    // Another program holds the file for a moment: the records wait.
    if (!pending.isEmpty() && !writeTimer.isActive())
        writeTimer.start();
}

void Journal::add(JournalRecord record)
{
    // A missing time means now; converting to UTC keeps the stored milliseconds and the time read
    // back in agreement.
    if (!record.atUtc.isValid())
        record.atUtc = QDateTime::currentDateTimeUtc();
    record.atUtc = record.atUtc.toUTC();
    // Listeners hear of every record, even when no file is open to keep it.
    emit recorded(record);
    // Without a file nothing is kept; a file refusing writes for long keeps
    // only the newest records waiting.
    if (!isOpen())
        return;
    // With 10000 already queued, adding the 10001st removes the first, so the queue never grows
    // past MaxPending.
    if (pending.size() >= MaxPending)
        pending.removeFirst();
    pending.append(record);
    if (!writeTimer.isActive())
        writeTimer.start();
}

// All queued records go in one transaction; on any failure it is rolled back, the queue is kept
// whole and a retry is scheduled, and only a commit clears the queue and prunes.
bool Journal::flush(QString *error)
{
    if (pending.isEmpty())
        return true;
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("journal not open");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    QSqlQuery q(db);
    // The write lock at once: a transaction that reads first and then wants to
    // write may be refused without waiting while another program writes.
    const auto failed = [&] {
        if (error)
            *error = errorText(q.lastError());
        q.exec(QStringLiteral("ROLLBACK"));
        retryLater();
        return false;
    };
    if (!execWaiting(q, QStringLiteral("BEGIN IMMEDIATE"), lockWaitMs))
        return failed();
    q.prepare(QStringLiteral(
        "INSERT INTO records (at_ms, processor, kind, source, details) VALUES (?, ?, ?, ?, ?)"));
    for (const JournalRecord &r : std::as_const(pending)) {
        q.addBindValue(r.atUtc.toMSecsSinceEpoch());
        // A null text would be bound as NULL.
        q.addBindValue(r.processor.isNull() ? QLatin1String("") : r.processor);
        q.addBindValue(journalKindName(r.kind));
        q.addBindValue(r.source.isNull() ? QLatin1String("") : r.source);
        // Details are stored as compact JSON text and parsed back by records().
        q.addBindValue(QString::fromUtf8(QJsonDocument(r.details).toJson(QJsonDocument::Compact)));
        if (!q.exec())
            return failed();
    }
    if (!execWaiting(q, QStringLiteral("COMMIT"), lockWaitMs))
        return failed();
    pending.clear();
    return prune(error);
}

// Two deletes: rows older than maxAgeDays, then all but the newest maxRecords by id. With ids 1 to
// 5 and maxRecords 3, the subquery yields id 2, leaving 3, 4 and 5; with fewer rows than the
// offset it yields NULL and nothing is deleted.
bool Journal::prune(QString *error)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    const qint64 oldest = QDateTime::currentDateTimeUtc().addDays(-limits.maxAgeDays).toMSecsSinceEpoch();
    q.prepare(QStringLiteral("DELETE FROM records WHERE at_ms < ?"));
    q.addBindValue(oldest);
    bool ok = q.exec();
    if (ok) {
        q.prepare(QStringLiteral(
            "DELETE FROM records WHERE id <= (SELECT id FROM records ORDER BY id DESC LIMIT 1 OFFSET ?)"));
        q.addBindValue(limits.maxRecords);
        ok = q.exec();
    }
    if (!ok && error)
        *error = errorText(q.lastError());
    return ok;
}

QVector<JournalRecord> Journal::records(const JournalFilter &filter)
{
    flush();
    QVector<JournalRecord> out;
    if (!isOpen())
        return out;
    // WHERE 1 lets every filter below be appended uniformly with AND.
    QString sql = QStringLiteral("SELECT id, at_ms, processor, kind, source, details FROM records WHERE 1");
    QVariantList values;
    if (filter.since.isValid()) {
        sql += QStringLiteral(" AND at_ms >= ?");
        values << filter.since.toMSecsSinceEpoch();
    }
    if (filter.until.isValid()) {
        sql += QStringLiteral(" AND at_ms < ?");
        values << filter.until.toMSecsSinceEpoch();
    }
    if (!filter.processor.isEmpty()) {
        sql += QStringLiteral(" AND processor = ?");
        values << filter.processor;
    }
    if (filter.kind) {
        sql += QStringLiteral(" AND kind = ?");
        values << journalKindName(*filter.kind);
    }
    // Descending order with the limit keeps the newest `limit` matches; a negative limit becomes
    // zero and returns none.
    sql += QStringLiteral(" ORDER BY at_ms DESC, id DESC LIMIT ?");
    values << qMax(0, filter.limit);
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.prepare(sql);
    for (const QVariant &v : std::as_const(values))
        q.addBindValue(v);
    if (!q.exec())
        return out;
    while (q.next()) {
        JournalRecord r;
        r.id = q.value(0).toLongLong();
        // Stored times are milliseconds since the epoch, read back as UTC.
        r.atUtc = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong(), Qt::UTC);
        r.processor = q.value(2).toString();
        r.kind = journalKindByName(q.value(3).toString()).value_or(JournalKind::LinkUp);
        r.source = q.value(4).toString();
        // Text that does not parse as a JSON object gives an empty object.
        r.details = QJsonDocument::fromJson(q.value(5).toString().toUtf8()).object();
        // Prepending turns the newest-first rows into an oldest-first list.
        out.prepend(r);
    }
    return out;
}

qint64 Journal::count()
{
    flush();
    QSqlQuery q(QSqlDatabase::database(connection, false));
    // -1 means the count could not be read, as when no file is open.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM records")) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

QByteArray Journal::toCsv(const QVector<JournalRecord> &records)
{
    // CRLF line ends; time and kind are written without csvField, and the other text fields pass
    // through it.
    QString text = QStringLiteral("time,processor,kind,source,details\r\n");
    for (const JournalRecord &r : records)
        text +=
            QStringList{r.atUtc.toUTC().toString(Qt::ISODateWithMs), csvField(r.processor),
                        journalKindName(r.kind), csvField(r.source),
                        csvField(QString::fromUtf8(QJsonDocument(r.details).toJson(QJsonDocument::Compact)))}
                .join(QLatin1Char(',')) +
            QStringLiteral("\r\n");
    return text.toUtf8();
}

} // namespace w4
